#pragma once
// The task chart register (table TAREFA): classified tasks, synthetic titles
// (type 1) and analytic tasks (type 2) with their periodicity, the day within
// the period, the months they occur in, the shift of a due date on a weekend
// or holiday, a responsible user and the definitions of their extra fields
// (a parameter set kept as object text in CAMPOTAREFA).
#include "nPlanoClassificado_U.h"
#include "nDMClientDataSet_U.h"
#include "nRegistro_U.h"
#include <QPointer>
#include <functional>
#include <memory>

class TnAction;
class TnActionList;
class TnpqPowerParam;

// The editor of a task's extra fields as the register uses it: loaded with
// the task's parameter set, shown modally (1 is OK), then saved into the set.
class TnKivEditorCamposTarefa {
public:
  virtual ~TnKivEditorCamposTarefa() = default;
  virtual void LoadFromParam(TnpqPowerParam *conjunto) = 0;
  virtual int ShowModal() = 0;
  virtual void SaveToParam(TnpqPowerParam *conjunto) = 0;
};
// Creates the editor DetalheTarefaClick shows. By default the framework's
// parameter-set editor; tests put a scripted one in its place.
using TnKivCriarEditorCampos = std::function<std::unique_ptr<TnKivEditorCamposTarefa>()>;
TnKivCriarEditorCampos &nKivCriarEditorCamposTarefa();

// Gives a TAREFA column of any of the task classes its definition (label,
// control, value list, limits, allowed characters, hint).
void nKivDefinirCampoTarefa(TnField *campo);

// The task mask (OPCAOSISTEMA.MASCCLASSIFTAREFA, first row); raises EnErro
// with nKivSTarefaSemMascara when it is Null.
QString nKivMascaraTarefa();

class TnKivDMTarefa : public TnDMClientDataSet {
  Q_OBJECT
  // The chart's checker, mask and key-up (before the members that refer to it).
  TnPlanoClassificado FPlano;

public:
  explicit TnKivDMTarefa(QObject *owner = nullptr);
  ~TnKivDMTarefa() override;

  static QList<TnMenuEntrada> EntradasMenu();
  static TnTipoObjeto PegarTipoObjeto() { return ntoCadastro; }

  QString ChavePrimaria() override;
  void DataModuleCreate() override;
  void AntesConfigurar(QWidget *form) override;
  void DepoisConfigurar(QWidget *form) override;
  void ConfigurarCampo(const TnRemetente &sender) override;
  void ConfigurarAutoValor(const TnRemetente &sender) override;
  void ConfigurarAutoRequerido(const TnRemetente &sender) override;
  void ValidarDado() override;

  void nClientDataSetAfterOpen(TnClientDataSet *dataSet) override;
  void nClientDataSetAfterClose(TnClientDataSet *dataSet) override;
  void nClientDataSetAfterInsert(TnClientDataSet *dataSet) override;
  void nClientDataSetBeforePost(TnClientDataSet *dataSet) override;
  void nClientDataSetAfterPost(TnClientDataSet *dataSet) override;
  void nClientDataSetBeforeDelete(TnClientDataSet *dataSet) override;
  void nClientDataSetAfterDelete(TnClientDataSet *dataSet) override;
  void nClientDataSetAfterRefresh(TnClientDataSet *dataSet) override;

  void nClientDataSetCLASSIFTAREFASetText(TnField *campo, const QString &texto);
  void nClientDataSetTIPOTAREFAChange(TnField *campo);
  void nClientDataSetPERIODOTAREFAChange(TnField *campo);
  void nClientDataSetPERIODOTAREFADIADefIntChange(TnField *campo);

  // "Detalhe Tarefa" (F6): the extra fields of an analytic task.
  void DetalheTarefaClick();
  // Key-up of the classification edit: lays the typed text out by the mask.
  void ClassifContaDoKeyUp(QObject *sender, int &key, Qt::KeyboardModifiers shift);
  // The handler the classification edit had before ClassifContaDoKeyUp.
  TnKeyUpEvent &FClassifOnKeyUp;

  // The chart checker.
  TnClassification &Classificacao() { return FPlano.Checker(); }
  // The "actDetalhe_Tarefa" action of the form (null without a form).
  TnAction *ActDetalheTarefa() const;

  TnField *nClientDataSetCODIGOTAREFA;
  TnField *nClientDataSetTIPOTAREFA;
  TnField *nClientDataSetCLASSIFTAREFA;
  TnField *nClientDataSetDESCRTAREFA;
  TnField *nClientDataSetDESCRTAREFARESUM;
  TnField *nClientDataSetPERIODOTAREFA;
  TnField *nClientDataSetPERIODOTAREFAMES;
  TnField *nClientDataSetPERIODOTAREFADIA;
  TnField *nClientDataSetVCTOSABDOMFER;
  TnField *nClientDataSetCODIGOUSUARIORESP;
  TnField *nClientDataSetCAMPOTAREFA;

private:
  void ValidarPeriodo();
  void ValidarUso();
  bool Sintetica() const;
  void HabilitarDetalhe();

  QPointer<TnAction> FActDetalhe;
};
