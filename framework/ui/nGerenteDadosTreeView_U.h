#pragma once
// The tree manager: the tree of program objects (nArvoreAcoes_U) of an action
// list, shown on a form with the columns "Atividade" and "Tipo Formulário",
// whose combos list the values the owner supplies. Without a form it builds
// the tree only, for a job or a test.
#include "nArvoreAcoes_U.h"
#include <QObject>
#include <QStringList>
#include <functional>

class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

// The owner's lines of a combo ("code - description") and the text that
// separates the code from the description (" - ").
using TnPegarItensCombo = std::function<void(QStringList &linhas, QString &separador)>;
using TnMudarNo = std::function<void(TnNoArvore *no)>;

class TnGerenteDadosTreeView : public QObject {
  Q_OBJECT
public:
  explicit TnGerenteDadosTreeView(QObject *owner = nullptr);
  ~TnGerenteDadosTreeView() override;

  void SetnActionList(TnActionList *lista) { FActionList = lista; }
  TnActionList *GetnActionList() const { return FActionList; }

  // The owner's lines of the activity and form-type combos.
  TnPegarItensCombo OnPegarAtividades;
  TnPegarItensCombo OnPegarTiposForm;

  // Builds the tree of the action list; with a form, also the tree view on it
  // (filling it) with its two value columns.
  void CriarControles(QWidget *form, QObject *owner);
  TnArvoreAcoes &Arvore() { return FArvore; }
  QTreeWidget *TreeView() const { return FTree; }

  // The combo items of a column (1 activity, 2 form type): the empty "none"
  // item first, then the owner's lines in the owner's order; with their codes.
  QStringList ItensCombo(int coluna) const;
  QList<int> CodigosCombo(int coluna) const;

  // Sets a node's values as its combos do (and shows them).
  void SetarValores(TnNoArvore *no, int atividade, int tipoForm);
  // Gives a node without data its folder image and selected-image indexes.
  void SetarPegar(TnNoArvore *no);

  // The current node and its change handler.
  TnNoArvore *NoAtual() const;
  void SetNoAtual(TnNoArvore *no);
  const TnMudarNo &OnMudarNo() const { return FOnMudarNo; }
  void SetOnMudarNo(TnMudarNo handler) { FOnMudarNo = std::move(handler); }
  // Calls the change handler with the current node, when there is one.
  void MudarNo();

  // The text a column shows for a value ("" for none).
  QString TextoValor(int coluna, int valor) const;
  static TnNoArvore *NoDoItem(QTreeWidgetItem *item);

private:
  void CarregarItens();
  void MostrarValores(TnNoArvore *no);
  TnActionList *FActionList = nullptr;
  TnArvoreAcoes FArvore;
  QTreeWidget *FTree = nullptr;
  TnMudarNo FOnMudarNo;
  TnNoArvore *FNoAtual = nullptr; // without a form
  QStringList FItens[2];
  QList<int> FCodigos[2];
};
