// Module appointments on SQLite and PostgreSQL: the register (key, month
// competence, module combo, reports per module, import mode), its menu
// entries, copying a month ("Duplicar Apontamentos Módulos") and importing
// a fixed-width file ("Importar Apontamentos Módulos"), the provider's bulk
// apply of many inserted rows with refused ones among them, and the forms.
#include "nClientDataSet_U.h"
#include "nConexaoBD_U.h"
#include "nDMClientDataSet_U.h"
#include "nDMConexao_U.h"
#include "nDataSet_U.h"
#include "nDialogos_U.h"
#include "nDicionario_U.h"
#include "nExcecoes_U.h"
#include "nFieldDefinicao_U.h"
#include "nFraListaMensagem_U.h"
#include "nKivControleModuloCampos_U.h"
#include "nKivDCControleModulo_U.h"
#include "nKivDMControleModulo_U.h"
#include "nKivDPDuplicarApontamentosModulos_U.h"
#include "nKivDPImportarControleModulo_U.h"
#include "nModulo_U.h"
#include "nProvider_U.h"
#include "nQuery_U.h"
#include "nTesteBanco.h"
#include "nTesteDM.h"
#include "nTesteMenu.h"
#include "npqPowerParam_U.h"

#include "nFraControle_U.h"
#include "nFrmConsulta_U.h"
#include "nFrmDlgScrollBox_U.h"
#include "nFrmPowerParam_U.h"
#include "nFrmVisDataSet_U.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

// This file's names, apart from those of the other test files built with it.
namespace test_controle_modulo {

namespace {

// Each helper here goes through this connection, so what the tests write and what they read back
// share one database.
TnConexaoBD &Con() { return nDMConexao().nSQLConnection(); }

// Writes a row with plain SQL, without the register's checks, so the day is stored as given: a row
// seeded on the 31st or the 29th keeps that day. This is how the copy and import tests build a
// target month that already has rows. The counts default to 1, 2 and 3.
void Apontamento(const QDate &compet, int empresa, int modulo, int digit = 1, int import = 2, int autom = 3) {
  Con().Executar(QStringLiteral("insert into CONTROLEMODULO (COMPETCONTROLE, CODIGOEMPRESA, CODIGOMODULO, "
                                "QTDADEDIGIT, QTDADEIMPORT, QTDADEAUTOM) values (:c, :e, :m, :d, :i, :a)"),
                 QVariantList{compet, empresa, modulo, digit, import, autom});
}

// Every row as "yyyy-mm-dd/company/module/typed/imported/automatic", in key
// order; the competence read back as a date.
QStringList Apontamentos() {
  QStringList s;
  // The order of competence, company and module is what lets the tests compare whole lists and
  // drop leading rows with mid().
  auto r = AbrirSQL(QStringLiteral("select COMPETCONTROLE, CODIGOEMPRESA, CODIGOMODULO, QTDADEDIGIT, QTDADEIMPORT, "
                                   "QTDADEAUTOM from CONTROLEMODULO order by 1, 2, 3"));
  for (r->First(); !r->Eof(); r->Next())
    s << r->Fields(0)->AsDate().toString(Qt::ISODate) + QLatin1Char('/') + r->Fields(1)->AsString() +
             QLatin1Char('/') + r->Fields(2)->AsString() + QLatin1Char('/') + r->Fields(3)->AsString() +
             QLatin1Char('/') + r->Fields(4)->AsString() + QLatin1Char('/') + r->Fields(5)->AsString();
  return s;
}

// Each line becomes "type|text", with the type as its number. A null list gives an empty result,
// so a run that produced no message list can be checked the same way as one that produced an empty
// list.
QStringList Linhas(TnFraListaMensagem *lista) {
  QStringList s;
  if (!lista)
    return s;
  for (const auto &l : lista->Linhas())
    s << QString::number(l.Tipo) + QLatin1Char('|') + l.Texto;
  return s;
}

// The module set of the running module for a scope.
struct TnModuloTeste {
  // Saves the running module before switching it. The destructor puts it back when the scope ends,
  // so a block that changes it does not leak into the code after it.
  explicit TnModuloTeste(TnPerModulo m) : Anterior(PegarModuloAtual()) { DefinirModuloAtual(m); }
  ~TnModuloTeste() { DefinirModuloAtual(Anterior); }
  // The module that was running when the guard was built.
  TnPerModulo Anterior;
};

// The fixture every register test uses. KIV_TESTE_BANCOS at the end of the file instantiates each
// TEST_P on it once per database.
class ControleModulo : public TnTesteBanco {
protected:
  bool ConverterEsquema() const override { return true; }

  // The register opened on every row (no selection period asked).
  static TnPtrTeste<TnKivDMControleModulo> Registro(const QString &texto = QString()) {
    // The third argument is the creation text. "Importacao" puts the register in import mode, as
    // ImportacaoGravaContagensVaziasComoZero checks. A null result is passed back untouched so the
    // caller's ASSERT_TRUE stops the test.
    auto r = nCriarTeste<TnKivDMControleModulo>(QStringLiteral("TnKivDMControleModulo"), nullptr, texto);
    if (r)
      r->AbrirSemRegistros();
    return r;
  }

