/*
 * Keeps the items of an office entry invoice. It declares their columns, and on each auto-value
 * pass it stamps the entry time, computes the material total from quantity and unit value, and
 * converts the quantity to the material's own unit. Products are exact 128-bit integer products
 * rounded once to the column's scale, with an error past the column's limit. On a form the total
 * column is made untyped, and a read-only "Total Itens" box sums the rows' totals. The box is
 * recounted after a post or delete, and after a scroll or a master change only when the invoice
 * key differs from the one last summed.
 */
#include "nKivDMItemNEEscrit_U.h"
#include "nConverterValor_U.h"

#include "nAction_U.h"
#include "nBCD_U.h"
#include "nClock_U.h"
#include "nDMSQLDataSet_U.h"
#include "nDicionario_U.h"
#include "nFieldDefinicao_U.h"
#include "nFormat_U.h"
#include "nFuncoes_U.h"
#include "nKivDMMatlEscrit_U.h"
#include "nMensagens_U.h"
#include "nRegistro_U.h"
#include "nTnControle_U.h" // before nFraControle_U.h, which needs the complete class
#include "nFraControle_U.h"
#include "nFrmVisDataSet_U.h"

#include <QLayout>
#include <QLineEdit>
#include <QScopeGuard>

namespace {

// Quantities to the field's nine decimals, without the zeros after the last
// significant one ("12", "2,5"; not "12,000000000").
const QString FORMATO_QTDE = QStringLiteral("#,##0.#########");
const QString FORMATO_TOTAL = QStringLiteral("#,##0.00");
// Used only for the footer sum.
const QString FORMATO_TOTAL_ITENS = QStringLiteral("#,###,##0.00");
// The largest values the columns hold: decimal 18,2 and 18,9.
const TnBCD MAIOR_TOTAL(999999999999999999LL, 2);
const TnBCD MAIOR_QTDE(999999999999999999LL, 9);

// Builds the entry for a column that is required but hidden, with the given label; the label is
// captured by value so the lambda keeps its own copy.
TnDefCampo Oculto(const QString &label) {
  return {{}, [label](TnFieldDefinicao &d) {
            d.Label = label;
            d.Requerido = true;
            d.Oculto = true;
          }};
}

const TnTabelaCampos &CamposItemNEEscrit() {
  static const TnTabelaCampos tabela{
      {QStringLiteral("CODIGOPESSOA"), Oculto(QStringLiteral("Fornecedor"))},
      {QStringLiteral("NUMERONE"), Oculto(QStringLiteral("Número Entrada"))},
      {QStringLiteral("SERIENE"), Oculto(QStringLiteral("Série"))},
      {QStringLiteral("CODIGOMATLESCRIT"), {QStringLiteral("CODIGOMATLESCRIT"), [](TnFieldDefinicao &d) {
         d.Requerido = true;
       }}},
      {QStringLiteral("CODIGOUNIDMED"), {QStringLiteral("CODIGOUNIDMED"), [](TnFieldDefinicao &d) {
         d.Requerido = true;
       }}},
      {QStringLiteral("VALORUNITMATL"), {{}, [](TnFieldDefinicao &d) {
         d.Label = QStringLiteral("Valor Unitário Material");
         d.Hint = QStringLiteral("Informe o valor unitário do material");
         d.Requerido = true;
         d.Tamanho = 17;
       }}},
      {QStringLiteral("QTDEMATL"), {{}, [](TnFieldDefinicao &d) {
         d.Label = QStringLiteral("Quantidade Material");
         d.Hint = QStringLiteral("Informe a quantidade de material");
         d.Requerido = true;
         d.Tamanho = 19;
       }}},
      {QStringLiteral("TOTALMATL"), {{}, [](TnFieldDefinicao &d) {
         d.Label = QStringLiteral("Total Material");
         d.Hint = QStringLiteral("Informe o total de material");
         d.Requerido = true;
         d.SomenteLeitura = true;
         d.Tamanho = 17;
       }}},
      {QStringLiteral("QTDEMATLCONV"), Oculto(QStringLiteral("Quantidade Convertida"))},
      {QStringLiteral("DATAHORALCTO"), Oculto(QStringLiteral("Data Hora Lançamento"))},
  };
  return tabela;
}

// The exact product rounded once, half away from zero, to `escala` places,
// as the column holds it (a product of more places rounded first to fewer
// can round a second time the wrong way: 9,999999999 x 0,0005 is 0,00, not
// 0,01); beyond the column's limit, EnErro naming the field.
TnBCD Produto(const TnBCD &a, const TnBCD &b, int escala, const TnBCD &maior, const TnField *campo,
              const QString &formato) {
  // Units are multiplied in 128 bits because two 18-digit values would overflow a 64-bit product.
  // Example for TOTALMATL: quantity 2,5 at scale 9 (2500000000 units) times value 3,3333 at scale
  // 4 (33333) gives 83332500000000 at scale 13.
  __int128 num = static_cast<__int128>(a.Unidades()) * b.Unidades();
  __int128 den = 1;
  // For scale 2 the divisor becomes 10^11: 83332500000000 / 10^11 is 833 remainder 32500000000,
  // twice that is below 10^11, so the result is 833 units, that is 8,33.
  for (int k = a.Escala() + b.Escala(); k > escala; --k)
    den *= 10;
  // When the operands carry fewer places than asked, the numerator is scaled up instead and
  // nothing is rounded.
  for (int k = a.Escala() + b.Escala(); k < escala; ++k)
    num *= 10;
  // Rounding works on the magnitude, so ties go away from zero on both sides: -0,005 to two places
  // becomes -0,01.
  const bool negativo = num < 0;
  if (negativo)
    num = -num;
  __int128 q = num / den;
  if ((num % den) * 2 >= den)
    ++q;
  // The limit is compared in units of the same scale, before the narrowing to qint64 below.
  if (q > maior.Arredondado(escala).Unidades())
    throw EnErro(nFormat(nMsg(QStringLiteral("nKivSValorItemExcede")),
                         {campo->DisplayLabel(), FormatFloat(formato, maior)}));
  return TnBCD(static_cast<qint64>(negativo ? -q : q), escala);
}

// The separator keeps parts from running together: supplier 1 with number 23 gives "1|23|..." and
// supplier 12 with number 3 gives "12|3|...", which a plain join would make equal.
QString Chave(const TnField *pessoa, const TnField *numero, const TnField *serie) {
  return pessoa->AsString() + QLatin1Char('|') + numero->AsString() + QLatin1Char('|') + serie->AsString();
}

} // namespace

