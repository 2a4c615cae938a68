// Data dictionary entries of the departments library: the department code
// and the cost centre.
#include "nDicionario_U.h"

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
    nRegistrarDicionario(QStringLiteral("nKivPkPbDpE"),
                         {
                             {QStringLiteral("CODIGODPTOESCRIT"), departamento},
                             {QStringLiteral("CODIGOCENTROCUSTO"), codigo(QStringLiteral("Centro de Custo"), 10)},
                         });
  }
  ~TnDicionarioDepartamentos() { nRemoverDicionario(QStringLiteral("nKivPkPbDpE")); }
} GDicionarioDepartamentos;

} // namespace
