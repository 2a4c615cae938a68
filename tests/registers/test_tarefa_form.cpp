// The task chart on screen (offscreen): the register opened from its menu
// entry with every control and its label, the "Detalhe Tarefa" button, the
// classification typed with the mask, and the two consultation forms.
#include "nAction_U.h"
#include "nConexaoBD_U.h"
#include "nDMConexao_U.h"
#include "nDataSet_U.h"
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
#include "nTesteDM.h"

#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <memory>

namespace {

class TarefaForm : public TnTesteBanco {
protected:
  bool ConverterEsquema() const override { return true; }
  void SetUp() override {
    TnTesteBanco::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    DefinirModuloAtual(npmnKiv);
    nDMConexao().DefinirUsuario(1, QStringLiteral("Administrador"), true);
    TnConexaoBD &con = nDMConexao().nSQLConnection();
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
    TnTesteBanco::TearDown();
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
  auto *form = qobject_cast<TnFrmVisDataSet *>(nFrmVisualDe(FMenu->nTabForms()->widget(0)));
  if (!form)
    form = FMenu->nTabForms()->widget(0)->findChild<TnFrmVisDataSet *>();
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

KIV_TESTE_BANCOS(TarefaForm);

} // namespace
