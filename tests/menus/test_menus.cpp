// The menus of every library the program loads, checked as a whole: every
// module named is known, every action has a category and opens a registered
// class, and no shortcut serves two classes in one module's main menu.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHash>
#include <QStringList>
#include <array>
#include <map>

#include "nAction_U.h"
#include "nRegistro_U.h"

// This file's names, apart from those of the other test files built with it.
namespace test_menus {

namespace {

// Pairs of classes that the system itself gives the same shortcut in one
// module's main menu, each with its reason. None today: where one shortcut
// is given twice, it is to one class for two modules, or to a register and
// the same register's form menu.
struct TnAtalhoRepetido {
  const char *ClasseA;
  const char *ClasseB;
  const char *Motivo;
};
constexpr std::array<TnAtalhoRepetido, 0> AtalhosRepetidosConhecidos{};

bool Conhecido(const QString &a, const QString &b) {
  for (const TnAtalhoRepetido &r : AtalhosRepetidosConhecidos) {
    const QString x = QString::fromLatin1(r.ClasseA), y = QString::fromLatin1(r.ClasseB);
    if ((a == x && b == y) || (a == y && b == x))
      return true;
  }
  return false;
}

bool ModuloConhecido(int modulo) {
  const QString nome = nNomePerModulo(modulo);
  return !nome.isEmpty() && !nPerModuloReservado(modulo);
}

QString Classe(const TnAction *a) { return a->Name().mid(3); }

// The shortcuts given to more than one class in the main menu of `modulo`,
// as "shortcut: class, class", known exceptions left out.
QStringList AtalhosRepetidos(TnPerModulo modulo) {
  TnActionList lista;
  for (const TnClasseRegistrada *c : nClassList())
    c->GerarPrincAction(&lista, {}, TnPerModulos{modulo});
  std::map<int, QStringList> porAtalho;
  for (const TnAction *a : lista)
    if (a->ShortCut() != 0 && a->CriarMenu() && a->Tag() != 3 && a->Modulo() == modulo)
      porAtalho[a->ShortCut()] << Classe(a);
  QStringList repetidos;
  for (const auto &[atalho, classes] : porAtalho)
    for (int i = 0; i < classes.size(); ++i)
      for (int j = i + 1; j < classes.size(); ++j)
        if (classes[i] != classes[j] && !Conhecido(classes[i], classes[j]))
          repetidos << nShortCutParaKeySequence(atalho).toString() + QStringLiteral(": ") + classes[i] +
                           QStringLiteral(", ") + classes[j];
  return repetidos;
}

TnPerModulos TodosOsModulos() {
  TnPerModulos todos;
  for (int m = FnPerModuloLow; m <= FnPerModuloHigh; ++m)
    todos.insert(static_cast<TnPerModulo>(m));
  return todos;
}

} // namespace

TEST(MenusDoRegistro, AcoesDeTodasAsClassesCarregadas) {
  // The libraries of the program are all loaded: their classes are here.
  for (const char *classe : {"TnQevDMEmpresa", "TnKivDMTarefa", "TnKivDMCfgEmpresaKiv", "TnKivDMDepartamentoEscrit"})
    ASSERT_NE(nFindClass(QString::fromLatin1(classe)), nullptr) << classe;
  int acoes = 0;
  for (const TnClasseRegistrada *c : nClassList()) {
    SCOPED_TRACE(c->Nome.toStdString());
    for (const TnMenuEntrada &e : c->EntradasMenu) {
      if (e.Modulo) {
        EXPECT_TRUE(ModuloConhecido(*e.Modulo)) << int(*e.Modulo);
      }
      for (TnPerModulo m : e.OuPara)
        EXPECT_TRUE(ModuloConhecido(m)) << int(m);
      for (TnPerModulo m : e.SenaoCom)
        EXPECT_TRUE(ModuloConhecido(m)) << int(m);
      // An entry shown in the menu or the rights tree sits under a category;
      // one that is neither (a class opened only by name) may have none.
      if (e.CriarMenu || e.ControlaDireito) {
        EXPECT_FALSE(e.Categoria.trimmed().isEmpty());
      }
      if (e.MenuForm && !e.CategoriaForm.isEmpty()) {
        EXPECT_FALSE(e.CategoriaForm.trimmed().isEmpty());
      }
    }
    TnActionList lista;
    c->GerarPrincAction(&lista, {}, TodosOsModulos());
    for (const TnAction *a : lista) {
      ++acoes;
      EXPECT_TRUE(ModuloConhecido(a->Modulo())) << a->Name().toStdString() << " " << int(a->Modulo());
      if (a->CriarMenu() || a->ControlaDireito()) {
        EXPECT_FALSE(a->Category().trimmed().isEmpty()) << a->Name().toStdString();
      }
      // A rights-only action (tag 3, no menu entry) is named by its right;
      // every other action opens its class.
      if (a->Tag() == 3 && !a->CriarMenu()) {
        EXPECT_TRUE(a->ControlaDireito()) << a->Name().toStdString();
        continue;
      }
      EXPECT_TRUE(a->Name().startsWith(QLatin1String("act"))) << a->Name().toStdString();
      EXPECT_NE(nFindClass(Classe(a)), nullptr) << a->Name().toStdString();
    }
  }
  EXPECT_GT(acoes, 0);
}

TEST(MenusDoRegistro, NenhumAtalhoRepetidoNoMenuDeUmModulo) {
  for (int m = FnPerModuloLow; m <= FnPerModuloHigh; ++m) {
    if (!ModuloConhecido(m))
      continue;
    const QStringList repetidos = AtalhosRepetidos(static_cast<TnPerModulo>(m));
    EXPECT_TRUE(repetidos.isEmpty()) << nNomePerModulo(m).toStdString() << ": "
                                     << repetidos.join(QStringLiteral("; ")).toStdString();
  }
}

// The check finds a shortcut that a second class of the module is given.
TEST(MenusDoRegistro, AtalhoDadoADuasClassesEAcusado) {
  TnClasseRegistrada outra;
  outra.Nome = QStringLiteral("TnTesteAtalhoRepetido");
  outra.EntradasMenu = {{.Modulo = npmnKiv,
                         .Caption = QStringLiteral("Outra"),
                         .Categoria = QStringLiteral("90 Testes"),
                         .ShortCut = scShift + scCtrl + 'T'}};
  TnRegistroUnidade extra{outra};
  const QStringList repetidos = AtalhosRepetidos(npmnKiv);
  ASSERT_EQ(repetidos.size(), 1);
  EXPECT_TRUE(repetidos[0].contains(QStringLiteral("TnKivDMTarefa"))) << repetidos[0].toStdString();
  EXPECT_TRUE(repetidos[0].contains(QStringLiteral("TnTesteAtalhoRepetido"))) << repetidos[0].toStdString();
  EXPECT_TRUE(AtalhosRepetidos(npmnQev).isEmpty());
}

// Listing every program object (one module at a time, a list of its own, no
// handler) makes each class only create its actions in that list, for that
// module, with texts of their own.
TEST(MenusDoRegistro, GerarPrincActionPorModuloSoCriaAcoes) {
  const int janelas = QApplication::topLevelWidgets().size();
  int acoes = 0;
  for (int m = FnPerModuloLow; m <= FnPerModuloHigh; ++m) {
    const auto modulo = static_cast<TnPerModulo>(m);
    TnActionList lista;
    for (const TnClasseRegistrada *c : nClassList()) {
      const int antes = lista.Count();
      ASSERT_NO_THROW(c->GerarPrincAction(&lista, {}, TnPerModulos{modulo})) << c->Nome.toStdString();
      for (int i = antes; i < lista.Count(); ++i) {
        EXPECT_EQ(lista.Action(i)->Modulo(), modulo) << lista.Action(i)->Name().toStdString();
        EXPECT_FALSE(lista.Action(i)->OnExecute()) << lista.Action(i)->Name().toStdString();
      }
    }
    acoes += lista.Count();
    EXPECT_EQ(lista.children().size(), lista.Count()) << m;
  }
  EXPECT_GT(acoes, 0);
  EXPECT_EQ(QApplication::topLevelWidgets().size(), janelas);
}

} // namespace test_menus
