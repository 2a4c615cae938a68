// Stored date-times are the office's wall clock whatever the workstation's
// time zone: under UTC, America/Sao_Paulo and Europe/Berlin every value
// written (bound value, parameter, SQL literal, bulk writer) is read back
// with the same date and time, also the hours a zone skips or repeats at a
// daylight-saving change; on SQLite and PostgreSQL.
#include "nConexaoBD_U.h"
#include "nConverterValor_U.h"
#include "nDMConexao_U.h"
#include "nDataSet_U.h"
#include "nEsquema_U.h"
#include "nField_U.h"
#include "nGravadorLote_U.h"
#include "nParams_U.h"
#include "nQuery_U.h"
#include "nTesteBanco.h"
#include "nTesteFuso.h"
#include "nValorParaSQL_U.h"

#include <QDateTime>
#include <memory>

// This file's names, apart from those of the other test files built with it.
namespace test_datahora_fuso {

namespace {

using T = TnTipoCampo;

QList<TnTabelaDef> tabelas() {
  return {TnTabelaDef(QStringLiteral("FUSOTESTE"))
              .Col(QStringLiteral("ID"), T::Integer, 0, 0, true)
              .Col(QStringLiteral("MOMENTO"), T::SQLTimeStamp)
              .Col(QStringLiteral("DIA"), T::Date)
              .Chave({QStringLiteral("ID")})};
}

// Wall clocks: ordinary; skipped in Sao Paulo (04/11/2018 00:00-00:59) and
// in Berlin (31/03/2024 02:00-02:59); repeated in Sao Paulo (17/02/2018
// 23:00-23:59) and in Berlin (27/10/2024 02:00-02:59).
const QList<QPair<QDate, QTime>> RELOGIOS = {
    {QDate(2025, 3, 5), QTime(14, 30)}, {QDate(2018, 11, 4), QTime(0, 0)},  {QDate(2018, 11, 4), QTime(0, 30)},
    {QDate(2024, 3, 31), QTime(2, 30)}, {QDate(2018, 2, 17), QTime(23, 30)}, {QDate(2024, 10, 27), QTime(2, 30)}};

QString texto(const QDateTime &d) { return d.date().toString(Qt::ISODate) + QLatin1Char(' ') + d.time().toString(); }
QString texto(const QPair<QDate, QTime> &r) { return r.first.toString(Qt::ISODate) + QLatin1Char(' ') + r.second.toString(); }

class DataHoraFuso : public TnTesteBanco {
protected:
  bool ConverterEsquema() const override { return true; }
  void SetUp() override {
    FEsquema = std::make_unique<TnRegistroEsquema>(TnContribuicaoEsquema{QStringLiteral("teste.fuso"), 1, tabelas, {}});
    TnTesteBanco::SetUp();
  }
  void TearDown() override {
    TnTesteBanco::TearDown();
    FEsquema.reset();
  }
  TnConexaoBD &Con() { return nDMConexao().nSQLConnection(); }

  // The rows as "id: date time | day", in order of ID, read as the
  // framework reads them (fields of a dataset).
  QStringList Lidos() {
    QStringList r;
    auto t = nAbrir(Con(), QStringLiteral("select ID, MOMENTO, DIA from FUSOTESTE order by ID"));
    for (t->First(); !t->Eof(); t->Next()) {
      const QDateTime m = t->Fields(1)->AsDateTime();
      r << QStringLiteral("%1: %2 %3 | %4")
               .arg(t->Fields(0)->AsInteger())
               .arg(m.isValid() ? texto(m) : QStringLiteral("inválido"))
               .arg(t->Fields(1)->DisplayText().isEmpty() ? QStringLiteral("sem texto") : QStringLiteral("com texto"))
               .arg(t->Fields(2)->AsDate().toString(Qt::ISODate));
    }
    return r;
  }

