#pragma once
// The time and printing log service: while the program runs it logs every
// print of a report to a real printer into IMPRESSAORELAT, gives the report
// designer its lists of form types and activities, sets up the time manager
// from the time-count configuration, stores the time it counted (and lists
// of time entries handed to the service) into TEMPOUSO, answers which
// activity an object's time goes to, and turns action names into the object
// codes of the object tables. The framework creates it after login (it is
// registered as a service); the same class is the process "Custos de Tempo
// Uso e Impressão": its form shows every program object of every module
// (the actions of every registered class, and the user's report,
// spreadsheet and process files) as a tree and edits each object's activity
// (ATIVIDADEOBJETO) and form type (TIPOFORMULARIOOBJETO).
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
#include "nPacotes_U.h"
#include "nRegistro_U.h"
#include "nServicos_U.h"
#include <QHash>
#include <QPointer>
#include <functional>
#include <memory>

class TnAction;
class TnActionList;
class TnClientDataSet;
class TnConexaoBD;
class TnDadosDir;
class TnDataSetProvider;
class TnGerenteDadosTreeView;
class TnNoArvore;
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
  static TnEscritaProcesso EscritaProcesso() { return TnEscritaProcesso::Registros; }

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

  // ---- The object tree (the process form).
  // Builds the tree, with or without a form: the module libraries opened so
  // that their classes are registered, the objects (CriarActions), the tree
  // manager's model (and its view on a form) and the stored values
  // (AbrirNodes). On a form the run action saves ("Gravar", F4) and the
  // button "AjudaItem" opens the selected object's help page.
  void DepoisConfigurar(QWidget *form) override;
  // Saves the tree (GravarNodes), in the process transaction.
  void Executar() override;
  // Frees the tree and releases the libraries opened for it.
  void DoFormDestroy(QWidget *form) override;
  // The objects, once (only while nActionList is empty): for each module,
  // the actions of every registered class and of the user's files in the
  // folders of Korvane.ini, named "<module>_<action>" under "<module>\".
  void CriarActions();
  // Every object node gets its stored activity and form type (-1 none).
  void AbrirNodes();
  // Writes what the user changed: a node whose values are the ones loaded
  // leaves its rows alone. An activity set to none deletes a row the tree
  // created and empties the activity of a row with a descriptive name
  // (NOMEINTERNO); a form type set to none deletes its row. Rows the
  // database refuses are told in one message per table; the others are
  // saved.
  void GravarNodes();
  // The help page of the selected object ("npmnKiv_actTnKivDMTempoUso" →
  // "nKivDMTempoUso.htm"); nothing on a folder node.
  void AjudaItem();

  TnGerenteDadosTreeView *GerenteDadosTreeView() const { return FnGerenteDadosTreeView.get(); }
  TnClientDataSet *nClientDataSetATIVIDADEOBJETO() const { return FAtividadeObjeto.get(); }
  TnClientDataSet *nClientDataSetTIPOFORMULARIOOBJETO() const { return FTipoFormObjeto.get(); }
  // The module libraries opened for the tree (released with it).
  const QList<TnPacoteAberto> &Pacotes() const { return FPacotes; }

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

  // Rows of an object table by (module, object), while it is open.
  using TnIndiceObjetos = QHash<quint64, quint64>;
  void CriarDataSetsObjetos();
  void LiberarArvore();
  void CriarActionsArquivos();
  void PercorrerNos(const std::function<void(TnNoArvore *no, int modulo)> &visitar);
  void GravarValor(TnClientDataSet &ds, TnIndiceObjetos &indice, const QString &campo, int modulo, quint32 codigo,
                   int valor);
  void AplicarObjetos(TnClientDataSet &ds, const QString &nome);

  TnActionList *FActionList;
  std::unique_ptr<TnGerenteDadosTreeView> FnGerenteDadosTreeView;
  QPointer<QWidget> FFormArvore;
  QList<TnPacoteAberto> FPacotes;
  std::unique_ptr<TnDataSetProvider> FProvAtividadeObjeto;
  std::unique_ptr<TnDataSetProvider> FProvTipoFormObjeto;
  std::unique_ptr<TnClientDataSet> FAtividadeObjeto;
  std::unique_ptr<TnClientDataSet> FTipoFormObjeto;
  QString FReconcileErros;
  // The values each object node got from the tables: (activity, form type).
  QHash<const TnDadosDir *, QPair<int, int>> FCarregados;
  std::unique_ptr<TnConexaoBD> FConexao;
  std::unique_ptr<TnQuery> FIMPRESSAORELATIns;
  std::unique_ptr<TnQuery> FIMPRESSAORELATUpd;
  std::unique_ptr<TnQuery> FTEMPOUSOIns;
  std::unique_ptr<TnQuery> FTEMPOUSOUpd;
  // The time manager this instance created (compared, never dereferenced).
  TnGerenteTempo *FGerenteCriado = nullptr;

  static QPointer<TnKivDPControlesTempoImpressao> GTitular;
};
