// The calculation of module appointments ("Calcular Apontamentos Módulos")
// and their generation for a month ("Gerar Apontamentos Módulos"), on SQLite
// and PostgreSQL, over the family's entries of March 2024: the calculation's
// parameters and configuration as the counter receives them, the fold of
// subdivisions into modules, the department check, the question about a
// month that has rows, the process transaction around the delete and the
// inserts, the failures that write nothing, and the menu actions.
#include "nAction_U.h"
#include "nCalculoApontamentoModulo_U.h"
#include "nClientDataSet_U.h"
#include "nConexaoBD_U.h"
#include "nDMConexao_U.h"
#include "nDataSet_U.h"
#include "nDialogos_U.h"
#include "nExcecoes_U.h"
#include "nField_U.h"
#include "nFraListaMensagem_U.h"
#include "nKivDMControleModulo_U.h"
#include "nKivDPCalculoApontamentoModulo_U.h"
#include "nKivDPGerarApontamentosModulos_U.h"
#include "nMensagens_U.h"
#include "nModulo_U.h"
#include "nQuery_U.h"
#include "nRegistro_U.h"
#include "nTesteBanco.h"
#include "nTesteDM.h"
#include "nTesteGatilho.h"
#include "nTesteMenu.h"
#include "npqPowerParam_U.h"

#include "nFrmPowerParam_U.h"

#include <QDate>
#include <QDateTime>
#include <QScopeGuard>
#include <functional>

