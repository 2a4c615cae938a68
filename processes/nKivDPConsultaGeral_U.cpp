#include "nKivDPConsultaGeral_U.h"
#include "nAction_U.h"
#include "nBarraBotoes_U.h"
#include "nExcecoes_U.h"
#include "nFrmDlgScrollBox_U.h"
#include "nKivFPConsultaGeral_U.h"
#include "nPageControl_U.h"
#include "nVinculoFormDM_U.h"
#include "npqPowerParam_U.h"
#include <QEvent>
#include <QLayout>
#include <QLineEdit>
#include <optional>

namespace {

const QString GCaptionDPConsultaGeral = QStringLiteral("Consulta Geral");
const QString P_EMPRESA_DPCONSULTAGERAL = QStringLiteral("pCodigoEmpresa");

// An embedded page does not close itself: its tab is the container's to
// free.
class TnSemFechar : public QObject {
public:
  using QObject::QObject;
  bool eventFilter(QObject *, QEvent *evento) override {
    if (evento->type() != QEvent::Close)
      return false;
    evento->ignore();
    return true;
  }
};

// Gives the focus to the first edit of the page's parameters, in the order
// the focus moves through the form, that can take it (normally the company
// code).
void FocarPrimeiroEdit(QWidget *form) {
  for (QWidget *w = form->nextInFocusChain(); w && w != form; w = w->nextInFocusChain()) {
    auto *edit = qobject_cast<QLineEdit *>(w);
    if (!edit || !form->isAncestorOf(edit) || !edit->isEnabled() || !edit->isVisibleTo(form) ||
        !(edit->focusPolicy() & Qt::TabFocus))
      continue;
    for (QWidget *pai = edit->parentWidget(); pai && pai != form; pai = pai->parentWidget())
      if (auto *ctrl = qobject_cast<TnCtrlParam *>(pai); ctrl && ctrl->LineEdit() == edit) {
        edit->setFocus();
        return;
      }
  }
}

// The tab's caption: the form's title past its first ":", or all of it.
QString CaptionDaTab(const QString &titulo) {
  const qsizetype doisPontos = titulo.indexOf(QLatin1Char(':'));
  return doisPontos < 0 ? titulo : titulo.mid(doisPontos + 1).trimmed();
}

} // namespace

TnKivDPConsultaGeral::TnKivDPConsultaGeral(QObject *owner) : TnDMPowerParam(owner) {
  npqPowerParam()->SetCaption(GCaptionDPConsultaGeral);
  npqPowerParam()->Add(P_EMPRESA_DPCONSULTAGERAL).SetPosicao(0).SetVisivel(false);
  using T = TnKivDPConsultaGeral;
  PaginasAdmFin = {{QStringLiteral("TnKivDPConsultaGeralFaturamento"), &T::FFormFaturamento, &T::FFaturamento},
                   {QStringLiteral("TnKivDPConsultaGeralFinanceiro"), &T::FFormFinanceiro, &T::FFinanceiro},
                   {QStringLiteral("TnKivDPConsultaGeralCustos"), &T::FFormCustos, &T::FCustos},
                   {QStringLiteral("TnKivDPConsultaGeralHistCont"), &T::FFormHistCont, &T::FHistCont}};
}

TnKivDPConsultaGeral::~TnKivDPConsultaGeral() {
  for (QPointer<QWidget> *form : {&FFormGeral, &FFormFaturamento, &FFormFinanceiro, &FFormCustos, &FFormHistCont})
    if (*form)
      LiberarPagina(*form);
}

QList<TnMenuEntrada> TnKivDPConsultaGeral::EntradasMenu() {
  // One entry per group of modules, each created for the first module of the
  // set in the group (the lowest ordinal); the groups do not exclude each
  // other.
  const struct {
    QList<TnPerModulo> Modulos;
    const char *Categoria;
    std::optional<int> Indice;
  } grupos[] = {{{npmnYRV, npmnYod}, "03 Consultas", std::nullopt},
                {{npmnBux, npmnXoj, npmnWuk, npmnWix, npmnQyb}, "30 Consultas", 0},
                {{npmnQax, npmnKJU}, "40 Consultas", 0},
                {{npmnQev}, "20 Consultas", 20},
                {{npmnKiv}, "30 Consultas", 10},
                {{npmnQOH}, "20 Consultas", 10},
                {{npmnVuq}, "07 Consultas", 5}};
  QList<TnMenuEntrada> entradas;
  for (const auto &g : grupos)
    entradas.append({.Modulo = g.Modulos.first(),
                     .OuPara = g.Modulos.mid(1),
                     .Caption = GCaptionDPConsultaGeral,
                     .Categoria = QString::fromLatin1(g.Categoria),
                     .Indice = g.Indice,
                     .ShortCut = scShift + scCtrl + vkF1 + 10,
                     .Imagem = 182,
                     .CriarMenu = true});
  return entradas;
}

QString TnKivDPConsultaGeral::GetFormClass() const { return QStringLiteral("TnKivFPConsultaGeral"); }

void TnKivDPConsultaGeral::Executar() {
  TnDMPowerParam::Executar();
  FecharPaginas();
}