  // Appends and posts one row, with the counts fixed at typed 4 and imported 5. The automatic
  // count of 6 is set only when comAutomatico is true, and is left empty otherwise. When Post
  // throws, the dataset stays in append state, so the caller has to Cancel before the next
  // Inserir.
  static void Inserir(TnKivDMControleModulo *r, const QVariant &compet, int empresa, int modulo,
                      bool comAutomatico = true) {
    TnClientDataSet *ds = r->nClientDataSet();
    ds->Append();
    // A QString competence goes through SetText, as if typed in the field, to test how the text is
    // parsed. Any other QVariant is taken as a date and goes through SetAsDate.
    if (compet.metaType().id() == QMetaType::QString)
      ds->FieldByName(QStringLiteral("COMPETCONTROLE"))->SetText(compet.toString()); // typed
    else
      ds->FieldByName(QStringLiteral("COMPETCONTROLE"))->SetAsDate(compet.toDate());
    ds->FieldByName(QStringLiteral("CODIGOEMPRESA"))->SetAsInteger(empresa);
    ds->FieldByName(QStringLiteral("CODIGOMODULO"))->SetAsInteger(modulo);
    ds->FieldByName(QStringLiteral("QTDADEDIGIT"))->SetAsInteger(4);
    ds->FieldByName(QStringLiteral("QTDADEIMPORT"))->SetAsInteger(5);
    if (comAutomatico)
      ds->FieldByName(QStringLiteral("QTDADEAUTOM"))->SetAsInteger(6);
    ds->Post();
  }
};

} // namespace

// ---------------------------------------------------------------- register

TEST_P(ControleModulo, ChaveCompetenciaDoMesEModulo) {
  // The key is competence month, company and module. Both the typed month and a date from code are
  // stored as the month's first day.
  auto r = Registro();
  ASSERT_TRUE(r);
  Inserir(r.get(), QDate(2024, 3, 1), 10, 6);
  // The same month, company and module again: refused by the key.
  EXPECT_THROW(Inserir(r.get(), QDate(2024, 3, 1), 10, 6), EnErro);
  // Drops the refused append. Otherwise the next Append would start while the dataset still held
  // the rejected row.
  r->nClientDataSet()->Cancel();
  // Typed as a month; set by code on another day: the month's first day.
  Inserir(r.get(), QStringLiteral("03/2024"), 11, 6);
  // 17 April becomes 2024-04-01, so it is a new key and not a duplicate of March.
  Inserir(r.get(), QDate(2024, 4, 17), 10, 6);
  EXPECT_EQ(Apontamentos(), (QStringList{QStringLiteral("2024-03-01/10/6/4/5/6"), QStringLiteral("2024-03-01/11/6/4/5/6"),
                                         QStringLiteral("2024-04-01/10/6/4/5/6")}));
  // Filtering on the date 2024-03-01 in SQL finds both March rows. The stored value really is the
  // first day, not just a display format.
  EXPECT_EQ(AbrirSQL(QStringLiteral("select count(*) from CONTROLEMODULO where COMPETCONTROLE = :c"),
                     QVariantList{QDate(2024, 3, 1)})
                ->Fields(0)
                ->AsInteger(),
            2);
}

TEST_P(ControleModulo, ComboDeModulosPeloCodigo) {
  auto r = Registro();
  ASSERT_TRUE(r);
  Inserir(r.get(), QDate(2024, 3, 1), 10, 6);
  TnField *modulo = r->nClientDataSet()->FieldByName(QStringLiteral("CODIGOMODULO"));
  // The combo stores the module ordinal + 1. Code 6 therefore shows the name of ordinal 5.
  EXPECT_EQ(modulo->DisplayText(), STR_nPerModulo(5));
  EXPECT_EQ(modulo->Definicao().Label, QStringLiteral("Módulo"));
  const QStringList itens = modulo->Definicao().ListaValores;
  EXPECT_TRUE(itens.contains(STR_nPerModulo(npmnKiv) + QStringLiteral("=6")));
  EXPECT_TRUE(itens.contains(STR_nPerModulo(npmnQev) + QStringLiteral("=1")));
  // The register's field drops the "Não Utiliza" entry, so -1 cannot be chosen there.
  EXPECT_FALSE(itens.contains(QStringLiteral("Não Utiliza=-1")));
  // The framework's entry keeps "Não Utiliza" and the ordinal + 1.
  const TnFieldDefinicao *entrada = nEntradaDicionario(QStringLiteral("CODIGOMODULO"));
  ASSERT_TRUE(entrada);
  EXPECT_EQ(entrada->ListaValores.first(), QStringLiteral("Não Utiliza=-1"));
  // Changing the register's field definition leaves the shared dictionary entry as the full list
  // built by nListaValoresModulos(1).
  EXPECT_EQ(entrada->ListaValores.join(QLatin1Char(';')), nListaValoresModulos(1));
}

TEST_P(ControleModulo, ImportacaoGravaContagensVaziasComoZero) {
  {
    auto normal = Registro();
    ASSERT_TRUE(normal);
    // Outside import mode, a row without the automatic count is refused on Post.
    EXPECT_THROW(Inserir(normal.get(), QDate(2024, 1, 1), 1, 2, false), EnErro);
    normal->nClientDataSet()->Cancel();
  }
  // In import mode the same row posts. The empty automatic count is read back as 0.
  auto r = Registro(QStringLiteral("Importacao"));
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->Importacao());
  Inserir(r.get(), QDate(2024, 1, 1), 1, 2, false);
  TnClientDataSet *ds = r->nClientDataSet();
  ds->Append();
  ds->FieldByName(QStringLiteral("COMPETCONTROLE"))->SetAsDate(QDate(2024, 1, 1));
  ds->FieldByName(QStringLiteral("CODIGOEMPRESA"))->SetAsInteger(2);
  ds->FieldByName(QStringLiteral("CODIGOMODULO"))->SetAsInteger(2);
  // A row with no count at all is also accepted and stored as 0/0/0, the second row expected
  // below.
  ds->Post();
  EXPECT_EQ(Apontamentos(),
            (QStringList{QStringLiteral("2024-01-01/1/2/4/5/0"), QStringLiteral("2024-01-01/2/2/0/0/0")}));
}

