#pragma once
// "Agenda": the form of the agenda register. The appointments on a scheduler
// bound to the register through a database storage, the date navigator with
// the list of the users of the selected appointment under it, the view menu,
// the user selection, and the rules of the agenda:
//   - appointments for another user (the chosen agenda) need the right to
//     schedule for other users: a new appointment, a popup and a double
//     click are refused without it;
//   - only the creator or the destination user may move, change or delete
//     an appointment (concluded ones, and changes that conclude, excepted);
//   - a new or changed open appointment that overlaps another open one of
//     the same user asks for confirmation.
// The view, the navigator's months and the time scale are kept per user in
// the module configuration INI file.
#include "nFrmVisDataSet_U.h"

#include <QDate>
#include <QPointer>
#include <QVariant>

class QActionGroup;
class QListWidget;
class QMenu;
class QScrollArea;
class QVBoxLayout;
class TnDMClientDataSet;
class TnFraControle;
class TnKivDMAgendaUsuario;
class TnKivFraLocalizar;
class TnScheduler;
class TnSchedulerAlvo;
class TnSchedulerDBStorage;
class TnSchedulerEvent;
class TnSchedulerEventMenu;

// The controls of the search bar, built by the family's agenda functions
// into the bar (each absent when the product has no such field); gone with
// the bar.
struct TnKivControlesLocalizar {
  QPointer<TnFraControle> FraContato;
  QPointer<TnFraControle> FraCODIGOPESSOAFIN;
  QPointer<TnFraControle> FraCodigoEscrit;
  QPointer<TnFraControle> FraCodigoImovel;
  QPointer<TnFraControle> FraDataInicial;
  QPointer<TnFraControle> FraDataFinal;
};

class TnKivFMAgendaUsuario : public TnFrmVisDataSet {
  Q_OBJECT
public:
  explicit TnKivFMAgendaUsuario(TnKivDMAgendaUsuario *dm, QWidget *parent = nullptr);
  ~TnKivFMAgendaUsuario() override;

  TnKivDMAgendaUsuario *DMAgenda() const;
  TnScheduler *cxScheduler() const { return FScheduler; }
  TnSchedulerDBStorage *cxSchedulerDBStorage() const { return FStorage; }
  QListWidget *nListBox() const { return FListBox; }
  QMenu *PopupMenu() const { return FPopupMenu; }
  QScrollArea *nScrollBox1() const { return FScrollBox; }
  // The search bar ("Localizar", F11; null while closed) and its controls.
  TnKivFraLocalizar *FraLocalizar() const;
  const TnKivControlesLocalizar &ControlesLocalizar() const { return FControlesLocalizar; }
  // Places the search's result grid in the scroll box, under the bar; while
  // it is shown it takes the scheduler's place.
  void ColocarResultado(QWidget *grade);
  // The users consultation of this showing (null before the form shows).
  TnDMClientDataSet *UsuariosConsulta() const { return FDM; }
  // The period the register was last read for: [inicial, final).
  QDate UltimaDataInicial() const { return FUltimaDataInicial; }
  QDate UltimaDataFinal() const { return FUltimaDataFinal; }
  // Reads the register for [inicial, final) (nothing while a row is being
  // edited).
  void LerPeriodo(const QDate &inicial, const QDate &final_);

  // The conflict check of the agenda (the register's copies use it too);
  // needs no form.
  static bool VerificaEventos(const QVariant &usuario, const QDateTime &inicio, const QDateTime &fim, bool novo,
                              bool estavaConcluido);

