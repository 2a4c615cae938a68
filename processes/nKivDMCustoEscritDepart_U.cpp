/*
 * Keeps the register of cost shares per department and makes sure the shares of one cost never go
 * above 100.00. At post, ValidarDado asks TotalDoCusto for the shares stored in the table for the
 * posted cost, leaves out the edited row by its old key, and adds the new share. With a
 * TnFrmVisDataSet form, DepoisConfigurar builds a read-only panel whose frame
 * AtualizarTotalPercentual fills from the loaded rows. ConfigurarCampo and the insert, post and
 * delete hooks call it again, and FCodigoCusto remembers the cost last shown. DoFormDestroy drops
 * the frame.
 */
#include "nKivDMCustoEscritDepart_U.h"

#include "nBCD_U.h"
#include "nDMSQLDataSet_U.h"
#include "nDicionario_U.h"
#include "nExcecoes_U.h"
#include "nFieldDefinicao_U.h"
#include "nFuncoes_U.h"
#include "nMensagens_U.h"
#include "nParams_U.h"
#include "nQuery_U.h"
#include "nTnControle_U.h" // before nFraControle_U.h, which needs the complete class
#include "nFraControle_U.h"
#include "nFrmVisDataSet_U.h"
#include <QHBoxLayout>
#include <QLineEdit>

namespace {

const QString GCaptionDMCustoEscritDepart = QStringLiteral("Custos X Departamentos Escritório");
const QString GFormatoPercentual = QStringLiteral("##0.00");
// The most the shares of one cost may add up to: 100.00.
const TnBCD GLimite(10000, 2);

// The entry of the library that declares it (the cost plan's, the
// departments'), or a plain code while that library is not loaded.
void Definicao(TnField *campo, const QString &entrada, const QString &label) {
  // nEntradaOuCodigo chooses between the dictionary entry and a plain code. Requerido is set after
  // it so that the entry's own setting cannot leave the key optional. AplicarEm comes last so that
  // both changes reach the field.
  campo->Definicao() = nEntradaOuCodigo(entrada, label, 4);
  campo->Definicao().Requerido = true;
  campo->Definicao().AplicarEm(campo);
}

// The shares stored for the cost, but for the row (custoAnterior,
// dptoAnterior) when it is given (the row being edited).
TnBCD TotalDoCusto(qint64 custo, const QVariant &custoAnterior, const QVariant &dptoAnterior) {
  TnParams params;
  QString sql = QStringLiteral("select PERCENTUALRATEIO from CUSTOESCRITDEPART where CODIGOCUSTOESCRIT = :pCusto");
  params.Add(QStringLiteral("pCusto")).SetAsInteger(custo);
  // The exclusion is added only when both old key values are present and not null. On insert the
  // caller passes invalid QVariants, so every stored share of the cost counts.
  if (custoAnterior.isValid() && !custoAnterior.isNull() && dptoAnterior.isValid() && !dptoAnterior.isNull()) {
    sql += QStringLiteral(" and not (CODIGOCUSTOESCRIT = :pCustoAnterior and CODIGODPTOESCRIT = :pDptoAnterior)");
    params.Add(QStringLiteral("pCustoAnterior")).SetAsInteger(custoAnterior.toLongLong());
    params.Add(QStringLiteral("pDptoAnterior")).SetAsInteger(dptoAnterior.toLongLong());
  }
  TnResultadoSQL linhas = AbrirSQL(sql, params);
  // Scale 2 throughout keeps the sum in hundredths; no rows gives 0.00.
  TnBCD total(0, 2);
  // Example: cost 3 is stored with 40.00 and 35.00, and the 35.00 row is being edited. The query
  // returns only 40.00, so the total is 40.00.
  for (linhas->First(); !linhas->Eof(); linhas->Next())
    total += TnBCD::DeVariant(linhas->FieldByName(QStringLiteral("PERCENTUALRATEIO"))->Value(), 2);
  return total;
}

} // namespace

