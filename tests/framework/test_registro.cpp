// Class registry: registration order, the per-unit guard, creation by name
// and the per-module rights hooks.
#include <gtest/gtest.h>

#include "nAction_U.h"
#include "nDM_U.h"
#include "nExcecoes_U.h"
#include "nRegistro_U.h"

// This file's names, apart from those of the other test files built with it.
namespace test_registro {

namespace {

// Counts the registered entries whose name matches case-insensitively. The tests expect 1 to show
// that a name is listed at most once, whatever its spelling.
int Ocorrencias(const QString &nome) {
  int n = 0;
  for (const TnClasseRegistrada *c : nClassList())
    n += c->Nome.compare(nome, Qt::CaseInsensitive) == 0;
  return n;
}

TnClasseRegistrada Classe(const QString &nome) {
  TnClasseRegistrada c;
  c.Nome = nome;
  return c;
}

// Supplies every static hook that nClasse picks up by name. GerarPrincAction adds one action per
// module, owned by the given list. The test gets npmnQev before npmnKiv even though it passes them
// the other way round, so Lista() yields the modules in ordinal order.
struct TnClasseCompleta {
  static void GerarPrincAction(TnActionList *lista, const TnOnExecute &, const TnPerModulos &modulos) {
    for (TnPerModulo m : modulos.Lista()) {
      auto *a = new TnAction(lista);
      a->SetName(QStringLiteral("actTnClasseCompleta"));
      a->SetModulo(m);
    }
  }
  static QString PegarVerificaSelecao() { return QStringLiteral("Data_MAIORIGUAL;Data_MENORIGUAL"); }
  static TnTipoObjeto PegarTipoObjeto() { return ntoConsulta; }
  static bool PodeExecutarEmJob() { return false; }
  static bool ExecucaoExclusiva() { return true; }
};
// Has no hooks, so every operation falls back to its default: ntoDesconhecido, an empty selection
// check, job allowed, not exclusive, and no actions generated.
struct TnClasseVazia {};

// Counts the DataModuleCreate calls, so a test can show that creation through the registry runs it
// exactly once.
class TnRegDMTeste : public TnDM {
public:
  using TnDM::TnDM;
  void DataModuleCreate() override { ++Criacoes; }
  int Criacoes = 0;
  static TnTipoObjeto PegarTipoObjeto() { return ntoCadastro; }
};

} // namespace

TEST(Registro, UnidadeIniciadaDuasVezesRegistraUmaVez) {
  {
    TnRegistroUnidade unidade{Classe(QStringLiteral("TnRegUnidadeA")), Classe(QStringLiteral("TnRegUnidadeB"))};
    // Constructing the unit already initializes it once and registers both classes.
    EXPECT_EQ(unidade.Contador(), 1);
    unidade.Inicializar();
    // A second Inicializar only raises the counter. The occurrence checks below show that nothing
    // was registered twice.
    EXPECT_EQ(unidade.Contador(), 2);
    EXPECT_EQ(Ocorrencias(QStringLiteral("TnRegUnidadeA")), 1);
    EXPECT_EQ(Ocorrencias(QStringLiteral("TnRegUnidadeB")), 1);

    unidade.Finalizar(); // undoes the second initialization only
    EXPECT_NE(nFindClass(QStringLiteral("TnRegUnidadeA")), nullptr);
    unidade.Finalizar();
    EXPECT_EQ(nFindClass(QStringLiteral("TnRegUnidadeA")), nullptr);
    EXPECT_EQ(nFindClass(QStringLiteral("TnRegUnidadeB")), nullptr);
    // The counter does not go below zero, and there is nothing left to unregister.
    unidade.Finalizar(); // nothing left to undo
    EXPECT_EQ(unidade.Contador(), 0);

    // After a full finalization, initializing again registers again. The end of the scope must
    // then remove the class, which the last check confirms.
    unidade.Inicializar();
    EXPECT_NE(nFindClass(QStringLiteral("TnRegUnidadeB")), nullptr);
  }
  // The unit's end (the library's unloading) unregisters.
  EXPECT_EQ(nFindClass(QStringLiteral("TnRegUnidadeB")), nullptr);
}

TEST(Registro, NomeRepetidoRecusadoSemRemoverOOriginal) {
  TnRegistroUnidade original{Classe(QStringLiteral("TnRegRepetida"))};
  {
    // Differs from the original only in case, so it is refused. When this unit is destroyed it
    // must not unregister the original, as the check after the block shows.
    TnRegistroUnidade outra{Classe(QStringLiteral("TNREGREPETIDA"))};
    EXPECT_EQ(Ocorrencias(QStringLiteral("TnRegRepetida")), 1);
    // Lookup ignores case but returns the name as it was first registered.
    EXPECT_EQ(nFindClass(QStringLiteral("tnregrepetida"))->Nome, QStringLiteral("TnRegRepetida"));
  }
  EXPECT_NE(nFindClass(QStringLiteral("TnRegRepetida")), nullptr);
  // An empty name is refused, and unregistering a name that was never registered reports false.
  EXPECT_FALSE(nRegisterClass(Classe(QString())));
  EXPECT_FALSE(nUnRegisterClass(QStringLiteral("TnRegNuncaRegistrada")));
}

TEST(Registro, ListaNaOrdemDeRegistro) {
  const QStringList nomes{QStringLiteral("TnRegOrdemC"), QStringLiteral("TnRegOrdemA"), QStringLiteral("TnRegOrdemB")};
  for (const QString &n : nomes)
    ASSERT_TRUE(nRegisterClass(Classe(n)));
  // Unregistering matches the name case-insensitively, and removing the middle entry leaves the
  // others in registration order, not alphabetical order.
  ASSERT_TRUE(nUnRegisterClass(QStringLiteral("tnregordema")));

  QStringList vistos;
  for (const TnClasseRegistrada *c : nClassList())
    if (c->Nome.startsWith(QStringLiteral("TnRegOrdem")))
      vistos << c->Nome;
  EXPECT_EQ(vistos, (QStringList{QStringLiteral("TnRegOrdemC"), QStringLiteral("TnRegOrdemB")}));
  // These classes were registered directly rather than through a unit, so nothing removes them at
  // scope end. They are removed here so they don't leak into other tests.
  nUnRegisterClass(QStringLiteral("TnRegOrdemC"));
  nUnRegisterClass(QStringLiteral("TnRegOrdemB"));
}

TEST(Registro, CriarDM) {
  EXPECT_EQ(CriarDM(QStringLiteral("TnClasseNaoRegistrada")), nullptr);

  // A registered class that is not a data module is not created either.
  TnRegistroUnidade semFabrica{Classe(QStringLiteral("TnRegSemFabrica"))};
  EXPECT_EQ(CriarDM(QStringLiteral("TnRegSemFabrica")), nullptr);

  // The factory runs with the action and the text in the creation context.
  int chamadas = 0;
  TnContextoCriacao visto;
  TnClasseRegistrada c = Classe(QStringLiteral("TnRegComFabrica"));
  // The factory copies the creation context while it runs. It returns null, so nothing is created
  // that would have to be freed.
  c.Criar = [&]() -> TnDM * {
    ++chamadas;
    if (const TnContextoCriacao *ctx = nContextoCriacao())
      visto = *ctx;
    return nullptr;
  };
  TnRegistroUnidade comFabrica{c};
  TnAction acao;
  CriarDM(QStringLiteral("tnregcomfabrica"), &acao, QStringLiteral("Importacao"));
  EXPECT_EQ(chamadas, 1);
  EXPECT_EQ(visto.Classe, QStringLiteral("TnRegComFabrica"));
  EXPECT_EQ(visto.Acao, &acao);
  EXPECT_EQ(visto.Texto, QStringLiteral("Importacao"));
  // The context exists only during the factory call and is cleared once CriarDM returns.
  EXPECT_EQ(nContextoCriacao(), nullptr);
}

TEST(Registro, CriarDMDeModuloDeDados) {
  // For a TnDM subclass, nClasse supplies a factory and takes the object type from the class's
  // static PegarTipoObjeto.
  TnRegistroUnidade unidade{nClasse<TnRegDMTeste>(QStringLiteral("TnRegDMTeste"))};
  EXPECT_EQ(nFindClass(QStringLiteral("TnRegDMTeste"))->PegarTipoObjeto(), ntoCadastro);
  TnAction acao;
  // CriarDM passes the action and the text on to the module it creates, which the getters below
  // read back.
  const TnPtrDM<> dm = CriarDM(QStringLiteral("TnRegDMTeste"), &acao, QStringLiteral("Importacao"));
  auto *teste = dynamic_cast<TnRegDMTeste *>(dm.get());
  ASSERT_NE(teste, nullptr);
  EXPECT_EQ(teste->Criacoes, 1); // DataModuleCreate ran once, before CriarDM returned
  EXPECT_EQ(dm->NomeClasse(), QStringLiteral("TnRegDMTeste"));
  EXPECT_EQ(dm->Action(), &acao);
  EXPECT_EQ(dm->Texto(), QStringLiteral("Importacao"));
}

TEST(Registro, OperacoesDeClassePorNome) {
  TnRegistroUnidade unidade{nClasse<TnClasseCompleta>(QStringLiteral("TnClasseCompleta")),
                            nClasse<TnClasseVazia>(QStringLiteral("TnClasseVazia"))};
  const TnClasseRegistrada *completa = nFindClass(QStringLiteral("TnClasseCompleta"));
  const TnClasseRegistrada *vazia = nFindClass(QStringLiteral("TnClasseVazia"));
  ASSERT_NE(completa, nullptr);
  ASSERT_NE(vazia, nullptr);

  EXPECT_EQ(completa->PegarTipoObjeto(), ntoConsulta);
  EXPECT_EQ(completa->PegarVerificaSelecao(), QStringLiteral("Data_MAIORIGUAL;Data_MENORIGUAL"));
  TnActionList lista;
  completa->GerarPrincAction(&lista, {}, TnPerModulos{npmnKiv, npmnQev});
  ASSERT_EQ(lista.Count(), 2);
  EXPECT_EQ(lista.Action(0)->Modulo(), npmnQev); // ordinal order
  EXPECT_EQ(lista.Action(1)->Modulo(), npmnKiv);
  EXPECT_FALSE(completa->PodeExecutarEmJob());
  EXPECT_TRUE(completa->ExecucaoExclusiva());

  EXPECT_EQ(vazia->PegarTipoObjeto(), ntoDesconhecido);
  EXPECT_TRUE(vazia->PegarVerificaSelecao().isEmpty());
  EXPECT_TRUE(vazia->PodeExecutarEmJob());
  EXPECT_FALSE(vazia->ExecucaoExclusiva());
  // The empty class's GerarPrincAction adds nothing, so the list keeps the two actions it already
  // had.
  vazia->GerarPrincAction(&lista, {}, TnPerModulos{npmnKiv});
  EXPECT_EQ(lista.Count(), 2);
}

TEST(Registro, FormulariosSemGanchoRecusados) {
  // The form operations throw when no form hook is set, while AtualizarDM simply does nothing.
  EXPECT_THROW(CriarForm(QStringLiteral("TnKivDMTarefa"), nullptr), EnErro);
  EXPECT_THROW(ShowForm(QStringLiteral("TnKivDMTarefa"), nullptr, 0), EnErro);
  EXPECT_NO_THROW(AtualizarDM(QStringLiteral("TnKivDMTarefa")));
}

TEST(Registro, DireitosChamamSoOGanchoDoModulo) {
  int chamadasKiv = 0;
  TnActionList *recebida = nullptr;
  FOnGerarPrincActionMods()[npmnKiv] = [&](TnActionList *lista) {
    ++chamadasKiv;
    recebida = lista;
  };
  TnActionList lista;
  // Modules that have no hook stored run nothing.
  GerarDireitosModulo(npmnQev, &lista);
  GerarDireitosModulo(npmnXWB, &lista);
  EXPECT_EQ(chamadasKiv, 0);
  GerarDireitosModulo(npmnKiv, &lista);
  EXPECT_EQ(chamadasKiv, 1);
  EXPECT_EQ(recebida, &lista);
  // A value past the last module is ignored without calling any hook.
  GerarDireitosModulo(static_cast<TnPerModulo>(nQtdePerModulo), &lista); // outside the enumeration
  EXPECT_EQ(chamadasKiv, 1);
  FOnGerarPrincActionMods()[npmnKiv] = nullptr;
}

} // namespace test_registro
