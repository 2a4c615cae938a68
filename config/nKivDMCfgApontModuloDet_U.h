#pragma once
#include "nDMClientDataSet_U.h"
#include "nRegistro_U.h"

class TnActionList;

// Detail of an appointment-count configuration, by subdivision: the office service its entries are billed as.
class TnKivDMCfgApontModuloDet : public TnDMClientDataSet {
  Q_OBJECT
public:
  explicit TnKivDMCfgApontModuloDet(QObject *owner = nullptr);

  static QList<TnMenuEntrada> EntradasMenu();
  static TnTipoObjeto PegarTipoObjeto() { return ntoCadastro; }
  QString ChavePrimaria() override { return QStringLiteral("CODIGOCFGAPONT;MODULOSUBDIVISAO"); }
};

// Select and fields of CFGAPONTMODULODET, shared by the register and its consultation.
void nKivDefinirCamposCfgApontModuloDet(TnDMClientDataSet *dm);
