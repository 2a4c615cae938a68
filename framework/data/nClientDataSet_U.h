#pragma once
#include "nDataSet_U.h"
#include "nParams_U.h"
#include "nProvider_U.h"
#include <QStringList>
#include <functional>

class EnErro;
class TnClientDataSet;

enum TnEstadoDataSet { dsInactive = 0, dsBrowse = 1, dsEdit = 2, dsInsert = 3 };

using TnEventoCDS = std::function<void(TnClientDataSet *dataSet)>;
using TnReconcileError =
    std::function<void(TnClientDataSet *dataSet, const EnErro &erro, TnUpdateKind tipo, TnReconcileAction &acao)>;
// Adjusts the SELECT (and its parameters) each time the dataset opens or
// refreshes; it receives the original CommandText.
using TnPrepararSQL = std::function<void(QString &sql, TnParams &params)>;

// A field definition for an in-memory dataset built at run time.
struct TnFieldDef {
  QString Nome;
  TnTipoCampo Tipo = TnTipoCampo::String;
  int Tamanho = 0;
  int Escala = 0;
  bool Requerido = false;
};

// The client dataset: rows read through a provider (or built in memory),
// browse / edit / insert states with an edit buffer, events, calculated
// fields and a change log that ApplyUpdates writes back through the provider.
//
// Fields are either declared before opening (persistent fields, with their
// definitions: the SELECT's columns are matched to them by name and a column
// without a field is left out) or, when none is declared, made from the
// SELECT's columns.
//
// A Post in edit state of a record whose values are the ones it had when it
// entered edit (values set by the handlers that run when entering edit
// included) writes nothing: the record returns to browse without the post
// events.
class TnClientDataSet : public TnDataSet {
public:
  TnClientDataSet();
  ~TnClientDataSet() override;

  // Settings.
  const QString &CommandText() const { return FCommandText; }
  void SetCommandText(const QString &sql) { FCommandText = sql; }
  TnParams &Params() { return FParams; }
  TnDataSetProvider *Provider() const { return FProvider; }
  void SetProvider(TnDataSetProvider *p) { FProvider = p; }
  TnPrepararSQL PrepararSQL;
  const QString &Caption() const { return FCaption; }
  void SetCaption(const QString &c) { FCaption = c; }
  // Partner class (consultation of a register, register of a consultation),
  // named without the leading "T".
  const QString &CadCons() const { return FCadCons; }
  void SetCadCons(const QString &c) { FCadCons = c; }
  QStringList Relatorios;
  bool PodeAlterarChave = true;
  TnTipoForm TipoForm = ntfCadScrollBox;
  QString MsgDelete;
  bool AutoInsert = true;
  // Key fields ("A;B"): locate changes in the database, FindKey.
  const QString &CamposChave() const { return FCamposChave; }
  void SetCamposChave(const QString &c) { FCamposChave = c; }
  // Without a change log, posts and deletes change the rows only (in-memory
  // datasets, consultations).
  bool LogChanges() const { return FLogChanges; }
  void SetLogChanges(bool v);
  // Registers write each post and delete at once (ApplyUpdates(0)); a refused
  // write leaves the record as it was before the post (still in edit) or the
  // deleted row in place, and raises the database's message (a key or
  // foreign-key refusal as EnField, in the fields' terms).
  bool AplicarAoGravar() const { return FAplicarAoGravar; }
  void SetAplicarAoGravar(bool v) { FAplicarAoGravar = v; }

  // In-memory definition: define, create, empty, recreate.
  QList<TnFieldDef> &FieldDefs() { return FFieldDefs; }
  void AddFieldDef(const QString &nome, TnTipoCampo tipo, int tamanho = 0, int escala = 0, bool requerido = false);
  void CreateDataSet();

  // State and operations.
  TnEstadoDataSet State() const { return FEstado; }
  bool Active() const override { return FEstado != dsInactive; }
  bool EmEdicao() const { return FEstado == dsEdit || FEstado == dsInsert; }
  void Open() override;
  void Close() override;
  void EmptyDataSet() override;
  void Append();
  void Insert();
  void Edit();
  void Post();
  void Cancel();
  void Delete();
  void Refresh();
  void CheckBrowseMode(); // posts a pending edit
  bool FindKey(const QVariantList &valores);
  // Whether the record being edited differs from what it was when it entered
  // edit (always true while inserting).
  bool Modified() const;
  // The value a field had once the record entered edit, the values the
  // handlers that run when entering edit set included (what Modified
  // compares with); the current value outside edit state.
  QVariant ValorAoEditar(int indiceCampo) const;

