// The office's entry invoices and their items, without a form: the menu
// actions, pairs and field definitions; the items' total (exact, rounded
// once) and converted quantity, refused without a material or a conversion;
// the entry date checked against the emission date; the accounts payable
// opened after a new invoice only, filled from it, never in an import, inside
// a transaction or without the payables; the financial conversion asked for
// before the register's form is built; an invoice deleted with its items;
// on SQLite and PostgreSQL.
#include "nAction_U.h"
#include "nBCD_U.h"
#include "nClientDataSet_U.h"
#include "nConexaoBD_U.h"
#include "nDMClientDataSet_U.h"
#include "nDMConexao_U.h"
#include "nDMConvBase_U.h"
#include "nDialogos_U.h"
#include "nDicionario_U.h"
#include "nExcecoes_U.h"
#include "nFieldDefinicao_U.h"
#include "nFormModal_U.h"
#include "nFormat_U.h"
#include "nFrmPowerParam_U.h"
#include "nKivDMNotaEntrEscrit_U.h"
#include "nMensagens_U.h"
#include "nQuery_U.h"
#include "nRegistro_U.h"
#include "nTesteDM.h"
#include "nTesteEscritorio.h"
#include "nTesteMenu.h"
#include "nVinculoFormDM_U.h"
#include "nDMPowerParam_U.h"
#include "nTesteImpressao.h"

#include <QDate>
#include <QScopeGuard>

