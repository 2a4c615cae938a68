/*
 * Implements the consultation forms and the modal pickers built on them. nIndicesDe supplies the
 * index list, either stored on the data module or derived from its visible fields.
 * TnFrmConGrid::CriarCorpo fills the combo from this list. Each choice orders the dataset,
 * rebuilds one filter control per index field and runs FindOnChange, which hands the non-blank
 * values to DefinirFiltro. DoClientDataSetFilterRecord puts an optional default field condition
 * ahead of that filter. nCriarFormDM picks and configures the form for a data module.
 * nEscolherNaConsultaDM shows that form in picker mode inside a dialog, and Escolhido accepts the
 * dialog.
 */
#include "nFrmConsulta_U.h"
#include "nDMClientDataSet_U.h"
#include "nExcecoes_U.h"
#include "nFieldDefinicao_U.h"
#include "nFraControle_U.h"
#include "nModeloDataSet_U.h"
#include "nRegistro_U.h"
#include "nTnControle_U.h"
#include "nCriarDM_U.h"
#include "nDataSet_U.h"
#include "nField_U.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
// Name of the dynamic property that holds the index list, so any data module can carry one without
// a member.
const char *const PROP_INDICES = "nIndices";
}

void nDefinirIndices(TnDMClientDataSet *dm, const QStringList &indices) { dm->setProperty(PROP_INDICES, indices); }

QStringList nIndicesDe(TnDMClientDataSet *dm) {
  // A stored list is returned as it is, without checking its field names.
  QStringList r = dm->property(PROP_INDICES).toStringList();
  if (!r.isEmpty())
    return r;
  TnClientDataSet *ds = dm->nClientDataSet();
  for (int i = 0; i < ds->FieldCount(); ++i) {
    TnField *f = ds->Fields(i);
    const TnFieldDefinicao *d = f->DefinicaoSeHouver();
    // Fields marked Oculto in their definition are left out even when visible; each entry reads
    // "label=FIELDNAME", e.g. "Nome=NOME".
    if (f->Visible() && !(d && d->Oculto))
      r << f->DisplayLabel() + QLatin1Char('=') + f->FieldName();
  }
  return r;
}

// ---------------------------------------------------------------- TnFrmConsulta

TnFrmConsulta::TnFrmConsulta(TnDMClientDataSet *dm, QWidget *parent) : TnFrmVisDataSet(dm, parent) {
  // A row chosen by Enter or double click picks it only in picker mode; otherwise the signal does
  // nothing here.
  connect(this, &TnFrmVisDataSet::LinhaEscolhida, this, [this] {
    if (FModoEscolha)
      Escolher();
  });
}

void TnFrmConsulta::CriarActions() {
  TnFrmVisDataSet::CriarActions();
  // Consultations are read-only, so any edit actions the base created are hidden.
  for (const char *nome :
       {"actDataSetInsert", "actDataSetEdit", "actDataSetPost", "actDataSetCancel", "actDataSetDelete"})
    if (TnAction *a = FindAction(QLatin1String(nome)))
      a->setVisible(false);
  TnAction *sel = CriarAction(QStringLiteral("actSelecionar"), QStringLiteral("Selecionar"),
                              QStringLiteral("Escolher o registro atual"),
                              nIconeTema(QStringLiteral("dialog-ok"), QStyle::SP_DialogOkButton), QKeySequence(),
                              [this](TnAction *) { Escolher(); }, false);
  // Puts Selecionar before the first toolbar action; on an empty toolbar value(0) is null and the
  // action is appended.
  nToolBar()->insertAction(nToolBar()->actions().value(0), sel);
  // Visible only if picker mode was set before the actions were built; SetModoEscolha updates it
  // later.
  sel->setVisible(FModoEscolha);
}

void TnFrmConsulta::SetModoEscolha(bool valor) {
  FModoEscolha = valor;
  // Picker mode swaps Selecionar for Fechar; if the actions don't exist yet, only the flag is
  // stored.
  if (TnAction *a = FindAction(QStringLiteral("actSelecionar")))
    a->setVisible(valor);
  if (TnAction *a = FindAction(QStringLiteral("actFechar")))
    a->setVisible(!valor);
}

