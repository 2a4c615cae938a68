#pragma once
// Actions the classes create for the menus and for the rights tree, and the
// list that holds them.
#include <QAction>
#include <QList>
#include <functional>
#include <optional>

#include "nModulo_U.h"
#include "nTipos_U.h"

class TnAction;
class TnActionList;

// Shortcut codes as the classes write them: modifier bits plus a Windows
// virtual-key code. Shift+Ctrl+T is scShift + scCtrl + 'T' = 0x6054.
constexpr int scShift = 0x2000;
constexpr int scCtrl = 0x4000;
constexpr int scAlt = 0x8000;

// Virtual-key codes understood by nShortCutParaKeySequence besides the
// letters ('A'..'Z') and digits ('0'..'9'), which are their ASCII codes.
enum TnCodigoTecla : int {
  vkBack = 0x08,
  vkTab = 0x09,
  vkReturn = 0x0D,
  vkEscape = 0x1B,
  vkSpace = 0x20,
  vkPrior = 0x21,
  vkNext = 0x22,
  vkEnd = 0x23,
  vkHome = 0x24,
  vkLeft = 0x25,
  vkUp = 0x26,
  vkRight = 0x27,
  vkDown = 0x28,
  vkInsert = 0x2D,
  vkDelete = 0x2E,
  vkNumpad0 = 0x60,
  vkNumpad9 = 0x69,
  vkMultiply = 0x6A,
  vkAdd = 0x6B,
  vkSubtract = 0x6D,
  vkDecimal = 0x6E,
  vkDivide = 0x6F,
  vkF1 = 0x70,
  vkF12 = 0x7B
};

// The key sequence of a shortcut code; empty for 0 or an unknown key.
QKeySequence nShortCutParaKeySequence(int shortCut);

// The icon of an image-list index. The image list (ui layer) installs it;
// until then actions keep their index without an icon.
using TnIconeDoIndice = std::function<QIcon(int indice)>;
TnIconeDoIndice &nGanchoIcone();

class TnAction : public QAction {
  Q_OBJECT
public:
  // When the owner is a TnActionList the action joins that list.
  explicit TnAction(QObject *owner = nullptr);
  ~TnAction() override;

  TnActionList *ActionList() const { return FActionList; }
  void SetActionList(TnActionList *lista);

  // Name = objectName ("act" + class name); Caption = text.
  QString Name() const { return objectName(); }
  void SetName(const QString &nome) { setObjectName(nome); }
  QString Caption() const { return text(); }
  void SetCaption(const QString &caption) { setText(caption); }
  // Hint: tool tip and status tip.
  QString Hint() const { return toolTip(); }
  void SetHint(const QString &hint);

  // Menu path, levels separated by "\" ("20 Movimentos\50 Custos e Produtividade").
  const QString &Category() const { return FCategory; }
  void SetCategory(const QString &categoria) { FCategory = categoria; }
  // Path of the entry in the web edition's menu.
  const QString &CaminhoMegaMenu() const { return FCaminhoMegaMenu; }
  void SetCaminhoMegaMenu(const QString &caminho) { FCaminhoMegaMenu = caminho; }

  // Order within its menu; std::nullopt when not set.
  std::optional<int> MenuIndex() const { return FMenuIndex; }
  void SetMenuIndex(std::optional<int> indice) { FMenuIndex = indice; }

  // Shortcut code (see scShift); also sets the action's key sequence.
  int ShortCut() const { return FShortCut; }
  void SetShortCut(int shortCut);
  // Further key sequences besides the shortcut.
  void SetSecondaryShortCuts(const QList<QKeySequence> &sequencias);