void nKivCamposItemNEEscrit(TnDMClientDataSet *dm) {
  dm->Campo<TnIntegerField>(QStringLiteral("CODIGOPESSOA"));
  dm->Campo<TnIntegerField>(QStringLiteral("NUMERONE"));
  dm->Campo<TnStringField>(QStringLiteral("SERIENE"), 3, true)->SetUpperCase(true);
  dm->Campo<TnSmallIntField>(QStringLiteral("CODIGOMATLESCRIT"));
  dm->Campo<TnSmallIntField>(QStringLiteral("CODIGOUNIDMED"));
  dm->Campo<TnFMTBCDField>(QStringLiteral("VALORUNITMATL"), 18, 4)->SetDisplayFormat(QStringLiteral("#0.0000"));
  dm->Campo<TnFMTBCDField>(QStringLiteral("QTDEMATL"), 18, 9)->SetDisplayFormat(FORMATO_QTDE);
  dm->Campo<TnFMTBCDField>(QStringLiteral("TOTALMATL"), 18, 2)->SetDisplayFormat(FORMATO_TOTAL);
  dm->Campo<TnFMTBCDField>(QStringLiteral("QTDEMATLCONV"), 18, 9)->SetDisplayFormat(FORMATO_QTDE);
  dm->Campo<TnSQLTimeStampField>(QStringLiteral("DATAHORALCTO"));
  TnClientDataSet *ds = dm->nClientDataSet();
  for (int i = 0; i < ds->FieldCount(); ++i)
    nDefinirCampo(ds->Fields(i), CamposItemNEEscrit());
}

QString nKivSelectItemNEEscrit() {
  return QStringLiteral("Select t_t.CODIGOPESSOA,t_t.NUMERONE,t_t.SERIENE,t_t.CODIGOMATLESCRIT,t_t.CODIGOUNIDMED,"
                        "t_t.VALORUNITMATL,t_t.QTDEMATL,t_t.TOTALMATL,t_t.QTDEMATLCONV,t_t.DATAHORALCTO from "
                        "ITEMNEESCRIT t_t ORDER BY t_t.CodigoPessoa,t_t. NumeroNE,t_t. SerieNE,t_t. "
                        "CodigoMatlEscrit");
}

