#pragma once
// Consultations of the payroll module's calculation types and contract types,
// which other libraries name as lookups (multiple selection of codes), and of
// the contacts of the financial module's people.
#include "nDMClientDataSet_U.h"
#include "nRegistro_U.h"

class TnVuqDCTipoCalculo : public TnDMClientDataSet {
  Q_OBJECT
public:
  explicit TnVuqDCTipoCalculo(QObject *owner = nullptr);
  static TnTipoObjeto PegarTipoObjeto() { return ntoConsulta; }
  QString ChavePrimaria() override { return QStringLiteral("CODIGOTIPOCALC"); }
};

class TnVuqDCTipoContrato : public TnDMClientDataSet {
  Q_OBJECT
public:
  explicit TnVuqDCTipoContrato(QObject *owner = nullptr);
  static TnTipoObjeto PegarTipoObjeto() { return ntoConsulta; }
  QString ChavePrimaria() override { return QStringLiteral("CODIGOTIPOCONTR"); }
};

// The contacts of a person (PESSOACONTATO), by person and sequence.
class TnVugDCPESSOACONTATO : public TnDMClientDataSet {
  Q_OBJECT
public:
  explicit TnVugDCPESSOACONTATO(QObject *owner = nullptr);
  static TnTipoObjeto PegarTipoObjeto() { return ntoConsulta; }
  QString ChavePrimaria() override { return QStringLiteral("CODIGOPESSOAFIN;SEQCONTATO"); }
};
