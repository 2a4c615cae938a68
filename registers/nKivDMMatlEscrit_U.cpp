/*
 * Registers the office's materials. The constructor sets the SELECT, caption, consultation and
 * report, and declares the columns through nKivCamposMatlEscrit, which applies the definitions of
 * CamposMatlEscrit to each field. A change of CODIGOUNIDMED is checked twice. ValidarDado, before
 * the post, refuses it when there is no factor from the new unit to the old one and the material
 * has items. nDataSetProviderAfterUpdateRecord, while the provider writes the modified row, reads
 * the factor again and re-scales each table listed in QUANTIDADES through Reescalar on the
 * provider's connection. Deleting a material that items still use is refused in BeforeDelete.
 */
#include "nKivDMMatlEscrit_U.h"

#include "nAction_U.h"
#include "nBCD_U.h"
#include "nConexaoBD_U.h"
#include "nDMConexao_U.h"
#include "nDMSQLDataSet_U.h"
#include "nDialogos_U.h"
#include "nDicionario_U.h"
#include "nFieldDefinicao_U.h"
#include "nKivCampos_U.h"
#include "nFormat_U.h"
#include "nFuncoes_U.h"
#include "nMensagens_U.h"
#include "nQuery_U.h"
#include "nRegistro_U.h"

#include <cmath>
#include <optional>

