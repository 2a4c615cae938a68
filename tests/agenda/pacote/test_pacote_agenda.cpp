// The agenda library opened by name in a program that does not link it: its
// appointment editor is the editor class of the process while it is open,
// and the standard editor comes back when it is unloaded (a class left set
// would run code that is gone).
#include "nPacotes_U.h"
#include "nSchedulerEventEditorForm_U.h"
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

} // namespace
