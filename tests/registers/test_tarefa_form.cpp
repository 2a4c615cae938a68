// The task chart on screen (offscreen): the register opened from its menu
// entry with every control and its label, the "Detalhe Tarefa" button, the
// classification typed with the mask, the two consultation forms, and the
// form worked by keyboard: Escape in the open "Vencimento em Sáb./Dom./
// Feriado" list keeps the edit; every month of "Mês Ocorrência", November
// and December included, is reached and ticked by keys and saved; the
// months' refusal shows beside the list, level with its caption, and moves
// no control below.
#include "nAction_U.h"
#include "nClientDataSet_U.h"
#include "nConexaoBD_U.h"
#include "nDMConexao_U.h"
#include "nDataSet_U.h"
#include "nDialogos_U.h"
#include "nExecutarProjeto_U.h"
#include "nTnControle_U.h"
#include "nFraControle_U.h"
#include "nFrmMenuKorvane_U.h"
#include "nFrmVisDataSet_U.h"
#include "nKivDCTarefaRelatorio_U.h"
#include "nKivDCTarefa_U.h"
#include "nKivDMTarefa_U.h"
#include "nKivFCTarefaRelatorio_U.h"
#include "nKivFCTarefa_U.h"
#include "nModulo_U.h"
#include "nRegistro_U.h"
#include "nTesteBanco.h"
#include "nTesteEscritorio.h"
#include "nTesteModal.h"
#include "nTesteDM.h"
#include "nTesteTeclado.h"
#include "nQuery_U.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <memory>

// This file's names, apart from those of the other test files built with it.
namespace test_tarefa_form {

namespace {

class TarefaForm : public TnTesteEscritorio {
protected:
  TarefaForm() : TnTesteEscritorio(1, QStringLiteral("Administrador"), std::nullopt) {}
  void SetUp() override {
    TnTesteEscritorio::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    TnConexaoBD &con = Con();
    con.Executar(QStringLiteral("insert into TAREFA (CODIGOTAREFA, TIPOTAREFA, CLASSIFTAREFA, DESCRTAREFA, "
                                "DESCRTAREFARESUM, PERIODOTAREFA, PERIODOTAREFAMES, PERIODOTAREFADIA, VCTOSABDOMFER) "
                                "values (:c, :t, :cl, :d, :d, :p, :m, :dia, 0)"),
                 QVariantList{1, 1, QStringLiteral("1"), QStringLiteral("Pessoal"), 0, QVariant(), 0});
    con.Executar(QStringLiteral("insert into TAREFA (CODIGOTAREFA, TIPOTAREFA, CLASSIFTAREFA, DESCRTAREFA, "
                                "DESCRTAREFARESUM, PERIODOTAREFA, PERIODOTAREFAMES, PERIODOTAREFADIA, VCTOSABDOMFER) "
                                "values (:c, :t, :cl, :d, :d, :p, :m, :dia, 0)"),
                 QVariantList{2, 2, QStringLiteral("1.01"), QStringLiteral("Folha"), 4, QStringLiteral("1;7"), 5});
  }
  void TearDown() override {
    FMenu.reset();
    TnTesteEscritorio::TearDown();
  }
  std::unique_ptr<TnFrmMenuKorvane> FMenu;
};

TEST_P(TarefaForm, CadastroAbrePeloMenuComTodosOsControles) {
  FMenu = std::make_unique<TnFrmMenuKorvane>();
  FMenu->Inicializar();
  FMenu->ConstruirMenus();
  TnAction *acao = FMenu->FindAction(QStringLiteral("actTnKivDMTarefa"));
  ASSERT_NE(acao, nullptr);
  EXPECT_EQ(acao->shortcut(), QKeySequence(QStringLiteral("Shift+Ctrl+T")));
  acao->trigger();
  ASSERT_EQ(FMenu->nTabForms()->count(), 1);
  TnFrmVisDataSet *form = nFormCadastroDaAba(FMenu.get());
  ASSERT_NE(form, nullptr);
  auto *dm = qobject_cast<TnKivDMTarefa *>(form->DMCad());
  ASSERT_NE(dm, nullptr);

  // First row: the title.
  const std::pair<const char *, const char *> rotulos[] = {
      {"CODIGOTAREFA", "Código Tarefa"},
      {"TIPOTAREFA", "Tipo"},
      {"CLASSIFTAREFA", "Classificação"},
      {"DESCRTAREFA", "Descrição"},
      {"DESCRTAREFARESUM", "Descrição Resumida"},
      {"PERIODOTAREFA", "Período"},
      {"PERIODOTAREFAMES", "Mês Ocorrência"},
      {"PERIODOTAREFADIA", "Dia Tarefa"},
      {"VCTOSABDOMFER", "Vencimento em Sáb./Dom./Feriado"},
      {"CODIGOUSUARIORESP", "Usuário Responsável"},
  };
  for (const auto &[campo, rotulo] : rotulos) {
    SCOPED_TRACE(campo);
    TnFraControleCampo *c = form->EdFindFieldControl(QString::fromLatin1(campo));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Caption(), QString::fromUtf8(rotulo));
  }
  EXPECT_EQ(form->EdFindFieldControl(QStringLiteral("PERIODOTAREFAMES"))->TipoControle(), ntcCheckListBox);
  EXPECT_EQ(form->EdFindFieldControl(QStringLiteral("TIPOTAREFA"))->TipoControle(), ntcComboBox);
  TnFraControleCampo *config = form->EdFindFieldControl(QStringLiteral("CAMPOTAREFA"));
  EXPECT_TRUE(!config || !config->isVisibleTo(form)) << "a configuração não aparece como campo";