namespace {

// Quantities to the field's nine decimals, without the zeros after the last
// significant one ("12", "2,5"; not "12,000000000").
const QString FORMATO_QTDE_DMMATLESCRIT = QStringLiteral("#,##0.#########");

// Built once, on the first call, as a function-local static. Each entry maps a column to a base
// definition name (empty for none) and to a lambda that sets its label, hint and rules.
const TnTabelaCampos &CamposMatlEscrit() {
  static const TnTabelaCampos tabela{
      {QStringLiteral("CODIGOMATLESCRIT"), {QStringLiteral("CODIGOMATLESCRIT"), [](TnFieldDefinicao &d) {
         d.SemLookup(); // the register's own code
         d.Requerido = true;
         d.AutoIncrementar = true;
         d.Digitos = 4;
       }}},
      {QStringLiteral("DESCRMATLESCRIT"), {{}, [](TnFieldDefinicao &d) {
         d.Label = QStringLiteral("Descrição");
         d.Requerido = true;
         d.Tamanho = 50;
         d.Hint = QStringLiteral("Informe a descrição para o material do escritório");
       }}},
      {QStringLiteral("CODIGOUNIDMED"), {QStringLiteral("CODIGOUNIDMED"), [](TnFieldDefinicao &d) {
         d.Requerido = true;
       }}},
      {QStringLiteral("ESTOQUEMINIMO"), {{}, [](TnFieldDefinicao &d) {
         d.Label = QStringLiteral("Estoque Mínimo");
         d.Requerido = true;
         d.Padrao = 0;
         d.Hint = QStringLiteral("Informe o estoqeu mínimo");
       }}},
      {QStringLiteral("ESTOQUEMAXIMO"), {{}, [](TnFieldDefinicao &d) {
         d.Label = QStringLiteral("Estoque Máximo");
         d.Requerido = true;
         d.Padrao = 0;
         d.Hint = QStringLiteral("Informe o estoque máximo");
       }}},
      {QStringLiteral("CODIGOSERVICOESCRIT"),
       nKivCodigoRegistro(QStringLiteral("CODIGOSERVICOESCRIT"), QStringLiteral("Serviço Escritório"), 4)},
  };
  return tabela;
}

// The quantities held in the material's own unit, each with the key of its
// row.
struct TnQuantidadeMaterial {
  // The table holding the quantity, the column re-scaled, and the columns that pick out exactly
  // one of its rows for the UPDATE.
  QString Tabela;
  QString Coluna;
  QStringList Chave;
};
// Every entry is re-scaled after a unit change. A new table that keeps quantities in the
// material's unit is added here, with a key that picks out a single row, because the UPDATE
// matches rows only by that key.
const TnQuantidadeMaterial QUANTIDADES[] = {
    {QStringLiteral("ITEMNEESCRIT"), QStringLiteral("QTDEMATLCONV"),
     {QStringLiteral("CODIGOPESSOA"), QStringLiteral("NUMERONE"), QStringLiteral("SERIENE"),
      QStringLiteral("CODIGOMATLESCRIT")}},
    {QStringLiteral("REQITEMESTALMOX"), QStringLiteral("QTDEMATL"),
     {QStringLiteral("NUMEROREQEST"), QStringLiteral("CODIGOMATLESCRIT"), QStringLiteral("SEQREQITEM")}},
};

// Whether an invoice item or a requisition item uses the material.
bool MaterialComItens(const QVariant &material) {
  // One parameter set serves both existence checks. Because of the short-circuit ||, the
  // requisition table is queried only when no invoice item is found.
  const TnParams params{{QStringLiteral("pMaterial"), material}};
  const QString condicao = QStringLiteral("CODIGOMATLESCRIT = :pMaterial");
  return nDMSQLDataSet().PegarTemRegistro(QStringLiteral("ITEMNEESCRIT"), QStringLiteral("CODIGOPESSOA"), condicao,
                                          params) ||
         nDMSQLDataSet().PegarTemRegistro(QStringLiteral("REQITEMESTALMOX"), QStringLiteral("NUMEROREQEST"),
                                          condicao, params);
}

// Marked noreturn, so the code after a call runs only when the change is accepted. The message
// receives the new and the old unit codes as integers.
[[noreturn]] void RecusarSemConversao(const QVariant &nova, const QVariant &antiga) {
  throw EnErro(nFormat(nMsg(QStringLiteral("nKivSSemUnidadeMedidaConversao")), {nova.toInt(), antiga.toInt()}));
}

// Divides each quantity of the material in `q` by the factor, exactly (9
// places, half away from zero), and writes it back bound as a decimal.
void Reescalar(TnConexaoBD &con, const TnQuantidadeMaterial &q, const QVariant &material, const TnBCD &fator) {
  // For ITEMNEESCRIT this reads CODIGOPESSOA, NUMERONE, SERIENE, CODIGOMATLESCRIT and QTDEMATLCONV
  // from every item row of the material.
  auto linhas = nAbrir(con,
                       QStringLiteral("select %1, %2 from %3 where CODIGOMATLESCRIT = :pMaterial")
                           .arg(q.Chave.join(QStringLiteral(", ")), q.Coluna, q.Tabela),
                       TnParams{{QStringLiteral("pMaterial"), material}});
  QStringList onde;
  // Builds a condition such as "CODIGOPESSOA = :pK0 and NUMERONE = :pK1 and …". The parameters are
  // numbered by key position, so the loop below binds each value under the same index.
  for (int i = 0; i < q.Chave.size(); ++i)
    onde << QStringLiteral("%1 = :pK%2").arg(q.Chave[i]).arg(i);
  const QString update = QStringLiteral("update %1 set %2 = :pQtde where %3")
                             .arg(q.Tabela, q.Coluna, onde.join(QStringLiteral(" and ")));
  for (linhas->First(); !linhas->Eof(); linhas->Next()) {
    TnField *campo = linhas->FieldByName(q.Coluna);
    // A null quantity stays null, since there is nothing to convert.
    if (campo->IsNull())
      continue;
    // Read as a 9-decimal BCD, so the division below is exact rather than floating-point. The
    // double is used only for the size bound.
    const TnBCD atual = TnBCD::DeVariant(campo->Value(), 9);
    // The column holds at most 9 integer digits.
    if (std::fabs(atual.ToDouble() / fator.ToDouble()) >= 1e9)
      throw EnErro(nFormat(nMsg(QStringLiteral("nKivSQtdeConvertidaExcede")),
                           {FormatFloat(FORMATO_QTDE_DMMATLESCRIT, atual), FormatFloat(FORMATO_QTDE_DMMATLESCRIT, fator)}));
    TnParams params;
    // Example: with a factor of 1000 (one new unit is 1000 old ones), 12 becomes 0,012; with a
    // factor of 3, 10 becomes 3,333333333.
    params.Add(QStringLiteral("pQtde")).SetAsBCD(atual.Dividir(fator, 9));
    for (int i = 0; i < q.Chave.size(); ++i)
      params.Add(QStringLiteral("pK%1").arg(i)).SetValue(linhas->FieldByName(q.Chave[i])->Value());
    // Each row is written by its own key. If the size bound raises partway through the loop, the
    // rows written before it were already updated on this connection, and the exception leaves the
    // provider hook.
    con.Executar(update, params);
  }
}

} // namespace

