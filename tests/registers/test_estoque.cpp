// The office's stock registers: the menu actions and pairs of the materials,
// units of measure and conversions; the tables the conversion creates; the
// factor of a conversion; a change of a material's unit re-scaling the
// quantities of its invoice and requisition items exactly, once per change
// saved and never for a refused change; the deletes refused while a row is
// in use, a unit taking its own conversions with it; on SQLite and
// PostgreSQL.
#include "nAction_U.h"
#include "nBCD_U.h"
#include "nClientDataSet_U.h"
#include "nConexaoBD_U.h"
#include "nDMClientDataSet_U.h"
#include "nDMConexao_U.h"
#include "nDialogos_U.h"
#include "nDicionario_U.h"
#include "nEsquema_U.h"
#include "nExcecoes_U.h"
#include "nFieldDefinicao_U.h"
#include "nFormat_U.h"
#include "nFrmConsulta_U.h"
#include "nMensagens_U.h"
#include "nQuery_U.h"
#include "nRegistro_U.h"
#include "nTesteDM.h"
#include "nTesteEscritorio.h"
#include "nTesteGatilho.h"
#include "nTesteMenu.h"
#include "nTesteRecusa.h"
#include "nTesteImpressao.h"

#include <optional>

// This file's names, apart from those of the other test files built with it.
namespace test_estoque {

namespace {

// Menu actions: module npmnKiv only; consultations and the conversions
// without a menu entry and out of the rights tree.
TEST(EstoqueMenu, AcoesDoModulo) {
  const QString cadastros = QStringLiteral("10 Cadastros\\40 Almoxarifado");
  const TnAcaoMenuEsperada esperadas[] = {
      {.Classe = QStringLiteral("TnKivDMMatlEscrit"), .Tipo = ntoCadastro,
       .Caption = QStringLiteral("Materiais Escritório"), .Categoria = cadastros, .Indice = 10, .Imagem = 176},
      {.Classe = QStringLiteral("TnKivDCMatlEscrit"), .Tipo = ntoConsulta,
       .Caption = QStringLiteral("Materiais Escritório"),
       .Categoria = QStringLiteral("01 Cadastros\\20 Almoxarifado\\00 Consultas"), .Indice = 80, .CriarMenu = false,
       .ControlaDireito = false},
      {.Classe = QStringLiteral("TnKivDMUnidadeMedida"), .Tipo = ntoCadastro,
       .Caption = QStringLiteral("Unidades de Medida"), .Categoria = cadastros, .Indice = 20},
      {.Classe = QStringLiteral("TnKivDCUnidadeMedida"), .Tipo = ntoConsulta,
       .Caption = QStringLiteral("Unidades de Medida"),
       .Categoria = QStringLiteral("01 Cadastros\\20 Almoxarifado\\00 Consultas"), .Indice = 60, .CriarMenu = false,
       .ControlaDireito = false},
      {.Classe = QStringLiteral("TnKivDMUnidMedConversao"), .Tipo = ntoCadastro,
       .Caption = QStringLiteral("Unidade Medida Conversão"),
       .Categoria = QStringLiteral("01 Cadastros\\20 Almoxarifado"), .Indice = 10, .CriarMenu = false,
       .ControlaDireito = false},
      {.Classe = QStringLiteral("TnKivDCUnidMedConversao"), .Tipo = ntoConsulta,
       .Caption = QStringLiteral("Unidade Medida Conversão"),
       .Categoria = QStringLiteral("01 Cadastros\\15 Almoxarifado\\00 Consultas"), .Indice = 70, .CriarMenu = false,
       .ControlaDireito = false},
  };
  for (const TnAcaoMenuEsperada &e : esperadas)
    nConferirAcaoMenu(e);

  // The forms' menus list each class in their own place.
  const struct {
    const char *Classe;
    const char *Categoria;
    int Indice;
  } forms[] = {{"TnKivDMMatlEscrit", "01 Cadastros\\20 Almoxarifado", 1},
               {"TnKivDMUnidadeMedida", "01 Cadastros\\20 Almoxarifado", 5},
               {"TnKivDMUnidMedConversao", "01 Cadastros\\20 Almoxarifado", 10},
               {"TnKivDCMatlEscrit", "01 Cadastros\\20 Almoxarifado\\00 Consultas", 80},
               {"TnKivDCUnidadeMedida", "01 Cadastros\\20 Almoxarifado\\00 Consultas", 60},
               {"TnKivDCUnidMedConversao", "01 Cadastros\\15 Almoxarifado\\00 Consultas", 70}};
  for (const auto &f : forms)
    nConferirMenuForm(QString::fromLatin1(f.Classe), QString::fromLatin1(f.Categoria), f.Indice);
}

// Each register names its consultation and the other way round; keys,
// reports, forms and indexes as the classes declare them; the fields'
// definitions the other stock registers rely on.
TEST(EstoqueMenu, ParesRelatoriosIndicesEChaves) {
  const TnParEsperado pares[] = {
      {"TnKivDMMatlEscrit", "nKivDCMatlEscrit", "CODIGOMATLESCRIT", ntfCadScrollBox, {"nKivRRMatlEscrit"}},
      {"TnKivDCMatlEscrit", "nKivDMMatlEscrit", "CODIGOMATLESCRIT", ntfConGrid, {}, {"Descrição=DESCRMATLESCRIT"}},
      {"TnKivDMUnidadeMedida", "nKivDCUnidadeMedida", "CODIGOUNIDMED", ntfCadScrollBox, {"nKivRRUnidadeMedida"}},
      {"TnKivDCUnidadeMedida", "nKivDMUnidadeMedida", "CODIGOUNIDMED", ntfConGrid, {}, {"Descrição=DESCRUNIDMED"}},
      {"TnKivDMUnidMedConversao", "nKivDCUnidMedConversao", "CODIGOUNIDMEDORIG;CODIGOUNIDMEDDEST", ntfCadGrid,
       {"nKivRRUnidMedConversao"}},
      {"TnKivDCUnidMedConversao", "nKivDMUnidMedConversao", "CODIGOUNIDMEDORIG;CODIGOUNIDMEDDEST", ntfConGrid},
  };
  for (const TnParEsperado &e : pares)
    nConferirPar(e);

  TnDMTeste<> unidade(QStringLiteral("TnKivDMUnidadeMedida"));
  EXPECT_EQ(unidade.DS()->MsgDelete, nMsg(QStringLiteral("nKivSExclusaoUnidadeMedida")));
  EXPECT_TRUE(unidade.DS()->FieldByName(QStringLiteral("SIGLAUNIDMED"))->UpperCase());
  // The conversions whose origin is the unit, as its detail.
  ASSERT_EQ(unidade->InfoDetalhes().size(), 1);
  EXPECT_EQ(unidade->InfoDetalhes()[0].Classe, QStringLiteral("TnKivDMUnidMedConversao"));
  EXPECT_EQ(unidade->InfoDetalhes()[0].CamposMestre, QStringLiteral("CODIGOUNIDMED"));
  EXPECT_EQ(unidade->InfoDetalhes()[0].CamposDetalhe, QStringLiteral("CODIGOUNIDMEDORIG"));

  TnDMTeste<> material(QStringLiteral("TnKivDMMatlEscrit"));
  const struct {
    const char *Campo, *Label, *Hint;
  } campos[] = {{"DESCRMATLESCRIT", "Descrição", "Informe a descrição para o material do escritório"},
                {"ESTOQUEMINIMO", "Estoque Mínimo", "Informe o estoqeu mínimo"},
                {"ESTOQUEMAXIMO", "Estoque Máximo", "Informe o estoque máximo"}};
  for (const auto &c : campos) {
    TnField *f = material.DS()->FieldByName(QString::fromLatin1(c.Campo));
    EXPECT_EQ(f->DisplayLabel(), QString::fromUtf8(c.Label)) << c.Campo;
    EXPECT_EQ(f->Definicao().Hint, QString::fromUtf8(c.Hint)) << c.Campo;
  }
  EXPECT_EQ(material.DS()->FieldByName(QStringLiteral("ESTOQUEMINIMO"))->DisplayFormat(),
            QStringLiteral("#,##0.#########"));
  EXPECT_EQ(material.DS()->FieldByName(QStringLiteral("CODIGOUNIDMED"))->Definicao().LinkClasse,
            QStringLiteral("nKivDCUnidadeMedida"));
  // The family's services, loaded here, pick the material's service.
  EXPECT_EQ(material.DS()->FieldByName(QStringLiteral("CODIGOSERVICOESCRIT"))->Definicao().LinkClasse,
            QStringLiteral("nWixDCServicoEscrit"));

  // The library's dictionary entries.
  const struct {
    const char *Entrada, *Link, *Mostrar;
  } links[] = {{"CODIGOMATLESCRIT", "nKivDCMatlEscrit", "DESCRMATLESCRIT"},
               {"CODIGOUNIDMED", "nKivDCUnidadeMedida", "SIGLAUNIDMED"}};
  for (const auto &l : links) {
    const TnFieldDefinicao *d = nEntradaDicionario(QString::fromLatin1(l.Entrada));
    ASSERT_NE(d, nullptr) << l.Entrada;
    EXPECT_EQ(d->LinkClasse, QString::fromLatin1(l.Link));
    EXPECT_EQ(d->LinkCampos, QString::fromLatin1(l.Mostrar));
    EXPECT_EQ(d->Digitos, 4);
  }
}

// Units: 1 "UN" (A), 2 "CX" (B), 3 "PC"; material 1 "Papel A4" in A with an
// invoice item (bought in B) and a requisition item; material 2 "Caneta" in
// A with items of its own.
class Estoque : public TnTesteEscritorio {
protected:
  Estoque() : TnTesteEscritorio(1, QStringLiteral("Administrador")) {}