void TnFrmConsulta::Escolher() {
  // No row means no Escolhido, so a picker dialog never accepts on a closed or empty dataset.
  if (!DataSet()->Active() || DataSet()->IsEmpty())
    return;
  emit Escolhido();
}

// ---------------------------------------------------------------- TnFrmConGrid

TnFrmConGrid::TnFrmConGrid(TnDMClientDataSet *dm, QWidget *parent) : TnFrmConsulta(dm, parent) {}

QStringList TnFrmConGrid::Indices() const { return nIndicesDe(DMCad()); }

void TnFrmConGrid::CriarCorpo() {
  // The index bar (caption, combo, stretching panel that CriarCampos fills) is added to the body
  // before the base body, so it sits above the grid.
  auto *barra = new QWidget;
  barra->setObjectName(QStringLiteral("nPainelIndice"));
  auto *lay = new QHBoxLayout(barra);
  lay->setContentsMargins(0, 0, 0, 4);
  auto *rot = new QLabel(QStringLiteral("Ordem:"));
  FComboIndice = new QComboBox;
  FComboIndice->setObjectName(QStringLiteral("nFraCtrlNDComboBoxIndice"));
  rot->setBuddy(FComboIndice);
  for (const QString &i : Indices()) {
    const int p = i.indexOf(QLatin1Char('='));
    // The text is the part before "=", the data the fields after it: "Cidade=UF;CIDADE" shows
    // "Cidade" and orders by "UF;CIDADE"; an entry without "=" serves as both.
    FComboIndice->addItem(p >= 0 ? i.left(p) : i, p >= 0 ? i.mid(p + 1) : i);
  }
  lay->addWidget(rot);
  lay->addWidget(FComboIndice);
  FPainelCampos = new QWidget;
  FPainelCampos->setObjectName(QStringLiteral("nPainelCampos"));
  auto *lc = new QHBoxLayout(FPainelCampos);
  lc->setContentsMargins(12, 0, 0, 0);
  lay->addWidget(FPainelCampos, 1);
  LayoutCorpo()->addWidget(barra);
  TnFrmConsulta::CriarCorpo();
  // Connected only after the combo is filled, so adding items does not fire it; later changes run
  // wrapped in Executar.
  connect(FComboIndice, &QComboBox::currentIndexChanged, this,
          [this] { Executar([this] { nFraCtrlNDComboBoxIndicenComboBoxClick(FComboIndice); }); });
  // Applies the starting index at once, since it was selected before the signal was connected.
  if (FComboIndice->count() > 0)
    nFraCtrlNDComboBoxIndicenComboBoxClick(FComboIndice);
}

void TnFrmConGrid::nFraCtrlNDComboBoxIndicenComboBoxClick(QObject *) {
  const QString campos = FComboIndice->currentData().toString();
  // FFieldAtivo keeps every listed name, even unknown ones; CriarCampos skips those without a
  // field.
  FFieldAtivo = campos.split(QLatin1Char(';'), Qt::SkipEmptyParts);
  TnClientDataSet *ds = DataSet();
  // Only fields of the dataset order the rows.
  QStringList ordem;
  for (const QString &c : std::as_const(FFieldAtivo))
    if (ds->FindField(c))
      ordem << c;
  // An index with no known field gives an empty ordering.
  ds->SetIndexFieldNames(ordem.join(QLatin1Char(';')));
  // Controls are rebuilt, which reapplies the filter, before Sincronizar.
  CriarCampos();
  Sincronizar();
}

