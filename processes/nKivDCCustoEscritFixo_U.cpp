/*
 * Sets up the grid consultation of the fixed office costs from the register's own preparation,
 * nKivPrepararCustoEscritFixo, then turns it into a consultation. The selection check and the key
 * come from functions of the same register unit.
 */
#include "nKivDCCustoEscritFixo_U.h"

#include "nKivDMCustoEscritFixo_U.h"

TnKivDCCustoEscritFixo::TnKivDCCustoEscritFixo(QObject *owner) : TnDMClientDataSet(owner) {
  // Called before the settings below, so they take effect over whatever the shared preparation set
  // on the same dataset.
  nKivPrepararCustoEscritFixo(this);
  TnClientDataSet *ds = nClientDataSet();
  ds->SetCadCons(QStringLiteral("nKivDMCustoEscritFixo"));
  ds->TipoForm = ntfConGrid;
  // A consultation shows rows; it writes nothing.
  ds->SetLogChanges(false);
}

QList<TnMenuEntrada> TnKivDCCustoEscritFixo::EntradasMenu() {
  return {{.Modulo = npmnKiv,
           .OuPara = {npmnQev},
           .Caption = QStringLiteral("Custos Fixos Escritório"),
           .Categoria = QStringLiteral("02 Movimentos\\25 Custos e Produtividade\\00 Consultas"),
           .Indice = 110,
           .CriarMenu = false,
           .ControlaDireito = false,
           .MenuForm = true}};
}

QString TnKivDCCustoEscritFixo::PegarVerificaSelecao() { return nKivSelecaoCustoEscritFixo(); }

QString TnKivDCCustoEscritFixo::ChavePrimaria() { return nKivChaveCustoEscritFixo(); }

namespace {
TnRegistroUnidade GRegistroKivDCCustoEscritFixo{nClasse<TnKivDCCustoEscritFixo>(QStringLiteral("TnKivDCCustoEscritFixo"))};
} // namespace
