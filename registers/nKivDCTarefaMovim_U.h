#pragma once
// Consultation of the task movements (grid): company, establishment, task,
// due date, whether it is done, remark and responsible user.
#include "nDMClientDataSet_U.h"
#include "nRegistro_U.h"

class TnActionList;

class TnKivDCTarefaMovim : public TnDMClientDataSet {
  Q_OBJECT
public:
  explicit TnKivDCTarefaMovim(QObject *owner = nullptr);

  static QList<TnMenuEntrada> EntradasMenu();
  static TnTipoObjeto PegarTipoObjeto() { return ntoConsulta; }

  QString ChavePrimaria() override;
  void DataModuleCreate() override;
};
