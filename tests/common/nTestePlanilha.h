#pragma once
// Workbooks in tests: a formula computed alone, and workbook files written
// for the spreadsheet process.
#include <QList>
#include <QPair>
#include <QString>
#include <QVariantMap>
#include <initializer_list>

class TnConexaoBD;

// The displayed text of a formula computed alone in A1 of a workbook without
// an owner.
QString nCalcularPlanilhaTeste(const QString &formula);

// A formula and the text it shows computed alone; each case checked.
struct TnCasoPlanilha {
  const char *formula;
  const char *texto;
};
void nConferirFormulasTeste(std::initializer_list<TnCasoPlanilha> casos);

// The companies the spreadsheet process reads: table EMPRESA with company 12
// "Alfa Ltda" (capital 1500,50, started 05/03/2025) and 13 without a name.
void nCriarEmpresasPlanilhaTeste(TnConexaoBD &con);

// Writes a workbook file of the sheets given as (name, {address: content}),
// each titled "Título de " + its name, with the same formats on every sheet;
// returns the path.
QString nGravarPastaTeste(const QString &caminho, const QList<QPair<QString, QVariantMap>> &planilhas,
                          const QVariantMap &formatos = {});