QString nKivChaveItemNEEscrit() { return QStringLiteral("CODIGOPESSOA;NUMERONE;SERIENE;CODIGOMATLESCRIT"); }

TnKivDMItemNEEscrit::TnKivDMItemNEEscrit(QObject *owner) : TnDMClientDataSet(owner) {
  TnClientDataSet *ds = nClientDataSet();
  ds->SetCommandText(nKivSelectItemNEEscrit());
  ds->SetCaption(QStringLiteral("Item Nota Entrada Escritório"));
  ds->SetCadCons(QStringLiteral("nKivDCItemNEEscrit"));
  ds->Relatorios << QStringLiteral("nKivRRItemNEEscrit");
  ds->TipoForm = ntfCadGrid;
  ds->PodeAlterarChave = false;
  nKivCamposItemNEEscrit(this);
  nClientDataSetCODIGOPESSOA = ds->FieldByName(QStringLiteral("CODIGOPESSOA"));
  nClientDataSetNUMERONE = ds->FieldByName(QStringLiteral("NUMERONE"));
  nClientDataSetSERIENE = ds->FieldByName(QStringLiteral("SERIENE"));
  nClientDataSetCODIGOMATLESCRIT = ds->FieldByName(QStringLiteral("CODIGOMATLESCRIT"));
  nClientDataSetCODIGOUNIDMED = ds->FieldByName(QStringLiteral("CODIGOUNIDMED"));
  nClientDataSetVALORUNITMATL = ds->FieldByName(QStringLiteral("VALORUNITMATL"));
  nClientDataSetQTDEMATL = ds->FieldByName(QStringLiteral("QTDEMATL"));
  nClientDataSetTOTALMATL = ds->FieldByName(QStringLiteral("TOTALMATL"));
  nClientDataSetQTDEMATLCONV = ds->FieldByName(QStringLiteral("QTDEMATLCONV"));
  nClientDataSetDATAHORALCTO = ds->FieldByName(QStringLiteral("DATAHORALCTO"));
}

// Opened only as the detail of the invoice register: no menu item, but a
// right of its own.
QList<TnMenuEntrada> TnKivDMItemNEEscrit::EntradasMenu() {
  return {{.Modulo = npmnKiv,
           .Caption = QStringLiteral("Item Nota Entrada Escritório"),
           .Categoria = QStringLiteral("02 Movimentos\\20 Almoxarifado"),
           .Indice = 10,
           .CriarMenu = false,
           .MenuForm = true}};
}

QString TnKivDMItemNEEscrit::ChavePrimaria() { return nKivChaveItemNEEscrit(); }