TEST_P(ControleModulo, RelatoriosSoForaDoQev) {
  {
    // Under the Kiv module the register offers its four cost reports, in this order.
    TnModuloTeste kiv(npmnKiv);
    auto r = nCriarTeste<TnKivDMControleModulo>(QStringLiteral("TnKivDMControleModulo"));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->nClientDataSet()->Relatorios,
              (QStringList{QStringLiteral("nKivRRControleCustoModuloAnal"), QStringLiteral("nKivRRControleCustoModuloSint"),
                           QStringLiteral("nKivRRControleCustoEmpresaAnal"),
                           QStringLiteral("nKivRRControleCustoEmpresaSint")}));
  }
  // Under Qev the same register has no report at all. The guard from the block above has already
  // restored the earlier module, and this guard switches it again.
  TnModuloTeste qev(npmnQev);
  auto r = nCriarTeste<TnKivDMControleModulo>(QStringLiteral("TnKivDMControleModulo"));
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->nClientDataSet()->Relatorios.isEmpty());
}

// Checks the menu actions alone, so it is a plain TEST and runs once, not once per database.
TEST(ControleModuloMenu, AcoesDosCadastrosEProcessos) {
  // The register and the query both require these two selection bounds before they open.
  const QString selecao = QStringLiteral("CompetControle_MAIORIGUAL;CompetControle_MENORIGUAL");
  const QString custos = QStringLiteral("20 Movimentos\\50 Custos e Produtividade");
  // The register is listed twice. Under Kiv it sits in the movements category with a menu entry
  // and HTTP creation.
  nConferirAcaoMenu({.Classe = QStringLiteral("TnKivDMControleModulo"),
                     .Tipo = ntoCadastro,
                     .Caption = QStringLiteral("Apontamentos Módulos"),
                     .Categoria = custos,
                     .Indice = 50,
                     .Separador = true,
                     .VerificaSelecao = selecao,
                     .Modulo = npmnKiv,
                     .Com = {npmnKiv},
                     .Sem = {npmnWix},
                     .CriarHTTP = true,
                     .IgnorarAbreFecha = true});
  // Under Qev it sits in the Cadastros category at index 20, with no menu entry and no HTTP
  // creation.
  nConferirAcaoMenu({.Classe = QStringLiteral("TnKivDMControleModulo"),
                     .Tipo = ntoCadastro,
                     .Caption = QStringLiteral("Apontamentos Módulos"),
                     .Categoria = QStringLiteral("Cadastros\\25 Custos e Produtividade"),
                     .Indice = 20,
                     .Separador = true,
                     .CriarMenu = false,
                     .VerificaSelecao = selecao,
                     .Modulo = npmnQev,
                     .Com = {npmnQev},
                     .Sem = {npmnWix},
                     .CriarHTTP = false,
                     .IgnorarAbreFecha = true});
  // The query exists only with Kiv and without Qev, and does not control rights.
  nConferirAcaoMenu({.Classe = QStringLiteral("TnKivDCControleModulo"),
                     .Tipo = ntoConsulta,
                     .Caption = QStringLiteral("Apontamentos Módulos"),
                     .Categoria = QStringLiteral("02 Movimentos\\25 Custos e Produtividade\\00 Consultas"),
                     .Indice = 120,
                     .CriarMenu = false,
                     .ControlaDireito = false,
                     .VerificaSelecao = selecao,
                     .Com = {npmnKiv},
                     .Sem = {npmnQev}});
  // The copy and import processes share the Kiv category with the register, at indexes 70 and 80.
  // Neither is offered when Qev is present.
  nConferirAcaoMenu({.Classe = QStringLiteral("TnKivDPDuplicarApontamentosModulos"),
                     .Tipo = ntoProcesso,
                     .Caption = QStringLiteral("Duplicar Apontamentos Módulos"),
                     .Categoria = custos,
                     .Indice = 70,
                     .Com = {npmnKiv},
                     .Sem = {npmnQev}});
  nConferirAcaoMenu({.Classe = QStringLiteral("TnKivDPImportarControleModulo"),
                     .Tipo = ntoProcesso,
                     .Caption = QStringLiteral("Importar Apontamentos Módulos"),
                     .Categoria = custos,
                     .Indice = 80,
                     .Com = {npmnKiv},
                     .Sem = {npmnQev}});
}

// ---------------------------------------------------------------- copy

namespace {
// Fixture for the month copy. Every test starts from the three January rows seeded in SetUp.
class DuplicarApontamentos : public ControleModulo {
protected:
  void SetUp() override {
    ControleModulo::SetUp();
    // When the base SetUp skipped the test or failed fatally, no rows are seeded.
    if (IsSkipped() || HasFatalFailure())
      return;
    // January 2024: company 1 in modules 2, 6 and 7 (a row on the 31st too).
    Apontamento(QDate(2024, 1, 1), 1, 2, 10, 20, 30);
    Apontamento(QDate(2024, 1, 1), 1, 6, 11, 21, 31);
    // Seeded on the 31st. The copy still lands on 2024-02-01, as CopiaOMesParaODestinoVazio
    // expects, so only the month of the origin matters.
    Apontamento(QDate(2024, 1, 31), 1, 7, 12, 22, 32);
  }

  // Builds the copy process with its three parameters as typed text: origin month, target month,
  // and modules as a code ("6") or a range ("1..192").
  static TnPtrTeste<TnKivDPDuplicarApontamentosModulos> Processo(const QString &origem, const QString &destino,
                                                                 const QString &modulos) {
    return nCriarProcessoTeste<TnKivDPDuplicarApontamentosModulos>(
        QStringLiteral("TnKivDPDuplicarApontamentosModulos"),
        {{QStringLiteral("pCompetOrig"), origem}, {QStringLiteral("pCompetDest"), destino},
         {QStringLiteral("pModulo"), modulos}});
  }
};
} // namespace