  // Index in the image list; -1 for none. Sets the icon (nGanchoIcone).
  int ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int indice);

  bool MenuSeparador() const { return FMenuSeparador; }
  void SetMenuSeparador(bool valor) { FMenuSeparador = valor; }
  // Selection-period parameters the class asks before it loads.
  const QString &VerificaSelecao() const { return FVerificaSelecao; }
  void SetVerificaSelecao(const QString &valor) { FVerificaSelecao = valor; }
  // false: the action has no menu entry.
  bool CriarMenu() const { return FCriarMenu; }
  void SetCriarMenu(bool valor) { FCriarMenu = valor; }
  bool CriarHTTP() const { return FCriarHTTP; }
  void SetCriarHTTP(bool valor) { FCriarHTTP = valor; }
  bool IgnorarAbreFecha() const { return FIgnorarAbreFecha; }
  void SetIgnorarAbreFecha(bool valor) { FIgnorarAbreFecha = valor; }
  bool ControlaDemanda() const { return FControlaDemanda; }
  void SetControlaDemanda(bool valor) { FControlaDemanda = valor; }
  // 3 marks a rights-only action.
  int Tag() const { return FTag; }
  void SetTag(int tag) { FTag = tag; }
  // true (default): the action is a right in the rights tree.
  bool ControlaDireito() const { return FControlaDireito; }
  void SetControlaDireito(bool valor) { FControlaDireito = valor; }
  // Classes the web edition opens for the action's work area and its wizard;
  // the desktop does not read them.
  const QString &ClassAreaTrabalho() const { return FClassAreaTrabalho; }
  void SetClassAreaTrabalho(const QString &classe) { FClassAreaTrabalho = classe; }
  const QString &ClassWizard() const { return FClassWizard; }
  void SetClassWizard(const QString &classe) { FClassWizard = classe; }
  // The module the action was created for (default: the running module).
  TnPerModulo Modulo() const { return FModulo; }
  void SetModulo(TnPerModulo modulo) { FModulo = modulo; }

  const TnOnExecute &OnExecute() const { return FOnExecute; }
  void SetOnExecute(TnOnExecute handler) { FOnExecute = std::move(handler); }

  // Program-object code of the action's name: the action list's OnGerarHash
  // when it has one, otherwise nHash32(Name()).
  quint32 Hash() const;

private:
  friend class TnActionList;
  TnActionList *FActionList = nullptr;
  QString FCategory;
  QString FCaminhoMegaMenu;
  std::optional<int> FMenuIndex;
  int FShortCut = 0;
  QList<QKeySequence> FSecundarios;
  int FImageIndex = -1;
  bool FMenuSeparador = false;
  QString FVerificaSelecao;
  bool FCriarMenu = true;
  bool FCriarHTTP = true;
  bool FIgnorarAbreFecha = false;
  bool FControlaDemanda = false;
  int FTag = 0;
  bool FControlaDireito = true;
  TnPerModulo FModulo;
  TnOnExecute FOnExecute;
  QString FClassAreaTrabalho;
  QString FClassWizard;

  void AplicarShortCuts();
};

// A list of actions. Several actions may share a name (one per module).
class TnActionList : public QObject {
  Q_OBJECT
public:
  // Returns the object code of a text (an action name).
  using TnOnGerarHash = std::function<quint32(TnActionList *sender, const QString &texto)>;

  explicit TnActionList(QObject *owner = nullptr);
  ~TnActionList() override;

  int Count() const { return static_cast<int>(FActions.size()); }
  TnAction *Action(int indice) const { return FActions.at(indice); }
  const QList<TnAction *> &Actions() const { return FActions; }
  QList<TnAction *>::const_iterator begin() const { return FActions.cbegin(); }
  QList<TnAction *>::const_iterator end() const { return FActions.cend(); }

  void Adicionar(TnAction *acao) { acao->SetActionList(this); }
  void Remover(TnAction *acao);

  // First action of that name (case-insensitive), or nullptr.
  TnAction *FindAction(const QString &nome) const;
  // The action of that name created for the module, or nullptr.
  TnAction *FindAction(const QString &nome, TnPerModulo modulo) const;

  const TnOnGerarHash &OnGerarHash() const { return FOnGerarHash; }
  void SetOnGerarHash(TnOnGerarHash evento) { FOnGerarHash = std::move(evento); }
  // The OnGerarHash answer for the text, or nHash32(texto) without a handler.
  quint32 GerarHash(const QString &texto);

private:
  friend class TnAction;
  QList<TnAction *> FActions;
  TnOnGerarHash FOnGerarHash;
};
