/*
 * Declares the CFGAPONTMODULODATA consultation as a consultation-type object. Its composite key of
 * CODIGOCFGAPONT and CODIGOMODULO matches its register's key.
 */
#pragma once
#include "nDMClientDataSet_U.h"
#include "nRegistro_U.h"

class TnActionList;

// Consultation of CFGAPONTMODULODATA.
class TnKivDCCfgApontModuloData : public TnDMClientDataSet {
  Q_OBJECT
public:
  explicit TnKivDCCfgApontModuloData(QObject *owner = nullptr);

  static QList<TnMenuEntrada> EntradasMenu();
  static TnTipoObjeto PegarTipoObjeto() { return ntoConsulta; }
  QString ChavePrimaria() override { return QStringLiteral("CODIGOCFGAPONT;CODIGOMODULO"); }
};