TEST_P(DuplicarApontamentos, CopiaOMesParaODestinoVazio) {
  // Opened before the run to check that an open register sees the copied rows afterwards.
  TnDMTeste<TnKivDMControleModulo> aberto(QStringLiteral("TnKivDMControleModulo"));
  aberto->AbrirSemRegistros();
  auto p = Processo(QStringLiteral("01/2024"), QStringLiteral("02/2024"), QStringLiteral("1..192"));
  ASSERT_TRUE(p);
  TnRespostasRoteiro respostas; // nothing is asked
  p->ExecutarProcesso();
  // mid(3) skips the three January rows, which come first in key order. The 12/22/32 row seeded on
  // 31 January is copied to 1 February with the same counts.
  EXPECT_EQ(Apontamentos().mid(3), (QStringList{QStringLiteral("2024-02-01/1/2/10/20/30"),
                                                QStringLiteral("2024-02-01/1/6/11/21/31"),
                                                QStringLiteral("2024-02-01/1/7/12/22/32")}));
  const QStringList linhas = Linhas(p->ListaMensagem());
  ASSERT_EQ(linhas.size(), 2);
  EXPECT_EQ(linhas[0], QStringLiteral("4|Quantidade de apontamentos gerados: 3"));
  EXPECT_TRUE(linhas[1].startsWith(QStringLiteral("1|Operação concluída! Tempo decorrido: ")));
  EXPECT_TRUE(respostas.Perguntas().isEmpty());
  // The open register reads the rows again once the run has ended.
  EXPECT_EQ(aberto.DS()->RecordCount(), 6);
}

// Seeds rows in the target month, including one on the 29th, so the copy has to ask before
// deleting.
TEST_P(DuplicarApontamentos, DestinoComRegistrosPerguntaAntes) {
  Apontamento(QDate(2024, 2, 1), 1, 2, 0, 0, 0);
  Apontamento(QDate(2024, 2, 1), 1, 6, 0, 0, 0);
  Apontamento(QDate(2024, 2, 29), 1, 7, 0, 0, 0);
  const QStringList antes = Apontamentos();
  {
    auto p = Processo(QStringLiteral("01/2024"), QStringLiteral("02/2024"), QStringLiteral("1..192"));
    ASSERT_TRUE(p);
    TnRespostasRoteiro respostas;
    respostas.Responder(QStringLiteral("Não"));
    // Answering "Não" aborts with EAbort. The table is unchanged and no message is written.
    EXPECT_THROW(p->ExecutarProcesso(), EAbort);
    ASSERT_EQ(respostas.Perguntas().size(), 1);
    EXPECT_EQ(respostas.Perguntas()[0].Texto,
              QStringLiteral("Existem registros na competência destino, Apagar registros e continuar processo?"));
    // The question's default button is "Não", so just confirming it keeps the target rows.
    EXPECT_EQ(respostas.Perguntas()[0].Botoes[respostas.Perguntas()[0].Padrao], QStringLiteral("Não"));
    EXPECT_EQ(Apontamentos(), antes);
    EXPECT_TRUE(Linhas(p->ListaMensagem()).isEmpty());
  }
  {
    // Only module 6: the other modules of the target stay.
    auto p = Processo(QStringLiteral("01/2024"), QStringLiteral("02/2024"), QStringLiteral("6"));
    ASSERT_TRUE(p);
    TnRespostasRoteiro respostas;
    respostas.Responder(QStringLiteral("Sim"));
    p->ExecutarProcesso();
    EXPECT_EQ(Apontamentos().mid(3), (QStringList{QStringLiteral("2024-02-01/1/2/0/0/0"),
                                                  QStringLiteral("2024-02-01/1/6/11/21/31"),
                                                  QStringLiteral("2024-02-29/1/7/0/0/0")}));
    EXPECT_EQ(Linhas(p->ListaMensagem()).value(0), QStringLiteral("4|Quantidade de apontamentos gerados: 1"));
  }
  {
    // Copying every module after "Sim" also removes the module 7 row dated the 29th. The result
    // holds only rows on the 1st, so the deletion covers the whole target month, not just its
    // first day.
    auto p = Processo(QStringLiteral("01/2024"), QStringLiteral("02/2024"), QStringLiteral("1..192"));
    ASSERT_TRUE(p);
    TnRespostasRoteiro respostas;
    respostas.Responder(QStringLiteral("Sim"));
    p->ExecutarProcesso();
    EXPECT_EQ(Apontamentos().mid(3), (QStringList{QStringLiteral("2024-02-01/1/2/10/20/30"),
                                                  QStringLiteral("2024-02-01/1/6/11/21/31"),
                                                  QStringLiteral("2024-02-01/1/7/12/22/32")}));
  }
}

TEST_P(DuplicarApontamentos, RecusasAntesDeQualquerComando) {
  // A target row is seeded so that the run would ask a question if it got past validation. The
  // empty list of questions proves each case is refused first.
  Apontamento(QDate(2024, 2, 1), 1, 6, 0, 0, 0);
  const QStringList antes = Apontamentos();
  const struct {
    const char *Origem, *Destino, *Modulos, *Param;
  } casos[] = {
      {"01/2024", "02/2024", "6) or (1=1", "pModulo"},
      {"01/2024", "02/2024", "6; delete from CONTROLEMODULO", "pModulo"},
      {"02/2024", "15/02/2024", "1..192", "pCompetDest"}, // the same month
  };
  for (const auto &c : casos) {
    auto p = Processo(QString::fromUtf8(c.Origem), QString::fromUtf8(c.Destino), QString::fromUtf8(c.Modulos));
    ASSERT_TRUE(p);
    TnRespostasRoteiro respostas; // any question fails the run
    try {
      p->ExecutarProcesso();
      // Reached only if the run accepted the case.
      ADD_FAILURE() << c.Modulos;
    } catch (const EnParam &e) {
      EXPECT_EQ(e.Alias(), QString::fromUtf8(c.Param)) << c.Modulos;
      if (QString::fromUtf8(c.Param) == QLatin1String("pCompetDest"))
        EXPECT_EQ(e.Mensagem(), QStringLiteral("Competência destino deve ser diferente da competência origem."));
    }
    EXPECT_TRUE(respostas.Perguntas().isEmpty()) << c.Modulos;
    EXPECT_EQ(Apontamentos(), antes) << c.Modulos;
  }
}

