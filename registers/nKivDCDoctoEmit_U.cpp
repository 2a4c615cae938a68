/*
 * Sets up the grid consultation of issued documents, with its query and fields from shared
 * helpers. The selection check and the key are both forwarded to static members of
 * TnKivDMDoctoEmit, so the consultation and its register give the same answers.
 */
#include "nKivDCDoctoEmit_U.h"

#include "nKivCamposDocto_U.h"
#include "nKivConsulta_U.h"
#include "nKivDMDoctoEmit_U.h"
#include "nRegistro_U.h"

namespace {
const TnMenuEntrada ENTRADA_DCDOCTOEMIT = nKivEntradaConsulta(
    QStringLiteral("Documentos Emitidos"), QStringLiteral("02 Movimentos\\10 Documentos\\00 Consultas"), 20);
} // namespace

TnKivDCDoctoEmit::TnKivDCDoctoEmit(QObject *owner) : TnDMClientDataSet(owner) {
  TnClientDataSet *ds = nClientDataSet();
  ds->SetCommandText(nKivSelectDoctoEmit());
  ds->SetCaption(ENTRADA_DCDOCTOEMIT.Caption);
  ds->SetCadCons(QStringLiteral("nKivDMDoctoEmit"));
  ds->TipoForm = ntfConGrid;
  ds->SetLogChanges(false);
  nKivCamposDoctoEmit(this);
}

QList<TnMenuEntrada> TnKivDCDoctoEmit::EntradasMenu() { return {ENTRADA_DCDOCTOEMIT}; }

QString TnKivDCDoctoEmit::PegarVerificaSelecao() { return TnKivDMDoctoEmit::PegarVerificaSelecao(); }

// The key is whatever TnKivDMDoctoEmit::Chave returns, not a literal list of columns.
QString TnKivDCDoctoEmit::ChavePrimaria() { return TnKivDMDoctoEmit::Chave(); }

namespace {
TnRegistroUnidade RegistroKivDCDoctoEmit{nClasse<TnKivDCDoctoEmit>(QStringLiteral("TnKivDCDoctoEmit"))};
} // namespace
