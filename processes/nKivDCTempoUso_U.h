#pragma once
// Consultation of the time of use (TEMPOUSO) for the period of days the
// user picks: day, company, user, activity and time, the origin kept hidden.
// As in the register, a user sees only their own rows unless they hold the
// right "DireitoCustoProdAcessoOutrosUsuarios".
#include "nDMClientDataSet_U.h"
#include "nRegistro_U.h"

class TnKivDCTempoUso : public TnDMClientDataSet {
  Q_OBJECT
public:
  explicit TnKivDCTempoUso(QObject *owner = nullptr);

  // No menu item and outside the rights tree.
  static QList<TnMenuEntrada> EntradasMenu();
  static QString PegarVerificaSelecao();
  static TnTipoObjeto PegarTipoObjeto() { return ntoConsulta; }

  QString ChavePrimaria() override;
  void DataModuleCreate() override;
  // The inherited period, then the own-rows condition.
  void PrepararSQL() override;

  TnField *nClientDataSetDATAUSO;
  TnField *nClientDataSetCODIGOEMPRESA;
  TnField *nClientDataSetCODIGOUSUARIO;
  TnField *nClientDataSetCODIGOATIVIDADE;
  TnField *nClientDataSetORIGEMDADO;
  TnField *nClientDataSetTEMPOUSO;
};