TnKivDMCustoEscritDepart::TnKivDMCustoEscritDepart(QObject *owner) : TnDMClientDataSet(owner) {
  TnClientDataSet *ds = nClientDataSet();
  ds->SetCommandText(QStringLiteral(
      "Select t_t.CODIGOCUSTOESCRIT,t_t.CODIGODPTOESCRIT,t_t.PERCENTUALRATEIO from CUSTOESCRITDEPART t_t "
      "ORDER BY t_t.CodigoCustoEscrit,t_t. CodigoDptoEscrit"));
  ds->SetCaption(GCaptionDMCustoEscritDepart);
  ds->SetCadCons(QStringLiteral("nKivDCCustoEscritDepart"));
  ds->PodeAlterarChave = false;
  ds->Relatorios << QStringLiteral("nKivRRDepartamentoCustoEscrit") << QStringLiteral("nKivRRCustoEscritDepartamento");
  // Same order as the ORDER BY of the SELECT above.
  DefAdic().Ordem = QStringLiteral("CodigoCustoEscrit, CodigoDptoEscrit");

  nClientDataSetCODIGOCUSTOESCRIT = Campo<TnSmallIntField>(QStringLiteral("CODIGOCUSTOESCRIT"));
  Definicao(nClientDataSetCODIGOCUSTOESCRIT, QStringLiteral("CODIGOCUSTOESCRIT"), QStringLiteral("Custo"));
  nClientDataSetCODIGODPTOESCRIT = Campo<TnSmallIntField>(QStringLiteral("CODIGODPTOESCRIT"));
  Definicao(nClientDataSetCODIGODPTOESCRIT, QStringLiteral("CODIGODPTOESCRIT"), QStringLiteral("Departamento"));

  nClientDataSetPERCENTUALRATEIO = Campo<TnFMTBCDField>(QStringLiteral("PERCENTUALRATEIO"), 18, 2);
  nClientDataSetPERCENTUALRATEIO->SetDisplayFormat(GFormatoPercentual);
  {
    TnFieldDefinicao &d = nClientDataSetPERCENTUALRATEIO->Definicao();
    d.Label = QStringLiteral("Percentual Rateio");
    d.Requerido = true;
    d.Tamanho = 7;
    d.Escala = 2;
    d.Hint = QStringLiteral("Informe o percentual de rateio");
    // A negative share would leave room for more than 100 in the others.
    d.Minimo = QVariant::fromValue(TnBCD(0, 2));
  }
  // AplicarEm runs after all the changes to the definition, as in Definicao above.
  nClientDataSetPERCENTUALRATEIO->Definicao().AplicarEm(nClientDataSetPERCENTUALRATEIO);

  // Another cost in the field shows that cost's total.
  nClientDataSetCODIGOCUSTOESCRIT->OnChange = [this](TnField *f) { ChecarConfigurarCampo(f); };
}

QList<TnMenuEntrada> TnKivDMCustoEscritDepart::EntradasMenu() {
  // Two entries with the same caption. The npmnQev one creates HTTP access but no menu. The
  // npmnKiv one, with npmnQev in SenaoCom, creates the menu and the form entry but no HTTP.
  return {{.Modulo = npmnQev,
           .Caption = GCaptionDMCustoEscritDepart,
           .Categoria = QStringLiteral("01 Cadastros\\25 Custos e Produtividade"),
           .Indice = 20,
           .CriarMenu = false,
           .CriarHTTP = true,
           .IgnorarAbreFecha = true},
          {.Modulo = npmnKiv,
           .SenaoCom = {npmnQev},
           .Caption = GCaptionDMCustoEscritDepart,
           .Categoria = QStringLiteral("10 Cadastros\\50 Custos e Produtividade"),
           .Indice = 50,
           .CriarHTTP = false,
           .MenuForm = true,
           .CategoriaForm = QStringLiteral("01 Cadastros\\25 Custos e Produtividade"),
           .IndiceForm = 20}};
}

// Cost and department together, one share per pair. This is also the pair that TotalDoCusto leaves
// out when a row is edited.
QString TnKivDMCustoEscritDepart::ChavePrimaria() { return QStringLiteral("CODIGOCUSTOESCRIT;CODIGODPTOESCRIT"); }

TnFraControle *TnKivDMCustoEscritDepart::Percent() const { return FPercent.data(); }

// True only when both the frame and its panel exist and neither is hidden, so it is false while
// there is no form.
bool TnKivDMCustoEscritDepart::PercentVisivel() const { return FPercent && FPercent->Visible() && FPainel && !FPainel->isHidden(); }

// Each widget is touched only if it still exists, since QPointer becomes null once Qt deletes the
// object.
void TnKivDMCustoEscritDepart::MostrarPercent(bool visivel) {
  if (FPercent)
    FPercent->SetVisible(visivel);
  if (FPainel)
    FPainel->setVisible(visivel);
}

