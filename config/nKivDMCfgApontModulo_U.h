#pragma once
#include "nDMClientDataSet_U.h"
#include "nRegistro_U.h"
#include <QPointer>
#include <functional>

class QListWidget;
class TnActionList;
class TnFrmVisDataSet;

// The subdivision check list of the configuration's form, kept on the data
// module: one item per entry of the field's value list, ticked when its code
// is in the field's text (the ticked codes in list order, joined by ";").
// Ticking edits the record (as a data-aware control does) and writes the
// field; a form's check list box shows this state and forwards its clicks.
class TnKivCheckListApont : public QObject {
  Q_OBJECT
public:
  using TnOnClickCheck = std::function<void(TnKivCheckListApont *sender, int indice)>;

  TnKivCheckListApont(TnField *campo, QObject *owner);

  TnField *Campo() const { return FCampo; }
  int Count() const { return static_cast<int>(FValores.size()); }
  QString Texto(int indice) const { return FTextos.value(indice); }
  QString Valor(int indice) const { return FValores.value(indice); }
  // The item of a code (compared as text), or -1.
  int IndiceDoValor(const QString &valor) const { return static_cast<int>(FValores.indexOf(valor)); }
  bool Checked(int indice) const;
  // Ticks or unticks an item; no click handler runs.
  void SetChecked(int indice, bool marcado);
  // A user's click on an item: its tick flips, then OnClickCheck runs.
  void ClickItem(int indice);
  TnOnClickCheck OnClickCheck;

  // Sizing: the form gives the height of one item; the list is made tall
  // enough to show every item.
  int ItemHeight() const { return FItemHeight; }
  void SetItemHeight(int altura) { FItemHeight = altura; }
  int Height() const { return FHeight; }
  void SetHeight(int altura) { FHeight = altura; }

private:
  QStringList Codigos() const;
  TnField *FCampo;
  QStringList FTextos;
  QStringList FValores;
  int FItemHeight = 16;
  int FHeight = 0;
};

// Register of the appointment-count configurations: which module
// subdivisions are counted and how; details per module (the date that places
// an entry in a month) and per subdivision (the office service billed).
// Some subdivisions exclude each other: ticking one on the form unticks its
// partner, and a record saved with its form holding both is refused.
class TnKivDMCfgApontModulo : public TnDMClientDataSet {
  Q_OBJECT
public:
  explicit TnKivDMCfgApontModulo(QObject *owner = nullptr);

  static QList<TnMenuEntrada> EntradasMenu();
  static TnTipoObjeto PegarTipoObjeto() { return ntoCadastro; }
  QString ChavePrimaria() override { return QStringLiteral("CODIGOCFGAPONT"); }

  void DepoisConfigurar(QWidget *form) override;
  void ValidarDado() override;

  // The subdivision check list (null until the form is configured).
  TnKivCheckListApont *CheckList() const { return FCheckList; }
  void ClickCheck(TnKivCheckListApont *sender, int indice);

  TnDMClientDataSet *DetalheData() const { return FDetalheData; }
  TnDMClientDataSet *DetalheDet() const { return FDetalheDet; }

private:
  static TnDMClientDataSet *DetalheDoForm(QWidget *form);
  void LigarCheckListForm(TnFrmVisDataSet *frm);

  TnField *FModuloSubdivisao;
  QPointer<TnKivCheckListApont> FCheckList;
  TnKivCheckListApont::TnOnClickCheck FOnClickCheck;
  QPointer<TnDMClientDataSet> FDetalheData;
  QPointer<TnDMClientDataSet> FDetalheDet;
  QPointer<QListWidget> FListaForm; // the check list box of the form, when there is one
};
