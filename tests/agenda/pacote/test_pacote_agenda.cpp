// The agenda library opened by name in a program that does not link it: its
// appointment editor is the editor class of the process while it is open,
// and the standard editor comes back when it is unloaded (a class left set
// would run code that is gone).
#include "nAgendaAvisos_U.h"
#include "nFrmMenuKorvane_U.h"
#include "nPacotes_U.h"
#include "nSchedulerEventEditorForm_U.h"
#include "nTimer_U.h"
#include <QScopeGuard>
#include <gtest/gtest.h>

namespace {

TEST(PacoteAgenda, EditorDaAgendaSoEnquantoABibliotecaEstaAberta) {
  nDefinirPodeAbrirPacote({});
  const QString pacote = QStringLiteral("nKivPkPbAge");
  ASSERT_FALSE(nPacoteCarregado(pacote));
  EXPECT_EQ(SchedulerEventEditorClass().Nome, QStringLiteral("TnSchedulerEventEditorForm"));

  const TnHandlePacote h = nAbrirPacote(pacote);
  ASSERT_NE(h, 0u) << qPrintable(nUltimoErroPacote());
  EXPECT_EQ(SchedulerEventEditorClass().Nome, QStringLiteral("TncxSchedulerEventEditor"));
  std::unique_ptr<TnSchedulerEventEditorForm> editor(SchedulerEventEditorClass().Criar());
  ASSERT_TRUE(editor);
  EXPECT_STREQ(editor->metaObject()->className(), "TncxSchedulerEventEditor");
  editor.reset();

  EXPECT_TRUE(nLiberarPacote(h));
  EXPECT_FALSE(nPacoteCarregado(pacote));
  EXPECT_EQ(SchedulerEventEditorClass().Nome, QStringLiteral("TnSchedulerEventEditorForm"));
  editor.reset(SchedulerEventEditorClass().Criar());
  ASSERT_TRUE(editor);
  EXPECT_STREQ(editor->metaObject()->className(), "TnSchedulerEventEditorForm");
}

// The reminder entry points are the library's while it is open: the
// interval (5 minutes) also reaches the timer of the menu already running,
// which gets the default back when the library goes. An entry point
// replaced meanwhile by someone else is left to its new owner.
TEST(PacoteAgenda, AvisosDaAgendaSoEnquantoABibliotecaEstaAberta) {
  TnFrmMenuKorvane menu;
  menu.Inicializar();
  const auto restaurar = qScopeGuard([] {
    nDefinirPodeAbrirPacote({});
    nGanchosAgenda() = TnGanchosAgenda();
  });
  nDefinirPodeAbrirPacote({});
  TnTimer *timer = nTimerMenuPrincipal();
  ASSERT_TRUE(timer);
  timer->SetInterval(PegarTempoAtualizaAgenda());
  timer->SetEnabled(true);
  ASSERT_EQ(timer->Interval(), nTempoAtualizaAgendaPadrao);
  const QString pacote = QStringLiteral("nKivPkPbAge");

  TnHandlePacote h = nAbrirPacote(pacote);
  ASSERT_NE(h, 0u) << qPrintable(nUltimoErroPacote());
  EXPECT_EQ(PegarTempoAtualizaAgenda(), 30000);
  EXPECT_EQ(timer->Interval(), 30000);
  EXPECT_TRUE(timer->Enabled());
  EXPECT_TRUE(nGanchosAgenda().ExibirAvisosAgenda);
  ExibirAvisosAgenda(); // no agenda form: nothing shown, nothing fails
  EXPECT_TRUE(nLiberarPacote(h));
  EXPECT_EQ(PegarTempoAtualizaAgenda(), nTempoAtualizaAgendaPadrao);
  EXPECT_EQ(timer->Interval(), nTempoAtualizaAgendaPadrao);
  EXPECT_FALSE(nGanchosAgenda().ExibirAvisosAgenda);

  h = nAbrirPacote(pacote);
  ASSERT_NE(h, 0u) << qPrintable(nUltimoErroPacote());
  int avisos = 0;
  nGanchosAgenda().ExibirAvisosAgenda = [&avisos] { ++avisos; };
  EXPECT_TRUE(nLiberarPacote(h));
  EXPECT_EQ(PegarTempoAtualizaAgenda(), nTempoAtualizaAgendaPadrao);
  ExibirAvisosAgenda();
  EXPECT_EQ(avisos, 1);
}

} // namespace
