#pragma once
// "Duplicar Tarefas por Filial": gives every selected establishment the tasks
// one origin establishment has (TAREFAESTAB), with the origin's hours and
// day and the responsible user the option chooses.
#include "nKivDPRelacionarEstab_U.h"

class TnKivDPTransportarTarefaEstab : public TnKivDPRelacionarEstab {
  Q_OBJECT
public:
  explicit TnKivDPTransportarTarefaEstab(QObject *owner = nullptr);

  static const TnKivDefRelacionarEstab &Definicao();
  static QList<TnMenuEntrada> EntradasMenu();
  static TnTipoObjeto PegarTipoObjeto() { return ntoProcesso; }
  static TnEscritaProcesso EscritaProcesso() { return TnEscritaProcesso::EmLote; }
  static QString VezExecucao() { return QStringLiteral("TAREFAESTAB"); }
};
