// The time and printing log service, on SQLite and PostgreSQL: which prints
// are logged and how (pages per company, sums on the same key, invalid
// company codes, form types from the report, its object and character
// mode, the activity of the object), a failed log and the user's own
// transaction, the designer's lists, the object code, the set-up of the time
// manager from the configuration and its life beside a second instance, the
// menu action; and the time it stores: counted entries (rounding, the
// 8-hour cap, which rows add up, refused writes, a failed commit, the
// program's own transaction, the service going), handed lists and the
// activity of an object.
#include "nAction_U.h"
#include "nClientDataSet_U.h"
#include "nClock_U.h"
#include "nConexaoBD_U.h"
#include "nDMConexao_U.h"
#include "nDataSet_U.h"
#include "nDialogos_U.h"
#include "nExcecoes_U.h"
#include "nFrmPowerParam_U.h"
#include "nGerenteTempo_U.h"
#include "nHash_U.h"
#include "nKivDMCFGContagemTempo_U.h"
#include "nKivDMTempoUso_U.h"
#include "nKivDPControlesTempoImpressao_U.h"
#include "nLogOperacao_U.h"
#include "nModulo_U.h"
#include "nQuery_U.h"
#include "nRegistro_U.h"
#include "nRelatorio_U.h"
#include "nServicos_U.h"
#include "nTesteAtividades.h"
#include "nTesteBanco.h"
#include "nTesteDM.h"
#include "nTesteGatilho.h"
#include "npqPowerParam_U.h"
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QSqlDriver>
#include <QTemporaryDir>
#include <sqlite3.h>

// This file's names, apart from those of the other test files built with it.
namespace test_controles_tempo_impressao {

namespace {

const QString KClasse = QStringLiteral("TnKivDPControlesTempoImpressao");
const QString KPrefixo = QStringLiteral("Problema na gravação do log de impressão\r\n");
const QDate KHoje(2024, 3, 5);
const int KUsuario = 7;

TnConexaoBD &Con() { return nDMConexao().nSQLConnection(); }

// The rows of a SELECT whose first column is a date, one "a|b|c" line each.
QStringList LinhasComData(const QString &sql) {
  QStringList s;
  TnResultadoSQL r = AbrirSQL(sql);
  for (r->First(); !r->Eof(); r->Next()) {
    QStringList campos{r->Fields(0)->AsDate().toString(Qt::ISODate)};
    for (int i = 1; i < r->FieldCount(); ++i)
      campos << r->Fields(i)->AsString();
    s << campos.join(QLatin1Char('|'));
  }
  return s;
}

// The printing log, one row per line: date, company, user, report, form
// type, description, activity, pages, prints.
QStringList Log() {
  return LinhasComData(QStringLiteral(
      "select DATAIMPRESSAO, CODIGOEMPRESA, CODIGOUSUARIO, NOMERELAT, CODIGOTIPOFORM, DESCRRELAT, CODIGOATIVIDADE, "
      "QTDEPAGINA, NUMEROVEZIMPRESSO from IMPRESSAORELAT order by CODIGOEMPRESA, NOMERELAT, CODIGOTIPOFORM"));
}

void InserirTipoFormulario(int codigo, const QString &descricao) {
  Con().Executar(QStringLiteral("insert into TIPOFORMULARIO (CODIGOTIPOFORM, DESCRTIPOFORM, VALORCUSTO) "
                                "values (:c, :d, 0)"),
                 TnParams{{QStringLiteral("c"), codigo}, {QStringLiteral("d"), descricao}});
}

// A row of an object table (ATIVIDADEOBJETO or TIPOFORMULARIOOBJETO) of the
// Kiv module.
void Mapear(const QString &tabela, const QString &coluna, quint32 objeto, int valor) {
  Con().Executar(QStringLiteral("insert into %1 (CODIGOMODULO, CODIGOOBJETO, %2) values (:m, :o, :v)")
                     .arg(tabela, coluna),
                 TnParams{{QStringLiteral("m"), int(npmnKiv)},
                          {QStringLiteral("o"), qint64(objeto)},
                          {QStringLiteral("v"), valor}});
}

class ControlesTempoImpressao : public TnTesteBanco {
protected:
  bool ConverterEsquema() const override { return true; }
  void SetUp() override {
    TnTesteBanco::SetUp();
    if (IsSkipped() || HasFailure())
      return;
    DefinirModuloAtual(npmnKiv);
    nDefinirRelogio(QDateTime(KHoje, QTime(10, 0)));
    FUsuarioAntes = nDMConexao().CodigoUsuario();
    nDMConexao().DefinirUsuario(KUsuario, QStringLiteral("USUARIO7"), false);
    SetGerenteTempo(nullptr);
    FAcao = new TnAction(&FLista);
    FAcao->SetName(QStringLiteral("actTnTesteDMContato"));
    FAcao->SetCaption(QStringLiteral("Contatos"));
    FDono = std::make_unique<TnDM>();
    FDono->DefinirCriacao(QStringLiteral("TnTesteDMContato"), FAcao, QString());
  }
  void TearDown() override {
    FServico.reset();
    SetGerenteTempo(nullptr);
    DefinirModuloAtual(npmnKiv);
    nDMConexao().DefinirUsuario(FUsuarioAntes, QString(), false);
    nLiberarRelogio();
    TnTesteBanco::TearDown();
  }

  TnKivDPControlesTempoImpressao *Iniciar() {
    FServico = nCriarTeste<TnKivDPControlesTempoImpressao>(KClasse);
    return FServico.get();
  }

  // A print of "RelnKivRRContato" by the test register on a real printer.
  TnImpressaoRelatorio Impressao(const QMap<QString, int> &resumo, int copias = 1,
                                 const QString &tipo = QString()) const {
    TnImpressaoRelatorio imp;
    imp.NomeRelatorio = QStringLiteral("nKivRRContato");
    imp.NomeComponente = QStringLiteral("RelnKivRRContato");
    imp.TipoFormulario = tipo;
    imp.Dono = FDono.get();
    imp.Impressora = QStringLiteral("Laser Sala 2");
    imp.Porta = QStringLiteral("LPT1:");
    imp.Copias = copias;
    imp.PaginasPorEmpresa = resumo;
    return imp;
  }

  static void Imprimir(const TnImpressaoRelatorio &imp) { nDMDBXDataModel().DepoisImprimir(imp); }

  // The error the caller of the print receives; empty when none.
  static QString ErroAoImprimir(const TnImpressaoRelatorio &imp) {
    try {
      Imprimir(imp);
    } catch (const EnErro &e) {
      return e.Mensagem();
    }
    return {};
  }

