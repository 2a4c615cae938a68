// Where the counted time of use goes, with the time service holding the
// time manager: to the client company of the record the user is on in the
// active form (else the selected company, else 0), and, for every
// registered class whose object has an activity mapped, to that activity;
// on SQLite and PostgreSQL.
#include "nAction_U.h"
#include "nClientDataSet_U.h"
#include "nClock_U.h"
#include "nDMClientDataSet_U.h"
#include "nDMConexao_U.h"
#include "nDataSet_U.h"
#include "nFrmMenuKorvane_U.h"
#include "nFrmVisDataSet_U.h"
#include "nGerenteTempo_U.h"
#include "nKivDPControlesTempoImpressao_U.h"
#include "nKivImportarCustoProdPadrao_U.h"
#include "nModulo_U.h"
#include "nQuery_U.h"
#include "nParams_U.h"
#include "nRegistro_U.h"
#include "nRelatorio_U.h"
#include "nServicos_U.h"
#include "nTesteAtividades.h"
#include "nTesteDM.h"
#include "nTesteEscritorio.h"
#include "nTesteModal.h"
#include "nVinculoFormDM_U.h"

// This file's names, apart from those of the other test files built with it.
namespace test_tempo_empresa_atividade {

namespace {

class TempoEmpresaAtividade : public TnTesteEscritorio {
protected:
  TempoEmpresaAtividade() : TnTesteEscritorio(1) {}
  void SetUp() override {
    TnTesteEscritorio::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    nDefinirMilissegundos(0);
    SetGerenteTempo(nullptr);
    FServico = nCriarTeste<TnKivDPControlesTempoImpressao>(QStringLiteral("TnKivDPControlesTempoImpressao"));
    ASSERT_TRUE(FServico);
    ASSERT_TRUE(FServico->EhTitular());
    G()->SetOpcaoControle(nctSempreAtiva);
    G()->SetContagemAtiva(true);
  }
  void TearDown() override {
    if (TnGerenteTempo *g = GetGerenteTempo())
      g->SetDMAtivo(nullptr);
    FServico.reset();
    SetGerenteTempo(nullptr);
    nDMDBXDataModel().LimparVariaveis();
    nLiberarMilissegundos();
    TnTesteEscritorio::TearDown();
  }
  static TnGerenteTempo *G() { return GetGerenteTempo(); }

  // `ms` of work on `dm`: it becomes the active module, the counter runs
  // and a tick counts; then no module is active.
  static void Trabalhar(TnDM *dm, qint64 ms) {
    G()->SetDMAtivo(dm);
    nDefinirMilissegundos(nMilissegundos() + ms);
    G()->Contar();
    G()->SetDMAtivo(nullptr);
  }
  // The milliseconds counted for (company, activity); -1 without that entry.
  static qint64 Ms(int empresa, int atividade) {
    for (int i = 0; i < G()->GetTempoCount(); ++i)
      if (G()->GetTempos(i).CodigoEmpresa() == empresa && G()->GetTempos(i).CodigoAtividade() == atividade)
        return qint64(G()->GetTempos(i).Milissegundos());
    return -1;
  }

  // The main window with the program's menus, its tabs followed by the
  // time manager (no tick of its own: the test counts).
  static std::unique_ptr<TnFrmMenuKorvane> JanelaPrincipal() {
    auto menu = std::make_unique<TnFrmMenuKorvane>();
    menu->Inicializar();
    menu->ConstruirMenus();
    new TnAcompanhamentoTempo(menu.get(), 3600000);
    return menu;
  }
  // The class opened from its menu item (its period, when it asks one,
  // December 2026); the data module of the tab it opened in.
  static TnDM *AbrirPeloMenu(TnFrmMenuKorvane &menu, const QString &classe) {
    TnAction *acao = menu.FindAction(QStringLiteral("act") + classe);
    if (!acao)
      return nullptr;
    int perguntas = 0;
    if (!acao->VerificaSelecao().isEmpty() || nFindClass(classe)->PegarVerificaSelecao().size() > 0)
      nNoDialogoPeriodo(QStringLiteral("01/12/2026"), QStringLiteral("31/12/2026"), perguntas);
    acao->trigger();
    return nDMDoForm(menu.nTabForms()->currentWidget());
  }

