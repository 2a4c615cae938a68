#pragma once
// A report written in code: a process that declares its parameters like
// any other (alias, caption, control kind, dictionary entry), reads its data
// through the framework (bound SQL, or a process it creates by class name)
// and, in its Executar, prints parts in order. A part has a kind number the
// definition chooses and named texts: the values of its query parameters
// ("RD81") and the captions of its named objects ("titulo").
//
// A library registers the class under the report's name, as it registers
// its classes (the class's PegarTipoObjeto is ntoRelatorio):
//
//   TnRegistroUnidade Registro{nClasse<TnKivRRResumo>("nKivRRResumo")};
//
// The report engine (nRelatorio_U) runs it by name (ShowReport) and lays the
// printed parts out, or hands it to a caller that holds it (nAbrirRelatorio).
//
// Print event: a caller installs a handler with an owner; each printed part
// calls it at once, in print order, with the report and the part's kind, and
// the handler reads the part's texts through ValorParametro and
// CaptionObjeto. The handler goes when its owner is destroyed. Parts are
// printed and heard whether or not anything is shown (no screen, a job).
// This is not the report data model's after-print event, which tells a
// finished print of pages (TnDMDBXDataModel::OnAfterPrint).
#include "nDMPowerParam_U.h"
#include "nCriarDM_U.h"
#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <functional>

class TnFraProgresso;

// One printed part.
struct TnParteRelatorio {
  int Tipo = 0;
  // Values of the part's query parameters, by name.
  QList<QPair<QString, QString>> Parametros;
  // Captions of the part's named objects, by name.
  QList<QPair<QString, QString>> Objetos;
  // The texts in order: the parameters', then the objects'.
  QStringList Textos() const;
};

class TnDMRelatorio : public TnDMPowerParam {
  Q_OBJECT
public:
  explicit TnDMRelatorio(QObject *owner = nullptr);
  ~TnDMRelatorio() override;

  static TnTipoObjeto PegarTipoObjeto() { return ntoRelatorio; }

  // The title over the laid-out parts: the parameters' caption.
  QString Titulo() const;

  // Runs the report without a form: the parameters are checked, then
  // Executar in the report's transaction (none with FNaoCriarTrans: its
  // reads then run in the caller's and see its uncommitted rows). Each run
  // starts with no parts.
  void ExecutarRelatorio();
  // Clears the parts of the last run; overrides call it first.
  void Executar() override;
  const QList<TnParteRelatorio> &Partes() const { return FPartes; }

  // The print handler, with its owner (the handler is dropped when the
  // owner goes). One handler per report: a new one replaces it; a null
  // owner or handler removes it.
  using TnEventoImpressao = std::function<void(TnDMRelatorio *relatorio, int tipo)>;
  void SetOnImprimir(QObject *dono, TnEventoImpressao evento);
  // Texts of the part being printed (or, after the run, of the last one);
  // names without regard to case; "" for an unknown name.
  QString ValorParametro(const QString &nome) const;
  QString CaptionObjeto(const QString &nome) const;

  // A parameter's value, set by a caller that holds the report: a date
  // goes into a date or month parameter as that date; other values as
  // their text. An alias the report does not declare is kept as a hidden
  // value. The form's controls follow their parameters as they change.
  void SetarValor(const QString &alias, const QVariant &valor);
  // Whether the report opens a transaction of its own when it runs.
  void SetNaoCriarTrans(bool valor) { FNaoCriarTrans = valor; }

  // The report's handle (nHandle_U), registered on first use and
  // forgotten when the report goes; what a process it runs receives in
  // "pReport".
  QString Handle();
  // The report of a handle; null for a text that is not the handle of a
  // live report.
  static TnDMRelatorio *DoHandle(const QString &texto);

  // Progress of a process the report runs: moves the report's progress
  // frame (on its form when there is one; a job prints it). The frame goes
  // when the report's run ends.
  virtual void CSLShowProgress(int atual, int total);
  TnFraProgresso *Progresso() const { return FProgresso; }

signals:
  void ProgressoAlterado(int atual, int total);

protected:
  void DepoisExecutareFecharTransacao(bool sucesso) override;
  // Prints a part: it is kept for the layout and the handler hears it.
  void Imprimir(const TnParteRelatorio &parte);
  // Creates a registered process by class name and hands it this report's
  // handle in "pReport"; raises EnErro when the class is not a process.
  TnPtrDM<TnDMPowerParam> CriarProcesso(const QString &classe);

private:
  QList<TnParteRelatorio> FPartes;
  int FAtual = -1; // the part being printed (index in FPartes)
  QPointer<QObject> FDonoEvento;
  TnEventoImpressao FOnImprimir;
  QString FHandle;
  TnFraProgresso *FProgresso = nullptr;
};