TEST_P(DuplicarApontamentos, OrigemVaziaESaidaDaOrigem) {
  // May 2024 has no rows. The run reports 0 rows generated and leaves the three seeded rows alone.
  auto p = Processo(QStringLiteral("05/2024"), QStringLiteral("06/2024"), QStringLiteral("1..192"));
  ASSERT_TRUE(p);
  p->ExecutarProcesso();
  const QStringList linhas = Linhas(p->ListaMensagem());
  ASSERT_EQ(linhas.size(), 2);
  EXPECT_EQ(linhas[0], QStringLiteral("4|Quantidade de apontamentos gerados: 0"));
  EXPECT_EQ(Apontamentos().size(), 3);
  // Leaving the origin proposes the month after it.
  TnpqParamItem *origem = p->npqPowerParam()->Param(QStringLiteral("pCompetOrig"));
  origem->SetAsString(QStringLiteral("12/2024"));
  // Emits the exit signal by hand, as leaving the field would. December 2024 proposes 2025-01-01
  // as the target, rolling over into the next year.
  emit p->npqPowerParam()->ParamExit(origem, 0);
  EXPECT_EQ(p->npqPowerParam()->Param(QStringLiteral("pCompetDest"))->GetAsDate(), QDate(2025, 1, 1));
}

// ---------------------------------------------------------------- import

namespace {
// A line of the layout: competence, company, module, typed and (41
// characters) imported count.
QString Linha(const char *compet, const char *empresa, const char *modulo, const char *digit,
              const char *import = nullptr) {
  // An "X" marker followed by fixed-width fields of 10, 5, 5 and 10 characters gives 31
  // characters. The optional imported count adds 10 more, for 41. A typed count one digit short
  // gives the 30-character line that LeiauteEModulosInvalidos expects to be refused.
  QString l = QStringLiteral("X") + QString::fromLatin1(compet) + QString::fromLatin1(empresa) +
              QString::fromLatin1(modulo) + QString::fromLatin1(digit);
  if (import)
    l += QString::fromLatin1(import);
  return l;
}

class ImportarApontamentos : public ControleModulo {
protected:
  // Writes the lines in Latin-1 into the test's temporary folder. Each line ends with fim,
  // including the last one. A counter numbers the files so several files in one test do not
  // overwrite each other. EXPECT is used instead of ASSERT because gtest's ASSERT macros can only
  // return from void functions.
  QString Arquivo(const QStringList &linhas, const QByteArray &fim = "\n") {
    const QString caminho = FPasta.filePath(QStringLiteral("apontamentos%1.txt").arg(++FArquivos));
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(linhas.join(QString::fromLatin1(fim)).toLatin1() + fim);
    return caminho;
  }
  // The import of the file, run with the answers the caller queued.
  static TnPtrTeste<TnKivDPImportarControleModulo> Importar(const QString &arquivo) {
    // Any exception from the run propagates to the test.
    auto p = nCriarProcessoTeste<TnKivDPImportarControleModulo>(QStringLiteral("TnKivDPImportarControleModulo"),
                                                                 {{QStringLiteral("pArquivo"), arquivo}});
    if (p)
      p->ExecutarProcesso();
    return p;
  }
  // Deleted together with its files when the fixture is destroyed.
  QTemporaryDir FPasta;
  // Number of files written so far.
  int FArquivos = 0;
};
} // namespace

TEST_P(ImportarApontamentos, LinhasDe41E31Caracteres) {
  // The two 41-character lines bring the imported count. The 31-character line has none, so its
  // row stores 0 imported. Its count padded with spaces reads as 12.
  const QString arquivo = Arquivo({Linha("01/01/2024", "00002", "00006", "0000000007", "0000000008"),
                                   Linha("01/01/2024", "00001", "00006", "0000000005", "0000000006"),
                                   Linha("01/01/2024", "00001", "00002", "        12")});
  TnRespostasRoteiro respostas;
  auto p = Importar(arquivo);
  ASSERT_TRUE(p);
  // The automatic count is 0 on every imported row. The rows come back in key order, not file
  // order.
  EXPECT_EQ(Apontamentos(), (QStringList{QStringLiteral("2024-01-01/1/2/12/0/0"), QStringLiteral("2024-01-01/1/6/5/6/0"),
                                         QStringLiteral("2024-01-01/2/6/7/8/0")}));
  const QStringList linhas = Linhas(p->ListaMensagem());
  ASSERT_EQ(linhas.size(), 1) << linhas.join(QLatin1Char('\n')).toStdString();
  // A clean import writes only the completion line.
  EXPECT_TRUE(linhas[0].startsWith(QStringLiteral("1|Operação concluída! Tempo decorrido: ")));
  EXPECT_TRUE(respostas.Perguntas().isEmpty());
}

