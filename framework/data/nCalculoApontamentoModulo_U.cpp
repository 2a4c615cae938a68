/*
 * Constructs and destroys the abstract base of a module appointment count; the count itself,
 * Executar, is left to the derived class.
 */
#include "nCalculoApontamentoModulo_U.h"

TnCalculoApontamentoModulo::TnCalculoApontamentoModulo(QObject *owner) : TnDM(owner) {}
TnCalculoApontamentoModulo::~TnCalculoApontamentoModulo() = default;
