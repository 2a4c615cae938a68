/*
 * Registers the inherited form under its own class name, so the process can create it by that
 * name.
 */
#include "nFrmConsultaTabelaCustosAcompMensal_U.h"

namespace {
TnRegistroFormProcesso RegistroFrmConsultaTabelaCustosAcompMensal{QStringLiteral("TnFrmConsultaTabelaCustosAcompMensal"),
                                nClasseFormProcesso<TnFrmConsultaTabelaCustosAcompMensal>()};
} // namespace