  void SetUp() override {
    TnTesteEscritorio::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    Unidade(1, "UN", "Unidade");
    Unidade(2, "CX", "Caixa");
    Unidade(3, "PC", "Pacote");
    Material(1, "Papel A4", 1);
    Material(2, "Caneta", 1);
    Con().Executar(QStringLiteral("insert into NOTAENTRESCRIT (CODIGOPESSOA, NUMERONE, SERIENE, DATAEMISSAONE, "
                                  "DATAENTRADANE, VALORNE) values (10, 500, 'A', :d, :d, 100)"),
                   QVariantList{QDate(2026, 12, 1)});
    Con().Executar(QStringLiteral("insert into REQESTALMOX (NUMEROREQEST, DATAREQ) values (7, :d)"),
                   QVariantList{QDate(2026, 12, 2)});
  }

  static void Unidade(int codigo, const char *sigla, const char *descr) {
    Con().Executar(
        QStringLiteral("insert into UNIDADEMEDIDA (CODIGOUNIDMED, SIGLAUNIDMED, DESCRUNIDMED) values (:c, :s, :d)"),
        QVariantList{codigo, QString::fromUtf8(sigla), QString::fromUtf8(descr)});
  }
  static void Material(int codigo, const char *descr, int unidade) {
    Con().Executar(QStringLiteral("insert into MATLESCRIT (CODIGOMATLESCRIT, DESCRMATLESCRIT, CODIGOUNIDMED, "
                                  "ESTOQUEMINIMO, ESTOQUEMAXIMO) values (:c, :d, :u, 0, 0)"),
                   QVariantList{codigo, QString::fromUtf8(descr), unidade});
  }
  static void Conversao(int origem, int destino, const char *valor) {
    TnParams p;
    p.Add(QStringLiteral("o")).SetValue(origem);
    p.Add(QStringLiteral("d")).SetValue(destino);
    p.Add(QStringLiteral("v")).SetAsBCD(TnBCD::DeTexto(QString::fromLatin1(valor)));
    Con().Executar(QStringLiteral("insert into UNIDMEDCONVERSAO (CODIGOUNIDMEDORIG, CODIGOUNIDMEDDEST, "
                                  "VALORCONVERSAO) values (:o, :d, :v)"),
                   p);
  }
  // An invoice item of the material: `qtde` in unit 2, `conv` in the
  // material's unit.
  static void ItemNota(int material, const char *qtde, const char *conv) {
    TnParams p;
    p.Add(QStringLiteral("m")).SetValue(material);
    p.Add(QStringLiteral("q")).SetAsBCD(TnBCD::DeTexto(QString::fromLatin1(qtde)));
    p.Add(QStringLiteral("c")).SetAsBCD(TnBCD::DeTexto(QString::fromLatin1(conv)));
    p.Add(QStringLiteral("h")).SetAsDateTime(AGORA);
    Con().Executar(QStringLiteral("insert into ITEMNEESCRIT (CODIGOPESSOA, NUMERONE, SERIENE, CODIGOMATLESCRIT, "
                                  "CODIGOUNIDMED, VALORUNITMATL, QTDEMATL, TOTALMATL, QTDEMATLCONV, DATAHORALCTO) "
                                  "values (10, 500, 'A', :m, 2, 1, :q, 1, :c, :h)"),
                   p);
  }
  static void ItemRequisicao(int material, int seq, const char *qtde) {
    TnParams p;
    p.Add(QStringLiteral("m")).SetValue(material);
    p.Add(QStringLiteral("s")).SetValue(seq);
    p.Add(QStringLiteral("q")).SetAsBCD(TnBCD::DeTexto(QString::fromLatin1(qtde)));
    Con().Executar(QStringLiteral("insert into REQITEMESTALMOX (NUMEROREQEST, CODIGOMATLESCRIT, SEQREQITEM, "
                                  "QTDEMATL) values (7, :m, :s, :q)"),
                   p);
  }
  static QVariant Ler(const QString &sql, const QVariantList &params = {}) {
    auto r = nAbrir(Con(), sql, params);
    return r->IsEmpty() ? QVariant() : r->Fields(0)->Value();
  }
  // A decimal column read back, as its exact text ("6.000000000").
  static QString Decimal(const QString &sql, const QVariantList &params = {}) {
    const QVariant v = Ler(sql, params);
    return v.isNull() ? QString() : TnBCD::DeVariant(v, 9).ToString();
  }
  // The material's quantities: the invoice item's in its unit and converted,
  // then the requisition item's.
  static QStringList Quantidades(int material) {
    return {Decimal(QStringLiteral("select QTDEMATL from ITEMNEESCRIT where CODIGOMATLESCRIT = :m"), {material}),
            Decimal(QStringLiteral("select QTDEMATLCONV from ITEMNEESCRIT where CODIGOMATLESCRIT = :m"), {material}),
            Decimal(QStringLiteral("select QTDEMATL from REQITEMESTALMOX where CODIGOMATLESCRIT = :m"), {material})};
  }
  static int UnidadeDo(int material) {
    return Ler(QStringLiteral("select CODIGOUNIDMED from MATLESCRIT where CODIGOMATLESCRIT = :m"), {material})
        .toInt();
  }
  static int Contar(const QString &tabela, const QString &condicao) {
    return Ler(QStringLiteral("select count(*) from %1 where %2").arg(tabela, condicao)).toInt();
  }

