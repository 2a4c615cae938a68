// The tables of time counting of the library nKivPkPb: the one configuration
// row and the time of use per user, day, client company and activity,
// created or completed by the schema conversion when the program connects.
#include "nConexaoBD_U.h"
#include "nDataSet_U.h"
#include "nEsquema_U.h"
#include "nParams_U.h"
#include "nQuery_U.h"

namespace {

QList<TnTabelaDef> tabelasTempo() {
  using T = TnTipoCampo;
  QList<TnTabelaDef> t;
  // How time is counted. One row, key '1': whether counting is configured
  // ('1') or not ('0'), the way it counts (1 pauses when idle, 2 stops, 3
  // always counts), the idle time, and whether the daily goal is checked,
  // the goal and its tolerance. Times are minutes.
  t << TnTabelaDef(QStringLiteral("CFGCONTAGEMTEMPO"))
           .Descr(QStringLiteral("Configuração Contagem Tempo de Uso"))
           .Col(QStringLiteral("CHAVE"), T::String, 10, 0, true)
           .Col(QStringLiteral("STATUS"), T::String, 1, 0, true)
           .Col(QStringLiteral("OPCAOCONTROLETEMPO"), T::SmallInt, 0, 0, true)
           .Col(QStringLiteral("TEMPOOCIOSIDADE"), T::LargeInt)
           .Col(QStringLiteral("CONTROLEMETADIARIA"), T::String, 1, 0, true)
           .Col(QStringLiteral("METADIARIA"), T::LargeInt)
           .Col(QStringLiteral("TEMPOTOLERANCIA"), T::LargeInt)
           .Chave({QStringLiteral("CHAVE")});
  // The time each user worked per day, client company (0: the office's own
  // time) and activity, by origin (1 counted, 2 typed, 3 imported, 4 a
  // counted row edited). Start and end are seconds since midnight, the time
  // of use seconds. No foreign keys: rows of users, companies and activities
  // that are gone are kept.
  t << TnTabelaDef(QStringLiteral("TEMPOUSO"))
           .Descr(QStringLiteral("Tempo Uso"))
           .Col(QStringLiteral("DATAUSO"), T::Date, 0, 0, true)
           .Col(QStringLiteral("CODIGOUSUARIO"), T::SmallInt, 0, 0, true)
           .Col(QStringLiteral("CODIGOEMPRESA"), T::SmallInt, 0, 0, true)
           .Col(QStringLiteral("CODIGOATIVIDADE"), T::SmallInt, 0, 0, true)
           .Col(QStringLiteral("ORIGEMDADO"), T::SmallInt, 0, 0, true)
           .Col(QStringLiteral("TIPOREGISTRO"), T::String, 1)
           .Col(QStringLiteral("HORAINICIO"), T::Integer)
           .Col(QStringLiteral("HORAFIM"), T::Integer)
           .Col(QStringLiteral("TEMPOUSO"), T::Integer, 0, 0, true)
           .Col(QStringLiteral("DESCRICAO"), T::String, 350)
           .Chave({QStringLiteral("DATAUSO"), QStringLiteral("CODIGOUSUARIO"), QStringLiteral("CODIGOEMPRESA"),
                   QStringLiteral("CODIGOATIVIDADE"), QStringLiteral("ORIGEMDADO")});
  return t;
}

// The configuration row: nobody can insert it (the register only edits), so
// the conversion writes it, not configured, when it is missing.
void semearTempo(TnConexaoBD &con) {
  auto r = nAbrir(con, QStringLiteral("select count(*) from CFGCONTAGEMTEMPO where CHAVE = :pChave"),
                  TnParams{{QStringLiteral("pChave"), QStringLiteral("1")}});
  if (r->Fields(0)->AsInteger() > 0)
    return;
  TnQuery q(&con);
  q.SetSQL(QStringLiteral("insert into CFGCONTAGEMTEMPO (CHAVE, STATUS, OPCAOCONTROLETEMPO, TEMPOOCIOSIDADE, "
                          "CONTROLEMETADIARIA, METADIARIA, TEMPOTOLERANCIA) values (:pChave, :pStatus, "
                          ":pOpcao, :pOciosidade, :pControleMeta, :pMeta, :pTolerancia)"));
  q.ParamByName(QStringLiteral("pChave")).SetAsString(QStringLiteral("1"));
  q.ParamByName(QStringLiteral("pStatus")).SetAsString(QStringLiteral("0"));
  q.ParamByName(QStringLiteral("pOpcao")).SetAsInteger(1);
  q.ParamByName(QStringLiteral("pOciosidade")).SetAsInteger(2);
  q.ParamByName(QStringLiteral("pControleMeta")).SetAsString(QStringLiteral("1"));
  q.ParamByName(QStringLiteral("pMeta")).Clear(TnTipoCampo::LargeInt);
  q.ParamByName(QStringLiteral("pTolerancia")).Clear(TnTipoCampo::LargeInt);
  q.ExecSQL();
}

TnRegistroEsquema RegistroKivPkPbEsquemaTempo{{QStringLiteral("nKivPkPb.tempo"), 1, tabelasTempo, semearTempo}};

} // namespace