  TnActionList FLista;
  TnAction *FAcao = nullptr;
  std::unique_ptr<TnDM> FDono;
  TnPtrTeste<TnKivDPControlesTempoImpressao> FServico;
  int FUsuarioAntes = 0;
};

} // namespace

TEST_P(ControlesTempoImpressao, SoImpressaoEmPapelEhRegistrada) {
  Iniciar();
  Imprimir(Impressao({{QStringLiteral("12"), 1}}));
  ASSERT_EQ(Log(), QStringList{QStringLiteral("2024-03-05|12|7|nKivRRContato|1|Contatos|0|1|1")});
  const qint64 comandos = FServico->Conexao().ComandosExecutados();
  const struct {
    const char *Impressora, *Porta;
  } arquivos[] = {{"Laser Sala 2", "FILE:"},     {"Laser Sala 2", "file:"},
                  {"Laser Sala 2", "XPSPort:"},  {"Meu PDF", "LPT1:"},
                  {"Laser Sala 2", "Pdf01"},     {"Impressora Document Writer", "LPT1:"}};
  for (const auto &a : arquivos) {
    TnImpressaoRelatorio imp = Impressao({{QStringLiteral("12"), 1}});
    imp.Impressora = QString::fromUtf8(a.Impressora);
    imp.Porta = QString::fromUtf8(a.Porta);
    Imprimir(imp);
    EXPECT_EQ(FServico->Conexao().ComandosExecutados(), comandos) << a.Impressora << " / " << a.Porta;
  }
  EXPECT_EQ(Log(), QStringList{QStringLiteral("2024-03-05|12|7|nKivRRContato|1|Contatos|0|1|1")});
}

TEST_P(ControlesTempoImpressao, PaginasPorEmpresaSomadasNaMesmaLinha) {
  Iniciar();
  const auto impressao = Impressao({{QStringLiteral("12"), 4}, {QStringLiteral("15"), 0}}, 3);
  Imprimir(impressao);
  EXPECT_EQ(Log(), (QStringList{QStringLiteral("2024-03-05|12|7|nKivRRContato|1|Contatos|0|12|3"),
                                QStringLiteral("2024-03-05|15|7|nKivRRContato|1|Contatos|0|3|3")}));
  Imprimir(impressao);
  EXPECT_EQ(Log(), (QStringList{QStringLiteral("2024-03-05|12|7|nKivRRContato|1|Contatos|0|24|6"),
                                QStringLiteral("2024-03-05|15|7|nKivRRContato|1|Contatos|0|6|6")}));
  // A new line before one that adds up: both stay.
  Imprimir(Impressao({{QStringLiteral("11"), 2}, {QStringLiteral("12"), 1}}));
  EXPECT_EQ(Log(), (QStringList{QStringLiteral("2024-03-05|11|7|nKivRRContato|1|Contatos|0|2|1"),
                                QStringLiteral("2024-03-05|12|7|nKivRRContato|1|Contatos|0|25|7"),
                                QStringLiteral("2024-03-05|15|7|nKivRRContato|1|Contatos|0|6|6")}));
  // Another day is another line.
  nDefinirRelogio(QDateTime(KHoje.addDays(1), QTime(8, 0)));
  Imprimir(Impressao({{QStringLiteral("15"), 1}}));
  EXPECT_EQ(Log().filter(QStringLiteral("2024-03-06")),
            QStringList{QStringLiteral("2024-03-06|15|7|nKivRRContato|1|Contatos|0|1|1")});
}

TEST_P(ControlesTempoImpressao, EmpresaInvalidaAvisadaEGravadaComoZero) {
  Iniciar();
  const struct {
    QString Texto;
    bool Aviso;
  } casos[] = {{QStringLiteral("abc"), true},
               {QString(), false},
               {QStringLiteral("-1"), true},
               {QStringLiteral("40000"), true}};
  int impressoes = 0;
  for (const auto &c : casos) {
    TnRespostasRoteiro roteiro;
    if (c.Aviso)
      roteiro.Responder(QStringLiteral("Ok"));
    Imprimir(Impressao({{c.Texto, 1}}));
    ++impressoes;
    if (c.Aviso) {
      ASSERT_EQ(roteiro.Perguntas().size(), 1) << c.Texto.toStdString();
      const TnPerguntaDialogo &p = roteiro.Perguntas()[0];
      EXPECT_EQ(p.Texto, KPrefixo + QStringLiteral("Código da empresa \"") + c.Texto +
                             QStringLiteral("\" inválido.\r\nO valor não é um numérico, será gravado com código "
                                            "de empresa \"0\"."));
      EXPECT_EQ(p.Botoes, QStringList{QStringLiteral("Ok")});
      EXPECT_EQ(p.Tipo, mtWarning);
    } else {
      EXPECT_TRUE(roteiro.Perguntas().isEmpty());
    }
    EXPECT_EQ(Log(), QStringList{QStringLiteral("2024-03-05|0|7|nKivRRContato|1|Contatos|0|%1|%1").arg(impressoes)})
        << c.Texto.toStdString();
  }
}

TEST_P(ControlesTempoImpressao, TipoDeFormularioDoRelatorio) {
  InserirTipoFormulario(3, QStringLiteral("Etiqueta"));
  InserirTipoFormulario(4, QStringLiteral("Formulário d'água"));
  Iniciar();
  const struct {
    QString Texto;
    bool Caracter;
    int Tipo;
  } casos[] = {{QString(), false, 1},
               {QStringLiteral("7"), false, 7},
               {QStringLiteral("Etiqueta"), false, 3},
               {QStringLiteral("Formulário d'água"), false, 4},
               {QString(), true, 2},
               {QStringLiteral("7"), true, 7}};
  for (const auto &c : casos) {
    Con().Executar(QStringLiteral("delete from IMPRESSAORELAT"));
    TnImpressaoRelatorio imp = Impressao({{QStringLiteral("12"), 1}}, 1, c.Texto);
    imp.ModoCaracter = c.Caracter;
    Imprimir(imp);
    EXPECT_EQ(Log(), QStringList{QStringLiteral("2024-03-05|12|7|nKivRRContato|%1|Contatos|0|1|1").arg(c.Tipo)})
        << c.Texto.toStdString() << (c.Caracter ? " em modo caractere" : "");
  }
  Con().Executar(QStringLiteral("delete from IMPRESSAORELAT"));
  EXPECT_EQ(ErroAoImprimir(Impressao({{QStringLiteral("12"), 1}, {QStringLiteral("15"), 1}}, 1,
                                     QStringLiteral("Inexistente"))),
            KPrefixo + QStringLiteral("Tipo de formulário não encontrado: Inexistente"));
  EXPECT_TRUE(Log().isEmpty());
  // A description is a value, not SQL.
  EXPECT_EQ(FServico->GetTipoRelatorio(QStringLiteral("Formulário d'água")), 4);
  for (const QString &d : {QStringLiteral("x' or '1'='1"), QStringLiteral("Etiqueta' --")}) {
    EXPECT_THROW(FServico->GetTipoRelatorio(d), EnErro) << d.toStdString();
    EXPECT_THROW(FServico->GetAtividadeStr(d), EnErro) << d.toStdString();
  }
}

TEST_P(ControlesTempoImpressao, AtividadeEhTipoDoObjeto) {
  nTesteInserirDepartamento(1, QStringLiteral("Contábil"));
  nTesteInserirAtividade(12, QStringLiteral("Apuração d'IR"), 1);
  Iniciar();
  EXPECT_EQ(FServico->GetAtividadeStr(QStringLiteral("Apuração d'IR")), 12);
  try {
    FServico->GetAtividadeStr(QStringLiteral("Inexistente"));
    ADD_FAILURE() << "atividade inexistente encontrada";
  } catch (const EnErro &e) {
    EXPECT_EQ(e.Mensagem(), QStringLiteral("Tipo de formulário não encontrado: Inexistente"));
  }

  const quint32 objeto = nHash32(QStringLiteral("actTnTesteDMContato"));
  ASSERT_EQ(FAcao->Hash(), objeto);
  Mapear(QStringLiteral("TIPOFORMULARIOOBJETO"), QStringLiteral("CODIGOTIPOFORM"), objeto, 4);
  Mapear(QStringLiteral("ATIVIDADEOBJETO"), QStringLiteral("CODIGOATIVIDADE"), objeto, 12);
  ASSERT_FALSE(FDono->AtivCarregada());
  Imprimir(Impressao({{QStringLiteral("12"), 1}}));
  EXPECT_EQ(Log(), QStringList{QStringLiteral("2024-03-05|12|7|nKivRRContato|4|Contatos|12|1|1")});
  EXPECT_TRUE(FDono->AtivCarregada());
  EXPECT_EQ(FDono->Atividade(), 12);

  // An activity the module already has is kept; a mapped type 1 becomes 2
  // in character mode.
  Con().Executar(QStringLiteral("delete from IMPRESSAORELAT"));
  Con().Executar(QStringLiteral("update TIPOFORMULARIOOBJETO set CODIGOTIPOFORM = 1"));
  FDono->SetAtividade(9);
  TnImpressaoRelatorio imp = Impressao({{QStringLiteral("12"), 1}}, 1, QStringLiteral("7"));
  imp.ModoCaracter = true;
  Imprimir(imp);
  EXPECT_EQ(Log(), QStringList{QStringLiteral("2024-03-05|12|7|nKivRRContato|2|Contatos|9|1|1")});

  // The rows of another module do not map this one's objects.
  Con().Executar(QStringLiteral("delete from IMPRESSAORELAT"));
  DefinirModuloAtual(npmnQev);
  auto outro = std::make_unique<TnDM>();
  outro->DefinirCriacao(QStringLiteral("TnTesteDMContato"), FAcao, QString());
  imp = Impressao({{QStringLiteral("12"), 1}});
  imp.Dono = outro.get();
  Imprimir(imp);
  EXPECT_EQ(Log(), QStringList{QStringLiteral("2024-03-05|12|7|nKivRRContato|1|Contatos|0|1|1")});
  EXPECT_EQ(outro->Atividade(), 0);
}

TEST_P(ControlesTempoImpressao, ObjetoAcimaDe31Bits) {
  TnActionList lista;
  lista.SetOnGerarHash([](TnActionList *, const QString &) { return quint32(3000000000u); });
  auto *acao = new TnAction(&lista);
  acao->SetName(QStringLiteral("actTnTesteDMGrande"));
  acao->SetCaption(QStringLiteral("Objeto Grande"));
  auto dono = std::make_unique<TnDM>();
  dono->DefinirCriacao(QStringLiteral("TnTesteDMGrande"), acao, QString());
  Mapear(QStringLiteral("ATIVIDADEOBJETO"), QStringLiteral("CODIGOATIVIDADE"), 3000000000u, 12);
  EXPECT_EQ(AbrirSQL(QStringLiteral("select CODIGOOBJETO from ATIVIDADEOBJETO"))->Fields(0)->AsString(),
            QStringLiteral("3000000000"));
  Iniciar();
  TnImpressaoRelatorio imp = Impressao({{QStringLiteral("12"), 1}});
  imp.Dono = dono.get();
  Imprimir(imp);
  EXPECT_EQ(Log(), QStringList{QStringLiteral("2024-03-05|12|7|nKivRRContato|1|Objeto Grande|12|1|1")});
}

TEST_P(ControlesTempoImpressao, SemObjetoAtividadeZeroEDescricaoVazia) {
  Iniciar();
  QObject naoDM;
  auto semObjeto = std::make_unique<TnDM>();
  semObjeto->DefinirCriacao(QStringLiteral("TnTesteDMSemRegistro"), nullptr, QString());
  const struct {
    QObject *Dono;
    const char *Nome;
  } casos[] = {{nullptr, "sem dono"}, {&naoDM, "dono que não é módulo"}, {semObjeto.get(), "módulo sem objeto"}};
  for (const auto &c : casos) {
    Con().Executar(QStringLiteral("delete from IMPRESSAORELAT"));
    TnImpressaoRelatorio imp = Impressao({{QStringLiteral("12"), 2}}, 1, QStringLiteral("7"));
    imp.Dono = c.Dono;
    Imprimir(imp);
    EXPECT_EQ(Log(), QStringList{QStringLiteral("2024-03-05|12|7|nKivRRContato|7||0|2|1")}) << c.Nome;
  }
  EXPECT_FALSE(semObjeto->AtivCarregada());
  // Names are cut to the column.
  Con().Executar(QStringLiteral("delete from IMPRESSAORELAT"));
  FAcao->SetCaption(QString(60, QLatin1Char('C')));
  TnImpressaoRelatorio imp = Impressao({{QStringLiteral("12"), 1}});
  imp.NomeComponente = QStringLiteral("Rel") + QString(60, QLatin1Char('R'));
  Imprimir(imp);
  EXPECT_EQ(Log(), QStringList{QStringLiteral("2024-03-05|12|7|%1|1|%2|0|1|1")
                                   .arg(QString(50, QLatin1Char('R')), QString(50, QLatin1Char('C')))});
}

TEST_P(ControlesTempoImpressao, FalhaDesfazAImpressaoENaoTocaNoUsuario) {
  Iniciar();
  for (const QString &sql : nSqlGatilhoRecusa(Tipo(), QStringLiteral("TG_RECUSA_LOG"), QStringLiteral("insert"),
                                              QStringLiteral("IMPRESSAORELAT"), QStringLiteral("NEW.CODIGOEMPRESA = 15"),
                                              QStringLiteral("empresa recusada")))
    Con().Executar(sql);
  const auto impressao = Impressao({{QStringLiteral("12"), 1}, {QStringLiteral("15"), 1}});
  const QString erro = ErroAoImprimir(impressao);
  EXPECT_TRUE(erro.startsWith(KPrefixo)) << erro.toStdString();
  EXPECT_TRUE(erro.contains(QStringLiteral("empresa recusada"))) << erro.toStdString();
  EXPECT_TRUE(Log().isEmpty()) << "a linha da empresa 12 foi desfeita com a impressão";

  // The next print writes on a connection made anew.
  Con().Executar(nSqlApagarGatilho(Tipo(), QStringLiteral("TG_RECUSA_LOG"), QStringLiteral("IMPRESSAORELAT")));
  Imprimir(impressao);
  EXPECT_EQ(Log().size(), 2);

  // The log is not part of the user's work: undoing that keeps the pages.
  Con().StartTransaction(1);
  Imprimir(Impressao({{QStringLiteral("20"), 1}}));
  Con().RollBack(1);
  EXPECT_EQ(Log().size(), 3);
}

TEST_P(ControlesTempoImpressao, ListasDoDesenhoDeRelatorio) {
  InserirTipoFormulario(3, QStringLiteral("Etiqueta"));
  InserirTipoFormulario(4, QStringLiteral("A4"));
  nTesteInserirDepartamento(1, QStringLiteral("Contábil"));
  nTesteInserirAtividade(5, QStringLiteral("Escrituração"), 1);
  nTesteInserirAtividade(2, QStringLiteral("Apuração"), 1);
  Iniciar();
  const TnListaRelatorio tipos = nDMDBXDataModel().ListarTiposRelatorio();
  EXPECT_EQ(tipos.Linhas, (QStringList{QStringLiteral("4 - A4"), QStringLiteral("3 - Etiqueta")}));
  EXPECT_EQ(tipos.Separador, QStringLiteral(" - "));
  const TnListaRelatorio atividades = nDMDBXDataModel().ListarAtividades();
  EXPECT_EQ(atividades.Linhas, (QStringList{QStringLiteral("2 - Apuração"), QStringLiteral("5 - Escrituração")}));
  EXPECT_EQ(atividades.Separador, QStringLiteral(" - "));
  // The service gone, the designer has no lists and prints are not logged.
  FServico.reset();
  EXPECT_TRUE(nDMDBXDataModel().ListarTiposRelatorio().Linhas.isEmpty());
  EXPECT_TRUE(nDMDBXDataModel().ListarAtividades().Linhas.isEmpty());
  Imprimir(Impressao({{QStringLiteral("12"), 1}}));
  EXPECT_TRUE(Log().isEmpty());
}

TEST_P(ControlesTempoImpressao, GerenteDeTempoDaConfiguracao) {
  Con().Executar(QStringLiteral("update CFGCONTAGEMTEMPO set TEMPOOCIOSIDADE = 2, STATUS = '1', "
                                "OPCAOCONTROLETEMPO = 2"));
  ASSERT_EQ(GetGerenteTempo(), nullptr);
  Iniciar();
  TnGerenteTempo *g = GetGerenteTempo();
  ASSERT_NE(g, nullptr) << "o serviço cria o gerente";
  EXPECT_EQ(g->TempoOcioso(), 120000);
  EXPECT_TRUE(g->ContagemAtiva());
  EXPECT_EQ(g->OpcaoControle(), nctPararContagem);
  EXPECT_EQ(g->IntervaloGravacao(), 600000);
  EXPECT_TRUE(FServico->EhTitular());
  // The holder frees the manager it created.
  FServico.reset();
  EXPECT_EQ(GetGerenteTempo(), nullptr);
  EXPECT_EQ(TnKivDPControlesTempoImpressao::Titular(), nullptr);

  // A manager already there is used and kept; no idle time, or none to
  // read, leaves its idle time as it was.
  const struct {
    const char *Caso;
    QString Sql;
    bool Contando;
  } casos[] = {
      {"ociosidade nula", QStringLiteral("update CFGCONTAGEMTEMPO set TEMPOOCIOSIDADE = null, STATUS = '0'"), false},
      {"leitura que falha", QStringLiteral("drop table CFGCONTAGEMTEMPO"), true}};
  for (const auto &c : casos) {
    Con().Executar(c.Sql);
    auto *existente = new TnGerenteTempo;
    existente->SetTempoOcioso(777);
    existente->SetContagemAtiva(true);
    SetGerenteTempo(existente);
    Iniciar();
    EXPECT_EQ(GetGerenteTempo(), existente) << c.Caso;
    EXPECT_EQ(existente->TempoOcioso(), 777) << c.Caso;
    EXPECT_EQ(existente->IntervaloGravacao(), 600000) << c.Caso;
    EXPECT_EQ(existente->ContagemAtiva(), c.Contando) << c.Caso;
    FServico.reset();
    EXPECT_EQ(GetGerenteTempo(), existente) << c.Caso << ": o gerente de outro fica";
  }
}

TEST_P(ControlesTempoImpressao, GravarAConfiguracaoAplicaNaHora) {
  Iniciar();
  TnGerenteTempo *g = GetGerenteTempo();
  ASSERT_NE(g, nullptr);
  EXPECT_FALSE(g->ContagemAtiva()) << "a configuração começa desligada";
  TnDMTeste<TnKivDMCFGContagemTempo> r(QStringLiteral("TnKivDMCFGContagemTempo"));
  ASSERT_TRUE(r.DM);
  r.DS()->Open();
  r.DS()->Edit();
  r.DS()->FieldByName(QStringLiteral("STATUS"))->SetAsString(QStringLiteral("1"));
  r->nClientDatasetTEMPOOCIOSIDADE->SetText(QStringLiteral("0:05"));
  r->nClientDatasetOPCAOCONTROLETEMPO->SetAsInteger(3);
  TnRespostasRoteiro roteiro;
  roteiro.Responder(QStringLiteral("Não"));
  r.DS()->Post();
  EXPECT_TRUE(g->ContagemAtiva());
  EXPECT_EQ(g->TempoOcioso(), 300000);
  EXPECT_EQ(g->OpcaoControle(), nctSempreAtiva);
}

TEST_P(ControlesTempoImpressao, SegundaInstanciaNaoTiraOsGanchos) {
  Con().Executar(QStringLiteral("update CFGCONTAGEMTEMPO set STATUS = '1', OPCAOCONTROLETEMPO = 3"));
  Iniciar();
  TnGerenteTempo *g = GetGerenteTempo();
  ASSERT_NE(g, nullptr);
  {
    auto form = nAbrirFormTeste<TnFrmPowerParam>(KClasse);
    ASSERT_TRUE(form) << "o processo abre pelo menu";
    auto outra = nCriarTeste<TnKivDPControlesTempoImpressao>(KClasse);
    ASSERT_TRUE(outra);
    EXPECT_FALSE(outra->EhTitular());
  }
  EXPECT_EQ(GetGerenteTempo(), g);
  EXPECT_TRUE(FServico->EhTitular());
  Imprimir(Impressao({{QStringLiteral("12"), 1}}));
  EXPECT_EQ(Log().size(), 1);
  // It still counts.
  nDefinirMilissegundos(0);
  nDMDBXDataModel().SetExternalVar(QStringLiteral("gCodigoEmpresa"), QStringLiteral("12"));
  g->SetDMAtivo(FDono.get());
  for (int i = 0; i < 3; ++i) {
    nAvancarRelogio(1000);
    g->Contar();
  }
  g->SetDMAtivo(nullptr);
  nLiberarMilissegundos();
  nDMDBXDataModel().LimparVariaveis();
  ASSERT_EQ(g->GetTempoCount(), 1);
  EXPECT_EQ(g->GetTempos(0).Milissegundos(), 3000u);
}

TEST_P(ControlesTempoImpressao, RegistradoComoClasseEServico) {
  EXPECT_NE(nFindClass(KClasse), nullptr);
  EXPECT_TRUE(nServicosRegistrados().contains(KClasse));
  auto p = nCriarTeste<TnKivDPControlesTempoImpressao>(KClasse);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->npqPowerParam()->Caption(), QStringLiteral("Controles custos tempo/impressão"));
}

