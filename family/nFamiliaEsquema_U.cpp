// Tables kept by the family's other modules that this module reads: client
// companies, their establishments, holiday tables and their holidays, the
// entries the module appointments count, and the columns of USUARIO that
// the family's user register adds to the framework's table. Only the columns
// the module reads are declared; other libraries add theirs to these tables.
#include "nConexaoBD_U.h"
#include "nDataSet_U.h"
#include "nEsquema_U.h"
#include "nParams_U.h"
#include "nQuery_U.h"

namespace {

TnTabelaDef tabela(const QString &nome) {
  TnTabelaDef t;
  t.Nome = nome;
  return t;
}

QList<TnTabelaDef> tabelasFamilia() {
  using T = TnTipoCampo;
  QList<TnTabelaDef> t;
  t << tabela(QStringLiteral("EMPRESA"))
           .Col(QStringLiteral("CODIGOEMPRESA"), T::SmallInt, 0, 0, true)
           .Col(QStringLiteral("NOMEEMPRESA"), T::String, 50)
           .Chave({QStringLiteral("CODIGOEMPRESA")})
           .Descr(QStringLiteral("Empresas"));
  // The holiday tables, each with a name.
  t << tabela(QStringLiteral("TABELAFERIADO"))
           .Col(QStringLiteral("CODIGOTABFERIADO"), T::Integer, 0, 0, true)
           .Col(QStringLiteral("DESCRTABELAFERIADO"), T::String, 40)
           .Chave({QStringLiteral("CODIGOTABFERIADO")})
           .Descr(QStringLiteral("Tabelas de Feriados"));
  t << tabela(QStringLiteral("ESTAB"))
           .Col(QStringLiteral("CODIGOEMPRESA"), T::SmallInt, 0, 0, true)
           .Col(QStringLiteral("CODIGOESTAB"), T::SmallInt, 0, 0, true)
           .Col(QStringLiteral("NOMEESTAB"), T::String, 50)
           // The holiday table whose dates move the establishment's due dates.
           .Col(QStringLiteral("CODIGOTABFERIADO"), T::Integer)
           .Chave({QStringLiteral("CODIGOEMPRESA"), QStringLiteral("CODIGOESTAB")})
           .Estrangeira({QStringLiteral("CODIGOTABFERIADO")}, QStringLiteral("TABELAFERIADO"),
                        {QStringLiteral("CODIGOTABFERIADO")})
           .Descr(QStringLiteral("Estabelecimentos"));
  // The dates of each holiday table.
  t << tabela(QStringLiteral("FERIADO"))
           .Col(QStringLiteral("CODIGOTABFERIADO"), T::Integer, 0, 0, true)
           .Col(QStringLiteral("DATAFERIADO"), T::Date, 0, 0, true)
           .Col(QStringLiteral("DESCRFERIADO"), T::String, 60)
           .Chave({QStringLiteral("CODIGOTABFERIADO"), QStringLiteral("DATAFERIADO")})
           .Estrangeira({QStringLiteral("CODIGOTABFERIADO")}, QStringLiteral("TABELAFERIADO"),
                        {QStringLiteral("CODIGOTABFERIADO")})
           .Descr(QStringLiteral("Feriados"));
  t << tabela(QStringLiteral("USUARIO"))
           .Col(QStringLiteral("CODIGOUSUARIO"), T::SmallInt, 0, 0, true)
           .Col(QStringLiteral("NOMEUSUARIOCOMPL"), T::String, 100)
           // Daily goal of hours, in minutes; Null: the configured goal applies.
           .Col(QStringLiteral("HORADIARIA"), T::Integer)
           .Chave({QStringLiteral("CODIGOUSUARIO")});
  // The entries made in the family's other modules, one row each, as the
  // counting of module appointments reads them: the subdivision (its block of
  // 20 codes gives the module), the origin (1 typed, 2 imported, 3
  // automatic), the entry date and when it was typed, and the flags of an
  // accounting entry with debit and credit, a managerial entry and an entry
  // of the cash-account consolidation ('1' yes); payroll rows carry their
  // calculation and contract types. Several identical entries are several
  // rows: there is no key.
  t << tabela(QStringLiteral("LCTOMODULOFAMILIA"))
           .Col(QStringLiteral("CODIGOEMPRESA"), T::SmallInt, 0, 0, true)
           .Col(QStringLiteral("CODIGOESTAB"), T::SmallInt, 0, 0, true)
           .Col(QStringLiteral("CODIGOUSUARIO"), T::SmallInt)
           .Col(QStringLiteral("MODULOSUBDIVISAO"), T::SmallInt, 0, 0, true)
           .Col(QStringLiteral("ORIGEMLCTO"), T::SmallInt, 0, 0, true)
           .Col(QStringLiteral("DATALCTO"), T::Date, 0, 0, true)
           .Col(QStringLiteral("DATAHORADIGIT"), T::SQLTimeStamp, 0, 0, true)
           .Col(QStringLiteral("PARTIDADOBRADA"), T::String, 1, 0, true)
           .Col(QStringLiteral("LCTOGERENCIAL"), T::String, 1, 0, true)
           .Col(QStringLiteral("CONSOLIDACAIXA"), T::String, 1, 0, true)
           .Col(QStringLiteral("CODIGOTIPOCALC"), T::SmallInt)
           .Col(QStringLiteral("CODIGOTIPOCONTR"), T::SmallInt)
           .Indice({QStringLiteral("DATALCTO")})
           .Indice({QStringLiteral("DATAHORADIGIT")})
           .Descr(QStringLiteral("Lançamentos dos Módulos"));
  return t;
}

// A database made before the holiday tables were registered names them only
// in its establishments and holidays: each table named there gets a row
// ("Tabela 3") before the references to TABELAFERIADO are added.
void semearFamilia(TnConexaoBD &con) {
  auto faltantes = nAbrir(con, QStringLiteral(
      "select distinct x.CODIGOTABFERIADO from (select CODIGOTABFERIADO from ESTAB union "
      "select CODIGOTABFERIADO from FERIADO) x where x.CODIGOTABFERIADO is not null and not exists "
      "(select 1 from TABELAFERIADO t where t.CODIGOTABFERIADO = x.CODIGOTABFERIADO) order by 1"));
  for (faltantes->First(); !faltantes->Eof(); faltantes->Next()) {
    const qint64 codigo = faltantes->Fields(0)->AsLargeInt();
    con.Executar(QStringLiteral("insert into TABELAFERIADO (CODIGOTABFERIADO, DESCRTABELAFERIADO) values (:c, :d)"),
                 TnParams{{QStringLiteral("c"), codigo}, {QStringLiteral("d"), QStringLiteral("Tabela %1").arg(codigo)}});
  }
}

TnRegistroEsquema RegistroFamiliaEsquema{{QStringLiteral("nFamilia"), 2, tabelasFamilia, semearFamilia}};

} // namespace
