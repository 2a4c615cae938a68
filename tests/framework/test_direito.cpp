// Users' rights: PegarDireito's answers, the administrator, the rights tree of
// the running module and the right checked when a class is opened.
#include "nAction_U.h"
#include "nConexaoBD_U.h"
#include "nDMConexao_U.h"
#include "nDMDireitoUsuario_U.h"
#include "nDataSet_U.h"
#include "nField_U.h"
#include "nExcecoes_U.h"
#include "nModulo_U.h"
#include "nRegistro_U.h"
#include "nTesteBanco.h"
#include "nUsuario_U.h"
#include "nQuery_U.h"
#include <QSet>

// This file's names, apart from those of the other test files built with it.
namespace test_direito {

namespace {

// Classes as the module libraries register them: a register with a menu
// action that is a right, a process whose action does not control rights, a
// detail register without action, and a data module that declares
// rights-only actions only.
TnAction *NovaAcao(TnActionList *lista, const QString &nome, const QString &caption, TnPerModulo m) {
  auto *a = new TnAction(lista);
  a->SetName(nome);
  a->SetCaption(caption);
  a->SetCategory(QStringLiteral("10 Cadastros\\10 Tarefas"));
  a->SetModulo(m);
  return a;
}

struct TnTesteDMTarefa {
  static void GerarPrincAction(TnActionList *l, const TnOnExecute &, const TnPerModulos &m) {
    for (TnPerModulo mod : m.Lista())
      if (mod == npmnKiv || mod == npmnQev)
        NovaAcao(l, QStringLiteral("actTnTesteDMTarefa"), QStringLiteral("Tarefas"), mod);
  }
};
struct TnTesteDPLivre {
  static void GerarPrincAction(TnActionList *l, const TnOnExecute &, const TnPerModulos &m) {
    if (m.contains(npmnKiv))
      NovaAcao(l, QStringLiteral("actTnTesteDPLivre"), QStringLiteral("Livre"), npmnKiv)
          ->SetControlaDireito(false);
  }
};
struct TnTesteDMDetalhe {};
struct TnTesteDMDireitos {
  static void GerarPrincAction(TnActionList *l, const TnOnExecute &, const TnPerModulos &m) {
    if (!m.contains(npmnKiv))
      return;
    auto *a = NovaAcao(l, QStringLiteral("DireitoTesteCusto"), QStringLiteral("Custos de Outros"), npmnKiv);
    a->SetTag(3);
    a->SetCriarMenu(false);
    a->SetControlaDireito(true);
  }
};
// Serves only another module.
struct TnTesteDMOutroModulo {
  static void GerarPrincAction(TnActionList *l, const TnOnExecute &, const TnPerModulos &m) {
    if (m.contains(npmnQev))
      NovaAcao(l, QStringLiteral("actTnTesteDMOutroModulo"), QStringLiteral("Outro"), npmnQev);
  }
};

// Registers the test classes and the rights hooks for one test; undoes it.
class TnClassesTeste {
public:
  TnClassesTeste() {
    FUnidade = std::make_unique<TnRegistroUnidade>(std::initializer_list<TnClasseRegistrada>{
        nClasse<TnTesteDMTarefa>(QStringLiteral("TnTesteDMTarefa")),
        nClasse<TnTesteDPLivre>(QStringLiteral("TnTesteDPLivre")),
        nClasse<TnTesteDMDetalhe>(QStringLiteral("TnTesteDMDetalhe")),
        nClasse<TnTesteDMDireitos>(QStringLiteral("TnTesteDMDireitos")),
        nClasse<TnTesteDMOutroModulo>(QStringLiteral("TnTesteDMOutroModulo"))});
    auto &ganchos = FOnGerarPrincActionMods();
    FGanchoKiv = ganchos[npmnKiv];
    FGanchoQev = ganchos[npmnQev];
    ganchos[npmnKiv] = [](TnActionList *l) {
      auto *a = new TnAction(l);
      a->SetName(QStringLiteral("AlterarTempoUsoTeste"));
      a->SetCategory(QStringLiteral("02 Movimentos\\25 Custos e Produtividade\\Tempo Uso"));
      a->SetTag(3);
      a->SetCriarMenu(false);
      a->SetControlaDireito(true);
      // Not a right: must stay out of the tree.
      auto *b = new TnAction(l);
      b->SetName(QStringLiteral("SemControleTeste"));
      b->SetControlaDireito(false);
    };
    ganchos[npmnQev] = [](TnActionList *l) {
      auto *a = new TnAction(l);
      a->SetName(QStringLiteral("DireitoDeOutroModulo"));
      a->SetTag(3);
      a->SetControlaDireito(true);
    };
  }
  ~TnClassesTeste() {
    auto &ganchos = FOnGerarPrincActionMods();
    ganchos[npmnKiv] = FGanchoKiv;
    ganchos[npmnQev] = FGanchoQev;
    DefinirModuloAtual(npmnKiv);
  }

private:
  std::unique_ptr<TnRegistroUnidade> FUnidade;
  TnGerarActionMod FGanchoKiv, FGanchoQev;
};

QSet<QString> Nomes(const TnActionList &l) {
  QSet<QString> s;
  for (TnAction *a : l)
    s.insert(a->Name());
  return s;
}

class Direito : public TnTesteBanco {
protected:
  bool ConverterEsquema() const override { return true; }
  void SetUp() override {
    TnTesteBanco::SetUp();
    if (IsSkipped() || HasFailure())
      return;
    FIteracoesAntes = nIteracoesSenha();
    nDefinirIteracoesSenha(nIteracoesSenhaMinimo);
    // 1 administrator; 2 and 3 ordinary users.
    nCriarPrimeiroUsuario(QStringLiteral("Admin"), QStringLiteral("senha-admin"));
    for (int c : {2, 3}) {
      nDMConexao().nSQLConnection().Executar(
          QStringLiteral("insert into USUARIO (CODIGOUSUARIO, NOMEUSUARIO, ADMINISTRADOR) values (:c, :n, 0)"),
          QVariantList{c, QStringLiteral("Usuario%1").arg(c)});
      nDefinirSenha(c, QStringLiteral("senha-%1").arg(c));
    }
  }
  void TearDown() override {
    if (FIteracoesAntes > 0)
      nDefinirIteracoesSenha(FIteracoesAntes);
    TnTesteBanco::TearDown();
  }
  static void Entrar(int codigo) {
    const QString nome = codigo == 1 ? QStringLiteral("Admin") : QStringLiteral("Usuario%1").arg(codigo);
    const QString senha = codigo == 1 ? QStringLiteral("senha-admin") : QStringLiteral("senha-%1").arg(codigo);
    ASSERT_EQ(nFazerLogin(nome, senha), codigo);
  }
  int FIteracoesAntes = 0;
};

} // namespace

TEST_P(Direito, PegarDireitoConcedidoNegadoEAdministrador) {
  const QString tarefa = QStringLiteral("actTnKivDMTarefa");
  const QString tempo = QStringLiteral("AlterarTempoUsoOutroUsuario");

  // Nobody logged in: refused.
  EXPECT_EQ(nDMDireitoUsuario().PegarDireito(tarefa), 2);

  Entrar(2);
  EXPECT_EQ(nDMDireitoUsuario().PegarDireito(tarefa), 2);
  nDMDireitoUsuario().ConcederDireito(2, tarefa);
  nDMDireitoUsuario().ConcederDireito(2, tarefa); // twice: one grant
  EXPECT_EQ(nDMDireitoUsuario().PegarDireito(tarefa), 56);
  EXPECT_EQ(nDMDireitoUsuario().PegarDireito(QStringLiteral("ACTTNKIVDMTAREFA")), 56);
  EXPECT_EQ(nDMDireitoUsuario().PegarDireito(tempo), 2);
  EXPECT_EQ(nDMDireitoUsuario().PegarDireito(QString()), 2);
  // A name that only starts like a granted one is another right.
  EXPECT_EQ(nDMDireitoUsuario().PegarDireito(QStringLiteral("actTnKivDMTarefaMovim")), 2);

  // Another user does not get user 2's rights.
  Entrar(3);
  EXPECT_EQ(nDMDireitoUsuario().PegarDireito(tarefa), 2);

  // The administrator has every right, granted or not.
  Entrar(1);
  EXPECT_EQ(nDMDireitoUsuario().PegarDireito(tarefa), 56);
  EXPECT_EQ(nDMDireitoUsuario().PegarDireito(tempo), 56);

  // One revocation removes the right, whatever the case of its name.
  nDMDireitoUsuario().RevogarDireito(2, QStringLiteral("acttnkivdmtarefa"));
  Entrar(2);
  EXPECT_EQ(nDMDireitoUsuario().PegarDireito(tarefa), 2);
  nDMDireitoUsuario().RevogarDireito(2, tarefa); // nothing left to revoke

  // Refused grants leave nothing behind.
  EXPECT_THROW(nDMDireitoUsuario().ConcederDireito(99, tarefa), EnErro);
  EXPECT_THROW(nDMDireitoUsuario().ConcederDireito(2, QStringLiteral("  ")), EnErro);
  EXPECT_THROW(nDMDireitoUsuario().ConcederDireito(2, QString(101, QLatin1Char('x'))), EnErro);
  auto r = nAbrir(nDMConexao().nSQLConnection(), QStringLiteral("select count(*) from NDIREITOUSUARIO"));
  EXPECT_EQ(r->Fields(0)->AsInteger(), 0);
}

TEST_P(Direito, AbrirClasseConfereODireitoDaSuaAcao) {
  TnClassesTeste classes;
  Entrar(2);
  EXPECT_FALSE(nPodeAbrirClasse(QStringLiteral("TnTesteDMTarefa")));
  try {
    nVerificarAbrirClasse(QStringLiteral("TnTesteDMTarefa"));
    ADD_FAILURE() << "abriu sem direito";
  } catch (const EnErro &e) {
    EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("Tarefas"))) << e.Mensagem().toStdString();
  }
  // The same answer for the menu action itself.
  TnActionList menu;
  TnTesteDMTarefa::GerarPrincAction(&menu, {}, TnPerModulos{npmnKiv});
  ASSERT_EQ(menu.Count(), 1);
  EXPECT_FALSE(nPodeAbrirClasse(*menu.Action(0)));

  // Classes that declare no right may be opened; unknown classes may not.
  EXPECT_TRUE(nPodeAbrirClasse(QStringLiteral("TnTesteDPLivre")));
  EXPECT_TRUE(nPodeAbrirClasse(QStringLiteral("TnTesteDMDetalhe")));
  EXPECT_FALSE(nPodeAbrirClasse(QStringLiteral("TnTesteDMNaoRegistrado")));
  EXPECT_THROW(nVerificarAbrirClasse(QStringLiteral("TnTesteDMNaoRegistrado")), EnErro);

  nDMDireitoUsuario().ConcederDireito(2, QStringLiteral("actTnTesteDMTarefa"));
  EXPECT_TRUE(nPodeAbrirClasse(QStringLiteral("tntestedmtarefa")));
  EXPECT_TRUE(nPodeAbrirClasse(*menu.Action(0)));
  EXPECT_NO_THROW(nVerificarAbrirClasse(QStringLiteral("TnTesteDMTarefa")));

  // The administrator opens it without a grant.
  Entrar(3);
  EXPECT_FALSE(nPodeAbrirClasse(QStringLiteral("TnTesteDMTarefa")));
  Entrar(1);
  EXPECT_TRUE(nPodeAbrirClasse(QStringLiteral("TnTesteDMTarefa")));
}