void TnKivDPConsultaGeral::DepoisConfigurar(QWidget *form) {
  TnDMPowerParam::DepoisConfigurar(form);
  auto *f = qobject_cast<TnKivFPConsultaGeral *>(form);
  if (!f)
    return;
  FFormView = f;
  // The buttons do nothing once the data module is gone.
  const QPointer<TnKivDPConsultaGeral> eu(this);
  f->jvxprsMenuBarAtalhos()->SetAoClicar(QStringLiteral("btnExGeral"), [eu] {
    if (eu)
      eu->AbrirGeral();
  });
  f->jvxprsMenuBarAtalhos()->SetAoClicar(QStringLiteral("btnExAdmFin"), [eu] {
    if (eu)
      eu->AbrirAdmFin();
  });
  // The container itself is not run: its keys belong to the pages.
  for (TnAction *acao : *f->ActionList())
    acao->setEnabled(false);
}

void TnKivDPConsultaGeral::DoFormDestroy(QWidget *form) {
  FecharPaginas();
  TnDMPowerParam::DoFormDestroy(form);
}

QWidget *TnKivDPConsultaGeral::CriarPaginaConsulta(const QString &classe, QPointer<TnDM> &dm) {
  if (!FFormView)
    throw EnErro(QStringLiteral("A Consulta Geral não tem formulário para mostrar \"%1\".").arg(classe));
  TnPageControl *pc = FFormView->pgConsultaGeral();
  TnPtrDM<TnDMPowerParam> pagina = nComoDM<TnDMPowerParam>(CriarDM(classe, nullptr, QStringLiteral("DPConsultaGeral")));
  if (!pagina)
    throw EnErro(QStringLiteral("A consulta \"%1\" não está disponível.").arg(classe));
  dm = pagina.get();
  QWidget *form = nCriarFormProcesso(pagina.get());
  nVincularFormDM(form, std::move(pagina));

  const QString nome = QStringLiteral("tab") + classe.mid(1);
  const QString caption = CaptionDaTab(form->windowTitle());
  QWidget *aba = pc->Tab(nome);
  if (aba) {
    // A tab holds one page: the one it held goes first.
    for (QWidget *anterior : aba->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
      if (anterior != form && nDMDoForm(anterior))
        nLiberarForm(anterior);
    pc->setTabText(pc->indexOf(aba), caption);
  } else {
    aba = CriarTabSheet(pc, caption);
    aba->setObjectName(nome);
  }
  form->setWindowFlags(Qt::Widget);
  form->setParent(aba);
  aba->layout()->addWidget(form);
  form->installEventFilter(new TnSemFechar(form));
  form->show();
  pc->setCurrentWidget(aba);
  return form;
}

void TnKivDPConsultaGeral::AbrirGeral() {
  FecharPaginas();
  FFormGeral = CriarPaginaConsulta(QStringLiteral("TnKivDPConsultaGeralEmpresa"), FGeral);
  try {
    FocarPrimeiroEdit(FFormGeral);
  } catch (...) {
    LiberarPagina(FFormGeral);
  }
}

void TnKivDPConsultaGeral::AbrirAdmFin() {
  QString codigo;
  if (auto *geral = qobject_cast<TnFrmPowerParam *>(FFormGeral.data()))
    if (TnCtrlParam *ctrl = geral->EdFindFieldControl(P_EMPRESA_DPCONSULTAGERAL))
      codigo = ctrl->TextoEditor();
  FecharPaginas();
  // A copy: a page's class may not change the list under the loop.
  const QList<TnPaginaAdmFin> paginas = PaginasAdmFin;
  // A page that cannot be made (its library missing) does not keep the
  // next ones from being built; the user is told of the first at the end.
  std::optional<EnErro> falta;
  for (const TnPaginaAdmFin &p : paginas) {
    QPointer<QWidget> &form = this->*p.Form;
    try {
      form = CriarPaginaConsulta(p.Classe, this->*p.DM);
    } catch (const EnErro &e) {
      if (!falta)
        falta = e;
      continue;
    }
    try {
      auto *f = qobject_cast<TnFrmPowerParam *>(form.data());
      if (TnCtrlParam *ctrl = f ? f->EdFindFieldControl(P_EMPRESA_DPCONSULTAGERAL) : nullptr; ctrl && !codigo.isEmpty()) {
        ctrl->SetTextoEditor(codigo);
        ctrl->Gravar();
      }
      FocarPrimeiroEdit(form);
    } catch (...) {
      // The page that refused is left out, without a word; the others go on.
      LiberarPagina(form);
    }
  }
  if (FFormView && FFormView->pgConsultaGeral()->count() > 0)
    FFormView->pgConsultaGeral()->setCurrentIndex(0);
  if (falta)
    throw *falta;
}

void TnKivDPConsultaGeral::FecharPaginas() {
  if (!FFormView)
    return;
  TnPageControl *pc = FFormView->pgConsultaGeral();
  if (pc->count() > 0)
    pc->setCurrentIndex(0);
  while (pc->count() > 0)
    FFormView->LiberarTab(pc->count() - 1);
}

void TnKivDPConsultaGeral::LiberarPagina(QWidget *form) {
  if (!form)
    return;
  if (FFormView) {
    TnPageControl *pc = FFormView->pgConsultaGeral();
    const int indice = pc->indexOf(form->parentWidget());
    if (indice >= 0) {
      FFormView->LiberarTab(indice);
      return;
    }
  }
  nLiberarForm(form);
}

namespace {
TnRegistroUnidade GRegistroKivDPConsultaGeral{nClasse<TnKivDPConsultaGeral>(QStringLiteral("TnKivDPConsultaGeral"))};
} // namespace
