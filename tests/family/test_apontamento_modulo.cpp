// The counter of module appointments, reached by its class name through the
// framework's interface as the module's processes reach it, on SQLite and
// PostgreSQL: the entries of the family's other modules counted per company
// and subdivision (or the other breakdowns) by origin, in the period by the
// date each module names, with the configuration's filters and settings.
#include "nCalculoApontamentoModulo_U.h"
#include "nClientDataSet_U.h"
#include "nConexaoBD_U.h"
#include "nExcecoes_U.h"
#include "nField_U.h"
#include "nRegistro_U.h"
#include "nTesteBanco.h"
#include "nTesteFamilia.h"

#include <QDate>
#include <QDateTime>

// This file's names, apart from those of the other test files built with it.
namespace test_apontamento_modulo {

namespace {

// Each count creates the counter through CriarDM by this registered name, as the module's
// processes do, rather than constructing the type.
const QString KClasse = QStringLiteral("TnKivCalculoApontamentoModulo");

// One entry; the user 0 stands for none.
struct TnLcto {
  int Empresa = 10;
  int Subdivisao = 40;
  // Origins 1, 2 and 3 land in QtdadeDigit, QtdadeImport and QtdadeAutom respectively, as KMarco
  // shows.
  int Origem = 1;
  // The default date lies inside the March period set in SetUp.
  QDate Data = QDate(2024, 3, 10);
  QDateTime Digitacao; // invalid: the entry date at 09:00
  int Estab = 1;
  // Incluir binds 0 as SQL null; the user filter then leaves such entries out.
  int Usuario = 1;
  // Flags are stored as the texts "0" or "1"; entries with "1" are counted only as the matching P
  // switch allows.
  const char *PartidaDobrada = "0";
  const char *Gerencial = "0";
  const char *Caixa = "0";
  // Left invalid, so the insert binds null for both types.
  QVariant TipoCalc;
  QVariant TipoContr;
};

class ApontamentoModulo : public TnTesteBanco {
protected:
  bool ConverterEsquema() const override { return true; }

  void SetUp() override {
    // When the base class skips the test, nothing else is prepared.
    TnTesteBanco::SetUp();
    if (IsSkipped())
      return;
    // FDados maps a module code to the date its entries are judged by; left empty, every module
    // uses the entry date.
    FDados.AddFieldDef(QStringLiteral("CODIGOMODULO"), TnTipoCampo::SmallInt);
    FDados.AddFieldDef(QStringLiteral("AVALIARDATA"), TnTipoCampo::SmallInt);
    FDados.CreateDataSet();
    // FDet gives a subdivision its office service code, read only when CarregarServicoEscrit is
    // set.
    FDet.AddFieldDef(QStringLiteral("MODULOSUBDIVISAO"), TnTipoCampo::SmallInt);
    FDet.AddFieldDef(QStringLiteral("CODIGOSERVICOESCRIT"), TnTipoCampo::SmallInt);
    FDet.CreateDataSet();
    P.DataSet = &FResultado;
    // Both ends are given at midnight; the counter still takes the whole last day, as
    // UltimoDiaInteiroComOuSemHora checks.
    P.DataInicial = QDate(2024, 3, 1).startOfDay();
    P.DataFinal = QDate(2024, 3, 31).startOfDay();
    P.Quebra = 1;
    // Subdivision 60 is not in this list, so the entry added at its test's start stays uncounted
    // until the list names it.
    P.ModuloSubDivisao = QStringLiteral("1;40;41;120");
    P.CfgApontData = &FDados;
    P.CfgApontDet = &FDet;
  }

