// "Consulta Geral de Empresas" on SQLite and PostgreSQL over company 12
// "Alfa Ltda": the establishments' calculated fields (also of one without
// holiday table, legal nature or street type), the detail and company items
// after a run and as the partners' rows move, the contacts' rows that keep
// their type whatever moves or refreshes, the page left empty by a company
// without data, a code refused and a database error; the phone text, the
// web page and e-mail openers, the menu action and the run as a job with
// its exported results.
#include "nClientDataSet_U.h"
#include "nConexaoBD_U.h"
#include "nDBGrid_U.h"
#include "nFrmDlgScrollBox_U.h"
#include "nFrmPowerParam_U.h"
#include "nPageControl_U.h"
#include "nDMConexao_U.h"
#include "nDialogos_U.h"
#include "nExcecoes_U.h"
#include "nKivDPConsultaGeralEmpresa_U.h"
#include "nModulo_U.h"
#include "nPaginaInternet_U.h"
#include "nTesteBanco.h"
#include "nTesteConsultaGeral.h"
#include "nTesteDM.h"
#include "nTesteJob.h"
#include "nTesteMenu.h"
#include "npqPowerParam_U.h"
#include "nTesteImpressao.h"
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QTabBar>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QUrl>

// This file's names, apart from those of the other test files built with it.
namespace test_consulta_geral_empresa {

namespace {

using TnConsulta = TnKivDPConsultaGeralEmpresa;
// Class name through which the page is created by name, checked as the menu action's class and
// passed to the job's --executar option.
const QString KClasse = QStringLiteral("TnKivDPConsultaGeralEmpresa");
const QString KCaption = QStringLiteral("Consulta Geral de Empresas");
// The refusal text for a bad company code, expected both as the EnParam message and on the job's
// error output.
const QString KInvalido = QStringLiteral("Código da empresa inválido!");

// The company, its establishments, partners, configuration, contacts and
// status history.
const QList<QPair<const char *, QVariantList>> &Fixture() {
  // Built once on first call and shared by the database suites and the job suite. Each pair is a
  // statement and the values for its named parameters, in order. Company 99 has only its EMPRESA
  // row. Establishment 2 has no street type, legal nature, holiday table or capital. The three
  // partners differ in TIPOINSCR and MAIORMENORIDADE. Contact 7 is tied only to the company and
  // has three phones. Contact 9 is tied to partner 3 and contact 10 to establishment 2. The
  // history rows go in newest first, so the date order seen later comes from the query.
  static const QList<QPair<const char *, QVariantList>> f{
      {"insert into EMPRESA (CODIGOEMPRESA, NOMEEMPRESA) values (12, 'Alfa Ltda')", {}},
      {"insert into EMPRESA (CODIGOEMPRESA, NOMEEMPRESA) values (99, 'Sem Dados')", {}},
      {"insert into TIPOLOGRADOURO (CODIGOTIPOLOGRAD, DESCRTIPOLOGRAD) values (1, 'Rua')", {}},
      {"insert into ESTADO (SIGLAESTADO, NOMEESTADO) values ('PR', :n)", {QStringLiteral("Paraná")}},
      {"insert into MUNICIPIO (SIGLAESTADO, CODIGOMUNIC, NOMEMUNIC) values ('PR', 4106902, 'Curitiba')", {}},
      {"insert into NATURJURIDICA (CODIGONATURJURID, DESCRNATURJURID) values (2062, :d)",
       {QStringLiteral("Sociedade Empresária Limitada")}},
      {"insert into TABELAFERIADO (CODIGOTABFERIADO, DESCRTABELAFERIADO) values (1, 'Curitiba')", {}},
      {"insert into ESTAB (CODIGOEMPRESA, CODIGOESTAB, NOMEESTAB, NOMEFANTASIA, CODIGOTIPOLOGRAD, ENDERECOESTAB, "
       "NUMENDERESTAB, COMPLENDERESTAB, SIGLAESTADO, CODIGOMUNIC, DDDFONE, NUMEROFONE, TIPOINSCR, INSCRFEDERAL, "
       "CODIGONATURJURID, CODIGOTABFERIADO, CAPITALSOCIAL, EMAIL, PAGINAINTERNET) values (12, 1, 'Matriz', 'Alfa', "
       "1, 'XV de Novembro', 0, 'Sala 2', 'PR', 4106902, 41, 12345678, 2, '12345678000199', 2062, 1, 150000, "
       "'contato@alfa.com.br', 'www.alfa.com.br')",
       {}},
      {"insert into ESTAB (CODIGOEMPRESA, CODIGOESTAB, NOMEESTAB, CAIXAPOSTAL, CEPCAIXAPOSTAL) "
       "values (12, 2, 'Unidade Centro', '55', '80000-000')",
       {}},
      {"insert into SOCIO (CODIGOEMPRESA, CODIGOSOCIO, NOMESOCIO, TIPOINSCR) values (12, 1, 'Pedro Alves', 2)", {}},
      {"insert into SOCIO (CODIGOEMPRESA, CODIGOSOCIO, NOMESOCIO, TIPOINSCR, MAIORMENORIDADE) "
       "values (12, 2, 'Zeca Souza', 1, 2)",
       {}},
      {"insert into SOCIO (CODIGOEMPRESA, CODIGOSOCIO, NOMESOCIO, TIPOINSCR, MAIORMENORIDADE, PERCENTCOTAS, "
       "QUANTCOTAS, ESTADOCIVIL) values (12, 3, 'Bianca Costa', 1, 1, 12.5, 1000, 2)",
       {}},
      {"insert into CONTADOR (CODIGOCONT, NOMECONT) values (5, :n)", {QStringLiteral("João Lima")}},
      {"insert into CFGEMPRESAQEV (CODIGOEMPRESA, CONTADORRESPCNPJ, SOCIORESPCNPJ, TIPOENQUAD) values (12, 5, 1, 2)",
       {}},
      {"insert into CONTATO (CODIGOCONTATO, NOMECONTATO, CODIGOEMPRESA, EMAIL, MSGINSTANTANEA, VOZIP) "
       "values (7, 'Ana', 12, 'ana@alfa.com.br', 0, 0)",
       {}},
      {"insert into CONTATO (CODIGOCONTATO, NOMECONTATO, CODIGOEMPRESA, CODIGOSOCIO, MSGINSTANTANEA, VOZIP) "
       "values (9, 'Bruno', 12, 3, 0, 0)",
       {}},
      {"insert into CONTATO (CODIGOCONTATO, NOMECONTATO, CODIGOEMPRESA, CODIGOESTAB, MSGINSTANTANEA, VOZIP) "
       "values (10, 'Carla', 12, 2, 0, 0)",
       {}},
      {"insert into CONTATOFONE (CODIGOCONTATO, DDD, FONE, RAMAL, OBSERVFONECONTATO) "
       "values (7, 41, 11112222, 0, 'Comercial')",
       {}},
      {"insert into CONTATOFONE (CODIGOCONTATO, DDD, FONE, RAMAL, OBSERVFONECONTATO) "
       "values (7, 41, 33334444, 12, 'Ramal')",
       {}},
      {"insert into CONTATOFONE (CODIGOCONTATO, DDD, FONE, RAMAL) values (7, 11, 55556666, 0)", {}},
      {"insert into USUARIO (CODIGOUSUARIO, NOMEUSUARIO, ADMINISTRADOR) values (7, 'Usuario7', 0)", {}},
      {"insert into HISTORICOEMPRESA (CODIGOEMPRESA, CODIGOESTAB, DATAEVENTO, TIPOEVENTO, MOTIVO, ANOTACOES, "
       "CODIGOUSUARIO) values (12, 1, :d, 3, 2, 'Férias coletivas', 7)",
       {QDate(2024, 5, 2)}},
      {"insert into HISTORICOEMPRESA (CODIGOEMPRESA, CODIGOESTAB, DATAEVENTO, TIPOEVENTO, MOTIVO, CODIGOUSUARIO) "
       "values (12, 1, :d, 1, 1, 7)",
       {QDate(2020, 1, 6)}},
  };
  // A reference to the function-local static, valid for the whole run.
  return f;
}

// The values of a row's fields, joined by "|".
QString Linha(TnDataSet *ds, const QStringList &campos) {
  // DisplayText is used, so the row shows formatted values, calculated fields and value-list
  // labels rather than raw stored values.
  QStringList v;
  for (const QString &c : campos)
    v << ds->FieldByName(c)->DisplayText();
  return v.join(QLatin1Char('|'));
}

// Leaves the cursor past the last row, so a caller that reads the current row afterwards must move
// it first, as the contacts test does with First().
QStringList Linhas(TnDataSet *ds, const QStringList &campos) {
  QStringList s;
  for (ds->First(); !ds->Eof(); ds->Next())
    s << Linha(ds, campos);
  return s;
}

// Looks the item up by alias and returns its text form, which is the stored value even for combo
// items.
QString Item(TnpqPowerParam *set, const char *alias) { return set->Param(QString::fromLatin1(alias))->GetAsString(); }

class ConsultaGeralEmpresa : public TnTesteBanco {
protected:
  bool ConverterEsquema() const override { return true; }
  void SetUp() override {
    // The base SetUp runs first; when it skips or fails, no fixture statements are sent.
    TnTesteBanco::SetUp();
    if (IsSkipped() || HasFailure())
      return;
    // Each fixture statement runs with its values bound, in list order.
    for (const auto &[sql, valores] : Fixture())
      nDMConexao().nSQLConnection().Executar(QString::fromUtf8(sql), valores);
  }
public:
  // The page created by name, run for `codigo`.
  static TnPtrTeste<TnConsulta> Rodar(const QString &codigo) {
    // The page is created with pCodigoEmpresa preset and is run only if creation worked; a null
    // pointer goes back so each test can ASSERT_TRUE on it.
    auto p = nCriarProcessoTeste<TnConsulta>(KClasse, {{QStringLiteral("pCodigoEmpresa"), codigo}});
    if (p)
      p->ExecutarProcesso();
    return p;
  }
};

TEST_P(ConsultaGeralEmpresa, CamposCalculadosDosEstabelecimentos) {
  auto p = Rodar(QStringLiteral("12"));
  ASSERT_TRUE(p);
  TnClientDataSet *ds = p->nClientDataSetEstab();
  // Two rows means establishment 2 is kept even though its street type, legal nature and holiday
  // table have no matching rows.
  ASSERT_EQ(ds->RecordCount(), 2) << "the establishment without holiday table, legal nature and street type too";
  const QStringList campos{QStringLiteral("EMPRESA"),       QStringLiteral("FILIAL"),
                           QStringLiteral("ENDERECO"),      QStringLiteral("NATUREZAJURIDICA"),
                           QStringLiteral("INSCRICAOFEDERAL"), QStringLiteral("TELEFONE"),
                           QStringLiteral("TABELAFERIADO"), QStringLiteral("ESTADO"),
                           QStringLiteral("MUNICIPIO"),     QStringLiteral("CXPOSTAL")};
  // In the order of their names.
  EXPECT_EQ(Linhas(ds, campos),
            (QStringList{QStringLiteral("0012 - Alfa Ltda|0001 - Matriz - Alfa|Rua XV de Novembro  Sala 2|"
                                        "206.2 - Sociedade Empresária Limitada|CNPJ - 12345678000199|"
                                        "(41) 1234-5678|0001 - Curitiba|Paraná - PR|4106902 - Curitiba|"),
                         QStringLiteral("0012 - Alfa Ltda|0002 - Unidade Centro|   || - |||||55 - 80000-000")}));
}

TEST_P(ConsultaGeralEmpresa, ItensDaEmpresaEDosDetalhes) {
  auto p = Rodar(QStringLiteral("12"));
  ASSERT_TRUE(p);
  // After a run the current establishment is Matriz and the current partner is Bianca Costa, the
  // first by name.
  EXPECT_EQ(p->nClientDataSetEstab()->FieldByName(QStringLiteral("NOMEESTAB"))->AsString(), QStringLiteral("Matriz"));
  EXPECT_EQ(p->nClientDataSetSocio()->FieldByName(QStringLiteral("NOMESOCIO"))->AsString(),
            QStringLiteral("Bianca Costa"));
  TnpqPowerParam *estab = p->npqPowerParamEstab();
  TnpqPowerParam *socio = p->npqPowerParamSocio();
  TnpqPowerParam *empresa = p->npqPowerParamEmpresa();
  // Amounts use a dot for thousands and a comma for decimals: two decimals for money and
  // percentages, three for quota counts ("1.000,000").
  EXPECT_EQ(Item(estab, "tCAPITALSOCIAL"), QStringLiteral("150.000,00"));
  // No nominal quota value is stored, and a null amount shows as zero.
  EXPECT_EQ(Item(estab, "tVALORNOMINALCOTAS"), QStringLiteral("0,00"));
  EXPECT_EQ(Item(estab, "tFILIAL"), QStringLiteral("0001 - Matriz - Alfa"));
  EXPECT_EQ(Item(estab, "tEMAIL"), QStringLiteral("contato@alfa.com.br"));
  EXPECT_EQ(Item(socio, "tPERCENTCOTAS"), QStringLiteral("12,50"));
  EXPECT_EQ(Item(socio, "tQUANTCOTAS"), QStringLiteral("1.000,000"));
  // A coded field gives its stored value: the combo shows the name.
  EXPECT_EQ(Item(socio, "tESTADOCIVIL"), QStringLiteral("2"));
  // Company items show the code padded to four digits with the name, taken from the configuration
  // row joined to the accountant and the partner.
  EXPECT_EQ(Item(empresa, "pCodigoContadorResp"), QStringLiteral("0005 - João Lima"));
  EXPECT_EQ(Item(empresa, "pCodigoSocioResp"), QStringLiteral("0001 - Pedro Alves"));
  EXPECT_EQ(Item(empresa, "pTipoEnquadramento"), QStringLiteral("2"));

  // Moving the establishments refills their items.
  TnClientDataSet *ds = p->nClientDataSetEstab();
  // Locate moves the cursor, and the establishment items are refilled from the new row without
  // another run.
  ASSERT_TRUE(ds->Locate(QStringLiteral("CODIGOESTAB"), 2));
  EXPECT_EQ(Item(estab, "tFILIAL"), QStringLiteral("0002 - Unidade Centro"));
  // Missing lookups give empty text, and the missing capital falls back to "0,00".
  EXPECT_EQ(Item(estab, "tTABELAFERIADO"), QString());
  EXPECT_EQ(Item(estab, "tNATUREZAJURIDICA"), QString());
  EXPECT_EQ(Item(estab, "tCAPITALSOCIAL"), QStringLiteral("0,00"));
}

TEST_P(ConsultaGeralEmpresa, ItensDoSocioPorTipoDeInscricao) {
  auto p = Rodar(QStringLiteral("12"));
  ASSERT_TRUE(p);
  // The person items, named without the "t" prefix that the lambda adds.
  const QStringList pessoa{
      "NUMEROINSCRINSS", "PISSOCIO",   "NUMERORG",      "SIGLAORGAOEMISSOR", "ESTADORG",    "TITULOELEITORNUMERO",
      "TITULOELEITORZONA", "TITULOELEITORSECAO", "DATANASC", "ESTADONASC", "MUNICIPIONASC", "NACIONALIDADE",
      "GRAUINSTR",       "FORMACAO",   "ESTADOCIVIL",   "REGIMECASAMENTO",   "MAIORMENORIDADE"};
  const QStringList representante{"NOMEREPRESLEGAL", "CPFRESPRESLEGAL", "QUALIFRESPRESLEGAL"};
  // Guards the list size so an item dropped from the list cannot go unnoticed.
  ASSERT_EQ(pessoa.size(), 17);
  // The partner, whether the person items and the representative items are
  // on (each item checked; "mixed" when they differ).
  auto estado = [&p](const QStringList &campos) {
    int ligados = 0;
    for (const QString &c : campos)
      ligados += p->npqPowerParamSocio()->Param(QStringLiteral("t") + c)->Habilitado() ? 1 : 0;
    return ligados == 0 ? QStringLiteral("off") : ligados == campos.size() ? QStringLiteral("on") : QStringLiteral("mixed");
  };
  const struct {
    int Socio;
    const char *Pessoa, *Representante;
  } casos[] = {{1, "off", "off"}, {2, "on", "on"}, {3, "on", "off"}};
  for (const auto &c : casos) {
    SCOPED_TRACE(c.Socio);
    // Each Locate changes the current partner, and the check reads the item states that follow
    // from that move.
    ASSERT_TRUE(p->nClientDataSetSocio()->Locate(QStringLiteral("CODIGOSOCIO"), c.Socio));
    EXPECT_EQ(estado(pessoa), QString::fromLatin1(c.Pessoa));
    EXPECT_EQ(estado(representante), QString::fromLatin1(c.Representante));
  }
  // The loop ends on partner 3, so the partner item shows that row.
  EXPECT_EQ(Item(p->npqPowerParamSocio(), "tSOCIO"), QStringLiteral("0003 - Bianca Costa"));
  // Another item stays on whatever the partner.
  EXPECT_TRUE(p->npqPowerParamSocio()->Param(QStringLiteral("tDESCRCARGO"))->Habilitado());
}

TEST_P(ConsultaGeralEmpresa, ContatosComSeusTelefones) {
  auto p = Rodar(QStringLiteral("12"));
  ASSERT_TRUE(p);
  TnClientDataSet *ds = p->nClientDataSetContato();
  const QStringList campos{QStringLiteral("TIPOCONTATO"), QStringLiteral("CONTATOCODIGO"),
                           QStringLiteral("CONTATONOME"), QStringLiteral("CONTATOEMAIL"), QStringLiteral("TELEFONE"),
                           QStringLiteral("OBSERVFONECONTATO")};
  // Each contact gives a head row with type label, code, name, e-mail and its first phone. Each
  // further phone gives a row with a blank type and empty contact columns. Contact 7's phones come
  // ordered by DDD, so (11) comes before both (41) numbers. Extension 12 adds " R.12" and
  // extension 0 adds nothing. Contacts 9 and 10 have no phones, and their type comes from the
  // partner or establishment they are tied to.
  const QStringList esperado{QStringLiteral("Empresa|7|Ana|ana@alfa.com.br|(11) 5555-6666|"),
                             QStringLiteral(" ||||(41) 1111-2222|Comercial"),
                             QStringLiteral(" ||||(41) 3333-4444 R.12|Ramal"),
                             QStringLiteral("Sócio|9|Bruno|||"), QStringLiteral("Filial|10|Carla|||")};
  EXPECT_EQ(Linhas(ds, campos), esperado);
  ds->First();
  // The stored type of a head row is 1 and of a phone row 0, and DisplayText turns these into the
  // labels above.
  EXPECT_EQ(ds->FieldByName(QStringLiteral("TIPOCONTATO"))->AsInteger(), 1);
  ds->Next();
  EXPECT_EQ(ds->FieldByName(QStringLiteral("TIPOCONTATO"))->AsInteger(), 0);
  // Moving to the last row and back, and reading again, change nothing.
  ds->Last();
  ds->First();
  ds->Refresh();
  EXPECT_EQ(Linhas(ds, campos), esperado);
  p->ExecutarProcesso();
  EXPECT_EQ(Linhas(ds, campos), esperado);
}

TEST_P(ConsultaGeralEmpresa, HistoricoDaSituacaoPorData) {
  auto p = Rodar(QStringLiteral("12"));
  ASSERT_TRUE(p);
  // The rows come out ascending by event date, although the 2024 event was inserted first. Event
  // and reason codes show as labels, and the user name comes from USUARIO.
  EXPECT_EQ(Linhas(p->nClientDataSetSituacao(),
                   {QStringLiteral("CODIGOESTAB"), QStringLiteral("DATAEVENTO"), QStringLiteral("TIPOEVENTO"),
                    QStringLiteral("MOTIVO"), QStringLiteral("ANOTACOES"), QStringLiteral("NOMEUSUARIO")}),
            (QStringList{QStringLiteral("1|06/01/2020|Abertura|Normal||Usuario7"),
                         QStringLiteral("1|02/05/2024|Paralisação|Pedido do cliente|Férias coletivas|Usuario7")}));
}

// Every dataset empty and every display item empty, but the amounts at zero.
void ConferirVazia(TnConsulta *p) {
  // Every one of the five datasets must have been emptied.
  for (TnClientDataSet *ds : {p->nClientDataSetEmpresa(), p->nClientDataSetEstab(), p->nClientDataSetSocio(),
                              p->nClientDataSetContato(), p->nClientDataSetSituacao()})
    EXPECT_TRUE(ds->IsEmpty());
  // Amount items keep their zero text when empty; every other item is expected to be an empty
  // string, the QMap default.
  const QMap<QString, QString> zeros{{QStringLiteral("tCAPITALSOCIAL"), QStringLiteral("0,00")},
                                     {QStringLiteral("tVALORNOMINALCOTAS"), QStringLiteral("0,00")},
                                     {QStringLiteral("tPERCENTCOTAS"), QStringLiteral("0,00")},
                                     {QStringLiteral("tQUANTCOTAS"), QStringLiteral("0,000")}};
  int itens = 0;
  for (TnpqPowerParam *set : {p->npqPowerParamEmpresa(), p->npqPowerParamEstab(), p->npqPowerParamSocio()})
    for (TnpqParamItem *item : set->Itens()) {
      ++itens;
      EXPECT_EQ(item->GetAsString(), zeros.value(item->Alias())) << item->Alias().toStdString();
    }
  // The three company items plus one item per establishment and partner detail field, so an item
  // added twice or left over fails the count.
  EXPECT_EQ(itens, 3 + TnConsulta::CamposDetalheEstab().size() + TnConsulta::CamposDetalheSocio().size());
}

TEST_P(ConsultaGeralEmpresa, EmpresaSemDadosCodigoInvalidoEErroDoBanco) {
  auto p = Rodar(QStringLiteral("12"));
  ASSERT_TRUE(p);
  // The first run must fill the datasets, so the empty state checked later comes from clearing
  // them.
  ASSERT_FALSE(p->nClientDataSetContato()->IsEmpty());
  p->npqPowerParam()->SetValues(QStringLiteral("pCodigoEmpresa"), QStringLiteral("99"));
  p->ExecutarProcesso();
  // Company 99 exists in EMPRESA, yet every dataset and item is expected empty.
  ConferirVazia(p.get());

  // Non-numeric text, a number followed by more text, and a decimal are all refused.
  for (const char *codigo : {"abc", "12 or 1=1", "1.5"}) {
    SCOPED_TRACE(codigo);
    // A good run before each bad code fills the datasets again, so the check after a refusal
    // proves the refusal also clears them.
    p->npqPowerParam()->SetValues(QStringLiteral("pCodigoEmpresa"), QStringLiteral("12"));
    p->ExecutarProcesso();
    p->npqPowerParam()->SetValues(QStringLiteral("pCodigoEmpresa"), QString::fromLatin1(codigo));
    // Only EnParam is caught, so any other exception type escapes and fails the test, and a run
    // that returns normally is reported as a failure.
    try {
      p->ExecutarProcesso();
      ADD_FAILURE() << "ran";
    } catch (const EnParam &e) {
      EXPECT_EQ(e.Alias(), QStringLiteral("pCodigoEmpresa"));
      EXPECT_EQ(e.Mensagem(), KInvalido);
    }
    ConferirVazia(p.get());
  }
  // Blanks around the code are ignored.
  p->npqPowerParam()->SetValues(QStringLiteral("pCodigoEmpresa"), QStringLiteral(" 12 "));
  p->ExecutarProcesso();
  EXPECT_EQ(p->nClientDataSetEstab()->RecordCount(), 2);

  // The last dataset cannot be read: the error reaches the caller and
  // nothing read before it stays.
  nDMConexao().nSQLConnection().Executar(QStringLiteral("alter table HISTORICOEMPRESA rename to HISTORICOEMPRESAX"));
  EXPECT_THROW(p->ExecutarProcesso(), EnErro);
  ConferirVazia(p.get());
}

// Each TEST_P of the suite runs once per database kind, with nNomeBancoTeste naming the instances.
INSTANTIATE_TEST_SUITE_P(Bancos, ConsultaGeralEmpresa, ::testing::Values(SQLite, PostgreSQL), nNomeBancoTeste);

// ---------------------------------------------------------------- without a database

TEST(ConsultaGeralEmpresaTelefone, FormatarTelefone) {
  const struct {
    const char *Ddd, *Numero, *Ramal, *Texto;
  } casos[] = {{"41", "12345678", "12", "(41) 1234-5678 R.12"},
               {"41", "12345678", "0", "(41) 1234-5678"},
               {"41", "12345678", "abc", "(41) 1234-5678"},
               {"41", "12345678", "", "(41) 1234-5678"},
               {"", "12345678", "", "1234-5678"},
               {"", "123", "", "-123"},
               {"41", "", "", "(41) "},
               {"", "", "5", " R.5"}};
  for (const auto &c : casos)
    EXPECT_EQ(TnConsulta::FormatarTelefone(QString::fromLatin1(c.Ddd), QString::fromLatin1(c.Numero),
                                           QString::fromLatin1(c.Ramal)),
              QString::fromLatin1(c.Texto))
        << c.Ddd << "/" << c.Numero << "/" << c.Ramal;
}

TEST(ConsultaGeralEmpresaAbrir, PaginaEEmailSoOQueSaoEComoSao) {
  QList<QUrl> recebidos;
  // Replaces the URL opener with one that records each URL and reports success, so no browser or
  // mail client starts; the previous opener is returned.
  TnAbridorUrl anterior = nDefinirAbridorUrl([&recebidos](const QUrl &url) {
    recebidos << url;
    return true;
  });
  // Puts the previous opener back when the test leaves, even through an ASSERT.
  const auto restaurar = qScopeGuard([&anterior] { nDefinirAbridorUrl(std::move(anterior)); });
  // Records the dialogs shown while it lives, so refusals can be counted.
  TnRespostasRoteiro respostas;
  // Created without a run, since the openers need no database.
  auto p = nCriarTeste<TnConsulta>(KClasse);
  ASSERT_TRUE(p);
  const struct {
    const char *Texto, *Aberto;
  } paginas[] = {{"www.alfa.com.br", "http://www.alfa.com.br"},
                 {"  HTTPS://alfa.com.br ", "HTTPS://alfa.com.br"},
                 {"http://alfa.com.br/x", "http://alfa.com.br/x"},
                 {"file:///etc/passwd", nullptr},
                 {"C:\\Windows\\notepad.exe", nullptr},
                 {"javascript:alert(1)", nullptr},
                 {"", nullptr}};
  for (const auto &c : paginas) {
    SCOPED_TRACE(c.Texto);
    recebidos.clear();
    // Counted before the call, so each refusal must add exactly one message.
    const qsizetype mensagens = respostas.Perguntas().size();
    EXPECT_EQ(p->AbrirPaginaInternet(QString::fromLatin1(c.Texto)), c.Aberto != nullptr);
    if (c.Aberto) {
      ASSERT_EQ(recebidos.size(), 1);
      // Compared with a strictly parsed URL, so the opened address must be exactly this one.
      EXPECT_EQ(recebidos[0], QUrl(QString::fromLatin1(c.Aberto), QUrl::StrictMode));
    } else {
      EXPECT_TRUE(recebidos.isEmpty());
      ASSERT_EQ(respostas.Perguntas().size(), mensagens + 1);
      // Non-empty refused text must be quoted in the message; empty text only needs a message to
      // appear.
      if (*c.Texto)
        EXPECT_TRUE(respostas.Perguntas().last().Texto.contains(QString::fromLatin1(c.Texto)))
            << respostas.Perguntas().last().Texto.toStdString();
    }
  }
  const struct {
    const char *Texto, *Aberto;
  } emails[] = {{"ana@alfa.com.br", "mailto:ana@alfa.com.br"},
                {" ana@alfa.com.br ", "mailto:ana@alfa.com.br"},
                {"ana@alfa.com.br?attach=/etc/passwd", nullptr},
                {"ana@alfa.com.br?cc=x@y.com", "mailto:ana@alfa.com.br%3Fcc=x@y.com"},
                {"file:ana", nullptr},
                {"ana @alfa.com.br", nullptr},
                {"a\\b@alfa.com.br", nullptr},
                {"", nullptr}};
  for (const auto &c : emails) {
    SCOPED_TRACE(c.Texto);
    recebidos.clear();
    EXPECT_EQ(p->AbrirEmail(QString::fromLatin1(c.Texto)), c.Aberto != nullptr);
    if (c.Aberto) {
      ASSERT_EQ(recebidos.size(), 1);
      // The FullyEncoded form is used, so the %3F can be seen.
      EXPECT_EQ(recebidos[0].toString(QUrl::FullyEncoded), QString::fromLatin1(c.Aberto));
    } else {
      EXPECT_TRUE(recebidos.isEmpty());
    }
  }
}

TEST(ConsultaGeralEmpresaMenu, UmaAcaoPorConjuntoDeModulos) {
  const QString geral = QStringLiteral("03 Consultas\\Consulta Geral");
  const struct {
    TnPerModulos Com;
    TnPerModulo Modulo;
    QString Categoria;
    std::optional<int> Indice;
  } casos[] = {{{npmnKiv}, npmnKiv, geral, std::nullopt},
               // The first branch wins over the others.
               {{npmnBux, npmnKiv, npmnVuq}, npmnKiv, geral, std::nullopt},
               {{npmnBux, npmnVuq}, npmnBux, geral, 0},
               {{npmnVuq}, npmnVuq, QStringLiteral("07 Consultas\\Consulta Geral"), 5}};
  for (const auto &c : casos) {
    SCOPED_TRACE(static_cast<int>(c.Modulo));
    nConferirAcaoMenu({.Classe = KClasse,
                       .Tipo = ntoProcesso,
                       .Caption = KCaption,
                       .Categoria = c.Categoria,
                       .Indice = c.Indice,
                       .CriarMenu = false,
                       .ControlaDireito = false,
                       .Modulo = c.Modulo,
                       .Com = c.Com,
                       .Sem = {npmnFub},
                       .CriarHTTP = false});
  }
}

TEST(ConsultaGeralEmpresaDefinicoes, ParametrosECampos) {
  auto p = nCriarProcessoTeste<TnConsulta>(KClasse);
  ASSERT_TRUE(p);
  TnpqParamItem *codigo = p->npqPowerParam()->Param(QStringLiteral("pCodigoEmpresa"));
  EXPECT_EQ(p->npqPowerParam()->Caption(), QStringLiteral("Geral"));
  // The code is required, typed as ntpUsuario and tied to the CODIGOEMPRESA dictionary entry.
  EXPECT_TRUE(codigo->Requerido());
  EXPECT_EQ(codigo->Tipo(), ntpUsuario);
  EXPECT_EQ(codigo->Dicionario(), QStringLiteral("CODIGOEMPRESA"));
  // The main set plus the company, establishment and partner display sets.
  EXPECT_EQ(p->PowerParams().size(), 4);
  for (TnpqPowerParam *set : {p->npqPowerParamEmpresa(), p->npqPowerParamEstab(), p->npqPowerParamSocio()})
    EXPECT_EQ(set->Caption(), QStringLiteral("Consulta Geral Empresa"));
  TnpqParamItem *enquadramento = p->npqPowerParamEmpresa()->Param(QStringLiteral("pTipoEnquadramento"));
  EXPECT_EQ(enquadramento->Hint(), QStringLiteral("Tipo Enquadramento na Junta Comercial"));
  EXPECT_EQ(enquadramento->TipoControle(), ntcComboBox);

  // The detail items in field order, with the fields' labels, kinds,
  // entries and value lists.
  auto itens = [](TnpqPowerParam *set) {
    QStringList s;
    for (TnpqParamItem *i : set->ItensOrdenados())
      s << i->Alias();
    return s;
  };
  QStringList estab;
  for (const QString &c : TnConsulta::CamposDetalheEstab())
    estab << QStringLiteral("t") + c;
  // The establishment items come in the same order as CamposDetalheEstab, each with the "t"
  // prefix.
  EXPECT_EQ(itens(p->npqPowerParamEstab()), estab);
  // The field counts are fixed here. ConferirVazia's item count follows the lists on its own, but
  // these numbers must change with them.
  EXPECT_EQ(estab.size(), 29);
  EXPECT_EQ(TnConsulta::CamposDetalheSocio().size(), 41);
  TnpqParamItem *data = p->npqPowerParamEstab()->Param(QStringLiteral("tDATAINICIOATIV"));
  EXPECT_EQ(data->Caption(), QStringLiteral("Data Início Ativ."));
  EXPECT_EQ(data->Dicionario(), QStringLiteral("DICDATA"));
  TnpqParamItem *declara = p->npqPowerParamSocio()->Param(QStringLiteral("tDECLARAFISICAESCRIT"));
  EXPECT_EQ(declara->TipoControle(), ntcComboBox);
  // The combo's value list pairs each label with its stored value.
  EXPECT_EQ(declara->ListaValores(), QStringLiteral("Não=0;Sim=1"));
  EXPECT_EQ(p->npqPowerParamSocio()->Param(QStringLiteral("tQUANTCOTAS"))->Hint(),
            QStringLiteral("Quantidade de quotas do capital"));

  // The grid shows only its fields.
  auto visiveis = [](TnDataSet *ds) {
    QStringList s;
    for (int i = 0; i < ds->FieldCount(); ++i)
      if (ds->Fields(i)->Visible())
        s << ds->Fields(i)->DisplayLabel();
    return s;
  };
  EXPECT_EQ(visiveis(p->nClientDataSetEstab()),
            (QStringList{"Filial", "Nome", "Tipo Logradouro", "Telefone", "Data Início Ativ.", "Data Término Ativ.",
                         "Inscrição Federal"}));
  EXPECT_EQ(visiveis(p->nClientDataSetSocio()),
            (QStringList{"Sócio", "Nome", "Inscrição Federal", "Percentual Cotas", "Quantidade Quotas",
                         "Data Início Sócio", "Data Término Sócio", "Declaração Pessoa Física"}));
  EXPECT_EQ(visiveis(p->nClientDataSetContato()),
            (QStringList{"Tipo Contato", "Contato", "Nome", "E-mail", "Telefone", "Observação"}));
  EXPECT_EQ(visiveis(p->nClientDataSetSituacao()),
            (QStringList{"Filial", "Data Evento", "Tipo Evento", "Motivo ", "Anotações Diversas", "Usuário",
                         "Data Hora Lançamento"}));
  EXPECT_EQ(p->nClientDataSetSocio()->FieldByName(QStringLiteral("NOMESOCIO"))->DisplayWidth(), 45);
  EXPECT_EQ(p->nClientDataSetSocio()->FieldByName(QStringLiteral("DECLARAFISICAESCRIT"))->DisplayWidth(), 20);
  // Configured again (a form opened after a job run), the items are not doubled.
  p->Configurar(nullptr);
  EXPECT_EQ(itens(p->npqPowerParamEstab()), estab);
}

// ---------------------------------------------------------------- on its form

// The page on its process form, opened as the main menu opens it (one
// database kind: the layout does not depend on it).
class ConsultaGeralEmpresaForm : public ConsultaGeralEmpresa {
protected:
  void SetUp() override {
    ConsultaGeralEmpresa::SetUp();
    if (IsSkipped() || HasFailure())
      return;
    // Opened at 1000 by 600 the way the main menu opens a page. The data module is then cast to
    // the page class, and its page control must exist.
    Form = nAbrirPaginaConsultaGeral(KClasse, 1000, 600);
    ASSERT_TRUE(Form);
    P = qobject_cast<TnConsulta *>(Form->DM());
    ASSERT_TRUE(P);
    ASSERT_TRUE(P->nPageControlConsulta());
  }
  // Runs the page on its form for the given code, returning whether the run worked.
  bool Rodar(const char *codigo) { return nRodarPaginaConsultaGeral(Form.get(), codigo); }
  static QStringList Titulos(TnDBGrid *g) {
    QStringList s;
    for (int c = 0; c < g->ColunaCount(); ++c)
      s << g->CampoDaColuna(c)->DisplayLabel();
    return s;
  }
  // Yellow titles mark the sorted columns, listed here by column index.
  static QList<int> Amarelos(TnDBGrid *g) {
    QList<int> s;
    for (int c = 0; c < g->ColunaCount(); ++c)
      if (g->CorTitulo(c) == QColor(Qt::yellow))
        s << c;
    return s;
  }
  // The grid row showing `texto` in the column of `campo` (-1: none).
  static int Linha(TnDBGrid *g, const char *campo, const char *texto) {
    // The column is found by field name, and rows are compared by shown text, so "2" matches the
    // text of code 2.
    const int coluna = g->ColunaDoCampo(QString::fromLatin1(campo));
    for (int l = 0; l < g->RowCount(); ++l)
      if (g->Texto(l, coluna) == QString::fromUtf8(texto))
        return l;
    return -1;
  }
  static void ClicarTitulo(TnDBGrid *g, int coluna, Qt::KeyboardModifiers mod = {}) {
    QHeaderView *h = g->View()->horizontalHeader();
    // Clicks 5 pixels inside the left edge of the section, at half the header height; the modifier
    // lets Ctrl add a column to the sort.
    QTest::mouseClick(h->viewport(), Qt::LeftButton, mod,
                      QPoint(h->sectionViewportPosition(coluna) + 5, h->height() / 2));
  }
  // The form owns the page; P is only borrowed and is valid while Form lives.
  TnPtrForm<TnFrmPowerParam> Form;
  TnConsulta *P = nullptr;
};

TEST_P(ConsultaGeralEmpresaForm, LayoutETeclasDasAbas) {
  TnPageControl *pc = P->nPageControlConsulta();
  QStringList abas;
  for (int i = 0; i < pc->count(); ++i)
    abas << pc->tabText(i);
  EXPECT_EQ(abas, (QStringList{"Empresa", "Matriz/Filiais", "Sócios", "Contatos", "Situação"}));
  // The tab bar takes no focus, so tab keys reach the page's own widgets.
  EXPECT_EQ(pc->tabBar()->focusPolicy(), Qt::NoFocus);
  // The code box on top, 28 high, without the display sets.
  TnCtrlParam *codigo = Form->EdFindFieldControl(QStringLiteral("pCodigoEmpresa"));
  ASSERT_TRUE(codigo);
  // The parameter panel sits two parents below the scroll area that holds the code box; it must be
  // 28 high and sit above the page control.
  auto *caixa = qobject_cast<QScrollArea *>(Form->PainelParametros()->parentWidget()->parentWidget());
  ASSERT_TRUE(caixa);
  EXPECT_EQ(caixa->height(), 28);
  EXPECT_LT(caixa->mapTo(Form.get(), QPoint()).y(), pc->mapTo(Form.get(), QPoint()).y());
  // Display items must not show up in the top panel; tFILIAL is on the establishment panel
  // instead.
  for (const char *alias : {"pCodigoContadorResp", "tFILIAL", "tSOCIO"})
    EXPECT_FALSE(Form->EdFindFieldControl(QString::fromLatin1(alias))) << alias;
  EXPECT_TRUE(P->PainelEstab()->Controle(QStringLiteral("tFILIAL")));

  pc->setCurrentIndex(4);
  // Ctrl+Right on the last tab wraps to the first, and Ctrl+Left wraps back to the last.
  QTest::keyClick(pc->currentWidget(), Qt::Key_Right, Qt::ControlModifier);
  EXPECT_EQ(pc->currentIndex(), 0);
  QTest::keyClick(pc->currentWidget(), Qt::Key_Left, Qt::ControlModifier);
  EXPECT_EQ(pc->currentIndex(), 4);
  // In the code box Ctrl+Right changes the tab, not the cursor.
  QLineEdit *edit = codigo->LineEdit();
  ASSERT_TRUE(edit);
  // The text has a space so Ctrl+Right would move the cursor by a word; a cursor still at 0 shows
  // the tabs took the key.
  edit->setText(QStringLiteral("12 34"));
  edit->setCursorPosition(0);
  edit->setFocus();
  QTest::keyClick(edit, Qt::Key_Right, Qt::ControlModifier);
  EXPECT_EQ(pc->currentIndex(), 0);
  EXPECT_EQ(edit->cursorPosition(), 0);
}

TEST_P(ConsultaGeralEmpresaForm, GradesTitulosEDetalhes) {
  ASSERT_TRUE(Rodar("12"));
  EXPECT_EQ(Titulos(P->GridEstab()), (QStringList{"Filial", "Nome", "Tipo Logradouro", "Telefone",
                                                  "Data Início Ativ.", "Data Término Ativ.", "Inscrição Federal"}));
  EXPECT_EQ(Titulos(P->GridSocio()),
            (QStringList{"Sócio", "Nome", "Inscrição Federal", "Percentual Cotas", "Quantidade Quotas",
                         "Data Início Sócio", "Data Término Sócio", "Declaração Pessoa Física"}));
  EXPECT_EQ(P->PainelEstab()->Controle(QStringLiteral("tCAPITALSOCIAL"))->TextoEditor(), QStringLiteral("150.000,00"));

  // Title clicks on the establishments.
  TnDBGrid *g = P->GridEstab();
  TnDataSet *ds = g->DataSet();
  // A title click sorts by that column alone and marks it yellow; Ctrl+click adds the column after
  // the current sort.
  ClicarTitulo(g, 1);
  EXPECT_EQ(ds->IndexFieldNames(), QStringLiteral("NOMEESTAB"));
  EXPECT_EQ(Amarelos(g), QList<int>{1});
  ClicarTitulo(g, 0, Qt::ControlModifier);
  EXPECT_EQ(ds->IndexFieldNames(), QStringLiteral("NOMEESTAB;CODIGOESTAB"));
  EXPECT_EQ(Amarelos(g), (QList<int>{0, 1}));
  // Column 3 is the calculated phone, so clicking it leaves the sort unchanged.
  ClicarTitulo(g, 3);
  EXPECT_EQ(ds->IndexFieldNames(), QStringLiteral("NOMEESTAB;CODIGOESTAB")) << "a calculated field sorts nothing";

  // Contacts and status: fixed order, the second title yellow.
  for (TnDBGrid *fixo : {P->GridContato(), P->GridSituacao()}) {
    const QString antes = fixo->DataSet()->IndexFieldNames();
    ClicarTitulo(fixo, 2);
    EXPECT_EQ(fixo->DataSet()->IndexFieldNames(), antes);
    EXPECT_EQ(Amarelos(fixo), QList<int>{1});
  }
  TnDBGrid *situacao = P->GridSituacao();
  // The company code is not a column of the status grid.
  EXPECT_EQ(situacao->ColunaDoCampo(QStringLiteral("CODIGOEMPRESA")), -1);
  EXPECT_EQ(situacao->Texto(0, situacao->ColunaDoCampo(QStringLiteral("TIPOEVENTO"))), QStringLiteral("Abertura"));
  EXPECT_EQ(situacao->Texto(1, situacao->ColunaDoCampo(QStringLiteral("MOTIVO"))),
            QStringLiteral("Pedido do cliente"));

  // Moving the grids moves their datasets and the details follow.
  P->nPageControlConsulta()->setCurrentIndex(1);
  // Moving the grid row moves its dataset, so the establishment panel shows establishment 2 and
  // its empty holiday table.
  g->SetLinhaAtual(Linha(g, "CODIGOESTAB", "2"));
  EXPECT_EQ(ds->FieldByName(QStringLiteral("CODIGOESTAB"))->AsInteger(), 2);
  EXPECT_EQ(P->PainelEstab()->Controle(QStringLiteral("tFILIAL"))->TextoEditor(),
            QStringLiteral("0002 - Unidade Centro"));
  EXPECT_EQ(P->PainelEstab()->Controle(QStringLiteral("tTABELAFERIADO"))->TextoEditor(), QString());
  TnDBGrid *socios = P->GridSocio();
  socios->SetLinhaAtual(Linha(socios, "NOMESOCIO", "Pedro Alves"));
  // Pedro Alves has TIPOINSCR 2, so his person items have disabled editors on the partner panel.
  EXPECT_FALSE(P->PainelSocio()->Controle(QStringLiteral("tNUMERORG"))->Editor()->isEnabled());
  EXPECT_EQ(P->PainelSocio()->Controle(QStringLiteral("tSOCIO"))->TextoEditor(), QStringLiteral("0001 - Pedro Alves"));

  P->nPageControlConsulta()->setCurrentIndex(1);
  // A picture of the establishments tab is saved to the temp folder; nothing is asserted on it.
  Form->grab().save(QDir::temp().filePath(QStringLiteral("consulta_geral_empresa_filiais.png")));
}

TEST_P(ConsultaGeralEmpresaForm, CtrlCimaBaixoRolamACaixaDoItem) {
  ASSERT_TRUE(Rodar("12"));
  P->nPageControlConsulta()->setCurrentIndex(1);
  TnCtrlParam *ctrl = P->PainelEstab()->Controle(QStringLiteral("tFILIAL"));
  ASSERT_TRUE(ctrl);
  QWidget *w = ctrl;
  // Walks up the parents until the scroll box holding the item is found.
  while (w && !qobject_cast<TnScrollBox *>(w))
    w = w->parentWidget();
  auto *caixa = qobject_cast<TnScrollBox *>(w);
  ASSERT_TRUE(caixa);
  QScrollBar *barra = caixa->verticalScrollBar();
  // The panel must be taller than its box so there is room to scroll.
  ASSERT_GT(barra->maximum(), 30) << "the items do not fit";
  ctrl->Editor()->setFocus();
  // Ctrl+Down scrolls the box by 15 and Ctrl+Up returns it to 0. Plain Down and Ctrl+Shift+Down
  // leave it where it is.
  QTest::keyClick(ctrl->Editor(), Qt::Key_Down, Qt::ControlModifier);
  EXPECT_EQ(barra->value(), 15);
  QTest::keyClick(ctrl->Editor(), Qt::Key_Up, Qt::ControlModifier);
  EXPECT_EQ(barra->value(), 0);
  QTest::keyClick(ctrl->Editor(), Qt::Key_Down);
  EXPECT_EQ(barra->value(), 0);
  QTest::keyClick(ctrl->Editor(), Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(barra->value(), 0);
}

// The form suite uses SQLite only.
INSTANTIATE_TEST_SUITE_P(Bancos, ConsultaGeralEmpresaForm, ::testing::Values(SQLite), nNomeBancoTeste);

// ---------------------------------------------------------------- as a job

class ConsultaGeralEmpresaJob : public TnTesteJobAdmin {
protected:
  void SetUp() override {
    TnTesteJobAdmin::SetUp();
    // Only a fatal failure in the base SetUp stops the fixture, which is written with Escrever.
    if (IsSkipped() || HasFatalFailure())
      return;
    for (const auto &[sql, valores] : Fixture())
      Escrever(QString::fromUtf8(sql), valores);
  }
};

TEST_P(ConsultaGeralEmpresaJob, ExportaOsResultadosERecusaOCodigo) {
  QTemporaryDir pasta;
  // Runs the program as user Admin with the class, the code and an export folder in the temporary
  // directory.
  const TnSaidaPrograma ok = Rodar({QStringLiteral("--usuario"), QStringLiteral("Admin"), QStringLiteral("--executar"),
                                    KClasse, QStringLiteral("--param"), QStringLiteral("pCodigoEmpresa=12"),
                                    QStringLiteral("--exportar"), pasta.path()});
  ASSERT_EQ(ok.Codigo, 0) << nMostrarPrograma(ok);
  auto ler = [&pasta](const char *arquivo) {
    QFile f(pasta.filePath(QString::fromLatin1(arquivo)));
    // A missing file reads as an empty string, so the isEmpty checks catch both a missing and an
    // empty export.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  };
  const QString estab = ler("nClientDataSetEstab.csv");
  const QStringList linhas = estab.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  // A header and one line per establishment; SkipEmptyParts drops the empty piece after the final
  // newline.
  ASSERT_EQ(linhas.size(), 3) << estab.toStdString();
  EXPECT_TRUE(linhas[1].contains(QStringLiteral("0001 - Matriz - Alfa"))) << linhas[1].toStdString();
  EXPECT_TRUE(linhas[2].contains(QStringLiteral("Unidade Centro"))) << linhas[2].toStdString();
  for (const char *arquivo : {"nClientDataSetEmpresa.csv", "nClientDataSetSocio.csv", "nClientDataSetContato.csv",
                              "nClientDataSetSituacao.csv"})
    EXPECT_FALSE(ler(arquivo).isEmpty()) << arquivo;
  const QString params = ler("parametros.csv");
  // Parameter exports are alias;text lines, holding the display items as formatted on the page.
  EXPECT_TRUE(params.contains(QStringLiteral("pCodigoContadorResp;0005 - João Lima"))) << params.toStdString();
  EXPECT_TRUE(params.contains(QStringLiteral("tCAPITALSOCIAL;150.000,00"))) << params.toStdString();

  const TnSaidaPrograma recusado =
      Rodar({QStringLiteral("--usuario"), QStringLiteral("Admin"), QStringLiteral("--executar"), KClasse,
             QStringLiteral("--param"), QStringLiteral("pCodigoEmpresa=abc")});
  // A refused code ends the program with code 1, and the refusal text appears on its error output.
  EXPECT_EQ(recusado.Codigo, 1) << nMostrarPrograma(recusado);
  EXPECT_TRUE(recusado.Erro.contains(KInvalido)) << nMostrarPrograma(recusado);
}

// The job suite runs on both database kinds.
INSTANTIATE_TEST_SUITE_P(Bancos, ConsultaGeralEmpresaJob, ::testing::Values(SQLite, PostgreSQL), nNomeBancoTeste);

} // namespace

} // namespace test_consulta_geral_empresa
