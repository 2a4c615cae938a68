#pragma once
#include "nFieldDefinicao_U.h"
#include <QHash>
#include <functional>
#include <initializer_list>
#include <utility>

// The data dictionary: named definitions ("CODIGOEMPRESA", "DICSIMNAO", ...)
// that give a field or a process parameter its label, lookup, value list and
// kind. The framework registers its entries; each library adds its own when
// it is opened and removes them when it is unloaded. A later entry of the
// same name wins.
using TnEntradaDicionario = std::pair<QString, TnFieldDefinicao>;

void nRegistrarDicionario(const QString &biblioteca, std::initializer_list<TnEntradaDicionario> entradas);
void nRemoverDicionario(const QString &biblioteca);
// The entry of that name (case-insensitive), or null.
const TnFieldDefinicao *nEntradaDicionario(const QString &nome);

// Entries as libraries declare them: a code typed in digits (at most
// `digitos`), and one also picked in the lookup `classe` by its key fields
// `chave` ("A;B") and shown with the lookup's fields `mostrar`.
TnFieldDefinicao nEntradaCodigo(const QString &label, int digitos);
TnFieldDefinicao nEntradaLink(const QString &label, int digitos, const QString &classe, const QString &chave,
                              const QString &mostrar);

// Gives the field the entry's definition (its Definicao becomes a copy of the
// entry, named after it) and applies its label, required, hidden and
// read-only flags to the field. Settings made afterwards override the
// entry's. Throws EnErro when the entry does not exist.
void PegarDefinicao(TnField *campo, const QString &entrada);
// The entry when a library loaded now registers it; otherwise a plain code
// (nEntradaCodigo) for a field whose entry belongs to a library that may not
// be loaded.
TnFieldDefinicao nEntradaOuCodigo(const QString &entrada, const QString &label, int digitos);

// A register's field table: for each column name, the dictionary entry its
// definition starts from (empty: none) and the settings made over it.
struct TnDefCampo {
  QString Entrada;
  std::function<void(TnFieldDefinicao &)> Ajustar;
};
using TnTabelaCampos = QHash<QString, TnDefCampo>;
// Gives the field the definition its name has in the table (the entry, then
// the settings) and applies it to the field; a name the table does not hold
// is left alone.
void nDefinirCampo(TnField *campo, const TnTabelaCampos &tabela);