TEST_P(ImportarApontamentos, LeiauteEModulosInvalidos) {
  // Processed sorted: the 30-character line first ("00/..." sorts before
  // "01/..."), then by module text; each message names the file's own line.
  const QString arquivo = Arquivo({Linha("01/01/2024", "00001", "00193", "0000000001"),
                                   Linha("00/01/2024", "00001", "00006", "000000001"), // 30 characters
                                   Linha("01/01/2024", "00001", "00000", "0000000001"),
                                   Linha("01/01/2024", "00001", "abcde", "0000000001"),
                                   Linha("01/01/2024", "00001", "00192", "0000000001"),
                                   Linha("31/02/2024", "00001", "00006", "0000000001")}); // no such date
  TnRespostasRoteiro respostas;
  auto p = Importar(arquivo);
  ASSERT_TRUE(p);
  const QStringList linhas = Linhas(p->ListaMensagem());
  ASSERT_EQ(linhas.size(), 5) << linhas.join(QLatin1Char('\n')).toStdString();
  // The 30-character line is reported as not matching the layout.
  EXPECT_EQ(linhas[0], QStringLiteral("0|Problema na linha 2, registro não está compatível com o leiaute"));
  // Module codes 0 and 193 are rejected just like the non-numeric "abcde", while 192 is accepted.
  EXPECT_EQ(linhas[1], QStringLiteral("0|00000 - Código do Módulo inexistente - Linha 3 do arquivo de importação"));
  EXPECT_EQ(linhas[2], QStringLiteral("0|00193 - Código do Módulo inexistente - Linha 1 do arquivo de importação"));
  EXPECT_EQ(linhas[3], QStringLiteral("0|abcde - Código do Módulo inexistente - Linha 4 do arquivo de importação"));
  // Only the module 192 row is stored. The line dated 31/02/2024 is not stored either, and the
  // list has one more message than the four checked above.
  EXPECT_EQ(Apontamentos(), QStringList{QStringLiteral("2024-01-01/1/192/1/0/0")});
}

TEST_P(ImportarApontamentos, GrupoExistentePerguntaUmaVez) {
  // Seeds the group of January with module 6. The module 60 row is in another group, so its
  // question never comes up.
  Apontamento(QDate(2024, 1, 1), 9, 6, 1, 1, 1);
  Apontamento(QDate(2024, 1, 1), 9, 60, 1, 1, 1); // another module: never asked about
  const QStringList arquivo{Linha("01/01/2024", "00001", "00006", "0000000001"),
                            Linha("01/01/2024", "00002", "00006", "0000000002"),
                            Linha("01/01/2024", "00001", "00002", "0000000003")};
  const QString pergunta =
      QStringLiteral("Excluir Registros existentes na competência 01/01/2024 do módulo 00006 - ") + STR_nPerModulo(5) +
      QLatin1Char('?');
  {
    TnRespostasRoteiro respostas;
    // With "Não", the module 6 group keeps its row and the file's two module 6 lines are not
    // imported. Module 2 had no rows, so its line goes in without a question.
    respostas.Responder(QStringLiteral("Não"));
    auto p = Importar(Arquivo(arquivo));
    ASSERT_TRUE(p);
    ASSERT_EQ(respostas.Perguntas().size(), 1);
    EXPECT_EQ(respostas.Perguntas()[0].Texto, pergunta);
    EXPECT_EQ(respostas.Perguntas()[0].Botoes[respostas.Perguntas()[0].Padrao], QStringLiteral("Não"));
    EXPECT_EQ(Apontamentos(), (QStringList{QStringLiteral("2024-01-01/1/2/3/0/0"), QStringLiteral("2024-01-01/9/6/1/1/1"),
                                           QStringLiteral("2024-01-01/9/60/1/1/1")}));
  }
  TnRespostasRoteiro respostas;
  // Responder chains, so two answers are queued in order.
  respostas.Responder(QStringLiteral("Sim")).Responder(QStringLiteral("Sim"));
  auto p = Importar(Arquivo(arquivo));
  ASSERT_TRUE(p);
  // Module 2 now has a row too: asked about both groups.
  ASSERT_EQ(respostas.Perguntas().size(), 2);
  EXPECT_EQ(respostas.Perguntas()[1].Texto, pergunta);
  // The company 9 module 6 row was deleted and replaced by the file's two module 6 rows. The
  // module 60 row stays.
  EXPECT_EQ(Apontamentos(), (QStringList{QStringLiteral("2024-01-01/1/2/3/0/0"), QStringLiteral("2024-01-01/1/6/1/0/0"),
                                         QStringLiteral("2024-01-01/2/6/2/0/0"),
                                         QStringLiteral("2024-01-01/9/60/1/1/1")}));
}

TEST_P(ImportarApontamentos, CrlfEChaveRepetida) {
  // Processed by module first (lines 1-2 are module 2), while the table's
  // key puts company 1 first: each repeated key keeps its first line and the
  // refusals are reported in the file's order.
  const QString arquivo = Arquivo({Linha("01/01/2024", "00001", "00006", "0000000001"),
                                   Linha("01/01/2024", "00001", "00006", "0000000002"),
                                   Linha("01/01/2024", "00002", "00006", "0000000003"),
                                   Linha("01/01/2024", "00005", "00002", "0000000005"),
                                   Linha("01/01/2024", "00005", "00002", "0000000004")},
                                  "\r\n");
  TnRespostasRoteiro respostas;
  auto p = Importar(arquivo);
  ASSERT_TRUE(p);
  const QStringList linhas = Linhas(p->ListaMensagem());
  // Two refusals plus a third line that is not checked here.
  ASSERT_EQ(linhas.size(), 3) << linhas.join(QLatin1Char('\n')).toStdString();
  for (int i = 0; i < 2; ++i) {
    const QString fim = QStringLiteral(" - Linha  %1 do arquivo de importação").arg(2 * (i + 1));
    EXPECT_TRUE(linhas[i].startsWith(QStringLiteral("0|"))) << linhas[i].toStdString();
    EXPECT_TRUE(linhas[i].endsWith(fim)) << linhas[i].toStdString();
    // Something comes before the line reference, so the message carries more than just the
    // reference.
    EXPECT_GT(linhas[i].size(), (QStringLiteral("0|") + fim).size());
  }
  EXPECT_EQ(Apontamentos(), (QStringList{QStringLiteral("2024-01-01/1/6/1/0/0"), QStringLiteral("2024-01-01/2/6/3/0/0"),
                                         QStringLiteral("2024-01-01/5/2/4/0/0")}));
}

