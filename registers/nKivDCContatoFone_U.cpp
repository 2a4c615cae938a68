/*
 * Defines the grid consultation of the contacts' phones. It shares its query and field setup with
 * the phone register's unit (nKivSelectContatoFone, nKivCamposContatoFone) and names
 * "nKivDMContatoFone" as its register. Its key has the same four parts as the contacts-with-phones
 * consultation.
 */
#include "nKivDCContatoFone_U.h"

#include "nFieldDefinicao_U.h"
#include "nKivConsulta_U.h"
#include "nKivDMContatoFone_U.h"
#include "nRegistro_U.h"

namespace {
const TnMenuEntrada ENTRADA_DCCONTATOFONE = nKivEntradaConsulta(
    QStringLiteral("Contatos Fone"), QStringLiteral("01 Cadastros\\30 Contatos\\00 Consultas"), 170);
} // namespace

TnKivDCContatoFone::TnKivDCContatoFone(QObject *owner) : TnDMClientDataSet(owner) {
  TnClientDataSet *ds = nClientDataSet();
  ds->SetCommandText(nKivSelectContatoFone());
  ds->SetCaption(ENTRADA_DCCONTATOFONE.Caption);
  ds->SetCadCons(QStringLiteral("nKivDMContatoFone"));
  ds->TipoForm = ntfConGrid;
  ds->SetLogChanges(false);
  nKivCamposContatoFone(this);

  // Sorts by contact and then by the phone's three parts, the same columns as the key.
  DefAdic().Ordem = QStringLiteral("CodigoContato, DDD, Fone, Ramal");
}

QList<TnMenuEntrada> TnKivDCContatoFone::EntradasMenu() { return {ENTRADA_DCCONTATOFONE}; }

// A contact can have several phones, so DDD, number and extension are all needed to tell its rows
// apart.
QString TnKivDCContatoFone::ChavePrimaria() { return QStringLiteral("CODIGOCONTATO;DDD;FONE;RAMAL"); }

namespace {
TnRegistroUnidade RegistroKivDCContatoFone{nClasse<TnKivDCContatoFone>(QStringLiteral("TnKivDCContatoFone"))};
} // namespace
