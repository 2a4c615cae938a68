// Closing multiple tasks on its process form (offscreen), opened by class
// name as the main menu's "Baixar" button does: the run action turned into
// the save, the "Salvar" button that builds the list, the popup menu, the
// order left with Enter, and the close question (Sim saves and closes only
// when the save went through, Não closes, Cancelar stays); on SQLite and
// PostgreSQL.
#include "nAction_U.h"
#include "nClock_U.h"
#include "nConexaoBD_U.h"
#include "nDMConexao_U.h"
#include "nDataSet_U.h"
#include "nDialogos_U.h"
#include "nExecutarProjeto_U.h"
#include "nField_U.h"
#include "nFrmDlgScrollBox_U.h"
#include "nFrmMenuKorvane_U.h"
#include "nFrmPowerParam_U.h"
#include "nKivDPBaixarTarefas_U.h"
#include "nModulo_U.h"
#include "nTesteBanco.h"
#include "nTesteEscritorio.h"
#include "nTesteDM.h"
#include "nTnControle_U.h"
#include "npqPowerParam_U.h"
#include "nQuery_U.h"
#include "nTesteImpressao.h"

#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>
#include <memory>

// This file's names, apart from those of the other test files built with it.
namespace test_baixartarefas_form {

namespace {

const QDate D1003(2025, 3, 10);
const QDate D1703(2025, 3, 17);

using TnFormPtr = TnPtrForm<TnFrmPowerParam>;

class BaixarTarefasForm : public TnTesteEscritorio {
protected:
  BaixarTarefasForm() : TnTesteEscritorio(9) {}

  void SetUp() override {
    TnTesteEscritorio::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    TnConexaoBD &con = Con();
    Empresa(1, QStringLiteral("ALFA LTDA"));
    Estab(1, 1, QStringLiteral("MATRIZ"));
    con.Executar(QStringLiteral(
        "insert into TAREFA (CODIGOTAREFA, TIPOTAREFA, CLASSIFTAREFA, DESCRTAREFA, DESCRTAREFARESUM, PERIODOTAREFA, "
        "PERIODOTAREFAMES, PERIODOTAREFADIA, VCTOSABDOMFER) values (13, 2, '1', 'Folha', 'Folha', 4, '3', 10, 0)"));
    const QString mov = QStringLiteral(
        "insert into TAREFAMOVIM (CODIGOEMPRESA, CODIGOESTAB, CODIGOTAREFA, DATATAREFA, SITUACTAREFA, "
        "CODIGOUSUARIORESP, DATAMOVIM, CODIGOUSUARIO, ORIGEMDADO) values (1, 1, 13, :d, :s, 4, :dm, 3, 1)");
    con.Executar(mov, QVariantList{D1003, QStringLiteral("0"), QDate(2025, 1, 2)});
    con.Executar(mov, QVariantList{D1703, QStringLiteral("1"), QDate(2025, 1, 2)});
  }

  // "situação/origem/usuário" of a movement of task 13.
  QString Linha(const QDate &data) {
    auto r = nAbrir(Con(), QStringLiteral("select SITUACTAREFA, ORIGEMDADO, CODIGOUSUARIO from TAREFAMOVIM where "
                                        "CODIGOTAREFA = 13 and DATATAREFA = :d"),
                         QVariantList{data});
    return QStringList{r->Fields(0)->AsString().trimmed(), r->Fields(1)->AsString(), r->Fields(2)->AsString()}.join(
        QLatin1Char('/'));
  }

  // Every update of the movement of 17/03 fails.
  void CriarFalha() {
    if (Tipo() == PostgreSQL) {
      Con().Executar(QStringLiteral(
          "create function kiv_falha_baixa() returns trigger as $$ begin if OLD.DATATAREFA = date '2025-03-17' "
          "then raise exception 'falha forçada'; end if; return NEW; end $$ language plpgsql"));
      Con().Executar(QStringLiteral("create trigger kiv_falha_baixa before update on TAREFAMOVIM for each row "
                                    "execute function kiv_falha_baixa()"));
    } else {
      Con().Executar(QStringLiteral("create trigger kiv_falha_baixa before update on TAREFAMOVIM when "
                                    "OLD.DATATAREFA = '2025-03-17' begin select raise(abort, 'falha forçada'); end"));
    }
  }

