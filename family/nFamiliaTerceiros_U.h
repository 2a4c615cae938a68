#pragma once
// Consultations of the family's registries that other libraries name as
// lookups: partners of the client companies ("nQevDCSocio"), people
// ("nQevDCPessoa"), clients ("nWixDCCliente"), offices ("nWixDCEscritorio")
// and office services ("nWixDCServicoEscrit"). Read-only grids; the
// registers that keep these tables belong to the family's other modules.
#include "nDMClientDataSet_U.h"
#include "nRegistro_U.h"

class TnQevDCSocio : public TnDMClientDataSet {
  Q_OBJECT
public:
  explicit TnQevDCSocio(QObject *owner = nullptr);
  static TnTipoObjeto PegarTipoObjeto() { return ntoConsulta; }
  QString ChavePrimaria() override { return QStringLiteral("CODIGOEMPRESA;CODIGOSOCIO"); }
};

class TnQevDCPessoa : public TnDMClientDataSet {
  Q_OBJECT
public:
  explicit TnQevDCPessoa(QObject *owner = nullptr);
  static TnTipoObjeto PegarTipoObjeto() { return ntoConsulta; }
  QString ChavePrimaria() override { return QStringLiteral("CODIGOPESSOA"); }
};

class TnWixDCCliente : public TnDMClientDataSet {
  Q_OBJECT
public:
  explicit TnWixDCCliente(QObject *owner = nullptr);
  static TnTipoObjeto PegarTipoObjeto() { return ntoConsulta; }
  QString ChavePrimaria() override { return QStringLiteral("CODIGOCLIENTE"); }
};

class TnWixDCEscritorio : public TnDMClientDataSet {
  Q_OBJECT
public:
  explicit TnWixDCEscritorio(QObject *owner = nullptr);
  static TnTipoObjeto PegarTipoObjeto() { return ntoConsulta; }
  QString ChavePrimaria() override { return QStringLiteral("CODIGOESCRIT"); }
};

class TnWixDCServicoEscrit : public TnDMClientDataSet {
  Q_OBJECT
public:
  explicit TnWixDCServicoEscrit(QObject *owner = nullptr);
  static TnTipoObjeto PegarTipoObjeto() { return ntoConsulta; }
  QString ChavePrimaria() override { return QStringLiteral("CODIGOSERVICOESCRIT"); }
};
