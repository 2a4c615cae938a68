#pragma once
// The cost analysis in tests: its rows written straight into the tables
// (as the registers leave them) and its results read by name, as the
// report reads them.
#include "nDMPower_U.h"
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace nTesteCusto {

inline const QDate KAbril(2025, 4, 1);

// A department (module: the stored code, -1 for none); a cost of the plan
// (1 title, 2 analytic); an allocation row; a fixed cost of April (0: no
// department); a variable entry of a day of April (0: no department); a
// module appointment of April; a company's complexity factor. Amounts as
// decimal texts ("33.33").
void Departamento(int codigo, const QString &descricao, const QString &percentual, int modulo);
void Custo(int codigo, int tipo, const QString &classificacao, const QString &descricao);
void Rateio(int custo, int dpto, const QString &percentual);
void Fixo(int custo, int dpto, const QString &valor);
void Variavel(int empresa, int custo, int dpto, const QString &valor, int dia = 15);
void Modulo(int empresa, int modulo, int digitados, int importados = 0, int automaticos = 0);
void Complexidade(int empresa, const QString &fator);
void Empresa(int codigo, const QString &nome);

// The rows of a result read by name, the fields given joined by "|" (Null
// as "-", amounts with a decimal comma), sorted, or in the dataset's order.
QStringList Linhas(TnDMPower *p, const QString &resultado, const QStringList &campos, bool ordenar = true);

} // namespace nTesteCusto
