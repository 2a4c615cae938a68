#pragma once
#include "nClientDataSet_U.h"
#include "nDM_U.h"
#include <QHash>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QStringList>
#include <initializer_list>
#include <memory>

class EnErro;
class QWidget;
class TnConjuntoExpressoes;

// How a register brings its rows: on demand is the web edition's paging. On
// the desktop every row is loaded either way (counts, totals, reports and
// Locate see them all); the setting is kept for the classes that set it.
enum TnModoFetch { nmfNormal = 0, nmfDemanda = 1 };

// The record actions of a register form that a class can take off
// (ConfigurarActionForm).
enum TnActionForm { nActFInserir = 0, nActFExcluir = 1 };
class TnFrmVisDataSet;

// Who a configuration call is for: the whole record (the client dataset) or
// one field.
struct TnRemetente {
  TnRemetente(TnClientDataSet *ds) : DataSet(ds) {}
  TnRemetente(TnField *campo) : Campo(campo) {}
  TnClientDataSet *DataSet = nullptr;
  TnField *Campo = nullptr;
  bool Registro() const { return Campo == nullptr; }
  // The whole record, or that very field.
  bool Cobre(const TnField *campo) const { return Campo == nullptr || Campo == campo; }
  bool operator==(const TnField *campo) const { return Campo == campo; }
};

struct TnDefAdic {
  QString Ordem;
  QString Atributos;
  QString VerificaSelecao;
  QString Pacote;
  // The class's menu entries listed in the forms' menus, each in the form's
  // place: taken from the class's registered entries when it is created.
  QList<TnMenuEntrada> Menus;
};

// A detail register declared by AddInfoDetalhe.
struct TnInfoDetalhe {
  QString Classe;
  QString CamposMestre;
  QString CamposDetalhe;
};

// The state of a field's control, kept on the data module so that it works
// (and is tested) without a form; forms follow EstadoCampoAlterado.
struct TnEstadoControle {
  bool Enabled = true;
  bool Visible = true;
  bool Required = false;
  bool ReadOnly = false;
  QString Caption;
};

// Base of every register and consultation: the client dataset, the provider
// that reads and writes its table, and the protocol the classes override.
//
// Life cycle: the class's constructor declares the SELECT (CommandText), the
// fields and their definitions; DataModuleCreate (inherited first) binds the
// events; the dataset opens when the form (or the caller) opens it.
//
// Configuration: ConfigurarCampo, ConfigurarAutoValor and
// ConfigurarAutoRequerido run for the whole record (sender = the client
// dataset) after the dataset opens (ConfigurarTabela first), after each
// scroll and when a record enters insert or edit; ChecarConfigurarCampo(field)
// runs them for one field (a field's change handler calls it). Automatic
// values are set only while a record is being inserted or edited. A call
// made while a configuration is running (a handler that sets a field) is not
// repeated, so handlers cannot loop.
//
// Expressions of the field definitions (nFieldDefinicao_U.h): compiled when
// the dataset opens (an expression that does not compile keeps it closed)
// and when one is set while it is open. Enabling expressions are evaluated
// at the start of every whole-record configuration and when a field they
// name changes (also after a cancel or a refresh, which bring the fields
// back without a change of each), through EdEnabledField. Value expressions are evaluated when
// a field they name changes while a record is inserted or edited, and once
// for a new record after its defaults (before the configuration of
// AfterInsert); never when a stored row is read, scrolled to or enters edit.
//
// Post: ConfigurarAutoValor for the whole record, then the key sequences
// (TnFieldDefinicao::SequenciaNaChave), then required fields,
// limits, allowed characters and length, then ValidarDado, then the
// before-post handler. Without PodeAlterarChave a key field that differs
// from the value it had once the record entered edit (the automatic values
// set then included) is refused with nSChaveNaoAlteravel. A register writes
// the record at once (one transaction) and the open consultations named in
// CadCons follow.
class TnDMClientDataSet : public TnDM {
  Q_OBJECT
public:
  explicit TnDMClientDataSet(QObject *owner = nullptr);
  ~TnDMClientDataSet() override;

