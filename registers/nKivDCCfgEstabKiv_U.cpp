/*
 * Defines the grid consultation of the responsible user per client establishment. The query and
 * per-field setup come from the register's unit (nKivSelectCfgEstabKiv,
 * nKivDefinirCampoCfgEstabKiv). The class is registered by its name at load.
 */
#include "nKivDCCfgEstabKiv_U.h"

#include "nFieldDefinicao_U.h"
#include "nFrmConsulta_U.h"
#include "nKivConsulta_U.h"
#include "nKivDMCfgEstabKiv_U.h"
#include "nRegistro_U.h"

namespace {
const TnMenuEntrada ENTRADA_DCCFGESTABKIV = nKivEntradaConsulta(QStringLiteral("Usuário Responsável"), QStringLiteral("10 Configurações\\00 Consultas"), 20);
} // namespace

TnKivDCCfgEstabKiv::TnKivDCCfgEstabKiv(QObject *owner) : TnDMClientDataSet(owner) {
  TnClientDataSet *ds = nClientDataSet();
  ds->SetCommandText(nKivSelectCfgEstabKiv());
  ds->SetCaption(ENTRADA_DCCFGESTABKIV.Caption);
  ds->SetCadCons(QStringLiteral("nKivDMCfgEstabKiv"));
  ds->TipoForm = ntfConGrid;
  ds->SetLogChanges(false);
  Campo<TnSmallIntField>(QStringLiteral("CODIGOEMPRESA"));
  Campo<TnSmallIntField>(QStringLiteral("CODIGOESTAB"));
  Campo<TnSmallIntField>(QStringLiteral("CODIGOUSUARIO"));
  // Applies the shared definition to each field of the dataset, which here holds the three
  // small-integer fields created above.
  for (int i = 0; i < ds->FieldCount(); ++i)
    nKivDefinirCampoCfgEstabKiv(ds->Fields(i));

  // The index also sorts by user, but the key below uses only company and establishment. That
  // gives one row, and one responsible user, per establishment.
  nDefinirIndices(this, {QStringLiteral("_1=CODIGOEMPRESA;CODIGOESTAB;CODIGOUSUARIO")});

  DefAdic().Ordem = QStringLiteral("CodigoEmpresa, CodigoEstab");
}

QList<TnMenuEntrada> TnKivDCCfgEstabKiv::EntradasMenu() { return {ENTRADA_DCCFGESTABKIV}; }

QString TnKivDCCfgEstabKiv::ChavePrimaria() { return QStringLiteral("CODIGOEMPRESA;CODIGOESTAB"); }

namespace {
TnRegistroUnidade RegistroKivDCCfgEstabKiv{nClasse<TnKivDCCfgEstabKiv>(QStringLiteral("TnKivDCCfgEstabKiv"))};
} // namespace