// This file's names, apart from those of the other test files built with it.
namespace test_nota_entrada {

namespace {

const QString NOTA = QStringLiteral("TnKivDMNotaEntrEscrit");
const QString ITEM = QStringLiteral("TnKivDMItemNEEscrit");
const QString CONTA_PAGAR = QStringLiteral("TnHixDMHIXContaPagarCab");
const QString CONVERSAO = QStringLiteral("TnWixDPConverterFinanceiro");
const QString ABORTADA = QStringLiteral("O processo de conversão foi abortado. Não é possível prosseguir.");

TEST(NotaEntradaMenu, AcoesParesECampos) {
  const QString consultas = QStringLiteral("02 Movimentos\\20 Almoxarifado\\00 Consultas");
  const TnAcaoMenuEsperada esperadas[] = {
      {.Classe = NOTA, .Tipo = ntoCadastro, .Caption = QStringLiteral("Notas Entrada Escritório"),
       .Categoria = QStringLiteral("20 Movimentos\\40 Almoxarifado"), .Indice = 10,
       .Atalho = scShift + scCtrl + 'E', .Imagem = 178,
       .VerificaSelecao = QStringLiteral("DataEntradaNe_MAIORIGUAL;DataEntradaNe_MENORIGUAL")},
      {.Classe = QStringLiteral("TnKivDCNotaEntrEscrit"), .Tipo = ntoConsulta,
       .Caption = QStringLiteral("Notas Entrada Escritório"), .Categoria = consultas, .Indice = 80,
       .CriarMenu = false, .ControlaDireito = false,
       .VerificaSelecao = QStringLiteral("DataEntradaNe_MAIORIGUAL;DataEntradaNe_MENORIGUAL")},
      // No menu item, but a right of its own.
      {.Classe = ITEM, .Tipo = ntoCadastro, .Caption = QStringLiteral("Item Nota Entrada Escritório"),
       .Categoria = QStringLiteral("02 Movimentos\\20 Almoxarifado"), .Indice = 10, .CriarMenu = false},
      {.Classe = QStringLiteral("TnKivDCItemNEEscrit"), .Tipo = ntoConsulta,
       .Caption = QStringLiteral("Item Nota Entrada Escritório"), .Categoria = consultas, .Indice = 80,
       .CriarMenu = false, .ControlaDireito = false},
  };
  for (const TnAcaoMenuEsperada &e : esperadas)
    nConferirAcaoMenu(e);
  nConferirMenuForm(NOTA, QStringLiteral("02 Movimentos\\20 Almoxarifado"), 1);
  nConferirMenuForm(ITEM, QStringLiteral("02 Movimentos\\20 Almoxarifado"), 10);
  nConferirMenuForm(QStringLiteral("TnKivDCNotaEntrEscrit"), consultas, 80);
  nConferirMenuForm(QStringLiteral("TnKivDCItemNEEscrit"), consultas, 80);

  const QString chaveNota = QStringLiteral("CODIGOPESSOA;NUMERONE;SERIENE");
  const QString chaveItem = QStringLiteral("CODIGOPESSOA;NUMERONE;SERIENE;CODIGOMATLESCRIT");
  const TnParEsperado pares[] = {
      {NOTA, "nKivDCNotaEntrEscrit", chaveNota, ntfCadScrollBox, {"nKivRRNotaEntrEscrit"}},
      {"TnKivDCNotaEntrEscrit", "nKivDMNotaEntrEscrit", chaveNota, ntfConGrid, {}, {"_1=" + chaveNota}},
      {ITEM, "nKivDCItemNEEscrit", chaveItem, ntfCadGrid, {"nKivRRItemNEEscrit"}},
      {"TnKivDCItemNEEscrit", "nKivDMItemNEEscrit", chaveItem, ntfConGrid, {}, {"_1=CODIGOMATLESCRIT"}},
  };
  for (const TnParEsperado &e : pares)
    nConferirPar(e);

  TnDMTeste<> nota(NOTA);
  EXPECT_EQ(nota.DS()->MsgDelete, nMsg(QStringLiteral("nKivSExclusaoNotaEntrEscrit")));
  ASSERT_EQ(nota->InfoDetalhes().size(), 1);
  EXPECT_EQ(nota->InfoDetalhes()[0].Classe, ITEM);
  EXPECT_EQ(nota->InfoDetalhes()[0].CamposMestre, chaveNota);
  EXPECT_EQ(nota->InfoDetalhes()[0].CamposDetalhe, chaveNota);
  TnField *serie = nota.DS()->FieldByName(QStringLiteral("SERIENE"));
  EXPECT_TRUE(serie->FixedChar());
  EXPECT_TRUE(serie->UpperCase());
  EXPECT_EQ(serie->Size(), 3);

  // Labels, hints, formats, edit lengths, hidden and read-only columns.
  const struct {
    const char *Classe, *Campo, *Label, *Hint, *Formato;
    int Tamanho;
    bool Oculto, SomenteLeitura;
  } campos[] = {
      {"TnKivDMNotaEntrEscrit", "CODIGOPESSOA", "Fornecedor", "Código do Fornecedor", "", 0, false, false},
      {"TnKivDMNotaEntrEscrit", "NUMERONE", "Número", "Informe o número da nota", "", 0, false, false},
      {"TnKivDMNotaEntrEscrit", "SERIENE", "Série", "Informe a série da nota", "", 3, false, false},
      {"TnKivDMNotaEntrEscrit", "DATAEMISSAONE", "Data Emissão", "Informe a data de emissão da nota", "", 0, false,
       false},
      {"TnKivDMNotaEntrEscrit", "DATAENTRADANE", "Data Entrada", "Informe a data de entrada da nota", "", 0, false,
       false},
      {"TnKivDMNotaEntrEscrit", "VALORNE", "Valor", "Informe o valor da nota", "#,##0.00", 17, false, false},
      {"TnKivDMItemNEEscrit", "VALORUNITMATL", "Valor Unitário Material", "Informe o valor unitário do material",
       "#0.0000", 17, false, false},
      {"TnKivDMItemNEEscrit", "QTDEMATL", "Quantidade Material", "Informe a quantidade de material",
       "#,##0.#########", 19, false, false},
      {"TnKivDMItemNEEscrit", "TOTALMATL", "Total Material", "Informe o total de material", "#,##0.00", 17, false,
       true},
      {"TnKivDMItemNEEscrit", "QTDEMATLCONV", nullptr, nullptr, "#,##0.#########", 0, true, false},
      {"TnKivDMItemNEEscrit", "DATAHORALCTO", nullptr, nullptr, "", 0, true, false},
      {"TnKivDMItemNEEscrit", "CODIGOPESSOA", nullptr, nullptr, "", 0, true, false},
      {"TnKivDMItemNEEscrit", "NUMERONE", "Número Entrada", nullptr, "", 0, true, false},
      {"TnKivDMItemNEEscrit", "SERIENE", "Série", nullptr, "", 0, true, false},
  };
  for (const auto &c : campos) {
    SCOPED_TRACE(std::string(c.Classe) + "." + c.Campo);
    TnDMTeste<> dm(QString::fromLatin1(c.Classe));
    TnField *f = dm.DS()->FieldByName(QString::fromLatin1(c.Campo));
    const TnFieldDefinicao &d = f->Definicao();
    if (c.Label)
      EXPECT_EQ(f->DisplayLabel(), QString::fromUtf8(c.Label));
    if (c.Hint)
      EXPECT_EQ(d.Hint, QString::fromUtf8(c.Hint));
    EXPECT_EQ(f->DisplayFormat(), QString::fromLatin1(c.Formato));
    if (c.Tamanho)
      EXPECT_EQ(d.Tamanho, c.Tamanho);
    EXPECT_EQ(d.Oculto, c.Oculto);
    EXPECT_EQ(f->ReadOnly(), c.SomenteLeitura);
    EXPECT_TRUE(f->Required() || d.Requerido);
  }
  TnDMTeste<> item(ITEM);
  EXPECT_EQ(item.DS()->FieldByName(QStringLiteral("CODIGOMATLESCRIT"))->Definicao().LinkClasse,
            QStringLiteral("nKivDCMatlEscrit"));
  EXPECT_EQ(item.DS()->FieldByName(QStringLiteral("CODIGOUNIDMED"))->Definicao().LinkClasse,
            QStringLiteral("nKivDCUnidadeMedida"));
}

// Units A (1) and B (2); material 10 kept in A; supplier 15; one cash
// account of the payables (no conversion due); the payables' forms handed to
// a recording shower instead of a window.
class NotaEntrada : public TnTesteEscritorio {
protected:
  NotaEntrada() : TnTesteEscritorio(1, QStringLiteral("Administrador")) {}

