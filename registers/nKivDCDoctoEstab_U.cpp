/*
 * Sets up the grid consultation of documents per establishment from shared query and field
 * helpers. It sits under one menu entry that also gives its caption. The key comes from
 * TnKivDMDoctoEstab::Chave, so a change there changes the key of both classes.
 */
#include "nKivDCDoctoEstab_U.h"

#include "nKivCamposDocto_U.h"
#include "nKivConsulta_U.h"
#include "nKivDMDoctoEstab_U.h"
#include "nRegistro_U.h"

namespace {
const TnMenuEntrada ENTRADA_DCDOCTOESTAB = nKivEntradaConsulta(
    QStringLiteral("Documentos por Filial"), QStringLiteral("01 Cadastros\\10 Documentos\\00 Consultas"), 30);
} // namespace

TnKivDCDoctoEstab::TnKivDCDoctoEstab(QObject *owner) : TnDMClientDataSet(owner) {
  TnClientDataSet *ds = nClientDataSet();
  ds->SetCommandText(nKivSelectConsultaDoctoEstab());
  ds->SetCaption(ENTRADA_DCDOCTOESTAB.Caption);
  ds->SetCadCons(QStringLiteral("nKivDMDoctoEstab"));
  ds->TipoForm = ntfConGrid;
  ds->SetLogChanges(false);
  // Uses the consultation variant of the field helper, in line with the query from
  // nKivSelectConsultaDoctoEstab.
  nKivCamposConsultaDoctoEstab(this);
}

QList<TnMenuEntrada> TnKivDCDoctoEstab::EntradasMenu() { return {ENTRADA_DCDOCTOESTAB}; }

QString TnKivDCDoctoEstab::ChavePrimaria() { return TnKivDMDoctoEstab::Chave(); }

namespace {
TnRegistroUnidade RegistroKivDCDoctoEstab{nClasse<TnKivDCDoctoEstab>(QStringLiteral("TnKivDCDoctoEstab"))};
} // namespace