void TnKivDMItemNEEscrit::ConfigurarAutoValor(const TnRemetente &sender) {
  TnDMClientDataSet::ConfigurarAutoValor(sender);
  // Without a record there is no row to fill.
  if (!sender.Registro())
    return;
  // Every item gets its entry time, whatever its units.
  if (nClientDataSetDATAHORALCTO->IsNull())
    nClientDataSetDATAHORALCTO->SetAsDateTime(Now());

  // With either side null the total is left as it was, not cleared.
  if (!nClientDataSetQTDEMATL->IsNull() && !nClientDataSetVALORUNITMATL->IsNull()) {
    // Quantity times unit value rounded to two places; past the column's largest value the error
    // names TOTALMATL's label and shows the limit in FORMATO_TOTAL.
    const TnBCD total = Produto(nClientDataSetQTDEMATL->AsBCD(), nClientDataSetVALORUNITMATL->AsBCD(), 2,
                                MAIOR_TOTAL, nClientDataSetTOTALMATL, FORMATO_TOTAL);
    // Read-only for the user; written by the class alone.
    EdReadOnlyField(nClientDataSetTOTALMATL, false);
    const auto somenteLeitura = qScopeGuard([this] { EdReadOnlyField(nClientDataSetTOTALMATL, true); });
    nClientDataSetTOTALMATL->SetAsBCD(total);
  }

  // Without a material there is no unit to convert to, so the conversion is skipped.
  if (nClientDataSetCODIGOMATLESCRIT->IsNull())
    return;
  const QVariant unidadeMaterial = nDMSQLDataSet().PegarValorCampo(
      QStringLiteral("MATLESCRIT"), QStringLiteral("CODIGOUNIDMED"), QStringLiteral("CODIGOMATLESCRIT = :pMaterial"),
      TnParams{{QStringLiteral("pMaterial"), nClientDataSetCODIGOMATLESCRIT->Value()}});
  // A material without a unit is an error, checked before the item's own unit matters.
  if (nValorNulo(unidadeMaterial))
    throw EnErro(nMsg(QStringLiteral("nKivSMaterialSemUnidadeMedida")));
  // Checked after the material, so an item with no unit still raises that error first.
  if (nClientDataSetCODIGOUNIDMED->IsNull())
    return;
  const qint64 unidadeItem = nClientDataSetCODIGOUNIDMED->AsLargeInt();
  // Same unit: the quantity is copied as is, a null one included, with no rounding.
  if (unidadeItem == unidadeMaterial.toLongLong()) {
    nClientDataSetQTDEMATLCONV->SetValue(nClientDataSetQTDEMATL->Value());
    return;
  }
  // No factor between the two units raises an error naming both unit codes.
  const std::optional<TnBCD> fator = nKivFatorConversao(unidadeItem, unidadeMaterial);
  if (!fator)
    throw EnErro(nFormat(nMsg(QStringLiteral("nKivSSemUnidadeMedidaConversao")),
                         {unidadeItem, unidadeMaterial.toLongLong()}));
  // A null quantity clears any earlier converted value; otherwise quantity times factor is rounded
  // to nine places and limited to 18,9.
  if (nClientDataSetQTDEMATL->IsNull())
    nClientDataSetQTDEMATLCONV->Clear();
  else
    nClientDataSetQTDEMATLCONV->SetAsBCD(
        Produto(nClientDataSetQTDEMATL->AsBCD(), *fator, 9, MAIOR_QTDE, nClientDataSetQTDEMATLCONV, FORMATO_QTDE));
}

// ---------------------------------------------------------------- items total

void TnKivDMItemNEEscrit::DepoisConfigurar(QWidget *form) {
  TnDMClientDataSet::DepoisConfigurar(form);
  // Forgetting the last summed key means the next comparison cannot match an old invoice, so the
  // VerificarNotaAtual call at the end recounts.
  FChaveNota.reset();
  auto *frm = qobject_cast<TnFrmVisDataSet *>(form);
  if (!frm)
    return;
  // The total column is computed: not typed, skipped by Tab.
  EdEnabledField(nClientDataSetTOTALMATL, false);
  // A form without that control only gets the field disabled.
  if (TnFraControleCampo *total = frm->EdFindFieldControl(QStringLiteral("TOTALMATL")))
    total->Editor()->setFocusPolicy(Qt::NoFocus);

  // A repeated configuration would otherwise leave a second total box in the panel; deleting
  // through the QPointer does nothing when it is already null.
  delete FTotalItem.data();
  QWidget *painel = frm->PainelInferior();
  painel->setFixedHeight(25);
  painel->layout()->setContentsMargins(4, 0, 4, 0);
  FTotalItem = frm->CriarControlsFraFields(QStringLiteral("Total Itens"), ntcEdit, TnTipoCampo::String, 0);
  FTotalItem->SetReadOnly(true);
  if (TnFraControleLivre *controle = nWidgetDoControle(FTotalItem)) {
    controle->setObjectName(QStringLiteral("nTotalItens"));
    controle->Editor()->setFocusPolicy(Qt::NoFocus);
    controle->Editor()->setFixedWidth(120);
    if (auto *edit = qobject_cast<QLineEdit *>(controle->Editor()))
      edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The width is fixed to the size hint after the editor's width is set, so the box keeps its
    // size inside the panel.
    controle->setFixedWidth(controle->sizeHint().width());
  }
  // Display only.
  painel->setEnabled(false);
  // UniqueConnection keeps repeated configurations from connecting twice and recounting twice per
  // change.
  if (TnDMClientDataSet *nota = Mestre())
    connect(nota, &TnDMClientDataSet::RegistroAlterado, this, &TnKivDMItemNEEscrit::VerificarNotaAtual,
            Qt::UniqueConnection);
  VerificarNotaAtual();
}

