/*
 * Sets up the grid consultation of tasks per establishment with an inline query of six TAREFAESTAB
 * columns. The constructor creates one typed field for each selected column. It then passes every
 * field of the data set through nKivDefinirCampoTarefaEstab; that loop comes after the Campo calls
 * so the new fields are among those it reaches. Two indexes let the grid sort by task or by
 * establishment.
 */
#include "nKivDCTarefaEstab_U.h"

#include "nFieldDefinicao_U.h"
#include "nFrmConsulta_U.h"
#include "nKivConsulta_U.h"
#include "nKivDMTarefaEstab_U.h"
#include "nRegistro_U.h"

namespace {
const TnMenuEntrada ENTRADA_DCTAREFAESTAB = nKivEntradaConsulta(QStringLiteral("Tarefas por Filial"), QStringLiteral("01 Cadastros\\05 Tarefas\\00 Consultas"), 20);
} // namespace

TnKivDCTarefaEstab::TnKivDCTarefaEstab(QObject *owner) : TnDMClientDataSet(owner) {
  TnClientDataSet *ds = nClientDataSet();
  ds->SetCommandText(QStringLiteral(
      "Select t_t.CODIGOEMPRESA,t_t.CODIGOESTAB,t_t.CODIGOTAREFA,t_t.CODIGOUSUARIORESP,t_t.PERIODOTAREFADIA,"
      "t_t.PREVISAOHORA from TAREFAESTAB t_t ORDER BY t_t.CODIGOEMPRESA,t_t. CODIGOESTAB,t_t. CODIGOTAREFA"));
  ds->SetCaption(ENTRADA_DCTAREFAESTAB.Caption);
  ds->SetCadCons(QStringLiteral("nKivDMTarefaEstab"));
  ds->TipoForm = ntfConGrid;
  ds->SetLogChanges(false);
  // The field types follow the columns: the company, establishment and responsible-user codes and
  // the period are small integers, while the task code and the forecast are integers.
  Campo<TnSmallIntField>(QStringLiteral("CODIGOEMPRESA"));
  Campo<TnSmallIntField>(QStringLiteral("CODIGOESTAB"));
  Campo<TnIntegerField>(QStringLiteral("CODIGOTAREFA"));
  Campo<TnSmallIntField>(QStringLiteral("CODIGOUSUARIORESP"));
  Campo<TnSmallIntField>(QStringLiteral("PERIODOTAREFADIA"));
  Campo<TnIntegerField>(QStringLiteral("PREVISAOHORA"));
  for (int i = 0; i < ds->FieldCount(); ++i)
    nKivDefinirCampoTarefaEstab(ds->Fields(i));

  // Each spec names its index and then its column, so Tarefa sorts by CODIGOTAREFA and Filial by
  // CODIGOESTAB.
  nDefinirIndices(this, {QStringLiteral("Tarefa=CODIGOTAREFA"), QStringLiteral("Filial=CODIGOESTAB")});

}

QList<TnMenuEntrada> TnKivDCTarefaEstab::EntradasMenu() { return {ENTRADA_DCTAREFAESTAB}; }

QString TnKivDCTarefaEstab::ChavePrimaria() { return QStringLiteral("CODIGOEMPRESA;CODIGOESTAB;CODIGOTAREFA"); }

namespace {
TnRegistroUnidade RegistroKivDCTarefaEstab{nClasse<TnKivDCTarefaEstab>(QStringLiteral("TnKivDCTarefaEstab"))};
} // namespace
