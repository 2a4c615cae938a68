#pragma once
// "Gerar Tarefas por Filial": relates every selected analytic task of the task
// chart to every selected establishment (TAREFAESTAB), with its responsible
// user; the hours and the day are left empty.
#include "nKivDPRelacionarEstab_U.h"

class TnKivDPAtualizarTarefaEstab : public TnKivDPRelacionarEstab {
  Q_OBJECT
public:
  explicit TnKivDPAtualizarTarefaEstab(QObject *owner = nullptr);

  static const TnKivDefRelacionarEstab &Definicao();
  static QList<TnMenuEntrada> EntradasMenu();
  static TnTipoObjeto PegarTipoObjeto() { return ntoProcesso; }
  static TnEscritaProcesso EscritaProcesso() { return TnEscritaProcesso::EmLote; }
  static QString VezExecucao() { return QStringLiteral("TAREFAESTAB"); }
};