  // What the shower was given: the form's class, maximised or not, and its
  // data module's state and fields as text when shown.
  struct TnExibido {
    QString Classe;
    bool Maximizado = false;
    TnEstadoDataSet Estado = dsInactive;
    QStringList Campos;
  };

  void SetUp() override {
    TnTesteEscritorio::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    Con().Executar(QStringLiteral("insert into UNIDADEMEDIDA (CODIGOUNIDMED, SIGLAUNIDMED, DESCRUNIDMED) values "
                                  "(1, 'A', 'Unidade')"));
    Con().Executar(QStringLiteral("insert into UNIDADEMEDIDA (CODIGOUNIDMED, SIGLAUNIDMED, DESCRUNIDMED) values "
                                  "(2, 'B', 'Caixa')"));
    Con().Executar(QStringLiteral("insert into MATLESCRIT (CODIGOMATLESCRIT, DESCRMATLESCRIT, CODIGOUNIDMED, "
                                  "ESTOQUEMINIMO, ESTOQUEMAXIMO) values (10, 'Papel A4', 1, 0, 0)"));
    Con().Executar(QStringLiteral("insert into PESSOA (CODIGOPESSOA, NOMEPESSOA, TIPOINSCR, INSCRFEDERAL) values "
                                  "(15, 'Papelaria Central', 1, '12.345.678/0001-90')"));
    Con().Executar(QStringLiteral("insert into HIXCAIXA (CODIGOCAIXA, DESCRCAIXA) values (1, 'Caixa Geral')"));
    FExibidorAnterior = nDefinirExibidorModal([this](QWidget *form) {
      TnExibido e;
      TnDM *doForm = nDMDoForm(form);
      auto *dm = qobject_cast<TnDMClientDataSet *>(doForm);
      e.Classe = doForm ? doForm->NomeClasse() : QString();
      e.Maximizado = nModalMaximizado(form);
      if (dm) {
        e.Estado = dm->nClientDataSet()->State();
        for (const char *c : {"NUMERONF", "SERIENF", "DATALANCAMENTOPAGCAB", "DATAENTRADAPAGCAB", "VALORPAGCAB",
                              "CODIGOPESSOAFIN"})
          if (TnField *f = dm->nClientDataSet()->FindField(QString::fromLatin1(c)))
            e.Campos << f->AsString();
      }
      Exibidos << e;
      if (AoExibir)
        AoExibir(form);
      return 0;
    });
    FRespondedorAnterior = nDefinirRespondedor([this](const TnPerguntaDialogo &p) {
      Perguntas << p.Texto;
      return Resposta;
    });
  }

