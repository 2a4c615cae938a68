// The time-of-use register and consultation, on SQLite and PostgreSQL, as
// user 7 (not an administrator) over rows of users 7 and 8: own rows only
// without the right to see others' hours, the origin of typed and edited
// rows, the office's own time, start and end times giving the time of use,
// other users' rows without the right to change them, the message when time
// counting is not configured, the form offscreen (allowed characters, the
// exit and time steps, the tool button), the menu actions and definitions.
#include "nAction_U.h"
#include "nActRegistro_U.h"
#include "nClientDataSet_U.h"
#include "nConexaoBD_U.h"
#include "nDMConexao_U.h"
#include "nDMDireitoUsuario_U.h"
#include "nDataSet_U.h"
#include "nDialogos_U.h"
#include "nExcecoes_U.h"
#include "nFieldDefinicao_U.h"
#include "nFraControle_U.h"
#include "nFrmVisDataSet_U.h"
#include "nKivDCTempoUso_U.h"
#include "nKivDMTempoUso_U.h"
#include "nMensagens_U.h"
#include "nModulo_U.h"
#include "nQuery_U.h"
#include "nRegistro_U.h"
#include "nTesteBanco.h"
#include "nTesteDM.h"
#include "nTesteMenu.h"
#include "nVinculoFormDM_U.h"
#include <QLineEdit>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <memory>

