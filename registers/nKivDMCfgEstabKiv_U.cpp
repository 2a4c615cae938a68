/*
 * Registers the per-establishment setting that pairs a company and establishment code with a user.
 * The constructor sets the shared SELECT, the caption, the consultation and the report name,
 * declares the three small-int columns and then gives each its definition from the column table.
 * The key it reports is company plus establishment. The registration object at the end makes the
 * class reachable under the name in CLASSE.
 */
#include "nKivDMCfgEstabKiv_U.h"
#include "nKivCampos_U.h"

#include "nAction_U.h"
#include "nDicionario_U.h"
#include "nFieldDefinicao_U.h"
#include "nRegistro_U.h"

namespace {
const QString CLASSE = QStringLiteral("TnKivDMCfgEstabKiv");
const QString CAPTION = QStringLiteral("Usuário Responsável");
} // namespace

QString nKivSelectCfgEstabKiv() {
  return QStringLiteral("Select t_t.CODIGOEMPRESA,t_t.CODIGOESTAB,t_t.CODIGOUSUARIO from CFGESTABKIV t_t "
                        "ORDER BY t_t.CodigoEmpresa,t_t. CodigoEstab");
}

namespace {
// The columns of a branch setting: the dictionary entry each starts from and what the register sets over it.
const TnTabelaCampos &CamposCfgEstabKiv() {
  // This is a function-local static, so it is built once and shared by every instance. The company
  // and establishment codes are required, and the user column takes the responsible-user
  // definition.
  static const TnTabelaCampos tabela{
      {QStringLiteral("CODIGOEMPRESA"), nKivCodigoRequerido(QStringLiteral("CODIGOEMPRESA"))},
      {QStringLiteral("CODIGOESTAB"), nKivCodigoRequerido(QStringLiteral("CODIGOESTAB"))},
      {QStringLiteral("CODIGOUSUARIO"), nKivUsuarioResponsavel()},
  };
  return tabela;
}
} // namespace

void nKivDefinirCampoCfgEstabKiv(TnField *campo) { nDefinirCampo(campo, CamposCfgEstabKiv()); }

TnKivDMCfgEstabKiv::TnKivDMCfgEstabKiv(QObject *owner) : TnDMClientDataSet(owner) {
  TnClientDataSet *ds = nClientDataSet();
  ds->SetCommandText(nKivSelectCfgEstabKiv());
  ds->SetCaption(CAPTION);
  ds->SetCadCons(QStringLiteral("nKivDCCfgEstabKiv"));
  ds->Relatorios << QStringLiteral("nKivRRUsuarioResponsavel");
  Campo<TnSmallIntField>(QStringLiteral("CODIGOEMPRESA"));
  Campo<TnSmallIntField>(QStringLiteral("CODIGOESTAB"));
  Campo<TnSmallIntField>(QStringLiteral("CODIGOUSUARIO"));
  // The loop runs over every field declared above, so a new column must be declared before it to
  // get its definition.
  for (int i = 0; i < ds->FieldCount(); ++i)
    nKivDefinirCampoCfgEstabKiv(ds->Fields(i));

  DefAdic().Ordem = QStringLiteral("CodigoEmpresa, CodigoEstab");
}

QList<TnMenuEntrada> TnKivDMCfgEstabKiv::EntradasMenu() {
  return {{.Modulo = npmnKiv,
           .Caption = CAPTION,
           .Categoria = QStringLiteral("50 Configurações"),
           .Indice = 30,
           .MenuForm = true,
           .CategoriaForm = QStringLiteral("10 Configurações"),
           .IndiceForm = 2}};
}

QString TnKivDMCfgEstabKiv::ChavePrimaria() { return QStringLiteral("CODIGOEMPRESA;CODIGOESTAB"); }

namespace {
TnRegistroUnidade RegistroKivDMCfgEstabKiv{nClasse<TnKivDMCfgEstabKiv>(CLASSE)};
} // namespace
