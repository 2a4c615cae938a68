// The time and printing log service, on SQLite and PostgreSQL: which prints
// are logged and how (pages per company, sums on the same key, invalid
// company codes, form types from the report, its object and character
// mode, the activity of the object), a failed log and the user's own
// transaction, the designer's lists, the object code, the set-up of the time
// manager from the configuration and its life beside a second instance, and
// the menu action.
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
#include "nKivDPControlesTempoImpressao_U.h"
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

namespace {

const QString KClasse = QStringLiteral("TnKivDPControlesTempoImpressao");
const QString KPrefixo = QStringLiteral("Problema na gravação do log de impressão\r\n");
const QDate KHoje(2024, 3, 5);
const int KUsuario = 7;

TnConexaoBD &Con() { return nDMConexao().nSQLConnection(); }

// The printing log, one row per line: date, company, user, report, form
// type, description, activity, pages, prints.
QStringList Log() {
  QStringList s;
  TnResultadoSQL r = AbrirSQL(QStringLiteral(
      "select DATAIMPRESSAO, CODIGOEMPRESA, CODIGOUSUARIO, NOMERELAT, CODIGOTIPOFORM, DESCRRELAT, CODIGOATIVIDADE, "
      "QTDEPAGINA, NUMEROVEZIMPRESSO from IMPRESSAORELAT order by CODIGOEMPRESA, NOMERELAT, CODIGOTIPOFORM"));
  for (r->First(); !r->Eof(); r->Next()) {
    QStringList campos{r->Fields(0)->AsDate().toString(Qt::ISODate)};
    for (int i = 1; i < r->FieldCount(); ++i)
      campos << r->Fields(i)->AsString();
    s << campos.join(QLatin1Char('|'));
  }
  return s;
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