void TnFrmConGrid::CriarCampos() {
  // Each control's widget is deleted apart from the control, widget first.
  for (TnFraControle *c : std::as_const(FControlesFiltro)) {
    delete nWidgetDoControle(c);
    delete c;
  }
  FControlesFiltro.clear();
  TnClientDataSet *ds = DataSet();
  for (const QString &nome : std::as_const(FFieldAtivo)) {
    TnField *f = ds->FindField(nome);
    if (!f)
      continue;
    const TnFieldDefinicao *d = f->DefinicaoSeHouver();
    // A value list gives a combo, else an edit; a date field always gets a date control, even with
    // a list.
    TnTipoControle tipo = d && !d->ListaValores.isEmpty() ? ntcComboBox : ntcEdit;
    if (f->Tipo() == TnTipoCampo::Date)
      tipo = ntcData;
    // The control's width is capped at 30 characters.
    TnFraControle *c = ::CriarControlsFraFields(f->DisplayLabel(), tipo, f->Tipo(), std::min(f->DisplayWidth(), 30),
                                                this, FPainelCampos);
    c->setObjectName(f->FieldName());
    if (d && tipo == ntcComboBox) {
      c->SetListaValores(d->ListaValores.join(QLatin1Char(';')));
      // The widget was built before the list: rebuild its items.
      delete nWidgetDoControle(c);
      auto *w = new TnFraControleLivre(c, FPainelCampos);
      // The replacement widget is stored in the control's "nWidgetControle" property in place of
      // the deleted one.
      c->setProperty("nWidgetControle", QVariant::fromValue<QObject *>(w));
      FPainelCampos->layout()->addWidget(w);
    }
    if (TnFraControleLivre *w = nWidgetDoControle(c))
      w->OnChange = [this](TnFraControleLivre *s) { FindOnChange(s); };
    FControlesFiltro << c;
  }
  // Refilters at once so the conditions match the new set of controls.
  FindOnChange(nullptr);
}

void TnFrmConGrid::FindOnChange(QObject *) {
  QList<TnCondicaoFiltro> condicoes;
  for (TnFraControle *c : std::as_const(FControlesFiltro)) {
    // Blank controls add no condition; if every control is blank, DefinirFiltro gets an empty
    // list.
    QString valor = c->GetAsString().trimmed();
    if (valor.isEmpty())
      continue;
    // A combo filters by the caption the grid shows.
    if (c->TipoControle() == ntcComboBox)
      for (const TnItemLista &i : c->Itens())
        if (i.Valor == valor)
          valor = i.Texto;
    // Keyed by the control's object name, which CriarCampos set to the field name.
    condicoes << TnCondicaoFiltro{c->objectName(), valor};
  }
  DefinirFiltro(condicoes);
}

void TnFrmConGrid::SetarFiltroPadrao(const QString &campo, const QVariant &valor) {
  // An unknown field throws before anything changes, so the previous default stays in force.
  if (!DataSet()->FindField(campo))
    throw EnErro(QStringLiteral("O campo \"%1\" não existe em \"%2\".").arg(campo, windowTitle()));
  FCampoPadrao = campo;
  FValorPadrao = valor;
  AplicarFiltro();
}

void TnFrmConGrid::RetornarAoPadrao() {
  // With no default set, nothing is refiltered.
  if (FCampoPadrao.isEmpty())
    return;
  FCampoPadrao.clear();
  FValorPadrao.clear();
  AplicarFiltro();
}

void TnFrmConGrid::DoClientDataSetFilterRecord(TnDataSet *dataSet, bool &accept) {
  if (!FCampoPadrao.isEmpty()) {
    TnField *f = dataSet->FindField(FCampoPadrao);
    const QVariant v = f ? f->Value() : QVariant();
    // A null default matches only rows whose field is null or invalid. Otherwise both sides are
    // compared as trimmed text, so 5 matches " 5". A field missing from the dataset gives an
    // invalid value.
    const bool igual = FValorPadrao.isNull() ? (!v.isValid() || v.isNull())
                                             : (v.isValid() && !v.isNull() &&
                                                v.toString().trimmed() == FValorPadrao.toString().trimmed());
    if (!igual) {
      accept = false;
      return;
    }
  }
  // Rows that pass the default condition still go through the form's own filter.
  TnFrmConsulta::DoClientDataSetFilterRecord(dataSet, accept);
}

// ---------------------------------------------------------------- creation

QWidget *nCriarFormDM(TnDMClientDataSet *dm, QWidget *parent) {
  // The data module prepares before any form is chosen.
  dm->AntesCriarForm();
  TnClientDataSet *ds = dm->nClientDataSet();
  QWidget *form = nullptr;
  // Only the personalized types ask the data module for a form; a null result falls back to the
  // generic forms.
  if (ds->TipoForm == ntfCadPersonalizado || ds->TipoForm == ntfConPersonalizado)
    form = dm->CriarForm(parent);
  if (!form) {
    const TnClasseRegistrada *c = nFindClass(dm->NomeClasse());
    const bool consulta = ds->TipoForm == ntfConGrid || ds->TipoForm == ntfConPersonalizado ||
                          (c && c->PegarTipoObjeto && c->PegarTipoObjeto() == ntoConsulta);
    if (consulta)
      form = new TnFrmConGrid(dm, parent);
    else
      form = new TnFrmVisDataSet(dm, parent);
  }
  // Configurar runs on any TnFrmVisual, whether it came from CriarForm or is generic.
  if (auto *v = qobject_cast<TnFrmVisual *>(form))
    v->Configurar();
  return form;
}

