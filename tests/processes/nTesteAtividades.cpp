/*
 * Writes department and activity rows straight into DEPARTAMENTOESCRIT and ATIVIDADE through bound
 * parameters, one insert per call on a fresh TnQuery.
 */
#include "nTesteAtividades.h"

#include "nQuery_U.h"

void nTesteInserirDepartamento(int codigo, const QString &descricao, int percentual) {
  TnQuery q;
  // CODIGOMODULO is fixed at -1, so the department belongs to no module.
  q.SetSQL(QStringLiteral("insert into DEPARTAMENTOESCRIT (CODIGODPTOESCRIT, DESCRDPTOESCRIT, PERCENTUALRATEIO, "
                          "CODIGOMODULO) values (:c, :d, :p, -1)"));
  q.ParamByName(QStringLiteral("c")).SetAsInteger(codigo);
  q.ParamByName(QStringLiteral("d")).SetAsString(descricao);
  q.ParamByName(QStringLiteral("p")).SetAsInteger(percentual);
  q.ExecSQL();
}

void nTesteInserirAtividade(int codigo, const QString &descricao, int departamento) {
  TnQuery q;
  q.SetSQL(QStringLiteral("insert into ATIVIDADE (CODIGOATIVIDADE, DESCRATIVIDADE, CODIGODPTOESCRIT) "
                          "values (:c, :d, :p)"));
  q.ParamByName(QStringLiteral("c")).SetAsInteger(codigo);
  q.ParamByName(QStringLiteral("d")).SetAsString(descricao);
  // The department code goes into CODIGODPTOESCRIT under the parameter named p.
  q.ParamByName(QStringLiteral("p")).SetAsInteger(departamento);
  q.ExecSQL();
}