  // Inserts vezes identical rows; an invalid typing time becomes the entry date at 09:00.
  static void Incluir(const TnLcto &l, int vezes = 1) {
    for (int i = 0; i < vezes; ++i)
      nConTeste().Executar(
          QStringLiteral("insert into LCTOMODULOFAMILIA (CODIGOEMPRESA, CODIGOESTAB, CODIGOUSUARIO, MODULOSUBDIVISAO, "
                         "ORIGEMLCTO, DATALCTO, DATAHORADIGIT, PARTIDADOBRADA, LCTOGERENCIAL, CONSOLIDACAIXA, "
                         "CODIGOTIPOCALC, CODIGOTIPOCONTR) values (:e, :s, :u, :m, :o, :d, :h, :p, :g, :c, :tc, :tt)"),
          TnParams{{QStringLiteral("e"), l.Empresa},
                   {QStringLiteral("s"), l.Estab},
                   {QStringLiteral("u"), l.Usuario ? QVariant(l.Usuario) : QVariant()},
                   {QStringLiteral("m"), l.Subdivisao},
                   {QStringLiteral("o"), l.Origem},
                   {QStringLiteral("d"), l.Data},
                   {QStringLiteral("h"), l.Digitacao.isValid() ? l.Digitacao : QDateTime(l.Data, QTime(9, 0))},
                   {QStringLiteral("p"), QString::fromLatin1(l.PartidaDobrada)},
                   {QStringLiteral("g"), QString::fromLatin1(l.Gerencial)},
                   {QStringLiteral("c"), QString::fromLatin1(l.Caixa)},
                   {QStringLiteral("tc"), l.TipoCalc},
                   {QStringLiteral("tt"), l.TipoContr}});
  }

  // The entries of March 2024 and one on each side of the month.
  static void IncluirMarco() {
    // Trace of the expected rows: subdivision 40 gets three typed plus one automatic, giving
    // "10|40|3|0|1".
    Incluir({.Subdivisao = 40}, 3);
    Incluir({.Subdivisao = 40, .Origem = 3, .Usuario = 0});
    // Two typed and one imported on the 20th give "10|41|2|1|0".
    Incluir({.Subdivisao = 41}, 2);
    Incluir({.Subdivisao = 41, .Origem = 2, .Data = QDate(2024, 3, 20)});
    // Dated on the first day, so these five also check that the start is inclusive.
    Incluir({.Subdivisao = 1, .Data = QDate(2024, 3, 1)}, 5);
    // One entry per origin on the last day gives "11|120|1|1|1", the automatic one without user.
    for (int origem = 1; origem <= 3; ++origem)
      Incluir({.Empresa = 11, .Subdivisao = 120, .Origem = origem, .Data = QDate(2024, 3, 31),
               .Usuario = origem == 3 ? 0 : 1});
    // Just outside the month on each side, so never counted; the table then holds 17 rows.
    Incluir({.Subdivisao = 40, .Data = QDate(2024, 2, 29)});
    Incluir({.Subdivisao = 40, .Data = QDate(2024, 4, 1)});
  }

  // AVALIARDATA 2 judges the module's entries by typing time and 1 by entry date, as the date test
  // traces.
  void DataDoModulo(int modulo, int avaliar) {
    FDados.Append();
    FDados.FieldByName(QStringLiteral("CODIGOMODULO"))->SetAsInteger(modulo);
    FDados.FieldByName(QStringLiteral("AVALIARDATA"))->SetAsInteger(avaliar);
    FDados.Post();
  }

  // Runs a counter created by name; the rows as their fields' texts joined
  // by "|" (Null as nothing), the module list last.
  QStringList Contar() {
    // A fresh counter for each count; a missing registration fails with a message instead of a
    // null dereference.
    TnPtrDM<TnCalculoApontamentoModulo> c = nComoDM<TnCalculoApontamentoModulo>(CriarDM(KClasse));
    if (!c)
      throw EnErro(QStringLiteral("contador não registrado"));
    // Executar refills FResultado and returns the module list, appended after "=" so an empty list
    // leaves just "=".
    const QString modulos = c->Executar(P);
    QStringList s;
    for (FResultado.First(); !FResultado.Eof(); FResultado.Next()) {
      QStringList campos;
      for (int i = 0; i < FResultado.FieldCount(); ++i)
        campos << FResultado.Fields(i)->AsString();
      s << campos.join(QLatin1Char('|'));
    }
    s << QStringLiteral("=") + modulos;
    return s;
  }

  // The dataset's field names, joined by ";", in upper case (fields are
  // found by name without regard to case).
  QString Campos() const {
    QStringList s;
    for (int i = 0; i < FResultado.FieldCount(); ++i)
      s << FResultado.Fields(i)->FieldName();
    // Expected names are upper-cased the same way, so the comparison ignores case.
    return s.join(QLatin1Char(';')).toUpper();
  }

