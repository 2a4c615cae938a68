/*
 * Adds the period and the task selection to a process's parameter set, each item built with one
 * chain of setters on what Add returns. The two functions share the parameter names declared in
 * the header, so the processes that read the values use the same keys. Position 3 is not used by
 * either function.
 */
#include "nKivSelecaoTarefas_U.h"

#include "npqPowerParam_U.h"

using namespace nKivSelecaoTarefas;

void nKivAdicionarPeriodo(TnpqPowerParam *p) {
  p->Add(P_INICIAL)
      .SetCaption(QStringLiteral("Data Inicial"))
      .SetPosicao(1)
      .SetDicionario(QStringLiteral("DICDATA"))
      .SetRequerido(true)
      .SetHint(QStringLiteral("Informe a data inicial"));
  p->Add(P_FINAL)
      .SetCaption(QStringLiteral("Data Final"))
      .SetPosicao(2)
      .SetDicionario(QStringLiteral("DICDATA"))
      .SetRequerido(true)
      .SetHint(QStringLiteral("Informe a data final"));
}

void nKivAdicionarSelecaoTarefas(TnpqPowerParam *p, const QString &captionTarefa) {
  p->Add(P_EMPRESA).SetCaption(QStringLiteral("Empresa")).SetPosicao(4).SetMultiplaSelecao(true);
  // The establishment is chosen through the CodigoEstab link of nQevDCEstab, with the CODIGOESTAB
  // dictionary. The company item gets no link or dictionary.
  p->Add(P_ESTAB)
      .SetCaption(QStringLiteral("Matriz / Filial"))
      .SetPosicao(5)
      .SetLink(QStringLiteral("nQevDCEstab"), QStringLiteral("CodigoEstab"))
      .SetMultiplaSelecao(true)
      .SetDicionario(QStringLiteral("CODIGOESTAB"));
  // The task item is kept as a reference so that its caption is set only when one is given; with
  // an empty captionTarefa, SetCaption is never called on it.
  TnpqParamItem &tarefa = p->Add(P_TAREFA).SetPosicao(6).SetMultiplaSelecao(true);
  if (!captionTarefa.isEmpty())
    tarefa.SetCaption(captionTarefa);
  p->Add(P_CLASSIF)
      .SetCaption(QStringLiteral("Classificação"))
      .SetPosicao(7)
      .SetLink(QStringLiteral("nKivDCTarefa"), QStringLiteral("ClassifTarefa"))
      .SetMultiplaSelecao(true)
      .SetHint(QStringLiteral("Informe a classificação da tarefa"));
}
