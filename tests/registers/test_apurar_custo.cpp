// The two cost computations, driven by a scriptable report registered under
// the report's name for the test (the parts it prints for each "PCOMPET",
// its messages, what it was given): the report run once per month with the
// pairs in order; one row per company and month, replacing the period's rows
// of the chosen companies; companies absent or not chosen, lines out of
// place and companies without totals left out; a failure anywhere rolls
// the whole run back, also as a job (exit 1); a refused company text, a
// start after the end and a missing report change nothing; the menu
// entries; on SQLite and PostgreSQL.
#include "nDMPowerParam_U.h"
#include "nDMRelatorio_U.h"
#include "nDataSet_U.h"
#include "nExcecoes_U.h"
#include "nField_U.h"
#include "nFraListaMensagem_U.h"
#include "nFraProgresso_U.h"
#include "nKivApurarCusto_U.h"
#include "nQuery_U.h"
#include "nRegistro_U.h"
#include "nTesteDM.h"
#include "nTesteEscritorio.h"
#include "nTesteJob.h"
#include "nTesteMenu.h"
#include "npqPowerParam_U.h"
#include "nTesteImpressao.h"
#include <QDate>
#include <QMap>
#include <functional>
#include <optional>

// This file's names, apart from those of the other test files built with it.
namespace test_apurar_custo {

namespace {

// Class names of the two processes built by nCriarProcessoTeste, then the two report names the
// fake takes over.
const QString TEMPO = QStringLiteral("TnKivDPApurarCusto");
const QString MODULO = QStringLiteral("TnKivDPApurarCustoModulo");
const QString REL_TEMPO = QStringLiteral("nKivRRAnaliseCustoTempo");
const QString REL_MODULO = QStringLiteral("nKivRRTabelaCustos");

using TnTextos = QList<QPair<QString, QString>>;

// What the fake report prints and what it was given.
struct TnRoteiro {
  // The parts of every month, unless the month ("MM/yyyy") has its own.
  QList<TnParteRelatorio> Partes;
  // For a month listed here, these parts replace Partes entirely; they are not added to it.
  QMap<QString, QList<TnParteRelatorio>> PorMes;
  // Texts sent through Msg after the parts of that month; a month with no entry sends none.
  QMap<QString, QStringList> Mensagens;
  // Called in each run after the month is recorded and before anything is printed, so a test can
  // look at the process mid-run.
  std::function<void()> AoExecutar;
  // The months it ran for and the values it was given, in order.
  QStringList Competencias;
  // Competencias and Pares grow across every run and are cleared only when a new TnRelatorioFalso
  // resets the script.
  TnTextos Pares;
};
// One script shared by every fake instance, since the process creates its reports itself;
// TnRelatorioFalso puts it back to defaults.
TnRoteiro &Roteiro() {
  static TnRoteiro r;
  return r;
}

// Every parameter the process sets must exist on the fake; they are added in this order, and
// PCOMPET is added separately.
const char *const KParametros[] = {"REPORTFOR",    "PTIPO",         "PQUEBRATOTDPTO", "PQUEBRA",
                                   "PDEMONSTRAR",  "PQUEBRARLINHATITULO", "PCODIGOEMPRESA", "PRATEIOHORAS",
                                   "PDIGITIMPORT", "PCOMPLEXIDADE", "PORDENAR"};

// Report that prints whatever the script holds for the month in PCOMPET and records the parameters
// it is given.
class TnKivRRCustoFalso : public TnDMRelatorio {
public:
  TnKivRRCustoFalso() {
    npqPowerParam()->SetCaption(QStringLiteral("Custos (teste)"));
    for (const char *p : KParametros)
      npqPowerParam()->Add(QString::fromLatin1(p));
    // PCOMPET gets the month-year dictionary, and Executar reads it back as a date.
    npqPowerParam()->Add(QStringLiteral("PCOMPET")).SetDicionario(QStringLiteral("DICDATAMESANO"));
    // Set only after every Add, so changes raised while the parameters are being built are not
    // recorded in Pares.
    FPronto = true;
  }
  static TnTipoObjeto PegarTipoObjeto() { return ntoRelatorio; }
  void Executar() override {
    TnDMRelatorio::Executar();
    TnRoteiro &r = Roteiro();
    // The month key comes from the date's month and year, e.g. QDate(2020, 3, 1) gives "03/2020".
    const QString mes = npqPowerParam()->Param(QStringLiteral("PCOMPET"))->GetAsDate().toString(QStringLiteral("MM/yyyy"));
    r.Competencias << mes;
    if (r.AoExecutar)
      r.AoExecutar();
    // Parts are printed before messages; a month's own list wins over the default Partes.
    for (const TnParteRelatorio &p : r.PorMes.contains(mes) ? r.PorMes.value(mes) : r.Partes)
      Imprimir(p);
    for (const QString &m : r.Mensagens.value(mes))
      Msg(m);
  }

protected:
  void npqPowerParamParamChange(TnpqParamItem *item) override {
    TnDMRelatorio::npqPowerParamParamChange(item);
    // Records alias and text of each change once FPronto is set; a null item is ignored.
    if (FPronto && item)
      Roteiro().Pares.append({item->Alias(), item->GetAsString()});
  }

private:
  bool FPronto = false;
};

// The fake in place of whatever is registered under both names, for a scope.
class TnRelatorioFalso {
public:
  // Saves whatever is registered under each name, unregisters it, and registers the fake under
  // that name.
  TnRelatorioFalso() {
    Roteiro() = TnRoteiro();
    for (const QString &nome : {REL_TEMPO, REL_MODULO}) {
      if (const TnClasseRegistrada *c = nFindClass(nome)) {
        FAnteriores << *c;
        nUnRegisterClass(nome);
      }
      nRegisterClass(nClasse<TnKivRRCustoFalso>(nome));
    }
  }
  // The fakes are unregistered first, so the names are free when the saved classes are registered
  // again.
  ~TnRelatorioFalso() {
    for (const QString &nome : {REL_TEMPO, REL_MODULO})
      nUnRegisterClass(nome);
    for (const TnClasseRegistrada &c : std::as_const(FAnteriores))
      nRegisterClass(c);
  }
  // Not copyable, since each copy's destructor would repeat the restore.
  TnRelatorioFalso(const TnRelatorioFalso &) = delete;
  TnRelatorioFalso &operator=(const TnRelatorioFalso &) = delete;

private:
  QList<TnClasseRegistrada> FAnteriores;
};

// A part with only RD01 set; the tests give it "code - name" texts such as "0001 - ALFA".
TnParteRelatorio LinhaEmpresa(const QString &rd01) { return {8, {{QStringLiteral("RD01"), rd01}}, {}}; }
// By the expectations, RD84 "01:30" is stored as TEMPOUSO 5400 (90 minutes in seconds), and RD81
// "1.234,56" and RD82 "1.358,02" as CUSTOFIXO 1234.56 and CUSTOFIXOMARGEM 1358.02.
TnParteRelatorio Total(const QString &tempo, const QString &v1, const QString &v2) {
  return {16,
          {{QStringLiteral("RD83"), QStringLiteral("Total: ")},
           {QStringLiteral("RD84"), tempo},
           {QStringLiteral("RD81"), v1},
           {QStringLiteral("RD82"), v2}},
          {}};
}
// A part that carries named objects instead of fields; the twin's report is built from these.
TnParteRelatorio Objetos(int tipo, const TnTextos &objetos) { return {tipo, {}, objetos}; }

// The parts of the twin's report for one company.
QList<TnParteRelatorio> BlocoModulo(const QString &empresa, const QString &mes, const QString &tempo,
                                    const QString &paginas, const QString &fixo, const QString &total) {
  // The month appears only in this title text; a bad month there, like "13/2020", makes the twin's
  // run fail.
  const QString titulo = QStringLiteral("Custos por Apontamentos - Período: ") + mes;
  return {Objetos(8, {{QStringLiteral("fixovariavel"), QStringLiteral("Empresa: ") + empresa}}),
          Objetos(17, {{QStringLiteral("D91"), QStringLiteral("Tempo de Uso")},
                       {QStringLiteral("título"), titulo},
                       {QStringLiteral("D92"), tempo}}),
          Objetos(17, {{QStringLiteral("D91"), QStringLiteral("Impressão Relatório - Quantidade Páginas")},
                       {QStringLiteral("título"), titulo},
                       {QStringLiteral("D92"), paginas}}),
          Objetos(22, {{QStringLiteral("Departamento"), QStringLiteral("Contábil")},
                       {QStringLiteral("CustoDpto"), QStringLiteral("123,00")}}),
          Objetos(22, {{QStringLiteral("Departamento"), QStringLiteral("Total Custos Fixos da Empresa")},
                       {QStringLiteral("CustoDpto"), fixo}}),
          Objetos(23, {{QStringLiteral("Departamento"), QStringLiteral("Total Custos Fixos/Variáveis")},
                       {QStringLiteral("CustoDpto"), total}})};
}

// Both queries order by company and date, so the expected lists can be compared in order.
const QString SQL_TEMPO = QStringLiteral(
    "select CODIGOEMPRESA, DATAUSO, TEMPOUSO, CUSTOFIXO, CUSTOFIXOMARGEM from TOTALCUSTO order by 1, 2");
const QString SQL_MODULO = QStringLiteral("select CODIGOEMPRESA, DATAUSO, TEMPOUSO, CUSTOTOTAL, CUSTOFIXO, "
                                          "QTDEIMPRESSAO from TOTALCUSTOAPONT order by 1, 2");

class ApurarCusto : public TnTesteEscritorio {
protected:
  ApurarCusto() : TnTesteEscritorio(1) {}
  void SetUp() override {
    TnTesteEscritorio::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    Empresa(1, QStringLiteral("ALFA"));
    Empresa(2, QStringLiteral("BETA"));
    Empresa(5, QStringLiteral("X"));
  }