  // The process form as the main menu opens it, shown.
  static TnFormPtr Abrir() {
    TnFormPtr ptr = nAbrirFormTeste<TnFrmPowerParam>(QStringLiteral("TnKivDPBaixarTarefas"));
    if (ptr) {
      ptr->resize(760, 560);
      ptr->show();
    }
    return ptr;
  }

  static void Digitar(TnFrmPowerParam *form, const char *alias, const QString &texto) {
    TnCtrlParam *c = form->EdFindFieldControl(QString::fromLatin1(alias));
    ASSERT_NE(c, nullptr) << alias;
    c->SetTextoEditor(texto);
  }

  // Task 13, March 2025, user 4; "Salvar" builds the list.
  static void Listar(TnFrmPowerParam *form, const QString &aberta) {
    Digitar(form, "pCodigoTarefa", QStringLiteral("13"));
    Digitar(form, "pData", QStringLiteral("01/03/2025"));
    Digitar(form, "pDataFim", QStringLiteral("31/03/2025"));
    Digitar(form, "pCodigoUsuario", QStringLiteral("4"));
    Digitar(form, "pAberta", aberta);
    form->FindAction(QStringLiteral("actSalvar"))->trigger();
  }

  static QListWidget *Lista(TnFrmPowerParam *form) {
    TnCtrlParam *c = form->EdFindFieldControl(QStringLiteral("pTarefa"));
    return c ? c->CheckListBox() : nullptr;
  }
};

TEST_P(BaixarTarefasForm, AcoesListaEGravacao) {
  TnFormPtr form = Abrir();
  ASSERT_TRUE(form);
  auto *dp = qobject_cast<TnKivDPBaixarTarefas *>(form->DM());
  ASSERT_NE(dp, nullptr);
  EXPECT_EQ(form->windowTitle(), QStringLiteral("Baixar Múltiplas Tarefas"));

  // The run action saves; the "Salvar" button builds.
  TnAction *gravar = form->actExecutar();
  EXPECT_EQ(gravar->Hint(), QStringLiteral("Gravar"));
  EXPECT_EQ(gravar->ImageIndex(), 8);
  EXPECT_EQ(gravar->shortcuts(), QList<QKeySequence>{QKeySequence(Qt::Key_F4)});
  EXPECT_FALSE(gravar->isEnabled());
  TnAction *salvar = form->FindAction(QStringLiteral("actSalvar"));
  ASSERT_NE(salvar, nullptr);
  EXPECT_EQ(salvar->Caption(), QStringLiteral("Salvar"));
  EXPECT_EQ(salvar->Hint(), QStringLiteral("Atualizar Dados"));
  EXPECT_EQ(salvar->ImageIndex(), 11);
  EXPECT_EQ(salvar->shortcuts(), (QList<QKeySequence>{QKeySequence(Qt::Key_F5), QKeySequence(Qt::Key_F9)}));
  EXPECT_TRUE(form->ToolBar()->actions().contains(salvar));

  // The check list's popup menu.
  QListWidget *lista = Lista(form.get());
  ASSERT_NE(lista, nullptr);
  QMenu *popup = dp->PopupMenu();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->parent(), lista);
  EXPECT_EQ(lista->findChildren<QMenu *>(QString(), Qt::FindDirectChildrenOnly), QList<QMenu *>{popup});
  QStringList textos;
  for (QAction *a : popup->actions())
    textos << (a->isSeparator() ? QStringLiteral("-") : a->text());
  EXPECT_EQ(textos, (QStringList{QStringLiteral("Marcar Todos"), QStringLiteral("Desmarcar Todos"),
                                 QStringLiteral("-"), QStringLiteral("Executar"),
                                 QStringLiteral("Salvar Alterações")}));
  EXPECT_EQ(lista->sizePolicy().verticalPolicy(), QSizePolicy::Expanding);

