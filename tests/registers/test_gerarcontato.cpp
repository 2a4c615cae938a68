// The contact generation from the family's registries: contacts and phones
// made for each kind marked, a second run that only counts, a contact found
// by its link keeping its name and phones, the filters (enabled by the kinds
// marked, ranges of codes, a text that is not codes refused), names cut to
// the column, phones read as digits and numbers too large listed, the rights
// of the registers, and a row the database refuses undoing the whole run; on
// SQLite and PostgreSQL.
#include "nConexaoBD_U.h"
#include "nDMConexao_U.h"
#include "nDataSet_U.h"
#include "nExcecoes_U.h"
#include "nField_U.h"
#include "nFraListaMensagem_U.h"
#include "nKivDPGerarContato_U.h"
#include "nQuery_U.h"
#include "nRegistro_U.h"
#include "nTesteBanco.h"
#include "nTesteDM.h"
#include "nTesteEscritorio.h"
#include "nTesteGatilho.h"
#include "nTesteMenu.h"
#include "npqPowerParam_U.h"
#include "nTesteImpressao.h"

// This file's names, apart from those of the other test files built with it.
namespace test_gerarcontato {

namespace {

constexpr int USUARIO = 5;
const QString CLASSE = QStringLiteral("TnKivDPGerarContato");

using TnPtrProcesso = TnPtrTeste<TnKivDPGerarContato>;

class GerarContato : public TnTesteEscritorio {
protected:
  GerarContato() : TnTesteEscritorio(USUARIO) {}

  void SetUp() override {
    TnTesteEscritorio::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    TnConexaoBD &con = Con();
    Empresa(1, QStringLiteral("Alfa"));
    const QString estab = QStringLiteral("insert into ESTAB (CODIGOEMPRESA, CODIGOESTAB, NOMEESTAB, DDDFONE, "
                                         "NUMEROFONE, DDDFAX, NUMEROFAX, EMAIL) values (:e, :c, :n, :d, :f, :dx, :fx, "
                                         ":m)");
    const QVariant nulo;
    con.Executar(estab, QVariantList{1, 1, QStringLiteral("Alfa Matriz"), 11, 33334444, 11, 33334444,
                                     QStringLiteral("m@alfa")});
    con.Executar(estab, QVariantList{1, 2, QStringLiteral("Alfa Filial"), nulo, nulo, nulo, nulo, nulo});
    con.Executar(QStringLiteral("insert into SOCIO (CODIGOEMPRESA, CODIGOSOCIO, NOMESOCIO, DDDFONE, NUMEROFONE, "
                                "RAMAL, DDDFAX, NUMEROFAX, EMAIL) values (1, 3, :n, 11, 955556666, 25, 11, 955557777, "
                                "'s@alfa')"),
                 QVariantList{QStringLiteral("Sócio Três")});
    con.Executar(QStringLiteral("insert into PESSOA (CODIGOPESSOA, NOMEPESSOA) values (70, 'Pessoa Setenta')"));
    con.Executar(QStringLiteral("insert into PESSOA (CODIGOPESSOA, NOMEPESSOA) values (71, 'Pessoa Setenta e Um')"));
    con.Executar(QStringLiteral("insert into CLIENTE (CODIGOCLIENTE, RAZAOSOCIALCLIENTE, DDDFONECLIENTE, "
                                "NUMEROFONECLIENTE, CODIGOPESSOA) values (50, 'Cliente Cinquenta', 21, 22223333, 71)"));
    con.Executar(QStringLiteral("insert into CLIENTE (CODIGOCLIENTE, RAZAOSOCIALCLIENTE, CODIGOEMPRESA, CODIGOESTAB) "
                                "values (51, 'Cliente da Matriz', 1, 1)"));
    con.Executar(QStringLiteral("insert into CONTATO (CODIGOCONTATO, NOMECONTATO, MSGINSTANTANEA, VOZIP) values (41, "
                                "'Antigo', 0, 0)"));
  }

  static TnPtrProcesso Processo(const QString &tipo, const TnValoresTeste &outros = {}) {
    TnValoresTeste valores{{QStringLiteral("pTipoGeracao"), tipo}};
    for (const auto &v : outros)
      valores.append(v);
    return nCriarProcessoTeste<TnKivDPGerarContato>(CLASSE, valores);
  }