  std::unique_ptr<TnRegistroEsquema> FEsquema;
};

// Each wall clock written four ways under each zone: as a local value (the
// program's own, invalid in a skipped hour), as the scheduler's UTC-spec
// value, as a parameter and as an SQL literal; and by the bulk writer.
TEST_P(DataHoraFuso, RelogioEscritoVoltaIgualEmTodoFuso) {
  for (const QByteArray &zona : nFusosTeste()) {
    SCOPED_TRACE(zona.toStdString());
    const TnFusoTeste fuso(zona);
    Con().Executar(QStringLiteral("delete from FUSOTESTE"));
    QStringList esperado;
    int id = 0;
    for (const auto &r : RELOGIOS) {
      const QDateTime local(r.first, r.second), utc(r.first, r.second, Qt::UTC);
      const QString dia = r.first.toString(Qt::ISODate);
      auto esperar = [&] { esperado << QStringLiteral("%1: %2 com texto | %3").arg(id).arg(texto(r), dia); };
      ++id;
      Con().Executar(QStringLiteral("insert into FUSOTESTE (ID, MOMENTO, DIA) values (:i, :m, :d)"),
                     QVariantList{id, local, local});
      esperar();
      ++id;
      Con().Executar(QStringLiteral("insert into FUSOTESTE (ID, MOMENTO, DIA) values (:i, :m, :d)"),
                     QVariantList{id, utc, utc});
      esperar();
      ++id;
      TnParams p;
      p.Add(QStringLiteral("i")).SetAsInteger(id);
      p.Add(QStringLiteral("m")).SetAsDateTime(local);
      p.Add(QStringLiteral("d")).SetAsDate(r.first);
      Con().Executar(QStringLiteral("insert into FUSOTESTE (ID, MOMENTO, DIA) values (:i, :m, :d)"), p);
      esperar();
      ++id;
      Con().Executar(QStringLiteral("insert into FUSOTESTE (ID, MOMENTO, DIA) values (%1, %2, %3)")
                         .arg(id)
                         .arg(ValorParaSQL(local, T::SQLTimeStamp), ValorParaSQL(utc, T::Date)));
      esperar();
    }
    {
      TnTransacao tr(Con());
      TnGravadorLote g(Con(), QStringLiteral("FUSOTESTE"),
                       {QStringLiteral("ID"), QStringLiteral("MOMENTO"), QStringLiteral("DIA")});
      for (const auto &r : RELOGIOS) {
        ++id;
        g.SetAsInteger(0, id);
        g.SetAsDateTime(1, QDateTime(r.first, r.second));
        g.SetAsDate(2, r.first);
        g.Acrescentar();
        esperado << QStringLiteral("%1: %2 com texto | %3").arg(id).arg(texto(r), r.first.toString(Qt::ISODate));
      }
      g.Gravar();
      tr.Commit();
    }
    EXPECT_EQ(Lidos(), esperado);
    // Read in one zone, written back in another: still the same clock.
    auto t = nAbrir(Con(), QStringLiteral("select MOMENTO from FUSOTESTE where ID = 3"));
    const QDateTime lido = t->Fields(0)->AsDateTime();
    const TnFusoTeste outro("Asia/Tokyo");
    Con().Executar(QStringLiteral("update FUSOTESTE set MOMENTO = :m where ID = 1"), QVariantList{lido});
    auto u = nAbrir(Con(), QStringLiteral("select MOMENTO from FUSOTESTE where ID = 1"));
    EXPECT_EQ(texto(u->Fields(0)->AsDateTime()), texto(RELOGIOS[0]));
  }
}

KIV_TESTE_BANCOS(DataHoraFuso);

} // namespace

// The wall-clock value: a local value where the zone has that clock, a
// UTC-spec one with the same date and time where it skips it.
TEST(DataHoraParede, ValidoEmTodoFuso) {
  for (const QByteArray &zona : nFusosTeste()) {
    SCOPED_TRACE(zona.toStdString());
    const TnFusoTeste fuso(zona);
    for (const auto &r : RELOGIOS) {
      const QDateTime p = nDataHoraParede(r.first, r.second);
      EXPECT_TRUE(p.isValid()) << texto(r).toStdString();
      EXPECT_EQ(texto(p), texto(r));
      EXPECT_EQ(nDataHoraParede(QDateTime(r.first, r.second)), p);
      EXPECT_EQ(nDataHoraParede(QDateTime(r.first, r.second, Qt::UTC)), p);
      const QDateTime proprio(r.first, r.second);
      if (proprio.isValid())
        EXPECT_EQ(p.timeSpec(), Qt::LocalTime) << texto(r).toStdString();
    }
  }
}

} // namespace test_datahora_fuso
