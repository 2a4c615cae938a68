#pragma once
// "Limpar Movimento de Tarefas": deletes the task movements of a date range,
// all of them or only those still as the generator wrote them (origin 1),
// optionally narrowed to companies, establishments, tasks and
// classifications. Asks first; the movements listed are deleted in batches
// in the framework's process transaction, and the count reported is the
// rows the deletes removed (none removed: the no-match line).
#include "nDMPowerParam_U.h"
#include "nModulo_U.h"
#include <functional>

class TnAction;
class TnActionList;
class TnFraListaMensagem;

class TnKivDPLimparTarefaMovim : public TnDMPowerParam {
  Q_OBJECT
public:
  explicit TnKivDPLimparTarefaMovim(QObject *owner = nullptr);
  ~TnKivDPLimparTarefaMovim() override;

  static QList<TnMenuEntrada> EntradasMenu();
  static TnTipoObjeto PegarTipoObjeto() { return ntoProcesso; }
  static TnEscritaProcesso EscritaProcesso() { return TnEscritaProcesso::EmLote; }
  static QString VezExecucao() { return QStringLiteral("TAREFAMOVIM"); }

  void DepoisConfigurar(QWidget *form) override;
  void ValidarDado() override;
  void Executar() override;

  TnFraListaMensagem *ListaMensagem() const { return FMensagem; }
  int Excluidos() const { return FExcluidos; }

private:
  QString Condicao() const;

  TnFraListaMensagem *FMensagem = nullptr;
  int FExcluidos = 0;
};