  static TnPtrTeste<TnKivApurarCusto> Processo(const QString &classe, const TnValoresTeste &valores) {
    return nCriarProcessoTeste<TnKivApurarCusto>(classe, valores);
  }
  // The texts are passed as typed; pRateioHoras is fixed at "2" and reaches the report as
  // PRATEIOHORAS "2".
  static TnValoresTeste Tempo(const char *inicio, const char *fim, const char *empresas) {
    return {{QStringLiteral("pDataInicial"), QString::fromLatin1(inicio)},
            {QStringLiteral("pDataFinal"), QString::fromLatin1(fim)},
            {QStringLiteral("pCodigoEmpresa"), QString::fromLatin1(empresas)},
            {QStringLiteral("pRateioHoras"), QStringLiteral("2")}};
  }
  // CUSTOFIXO and CUSTOFIXOMARGEM are always 9, so rows the process leaves alone read "9.00/9.00"
  // and stand apart from rewritten ones.
  static void LinhaTempo(int empresa, const QDate &mes, int tempo) {
    Con().Executar(QStringLiteral("insert into TOTALCUSTO (CODIGOEMPRESA, DATAUSO, TEMPOUSO, CUSTOFIXO, "
                                  "CUSTOFIXOMARGEM) values (:e, :d, :t, 9, 9)"),
                   QVariantList{empresa, mes, tempo});
  }
  // Each row becomes its field texts joined by '/', so a date adds its own slashes, as in
  // "1/01/02/2020/5400/1234.56/1358.02".
  static QStringList Ler(const QString &sql) {
    QStringList l;
    auto r = AbrirSQL(sql);
    for (r->First(); !r->Eof(); r->Next()) {
      QStringList c;
      for (int i = 0; i < r->FieldCount(); ++i)
        c << r->Fields(i)->AsString();
      l << c.join(QLatin1Char('/'));
    }
    return l;
  }
  // Each message becomes "type|text", with the type as an int, in the order TodasMensagens gives.
  static QStringList Mensagens(TnKivApurarCusto *p) {
    QStringList l;
    for (const TnLinhaMensagem &m : p->TodasMensagens())
      l << QString::number(int(m.Tipo)) + QLatin1Char('|') + m.Texto;
    return l;
  }
  // The run's error (none: empty).
  static QString Erro(TnKivApurarCusto *p) {
    try {
      p->ExecutarProcesso();
    } catch (const EnErro &e) {
      // An error without text becomes "?", so a failure can never be confused with the empty
      // result of a run that succeeded.
      return e.Mensagem().isEmpty() ? QStringLiteral("?") : e.Mensagem();
    }
    return QString();
  }
  // As a member, it is built after the base fixture and before SetUp, so the fake is in place for
  // the whole test and is undone when the fixture is destroyed.
  TnRelatorioFalso FFalso;
};

// Companies 1 and 2, each header followed by its own total line with the same values.
QList<TnParteRelatorio> DuasEmpresas() {
  return {LinhaEmpresa(QStringLiteral("0001 - ALFA")),
          Total(QStringLiteral("01:30"), QStringLiteral("1.234,56"), QStringLiteral("1.358,02")),
          LinhaEmpresa(QStringLiteral("0002 - BETA")),
          Total(QStringLiteral("01:30"), QStringLiteral("1.234,56"), QStringLiteral("1.358,02"))};
}

} // namespace

TEST_P(ApurarCusto, TresMesesDuasEmpresasPelaOrdemDoRelatorio) {
  TnRoteiro &r = Roteiro();
  r.Partes = DuasEmpresas();
  // A company the report prints and EMPRESA lacks is not written.
  r.Partes << LinhaEmpresa(QStringLiteral("0003 - GAMA"))
           << Total(QStringLiteral("02:00"), QStringLiteral("1,00"), QStringLiteral("2,00"));
  r.Mensagens.insert(QStringLiteral("01/2020"), {QStringLiteral("Empresas: 2")});
  r.Mensagens.insert(QStringLiteral("03/2020"), {QStringLiteral("a"), QStringLiteral("b")});
  // "1..3" is a range of codes; code 3 (GAMA) has no EMPRESA row.
  auto p = Processo(TEMPO, Tempo("01/2020", "03/2020", "1..3"));
  ASSERT_TRUE(p);
  QList<int> maximos;
  // Captures p by reference and reads the progress maximum during each month's run; -1 would mean
  // no progress object existed then.
  r.AoExecutar = [&] { maximos << (p->Progresso() ? p->Progresso()->MaximoTotal() : -1); };
  p->ExecutarProcesso();

  EXPECT_EQ(r.Competencias, (QStringList{"01/2020", "02/2020", "03/2020"}));
  // Three months from 01/2020 to 03/2020 give a maximum of 3 in every run.
  EXPECT_EQ(maximos, (QList<int>{3, 3, 3}));
  const TnTextos pares{{"REPORTFOR", "1"},           {"PTIPO", "2"},           {"PQUEBRATOTDPTO", "1"},
                       {"PQUEBRARLINHATITULO", "0"}, {"PCODIGOEMPRESA", "1..3"}, {"PRATEIOHORAS", "2"},
                       {"PORDENAR", "1"}};
  // Only the first entries are compared, so changes recorded later, such as any made per month, do
  // not matter.
  ASSERT_GE(r.Pares.size(), pares.size());
  EXPECT_EQ(r.Pares.mid(0, pares.size()), pares);
  QStringList linhas;
  for (int e = 1; e <= 2; ++e)
    for (int mes = 1; mes <= 3; ++mes)
      linhas << QStringLiteral("%1/01/%2/2020/5400/1234.56/1358.02").arg(e).arg(mes, 2, 10, QLatin1Char('0'));
  EXPECT_EQ(Ler(SQL_TEMPO), linhas);
  const QStringList mensagens = Mensagens(p.get());
  ASSERT_EQ(mensagens.size(), 3) << mensagens.join(QLatin1Char('\n')).toStdString();
  // Only months with scripted messages produce a type 4 message, prefixed "Mes: MM/yyyy - ";
  // February has none.
  EXPECT_EQ(mensagens[0], QStringLiteral("4|Mes: 01/2020 - Empresas: 2"));
  // Several messages of one month are joined with a newline into one message.
  EXPECT_EQ(mensagens[1], QStringLiteral("4|Mes: 03/2020 - a\nb"));
  EXPECT_TRUE(mensagens[2].startsWith(QStringLiteral("1|Operação concluída! Tempo decorrido: ")));
  EXPECT_TRUE(p->Registros().empty());
  // The progress object is gone once the run ends.
  EXPECT_EQ(p->Progresso(), nullptr);
}

TEST_P(ApurarCusto, GemeoUmaLinhaPorEmpresaEMes) {
  TnRoteiro &r = Roteiro();
  r.Partes = BlocoModulo(QStringLiteral("0005 - X"), QStringLiteral("02/2020"), QStringLiteral("10:00"),
                         QStringLiteral("37"), QStringLiteral("500,00"), QStringLiteral("800,00"));
  // pCalcular "2" and pComplexidade "3" reach the report as PDIGITIMPORT "2" and PCOMPLEXIDADE
  // "3".
  auto p = Processo(MODULO, {{QStringLiteral("pDataInicial"), QStringLiteral("02/2020")},
                             {QStringLiteral("pDataFinal"), QStringLiteral("02/2020")},
                             {QStringLiteral("pCodigoEmpresa"), QStringLiteral("5")},
                             {QStringLiteral("pCalcular"), QStringLiteral("2")},
                             {QStringLiteral("pComplexidade"), QStringLiteral("3")}});
  ASSERT_TRUE(p);
  p->ExecutarProcesso();
  EXPECT_EQ(r.Competencias, QStringList{"02/2020"});
  const TnTextos pares{{"REPORTFOR", "1"},      {"PTIPO", "1"},       {"PQUEBRATOTDPTO", "1"},
                       {"PQUEBRA", "1"},        {"PDEMONSTRAR", "1"}, {"PQUEBRARLINHATITULO", "0"},
                       {"PCODIGOEMPRESA", "5"}, {"PDIGITIMPORT", "2"}, {"PCOMPLEXIDADE", "3"},
                       {"PORDENAR", "1"}};
  ASSERT_GE(r.Pares.size(), pares.size());
  EXPECT_EQ(r.Pares.mid(0, pares.size()), pares);
  // By this expectation, "10:00" is stored as 36000, the "Total Custos Fixos/Variáveis" value as
  // CUSTOTOTAL 800.00, "Total Custos Fixos da Empresa" as CUSTOFIXO 500.00 and the page count as
  // 37; the "Contábil" line is not stored.
  EXPECT_EQ(Ler(SQL_MODULO), QStringList{QStringLiteral("5/01/02/2020/36000/800.00/500.00/37")});
  // The twin writes only TOTALCUSTOAPONT.
  EXPECT_TRUE(Ler(SQL_TEMPO).isEmpty());
}

TEST_P(ApurarCusto, SubstituiOPeriodoDasEmpresasEscolhidas) {
  LinhaTempo(1, QDate(2019, 12, 1), 11); // before the period
  LinhaTempo(1, QDate(2020, 1, 1), 12);  // replaced
  LinhaTempo(1, QDate(2020, 2, 15), 13); // in the period, another day: deleted
  LinhaTempo(2, QDate(2020, 1, 1), 21);  // a company not chosen
  LinhaTempo(1, QDate(2020, 3, 1), 14);  // after the period
  Roteiro().Partes = DuasEmpresas();
  // Two runs must leave the same rows, so a rerun replaces the period instead of adding to it.
  for (int vez = 1; vez <= 2; ++vez) {
    SCOPED_TRACE(vez);
    auto p = Processo(TEMPO, Tempo("01/2020", "02/2020", "1"));
    ASSERT_TRUE(p);
    p->ExecutarProcesso();
    EXPECT_EQ(Ler(SQL_TEMPO), (QStringList{QStringLiteral("1/01/12/2019/11/9.00/9.00"),
                                           QStringLiteral("1/01/01/2020/5400/1234.56/1358.02"),
                                           QStringLiteral("1/01/02/2020/5400/1234.56/1358.02"),
                                           QStringLiteral("1/01/03/2020/14/9.00/9.00"),
                                           QStringLiteral("2/01/01/2020/21/9.00/9.00")}));
  }
}

TEST_P(ApurarCusto, FalhaDesfazTudo) {
  LinhaTempo(1, QDate(2020, 1, 1), 12);
  LinhaTempo(2, QDate(2020, 3, 1), 23);
  const QStringList antes = Ler(SQL_TEMPO);
  TnRoteiro &r = Roteiro();
  r.Partes = DuasEmpresas();
  r.PorMes.insert(QStringLiteral("03/2020"),
                  {LinhaEmpresa(QStringLiteral("0001 - ALFA")),
                   Total(QStringLiteral("01:00"), QStringLiteral("abc"), QStringLiteral("1,00"))});
  // The empty company text still processes company 1; the March total "abc" is what fails.
  auto p = Processo(TEMPO, Tempo("01/2020", "03/2020", ""));
  ASSERT_TRUE(p);
  const QString erro = Erro(p.get());
  EXPECT_TRUE(erro.contains(QStringLiteral("\"abc\" não é um número válido."))) << erro.toStdString();
  // All three months ran before the failure, so the rollback also undoes the January and February
  // writes.
  EXPECT_EQ(r.Competencias.size(), 3);
  EXPECT_TRUE(Mensagens(p.get()).contains(QStringLiteral("4|Tudo cancelado")));
  EXPECT_EQ(Ler(SQL_TEMPO), antes);
  // No transaction may be left open after the failure.
  EXPECT_FALSE(Con().InTransaction());
  EXPECT_TRUE(p->Registros().empty());

  // A twin's line that is not what it must be fails the same way.
  struct Caso {
    const char *Tempo, *Paginas, *Fixo, *Mes, *Mensagem;
  };
  const Caso casos[] = {{"10:xx", "1", "1,00", "02/2020", "não é um tempo de uso válido"},
                        {"10:00", "1.5", "1,00", "02/2020", "não é um número inteiro válido"},
                        {"10:00", "1", "1;00", "02/2020", "não é um número válido"},
                        {"10:00", "1", "1,00", "13/2020", "não é uma competência válida"}};
  // Each case spoils one value of an otherwise valid block, and the twin must write nothing.
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.Mensagem);
    r.Partes = BlocoModulo(QStringLiteral("0005 - X"), QString::fromLatin1(c.Mes), QString::fromLatin1(c.Tempo),
                           QString::fromLatin1(c.Paginas), QString::fromLatin1(c.Fixo), QStringLiteral("2,00"));
    auto m = Processo(MODULO, {{QStringLiteral("pDataInicial"), QStringLiteral("02/2020")},
                               {QStringLiteral("pDataFinal"), QStringLiteral("02/2020")}});
    EXPECT_TRUE(Erro(m.get()).contains(QString::fromUtf8(c.Mensagem)));
    EXPECT_TRUE(Ler(SQL_MODULO).isEmpty());
  }
}

