#pragma once
// The control of a field on a register form, built from the field's
// definition (TnFieldDefinicao): an edit (allowed characters, length, upper
// case), a combo of the value list, a check list that stores the ticked
// values joined by ";", a memo, a date, a date and time, a month/year, hours
// "h:mm", or a link edit whose button opens the named consultation to pick a
// row and that shows the looked-up description. It follows the data
// module's control state (enabled, visible, read-only, required, caption)
// and writes what the user typed into the field; the field and the data
// module decide whether the value is accepted.
//
// Also the widget of a free control frame (TnFraControle), for filter
// panels and the controls a class adds to a form.
#include "nRegistro_U.h"
#include "nTipos_U.h"
#include "nCriarDM_U.h"
#include <QHash>
#include <QPointer>
#include <QWidget>
#include <functional>

class QLabel;
class QLineEdit;
class QToolButton;
class TnDM;
class TnDMClientDataSet;
class TnField;
class TnFraControle;
class TnFraControleCampo;
class TnFraControleLivre;

// A key handler of an edit control. A class that installs its own keeps the
// one it replaces and calls it first.
using TnOnKeyUp = std::function<void(QObject *sender, int &key, Qt::KeyboardModifiers shift)>;
// A per-field control event: "OnEnter", "OnExit", "OnChange", "OnButtonClick".
using TnEventoControle = std::function<void(TnFraControleCampo *sender)>;

class TnFraControleCampo : public QWidget {
  Q_OBJECT
public:
  TnFraControleCampo(TnDMClientDataSet *dm, TnField *campo, QWidget *parent = nullptr);
  ~TnFraControleCampo() override;

  TnField *Campo() const { return FCampo; }
  TnDMClientDataSet *DM() const { return FDM; }
  TnTipoControle TipoControle() const { return FTipo; }

  // The caption with the required mark; the form places it beside the control.
  QLabel *Rotulo() const;
  // The height the caption takes, placed at the control's top: the control's
  // line for a one-line control, the first item or line of a check list or
  // memo, so the caption reads level with it.
  int AlturaRotulo() const;
  QString Caption() const { return FCaption; }
  bool Requerido() const { return FRequerido; }
  // The control the user types in (a rich-text field's TnRichEdit), and the
  // same as a line edit (null for a combo, memo or check list): a class
  // chains its key handlers here.
  QWidget *Editor() const { return FEditor; }
  QLineEdit *Edit() const;
  // Link edits: the button that opens the consultation and the description.
  QToolButton *BotaoLink() const { return FBotao; }
  QLabel *DescricaoLink() const { return FDescricao; }

  // The text the control shows (check lists: the ticked values joined by
  // ";"; combos: the stored value of the chosen item).
  QString Texto() const;
  // Puts a text in the control as if the user had typed it (not yet written).
  void SetTexto(const QString &texto);
  // Inserts a text at the cursor, replacing the selection, in a memo or
  // rich-text control, as typing does (the dataset goes into edit); nothing
  // in other kinds.
  void InserirTexto(const QString &texto);
  // Shows the field's value (drops what was typed and not written).
  void Carregar();
  // Writes what was typed into the field. Raises the field's refusal
  // (EnField); the control keeps the text and is marked.
  void Gravar();
  // Something typed and not yet written.
  bool Pendente() const { return FPendente; }
  // Follows the data module's control state of the field.
  void AplicarEstado();

  // A refusal shown on the control: a red frame and the message beside it,
  // in the place the control's line keeps for its message (neither moves or
  // resizes a control).
  void MarcarErro(const QString &mensagem);
  void LimparErro();
  const QString &Erro() const { return FErro; }

  // Text fields: the control takes at most the column's characters (0: no
  // limit). Typing stops there; a paste is cut there and the notice in the
  // message place says so until the text is shorter again.
  int LimiteTexto() const;
  const QString &Aviso() const { return FAviso; }

  // Check lists: the height that shows every item (item height × items + 9
  // pixels, at most twenty items; a class may give its own). Inside a scroll
  // box (the record panel) the list is fitted to what the box shows, at
  // least three items, and a list so cut scrolls itself, by keys and wheel.
  int AlturaLista() const { return FAlturaLista; }
  void SetAlturaLista(int altura);

  // Link edits: opens the consultation to pick a row; its key goes into the
  // field. Refreshes the description.
  void AbrirLink();
  void AtualizarDescricao();

  // Per-field events by name.
  void SetEvento(const QString &nome, TnEventoControle handler);
  TnEventoControle Evento(const QString &nome) const;

