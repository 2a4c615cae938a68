/*
 * Sets up the grid consultation of the office's entry invoices from shared query and field
 * helpers. The selection check and the key come from the library functions
 * nKivSelecaoNotaEntrEscrit and nKivChaveNotaEntrEscrit, not from the register class. One index
 * spans person, invoice number and series.
 */
#include "nKivDCNotaEntrEscrit_U.h"

#include "nFieldDefinicao_U.h"
#include "nFrmConsulta_U.h"
#include "nKivConsulta_U.h"
#include "nKivDMNotaEntrEscrit_U.h"
#include "nRegistro_U.h"

namespace {
const TnMenuEntrada ENTRADA_DCNOTAENTRESCRIT = nKivEntradaConsulta(
    QStringLiteral("Notas Entrada Escritório"), QStringLiteral("02 Movimentos\\20 Almoxarifado\\00 Consultas"), 80);
} // namespace

TnKivDCNotaEntrEscrit::TnKivDCNotaEntrEscrit(QObject *owner) : TnDMClientDataSet(owner) {
  TnClientDataSet *ds = nClientDataSet();
  ds->SetCommandText(nKivSelectNotaEntrEscrit());
  ds->SetCaption(ENTRADA_DCNOTAENTRESCRIT.Caption);
  ds->SetCadCons(QStringLiteral("nKivDMNotaEntrEscrit"));
  ds->TipoForm = ntfConGrid;
  ds->SetLogChanges(false);
  nKivCamposNotaEntrEscrit(this);

  // When an index has more than one column, the columns are separated by semicolons.
  nDefinirIndices(this, {QStringLiteral("_1=CODIGOPESSOA;NUMERONE;SERIENE")});
}

QList<TnMenuEntrada> TnKivDCNotaEntrEscrit::EntradasMenu() { return {ENTRADA_DCNOTAENTRESCRIT}; }

QString TnKivDCNotaEntrEscrit::PegarVerificaSelecao() { return nKivSelecaoNotaEntrEscrit(); }

QString TnKivDCNotaEntrEscrit::ChavePrimaria() { return nKivChaveNotaEntrEscrit(); }

namespace {
TnRegistroUnidade RegistroKivDCNotaEntrEscrit{nClasse<TnKivDCNotaEntrEscrit>(QStringLiteral("TnKivDCNotaEntrEscrit"))};
} // namespace