  TnClientDataSet *nClientDataSet() const { return FClientDataSet.get(); }
  TnDataSetProvider *nDataSetProvider() const { return FProvider.get(); }
  TnDefAdic &DefAdic() { return FDefAdic; }

  // Declaring fields (in the constructor): nClientDataSet()->AdicionarCampo
  // or this shortcut, which also reads the dictionary entry when given.
  template <class T, class... A>
  T *Campo(const QString &nome, A &&...args) {
    return nClientDataSet()->AdicionarCampo<T>(nome, std::forward<A>(args)...);
  }

  // Flags.
  bool PodeConfigurarVisual() const { return FPodeConfigurarVisual; }
  void SetPodeConfigurarVisual(bool v) { FPodeConfigurarVisual = v; }
  bool Importacao() const { return FImportacao; }
  bool PodeRefresh() const { return FPodeRefresh; }
  void SetPodeRefresh(bool v) { FPodeRefresh = v; }
  // The record being inserted, or edited with changes the user made.
  bool HouveAlteracoes() const;
  // See TnModoFetch (nmfNormal unless set).
  TnModoFetch PerfCadNaoTrazNadaManual() const { return FModoFetch; }
  void SetPerfCadNaoTrazNadaManual(TnModoFetch modo) { FModoFetch = modo; }

  // Record actions of the register form: ConfigurarActionForm({nActFInserir,
  // nActFExcluir}, false) takes insert and delete off the form (no button, no
  // menu item, no shortcut; the form's Incluir and Excluir refuse). Code may
  // still insert and delete rows through the dataset. Forms follow
  // ActionsFormAlteradas.
  void ConfigurarActionForm(std::initializer_list<TnActionForm> acoes, bool habilitar);
  bool ActionFormHabilitada(TnActionForm acao) const;

  // When set, the register form offers "Manutenção de dados": the rows in an
  // editable grid, every change written at once (TnSessaoManutencao).
  bool PodeManutencaoTela() const { return FPodeManutencaoTela; }
  void SetPodeManutencaoTela(bool v) { FPodeManutencaoTela = v; }

  // (Re)opens the dataset with only the rows whose fields hold the values
  // (compared as equal; a Null value matches a Null column), bound as
  // parameters of the fields' types and added to the SELECT as a condition on
  // the fields' columns. The selection period is not applied and not asked.
  // The restriction holds for every later open and refresh of this module
  // until FetchRegistros is called with no fields, which reopens it with the
  // normal SELECT. A record being edited is posted first. Refused (EnErro)
  // for a name that is not a data field of the dataset and for a number of
  // values other than the number of fields.
  void FetchRegistros(const QStringList &campos = {}, const QVariantList &valores = {});
  // Whether a FetchRegistros restriction is in force.
  bool RestritoAFetch() const { return !FFetchCampos.isEmpty(); }

  void DataModuleCreate() override;
  void DataModuleDestroy() override;

  // Control state.
  virtual void EdEnabledField(TnField *campo, bool valor);
  virtual void EdVisibleField(TnField *campo, bool valor);
  virtual void EdFocusField(TnField *campo);
  virtual void EdReadOnlyField(TnField *campo, bool valor);
  virtual void EdRequiredField(TnField *campo, bool valor);
  virtual void EdCaptionField(TnField *campo, const QString &caption);
  void EdEnabledField(const QString &campo, bool v) { EdEnabledField(nClientDataSet()->FieldByName(campo), v); }
  void EdVisibleField(const QString &campo, bool v) { EdVisibleField(nClientDataSet()->FieldByName(campo), v); }
  void EdRequiredField(const QString &campo, bool v) { EdRequiredField(nClientDataSet()->FieldByName(campo), v); }
  // The one-argument form hides the field.
  void EdVisibleField(TnField *campo) { EdVisibleField(campo, false); }
  void EdVisibleField(const QString &campo) { EdVisibleField(campo, false); }
  void EdReadOnlyField(const QString &campo, bool v) { EdReadOnlyField(nClientDataSet()->FieldByName(campo), v); }
  TnEstadoControle EstadoCampo(const QString &campo) const;
  const QString &CampoFoco() const { return FCampoFoco; }

