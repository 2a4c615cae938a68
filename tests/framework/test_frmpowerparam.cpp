// The process form: a process opened through the class-opening hook builds
// its parameter controls, runs from its run action, shows its message list,
// frees its progress frame; result tabs, close question, embedding.
#include "nAction_U.h"
#include "nDBGrid_U.h"
#include "nDMPowerParamTab_U.h"
#include "nDMPowerParam_U.h"
#include "nDataSet_U.h"
#include "nDialogos_U.h"
#include "nExcecoes_U.h"
#include "nExecutarProjeto_U.h"
#include "nFilterInterval_U.h"
#include "nFraListaMensagem_U.h"
#include "nFraProgresso_U.h"
#include "nFrmDlgScrollBox_U.h"
#include "nFrmPowerParam_U.h"
#include "nFuncoes_U.h"
#include "nRegistro_U.h"
#include "nTesteDM.h"
#include "nTesteModal.h"
#include "nTnControle_U.h"
#include "npqPowerParam_U.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSplitter>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QToolBar>
#include <QTreeWidget>
#include <gtest/gtest.h>

// This file's names, apart from those of the other test files built with it.
namespace test_frmpowerparam {

namespace {

// A process with one parameter of every kind the form builds.
class TnTesteDPForm : public TnDMPowerParam {
public:
  // Builds nine shown parameters at positions 0 to 8, one of each control kind the form makes,
  // plus one hidden parameter with no position; the tests below look each one up by its alias.
  explicit TnTesteDPForm(QObject *owner = nullptr) : TnDMPowerParam(owner) {
    TnpqPowerParam *p = npqPowerParam();
    p->SetCaption(QStringLiteral("Processo de Teste"));
    // Being required makes a run with an empty name refused before Executar, with a message naming
    // the caption "Nome", and makes the label bold.
    p->Add(QStringLiteral("pNome")).SetCaption(QStringLiteral("Nome")).SetRequerido(true).SetPosicao(0);
    // The list pairs a shown text with a value; the default "1" makes the combo start on "Mensal",
    // and picking index 1 later makes the parameter read "2".
    p->Add(QStringLiteral("pTipo")).SetCaption(QStringLiteral("Tipo")).SetTipoControle(ntcComboBox)
        .SetListaValores(QStringLiteral("Mensal=1;Anual=2")).SetPadrao(QStringLiteral("1")).SetPosicao(1);
    // Ticked items give their values joined by ';' in list order; all three ticked reads "1;3;4",
    // and only "Quinzenal" ticked reads "3".
    p->Add(QStringLiteral("pPeriodo")).SetCaption(QStringLiteral("Período")).SetTipoControle(ntcCheckListBox)
        .SetListaValores(QStringLiteral("Semanal=1;Quinzenal=3;Mensal=4")).SetPosicao(2);
    // The link names the consultation class and field handed to the picker hook; with multiple
    // selection the test's hook records them as "nQevDCEmpresa.CODIGOEMPRESA+".
    p->Add(QStringLiteral("pEmpresas")).SetCaption(QStringLiteral("Empresas")).SetMultiplaSelecao(true)
        .SetLink(QStringLiteral("nQevDCEmpresa"), QStringLiteral("CODIGOEMPRESA")).SetPosicao(3);
    // Built from the date dictionary as a line edit; a typed "1/2/2024" is read back as
    // "01/02/2024".
    p->Add(QStringLiteral("pData")).SetCaption(QStringLiteral("Data Inicial")).SetDicionario(QStringLiteral("DICDATA"))
        .SetPosicao(4);
    p->Add(QStringLiteral("pMes")).SetCaption(QStringLiteral("Competência")).SetTipoControle(ntcMesAno).SetPosicao(5);
    // The yes/no dictionary shows a combo; the default "1" makes it start on "Sim" and read "1".
    p->Add(QStringLiteral("pAberta")).SetCaption(QStringLiteral("Somente abertas?"))
        .SetDicionario(QStringLiteral("DICSIMNAO")).SetPadrao(QStringLiteral("1")).SetPosicao(6);
    p->Add(QStringLiteral("pMarcar")).SetCaption(QStringLiteral("Marcar")).SetTipoControle(ntcCheckBox).SetPosicao(7);
    p->Add(QStringLiteral("pObs")).SetCaption(QStringLiteral("Observação")).SetTipoControle(ntcMemo).SetPosicao(8);
    // A hidden parameter gets no control, so looking up "pOculto" on the form gives null.
    p->Add(QStringLiteral("pOculto")).SetTipo(ntpOculto).SetValue(QStringLiteral("x"));
  }
  // Marks the class as a process; a class that is not one goes on to the previous class-opening
  // hook instead.
  static TnTipoObjeto PegarTipoObjeto() { return ntoProcesso; }