  // By task as it opens: the company and establishment off, the order's
  // choices of that mode, none of them cut.
  EXPECT_FALSE(form->EdFindFieldControl(QStringLiteral("pCodigoEmpresa"))->Editor()->isEnabled());
  EXPECT_TRUE(form->EdFindFieldControl(QStringLiteral("pCodigoTarefa"))->Editor()->isEnabled());
  QComboBox *ordem = form->EdFindFieldControl(QStringLiteral("pOrdem"))->ComboBox();
  ASSERT_NE(ordem, nullptr);
  EXPECT_EQ(ordem->itemText(1), QStringLiteral("Nome"));
  for (int i = 0; i < ordem->count(); ++i)
    EXPECT_GT(ordem->width(), ordem->fontMetrics().horizontalAdvance(ordem->itemText(i)) + 20) << i;

  // The task's name beside its code; none for a code without a task.
  TnCtrlParam *tarefa = form->EdFindFieldControl(QStringLiteral("pCodigoTarefa"));
  ASSERT_NE(tarefa->Descricao(), nullptr);
  Digitar(form.get(), "pCodigoTarefa", QStringLiteral("99"));
  tarefa->Gravar();
  EXPECT_EQ(tarefa->Descricao()->text(), QString());
  Listar(form.get(), QStringLiteral("1"));
  // As the task consultation shows it: its classification before it.
  EXPECT_EQ(tarefa->Descricao()->text(), QStringLiteral("1 . Folha"));
  EXPECT_TRUE(tarefa->Descricao()->isVisible());
  ASSERT_EQ(lista->count(), 1);
  EXPECT_EQ(lista->item(0)->text(), QStringLiteral("10/03/2025 - 0001 - ALFA LTDA  0001 - MATRIZ"));
  EXPECT_EQ(lista->item(0)->checkState(), Qt::Unchecked);
  EXPECT_FALSE(gravar->isEnabled());

  // A tick enables saving; "Executar" of the popup builds the list again.
  lista->item(0)->setCheckState(Qt::Checked);
  EXPECT_TRUE(gravar->isEnabled());
  popup->actions().at(3)->trigger();
  ASSERT_EQ(lista->count(), 1);
  EXPECT_EQ(lista->item(0)->checkState(), Qt::Unchecked);
  EXPECT_FALSE(gravar->isEnabled());

  // "Marcar Todos", then F4's action saves and builds again.
  popup->actions().at(0)->trigger();
  EXPECT_EQ(lista->item(0)->checkState(), Qt::Checked);
  EXPECT_TRUE(gravar->isEnabled());
  TnRespostasRoteiro roteiro;
  QStringList avisos;
  roteiro.AoMensagem = [&](const TnPerguntaDialogo &m) { avisos << m.Texto; };
  gravar->trigger();
  EXPECT_TRUE(avisos.isEmpty()) << avisos.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(Linha(D1003), QStringLiteral("1/2/9"));
  EXPECT_EQ(lista->count(), 0);
  EXPECT_FALSE(gravar->isEnabled());
  bool contou = false;
  for (QTreeWidget *view : form->ViewsMensagem())
    for (int i = 0; i < view->topLevelItemCount(); ++i)
      contou = contou || view->topLevelItem(i)->text(0) == QStringLiteral("Total de tarefas baixadas 1");
  EXPECT_TRUE(contou);