  // "código/nome/empresa/filial/sócio/cliente/pessoa/e-mail", in code order.
  static QStringList Contatos() {
    return Ler(QStringLiteral("select CODIGOCONTATO, NOMECONTATO, CODIGOEMPRESA, CODIGOESTAB, CODIGOSOCIO, "
                              "CODIGOCLIENTE, CODIGOPESSOA, EMAIL from CONTATO order by CODIGOCONTATO"));
  }
  // "contato/DDD/fone/ramal/observação".
  static QStringList Fones() {
    return Ler(QStringLiteral("select CODIGOCONTATO, DDD, FONE, RAMAL, OBSERVFONECONTATO from CONTATOFONE order by "
                              "CODIGOCONTATO, DDD, FONE, RAMAL"));
  }
  static QStringList Ler(const QString &sql) {
    QStringList linhas;
    auto r = nAbrir(Con(), sql);
    for (r->First(); !r->Eof(); r->Next()) {
      QStringList c;
      for (int i = 0; i < r->FieldCount(); ++i)
        c << (r->Fields(i)->IsNull() ? QStringLiteral("-") : r->Fields(i)->AsString());
      linhas << c.join(QLatin1Char('/'));
    }
    return linhas;
  }

  // "tipo texto" of each line of the run's message list.
  static QStringList Linhas(const TnKivDPGerarContato &p) {
    QStringList l;
    const TnFraListaMensagem *m = p.ListaMensagem();
    for (int i = 0; m && i < m->Count(); ++i)
      l << QStringLiteral("%1 %2").arg(int(m->Linha(i).Tipo)).arg(m->Linha(i).Texto);
    return l;
  }
};

// The closing lines of a good run, after `antes` lines of its own.
void ConferirFim(const QStringList &linhas, int gerados, int atualizados, int antes = 0) {
  ASSERT_EQ(linhas.size(), antes + 3) << linhas.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(linhas[antes], QStringLiteral("4 Foi(ram) gerado(s) %1 contatos(s).").arg(gerados));
  EXPECT_EQ(linhas[antes + 1], QStringLiteral("4 Foi(ram) atualizado(s) %1 contato(s).").arg(atualizados));
  EXPECT_TRUE(linhas[antes + 2].startsWith(QStringLiteral("1 ") + TnFraListaMensagem::TextoConcluida()))
      << linhas[antes + 2].toStdString();
}

const QStringList CONTATOS_FILIAIS{
    QStringLiteral("41/Antigo/-/-/-/-/-/-"),
    QStringLiteral("42/Alfa Matriz/1/1/-/-/-/m@alfa"),
    QStringLiteral("43/Alfa Filial/1/2/-/-/-/-"),
};

// Establishments: one contact each, the fax equal to the phone giving one
// phone row; the same run again only counts the contacts as updated.
TEST_P(GerarContato, FiliaisESegundaExecucao) {
  TnPtrProcesso p = Processo(QStringLiteral("0"));
  ASSERT_TRUE(p);
  p->ExecutarProcesso();
  EXPECT_EQ(Contatos(), CONTATOS_FILIAIS);
  EXPECT_EQ(Fones(), QStringList{QStringLiteral("42/11/33334444/0/-")});
  ConferirFim(Linhas(*p), 2, 0);
  EXPECT_EQ(p->Progresso(), nullptr);

  const qint64 antes = Con().ComandosExecutados();
  TnPtrProcesso segunda = Processo(QStringLiteral("0"));
  ASSERT_TRUE(segunda);
  segunda->ExecutarProcesso();
  EXPECT_EQ(Contatos(), CONTATOS_FILIAIS);
  EXPECT_EQ(Fones(), QStringList{QStringLiteral("42/11/33334444/0/-")});
  ConferirFim(Linhas(*segunda), 0, 2);
  // Reads only: the source, the two registers, the rights and the
  // transaction; nothing per contact.
  EXPECT_LE(Con().ComandosExecutados() - antes, 12);
}

// Partners: phone and fax carry the extension; clients and people only
// those tied to no company or establishment and not clients.
TEST_P(GerarContato, SociosClientesEPessoas) {
  TnPtrProcesso p = Processo(QStringLiteral("1;2;3"));
  ASSERT_TRUE(p);
  p->ExecutarProcesso();
  EXPECT_EQ(Contatos(), (QStringList{QStringLiteral("41/Antigo/-/-/-/-/-/-"),
                                     QStringLiteral("42/Sócio Três/1/-/3/-/-/s@alfa"),
                                     QStringLiteral("43/Cliente Cinquenta/-/-/-/50/-/-"),
                                     QStringLiteral("44/Pessoa Setenta/-/-/-/-/70/-")}));
  EXPECT_EQ(Fones(), (QStringList{QStringLiteral("42/11/955556666/25/-"), QStringLiteral("42/11/955557777/25/Fax"),
                                  QStringLiteral("43/21/22223333/0/-")}));
  ConferirFim(Linhas(*p), 3, 0);
}

// A contact already linked to an establishment keeps its name and its own
// phone; its e-mail becomes the establishment's.
TEST_P(GerarContato, ContatoExistenteSoTrocaEmail) {
  Con().Executar(QStringLiteral("insert into CONTATO (CODIGOCONTATO, NOMECONTATO, CODIGOEMPRESA, CODIGOESTAB, EMAIL, "
                                "MSGINSTANTANEA, VOZIP) values (30, :n, 1, 1, 'velho@alfa', 0, 0)"),
                 QVariantList{QStringLiteral("João da Matriz")});
  Con().Executar(QStringLiteral("insert into CONTATOFONE (CODIGOCONTATO, DDD, FONE, RAMAL) values (30, 11, 99998888, 0)"));
  TnPtrProcesso p = Processo(QStringLiteral("0"));
  ASSERT_TRUE(p);
  p->ExecutarProcesso();
  EXPECT_EQ(Contatos(), (QStringList{QStringLiteral("30/João da Matriz/1/1/-/-/-/m@alfa"),
                                     QStringLiteral("41/Antigo/-/-/-/-/-/-"),
                                     QStringLiteral("42/Alfa Filial/1/2/-/-/-/-")}));
  EXPECT_EQ(Fones(), (QStringList{QStringLiteral("30/11/33334444/0/-"), QStringLiteral("30/11/99998888/0/-")}));
  ConferirFim(Linhas(*p), 1, 1);
}

// The filters: ranges of codes; a disabled filter adds nothing, whatever is
// typed in it.
TEST_P(GerarContato, FiltrosRestringem) {
  for (int e = 2; e <= 9; ++e)
    Empresa(e, QStringLiteral("E%1").arg(e));
  for (int e = 2; e <= 9; ++e)
    Estab(e, 1, QStringLiteral("Filial da %1").arg(e));
  struct {
    const char *Tipo;
    TnValoresTeste Valores;
    QStringList Nomes;
  } const casos[] = {
      {"0", {{QStringLiteral("pCodigoEmpresa"), QStringLiteral("1..3;7")}},
       {QStringLiteral("Alfa Matriz"), QStringLiteral("Alfa Filial"), QStringLiteral("Filial da 2"),
        QStringLiteral("Filial da 3"), QStringLiteral("Filial da 7")}},
      {"0", {{QStringLiteral("pCodigoEmpresa"), QStringLiteral("1")}, {QStringLiteral("pCodigoEstab1"), QStringLiteral("2")}},
       {QStringLiteral("Alfa Filial")}},
      {"2", {{QStringLiteral("pCodigoEmpresa"), QStringLiteral("99")}, {QStringLiteral("pCodigoPessoa"), QStringLiteral("99")}},
       {QStringLiteral("Cliente Cinquenta")}},
      {"2;3", {{QStringLiteral("pCodigoPessoa"), QStringLiteral("71..80")}}, {QStringLiteral("Cliente Cinquenta")}},
  };
  for (const auto &c : casos) {
    SCOPED_TRACE(c.Tipo);
    Con().Executar(QStringLiteral("delete from CONTATOFONE"));
    Con().Executar(QStringLiteral("delete from CONTATO where CODIGOCONTATO <> 41"));
    TnPtrProcesso p = Processo(QString::fromLatin1(c.Tipo), c.Valores);
    ASSERT_TRUE(p);
    p->ExecutarProcesso();
    const QStringList nomes = Ler(QStringLiteral("select NOMECONTATO from CONTATO where CODIGOCONTATO <> 41 order by "
                                           "NOMECONTATO"));
    QStringList esperados = c.Nomes;
    esperados.sort();
    EXPECT_EQ(nomes, esperados);
  }
}

// A text that is not codes and ranges is refused on its parameter before
// anything is read or written.
TEST_P(GerarContato, TextoQueNaoEhCodigoEhRecusado) {
  TnPtrProcesso p = Processo(QStringLiteral("0"), {{QStringLiteral("pCodigoEmpresa"), QStringLiteral("1) or (1=1")}});
  ASSERT_TRUE(p);
  try {
    p->ExecutarProcesso();
    ADD_FAILURE() << "nenhum EnParam";
  } catch (const EnParam &e) {
    EXPECT_EQ(e.Alias(), QStringLiteral("pCodigoEmpresa"));
  }
  EXPECT_EQ(Contatos(), QStringList{QStringLiteral("41/Antigo/-/-/-/-/-/-")});
}

// Marking the kinds enables their filters only; nothing marked, none.
TEST_P(GerarContato, SelecaoHabilitaOsFiltros) {
  const char *filtros[] = {"pCodigoEmpresa", "pCodigoEstab1", "pCodigoSocio1", "pCodigoCliente1", "pCodigoPessoa"};
  struct {
    const char *Tipo;
    bool Habilitados[5];
  } const casos[] = {{"", {false, false, false, false, false}}, {"2", {false, false, false, true, false}},
                     {"0", {true, true, false, false, false}},  {"1", {true, false, true, false, false}},
                     {"3", {false, false, false, false, true}}, {"0;1;2;3", {true, true, true, true, true}}};
  TnPtrProcesso p = Processo(QString());
  ASSERT_TRUE(p);
  for (const auto &c : casos) {
    SCOPED_TRACE(c.Tipo);
    p->npqPowerParam()->SetValues(QStringLiteral("pTipoGeracao"), QString::fromLatin1(c.Tipo));
    for (int i = 0; i < 5; ++i)
      EXPECT_EQ(p->npqPowerParam()->Param(QString::fromLatin1(filtros[i]))->Habilitado(), c.Habilitados[i])
          << filtros[i];
  }
}

// Names are cut to the contact's column; phone parts are read as digits
// (on SQLite a number stored as text), and a number too large for the phone
// column is listed and left out, the run going on.
TEST_P(GerarContato, NomeLongoEFonesInvalidos) {
  const QString longo = QString(80, QLatin1Char('N'));
  Con().Executar(QStringLiteral("update PESSOA set NOMEPESSOA = :n, DDDFONE = 11, NUMEROFONE = 1133334444 where "
                                "CODIGOPESSOA = 70"),
                 QVariantList{longo});
  if (Tipo() == SQLite)
    Con().Executar(QStringLiteral("update CLIENTE set NUMEROFONECLIENTE = '2222-3333' where CODIGOCLIENTE = 50"));
  TnPtrProcesso p = Processo(QStringLiteral("2;3"));
  ASSERT_TRUE(p);
  p->ExecutarProcesso();
  EXPECT_EQ(Contatos(), (QStringList{QStringLiteral("41/Antigo/-/-/-/-/-/-"),
                                     QStringLiteral("42/Cliente Cinquenta/-/-/-/50/-/-"),
                                     QStringLiteral("43/") + longo.left(50) + QStringLiteral("/-/-/-/-/70/-")}));
  EXPECT_EQ(Fones(), QStringList{QStringLiteral("42/21/22223333/0/-")});
  const QStringList linhas = Linhas(*p);
  ASSERT_FALSE(linhas.isEmpty());
  EXPECT_EQ(linhas[0], QStringLiteral("1 Telefone 1133334444 de PESSOA 70 não gerado: número inválido."));
  ConferirFim(linhas, 2, 0, 1);
}

// A whole number is read as its digits (its sign is not one); a part too
// large for its column names the phone by DDD, number and extension (on
// SQLite, whose columns hold any number), and the run goes on.
TEST_P(GerarContato, FoneNegativoERamalGrande) {
  Con().Executar(QStringLiteral("update ESTAB set NUMEROFAX = -33335555 where CODIGOEMPRESA = 1 and CODIGOESTAB = 1"));
  const bool sqlite = Tipo() == SQLite;
  if (sqlite)
    Con().Executar(QStringLiteral("update SOCIO set RAMAL = 40000 where CODIGOSOCIO = 3"));
  TnPtrProcesso p = Processo(QStringLiteral("0;1"));
  ASSERT_TRUE(p);
  p->ExecutarProcesso();
  EXPECT_EQ(Contatos(), (QStringList{QStringLiteral("41/Antigo/-/-/-/-/-/-"),
                                     QStringLiteral("42/Alfa Matriz/1/1/-/-/-/m@alfa"),
                                     QStringLiteral("43/Alfa Filial/1/2/-/-/-/-"),
                                     QStringLiteral("44/Sócio Três/1/-/3/-/-/s@alfa")}));
  QStringList fones{QStringLiteral("42/11/33334444/0/-"), QStringLiteral("42/11/33335555/0/Fax")};
  if (!sqlite)
    fones << QStringLiteral("44/11/955556666/25/-") << QStringLiteral("44/11/955557777/25/Fax");
  EXPECT_EQ(Fones(), fones);
  const QStringList linhas = Linhas(*p);
  if (sqlite) {
    ASSERT_GE(linhas.size(), 2);
    EXPECT_EQ(linhas[0], QStringLiteral("1 Telefone 11/955556666/40000 de SOCIO 1/3 não gerado: número inválido."));
    EXPECT_EQ(linhas[1], QStringLiteral("1 Telefone 11/955557777/40000 de SOCIO 1/3 não gerado: número inválido."));
  }
  ConferirFim(linhas, 3, 0, sqlite ? 2 : 0);
}

// A user without the right to the contacts register: the run stops with
// the framework's message, nothing written.
TEST_P(GerarContato, SemDireitoAosContatos) {
  Con().Executar(QStringLiteral("insert into USUARIO (CODIGOUSUARIO, NOMEUSUARIO, ADMINISTRADOR) values (:u, 'Marta', 0)"),
                 QVariantList{USUARIO});
  Con().Executar(QStringLiteral("insert into NDIREITOUSUARIO (CODIGOUSUARIO, NOMEDIREITO) values (:u, "
                                "'actTnKivDMContatoFone')"),
                 QVariantList{USUARIO});
  nDMConexao().DefinirUsuario(USUARIO, QStringLiteral("Marta"), false);
  TnPtrProcesso p = Processo(QStringLiteral("0;1;2;3"));
  ASSERT_TRUE(p);
  try {
    p->ExecutarProcesso();
    ADD_FAILURE() << "a execução não parou";
  } catch (const EnErro &e) {
    EXPECT_EQ(e.Mensagem(), QStringLiteral("O usuário não tem direito de acesso a \"Contatos\"."));
  }
  EXPECT_EQ(Contatos(), QStringList{QStringLiteral("41/Antigo/-/-/-/-/-/-")});
  EXPECT_TRUE(Fones().isEmpty());
}

// A contact the database refuses ends the run with its message; nothing of
// the run stays, the contacts applied before it included.
TEST_P(GerarContato, RecusaDoBancoDesfazTudo) {
  for (const QString &sql : nSqlGatilhoRecusa(Tipo(), QStringLiteral("CTFALHA"), QStringLiteral("insert"),
                                              QStringLiteral("CONTATO"), QStringLiteral("NEW.CODIGOCONTATO = 43"),
                                              QStringLiteral("falha forçada")))
    Con().Executar(sql);
  TnPtrProcesso p = Processo(QStringLiteral("0"));
  ASSERT_TRUE(p);
  try {
    p->ExecutarProcesso();
    ADD_FAILURE() << "a execução não parou";
  } catch (const EnErro &e) {
    EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("falha forçada"))) << e.Mensagem().toStdString();
  }
  EXPECT_FALSE(nDMConexao().InTransaction());
  EXPECT_EQ(Contatos(), QStringList{QStringLiteral("41/Antigo/-/-/-/-/-/-")});
  EXPECT_TRUE(Fones().isEmpty());
  EXPECT_TRUE(Linhas(*p).isEmpty()) << Linhas(*p).join(QLatin1Char('\n')).toStdString();
}