  // Set in DepoisConfigurar and used without a check in Executar, so the form must be configured
  // before any run.
  TnFraListaMensagem *FMensagem = nullptr;
  // Held as a QPointer so it reads null once the frame is deleted inside Executar, which the run
  // test checks.
  QPointer<TnFraProgresso> FProgresso;
  // Counted only after the base run returns, so a run refused for a missing or invalid parameter
  // leaves it unchanged, while a run that throws later still counts.
  int Execucoes = 0;
  // Number of progress bars on the form, taken while the frame is shown; the run test expects two.
  int BarrasNaExecucao = 0;
  // The nine shown parameters' values in position order, joined by '#', as Executar read them.
  QString Lido;
  // When set, Executar throws after adding its first message and deleting the progress frame.
  bool Falhar = false;

  // Runs the base configuration first, then creates the message list, which the form places in its
  // splitter.
  void DepoisConfigurar(QWidget *form) override {
    TnDMPowerParam::DepoisConfigurar(form);
    FMensagem = CriarListaMensagem();
  }
  // Clears the list, shows a progress frame on the form, reads every parameter, steps the total
  // bar three times, adds one message, deletes the frame, then throws or adds the concluded line
  // timed from the start of the run.
  void Executar() override {
    TnDMPowerParam::Executar();
    ++Execucoes;
    TnCronometro c;
    TempoInicio(c);
    // Cleared on each run, so a run that throws leaves just its one message row.
    FMensagem->Limpar();
    FProgresso = TnFraProgresso::CriarProgresso(this);
    FProgresso->MostrarSimples(Form());
    FProgresso->ConfigurarProgressoTotal(0, 3, QStringLiteral("Gerando"));
    // Counted while the frame is still on the form; with no form the count is zero.
    BarrasNaExecucao = Form() ? int(Form()->findChildren<QProgressBar *>().size()) : 0;
    Lido = QStringList{Param(QStringLiteral("pNome")), Param(QStringLiteral("pTipo")), Param(QStringLiteral("pPeriodo")),
                       Param(QStringLiteral("pEmpresas")), Param(QStringLiteral("pData")), Param(QStringLiteral("pMes")),
                       Param(QStringLiteral("pAberta")), Param(QStringLiteral("pMarcar")), Param(QStringLiteral("pObs"))}
               .join(QLatin1Char('#'));
    for (int i = 0; i < 3; ++i)
      FProgresso->IncProgressoTotal();
    FMensagem->AddMensagem(ntMsgInformacao, QStringLiteral("Foi(ram) gerado(s) 3 movimento(s)."));
    // Deleted before the possible throw, so a failing run also leaves no progress bar on the form.
    delete FProgresso.data();
    if (Falhar)
      throw EnErro(QStringLiteral("Falha do processo"));
    // Reached only when the run does not throw; it adds the second row, whose text starts with
    // TnFraListaMensagem::TextoConcluida().
    FMensagem->AddConcluida(c);
  }
};

// Registers the class under the name "TnTesteDPForm", the name Abrir passes to the opening hook.
TnRegistroUnidade RegistroTesteFrmpowerparam{nClasse<TnTesteDPForm>(QStringLiteral("TnTesteDPForm"))};

using TnFormPtr = TnPtrForm<TnFrmPowerParam>;

// Opens the test process as the main menu does.
TnFormPtr Abrir() { return nAbrirFormTeste<TnFrmPowerParam>(QStringLiteral("TnTesteDPForm")); }

// The cast holds only for forms opened by Abrir, whose process is a TnTesteDPForm.
TnTesteDPForm *Processo(TnFrmPowerParam *form) { return static_cast<TnTesteDPForm *>(form->DM()); }

TEST(FrmPowerParam, OpenedByTheClassHookBuildsAControlPerShownParameter) {
  auto form = Abrir();
  ASSERT_TRUE(form);
  // The form found through nDMDoForm is the same process object the form holds.
  EXPECT_EQ(nDMDoForm(form.get()), form->DM());
  EXPECT_EQ(form->windowTitle(), QStringLiteral("Processo de Teste"));
  // One expected row per shown parameter: alias, class name of the editor widget, label text.
  struct Caso {
    const char *alias;
    const char *tipo; // class of the inner control
    const char *label;
  };
  const Caso casos[] = {
      {"pNome", "QLineEdit", "Nome"},        {"pTipo", "QComboBox", "Tipo"},
      {"pPeriodo", "QListWidget", "Período"}, {"pEmpresas", "QLineEdit", "Empresas"},
      {"pData", "QLineEdit", "Data Inicial"}, {"pMes", "QLineEdit", "Competência"},
      {"pAberta", "QComboBox", "Somente abertas?"}, {"pMarcar", "QCheckBox", "Marcar"},
      {"pObs", "QPlainTextEdit", "Observação"},
  };
  for (const Caso &c : casos) {
    TnCtrlParam *ctrl = form->EdFindFieldControl(QString::fromLatin1(c.alias));
    ASSERT_NE(ctrl, nullptr) << c.alias;
    // Compared by Qt class name, so the multiple selection, date and month controls must all be
    // plain QLineEdit editors.
    EXPECT_STREQ(ctrl->Editor()->metaObject()->className(), c.tipo) << c.alias;
    ASSERT_NE(ctrl->Label(), nullptr);
    EXPECT_EQ(ctrl->Label()->text(), QString::fromUtf8(c.label));
  }
  // A combo without a width of its own shows its longest choice whole; one
  // the process gives a width keeps it.
  QComboBox *tipo = form->EdFindFieldControl(QStringLiteral("pTipo"))->ComboBox();
  ASSERT_NE(tipo, nullptr);
  form->show();
  // The form is shown and laid out before the choices change, so the width tested below is a
  // resize of a combo already up.
  QCoreApplication::processEvents();
  // Choices that change once the form is up (as a process's mode changes them).
  form->DM()->npqPowerParam()->Param(QStringLiteral("pTipo"))->Controle()->SetListaValores(
      QStringLiteral("Mensal=1;Anual=2;Trimestral e semestral=3"));
  // Lets the change to the choice list reach the combo before its size is checked.
  QCoreApplication::processEvents();
  ASSERT_EQ(tipo->count(), 3);
  for (int i = 0; i < tipo->count(); ++i)
    EXPECT_GT(tipo->width(), tipo->fontMetrics().horizontalAdvance(tipo->itemText(i)) + 16) << i;
  // A width set by the process is applied exactly and is not widened to fit the choices.
  form->DM()->npqPowerParam()->Param(QStringLiteral("pTipo"))->Controle()->SetLargura(58);
  EXPECT_EQ(tipo->width(), 58);
  EXPECT_EQ(form->EdFindFieldControl(QStringLiteral("pOculto")), nullptr);
  EXPECT_TRUE(form->EdFindFieldControl(QStringLiteral("pNome"))->Label()->font().bold()); // required
  // Defaults and lists reached the controls.
  EXPECT_EQ(form->EdFindFieldControl(QStringLiteral("pTipo"))->ComboBox()->currentText(), QStringLiteral("Mensal"));
  EXPECT_EQ(form->EdFindFieldControl(QStringLiteral("pAberta"))->ComboBox()->currentText(), QStringLiteral("Sim"));
  EXPECT_EQ(form->EdFindFieldControl(QStringLiteral("pPeriodo"))->CheckListBox()->count(), 3);
  // The run action.
  TnAction *run = form->actExecutar();
  EXPECT_EQ(run->Hint(), QStringLiteral("Executar"));
  // The run action's key is F9.
  EXPECT_EQ(run->shortcut(), QKeySequence(Qt::Key_F9));
  EXPECT_TRUE(form->ToolBar()->actions().contains(run));
}

TEST(FrmPowerParam, RunShowsTheMessagesAndFreesTheProgressFrame) {
  auto form = Abrir();
  ASSERT_TRUE(form);
  form->resize(700, 560);
  form->show();
  TnTesteDPForm *dp = Processo(form.get());
  // Each message the form shows during the test goes to AoMensagem, which records its text here.
  TnRespostasRoteiro roteiro;
  QStringList mensagens;
  roteiro.AoMensagem = [&](const TnPerguntaDialogo &p) { mensagens.append(p.Texto); };

  // The required parameter is missing: refused, nothing runs.
  form->actExecutar()->trigger();
  // The empty required "pNome" stopped the run before Executar, with one message naming it.
  EXPECT_EQ(dp->Execucoes, 0);
  ASSERT_EQ(mensagens.size(), 1);
  EXPECT_TRUE(mensagens[0].contains(QStringLiteral("Nome")));

  // Values typed and ticked in the controls.
  form->EdFindFieldControl(QStringLiteral("pNome"))->SetTextoEditor(QStringLiteral("Teste"));
  form->EdFindFieldControl(QStringLiteral("pTipo"))->ComboBox()->setCurrentIndex(1);
  QListWidget *lista = form->EdFindFieldControl(QStringLiteral("pPeriodo"))->CheckListBox();
  // Item 2 is "Mensal=4"; the tick reaches the parameter at once, without leaving the control.
  lista->item(2)->setCheckState(Qt::Checked);
  EXPECT_EQ(dp->Param(QStringLiteral("pPeriodo")), QStringLiteral("4")); // a tick reaches it at once
  // Text in the multiple selection syntax is kept as typed: ranges with '-', items with ';'.
  form->EdFindFieldControl(QStringLiteral("pEmpresas"))->SetTextoEditor(QStringLiteral("1-5;8"));
  form->EdFindFieldControl(QStringLiteral("pData"))->SetTextoEditor(QStringLiteral("1/2/2024"));
  form->EdFindFieldControl(QStringLiteral("pMes"))->SetTextoEditor(QStringLiteral("03/2024"));
  form->EdFindFieldControl(QStringLiteral("pMarcar"))->CheckBox()->setChecked(true);
  form->EdFindFieldControl(QStringLiteral("pObs"))->Memo()->setPlainText(QStringLiteral("linha"));
  // The popup menu ticks all and none.
  QMenu *menu = lista->findChild<QMenu *>();
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->actions().size(), 2);
  EXPECT_EQ(menu->actions()[0]->text(), QStringLiteral("Marcar Todos"));
  menu->actions()[0]->trigger();
  EXPECT_EQ(dp->Param(QStringLiteral("pPeriodo")), QStringLiteral("1;3;4"));
  EXPECT_EQ(lista->item(0)->checkState(), Qt::Checked);
  menu->actions()[1]->trigger();
  EXPECT_EQ(dp->Param(QStringLiteral("pPeriodo")), QString());
  // Only "Quinzenal" ticked, so the run reads "3" for the period.
  lista->item(1)->setCheckState(Qt::Checked);

