#pragma once
// The progress frame of a run: one bar (total), two bars (total and partial)
// or a text only. The state lives here; a form shows it in real progress
// bars, and a job prints a compact line on standard error. A step costs a
// few integer operations: the frame tells its viewers only when a bar moves
// by at least one per mille or a text changes. Its viewers show the state
// at most once per IntervaloMs, however often the run steps: bars on a form
// take it and are repainted during the run (user input left waiting), a
// job prints it; without widgets no event is processed.
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;
class TnDataSet;

class TnFraProgresso : public QObject {
  Q_OBJECT
public:
  enum class TnModo { Oculto, Simples, Multiplo, Texto };

  // Created for one run, owned by `owner`; the process frees it when it ends.
  static TnFraProgresso *CriarProgresso(QObject *owner);
  explicit TnFraProgresso(QObject *owner = nullptr);
  ~TnFraProgresso() override;

  // Shows one bar, two bars or a text; `parent` is the form's widget to put
  // the bars in (null: no widgets, as in a job or a test).
  void MostrarSimples(QWidget *parent = nullptr);
  void MostrarMultiplo(QWidget *parent = nullptr);
  void MostrarTexto(QWidget *parent, const QString &texto);

  void ConfigurarProgressoTotal(int posicao, int maximo, const QString &caption = QString());
  // The maximum is the dataset's number of rows.
  void ConfigurarProgressoTotal(const TnDataSet *dataSet, const QString &caption);
  // Advances one step (a step of 0 counts as 1).
  void IncProgressoTotal(int passo = 0);
  void ConfigurarProgressoParcial(int posicao, int maximo);
  void IncProgressoParcial(int passo = 0);
  void LimparProgressoParcial();
  void SetTextoTotal(const QString &texto);

  // Lets `ms` milliseconds pass: a frame shown on a form stays painted (as
  // during a run, no user input is handled); without widgets it sleeps.
  void Aguardar(int ms);

  TnModo Modo() const { return FModo; }
  int PosicaoTotal() const { return FPosTotal; }
  int MaximoTotal() const { return FMaxTotal; }
  int PosicaoParcial() const { return FPosParcial; }
  int MaximoParcial() const { return FMaxParcial; }
  const QString &TextoTotal() const { return FTexto; }
  // Times the viewers were told of a change (for tests of the step cost).
  int Notificacoes() const { return FNotificacoes; }

  // Least time between two showings of the state (four a second). A
  // painting of the bars costs milliseconds; at this rate it costs a run of
  // many short statements a few per cent at most.
  static constexpr int IntervaloMs = 250;

  // When on, every frame prints its progress on standard error (the job
  // runner switches it on): "texto  45% (9/20)  [3/10]", at most once per
  // IntervaloMs, on one rewritten line when standard error is a terminal.
  static void DefinirSaidaJob(bool ligada);
  static bool SaidaJob();

signals:
  void Alterado();

private:
  static int Milesimo(int pos, int max) { return max > 0 ? int(qint64(pos) * 1000 / max) : 0; }
  void Mostrar(TnModo modo, QWidget *parent);
  void Avisar(bool forcar);
  void ImprimirJob(bool forcar);

  TnModo FModo = TnModo::Oculto;
  int FPosTotal = 0;
  int FMaxTotal = 0;
  int FPosParcial = 0;
  int FMaxParcial = 0;
  int FMilTotal = -1;
  int FMilParcial = -1;
  QString FTexto;
  int FNotificacoes = 0;
  QPointer<QWidget> FVisual;
  QElapsedTimer FUltimaImpressao;
  bool FImprimiu = false;
};