// The total stored for the current row's cost, summed over the register's
// rows as loaded (the row being typed is not among them) without moving the
// current row.
void TnKivDMCustoEscritDepart::AtualizarTotalPercentual() {
  // Without visual configuration or a frame (no form, or a form that is not a TnFrmVisDataSet),
  // nothing is computed.
  if (!PodeConfigurarVisual() || !FPercent)
    return;
  TnClientDataSet *ds = nClientDataSet();
  // A null cost counts as 0, which hides the panel instead of showing a total.
  const qint64 custo = nClientDataSetCODIGOCUSTOESCRIT->IsNull() ? 0 : nClientDataSetCODIGOCUSTOESCRIT->AsLargeInt();
  if (custo == 0) {
    MostrarPercent(false);
    return;
  }
  TnBCD total(0, 2);
  // Only loaded rows count, so the figure can differ from the table-wide sum that ValidarDado
  // checks when fewer rows are loaded than stored. Example: loaded rows for cost 3 with 40.00 and
  // 35.00 give 75.00.
  for (int i = 0; i < ds->RecordCount(); ++i) {
    const QVariant c = ds->ValorNaLinha(i, nClientDataSetCODIGOCUSTOESCRIT);
    if (!c.isNull() && c.toLongLong() == custo)
      total += TnBCD::DeVariant(ds->ValorNaLinha(i, nClientDataSetPERCENTUALRATEIO), 2);
  }
  TnParams params;
  params.Add(QStringLiteral("pCusto")).SetAsInteger(custo);
  // The description is read from the plan. If the lookup yields an invalid value, the caption ends
  // in the dash with nothing after it.
  const QVariant descricao = nDMSQLDataSet().PegarValorCampo(
      QStringLiteral("CUSTOESCRIT"), QStringLiteral("DESCRCUSTOESCRIT"), QStringLiteral("CODIGOCUSTOESCRIT = :pCusto"),
      params);
  FPercent->SetCaption(QStringLiteral("Percentual de Rateio: ") + QString::number(custo) + QStringLiteral(" - ") +
                       (descricao.isValid() ? descricao.toString().trimmed() : QString()));
  // The format keeps two decimals, so a total of 75 shows as 75.00 followed by the percent sign.
  FPercent->SetAsString(FormatFloat(GFormatoPercentual, total) + QLatin1Char('%'));
  MostrarPercent(true);
}

void TnKivDMCustoEscritDepart::DepoisConfigurar(QWidget *form) {
  TnDMClientDataSet::DepoisConfigurar(form);
  // The reset makes the first ConfigurarCampo on this form always recompute.
  FCodigoCusto = 0;
  auto *frm = qobject_cast<TnFrmVisDataSet *>(form);
  // A frame and panel left from an earlier form are deleted before new ones are built. A QPointer
  // is already null if Qt deleted the object, and deleting null does nothing.
  delete FPercent.data();
  delete FPainel.data();
  // Other forms get no panel, and every later call then finds FPercent null and returns early.
  if (!frm)
    return;
  // A read-only panel at the bottom of the form.
  auto *painel = new QWidget(frm->Corpo());
  painel->setObjectName(QStringLiteral("nPanelPercentualCusto"));
  painel->setFixedHeight(25);
  auto *layout = new QHBoxLayout(painel);
  layout->setContentsMargins(4, 0, 4, 0);
  layout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // The panel's parent is the form body, so Qt deletes the panel with the form.
  frm->LayoutCorpo()->addWidget(painel);
  FPainel = painel;
  // A string edit of width 12, owned by this module and placed inside the panel.
  FPercent = ::CriarControlsFraFields(QStringLiteral("Percentual Custo"), ntcEdit, TnTipoCampo::String, 12, this,
                                      painel);
  FPercent->SetReadOnly(true);
  // The editor takes no focus and, when it is a line edit, aligns right. The control is fixed at
  // its size hint so the layout does not stretch it.
  if (TnFraControleLivre *controle = nWidgetDoControle(FPercent)) {
    controle->Editor()->setFocusPolicy(Qt::NoFocus);
    if (auto *edit = qobject_cast<QLineEdit *>(controle->Editor()))
      edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    controle->setFixedWidth(controle->sizeHint().width());
  }
  painel->setEnabled(false);
  // Leaving the cost control shows the total of the cost typed.
  frm->SetEventoCampo(QStringLiteral("CODIGOCUSTOESCRIT"), QStringLiteral("OnExit"),
                      [this](TnFraControleCampo *) { ConfigurarCampo(nClientDataSetCODIGOCUSTOESCRIT); });
  // Shows the total for the row that is current when the form opens.
  AtualizarTotalPercentual();
}

