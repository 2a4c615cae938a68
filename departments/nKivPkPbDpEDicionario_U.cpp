// Data dictionary entries of the departments library: the department code
// and the cost centre.
#include "nDicionario_U.h"

namespace {

struct TnDicionarioDepartamentos {
  TnDicionarioDepartamentos() {
    // Every field defined from CODIGODPTOESCRIT is linked to the consultation
    // nKivDCDepartamentoEscrit, which is looked up by code and shows the description. The register
    // and the consultation turn this lookup off for their own key with SemLookup.
    const TnFieldDefinicao departamento =
        nEntradaLink(QStringLiteral("Departamento"), 4, QStringLiteral("nKivDCDepartamentoEscrit"),
                     QStringLiteral("CODIGODPTOESCRIT"), QStringLiteral("DESCRDPTOESCRIT"));
    nRegistrarDicionario(QStringLiteral("nKivPkPbDpE"),
                         {
                             {QStringLiteral("CODIGODPTOESCRIT"), departamento},
                             {QStringLiteral("CODIGOCENTROCUSTO"), nEntradaCodigo(QStringLiteral("Centro de Custo"), 10)},
                         });
  }
  // Removes the entries under the same library name they were registered with, at static
  // destruction.
  ~TnDicionarioDepartamentos() { nRemoverDicionario(QStringLiteral("nKivPkPbDpE")); }
} GDicionarioDepartamentos;

} // namespace