  void TearDown() override {
    nDefinirExibidorModal(FExibidorAnterior);
    nDefinirRespondedor(FRespondedorAnterior);
    TnTesteEscritorio::TearDown();
  }

  static QVariant Ler(const QString &sql, const QVariantList &params = {}) {
    auto r = nAbrir(Con(), sql, params);
    return r->IsEmpty() ? QVariant() : r->Fields(0)->Value();
  }
  static int Instancias(const QString &classe) { return static_cast<int>(TnDM::InstanciasDe(classe).size()); }
  static int Contar(const QString &tabela) { return Ler(QStringLiteral("select count(*) from %1").arg(tabela)).toInt(); }
  static void Nota(int numero, const char *serie = "A") {
    Con().Executar(QStringLiteral("insert into NOTAENTRESCRIT (CODIGOPESSOA, NUMERONE, SERIENE, DATAEMISSAONE, "
                                  "DATAENTRADANE, VALORNE) values (15, :n, :s, :d, :d, 10)"),
                   QVariantList{numero, QString::fromLatin1(serie), QDate(2024, 3, 1)});
  }

  // A new invoice of supplier 15 typed into the register and posted.
  static void NovaNota(TnClientDataSet *ds, int numero, const QDate &emissao, const QDate &entrada) {
    if (!ds->Active())
      ds->Open();
    ds->Append();
    ds->FieldByName(QStringLiteral("CODIGOPESSOA"))->SetText(QStringLiteral("15"));
    ds->FieldByName(QStringLiteral("NUMERONE"))->SetAsInteger(numero);
    ds->FieldByName(QStringLiteral("SERIENE"))->SetText(QStringLiteral("a"));
    ds->FieldByName(QStringLiteral("DATAEMISSAONE"))->SetAsDate(emissao);
    ds->FieldByName(QStringLiteral("DATAENTRADANE"))->SetAsDate(entrada);
    ds->FieldByName(QStringLiteral("VALORNE"))->SetText(QStringLiteral("100,00"));
    ds->Post();
  }

  // An item of invoice 15/1/A posted through the item register; the error
  // raised (empty when it was saved).
  QString Item(int material, int unidade, const char *qtde, const char *valor) {
    TnDMTeste<> item(ITEM);
    TnClientDataSet *ds = item.DS();
    ds->Open();
    ds->Append();
    ds->FieldByName(QStringLiteral("CODIGOPESSOA"))->SetAsInteger(15);
    ds->FieldByName(QStringLiteral("NUMERONE"))->SetAsInteger(1);
    ds->FieldByName(QStringLiteral("SERIENE"))->SetAsString(QStringLiteral("A"));
    ds->FieldByName(QStringLiteral("CODIGOMATLESCRIT"))->SetAsInteger(material);
    ds->FieldByName(QStringLiteral("CODIGOUNIDMED"))->SetAsInteger(unidade);
    ds->FieldByName(QStringLiteral("QTDEMATL"))->SetText(QString::fromLatin1(qtde));
    ds->FieldByName(QStringLiteral("VALORUNITMATL"))->SetText(QString::fromLatin1(valor));
    try {
      ds->Post();
    } catch (const EnErro &e) {
      return e.Mensagem();
    }
    return {};
  }
  // TOTALMATL and QTDEMATLCONV of the item of `material` as stored.
  static QStringList Valores(int material) {
    auto r = nAbrir(Con(), QStringLiteral("select TOTALMATL, QTDEMATLCONV, DATAHORALCTO from ITEMNEESCRIT where "
                                          "CODIGOMATLESCRIT = :m"),
                    QVariantList{material});
    if (r->IsEmpty())
      return {};
    return {TnBCD::DeVariant(r->Fields(0)->Value(), 2).ToString(),
            TnBCD::DeVariant(r->Fields(1)->Value(), 9).ToString(), r->Fields(2)->AsDateTime().toString(Qt::ISODate)};
  }

  // The conversion of the payables due: no cash account, an old cash table
  // and payables rows.
  static void ConversaoDevida() {
    Con().Executar(QStringLiteral("delete from HIXCAIXA"));
    if (!TnDMConvBase().TabelaCampoExiste(QStringLiteral("Caixa")))
      Con().Executar(QStringLiteral("create table Caixa (CODIGOCAIXA INTEGER)"));
    if (Contar(QStringLiteral("CONTAPAGAR")) == 0)
      Con().Executar(QStringLiteral("insert into CONTAPAGAR (CODIGOESCRIT, NUMEROCONTAPAGAR) values (1, 1)"));
  }

