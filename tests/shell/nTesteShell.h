#pragma once
// Support of the shell tests: classes registered for one test, each creating
// one menu action, and a stand-in for the opening of classes.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "nExecutarProjeto_U.h"

class TnDM;

struct TnAcaoTeste {
  TnAcaoTeste(QString classe, QString caption, QString categoria, std::optional<int> ordem = std::nullopt,
              bool separador = false, bool criarMenu = true)
      : Classe(std::move(classe)), Caption(std::move(caption)), Categoria(std::move(categoria)), Ordem(ordem),
        Separador(separador), CriarMenu(criarMenu) {}
  QString Classe;
  QString Caption;
  QString Categoria;
  std::optional<int> Ordem;
  bool Separador = false;
  bool CriarMenu = true;
  bool ControlaDireito = true;
  // Creates the class's data module (empty: not a data module).
  std::function<TnDM *()> Criar;
};

// Registers the classes on construction and unregisters them on destruction.
class TnClassesTeste {
public:
  explicit TnClassesTeste(const QList<TnAcaoTeste> &acoes);
  // Classes given by name only: caption = name, category "10 Testes".
  explicit TnClassesTeste(const QStringList &classes);
  ~TnClassesTeste();
  TnClassesTeste(const TnClassesTeste &) = delete;
  TnClassesTeste &operator=(const TnClassesTeste &) = delete;

private:
  QStringList FRegistradas;
};

// Replaces nAbrirClasse for one test: records the classes asked and answers
// with `resposta` (nullptr by default); puts the previous one back.
class TnAbrirClasseTeste {
public:
  explicit TnAbrirClasseTeste(std::function<QWidget *(const QString &)> resposta = {});
  ~TnAbrirClasseTeste();
  QStringList Pedidas;

private:
  TnAbrirClasse FAnterior;
};