KIV_TESTE_BANCOS(Direito);

TEST(DireitoArvore, SoDireitosDoModuloQueRoda) {
  TnClassesTeste classes;
  const struct {
    TnPerModulo modulo;
    QSet<QString> esperados;
  } casos[] = {
      {npmnKiv,
       {QStringLiteral("actTnTesteDMTarefa"), QStringLiteral("DireitoTesteCusto"),
        QStringLiteral("AlterarTempoUsoTeste")}},
      {npmnQev, {QStringLiteral("actTnTesteDMTarefa"), QStringLiteral("actTnTesteDMOutroModulo"),
                 QStringLiteral("DireitoDeOutroModulo")}},
      {npmnBux, {}},
  };
  for (const auto &c : casos) {
    SCOPED_TRACE(nNomePerModulo(c.modulo).toStdString());
    DefinirModuloAtual(c.modulo);
    TnActionList lista;
    // An action already in the list stays, whether or not it is a right.
    auto *previa = new TnAction(&lista);
    previa->SetName(QStringLiteral("JaNaLista"));
    previa->SetControlaDireito(false);
    nMontarArvoreDireitos(lista);
    QSet<QString> esperados = c.esperados;
    esperados.insert(QStringLiteral("JaNaLista"));
    EXPECT_EQ(Nomes(lista), esperados);
    EXPECT_EQ(lista.Count(), esperados.size());
    for (TnAction *a : lista) {
      if (a != previa) {
        EXPECT_TRUE(a->ControlaDireito()) << a->Name().toStdString();
      }
    }
  }
}

} // namespace test_direito
