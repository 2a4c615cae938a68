/*
 * Implements an action bound to a dataset. Atualizar recomputes its Enabled state from the dataset
 * after every setter and again at the start of Executar. Triggering the action runs Executar. For
 * Excluir, Executar asks for confirmation, runs the handler, then deletes the row that was current
 * when the user answered, in memory only.
 */
#include "nActDataSet_U.h"
#include "nClientDataSet_U.h"
#include "nDialogos_U.h"

#include <QScopeGuard>

TnActDataSet::TnActDataSet(QObject *owner) : TnAction(owner) {
  SetControlaDireito(false);
  // The action's own OnExecute only forwards to Executar, and its bool result is dropped; the work
  // belongs in FHandler.
  SetOnExecute([this](TnAction *) { Executar(); });
  Atualizar();
}

TnActDataSet::~TnActDataSet() = default;

void TnActDataSet::SetDataSet(TnClientDataSet *dataSet) {
  FDataSet = dataSet;
  Atualizar();
}

void TnActDataSet::SetTipo(TnTipoActDataSet tipo) {
  FTipo = tipo;
  Atualizar();
}

bool TnActDataSet::TemLinhaAtual() const {
  // The pointer is tested before any call on the dataset, and the row condition is asked last,
  // only once an open, non-empty dataset has a current row.
  return FDataSet && FDataSet->Active() && !FDataSet->IsEmpty() && FDataSet->RecNo() >= 0 &&
         (!FCondicaoLinha || FCondicaoLinha());
}

void TnActDataSet::SetCondicaoLinha(std::function<bool()> condicao) {
  FCondicaoLinha = std::move(condicao);
  Atualizar();
}

bool TnActDataSet::PodeExecutar() const { return FTipo == TnTipoActDataSet::SemDados || TemLinhaAtual(); }

void TnActDataSet::Atualizar() { setEnabled(PodeExecutar()); }

bool TnActDataSet::RodarHandler() {
  if (!FHandler)
    return true;
  try {
    FHandler(this);
    return true;
  } catch (const std::exception &e) {
    // Only std::exception descendants are shown here and turned into false; any other thrown type
    // leaves Executar uncaught.
    nMostrarExcecao(e);
    return false;
  }
}

bool TnActDataSet::Executar() {
  // Enabled may be stale when the trigger comes, so the state is rebuilt and checked before
  // anything runs.
  Atualizar();
  if (!PodeExecutar())
    return false;
  if (FTipo != TnTipoActDataSet::Excluir)
    return RodarHandler();

  // Any result other than button 0, "Sim", cancels before the handler runs.
  if (nMessageDlg(QString::fromUtf8(nSConfirmarExclusaoRegistro), mtConfirmation,
                  {QStringLiteral("Sim"), QStringLiteral("Não")}, -1, 1) != 0)
    return false;
  // The row asked about, whatever the handler does to the current row.
  const TnBookmark linha = FDataSet->GetBookmark();
  if (!RodarHandler())
    return false;
  // The remembered row is deleted only if the dataset is still open and the bookmark still
  // resolves; otherwise nothing is removed, yet Executar still returns true because the handler
  // succeeded.
  if (FDataSet->Active() && FDataSet->GotoBookmark(linha)) {
    // Removed from the memory only: the dataset's own writing stays off.
    const bool aplicar = FDataSet->AplicarAoGravar();
    FDataSet->SetAplicarAoGravar(false);
    // The guard restores the saved flag even if Delete throws.
    const auto volta = qScopeGuard([this, aplicar] { FDataSet->SetAplicarAoGravar(aplicar); });
    FDataSet->Delete();
  }
  Atualizar();
  return true;
}