TEST_P(ApurarCusto, NadaMudaSemPeriodoOuComEmpresaRecusada) {
  LinhaTempo(1, QDate(2020, 2, 1), 12);
  const QStringList antes = Ler(SQL_TEMPO);
  Roteiro().Partes = DuasEmpresas();
  // Start after end: the report never runs; nothing deleted or written.
  auto p = Processo(TEMPO, Tempo("03/2020", "01/2020", ""));
  p->ExecutarProcesso();
  EXPECT_TRUE(Roteiro().Competencias.isEmpty());
  EXPECT_EQ(Ler(SQL_TEMPO), antes);

  // A company text that is not codes and ranges: refused before anything.
  for (const char *texto : {"3) or (1=1", "1; delete from TOTALCUSTO"}) {
    SCOPED_TRACE(texto);
    auto q = Processo(TEMPO, Tempo("01/2020", "03/2020", texto));
    // Only EnParam naming pCodigoEmpresa passes; any other exception escapes and fails the test.
    try {
      q->ExecutarProcesso();
      ADD_FAILURE() << "aceito";
    } catch (const EnParam &e) {
      EXPECT_EQ(e.Alias(), QStringLiteral("pCodigoEmpresa"));
    }
    EXPECT_TRUE(Roteiro().Competencias.isEmpty());
    EXPECT_EQ(Ler(SQL_TEMPO), antes);
  }
}

