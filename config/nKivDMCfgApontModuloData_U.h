#pragma once
#include "nDMClientDataSet_U.h"
#include "nRegistro_U.h"

class TnActionList;

// Detail of an appointment-count configuration, by module: the date that places an entry of that module in a month.
class TnKivDMCfgApontModuloData : public TnDMClientDataSet {
  Q_OBJECT
public:
  explicit TnKivDMCfgApontModuloData(QObject *owner = nullptr);

  static QList<TnMenuEntrada> EntradasMenu();
  static TnTipoObjeto PegarTipoObjeto() { return ntoCadastro; }
  QString ChavePrimaria() override { return QStringLiteral("CODIGOCFGAPONT;CODIGOMODULO"); }
};

// Select and fields of CFGAPONTMODULODATA, shared by the register and its consultation.
void nKivDefinirCamposCfgApontModuloData(TnDMClientDataSet *dm);
