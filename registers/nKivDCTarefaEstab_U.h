#pragma once
// Consultation of the tasks per establishment (grid), with the indexes
// "Tarefa" and "Filial".
#include "nDMClientDataSet_U.h"
#include "nRegistro_U.h"

class TnActionList;

class TnKivDCTarefaEstab : public TnDMClientDataSet {
  Q_OBJECT
public:
  explicit TnKivDCTarefaEstab(QObject *owner = nullptr);

  static QList<TnMenuEntrada> EntradasMenu();
  static TnTipoObjeto PegarTipoObjeto() { return ntoConsulta; }

  QString ChavePrimaria() override;
};
