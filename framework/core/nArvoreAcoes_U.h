#pragma once
// The tree of program objects: modules, menu folders and the actions under
// them, with the values the user gives each object (an activity and, for
// some, a form type). The tree manager of the forms (ui) shows it; a job or a
// test builds, walks and edits it without a form.
#include "nTipos_U.h"
#include <QHash>
#include <QString>
#include <QStringView>
#include <utility>
#include <memory>
#include <vector>

class TnAction;
class TnActionList;

// The tag given to the actions of each kind of object (TnTipoObjeto, 0..6);
// the process that lists the objects fills it. The tag chooses a node's data
// kind: 5 two values (TnDadosDirWordDuplo), any other one value.
extern int TIPO_OBJETO_TO_TIPO_CTRL[7];
constexpr int nTagDoisValores = 5;

// Value meaning "none".
constexpr int nValorNenhum = -1;
// Form type of a node that has no form-type value.
constexpr int nSemTipoForm = -2;

// Data of an object's node: its action and one value (the activity).
class TnDadosDir {
public:
  explicit TnDadosDir(TnAction *acao) : FAction(acao) {}
  virtual ~TnDadosDir() = default;
  TnAction *Action() const { return FAction; }
  int Atividade() const { return FAtividade; }
  void SetAtividade(int valor) { FAtividade = valor < 0 ? nValorNenhum : valor; }
  virtual bool DoisValores() const { return false; }
  // nSemTipoForm for a one-value node.
  virtual int TipoForm() const { return nSemTipoForm; }
  virtual void SetTipoForm(int) {}

private:
  TnAction *FAction;
  int FAtividade = nValorNenhum;
};

// Two values: activity and form type.
class TnDadosDirWordDuplo : public TnDadosDir {
public:
  using TnDadosDir::TnDadosDir;
  bool DoisValores() const override { return true; }
  int TipoForm() const override { return FTipoForm; }
  void SetTipoForm(int valor) override { FTipoForm = valor < 0 ? nValorNenhum : valor; }

private:
  int FTipoForm = nValorNenhum;
};

// A node: a module (top level), a menu folder or an object (with data).
class TnNoArvore {
public:
  const QString &Texto() const { return FTexto; }
  TnNoArvore *Pai() const { return FPai; }
  int Count() const { return static_cast<int>(FFilhos.size()); }
  TnNoArvore *Filho(int i) const { return FFilhos.at(static_cast<std::size_t>(i)).get(); }
  bool TemFilhos() const { return !FFilhos.empty(); }
  // Null for a module or folder node.
  TnDadosDir *Dados() const { return FDados.get(); }
  // The folder's order (the leading two digits of its level); -1 when none.
  int Ordem() const { return FOrdem; }
  int ImageIndex() const { return FImageIndex; }
  int SelectedIndex() const { return FSelectedIndex; }
  void SetImagens(int imagem, int selecionada) {
    FImageIndex = imagem;
    FSelectedIndex = selecionada;
  }
  // The widget item that shows the node, when a form shows the tree.
  void *Item = nullptr;

private:
  friend class TnArvoreAcoes;
  QString FTexto;
  TnNoArvore *FPai = nullptr;
  std::vector<std::unique_ptr<TnNoArvore>> FFilhos;
  std::unique_ptr<TnDadosDir> FDados;
  int FOrdem = -1;
  int FImageIndex = -1;
  int FSelectedIndex = -1;
};

// Builds the tree of an action list. Each action's Category is its path:
// the first level is the module's display text (STR_nPerModulo), each further
// level a folder (empty levels skipped; a leading two-digit order and a blank
// are dropped from the text and order the folders, those without one after
// them, then the text does); the
// action is a leaf under its last folder, shown by its caption. Modules come
// in their enumeration's order; folders before objects; objects in the
// list's order.
class TnArvoreAcoes {
public:
  TnArvoreAcoes() = default;
  TnArvoreAcoes(const TnArvoreAcoes &) = delete;
  TnArvoreAcoes &operator=(const TnArvoreAcoes &) = delete;

  void Construir(const TnActionList *lista);
  void Limpar();
  int Count() const { return static_cast<int>(FRaizes.size()); }
  TnNoArvore *Raiz(int i) const { return FRaizes.at(static_cast<std::size_t>(i)).get(); }
  // Every node, depth first (a node before its children).
  std::vector<TnNoArvore *> Nos() const;
  // The node of a path of texts as shown ("Kiv", "Movimentos", ...); null
  // when there is none.
  TnNoArvore *Encontrar(const QStringList &caminho) const;

  // A node's values: activity and form type (nSemTipoForm on a one-value
  // node, which ignores the form type set); a node without data ignores them.
  static void SetarValores(TnNoArvore *no, int atividade, int tipoForm);
  // The folder images a node without data gets (closed and open folder).
  static constexpr int nImagemPasta = 7;
  static constexpr int nImagemPastaAberta = 170;

private:
  TnNoArvore *Pasta(TnNoArvore *pai, QStringView nivel);
  std::vector<std::unique_ptr<TnNoArvore>> FRaizes;
  QHash<QString, TnNoArvore *> FModulos;
  // The folders by their parent and lower-case text (one table for the tree).
  QHash<std::pair<const TnNoArvore *, QString>, TnNoArvore *> FPastas;
};