TEST_P(ImportarApontamentos, ValorInvalidoNaoGuardaNada) {
  Apontamento(QDate(2024, 1, 1), 1, 6, 1, 1, 1);
  // The third line's company "0000x" is not a number. The first two lines are valid.
  const QString arquivo = Arquivo({Linha("01/01/2024", "00001", "00002", "0000000001"),
                                   Linha("01/01/2024", "00001", "00006", "0000000002"),
                                   Linha("01/01/2024", "0000x", "00007", "0000000003")});
  TnRespostasRoteiro respostas;
  respostas.Responder(QStringLiteral("Sim"));
  auto p = nCriarProcessoTeste<TnKivDPImportarControleModulo>(QStringLiteral("TnKivDPImportarControleModulo"),
                                                               {{QStringLiteral("pArquivo"), arquivo}});
  ASSERT_TRUE(p);
  // The run fails with EnErro at that line.
  EXPECT_THROW(p->ExecutarProcesso(), EnErro);
  // The table is exactly as before, even the row whose group the queued "Sim" would let the run
  // delete. Nothing of the run remains.
  EXPECT_EQ(Apontamentos(), QStringList{QStringLiteral("2024-01-01/1/6/1/1/1")});
  // A file that is not there: refused on the parameter.
  auto q = nCriarProcessoTeste<TnKivDPImportarControleModulo>(
      QStringLiteral("TnKivDPImportarControleModulo"), {{QStringLiteral("pArquivo"), FPasta.filePath(QStringLiteral("nao.txt"))}});
  ASSERT_TRUE(q);
  try {
    q->ExecutarProcesso();
    ADD_FAILURE();
  } catch (const EnParam &e) {
    EXPECT_EQ(e.Alias(), QStringLiteral("pArquivo"));
  }
}

// The register's checks still apply to every row of the file: a value its
// field cannot take, a required company left blank and a count with a
// character its field refuses each end the run, keeping nothing of it.
TEST_P(ImportarApontamentos, ChecagensDoCadastroEncerramSemGuardar) {
  const struct {
    const char *empresa, *digit, *mensagem, *campoLido;
  } casos[] = {{"0000x", "0000000003", "Valor '0000x' inválido", "Empresa \"0000x\""},
               {"     ", "0000000003", "é obrigatório", "Empresa \"\""},
               {"00003", "-000000003", "O caractere \"-\" não é aceito", " \"-000000003\""}};
  for (const auto &c : casos) {
    SCOPED_TRACE(c.empresa + std::string(" ") + c.digit);
    const QString arquivo = Arquivo({Linha("01/01/2024", "00001", "00002", "0000000001"),
                                     Linha("01/01/2024", "00002", "00002", "0000000002"),
                                     Linha("01/01/2024", c.empresa, "00007", c.digit)});
    TnRespostasRoteiro respostas;
    auto p = nCriarProcessoTeste<TnKivDPImportarControleModulo>(QStringLiteral("TnKivDPImportarControleModulo"),
                                                                 {{QStringLiteral("pArquivo"), arquivo}});
    ASSERT_TRUE(p);
    try {
      p->ExecutarProcesso();
      ADD_FAILURE() << "a linha foi aceita";
    } catch (const EnErro &e) {
      EXPECT_TRUE(e.Mensagem().contains(QString::fromUtf8(c.mensagem))) << e.Mensagem().toStdString();
      // The file's own line, and the text read there.
      EXPECT_TRUE(e.Mensagem().startsWith(QStringLiteral("Linha 3 do arquivo de importação, "))) << e.Mensagem().toStdString();
      EXPECT_TRUE(e.Mensagem().contains(QString::fromUtf8(c.campoLido))) << e.Mensagem().toStdString();
    }
    EXPECT_TRUE(Apontamentos().isEmpty());
  }
}

// ---------------------------------------------------------------- provider

// 10,000 inserted rows in one change log, one of them with the key of an
// earlier one: the others are written, the duplicate reported once with the
// database's message. A row the database refuses for another reason (a
// NOT NULL column left empty) is told apart the same way.
TEST_P(ControleModulo, AplicacaoEmLoteComRecusas) {
  // A provider built on the register's select applies the change list straight to the connection.
  TnDataSetProvider provider;
  provider.SetSQL(QString::fromLatin1(KKivSelectControleModulo));
  const QStringList campos{QStringLiteral("COMPETCONTROLE"), QStringLiteral("CODIGOEMPRESA"), QStringLiteral("CODIGOMODULO"),
                           QStringLiteral("QTDADEDIGIT"), QStringLiteral("QTDADEIMPORT"), QStringLiteral("QTDADEAUTOM")};
  // Builds an insert delta for all six columns, with the three key columns marked and every column
  // updatable. The old values are an empty record of six.
  auto delta = [&](int empresa, int modulo, const QVariant &autom) {
    TnDelta d;
    d.Tipo = ukInsert;
    d.Campos = campos;
    d.Tipos = {TnTipoCampo::Date, TnTipoCampo::SmallInt, TnTipoCampo::SmallInt, TnTipoCampo::Integer,
               TnTipoCampo::Integer, TnTipoCampo::Integer};
    d.Escalas = QVector<int>(6, 0);
    d.Atualizar = QVector<bool>(6, true);
    d.Chave = {true, true, true, false, false, false};
    d.Tamanhos = QVector<int>(6, 0);
    d.Rotulos = campos;
    d.Antigos = TnRegistro(6);
    d.Novos = {QDate(2024, 5, 1), empresa, modulo, 1, 2, autom};
    return d;
  };
  QList<TnDelta> alteracoes;
  for (int i = 0; i < 10000; ++i)
    alteracoes << delta(1 + i / 100, 1 + i % 100, 3);
  // After this insert the list holds 10,001 deltas, and index 7000 is the duplicate.
  alteracoes.insert(7000, delta(5, 5, 3));         // the key of row 404
  // Inserted after the first insert, so its final index is 9000. Company 200 is outside 1–100, so
  // the key is new and only the empty automatic count is refused.
  alteracoes.insert(9000, delta(200, 1, QVariant())); // NOT NULL refused
  QList<QPair<int, QString>> recusas;
  TnResultadoAplicacao r;
  {
    TnTransacao t(Con());
    // The callback records each refused index and its message, and returns raSkip so the provider
    // goes on with the next delta.
    r = provider.Aplicar(alteracoes, -1, [&](int i, const EnErro &e, TnUpdateKind) {
      recusas << qMakePair(i, e.Mensagem());
      return raSkip;
    });
    // The rows are counted below only after the commit.
    t.Commit();
  }
  // Exactly the two planted rows are refused. The other 10,000 are applied and found in the table.
  EXPECT_EQ(r.Erros, 2);
  ASSERT_EQ(recusas.size(), 2);
  EXPECT_EQ(recusas[0].first, 7000);
  EXPECT_EQ(recusas[1].first, 9000);
  EXPECT_FALSE(recusas[0].second.isEmpty());
  EXPECT_FALSE(recusas[1].second.isEmpty());
  EXPECT_EQ(r.Aplicados.size(), 10000);
  EXPECT_EQ(AbrirSQL(QStringLiteral("select count(*) from CONTROLEMODULO"))->Fields(0)->AsInteger(), 10000);
}