  TnOnKeyUp OnKeyUp;
  TnOnKeyUp OnKeyDown;
  // Asked before the first change reaches the field: the form puts the
  // dataset into edit or insert. Errors are raised.
  std::function<void()> OnIniciarEdicao;
  // An error while writing from an event of the control (focus leaving,
  // choice made): the form shows it.
  std::function<void(TnFraControleCampo *sender, const std::exception &erro)> OnErro;

signals:
  // The field took a value from this control.
  void Gravado(TnFraControleCampo *sender);

protected:
  bool eventFilter(QObject *objeto, QEvent *evento) override;
  void showEvent(QShowEvent *evento) override;

private:
  void CriarEditor();
  void AjustarLista();
  void AvisarLimite();
  void CortarMemo();
  void Digitado();
  void GravarSeguro();
  void Disparar(const QString &nome);
  QString TextoDoCampo() const;
  TnDM *Consulta();
  void AtualizarRotulo();
  // A key the new row came with (a sequence, a default) is selected when
  // its control takes the focus: typing replaces it instead of adding to it.
  void SelecionarChavePreenchida(Qt::FocusReason motivo);

  TnDMClientDataSet *FDM;
  TnField *FCampo;
  TnTipoControle FTipo = ntcEdit;
  QPointer<QLabel> FRotulo;
  QWidget *FEditor = nullptr;
  QToolButton *FBotao = nullptr;
  QLabel *FDescricao = nullptr;
  QLabel *FMsgErro = nullptr;
  QString FCaption;
  bool FRequerido = false;
  bool FPendente = false;
  bool FCarregando = false;
  QString FErro;
  QString FTextoRecusado;
  QString FAviso;
  bool FDefinindoTexto = false;
  int FAlturaLista = 0;
  int FInseridoEm = -1;
  int FInseridos = 0;
  QPointer<QWidget> FVisorLista;
  QHash<QString, TnEventoControle> FEventos;
  TnPtrDM<> FConsulta;
  QWidget *FFocoEditor = nullptr; // the part of the editor that takes the focus
};

// The widget of a free control frame: caption and control, writing the
// typed text into the frame (TnFraControle::SetAsString).
//
// A link edit (ntcLinkEdit) shows the code edit, the button that opens the
// frame's consultation as a picker (F3 too) and the looked-up name beside
// them: the name of the row when the text is one code found in the
// consultation, "Valor não cadastrado" when it is one code not found,
// nothing for any other text (a list, a range, an empty text).
class TnFraControleLivre : public QWidget {
  Q_OBJECT
public:
  TnFraControleLivre(TnFraControle *controle, QWidget *parent = nullptr);
  ~TnFraControleLivre() override;

  TnFraControle *Controle() const;
  QLabel *Rotulo() const { return FRotulo; }
  QWidget *Editor() const { return FEditor; }
  QString Texto() const;
  void SetTexto(const QString &texto);
  // Runs after each change the user makes (the value is in the frame).
  std::function<void(TnFraControleLivre *sender)> OnChange;

  // Link edits: the picker's button and the name edit (null otherwise).
  QToolButton *BotaoLink() const { return FBotao; }
  QLineEdit *NomeLink() const { return FNome; }
  // Opens the picker: the frame's filter hook (OnDepoisCriarFiltro) extends
  // the condition first, which is added to the consultation's SELECT before
  // its rows are read; the chosen row's key becomes the text.
  void AbrirLink();
  // Looks the text up again and shows the name.
  void AtualizarNome();

signals:
  // The name edit was filled again (AtualizarNome).
  void NomeAtualizado();

protected:
  bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
  void Gravar();
  void Aplicar();
  void PreencherItens();
  TnDM *Consulta();
  QPointer<TnFraControle> FControle;
  QLabel *FRotulo = nullptr;
  QWidget *FEditor = nullptr;
  QToolButton *FBotao = nullptr;
  QLineEdit *FNome = nullptr;
  TnPtrDM<> FConsulta;
  QString FConsultaDe; // the class FConsulta was made for
  bool FCarregando = false;
  bool FDoControle = false;
};

// Builds a free control frame owned by `owner` and its widget inside
// `parent` (added to the parent's layout when it has one, else placed at
// top/left); the frame keeps the widget (nWidgetDoControle).
TnFraControle *CriarControlsFraFields(const QString &caption, TnTipoControle tipo, TnTipoCampo tipoCampo,
                                      int tamanho, QObject *owner, QWidget *parent, int top = 0, int left = 0,
                                      Qt::Alignment alinhamento = Qt::AlignLeft);
TnFraControleLivre *nWidgetDoControle(TnFraControle *controle);
// The widget of a free control frame made inside `parent`, not placed.
TnFraControleLivre *nCriarWidgetControle(TnFraControle *controle, QWidget *parent);

// The kind of control a field gets: its definition's, adjusted by its type
// (dates, memos, lookups, value lists).
TnTipoControle nTipoControleDoCampo(TnField *campo);
// Brings a control the user must see into view: every page (stack or tab)
// and scroll box that holds it shows it, then it takes the focus.
void nMostrarEFocar(QWidget *controle);
// Width in pixels for `caracteres` characters of the widget's font, within
// sensible limits.
int nLarguraCaracteres(const QWidget *w, int caracteres);
