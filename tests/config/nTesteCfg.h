#pragma once
// Support of the configuration tests: a database fixture with the schema (the
// data modules created by class name: TnDMTeste of nTesteDM.h).
#include "nConexaoBD_U.h"
#include "nDMClientDataSet_U.h"
#include "nDMConexao_U.h"
#include "nModulo_U.h"
#include "nQuery_U.h"
#include "nRegistro_U.h"
#include "nTesteBanco.h"
#include "nTesteDM.h"

class TnTesteCfg : public TnTesteBanco {
protected:
  bool ConverterEsquema() const override { return true; }
  void TearDown() override {
    DefinirModuloAtual(npmnKiv);
    DefinirEhCloud(false);
    TnTesteBanco::TearDown();
  }
  static void Executar(const QString &sql, const QVariantList &valores = {}) {
    TnQuery q;
    q.SetSQL(sql);
    for (int i = 0; i < valores.size(); ++i)
      q.ParamByName(QStringLiteral("p%1").arg(i)).SetValue(valores[i]);
    q.ExecSQL();
  }
  static QVariant Valor(const QString &sql, const QVariantList &valores = {}) {
    TnResultadoSQL r = AbrirSQL(sql, valores);
    return r->IsEmpty() ? QVariant() : r->Fields(0)->Value();
  }
  static int Contar(const QString &tabela) {
    return Valor(QStringLiteral("select count(*) from ") + tabela).toInt();
  }
};