void TnKivDMItemNEEscrit::DoFormDestroy(QWidget *form) {
  TnDMClientDataSet::DoFormDestroy(form);
  if (TnDMClientDataSet *nota = Mestre())
    disconnect(nota, &TnDMClientDataSet::RegistroAlterado, this, &TnKivDMItemNEEscrit::VerificarNotaAtual);
  // From here on VerificarNotaAtual and AtualizarTotalItens return at once, since both need the
  // box.
  FTotalItem = nullptr;
}

QString TnKivDMItemNEEscrit::ChaveNotaAtual() const {
  if (TnDMClientDataSet *nota = Mestre()) {
    TnClientDataSet *m = nota->nClientDataSet();
    // An inactive or empty master yields an empty key.
    if (!m->Active() || m->IsEmpty())
      return {};
    return Chave(m->FieldByName(QStringLiteral("CODIGOPESSOA")), m->FieldByName(QStringLiteral("NUMERONE")),
                 m->FieldByName(QStringLiteral("SERIENE")));
  }
  // Without a master the current item's own fields give the key.
  return Chave(nClientDataSetCODIGOPESSOA, nClientDataSetNUMERONE, nClientDataSetSERIENE);
}

void TnKivDMItemNEEscrit::VerificarNotaAtual() {
  if (!FTotalItem)
    return;
  TnDMClientDataSet *nota = Mestre();
  if (nota && nota->nClientDataSet()->State() == dsInsert) {
    // A new invoice has no item yet; whichever invoice comes next is
    // summed again.
    FTotalItem->SetAsString(QString());
    FChaveNota.reset();
    return;
  }
  // While an item is being edited the count waits; the post that ends the edit recounts.
  if (nClientDataSet()->EmEdicao())
    return;
  const QString chave = ChaveNotaAtual();
  // Scrolling among the items of the same invoice gives the same key and costs no recount.
  if (FChaveNota == chave)
    return;
  FChaveNota = chave;
  AtualizarTotalItens();
}

void TnKivDMItemNEEscrit::AtualizarTotalItens() {
  TnClientDataSet *ds = nClientDataSet();
  // While inserting, the new row is not counted yet; the post recounts.
  if (!PodeConfigurarVisual() || !FTotalItem || ds->State() == dsInsert)
    return;
  // The rows seen are the current invoice's items, read where they are: the
  // current item stays current.
  TnBCD soma(0, 2);
  // Null totals are skipped: 8,33, null and 1,67 give 10,00.
  for (int i = 0; i < ds->RecordCount(); ++i) {
    const QVariant v = ds->ValorNaLinha(i, nClientDataSetTOTALMATL);
    if (!nValorNulo(v))
      soma += TnBCD::DeVariant(v, 2);
  }
  FTotalItem->SetAsString(FormatFloat(FORMATO_TOTAL_ITENS, soma));
}

// Empty while no form holds the box.
QString TnKivDMItemNEEscrit::TextoTotalItens() const { return FTotalItem ? FTotalItem->GetAsString() : QString(); }

void TnKivDMItemNEEscrit::nClientDataSetAfterPost(TnClientDataSet *dataSet) {
  TnDMClientDataSet::nClientDataSetAfterPost(dataSet);
  // A post can change a row's total, so the sum is counted again without the key check.
  AtualizarTotalItens();
}

void TnKivDMItemNEEscrit::nClientDataSetAfterDelete(TnClientDataSet *dataSet) {
  TnDMClientDataSet::nClientDataSetAfterDelete(dataSet);
  // Also after a delete, which the key check alone would miss.
  AtualizarTotalItens();
}

void TnKivDMItemNEEscrit::nClientDataSetAfterScroll(TnClientDataSet *dataSet) {
  TnDMClientDataSet::nClientDataSetAfterScroll(dataSet);
  // A scroll recounts only when it reaches another invoice.
  VerificarNotaAtual();
}

namespace {
TnRegistroUnidade RegistroKivDMItemNEEscrit{nClasse<TnKivDMItemNEEscrit>(QStringLiteral("TnKivDMItemNEEscrit"))};
} // namespace