void TnKivDMCustoEscritDepart::DoFormDestroy(QWidget *form) {
  TnDMClientDataSet::DoFormDestroy(form);
  // Only the frame is deleted here; the panel is a child of the form body and goes with the form.
  // Both pointers are cleared so the hooks stop touching the widgets.
  delete FPercent.data();
  FPercent = nullptr;
  FPainel = nullptr;
}

void TnKivDMCustoEscritDepart::ConfigurarCampo(const TnRemetente &sender) {
  TnDMClientDataSet::ConfigurarCampo(sender);
  if (!sender.Cobre(nClientDataSetCODIGOCUSTOESCRIT) || !FPercent)
    return;
  const int custo = nClientDataSetCODIGOCUSTOESCRIT->IsNull() ? 0 : nClientDataSetCODIGOCUSTOESCRIT->AsInteger();
  // A cost of 0 leaves the panel as it is, and the cost last shown skips the lookup. Example:
  // leaving the field twice with cost 5 queries once; changing it to 7 queries again.
  if (custo != 0 && custo != FCodigoCusto) {
    AtualizarTotalPercentual();
    FCodigoCusto = custo;
  }
}

// The shares of the posted row's own cost as stored, the row being edited
// left out by its old key, plus the new share: at most 100,00, compared in
// hundredths.
void TnKivDMCustoEscritDepart::ValidarDado() {
  TnDMClientDataSet::ValidarDado();
  if (nClientDataSetCODIGOCUSTOESCRIT->IsNull())
    return;
  // Only dsEdit passes the old key; on insert the QVariants stay invalid and nothing is left out.
  const bool edicao = nClientDataSet()->State() == dsEdit;
  const TnBCD outros = TotalDoCusto(nClientDataSetCODIGOCUSTOESCRIT->AsLargeInt(),
                                    edicao ? nClientDataSetCODIGOCUSTOESCRIT->OldValue() : QVariant(),
                                    edicao ? nClientDataSetCODIGODPTOESCRIT->OldValue() : QVariant());
  const TnBCD novo = TnBCD::DeVariant(nClientDataSetPERCENTUALRATEIO->Value(), 2);
  // The comparison is strict. 60.00 stored plus 40.00 new gives exactly 100.00 and passes. Plus
  // 40.01 is refused, and the message shows 60.00, the total of the other shares.
  if (outros + novo > GLimite)
    throw EnField(nClientDataSetPERCENTUALRATEIO, nMsg(QStringLiteral("nKivSPercentualRateioInvalido")),
                  {FormatFloat(GFormatoPercentual, outros)});
}

// This runs before the new row exists, so the panel still shows the cost of the row that was
// current.
void TnKivDMCustoEscritDepart::nClientDataSetBeforeInsert(TnClientDataSet *dataSet) {
  TnDMClientDataSet::nClientDataSetBeforeInsert(dataSet);
  AtualizarTotalPercentual();
}

// After a post the loaded rows include the posted share, so the total now counts it.
void TnKivDMCustoEscritDepart::nClientDataSetAfterPost(TnClientDataSet *dataSet) {
  TnDMClientDataSet::nClientDataSetAfterPost(dataSet);
  AtualizarTotalPercentual();
}

void TnKivDMCustoEscritDepart::nClientDataSetAfterDelete(TnClientDataSet *dataSet) {
  TnDMClientDataSet::nClientDataSetAfterDelete(dataSet);
  // The reset makes the next ConfigurarCampo recompute even for the same cost. An empty register
  // hides the panel; otherwise the total follows the row now current.
  FCodigoCusto = 0;
  if (dataSet->IsEmpty())
    MostrarPercent(false);
  else
    AtualizarTotalPercentual();
}

namespace {
// Registers the class under its name when the unit is loaded.
TnRegistroUnidade GRegistroKivDMCustoEscritDepart{nClasse<TnKivDMCustoEscritDepart>(QStringLiteral("TnKivDMCustoEscritDepart"))};
} // namespace