// Instantiates each fixture's TEST_P once for each database.
KIV_TESTE_BANCOS(ControleModulo);
KIV_TESTE_BANCOS(DuplicarApontamentos);
KIV_TESTE_BANCOS(ImportarApontamentos);

// ---------------------------------------------------------------- forms

namespace {
// A separate fixture so the form tests are instantiated on their own by the last KIV_TESTE_BANCOS.
class FormsControleModulo : public ControleModulo {};
} // namespace

// The register's form offers the modules by name, coded ordinal + 1; the
// import's file parameter has a button that picks the file in the file
// dialog.
TEST_P(FormsControleModulo, CadastroEImportacaoAbrem) {
  // A selection period covering all of 2024, which includes the March row seeded below.
  nDMConexao().DefinirSelecao(QStringLiteral("CompetControle_MAIORIGUAL"), QDate(2024, 1, 1));
  nDMConexao().DefinirSelecao(QStringLiteral("CompetControle_MENORIGUAL"), QDate(2024, 12, 31));
  Apontamento(QDate(2024, 3, 1), 10, 6);
  for (const char *classe : {"TnKivDMControleModulo", "TnKivDCControleModulo"}) {
    // Past the selection period, as the menu opens it.
    auto dm = nCriarTeste<TnDMClientDataSet>(QString::fromLatin1(classe));
    ASSERT_TRUE(dm);
    std::unique_ptr<QWidget> janela(nCriarFormDM(dm.get()));
    auto *form = qobject_cast<TnFrmVisDataSet *>(janela.get());
    // The query's window is only checked to exist and to hold the one seeded row. It is not
    // required to be a TnFrmVisDataSet.
    if (QLatin1String(classe) == QLatin1String("TnKivDCControleModulo")) {
      ASSERT_TRUE(janela);
      EXPECT_EQ(dm->nClientDataSet()->RecordCount(), 1);
      continue;
    }
    ASSERT_TRUE(form);
    EXPECT_EQ(form->DataSet()->RecordCount(), 1);
    TnFraControleCampo *modulo = form->EdFindFieldControl(QStringLiteral("CODIGOMODULO"));
    ASSERT_TRUE(modulo);
    auto *combo = qobject_cast<QComboBox *>(modulo->Editor());
    ASSERT_TRUE(combo);
    // The combo item with data "6" shows the name of ordinal 5, and "Não Utiliza" is absent.
    EXPECT_EQ(combo->itemText(combo->findData(QStringLiteral("6"))), STR_nPerModulo(5));
    EXPECT_EQ(combo->findText(QStringLiteral("Não Utiliza")), -1);
    EXPECT_TRUE(form->EdFindFieldControl(QStringLiteral("COMPETCONTROLE")));
  }
  {
    // The copy's modules are typed as codes and ranges.
    auto copia = nAbrirFormTeste<TnFrmPowerParam>(QStringLiteral("TnKivDPDuplicarApontamentosModulos"));
    ASSERT_TRUE(copia);
    TnCtrlParam *modulos = copia->EdFindFieldControl(QStringLiteral("pModulo"));
    ASSERT_TRUE(modulos);
    EXPECT_TRUE(modulos->LineEdit());
    EXPECT_EQ(modulos->Label() ? modulos->Label()->text() : QString(), QStringLiteral("Módulo"));
  }
  auto form = nAbrirFormTeste<TnFrmPowerParam>(QStringLiteral("TnKivDPImportarControleModulo"));
  ASSERT_TRUE(form);
  TnCtrlParam *arquivo = form->EdFindFieldControl(QStringLiteral("pArquivo"));
  ASSERT_TRUE(arquivo);
  ASSERT_TRUE(arquivo->LineEdit());
  QToolButton *botao = arquivo->BotaoConsulta();
  ASSERT_TRUE(botao);
  QTemporaryDir pasta;
  const QString caminho = pasta.filePath(QStringLiteral("apontamentos.txt"));
  QFile f(caminho);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  bool visto = false;
  // The click opens the file dialog in its own modal loop. This queued call runs inside that loop,
  // picks the empty file created above and accepts. visto stays false if no QFileDialog was the
  // active modal widget.
  QTimer::singleShot(0, [&] {
    if (auto *d = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
      visto = true;
      d->selectFile(caminho);
      QMetaObject::invokeMethod(d, "accept");
    }
  });
  botao->click();
  EXPECT_TRUE(visto);
  // The chosen path is written into the pArquivo parameter.
  EXPECT_EQ(form->DM()->npqPowerParam()->Param(QStringLiteral("pArquivo"))->GetAsString(), caminho);
}

KIV_TESTE_BANCOS(FormsControleModulo);

} // namespace test_controle_modulo
