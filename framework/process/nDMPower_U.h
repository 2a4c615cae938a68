#pragma once
// Base of every process data module: the run and its transaction, and the
// process's own messages (simple messages and the message tree share one
// model).
//
// A run, as the process form and the job runner start it (ExecutarProcesso):
//   1. the parameters are checked (ChecarParametros: required ones first),
//   2. ValidarDado,
//   3. a process whose class has a turn (TnClasseRegistrada::VezExecucao:
//      every process that writes in bulk, processes writing the same rows
//      sharing one) takes it on the database: while another connection's
//      run holding that turn is under way, the run waits, its
//      progress text "Aguardando outra execução de <título> em andamento",
//      for at most EsperaVez, and then stops with EnErro, nothing done; the
//      turn is held until step 6 is over,
//   4. the process transaction opens (AntesExecutareAbrirTransacao),
//   5. Executar,
//   6. the transaction commits when Executar returns and rolls back when it
//      raises, Abort included (DepoisExecutareFecharTransacao); the exception
//      goes on to the caller,
//   7. after a good run, the open registers of the classes the run asked for
//      (AtualizarAoConcluir) read their rows again.
// The run failed (Falhou) when it raised (everything undone) or when it
// ended with an error line among its messages (ntMsgErro: a refusal that
// means the work was not done, a line of input refused). A process tells
// what is no failure ("nothing to do", a skipped item that is no error) with
// the other kinds of message.
// The turn is the database's: an advisory lock of its name on PostgreSQL.
// On SQLite there is none, the write lock keeping two writing runs apart (a
// job's transactions begin as writers and wait for it under the busy
// timeout; a run from the menu that meets another writer at its first write
// stops with the busy message, nothing written).
// A process that manages its own transaction sets FNaoCriarTrans (in its
// constructor or DataModuleCreate); steps 4 and 6 are then skipped.
//
// A caller that created the process with CriarDM may call Executar directly:
// the inherited Executar, which every override calls first, then checks the
// parameters and runs ValidarDado before the process's own work. Such a call
// runs in whatever transaction the caller has open.
//
// The process transaction is the connection's: a BEGIN that takes no lock
// before the first statement (deferred on SQLite, nothing held on
// PostgreSQL), so a confirmation a process asks before it writes holds
// nothing while it waits.
#include "nDM_U.h"
#include "nTipos_U.h"
#include <QList>
#include <QPair>
#include <QStringList>

class QWidget;
class TnDataSet;
class TnFraListaMensagem;
struct TnLinhaMensagem;

class TnDMPower : public TnDM {
  Q_OBJECT
public:
  explicit TnDMPower(QObject *owner = nullptr);
  ~TnDMPower() override;

  // The whole run (steps above).
  void ExecutarProcesso();
  // True while ExecutarProcesso runs the process's Executar.
  bool EmExecucao() const { return FEmExecucao; }
  // Whether the last ExecutarProcesso failed: it raised, or it ended with an
  // error line in its messages (false before any run).
  bool Falhou() const { return FFalhou; }
  // Whether the messages hold an error line.
  bool TerminouComErro() const;

  virtual void ValidarDado() {}
  virtual void Executar();

  // Simple process messages and the message tree: one model.
  void SetMsgExibir(bool valor);
  void SetMsgTreeExibir(bool valor);
  bool MsgTreeExibir() const { return FMsgTree; }
  void Msg(const QString &texto);
  void Msg(TnTipoMensagem tipo, const QString &texto);
  TnFraListaMensagem *Mensagens();

  // Every message model the data module owns (its message lists and the
  // model of Msg), in creation order, and all their lines in that order.
  QList<TnFraListaMensagem *> ListasMensagem() const;
  QList<TnLinhaMensagem> TodasMensagens() const;

  bool NaoCriarTrans() const { return FNaoCriarTrans; }

  // Named results: the datasets a caller reads after the run (a report that
  // runs the process, the job runner's export). The process owns them and
  // declares each once, usually when it is created; a name declared again
  // takes the new dataset. Names are compared without regard to case.
  void AdicionarResultado(const QString &nome, TnDataSet *dataSet);
  // Withdraws a result (a dataset the process is about to free); an unknown
  // name is ignored.
  void RemoverResultado(const QString &nome);
  // The result of that name; null when there is none.
  TnDataSet *Resultado(const QString &nome) const;
  // Every result in declaration order (a process with result tabs adds its
  // tabs, under their captions).
  virtual QList<QPair<QString, TnDataSet *>> Resultados() const;

  // Asked by a run that deleted or rewrote rows of a class's table: once the
  // run has ended well (and its transaction committed), every open instance
  // of the class reads its rows again (AtualizarDM). A run that fails
  // refreshes nothing.
  void AtualizarAoConcluir(const QString &classe);

  // The longest wait for another run's turn, in milliseconds (two minutes
  // unless set).
  static void DefinirEsperaVez(int ms);
  static int EsperaVez();

protected:
  // What the run is called and the form it shows on (null: none), for what
  // the framework shows of it (the wait for its turn).
  virtual QString TituloExecucao() const;
  virtual QWidget *FormExecucao() const { return nullptr; }
  // Checks the parameters before ValidarDado (the parameter bases refuse a
  // missing required parameter here).
  virtual void ChecarParametros() {}
  virtual void AntesExecutareAbrirTransacao();
  virtual void DepoisExecutareFecharTransacao(bool sucesso);

  bool FNaoCriarTrans = false;

private:
  TnFraListaMensagem *FMensagens = nullptr;
  bool FMsgTree = false;
  bool FEmExecucao = false;
  bool FFalhou = false;
  bool FTransacaoAberta = false;
  QStringList FAtualizar;
  QList<QPair<QString, TnDataSet *>> FResultados;
};
