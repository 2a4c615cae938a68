#pragma once
// Dataset operations: actions bound to an in-memory dataset of a process
// (a result grid), acting on its current row. The process creates them in
// its DataModuleCreate, owned by itself (or its action list), and gives each
// its dataset, kind and handler:
//
//   auto *a = new TnActDataSet(this);
//   a->SetName("nActExcluirAtividade");
//   a->SetCaption("Excluir Atividade");
//   a->SetImageIndex(428);
//   a->SetDataSet(cdsAtividades);
//   a->SetTipo(TnTipoActDataSet::Excluir);
//   a->SetHandler([this](TnActDataSet *) { ExcluirAtividade(); });
//
// Kinds:
//   Excluir    asks "Deseja excluir o registro?" ("Sim" / "Não", "Não" the
//              default); on "Sim" runs the handler and, when it ended
//              without error, removes the current row from the dataset (in
//              memory only: nothing is written to the database by the
//              action itself);
//   Simples    runs the handler;
//   SemDados   runs the handler; enabled also while the dataset is empty
//              (an operation that needs no row: reloading a default set-up);
//   Principal  the main action of the grid in the cloud edition (its data
//              maintenance); on the desktop it works as Simples.
// Every kind but SemDados is enabled only while its dataset is open and has
// a current row.
//
// Enabled state: Atualizar() sets it from the dataset. Whoever shows the
// action (the grid above which it sits) calls Atualizar after the dataset
// was filled, emptied or moved; Executar checks the state again itself, so
// a stale Enabled never runs an operation on a row that is not there.
//
// Triggering the action (a button, a menu item, its shortcut) runs
// Executar; its OnExecute belongs to the action, the work goes in the
// handler. An error of the handler (EAbort aside) reaches the user as a
// message (nMostrarExcecao) and Executar returns false.
//
// Ordem places the action among the grid's actions, ascending; 500 puts it
// after every other. Caption, hint, image, category and the rest are the
// TnAction's. The dataset is not owned: it must outlive the action or be
// unset (SetDataSet(nullptr)) before it goes.
#include "nAction_U.h"
#include <functional>

class TnClientDataSet;

enum class TnTipoActDataSet { Excluir, Simples, SemDados, Principal };

class TnActDataSet : public TnAction {
  Q_OBJECT
public:
  using TnHandler = std::function<void(TnActDataSet *acao)>;

  // Outside the rights tree (SetControlaDireito(false)), kind Simples,
  // Ordem 0, no dataset.
  explicit TnActDataSet(QObject *owner = nullptr);
  ~TnActDataSet() override;

  TnClientDataSet *DataSet() const { return FDataSet; }
  void SetDataSet(TnClientDataSet *dataSet);
  TnTipoActDataSet Tipo() const { return FTipo; }
  void SetTipo(TnTipoActDataSet tipo);
  int Ordem() const { return FOrdem; }
  void SetOrdem(int ordem) { FOrdem = ordem; }
  const TnHandler &Handler() const { return FHandler; }
  void SetHandler(TnHandler handler) { FHandler = std::move(handler); }

  // Whether the dataset is open with a current row (and the row condition,
  // when set, holds).
  bool TemLinhaAtual() const;
  // A further condition on the current row, set by whoever shows the action:
  // a grouped grid answers false while its current row is a group row.
  void SetCondicaoLinha(std::function<bool()> condicao);
  // Whether the action may run now: SemDados always, the others with a
  // current row.
  bool PodeExecutar() const;
  // Enabled := PodeExecutar().
  void Atualizar();

  // Runs the operation of the kind (see above). True when the handler ran
  // and ended without error; false when it was not run (no row, "Não") or
  // raised.
  bool Executar();

private:
  bool RodarHandler();
  TnClientDataSet *FDataSet = nullptr;
  TnTipoActDataSet FTipo = TnTipoActDataSet::Simples;
  int FOrdem = 0;
  TnHandler FHandler;
  std::function<bool()> FCondicaoLinha;
};

// The confirmation an Excluir action asks.
inline constexpr const char *nSConfirmarExclusaoRegistro = "Deseja excluir o registro?";
