#pragma once
// Tasks per establishment (TAREFAESTAB): which analytic tasks of the task
// chart each client establishment must have done, who answers for them
// there, the day within the task's period for that establishment and the
// time they are expected to take (minutes, typed and shown as clock hours:
// "1:30" is 90).
#include "nDMClientDataSet_U.h"
#include "nRegistro_U.h"

class TnActionList;

// Gives a TAREFAESTAB column of the register or of the consultation its
// definition (label, lookup, limits, hint).
void nKivDefinirCampoTarefaEstab(TnField *campo);

class TnKivDMTarefaEstab : public TnDMClientDataSet {
  Q_OBJECT
public:
  explicit TnKivDMTarefaEstab(QObject *owner = nullptr);

  static QList<TnMenuEntrada> EntradasMenu();
  static TnTipoObjeto PegarTipoObjeto() { return ntoCadastro; }

  QString ChavePrimaria() override;
  // A synthetic task cannot be assigned; the day must fit the task's period
  // (an indefinite task keeps no day).
  void ValidarDado() override;

  TnField *nClientDataSetCODIGOEMPRESA;
  TnField *nClientDataSetCODIGOESTAB;
  TnField *nClientDataSetCODIGOTAREFA;
  TnField *nClientDataSetCODIGOUSUARIORESP;
  TnField *nClientDataSetPERIODOTAREFADIA;
  TnField *nClientDataSetPREVISAOHORA;
};
