/*
 * Sets up the grid consultation of CONTATOHISTORICO with a query written inline. The menu entry is
 * built once at load and supplies both the caption and the EntradasMenu list, so the two share one
 * text. The class is handed to nClasse by its own name through a namespace-scope TnRegistroUnidade
 * built during static initialisation.
 */
#include "nKivDCContatoHistorico_U.h"

#include "nKivConsulta_U.h"
#include "nKivDMContatoHistorico_U.h"
#include "nRegistro_U.h"

namespace {
const TnMenuEntrada ENTRADA_DCCONTATOHISTORICO = nKivEntradaConsulta(
    QStringLiteral("Históricos Contatos"), QStringLiteral("02 Movimentos\\25 Contatos\\00 Consultas"), 140);
} // namespace

TnKivDCContatoHistorico::TnKivDCContatoHistorico(QObject *owner) : TnDMClientDataSet(owner) {
  TnClientDataSet *ds = nClientDataSet();
  // Selects five columns, ordered by contact and date-time, the same two columns ChavePrimaria
  // reports as the key.
  ds->SetCommandText(QStringLiteral(
      "Select t_t.CODIGOCONTATO,t_t. DATAHORACONTATO,t_t. CODIGOFORMACONTATO,t_t. CODIGOTIPOCONTATO,t_t. "
      "CODIGOUSUARIO from CONTATOHISTORICO t_t ORDER BY t_t.CodigoContato,t_t. DataHoraContato"));
  ds->SetCaption(ENTRADA_DCCONTATOHISTORICO.Caption);
  ds->SetCadCons(QStringLiteral("nKivDMContatoHistorico"));
  ds->TipoForm = ntfConGrid;
  ds->SetLogChanges(false);
  nKivCamposContatoHistorico(this, false);
  // Atributos lists the same five columns the query selects, in the same order.
  DefAdic().Atributos = QStringLiteral("CODIGOCONTATO, DATAHORACONTATO, CODIGOFORMACONTATO, CODIGOTIPOCONTATO, "
                                       "CODIGOUSUARIO");
}

QList<TnMenuEntrada> TnKivDCContatoHistorico::EntradasMenu() { return {ENTRADA_DCCONTATOHISTORICO}; }

QString TnKivDCContatoHistorico::ChavePrimaria() { return QStringLiteral("CODIGOCONTATO;DATAHORACONTATO"); }

namespace {
TnRegistroUnidade RegistroKivDCContatoHistorico{nClasse<TnKivDCContatoHistorico>(QStringLiteral("TnKivDCContatoHistorico"))};
} // namespace