  // Overridable protocol.
  virtual void AntesConfigurar(QWidget *form);
  virtual void DepoisConfigurar(QWidget *form);
  virtual void ConfigurarTabela(const TnRemetente &sender);
  virtual void ConfigurarCampo(const TnRemetente &sender);
  virtual void ConfigurarAutoValor(const TnRemetente &sender);
  virtual void ConfigurarAutoRequerido(const TnRemetente &sender);
  virtual void ChecarConfigurarCampo(const TnRemetente &sender);
  virtual QString ChavePrimaria();
  virtual void ValidarDado();
  // Adjusts SQL() / ParamsSQL(), which hold the original SELECT each time the
  // dataset opens or refreshes; the base adds the selection period.
  virtual void PrepararSQL();
  virtual void SincroCopiarDados(TnClientDataSet *origem);
  virtual void SincroInserirOuAlterar(TnClientDataSet *origem);
  virtual void SincroDeletar(const QString &nomesChave, const QVariantList &valores);
  // Reads the rows again with the current selection.
  virtual void AtualizarParametro();
  // The names this module answers to in ReconfigurarDM (compared without
  // regard to case).
  void SetReconfigurarPor(const QStringList &nomes) { FReconfigurarPor = nomes; }
  bool ReconfiguraPor(const QString &nome) const { return FReconfigurarPor.contains(nome, Qt::CaseInsensitive); }
  // While the module's PrepararSQL runs (an open or refresh under way).
  bool PreparandoSQL() const { return FPreparandoSQL; }
  // Opens the client dataset with its fields and no row, without the
  // selection period (the connection's selection is left as it is); inserts
  // and posts go through the provider as usual.
  void AbrirSemRegistros();

  // Forms.
  // Before the form of this data module is built (nCriarFormDM): an
  // exception stops the opening (the form is not built).
  virtual void AntesCriarForm() {}
  // After the register form built the control of a field.
  virtual void DepoisCriarControle(TnField *campo, TnFrmVisDataSet *form);
  // After the form's consult action positioned the register on the row
  // picked in the consultation, which still stands on that row.
  virtual void DepoisConsultar(TnDMClientDataSet *consulta);
  // Each time a register form applies its filter conditions, once for every
  // visible field, with its condition (empty: none). False keeps the form's
  // own condition of that field out; the class filters it itself.
  virtual bool DoMontarFiltro(TnField *campo, const QString &texto);
  // Every row, after the form's conditions, with their verdict in `accept`.
  virtual void nClientDataSetFilterRecord(TnDataSet *dataSet, bool &accept);
  virtual void LimparChaveConfig();
  // The selection-period parameters the class names ("DataTarefa_MAIORIGUAL;
  // DataTarefa_MENORIGUAL"); by default its registry entry's.
  virtual QString VerificaSelecao() const;

  QString &SQL() { return FSQL; }
  TnParams &ParamsSQL() { return FParamsSQL; }

  // The datasets a report of the register's list (ClientDataSet::Relatorios)
  // reads, by name: the client dataset as "nClientDataSet"; a class adds
  // what a report of its own also prints (the items of the rows listed...),
  // kept by the module until the next report.
  virtual QList<QPair<QString, TnDataSet *>> DataSetsRelatorio(const QString &relatorio);

