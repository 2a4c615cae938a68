/*
 * Implements the unit-of-measure register over UNIDADEMEDIDA, with its conversions as a detail.
 * DataModuleCreate sets the delete confirmation and links the conversion register, mapping
 * CODIGOUNIDMED to CODIGOUNIDMEDORIG. A delete passes three handlers in order. BeforeDelete
 * refuses it while a material, an invoice item or another unit's conversion uses the unit. The
 * provider's BeforeUpdateRecord, on a delete, removes the unit's own conversions through the same
 * connection before the unit's row goes. AfterDelete refreshes every open conversion register and
 * consultation.
 */
#include "nKivDMUnidadeMedida_U.h"

#include "nAction_U.h"
#include "nConexaoBD_U.h"
#include "nDMSQLDataSet_U.h"
#include "nDicionario_U.h"
#include "nFieldDefinicao_U.h"
#include "nMensagens_U.h"
#include "nRegistro_U.h"

namespace {

const TnTabelaCampos &CamposUnidadeMedida() {
  static const TnTabelaCampos tabela{
      {QStringLiteral("CODIGOUNIDMED"), {QStringLiteral("CODIGOUNIDMED"), [](TnFieldDefinicao &d) {
         d.SemLookup(); // the register's own code
         d.Requerido = true;
         d.AutoIncrementar = true;
         d.Digitos = 4;
       }}},
      {QStringLiteral("SIGLAUNIDMED"), {{}, [](TnFieldDefinicao &d) {
         d.Label = QStringLiteral("Sigla");
         d.Requerido = true;
         d.Tamanho = 5;
         d.Hint = QStringLiteral("Informe a sigla da unidade de medida");
       }}},
      {QStringLiteral("DESCRUNIDMED"), {{}, [](TnFieldDefinicao &d) {
         d.Label = QStringLiteral("Descrição");
         d.Requerido = true;
         d.Tamanho = 50;
         d.Hint = QStringLiteral("Informe a descrição da unidade de medida");
       }}},
  };
  return tabela;
}

// Whether a row of `tabela` matches `condicao` over the unit `:pUnidade`.
bool UsadaEm(const QString &tabela, const QString &coluna, const QString &condicao, const QVariant &unidade) {
  // Wraps PegarTemRegistro, binding the unit to the :pUnidade parameter that each condition below
  // refers to.
  return nDMSQLDataSet().PegarTemRegistro(tabela, coluna, condicao, TnParams{{QStringLiteral("pUnidade"), unidade}});
}

} // namespace

void nKivCamposUnidadeMedida(TnDMClientDataSet *dm) {
  dm->Campo<TnSmallIntField>(QStringLiteral("CODIGOUNIDMED"));
  // Abbreviations are forced to upper case as typed, so "kg" is stored as "KG".
  dm->Campo<TnStringField>(QStringLiteral("SIGLAUNIDMED"), 5)->SetUpperCase(true);
  dm->Campo<TnStringField>(QStringLiteral("DESCRUNIDMED"), 50);
  TnClientDataSet *ds = dm->nClientDataSet();
  for (int i = 0; i < ds->FieldCount(); ++i)
    nDefinirCampo(ds->Fields(i), CamposUnidadeMedida());
}

QString nKivSelectUnidadeMedida() {
  return QStringLiteral("Select t_t.CODIGOUNIDMED,t_t.SIGLAUNIDMED,t_t.DESCRUNIDMED from UNIDADEMEDIDA t_t ORDER BY "
                        "t_t.CodigoUnidMed");
}

TnKivDMUnidadeMedida::TnKivDMUnidadeMedida(QObject *owner) : TnDMClientDataSet(owner) {
  TnClientDataSet *ds = nClientDataSet();
  ds->SetCommandText(nKivSelectUnidadeMedida());
  ds->SetCaption(QStringLiteral("Unidades de Medida"));
  ds->SetCadCons(QStringLiteral("nKivDCUnidadeMedida"));
  ds->Relatorios << QStringLiteral("nKivRRUnidadeMedida");
  ds->PodeAlterarChave = false;
  nKivCamposUnidadeMedida(this);
  DefAdic().Ordem = QStringLiteral("CodigoUnidMed");
}