TEST_P(ApurarCusto, LinhasForaDoLugarENotificacaoSemTotais) {
  TnRoteiro &r = Roteiro();
  // Only the "0001 - ALFA" header is followed by totals in the right place.
  r.Partes = {Total(QStringLiteral("09:00"), QStringLiteral("9,00"), QStringLiteral("9,00")), // no company yet
              LinhaEmpresa(QStringLiteral("12345 - GRANDE")),                                    // no record
              LinhaEmpresa(QStringLiteral("ALFA")),                                              // no record
              LinhaEmpresa(QStringLiteral("0005 - X")),                                          // no total line
              LinhaEmpresa(QStringLiteral("0001 - ALFA")),
              {16, {{QStringLiteral("RD83"), QStringLiteral("Subtotal: ")}, {QStringLiteral("RD81"), QStringLiteral("x")}}, {}},
              Total(QStringLiteral("sem hora"), QStringLiteral("0,10"), QStringLiteral("-0,20"))};
  auto p = Processo(TEMPO, Tempo("01/2020", "01/2020", ""));
  p->ExecutarProcesso();
  // Only ALFA is written; "sem hora" gives 0, and the "Subtotal: " line is not taken as its total.
  EXPECT_EQ(Ler(SQL_TEMPO), QStringList{QStringLiteral("1/01/01/2020/0/0.10/-0.20")});
  const QStringList mensagens = Mensagens(p.get());
  // X has a header and no total, so it is reported as a message instead of written.
  EXPECT_TRUE(mensagens.contains(QStringLiteral("1|Empresa 0005 sem totais na competência; não gravada.")))
      << mensagens.join(QLatin1Char('\n')).toStdString();

  // The twin: lines before any company ignored; a company without its "Tempo
  // de Uso" line has no month and is not written.
  QList<TnParteRelatorio> partes = BlocoModulo(QStringLiteral("0001 - ALFA"), QStringLiteral("01/2020"),
                                               QStringLiteral("01:00"), QStringLiteral("2"),
                                               QStringLiteral("1,00"), QStringLiteral("3,00"));
  partes.removeAt(1);
  // BETA's first block without its header comes before any company and is ignored; only its second
  // block is written.
  r.Partes = BlocoModulo(QStringLiteral("0002 - BETA"), QStringLiteral("01/2020"), QStringLiteral("00:01"),
                         QStringLiteral("0"), QStringLiteral("4,00"), QStringLiteral("5,00"))
                 .mid(1) +
             partes +
             BlocoModulo(QStringLiteral("0002 - BETA"), QStringLiteral("01/2020"), QStringLiteral("00:02"),
                         QStringLiteral("6"), QStringLiteral("7,00"), QStringLiteral("8,00"));
  // A "Total Geral" header goes first and produces no row.
  r.Partes.prepend(Objetos(8, {{QStringLiteral("fixovariavel"), QStringLiteral("Total Geral")}}));
  auto m = Processo(MODULO, {{QStringLiteral("pDataInicial"), QStringLiteral("01/2020")},
                             {QStringLiteral("pDataFinal"), QStringLiteral("01/2020")}});
  m->ExecutarProcesso();
  // "00:02" is 120 seconds, and every value comes from BETA's second block.
  EXPECT_EQ(Ler(SQL_MODULO), QStringList{QStringLiteral("2/01/01/2020/120/8.00/7.00/6")});
  EXPECT_TRUE(Mensagens(m.get()).contains(QStringLiteral("1|Empresa 0001 sem totais na competência; não gravada.")));
}

