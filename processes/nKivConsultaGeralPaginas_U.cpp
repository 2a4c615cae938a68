/*
 * Keyboard and title-click helpers for the query pages' forms. nKivLigarTeclasPaginas adds two
 * page actions to the form, plus a TnTeclasPaginas owned by the form that filters key events for
 * the whole application but acts only inside that form. The title functions set the dataset's
 * IndexFieldNames and colour the titles from it. nKivCodigoEmpresa reads a company code from a
 * parameter item.
 */
#include "nKivConsultaGeralPaginas_U.h"
#include "nMensagens_U.h"
#include "npqPowerParam_U.h"
#include "nAction_U.h"
#include "nDBGrid_U.h"
#include "nDataSet_U.h"
#include "nFrmDlgScrollBox_U.h"
#include "nFrmPowerParam_U.h"
#include "nPageControl_U.h"
#include <QApplication>
#include <QColor>
#include <QKeyEvent>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollBar>

namespace {

// Watches the keys typed inside one form (an application filter: the
// focused control would see them first otherwise) and passes every other
// event on.
class TnTeclasPaginas : public QObject {
public:
  TnTeclasPaginas(TnFrmPowerParam *form, TnPageControl *pc) : QObject(form), FForm(form), FPc(pc) {
    qApp->installEventFilter(this);
  }
  ~TnTeclasPaginas() override { qApp->removeEventFilter(this); }

  // For Ctrl+Left/Right the filter returns true on both KeyPress and ShortcutOverride, so the
  // event stops here, and the action named for the key runs on KeyPress only. Ctrl+Up/Down is
  // stopped only when a scroll box moved.
  bool eventFilter(QObject *objeto, QEvent *evento) override {
    const QEvent::Type tipo = evento->type();
    if ((tipo != QEvent::KeyPress && tipo != QEvent::ShortcutOverride) || !FForm)
      return false;
    auto *w = qobject_cast<QWidget *>(objeto);
    // The filter sees events from every widget in the application; those outside this form pass
    // untouched.
    if (!w || (w != FForm && !FForm->isAncestorOf(w)))
      return false;
    auto *tecla = static_cast<QKeyEvent *>(evento);
    // Only Ctrl alone counts; with Shift or Alt also held, the key passes on.
    if (tecla->modifiers() != Qt::ControlModifier)
      return false;
    switch (tecla->key()) {
    case Qt::Key_Right:
    case Qt::Key_Left:
      if (tipo == QEvent::KeyPress) {
        if (TnAction *a = FForm->FindAction(tecla->key() == Qt::Key_Right ? QStringLiteral("actNextPage")
                                                                           : QStringLiteral("actPrevPage")))
          a->trigger();
      }
      return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
      if (tipo == QEvent::KeyPress && Rolar(w, tecla->key() == Qt::Key_Down))
        return true;
      return false;
    default:
      return false;
    }
  }

private:
  // Moves the scroll box holding the focused parameter control one step.
  static bool Rolar(QWidget *foco, bool descer) {
    // Climbs first to an enclosing TnCtrlParam, so focus outside a parameter control scrolls
    // nothing, then on to its QScrollArea. It returns false when either is missing, which leaves
    // the key to the control.
    QWidget *w = foco;
    while (w && !qobject_cast<TnCtrlParam *>(w))
      w = w->parentWidget();
    if (!w)
      return false;
    while (w && !qobject_cast<QScrollArea *>(w))
      w = w->parentWidget();
    auto *caixa = qobject_cast<QScrollArea *>(w);
    if (!caixa)
      return false;
    QScrollBar *barra = caixa->verticalScrollBar();
    barra->triggerAction(descer ? QAbstractSlider::SliderSingleStepAdd : QAbstractSlider::SliderSingleStepSub);
    return true;
  }

  QPointer<TnFrmPowerParam> FForm;
  QPointer<TnPageControl> FPc;
};

const QColor GAmarelo(Qt::yellow);

} // namespace

// The actions hold a QPointer, so they do nothing once the page control is gone; the shortcut
// context keeps them to the form and its children.
void nKivLigarTeclasPaginas(TnFrmPowerParam *form, TnPageControl *pc) {
  const QPointer<TnPageControl> paginas(pc);
  const struct {
    const char *Nome, *Caption;
    bool Avancar;
    Qt::Key Tecla;
  } acoes[] = {{"actNextPage", "Next Page", true, Qt::Key_Right}, {"actPrevPage", "Prev Page", false, Qt::Key_Left}};
  for (const auto &a : acoes) {
    auto *acao = new TnAction(form->ActionList());
    acao->SetName(QString::fromLatin1(a.Nome));
    acao->SetCaption(QString::fromLatin1(a.Caption));
    acao->setShortcut(QKeySequence(Qt::CTRL | a.Tecla));
    acao->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    const bool avancar = a.Avancar;
    acao->SetOnExecute([paginas, avancar](TnAction *) {
      if (paginas)
        paginas->SelecionarProximaTab(avancar);
    });
    form->addAction(acao);
  }
  // Parented to the form, the filter is deleted with it and then removes itself from the
  // application.
  new TnTeclasPaginas(form, pc);
}

// The order fields come from IndexFieldNames split on ';'. With "NOME;CODIGO" both of those
// columns turn yellow, matched without regard to case; with no dataset, every title loses its
// colour.
void nKivColorirTitulos(TnDBGrid *grid) {
  TnDataSet *ds = grid->DataSet();
  const QStringList ordem =
      ds ? ds->IndexFieldNames().split(QLatin1Char(';'), Qt::SkipEmptyParts) : QStringList();
  for (int c = 0; c < grid->ColunaCount(); ++c)
    grid->SetCorTitulo(c, ordem.contains(grid->CampoDaColuna(c)->FieldName(), Qt::CaseInsensitive) ? GAmarelo
                                                                                                     : QColor());
}

void nKivFixarTitulos(TnDBGrid *grid) {
  for (int c = 0; c < grid->ColunaCount(); ++c)
    grid->SetCorTitulo(c, c == 1 ? GAmarelo : QColor());
  grid->SetOrdenarPorTitulo(false);
}

// Only fkData fields sort. A plain click makes the field the whole order; a Ctrl-click appends it,
// e.g. order "CODIGO" plus NOME gives "CODIGO;NOME".
void nKivCliqueTitulo(TnDBGrid *grid, int coluna, Qt::KeyboardModifiers modificadores) {
  TnField *campo = grid->CampoDaColuna(coluna);
  TnDataSet *ds = grid->DataSet();
  if (!campo || !ds || campo->FieldKind() != fkData)
    return;
  const QString ordem = ds->IndexFieldNames();
  if (modificadores.testFlag(Qt::ControlModifier) && !ordem.isEmpty())
    ds->SetIndexFieldNames(ordem + QLatin1Char(';') + campo->FieldName());
  else
    ds->SetIndexFieldNames(campo->FieldName());
  grid->Atualizar();
  nKivColorirTitulos(grid);
}

// After trimming, accepts an optional sign and 1 to 9 digits, so toInt cannot overflow: " 12 "
// gives 12, while "1234567890" and an empty text raise EnParam.
int nKivCodigoEmpresa(TnpqParamItem *item) {
  static const QRegularExpression inteiro(QStringLiteral("^[-+]?\\d{1,9}$"));
  const QString texto = item->GetAsString().trimmed();
  if (!inteiro.match(texto).hasMatch())
    throw EnParam(item, nMsg(QStringLiteral("nKivSCodigoEmpresaInvalido")));
  return texto.toInt();
}
