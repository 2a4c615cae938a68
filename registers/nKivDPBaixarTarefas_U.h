#pragma once
// "Baixar Múltiplas Tarefas": lists the task movements (TAREFAMOVIM) of one
// task across establishments, or of one establishment across tasks, for a
// range of task dates, as a check list whose ticks say which are done; saving
// writes every listed movement back (ticked done, unticked open), typed by
// the user logged in.
//
// The form stays open between runs: the parameter value "pOperacao" says
// what a run does, "Montar" (build the list) or "Gravar" (save). The tool
// button "Salvar" (F5/F9) builds the list; the run action (F4) saves and
// then builds it again from the saved data.
//
// A save asks the extra-field values of the ticked movements first ("Movimento"
// dialog), and only then opens its own transaction (FNaoCriarTrans) and runs
// one update per listed movement: all of them are written or none. An update
// is conditioned on the situation seen when the list was built, so a movement
// changed by someone else since then is left alone and not counted.
#include "nDMPowerParam_U.h"
#include "nModulo_U.h"
#include <QHash>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

class QMenu;
class TnAction;
class TnActionList;
class TnFraControle;
class TnFrmDlgScrollBox;
class TnFrmPowerParam;
class TnpqParamItem;

// Shows the "Movimento" dialog modally and returns its modal result (1: OK).
// By default the dialog's own exec(); a test installs an answerer that fills
// the dialog's controls and closes it as a user would.
using TnMostrarDialogoMovimento = std::function<int(TnFrmDlgScrollBox *dialogo)>;
TnMostrarDialogoMovimento &nKivGanchoDialogoMovimento();

class TnKivDPBaixarTarefas : public TnDMPowerParam {
  Q_OBJECT
public:
  explicit TnKivDPBaixarTarefas(QObject *owner = nullptr);
  ~TnKivDPBaixarTarefas() override;

  static QList<TnMenuEntrada> EntradasMenu();
  static TnTipoObjeto PegarTipoObjeto() { return ntoProcesso; }
  static TnEscritaProcesso EscritaProcesso() { return TnEscritaProcesso::EmLote; }
  static QString VezExecucao() { return QStringLiteral("TAREFAMOVIM"); }
  // Its runs build a check list for a person to tick and save what was
  // ticked: without the form there is nothing to build for nor to save.
  static bool PodeExecutarEmJob() { return false; }

  void DataModuleCreate() override;
  void DepoisConfigurar(QWidget *form) override;
  void Executar() override;

  // The handlers of the form. Without a form the run is ExecutarProcesso and
  // its error goes on to the caller; on the form the form runs it and shows
  // the error (the result says whether the run ended without one).
  bool actSalvarExecute();  // tool button "Salvar": builds the list
  bool Executar1Click();    // popup "Executar": builds the list
  bool Salvar1Click();      // popup "Salvar Alterações" and the run action
  void MarcarTodos1Click();
  void Desmarcar1Click();
  // The close question of the form; true lets it close.
  bool FormCloseQuery();

  // The extra-field values typed in the "Movimento" dialog for a task's
  // definitions (object text of a parameter set): each value followed by
  // "|", empty when every value is blank; no value when the user cancelled.
  std::optional<QString> ChamaDialogoParamentros(const QString &definicoes);

  // The check list of the movements (pTarefa's control frame).
  TnFraControle *FCheckListBox() const;
  // Item value -> the extra-field definitions of its task (only items whose
  // task has them).
  const QHash<QString, QString> &FList() const { return FDefinicoes; }
  QMenu *PopupMenu() const;
  // Movements the last save closed (updates that changed a row).
  int Baixadas() const { return FBaixadas; }
  // Whether the save action is enabled: ticks changed since the last build
  // or save (the state of the form's run action).
  bool GravarHabilitado() const { return FGravarHabilitado; }

protected:
  void npqPowerParamParamChange(TnpqParamItem *item) override;
  void npqPowerParamParamExit(TnpqParamItem *item, int tecla) override;

private:
  // What the list was built from: a save writes back to the same task or
  // establishment, whatever the parameters say now.
  struct TnListagem {
    bool PorEmpresa = false;
    qint64 Tarefa = 0;
    qint64 Empresa = 0;
    qint64 Estab = 0;
  };

  TnFrmPowerParam *FormProcesso() const;
  TnAction *AcaoGravar() const;
  void HabilitarGravar(bool valor);
  bool Rodar(const QString &operacao);
  void AplicarModo();
  // The order's list as wide as its longest choice.
  void AjustarLarguraOrdem();
  void LimparLista();
  void Montar();
  void Gravar();

  QPointer<TnFrmPowerParam> FForm;
  QPointer<QMenu> FPopupMenu;
  QHash<QString, QString> FDefinicoes;
  TnListagem FListagem;
  bool FCriado = false;
  bool FMontando = false;
  // An empty list built at the user's request says why.
  bool FAvisarVazia = true;
  bool FGravarHabilitado = false;
  int FBaixadas = 0;
};
