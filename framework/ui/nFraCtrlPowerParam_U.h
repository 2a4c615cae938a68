#pragma once
// The parameter panel of a memo field: its definitions are a parameter set
// written as object text (the extra fields of a task), shown as one input
// control per item; its value is the list of the items' values, in item
// order, each followed by "|" ("A||5|" for three fields, "" without items).
//
// A value cannot contain "|" (it would shift every later value): the panel
// refuses it with a message naming the field.
#include <QString>
#include <QWidget>
#include <functional>

class QLabel;
class QScrollArea;
class TnField;
class TnPainelParam;
class TnpqParamItem;
class TnpqPowerParam;

class TnFraCtrlPowerParam : public QWidget {
  Q_OBJECT
public:
  // Supplies the definitions when the panel needs them (a row was loaded):
  // the handler sets `texto`; an empty text keeps the definitions shown.
  using TnOnGetHistorico = std::function<void(QObject *sender, QString &texto)>;

  explicit TnFraCtrlPowerParam(QWidget *parent = nullptr);
  ~TnFraCtrlPowerParam() override;

  // Replaces the definitions (object text of a parameter set; empty: no
  // items) and rebuilds the controls; the values typed so far go, by
  // position, into the new items. Invalid text raises EnErro and leaves the
  // panel as it was.
  void SetHistorio(const QString &definicoes);
  const QString &Historio() const { return FHistorio; }
  void SetOnGetHistorico(TnOnGetHistorico handler) { FOnGetHistorico = std::move(handler); }

  // The value list. GetValor sends what is typed to the items first (a
  // refusal is raised).
  QString GetValor();
  // Asks the definitions (OnGetHistorico), then spreads the list over the
  // items; a piece an item refuses (not a date...) leaves that item empty.
  void SetValor(const QString &valores);

  // The field the panel edits: LerCampo shows its value, GravarCampo writes
  // the value list into it (the dataset must be in edit).
  TnField *Campo() const { return FCampo; }
  void SetCampo(TnField *campo) { FCampo = campo; }
  void LerCampo();
  void GravarCampo();

  TnpqPowerParam *Params() const { return FParams; }
  TnPainelParam *Painel() const { return FPainel; }

  // The refusal of a text with "|": EnParam naming the item.
  static void ChecarSeparador(TnpqParamItem *item, const QString &texto);

  // The text shown in place of the controls while there are no items (why
  // there is nothing to type, and where the fields come from).
  void SetTextoVazio(const QString &texto);
  QLabel *RotuloVazio() const { return FVazio; }

signals:
  // The user changed a value (the panel's item changed).
  void ValorAlterado();

private:
  void Separar(const QString &valores);
  void MostrarVazio();
  TnpqPowerParam *FParams;
  QLabel *FVazio = nullptr;
  QScrollArea *FScroll;
  TnPainelParam *FPainel;
  QString FHistorio;
  TnOnGetHistorico FOnGetHistorico;
  TnField *FCampo = nullptr;
  bool FCarregando = false;
};