  // FResultado is reused across counts; its fields change with the breakdown and options of each
  // run.
  TnClientDataSet FResultado, FDados, FDet;
  TnParamApontamentoModulo P;
};

// Rows come ordered by company, then subdivision; the last item is the counted modules' list.
const QStringList KMarco{"10|1|5|0|0", "10|40|3|0|1", "10|41|2|1|0", "11|120|1|1|1", "=2;5;14"};

} // namespace

TEST_P(ApontamentoModulo, RegistradoPeloNomeSemMenuNemTipo) {
  const TnClasseRegistrada *c = nFindClass(KClasse);
  ASSERT_TRUE(c);
  EXPECT_TRUE(c->EntradasMenu.isEmpty());
  EXPECT_EQ(c->PegarTipoObjeto(), ntoDesconhecido);
  // Not on any menu and of unknown type, the counter is reachable only by name.
  EXPECT_TRUE(nComoDM<TnCalculoApontamentoModulo>(CriarDM(KClasse)));
}

TEST_P(ApontamentoModulo, ContaPorEmpresaESubdivisaoNoPeriodoPorOrigem) {
  IncluirMarco();
  EXPECT_EQ(Contar(), KMarco);
  EXPECT_EQ(Campos(), QStringLiteral("CodigoEmpresa;CodigoModulo;QtdadeDigit;QtdadeImport;QtdadeAutom").toUpper());

  // One origin asked: the others count nothing and groups left with nothing
  // are not written.
  P.Digitados = P.Automaticos = false;
  // Only imported entries count, so the groups of subdivisions 1 and 40 vanish and module 2 leaves
  // the list.
  EXPECT_EQ(Contar(), (QStringList{"10|41|0|1|0", "11|120|0|1|0", "=5;14"}));
  P.Digitados = true;
  P.Importados = false;
  // Without imported entries, subdivision 41 keeps its two typed entries and 120 its single one.
  EXPECT_EQ(Contar(), (QStringList{"10|1|5|0|0", "10|40|3|0|0", "10|41|2|0|0", "11|120|1|0|0", "=2;5;14"}));
  P.Digitados = false;
  EXPECT_EQ(Contar(), QStringList{"="});

  // A subdivision not checked is never counted; checked, it adds its group
  // and its module.
  P.Digitados = P.Importados = P.Automaticos = true;
  // Company 11, subdivision 60, dated on the default 10 March.
  Incluir({.Empresa = 11, .Subdivisao = 60});
  EXPECT_EQ(Contar(), KMarco);
  P.ModuloSubDivisao = QStringLiteral("1;40;41;60;120");
  // The new group appears, and its module 3 is sorted into the list.
  EXPECT_EQ(Contar(), (QStringList{"10|1|5|0|0", "10|40|3|0|1", "10|41|2|1|0", "11|60|1|0|0", "11|120|1|1|1",
                                   "=2;3;5;14"}));
  // Nothing checked: nothing counted, the fields still defined.
  P.ModuloSubDivisao.clear();
  EXPECT_EQ(Contar(), QStringList{"="});
  // Four separators means five fields, defined even with no rows.
  EXPECT_EQ(Campos().count(QLatin1Char(';')), 4);
}

TEST_P(ApontamentoModulo, DataQueOModuloNomeiaColocaOLancamentoNoPeriodo) {
  // Dated in February, typed in March; dated in March, typed in April.
  Incluir({.Subdivisao = 40, .Data = QDate(2024, 2, 28), .Digitacao = QDateTime(QDate(2024, 3, 1), QTime(8, 0))});
  Incluir({.Subdivisao = 40, .Origem = 2, .Data = QDate(2024, 3, 5),
           .Digitacao = QDateTime(QDate(2024, 4, 2), QTime(10, 0))});
  // Another module keeps the entry date.
  Incluir({.Subdivisao = 1, .Data = QDate(2024, 3, 5), .Digitacao = QDateTime(QDate(2024, 4, 2), QTime(10, 0))});
  // Without configuration, the February entry is out and the imported one dated 5 March counts as
  // "10|40|0|1|0".
  EXPECT_EQ(Contar(), (QStringList{"10|1|1|0|0", "10|40|0|1|0", "=2;5"}));
  DataDoModulo(5, 2);
  // Judged by typing time, the February entry typed on 1 March counts as typed, and the one typed
  // in April drops out.
  EXPECT_EQ(Contar(), (QStringList{"10|1|1|0|0", "10|40|1|0|0", "=2;5"}));
  FDados.Edit();
  FDados.FieldByName(QStringLiteral("AVALIARDATA"))->SetAsInteger(1);
  FDados.Post();
  // Back to the entry date, the first count returns.
  EXPECT_EQ(Contar(), (QStringList{"10|1|1|0|0", "10|40|0|1|0", "=2;5"}));
}

TEST_P(ApontamentoModulo, UltimoDiaInteiroComOuSemHora) {
  DataDoModulo(5, 2);
  DataDoModulo(2, 2);
  // Typed at 23:30 on the last day, so it counts.
  Incluir({.Subdivisao = 40, .Data = QDate(2024, 3, 31), .Digitacao = QDateTime(QDate(2024, 3, 31), QTime(23, 30))});
  // Module 2 judged by typing time: midnight of 1 April is outside, midnight of 1 March inside,
  // one second before March outside, hence "10|1|1".
  Incluir({.Subdivisao = 1, .Data = QDate(2024, 3, 31), .Digitacao = QDateTime(QDate(2024, 4, 1), QTime(0, 0))});
  Incluir({.Subdivisao = 1, .Data = QDate(2024, 3, 1), .Digitacao = QDateTime(QDate(2024, 3, 1), QTime(0, 0))});
  Incluir({.Subdivisao = 1, .Data = QDate(2024, 2, 29), .Digitacao = QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59))});
  const QStringList esperado{"10|1|1|0|0", "10|40|1|0|0", "=2;5"};
  for (const QDateTime &fim : {QDate(2024, 3, 31).startOfDay(), QDateTime(QDate(2024, 3, 31), QTime(23, 59, 59, 999))}) {
    SCOPED_TRACE(fim.toString().toStdString());
    P.DataFinal = fim;
    // A start given with a time still takes its whole day.
    P.DataInicial = QDateTime(QDate(2024, 3, 1), QTime(12, 0));
    EXPECT_EQ(Contar(), esperado);
  }
}

