#include "nBuxPlanoEspec_U.h"
#include "nEsquema_U.h"
#include "nFieldDefinicao_U.h"

namespace {
// The accounting module's tables this module reads: each company's specific
// chart of accounts with the classification mask of each first-level group,
// and the accounting entries with their split over cost centres. Only the
// columns read are declared; names are left unquoted so that the mixed-case
// spelling of the statements resolves on every database.
QList<TnTabelaDef> tabelasContabeis() {
  using T = TnTipoCampo;
  QList<TnTabelaDef> t;
  // TIPOCONTA: 1 synthetic (a title), 2 analytic.
  t << TnTabelaDef(QStringLiteral("PlanoEspec"))
           .Col(QStringLiteral("CodigoEmpresa"), T::SmallInt, 0, 0, true)
           .Col(QStringLiteral("ContaCtb"), T::LargeInt, 0, 0, true)
           .Col(QStringLiteral("TipoConta"), T::SmallInt)
           .Col(QStringLiteral("ClassifConta"), T::String, 30)
           .Col(QStringLiteral("DescrConta"), T::String, 50)
           .Col(QStringLiteral("NaturSaldo"), T::SmallInt)
           .Chave({QStringLiteral("CodigoEmpresa"), QStringLiteral("ContaCtb")})
           .Descr(QStringLiteral("Plano de Contas Específico"));
  TnTabelaDef cfg(QStringLiteral("CfgPlanoEspec"));
  cfg.Col(QStringLiteral("CodigoEmpresa"), T::SmallInt, 0, 0, true);
  for (int grupo = 1; grupo <= 9; ++grupo)
    cfg.Col(QStringLiteral("MascGrupo%1").arg(grupo), T::String, 30);
  t << cfg.Chave({QStringLiteral("CodigoEmpresa")});
  // An entry debits one account, credits another, or both.
  t << TnTabelaDef(QStringLiteral("LCTOCTB"))
           .Col(QStringLiteral("CODIGOEMPRESA"), T::SmallInt, 0, 0, true)
           .Col(QStringLiteral("CHAVELCTOCTB"), T::Integer, 0, 0, true)
           .Col(QStringLiteral("DATALCTOCTB"), T::Date)
           .Col(QStringLiteral("CONTACTBDEB"), T::LargeInt)
           .Col(QStringLiteral("CONTACTBCRED"), T::LargeInt)
           .Col(QStringLiteral("VALORLCTOCTB"), T::FMTBCD, 18, 2)
           .Chave({QStringLiteral("CODIGOEMPRESA"), QStringLiteral("CHAVELCTOCTB")})
           .Indice({QStringLiteral("DATALCTOCTB")});
  // The split of an entry's account over cost centres.
  t << TnTabelaDef(QStringLiteral("LCTOGER"))
           .Col(QStringLiteral("CODIGOEMPRESA"), T::SmallInt, 0, 0, true)
           .Col(QStringLiteral("CHAVELCTOCTB"), T::Integer, 0, 0, true)
           .Col(QStringLiteral("CONTACTB"), T::LargeInt, 0, 0, true)
           .Col(QStringLiteral("CODIGOCENTROCUSTO"), T::LargeInt, 0, 0, true)
           .Col(QStringLiteral("VALORLCTOGER"), T::FMTBCD, 18, 2)
           .Chave({QStringLiteral("CODIGOEMPRESA"), QStringLiteral("CHAVELCTOCTB"), QStringLiteral("CONTACTB"),
                   QStringLiteral("CODIGOCENTROCUSTO")});
  return t;
}

TnRegistroEsquema EsquemaBuxPlanoEspec{{QStringLiteral("nFamiliaContabil"), 1, tabelasContabeis, {}}};
} // namespace

TnBuxDCPlanoEspec::TnBuxDCPlanoEspec(QObject *owner) : TnDMClientDataSet(owner) {
  TnClientDataSet *ds = nClientDataSet();
  ds->SetCommandText(QStringLiteral("select CodigoEmpresa, ContaCtb, ClassifConta, DescrConta, TipoConta from "
                                    "PlanoEspec ORDER BY CodigoEmpresa, ClassifConta"));
  ds->SetCaption(QStringLiteral("Plano de Contas Específico"));
  ds->TipoForm = ntfConGrid;
  ds->SetLogChanges(false);
  Campo<TnSmallIntField>(QStringLiteral("CodigoEmpresa"))->Definicao().Label = QStringLiteral("Empresa");
  Campo<TnLargeIntField>(QStringLiteral("ContaCtb"))->Definicao().Label = QStringLiteral("Conta");
  Campo<TnStringField>(QStringLiteral("ClassifConta"), 30)->Definicao().Label = QStringLiteral("Classificação");
  Campo<TnStringField>(QStringLiteral("DescrConta"), 50)->Definicao().Label = QStringLiteral("Descrição");
  TnFieldDefinicao &tipo = Campo<TnSmallIntField>(QStringLiteral("TipoConta"))->Definicao();
  tipo.Label = QStringLiteral("Tipo");
  tipo.TipoControle = ntcComboBox;
  tipo.SetListaValores(QStringLiteral("Sintética=1;Analítica=2"));
}

namespace {
TnRegistroUnidade RegistroBuxPlanoEspec{nClasse<TnBuxDCPlanoEspec>(QStringLiteral("TnBuxDCPlanoEspec"))};
} // namespace