  // Every movement now; the list is emptied by the change and built again
  // when the order is left with Enter.
  TnCtrlParam *aberta = form->EdFindFieldControl(QStringLiteral("pAberta"));
  aberta->ComboBox()->setCurrentIndex(aberta->ComboBox()->findData(QStringLiteral("0")));
  aberta->Gravar();
  EXPECT_EQ(lista->count(), 0);
  ordem->setFocus();
  QTest::keyClick(ordem, Qt::Key_Return);
  ASSERT_EQ(lista->count(), 2);
  EXPECT_EQ(lista->item(0)->checkState(), Qt::Checked);
  EXPECT_EQ(lista->item(1)->checkState(), Qt::Checked);
}

// "Usuário Responsável" left blank lists the tasks without a responsible
// user, as the field's hint says; an empty list says why.
TEST_P(BaixarTarefasForm, ResponsavelEmBrancoListaAsSemResponsavel) {
  TnFormPtr form = Abrir();
  ASSERT_TRUE(form);
  TnCtrlParam *usuario = form->EdFindFieldControl(QStringLiteral("pCodigoUsuario"));
  ASSERT_NE(usuario, nullptr);
  EXPECT_TRUE(usuario->Editor()->toolTip().contains(
      QStringLiteral("em branco, lista somente as tarefas sem usuário responsável")))
      << usuario->Editor()->toolTip().toStdString();
  const auto mensagens = [&] {
    QStringList textos;
    for (QTreeWidget *view : form->ViewsMensagem())
      for (int i = 0; i < view->topLevelItemCount(); ++i)
        textos << view->topLevelItem(i)->text(0);
    return textos;
  };
  const QString semResponsavel = QStringLiteral(
      "Nenhuma tarefa sem usuário responsável encontrada. Com \"Usuário Responsável\" em branco são listadas "
      "somente as tarefas sem responsável; informe o usuário para ver as dele.");

  // Both movements of task 13 belong to user 4.
  Listar(form.get(), QStringLiteral("0"));
  ASSERT_EQ(Lista(form.get())->count(), 2);
  EXPECT_TRUE(mensagens().isEmpty()) << mensagens().join(u'\n').toStdString();
  Digitar(form.get(), "pCodigoUsuario", QString());
  form->FindAction(QStringLiteral("actSalvar"))->trigger();
  EXPECT_EQ(Lista(form.get())->count(), 0);
  EXPECT_EQ(mensagens(), QStringList{semResponsavel});

  // A movement without a responsible user is what blank lists.
  Con().Executar(QStringLiteral("update TAREFAMOVIM set CODIGOUSUARIORESP = null where DATATAREFA = :d"),
                 QVariantList{D1003});
  form->FindAction(QStringLiteral("actSalvar"))->trigger();
  ASSERT_EQ(Lista(form.get())->count(), 1);
  EXPECT_EQ(Lista(form.get())->item(0)->text(), QStringLiteral("10/03/2025 - 0001 - ALFA LTDA  0001 - MATRIZ"));
  EXPECT_EQ(mensagens(), QStringList{semResponsavel});
}

// The close question after a tick, by answer; without a change it is not
// asked.
TEST_P(BaixarTarefasForm, PerguntaAoFechar) {
  struct Caso {
    const char *Nome;
    const char *Resposta; // empty: no question expected
    bool Marcar;
    bool Falhar;
    bool Fecha;
    const char *Linha1003;
    const char *Linha1703;
  };
  const Caso casos[] = {
      {"sem alteração", "", false, false, true, "0/1/3", "1/1/3"},
      // Every listed movement is written: 17/03 stays done, now typed.
      {"Sim grava e fecha", "Sim", true, false, true, "1/2/9", "1/2/9"},
      {"Não fecha sem gravar", "Não", true, false, true, "0/1/3", "1/1/3"},
      {"Cancelar fica", "Cancelar", true, false, false, "0/1/3", "1/1/3"},
      {"Sim com falha fica", "Sim", true, true, false, "0/1/3", "1/1/3"},
  };
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.Nome);
    Con().Executar(QStringLiteral("update TAREFAMOVIM set SITUACTAREFA = case when DATATAREFA = :d then '0' else '1' "
                                  "end, ORIGEMDADO = 1, CODIGOUSUARIO = 3"),
                   QVariantList{D1003});
    if (c.Falhar)
      CriarFalha();
    TnFormPtr form = Abrir();
    ASSERT_TRUE(form);
    Listar(form.get(), QStringLiteral("0"));
    QListWidget *lista = Lista(form.get());
    ASSERT_EQ(lista->count(), 2);
    if (c.Marcar)
      lista->item(0)->setCheckState(Qt::Checked);
    TnRespostasRoteiro roteiro;
    QStringList avisos;
    roteiro.AoMensagem = [&](const TnPerguntaDialogo &m) { avisos << m.Texto; };
    const QString resposta = QString::fromUtf8(c.Resposta);
    if (!resposta.isEmpty())
      roteiro.Responder(resposta);
    EXPECT_EQ(form->close(), c.Fecha);
    EXPECT_EQ(roteiro.Pendentes(), 0);
    QList<TnPerguntaDialogo> perguntas;
    for (const TnPerguntaDialogo &p : roteiro.Perguntas())
      if (!p.Aviso)
        perguntas << p;
    ASSERT_EQ(perguntas.size(), resposta.isEmpty() ? 0 : 1);
    if (!perguntas.isEmpty()) {
      const TnPerguntaDialogo &p = perguntas.first();
      EXPECT_EQ(p.Texto, QStringLiteral("Atualizações não foram gravadas. Deseja Gravar?"));
      EXPECT_EQ(p.Titulo, QStringLiteral("Baixar Múltiplas Tarefas"));
      EXPECT_EQ(p.Tipo, mtConfirmation);
      EXPECT_EQ(p.Botoes, (QStringList{QStringLiteral("Sim"), QStringLiteral("Não"), QStringLiteral("Cancelar")}));
      EXPECT_EQ(p.Padrao, 2);
    }
    EXPECT_EQ(Linha(D1003), QString::fromLatin1(c.Linha1003));
    EXPECT_EQ(Linha(D1703), QString::fromLatin1(c.Linha1703));
    if (c.Falhar) {
      // The error reached the user; the ticks and the save stay.
      ASSERT_EQ(avisos.size(), 1);
      EXPECT_TRUE(avisos[0].contains(QStringLiteral("falha forçada"))) << avisos[0].toStdString();
      EXPECT_EQ(lista->item(0)->checkState(), Qt::Checked);
      EXPECT_EQ(lista->item(1)->checkState(), Qt::Checked);
      EXPECT_TRUE(form->actExecutar()->isEnabled());
    } else {
      EXPECT_TRUE(avisos.isEmpty()) << avisos.join(QLatin1Char('\n')).toStdString();
    }
    if (!c.Fecha) {
      // Still open: closing after "Não" leaves it.
      roteiro.Responder(QStringLiteral("Não"));
      EXPECT_TRUE(form->close());
    }
  }
}