TEST_P(ApontamentoModulo, InclusoesDeEmpresaEstabUsuarioETipos) {
  IncluirMarco();
  Incluir({.Subdivisao = 40, .Estab = 2, .Usuario = 7});
  P.InclusionEmpresa = QStringLiteral("10");
  // Company 10 only: company 11's row goes and the new entry raises subdivision 40 to four typed.
  EXPECT_EQ(Contar(), (QStringList{"10|1|5|0|0", "10|40|4|0|1", "10|41|2|1|0", "=2;5"}));
  // A range of numbers as selection text.
  P.InclusionEmpresa = QStringLiteral("10..11");
  EXPECT_EQ(Contar(), (QStringList{"10|1|5|0|0", "10|40|4|0|1", "10|41|2|1|0", "11|120|1|1|1", "=2;5;14"}));
  P.InclusionEstab = QStringLiteral("2");
  // Only the new entry has establishment 2.
  EXPECT_EQ(Contar(), (QStringList{"10|40|1|0|0", "=5"}));
  // A user text leaves out the entries without user (the automatic ones here).
  P.InclusionEstab.clear();
  P.InclusionUsuario = QStringLiteral("1");
  // User 7's entry and the null-user automatic entries drop, leaving "10|40|3|0|0" and
  // "11|120|1|1|0".
  EXPECT_EQ(Contar(), (QStringList{"10|1|5|0|0", "10|40|3|0|0", "10|41|2|1|0", "11|120|1|1|0", "=2;5;14"}));
}