// This file's names, apart from those of the other test files built with it.
namespace test_gerar_apontamentos_modulos {

namespace {

// Shorthand for the shared connection that every insert and update in these tests goes through.
TnConexaoBD &Con() { return nDMConexao().nSQLConnection(); }

const QString CALCULO = QStringLiteral("TnKivDPCalculoApontamentoModulo");
const QString GERAR = QStringLiteral("TnKivDPGerarApontamentosModulos");
// Registered name of the counter; TnTrocaContador replaces the registration under this name.
const QString CONTADOR = QStringLiteral("TnKivCalculoApontamentoModulo");

// The family's counter, replaced for a scope by one that records each
// creation and the values it was given, then counts with the real one (or
// lets the test change what it returns).
class TnContadorEspiao : public TnCalculoApontamentoModulo {
public:
  using TnCalculoApontamentoModulo::TnCalculoApontamentoModulo;
  // Records the parameters, then counts with a fresh instance of the saved real class, so results
  // match an ordinary run; Depois runs after the count and can change what the real counter wrote
  // into p.DataSet.
  QString Executar(const TnParamApontamentoModulo &p) override {
    Recebidos.append(p);
    TnPtrDM<TnCalculoApontamentoModulo> real(qobject_cast<TnCalculoApontamentoModulo *>(Real.Criar()));
    real->Inicializar();
    const QString modulos = real->Executar(p);
    if (Depois)
      Depois(p);
    return modulos;
  }
  // Static because the registered factory creates each spy with no link to the test; Criados is
  // raised in that factory, not in the constructor.
  static inline int Criados = 0;
  // One entry per Executar call, in call order, so a test running twice reads index 1 for the
  // second run.
  static inline QList<TnParamApontamentoModulo> Recebidos;
  // The saved real registration; Executar creates through it and the destructor of TnTrocaContador
  // re-registers it.
  static inline TnClasseRegistrada Real;
  static inline std::function<void(const TnParamApontamentoModulo &)> Depois;
};

// Scope guard that swaps the counter's registration for the spy and puts the real one back on
// destruction.
struct TnTrocaContador {
  TnTrocaContador() {
    // Counts, recorded parameters and the hook start empty for each scope.
    TnContadorEspiao::Criados = 0;
    TnContadorEspiao::Recebidos.clear();
    TnContadorEspiao::Depois = {};
    // The registration is copied before it is removed; the copy has no GerarPrincAction, and that
    // copy is what gets registered again later.
    TnContadorEspiao::Real = *nFindClass(CONTADOR);
    TnContadorEspiao::Real.GerarPrincAction = {};
    nUnRegisterClass(CONTADOR);
    TnClasseRegistrada espiao;
    espiao.Nome = CONTADOR;
    // Every creation by the counter's name now yields a spy and raises Criados.
    espiao.Criar = []() -> TnDM * {
      ++TnContadorEspiao::Criados;
      return new TnContadorEspiao(nullptr);
    };
    nRegisterClass(espiao);
  }
  // Restores the real class; Criados and Recebidos are left for reading until the next guard
  // resets them.
  ~TnTrocaContador() {
    nUnRegisterClass(CONTADOR);
    nRegisterClass(TnContadorEspiao::Real);
    TnContadorEspiao::Depois = {};
  }
};

// Message lines as "type|text"; a null list gives an empty list.
QStringList Linhas(TnFraListaMensagem *lista) {
  QStringList s;
  if (lista)
    for (const auto &l : lista->Linhas())
      s << QString::number(l.Tipo) + QLatin1Char('|') + l.Texto;
  return s;
}

// Rows of a dataset as their fields' texts joined by "|".
QStringList Linhas(TnDataSet *ds) {
  QStringList s;
  // Walks from the first row, leaving the cursor at the end of the dataset.
  for (ds->First(); !ds->Eof(); ds->Next()) {
    QStringList campos;
    for (int i = 0; i < ds->FieldCount(); ++i)
      campos << ds->Fields(i)->AsString();
    s << campos.join(QLatin1Char('|'));
  }
  return s;
}

// Upper-cased field names joined by ';', so a column can be looked for whatever its case.
QString Campos(TnDataSet *ds) {
  QStringList s;
  for (int i = 0; i < ds->FieldCount(); ++i)
    s << ds->Fields(i)->FieldName().toUpper();
  return s.join(QLatin1Char(';'));
}

// Every row of CONTROLEMODULO as "yyyy-mm-dd/company/module/typed/imported/automatic".
QStringList Apontamentos() {
  QStringList s;
  // Ordered by competence, company and module, so comparisons against fixed lists do not depend on
  // insert order.
  auto r = AbrirSQL(QStringLiteral("select COMPETCONTROLE, CODIGOEMPRESA, CODIGOMODULO, QTDADEDIGIT, QTDADEIMPORT, "
                                   "QTDADEAUTOM from CONTROLEMODULO order by 1, 2, 3"));
  for (r->First(); !r->Eof(); r->Next()) {
    QStringList c{r->Fields(0)->AsDate().toString(Qt::ISODate)};
    for (int i = 1; i < 6; ++i)
      c << r->Fields(i)->AsString();
    s << c.join(QLatin1Char('/'));
  }
  return s;
}

void Apontamento(const QDate &compet, int empresa, int modulo, int qtdade) {
  // The same quantity goes into the typed, imported and automatic columns.
  Con().Executar(QStringLiteral("insert into CONTROLEMODULO (COMPETCONTROLE, CODIGOEMPRESA, CODIGOMODULO, "
                                "QTDADEDIGIT, QTDADEIMPORT, QTDADEAUTOM) values (:c, :e, :m, :q, :q2, :q3)"),
                 QVariantList{compet, empresa, modulo, qtdade, qtdade, qtdade});
}

// The March rows the generation writes from IncluirMarco: subdivision 1 folds into module 2 (5
// typed), subdivisions 40 and 41 into module 5 (3+2 typed, 0+1 imported, 1+0 automatic), and
// subdivision 120 into module 14.
const QStringList KGerados{QStringLiteral("2024-03-01/10/2/5/0/0"), QStringLiteral("2024-03-01/10/5/5/1/1"),
                           QStringLiteral("2024-03-01/11/14/1/1/1")};

class ApontamentosModulos : public TnTesteBanco {
protected:
  bool ConverterEsquema() const override { return true; }

  void SetUp() override {
    TnTesteBanco::SetUp();
    // Stops before seeding when the database is skipped or setup already failed fatally.
    if (IsSkipped() || HasFatalFailure())
      return;
    // Configuration 1 counts subdivisions 1, 40, 41 and 120 without detailing establishments.
    Configuracao(1, "1;40;41;120", "0");
    for (int modulo : {2, 5, 14})
      Departamento(modulo, modulo);
    IncluirMarco();
  }

