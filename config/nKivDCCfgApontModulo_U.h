/*
 * Declares the consultation of the appointment-count configurations as a consultation-type object.
 * It is keyed by CODIGOCFGAPONT alone, unlike the composite keys of its two details.
 */
#pragma once
#include "nDMClientDataSet_U.h"
#include "nRegistro_U.h"

class TnActionList;

// Consultation of the appointment-count configurations (code and description).
class TnKivDCCfgApontModulo : public TnDMClientDataSet {
  Q_OBJECT
public:
  explicit TnKivDCCfgApontModulo(QObject *owner = nullptr);

  static QList<TnMenuEntrada> EntradasMenu();
  static TnTipoObjeto PegarTipoObjeto() { return ntoConsulta; }
  QString ChavePrimaria() override { return QStringLiteral("CODIGOCFGAPONT"); }
};