TnPtrDM<> nCriarDMConsulta(const QString &classe) {
  // A registered name is created as given. Otherwise "QevX" is tried as "TQevX"; a name that
  // already starts with "T" is not prefixed again.
  if (nFindClass(classe))
    return CriarDM(classe);
  if (!classe.startsWith(QLatin1Char('T')) && nFindClass(QLatin1Char('T') + classe))
    return CriarDM(QLatin1Char('T') + classe);
  return nullptr;
}

bool nEscolherNaConsultaDM(const QString &classe, QWidget *pai, const TnPrepararConsulta &preparar,
                           const TnPrepararConsulta &escolhido) {
  const TnPtrDM<TnDMClientDataSet> dm = nComoDM<TnDMClientDataSet>(nCriarDMConsulta(classe));
  // A null module raises EnErro naming the class.
  if (!dm)
    throw EnErro(QStringLiteral("A consulta %1 não está disponível.").arg(classe));
  TnDMClientDataSet *cds = dm.get();
  if (preparar)
    preparar(cds);
  QDialog dlg(pai);
  dlg.setObjectName(QStringLiteral("nDlgConsulta"));
  const QString caption = cds->nClientDataSet()->Caption();
  dlg.setWindowTitle(caption.isEmpty() ? QStringLiteral("Consulta") : QStringLiteral("Consulta de ") + caption);
  auto *lay = new QVBoxLayout(&dlg);
  lay->setContentsMargins(0, 0, 0, 6);
  // The dialog is the form's parent.
  QWidget *form = nCriarFormDM(cds, &dlg);
  auto *con = qobject_cast<TnFrmConsulta *>(form);
  if (con) {
    con->SetModoEscolha(true);
    // Escolher emits only when there is a row, so this accept always comes with one.
    QObject::connect(con, &TnFrmConsulta::Escolhido, &dlg, &QDialog::accept);
  }
  lay->addWidget(form, 1);
  auto *botoes = new QDialogButtonBox;
  botoes->addButton(QStringLiteral("Selecionar"), QDialogButtonBox::AcceptRole);
  botoes->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
  botoes->setContentsMargins(6, 0, 6, 0);
  // With a consultation form, Selecionar goes through Escolher and does nothing on an empty grid;
  // any other form accepts directly.
  QObject::connect(botoes, &QDialogButtonBox::accepted, &dlg, [&] {
    if (con)
      con->Escolher();
    else
      dlg.accept();
  });
  QObject::connect(botoes, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
  lay->addWidget(botoes);
  dlg.resize(720, 480);
  if (con && con->Grid())
    con->Grid()->setFocus();
  const int r = dlg.exec();
  TnClientDataSet *ds = cds->nClientDataSet();
  // A rejected dialog, or a closed or empty dataset, means no choice; otherwise the dataset still
  // stands on the chosen row.
  const bool escolheu = r == QDialog::Accepted && ds->Active() && !ds->IsEmpty();
  if (escolheu && escolhido)
    escolhido(cds);
  // The form goes before its data module; the data module with `dm`.
  delete form;
  return escolheu;
}

QVariantList nEscolherNaConsulta(const QString &classe, const QString &campos, QWidget *pai,
                                 const TnPrepararConsulta &preparar) {
  QVariantList valores;
  nEscolherNaConsultaDM(classe, pai, preparar, [&](TnDMClientDataSet *cds) {
    // Values come in the order of campos; empty parts are skipped, so "A;;B" gives two values.
    for (const QString &c : campos.split(QLatin1Char(';'), Qt::SkipEmptyParts))
      valores << cds->nClientDataSet()->FieldByName(c)->Value();
  });
  // Empty when the user gave up, because the callback never ran.
  return valores;
}