// From the main menu's action (the one its "Baixar" button runs): the form
// opens in a tab; closing the tab asks the close question.
TEST_P(BaixarTarefasForm, AbreDoMenuPrincipal) {
  auto menu = std::make_unique<TnFrmMenuKorvane>();
  menu->Inicializar();
  menu->ConstruirMenus();
  TnAction *acao = menu->FindAction(QStringLiteral("actTnKivDPBaixarTarefas"));
  ASSERT_NE(acao, nullptr);
  EXPECT_EQ(acao->shortcut(), QKeySequence(QStringLiteral("Shift+Ctrl+F2")));
  acao->trigger();
  ASSERT_EQ(menu->nTabForms()->count(), 1);
  QWidget *aba = menu->nTabForms()->widget(0);
  auto *form = qobject_cast<TnFrmPowerParam *>(aba);
  ASSERT_NE(form, nullptr);
  ASSERT_NE(qobject_cast<TnKivDPBaixarTarefas *>(form->DM()), nullptr);
  EXPECT_EQ(menu->nTabForms()->tabText(0), QStringLiteral("Baixar Múltiplas Tarefas"));
  Listar(form, QStringLiteral("0"));
  ASSERT_EQ(Lista(form)->count(), 2);
  Lista(form)->item(0)->setCheckState(Qt::Checked);
  TnRespostasRoteiro roteiro;
  roteiro.Responder(QStringLiteral("Cancelar")).Responder(QStringLiteral("Não"));
  EXPECT_FALSE(menu->FecharForm(form));
  EXPECT_EQ(menu->nTabForms()->count(), 1);
  EXPECT_TRUE(menu->FecharForm(form));
  EXPECT_EQ(menu->nTabForms()->count(), 0);
  EXPECT_EQ(roteiro.Perguntas().size(), 2);
  EXPECT_EQ(Linha(D1003), QStringLiteral("0/1/3"));
}

} // namespace

KIV_TESTE_BANCOS(BaixarTarefasForm);

} // namespace test_baixartarefas_form
