/*
 * Builds, in insert order, the statements and bound values of the April 2025 cost fixture the
 * header describes; the caller runs each pair on its own connection. Companies, the department and
 * the costs come before the rows that refer to their codes.
 */
#include "nTesteCustoAbril.h"

#include <QDate>

TnComandosTeste nComandosCustoAbril() {
  // A null QVariant of type int, bound as NULL to CODIGODPTOESCRIT: the fixed cost with no
  // department.
  const QVariant semDpto(QMetaType::fromType<int>());
  // Statements shared by several rows: each value list binds the placeholders in the order they
  // appear.
  const QString empresa = QStringLiteral("insert into EMPRESA (CODIGOEMPRESA, NOMEEMPRESA) values (:c, :n)");
  const QString custo = QStringLiteral("insert into CUSTOESCRIT (CODIGOCUSTOESCRIT, TIPOCUSTOESCRIT, "
                                       "CLASSIFCUSTOESCRIT, DESCRCUSTOESCRIT, VALORCUSTO) values (:c, 2, :k, :d, 0)");
  // One row per company for the same competence, e.g. abril, 3, 30 binds company 3 with 30 entries
  // typed.
  const QString modulo = QStringLiteral("insert into CONTROLEMODULO (COMPETCONTROLE, CODIGOEMPRESA, CODIGOMODULO, "
                                        "QTDADEDIGIT, QTDADEIMPORT, QTDADEAUTOM) values (:c, :e, 2, :d, 0, 0)");
  // Each row gives a day, a company and seconds of use; user and activity are fixed at 1.
  const QString tempo = QStringLiteral("insert into TEMPOUSO (DATAUSO, CODIGOUSUARIO, CODIGOEMPRESA, "
                                       "CODIGOATIVIDADE, ORIGEMDADO, TEMPOUSO) values (:d, 1, :e, 1, 1, :t)");
  // The competence is the first day of the month, used by the fixed cost and the module rows.
  const QDate abril(2025, 4, 1);
  // Time of use inside April sums to 36000 s for company 3, 18000 s for company 4 and 18000 s for
  // company 0; the 99000 s rows on 31/03 and 01/05 sit just outside the month's edges, so a query
  // bounded to April must leave them out.
  return {{empresa, {3, QStringLiteral("ALFA")}},
          {empresa, {4, QStringLiteral("BETA")}},
          {empresa, {5, QStringLiteral("GAMA")}},
          {QStringLiteral("insert into DEPARTAMENTOESCRIT (CODIGODPTOESCRIT, DESCRDPTOESCRIT, PERCENTUALRATEIO, "
                          "CODIGOMODULO) values (1, :d, 100, 2)"),
           {QStringLiteral("Contábil")}},
          {custo, {10, QStringLiteral("1.01"), QStringLiteral("Aluguel")}},
          {custo, {11, QStringLiteral("1.02"), QStringLiteral("Energia")}},
          {QStringLiteral("insert into CUSTOESCRITFIXO (COMPETCUSTO, CODIGOCUSTOESCRIT, SEQCUSTO, CODIGODPTOESCRIT, "
                          "VALORCUSTO) values (:c, 10, 1, :d, :v)"),
           {abril, semDpto, QStringLiteral("1000")}},
          {modulo, {abril, 3, 30}},
          {modulo, {abril, 4, 70}},
          {QStringLiteral("insert into CUSTOESCRITAPONT (CODIGOEMPRESA, DATACUSTO, CODIGOCUSTOESCRIT, SEQAPONT, "
                          "CODIGODPTOESCRIT, TOTALCUSTO) values (3, :d, 11, 1, 1, :v)"),
           {QDate(2025, 4, 15), QStringLiteral("200")}},
          {tempo, {QDate(2025, 4, 1), 3, 36000}},
          {tempo, {QDate(2025, 4, 30), 4, 18000}},
          {tempo, {QDate(2025, 4, 10), 0, 18000}},
          {tempo, {QDate(2025, 3, 31), 3, 99000}},
          {tempo, {QDate(2025, 5, 1), 4, 99000}},
          {QStringLiteral("insert into IMPRESSAORELAT (DATAIMPRESSAO, CODIGOEMPRESA, CODIGOUSUARIO, NOMERELAT, "
                          "CODIGOTIPOFORM, CODIGOATIVIDADE, QTDEPAGINA, NUMEROVEZIMPRESSO) values (:d, 3, 1, 'R', "
                          "1, 1, 37, 1)"),
           {QDate(2025, 4, 30)}},
          {QStringLiteral("insert into CFGEMPRESAKIV (CODIGOEMPRESA, MARGEMLUCRO, COMPLEXIDADE) values (3, :m, :c)"),
           {QStringLiteral("10"), QStringLiteral("1.5")}}};
}