  // Change log.
  int ChangeCount() const { return static_cast<int>(FLog.size()); }
  // Writes the pending changes and returns how many the database refused.
  // 0: all or nothing (the first refusal rolls everything back); -1: no
  // limit, each change in a savepoint of its own, the good ones saved; n > 0:
  // as -1 until more than n are refused, then everything rolls back. For each
  // refused change OnReconcileError runs while AlteracaoRecusada() gives it;
  // answering raCancel cancels that change in the dataset (a modified row
  // gets its stored values back, an inserted row goes, a deleted row
  // returns) and removes it from the log.
  int ApplyUpdates(int maxErros);
  // The refused change, while OnReconcileError runs for it; null otherwise.
  const TnDelta *AlteracaoRecusada() const { return FAlteracaoRecusada; }
  void CancelUpdates();
  void MergeChangeLog() { FLog.clear(); }
  // The pending changes as the provider applies them.
  QList<TnDelta> Alteracoes() const;
  // The database's message of the last refused change.
  const QString &UltimoErroAplicacao() const { return FUltimoErro; }
  // Values of the current row before its pending change (the stored values).
  QVariant ValorAntigoCampo(int indiceCampo) const override;

  // Controls (forms): while disabled, forms do not follow the moves.
  void DisableControls() { ++FControlesDesligados; }
  void EnableControls() {
    if (FControlesDesligados > 0)
      --FControlesDesligados;
  }
  bool ControlsDisabled() const { return FControlesDesligados > 0; }

  // Events.
  TnEventoCDS BeforeOpen, AfterOpen, BeforeClose, AfterClose;
  TnEventoCDS BeforeInsert, AfterInsert, OnNewRecord, BeforeEdit, AfterEdit;
  TnEventoCDS BeforePost, AfterPost, BeforeCancel, AfterCancel, BeforeDelete, AfterDelete;
  TnEventoCDS BeforeScroll, AfterScroll, BeforeRefresh, AfterRefresh;
  TnReconcileError OnReconcileError;
  // A data field's value was set while a record is inserted or edited (not
  // by a calculation), after its OnChange.
  TnFieldNotify AoAlterarCampo;
  // An expression of a field's definition was set (the data module compiles
  // it; raising refuses it).
  TnFieldNotify AoAlterarExpressao;

  QVariant ValorCampo(int indiceCampo) const override;
  void AtribuirValorCampo(int indiceCampo, const QVariant &valor) override;
  void CampoAlterado(TnField *campo) override;
  void DepoisAlterarCampo(TnField *campo) override;
  void ExpressaoAlterada(TnField *campo) override;

protected:
  void AntesRolar() override;
  void AoRolar() override;

private:
  struct TnAlteracao {
    TnBookmark Id;
    TnUpdateKind Tipo;
    TnRegistro Original;
  };
  void Disparar(const TnEventoCDS &e) {
    if (e)
      e(this);
  }
  void ExigirAtivo() const;
  void CarregarDe(TnDataSet &origem);
  void LerDados();
  void IniciarInsercao(bool noFim);
  void Registrar(TnBookmark id, TnUpdateKind tipo, const TnRegistro &original);
  int IndiceLog(TnBookmark id) const;
  void CalcularBuffer();
  TnRegistro RegistroAtual() const;
  [[noreturn]] void LancarErroGravacao();
  // Writes the change just made when the dataset writes each one at once;
  // a write that fails or is refused runs `desfazer` (the change is undone
  // in memory) and raises the error.
  void AplicarOuDesfazer(const std::function<void()> &desfazer);
  // Undoes the logged change `a` in the rows (not in the log).
  void DesfazerNasLinhas(const TnAlteracao &a);

  QString FCommandText;
  TnParams FParams;
  TnDataSetProvider *FProvider = nullptr;
  QString FCaption;
  QString FCadCons;
  QString FCamposChave;
  bool FLogChanges = true;
  bool FAplicarAoGravar = false;
  QList<TnFieldDef> FFieldDefs;
  TnEstadoDataSet FEstado = dsInactive;
  TnRegistro FBuffer;
  TnRegistro FBase; // buffer as it was after entering edit
  bool FInserirNoFim = true;
  QList<TnAlteracao> FLog;
  QString FUltimoErro;
  const TnDelta *FAlteracaoRecusada = nullptr;
  TnRecusaGravacao FRecusa;
  int FControlesDesligados = 0;
  bool FRolando = false;
};
