#pragma once
// The default setup of time counting: the office departments, the
// activities of each and the activity of each of this module's menu entries,
// as the data file compiled into the library gives them
// (":/nKivPkPb/nKivCustoProdPadrao.json").
//
// What exists is reused, by description (trimmed, case ignored): a
// department or activity of the file that the office already has is not
// inserted again, so running the setup twice gives the same rows.
#include <QString>

class TnKivImportarCustoProdPadrao {
public:
  TnKivImportarCustoProdPadrao();
  ~TnKivImportarCustoProdPadrao();
  TnKivImportarCustoProdPadrao(const TnKivImportarCustoProdPadrao &) = delete;
  TnKivImportarCustoProdPadrao &operator=(const TnKivImportarCustoProdPadrao &) = delete;

  // The previous time history: deletes every row of TEMPOUSO, nothing else.
  void LimparCustoPadraoAtual();

  // Loads the file's departments, activities and links in one transaction
  // (a savepoint inside a caller's transaction): all or nothing.
  //  - A department not found is inserted with the next free code, no share
  //    of costs (0) and no module (-1); an activity likewise, under its
  //    department.
  //  - Links: with the module libraries opened, every action with a menu
  //    entry that a class "TnKiv..." creates for this module gets its row of
  //    ATIVIDADEOBJETO (module 5, nHash32 of the action's name), inserted or
  //    updated with the action's name, caption, menu path and the program's
  //    version, and the file's activity for it. An action the file does not
  //    map gets no activity when new and keeps its activity when the row
  //    exists. Rows of other objects and modules are left alone; an action
  //    the file names that no loaded class creates is skipped.
  // When it ran in a transaction of its own, the open registers and
  // consultations of the tables written are refreshed after the commit.
  void ImportarCustoPadrao();

  // Both of the above in one transaction of their own (a savepoint inside a
  // caller's transaction): the history is deleted only when the setup
  // loads. Then the open registers and consultations are refreshed.
  void AplicarPadrao();

  // The question that offers the default setup to the user ("Não" the
  // default answer): it warns that the time history goes with it.
  static QString PerguntaPadrao();

  // Instances created since the program started and instances alive now.
  static int Criados();
  static int Vivos();

private:
  void AtualizarInstancias() const;
};