KIV_TESTE_BANCOS(ControlesTempoImpressao);

// ---------------------------------------------------------------- stored time

namespace {

const QString KPrefixoTempo = QStringLiteral("Atualizando Tempo de Uso.\r\n\r\n");
const QDateTime KInicio(KHoje, QTime(9, 30, 15));
const QDateTime KAgora(KHoje, QTime(10, 0));

// TEMPOUSO "day|user|company|activity|origin|distribution|seconds|description".
QStringList TempoUso() {
  return LinhasComData(QStringLiteral(
      "select DATAUSO, CODIGOUSUARIO, CODIGOEMPRESA, CODIGOATIVIDADE, ORIGEMDADO, TIPOREGISTRO, TEMPOUSO, DESCRICAO "
      "from TEMPOUSO order by DATAUSO, CODIGOUSUARIO, CODIGOEMPRESA, CODIGOATIVIDADE, ORIGEMDADO"));
}

void InserirTempoUso(const QDate &dia, int usuario, int empresa, int atividade, int origem, int segundos) {
  Con().Executar(QStringLiteral("insert into TEMPOUSO (DATAUSO, CODIGOUSUARIO, CODIGOEMPRESA, CODIGOATIVIDADE, "
                                "ORIGEMDADO, TIPOREGISTRO, TEMPOUSO) values (:d, :u, :e, :a, :o, '1', :s)"),
                 TnParams{{QStringLiteral("d"), dia},
                          {QStringLiteral("u"), usuario},
                          {QStringLiteral("e"), empresa},
                          {QStringLiteral("a"), atividade},
                          {QStringLiteral("o"), origem},
                          {QStringLiteral("s"), segundos}});
}

// Runs of the refused writes, counted where no rollback undoes them.
QStringList GRecusas;
void ContarRecusa(sqlite3_context *ctx, int, sqlite3_value **args) {
  GRecusas << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(args[0])));
  sqlite3_result_int(ctx, 0);
}