TEST_P(ApurarCusto, SemRelatorioRegistradoMensagemClara) {
  // With both names unregistered, creating either report fails.
  for (const QString &nome : {REL_TEMPO, REL_MODULO})
    nUnRegisterClass(nome);
  LinhaTempo(1, QDate(2020, 1, 1), 12);
  const QStringList antes = Ler(SQL_TEMPO);
  auto p = Processo(TEMPO, Tempo("01/2020", "01/2020", ""));
  // The run fails and is cancelled before anything is deleted.
  EXPECT_EQ(Erro(p.get()), QStringLiteral("O relatório \"nKivRRAnaliseCustoTempo\" não está registrado."));
  EXPECT_TRUE(Mensagens(p.get()).contains(QStringLiteral("4|Tudo cancelado")));
  EXPECT_EQ(Ler(SQL_TEMPO), antes);
  auto m = Processo(MODULO, {{QStringLiteral("pDataInicial"), QStringLiteral("01/2020")},
                             {QStringLiteral("pDataFinal"), QStringLiteral("01/2020")}});
  EXPECT_EQ(Erro(m.get()), QStringLiteral("O relatório \"nKivRRTabelaCustos\" não está registrado."));
  // The fake goes back for the fixture to take away.
  for (const QString &nome : {REL_TEMPO, REL_MODULO})
    nRegisterClass(nClasse<TnKivRRCustoFalso>(nome));
}