// Declares the six columns in the SELECT's order, then defines each declared field from the table.
// The stock limits use 18 digits with 9 decimals and the compact quantity format.
void nKivCamposMatlEscrit(TnDMClientDataSet *dm) {
  dm->Campo<TnSmallIntField>(QStringLiteral("CODIGOMATLESCRIT"));
  dm->Campo<TnStringField>(QStringLiteral("DESCRMATLESCRIT"), 50);
  dm->Campo<TnSmallIntField>(QStringLiteral("CODIGOUNIDMED"));
  dm->Campo<TnFMTBCDField>(QStringLiteral("ESTOQUEMINIMO"), 18, 9)->SetDisplayFormat(FORMATO_QTDE_DMMATLESCRIT);
  dm->Campo<TnFMTBCDField>(QStringLiteral("ESTOQUEMAXIMO"), 18, 9)->SetDisplayFormat(FORMATO_QTDE_DMMATLESCRIT);
  dm->Campo<TnSmallIntField>(QStringLiteral("CODIGOSERVICOESCRIT"));
  TnClientDataSet *ds = dm->nClientDataSet();
  for (int i = 0; i < ds->FieldCount(); ++i)
    nDefinirCampo(ds->Fields(i), CamposMatlEscrit());
}

// Reads the single stored row for this direction only; a conversion stored just from destino to
// origem is not found. A missing row yields an invalid or null variant, and both count as no
// factor.
std::optional<TnBCD> nKivFatorConversao(const QVariant &origem, const QVariant &destino) {
  const QVariant v = nDMSQLDataSet().PegarValorCampo(
      QStringLiteral("UNIDMEDCONVERSAO"), QStringLiteral("VALORCONVERSAO"),
      QStringLiteral("CODIGOUNIDMEDORIG = :pOrigem and CODIGOUNIDMEDDEST = :pDestino"),
      TnParams{{QStringLiteral("pOrigem"), origem}, {QStringLiteral("pDestino"), destino}});
  if (!v.isValid() || v.isNull())
    return std::nullopt;
  const TnBCD fator = TnBCD::DeVariant(v, 9);
  // A zero factor would divide by zero in Reescalar, and a negative one would flip the sign of
  // each quantity, so both count as no factor.
  if (fator <= TnBCD::DeInteiro(0))
    return std::nullopt;
  return fator;
}

QString nKivSelectMatlEscrit() {
  return QStringLiteral("Select t_t.CODIGOMATLESCRIT,t_t.DESCRMATLESCRIT,t_t.CODIGOUNIDMED,t_t.ESTOQUEMINIMO,"
                        "t_t.ESTOQUEMAXIMO,t_t.CODIGOSERVICOESCRIT from MATLESCRIT t_t ORDER BY t_t.CodigoMatlEscrit");
}

TnKivDMMatlEscrit::TnKivDMMatlEscrit(QObject *owner) : TnDMClientDataSet(owner) {
  TnClientDataSet *ds = nClientDataSet();
  ds->SetCommandText(nKivSelectMatlEscrit());
  ds->SetCaption(QStringLiteral("Materiais Escritório"));
  ds->SetCadCons(QStringLiteral("nKivDCMatlEscrit"));
  ds->Relatorios << QStringLiteral("nKivRRMatlEscrit");
  // The code cannot be edited once saved, so the provider hook can take the material from the
  // delta's old CODIGOMATLESCRIT.
  ds->PodeAlterarChave = false;
  nKivCamposMatlEscrit(this);
  // Taken after nKivCamposMatlEscrit has declared the fields, since FieldByName looks them up by
  // name.
  nClientDataSetCODIGOMATLESCRIT = ds->FieldByName(QStringLiteral("CODIGOMATLESCRIT"));
  nClientDataSetCODIGOUNIDMED = ds->FieldByName(QStringLiteral("CODIGOUNIDMED"));
  DefAdic().Ordem = QStringLiteral("CodigoMatlEscrit");
  DefAdic().Atributos = QStringLiteral("*");
}

