#pragma once
// Workbooks in tests: a formula computed alone, and workbook files written
// for the spreadsheet process.
#include <QList>
#include <QPair>
#include <QString>
#include <QVariantMap>

// The displayed text of a formula computed alone in A1 of a workbook without
// an owner.
QString nCalcularPlanilhaTeste(const QString &formula);

// Writes a workbook file of the sheets given as (name, {address: content}),
// each titled "Título de " + its name, with the same formats on every sheet;
// returns the path.
QString nGravarPastaTeste(const QString &caminho, const QList<QPair<QString, QVariantMap>> &planilhas,
                          const QVariantMap &formatos = {});
