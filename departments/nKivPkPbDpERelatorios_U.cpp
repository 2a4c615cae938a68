// The report of the office departments, registered while the library is
// open: every department with its apportionment share, company and module,
// in code order.
#include "nRelatorio_U.h"

namespace {

TnDefinicaoRelatorio Departamentos() {
  TnDefinicaoRelatorio d;
  d.Nome = QStringLiteral("nKivRRDepartamentoEscrit");
  d.Titulo = QStringLiteral("Departamentos do Escritório");
  TnSecaoRelatorio s;
  s.Ordem = QStringLiteral("CODIGODPTOESCRIT");
  d.Secoes = {s};
  return d;
}

TnRegistroRelatorios GRelatorios{{Departamentos()}};

} // namespace