  TnPtrTeste<TnKivDPControlesTempoImpressao> FServico;
};

} // namespace

// Requests of companies 11 and 12 on the register's form in the main
// window: the time goes to the company of the row the user is on, also
// while a new row is typed; without a company in the module, to the
// selected one, else 0.
TEST_P(TempoEmpresaAtividade, EmpresaDoRegistroDoFormAtivo) {
  Empresa(11, QStringLiteral("ONZE"));
  Empresa(12, QStringLiteral("DOZE"));
  Estab(11, 1, QStringLiteral("MATRIZ"));
  Estab(12, 1, QStringLiteral("MATRIZ"));
  Con().Executar(QStringLiteral("insert into TIPODOCTO (CODIGOTIPODOCTO, DESCRTIPODOCTO, DIASEMISSAODOCTO, "
                                "DIASVALIDADE) values (5, 'Certidão', 10, 30)"));
  for (int empresa : {11, 12})
    Con().Executar(QStringLiteral("insert into DOCTOSOLIC (CODIGOEMPRESA, CODIGOESTAB, CODIGOTIPODOCTO, "
                                  "DATASOLICDOCTO, SOLICITADO) values (:e, 1, 5, :d, '0')"),
                   QVariantList{empresa, QDate(2026, 12, 1)});
  nDMDBXDataModel().SetExternalVar(QStringLiteral("gCodigoEmpresa"), QStringLiteral("3"));

  std::unique_ptr<TnFrmMenuKorvane> janela = JanelaPrincipal();
  TnFrmMenuKorvane &menu = *janela;
  auto *dm = qobject_cast<TnDMClientDataSet *>(AbrirPeloMenu(menu, QStringLiteral("TnKivDMDoctoSolic")));
  ASSERT_TRUE(dm);
  ASSERT_EQ(G()->DMAtivo(), dm);
  TnClientDataSet *ds = dm->nClientDataSet();
  const int atividade = dm->Atividade();
  const auto trabalhar = [](qint64 ms) {
    nDefinirMilissegundos(nMilissegundos() + ms);
    G()->Contar();
  };
  ASSERT_TRUE(ds->Locate(QStringLiteral("CODIGOEMPRESA"), 11));
  trabalhar(120000);
  EXPECT_EQ(Ms(11, atividade), 120000);
  ASSERT_TRUE(ds->Locate(QStringLiteral("CODIGOEMPRESA"), 12));
  trabalhar(30000);
  EXPECT_EQ(Ms(12, atividade), 30000);
  EXPECT_EQ(Ms(3, atividade), -1) << "nada vai para a empresa selecionada enquanto o registro tem a sua";

  // A new row: the selected company until its own is typed.
  ds->Append();
  trabalhar(1000);
  EXPECT_EQ(Ms(3, atividade), 1000);
  ds->FieldByName(QStringLiteral("CODIGOEMPRESA"))->SetValue(11);
  trabalhar(1000);
  EXPECT_EQ(Ms(11, atividade), 121000);
  ds->Cancel();
  ASSERT_TRUE(menu.FecharForms());

  // A module without companies: the selected one, else 0.
  TnDM outro;
  outro.SetAtividade(atividade);
  Trabalhar(&outro, 5000);
  EXPECT_EQ(Ms(3, atividade), 6000);
  nDMDBXDataModel().LimparVariaveis();
  Trabalhar(&outro, 5000);
  EXPECT_EQ(Ms(0, atividade), 5000);
}

// The default setup of time counting run while "Notas Entrada Escritório"
// is open, from another tab: back on the invoices, their time goes to the
// activity the setup mapped them to.
TEST_P(TempoEmpresaAtividade, AtividadeMapeadaComOFormAberto) {
  std::unique_ptr<TnFrmMenuKorvane> janela = JanelaPrincipal();
  TnFrmMenuKorvane &menu = *janela;
  TnDM *dm = AbrirPeloMenu(menu, QStringLiteral("TnKivDMNotaEntrEscrit"));
  ASSERT_TRUE(dm);
  QWidget *notas = menu.nTabForms()->currentWidget();
  ASSERT_EQ(G()->DMAtivo(), dm);
  nDefinirMilissegundos(nMilissegundos() + 1000);
  G()->Contar();
  EXPECT_EQ(Ms(0, 0), 1000) << "sem mapeamento, a atividade 0";

  // Another tab is the active one while the default setup runs.
  ASSERT_TRUE(AbrirPeloMenu(menu, QStringLiteral("TnKivDMTarefa")));
  ASSERT_NE(G()->DMAtivo(), dm);
  TnKivImportarCustoProdPadrao().ImportarCustoPadrao();
  TnAction *acao = FindActionByClassName(QStringLiteral("TnKivDMNotaEntrEscrit"));
  ASSERT_TRUE(acao);
  const QVariant mapeada = AbrirSQL(QStringLiteral("select CODIGOATIVIDADE from ATIVIDADEOBJETO where "
                                                   "CODIGOMODULO = :m and CODIGOOBJETO = :o"),
                                    TnParams{{QStringLiteral("m"), int(npmnKiv)}, {QStringLiteral("o"), qint64(acao->Hash())}})
                               ->Fields(0)
                               ->Value();
  ASSERT_FALSE(mapeada.isNull());
  ASSERT_NE(mapeada.toInt(), 0);

  menu.nTabForms()->setCurrentWidget(notas);
  ASSERT_EQ(G()->DMAtivo(), dm);
  nDefinirMilissegundos(nMilissegundos() + 120000);
  G()->Contar();
  EXPECT_EQ(Ms(0, mapeada.toInt()), 120000);
  ASSERT_TRUE(menu.FecharForms());
}

// Every registered class whose main action has an activity in
// ATIVIDADEOBJETO: the time of its module, created as the menu opens it,
// goes to that activity.
TEST_P(TempoEmpresaAtividade, CadaClasseNaAtividadeDoSeuObjeto) {
  nTesteInserirDepartamento(1, QStringLiteral("Administrativo"));
  QList<QPair<QString, int>> mapeadas;
  for (const TnClasseRegistrada *c : nClassList()) {
    TnAction *acao = FindActionByClassName(c->Nome);
    if (!acao || !c->Criar)
      continue;
    const int atividade = 100 + int(mapeadas.size());
    nTesteInserirAtividade(atividade, QStringLiteral("Atividade %1").arg(atividade), 1);
    Con().Executar(QStringLiteral("insert into ATIVIDADEOBJETO (CODIGOMODULO, CODIGOOBJETO, CODIGOATIVIDADE) "
                                  "values (:m, :o, :a)"),
                   QVariantList{int(npmnKiv), qint64(acao->Hash()), atividade});
    mapeadas.append({c->Nome, atividade});
  }
  ASSERT_GT(mapeadas.size(), 40);
  QStringList erradas;
  for (const auto &[classe, atividade] : mapeadas) {
    TnPtrTeste<TnDM> dm = nCriarTeste<TnDM>(classe, FindActionByClassName(classe));
    if (!dm) {
      erradas << classe + QStringLiteral(": não criada");
      continue;
    }
    Trabalhar(dm.get(), 2000);
    if (Ms(0, atividade) != 2000) {
      QStringList contadas;
      for (int i = 0; i < G()->GetTempoCount(); ++i)
        if (G()->GetTempos(i).Milissegundos() > 0)
          contadas << QString::number(G()->GetTempos(i).CodigoAtividade());
      erradas << classe + QStringLiteral(": esperada %1, contada em %2").arg(atividade).arg(contadas.join(u','));
    }
    for (int i = 0; i < G()->GetTempoCount(); ++i)
      G()->GetTempos(i).SetMilissegundos(0);
  }
  EXPECT_TRUE(erradas.isEmpty()) << erradas.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Bancos, TempoEmpresaAtividade, ::testing::Values(SQLite, PostgreSQL), nNomeBancoTeste);

} // namespace test_tempo_empresa_atividade
