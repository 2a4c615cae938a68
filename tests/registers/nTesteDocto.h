/*
 * Fixture for the document tests, built on the office fixture with user 1, "Administrador". SetUp
 * fills the database only when the base SetUp neither skipped nor failed. The static helpers
 * insert rows through the shared connection Con(), with values bound in the order of the
 * placeholders.
 */
#pragma once
// The documents per establishment of the tests: types 5 (30 days to issue,
// 365 of validity, page "www.exemplo.gov.br"), 6 (no page) and 7 (page
// "https://x.gov.br"), establishment (1, 1) needing the three and (1, 2)
// none, and a placed request (1, 1, 5, 01/03/2026).
#include "nDataSet_U.h"
#include "nQuery_U.h"
#include "nTesteEscritorio.h"

class TnTesteDocto : public TnTesteEscritorio {
protected:
  TnTesteDocto() : TnTesteEscritorio(1, QStringLiteral("Administrador")) {}

  void SetUp() override {
    TnTesteEscritorio::SetUp();
    // Stops before any insert when the base SetUp skipped or failed, so nothing is written to a
    // database that is not ready.
    if (IsSkipped() || HasFatalFailure())
      return;
    Empresa(1, QStringLiteral("Alfa"));
    Estab(1, 1, QStringLiteral("Matriz"));
    Estab(1, 2, QStringLiteral("Filial"));
    Tipo(5, "Certidão Negativa", 30, 365, QStringLiteral("www.exemplo.gov.br"));
    // A null QVariant stores PAGINAINTERNET as NULL, which is what leaves type 6 without a page.
    Tipo(6, "Alvará", 10, 180, QVariant());
    Tipo(7, "Licença", 15, 90, QStringLiteral("https://x.gov.br"));
    // Only establishment (1, 1) gets DOCTOESTAB rows; (1, 2) gets none, so it needs no document.
    for (int t : {5, 6, 7})
      Con().Executar(QStringLiteral("insert into DOCTOESTAB (CODIGOEMPRESA, CODIGOESTAB, CODIGOTIPODOCTO) "
                                    "values (1, 1, :t)"),
                     QVariantList{t});
    Solicitacao(1, 5, QDate(2026, 3, 1), "1");
  }

  static void Tipo(int codigo, const char *descr, int dias, int validade, const QVariant &pagina) {
    Con().Executar(QStringLiteral("insert into TIPODOCTO (CODIGOTIPODOCTO, DESCRTIPODOCTO, DIASEMISSAODOCTO, "
                                  "DIASVALIDADE, PAGINAINTERNET) values (:c, :d, :e, :v, :p)"),
                   QVariantList{codigo, QString::fromUtf8(descr), dias, validade, pagina});
  }
  // A request of company 1; without remark unless given.
  static void Solicitacao(int estab, int tipo, const QDate &data, const char *solicitado,
                          const QString &observ = QString()) {
    // A null QString becomes a null QVariant, so OBSERVSOLIC is NULL; an empty but non-null
    // QString would be stored as empty text.
    Con().Executar(QStringLiteral("insert into DOCTOSOLIC (CODIGOEMPRESA, CODIGOESTAB, CODIGOTIPODOCTO, "
                                  "DATASOLICDOCTO, SOLICITADO, OBSERVSOLIC) values (1, :e, :t, :d, :s, :o)"),
                   QVariantList{estab, tipo, data, QString::fromLatin1(solicitado),
                                observ.isNull() ? QVariant() : QVariant(observ)});
  }
  static int Contar(const QString &tabela) {
    // The table name is pasted into the SQL with arg, not bound as a parameter; the count is read
    // from the first field of the opened query.
    return nAbrir(Con(), QStringLiteral("select count(*) from %1").arg(tabela))->Fields(0)->AsInteger();
  }
};