// The register's rules hold for every new contact, not only the first: the
// second code past the register's largest ends the run with the register's
// message, and nothing of it stays.
TEST_P(GerarContato, CodigoForaDoLimiteNumContatoSeguinte) {
  Con().Executar(QStringLiteral("insert into CONTATO (CODIGOCONTATO, NOMECONTATO, MSGINSTANTANEA, VOZIP) values "
                                "(999998, 'Último', 0, 0)"));
  TnPtrProcesso p = Processo(QStringLiteral("0"));
  ASSERT_TRUE(p);
  try {
    p->ExecutarProcesso();
    ADD_FAILURE() << "a execução não parou";
  } catch (const EnErro &e) {
    EXPECT_EQ(e.Mensagem(), QStringLiteral("Código contato inválido!"));
  }
  EXPECT_FALSE(nDMConexao().InTransaction());
  EXPECT_EQ(Contatos(),
            (QStringList{QStringLiteral("41/Antigo/-/-/-/-/-/-"), QStringLiteral("999998/Último/-/-/-/-/-/-")}));
  EXPECT_TRUE(Fones().isEmpty());
}

// The menu action serves the module only; the parameters as declared.
TEST(GerarContatoClasse, AcaoDeMenuEParametros) {
  nConferirAcaoMenu({.Classe = CLASSE, .Tipo = ntoProcesso, .Caption = QStringLiteral("Gerar Contatos"),
                     .Categoria = QStringLiteral("20 Movimentos\\60 Contatos"), .Indice = 20, .Separador = true,
                     .Sem = TnPerModulos{npmnQev, npmnVug}});
  auto p = nCriarProcessoTeste<TnKivDPGerarContato>(CLASSE);
  ASSERT_TRUE(p);
  p->Configurar(nullptr);
  EXPECT_EQ(p->npqPowerParam()->Caption(), QStringLiteral("Gerar Contatos"));
  struct {
    const char *Alias;
    const char *Caption;
    const char *Link;
    const char *Dicionario;
  } const esperados[] = {{"pTipoGeracao", "Seleção", "", ""},
                         {"pCodigoEmpresa", "Empresa", "", ""},
                         {"pCodigoEstab1", "Filial", "nQevDCEstab", "CODIGOESTAB"},
                         {"pCodigoSocio1", "Sócio", "nQevDCSocio", "CODIGOSOCIO"},
                         {"pCodigoCliente1", "Cliente", "nWixDCCliente", "CodigoCliente"},
                         {"pCodigoPessoa", "Fornecedor/Cliente", "", ""}};
  const QList<TnpqParamItem *> itens = p->npqPowerParam()->ItensOrdenados();
  ASSERT_EQ(itens.size(), 6);
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(esperados[i].Alias);
    EXPECT_EQ(itens[i]->Alias(), QString::fromLatin1(esperados[i].Alias));
    EXPECT_EQ(itens[i]->Caption(), QString::fromUtf8(esperados[i].Caption));
    EXPECT_EQ(itens[i]->MultiplaSelecao(), i > 0);
    EXPECT_EQ(itens[i]->Tipo(), ntpUsuario);
    EXPECT_EQ(itens[i]->ClasseLink(), QString::fromLatin1(esperados[i].Link));
    EXPECT_EQ(itens[i]->Dicionario(), QString::fromLatin1(esperados[i].Dicionario));
    EXPECT_EQ(itens[i]->Habilitado(), i == 0);
  }
  EXPECT_EQ(itens[0]->TipoControle(), ntcCheckListBox);
  EXPECT_EQ(itens[0]->ListaValores(), QStringLiteral("Filial=0;Sócio=1;Cliente=2;Fornecedor/Cliente=3"));
  EXPECT_TRUE(itens[0]->Requerido());
  EXPECT_EQ(itens[0]->Hint(), QStringLiteral("Informe o tipo de geração"));
  ASSERT_TRUE(p->ListaMensagem());
  EXPECT_EQ(p->ListaMensagem()->Captions(), QStringList{QStringLiteral("Mensagem")});
}

} // namespace

KIV_TESTE_BANCOS(GerarContato);

} // namespace test_gerarcontato
