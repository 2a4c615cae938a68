#pragma once
// The time manager: counts, per client company and activity, how long the
// user works in the program. The main window tells it which data module the
// user is on; a tick every second adds the time since the previous tick to
// the entry of the client company the user works on (the company of the
// record at hand in the active data module, its CODIGOEMPRESA; else the
// selected company, the report data model's "gCodigoEmpresa"; else 0) and
// the active data module's activity. What the counted
// time becomes is the save event's handler's: the manager only counts, asks
// and raises events.
//
// Time is measured on the monotonic counter (nMilissegundos), so a change of
// the system's date neither adds nor loses time.
#include <QDateTime>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <functional>
#include <vector>

class TnActionList;
class TnDM;
class TnFrmMenuKorvane;

// Options of counting while the user gives no input.
enum TnOpcaoControleTempo : int {
  // Only the idle time after the last keyboard or mouse input counts;
  // counting resumes with the next input.
  nctPausaOciosidade = 1,
  // Once idle, counting stays stopped until a form is activated again.
  nctPararContagem = 2,
  // Idle time is not looked at.
  nctSempreAtiva = 3
};

// One counted entry: a client company and an activity, with the time counted
// since its count started (both written back by the save event's handler).
class TnTempoGerente {
public:
  TnTempoGerente(qint16 empresa, qint16 atividade, const QDateTime &inicio)
      : FEmpresa(empresa), FAtividade(atividade), FInicio(inicio) {}
  qint16 CodigoEmpresa() const { return FEmpresa; }
  qint16 CodigoAtividade() const { return FAtividade; }
  quint64 Milissegundos() const { return FMilissegundos; }
  void SetMilissegundos(quint64 ms) { FMilissegundos = ms; }
  // Start of the count (Now when the entry was created).
  const QDateTime &Inicio() const { return FInicio; }
  void SetInicio(const QDateTime &inicio) { FInicio = inicio; }

private:
  qint16 FEmpresa;
  qint16 FAtividade;
  quint64 FMilissegundos = 0;
  QDateTime FInicio;
};

class TnGerenteTempo {
public:
  // Receives the manager; stores the entries and writes back their
  // milliseconds and start.
  using TnOnGravarTempo = std::function<void(TnGerenteTempo *sender)>;
  // Answers which activity a data module's time goes to; `atividade` comes
  // in with the module's Atividade().
  using TnOnPegarAtividade = std::function<void(TnGerenteTempo *sender, TnDM *dm, int &atividade)>;

  // Counting is off (SetContagemAtiva), the option is nctPausaOciosidade,
  // no idle time and no save interval are set.
  TnGerenteTempo();
  virtual ~TnGerenteTempo();
  TnGerenteTempo(const TnGerenteTempo &) = delete;
  TnGerenteTempo &operator=(const TnGerenteTempo &) = delete;

  // The entries, in the order they were first counted. They stay when their
  // milliseconds are set back to 0. A reference stays valid until the next
  // count adds an entry.
  int GetTempoCount() const { return static_cast<int>(FTempos.size()); }
  TnTempoGerente &GetTempos(int indice);

  // The data module the user is on (nullptr: none). Time up to now goes to
  // the previous one. A module whose activity was never set gets it from the
  // activity question, once; activating a form resumes counting stopped by
  // nctPararContagem.
  void SetDMAtivo(TnDM *dm);
  TnDM *DMAtivo() const;

  bool ContagemAtiva() const { return FContagemAtiva; }
  void SetContagemAtiva(bool valor);
  TnOpcaoControleTempo OpcaoControle() const { return FOpcao; }
  // 1, 2 or 3 (TnOpcaoControleTempo); any other value is refused (EnErro).
  void SetOpcaoControle(int opcao);
  // Idle time in milliseconds; 0 (or less): never idle.
  qint64 TempoOcioso() const { return FTempoOcioso; }
  void SetTempoOcioso(qint64 ms);
  // Milliseconds between saves, on the monotonic counter since the last
  // save; 0 (or less): no save by the ticks.
  qint64 IntervaloGravacao() const { return FIntervaloGravacao; }
  void SetIntervaloGravacao(qint64 ms) { FIntervaloGravacao = ms; }

  void SetOnGravarTempo(TnOnGravarTempo evento) { FOnGravarTempo = std::move(evento); }
  void SetOnPegarAtividade(TnOnPegarAtividade evento) { FOnPegarAtividade = std::move(evento); }

  // A keyboard or mouse input of the user.
  void RegistrarEntrada();
  // The tick: adds the time since the previous tick, then raises the save
  // event when the save interval has passed. An exception of the save event
  // is shown to the user (nShowMessage) and counting goes on.
  void Contar();
  // Raises the save event now; its exceptions reach the caller.
  void GravarAgora();

  // Remembers the main menu's action list as the one FindActionByClassName
  // searches: any other list is ignored, and once one is remembered calling
  // again changes nothing.
  void VerificarActionsModulos(TnActionList *lista);
  TnActionList *ActionsModulos() const;

private:
  friend struct TnGerenteTempoEvento;
  struct TnPendente {
    qint16 Empresa;
    qint16 Atividade;
    quint64 Milissegundos;
  };
  // Adds the time up to `agora` under the present state.
  void Acumular(qint64 agora);
  void Somar(qint16 empresa, qint16 atividade, quint64 ms);
  void PerguntarAtividade(TnDM *dm);
  void Gravar();

  std::vector<TnTempoGerente> FTempos;
  std::vector<TnPendente> FPendentes;
  QPointer<TnDM> FDMAtivo;
  bool FContagemAtiva = false;
  TnOpcaoControleTempo FOpcao = nctPausaOciosidade;
  qint64 FTempoOcioso = 0;
  qint64 FIntervaloGravacao = 0;
  qint64 FUltimoTick;
  qint64 FUltimaEntrada;
  qint64 FUltimaGravacao;
  // Inside an event's handler (or the message of its failure): the ticks and
  // inputs of the dialogs it shows leave the entries alone.
  bool FEmEvento = false;
  TnOnGravarTempo FOnGravarTempo;
  TnOnPegarAtividade FOnPegarAtividade;
  QPointer<TnActionList> FActionsModulos;
};

// The time manager held beside the program's connection; nullptr when none.
TnGerenteTempo *GetGerenteTempo();
// Holds `gerente` (taking it over) and frees the one held before; nullptr
// frees the one held. A manager still held is freed when the connection
// disconnects.
void SetGerenteTempo(TnGerenteTempo *gerente);

// The desktop program's side of counting, while it exists: a tick of the
// held manager every second, every input of the user passed to it (an
// application-wide event filter), and the main window's active data module.
// The project runner creates it with the main menu.
//
// Input is a key pressed, a mouse button, the wheel, or a pointer that
// really moved (to another screen position than the last one seen). What
// the window system sends on its own while the user does nothing (enter
// and leave, hover, a move to the same position after a repaint or a
// widget shown under a resting pointer) is not input: a pointer resting on
// the window lets the idle time run out.
class TnAcompanhamentoTempo : public QObject {
  Q_OBJECT
public:
  explicit TnAcompanhamentoTempo(TnFrmMenuKorvane *menu, int intervaloMs = 1000);
  ~TnAcompanhamentoTempo() override;

protected:
  bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
  QPointF FUltimaPosicao;
};