  TnAction *detalhe = form->FindAction(QStringLiteral("actDetalhe_Tarefa"));
  ASSERT_NE(detalhe, nullptr);
  EXPECT_EQ(detalhe, dm->ActDetalheTarefa());
  EXPECT_EQ(detalhe->Hint(), QStringLiteral("Configuração de campos extras para a tarefa (F6)"));
  EXPECT_EQ(detalhe->shortcut(), QKeySequence(Qt::Key_F6));
  EXPECT_FALSE(detalhe->isEnabled()) << "o título não tem campos extras";
  form->Proximo();
  EXPECT_EQ(dm->nClientDataSet()->FieldByName(QStringLiteral("CODIGOTAREFA"))->AsInteger(), 2);
  EXPECT_TRUE(detalhe->isEnabled());
  EXPECT_EQ(form->EdFindFieldControl(QStringLiteral("PERIODOTAREFADIA"))->Caption(), QStringLiteral("Dia Mês"));

  // A new record typed on the form: the classification follows the mask;
  // turning it synthetic switches the button off.
  form->Incluir();
  QLineEdit *classif = form->EditDoCampo(QStringLiteral("CLASSIFTAREFA"));
  ASSERT_NE(classif, nullptr);
  classif->clear();
  QTest::keyClicks(classif, QStringLiteral("12"));
  EXPECT_EQ(classif->text(), QStringLiteral("1.2"));
  EXPECT_TRUE(detalhe->isEnabled());
  TnFraControleCampo *tipo = form->EdFindFieldControl(QStringLiteral("TIPOTAREFA"));
  tipo->SetTexto(QStringLiteral("1"));
  tipo->Gravar();
  EXPECT_FALSE(detalhe->isEnabled());
  EXPECT_FALSE(form->EdFindFieldControl(QStringLiteral("PERIODOTAREFA"))->isEnabled());
  form->Cancelar();
}

TEST_P(TarefaForm, ConsultasNosSeusFormularios) {
  {
    auto dc = nCriarTeste<TnKivDCTarefa>(QStringLiteral("TnKivDCTarefa"));
    ASSERT_TRUE(dc);
    std::unique_ptr<QWidget> form(nCriarFormDM(dc.get()));
    auto *plano = qobject_cast<TnKivFCTarefa *>(form.get());
    ASSERT_NE(plano, nullptr);
    EXPECT_EQ(plano->CampoClassif(), QStringLiteral("CLASSIFTAREFA"));
    EXPECT_EQ(plano->CampoTipo(), QStringLiteral("TIPOTAREFA"));
    EXPECT_EQ(plano->Indices(), QStringList{QStringLiteral("Classificação / Descrição=DESCRTAREFA")});
    EXPECT_EQ(plano->Nivel(1), 2);
    EXPECT_TRUE(plano->Titulo(0));
  }

  // The report consultation: titles stay while the filter hides the tasks.
  auto rel = nCriarTeste<TnKivDCTarefaRelatorio>(QStringLiteral("TnKivDCTarefaRelatorio"));
  ASSERT_TRUE(rel);
  {
    std::unique_ptr<QWidget> w(rel->CriarForm(nullptr));
    auto *f = qobject_cast<TnKivFCTarefaRelatorio *>(w.get());
    ASSERT_NE(f, nullptr);
    f->Configurar();
    TnClientDataSet *ds = rel->nClientDataSet();
    EXPECT_EQ(ds->RecordCount(), 2);
    f->DefinirFiltro({{QStringLiteral("DESCRTAREFA"), QStringLiteral("Inexistente")}});
    ASSERT_EQ(ds->RecordCount(), 1);
    EXPECT_EQ(ds->FieldByName(QStringLiteral("CODIGOTAREFA"))->AsInteger(), 1);
    f->SetFiltrarTodos(true);
    EXPECT_EQ(ds->RecordCount(), 0);
    f->SetFiltrarTodos(false);
    f->DefinirFiltro({{QStringLiteral("DESCRTAREFA"), QStringLiteral("Folha")}});
    EXPECT_EQ(ds->RecordCount(), 2);
  }
}

// The register's form on the analytic task, shown and active.
TnPtrForm<TnFrmVisDataSet> AbrirNaTarefaAnalitica(int altura) {
  auto form = nAbrirFormTeste<TnFrmVisDataSet>(QStringLiteral("TnKivDMTarefa"));
  if (!form)
    return form;
  form->resize(1024, altura);
  form->show();
  QApplication::setActiveWindow(form.get());
  form->Proximo();
  return form;
}

QString LerTarefa2(const char *coluna) {
  auto r = nAbrir(nDMConexao().nSQLConnection(), 
      QStringLiteral("select %1 from TAREFA where CODIGOTAREFA = 2").arg(QLatin1String(coluna)));
  return r->Fields(0)->AsString();
}

TEST_P(TarefaForm, EscapeNaListaDeVencimentoMantemAEdicao) {
  auto form = AbrirNaTarefaAnalitica(700);
  ASSERT_TRUE(form);
  TnClientDataSet *ds = form->DataSet();
  QLineEdit *descr = form->EditDoCampo(QStringLiteral("DESCRTAREFA"));
  descr->setFocus();
  descr->selectAll();
  QTest::keyClicks(descr, QStringLiteral("Folha de pagamento"));
  ASSERT_EQ(ds->State(), dsEdit);

  auto *vcto = qobject_cast<QComboBox *>(form->EdFindFieldControl(QStringLiteral("VCTOSABDOMFER"))->Editor());
  ASSERT_TRUE(vcto);
  EXPECT_TRUE(nEscapeNaListaAberta(vcto));
  EXPECT_EQ(ds->State(), dsEdit);
  EXPECT_EQ(descr->text(), QStringLiteral("Folha de pagamento"));
  form->Gravar();
  EXPECT_EQ(LerTarefa2("DESCRTAREFA"), QStringLiteral("Folha de pagamento"));
}

TEST_P(TarefaForm, TodosOsMesesPeloTeclado) {
  // A tall window shows the twelve months; a short one fits the list to its
  // panel and the list scrolls: either way the keys reach December.
  for (const int altura : {700, 380}) {
    SCOPED_TRACE(altura);
    nDMConexao().nSQLConnection().Executar(QStringLiteral("update TAREFA set PERIODOTAREFAMES = '1' where CODIGOTAREFA = 2"));
    auto form = AbrirNaTarefaAnalitica(altura);
    ASSERT_TRUE(form);
    TnFraControleCampo *meses = form->EdFindFieldControl(QStringLiteral("PERIODOTAREFAMES"));
    auto *lista = qobject_cast<QListWidget *>(meses->Editor());
    ASSERT_TRUE(lista);
    ASSERT_EQ(lista->count(), 12);
    EXPECT_EQ(meses->AlturaLista(), lista->sizeHintForRow(0) * 12 + 9);
    if (altura == 700) {
      EXPECT_EQ(lista->verticalScrollBar()->maximum(), 0) << "os doze meses sem rolar";
    }

    // Reached with Tab from the period, the list is whole in the panel.
    QWidget *periodo = form->EdFindFieldControl(QStringLiteral("PERIODOTAREFA"))->Editor();
    periodo->setFocus();
    QTest::keyClick(periodo, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), lista);
    EXPECT_EQ(lista->visibleRegion().boundingRect(), lista->rect()) << "a lista inteira aparece no painel";
    // Cut to the short window's panel, the list scrolls under the wheel; the
    // panel stays.
    if (altura < 700) {
      ASSERT_GT(lista->verticalScrollBar()->maximum(), 0);
      QScrollBar *painel = form->findChild<QScrollArea *>(QStringLiteral("nScrollBox"))->verticalScrollBar();
      const int painelAntes = painel->value();
      ASSERT_LT(painelAntes, painel->maximum()) << "o painel também rola: a roda tem onde errar";
      nRodarMouse(lista->viewport(), -2);
      EXPECT_GT(lista->verticalScrollBar()->value(), 0);
      EXPECT_EQ(painel->value(), painelAntes);
    }

    // January is ticked already; Down and Space tick the eleven others.
    QTest::keyClick(lista, Qt::Key_Home);
    for (int mes = 2; mes <= 12; ++mes) {
      QTest::keyClick(lista, Qt::Key_Down);
      QTest::keyClick(lista, Qt::Key_Space);
    }
    ASSERT_EQ(lista->currentRow(), 11);
    EXPECT_EQ(lista->currentItem()->text(), QStringLiteral("Dezembro"));
    EXPECT_TRUE(lista->viewport()->rect().contains(lista->visualItemRect(lista->currentItem())));
    form->Gravar();
    EXPECT_EQ(form->DataSet()->State(), dsBrowse);
    EXPECT_EQ(LerTarefa2("PERIODOTAREFAMES"), QStringLiteral("1;2;3;4;5;6;7;8;9;10;11;12"));
  }
}