// Every update and insert of TEMPOUSO for company 13 refused with "empresa
// recusada", each refused run counted: by a function of the service's
// connection on SQLite, by sequences on PostgreSQL.
class TnRecusaContada {
public:
  TnRecusaContada(TTipoCon tipo, TnConexaoBD &servico) : FTipo(tipo) {
    GRecusas.clear();
    if (tipo == SQLite) {
      sqlite3 *h = *static_cast<sqlite3 *const *>(servico.Banco().driver()->handle().constData());
      EXPECT_EQ(sqlite3_create_function_v2(h, "kiv_contar", 1, SQLITE_UTF8, nullptr, ContarRecusa, nullptr, nullptr,
                                           nullptr),
                SQLITE_OK);
      for (const QString op : {QStringLiteral("UPDATE"), QStringLiteral("INSERT")})
        Con().Executar(QStringLiteral("create trigger TG_RECUSA_%1 before %1 on TEMPOUSO when NEW.CODIGOEMPRESA = 13 "
                                      "begin select kiv_contar('%1'); select raise(abort, 'empresa recusada'); end")
                           .arg(op));
      return;
    }
    Con().Executar(QStringLiteral("create sequence KIV_RECUSA_UPDATE"));
    Con().Executar(QStringLiteral("create sequence KIV_RECUSA_INSERT"));
    Con().Executar(QStringLiteral(
        "create function TG_RECUSA_TEMPO() returns trigger language plpgsql as $$ begin if NEW.CODIGOEMPRESA = 13 "
        "then perform nextval('KIV_RECUSA_' || TG_OP); raise exception 'empresa recusada'; end if; return NEW; "
        "end $$"));
    Con().Executar(QStringLiteral("create trigger TG_RECUSA_TEMPO before insert or update on TEMPOUSO for each row "
                                  "execute function TG_RECUSA_TEMPO()"));
  }
  int Vezes(const QString &op) const {
    if (FTipo == SQLite)
      return int(GRecusas.count(op));
    TnResultadoSQL r = AbrirSQL(QStringLiteral("select last_value, is_called from KIV_RECUSA_%1").arg(op));
    return r->Fields(1)->AsBoolean() ? r->Fields(0)->AsInteger() : 0;
  }

private:
  TTipoCon FTipo;
};

