/*
 * Test helpers that write cost-analysis rows straight into the tables, one parameterized insert
 * per call on the connection data module's connection, and read a named result of a TnDMPower back
 * as text lines. Fixed costs, variable entries and module counts are all dated from KAbril. Fixo
 * and Variavel number their rows with a counter local to each function that is never reset, so
 * sequence numbers keep rising across every test in the process. Amounts and percentages are
 * passed as decimal texts and bound unchanged.
 */
#include "nTesteCustoAnalise.h"
#include "nConexaoBD_U.h"
#include "nDMConexao_U.h"
#include "nDataSet_U.h"

namespace nTesteCusto {
namespace {
// Every helper below writes through this one connection, with the values bound in the order of the
// named placeholders.
TnConexaoBD &Con() { return nDMConexao().nSQLConnection(); }
// Department 0 becomes a Null QVariant that still carries the int type, not an invalid one; e.g.
// Dpto(0) binds Null and Dpto(3) binds 3.
QVariant Dpto(int d) { return d == 0 ? QVariant(QMetaType::fromType<int>()) : QVariant(d); }
} // namespace

void Departamento(int codigo, const QString &descricao, const QString &percentual, int modulo) {
  Con().Executar(QStringLiteral("insert into DEPARTAMENTOESCRIT (CODIGODPTOESCRIT, DESCRDPTOESCRIT, PERCENTUALRATEIO, "
                                "CODIGOMODULO) values (:c, :d, :p, :m)"),
                 QVariantList{codigo, descricao, percentual, modulo});
}

void Custo(int codigo, int tipo, const QString &classificacao, const QString &descricao) {
  // VALORCUSTO is always written as 0; only code, type, classification and description come from
  // the caller.
  Con().Executar(QStringLiteral("insert into CUSTOESCRIT (CODIGOCUSTOESCRIT, TIPOCUSTOESCRIT, CLASSIFCUSTOESCRIT, "
                                "DESCRCUSTOESCRIT, VALORCUSTO) values (:c, :t, :k, :d, 0)"),
                 QVariantList{codigo, tipo, classificacao, descricao});
}

void Rateio(int custo, int dpto, const QString &percentual) {
  Con().Executar(QStringLiteral("insert into CUSTOESCRITDEPART (CODIGOCUSTOESCRIT, CODIGODPTOESCRIT, "
                                "PERCENTUALRATEIO) values (:c, :d, :p)"),
                 QVariantList{custo, dpto, percentual});
}

void Fixo(int custo, int dpto, const QString &valor) {
  // Shared by every call and never reset, so SEQCUSTO is 1 on the first call, 2 on the next, and
  // so on across tests, whatever the cost or department.
  static int seq = 0;
  Con().Executar(QStringLiteral("insert into CUSTOESCRITFIXO (COMPETCUSTO, CODIGOCUSTOESCRIT, SEQCUSTO, "
                                "CODIGODPTOESCRIT, VALORCUSTO) values (:c, :u, :s, :d, :v)"),
                 QVariantList{KAbril, custo, ++seq, Dpto(dpto), valor});
}

void Variavel(int empresa, int custo, int dpto, const QString &valor, int dia) {
  // Counts SEQAPONT on its own, apart from Fixo's counter.
  static int seq = 0;
  // The day is 1-based: dia 1 gives April 1, the default 15 gives April 15.
  Con().Executar(QStringLiteral("insert into CUSTOESCRITAPONT (CODIGOEMPRESA, DATACUSTO, CODIGOCUSTOESCRIT, "
                                "SEQAPONT, CODIGODPTOESCRIT, TOTALCUSTO) values (:e, :d, :c, :s, :p, :v)"),
                 QVariantList{empresa, KAbril.addDays(dia - 1), custo, ++seq, Dpto(dpto), valor});
}

void Modulo(int empresa, int modulo, int digitados, int importados, int automaticos) {
  Con().Executar(QStringLiteral("insert into CONTROLEMODULO (COMPETCONTROLE, CODIGOEMPRESA, CODIGOMODULO, "
                                "QTDADEDIGIT, QTDADEIMPORT, QTDADEAUTOM) values (:c, :e, :m, :d, :i, :a)"),
                 QVariantList{KAbril, empresa, modulo, digitados, importados, automaticos});
}

void Complexidade(int empresa, const QString &fator) {
  // MARGEMLUCRO is always 0; only the complexity factor varies.
  Con().Executar(QStringLiteral("insert into CFGEMPRESAKIV (CODIGOEMPRESA, MARGEMLUCRO, COMPLEXIDADE) "
                                "values (:e, 0, :c)"),
                 QVariantList{empresa, fator});
}

void Empresa(int codigo, const QString &nome) {
  Con().Executar(QStringLiteral("insert into EMPRESA (CODIGOEMPRESA, NOMEEMPRESA) values (:c, :n)"),
                 QVariantList{codigo, nome});
}

QStringList Linhas(TnDMPower *p, const QString &resultado, const QStringList &campos, bool ordenar) {
  TnDataSet *ds = p->Resultado(resultado);
  // A missing result yields one placeholder line, so a comparison against expected rows fails and
  // shows why, instead of comparing an empty list.
  if (!ds)
    return {QStringLiteral("<sem resultado>")};
  QStringList s;
  for (ds->First(); !ds->Eof(); ds->Next()) {
    QStringList l;
    for (const QString &c : campos) {
      const TnField *f = ds->FieldByName(c);
      // Amounts with the decimal comma the user reads.
      l << (f->IsNull()                           ? QStringLiteral("-")
            : f->DataType() == TnTipoCampo::FMTBCD ? f->AsString().replace(QLatin1Char('.'), QLatin1Char(','))
                                                   : f->AsString());
    }
    s << l.join(QLatin1Char('|'));
  }
  // Sorting makes the comparison independent of the order the dataset returns.
  if (ordenar)
    s.sort();
  return s;
}

} // namespace nTesteCusto
