#pragma once
// The scheduler's storage bound to a dataset: one stored appointment per row
// of a register's dataset (or of a plain dataset, read only), the columns
// named by a mapping, custom fields by name. Every write goes through the
// register's client dataset (Append or Edit, the fields, Post), so that the
// register's own handlers run as for any posted row. Works with no view.
#include "nSchedulerEvent_U.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>

class TnClientDataSet;
class TnDMClientDataSet;
class TnDataSet;
struct TnResultadoBD;

// The columns of the dataset that hold each part of an appointment (empty:
// not mapped). Names are matched without regard to case.
struct TnMapeamentoScheduler {
  QString Caption;
  QString EventType;
  QString Finish;
  QString ID;
  QString LabelColor;
  QString Location;
  QString Message;
  QString Options;
  QString ParentID;
  QString RecurrenceIndex;
  QString RecurrenceInfo;
  QString ResourceID;
  QString Start;
  QString State;
};

class TnSchedulerDBStorage : public QObject {
  Q_OBJECT
public:
  explicit TnSchedulerDBStorage(QObject *owner = nullptr);
  ~TnSchedulerDBStorage() override;

  // Settings.
  TnMapeamentoScheduler Mapeamento;
  QStringList CamposPersonalizados;
  // Takes every setting of `outra` (mapping, custom fields), not its name,
  // data source or hooks.
  void CopiarConfiguracao(const TnSchedulerDBStorage &outra);

  // The data source: a register (reads and writes through its client
  // dataset, and rebuilds when its rows change) or a plain dataset (read
  // only; Refresh reads it again). Binding loads the appointments.
  void DefinirFonte(TnDMClientDataSet *dm);
  void DefinirFonte(TnDataSet *dataSet);
  bool SomenteLeitura() const;
  // Raises the error of a read-only storage.
  void VerificarGravacao() const { ClientDataSet(); }

  // The appointments of the rows of a query, one per row in the rows'
  // order, as this storage would read them from a plain dataset of those
  // rows (no dataset built, the storage left as it is): for a caller that
  // only reads them.
  QList<TnSchedulerEvent> EventosDe(const TnResultadoBD &resultado) const;

  // The stored appointments, one per row, and those shown in [de, ate).
  const QList<TnSchedulerEvent> &Eventos() const { return FEventos; }
  QList<TnSchedulerEvent> GetEvents(const QDateTime &de, const QDateTime &ate) const;

  // A new appointment, not stored: single, no rule, default label, busy.
  TnSchedulerEvent CreateEvent() const;
  // Writes the appointment: a stored one updates its row, a new one appends
  // a row (its ID then read back from the register), a computed occurrence
  // becomes the exception of its position in the series (the row of that
  // position updated, or appended as a changed occurrence). Raises what the
  // register refuses, leaving the dataset as it was. False when a hook
  // dropped the change (nothing written).
  bool PostEvent(TnSchedulerEvent &evento);
  // The row a computed occurrence becomes as a new changed occurrence of its
  // position (what PostEvent appends for it), for a register that writes
  // many such rows at once: its values in the order of ColunasNovaExcecao
  // (the mapped columns and the custom fields, by name; a custom field
  // without a value is Null, for the register to fill as its insert handler
  // would). The ID is left to the register.
  QStringList ColunasNovaExcecao() const;
  QVariantList ValoresNovaExcecao(const TnSchedulerEvent &ocorrencia) const;
  // Removes the appointment: a single one's row is deleted; an occurrence is
  // removed from its series (a deleted-occurrence row for its position); a
  // pattern goes with every row of its series.
  void DeleteEvent(const TnSchedulerEvent &evento);
  // The stored rows that delete or change an occurrence of the pattern
  // (types 3 and 4).
  QList<TnSchedulerEvent> ExcecoesDe(const TnSchedulerEvent &padrao) const;
  // The stored pattern of an occurrence (computed or changed); nullptr for
  // any other appointment and when its pattern is not among the rows.
  const TnSchedulerEvent *Padrao(const TnSchedulerEvent &ocorrencia) const;
  // Deletes those rows through the dataset, as plain deletes: the pattern's
  // occurrences are all computed again. No hook runs.
  void RemoverExcecoes(const TnSchedulerEvent &padrao);
  // Deletes these stored rows (exceptions read from the storage) the same
  // way; a row no longer among the dataset's is left alone.
  void RemoverExcecoes(const QList<TnSchedulerEvent> &excecoes);

  // Before a change reaches the dataset: handled = true drops it; an
  // exception aborts the whole action.
  std::function<void(TnSchedulerEvent &evento, bool &handled)> OnEventInserted;
  std::function<void(TnSchedulerEvent &evento, bool &handled)> OnEventModified;
  std::function<void(const TnSchedulerEvent &evento)> OnEventDeleted;

  // Nested updates: the appointments are rebuilt once, at the outer end.
  void BeginUpdate();
  void EndUpdate();
  int UpdateCount() const { return FAtualizacoes; }
  // Reads the appointments from the dataset again.
  void Refresh();

signals:
  // The appointments were rebuilt.
  void EventosAlterados();

private:
  TnDataSet *DataSet() const;
  TnClientDataSet *ClientDataSet() const;
  void Carregar();
  void DadosAlterados();
  // Moves the dataset to the appointment's stored row; false when gone.
  bool IrPara(const TnSchedulerEvent &evento);
  // The rows whose parent is the pattern: every kind but patterns, or only
  // the deleted and changed occurrences.
  QList<TnSchedulerEvent> LinhasDaSerie(const TnSchedulerEvent &padrao, bool soExcecoes) const;
  // Writes the appointment's values into the current record.
  void Escrever(const TnSchedulerEvent &evento, bool novo);
  // Each column the appointment fills and its value (a new row: custom
  // fields without a value left out).
  void Colunas(const TnSchedulerEvent &evento, bool novo,
               const std::function<void(const QString &coluna, const QVariant &valor)> &gravar) const;
  // Runs `acao` on the dataset; whatever it raises leaves the dataset
  // browsing, as it was.
  void NoDataSet(const std::function<void()> &acao);

  QPointer<TnDMClientDataSet> FDM;
  TnDataSet *FDataSet = nullptr;
  QMetaObject::Connection FConexao;
  QList<TnSchedulerEvent> FEventos;
  int FAtualizacoes = 0;
  bool FPendente = false;
};

// Begins an update of the storage and ends it when it goes, also when an
// exception passes.
class TnSchedulerUpdateGuard {
public:
  explicit TnSchedulerUpdateGuard(TnSchedulerDBStorage &storage) : FStorage(storage) { FStorage.BeginUpdate(); }
  ~TnSchedulerUpdateGuard() { FStorage.EndUpdate(); }
  TnSchedulerUpdateGuard(const TnSchedulerUpdateGuard &) = delete;
  TnSchedulerUpdateGuard &operator=(const TnSchedulerUpdateGuard &) = delete;

private:
  TnSchedulerDBStorage &FStorage;
};