// A commit that fails: a row inserted into TEMPOUSO leaves a foreign key
// checked only at the commit that nothing satisfies.
QStringList SqlCommitQueFalha(TTipoCon tipo) {
  QStringList s{QStringLiteral("create table KIV_PAI (ID integer primary key)"),
                QStringLiteral("create table KIV_FILHO (ID integer references KIV_PAI (ID) deferrable initially "
                               "deferred)")};
  if (tipo == SQLite)
    return s << QStringLiteral("create trigger TG_FALHA_COMMIT after insert on TEMPOUSO begin insert into KIV_FILHO "
                               "(ID) values (-1); end");
  return s << QStringLiteral("create function TG_FALHA_COMMIT() returns trigger language plpgsql as $$ begin insert "
                             "into KIV_FILHO (ID) values (-1); return NEW; end $$")
           << QStringLiteral("create trigger TG_FALHA_COMMIT after insert on TEMPOUSO for each row execute function "
                             "TG_FALHA_COMMIT()");
}

class GravacaoTempo : public ControlesTempoImpressao {
protected:
  void SetUp() override {
    ControlesTempoImpressao::SetUp();
    if (IsSkipped() || HasFailure())
      return;
    FPastaLog = std::make_unique<QTemporaryDir>();
    nDefinirPastaLogOperacao(FPastaLog->path());
  }
  void TearDown() override {
    // Nothing left for the service to store on its way out.
    if (TnGerenteTempo *g = GetGerenteTempo())
      for (int i = 0; i < g->GetTempoCount(); ++i)
        g->GetTempos(i).SetMilissegundos(0);
    FServico.reset();
    nLiberarMilissegundos();
    nDMDBXDataModel().LimparVariaveis();
    nDefinirPastaLogOperacao(QString());
    ControlesTempoImpressao::TearDown();
  }

  // The service started; its manager counts always, and saves only when
  // told to.
  TnGerenteTempo *Contando() {
    Iniciar();
    TnGerenteTempo *g = GetGerenteTempo();
    g->SetContagemAtiva(true);
    g->SetOpcaoControle(nctSempreAtiva);
    g->SetIntervaloGravacao(0);
    return g;
  }

  // An entry of the manager, made as counting makes it (a second on a data
  // module of the activity, the company selected), then given `ms` and
  // the start KInicio.
  static TnTempoGerente &Entrada(TnGerenteTempo *g, int empresa, int atividade, quint64 ms) {
    static qint64 relogio = 0;
    nDMDBXDataModel().SetExternalVar(QStringLiteral("gCodigoEmpresa"), QString::number(empresa));
    TnDM dm;
    dm.SetAtividade(atividade);
    nDefinirMilissegundos(relogio += 1000);
    g->SetDMAtivo(&dm);
    nDefinirMilissegundos(relogio += 1000);
    g->Contar();
    g->SetDMAtivo(nullptr);
    for (int i = 0; i < g->GetTempoCount(); ++i) {
      TnTempoGerente &t = g->GetTempos(i);
      if (t.CodigoEmpresa() == empresa && t.CodigoAtividade() == atividade) {
        t.SetMilissegundos(ms);
        t.SetInicio(KInicio);
        return t;
      }
    }
    throw EnErro(QStringLiteral("entrada não contada"));
  }

  // The manager's entries "company|activity|ms|start".
  static QStringList Entradas(TnGerenteTempo *g) {
    QStringList s;
    for (int i = 0; i < g->GetTempoCount(); ++i) {
      const TnTempoGerente &t = g->GetTempos(i);
      s << QStringLiteral("%1|%2|%3|%4")
               .arg(t.CodigoEmpresa())
               .arg(t.CodigoAtividade())
               .arg(t.Milissegundos())
               .arg(t.Inicio().toString(QStringLiteral("hh:mm:ss")));
    }
    return s;
  }

  static QString LogOperacao() {
    QFile f(nArquivoLogOperacao());
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  }

  std::unique_ptr<QTemporaryDir> FPastaLog;
};

} // namespace

// Seconds rounded halves to even, one row per company and activity with its
// distribution; under half a second keeps counting; no entries, no work.
TEST_P(GravacaoTempo, TempoContadoArredondadoPorEntrada) {
  TnGerenteTempo *g = Contando();
  TnRespostasRoteiro roteiro;
  const qint64 comandos = FServico->Conexao().ComandosExecutados();
  g->GravarAgora();
  EXPECT_EQ(FServico->Conexao().ComandosExecutados(), comandos) << "sem entradas, nem transação";

  Entrada(g, 10, 3, 1500);
  Entrada(g, 10, 4, 2500);
  Entrada(g, 11, 3, 400);
  Entrada(g, 12, 3, 3500);
  Entrada(g, 0, 3, 999);
  nDefinirRelogio(KAgora);
  g->GravarAgora();
  EXPECT_TRUE(roteiro.Perguntas().isEmpty());
  EXPECT_EQ(TempoUso(), (QStringList{QStringLiteral("2024-03-05|7|0|3|1|0|1|"),
                                     QStringLiteral("2024-03-05|7|10|3|1|1|2|"),
                                     QStringLiteral("2024-03-05|7|10|4|1|1|2|"),
                                     QStringLiteral("2024-03-05|7|12|3|1|1|4|")}));
  EXPECT_EQ(Entradas(g), (QStringList{QStringLiteral("10|3|0|10:00:00"), QStringLiteral("10|4|0|10:00:00"),
                                      QStringLiteral("11|3|400|09:30:15"), QStringLiteral("12|3|0|10:00:00"),
                                      QStringLiteral("0|3|0|10:00:00")}));

  // The next save adds to the counted rows; the kept 400 ms now make a second.
  g->GetTempos(0).SetMilissegundos(2600);
  g->GetTempos(2).SetMilissegundos(1100);
  g->GravarAgora();
  EXPECT_EQ(TempoUso(), (QStringList{QStringLiteral("2024-03-05|7|0|3|1|0|1|"),
                                     QStringLiteral("2024-03-05|7|10|3|1|1|5|"),
                                     QStringLiteral("2024-03-05|7|10|4|1|1|2|"),
                                     QStringLiteral("2024-03-05|7|11|3|1|1|1|"),
                                     QStringLiteral("2024-03-05|7|12|3|1|1|4|")}));
}

// The update reaches the day's counted (1) and edited (4) rows of the user,
// never a typed one (2), another day's or another user's.
TEST_P(GravacaoTempo, SomaNaLinhaContadaOuEditadaDoDia) {
  InserirTempoUso(KHoje, 7, 10, 3, 4, 100);
  InserirTempoUso(KHoje, 7, 10, 4, 2, 50);
  InserirTempoUso(KHoje.addDays(-1), 7, 10, 3, 1, 70);
  InserirTempoUso(KHoje, 8, 10, 3, 1, 80);
  TnGerenteTempo *g = Contando();
  Entrada(g, 10, 3, 2000);
  Entrada(g, 10, 4, 2000);
  g->GravarAgora();
  EXPECT_EQ(TempoUso(), (QStringList{QStringLiteral("2024-03-04|7|10|3|1|1|70|"),
                                     QStringLiteral("2024-03-05|7|10|3|4|1|102|"),
                                     QStringLiteral("2024-03-05|7|10|4|1|1|2|"),
                                     QStringLiteral("2024-03-05|7|10|4|2|1|50|"),
                                     QStringLiteral("2024-03-05|8|10|3|1|1|80|")}));
}