  static void Configuracao(int codigo, const char *subdivisoes, const char *detalharEstab) {
    Con().Executar(QStringLiteral("insert into CFGAPONTMODULO (CODIGOCFGAPONT, DESCRCFGAPONT, MODULOSUBDIVISAO, "
                                  "CONTARPARTDOBRADA, CONTARLCTOGER, CONSOLIDCONTACAIXA, DETALHARESTAB) values "
                                  "(:c, :d, :s, '0', '0', '0', :e)"),
                   QVariantList{codigo, QStringLiteral("Configuração %1").arg(codigo), QString::fromLatin1(subdivisoes),
                                QString::fromLatin1(detalharEstab)});
  }
  static void Departamento(int codigo, int modulo) {
    Con().Executar(QStringLiteral("insert into DEPARTAMENTOESCRIT (CODIGODPTOESCRIT, DESCRDPTOESCRIT, CODIGOMODULO) "
                                  "values (:c, :d, :m)"),
                   QVariantList{codigo, QStringLiteral("Departamento %1").arg(codigo), modulo});
  }
  // Origin 1 counts as typed, 2 as imported and 3 as automatic in the calculation's columns; each
  // call inserts the same entry vezes times, timed 9:00 on its date.
  static void Lcto(int empresa, int subdivisao, int origem, const QDate &data, int vezes = 1, int estab = 1) {
    for (int i = 0; i < vezes; ++i)
      Con().Executar(QStringLiteral("insert into LCTOMODULOFAMILIA (CODIGOEMPRESA, CODIGOESTAB, CODIGOUSUARIO, "
                                    "MODULOSUBDIVISAO, ORIGEMLCTO, DATALCTO, DATAHORADIGIT, PARTIDADOBRADA, "
                                    "LCTOGERENCIAL, CONSOLIDACAIXA) values (:e, :s, 1, :m, :o, :d, :h, '0', '0', '0')"),
                     QVariantList{empresa, estab, subdivisao, origem, data, QDateTime(data, QTime(9, 0))});
  }
  // The entries of March 2024 and one on each side of the month.
  static void IncluirMarco() {
    Lcto(10, 40, 1, QDate(2024, 3, 10), 3);
    Lcto(10, 40, 3, QDate(2024, 3, 10));
    Lcto(10, 41, 1, QDate(2024, 3, 10), 2);
    Lcto(10, 41, 2, QDate(2024, 3, 20));
    Lcto(10, 1, 1, QDate(2024, 3, 1), 5);
    for (int origem = 1; origem <= 3; ++origem)
      Lcto(11, 120, origem, QDate(2024, 3, 31));
    // The February 29 and April 1 entries lie outside March; CompetenciaEUltimoDiaDoMes counts the
    // February one.
    Lcto(10, 40, 1, QDate(2024, 2, 29));
    Lcto(10, 40, 1, QDate(2024, 4, 1));
  }

  // Fixes the period to March 2024 and company grouping; an empty origins text counts every
  // origin.
  static TnPtrTeste<TnKivDPCalculoApontamentoModulo> Calculo(const QString &cfg, const QString &origens = QString(),
                                                             const QString &detalhar = QStringLiteral("0")) {
    auto c = nCriarTeste<TnKivDPCalculoApontamentoModulo>(CALCULO);
    if (c) {
      TnpqPowerParam *p = c->npqPowerParam();
      p->Param(QStringLiteral("pDataIni"))->SetAsDate(QDate(2024, 3, 1));
      p->Param(QStringLiteral("pDataFim"))->SetAsDate(QDate(2024, 3, 31));
      p->SetValues(QStringLiteral("pQuebra"), QStringLiteral("1"));
      p->SetValues(QStringLiteral("pCodigoCfgApont"), cfg);
      p->SetValues(QStringLiteral("pDigitImport"), origens);
      p->SetValues(QStringLiteral("pDetalharEstab"), detalhar);
    }
    return c;
  }

  static TnPtrTeste<TnKivDPGerarApontamentosModulos> Gerar(const QString &compet = QStringLiteral("03/2024"),
                                                           const QString &cfg = QStringLiteral("1")) {
    // The generation takes only a competence and a configuration; the month's bounds are derived
    // from the competence.
    return nCriarProcessoTeste<TnKivDPGerarApontamentosModulos>(
        GERAR, {{QStringLiteral("pCompet"), compet}, {QStringLiteral("pCodigoCfgApont"), cfg}});
  }

