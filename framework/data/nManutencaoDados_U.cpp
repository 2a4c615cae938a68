/*
 * Keeps a register's client dataset in a maintenance session. The constructor turns off writing on
 * post and locks fields. Gravar applies the change log in one call and Cancelar drops it. The
 * destructor discards what is left and gives back the flag and the locked fields.
 */
#include "nManutencaoDados_U.h"
#include "nClientDataSet_U.h"
#include "nDMClientDataSet_U.h"
#include "nExcecoes_U.h"

TnSessaoManutencao::TnSessaoManutencao(TnDMClientDataSet *dm) : FDM(dm) {
  TnClientDataSet *ds = dm->nClientDataSet();
  if (!ds->Active())
    ds->Open();
  ds->CheckBrowseMode();
  if (ds->ChangeCount() > 0)
    throw EnErro(QStringLiteral("Há alterações de \"%1\" ainda não gravadas.").arg(ds->Caption()));
  // The previous setting is kept so the destructor can restore it; while it is off, posts stay in
  // the change log.
  FAplicarAntes = ds->AplicarAoGravar();
  ds->SetAplicarAoGravar(false);
  const QStringList chave = ds->CamposChave().toUpper().split(QLatin1Char(';'), Qt::SkipEmptyParts);
  for (int i = 0; i < ds->FieldCount(); ++i) {
    TnField *f = ds->Fields(i);
    const bool chaveOuCalculado = chave.contains(f->FieldName()) || !f->Atualizar();
    // Fields that are already read-only stay out of FTravados, so the destructor never unlocks a
    // field the register itself locked.
    if (chaveOuCalculado && !f->ReadOnly()) {
      f->SetReadOnly(true);
      FTravados << f;
    }
  }
}

TnSessaoManutencao::~TnSessaoManutencao() {
  // FDM is a QPointer: when the data module is already gone there is no dataset to restore.
  if (!FDM)
    return;
  TnClientDataSet *ds = FDM->nClientDataSet();
  // A failure while discarding is swallowed so that the fields and the flag are still restored.
  try {
    Cancelar();
  } catch (...) {
  }
  for (TnField *f : std::as_const(FTravados))
    f->SetReadOnly(false);
  ds->SetAplicarAoGravar(FAplicarAntes);
}

TnClientDataSet *TnSessaoManutencao::DataSet() const { return FDM ? FDM->nClientDataSet() : nullptr; }

bool TnSessaoManutencao::Editavel(const TnField *campo) const {
  return campo && campo->FieldKind() == fkData && campo->Atualizar() && !campo->ReadOnly();
}

int TnSessaoManutencao::Pendentes() const {
  TnClientDataSet *ds = DataSet();
  if (!ds)
    return 0;
  // A modified record still in edit is not yet in the change log, so it counts as one more.
  return ds->ChangeCount() + (ds->EmEdicao() && ds->Modified() ? 1 : 0);
}

void TnSessaoManutencao::Gravar() {
  TnClientDataSet *ds = DataSet();
  if (!ds)
    return;
  ds->CheckBrowseMode();
  if (ds->ChangeCount() == 0)
    return;
  const int erros = ds->ApplyUpdates(0);
  // Changes still in the log after the call count as a refusal, just as a reported error does.
  if (erros > 0 || ds->ChangeCount() > 0) {
    const QString motivo = !ds->UltimoErroAplicacao().isEmpty() ? ds->UltimoErroAplicacao()
                                                                 : FDM->UltimoErroGravacao();
    throw EnErro(QStringLiteral("Nenhuma alteração foi gravada.\n%1").arg(motivo));
  }
  // The open consultations of the register read what was written.
  if (!ds->CadCons().isEmpty())
    nAtualizarInstancias(ds->CadCons());
}

void TnSessaoManutencao::Cancelar() {
  TnClientDataSet *ds = DataSet();
  if (!ds)
    return;
  if (ds->EmEdicao())
    ds->Cancel();
  if (ds->ChangeCount() > 0)
    ds->CancelUpdates();
}
