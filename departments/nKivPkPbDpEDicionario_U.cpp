// Data dictionary entries of the departments library: the department code,
// the cost centre and the module a department is tied to.
#include "nDicionario_U.h"
#include "nModulo_U.h"
#include "nKivPkPbDpEDicionario_U.h"

QString nKivListaModulosDepartamento() {
  QStringList itens{QStringLiteral("Não Utiliza=-1")};
  for (int ordinal = npmnQev; ordinal <= npmnYod; ++ordinal)
    itens << STR_nPerModulo(ordinal) + QLatin1Char('=') + QString::number(ordinal + 1);
  return itens.join(QLatin1Char(';'));
}

namespace {

TnFieldDefinicao codigo(const QString &label, int digitos) {
  TnFieldDefinicao d;
  d.Label = label;
  d.TipoControle = ntcEdit;
  d.Digitos = digitos;
  d.Tamanho = digitos;
  d.CaracteresPermitidos = QStringLiteral("0-9");
  return d;
}

struct TnDicionarioDepartamentos {
  TnDicionarioDepartamentos() {
    TnFieldDefinicao departamento = codigo(QStringLiteral("Departamento"), 4);
    departamento.TipoControle = ntcLinkEdit;
    departamento.LinkClasse = QStringLiteral("nKivDCDepartamentoEscrit");
    departamento.LinkChave = QStringLiteral("CODIGODPTOESCRIT");
    departamento.LinkCampos = QStringLiteral("DESCRDPTOESCRIT");
    TnFieldDefinicao modulo;
    modulo.Label = QStringLiteral("Módulo");
    modulo.TipoControle = ntcComboBox;
    modulo.SetListaValores(nKivListaModulosDepartamento());
    nRegistrarDicionario(QStringLiteral("nKivPkPbDpE"),
                         {
                             {QStringLiteral("CODIGODPTOESCRIT"), departamento},
                             {QStringLiteral("CODIGOCENTROCUSTO"), codigo(QStringLiteral("Centro de Custo"), 10)},
                             {QStringLiteral("CODIGOMODULO"), modulo},
                         });
  }
  ~TnDicionarioDepartamentos() { nRemoverDicionario(QStringLiteral("nKivPkPbDpE")); }
} GDicionarioDepartamentos;

} // namespace
