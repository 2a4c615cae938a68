#pragma once
// The fixture of the family's cost reports and of the cost computations
// that run them, competence 04/2025: companies 3 "ALFA", 4 "BETA", 5 "GAMA";
// department 1 "Contábil" 100 % (module 2); a fixed cost of 1.000,00 on
// cost 10 (no department); module entries typed: company 3 30, company 4
// 70; a variable entry of company 3, cost 11, department 1, 200,00; time of
// use in April: company 3 36.000 s, company 4 18.000 s, company 0 18.000 s
// (and, outside April, company 3 on 31/03 and 01/05); 37 pages printed for
// company 3; CFGEMPRESAKIV company 3: margin 10,00, complexity 1,50. Rows
// of user 1 and activity 1. Each statement with its bound values, for
// whichever connection the test writes on.
#include <QList>
#include <QPair>
#include <QString>
#include <QVariantList>

using TnComandosTeste = QList<QPair<QString, QVariantList>>;
TnComandosTeste nComandosCustoAbril();
