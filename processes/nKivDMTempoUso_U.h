#pragma once
// Register of the time of use (TEMPOUSO): how long each user worked per day,
// client company (0: the office's own time) and activity, by origin (1
// counted, 2 typed, 3 imported, 4 a counted row that a user edited). Start
// and end are seconds since midnight, the time of use seconds; all three are
// typed and shown "HH:MM:SS". Loaded for the period of days the user picks.
//
// A user sees only their own rows unless they hold the right
// "DireitoCustoProdAcessoOutrosUsuarios"; adding, changing or deleting a row
// of another user needs "AlterarTempoUsoOutroUsuario" (not asked of a
// register created for an import). A typed row gets origin 2; a counted row
// the user changes becomes origin 4, and a row opened and left without
// changes is not written. Opening the register while time counting is not
// configured tells the user where to configure it; nothing is refused.
#include "nDMClientDataSet_U.h"
#include "nRegistro_U.h"
#include <functional>

class TnActAbrirProcesso;
class TnActionList;
class TnFraControleCampo;

class TnKivDMTempoUso : public TnDMClientDataSet {
  Q_OBJECT
public:
  explicit TnKivDMTempoUso(QObject *owner = nullptr);
  ~TnKivDMTempoUso() override;

  // The npmnQev entry (no menu item) when the menu serves that module, else
  // the npmnKiv one.
  static QList<TnMenuEntrada> EntradasMenu();
  static QString PegarVerificaSelecao();
  static TnTipoObjeto PegarTipoObjeto() { return ntoCadastro; }

  QString ChavePrimaria() override;
  void DataModuleCreate() override;
  // The inherited period, then the own-rows condition.
  void PrepararSQL() override;
  void ConfigurarAutoValor(const TnRemetente &sender) override;
  void ValidarDado() override;
  void DepoisConfigurar(QWidget *form) override;

  void nClientDataSetAfterOpen(TnClientDataSet *dataSet) override;
  void nClientDataSetAfterInsert(TnClientDataSet *dataSet) override;
  void nClientDataSetBeforePost(TnClientDataSet *dataSet) override;
  void nClientDataSetBeforeDelete(TnClientDataSet *dataSet) override;

  TnField *nClientDataSetDATAUSO;
  TnField *nClientDataSetTIPOREGISTRO;
  TnField *nClientDataSetCODIGOEMPRESA;
  TnField *nClientDataSetCODIGOUSUARIO;
  TnField *nClientDataSetCODIGOATIVIDADE;
  TnField *nClientDataSetORIGEMDADO;
  TnField *nClientDataSetHORAINICIO;
  TnField *nClientDataSetHORAFIM;
  TnField *nClientDataSetTEMPOUSO;
  TnField *nClientDataSetDESCRICAO;

  // "Verificar Total de Horas" (F6): opens the verification of hours; on the
  // form's tool bar, enabled while that process is registered.
  TnActionList *nActionList1;
  TnActAbrirProcesso *nActAbrirProcesso1;

private:
  using TnEvento = std::function<void(TnFraControleCampo *)>;
  // Leaving the company or activity control: the previous exit handler runs
  // for a code other than 0, and the distribution it may have changed is set
  // back.
  void SairCodigo(TnField *campo, const TnEvento &anterior, TnFraControleCampo *sender);
  // Typing a start or end time: a time of use already there is cleared, so
  // that the new difference takes its place.
  void AlterarHora(const TnEvento &anterior, TnFraControleCampo *sender);

  QString FTipoRegistro;
  TnEvento FOnExitEmpresa;
  TnEvento FOnExitUsuario;
  TnEvento FOnExitAtividade;
  TnEvento FOnChangeHoraInicio;
  TnEvento FOnChangeHoraFim;
};