  // The material register standing on `material` in edit with unit `unidade`.
  static void MudarUnidade(TnDMTeste<> &dm, int material, int unidade) {
    TnClientDataSet *ds = dm.DS();
    if (!ds->Active())
      ds->Open();
    ASSERT_TRUE(ds->Locate(QStringLiteral("CODIGOMATLESCRIT"), material));
    ds->Edit();
    ds->FieldByName(QStringLiteral("CODIGOUNIDMED"))->SetValue(unidade);
  }
  // The message of the EnErro that `acao` raised (empty when none).
  template <class F>
  static QString Erro(F &&acao) {
    try {
      acao();
    } catch (const EnErro &e) {
      return e.Mensagem();
    }
    return {};
  }
};

// The stock tables as the conversion creates them: keys and required
// columns not null, no defaults, plain foreign keys.
TEST_P(Estoque, TabelasCriadasPelaConversao) {
  TnTabelaDef item;
  ASSERT_TRUE(nDefinicaoTabela(QStringLiteral("ITEMNEESCRIT"), item));
  EXPECT_EQ(item.ChavePrimaria, (QStringList{"CODIGOPESSOA", "NUMERONE", "SERIENE", "CODIGOMATLESCRIT"}));
  QStringList refs;
  for (const TnChaveEstrangeiraBanco &fk : nLerChavesEstrangeiras(Con()))
    if (fk.Tabela == QLatin1String("ITEMNEESCRIT") || fk.Tabela == QLatin1String("REQITEMESTALMOX") ||
        fk.Tabela == QLatin1String("MATLESCRIT") || fk.Tabela == QLatin1String("UNIDMEDCONVERSAO"))
      refs << fk.Tabela + QLatin1Char('.') + fk.Colunas.join(QLatin1Char(';')) + QStringLiteral("->") + fk.TabelaRef;
  refs.sort();
  EXPECT_EQ(refs, (QStringList{"ITEMNEESCRIT.CODIGOMATLESCRIT->MATLESCRIT",
                               "ITEMNEESCRIT.CODIGOPESSOA;NUMERONE;SERIENE->NOTAENTRESCRIT",
                               "ITEMNEESCRIT.CODIGOUNIDMED->UNIDADEMEDIDA", "MATLESCRIT.CODIGOUNIDMED->UNIDADEMEDIDA",
                               "REQITEMESTALMOX.CODIGOMATLESCRIT->MATLESCRIT",
                               "REQITEMESTALMOX.NUMEROREQEST->REQESTALMOX",
                               "UNIDMEDCONVERSAO.CODIGOUNIDMEDDEST->UNIDADEMEDIDA",
                               "UNIDMEDCONVERSAO.CODIGOUNIDMEDORIG->UNIDADEMEDIDA"}));
  // No default: a material without its minimum stock is refused.
  EXPECT_THROW(Con().Executar(QStringLiteral("insert into MATLESCRIT (CODIGOMATLESCRIT, DESCRMATLESCRIT, "
                                             "CODIGOUNIDMED, ESTOQUEMAXIMO) values (9, 'X', 1, 0)")),
               EnErro);
  // A requisition item of a material that does not exist.
  EXPECT_THROW(Con().Executar(QStringLiteral("insert into REQITEMESTALMOX (NUMEROREQEST, CODIGOMATLESCRIT, "
                                             "SEQREQITEM, QTDEMATL) values (7, 99, 1, 1)")),
               EnErro);
}

// The material's quantities divided by the factor from the new unit to the
// old one, exactly (9 places, half away from zero), on every database kind;
// the invoice item's quantity in its own unit untouched, the other
// material's quantities too.
TEST_P(Estoque, MudancaDeUnidadeReescalaAsQuantidades) {
  const struct {
    const char *Fator;
    const char *Conv, *Req;         // before
    const char *ConvNova, *ReqNova; // after
  } casos[] = {
      {"0.5", "3", "3", "6.000000000", "6.000000000"},
      {"2", "3", "3", "1.500000000", "1.500000000"},
      {"3", "2", "1", "0.666666667", "0.333333333"},
      {"0.000000001", "0.000000001", "0.5", "1.000000000", "500000000.000000000"},
  };
  int material = 10;
  for (const auto &c : casos) {
    SCOPED_TRACE(c.Fator);
    ++material;
    Material(material, "Material", 1);
    ItemNota(material, "1", c.Conv);
    ItemRequisicao(material, 1, c.Req);
    Con().Executar(QStringLiteral("delete from UNIDMEDCONVERSAO"));
    Conversao(2, 1, c.Fator);
    ItemNota(2, "1", "3");
    ItemRequisicao(2, material, "3");

    TnDMTeste<> dm(QStringLiteral("TnKivDMMatlEscrit"));
    MudarUnidade(dm, material, 2);
    dm.DS()->Post();
    EXPECT_EQ(UnidadeDo(material), 2);
    EXPECT_EQ(Quantidades(material), (QStringList{"1.000000000", c.ConvNova, c.ReqNova}));
    // The other material's items stay.
    EXPECT_EQ(Decimal(QStringLiteral("select QTDEMATLCONV from ITEMNEESCRIT where CODIGOMATLESCRIT = 2")),
              QStringLiteral("3.000000000"));
    EXPECT_EQ(Decimal(QStringLiteral("select QTDEMATL from REQITEMESTALMOX where CODIGOMATLESCRIT = 2 and "
                                     "SEQREQITEM = :s"),
                      {material}),
              QStringLiteral("3.000000000"));
    Con().Executar(QStringLiteral("delete from ITEMNEESCRIT where CODIGOMATLESCRIT = 2"));
  }
}

// Only the conversion A -> B exists: changing from A to B is refused, naming
// B first and A second; nothing is written. A stored factor of 0 counts as
// none.
TEST_P(Estoque, SemConversaoDaNovaParaAAntigaRecusa) {
  ItemNota(1, "1", "3");
  ItemRequisicao(1, 1, "3");
  Conversao(1, 2, "0.5");
  Conversao(3, 1, "0");
  // The new unit first, the old one second.
  EXPECT_EQ(nFormat(nMsg(QStringLiteral("nKivSSemUnidadeMedidaConversao")), {2, 1}),
            QStringLiteral("Não há conversão cadastrada da unidade de medida 2 para a unidade de medida 1."));
  TnDMTeste<> dm(QStringLiteral("TnKivDMMatlEscrit"));
  for (int nova : {2, 3}) {
    SCOPED_TRACE(nova);
    MudarUnidade(dm, 1, nova);
    EXPECT_EQ(Erro([&] { dm.DS()->Post(); }),
              nFormat(nMsg(QStringLiteral("nKivSSemUnidadeMedidaConversao")), {nova, 1}));
    dm.DS()->Cancel();
    EXPECT_EQ(UnidadeDo(1), 1);
    EXPECT_EQ(Quantidades(1), (QStringList{"1.000000000", "3.000000000", "3.000000000"}));
  }
  // Refused for a material with only a requisition item too.
  ItemRequisicao(2, 1, "4");
  MudarUnidade(dm, 2, 2);
  EXPECT_FALSE(Erro([&] { dm.DS()->Post(); }).isEmpty());
  dm.DS()->Cancel();
  EXPECT_EQ(UnidadeDo(2), 1);
}

// A material without items changes unit with or without a conversion, and
// nothing else changes; a new material is saved in any unit.
TEST_P(Estoque, MaterialSemItensMudaLivremente) {
  ItemNota(1, "1", "3");
  ItemRequisicao(1, 1, "3");
  Conversao(3, 1, "0.5");
  TnDMTeste<> dm(QStringLiteral("TnKivDMMatlEscrit"));
  MudarUnidade(dm, 2, 2); // no conversion 2 -> 1
  dm.DS()->Post();
  EXPECT_EQ(UnidadeDo(2), 2);
  MudarUnidade(dm, 2, 1); // the conversion 3 -> 1 is not 1 -> 2
  dm.DS()->Post();
  EXPECT_EQ(UnidadeDo(2), 1);
  MudarUnidade(dm, 2, 3); // with 3 -> 1: nothing to re-scale
  dm.DS()->Post();
  EXPECT_EQ(UnidadeDo(2), 3);
  EXPECT_EQ(Quantidades(1), (QStringList{"1.000000000", "3.000000000", "3.000000000"}));

  TnClientDataSet *ds = dm.DS();
  ds->Append();
  EXPECT_EQ(ds->FieldByName(QStringLiteral("CODIGOMATLESCRIT"))->AsInteger(), 3);
  EXPECT_EQ(ds->FieldByName(QStringLiteral("ESTOQUEMINIMO"))->AsBCD(), TnBCD::DeInteiro(0));
  EXPECT_FALSE(ds->FieldByName(QStringLiteral("ESTOQUEMAXIMO"))->IsNull());
  ds->FieldByName(QStringLiteral("DESCRMATLESCRIT"))->SetValue(QStringLiteral("Grampo"));
  ds->FieldByName(QStringLiteral("CODIGOUNIDMED"))->SetValue(3);
  ds->FieldByName(QStringLiteral("ESTOQUEMAXIMO"))->SetText(QStringLiteral("12,5"));
  ds->Post();
  EXPECT_EQ(Decimal(QStringLiteral("select ESTOQUEMAXIMO from MATLESCRIT where CODIGOMATLESCRIT = 3")),
            QStringLiteral("12.500000000"));
  EXPECT_EQ(ds->FieldByName(QStringLiteral("ESTOQUEMAXIMO"))->DisplayText(), QStringLiteral("12,5"));
  EXPECT_EQ(Quantidades(1), (QStringList{"1.000000000", "3.000000000", "3.000000000"}));
}

// The material's own update refused by the database after the validation:
// no quantity changed; saved again once the refusal is gone, re-scaled once.
TEST_P(Estoque, GravacaoRecusadaNaoReescalaESalvarDeNovoReescalaUmaVez) {
  ItemNota(1, "1", "3");
  ItemRequisicao(1, 1, "3");
  Conversao(2, 1, "0.5");
  for (const QString &sql :
       nSqlGatilhoRecusa(Tipo(), QStringLiteral("TRG_MATL_RECUSA"), QStringLiteral("update"),
                         QStringLiteral("MATLESCRIT"), QStringLiteral("NEW.CODIGOUNIDMED = 2"),
                         QStringLiteral("Alteração recusada pelo banco")))
    Con().Executar(sql);
  TnDMTeste<> dm(QStringLiteral("TnKivDMMatlEscrit"));
  MudarUnidade(dm, 1, 2);
  EXPECT_TRUE(Erro([&] { dm.DS()->Post(); }).contains(QStringLiteral("Alteração recusada pelo banco")));
  EXPECT_EQ(UnidadeDo(1), 1);
  EXPECT_EQ(Quantidades(1), (QStringList{"1.000000000", "3.000000000", "3.000000000"}));
  // The row is still being edited with the new unit.
  EXPECT_EQ(dm.DS()->State(), dsEdit);
  EXPECT_EQ(dm.DS()->FieldByName(QStringLiteral("CODIGOUNIDMED"))->AsInteger(), 2);
  EXPECT_THROW(dm.DS()->Post(), EnErro);
  EXPECT_EQ(Quantidades(1), (QStringList{"1.000000000", "3.000000000", "3.000000000"}));

  Con().Executar(nSqlApagarGatilho(Tipo(), QStringLiteral("TRG_MATL_RECUSA"), QStringLiteral("MATLESCRIT")));
  dm.DS()->Post();
  EXPECT_EQ(UnidadeDo(1), 2);
  EXPECT_EQ(Quantidades(1), (QStringList{"1.000000000", "6.000000000", "6.000000000"}));
  // Saving again without a change of unit re-scales nothing.
  dm.DS()->Edit();
  dm.DS()->FieldByName(QStringLiteral("DESCRMATLESCRIT"))->SetValue(QStringLiteral("Papel A4 75g"));
  dm.DS()->Post();
  EXPECT_EQ(Quantidades(1), (QStringList{"1.000000000", "6.000000000", "6.000000000"}));
}

// The conversion deleted by another user after the validation, before the
// material's row is written (a trigger of the test does it at the write):
// the save is refused in its transaction, nothing changed.
TEST_P(Estoque, ConversaoExcluidaAntesDaGravacaoRecusa) {
  ItemNota(1, "1", "3");
  ItemRequisicao(1, 1, "3");
  Conversao(2, 1, "0.5");
  if (Tipo() == SQLite) {
    Con().Executar(QStringLiteral("create trigger TRG_MATL_CONV before update on MATLESCRIT begin "
                                  "delete from UNIDMEDCONVERSAO; end"));
  } else {
    Con().Executar(QStringLiteral("create function TRG_MATL_CONV() returns trigger language plpgsql as $$ begin "
                                  "delete from UNIDMEDCONVERSAO; return NEW; end $$"));
    Con().Executar(QStringLiteral("create trigger TRG_MATL_CONV before update on MATLESCRIT for each row "
                                  "execute function TRG_MATL_CONV()"));
  }
  TnDMTeste<> dm(QStringLiteral("TnKivDMMatlEscrit"));
  MudarUnidade(dm, 1, 2);
  EXPECT_EQ(Erro([&] { dm.DS()->Post(); }),
            QStringLiteral("Não há conversão cadastrada da unidade de medida 2 para a unidade de medida 1."));
  EXPECT_EQ(UnidadeDo(1), 1);
  EXPECT_EQ(Quantidades(1), (QStringList{"1.000000000", "3.000000000", "3.000000000"}));
  EXPECT_EQ(Contar(QStringLiteral("UNIDMEDCONVERSAO"), QStringLiteral("1 = 1")), 1);
}

// A quantity that the division would make larger than its column holds:
// refused with the quantity and the factor named, nothing written.
TEST_P(Estoque, QuantidadeConvertidaGrandeDemaisRecusa) {
  ItemNota(1, "1", "3");
  ItemRequisicao(1, 1, "2000");
  Conversao(2, 1, "0.000001");
  TnDMTeste<> dm(QStringLiteral("TnKivDMMatlEscrit"));
  MudarUnidade(dm, 1, 2);
  EXPECT_EQ(Erro([&] { dm.DS()->Post(); }),
            nFormat(nMsg(QStringLiteral("nKivSQtdeConvertidaExcede")), {"2.000", "0,000001"}));
  EXPECT_EQ(UnidadeDo(1), 1);
  EXPECT_EQ(Quantidades(1), (QStringList{"1.000000000", "3.000000000", "2000.000000000"}));
}

// The information that the quantities will be converted: only with a form
// (visual configuration) and the connection's messages on, once per save.
TEST_P(Estoque, InformacaoSoComFormEMensagensLigadas) {
  ItemNota(1, "1", "3");
  Conversao(2, 1, "0.5");
  Conversao(1, 2, "2");
  const struct {
    bool Visual, Mensagens;
    int Esperadas;
  } casos[] = {{false, true, 0}, {true, false, 0}, {true, true, 1}};
  int unidade = 1;
  for (const auto &c : casos) {
    SCOPED_TRACE(testing::Message() << c.Visual << c.Mensagens);
    TnRespostasRoteiro respostas;
    if (c.Esperadas)
      respostas.Responder(QStringLiteral("OK"));
    nDMConexao().SetExibirMensagens(c.Mensagens);
    TnDMTeste<> dm(QStringLiteral("TnKivDMMatlEscrit"));
    dm->SetPodeConfigurarVisual(c.Visual);
    unidade = unidade == 1 ? 2 : 1;
    MudarUnidade(dm, 1, unidade);
    dm.DS()->Post();
    nDMConexao().SetExibirMensagens(true);
    ASSERT_EQ(respostas.Perguntas().size(), c.Esperadas);
    if (c.Esperadas) {
      EXPECT_EQ(respostas.Perguntas()[0].Texto, nMsg(QStringLiteral("nKivSAtualizarUnidadeMedida")));
      EXPECT_EQ(respostas.Perguntas()[0].Tipo, mtInformation);
      EXPECT_EQ(respostas.Perguntas()[0].Botoes, QStringList{QStringLiteral("OK")});
    }
  }
  // 3 -> 6 (0.5), -> 3 (2), -> 6 (0.5).
  EXPECT_EQ(Quantidades(1)[1], QStringLiteral("6.000000000"));
}

// A conversion's factor must be greater than 0; the smallest one the column
// holds is saved and read back exactly.
TEST_P(Estoque, ValorDaConversao) {
  TnDMTeste<> dm(QStringLiteral("TnKivDMUnidMedConversao"));
  TnClientDataSet *ds = dm.DS();
  ds->Open();
  for (const char *valor : {"0", "-1"}) {
    SCOPED_TRACE(valor);
    ds->Append();
    ds->FieldByName(QStringLiteral("CODIGOUNIDMEDORIG"))->SetValue(2);
    ds->FieldByName(QStringLiteral("CODIGOUNIDMEDDEST"))->SetValue(1);
    ds->FieldByName(QStringLiteral("VALORCONVERSAO"))->SetText(QString::fromLatin1(valor));
    const std::optional<EnField> e = nRecusaCampo([&] { ds->Post(); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->NomeCampo(), QStringLiteral("VALORCONVERSAO"));
    EXPECT_EQ(e->Mensagem(), nMsg(QStringLiteral("nKivSValorConversaoInvalido")));
    ds->Cancel();
  }
  EXPECT_EQ(Contar(QStringLiteral("UNIDMEDCONVERSAO"), QStringLiteral("1 = 1")), 0);
  ds->Append();
  EXPECT_FALSE(ds->FieldByName(QStringLiteral("VALORCONVERSAO"))->IsNull());
  ds->FieldByName(QStringLiteral("CODIGOUNIDMEDORIG"))->SetValue(2);
  ds->FieldByName(QStringLiteral("CODIGOUNIDMEDDEST"))->SetValue(1);
  ds->FieldByName(QStringLiteral("VALORCONVERSAO"))->SetText(QStringLiteral("0,000000001"));
  ds->Post();
  EXPECT_EQ(Decimal(QStringLiteral("select VALORCONVERSAO from UNIDMEDCONVERSAO where CODIGOUNIDMEDORIG = 2")),
            QStringLiteral("0.000000001"));
  ds->Close();
  ds->Open();
  EXPECT_EQ(ds->FieldByName(QStringLiteral("VALORCONVERSAO"))->AsBCD().ToString(), QStringLiteral("0.000000001"));
  EXPECT_EQ(ds->FieldByName(QStringLiteral("VALORCONVERSAO"))->DisplayText(), QStringLiteral("0,000000001"));
}

// Deleting a unit or a material in use is refused with the register's own
// message; a unit nothing uses goes with its own conversions.
TEST_P(Estoque, ExclusoesRecusadasEmUso) {
  Unidade(4, "KG", "Quilo");
  Unidade(5, "LT", "Litro");
  Conversao(4, 1, "2");    // 4's own conversion
  Conversao(4, 4, "1");    // to itself: its own too
  Conversao(3, 5, "10");   // 5 is the destination of 3's conversion
  ItemNota(1, "1", "3");   // the item is bought in unit 2
  ItemRequisicao(2, 1, "3");

  TnDMTeste<> unidades(QStringLiteral("TnKivDMUnidadeMedida"));
  TnClientDataSet *ds = unidades.DS();
  ds->Open();
  const QString emUso = nMsg(QStringLiteral("nKivSUnidadeMedidaEmUso"));
  for (int unidade : {1 /* materials */, 2 /* an invoice item */, 5 /* 3's conversion */}) {
    SCOPED_TRACE(unidade);
    ASSERT_TRUE(ds->Locate(QStringLiteral("CODIGOUNIDMED"), unidade));
    EXPECT_EQ(Erro([&] { ds->Delete(); }), emUso);
    EXPECT_EQ(Contar(QStringLiteral("UNIDADEMEDIDA"), QStringLiteral("CODIGOUNIDMED = %1").arg(unidade)), 1);
    EXPECT_TRUE(ds->Locate(QStringLiteral("CODIGOUNIDMED"), unidade));
  }
  ASSERT_TRUE(ds->Locate(QStringLiteral("CODIGOUNIDMED"), 4));
  ds->Delete();
  EXPECT_EQ(Contar(QStringLiteral("UNIDADEMEDIDA"), QStringLiteral("CODIGOUNIDMED = 4")), 0);
  EXPECT_EQ(Contar(QStringLiteral("UNIDMEDCONVERSAO"), QStringLiteral("CODIGOUNIDMEDORIG = 4")), 0);
  EXPECT_EQ(Contar(QStringLiteral("UNIDMEDCONVERSAO"), QStringLiteral("CODIGOUNIDMEDORIG = 3")), 1);

  TnDMTeste<> materiais(QStringLiteral("TnKivDMMatlEscrit"));
  TnClientDataSet *m = materiais.DS();
  m->Open();
  for (int material : {1 /* an invoice item */, 2 /* a requisition item */}) {
    SCOPED_TRACE(material);
    ASSERT_TRUE(m->Locate(QStringLiteral("CODIGOMATLESCRIT"), material));
    EXPECT_EQ(Erro([&] { m->Delete(); }), nMsg(QStringLiteral("nKivSMatlEscritEmUso")));
    EXPECT_EQ(Contar(QStringLiteral("MATLESCRIT"), QStringLiteral("CODIGOMATLESCRIT = %1").arg(material)), 1);
  }
  Con().Executar(QStringLiteral("delete from REQITEMESTALMOX"));
  ASSERT_TRUE(m->Locate(QStringLiteral("CODIGOMATLESCRIT"), 2));
  m->Delete();
  EXPECT_EQ(Contar(QStringLiteral("MATLESCRIT"), QStringLiteral("CODIGOMATLESCRIT = 2")), 0);
}

} // namespace

KIV_TESTE_BANCOS(Estoque);

} // namespace test_estoque