// Seconds that TEMPOUSO cannot hold are stored as 8 hours and noted in the
// operation log; the largest it holds is stored as it is.
TEST_P(GravacaoTempo, TempoAcimaDoLimiteGravaOitoHoras) {
  TnGerenteTempo *g = Contando();
  Entrada(g, 10, 3, quint64(1) << 62);
  Entrada(g, 10, 4, 2147483647000ull);
  Entrada(g, 10, 5, 2147483647500ull);
  g->GravarAgora();
  EXPECT_EQ(TempoUso(), (QStringList{QStringLiteral("2024-03-05|7|10|3|1|1|28800|"),
                                     QStringLiteral("2024-03-05|7|10|4|1|1|2147483647|"),
                                     QStringLiteral("2024-03-05|7|10|5|1|1|28800|")}));
  const QStringList linhas = LogOperacao().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  const QString texto = QStringLiteral("\tRegistro de tempo inválido encontrado, gravando com 8 horas. \\r\\nTempo do "
                                       "registro: %1\\r\\nData inicio do registro: 05/03/2024 09:30:15");
  ASSERT_EQ(linhas.size(), 2) << LogOperacao().toStdString();
  EXPECT_TRUE(linhas[0].endsWith(texto.arg(QStringLiteral("4611686018427388")))) << linhas[0].toStdString();
  EXPECT_TRUE(linhas[1].endsWith(texto.arg(QStringLiteral("2147483648")))) << linhas[1].toStdString();
  EXPECT_TRUE(linhas[0].contains(QStringLiteral("\tnloExcecao\t")));
}

// A row that refuses every write: six updates, the insert, six updates; one
// warning after the commit; the other entry is stored and both set back.
TEST_P(GravacaoTempo, EscritaRecusadaAvisadaDepoisDoCommit) {
  InserirTempoUso(KHoje, 7, 13, 3, 1, 60);
  TnGerenteTempo *g = Contando();
  TnRecusaContada recusa(Tipo(), FServico->Conexao());
  Entrada(g, 10, 3, 2000);
  Entrada(g, 13, 3, 2000);
  nDefinirRelogio(KAgora);
  TnRespostasRoteiro roteiro;
  roteiro.Responder(QStringLiteral("Ok"));
  g->GravarAgora();
  EXPECT_EQ(recusa.Vezes(QStringLiteral("UPDATE")), 12);
  EXPECT_EQ(recusa.Vezes(QStringLiteral("INSERT")), 1);
  if (Tipo() == SQLite)
    EXPECT_EQ(GRecusas, QStringList(6, QStringLiteral("UPDATE")) + QStringList{QStringLiteral("INSERT")} +
                            QStringList(6, QStringLiteral("UPDATE")));
  ASSERT_EQ(roteiro.Perguntas().size(), 1);
  const TnPerguntaDialogo &p = roteiro.Perguntas()[0];
  EXPECT_EQ(p.Tipo, mtWarning);
  EXPECT_EQ(p.Botoes, QStringList{QStringLiteral("Ok")});
  // The database's messages vary by kind (and run over lines).
  EXPECT_TRUE(p.Texto.startsWith(QStringLiteral("Problema na atualização do tempo de uso.\r\nCódigo empresa: 13\r\n"
                                                "Código atividade: 3\r\nErro na alteração: ")))
      << p.Texto.toStdString();
  EXPECT_EQ(p.Texto.count(QStringLiteral("\r\nErro na inserção: ")), 1) << p.Texto.toStdString();
  EXPECT_EQ(p.Texto.count(QStringLiteral("empresa recusada")), 2) << p.Texto.toStdString();
  EXPECT_TRUE(p.Texto.endsWith(QStringLiteral("\r\n")));
  EXPECT_EQ(TempoUso(), (QStringList{QStringLiteral("2024-03-05|7|10|3|1|1|2|"),
                                     QStringLiteral("2024-03-05|7|13|3|1|1|60|")}));
  EXPECT_EQ(Entradas(g), (QStringList{QStringLiteral("10|3|0|10:00:00"), QStringLiteral("13|3|0|10:00:00")}));
}

// A failed commit stores nothing, changes no entry and reaches the caller;
// the next save stores all. A handed list is rolled back alike.
TEST_P(GravacaoTempo, CommitQueFalhaNaoPerdeTempo) {
  TnGerenteTempo *g = Contando();
  for (const QString &sql : SqlCommitQueFalha(Tipo()))
    Con().Executar(sql);
  Entrada(g, 10, 3, 2000);
  Entrada(g, 11, 3, 3000);
  nDefinirRelogio(KAgora);
  const QStringList antes = Entradas(g);
  TnRespostasRoteiro roteiro;
  try {
    g->GravarAgora();
    ADD_FAILURE() << "o commit que falha não chegou a quem gravou";
  } catch (const EnErro &e) {
    EXPECT_TRUE(e.Mensagem().startsWith(KPrefixoTempo)) << e.Mensagem().toStdString();
  }
  EXPECT_TRUE(TempoUso().isEmpty());
  EXPECT_EQ(Entradas(g), antes);

  QJsonArray lista{QJsonObject{{QStringLiteral("Tempo"), 3000}, {QStringLiteral("Empresa"), 12}}};
  try {
    FServico->RegistrarTempos(lista);
    ADD_FAILURE() << "a lista foi dada como gravada";
  } catch (const EnErro &e) {
    EXPECT_TRUE(e.Mensagem().startsWith(KPrefixoTempo)) << e.Mensagem().toStdString();
  }
  EXPECT_TRUE(TempoUso().isEmpty());

  Con().Executar(nSqlApagarGatilho(Tipo(), QStringLiteral("TG_FALHA_COMMIT"), QStringLiteral("TEMPOUSO")));
  g->GravarAgora();
  EXPECT_EQ(TempoUso(), (QStringList{QStringLiteral("2024-03-05|7|10|3|1|1|2|"),
                                     QStringLiteral("2024-03-05|7|11|3|1|1|3|")}));
  EXPECT_EQ(Entradas(g), (QStringList{QStringLiteral("10|3|0|10:00:00"), QStringLiteral("11|3|0|10:00:00")}));
  EXPECT_TRUE(roteiro.Perguntas().isEmpty());
}

// Where one writer locks the database, a transaction of the program's
// connection puts the save off to the next one; elsewhere it is stored.
TEST_P(GravacaoTempo, TransacaoDoProgramaAdiaAGravacao) {
  TnGerenteTempo *g = Contando();
  Entrada(g, 10, 3, 2000);
  nDefinirRelogio(KAgora);
  Con().StartTransaction(1);
  Con().Executar(QStringLiteral("update CFGCONTAGEMTEMPO set STATUS = '1'"));
  g->GravarAgora();
  const bool adiada = Tipo() == SQLite;
  EXPECT_EQ(Entradas(g), QStringList{adiada ? QStringLiteral("10|3|2000|09:30:15") : QStringLiteral("10|3|0|10:00:00")});
  Con().RollBack(1);
  EXPECT_EQ(TempoUso().size(), adiada ? 0 : 1);
  g->GravarAgora();
  EXPECT_EQ(TempoUso(), QStringList{QStringLiteral("2024-03-05|7|10|3|1|1|2|")});
  EXPECT_EQ(Entradas(g), QStringList{QStringLiteral("10|3|0|10:00:00")});
}

