#pragma once
// "Gerar Movimento de Tarefas": writes the dated movements (TAREFAMOVIM) of
// the tasks assigned to the client establishments (TAREFAESTAB) for a range
// of dates. The dates come from nDatasTarefa; this unit reads the
// establishments and their tasks, caches what a run reads more than once
// (holiday tables, responsible users), reads each establishment's movements
// in the run's dates at once and hands each movement to the bulk writer:
//   - no movement on that key: inserted (origin 1), counted as generated;
//   - a typed movement (origin 2): left as it is, counted nowhere;
//   - any other origin: replaced (its row deleted, the new one inserted),
//     counted as replaced.
// A movement the database refuses (its key or a foreign key) is left out
// and listed as an error, the replaced row kept as it was; the others are
// written. The writes run in the framework's process transaction.
#include "nDMPowerParam_U.h"
#include "nModulo_U.h"
#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <functional>
#include <memory>

class TnAction;
class TnActionList;
class TnFraListaMensagem;
class TnFraProgresso;
class TnQuery;
class TnDataSet;
class TnGravadorLote;

class TnKivDPGerarTarefaMovim : public TnDMPowerParam {
  Q_OBJECT
public:
  explicit TnKivDPGerarTarefaMovim(QObject *owner = nullptr);
  ~TnKivDPGerarTarefaMovim() override;

  static QList<TnMenuEntrada> EntradasMenu();
  static TnTipoObjeto PegarTipoObjeto() { return ntoProcesso; }
  static TnEscritaProcesso EscritaProcesso() { return TnEscritaProcesso::EmLote; }
  static QString VezExecucao() { return QStringLiteral("TAREFAMOVIM"); }
  // The read of the movements an establishment already has in the run's
  // dates (parameters pCodigoEmpresa, pCodigoEstab, pDataInicial,
  // pDataFinal).
  static const QString &SqlExistentes();

  void DepoisConfigurar(QWidget *form) override;
  void ValidarDado() override;
  void Executar() override;

  TnFraListaMensagem *ListaMensagem() const { return FMensagem; }
  // The progress frame of the run in course (null outside a run).
  TnFraProgresso *Progresso() const { return FProgresso.get(); }
  int Gerados() const { return FGerados; }
  int Atualizados() const { return FAtualizados; }

protected:
  void npqPowerParamParamChange(TnpqParamItem *item) override;

private:
  struct TnFaixa {
    QDate Inicial;
    QDate Final;
    bool SoIndefinido = false;
    QString Condicao; // " and (...)" on the period, task and classification
    QString CondicaoEstab; // " and (...)" on E.CODIGOEMPRESA / E.CODIGOESTAB
  };
  TnFaixa LerParametros() const;
  void PrepararComandos();
  const QSet<QDate> &Feriados(const QVariant &tabela);
  QString ValoresMovim(const QString &campoTarefa);
  static quint64 Chave(int tarefa, const QDate &data);
  void LerExistentes(int empresa, int estab, const QDate &primeira, const QDate &ultima);
  void GravarMovimento(TnGravadorLote &gravador, int empresa, int estab, int tarefa, const QDate &data,
                       const QString &valores, const QVariant &usuarioResp);
  void ListarRecusados(const TnGravadorLote &gravador);

  TnFraListaMensagem *FMensagem = nullptr;
  std::unique_ptr<TnFraProgresso> FProgresso;
  std::unique_ptr<TnQuery> FExistentes;
  std::unique_ptr<TnQuery> FFeriado;
  QHash<int, QSet<QDate>> FFeriados;
  QHash<QString, QList<QDate>> FDatas; // a task rule and holiday table -> its dates in the run
  QHash<quint64, int> FExistentesEstab; // task and date -> ORIGEMDADO
  QHash<QString, QString> FValores; // CAMPOTAREFA -> VALORMOVIM
  QDate FHoje;
  int FUsuario = 0;
  int FGerados = 0;
  int FAtualizados = 0;
};
