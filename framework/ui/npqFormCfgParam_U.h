#pragma once
// The editor of a parameter set (the extra fields of a task): one row per
// item with its alias, caption, control kind, value list and default; items
// are added, removed and reordered. Modal; "OK" checks the rows and closes
// with modal result 1.
//
//   TnpqFormCfgParam editor;
//   editor.LoadFromParam(set);
//   if (editor.exec() == 1) { set->DeleteParams(); editor.SaveToParam(set); }
#include <QDialog>
#include <memory>

class QPushButton;
class QTableWidget;
class TnpqPowerParam;

class TnpqFormCfgParam : public QDialog {
  Q_OBJECT
public:
  enum TnColuna { colAlias = 0, colCaption = 1, colTipo = 2, colLista = 3, colPadrao = 4 };

  explicit TnpqFormCfgParam(QWidget *parent = nullptr);
  ~TnpqFormCfgParam() override;

  // Rows from the set's items (in item order); the item's other settings
  // (hint, required, link...) are kept for SaveToParam.
  void LoadFromParam(const TnpqPowerParam *set);
  // Replaces the set's items with the rows, in row order. Raises EnErro on a
  // row that is not valid (the checks OK runs).
  void SaveToParam(TnpqPowerParam *set) const;

  // Row operations (what the buttons do); they return the row now current.
  int Adicionar();
  void Remover(int linha);
  int Mover(int linha, int deslocamento);

  QTableWidget *Grade() const { return FGrade; }
  int RowCount() const;
  // Sets a row's control kind (the kind's combo in the row).
  void SetTipoControle(int linha, int tipo);
  int TipoControle(int linha) const;

  void accept() override;

  // Portuguese name of a control kind, as the kind column lists it.
  static QString NomeTipo(int tipo);

private:
  void InserirLinha(int linha, const QString &aliasOriginal);
  QString Celula(int linha, int coluna) const;
  TnpqFormCfgParam(const TnpqFormCfgParam &) = delete;

  QTableWidget *FGrade;
  std::unique_ptr<TnpqPowerParam> FOriginal;
  int FNovos = 0;
};