// The service going stores what was counted, then leaves the manager
// without its events.
TEST_P(GravacaoTempo, ServicoQueSaiGravaOContado) {
  auto *existente = new TnGerenteTempo;
  SetGerenteTempo(existente);
  TnGerenteTempo *g = Contando();
  ASSERT_EQ(g, existente);
  Entrada(g, 10, 3, 3000);
  FServico.reset();
  EXPECT_EQ(TempoUso(), QStringList{QStringLiteral("2024-03-05|7|10|3|1|1|3|")});
  ASSERT_EQ(GetGerenteTempo(), existente);
  g->GetTempos(0).SetMilissegundos(5000);
  g->GravarAgora();
  EXPECT_EQ(TempoUso(), QStringList{QStringLiteral("2024-03-05|7|10|3|1|1|3|")}) << "sem serviço nada se grava";
  EXPECT_EQ(g->GetTempos(0).Milissegundos(), 5000u);
}

// Entries handed from outside: each checked, the invalid ones named by
// index and not written, the others given their activity and stored.
TEST_P(GravacaoTempo, RegistrarTemposConfereCadaElemento) {
  const quint32 h = nHash32(QStringLiteral("actTnKivDMTempoUso"));
  Mapear(QStringLiteral("ATIVIDADEOBJETO"), QStringLiteral("CODIGOATIVIDADE"), h, 12);
  Iniciar();
  IRegTempoImpressao *reg = FServico.get();
  QJsonArray lista{QJsonObject{{QStringLiteral("Tempo"), 3000}, {QStringLiteral("Classe"), QStringLiteral("TnKivDMTempoUso")},
                               {QStringLiteral("Empresa"), 10}},
                   QJsonObject{{QStringLiteral("Tempo"), 0}, {QStringLiteral("Classe"), QStringLiteral("X")},
                               {QStringLiteral("Empresa"), 1}},
                   QJsonObject{{QStringLiteral("Tempo"), 2500}, {QStringLiteral("Empresa"), 0}},
                   QJsonObject{{QStringLiteral("Tempo"), 400}, {QStringLiteral("Empresa"), 14}}};
  EXPECT_EQ(reg->RegistrarTempos(lista), (QJsonObject{{QStringLiteral("Result"), QStringLiteral("OK")}}));
  EXPECT_EQ(lista[0].toObject().value(QLatin1String("Atividade")).toInt(-1), 12);
  EXPECT_EQ(lista[2].toObject().value(QLatin1String("Atividade")).toInt(-1), 0);
  EXPECT_FALSE(lista[1].toObject().contains(QLatin1String("Atividade")));
  EXPECT_EQ(TempoUso(), (QStringList{QStringLiteral("2024-03-05|7|0|0|1|0|2|"),
                                     QStringLiteral("2024-03-05|7|10|12|1|1|3|")}));

  Con().Executar(QStringLiteral("delete from TEMPOUSO"));
  QJsonArray invalidos{
      QJsonObject{{QStringLiteral("Tempo"), -5000}, {QStringLiteral("Empresa"), 10}},
      QJsonObject{{QStringLiteral("Tempo"), 1000}, {QStringLiteral("Empresa"), QStringLiteral("x")}},
      QJsonObject{{QStringLiteral("Tempo"), QStringLiteral("abc")}, {QStringLiteral("Empresa"), 10}},
      QJsonObject{{QStringLiteral("Tempo"), 2000}, {QStringLiteral("Classe"), QStringLiteral("TnKivDMTempoUso")},
                  {QStringLiteral("Empresa"), 11}},
      QJsonObject{{QStringLiteral("Tempo"), 1000}, {QStringLiteral("Empresa"), 40000}},
      QJsonObject{{QStringLiteral("Tempo"), 1000}, {QStringLiteral("Empresa"), 1.5}},
      QJsonObject{{QStringLiteral("Tempo"), 1000}, {QStringLiteral("Empresa"), 1}, {QStringLiteral("Classe"), 5}},
      QJsonValue(7),
      QJsonObject{{QStringLiteral("Tempo"), 2147483647500.0}, {QStringLiteral("Empresa"), 1}},
      QJsonObject{{QStringLiteral("Empresa"), 1}}};
  const QJsonObject resposta = reg->RegistrarTempos(invalidos);
  EXPECT_FALSE(resposta.contains(QLatin1String("Result")));
  EXPECT_EQ(resposta.value(QLatin1String("Erro")).toString(),
            QStringLiteral("Elemento 0: \"Tempo\" deve ser um número não negativo.\r\n"
                           "Elemento 1: \"Empresa\" deve ser um número inteiro de 0 a 32767.\r\n"
                           "Elemento 2: \"Tempo\" deve ser um número não negativo.\r\n"
                           "Elemento 4: \"Empresa\" deve ser um número inteiro de 0 a 32767.\r\n"
                           "Elemento 5: \"Empresa\" deve ser um número inteiro de 0 a 32767.\r\n"
                           "Elemento 6: \"Classe\" deve ser um texto.\r\n"
                           "Elemento 7: não é um objeto.\r\n"
                           "Elemento 8: \"Tempo\" acima do máximo de 2147483647 segundos.\r\n"
                           "Elemento 9: \"Tempo\" deve ser um número não negativo."));
  EXPECT_EQ(TempoUso(), QStringList{QStringLiteral("2024-03-05|7|11|12|1|1|2|")});
  EXPECT_EQ(invalidos[3].toObject().value(QLatin1String("Atividade")).toInt(-1), 12);
  EXPECT_FALSE(invalidos[0].toObject().contains(QLatin1String("Atividade")));

  // An empty list: nothing to do.
  QJsonArray vazia;
  const qint64 comandos = FServico->Conexao().ComandosExecutados();
  EXPECT_EQ(reg->RegistrarTempos(vazia), (QJsonObject{{QStringLiteral("Result"), QStringLiteral("OK")}}));
  EXPECT_EQ(FServico->Conexao().ComandosExecutados(), comandos);
}

// A write refused in a handed list is told in the answer; the rest stays.
// With no row to add to, a refused insert is a failure even though the
// update after it runs: nothing was stored.
TEST_P(GravacaoTempo, RegistrarTemposComEscritaRecusada) {
  Iniciar();
  TnRecusaContada recusa(Tipo(), FServico->Conexao());
  QJsonArray lista{QJsonObject{{QStringLiteral("Tempo"), 2000}, {QStringLiteral("Empresa"), 13}},
                   QJsonObject{{QStringLiteral("Tempo"), 2000}, {QStringLiteral("Empresa"), 10}}};
  const QString erro = FServico->RegistrarTempos(lista).value(QLatin1String("Erro")).toString();
  EXPECT_TRUE(erro.startsWith(QStringLiteral("Código empresa: 13\r\nCódigo atividade: 0\r\nErro na inserção: ")))
      << erro.toStdString();
  EXPECT_TRUE(erro.contains(QStringLiteral("empresa recusada"))) << erro.toStdString();
  EXPECT_EQ(recusa.Vezes(QStringLiteral("INSERT")), 1);
  EXPECT_EQ(TempoUso(), QStringList{QStringLiteral("2024-03-05|7|10|0|1|1|2|")});
}