// Checks each process's menu entry once, not per database; the second entry leaves ControlaDireito
// at its default.
TEST(ApurarCustoMenu, EntradasDoMenu) {
  nConferirAcaoMenu({.Classe = TEMPO,
                     .Tipo = ntoProcesso,
                     .Caption = QStringLiteral("Apurar Custos por Tempo"),
                     .Categoria = QStringLiteral("20 Movimentos\\50 Custos e Produtividade"),
                     .Indice = 120,
                     .ControlaDireito = false});
  nConferirAcaoMenu({.Classe = MODULO,
                     .Tipo = ntoProcesso,
                     .Caption = QStringLiteral("Apurar Custos por Apontamentos Módulos"),
                     .Categoria = QStringLiteral("20 Movimentos\\50 Custos e Produtividade"),
                     .Indice = 90});
}

KIV_TESTE_BANCOS(ApurarCusto);

// ---------------------------------------------------------------- job

namespace {

class ApurarCustoJob : public TnTesteJob {
protected:
  void SetUp() override {
    TnTesteJob::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    // Prepares the job's database as Admin before companies 1 and 2 are written; a failure here
    // stops the test.
    TnSaidaJob ini = nRodarJob(Com({QStringLiteral("--inicializar"), QStringLiteral("--usuario"), QStringLiteral("Admin")}));
    ASSERT_EQ(ini.Codigo, 0) << ini.Erro.toStdString();
    for (int e : {1, 2})
      Escrever(QStringLiteral("insert into EMPRESA (CODIGOEMPRESA, NOMEEMPRESA) values (:c, :n)"),
               {e, QStringLiteral("E%1").arg(e)});
  }
  // Runs the time process as a job for three months, with companies given as the list "1;2"
  // instead of a range.
  TnSaidaJob Rodar() const {
    return nRodarJob(Com(QStringList{QStringLiteral("--usuario"), QStringLiteral("Admin"), QStringLiteral("--executar"),
                                     TEMPO} +
                         nParamsJob({"pDataInicial=01/2020", "pDataFinal=03/2020", "pCodigoEmpresa=1;2",
                                     "pRateioHoras=1"})));
  }
  TnSenhaJob FSenha{"senha-do-job"};
  // Roteiro is read after the job returns, which relies on the job using the registered fake in
  // this process.
  TnRelatorioFalso FFalso;
};

} // namespace