// This file's names, apart from those of the other test files built with it.
namespace test_tempo_uso {

namespace {

// Every raw statement in these tests goes through this connection, outside the register and the
// consultation, so those modules see the rows only when they read them.
TnConexaoBD &Con() { return nDMConexao().nSQLConnection(); }

// Granted to user 7 so that other users' rows are shown. With it, or as an administrator, the user
// condition ":pCodigoUsuarioTempoUso" is expected to be absent from the module's SQL.
const QString KDireitoVer = QStringLiteral("DireitoCustoProdAcessoOutrosUsuarios");
// Needed to write or delete rows of another user, unless the register was created with the text
// "Importacao"; LinhasDeOutroUsuario checks all three cases.
const QString KDireitoAlterar = QStringLiteral("AlterarTempoUsoOutroUsuario");
// Compared in full against the dialog text, so the "\r\n" and the blank before it must match
// exactly.
const QString KConfigurar = QStringLiteral(
    "Para acessar esta rotina é necessário configurar a contagem de tempo de uso. \r\n"
    "Para tal basta acessar a tela de configuração disponível na jornada da produtividade");

// Writes a TEMPOUSO row straight into the table, skipping the register's rules, always with
// description 'antes'. `tipo` "1" is the default; the setup pairs "0", the office's own time, with
// company 0.
void Inserir(const QDate &dia, int usuario, int empresa, int atividade, int origem, int tempo,
             const QString &tipo = QStringLiteral("1")) {
  TnQuery q;
  // The five key columns plus distribution, time and description. `tempo` is in seconds: 3600 is
  // shown elsewhere as one hour.
  q.SetSQL(QStringLiteral("insert into TEMPOUSO (DATAUSO, CODIGOUSUARIO, CODIGOEMPRESA, CODIGOATIVIDADE, ORIGEMDADO, "
                          "TIPOREGISTRO, TEMPOUSO, DESCRICAO) values (:d, :u, :e, :a, :o, :t, :s, 'antes')"));
  q.ParamByName(QStringLiteral("d")).SetAsDate(dia);
  q.ParamByName(QStringLiteral("u")).SetAsSmallInt(usuario);
  q.ParamByName(QStringLiteral("e")).SetAsSmallInt(empresa);
  q.ParamByName(QStringLiteral("a")).SetAsSmallInt(atividade);
  q.ParamByName(QStringLiteral("o")).SetAsSmallInt(origem);
  q.ParamByName(QStringLiteral("t")).SetAsString(tipo);
  q.ParamByName(QStringLiteral("s")).SetAsInteger(tempo);
  q.ExecSQL();
}

// The table's rows "day|user|company|activity|origin|time|description".
QStringList Tabela() {
  // Rows come ordered by the five key columns, so lists taken before and after a step compare
  // equal whatever order the database keeps.
  QStringList s;
  TnResultadoSQL r = AbrirSQL(QStringLiteral("select DATAUSO, CODIGOUSUARIO, CODIGOEMPRESA, CODIGOATIVIDADE, "
                                             "ORIGEMDADO, TEMPOUSO, DESCRICAO from TEMPOUSO order by DATAUSO, "
                                             "CODIGOUSUARIO, CODIGOEMPRESA, CODIGOATIVIDADE, ORIGEMDADO"));
  for (r->First(); !r->Eof(); r->Next()) {
    QStringList c;
    // Only the date is formatted (ISO, e.g. "2024-03-04"). The other columns use their text, and
    // null becomes "<null>" so an unset description differs from an empty one.
    c << r->Fields(0)->AsDate().toString(Qt::ISODate);
    for (int i = 1; i < r->FieldCount(); ++i)
      c << (r->Fields(i)->IsNull() ? QStringLiteral("<null>") : r->Fields(i)->AsString());
    s << c.join(QLatin1Char('|'));
  }
  return s;
}

// The rows a dataset shows, "day|user".
QStringList Linhas(TnClientDataSet *ds) {
  QStringList s;
  // Walks the dataset from First to Eof and leaves the cursor at the end. Callers that need a row
  // afterwards locate it again.
  for (ds->First(); !ds->Eof(); ds->Next())
    s << ds->FieldByName(QStringLiteral("DATAUSO"))->AsDate().toString(Qt::ISODate) + QLatin1Char('|') +
             ds->FieldByName(QStringLiteral("CODIGOUSUARIO"))->AsString();
  return s;
}

// Finds a row by the full primary key, the same five fields DefinicoesDoCadastroEDaConsulta
// expects as ChavePrimaria. Returns false when no row matches.
bool Localizar(TnClientDataSet *ds, const QDate &dia, int usuario, int empresa, int atividade, int origem) {
  return ds->Locate(QStringLiteral("DATAUSO;CODIGOUSUARIO;CODIGOEMPRESA;CODIGOATIVIDADE;ORIGEMDADO"),
                    {dia, usuario, empresa, atividade, origem});
}

class TempoUso : public TnTesteBanco {
protected:
  bool ConverterEsquema() const override { return true; }
  // If the base setup skipped or failed, no data is written and the test body sees the base state
  // only.
  void SetUp() override {
    TnTesteBanco::SetUp();
    if (IsSkipped() || HasFailure())
      return;
    DefinirModuloAtual(npmnKiv);
    // The web edition is off for every test. TempoPelasHorasDeInicioEFim turns it on, and TearDown
    // turns it off again.
    DefinirEhCloud(false);
    DefinirEhHttpExe(false);
    // A period left in the selection would filter the datasets, so each test starts with none.
    nDMConexao().LimparSelecao();
    // STATUS '1' is the configured state. MensagemSemContagemConfigurada replaces this row to show
    // the message for other statuses.
    Con().Executar(QStringLiteral("update CFGCONTAGEMTEMPO set STATUS = '1'"));
    // Users 7 and 8 are both inserted with ADMINISTRADOR 0.
    for (int c : {7, 8})
      Con().Executar(QStringLiteral("insert into USUARIO (CODIGOUSUARIO, NOMEUSUARIO, NOMEUSUARIOCOMPL, ADMINISTRADOR) "
                                    "values (:c, :n, :nc, 0)"),
                     QVariantList{c, QStringLiteral("Usuario%1").arg(c), QStringLiteral("Usuário %1 Completo").arg(c)});
    // Four rows the tests locate by key: user 7 on 4 March (company 10, origin 1, 3600 s) and 5
    // March (office, origin 2, 1800 s); user 8 on 4 March (company 10, origin 1, 7200 s) and 20
    // March (office, origin 3, 900 s).
    Inserir(QDate(2024, 3, 4), 7, 10, 3, 1, 3600);
    Inserir(QDate(2024, 3, 5), 7, 0, 3, 2, 1800, QStringLiteral("0"));
    Inserir(QDate(2024, 3, 4), 8, 10, 3, 1, 7200);
    Inserir(QDate(2024, 3, 20), 8, 0, 5, 3, 900, QStringLiteral("0"));
    // Every test starts as user 7 without administrator rights.
    Entrar(7);
  }
  void TearDown() override {
    DefinirEhHttpExe(false);
    nDMConexao().LimparSelecao();
    TnTesteBanco::TearDown();
  }
  // The login name follows the "Usuario%1" form the setup inserted, e.g. "Usuario7".
  static void Entrar(int usuario, bool administrador = false) {
    nDMConexao().DefinirUsuario(usuario, QStringLiteral("Usuario%1").arg(usuario), administrador);
  }
};

TEST_P(TempoUso, SoAsLinhasDoUsuarioSemODireito) {
  // A row of user 0 on 6 March. It is seen with the right, as an administrator, or by nobody
  // logged in.
  Inserir(QDate(2024, 3, 6), 0, 0, 0, 1, 60);
  const QStringList proprias{"2024-03-04|7", "2024-03-05|7"};
  // Ordered by date, then user, the order both datasets are expected to show.
  const QStringList todas{"2024-03-04|7", "2024-03-04|8", "2024-03-05|7", "2024-03-06|0", "2024-03-20|8"};
  const struct {
    const char *Nome;
    int Usuario;
    bool Administrador;
    bool Direito;
    bool Periodo;
    QStringList Esperadas;
  } casos[] = {
      {"sem direito", 7, false, false, false, proprias},
      {"sem direito, período", 7, false, false, true, proprias},
      {"com direito", 7, false, true, false, todas},
      {"com direito, período", 7, false, true, true, {"2024-03-04|7", "2024-03-04|8", "2024-03-05|7", "2024-03-06|0"}},
      {"administrador", 1, true, false, false, todas},
      // Nobody logged in holds no right: only rows of user 0.
      {"ninguém", 0, false, false, false, {"2024-03-06|0"}},
  };
  for (const auto &caso : casos) {
    SCOPED_TRACE(caso.Nome);
    // The administrator case logs in as user 1. The right is granted to user 7 only, and only for
    // the cases that ask for it.
    Entrar(caso.Usuario, caso.Administrador);
    if (caso.Direito)
      nDMDireitoUsuario().ConcederDireito(7, KDireitoVer);
    // Clears the previous case's period, so the period from 1 to 10 March applies only where
    // `Periodo` is set. That period drops the 20 March row.
    nDMConexao().LimparSelecao();
    if (caso.Periodo) {
      nDMConexao().DefinirSelecao(QStringLiteral("DataUso_MAIORIGUAL"), QDate(2024, 3, 1));
      nDMConexao().DefinirSelecao(QStringLiteral("DataUso_MENORIGUAL"), QDate(2024, 3, 10));
    }
    // Both modules are built after the login and rights of the case are set, so each case reads
    // its own state.
    TnDMTeste<TnKivDMTempoUso> r(QStringLiteral("TnKivDMTempoUso"));
    TnDMTeste<TnKivDCTempoUso> c(QStringLiteral("TnKivDCTempoUso"));
    ASSERT_TRUE(r.DM && c.DM);
    for (TnDMClientDataSet *dm : {static_cast<TnDMClientDataSet *>(r.DM), static_cast<TnDMClientDataSet *>(c.DM)}) {
      SCOPED_TRACE(dm->NomeClasse().toStdString());
      TnClientDataSet *ds = dm->nClientDataSet();
      ds->Open();
      EXPECT_EQ(Linhas(ds), caso.Esperadas);
      // Two refreshes and a close and reopen must each give the same rows as the first open.
      ds->Refresh();
      ds->Refresh();
      EXPECT_EQ(Linhas(ds), caso.Esperadas);
      ds->Close();
      ds->Open();
      EXPECT_EQ(Linhas(ds), caso.Esperadas);
      // The condition is in the text once at most, whatever was read before.
      EXPECT_EQ(dm->SQL().count(QStringLiteral(":pCodigoUsuarioTempoUso")),
                caso.Direito || caso.Administrador ? 0 : 1);
    }
    // Revoked so the next case starts without the right.
    if (caso.Direito)
      nDMDireitoUsuario().RevogarDireito(7, KDireitoVer);
  }
}

// A typed row gets the user and origin 2; the office's own time is stored
// with company 0 whatever the field held.
TEST_P(TempoUso, NovaLinhaDoUsuarioDigitada) {
  TnDMTeste<TnKivDMTempoUso> r(QStringLiteral("TnKivDMTempoUso"));
  ASSERT_TRUE(r.DM);
  r.DS()->Open();
  // A new row starts with the logged-in user (7) and origin 2, before any field is typed.
  r.DS()->Append();
  EXPECT_EQ(r->nClientDataSetCODIGOUSUARIO->AsInteger(), 7);
  EXPECT_EQ(r->nClientDataSetORIGEMDADO->AsInteger(), 2);
  r->nClientDataSetDATAUSO->SetAsDate(QDate(2024, 3, 8));
  // Distribution "0": the company's value expression gives 0, and the company control is disabled.
  r->nClientDataSetTIPOREGISTRO->SetAsString(QStringLiteral("0"));
  EXPECT_EQ(r->nClientDataSetCODIGOEMPRESA->AsInteger(), 0) << "a expressão do tempo do escritório";
  EXPECT_FALSE(r->EstadoCampo(QStringLiteral("CODIGOEMPRESA")).Enabled);
  EXPECT_FALSE(r->EstadoCampo(QStringLiteral("ORIGEMDADO")).Enabled);
  // Typed against the disabled control. The forced value expression stores company 0 anyway, as
  // the expected row "…|7|0|3|2|…" shows.
  r->nClientDataSetCODIGOEMPRESA->SetAsInteger(15);
  r->nClientDataSetCODIGOATIVIDADE->SetAsInteger(3);
  // "00:45:00" is read as 45 × 60 = 2700 seconds. No description was set, so it is stored as null.
  r->nClientDataSetTEMPOUSO->SetText(QStringLiteral("00:45:00"));
  r.DS()->Post();
  EXPECT_TRUE(Tabela().contains(QStringLiteral("2024-03-08|7|0|3|2|2700|<null>"))) << Tabela().join(u'\n').toStdString();
  EXPECT_EQ(r->nClientDataSetTEMPOUSO->DisplayText(), QStringLiteral("00:45:00"));

  // A company of its own: the control is on and the company stays.
  r.DS()->Append();
  r->nClientDataSetDATAUSO->SetAsDate(QDate(2024, 3, 8));
  // Distribution "1" on the same day. The company is part of the key, so this row can coexist with
  // the office row once company 15 is typed.
  r->nClientDataSetTIPOREGISTRO->SetAsString(QStringLiteral("1"));
  EXPECT_TRUE(r->EstadoCampo(QStringLiteral("CODIGOEMPRESA")).Enabled);
  EXPECT_TRUE(r->nClientDataSetCODIGOEMPRESA->IsNull());
  r->nClientDataSetCODIGOEMPRESA->SetAsInteger(15);
  r->nClientDataSetCODIGOATIVIDADE->SetAsInteger(3);
  // A plain integer is taken as seconds: 60 is stored as 60.
  r->nClientDataSetTEMPOUSO->SetAsInteger(60);
  r.DS()->Post();
  EXPECT_TRUE(Tabela().contains(QStringLiteral("2024-03-08|7|15|3|2|60|<null>")));
}

// Editing a counted row makes it origin 4 in its place, the other origins
// stay; a row opened and left as it was is not written; keys typed in edit
// are refused, also the company that distribution "0" would move.
TEST_P(TempoUso, OrigemDeLinhasEditadas) {
  // Rows of origin 3 and 4 for user 7, to show that those origins survive an edit.
  Inserir(QDate(2024, 3, 6), 7, 10, 3, 3, 500);
  Inserir(QDate(2024, 3, 7), 7, 10, 3, 4, 400);
  nDMDireitoUsuario().ConcederDireito(7, KDireitoVer);
  // With both rights, the user 8 row in the cases below can be found and written.
  nDMDireitoUsuario().ConcederDireito(7, KDireitoAlterar);
  const QStringList antes = Tabela();
  TnDMTeste<TnKivDMTempoUso> r(QStringLiteral("TnKivDMTempoUso"));
  ASSERT_TRUE(r.DM);
  r.DS()->Open();

  // Opened and left: nothing written, the row still counted.
  ASSERT_TRUE(Localizar(r.DS(), QDate(2024, 3, 4), 7, 10, 3, 1));
  // Entering edit shows origin 4 at once. Posting with nothing changed writes nothing, and the
  // field goes back to 1.
  r.DS()->Edit();
  EXPECT_EQ(r->nClientDataSetORIGEMDADO->AsInteger(), 4);
  r.DS()->Post();
  EXPECT_EQ(Tabela(), antes);
  EXPECT_EQ(r->nClientDataSetORIGEMDADO->AsInteger(), 1);

  const struct {
    QDate Dia;
    int Usuario;
    int Origem;
    QString Depois;
  } casos[] = {
      {QDate(2024, 3, 4), 7, 1, QStringLiteral("2024-03-04|7|10|3|4|3600|mudou")},
      {QDate(2024, 3, 5), 7, 2, QStringLiteral("2024-03-05|7|0|3|2|1800|mudou")},
      {QDate(2024, 3, 6), 7, 3, QStringLiteral("2024-03-06|7|10|3|3|500|mudou")},
      {QDate(2024, 3, 7), 7, 4, QStringLiteral("2024-03-07|7|10|3|4|400|mudou")},
      {QDate(2024, 3, 4), 8, 1, QStringLiteral("2024-03-04|8|10|3|4|7200|mudou")},
  };
  for (const auto &caso : casos) {
    SCOPED_TRACE(caso.Depois.toStdString());
    // The company is read from the expected row's third field, e.g. "2024-03-05|7|0|3|2|…" gives
    // 0, so the lookup matches the stored key.
    const int empresa = caso.Depois.section(u'|', 2, 2).toInt();
    ASSERT_TRUE(Localizar(r.DS(), caso.Dia, caso.Usuario, empresa, 3, caso.Origem));
    r.DS()->Edit();
    r->nClientDataSetDESCRICAO->SetAsString(QStringLiteral("mudou"));
    r.DS()->Post();
    const QStringList t = Tabela();
    EXPECT_TRUE(t.contains(caso.Depois)) << t.join(u'\n').toStdString();
    // The table size does not change. Origin 1 becoming 4 replaces the row under its new key
    // rather than adding one.
    EXPECT_EQ(t.size(), antes.size());
  }
  EXPECT_FALSE(Tabela().contains(QStringLiteral("2024-03-04|7|10|3|1|3600|antes")));

  // Keys typed in edit are still refused.
  ASSERT_TRUE(Localizar(r.DS(), QDate(2024, 3, 6), 7, 10, 3, 3));
  // Snapshot after the description edits. The refused key changes below must leave it as it is.
  const QStringList depois = Tabela();
  const struct {
    const char *Campo;
    std::function<void()> Mudar;
  } chaves[] = {
      {"DATAUSO", [&] { r->nClientDataSetDATAUSO->SetAsDate(QDate(2024, 3, 9)); }},
      {"CODIGOATIVIDADE", [&] { r->nClientDataSetCODIGOATIVIDADE->SetAsInteger(4); }},
      // Distribution "0" moves the company to 0.
      {"CODIGOEMPRESA", [&] { r->nClientDataSetTIPOREGISTRO->SetAsString(QStringLiteral("0")); }},
  };
  for (const auto &chave : chaves) {
    SCOPED_TRACE(chave.Campo);
    r.DS()->Edit();
    chave.Mudar();
    // Each change must make Post throw EnField naming that field. Cancel then drops the edit
    // before the next key is tried.
    try {
      r.DS()->Post();
      ADD_FAILURE() << "chave alterada";
    } catch (const EnField &e) {
      EXPECT_EQ(e.Campo(), r.DS()->FieldByName(QString::fromLatin1(chave.Campo)));
    }
    r.DS()->Cancel();
  }
  EXPECT_EQ(Tabela(), depois);
}

// Start and end give the time of use; without both the typed time stays; an
// end before the start is refused on the end.
TEST_P(TempoUso, TempoPelasHorasDeInicioEFim) {
  TnDMTeste<TnKivDMTempoUso> r(QStringLiteral("TnKivDMTempoUso"));
  ASSERT_TRUE(r.DM);
  r.DS()->Open();
  // Configured explicitly. The web module at the end shows that the same call with the web edition
  // on leaves TEMPOUSO without a value expression.
  r->DepoisConfigurar(nullptr);
  auto novo = [&](int dia) {
    r.DS()->Append();
    r->nClientDataSetDATAUSO->SetAsDate(QDate(2024, 4, dia));
    r->nClientDataSetTIPOREGISTRO->SetAsString(QStringLiteral("0"));
    r->nClientDataSetCODIGOATIVIDADE->SetAsInteger(3);
  };
  novo(1);
  // Text "08:00:00" is stored as 8 × 3600 = 28800 seconds. A start alone leaves the time null.
  r->nClientDataSetHORAINICIO->SetText(QStringLiteral("08:00:00"));
  EXPECT_EQ(r->nClientDataSetHORAINICIO->AsInteger(), 28800);
  EXPECT_TRUE(r->nClientDataSetTEMPOUSO->IsNull());
  // End 34200 (09:30:00) minus start 28800 gives 5400 seconds, shown as "01:30:00".
  r->nClientDataSetHORAFIM->SetAsInteger(34200);
  EXPECT_EQ(r->nClientDataSetTEMPOUSO->AsInteger(), 5400);
  EXPECT_EQ(r->nClientDataSetTEMPOUSO->DisplayText(), QStringLiteral("01:30:00"));
  r.DS()->Post();
  EXPECT_TRUE(Tabela().contains(QStringLiteral("2024-04-01|7|0|3|2|5400|<null>")));

  novo(2);
  // The time is typed before the start. With no end, the typed 3600 is kept.
  r->nClientDataSetTEMPOUSO->SetAsInteger(3600);
  r->nClientDataSetHORAINICIO->SetAsInteger(28800);
  EXPECT_EQ(r->nClientDataSetTEMPOUSO->AsInteger(), 3600);
  r.DS()->Post();
  EXPECT_TRUE(Tabela().contains(QStringLiteral("2024-04-02|7|0|3|2|3600|<null>")));

  novo(3);
  r->nClientDataSetHORAINICIO->SetAsInteger(28800);
  // End 25200 (07:00:00) is before start 28800. Post is refused on HORAFIM, and the dataset stays
  // in insert, so the row can still be corrected.
  r->nClientDataSetHORAFIM->SetAsInteger(25200);
  try {
    r.DS()->Post();
    ADD_FAILURE() << "fim antes do início gravado";
  } catch (const EnField &e) {
    EXPECT_EQ(e.Campo(), r->nClientDataSetHORAFIM);
    EXPECT_EQ(e.Mensagem(), QStringLiteral("A hora fim deve ser maior que a hora início."));
  }
  EXPECT_EQ(r.DS()->State(), dsInsert);
  r.DS()->Cancel();

  // The web edition computes nothing.
  TnDMTeste<TnKivDMTempoUso> web(QStringLiteral("TnKivDMTempoUso"));
  // Built before the web edition is turned on and configured after it, so only the configuration
  // runs as web.
  DefinirEhHttpExe(true);
  web->DepoisConfigurar(nullptr);
  EXPECT_TRUE(web->nClientDataSetTEMPOUSO->Definicao().ExpressaoValor().isEmpty());
}

// Rows of user 8 need "AlterarTempoUsoOutroUsuario", unless the register
// serves an import.
TEST_P(TempoUso, LinhasDeOutroUsuario) {
  // Without this right, user 8's rows would not be in the dataset to locate.
  nDMDireitoUsuario().ConcederDireito(7, KDireitoVer);
  const QString msg = QStringLiteral("Usuário sem permissão para alterar o tempo de uso de outro usuário.");
  const struct {
    const char *Nome;
    bool Direito;
    const char *Texto;
    bool Grava;
  } casos[] = {{"sem direito", false, "", false}, {"com direito", true, "", true}, {"importação", false, "Importacao", true}};
  // Incremented before each use, so the new rows of the three cases fall on 11, 12 and 13 May and
  // never share a key.
  int dia = 10;
  for (const auto &caso : casos) {
    SCOPED_TRACE(caso.Nome);
    if (caso.Direito)
      nDMDireitoUsuario().ConcederDireito(7, KDireitoAlterar);
    TnPtrTeste<TnKivDMTempoUso> r =
        nCriarTeste<TnKivDMTempoUso>(QStringLiteral("TnKivDMTempoUso"), nullptr, QString::fromLatin1(caso.Texto));
    ASSERT_TRUE(r);
    TnClientDataSet *ds = r->nClientDataSet();
    ds->Open();
    const QStringList antes = Tabela();
    // Returns true when the step throws EnField, and checks that it names the user field and
    // carries the permission message. Returns false when the step completes; any other exception
    // type propagates.
    auto recusado = [&](const std::function<void()> &passo) {
      try {
        passo();
      } catch (const EnField &e) {
        EXPECT_EQ(e.Campo(), r->nClientDataSetCODIGOUSUARIO);
        EXPECT_EQ(e.Mensagem(), msg);
        return true;
      }
      return false;
    };
    // A new row for user 8.
    ds->Append();
    r->nClientDataSetDATAUSO->SetAsDate(QDate(2024, 5, ++dia));
    r->nClientDataSetTIPOREGISTRO->SetAsString(QStringLiteral("0"));
    r->nClientDataSetCODIGOUSUARIO->SetAsInteger(8);
    r->nClientDataSetCODIGOATIVIDADE->SetAsInteger(3);
    r->nClientDataSetTEMPOUSO->SetAsInteger(120);
    EXPECT_EQ(recusado([&] { ds->Post(); }), !caso.Grava);
    // A refused Post leaves the dataset in edit, so it is cancelled before the next row is
    // located.
    if (ds->EmEdicao())
      ds->Cancel();
    // A stored row of user 8 changed, and one of user 7 given to user 8.
    ASSERT_TRUE(Localizar(ds, QDate(2024, 3, 20), 8, 0, 5, 3));
    ds->Edit();
    r->nClientDataSetDESCRICAO->SetAsString(QStringLiteral("de outro"));
    EXPECT_EQ(recusado([&] { ds->Post(); }), !caso.Grava);
    if (ds->EmEdicao())
      ds->Cancel();
    // User 7's row given to user 8. The user is a key, so the key rule refuses it, with or without
    // the right.
    ASSERT_TRUE(Localizar(ds, QDate(2024, 3, 5), 7, 0, 3, 2));
    ds->Edit();
    r->nClientDataSetCODIGOUSUARIO->SetAsInteger(8);
    // A key too: refused whatever the rights.
    EXPECT_THROW(ds->Post(), EnField);
    ds->Cancel();
    // Without permission, deleting user 8's row is refused too, and the table is as it was when
    // the dataset opened.
    if (!caso.Grava) {
      ASSERT_TRUE(Localizar(ds, QDate(2024, 3, 20), 8, 0, 5, 3));
      EXPECT_TRUE(recusado([&] { ds->Delete(); }));
      EXPECT_EQ(Tabela(), antes);
    } else {
      EXPECT_TRUE(Tabela().contains(QStringLiteral("2024-05-%1|8|0|3|2|120|<null>").arg(dia)));
      EXPECT_TRUE(Tabela().contains(QStringLiteral("2024-03-20|8|0|5|3|900|de outro")));
    }
    // The user's own rows are theirs to change and delete.
    ASSERT_TRUE(Localizar(ds, QDate(2024, 3, 5), 7, 0, 3, 2));
    ds->Edit();
    r->nClientDataSetTEMPOUSO->SetAsInteger(1801);
    ds->Post();
    // Restores user 7's times and every description directly in the table, so the next case starts
    // from the setup's data.
    Con().Executar(QStringLiteral("update TEMPOUSO set TEMPOUSO = 1800, DESCRICAO = 'antes' where CODIGOUSUARIO = 7"));
    Con().Executar(QStringLiteral("update TEMPOUSO set DESCRICAO = 'antes' where CODIGOUSUARIO = 8"));
    // The right is removed so the following case is tested without it.
    if (caso.Direito)
      nDMDireitoUsuario().RevogarDireito(7, KDireitoAlterar);
  }
}

// Time counting not configured: the user reads where to configure it, the
// register stays open; not asked when it serves an import.
TEST_P(TempoUso, MensagemSemContagemConfigurada) {
  const struct {
    const char *Nome;
    const char *Status; // nullptr: no configuration row
    const char *Texto;
    bool Mensagem;
  } casos[] = {{"0", "0", "", true},         {"' 0 '", " 0 ", "", true},  {"sem linha", nullptr, "", true},
               {"1", "1", "", false},        {"importação", "0", "Importacao", false}};
  for (const auto &caso : casos) {
    SCOPED_TRACE(caso.Nome);
    // A status padded with blanks fits only where the database keeps the
    // text as given (SQLite): PostgreSQL holds one character.
    if (caso.Status && qstrlen(caso.Status) > 1 && Tipo() != SQLite)
      continue;
    // Each case starts with no configuration row; the "sem linha" case keeps it that way.
    Con().Executar(QStringLiteral("delete from CFGCONTAGEMTEMPO"));
    if (caso.Status)
      Con().Executar(QStringLiteral("insert into CFGCONTAGEMTEMPO (CHAVE, STATUS, OPCAOCONTROLETEMPO, "
                                    "CONTROLEMETADIARIA) values ('1', :s, 1, '1')"),
                     QVariantList{QString::fromLatin1(caso.Status)});
    // Answers "Ok" only where a message is expected. Perguntas records each dialog, so an
    // unexpected one shows as a wrong count.
    TnRespostasRoteiro roteiro;
    if (caso.Mensagem)
      roteiro.Responder(QStringLiteral("Ok"));
    TnPtrTeste<TnKivDMTempoUso> r =
        nCriarTeste<TnKivDMTempoUso>(QStringLiteral("TnKivDMTempoUso"), nullptr, QString::fromLatin1(caso.Texto));
    ASSERT_TRUE(r);
    r->nClientDataSet()->Open();
    // Whatever the status, the dataset must be open after Open.
    EXPECT_TRUE(r->nClientDataSet()->Active());
    ASSERT_EQ(roteiro.Perguntas().size(), caso.Mensagem ? 1 : 0);
    if (caso.Mensagem) {
      EXPECT_EQ(roteiro.Perguntas()[0].Titulo, QStringLiteral("Custo e Produtividade"));
      EXPECT_EQ(roteiro.Perguntas()[0].Texto, KConfigurar);
      // Without the right to see others, user 7 gets only its own two rows.
      EXPECT_EQ(Linhas(r->nClientDataSet()).size(), 2);
    }
  }
}

// ---------------------------------------------------------------- the form offscreen

// The register as a class built on it would be: its own exit and change
// handlers on the controls, which the register keeps and calls.
class TnTstDMTempoUsoEventos : public TnKivDMTempoUso {
public:
  using TnKivDMTempoUso::TnKivDMTempoUso;
  // The base register's step runs first; then this class attaches its handlers. The test checks
  // which of them survive and when they run.
  void DepoisCriarControle(TnField *campo, TnFrmVisDataSet *form) override {
    TnKivDMTempoUso::DepoisCriarControle(campo, form);
    TnFraControleCampo *c = form->EdFindFieldControl(campo->FieldName());
    const QString nome = campo->FieldName();
    if (nome == QStringLiteral("CODIGOEMPRESA") || nome == QStringLiteral("CODIGOATIVIDADE") ||
        nome == QStringLiteral("CODIGOUSUARIO"))
      c->SetEvento(QStringLiteral("OnExit"), [this, nome](TnFraControleCampo *) {
        Saidas << nome;
        if (!NovoTipo.isEmpty())
          nClientDataSetTIPOREGISTRO->SetAsString(NovoTipo);
      });
    if (nome == QStringLiteral("HORAFIM"))
      c->SetEvento(QStringLiteral("OnChange"), [this](TnFraControleCampo *) {
        // Records TEMPOUSO as it is when this handler runs, "<null>" when null, to show what the
        // register did before it.
        TempoNaMudanca << (nClientDataSetTEMPOUSO->IsNull() ? QStringLiteral("<null>")
                                                            : nClientDataSetTEMPOUSO->AsString());
      });
  }
  // Names of the exit handlers that ran, in order.
  QStringList Saidas;
  // Distribution the exit handler writes; empty writes nothing.
  QString NovoTipo;
  // TEMPOUSO values seen by the HORAFIM change handler.
  QStringList TempoNaMudanca;
};

TEST_P(TempoUso, FormularioPassosDosControles) {
  // Registers the subclass under its name so CriarForm can build its form.
  TnRegistroUnidade unidade{nClasse<TnTstDMTempoUsoEventos>(QStringLiteral("TnTstDMTempoUsoEventos"))};
  // Gives user 7's origin-1 row times from 08:00:00 to 09:00:00, for the end typed below.
  Con().Executar(QStringLiteral("update TEMPOUSO set HORAINICIO = 28800, HORAFIM = 32400 where CODIGOUSUARIO = 7 "
                                "and ORIGEMDADO = 1"));
  QWidget *w = CriarForm(QStringLiteral("TnTstDMTempoUsoEventos"), nullptr);
  auto *form = qobject_cast<TnFrmVisDataSet *>(w);
  ASSERT_TRUE(form);
  TnPtrForm<TnFrmVisDataSet> fechar(form);
  // Shown at 900×700 so the controls are laid out and can take focus and keys. `fechar` owns the
  // form.
  form->resize(900, 700);
  form->show();
  auto *dm = static_cast<TnTstDMTempoUsoEventos *>(qobject_cast<TnKivDMTempoUso *>(nDMDoForm(form)));
  ASSERT_TRUE(dm);
  TnClientDataSet *ds = form->DataSet();
  auto controle = [&](const char *nome) { return form->EdFindFieldControl(QString::fromLatin1(nome)); };

  // The user's control has no exit handler left.
  EXPECT_FALSE(controle("CODIGOUSUARIO")->Evento(QStringLiteral("OnExit")));
  EXPECT_EQ(controle("HORAINICIO")->Caption(), QStringLiteral("Hora Iníco (HH:MM:SS)"));

  // Only digits and ":" reach the time controls.
  QLineEdit *inicio = controle("HORAINICIO")->Edit();
  ASSERT_TRUE(inicio);
  inicio->setFocus();
  inicio->selectAll();
  // The letter is dropped and the rest kept: "8a:00" gives "8:00".
  QTest::keyClicks(inicio, QStringLiteral("8a:00"));
  EXPECT_EQ(inicio->text(), QStringLiteral("8:00"));
  // Any edit the typing started is cancelled and the start control reloaded before the end is
  // tried.
  ds->Cancel();
  controle("HORAINICIO")->Carregar();

  // Typing the end clears the time of use before the new difference.
  ASSERT_TRUE(Localizar(ds, QDate(2024, 3, 4), 7, 10, 3, 1));
  QLineEdit *fim = controle("HORAFIM")->Edit();
  fim->setFocus();
  fim->selectAll();
  // Typing puts the dataset in edit and clears TEMPOUSO. The subclass's handler then records null,
  // so the register's clearing ran first.
  QTest::keyClicks(fim, QStringLiteral("10:00:00"));
  ASSERT_TRUE(ds->EmEdicao());
  EXPECT_TRUE(dm->nClientDataSetTEMPOUSO->IsNull());
  EXPECT_EQ(dm->TempoNaMudanca.value(0), QStringLiteral("<null>")) << "o handler anterior roda depois";
  // Writing the control gives end 36000. The time becomes 36000 − 28800 = 7200 seconds, shown as
  // "02:00:00".
  controle("HORAFIM")->Gravar();
  EXPECT_EQ(dm->nClientDataSetHORAFIM->AsInteger(), 36000);
  EXPECT_EQ(dm->nClientDataSetTEMPOUSO->AsInteger(), 7200);
  EXPECT_EQ(controle("TEMPOUSO")->Texto(), QStringLiteral("02:00:00"));
  ds->Cancel();

  // Leaving the company: the previous handler runs for a company other than
  // 0, and the distribution it changed is set back.
  const struct {
    const char *Tipo;
    int Empresa;
    bool Roda;
  } saidas[] = {{"1", 12, true}, {"0", 0, false}};
  for (const auto &s : saidas) {
    SCOPED_TRACE(s.Tipo);
    ds->Append();
    dm->nClientDataSetTIPOREGISTRO->SetAsString(QString::fromLatin1(s.Tipo));
    dm->nClientDataSetCODIGOEMPRESA->SetAsInteger(s.Empresa);
    dm->Saidas.clear();
    // The handler would switch the distribution to the other value ("1" to "0", "0" to "1"). The
    // check after it expects the row's own value again.
    dm->NovoTipo = QStringLiteral("0") == QString::fromLatin1(s.Tipo) ? QStringLiteral("1") : QStringLiteral("0");
    // The exit handler is fetched from the control and called with it directly, without moving
    // focus.
    controle("CODIGOEMPRESA")->Evento(QStringLiteral("OnExit"))(controle("CODIGOEMPRESA"));
    EXPECT_EQ(dm->Saidas, s.Roda ? QStringList{QStringLiteral("CODIGOEMPRESA")} : QStringList{});
    EXPECT_EQ(dm->nClientDataSetTIPOREGISTRO->AsString(), QString::fromLatin1(s.Tipo));
    // The activity likewise.
    dm->Saidas.clear();
    // Activity 0 for the office case and 3 otherwise, mirroring the company.
    dm->nClientDataSetCODIGOATIVIDADE->SetAsInteger(s.Empresa == 0 ? 0 : 3);
    controle("CODIGOATIVIDADE")->Evento(QStringLiteral("OnExit"))(controle("CODIGOATIVIDADE"));
    EXPECT_EQ(dm->Saidas, s.Roda ? QStringList{QStringLiteral("CODIGOATIVIDADE")} : QStringList{});
    EXPECT_EQ(dm->nClientDataSetTIPOREGISTRO->AsString(), QString::fromLatin1(s.Tipo));
    ds->Cancel();
  }
}

// "Verificar Total de Horas" (F6) is on the tool bar, enabled only while the
// verification of hours is registered; a disabled button raises nothing.
TEST_P(TempoUso, BotaoVerificarTotalDeHoras) {
  const QString classe = QStringLiteral("TnKivDPVerificarTotalHoras");
  // The registered verification class is copied and removed for this test. The destructor of
  // `devolver` registers it again, also when an ASSERT leaves early.
  std::optional<TnClasseRegistrada> real;
  if (const TnClasseRegistrada *c = nFindClass(classe)) {
    real = *c;
    nUnRegisterClass(classe);
  }
  struct TnDevolver {
    std::optional<TnClasseRegistrada> &Real;
    ~TnDevolver() {
      if (Real)
        nRegisterClass(*Real);
    }
  } devolver{real};

  // Unregistered first, then with TnKivDCTempoUso registered under the verification class name.
  for (bool registrada : {false, true}) {
    SCOPED_TRACE(registrada);
    std::unique_ptr<TnRegistroUnidade> substituta;
    if (registrada)
      substituta = std::make_unique<TnRegistroUnidade>(
          std::initializer_list<TnClasseRegistrada>{nClasse<TnKivDCTempoUso>(classe)});
    TnPtrForm<TnFrmVisDataSet> form(qobject_cast<TnFrmVisDataSet *>(CriarForm(QStringLiteral("TnKivDMTempoUso"), nullptr)));
    ASSERT_TRUE(form);
    auto *dm = qobject_cast<TnKivDMTempoUso *>(nDMDoForm(form.get()));
    ASSERT_TRUE(dm);
    TnActAbrirProcesso *acao = dm->nActAbrirProcesso1;
    EXPECT_EQ(acao->Caption(), QStringLiteral("Verificar Total de Horas"));
    EXPECT_EQ(acao->NomeClasse(), classe);
    EXPECT_EQ(acao->ShortCut(), vkF1 + 5);
    EXPECT_EQ(acao->ImageIndex(), 76);
    EXPECT_EQ(acao->Category(), QStringLiteral("Actions Korvane"));
    EXPECT_TRUE(acao->CriarHTTP());
    EXPECT_FALSE(acao->ControlaDireito());
    EXPECT_EQ(acao->DadoAdicional(), QStringLiteral("custom"));
    EXPECT_EQ(acao->IndiceMegaMenu(), 0);
    EXPECT_EQ(acao->EstiloWeb(), QStringLiteral("btn-grid-green"));
    QToolButton *botao = nullptr;
    // The tool button is found by its default action. If more than one matches, the last one found
    // is kept.
    for (QToolButton *b : form->findChildren<QToolButton *>())
      if (b->defaultAction() == acao)
        botao = b;
    ASSERT_TRUE(botao);
    // The button is at least 100 pixels wide, enough to show the caption.
    EXPECT_GE(botao->width(), 100);
    // The action is enabled exactly when the verification class is registered, in this iteration.
    EXPECT_EQ(acao->isEnabled(), registrada);
    if (!registrada) {
      // Triggered anyway (a stale state), nothing opens and nothing is raised.
      EXPECT_NO_THROW(EXPECT_EQ(acao->Executar(), nullptr));
    }
  }
}

KIV_TESTE_BANCOS(TempoUso);

// ---------------------------------------------------------------- menus and definitions

TEST(TempoUsoMenu, AcoesDoCadastroEDaConsulta) {
  // The same period field names the register and the consultation are expected to ask for, as set
  // in SoAsLinhasDoUsuarioSemODireito.
  const QString selecao = QStringLiteral("DataUso_MAIORIGUAL;DataUso_MENORIGUAL");
  // The register as seen with npmnQev current while npmnQev and npmnKiv are present. The next
  // check is with npmnKiv alone, where category, index, HTTP and the open and close flag differ.
  nConferirAcaoMenu({.Classe = QStringLiteral("TnKivDMTempoUso"),
                     .Tipo = ntoCadastro,
                     .Caption = QStringLiteral("Tempo Uso"),
                     .Categoria = QStringLiteral("02 Movimentos\\25 Custos e Produtividade"),
                     .Indice = 40,
                     .Atalho = scShift + scCtrl + 'U',
                     .Imagem = 181,
                     .Separador = true,
                     .CriarMenu = false,
                     .VerificaSelecao = selecao,
                     .Modulo = npmnQev,
                     .Com = {npmnQev, npmnKiv},
                     .Sem = {npmnVug},
                     .CriarHTTP = true,
                     .IgnorarAbreFecha = true});
  nConferirAcaoMenu({.Classe = QStringLiteral("TnKivDMTempoUso"),
                     .Tipo = ntoCadastro,
                     .Caption = QStringLiteral("Tempo Uso"),
                     .Categoria = QStringLiteral("20 Movimentos\\50 Custos e Produtividade"),
                     .Indice = 100,
                     .Atalho = scShift + scCtrl + 'U',
                     .Imagem = 181,
                     .Separador = true,
                     .VerificaSelecao = selecao,
                     .Modulo = npmnKiv,
                     .Com = {npmnKiv},
                     .Sem = {npmnVug},
                     .CriarHTTP = false,
                     .IgnorarAbreFecha = false});
  const struct {
    TnPerModulos Com;
    TnPerModulo Modulo;
    bool IgnorarAbreFecha;
  } consultas[] = {{{npmnQev, npmnKiv}, npmnKiv, false}, {{npmnKiv}, npmnKiv, false}, {{npmnQev}, npmnQev, true}};
  for (const auto &c : consultas)
    nConferirAcaoMenu({.Classe = QStringLiteral("TnKivDCTempoUso"),
                       .Tipo = ntoConsulta,
                       .Caption = QStringLiteral("Tempo Uso"),
                       .Categoria = QStringLiteral("02 Movimentos\\25 Custos e Produtividade\\00 Consultas"),
                       .Indice = 130,
                       .CriarMenu = false,
                       .ControlaDireito = false,
                       .VerificaSelecao = selecao,
                       .Modulo = c.Modulo,
                       .Com = c.Com,
                       .Sem = {npmnVug},
                       .CriarHTTP = false,
                       .IgnorarAbreFecha = c.IgnorarAbreFecha});
}

TEST(TempoUsoMenu, DefinicoesDoCadastroEDaConsulta) {
  TnDMTeste<TnKivDMTempoUso> r(QStringLiteral("TnKivDMTempoUso"));
  TnDMTeste<TnKivDCTempoUso> c(QStringLiteral("TnKivDCTempoUso"));
  ASSERT_TRUE(r.DM && c.DM);
  // The dataset refuses key changes, which is why edits of date, activity, user or company are
  // refused in the tests above.
  EXPECT_FALSE(r.DS()->PodeAlterarChave);
  EXPECT_EQ(r->PerfCadNaoTrazNadaManual(), nmfDemanda);
  EXPECT_EQ(r->ChavePrimaria(), QStringLiteral("DATAUSO;CODIGOUSUARIO;CODIGOEMPRESA;CODIGOATIVIDADE;ORIGEMDADO"));
  EXPECT_EQ(c->ChavePrimaria(), r->ChavePrimaria());
  // Register and consultation each point at the other.
  EXPECT_EQ(r.DS()->CadCons(), QStringLiteral("nKivDCTempoUso"));
  EXPECT_EQ(c.DS()->CadCons(), QStringLiteral("nKivDMTempoUso"));
  EXPECT_EQ(r.DS()->Relatorios, QStringList{QStringLiteral("nKivRRTempoUso")});
  EXPECT_EQ(r->DefAdic().Ordem, QStringLiteral("DATAUSO,CODIGOUSUARIO,CODIGOEMPRESA,CODIGOATIVIDADE,ORIGEMDADO"));
  EXPECT_EQ(c->DefAdic().Atributos,
            QStringLiteral("DATAUSO,CODIGOEMPRESA,CODIGOUSUARIO,CODIGOATIVIDADE,ORIGEMDADO,TEMPOUSO"));
  EXPECT_EQ(c.DS()->TipoForm, ntfConGrid);
  nConferirMenuForm(QStringLiteral("TnKivDMTempoUso"), QStringLiteral("02 Movimentos\\25 Custos e Produtividade"), 40);
  nConferirMenuForm(QStringLiteral("TnKivDCTempoUso"),
                    QStringLiteral("02 Movimentos\\25 Custos e Produtividade\\00 Consultas"), 130);

  // Label, link class, link fields, option captions, and whether the field shows seconds as
  // HH:MM:SS, for each field of both modules.
  const struct {
    TnDMClientDataSet *DM;
    const char *Campo;
    const char *Label;
    const char *Link;
    const char *LinkCampos;
    QStringList Captions;
    bool Horas;
  } casos[] = {
      {r.DM, "DATAUSO", "Data", "", "", {}, false},
      {r.DM, "TIPOREGISTRO", "Distribuição do Tempo", "", "",
       {QStringLiteral("Tempo do Escritório Contábil"), QStringLiteral("Tempo da Empresa Específica")}, false},
      {r.DM, "CODIGOEMPRESA", "Empresa", "nQevDCEmpresa", "NOMEEMPRESA", {}, false},
      {r.DM, "CODIGOUSUARIO", "Usuário", "nQevDCUsuario", "NOMEUSUARIOCOMPL", {}, false},
      {r.DM, "CODIGOATIVIDADE", "Atividade", "nKivDCAtividade", "DESCRATIVIDADE;DESCRDPTOESCRIT", {}, false},
      {r.DM, "ORIGEMDADO", "Origem do Tempo", "", "",
       {QStringLiteral("Contagem Automática"), QStringLiteral("Registro Manual"), QStringLiteral("Importação"),
        QStringLiteral("Registro Editado")},
       false},
      {r.DM, "HORAINICIO", "Hora Iníco (HH:MM:SS)", "", "", {}, true},
      {r.DM, "HORAFIM", "Hora Fim (HH:MM:SS)", "", "", {}, true},
      {r.DM, "TEMPOUSO", "Tempo (HH:MM:SS)", "", "", {}, true},
      {r.DM, "DESCRICAO", "Descrição Uso", "", "", {}, false},
      {c.DM, "CODIGOATIVIDADE", "Atividade", "nKivDCAtividade", "DESCRATIVIDADE", {}, false},
      {c.DM, "ORIGEMDADO", "Origem Dado", "", "",
       {QStringLiteral("Calculado"), QStringLiteral("Digitado"), QStringLiteral("Importado"),
        QStringLiteral("Alterado")},
       false},
      {c.DM, "TEMPOUSO", "Tempo (HH:MM:SS)", "", "", {}, true},
  };
  for (const auto &caso : casos) {
    SCOPED_TRACE(caso.DM->NomeClasse().toStdString() + " " + caso.Campo);
    TnField *f = caso.DM->nClientDataSet()->FieldByName(QString::fromLatin1(caso.Campo));
    const TnFieldDefinicao &d = f->Definicao();
    EXPECT_EQ(f->DisplayLabel(), QString::fromUtf8(caso.Label));
    EXPECT_EQ(d.LinkClasse, QString::fromLatin1(caso.Link));
    EXPECT_EQ(d.LinkCampos, QString::fromLatin1(caso.LinkCampos));
    EXPECT_EQ(d.Captions(), caso.Captions);
    EXPECT_EQ(d.TipoDado == ntdSegundoParaHoras, caso.Horas);
    // Every listed field is required except HORAINICIO, HORAFIM and DESCRICAO.
    EXPECT_EQ(f->Required(), QByteArray(caso.Campo) != "HORAINICIO" && QByteArray(caso.Campo) != "HORAFIM" &&
                                 QByteArray(caso.Campo) != "DESCRICAO");
  }
  TnField *empresa = r.DS()->FieldByName(QStringLiteral("CODIGOEMPRESA"));
  // Company is enabled only when the distribution is not 0, and is 0 when it is. Because the value
  // is forced, typed values are overwritten, as in NovaLinhaDoUsuarioDigitada.
  EXPECT_EQ(empresa->Definicao().ExpressaoHabilitado(), QStringLiteral("DIFERENTE( TIPOREGISTRO , 0 )"));
  EXPECT_EQ(empresa->Definicao().ExpressaoValor(), QStringLiteral("IF( IGUAL ( TIPOREGISTRO , 0 ) , 0 , \"\" )"));
  EXPECT_TRUE(empresa->Definicao().ValorForcado());
  // Origin is never enabled on the register; the register sets it itself.
  EXPECT_EQ(r.DS()->FieldByName(QStringLiteral("ORIGEMDADO"))->Definicao().ExpressaoHabilitado(),
            QStringLiteral("false"));
  EXPECT_EQ(r.DS()->FieldByName(QStringLiteral("DATAUSO"))->Definicao().TipoControle, ntcActData);
  EXPECT_EQ(r.DS()->FieldByName(QStringLiteral("DESCRICAO"))->Definicao().TipoControle, ntcMemo);
  EXPECT_EQ(r.DS()->FieldByName(QStringLiteral("DESCRICAO"))->Size(), 350);
  // Origin is hidden on the consultation, though it keeps its hint.
  EXPECT_FALSE(c->EstadoCampo(QStringLiteral("ORIGEMDADO")).Visible);
  EXPECT_EQ(c.DS()->FieldByName(QStringLiteral("ORIGEMDADO"))->Definicao().Hint,
            QStringLiteral("Informe a origem dos dados"));
  // On the consultation the codes accept 0 as their minimum, so the office's company 0 and user 0
  // can be given as values.
  for (const char *campo : {"CODIGOEMPRESA", "CODIGOATIVIDADE", "CODIGOUSUARIO"})
    EXPECT_EQ(c.DS()->FieldByName(QString::fromLatin1(campo))->Definicao().Minimo, QVariant(0)) << campo;
}

} // namespace

} // namespace test_tempo_uso
