#pragma once
// "Manutenção de dados": the dialog that shows a data-maintenance session
// (TnSessaoManutencao) of a register: its rows in an editable grid (the
// writable columns editable, key and read-only columns shown, not
// editable), "Gravar" and "Cancelar". "Gravar" writes every change at once;
// when the database refuses one, its message is shown and the dialog stays
// open with the changes. "Cancelar" (or closing the dialog) discards them.
#include <QDialog>
#include <memory>

class QPushButton;
class TnDBGrid;
class TnDMClientDataSet;
class TnSessaoManutencao;

class TnFrmManutencaoDados : public QDialog {
  Q_OBJECT
public:
  // Opens the session (EnErro when the register has changes not written).
  explicit TnFrmManutencaoDados(TnDMClientDataSet *dm, QWidget *parent = nullptr);
  ~TnFrmManutencaoDados() override;

  TnSessaoManutencao *Sessao() const { return FSessao.get(); }
  TnDBGrid *Grid() const { return FGrid; }
  QPushButton *BtnGravar() const { return FGravar; }
  QPushButton *BtnCancelar() const { return FCancelar; }

  // What the buttons do: true when the dialog closed.
  bool Gravar();
  void Cancelar();

protected:
  void reject() override;

private:
  std::unique_ptr<TnSessaoManutencao> FSessao;
  TnDBGrid *FGrid = nullptr;
  QPushButton *FGravar = nullptr;
  QPushButton *FCancelar = nullptr;
};

// Runs the dialog modally for the register; true when changes were written.
bool nManutencaoDados(TnDMClientDataSet *dm, QWidget *parent = nullptr);
