#include "nTestePlanilha.h"

#include "nPlanilha_U.h"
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

QString nGravarPastaTeste(const QString &caminho, const QList<QPair<QString, QVariantMap>> &planilhas,
                          const QVariantMap &formatos) {
  QVariantList lista;
  for (const auto &[nome, celulas] : planilhas)
    lista << QVariantMap{{QStringLiteral("nome"), nome},
                         {QStringLiteral("titulo"), QStringLiteral("Título de ") + nome},
                         {QStringLiteral("celulas"), celulas},
                         {QStringLiteral("formatos"), formatos}};
  const QVariantMap raiz{{QStringLiteral("formato"), QStringLiteral("nKivPlanilha")},
                         {QStringLiteral("versao"), 1},
                         {QStringLiteral("planilhas"), lista}};
  QFile f(caminho);
  EXPECT_TRUE(f.open(QIODevice::WriteOnly)) << caminho.toStdString();
  f.write(QJsonDocument(QJsonObject::fromVariantMap(raiz)).toJson());
  return caminho;
}