QList<TnMenuEntrada> TnKivDMUnidadeMedida::EntradasMenu() {
  return {{.Modulo = npmnKiv,
           .Caption = QStringLiteral("Unidades de Medida"),
           .Categoria = QStringLiteral("10 Cadastros\\40 Almoxarifado"),
           .Indice = 20,
           .MenuForm = true,
           .CategoriaForm = QStringLiteral("01 Cadastros\\20 Almoxarifado"),
           .IndiceForm = 5}};
}

QString TnKivDMUnidadeMedida::ChavePrimaria() { return QStringLiteral("CODIGOUNIDMED"); }

void TnKivDMUnidadeMedida::DataModuleCreate() {
  TnDMClientDataSet::DataModuleCreate();
  // The usual delete confirmation is replaced with a unit-specific message.
  nClientDataSet()->MsgDelete = nMsg(QStringLiteral("nKivSExclusaoUnidadeMedida"));
  // The conversions from the unit on screen: their origin is the unit.
  AddInfoDetalhe(QStringLiteral("TnKivDMUnidMedConversao"), QStringLiteral("CODIGOUNIDMED"),
                 QStringLiteral("CODIGOUNIDMEDORIG"));
}

void TnKivDMUnidadeMedida::DepoisConfigurar(QWidget *form) {
  TnDMClientDataSet::DepoisConfigurar(form);
  // Turned off only after the base configuration has run on the form.
  nClientDataSet()->AutoInsert = false;
}

void TnKivDMUnidadeMedida::nClientDataSetBeforeDelete(TnClientDataSet *dataSet) {
  TnDMClientDataSet::nClientDataSetBeforeDelete(dataSet);
  // The code of the row about to be deleted, passed as :pUnidade to each check.
  const QVariant unidade = dataSet->FieldByName(QStringLiteral("CODIGOUNIDMED"))->Value();
  // The checks stop at the first hit. In the third, conversions whose origin is this unit don't
  // count, since they go with it. Deleting unit 3: row (5,3) blocks; (3,7) and (3,3) do not.
  if (UsadaEm(QStringLiteral("MATLESCRIT"), QStringLiteral("CODIGOMATLESCRIT"),
              QStringLiteral("CODIGOUNIDMED = :pUnidade"), unidade) ||
      UsadaEm(QStringLiteral("ITEMNEESCRIT"), QStringLiteral("CODIGOMATLESCRIT"),
              QStringLiteral("CODIGOUNIDMED = :pUnidade"), unidade) ||
      UsadaEm(QStringLiteral("UNIDMEDCONVERSAO"), QStringLiteral("CODIGOUNIDMEDORIG"),
              QStringLiteral("CODIGOUNIDMEDDEST = :pUnidade and CODIGOUNIDMEDORIG <> :pUnidade"), unidade))
    throw EnErro(nMsg(QStringLiteral("nKivSUnidadeMedidaEmUso")));
}

void TnKivDMUnidadeMedida::nClientDataSetAfterDelete(TnClientDataSet *dataSet) {
  TnDMClientDataSet::nClientDataSetAfterDelete(dataSet);
  // The conversions went with the unit: the conversion registers and
  // consultations open read their rows again (one being typed is left
  // alone).
  nAtualizarInstancias(QStringLiteral("TnKivDMUnidMedConversao"));
  nAtualizarInstancias(QStringLiteral("TnKivDCUnidMedConversao"));
}

void TnKivDMUnidadeMedida::nDataSetProviderBeforeUpdateRecord(TnDataSetProvider *sender, TnDelta &delta,
                                                              TnUpdateKind tipo, bool &aplicado) {
  TnDMClientDataSet::nDataSetProviderBeforeUpdateRecord(sender, delta, tipo, aplicado);
  // Only deletes need the cascade; inserts and updates get just the base handling.
  if (tipo != ukDelete)
    return;
  // OldValue is read because a delete's delta holds only the departing row's values. The statement
  // runs on the sender's connection before the unit's own row is removed.
  sender->Conexao().Executar(QStringLiteral("delete from UNIDMEDCONVERSAO where CODIGOUNIDMEDORIG = :pUnidade"),
                             TnParams{{QStringLiteral("pUnidade"), delta.OldValue(QStringLiteral("CODIGOUNIDMED"))}});
}

namespace {
// Registers the class under its name at load time so the framework can create it from that string.
TnRegistroUnidade RegistroKivDMUnidadeMedida{nClasse<TnKivDMUnidadeMedida>(QStringLiteral("TnKivDMUnidadeMedida"))};
} // namespace