QList<TnMenuEntrada> TnKivDMMatlEscrit::EntradasMenu() {
  return {{.Modulo = npmnKiv,
           .Caption = QStringLiteral("Materiais Escritório"),
           .Categoria = QStringLiteral("10 Cadastros\\40 Almoxarifado"),
           .Indice = 10,
           .Imagem = 176,
           .MenuForm = true,
           .CategoriaForm = QStringLiteral("01 Cadastros\\20 Almoxarifado"),
           .IndiceForm = 1}};
}

QString TnKivDMMatlEscrit::ChavePrimaria() { return QStringLiteral("CODIGOMATLESCRIT"); }

void TnKivDMMatlEscrit::ValidarDado() {
  TnDMClientDataSet::ValidarDado();
  // An insert has no earlier unit to convert from, so only edits are checked.
  if (nClientDataSet()->State() == dsInsert)
    return;
  const QVariant antiga = nClientDataSetCODIGOUNIDMED->OldValue();
  const QVariant nova = nClientDataSetCODIGOUNIDMED->Value();
  // Nothing to do when either unit is empty or both are equal. Comparing as integers ignores any
  // difference in variant type.
  if (antiga.isNull() || nova.isNull() || antiga.toLongLong() == nova.toLongLong())
    return;
  // Quantities in the old unit are divided by the factor from the new unit
  // to the old one.
  if (!nKivFatorConversao(nova, antiga)) {
    // Without a factor, the change is still allowed for a material that no item uses, since no
    // quantity needs re-scaling.
    if (MaterialComItens(nClientDataSetCODIGOMATLESCRIT->Value()))
      RecusarSemConversao(nova, antiga);
    return;
  }
  // Only the notice depends on a form and the connection's messages; the refusal above applies in
  // every case.
  if (PodeConfigurarVisual() && nDMConexao().ExibirMensagens())
    nMessageDlg(nMsg(QStringLiteral("nKivSAtualizarUnidadeMedida")), mtInformation, {QStringLiteral("OK")});
}

void TnKivDMMatlEscrit::nClientDataSetBeforeDelete(TnClientDataSet *dataSet) {
  TnDMClientDataSet::nClientDataSetBeforeDelete(dataSet);
  // Raising here stops the delete before anything is sent.
  if (MaterialComItens(nClientDataSetCODIGOMATLESCRIT->Value()))
    throw EnErro(nMsg(QStringLiteral("nKivSMatlEscritEmUso")));
}

void TnKivDMMatlEscrit::nDataSetProviderAfterUpdateRecord(TnDataSetProvider *sender, TnDelta &delta,
                                                          TnUpdateKind tipo) {
  TnDMClientDataSet::nDataSetProviderAfterUpdateRecord(sender, delta, tipo);
  // Runs for each row the provider writes. Only modifications whose delta changed CODIGOUNIDMED go
  // on.
  if (tipo != ukModify || !delta.Alterado(QStringLiteral("CODIGOUNIDMED")))
    return;
  const QVariant antiga = delta.OldValue(QStringLiteral("CODIGOUNIDMED"));
  const QVariant nova = delta.NewValue(QStringLiteral("CODIGOUNIDMED"));
  const QVariant material = delta.OldValue(QStringLiteral("CODIGOMATLESCRIT"));
  // Read again in the transaction of the write: the conversion may have gone
  // since the validation.
  const std::optional<TnBCD> fator = nKivFatorConversao(nova, antiga);
  // Same rule as in ValidarDado, checked again inside the write.
  if (!fator) {
    if (MaterialComItens(material))
      RecusarSemConversao(nova, antiga);
    return;
  }
  // Each table in QUANTIDADES is re-scaled by the same factor on the provider's connection.
  for (const TnQuantidadeMaterial &q : QUANTIDADES)
    Reescalar(sender->Conexao(), q, material, *fator);
}

namespace {
// Registers the class under its name during static initialisation.
TnRegistroUnidade RegistroKivDMMatlEscrit{nClasse<TnKivDMMatlEscrit>(QStringLiteral("TnKivDMMatlEscrit"))};
} // namespace
