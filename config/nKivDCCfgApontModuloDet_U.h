/*
 * Declares the CFGAPONTMODULODET consultation as a consultation-type object. Its composite key of
 * CODIGOCFGAPONT and MODULOSUBDIVISAO matches its register's key.
 */
#pragma once
#include "nDMClientDataSet_U.h"
#include "nRegistro_U.h"

class TnActionList;

// Consultation of CFGAPONTMODULODET.
class TnKivDCCfgApontModuloDet : public TnDMClientDataSet {
  Q_OBJECT
public:
  explicit TnKivDCCfgApontModuloDet(QObject *owner = nullptr);

  static QList<TnMenuEntrada> EntradasMenu();
  static TnTipoObjeto PegarTipoObjeto() { return ntoConsulta; }
  QString ChavePrimaria() override { return QStringLiteral("CODIGOCFGAPONT;MODULOSUBDIVISAO"); }
};
