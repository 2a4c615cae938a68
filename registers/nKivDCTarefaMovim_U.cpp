/*
 * Defines a grid consultation over TAREFAMOVIM and pairs it with a registration name. The
 * constructor sets the query, caption and partner register, declares the seven columns, gives each
 * one the task-movement definitions and then names two indexes. EntradasMenu publishes the menu
 * entry, and ChavePrimaria gives the four-column key.
 */
#include "nKivDCTarefaMovim_U.h"

#include "nFieldDefinicao_U.h"
#include "nFrmConsulta_U.h"
#include "nKivConsulta_U.h"
#include "nKivDMTarefaMovim_U.h"
#include "nRegistro_U.h"

namespace {
const TnMenuEntrada ENTRADA_DCTAREFAMOVIM = nKivEntradaConsulta(QStringLiteral("Movimento de Tarefas"), QStringLiteral("02 Movimentos\\05 Tarefas\\00 Consultas"), 10);
} // namespace

TnKivDCTarefaMovim::TnKivDCTarefaMovim(QObject *owner) : TnDMClientDataSet(owner) {
  TnClientDataSet *ds = nClientDataSet();
  // The ORDER BY lists the same four columns as ChavePrimaria, in the same order, so the grid
  // opens sorted by key.
  ds->SetCommandText(QStringLiteral(
      "Select t_t.CODIGOEMPRESA,t_t. CODIGOESTAB,t_t. CODIGOTAREFA,t_t. DATATAREFA,t_t. SITUACTAREFA,t_t. "
      "OBSERVMOVIM,t_t. CODIGOUSUARIORESP from TAREFAMOVIM t_t ORDER BY t_t.CODIGOEMPRESA,t_t. CODIGOESTAB,t_t. "
      "CODIGOTAREFA,t_t. DATATAREFA"));
  ds->SetCaption(ENTRADA_DCTAREFAMOVIM.Caption);
  ds->SetCadCons(QStringLiteral("nKivDMTarefaMovim"));
  ds->TipoForm = ntfConGrid;
  ds->SetLogChanges(false);
  Campo<TnSmallIntField>(QStringLiteral("CODIGOEMPRESA"));
  Campo<TnSmallIntField>(QStringLiteral("CODIGOESTAB"));
  Campo<TnIntegerField>(QStringLiteral("CODIGOTAREFA"));
  Campo<TnDateField>(QStringLiteral("DATATAREFA"));
  Campo<TnStringField>(QStringLiteral("SITUACTAREFA"), 1, true);
  Campo<TnStringField>(QStringLiteral("OBSERVMOVIM"), 50);
  Campo<TnSmallIntField>(QStringLiteral("CODIGOUSUARIORESP"));
  // The loop runs after every Campo call, so FieldCount covers all seven columns; a column
  // declared after it would miss the definitions.
  for (int i = 0; i < ds->FieldCount(); ++i)
    nKivDefinirCampoTarefaMovim(ds->Fields(i));

  // Each string pairs a caption with the column after its "=", giving the grid two extra sort
  // orders besides the key order of the query.
  nDefinirIndices(this, {QStringLiteral("Data Tarefa=DATATAREFA"), QStringLiteral("Tarefa=CODIGOTAREFA")});

}

QList<TnMenuEntrada> TnKivDCTarefaMovim::EntradasMenu() { return {ENTRADA_DCTAREFAMOVIM}; }

QString TnKivDCTarefaMovim::ChavePrimaria() {
  return QStringLiteral("CODIGOEMPRESA;CODIGOESTAB;CODIGOTAREFA;DATATAREFA");
}

// The override only forwards to the base, so its behaviour is the inherited one.
void TnKivDCTarefaMovim::DataModuleCreate() { TnDMClientDataSet::DataModuleCreate(); }

namespace {
// A namespace-scope object, built during static initialization, that pairs the class with this
// name string.
TnRegistroUnidade RegistroKivDCTarefaMovim{nClasse<TnKivDCTarefaMovim>(QStringLiteral("TnKivDCTarefaMovim"))};
} // namespace
