/*
 * Builds the general query form: the process form's content area gets a margin-free horizontal
 * layout with the button bar on the left and the page control, stretched, over the rest. A tab is
 * freed through LiberarTab, which first frees each direct child form that has a data module and
 * then the tab. The destructor empties the page control that way, from the last tab down. Only the
 * first show presses "Geral", and it does so after the show has finished.
 */
#include "nKivFPConsultaGeral_U.h"
#include "nBarraBotoes_U.h"
#include "nPageControl_U.h"
#include "nVinculoFormDM_U.h"
#include <QHBoxLayout>
#include <QTimer>
#include <QToolBar>

TnKivFPConsultaGeral::TnKivFPConsultaGeral(TnDMPowerParam *dm, QWidget *parent) : TnFrmPowerParam(dm, parent) {
  setObjectName(QStringLiteral("FPConsultaGeral"));
  resize(sizeHint());
  ToolBar()->hide();
  // A height of 0 leaves no room for the parameter area.
  SetAlturaParametros(0);
  QWidget *area = AreaConteudo();
  auto *layout = new QHBoxLayout(area);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  FBarra = new TnBarraBotoes(112, 108, area);
  FBarra->setObjectName(QStringLiteral("jvxprsMenuBarAtalhos"));
  FBarra->AdicionarBotao(QStringLiteral("btnExGeral"), QStringLiteral("&Geral"), 77);
  FBarra->AdicionarBotao(QStringLiteral("btnExAdmFin"), QStringLiteral("&Adm / Fin"), 217);
  layout->addWidget(FBarra);
  FPaginas = new TnPageControl(area);
  FPaginas->setObjectName(QStringLiteral("pgConsultaGeral"));
  layout->addWidget(FPaginas, 1);
}

TnKivFPConsultaGeral::~TnKivFPConsultaGeral() {
  // Each pass frees the current last tab, so the count drops by one until no tab is left.
  while (FPaginas->count() > 0)
    LiberarTab(FPaginas->count() - 1);
}

void TnKivFPConsultaGeral::LiberarTab(int indice) {
  QWidget *aba = FPaginas->widget(indice);
  if (!aba)
    return;
  // Only direct children of the page for which nDMDoForm finds a data module go through
  // nLiberarForm.
  for (QWidget *form : aba->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
    if (nDMDoForm(form))
      nLiberarForm(form);
  FPaginas->LiberarTab(indice);
}

void TnKivFPConsultaGeral::showEvent(QShowEvent *evento) {
  TnFrmPowerParam::showEvent(evento);
  // Later shows, such as after a hide, do not press the button again.
  if (FMostrado)
    return;
  FMostrado = true;
  // Once the showing is over: whoever shows the form (the main menu's tab)
  // may still give it the focus, which the company code takes afterwards.
  QTimer::singleShot(0, this, [this] { FBarra->Pressionar(QStringLiteral("btnExGeral")); });
}

namespace {
// Registers the class by its name with a factory that builds this form, at static initialization.
TnRegistroFormProcesso GRegistro(QStringLiteral("TnKivFPConsultaGeral"), nClasseFormProcesso<TnKivFPConsultaGeral>());
} // namespace