  // Details.
  void AddInfoDetalhe(const QString &classe, const QString &camposMestre, const QString &camposDetalhe,
                      const QString & = {}, const QString & = {}, const QString & = {}, bool = false,
                      bool = false, bool = true);
  const QList<TnInfoDetalhe> &InfoDetalhes() const { return FInfoDetalhes; }
  // Ties this register to a master: it shows the rows whose detail fields
  // hold the master's current key, and new rows take that key.
  void DefinirMestre(TnDMClientDataSet *mestre, const QString &camposMestre, const QString &camposDetalhe);
  // Creates (by class name) and opens a detail register tied to this one; it
  // reads its rows again whenever this one is refreshed.
  TnDMClientDataSet *CriarDetalheDM(const QString &classe, const QString &camposMestre,
                                    const QString &camposDetalhe = {});
  TnDMClientDataSet *Mestre() const { return FMestre; }

  // Published handlers: a class replaces one by overriding it and calling
  // the inherited one.
  virtual void nClientDataSetBeforeOpen(TnClientDataSet *dataSet);
  virtual void nClientDataSetAfterOpen(TnClientDataSet *dataSet);
  virtual void nClientDataSetBeforeClose(TnClientDataSet *dataSet);
  virtual void nClientDataSetAfterClose(TnClientDataSet *dataSet);
  virtual void nClientDataSetBeforeInsert(TnClientDataSet *dataSet);
  virtual void nClientDataSetAfterInsert(TnClientDataSet *dataSet);
  virtual void nClientDataSetNewRecord(TnClientDataSet *dataSet);
  virtual void nClientDataSetBeforeEdit(TnClientDataSet *dataSet);
  virtual void nClientDataSetAfterEdit(TnClientDataSet *dataSet);
  virtual void nClientDataSetBeforePost(TnClientDataSet *dataSet);
  virtual void nClientDataSetAfterPost(TnClientDataSet *dataSet);
  virtual void nClientDataSetBeforeCancel(TnClientDataSet *dataSet);
  virtual void nClientDataSetAfterCancel(TnClientDataSet *dataSet);
  virtual void nClientDataSetBeforeDelete(TnClientDataSet *dataSet);
  virtual void nClientDataSetAfterDelete(TnClientDataSet *dataSet);
  virtual void nClientDataSetBeforeScroll(TnClientDataSet *dataSet);
  virtual void nClientDataSetAfterScroll(TnClientDataSet *dataSet);
  virtual void nClientDataSetBeforeRefresh(TnClientDataSet *dataSet);
  virtual void nClientDataSetAfterRefresh(TnClientDataSet *dataSet);
  virtual void nClientDataSetCalcFields(TnDataSet *dataSet);
  // A change the database refused: the base keeps the message
  // (UltimoErroGravacao) and lets the apply roll back.
  virtual void DoReconcileError(TnClientDataSet *dataSet, const EnErro &erro, TnUpdateKind tipo,
                                TnReconcileAction &acao);
  virtual void nDataSetProviderBeforeUpdateRecord(TnDataSetProvider *sender, TnDelta &delta, TnUpdateKind tipo,
                                                  bool &aplicado);
  virtual void nDataSetProviderAfterUpdateRecord(TnDataSetProvider *sender, TnDelta &delta, TnUpdateKind tipo);
  const QString &UltimoErroGravacao() const { return FUltimoErro; }

signals:
  // A field's control state changed (enabled, visible, required, read-only,
  // caption, focus).
  void EstadoCampoAlterado(const QString &campo);
  // The current record changed (open, scroll, post, cancel, delete, refresh).
  void RegistroAlterado();
  // The rows changed: opened, closed, refreshed, filtered by the master, a
  // post or delete that reached them, an insert cancelled. Not emitted when
  // the current row merely moves (RegistroAlterado is).
  void DadosAlterados();
  // ConfigurarActionForm changed what the form offers.
  void ActionsFormAlteradas();

private:
  void ValidarAntesGravar();
  void NumerarSequenciasChave();
  void ConfigurarRegistro();
  // The compiled expressions, brought in line with the definitions first
  // (a definition replaced while the dataset is open).
  TnConjuntoExpressoes &Expressoes();
  void CompilarExpressoes(TnField *campo);
  void AtribuirExpressao(TnField *campo, const QVariant &valor);
  void SincronizarConsultas(bool exclusao);
  void FiltrarPeloMestre();
  void AdicionarCondicaoFetch();
  TnEstadoControle &Estado(TnField *campo);
  void Notificar(TnField *campo);

