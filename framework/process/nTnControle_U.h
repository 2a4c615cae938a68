#pragma once
// The control frame of a parameter (or of a free field): it holds the value
// the user edits, its list of choices and its state. It works without any
// form; a form builds its widgets from it and writes the typed text back.
#include "nTipos_U.h"
#include <QDate>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class TnDMClientDataSet;
class TnpqParamItem;

// A choice of a combo or of a check list: the text shown and the value.
struct TnItemLista {
  QString Texto;
  QString Valor;
  bool Marcado = false;
};

// Values by control kind:
//   ntcData, ntcActData  a date typed "dd/mm/aaaa" or "ddmmaaaa" (nLerData),
//                        kept as "dd/MM/yyyy";
//   ntcMesAno            a month typed "mm/aaaa" (a full date is accepted);
//                        GetAsDate gives its first day;
//   ntcComboBox          one of the values of the list;
//   ntcCheckListBox      the ticked values, in list order, joined by ";";
//   ntcLinkEdit          a code of the linked consultation (SetLink), kept
//                        exactly as typed: a list "5;7" or a range "4..9"
//                        is not refused, the class reading it decides;
//   any other kind       the text as it was given.
// A value that does not fit its kind is refused with EnParam (naming the
// parameter when the control belongs to one). An empty text clears it.
class TnFraControle : public QObject {
  Q_OBJECT
public:
  explicit TnFraControle(TnTipoControle tipo = ntcEdit, QObject *owner = nullptr);

  TnTipoControle TipoControle() const { return FTipo; }
  void SetTipoControle(TnTipoControle tipo);
  // The parameter the control edits (null for a free control).
  TnpqParamItem *Item() const { return FItem; }
  void SetItem(TnpqParamItem *item) { FItem = item; }

  const QString &Caption() const { return FCaption; }
  void SetCaption(const QString &caption);
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool valor);
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool valor);
  bool Visible() const { return FVisible; }
  void SetVisible(bool valor);
  int Largura() const { return FLargura; } // 0: the form decides
  void SetLargura(int largura);
  // A bold caption.
  bool Negrito() const { return FNegrito; }
  void SetNegrito(bool valor);
  // The tip the control's widget shows.
  const QString &Hint() const { return FHint; }
  void SetHint(const QString &hint);
  // Focuses the control's widget, when the form shows one.
  void SetFoco() { emit FocoPedido(); }

  // Runs when the control's widget gets the focus.
  std::function<void(TnFraControle *sender)> OnEnter;
  // Runs after each change the user makes in the widget (the value is in
  // the frame already); Alterado follows every change.
  std::function<void(TnFraControle *sender)> OnChange;

  // Link edits (ntcLinkEdit): the consultation the picker opens (a class
  // name as lookups give it, "nQevDCUsuario"), its key field, whose value
  // the control takes, and the column shown beside the code.
  void SetLink(const QString &classe, const QString &chave, const QString &coluna);
  const QString &LinkClasse() const { return FLinkClasse; }
  const QString &LinkChave() const { return FLinkChave; }
  const QString &LinkColuna() const { return FLinkColuna; }
  // The field of a record the control stands for, when a class keeps one
  // (free controls are bound to none).
  const QString &NomeCampo() const { return FNomeCampo; }
  void SetNomeCampo(const QString &nome) { FNomeCampo = nome; }
  // Runs before the picker opens, on the consultation it opens (its way of
  // fetching rows: PerfCadNaoTrazNadaManual): `filtro` is the condition the
  // picker adds to the consultation's SELECT (empty: none); the hook may
  // extend it.
  std::function<void(TnFraControle *sender, QString &filtro, TnDMClientDataSet *consulta)> OnDepoisCriarFiltro;

  // Value.
  QString GetAsString() const;
  qint64 GetAsInteger() const;  // empty: 0
  QDate GetAsDate() const;      // empty: an invalid date
  void SetAsString(const QString &texto);
  void SetText(const QString &texto) { SetAsString(texto); }
  void SetAsInteger(qint64 valor) { SetAsString(QString::number(valor)); }
  void SetAsDate(const QDate &data);
  bool Vazio() const { return GetAsString().trimmed().isEmpty(); }

  // Choices of a combo or check list. The value list is written
  // "Caption=valor;Caption=valor" (an entry without "=" is its own value).
  void SetListaValores(const QString &lista);
  QString ListaValores() const;
  const QList<TnItemLista> &Itens() const { return FItens; }
  void SetItens(const QList<TnItemLista> &itens);
  void AddItem(const QString &valor, const QString &texto, bool marcado = false);
  void LimparItens();
  void SetMarcado(int indice, bool marcado);
  void MarcarTodos(bool marcado);
  QStringList Marcados() const;
  QStringList Desmarcados() const;

  static bool EhData(TnTipoControle tipo) { return tipo == ntcData || tipo == ntcActData; }

signals:
  void Alterado();       // the value changed
  void EstadoAlterado(); // caption, state, width or choices changed
  void FocoPedido();     // SetFoco

private:
  [[noreturn]] void Recusar(const QString &texto) const;
  QString Normalizar(const QString &texto) const;
  bool EhLista() const { return FTipo == ntcComboBox || FTipo == ntcCheckListBox; }
  QString NomeParaUsuario() const;

  TnTipoControle FTipo;
  TnpqParamItem *FItem = nullptr;
  QString FCaption;
  bool FEnabled = true;
  bool FReadOnly = false;
  bool FVisible = true;
  int FLargura = 0;
  bool FNegrito = false;
  QString FHint;
  QString FLinkClasse, FLinkChave, FLinkColuna, FNomeCampo;
  QString FTexto;
  QList<TnItemLista> FItens;
};

// A free control frame with a caption, bound to no dataset field (the form
// places it in `parent` when it shows one).
TnFraControle *CriarControlsFraFields(const QString &caption, TnTipoControle tipo, QObject *owner);
