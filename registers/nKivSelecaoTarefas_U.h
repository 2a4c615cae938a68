#pragma once
// Parameters shared by the processes that work on task movements of a
// period for selected companies, establishments, tasks and classifications.
#include <QString>

class TnpqPowerParam;

namespace nKivSelecaoTarefas {
inline const QString P_INICIAL = QStringLiteral("pDataInicial");
inline const QString P_FINAL = QStringLiteral("pDataFinal");
inline const QString P_EMPRESA = QStringLiteral("pCodigoEmpresa");
inline const QString P_ESTAB = QStringLiteral("pCodigoEstab1");
inline const QString P_TAREFA = QStringLiteral("pCodigoTarefa");
inline const QString P_CLASSIF = QStringLiteral("pClassifTarefa");
} // namespace nKivSelecaoTarefas

// "Data Inicial" and "Data Final" at positions 1 and 2, required.
void nKivAdicionarPeriodo(TnpqPowerParam *p);
// Companies, establishments, tasks and classifications (positions 4 to 7),
// each an inclusion text; the task's caption as given (none when empty).
void nKivAdicionarSelecaoTarefas(TnpqPowerParam *p, const QString &captionTarefa);