  std::unique_ptr<TnClientDataSet> FClientDataSet;
  std::unique_ptr<TnDataSetProvider> FProvider;
  std::unique_ptr<TnConjuntoExpressoes> FExpressoes;
  TnDefAdic FDefAdic;
  bool FPodeConfigurarVisual = false;
  bool FImportacao = false;
  bool FPodeRefresh = false;
  bool FCancelandoInsercao = false; // the cancel under way ends an insert
  // The highest automatic code among the rows seen, per field index: the
  // rows it covers and the dataset's generation then (see TnDataSet::Geracao);
  // a new record looks only at the rows added since.
  struct TnMaiorCodigo {
    quint64 Geracao = 0;
    int Linhas = 0;
    qint64 Maior = 0;
  };
  QHash<int, TnMaiorCodigo> FMaiorCodigo;
  int FConfigurando = 0;
  bool FSincronizando = false;
  QString FSQL;
  TnParams FParamsSQL;
  QHash<QString, TnEstadoControle> FEstados;
  QString FCampoFoco;
  QString FUltimoErro;
  QList<TnInfoDetalhe> FInfoDetalhes;
  QPointer<TnDMClientDataSet> FMestre;
  QStringList FCamposMestre;
  QStringList FCamposDetalhe;
  QList<QPointer<TnDMClientDataSet>> FDetalhes;
  QStringList FChaveExcluida;
  QVariantList FValoresExcluidos;
  TnModoFetch FModoFetch = nmfNormal;
  bool FInserirHabilitado = true;
  bool FExcluirHabilitado = true;
  bool FPodeManutencaoTela = false;
  QList<TnField *> FFetchCampos;
  QVariantList FFetchValores;
  QStringList FReconfigurarPor;
  bool FPreparandoSQL = false;
};

// Looked-up descriptions beside the codes of an in-memory dataset (a
// process's result). For each field whose definition names a lookup
// (LinkClasse and LinkCampos), a read-only calculated field per field the
// lookup shows is placed right after it, named after that field and with
// its type, size and label in the lookup's consultation ("NOMEEMPRESA",
// "Nome da Empresa"). Its value, per row, is the shown field of the
// consultation's row whose key fields hold the row's values: the field
// itself for its own key (or the last key), the row's same-named fields for
// the others; Null when a key is empty or no row matches. Lists then show
// the code alone, its description in the next column.
// Each consultation is created by name once (with or without the leading
// "T"), owned by `dono`, and read when first looked at; a key it does not
// hold makes it read again, once for that key (a row added since). A lookup
// whose class is not registered, or a shown field the dataset already has,
// adds nothing. Only while the dataset is closed (EnErro otherwise). Keeps
// the dataset's own OnCalcFields, run first. Returns the fields added.
QList<TnField *> AddFieldLookup(TnClientDataSet *dataSet, QObject *dono);

// Refreshes every open instance of a class (the AtualizarDM of the registry
// runs it unless the forms installed their own).
void nAtualizarInstancias(const QString &classe);

// Every open register or consultation that answers to `nome`
// (SetReconfigurarPor) reads its rows again (AtualizarParametro), except one
// whose record is being edited or that holds changes not yet written, and
// except the module whose own PrepararSQL is running (the caller). The flag
// is accepted for callers that pass it and not used.
void ReconfigurarDM(const QString &nome, bool = false);
