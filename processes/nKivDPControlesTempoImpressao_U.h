#pragma once
// The time and printing log service: while the program runs it logs every
// print of a report to a real printer into IMPRESSAORELAT, gives the report
// designer its lists of form types and activities, sets up the time manager
// from the time-count configuration, stores the time it counted (and lists
// of time entries handed to the service) into TEMPOUSO, answers which
// activity an object's time goes to, and turns action names into the object
// codes of the object tables. The framework creates it after login (it is
// registered as a service); the same class is the process "Custos de Tempo
// Uso e Impressão".
//
// Only one instance holds the hooks (the report data model's events and the
// time manager): the first created, normally the service. Other instances
// (the process opened from the menu) leave them alone, so opening and
// closing the process neither stops logging nor loses counted time. The
// holder, when destroyed, first stores what the manager counted, then clears
// the hooks and frees the time manager if it created it.
//
// The log and the time are written on a connection of the service's own,
// one transaction per print or save, outside the user's transaction: a
// rollback of the user's work keeps the logged pages and time, and a failed
// write leaves the user's work alone.
#include "nDMPowerParam_U.h"
#include "nRegistro_U.h"
#include "nServicos_U.h"
#include <QPointer>
#include <functional>
#include <memory>

class TnAction;
class TnActionList;
class TnConexaoBD;
class TnDM;
class TnGerenteTempo;
class TnQuery;
struct TnImpressaoRelatorio;

class TnKivDPControlesTempoImpressao : public TnDMPowerParam, public IRegTempoImpressao {
  Q_OBJECT
public:
  explicit TnKivDPControlesTempoImpressao(QObject *owner = nullptr);
  ~TnKivDPControlesTempoImpressao() override;

  // Always one action, outside the rights tree: the menu entry under
  // "50 Configurações" when the set holds npmnKiv, otherwise a hidden one for
  // the running module (for the set's first module when it lacks that one). When time counting is on (nConfig), makes sure the
  // connection has a time manager and hands it the list.
  static void GerarPrincAction(TnActionList *lista, const TnOnExecute &handler, const TnPerModulos &modulos);
  static TnTipoObjeto PegarTipoObjeto() { return ntoProcesso; }

  void DataModuleCreate() override;
  void DataModuleDestroy() override;

  // The instance that holds the hooks; nullptr when none does.
  static TnKivDPControlesTempoImpressao *Titular();
  bool EhTitular() const;
  // Reads the time-count configuration again and applies it to the time
  // manager: idle time, counting on or off, idle option. Only the holder
  // does anything.
  void AplicarConfiguracao();

  // After-print event of the report data model: logs the print (see the
  // .cpp). A failure rolls the log of that print back and raises EnErro
  // with "Problema na gravação do log de impressão".
  void npqDBXDataModelAfterPrint(const TnImpressaoRelatorio &impressao);
  // The report designer's choice lists: "code - description" lines in the
  // order of the description, separator " - ".
  void npqDBXDataModelGetTipoRelatorio(QStringList &linhas, QString &separador);
  void npqDBXDataModelGetAtividade(QStringList &linhas, QString &separador);

  // The form type / activity of that description; EnErro when none has it.
  int GetTipoRelatorio(const QString &descricao);
  int GetAtividadeStr(const QString &descricao);

  // The time manager's save event: stores each counted entry's seconds
  // (rounded, halves to even) for today and the logged-in user, adding to
  // the day's counted or edited row or inserting a counted one (origin 1).
  // An entry under half a second keeps counting. A write that fails after
  // its tries is told in one warning after the commit. The stored entries
  // are set back (0 ms, start now) only once the commit succeeded; a failed
  // run changes none and raises EnErro with "Atualizando Tempo de Uso.".
  // On a database that one writer locks, nothing is written while the
  // program's connection has a transaction open: the next save stores it.
  void DoGravarTempo(TnGerenteTempo *sender);
  // Stores entries handed from outside ("Tempo" ms, "Empresa", "Classe"):
  // each is checked first, an invalid one is named in the answer's "Erro"
  // and not written; the others get "Atividade" (GetAtividadeObjeto) and
  // are stored as counted time. A database failure rolls the whole list
  // back and raises EnErro.
  QJsonObject RegistrarTempos(QJsonArray &entradas) override;
  // The time manager's question: the activity mapped to the object of the
  // data module in the running module; otherwise `atividade` stays.
  void DoPegarAtividade(TnGerenteTempo *sender, TnDM *dm, int &atividade);
  // The activity mapped to a class's main action: the running module's
  // mapping, else the one of the lowest module code; 0 when none.
  int GetAtividadeObjeto(const QString &classe);

  // The object code of an action name as the object tree writes it
  // ("npmnKiv_actTnKivDMTarefa"): the hash of the name without its first 8
  // characters (the module's name and "_").
  quint32 nActionListGerarHash(TnActionList *sender, const QString &texto);
  // The action list whose hash event is nActionListGerarHash.
  TnActionList *nActionList() const { return FActionList; }

  // The service's own connection, made on first use and kept; dropped after
  // a run that failed and made anew at the next one.
  TnConexaoBD &Conexao();

private:
  struct TnLinhaImpressao {
    int Empresa;
    int Paginas;
  };
  void InstalarGanchos();
  void RemoverGanchos();
  // A statement on the own connection, prepared once.
  TnQuery &Preparada(std::unique_ptr<TnQuery> &query, const QString &sql);
  void DescartarConexao();
  int TipoFormularioDoTexto(const QString &texto);
  QList<TnLinhaImpressao> LinhasDoResumo(const TnImpressaoRelatorio &impressao);
  // Adds `segundos` to the day's row of the company and activity, or inserts
  // it; the update is tried up to six times. Returns the error block when
  // every write failed, else "".
  QString GravarTempoUso(int empresa, int atividade, qint64 segundos);
  // Runs `passos` in one transaction of the own connection, today's date
  // and the user set on the time update; a failure drops the connection
  // and raises EnErro with "Atualizando Tempo de Uso.".
  void GravarTemposNaTransacao(const std::function<void()> &passos);
  void GravarImpressao(const QList<TnLinhaImpressao> &linhas, const QString &nomeRelat, const QString &descrRelat,
                       int tipoForm, int atividade, int copias);

  TnActionList *FActionList;
  std::unique_ptr<TnConexaoBD> FConexao;
  std::unique_ptr<TnQuery> FIMPRESSAORELATIns;
  std::unique_ptr<TnQuery> FIMPRESSAORELATUpd;
  std::unique_ptr<TnQuery> FTEMPOUSOIns;
  std::unique_ptr<TnQuery> FTEMPOUSOUpd;
  // The time manager this instance created (compared, never dereferenced).
  TnGerenteTempo *FGerenteCriado = nullptr;

  static QPointer<TnKivDPControlesTempoImpressao> GTitular;
};
