#pragma once
// The family's part of the agenda: the consultations of the financial
// persons and of the properties that the agenda's product controls name,
// the agenda functions the framework asks of the family
// (nFuncoesAgenda_U), and the tables behind the person filter: the persons
// of each person type (PESSOAGRUPO), the interested persons (INTERESSADO)
// and the properties of each office (IMOVEL).
#include "nDMClientDataSet_U.h"
#include "nRegistro_U.h"

// Financial persons: code and name ("NOME").
class TnVugDCPessoa : public TnDMClientDataSet {
  Q_OBJECT
public:
  explicit TnVugDCPessoa(QObject *owner = nullptr);
  static TnTipoObjeto PegarTipoObjeto() { return ntoConsulta; }
  QString ChavePrimaria() override { return QStringLiteral("CODIGOPESSOAFIN"); }
};

// Properties, by office and property.
class TnVugDCImovel : public TnDMClientDataSet {
  Q_OBJECT
public:
  explicit TnVugDCImovel(QObject *owner = nullptr);
  static TnTipoObjeto PegarTipoObjeto() { return ntoConsulta; }
  QString ChavePrimaria() override { return QStringLiteral("CODIGOESCRIT;CODIGOIMOVEL"); }
};
