#pragma once
// The minutes of the partners' meetings of the client companies (table
// ATASOCIO): for a company and a month, minutes in a sequence, each with a
// description and a rich text. The text may hold placeholders "@var(...)"
// that the minute's report replaces by company data, accounting balances
// and formatted values; the register offers their catalogue in two menus
// and inserts the one chosen at the cursor, and moves a minute up or down in
// its sequence.
#include "nDMClientDataSet_U.h"
#include "nRegistro_U.h"
#include <QPointer>

class QMenu;
class TnFrmVisDataSet;

// One entry of the placeholder catalogue: a placeholder item (its caption
// is the placeholder, " - " and a description), a group of entries, or a
// separator.
struct TnItemFormula {
  QString Caption;
  QList<TnItemFormula> Itens;
  bool Separador = false;
  bool Grupo() const { return !Itens.isEmpty(); }
};

class TnKivDMAtaSocio : public TnDMClientDataSet {
  Q_OBJECT
public:
  explicit TnKivDMAtaSocio(QObject *owner = nullptr);

  static QList<TnMenuEntrada> EntradasMenu();
  static TnTipoObjeto PegarTipoObjeto() { return ntoCadastro; }
  // The placeholder catalogue, groups in menu order.
  static const QList<TnItemFormula> &Formulas();

  QString ChavePrimaria() override;
  // With a register form: the tool buttons "MoverAcima", "MoverAbaixo" and
  // "Formulas" (whose drop-down is the catalogue, also on F6), and the
  // catalogue with the edit operations as the text control's context menu.
  void DepoisConfigurar(QWidget *form) override;
  // On PostgreSQL the text is written without NUL characters, which the
  // database refuses in text: every change the provider applies, and the
  // row posted on screen alike.
  void nClientDataSetBeforePost(TnClientDataSet *dataSet) override;
  void nDataSetProviderBeforeUpdateRecord(TnDataSetProvider *sender, TnDelta &delta, TnUpdateKind tipo,
                                          bool &aplicado) override;

  // A catalogue item chosen: the placeholder (the caption up to its first
  // "-", trimmed, without "&") goes into the text at the cursor, the minute
  // into edit. An empty placeholder does nothing; without a text control the
  // minute goes into edit and nothing is inserted.
  void MenuItemClick(const QString &caption);
  // Exchanges the current minute with its neighbour in the sequence of its
  // company and month ("acima" or "abaixo"); refused (EnErro) while the
  // minute is being inserted or edited. Returns whether it moved.
  bool Mover(const QString &direcao);

  // The menus the form holds (null without a form).
  QMenu *nPopupMenu() const;
  QMenu *nPopupMenuMemo() const;
  TnAction *ToolButtonFormulas() const;

private:
  QPointer<TnFrmVisDataSet> FForm;
  QPointer<QMenu> FPopupMenu;
  QPointer<QMenu> FPopupMenuMemo;
  QPointer<TnAction> FToolButton;
};

// The columns of the minutes, declared alike by the register and its
// consultation (which leaves the text out).
void nKivCamposAtaSocio(TnDMClientDataSet *dm, bool comTexto);
