/*
 * Spreadsheet helpers for tests. One evaluates a formula alone in cell A1 of an ownerless workbook
 * and returns the displayed text; another runs that for a batch of cases. The others seed an
 * EMPRESA table and write a workbook file as JSON for the spreadsheet process to read.
 */
#include "nTestePlanilha.h"

#include "nConexaoBD_U.h"
#include "nPlanilha_U.h"
#include <QDate>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

QString nCalcularPlanilhaTeste(const QString &formula) {
  TnPastaPlanilha pasta;
  TnPlanilha *p = pasta.AdicionarPlanilha(QStringLiteral("Plan1"));
  p->SetCelula(QStringLiteral("A1"), formula);
  return p->Texto(QStringLiteral("A1"));
}

// Each case uses EXPECT and attaches its formula, so one wrong result is named and does not stop
// the remaining cases.
void nConferirFormulasTeste(std::initializer_list<TnCasoPlanilha> casos) {
  for (const TnCasoPlanilha &c : casos)
    EXPECT_EQ(nCalcularPlanilhaTeste(QString::fromUtf8(c.formula)), QString::fromUtf8(c.texto)) << c.formula;
}

void nCriarEmpresasPlanilhaTeste(TnConexaoBD &con) {
  con.Executar(QStringLiteral("create table EMPRESA (CODIGOEMPRESA integer not null primary key, "
                              "NOMEEMPRESA varchar(60), CAPITAL numeric(15,2), INICIO date)"));
  con.Executar(QStringLiteral("insert into EMPRESA (CODIGOEMPRESA, NOMEEMPRESA, CAPITAL, INICIO) "
                              "values (12, 'Alfa Ltda', 1500.5, :d)"),
               {QDate(2025, 3, 5)});
  // Company 13 leaves CAPITAL and INICIO unset as well as the name, so all three are null.
  con.Executar(QStringLiteral("insert into EMPRESA (CODIGOEMPRESA, NOMEEMPRESA) values (13, null)"));
}

QString nGravarPastaTeste(const QString &caminho, const QList<QPair<QString, QVariantMap>> &planilhas,
                          const QVariantMap &formatos) {
  QVariantList lista;
  for (const auto &[nome, celulas] : planilhas)
    lista << QVariantMap{{QStringLiteral("nome"), nome},
                         {QStringLiteral("titulo"), QStringLiteral("Título de ") + nome},
                         {QStringLiteral("celulas"), celulas},
                         {QStringLiteral("formatos"), formatos}};
  // The root carries the format name and version 1 beside the sheet list, and each sheet is given
  // the same formatos map.
  const QVariantMap raiz{{QStringLiteral("formato"), QStringLiteral("nKivPlanilha")},
                         {QStringLiteral("versao"), 1},
                         {QStringLiteral("planilhas"), lista}};
  QFile f(caminho);
  EXPECT_TRUE(f.open(QIODevice::WriteOnly)) << caminho.toStdString();
  f.write(QJsonDocument(QJsonObject::fromVariantMap(raiz)).toJson());
  return caminho;
}