  // Handlers, as the form binds them.
  void FormShow();
  void FormActivate();
  // Writes the view settings (the form's closing does it).
  void GravarConfiguracao();
  void TipoCalendrioClick(int tag);
  void cxSchedulerClick();
  void cxSchedulerDblClick();
  void cxSchedulerContextPopup();
  void cxSchedulerEventPopupMenuPopup(TnSchedulerEventMenu &menu, const TnSchedulerEvent &evento);
  void cxSchedulerDateNavigatorPeriodChanged();
  void actNewEventExecute();
  void actDataSetRefreshExecute();
  void ActCfgUsuarioExecute();
  // "Lembrete": the reminder list, or a message when it is empty.
  void actLembreteExecute();
  // The reminder list when it has lines (true); empty, a message only when
  // `avisarVazia` (the main menu's timer shows nothing then).
  bool ExibirLembrete(bool avisarVazia);
  void ActLocalizarExecute();
  // The "Concluído" item of the event menu: reopens the last selected
  // appointment when it is marked (concluded), concludes it otherwise.
  void ControlClickConcluido();
  // The "Contato Pessoa" item (product variant 2): the contacts of the last
  // selected appointment's person.
  void ControlClickPessoaContato();
  void AbrirConsultaPessoaContato(qint64 codigoPessoaFin);

  // Raises when the chosen agenda is another user's and the logged-in user
  // may not schedule for others.
  void validausuario();
  // Whether the logged-in user created the appointment or receives it.
  static bool UsuarioPodeAlterarEvento(const TnSchedulerEvent &evento);

  // Concluding and reopening the last selected appointment. For an
  // occurrence of a series the user chooses the whole series, the series up
  // to this occurrence or this occurrence only (closing the question changes
  // nothing).
  void ConcluirCompromisso();
  void ReiniciarCompromisso();
  // Writes the appointment back through the storage, in an update of its
  // own: an occurrence becomes (or updates) the exception of its position.
  // When it raises, the storage shows the dataset again. False when the
  // storage's hook dropped the change.
  bool SaveChanges(TnSchedulerEvent &evento);

protected:
  // `valor` 1 concludes, 0 reopens: the label colour and CONCLUIDA of
  // the appointment alone; of the series' changed occurrences and its
  // pattern; of the series' positions 0 up to the occurrence's own.
  void ConcluirEvento(const TnSchedulerEvent &evento, int valor);
  void ConcluirSerie(const TnSchedulerEvent &evento, int valor);
  void ConcluirSerieAteAtual(const TnSchedulerEvent &evento, int valor);
  bool PostEvent(TnSchedulerEvent &evento);

  void CriarActions() override;
  void CriarCorpo() override;
  bool TemPainelRegistro() const override { return false; }
  void showEvent(QShowEvent *evento) override;
  void closeEvent(QCloseEvent *evento) override;

private:
  void LerConfiguracao();
  // Sets the period from the navigator's shown dates and reads the rows.
  void DefinirPeriodoNavegador();
  void DesabilitarNavegacao();
  void cxSchedulerDBStorageEventInserted(TnSchedulerEvent &evento, bool &handled);
  void cxSchedulerDBStorageEventModified(TnSchedulerEvent &evento, bool &handled);
  void cxSchedulerDBStorageEventDeleted(const TnSchedulerEvent &evento);
  static bool Concluido(const TnSchedulerEvent &evento);
  // Concluded as the event menu marks it: a computed occurrence by its
  // pattern.
  bool ConcluidoNoMenu(const TnSchedulerEvent &evento) const;
  void AlterarConclusao(int valor);
  QString NomeUsuario(int codigo) const;
  void AbrirLocalizar();
  void AjustarCorpo();

  QScrollArea *FScrollBox = nullptr;
  QVBoxLayout *FLayoutScrollBox = nullptr;
  QPointer<TnKivFraLocalizar> FFraLocalizar;
  QPointer<QWidget> FResultado;
  TnKivControlesLocalizar FControlesLocalizar;
  TnScheduler *FScheduler = nullptr;
  TnSchedulerDBStorage *FStorage = nullptr;
  QListWidget *FListBox = nullptr;
  QMenu *FPopupMenu = nullptr;
  QActionGroup *FGrupoVisao = nullptr;
  QPointer<TnDMClientDataSet> FDM;
  QDate FData;
  QDate FUltimaDataInicial;
  QDate FUltimaDataFinal;
  bool FEstavaConcluido = false;
  bool FHasStorageEvent = false;
  bool FOcultarMarcador = false;
  bool FMostrado = false;
  bool FConfiguracaoGravada = false;
};