  mensagens.clear();
  form->actExecutar()->trigger();
  ASSERT_EQ(dp->Execucoes, 1) << mensagens.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(mensagens.isEmpty());
  // Traced in position order: "Teste", "2" from index 1, "3" from the single tick, "1-5;8", the
  // date padded to "01/02/2024", "03/2024", "1" from the yes/no default, "1" for the ticked box,
  // "linha".
  EXPECT_EQ(dp->Lido, QStringLiteral("Teste#2#3#1-5;8#01/02/2024#03/2024#1#1#linha"));
  // The padded date is written back into the control, not only into the parameter.
  EXPECT_EQ(form->EdFindFieldControl(QStringLiteral("pData"))->LineEdit()->text(), QStringLiteral("01/02/2024"));
  // While it ran the bars were on the form; now the frame is gone.
  EXPECT_EQ(dp->BarrasNaExecucao, 2);
  EXPECT_TRUE(dp->FProgresso.isNull());
  EXPECT_TRUE(form->findChildren<QProgressBar *>().isEmpty());
  // Events are processed before the progress panel is checked, so it is tested as hidden after the
  // frame is gone.
  QCoreApplication::processEvents();
  EXPECT_FALSE(form->PainelProgresso()->isVisible());
  // The message list below the splitter.
  const QList<QTreeWidget *> views = form->ViewsMensagem();
  ASSERT_EQ(views.size(), 1);
  EXPECT_EQ(views[0]->headerItem()->text(0), QStringLiteral("Mensagem"));
  // Two rows: the process's message, then the concluded line.
  ASSERT_EQ(views[0]->topLevelItemCount(), 2);
  EXPECT_EQ(views[0]->topLevelItem(0)->text(0), QStringLiteral("Foi(ram) gerado(s) 3 movimento(s)."));
  EXPECT_TRUE(views[0]->topLevelItem(1)->text(0).startsWith(TnFraListaMensagem::TextoConcluida()));
  EXPECT_TRUE(views[0]->isVisible());
  EXPECT_TRUE(form->Splitter()->isAncestorOf(views[0]));