  // Start of the "concluded" line, type 1; callers compare with startsWith because more text
  // follows it.
  static QString Concluida() { return QStringLiteral("1|") + TnFraListaMensagem::TextoConcluida(); }
};

} // namespace

// ---------------------------------------------------------------- calculation

TEST_P(ApontamentosModulos, CalculoSemConfiguracaoNaoCriaOContador) {
  TnTrocaContador espiao;
  // Configuration 99 does not exist.
  auto c = Calculo(QStringLiteral("99"));
  ASSERT_TRUE(c);
  try {
    c->ExecutarProcesso();
    ADD_FAILURE() << "sem exceção";
  } catch (const EnParam &) {
    ADD_FAILURE() << "EnParam";
  } catch (const EnErro &e) {
    EXPECT_EQ(e.Mensagem(), QStringLiteral("Configuração dos apontamentos não encontrada."));
  }
  // The missing configuration is found before any counter is created, and no module list is
  // written.
  EXPECT_EQ(TnContadorEspiao::Criados, 0);
  EXPECT_TRUE(c->npqPowerParam()->GetValues(QStringLiteral("rModulos")).isEmpty());
}

TEST_P(ApontamentosModulos, CalculoContaAsOrigensPedidas) {
  const struct {
    const char *Origens;
    QStringList Linhas;
    const char *Modulos;
  } casos[] = {
      {"", {"10|1|5|0|0", "10|40|3|0|1", "10|41|2|1|0", "11|120|1|1|1"}, "2;5;14"},
      {"2", {"10|41|0|1|0", "11|120|0|1|0"}, "5;14"},
      {"1;3", {"10|1|5|0|0", "10|40|3|0|1", "10|41|2|0|0", "11|120|1|0|1"}, "2;5;14"},
  };
  for (const auto &caso : casos) {
    SCOPED_TRACE(caso.Origens);
    auto c = Calculo(QStringLiteral("1"), QString::fromLatin1(caso.Origens));
    ASSERT_TRUE(c);
    c->ExecutarProcesso();
    EXPECT_EQ(Linhas(c->nClientDataSet()), caso.Linhas);
    EXPECT_EQ(c->npqPowerParam()->GetValues(QStringLiteral("rModulos")), QString::fromLatin1(caso.Modulos));
    // The dataset is the process's named result.
    EXPECT_EQ(c->Resultado(QStringLiteral("nClientDataSet")), c->nClientDataSet());
  }
}

TEST_P(ApontamentosModulos, CalculoDetalharEstabSobrepoeAConfiguracao) {
  // Configuration 2 details establishments, and the extra entry at establishment 2 splits company
  // 10's subdivision 40 into two rows, 5 against 4.
  Configuracao(2, "1;40;41;120", "1");
  Lcto(10, 40, 1, QDate(2024, 3, 12), 1, 2);
  const struct {
    const char *Cfg, *Detalhar;
    bool ComEstab;
  } casos[] = {{"2", "0", false}, {"2", "", true}, {"2", "x", false}, {"2", "1", true}, {"1", "", false}};
  for (const auto &caso : casos) {
    SCOPED_TRACE(std::string(caso.Cfg) + "/" + caso.Detalhar);
    auto c = Calculo(QString::fromLatin1(caso.Cfg), QString(), QString::fromLatin1(caso.Detalhar));
    ASSERT_TRUE(c);
    c->ExecutarProcesso();
    EXPECT_EQ(c->DetalharEstab(), caso.ComEstab);
    EXPECT_EQ(Campos(c->nClientDataSet()).contains(QStringLiteral("CODIGOESTAB")), caso.ComEstab);
    EXPECT_EQ(c->nClientDataSet()->RecordCount(), caso.ComEstab ? 5 : 4);
  }
}

TEST_P(ApontamentosModulos, CalculoReleAConfiguracaoACadaExecucao) {
  Configuracao(2, "40", "0");
  // Rows inserted with module 5 before 2; the dataset returns them ordered by module.
  Con().Executar(QStringLiteral("insert into CFGAPONTMODULODATA (CODIGOCFGAPONT, CODIGOMODULO, AVALIARDATA) values "
                                "(2, 5, 2), (2, 2, 1)"));
  Con().Executar(QStringLiteral("insert into CFGAPONTMODULODET (CODIGOCFGAPONT, MODULOSUBDIVISAO, CODIGOSERVICOESCRIT) "
                                "values (2, 40, 7)"));
  TnTrocaContador espiao;
  auto c = Calculo(QStringLiteral("1"));
  ASSERT_TRUE(c);
  c->ExecutarProcesso();
  // The first run uses configuration 1, which has no date or detail rows.
  EXPECT_EQ(c->nClientDataSet()->RecordCount(), 4);
  EXPECT_TRUE(c->curCfgApontData()->IsEmpty());
  EXPECT_TRUE(c->curCfgApontDet()->IsEmpty());

  // Changing the parameters on the same object makes the next run read configuration 2 afresh.
  c->npqPowerParam()->SetValues(QStringLiteral("pCodigoCfgApont"), QStringLiteral("2"));
  c->npqPowerParam()->SetValues(QStringLiteral("pCarregarServicoEscrit"), QStringLiteral("1"));
  c->ExecutarProcesso();
  EXPECT_EQ(Linhas(c->curCfgApont()).value(0).section(QLatin1Char('|'), 0, 0), QStringLiteral("40"));
  EXPECT_EQ(Linhas(c->curCfgApontData()), (QStringList{"2|1", "5|2"}));
  EXPECT_EQ(Linhas(c->curCfgApontDet()), QStringList{"40|7"});
  // The counter received configuration 2's rows and settings.
  ASSERT_EQ(TnContadorEspiao::Recebidos.size(), 2);
  const TnParamApontamentoModulo &p = TnContadorEspiao::Recebidos[1];
  EXPECT_EQ(p.ModuloSubDivisao, QStringLiteral("40"));
  EXPECT_EQ(p.CfgApontData, c->curCfgApontData());
  EXPECT_EQ(p.CfgApontDet, c->curCfgApontDet());
  EXPECT_TRUE(p.CarregarServicoEscrit);
  // Only subdivision 40 is counted, with service 7 appended because pCarregarServicoEscrit is "1",
  // and only module 5 is listed.
  EXPECT_EQ(Linhas(c->nClientDataSet()), QStringList{"10|40|3|0|1|7"});
  EXPECT_EQ(c->npqPowerParam()->GetValues(QStringLiteral("rModulos")), QStringLiteral("5"));
}

TEST_P(ApontamentosModulos, CalculoErroDoContadorPassaAdiante) {
  auto c = Calculo(QStringLiteral("1"));
  ASSERT_TRUE(c);
  c->ExecutarProcesso();
  // An inclusion text the counter refuses: its error reaches the caller,
  // the result of the last run stays.
  c->npqPowerParam()->SetValues(QStringLiteral("pInclusionEmpresa"), QStringLiteral("10) or (1=1"));
  EXPECT_THROW(c->ExecutarProcesso(), EnErro);
  // The failed run leaves the module list of the previous run in place.
  EXPECT_EQ(c->npqPowerParam()->GetValues(QStringLiteral("rModulos")), QStringLiteral("2;5;14"));
}

// ---------------------------------------------------------------- generation

TEST_P(ApontamentosModulos, GeraOMesVazio) {
  // A control-module data module opened empty before generation shows the three rows written
  // afterwards.
  TnDMTeste<TnKivDMControleModulo> aberto(QStringLiteral("TnKivDMControleModulo"));
  aberto->AbrirSemRegistros();
  TnTrocaContador espiao;
  auto g = Gerar();
  ASSERT_TRUE(g);
  TnRespostasRoteiro respostas; // nothing is asked
  g->ExecutarProcesso();
  EXPECT_EQ(Apontamentos(), KGerados);
  const QStringList linhas = Linhas(g->ListaMensagem());
  ASSERT_EQ(linhas.size(), 2);
  // Type 4 carries the count of rows written; the second line is the concluded line.
  EXPECT_EQ(linhas[0], QStringLiteral("4|3 Apontamentos gerados"));
  EXPECT_TRUE(linhas[1].startsWith(Concluida()));
  EXPECT_EQ(aberto.DS()->RecordCount(), 3);
  // Two subdivisions of one module for one company: one row with their sums.
  EXPECT_EQ(Linhas(g->nClientDataSet()), (QStringList{"10|2|5|0|0", "10|5|5|1|1", "11|14|1|1|1"}));

  // What the calculation received: the whole month, by company and
  // subdivision, without the establishment.
  ASSERT_EQ(TnContadorEspiao::Recebidos.size(), 1);
  const TnParamApontamentoModulo &p = TnContadorEspiao::Recebidos[0];
  EXPECT_EQ(p.DataInicial.date(), QDate(2024, 3, 1));
  EXPECT_EQ(p.DataFinal.date(), QDate(2024, 3, 31));
  // Quebra 1 groups by company, and establishment detail is off whatever the configuration says.
  EXPECT_EQ(p.Quebra, 1);
  EXPECT_FALSE(p.DetalharEstab);
}

TEST_P(ApontamentosModulos, CompetenciaEUltimoDiaDoMes) {
  // A configuration that details by establishment is overruled.
  Configuracao(2, "1;40;41;120", "1");
  TnTrocaContador espiao;
  // "02/2024" gives February 1 to 29 of the leap year; "15/02/2023" ignores the day and gives
  // February 1 to 28.
  for (const char *compet : {"02/2024", "15/02/2023"}) {
    auto g = Gerar(QString::fromLatin1(compet), QStringLiteral("2"));
    ASSERT_TRUE(g);
    g->ExecutarProcesso();
  }
  ASSERT_EQ(TnContadorEspiao::Recebidos.size(), 2);
  EXPECT_EQ(TnContadorEspiao::Recebidos[0].DataInicial.date(), QDate(2024, 2, 1));
  EXPECT_EQ(TnContadorEspiao::Recebidos[0].DataFinal.date(), QDate(2024, 2, 29));
  EXPECT_FALSE(TnContadorEspiao::Recebidos[0].DetalharEstab);
  EXPECT_EQ(TnContadorEspiao::Recebidos[1].DataInicial.date(), QDate(2023, 2, 1));
  EXPECT_EQ(TnContadorEspiao::Recebidos[1].DataFinal.date(), QDate(2023, 2, 28));
  // Only the February 29 entry is written, to module 5; 2023 has no entries and adds nothing.
  EXPECT_EQ(Apontamentos(), QStringList{QStringLiteral("2024-02-01/10/5/1/0/0")});
}

TEST_P(ApontamentosModulos, ModuloSemDepartamentoNadaGrava) {
  // Module 14 loses its department, and that check refuses the whole generation.
  Con().Executar(QStringLiteral("update DEPARTAMENTOESCRIT set CODIGOMODULO = null where CODIGOMODULO = 14"));
  auto g = Gerar();
  ASSERT_TRUE(g);
  TnRespostasRoteiro respostas;
  try {
    g->ExecutarProcesso();
    ADD_FAILURE() << "sem exceção";
  } catch (const EAbort &) {
    ADD_FAILURE() << "EAbort";
  } catch (const EnErro &e) {
    EXPECT_EQ(e.Mensagem(), nMsg(QStringLiteral("nKivSInfoCadastroModuloDepart")));
  }
  EXPECT_EQ(Linhas(g->ListaMensagem()),
            QStringList{QStringLiteral("0|Módulo ") + STR_nPerModulo(13) +
                        QStringLiteral(" não possuí relacionamento com departamento")});
  EXPECT_TRUE(Apontamentos().isEmpty());
}

TEST_P(ApontamentosModulos, MesComApontamentosPergunta) {
  // Rows for companies 10 and 12 in March, plus one April row that no March run touches.
  Apontamento(QDate(2024, 3, 1), 10, 2, 9);
  Apontamento(QDate(2024, 3, 1), 12, 6, 9);
  Apontamento(QDate(2024, 4, 1), 10, 2, 8);
  const QStringList antes = Apontamentos();
  {
    auto g = Gerar();
    ASSERT_TRUE(g);
    TnRespostasRoteiro respostas;
    // Answering "Não" keeps every row and reports 0 generated; "Não" is also the default button.
    respostas.Responder(QStringLiteral("Não"));
    g->ExecutarProcesso();
    ASSERT_EQ(respostas.Perguntas().size(), 1);
    const TnPerguntaDialogo &q = respostas.Perguntas()[0];
    EXPECT_EQ(q.Texto, QStringLiteral("Já existem apontamentos nesta competência. Deseja excluí-los e gerar novamente?"));
    EXPECT_EQ(q.Botoes[q.Padrao], QStringLiteral("Não"));
    EXPECT_EQ(Apontamentos(), antes);
    const QStringList linhas = Linhas(g->ListaMensagem());
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_EQ(linhas[0], QStringLiteral("4|0 Apontamentos gerados"));
    EXPECT_TRUE(linhas[1].startsWith(Concluida()));
  }
  {
    // A configuration that counts nothing in March: "Sim" keeps the rows.
    Configuracao(3, "60", "0");
    auto g = Gerar(QStringLiteral("03/2024"), QStringLiteral("3"));
    ASSERT_TRUE(g);
    TnRespostasRoteiro respostas;
    respostas.Responder(QStringLiteral("Sim"));
    EXPECT_THROW(g->ExecutarProcesso(), EAbort);
    EXPECT_EQ(Linhas(g->ListaMensagem()),
              QStringList{QStringLiteral("4|") + nMsg(QStringLiteral("nKivSCompetSemDados"))});
    EXPECT_EQ(Apontamentos(), antes);
  }
  {
    auto g = Gerar();
    ASSERT_TRUE(g);
    TnRespostasRoteiro respostas;
    respostas.Responder(QStringLiteral("Sim"));
    g->ExecutarProcesso();
    // After "Sim" March holds exactly the new rows; company 12's row and the old quantity 9 are
    // gone while April's row stays.
    EXPECT_EQ(Apontamentos(), KGerados + QStringList{QStringLiteral("2024-04-01/10/2/8/8/8")});
    EXPECT_EQ(Linhas(g->ListaMensagem()).value(0), QStringLiteral("4|3 Apontamentos gerados"));
  }
}

TEST_P(ApontamentosModulos, InsercaoRecusadaMantemOMes) {
  Apontamento(QDate(2024, 3, 1), 10, 2, 9);
  const QStringList antes = Apontamentos();
  // Trigger that refuses inserts for company 11, built for the current database type; company 10's
  // rows go in before company 11's.
  for (const QString &sql : nSqlGatilhoRecusa(Tipo(), QStringLiteral("TG_RECUSA_APONT"), QStringLiteral("insert"),
                                              QStringLiteral("CONTROLEMODULO"), QStringLiteral("NEW.CODIGOEMPRESA = 11"),
                                              QStringLiteral("Empresa bloqueada")))
    Con().Executar(sql);
  auto g = Gerar();
  ASSERT_TRUE(g);
  TnRespostasRoteiro respostas;
  respostas.Responder(QStringLiteral("Sim"));
  try {
    g->ExecutarProcesso();
    ADD_FAILURE() << "sem exceção";
  } catch (const EnErro &e) {
    EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("Empresa bloqueada"))) << e.Mensagem().toStdString();
  }
  // The refused insert leaves the month as it was before the run, its existing row included, and
  // no count message is written.
  EXPECT_EQ(Apontamentos(), antes);
  EXPECT_FALSE(Linhas(g->ListaMensagem()).join(QString()).contains(QStringLiteral("Apontamentos gerados")));
}

