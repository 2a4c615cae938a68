/*
 * Sets up the grid consultation of the reasons for users' balances. The constructor sets neither a
 * query nor a caption, and it defines the fields before it touches the data set. The one caption
 * string serves both as the menu entry's text and as the index name.
 */
#include "nKivDCMotivoSaldoUsuario_U.h"

#include "nFrmConsulta_U.h"
#include "nKivConsulta_U.h"
#include "nKivDMMotivoSaldoUsuario_U.h"

namespace {
const QString GCaption = QStringLiteral("Motivos de Saldos de Usuários");
} // namespace

TnKivDCMotivoSaldoUsuario::TnKivDCMotivoSaldoUsuario(QObject *owner) : TnDMClientDataSet(owner) {
  nKivCamposMotivoSaldoUsuario(this);
  TnClientDataSet *ds = nClientDataSet();
  ds->SetCadCons(QStringLiteral("nKivDMMotivoSaldoUsuario"));
  ds->TipoForm = ntfConGrid;
  ds->SetLogChanges(false);
  // The index covers the same two columns as ChavePrimaria, user and period.
  nDefinirIndices(this, {GCaption + QStringLiteral("=CODIGOUSUARIO;PERIODO")});
}

QList<TnMenuEntrada> TnKivDCMotivoSaldoUsuario::EntradasMenu() {
  return {nKivEntradaConsulta(GCaption, QStringLiteral("15 Utilitários\\01 Usuários\\00 Consultas"), 50)};
}

QString TnKivDCMotivoSaldoUsuario::ChavePrimaria() { return QStringLiteral("CODIGOUSUARIO;PERIODO"); }

namespace {
TnRegistroUnidade GRegistroKivDCMotivoSaldoUsuario{nClasse<TnKivDCMotivoSaldoUsuario>(QStringLiteral("TnKivDCMotivoSaldoUsuario"))};
} // namespace
