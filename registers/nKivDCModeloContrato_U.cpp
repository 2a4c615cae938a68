/*
 * Sets up the grid consultation of contract models with an inline query of only two columns, code
 * and description. Rows are ordered by the code, which ChavePrimaria also names as the key. The
 * fields come from nKivCamposModeloContrato, and an index on the description is added.
 */
#include "nKivDCModeloContrato_U.h"

#include "nFrmConsulta_U.h"
#include "nKivConsulta_U.h"
#include "nKivDMModeloContrato_U.h"
#include "nRegistro_U.h"

namespace {
const TnMenuEntrada ENTRADA_DCMODELOCONTRATO = nKivEntradaConsulta(
    QStringLiteral("Modelos Contratos"), QStringLiteral("01 Cadastros\\15 Contratos Sociais\\00 Consultas"), 50);
} // namespace

TnKivDCModeloContrato::TnKivDCModeloContrato(QObject *owner) : TnDMClientDataSet(owner) {
  TnClientDataSet *ds = nClientDataSet();
  ds->SetCommandText(QStringLiteral("Select t_t.CODIGOMODCONTR,t_t. DESCRMODCONTR from MODELOCONTRATO t_t "
                                    "ORDER BY t_t.CodigoModContr"));
  ds->SetCaption(ENTRADA_DCMODELOCONTRATO.Caption);
  ds->SetCadCons(QStringLiteral("nKivDMModeloContrato"));
  ds->TipoForm = ntfConGrid;
  ds->SetLogChanges(false);
  nKivCamposModeloContrato(this, false);
  nDefinirIndices(this, {QStringLiteral("Descrição=DESCRMODCONTR")});
  // Atributos lists exactly the two columns the query selects.
  DefAdic().Atributos = QStringLiteral("CODIGOMODCONTR, DESCRMODCONTR");
}

QList<TnMenuEntrada> TnKivDCModeloContrato::EntradasMenu() { return {ENTRADA_DCMODELOCONTRATO}; }

QString TnKivDCModeloContrato::ChavePrimaria() { return QStringLiteral("CODIGOMODCONTR"); }

namespace {
TnRegistroUnidade RegistroKivDCModeloContrato{nClasse<TnKivDCModeloContrato>(QStringLiteral("TnKivDCModeloContrato"))};
} // namespace
