/*
 * Creates and defines the six fields of CONTROLEMODULO on a client dataset. The competence is a
 * month typed through a date control; company and module come from the dictionary and are then
 * tightened; a local helper builds the three required count fields.
 */
#include "nKivControleModuloCampos_U.h"

#include "nDMClientDataSet_U.h"
#include "nDicionario_U.h"
#include "nFieldDefinicao_U.h"

const char *const KKivSelectControleModulo =
    "Select t_t.CompetControle,t_t. CodigoEmpresa,t_t. CodigoModulo,t_t. QtdadeDigit,t_t. QtdadeImport,t_t. "
    "QtdadeAutom from CONTROLEMODULO t_t ORDER BY t_t.CompetControle,t_t. CodigoEmpresa,t_t. CodigoModulo";

namespace {
// Nine digits always fit the integer field, and the allowed characters leave out any sign.
void quantidade(TnDMClientDataSet *dm, const QString &nome, const QString &label, const QString &hint) {
  TnField *campo = dm->Campo<TnIntegerField>(nome);
  TnFieldDefinicao &d = campo->Definicao();
  d.Label = label;
  d.Hint = hint;
  d.Requerido = true;
  d.Digitos = 9;
  d.Tamanho = 9;
  d.CaracteresPermitidos = QStringLiteral("0-9");
  d.AplicarEm(campo);
}
} // namespace

void nKivDefinirCamposControleModulo(TnDMClientDataSet *dm) {
  TnField *compet = dm->Campo<TnDateField>(QStringLiteral("COMPETCONTROLE"));
  {
    TnFieldDefinicao &d = compet->Definicao();
    d.Label = QStringLiteral("Competência");
    d.Hint = QStringLiteral("Informe a competência");
    d.Requerido = true;
    d.TipoDado = ntdMesAno;
    d.TipoControle = ntcActData;
    d.Tamanho = 7;
    d.AplicarEm(compet);
  }
  TnField *empresa = dm->Campo<TnSmallIntField>(QStringLiteral("CODIGOEMPRESA"));
  // PegarDefinicao runs after the field exists and before the local settings, so those override
  // the dictionary's.
  PegarDefinicao(empresa, QStringLiteral("CODIGOEMPRESA"));
  {
    TnFieldDefinicao &d = empresa->Definicao();
    d.Requerido = true;
    d.Digitos = 4;
    d.Tamanho = 4;
    d.AplicarEm(empresa);
  }
  TnField *modulo = dm->Campo<TnSmallIntField>(QStringLiteral("CODIGOMODULO"));
  PegarDefinicao(modulo, QStringLiteral("CODIGOMODULO"));
  {
    TnFieldDefinicao &d = modulo->Definicao();
    // An appointment is always of a module.
    d.ListaValores.removeIf([](const QString &item) { return item.endsWith(QStringLiteral("=-1")); });
    d.Hint = QStringLiteral("Informe o código do módulo");
    d.Requerido = true;
    d.AplicarEm(modulo);
  }
  quantidade(dm, QStringLiteral("QTDADEDIGIT"), QStringLiteral("Quantidade Digitação"),
             QStringLiteral("Quantidade de registros (Digitação)"));
  quantidade(dm, QStringLiteral("QTDADEIMPORT"), QStringLiteral("Quantidade Importação"),
             QStringLiteral("Quantidade de registros (Importação)"));
  quantidade(dm, QStringLiteral("QTDADEAUTOM"), QStringLiteral("Quantidade Automático"),
             QStringLiteral("Quantidade de registros (Automático)"));
}
