// Spreadsheet functions of the test library: its own "rept" (answers the
// text between brackets, so the tests tell it from the built-in) and
// "SOBIBLIOTECA", which no built-in has. Both are removed when the library
// is unloaded.
#include "nPlanilha_U.h"

namespace {

void Rept(TnResultadoFormula *r, TnTokenPlanilha *t) {
  TnValorPlanilha texto;
  r->ExtractNumericParameter(texto, t, 0);
  r->AddValue(QStringLiteral("[") + texto.ParaTexto().TextoBruto() + QStringLiteral("]"));
}

void SoBiblioteca(TnResultadoFormula *r, TnTokenPlanilha *) { r->AddValue(42.0); }

TnRegistroFuncoesPlanilha Funcoes{
    {QStringLiteral("rept"), Rept, {ntpPlanilhaOpcional, ntpPlanilhaOpcional}, 0, 9001, 0},
    {QStringLiteral("SOBIBLIOTECA"), SoBiblioteca, {}, 0, 9002, 0},
};

} // namespace