  QList<TnExibido> Exibidos;
  std::function<void(QWidget *)> AoExibir;
  QStringList Perguntas;
  int Resposta = 0;

private:
  TnExibidorModal FExibidorAnterior;
  TnRespondedor FRespondedorAnterior;
};

// Exact decimal products rounded once, half away from zero; the converted
// quantity in the material's unit; the entry time on every item.
TEST_P(NotaEntrada, TotalEQuantidadeConvertidaDoItem) {
  Nota(1);
  Con().Executar(QStringLiteral("insert into UNIDMEDCONVERSAO (CODIGOUNIDMEDORIG, CODIGOUNIDMEDDEST, VALORCONVERSAO) "
                                "values (2, 1, 12)"));
  const struct {
    int Material, Unidade;
    const char *Qtde, *Valor, *Total, *Conv;
  } casos[] = {
      {10, 1, "2,5", "3,3333", "8.33", "2.500000000"},
      {11, 2, "2", "1,5", "3.00", "24.000000000"},
      {12, 1, "1", "1,0050", "1.01", "1.000000000"},
      // 0,0049999999995 is 0,00: rounding first to ten places would give 0,01.
      {13, 1, "9,999999999", "0,0005", "0.00", "9.999999999"},
      {14, 2, "0,000000001", "1", "0.00", "0.000000012"},
  };
  for (const auto &c : casos) {
    SCOPED_TRACE(c.Material);
    if (c.Material != 10)
      Con().Executar(QStringLiteral("insert into MATLESCRIT (CODIGOMATLESCRIT, DESCRMATLESCRIT, CODIGOUNIDMED, "
                                  "ESTOQUEMINIMO, ESTOQUEMAXIMO) values (:m, 'Material', 1, 0, 0)"),
                   QVariantList{c.Material});
    ASSERT_EQ(Item(c.Material, c.Unidade, c.Qtde, c.Valor), QString());
    EXPECT_EQ(Valores(c.Material),
              (QStringList{QString::fromLatin1(c.Total), QString::fromLatin1(c.Conv),
                           AGORA.toString(Qt::ISODate)}));
  }
}

// No conversion from the item's unit to the material's (only the other
// direction): refused naming B then A, nothing saved; a material that does
// not exist; a total beyond the column.
TEST_P(NotaEntrada, ItemRecusadoSemConversaoOuSemMaterial) {
  Nota(1);
  Con().Executar(QStringLiteral("insert into UNIDMEDCONVERSAO (CODIGOUNIDMEDORIG, CODIGOUNIDMEDDEST, VALORCONVERSAO) "
                                "values (1, 2, 12)"));
  EXPECT_EQ(Item(10, 2, "1", "1"), nFormat(nMsg(QStringLiteral("nKivSSemUnidadeMedidaConversao")), {2, 1}));
  EXPECT_EQ(Item(10, 2, "1", "1"),
            QStringLiteral("Não há conversão cadastrada da unidade de medida 2 para a unidade de medida 1."));
  EXPECT_EQ(Item(99, 1, "1", "1"), nMsg(QStringLiteral("nKivSMaterialSemUnidadeMedida")));
  EXPECT_FALSE(Item(10, 1, "999999999", "99999999999999,9999").isEmpty());
  EXPECT_EQ(Contar(QStringLiteral("ITEMNEESCRIT")), 0);
  // The material's own unit: saved.
  EXPECT_EQ(Item(10, 1, "3", "2"), QString());
  EXPECT_EQ(Valores(10).mid(0, 2), (QStringList{"6.00", "3.000000000"}));
}

// The entry date one day before the emission date is refused on the entry
// date; the same day is saved.
TEST_P(NotaEntrada, DataEntradaAntesDaEmissaoRecusada) {
  FRelogio.reset();
  TnDMTeste<> dm(NOTA);
  try {
    NovaNota(dm.DS(), 1, QDate(2024, 3, 5), QDate(2024, 3, 4));
    ADD_FAILURE() << "gravada";
  } catch (const EnField &e) {
    EXPECT_EQ(e.Campo(), dm.DS()->FieldByName(QStringLiteral("DATAENTRADANE")));
    EXPECT_EQ(e.Mensagem(), nMsg(QStringLiteral("nKivSDataEntradaMenorDataEmissao")));
  }
  dm.DS()->Cancel();
  EXPECT_EQ(Contar(QStringLiteral("NOTAENTRESCRIT")), 0);
  NovaNota(dm.DS(), 1, QDate(2024, 3, 5), QDate(2024, 3, 5));
  EXPECT_EQ(Contar(QStringLiteral("NOTAENTRESCRIT")), 1);
}

// The payable header shown maximised, inserting, filled from the invoice
// with the supplier's financial person; the series typed in upper case.
TEST_P(NotaEntrada, NovaNotaAbreContaPagarPreenchida) {
  TnDMTeste<> dm(NOTA);
  NovaNota(dm.DS(), 123, QDate(2024, 3, 1), QDate(2024, 3, 5));
  // The supplier typed as a code or a name: any character, 18 wide.
  TnField *fornecedor = dm.DS()->FieldByName(QStringLiteral("CODIGOPESSOA"));
  EXPECT_EQ(fornecedor->DisplayWidth(), 18);
  EXPECT_EQ(fornecedor->Definicao().Tamanho, 18);
  EXPECT_EQ(fornecedor->Definicao().PrimeiroRecusado(QStringLiteral("Papelaria Ção 15/-")), -1);
  EXPECT_EQ(Ler(QStringLiteral("select SERIENE from NOTAENTRESCRIT where NUMERONE = 123")).toString(),
            QStringLiteral("A"));
  const QVariant fin = Ler(QStringLiteral("select CODIGOPESSOAFIN from PESSOAFINANCEIRO where INSCRFEDERAL = "
                                          "'12345678000190' and NOMEPESSOAFIN = 'Papelaria Central'"));
  ASSERT_TRUE(fin.isValid());
  ASSERT_EQ(Exibidos.size(), 1);
  EXPECT_EQ(Exibidos[0].Classe, CONTA_PAGAR);
  EXPECT_TRUE(Exibidos[0].Maximizado);
  EXPECT_EQ(Exibidos[0].Estado, dsInsert);
  EXPECT_EQ(Exibidos[0].Campos,
            (QStringList{"123", "A", "01/03/2024", "05/03/2024", "100.00", QString::number(fin.toInt())}));
  // The payable was not saved by anyone: nothing stored, the form freed.
  EXPECT_EQ(Contar(QStringLiteral("HIXCONTAPAGARCAB")), 0);
  EXPECT_EQ(Instancias(CONTA_PAGAR), 0);

  // The same supplier again: its financial person is found, not created.
  NovaNota(dm.DS(), 124, QDate(2024, 3, 1), QDate(2024, 3, 5));
  ASSERT_EQ(Exibidos.size(), 2);
  EXPECT_EQ(Exibidos[1].Campos.value(5), QString::number(fin.toInt()));
  EXPECT_EQ(Contar(QStringLiteral("PESSOAFINANCEIRO")), 1);
}

// The payable completed and saved by the user in the form shown.
TEST_P(NotaEntrada, ContaPagarGravadaPeloUsuario) {
  AoExibir = [](QWidget *form) {
    auto *dm = qobject_cast<TnDMClientDataSet *>(nDMDoForm(form));
    ASSERT_TRUE(dm);
    dm->nClientDataSet()->Post();
  };
  TnDMTeste<> dm(NOTA);
  NovaNota(dm.DS(), 123, QDate(2024, 3, 1), QDate(2024, 3, 5));
  EXPECT_EQ(Ler(QStringLiteral("select VALORPAGCAB from HIXCONTAPAGARCAB where NUMERONF = '123'")).isValid(), true);
}

// Nothing opens for an edited invoice, an invoice fed by an import, a post
// inside a transaction, or after an insert cancelled or refused followed by
// an edit.
TEST_P(NotaEntrada, SoNovaNotaForaDeImportacaoETransacaoAbreContaPagar) {
  Nota(7);
  TnDMTeste<> dm(NOTA);
  TnClientDataSet *ds = dm.DS();
  ds->Open();
  ASSERT_TRUE(ds->Locate(QStringLiteral("NUMERONE"), 7));
  ds->Edit();
  ds->FieldByName(QStringLiteral("VALORNE"))->SetText(QStringLiteral("55"));
  ds->Post();
  // An insert cancelled, then an edit.
  ds->Append();
  ds->Cancel();
  ASSERT_TRUE(ds->Locate(QStringLiteral("NUMERONE"), 7));
  ds->Edit();
  ds->FieldByName(QStringLiteral("VALORNE"))->SetText(QStringLiteral("56"));
  ds->Post();
  // An insert refused by its validation, cancelled, then an edit.
  EXPECT_THROW(NovaNota(ds, 8, QDate(2024, 3, 5), QDate(2024, 3, 1)), EnField);
  ds->Cancel();
  ASSERT_TRUE(ds->Locate(QStringLiteral("NUMERONE"), 7));
  ds->Edit();
  ds->FieldByName(QStringLiteral("VALORNE"))->SetText(QStringLiteral("57"));
  ds->Post();
  EXPECT_TRUE(Exibidos.isEmpty());

  // Fed by an import.
  {
    const TnPtrTeste<TnDMClientDataSet> importacao =
        nCriarTeste<TnDMClientDataSet>(NOTA, nullptr, QStringLiteral("Importacao"));
    ASSERT_TRUE(importacao);
    EXPECT_TRUE(importacao->Importacao());
    // The import keeps the supplier's own width.
    importacao->nClientDataSet()->Open();
    EXPECT_NE(importacao->nClientDataSet()->FieldByName(QStringLiteral("CODIGOPESSOA"))->Definicao().Tamanho, 18);
    NovaNota(importacao->nClientDataSet(), 9, QDate(2024, 3, 1), QDate(2024, 3, 5));
  }
  // Inside a transaction of the caller.
  Con().StartTransaction();
  NovaNota(ds, 10, QDate(2024, 3, 1), QDate(2024, 3, 5));
  Con().Commit();
  EXPECT_TRUE(Exibidos.isEmpty());
  EXPECT_EQ(Contar(QStringLiteral("NOTAENTRESCRIT")), 3);
}

// Without the payables registered: the invoice is saved, nothing opens.
TEST_P(NotaEntrada, SemContasPagarRegistradaNadaAbre) {
  const TnClasseRegistrada *classe = nFindClass(CONTA_PAGAR);
  ASSERT_TRUE(classe);
  // Registered again as its unit registers it: the operations the registry
  // filled in belong to the entry removed.
  TnClasseRegistrada copia = *classe;
  copia.GerarPrincAction = {};
  ASSERT_TRUE(nUnRegisterClass(CONTA_PAGAR));
  const auto devolver = qScopeGuard([&] { nRegisterClass(copia); });
  TnDMTeste<> dm(NOTA);
  NovaNota(dm.DS(), 123, QDate(2024, 3, 1), QDate(2024, 3, 5));
  EXPECT_EQ(dm.DS()->State(), dsBrowse);
  EXPECT_EQ(Contar(QStringLiteral("NOTAENTRESCRIT")), 1);
  EXPECT_TRUE(Exibidos.isEmpty());
}

// An invoice with two items deleted: the three rows go in one save; an item
// of an invoice that does not exist is refused by the database.
TEST_P(NotaEntrada, ExcluirNotaExcluiOsItens) {
  Nota(1);
  Nota(2);
  ASSERT_EQ(Item(10, 1, "1", "1"), QString());
  Con().Executar(QStringLiteral("insert into MATLESCRIT (CODIGOMATLESCRIT, DESCRMATLESCRIT, CODIGOUNIDMED, "
                                "ESTOQUEMINIMO, ESTOQUEMAXIMO) values (11, 'Caneta', 1, 0, 0)"));
  ASSERT_EQ(Item(11, 1, "2", "1"), QString());
  Con().Executar(QStringLiteral("insert into ITEMNEESCRIT select CODIGOPESSOA, 2, SERIENE, CODIGOMATLESCRIT, "
                                "CODIGOUNIDMED, VALORUNITMATL, QTDEMATL, TOTALMATL, QTDEMATLCONV, DATAHORALCTO from "
                                "ITEMNEESCRIT where CODIGOMATLESCRIT = 10"));
  TnDMTeste<> dm(NOTA);
  dm.DS()->Open();
  ASSERT_TRUE(dm.DS()->Locate(QStringLiteral("NUMERONE"), 1));
  dm.DS()->Delete();
  EXPECT_EQ(Contar(QStringLiteral("NOTAENTRESCRIT")), 1);
  EXPECT_EQ(Ler(QStringLiteral("select count(*) from ITEMNEESCRIT where NUMERONE = 1")).toInt(), 0);
  EXPECT_EQ(Ler(QStringLiteral("select count(*) from ITEMNEESCRIT where NUMERONE = 2")).toInt(), 1);
  EXPECT_THROW(Con().Executar(QStringLiteral("insert into ITEMNEESCRIT select CODIGOPESSOA, 99, SERIENE, "
                                             "CODIGOMATLESCRIT, CODIGOUNIDMED, VALORUNITMATL, QTDEMATL, TOTALMATL, "
                                             "QTDEMATLCONV, DATAHORALCTO from ITEMNEESCRIT")),
               EnErro);
}

// The conversion due: "Não" stops the form; a cash account: no question.
TEST_P(NotaEntrada, ConversaoDevidaPerguntaENaoImpedeOForm) {
  QWidget *form = CriarForm(NOTA, nullptr);
  ASSERT_TRUE(form);
  nLiberarForm(form);
  EXPECT_TRUE(Perguntas.isEmpty());

  ConversaoDevida();
  Resposta = 1;
  try {
    CriarForm(NOTA, nullptr);
    ADD_FAILURE() << "formulário criado";
  } catch (const EnErro &e) {
    EXPECT_EQ(e.Mensagem(), ABORTADA);
  }
  EXPECT_EQ(Perguntas, QStringList{QStringLiteral("Para acessar esta opção, é necessário executar o processo de "
                                                  "conversão do financeiro.\nDeseja efetuar a conversão agora?")});
  EXPECT_EQ(Instancias(NOTA), 0);
  EXPECT_TRUE(Exibidos.isEmpty());
}

// "Sim": the conversion's form shown maximised and freed; not run (or not
// registered) the register does not open; run, it does.
TEST_P(NotaEntrada, ConversaoSimMostraOProcessoEConfereDeNovo) {
  ConversaoDevida();
  Resposta = 0;
  EXPECT_THROW(CriarForm(NOTA, nullptr), EnErro);
  ASSERT_EQ(Exibidos.size(), 1);
  EXPECT_EQ(Exibidos[0].Classe, CONVERSAO);
  EXPECT_TRUE(Exibidos[0].Maximizado);
  EXPECT_EQ(Instancias(CONVERSAO), 0);

  // The old payables table, with rows: still not converted.
  Con().Executar(QStringLiteral("create table ContaPagarAntigo (CODIGOESCRIT INTEGER)"));
  Con().Executar(QStringLiteral("insert into ContaPagarAntigo (CODIGOESCRIT) values (1)"));
  EXPECT_THROW(CriarForm(NOTA, nullptr), EnErro);
  Con().Executar(QStringLiteral("drop table ContaPagarAntigo"));

  // The user runs the conversion on its form.
  AoExibir = [](QWidget *form) {
    auto *p = qobject_cast<TnDMPowerParam *>(nDMDoForm(form));
    ASSERT_TRUE(p);
    p->ExecutarProcesso();
  };
  QWidget *form = CriarForm(NOTA, nullptr);
  ASSERT_TRUE(form);
  nLiberarForm(form);
  EXPECT_EQ(Contar(QStringLiteral("HIXCAIXA")), 1);
  EXPECT_EQ(Perguntas.size(), 3);

  // Without the conversion process.
  ConversaoDevida();
  TnClasseRegistrada copia = *nFindClass(CONVERSAO);
  copia.GerarPrincAction = {};
  ASSERT_TRUE(nUnRegisterClass(CONVERSAO));
  const auto devolver = qScopeGuard([&] { nRegisterClass(copia); });
  try {
    CriarForm(NOTA, nullptr);
    ADD_FAILURE() << "formulário criado";
  } catch (const EnErro &e) {
    EXPECT_EQ(e.Mensagem(), ABORTADA);
  }
}

} // namespace

KIV_TESTE_BANCOS(NotaEntrada);

} // namespace test_nota_entrada