TEST_P(ApontamentosModulos, MesVazioSemLancamentos) {
  Configuracao(3, "60", "0");
  auto g = Gerar(QStringLiteral("03/2024"), QStringLiteral("3"));
  ASSERT_TRUE(g);
  TnRespostasRoteiro respostas;
  // With no existing rows nothing is asked, and an empty result ends normally with 0 generated,
  // unlike MesComApontamentosPergunta, where it aborts.
  g->ExecutarProcesso();
  EXPECT_TRUE(respostas.Perguntas().isEmpty());
  const QStringList linhas = Linhas(g->ListaMensagem());
  ASSERT_EQ(linhas.size(), 2);
  EXPECT_EQ(linhas[0], QStringLiteral("4|0 Apontamentos gerados"));
  EXPECT_TRUE(linhas[1].startsWith(Concluida()));
  EXPECT_TRUE(Apontamentos().isEmpty());
}

TEST_P(ApontamentosModulos, ErrosDoCalculoNadaGravam) {
  {
    // The configuration is missing: the calculation's message, nothing else.
    auto g = Gerar(QStringLiteral("03/2024"), QStringLiteral("99"));
    ASSERT_TRUE(g);
    TnRespostasRoteiro respostas;
    // The calculation's error does not escape the generation; it becomes the only message line, of
    // type 0.
    g->ExecutarProcesso();
    EXPECT_EQ(Linhas(g->ListaMensagem()),
              QStringList{QStringLiteral("0|Configuração dos apontamentos não encontrada.")});
  }
  {
    // A subdivision outside the blocks in the calculation's rows.
    TnTrocaContador espiao;
    // Adds company 12 with subdivision 140 after the real count; 140 is outside configuration 1's
    // subdivisions and the generation rejects it by name.
    TnContadorEspiao::Depois = [](const TnParamApontamentoModulo &p) {
      p.DataSet->AppendRow(TnRegistro{12, 140, 1, 0, 0});
    };
    auto g = Gerar();
    ASSERT_TRUE(g);
    TnRespostasRoteiro respostas;
    g->ExecutarProcesso();
    const QStringList linhas = Linhas(g->ListaMensagem());
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_TRUE(linhas[0].startsWith(QStringLiteral("0|Subdivisão de módulo 140 "))) << linhas[0].toStdString();
  }
  {
    // The calculation is not registered.
    TnClasseRegistrada copia = *nFindClass(CALCULO);
    // As in TnTrocaContador, the saved copy has no GerarPrincAction.
    copia.GerarPrincAction = {};
    ASSERT_TRUE(nUnRegisterClass(CALCULO));
    // Re-registers the calculation even when an assertion below returns early.
    const auto devolver = qScopeGuard([&] { nRegisterClass(copia); });
    auto g = Gerar();
    ASSERT_TRUE(g);
    TnRespostasRoteiro respostas;
    g->ExecutarProcesso();
    const QStringList linhas = Linhas(g->ListaMensagem());
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_TRUE(linhas[0].startsWith(QStringLiteral("0|")));
    // The missing class is reported in a single type 0 line that names it.
    EXPECT_TRUE(linhas[0].contains(CALCULO));
  }
  // None of the three failures wrote a row.
  EXPECT_TRUE(Apontamentos().isEmpty());
}