TEST_P(ApurarCustoJob, ComoJobGravaOuDesfazComSaida1) {
  TnRoteiro &r = Roteiro();
  r.Partes = DuasEmpresas();
  const TnSaidaJob ok = Rodar();
  ASSERT_EQ(ok.Codigo, 0) << ok.Erro.toStdString() << ok.Saida.toStdString();
  const QString sql = QStringLiteral("select CODIGOEMPRESA, DATAUSO, TEMPOUSO from TOTALCUSTO order by 1, 2");
  const QStringList gravadas = Ler(sql);
  // 2 companies × 3 months = 6 rows.
  EXPECT_EQ(gravadas.size(), 6) << gravadas.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(r.Competencias, (QStringList{"01/2020", "02/2020", "03/2020"}));

  // Only March fails, after January and February have been processed.
  r.PorMes.insert(QStringLiteral("03/2020"),
                  {LinhaEmpresa(QStringLiteral("0001 - ALFA")),
                   Total(QStringLiteral("01:00"), QStringLiteral("abc"), QStringLiteral("1,00"))});
  // Changes every stored value, so a partial rewrite with 5400 would show up against antes.
  Escrever(QStringLiteral("update TOTALCUSTO set TEMPOUSO = 1"));
  const QStringList antes = Ler(sql);
  const TnSaidaJob falha = Rodar();
  EXPECT_EQ(falha.Codigo, 1);
  EXPECT_TRUE(falha.Erro.contains(QStringLiteral("\"abc\" não é um número válido."))) << falha.Erro.toStdString();
  // The failed job leaves the rows exactly as they were before it.
  EXPECT_EQ(Ler(sql), antes);
}

INSTANTIATE_TEST_SUITE_P(Bancos, ApurarCustoJob, ::testing::Values(SQLite, PostgreSQL), nNomeBancoTeste);

} // namespace test_apurar_custo
