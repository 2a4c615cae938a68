#pragma once
// "Alterar Estrutura das Tarefas": changes the task mask
// (OPCAOSISTEMA.MASCCLASSIFTAREFA) and lays every task classification out
// again under it.
#include "nKivDPAlterarClassif_U.h"

class TnKivDPAlterarClassifTarefa : public TnKivDPAlterarClassif {
  Q_OBJECT
public:
  explicit TnKivDPAlterarClassifTarefa(QObject *owner = nullptr);

  static const TnKivDefAlterarClassif &Definicao();
  static QList<TnMenuEntrada> EntradasMenu();
  static TnTipoObjeto PegarTipoObjeto() { return ntoProcesso; }
  static TnEscritaProcesso EscritaProcesso() { return TnEscritaProcesso::EmLote; }
  static QString VezExecucao() { return QStringLiteral("TAREFA"); }
};
