#pragma once
// Data maintenance of a register: its rows edited together and written at
// once, all or nothing. The session works on the register's own client
// dataset; the dialog (TnFrmManutencaoDados) only shows it.
//
// While the session is open the register's posts stay in the dataset's
// change log instead of being written one by one, and its key and read-only
// fields cannot be changed. Gravar writes every change through the
// register's provider in one transaction (ApplyUpdates(0)): when the
// database refuses one, nothing is written, the changes stay for the user to
// correct and the database's message is raised. Cancelar discards the
// changes. Ending the session (the destructor) discards what was not
// written and gives the register back as it was.
#include <QList>
#include <QPointer>

class TnClientDataSet;
class TnDMClientDataSet;
class TnField;

class TnSessaoManutencao {
public:
  // Refused (EnErro) when the register has changes not yet written.
  explicit TnSessaoManutencao(TnDMClientDataSet *dm);
  ~TnSessaoManutencao();
  TnSessaoManutencao(const TnSessaoManutencao &) = delete;
  TnSessaoManutencao &operator=(const TnSessaoManutencao &) = delete;

  TnDMClientDataSet *DM() const { return FDM; }
  TnClientDataSet *DataSet() const;
  // Whether the grid lets the user type into the field: data fields that
  // the register writes, neither key nor read-only.
  bool Editavel(const TnField *campo) const;
  // Changes made and not yet written (a record being edited included).
  int Pendentes() const;

  // Writes every change in one transaction; raises EnErro with the
  // database's message when one is refused (nothing written, the changes
  // kept).
  void Gravar();
  // Discards every change not yet written.
  void Cancelar();

private:
  QPointer<TnDMClientDataSet> FDM;
  bool FAplicarAntes = true;
  // Fields made read-only for the session, given back at its end.
  QList<TnField *> FTravados;
};