  // Saves a picture of the form to /tmp; no check reads it.
  form->grab().save(QStringLiteral("/tmp/kiv-processo.png"));

  // A failing run: the message, the list as the process left it.
  dp->Falhar = true;
  // Executar returns false, and the exception's text is the one message shown, since the list of
  // messages was cleared before the run and the run added none.
  EXPECT_FALSE(form->Executar());
  ASSERT_EQ(mensagens.size(), 1);
  EXPECT_EQ(mensagens[0], QStringLiteral("Falha do processo"));
  // The list was cleared at the start of the run and the concluded line was never added, so one
  // row remains.
  EXPECT_EQ(views[0]->topLevelItemCount(), 1);
  EXPECT_TRUE(form->findChildren<QProgressBar *>().isEmpty());
  // An invalid date typed is refused before the run.
  dp->Falhar = false;
  // The 31st of February is not a date.
  form->EdFindFieldControl(QStringLiteral("pData"))->SetTextoEditor(QStringLiteral("31/02/2024"));
  mensagens.clear();
  EXPECT_FALSE(form->Executar());
  // Still two, from the successful and the failing runs: the invalid date stopped this one before
  // Executar.
  EXPECT_EQ(dp->Execucoes, 2);
  ASSERT_EQ(mensagens.size(), 1);
  EXPECT_TRUE(mensagens[0].contains(QStringLiteral("Data inválida")));
}

// The parameters above a message list get the height they need once the
// form has its real size, though it was first shown small (as in the main
// window's tab); a check list of fixed choices is as tall as its choices.
TEST(FrmPowerParam, ParametersKeepTheirHeightAboveTheMessages) {
  auto form = Abrir();
  ASSERT_TRUE(form);
  // Shown first at 160 pixels high, then grown to 760, as happens when the form starts inside a
  // small tab.
  form->resize(900, 160);
  form->show();
  QCoreApplication::processEvents();
  form->resize(900, 760);
  // Events are processed twice so the layout work that follows the resize is done before the
  // splitter is read.
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  ASSERT_EQ(form->ViewsMensagem().size(), 1);
  ASSERT_TRUE(form->ViewsMensagem()[0]->isVisible());
  const QList<int> alturas = form->Splitter()->sizes();
  ASSERT_GE(alturas.size(), 2);
  // The top pane holds at least the parameter panel's size hint, while the bottom keeps at least
  // 110 pixels for messages.
  EXPECT_GE(alturas[0], form->PainelParametros()->sizeHint().height()) << alturas[0] << " / " << alturas[1];
  EXPECT_GE(alturas[1], 110);
  QListWidget *periodo = form->EdFindFieldControl(QStringLiteral("pPeriodo"))->CheckListBox();
  ASSERT_EQ(periodo->count(), 3);
  // Three fixed choices give a list between three and four row heights tall.
  EXPECT_GE(periodo->height(), periodo->sizeHintForRow(0) * 3);
  EXPECT_LE(periodo->height(), periodo->sizeHintForRow(0) * 4);
  EXPECT_LT(periodo->width(), 400);
}

TEST(FrmPowerParam, LinkButtonPicksInTheConsultation) {
  ASSERT_TRUE(bool(nGanchoEscolherConsulta())); // the forms' picker is plugged in
  // The form's picker is saved here and put back at the end of the test.
  const TnEscolherConsulta anterior = nGanchoEscolherConsulta();
  QStringList pedidos;
  QString resposta = QStringLiteral("7");
  // Records "class.field", with '+' for multiple selection; an empty answer stands for giving up
  // and returns false, otherwise it appends to what is there, so "1-5" with "7" gives "1-5;7".
  nGanchoEscolherConsulta() = [&](QWidget *, const QString &classe, const QString &campo, bool multipla, QString &valor) {
    pedidos.append(classe + QLatin1Char('.') + campo + (multipla ? QStringLiteral("+") : QString()));
    if (resposta.isEmpty())
      return false;
    valor = valor.isEmpty() ? resposta : valor + QLatin1Char(';') + resposta;
    return true;
  };
  auto form = Abrir();
  TnCtrlParam *empresas = form->EdFindFieldControl(QStringLiteral("pEmpresas"));
  ASSERT_NE(empresas->BotaoConsulta(), nullptr);
  empresas->SetTextoEditor(QStringLiteral("1-5"));
  empresas->BotaoConsulta()->click();
  // The pick reaches the parameter, not only the line edit.
  EXPECT_EQ(form->DM()->Param(QStringLiteral("pEmpresas")), QStringLiteral("1-5;7"));
  resposta.clear(); // gave up: nothing changes
  empresas->BotaoConsulta()->click();
  // A picker returning false leaves the text as it was.
  EXPECT_EQ(empresas->LineEdit()->text(), QStringLiteral("1-5;7"));
  // Both clicks asked the picker, each time with the link's class, field and multiple selection
  // flag.
  EXPECT_EQ(pedidos, (QStringList{QStringLiteral("nQevDCEmpresa.CODIGOEMPRESA+"), QStringLiteral("nQevDCEmpresa.CODIGOEMPRESA+")}));
  nGanchoEscolherConsulta() = anterior;
}

TEST(FrmPowerParam, DatesTypedWithOrWithoutSlashesAndAnImpossibleDateToldOnce) {
  auto form = Abrir();
  ASSERT_TRUE(form);
  form->resize(700, 500);
  form->show();
  form->activateWindow();
  // Typing, Tab and focus checks need the form to be the active window.
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  TnTesteDPForm *dp = Processo(form.get());
  QLineEdit *data = form->EdFindFieldControl(QStringLiteral("pData"))->LineEdit();
  ASSERT_NE(data, nullptr);
  TnMensagensModais mensagens;
  // Both the bare digits and the slashed form end as "01/03/2025" in the parameter and the
  // control.
  for (const char *digitado : {"01032025", "01/03/2025"}) {
    SCOPED_TRACE(digitado);
    // Types the text into the control, then presses the given key.
    nDigitarNoControle(data, QString::fromLatin1(digitado), Qt::Key_Tab);
    EXPECT_EQ(dp->Param(QStringLiteral("pData")), QStringLiteral("01/03/2025"));
    EXPECT_EQ(data->text(), QStringLiteral("01/03/2025"));
  }
  EXPECT_TRUE(mensagens.Perguntas().isEmpty());
  // Enter and then Tab on an impossible date: one message, the parameter
  // keeps its value and the control what was typed.
  nDigitarNoControle(data, QStringLiteral("31022025"), Qt::Key_Return);
  ASSERT_EQ(mensagens.Perguntas().size(), 1);
  EXPECT_EQ(mensagens.Perguntas()[0].Texto,
            QStringLiteral("Data inválida em \"Data Inicial\": \"31022025\". Informe a data como dd/mm/aaaa."));
  EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
  // Focus stays on the date after the message.
  EXPECT_EQ(QApplication::focusWidget(), data);
  // Tab on the same impossible text does not show the message again.
  QTest::keyClick(data, Qt::Key_Tab);
  EXPECT_EQ(mensagens.Perguntas().size(), 1);
  // The parameter keeps the last valid date, while the control keeps what was typed.
  EXPECT_EQ(dp->Param(QStringLiteral("pData")), QStringLiteral("01/03/2025"));
  EXPECT_EQ(data->text(), QStringLiteral("31022025"));
  // The multiple selection's hint shows the syntax the selection accepts.
  EXPECT_TRUE(form->EdFindFieldControl(QStringLiteral("pEmpresas"))->LineEdit()->toolTip().contains(
      nDicaSelecaoMultipla()));
}

TEST(FrmPowerParam, ProcessAdjustsTheRunActionControlsAndTheCloseQuestion) {
  auto form = Abrir();
  ASSERT_TRUE(form);
  TnTesteDPForm *dp = Processo(form.get());
  TnAction *run = form->actExecutar();
  int gravacoes = 0;
  run->SetHint(QStringLiteral("Gravar"));
  // vkF1 + 3 becomes F4, as checked below.
  run->SetShortCut(vkF1 + 3);
  run->SetImageIndex(8);
  // The handler set by the process runs instead of the process, so Execucoes stays zero.
  run->SetOnExecute([&](TnAction *) { ++gravacoes; });
  // A disabled action's trigger runs nothing.
  run->setEnabled(false);
  run->trigger();
  EXPECT_EQ(gravacoes, 0);
  run->setEnabled(true);
  run->trigger();
  EXPECT_EQ(gravacoes, 1);
  EXPECT_EQ(dp->Execucoes, 0);
  EXPECT_EQ(run->shortcut(), QKeySequence(Qt::Key_F4));

  // A tool button of the process; the same caption reuses the action.
  int salvar = 0;
  TnAction *a = form->CriarToolButton(QStringLiteral("Salvar Dados"), QStringLiteral("Atualizar Dados"), 11,
                                      [&](TnAction *) { ++salvar; }, vkF1 + 4);
  // The name is "act" followed by the caption with its space turned into '_'.
  EXPECT_EQ(a->Name(), QStringLiteral("actSalvar_Dados"));
  EXPECT_EQ(form->FindAction(QStringLiteral("actSalvar_Dados")), a);
  // A second call with the same caption gives back the same action, even with no hint, image or
  // handler.
  EXPECT_EQ(form->CriarToolButton(QStringLiteral("Salvar Dados"), QString(), -1, {}), a);
  a->trigger();
  EXPECT_EQ(salvar, 1);

  // The live control: state set through the parameter reaches the widget.
  dp->npqPowerParam()->EdEnabledField(QStringLiteral("pMes"), false);
  EXPECT_FALSE(form->EdFindFieldControl(QStringLiteral("pMes"))->Editor()->isEnabled());
  dp->npqPowerParam()->EdFindFieldControl(QStringLiteral("pTipo"))->SetListaValores(QStringLiteral("A=1;B=2;C=3"));
  EXPECT_EQ(form->EdFindFieldControl(QStringLiteral("pTipo"))->ComboBox()->count(), 3);
  dp->npqPowerParam()->SetValues(QStringLiteral("pNome"), QStringLiteral("Do processo"));
  EXPECT_EQ(form->EdFindFieldControl(QStringLiteral("pNome"))->LineEdit()->text(), QStringLiteral("Do processo"));
  // A kind changed in code gets its control again.
  dp->npqPowerParam()->Param(QStringLiteral("pObs"))->SetTipoControle(ntcComboBox);
  EXPECT_NE(form->EdFindFieldControl(QStringLiteral("pObs"))->ComboBox(), nullptr);

  // The close question.
  bool deixar = false;
  int perguntas = 0;
  // Returning false keeps the form open; it is asked again on each close.
  form->OnCloseQuery = [&](TnFrmPowerParam *) {
    ++perguntas;
    return deixar;
  };
  form->show();
  EXPECT_FALSE(form->close());
  EXPECT_TRUE(form->isVisible());
  deixar = true;
  EXPECT_TRUE(form->close());
  // The question was asked on both closes.
  EXPECT_EQ(perguntas, 2);
}

TEST(FrmPowerParam, EmbeddedInAnotherFormsTabTheRunShortcutWorks) {
  auto form = Abrir();
  ASSERT_TRUE(form);
  QWidget host;
  auto *abas = new QTabWidget(&host);
  abas->addTab(new QLabel(QStringLiteral("Outra página")), QStringLiteral("Empresa"));
  // The form becomes a page of a tab widget in another window.
  abas->addTab(form.get(), QStringLiteral("Processo"));
  abas->resize(700, 500);
  host.resize(700, 500);
  host.show();
  abas->setCurrentWidget(form.get());
  // The host is made the active window before the key is sent.
  QApplication::setActiveWindow(&host);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
  QLineEdit *nome = form->EdFindFieldControl(QStringLiteral("pNome"))->LineEdit();
  nome->setFocus();
  nome->setText(QStringLiteral("Embutido"));
  // Marked as edited, as typing would mark it.
  nome->setModified(true);
  // F9 pressed in a field of the embedded form runs the process.
  QTest::keyClick(nome, Qt::Key_F9);
  EXPECT_EQ(Processo(form.get())->Execucoes, 1);
  // The typed name reached the parameter before the run.
  EXPECT_TRUE(Processo(form.get())->Lido.startsWith(QStringLiteral("Embutido#")));
  // The host deletes its children when it goes out of scope, so the form is detached first and
  // left to the pointer from Abrir alone.
  abas->removeTab(1);
  form->setParent(nullptr);
}

// A process with a result tab.
class TnTesteDPTab : public TnDMPowerParamTab {
public:
  // "pLinhas" defaults to "3", the number of rows each run writes.
  explicit TnTesteDPTab(QObject *owner = nullptr) : TnDMPowerParamTab(owner) {
    npqPowerParam()->Add(QStringLiteral("pLinhas")).SetCaption(QStringLiteral("Linhas")).SetPadrao(QStringLiteral("3"));
  }
  // Set in DepoisConfigurar; Executar fills its dataset.
  TnTabResultado *FTab = nullptr;
  void DepoisConfigurar(QWidget *form) override {
    TnDMPowerParamTab::DepoisConfigurar(form);
    // Adds a result tab after the parameters page, so the form has two tabs.
    FTab = CriarTab(QStringLiteral("Demonstrativo"));
    FTab->DataSet()->AddField(QStringLiteral("CODIGO"), TnTipoCampo::Integer);
    FTab->DataSet()->AddField(QStringLiteral("NOME"), TnTipoCampo::String, 20);
    // The dataset is opened only after its fields are added.
    FTab->DataSet()->Open();
  }
  // Empties the dataset, then appends rows 1 to pLinhas; with the default 3 these are (1, "Linha
  // 1") to (3, "Linha 3").
  void Executar() override {
    TnDMPowerParamTab::Executar();
    FTab->DataSet()->EmptyDataSet();
    for (int i = 1; i <= Param(QStringLiteral("pLinhas")).toInt(); ++i)
      FTab->DataSet()->AppendRow({i, QStringLiteral("Linha %1").arg(i)});
  }
};

TEST(FrmPowerParam, ResultTabsShowTheirDatasetsInGrids) {
  TnTesteDPTab dp;
  // The form is made for a process that already exists; it is declared after the process, so it is
  // destroyed first.
  std::unique_ptr<TnFrmPowerParam> form(nCriarFormProcesso(&dp));
  ASSERT_NE(form->Abas(), nullptr);
  ASSERT_EQ(form->Abas()->count(), 2);
  EXPECT_EQ(form->Abas()->tabText(1), QStringLiteral("Demonstrativo"));
  TnDBGrid *grid = form->GridDaTab(dp.FTab);
  ASSERT_NE(grid, nullptr);
  // The grid shows the dataset, empty before any run.
  EXPECT_EQ(grid->RowCount(), 0);
  ASSERT_TRUE(form->Executar());
  // A run brings the result tab to the front.
  EXPECT_EQ(form->Abas()->currentIndex(), 1);
  ASSERT_EQ(grid->RowCount(), 3);
  // Row 2, column 1 is the third row's NOME, "Linha 3".
  EXPECT_EQ(grid->Texto(2, 1), QStringLiteral("Linha 3"));
  // Clearing the tabs leaves only the parameters page.
  dp.LimparTabs();
  EXPECT_EQ(form->Abas()->count(), 1);
}

TEST(FrmPowerParam, FormClassesByName) {
  class TnFormProprio : public TnFrmPowerParam {
  public:
    using TnFrmPowerParam::TnFrmPowerParam;
  };
  class TnDPComForm : public TnDMPowerParam {
  public:
    QString Nome;
    // The process names the form class that nCriarFormProcesso must create for it.
    QString GetFormClass() const override { return Nome; }
  };
  TnDPComForm dp;
  dp.Nome = QStringLiteral("TnFormProprioTeste");
  // No class is registered under that name yet, so creating the form throws.
  EXPECT_THROW(nCriarFormProcesso(&dp), EnErro);
  {
    // The registration lasts until the end of this block.
    TnRegistroFormProcesso registro(QStringLiteral("TnFormProprioTeste"), nClasseFormProcesso<TnFormProprio>());
    // The name is already taken in other letter case, so this second registration is refused.
    EXPECT_FALSE(nRegisterFormProcesso(QStringLiteral("tnformproprioteste"), nClasseFormProcesso<TnFormProprio>()));
    std::unique_ptr<TnFrmPowerParam> form(nCriarFormProcesso(&dp));
    EXPECT_NE(dynamic_cast<TnFormProprio *>(form.get()), nullptr);
  }
  // With the registration gone the name is unknown again and creating the form throws.
  EXPECT_THROW(nCriarFormProcesso(&dp), EnErro);
  // A class that is not a process goes on to the previous hook.
  EXPECT_THROW(nAbrirClasse()(QStringLiteral("TnClasseQueNaoExiste"), nullptr), EnErro);
}

} // namespace

} // namespace test_frmpowerparam