TEST_P(ApontamentoModulo, TextoQueNaoEhSelecaoDeNumerosRecusadoAntesDeLer) {
  IncluirMarco();
  EXPECT_EQ(Contar(), KMarco);
  const struct {
    QString TnParamApontamentoModulo::*Texto;
    const char *Caption;
  } casos[] = {
      {&TnParamApontamentoModulo::InclusionEmpresa, "Inclusion Empresa"},
      {&TnParamApontamentoModulo::InclusionEstab, "Inclusion Estab"},
      {&TnParamApontamentoModulo::InclusionUsuario, "Inclusion Funcionario"},
      {&TnParamApontamentoModulo::ModuloSubDivisao, "Módulo/Subdivisões"},
      {&TnParamApontamentoModulo::CodigoTipoCalc, "Tipo Cálculo"},
      {&TnParamApontamentoModulo::CodigoTipoContr, "Tipo Contrato"},
  };
  for (const auto &c : casos) {
    for (const char *texto : {"10 or 1=1", "1;2) or (1=1", "5..x"}) {
      SCOPED_TRACE(std::string(c.Caption) + " " + texto);
      // A copy of P, so each case changes a single field.
      TnParamApontamentoModulo p = P;
      p.*c.Texto = QString::fromLatin1(texto);
      TnPtrDM<TnCalculoApontamentoModulo> contador = nComoDM<TnCalculoApontamentoModulo>(CriarDM(KClasse));
      ASSERT_TRUE(contador);
      try {
        contador->Executar(p);
        ADD_FAILURE() << "aceito";
      } catch (const EnErro &e) {
        EXPECT_TRUE(e.Mensagem().startsWith(QString::fromUtf8(c.Caption) + QStringLiteral(": ")))
            << e.Mensagem().toStdString();
        // The message must quote the last ";" piece of the text, for example "2) or (1=1".
        EXPECT_TRUE(e.Mensagem().contains(QString::fromLatin1(texto).split(QLatin1Char(';')).last()))
            << e.Mensagem().toStdString();
      }
      // The dataset is as the last count left it.
      EXPECT_EQ(FResultado.RecordCount(), 4);
      EXPECT_EQ(FResultado.FieldCount(), 5);
    }
  }
  // The table is there and untouched.
  EXPECT_EQ(nLinhasTeste(QStringLiteral("select count(*) from LCTOMODULOFAMILIA")), QStringList{"17"});
}

TEST_P(ApontamentoModulo, PartidaDobradaGerenciaisEConsolidacaoDoCaixa) {
  P.ModuloSubDivisao = QStringLiteral("1");
  Incluir({.Subdivisao = 1, .PartidaDobrada = "1"});
  Incluir({.Subdivisao = 1, .Origem = 2, .PartidaDobrada = "1"});
  Incluir({.Subdivisao = 1});
  Incluir({.Subdivisao = 1, .Gerencial = "1"});
  Incluir({.Subdivisao = 1, .Origem = 3, .Caixa = "1"});
  const struct {
    bool PartDobrada, Gerencial, Caixa;
    const char *Linha;
  } casos[] = {
      {false, false, false, "10|1|2|1|0"}, {true, false, false, "10|1|3|2|0"}, {false, true, false, "10|1|3|1|0"},
      {false, false, true, "10|1|2|1|1"},  {true, true, true, "10|1|4|2|1"},
  };
  for (const auto &c : casos) {
    SCOPED_TRACE(c.Linha);
    P.ContarPartDobrada = c.PartDobrada;
    P.ContarLctoGer = c.Gerencial;
    P.ConsolidaContaCaixa = c.Caixa;
    EXPECT_EQ(Contar(), (QStringList{QString::fromLatin1(c.Linha), "=2"}));
  }
}

