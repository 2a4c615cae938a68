/*
 * Sets up the grid consultation of the variable office costs from the register's own preparation,
 * nKivPrepararCustoEscritApont, then turns it into a consultation. The selection check and the key
 * come from functions of the same register unit.
 */
#include "nKivDCCustoEscritApont_U.h"

#include "nKivDMCustoEscritApont_U.h"

TnKivDCCustoEscritApont::TnKivDCCustoEscritApont(QObject *owner) : TnDMClientDataSet(owner) {
  // Called before the settings below, so they take effect over whatever the shared preparation set
  // on the same dataset.
  nKivPrepararCustoEscritApont(this);
  TnClientDataSet *ds = nClientDataSet();
  ds->SetCadCons(QStringLiteral("nKivDMCustoEscritApont"));
  ds->TipoForm = ntfConGrid;
  // A consultation shows rows; it writes nothing.
  ds->SetLogChanges(false);
}

QList<TnMenuEntrada> TnKivDCCustoEscritApont::EntradasMenu() {
  return {{.Modulo = npmnKiv,
           .OuPara = {npmnQev},
           .Caption = QStringLiteral("Custos Variáveis Escritório"),
           .Categoria = QStringLiteral("02 Movimentos\\25 Custos e Produtividade\\00 Consultas"),
           .Indice = 100,
           .CriarMenu = false,
           .ControlaDireito = false,
           .MenuForm = true}};
}

QString TnKivDCCustoEscritApont::PegarVerificaSelecao() { return nKivSelecaoCustoEscritApont(); }

QString TnKivDCCustoEscritApont::ChavePrimaria() { return nKivChaveCustoEscritApont(); }

namespace {
TnRegistroUnidade GRegistroKivDCCustoEscritApont{nClasse<TnKivDCCustoEscritApont>(QStringLiteral("TnKivDCCustoEscritApont"))};
} // namespace