TEST_P(TarefaForm, MensagemDosMesesNaoMoveOsControlesAbaixo) {
  auto form = AbrirNaTarefaAnalitica(700);
  ASSERT_TRUE(form);
  TnFraControleCampo *meses = form->EdFindFieldControl(QStringLiteral("PERIODOTAREFAMES"));
  QWidget *painel = form->findChild<QScrollArea *>(QStringLiteral("nScrollBox"))->widget();
  auto posicao = [&](const char *campo) {
    QCoreApplication::processEvents();
    TnFraControleCampo *c = form->EdFindFieldControl(QString::fromLatin1(campo));
    return std::pair{QRect(c->Rotulo()->mapTo(painel, QPoint()), c->Rotulo()->size()),
                     QRect(c->Editor()->mapTo(painel, QPoint()), c->Editor()->size())};
  };
  const auto dia = posicao("PERIODOTAREFADIA"), vcto = posicao("VCTOSABDOMFER");
  EXPECT_EQ(posicao("PERIODOTAREFAMES").first.top(), posicao("PERIODOTAREFAMES").second.top())
      << "\"Mês Ocorrência\" no alto da sua lista";

  // A monthly task without months, saved: refused, the message beside the
  // list; the day and the due-date rule stay where they were.
  TnRespostasRoteiro respostas(TnRespostasRoteiro::TnSemResposta::UsarPadrao);
  meses->SetTexto(QString());
  form->FindAction(QStringLiteral("actDataSetPost"))->trigger();
  ASSERT_FALSE(meses->Erro().isEmpty());
  EXPECT_EQ(posicao("PERIODOTAREFADIA"), dia);
  EXPECT_EQ(posicao("PERIODOTAREFAMES").first.top(), posicao("PERIODOTAREFAMES").second.top());
  // A month ticked: the message goes, nothing moves back.
  meses->SetTexto(QStringLiteral("1"));
  form->Gravar();
  EXPECT_TRUE(meses->Erro().isEmpty());
  EXPECT_EQ(posicao("PERIODOTAREFADIA"), dia);
  EXPECT_EQ(posicao("VCTOSABDOMFER"), vcto);
  EXPECT_EQ(LerTarefa2("PERIODOTAREFAMES"), QStringLiteral("1"));
}

KIV_TESTE_BANCOS(TarefaForm);

} // namespace

} // namespace test_tarefa_form