KIV_TESTE_BANCOS(ApontamentosModulos);

// ---------------------------------------------------------------- menus and form

TEST(ApontamentosModulosMenu, AcoesDoCalculoEDaGeracao) {
  const QString custos = QStringLiteral("02 Movimentos\\25 Custos e Produtividade");
  // The calculation action is checked for each of the three modules: present with its own module,
  // absent with npmnBux, no menu entry and no rights control.
  for (TnPerModulo m : {npmnWix, npmnQev, npmnKiv})
    nConferirAcaoMenu({.Classe = CALCULO,
                       .Tipo = ntoProcesso,
                       .Caption = QStringLiteral("Calculo Apontamentos Módulos"),
                       .Categoria = custos,
                       .CriarMenu = false,
                       .ControlaDireito = false,
                       .Modulo = m,
                       .Com = {m},
                       .Sem = {npmnBux}});
  // The generation's action differs by module: for npmnKiv it has a menu entry at index 60 and an
  // HTTP entry; for npmnQev it sits under the register category at index 25 with no menu or HTTP
  // entry.
  nConferirAcaoMenu({.Classe = GERAR,
                     .Tipo = ntoProcesso,
                     .Caption = QStringLiteral("Gerar Apontamentos Módulos"),
                     .Categoria = QStringLiteral("20 Movimentos\\50 Custos e Produtividade"),
                     .Indice = 60,
                     .Atalho = scShift + scCtrl + 'G',
                     .Imagem = 180,
                     .Modulo = npmnKiv,
                     .Com = {npmnKiv},
                     .Sem = {npmnWix},
                     .CriarHTTP = true});
  nConferirAcaoMenu({.Classe = GERAR,
                     .Tipo = ntoProcesso,
                     .Caption = QStringLiteral("Gerar Apontamentos Módulos"),
                     .Categoria = QStringLiteral("01 Cadastros\\25 Custos e Produtividade"),
                     .Indice = 25,
                     .Atalho = scShift + scCtrl + 'G',
                     .Imagem = 180,
                     .CriarMenu = false,
                     .Modulo = npmnQev,
                     .Com = {npmnQev},
                     .Sem = {npmnWix},
                     .CriarHTTP = false});
}

namespace {
// The form test runs with the same setup as the database suite.
class FormsApontamentosModulos : public ApontamentosModulos {};
} // namespace

TEST_P(FormsApontamentosModulos, GeracaoAbreComSeusParametros) {
  auto form = nAbrirFormTeste<TnFrmPowerParam>(GERAR);
  ASSERT_TRUE(form);
  EXPECT_TRUE(form->EdFindFieldControl(QStringLiteral("pCompet")));
  EXPECT_TRUE(form->EdFindFieldControl(QStringLiteral("pCodigoCfgApont")));
  // The form's data module is the generation process, whose message list has the single caption
  // "Mensagem".
  auto *dm = qobject_cast<TnKivDPGerarApontamentosModulos *>(form->DM());
  ASSERT_TRUE(dm);
  ASSERT_TRUE(dm->ListaMensagem());
  EXPECT_EQ(dm->ListaMensagem()->Captions(), QStringList{QStringLiteral("Mensagem")});
}

// The form test runs with each database, like the suite it derives from.
KIV_TESTE_BANCOS(FormsApontamentosModulos);

} // namespace test_gerar_apontamentos_modulos