// The activity of an object: the running module's mapping, else what the
// manager passed in; for a class, the running module's row or the lowest
// module's.
TEST_P(GravacaoTempo, AtividadeDoObjeto) {
  TnGerenteTempo *g = Contando();
  const struct {
    TnDM *Dm;
    const char *Caso;
  } semMapa[] = {{FDono.get(), "sem mapeamento"}, {nullptr, "sem módulo"}};
  for (const auto &c : semMapa) {
    int atividade = 9;
    FServico->DoPegarAtividade(g, c.Dm, atividade);
    EXPECT_EQ(atividade, 9) << c.Caso;
  }
  Mapear(QStringLiteral("ATIVIDADEOBJETO"), QStringLiteral("CODIGOATIVIDADE"), FAcao->Hash(), 12);
  int atividade = 9;
  FServico->DoPegarAtividade(g, FDono.get(), atividade);
  EXPECT_EQ(atividade, 12);
  // Asked by the manager when the module becomes active.
  ASSERT_FALSE(FDono->AtivCarregada());
  g->SetDMAtivo(FDono.get());
  g->SetDMAtivo(nullptr);
  EXPECT_EQ(FDono->Atividade(), 12);
  // Another module's mapping is not this one's.
  DefinirModuloAtual(npmnWuk);
  atividade = 9;
  FServico->DoPegarAtividade(g, FDono.get(), atividade);
  EXPECT_EQ(atividade, 9);
  DefinirModuloAtual(npmnKiv);

  const quint32 h = nHash32(QStringLiteral("actTnKivDMTempoUso"));
  ASSERT_NE(FindActionByClassName(QStringLiteral("TnKivDMTempoUso")), nullptr);
  EXPECT_EQ(FindActionByClassName(QStringLiteral("TnKivDMTempoUso"))->Hash(), h);
  Con().Executar(QStringLiteral("insert into ATIVIDADEOBJETO (CODIGOMODULO, CODIGOOBJETO, CODIGOATIVIDADE) values "
                                "(0, :o, 4)"),
                 TnParams{{QStringLiteral("o"), qint64(h)}});
  Mapear(QStringLiteral("ATIVIDADEOBJETO"), QStringLiteral("CODIGOATIVIDADE"), h, 12);
  EXPECT_EQ(FServico->GetAtividadeObjeto(QStringLiteral("TnKivDMTempoUso")), 12);
  Con().Executar(QStringLiteral("delete from ATIVIDADEOBJETO where CODIGOMODULO = 5"));
  EXPECT_EQ(FServico->GetAtividadeObjeto(QStringLiteral("TnKivDMTempoUso")), 4);
  EXPECT_EQ(FServico->GetAtividadeObjeto(QStringLiteral("TnClasseQueNaoExiste")), 0);
  Con().Executar(QStringLiteral("delete from ATIVIDADEOBJETO"));
  EXPECT_EQ(FServico->GetAtividadeObjeto(QStringLiteral("TnKivDMTempoUso")), 0);
}

// A counted row is the time-use register's like any other: distribution of
// a client, its description edited and saved, it becomes origin 4.
TEST_P(GravacaoTempo, LinhaContadaEditavelNoRegistro) {
  Con().Executar(QStringLiteral("update CFGCONTAGEMTEMPO set STATUS = '1'"));
  TnGerenteTempo *g = Contando();
  Entrada(g, 10, 3, 2000);
  g->GravarAgora();
  TnDMTeste<TnKivDMTempoUso> r(QStringLiteral("TnKivDMTempoUso"));
  ASSERT_TRUE(r.DM);
  r.DS()->Open();
  ASSERT_TRUE(r.DS()->Locate(QStringLiteral("DATAUSO;CODIGOUSUARIO;CODIGOEMPRESA;CODIGOATIVIDADE;ORIGEMDADO"),
                             {KHoje, 7, 10, 3, 1}));
  EXPECT_EQ(r->nClientDataSetTIPOREGISTRO->AsString(), QStringLiteral("1"));
  r.DS()->Edit();
  r->nClientDataSetDESCRICAO->SetAsString(QStringLiteral("Conferência"));
  r.DS()->Post();
  EXPECT_EQ(TempoUso(), QStringList{QStringLiteral("2024-03-05|7|10|3|4|1|2|Conferência")});
  // And the next save adds to it.
  Entrada(g, 10, 3, 1000);
  g->GravarAgora();
  EXPECT_EQ(TempoUso(), QStringList{QStringLiteral("2024-03-05|7|10|3|4|1|3|Conferência")});
}

KIV_TESTE_BANCOS(GravacaoTempo);

// ---------------------------------------------------------------- menu and object code

TEST(ControlesTempoImpressaoMenu, UmaAcaoForaDosDireitos) {
  const struct {
    TnPerModulos Modulos;
    TnPerModulo Rodando;
    TnPerModulo Modulo;
    QString Caption, Categoria;
    int Indice;
    bool CriarMenu;
  } casos[] = {
      {{npmnKiv}, npmnKiv, npmnKiv, QStringLiteral("Custos de Tempo Uso e Impressão"),
       QStringLiteral("50 Configurações"), 40, true},
      {{npmnQev, npmnKiv}, npmnQev, npmnKiv, QStringLiteral("Custos de Tempo Uso e Impressão"),
       QStringLiteral("50 Configurações"), 40, true},
      {{}, npmnKiv, npmnKiv, QStringLiteral("Controle Automático de Tempo Uso"),
       QStringLiteral("05 Utilitários\\05 Tempo de Uso"), 5, false},
      {{npmnQev}, npmnQev, npmnQev, QStringLiteral("Controle Automático de Tempo Uso"),
       QStringLiteral("05 Utilitários\\05 Tempo de Uso"), 5, false},
      // Another module's objects listed from Kiv.
      {{npmnQev}, npmnKiv, npmnQev, QStringLiteral("Controle Automático de Tempo Uso"),
       QStringLiteral("05 Utilitários\\05 Tempo de Uso"), 5, false},
  };
  const TnClasseRegistrada *classe = nFindClass(KClasse);
  ASSERT_NE(classe, nullptr);
  EXPECT_EQ(classe->PegarTipoObjeto(), ntoProcesso);
  const bool contar = nConfig().ContarTempoUso();
  nConfig().SetContarTempoUso(false);
  SetGerenteTempo(nullptr);
  for (const auto &c : casos) {
    DefinirModuloAtual(c.Rodando);
    TnActionList lista;
    int executou = 0;
    classe->GerarPrincAction(&lista, [&](TnAction *) { ++executou; }, c.Modulos);
    ASSERT_EQ(lista.Count(), 1) << c.Caption.toStdString();
    TnAction *a = lista.Action(0);
    EXPECT_EQ(a->Name(), QStringLiteral("actTnKivDPControlesTempoImpressao"));
    EXPECT_EQ(a->Modulo(), c.Modulo);
    EXPECT_EQ(a->Caption(), c.Caption);
    EXPECT_EQ(a->Category(), c.Categoria);
    EXPECT_EQ(a->MenuIndex(), c.Indice);
    EXPECT_EQ(a->CriarMenu(), c.CriarMenu);
    EXPECT_FALSE(a->ControlaDireito());
    EXPECT_TRUE(a->VerificaSelecao().isEmpty());
    a->trigger();
    EXPECT_EQ(executou, 1);
  }
  DefinirModuloAtual(npmnKiv);
  // Counting off: no time manager is made.
  TnActionList sem;
  classe->GerarPrincAction(&sem, {}, {npmnKiv});
  EXPECT_EQ(GetGerenteTempo(), nullptr);
  // Counting on: the connection gets one (a list other than the main menu's
  // is not remembered).
  nConfig().SetContarTempoUso(true);
  TnActionList com;
  classe->GerarPrincAction(&com, {}, {npmnKiv});
  ASSERT_NE(GetGerenteTempo(), nullptr);
  TnGerenteTempo *g = GetGerenteTempo();
  classe->GerarPrincAction(&com, {}, {npmnKiv});
  EXPECT_EQ(GetGerenteTempo(), g) << "o gerente que já existe fica";
  EXPECT_EQ(g->ActionsModulos(), nullptr);
  SetGerenteTempo(nullptr);
  nConfig().SetContarTempoUso(contar);
}

TEST(ControlesTempoImpressaoMenu, CodigoDoObjetoPeloNomeDaArvore) {
  auto servico = std::make_unique<TnKivDPControlesTempoImpressao>();
  TnActionList menu;
  nFindClass(QStringLiteral("TnKivDMTempoUso"))->GerarPrincAction(&menu, {}, {npmnKiv});
  TnAction *tempoUso = menu.FindAction(QStringLiteral("actTnKivDMTempoUso"), npmnKiv);
  ASSERT_NE(tempoUso, nullptr);
  EXPECT_EQ(servico->nActionListGerarHash(servico->nActionList(), QStringLiteral("npmnKiv_actTnKivDMTempoUso")),
            tempoUso->Hash());
  EXPECT_EQ(servico->nActionList()->GerarHash(QStringLiteral("npmnQev_actTnKivDMTempoUso")), tempoUso->Hash());
}

} // namespace test_controles_tempo_impressao
