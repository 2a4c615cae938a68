#pragma once
// "Agenda Compromissos": the register of AGENDAUSUARIO, one row per
// appointment and destination user, behind the agenda's scheduler.
//
// Rows: those addressed to a user, or those the logged-in user sent to
// another user (the agenda globals choose, CfgParamSQL), within the period
// of the parameters "PeriodoKivInicial" and "PeriodoKivFinal" (kept in the
// client dataset's Params(), so a refresh keeps them), recurring series and
// their stored exceptions always.
//
// Groups: an appointment saved with further users (the global
// gInclusionCodigoUsuarioDest: codes, ";" lists and ".." ranges) gets a copy
// for each of them that exists in USUARIO, each confirmed by the conflict
// check; all rows of the group share the group key MULTIPLA (creator in five
// digits, first number in ten). The register writes its changes itself: the
// first row, its copies and the group statements in one transaction. A
// change of a group's main row is carried to the other main rows (the
// non-empty values); deleting one deletes the whole group. Exception rows of
// a series (SEQAGENDAPAI set) touch no other row.
//
// While it exists the register answers the main menu's question whether
// agenda reminders may be shown (PodeAvisarAgenda).
#include "nDMClientDataSet_U.h"
#include "nRegistro_U.h"
#include <QDateTime>

class TnConexaoBD;

class TnKivDMAgendaUsuario : public TnDMClientDataSet {
  Q_OBJECT
public:
  explicit TnKivDMAgendaUsuario(QObject *owner = nullptr);
  ~TnKivDMAgendaUsuario() override;

  static QList<TnMenuEntrada> EntradasMenu();
  static TnTipoObjeto PegarTipoObjeto() { return ntoCadastro; }

  void DataModuleCreate() override;
  QString ChavePrimaria() override;
  void ValidarDado() override;
  void PrepararSQL() override;
  void ConfigurarAutoValor(const TnRemetente &sender) override;
  // The agenda form (nKivFMAgendaUsuario_U).
  QWidget *CriarForm(QWidget *parent = nullptr) override;

  // The SQL parameters from the agenda globals (SQL() and ParamsSQL(), while
  // PrepararSQL runs); in import mode the SELECT names columns instead, so
  // every row is read.
  void CfgParamSQL();
  // Product variants 1 and 2: the person, office and property columns in
  // place of the contact, declared once per data module.
  void CriarFieldsKorvaneImobiliario();
  void PrepararCamposSql();
  // The period the rows are read for (from 00:00 of `inicial` to 00:00 of
  // `final`); it holds for every later open and refresh.
  void DefinirPeriodo(const QDate &inicial, const QDate &final_);
  // Whether the logged-in user has an open appointment of today that has
  // started.
  bool PodeAvisarAgenda();
  // The start (the scheduler's wall clock) of the latest of them; invalid
  // when there is none. Needs no register.
  static QDateTime InicioAvisavel();

  // The group key of a creator's appointment number.
  static QString ChaveGrupo(const QVariant &codigoUsuarioOrig, const QVariant &seqAgenda);

  // A stored exception (deleted or changed occurrence) of a series.
  struct TnExcecaoSerie {
    qint64 CodigoUsuarioOrig = 0;
    qint64 SeqAgenda = 0;
    qint64 SeqAgendaPai = 0; // its pattern
    int Indice = -1;
  };
  // New exception rows of series written at once through the bulk writer,
  // in one transaction (Série até essa Ocorrência): each row's values in the
  // order of `colunas` (TnSchedulerDBStorage::ValoresNovaExcecao), numbered
  // from the table's sequence in order; the creator the logged-in user, the
  // destination the creator, open and no position where a row names none,
  // as a posted row gets them. The dataset is read again afterwards. Raises,
  // writing nothing, when the database refuses a row.
  void IncluirExcecoes(const QStringList &colunas, const QList<QVariantList> &linhas);
  // The writing alone (the dataset not read again).
  void GravarExcecoes(const QStringList &colunas, const QList<QVariantList> &linhas);

  // The stored exceptions of the series `seqAgenda` and, with a group key,
  // of every series of the group (each member's copy).
  static QList<TnExcecaoSerie> ExcecoesDoGrupo(TnConexaoBD &con, qint64 seqAgenda, const QString &multipla);

  void nClientDataSetBeforeOpen(TnClientDataSet *dataSet) override;
  void nClientDataSetAfterInsert(TnClientDataSet *dataSet) override;
  void nClientDataSetBeforePost(TnClientDataSet *dataSet) override;
  void nClientDataSetAfterPost(TnClientDataSet *dataSet) override;
  void nClientDataSetAfterCancel(TnClientDataSet *dataSet) override;
  void nClientDataSetBeforeDelete(TnClientDataSet *dataSet) override;
  void nClientDataSetAfterDelete(TnClientDataSet *dataSet) override;
  void nDataSetProviderAfterUpdateRecord(TnDataSetProvider *sender, TnDelta &delta, TnUpdateKind tipo) override;

  TnField *nClientDataSetCODIGOUSUARIOORIG;
  TnField *nClientDataSetSEQAGENDA;
  TnField *nClientDataSetCODIGOUSUARIODEST;
  TnField *nClientDataSetSEQAGENDAPAI;
  TnField *nClientDataSetDATAHORAINICIO;
  TnField *nClientDataSetDATAHORAFIM;
  TnField *nClientDataSetINDICERECORRENCIATAREFA;
  TnField *nClientDataSetCONCLUIDA;
  TnField *nClientDataSetMULTIPLA;
  // Product variants 1 and 2 only (null otherwise).
  TnField *nClientDataSetTIPOGRUPOPESSOA = nullptr;
  TnField *nClientDataSetCODIGOPESSOAFIN = nullptr;
  TnField *nClientDataSetCODIGOESCRIT = nullptr;
  TnField *nClientDataSetCODIGOIMOVEL = nullptr;

private:
  // Whether the current record is the exception of a series (a row of its
  // own for one occurrence).
  bool EhExcecao() const;
  // The users of a users text that exist in USUARIO, in code order.
  QList<int> UsuariosDe(const QString &inclusao) const;
  // Writes the pending changes; a refusal drops them from the dataset and
  // raises the database's message.
  void Aplicar();
  void CriarCopias(const QString &inclusao, bool novo);
  // A changed pattern: the exceptions whose occurrence moved or went, of
  // its series and of every member's copy, deleted in the same transaction.
  void DescartarExcecoesDoGrupo(TnDataSetProvider *sender, const TnDelta &delta);

  TnEstadoDataSet FStateDataSet = dsBrowse;
  bool FCopiando = false;
  QVariant FMultiplaExcluida;
};