TEST_P(ApontamentoModulo, FilialETiposDaFolha) {
  // A list can mix single numbers and ranges.
  P.ModuloSubDivisao = QStringLiteral("40;60..69");
  Incluir({.Subdivisao = 40}, 2);
  Incluir({.Subdivisao = 40, .Estab = 3});
  Incluir({.Subdivisao = 61, .TipoCalc = 1, .TipoContr = 1});
  Incluir({.Subdivisao = 61, .TipoCalc = 2, .TipoContr = 1});
  Incluir({.Subdivisao = 61, .TipoCalc = 1, .TipoContr = 4});
  P.DetalharEstab = true;
  // Detailing the establishment adds CodigoEstab after the company, and rows are ordered by
  // company, establishment, module.
  EXPECT_EQ(Contar(), (QStringList{"10|1|40|2|0|0", "10|1|61|3|0|0", "10|3|40|1|0|0", "=3;5"}));
  EXPECT_EQ(Campos(),
            QStringLiteral("CodigoEmpresa;CodigoEstab;CodigoModulo;QtdadeDigit;QtdadeImport;QtdadeAutom").toUpper());
  P.DetalharEstab = false;
  P.CodigoTipoCalc = QStringLiteral("1");
  // The subdivision 40 entries, which carry no types, keep counting under every type filter here;
  // subdivision 61 keeps only calculation type 1.
  EXPECT_EQ(Contar(), (QStringList{"10|40|3|0|0", "10|61|2|0|0", "=3;5"}));
  P.CodigoTipoContr = QStringLiteral("2..5");
  // Of those, only contract type 4 lies in the range.
  EXPECT_EQ(Contar(), (QStringList{"10|40|3|0|0", "10|61|1|0|0", "=3;5"}));
  P.CodigoTipoCalc = QStringLiteral("3");
  EXPECT_EQ(Contar(), (QStringList{"10|40|3|0|0", "=5"}));
}

TEST_P(ApontamentoModulo, QuebrasEServicoDoEscritorio) {
  IncluirMarco();
  Incluir({.Subdivisao = 40, .Usuario = 2});
  FDet.Append();
  FDet.FieldByName(QStringLiteral("MODULOSUBDIVISAO"))->SetAsInteger(40);
  FDet.FieldByName(QStringLiteral("CODIGOSERVICOESCRIT"))->SetAsInteger(7);
  FDet.Post();
  const struct {
    int Quebra;
    bool Servico;
    const char *Campos;
    QStringList Linhas;
  } casos[] = {
      {3,
       true,
       "CodigoEmpresa;CodigoUsuario;CodigoModulo;QtdadeDigit;QtdadeImport;QtdadeAutom;CodigoServicoEscrit",
       {"10||40|0|0|1|7", "10|1|1|5|0|0|", "10|1|40|3|0|0|7", "10|1|41|2|1|0|", "10|2|40|1|0|0|7",
        "11||120|0|0|1|", "11|1|120|1|1|0|", "=2;5;14"}},
      {2,
       false,
       "CodigoModulo;QtdadeDigit;QtdadeImport;QtdadeAutom",
       {"1|5|0|0", "40|4|0|1", "41|2|1|0", "120|1|1|1", "=2;5;14"}},
      {4,
       false,
       "CodigoUsuario;CodigoModulo;QtdadeDigit;QtdadeImport;QtdadeAutom",
       {"|40|0|0|1", "|120|0|0|1", "1|1|5|0|0", "1|40|3|0|0", "1|41|2|1|0", "1|120|1|1|0", "2|40|1|0|0",
        "=2;5;14"}},
      // Any other breakdown is the first; the establishment is detailed
      // only beside the company.
      {0,
       false,
       "CodigoEmpresa;CodigoModulo;QtdadeDigit;QtdadeImport;QtdadeAutom",
       {"10|1|5|0|0", "10|40|4|0|1", "10|41|2|1|0", "11|120|1|1|1", "=2;5;14"}},
  };
  for (const auto &c : casos) {
    SCOPED_TRACE(c.Quebra);
    P.Quebra = c.Quebra;
    P.CarregarServicoEscrit = c.Servico;
    // Set for breakdown 4 to show no CodigoEstab appears without the company.
    P.DetalharEstab = c.Quebra == 4;
    EXPECT_EQ(Contar(), c.Linhas);
    EXPECT_EQ(Campos(), QString::fromLatin1(c.Campos).toUpper());
  }
  // An empty source: no rows, no modules, the fields defined.
  nConTeste().Executar(QStringLiteral("delete from LCTOMODULOFAMILIA"));
  P.Quebra = 3;
  P.CarregarServicoEscrit = true;
  EXPECT_EQ(Contar(), QStringList{"="});
  EXPECT_EQ(Campos().count(QLatin1Char(';')), 6);
}

KIV_TESTE_BANCOS(ApontamentoModulo);

} // namespace test_apontamento_modulo
