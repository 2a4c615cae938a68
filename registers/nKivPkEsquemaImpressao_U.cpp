// The tables of printed forms and of the users' balance reasons of the
// library nKivPk, created or completed by the schema conversion when the
// program connects. No foreign keys: the printing log writes form types 1
// and 2 and activity 0 whether such rows exist or not, and keeps the rows of
// companies and users that are gone.
#include "nEsquema_U.h"

namespace {

QList<TnTabelaDef> tabelasImpressao() {
  using T = TnTipoCampo;
  QList<TnTabelaDef> t;
  // The kinds of printed form and the cost of one page of each.
  t << TnTabelaDef(QStringLiteral("TIPOFORMULARIO"))
           .Descr(QStringLiteral("Tipos de Formulários"))
           .Col(QStringLiteral("CODIGOTIPOFORM"), T::SmallInt, 0, 0, true)
           .Col(QStringLiteral("DESCRTIPOFORM"), T::String, 50, 0, true)
           .Col(QStringLiteral("VALORCUSTO"), T::FMTBCD, 18, 4, true)
           .Chave({QStringLiteral("CODIGOTIPOFORM")});
  // The form type a program object's reports are printed on: the object is
  // the positive 32-bit hash of its action name, the module its ordinal.
  t << TnTabelaDef(QStringLiteral("TIPOFORMULARIOOBJETO"))
           .Descr(QStringLiteral("Tipo Formulario Objeto"))
           .Col(QStringLiteral("CODIGOMODULO"), T::SmallInt, 0, 0, true)
           .Col(QStringLiteral("CODIGOOBJETO"), T::LargeInt, 0, 0, true)
           .Col(QStringLiteral("CODIGOTIPOFORM"), T::SmallInt)
           .Chave({QStringLiteral("CODIGOMODULO"), QStringLiteral("CODIGOOBJETO")});
  // The printing log: one row per day, client company (0: none), user,
  // report and form type, adding up the pages and copies of every print.
  t << TnTabelaDef(QStringLiteral("IMPRESSAORELAT"))
           .Descr(QStringLiteral("Impressões Relatórios"))
           .Col(QStringLiteral("DATAIMPRESSAO"), T::Date, 0, 0, true)
           .Col(QStringLiteral("CODIGOEMPRESA"), T::SmallInt, 0, 0, true)
           .Col(QStringLiteral("CODIGOUSUARIO"), T::SmallInt, 0, 0, true)
           .Col(QStringLiteral("NOMERELAT"), T::String, 50, 0, true)
           .Col(QStringLiteral("CODIGOTIPOFORM"), T::SmallInt, 0, 0, true)
           .Col(QStringLiteral("DESCRRELAT"), T::String, 50)
           .Col(QStringLiteral("CODIGOATIVIDADE"), T::SmallInt, 0, 0, true)
           .Col(QStringLiteral("QTDEPAGINA"), T::Integer, 0, 0, true)
           .Col(QStringLiteral("NUMEROVEZIMPRESSO"), T::Integer, 0, 0, true)
           .Chave({QStringLiteral("DATAIMPRESSAO"), QStringLiteral("CODIGOEMPRESA"), QStringLiteral("CODIGOUSUARIO"),
                   QStringLiteral("NOMERELAT"), QStringLiteral("CODIGOTIPOFORM")});
  // Why a user's hours of a month differ from the goal; the month is stored
  // as its first day.
  t << TnTabelaDef(QStringLiteral("MOTIVOSALDOUSUARIO"))
           .Descr(QStringLiteral("Motivos de Saldos de Usuários"))
           .Col(QStringLiteral("CODIGOUSUARIO"), T::SmallInt, 0, 0, true)
           .Col(QStringLiteral("PERIODO"), T::Date, 0, 0, true)
           .Col(QStringLiteral("MOTIVO"), T::String, 100)
           .Chave({QStringLiteral("CODIGOUSUARIO"), QStringLiteral("PERIODO")});
  return t;
}

TnRegistroEsquema RegistroKivPkEsquemaImpressao{{QStringLiteral("nKivPk.impressao"), 1, tabelasImpressao, {}}};

} // namespace
