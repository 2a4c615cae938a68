// Stock requisitions and the billing of their items as variable services:
// the menu actions and pairs; the billing fields filled from the material's
// service; the billed row written, replaced and removed with the item, in
// the same transaction (a refused item or save leaves none); an invoiced
// row kept and never billed twice; a client's contracted service refused;
// a requisition deleted with its items and their un-invoiced rows; leaving
// the office empty finishing the item; on SQLite and PostgreSQL.
#include "nAction_U.h"
#include "nBCD_U.h"
#include "nClientDataSet_U.h"
#include "nConexaoBD_U.h"
#include "nDMClientDataSet_U.h"
#include "nDMConexao_U.h"
#include "nExcecoes_U.h"
#include "nFieldDefinicao_U.h"
#include "nFrmConsulta_U.h"
#include "nKivDMReqItemEstAlmox_U.h"
#include "nMensagens_U.h"
#include "nQuery_U.h"
#include "nRegistro_U.h"
#include "nTesteDM.h"
#include "nTesteEscritorio.h"
#include "nTesteMenu.h"
#include "nTesteImpressao.h"

// This file's names, apart from those of the other test files built with it.
namespace test_requisicao {

namespace {

TEST(RequisicaoMenu, AcoesParesEDetalhe) {
  const QString consultas = QStringLiteral("02 Movimentos\\20 Almoxarifado\\00 Consultas");
  const QString selecao = QStringLiteral("DataReq_MAIORIGUAL;DataReq_MENORIGUAL");
  const TnAcaoMenuEsperada esperadas[] = {
      {.Classe = QStringLiteral("TnKivDMReqEstAlmox"), .Tipo = ntoCadastro,
       .Caption = QStringLiteral("Requisições Almoxarifado"),
       .Categoria = QStringLiteral("20 Movimentos\\40 Almoxarifado"), .Indice = 20,
       .Atalho = scShift + scCtrl + 'R', .Imagem = 177, .VerificaSelecao = selecao},
      {.Classe = QStringLiteral("TnKivDCReqEstAlmox"), .Tipo = ntoConsulta,
       .Caption = QStringLiteral("Requisições Almoxarifado"), .Categoria = consultas, .Indice = 60,
       .CriarMenu = false, .ControlaDireito = false, .VerificaSelecao = selecao},
      {.Classe = QStringLiteral("TnKivDMReqItemEstAlmox"), .Tipo = ntoCadastro,
       .Caption = QStringLiteral("Requisição Item Estoque"),
       .Categoria = QStringLiteral("02 Movimentos\\20 Almoxarifado"), .Indice = 40, .CriarMenu = false},
      {.Classe = QStringLiteral("TnKivDCReqItemEstAlmox"), .Tipo = ntoConsulta,
       .Caption = QStringLiteral("Requisição Item Estoque"), .Categoria = consultas, .Indice = 70,
       .CriarMenu = false, .ControlaDireito = false},
  };
  for (const TnAcaoMenuEsperada &e : esperadas)
    nConferirAcaoMenu(e);
  nConferirMenuForm(QStringLiteral("TnKivDMReqEstAlmox"), QStringLiteral("02 Movimentos\\20 Almoxarifado"), 30);
  nConferirMenuForm(QStringLiteral("TnKivDMReqItemEstAlmox"), QStringLiteral("02 Movimentos\\20 Almoxarifado"), 40);
  nConferirMenuForm(QStringLiteral("TnKivDCReqEstAlmox"), consultas, 60);
  nConferirMenuForm(QStringLiteral("TnKivDCReqItemEstAlmox"), consultas, 70);

  const char *const chaveItem = "NUMEROREQEST;CODIGOMATLESCRIT;SEQREQITEM";
  const TnParEsperado pares[] = {
      {"TnKivDMReqEstAlmox", "nKivDCReqEstAlmox", "NUMEROREQEST", ntfCadScrollBox,
       {"nKivRRReqEstAlmox", "nKivRRReqAlmoxBrancoCont", "nKivRRReqAlmoxBrancoGraf"}},
      {"TnKivDCReqEstAlmox", "nKivDMReqEstAlmox", "NUMEROREQEST", ntfConGrid, {}, {"_1=NUMEROREQEST;DATAREQ"}},
      {"TnKivDMReqItemEstAlmox", "nKivDCReqItemEstAlmox", chaveItem, ntfCadGrid, {"nKivRRReqItemEstAlmox"}},
      {"TnKivDCReqItemEstAlmox", "nKivDMReqItemEstAlmox", chaveItem, ntfConGrid, {}, {"_1=CODIGOMATLESCRIT"}},
  };
  for (const TnParEsperado &e : pares)
    nConferirPar(e);

  TnDMTeste<> requisicao(QStringLiteral("TnKivDMReqEstAlmox"));
  EXPECT_EQ(requisicao.DS()->MsgDelete, nMsg(QStringLiteral("nKivSExclusaoReqEstAlmox")));
  ASSERT_EQ(requisicao->InfoDetalhes().size(), 1);
  EXPECT_EQ(requisicao->InfoDetalhes()[0].Classe, QStringLiteral("TnKivDMReqItemEstAlmox"));
  EXPECT_EQ(requisicao->InfoDetalhes()[0].CamposMestre, QStringLiteral("NUMEROREQEST"));
  EXPECT_EQ(requisicao->InfoDetalhes()[0].CamposDetalhe, QStringLiteral("NUMEROREQEST"));
  EXPECT_TRUE(requisicao.DS()->FieldByName(QStringLiteral("NUMEROREQEST"))->Definicao().AutoIncrementar);

  TnDMTeste<> item(QStringLiteral("TnKivDMReqItemEstAlmox"));
  EXPECT_EQ(item.DS()->MsgDelete, nMsg(QStringLiteral("nKivSExclusaoReqItemEstAlmox")));
  const struct {
    const char *Campo, *Label, *Formato;
  } campos[] = {{"QTDEMATL", "Quantidade", "#,##0.#########"}, {"VALORUNITSERVVARIAVEL", "Valor Unitário", "#,##0.00"}};
  for (const auto &c : campos) {
    TnField *f = item.DS()->FieldByName(QString::fromLatin1(c.Campo));
    EXPECT_EQ(f->DisplayLabel(), QString::fromUtf8(c.Label)) << c.Campo;
    EXPECT_EQ(f->DisplayFormat(), QString::fromLatin1(c.Formato)) << c.Campo;
  }
  // The billing fields stay disabled until a material with a service asks
  // for them.
  for (const char *c : {"CODIGOESCRIT", "CODIGOSERVICOESCRIT", "CODIGOCLIENTE", "VALORUNITSERVVARIAVEL"})
    EXPECT_FALSE(item->EstadoCampo(QString::fromLatin1(c)).Enabled) << c;
  EXPECT_TRUE(item.DS()->FieldByName(QStringLiteral("SEQREQITEM"))->Definicao().SequenciaNaChave);
}

// Four digits at least, never cut, no separator.
TEST(RequisicaoChave, ChaveDoServicoVariavel) {
  const struct {
    qint64 Req, Mat, Seq;
    const char *Chave;
  } casos[] = {{57, 3, 1, "CR005700030001"},
               {12345, 3, 1, "CR1234500030001"},
               {1, 1, 1, "CR000100010001"},
               {123456789, 9999, 10000, "CR123456789999910000"}};
  for (const auto &c : casos)
    EXPECT_EQ(nKivChaveServicoVariavel(c.Req, c.Mat, c.Seq), QString::fromLatin1(c.Chave));
}

// Materials 3 and 4 bill service 5 (12,50), material 6 bills nothing;
// office 1, clients 77 and 78; requisitions 57 (2024-03-10) and 12345
// (2024-03-11); user 4 logged in.
class Requisicao : public TnTesteEscritorio {
protected:
  Requisicao() : TnTesteEscritorio(4, QStringLiteral("Rita")) {}

  void SetUp() override {
    TnTesteEscritorio::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    Con().Executar(QStringLiteral("insert into UNIDADEMEDIDA (CODIGOUNIDMED, SIGLAUNIDMED, DESCRUNIDMED) "
                                  "values (1, 'UN', 'Unidade')"));
    Con().Executar(QStringLiteral("insert into SERVICOESCRIT (CODIGOSERVICOESCRIT, DESCRSERVICOESCRIT, "
                                  "VALORSERVICOESCRIT) values (5, 'Cópias', 12.50)"));
    Con().Executar(QStringLiteral("insert into ESCRITORIO (CODIGOESCRIT, NOMEESCRIT) values (1, 'Matriz')"));
    for (int cliente : {77, 78})
      Con().Executar(QStringLiteral("insert into CLIENTE (CODIGOCLIENTE, RAZAOSOCIALCLIENTE) values (:c, 'Cliente')"),
                     QVariantList{cliente});
    for (const auto &[material, servico] : {std::pair{3, QVariant(5)}, {4, QVariant(5)}, {6, QVariant()}}) {
      TnParams p;
      p.Add(QStringLiteral("m")).SetAsInteger(material);
      p.Add(QStringLiteral("s")).SetValue(servico);
      if (servico.isNull())
        p.Add(QStringLiteral("s")).Clear(TnTipoCampo::SmallInt);
      Con().Executar(QStringLiteral("insert into MATLESCRIT (CODIGOMATLESCRIT, DESCRMATLESCRIT, CODIGOUNIDMED, "
                                    "ESTOQUEMINIMO, ESTOQUEMAXIMO, CODIGOSERVICOESCRIT) values (:m, 'Material', 1, "
                                    "0, 0, :s)"),
                     p);
    }
    for (const auto &[numero, data] : {std::pair{57, QDate(2024, 3, 10)}, {12345, QDate(2024, 3, 11)}})
      Con().Executar(QStringLiteral("insert into REQESTALMOX (NUMEROREQEST, DATAREQ) values (:n, :d)"),
                     QVariantList{numero, data});
    Requisicoes.emplace(QStringLiteral("TnKivDMReqEstAlmox"));
    Requisicoes->DS()->Open();
    Itens = qobject_cast<TnKivDMReqItemEstAlmox *>((*Requisicoes)->CriarDetalheDM(
        QStringLiteral("TnKivDMReqItemEstAlmox"), QStringLiteral("NUMEROREQEST"), QStringLiteral("NUMEROREQEST")));
    ASSERT_NE(Itens, nullptr);
  }
  void TearDown() override {
    Requisicoes.reset();
    TnTesteEscritorio::TearDown();
  }

  TnClientDataSet *DS() const { return Itens->nClientDataSet(); }
  TnField *Campo(const char *nome) const { return DS()->FieldByName(QString::fromLatin1(nome)); }
  void IrParaRequisicao(int numero) {
    ASSERT_TRUE(Requisicoes->DS()->Locate(QStringLiteral("NUMEROREQEST"), numero));
  }
  // A new item of the requisition on screen, as typed: the material (and
  // its exit), then client and quantity; not posted.
  void NovoItem(int material, const QVariant &cliente, const char *qtde) {
    DS()->Append();
    Campo("CODIGOMATLESCRIT")->SetValue(material);
    Itens->nClientDataSetCODIGOMATLESCRITDefIntExit();
    if (!cliente.isNull())
      Campo("CODIGOCLIENTE")->SetValue(cliente);
    Campo("QTDEMATL")->SetAsBCD(TnBCD::DeTexto(QString::fromLatin1(qtde)));
  }
  void Item(int requisicao, int material, const QVariant &cliente, const char *qtde) {
    IrParaRequisicao(requisicao);
    NovoItem(material, cliente, qtde);
    DS()->Post();
  }
  void IrParaItem(int material, int seq) {
    ASSERT_TRUE(DS()->Locate(QStringLiteral("CODIGOMATLESCRIT;SEQREQITEM"), QVariantList{material, seq}));
  }

  static QVariant Ler(const QString &sql, const QVariantList &params = {}) {
    auto r = nAbrir(Con(), sql, params);
    return r->IsEmpty() ? QVariant() : r->Fields(0)->Value();
  }
  static int Contar(const QString &tabela, const QString &condicao = QStringLiteral("1 = 1")) {
    return Ler(QStringLiteral("select count(*) from %1 where %2").arg(tabela, condicao)).toInt();
  }
  // The billed rows: key, sequence, quantity, total, invoice number.
  static QStringList Lancamentos() {
    QStringList r;
    auto ds = nAbrir(Con(), QStringLiteral("select OBSERVSERVVAR, SEQSERVVAR, QTDADESERVVAR, VALORTOTALSERVVAR, "
                                           "NUMERONS from SERVICOVARIAVEL order by OBSERVSERVVAR, SEQSERVVAR"));
    for (ds->First(); !ds->Eof(); ds->Next())
      r << QStringLiteral("%1 %2 %3 %4 %5")
               .arg(ds->Fields(0)->AsString())
               .arg(ds->Fields(1)->AsInteger())
               .arg(TnBCD::DeVariant(ds->Fields(2)->Value(), 2).ToString(),
                    TnBCD::DeVariant(ds->Fields(3)->Value(), 2).ToString(),
                    ds->Fields(4)->IsNull() ? QStringLiteral("-") : ds->Fields(4)->AsString());
    return r;
  }

  std::optional<TnDMTeste<>> Requisicoes;
  TnKivDMReqItemEstAlmox *Itens = nullptr;
};

TEST_P(Requisicao, MaterialPreencheOsCamposDoServico) {
  IrParaRequisicao(57);
  NovoItem(3, QVariant(), "1");
  EXPECT_EQ(Campo("CODIGOESCRIT")->AsInteger(), 1);
  EXPECT_EQ(Campo("CODIGOSERVICOESCRIT")->AsInteger(), 5);
  EXPECT_EQ(Campo("VALORUNITSERVVARIAVEL")->AsBCD(), TnBCD::DeTexto(QStringLiteral("12.50")));
  for (const char *c : {"CODIGOESCRIT", "CODIGOSERVICOESCRIT", "CODIGOCLIENTE", "VALORUNITSERVVARIAVEL"})
    EXPECT_TRUE(Itens->EstadoCampo(QString::fromLatin1(c)).Enabled) << c;

  // A material without service: the fields disabled, and what material 3
  // filled in gone with them.
  Campo("CODIGOCLIENTE")->SetValue(77);
  Campo("CODIGOMATLESCRIT")->SetValue(6);
  Itens->nClientDataSetCODIGOMATLESCRITDefIntExit();
  for (const char *c : {"CODIGOESCRIT", "CODIGOSERVICOESCRIT", "CODIGOCLIENTE", "VALORUNITSERVVARIAVEL"}) {
    EXPECT_FALSE(Itens->EstadoCampo(QString::fromLatin1(c)).Enabled) << c;
    EXPECT_TRUE(Campo(c)->IsNull()) << c;
  }
  // Back to material 3: from the cache, the same values.
  Campo("CODIGOMATLESCRIT")->SetValue(3);
  Itens->nClientDataSetCODIGOMATLESCRITDefIntExit();
  EXPECT_EQ(Campo("CODIGOSERVICOESCRIT")->AsInteger(), 5);
  EXPECT_EQ(Campo("VALORUNITSERVVARIAVEL")->AsBCD(), TnBCD::DeTexto(QStringLiteral("12.50")));
  // The service's exit fills its value.
  Campo("VALORUNITSERVVARIAVEL")->Clear();
  Itens->nClientDataSetCODIGOSERVICOESCRITDefIntExit();
  EXPECT_EQ(Campo("VALORUNITSERVVARIAVEL")->AsBCD(), TnBCD::DeTexto(QStringLiteral("12.50")));
  DS()->Post();
  // A new item has them disabled; cancelled, the stored item with a service
  // shows them enabled again.
  DS()->Append();
  EXPECT_FALSE(Itens->EstadoCampo(QStringLiteral("CODIGOCLIENTE")).Enabled);
  DS()->Cancel();
  EXPECT_TRUE(Itens->EstadoCampo(QStringLiteral("CODIGOCLIENTE")).Enabled);
}

TEST_P(Requisicao, ItemFaturadoComoServicoVariavel) {
  Item(57, 3, 77, "3");
  auto r = nAbrir(Con(), QStringLiteral("select CODIGOESCRIT, CODIGOCLIENTE, CODIGOSERVICOESCRIT, DATASERVVAR, "
                                        "SEQSERVVAR, NUMERONS, SERIENS, QTDADESERVVAR, VALORUNITSERVVAR, "
                                        "VALORTOTALSERVVAR, OBSERVSERVVAR, CODIGOUSUARIO, ORIGEMDADO, DATAHORALCTO "
                                        "from SERVICOVARIAVEL"));
  ASSERT_EQ(r->RecordCount(), 1);
  EXPECT_EQ(r->FieldByName(QStringLiteral("CODIGOESCRIT"))->AsInteger(), 1);
  EXPECT_EQ(r->FieldByName(QStringLiteral("CODIGOCLIENTE"))->AsInteger(), 77);
  EXPECT_EQ(r->FieldByName(QStringLiteral("CODIGOSERVICOESCRIT"))->AsInteger(), 5);
  EXPECT_EQ(r->FieldByName(QStringLiteral("DATASERVVAR"))->AsDate(), QDate(2024, 3, 10));
  EXPECT_EQ(r->FieldByName(QStringLiteral("SEQSERVVAR"))->AsInteger(), 1);
  EXPECT_TRUE(r->FieldByName(QStringLiteral("NUMERONS"))->IsNull());
  EXPECT_TRUE(r->FieldByName(QStringLiteral("SERIENS"))->IsNull());
  EXPECT_EQ(TnBCD::DeVariant(r->FieldByName(QStringLiteral("QTDADESERVVAR"))->Value(), 9).ToString(),
            QStringLiteral("3.000000000"));
  EXPECT_EQ(TnBCD::DeVariant(r->FieldByName(QStringLiteral("VALORUNITSERVVAR"))->Value(), 9).ToString(),
            QStringLiteral("12.500000000"));
  EXPECT_EQ(TnBCD::DeVariant(r->FieldByName(QStringLiteral("VALORTOTALSERVVAR"))->Value(), 2).ToString(),
            QStringLiteral("37.50"));
  EXPECT_EQ(r->FieldByName(QStringLiteral("OBSERVSERVVAR"))->AsString(), QStringLiteral("CR005700030001"));
  EXPECT_EQ(r->FieldByName(QStringLiteral("CODIGOUSUARIO"))->AsInteger(), 4);
  EXPECT_EQ(r->FieldByName(QStringLiteral("ORIGEMDADO"))->AsInteger(), 1);
  EXPECT_EQ(r->FieldByName(QStringLiteral("DATAHORALCTO"))->AsDateTime(), AGORA);

  // The next sequence among the rows of that office, client, service and
  // date; another date starts again; another client too.
  Item(57, 4, 77, "1");
  Item(12345, 3, 77, "2");
  Item(57, 3, 78, "1");
  EXPECT_EQ(Lancamentos(), (QStringList{"CR005700030001 1 3.00 37.50 -", "CR005700030002 1 1.00 12.50 -",
                                        "CR005700040001 2 1.00 12.50 -", "CR1234500030001 1 2.00 25.00 -"}));
}

// The total is the exact product; one beyond what the total can hold
// refuses the item instead of writing a wrong amount.
TEST_P(Requisicao, TotalExatoOuRecusado) {
  IrParaRequisicao(57);
  NovoItem(3, 77, "3.333333333");
  Campo("VALORUNITSERVVARIAVEL")->SetAsBCD(TnBCD::DeTexto(QStringLiteral("0.3")));
  DS()->Post();
  EXPECT_EQ(Lancamentos(), QStringList{"CR005700030001 1 3.33 1.00 -"});

  NovoItem(4, 77, "999999");
  Campo("VALORUNITSERVVARIAVEL")->SetAsBCD(TnBCD::DeTexto(QStringLiteral("999999.123456789")));
  try {
    DS()->Post();
    ADD_FAILURE() << "item gravado";
  } catch (const EnErro &e) {
    EXPECT_EQ(e.Mensagem(), nMsg(QStringLiteral("nKivSTotalServicoVariavelExcede")));
  }
  DS()->Cancel();
  EXPECT_EQ(Contar(QStringLiteral("REQITEMESTALMOX")), 1);
  EXPECT_EQ(Contar(QStringLiteral("SERVICOVARIAVEL")), 1);
}

TEST_P(Requisicao, AlteracaoSubstituiOLancamento) {
  Item(57, 3, 77, "3");
  Item(57, 4, 77, "1");
  IrParaItem(3, 1);
  DS()->Edit();
  Campo("QTDEMATL")->SetAsBCD(TnBCD::DeTexto(QStringLiteral("4")));
  DS()->Post();
  EXPECT_TRUE(Itens->AvisosGravacao().isEmpty());
  // Deleted, then written again past the other item's sequence.
  EXPECT_EQ(Lancamentos(), (QStringList{"CR005700030001 3 4.00 50.00 -", "CR005700040001 2 1.00 12.50 -"}));
}

// A billing field cleared (by hand, or with the client, which takes the
// office): the un-invoiced billed row goes and nothing is written.
TEST_P(Requisicao, CampoDeFaturamentoLimpoRemoveOLancamento) {
  for (const char *campo : {"CODIGOCLIENTE", "CODIGOESCRIT", "CODIGOSERVICOESCRIT", "VALORUNITSERVVARIAVEL"}) {
    SCOPED_TRACE(campo);
    Item(57, 3, 77, "3");
    ASSERT_EQ(Contar(QStringLiteral("SERVICOVARIAVEL")), 1);
    IrParaItem(3, 1);
    DS()->Edit();
    Campo(campo)->Clear();
    DS()->Post();
    EXPECT_EQ(Contar(QStringLiteral("SERVICOVARIAVEL")), 0);
    EXPECT_TRUE(Campo("CODIGOESCRIT")->IsNull());
    EXPECT_EQ(Ler(QStringLiteral("select count(*) from REQITEMESTALMOX where CODIGOESCRIT is null")).toInt(), 1);
    DS()->Delete();
  }
}

TEST_P(Requisicao, SemClienteNaoFatura) {
  Item(57, 3, QVariant(), "3");
  EXPECT_EQ(Contar(QStringLiteral("REQITEMESTALMOX"), QStringLiteral("CODIGOESCRIT is null")), 1);
  EXPECT_EQ(Contar(QStringLiteral("SERVICOVARIAVEL")), 0);
  // Nor a material without service.
  Item(57, 6, QVariant(), "1");
  EXPECT_EQ(Contar(QStringLiteral("REQITEMESTALMOX")), 2);
  EXPECT_EQ(Contar(QStringLiteral("SERVICOVARIAVEL")), 0);
}

TEST_P(Requisicao, ServicoEmContratoRecusado) {
  Con().Executar(QStringLiteral("insert into CLIENTESERVICOESCRIT (CODIGOCLIENTE, CODIGOSERVICOESCRIT) values (77, 5)"));
  IrParaRequisicao(57);
  NovoItem(3, 77, "3");
  try {
    DS()->Post();
    ADD_FAILURE() << "item gravado";
  } catch (const EnErro &e) {
    EXPECT_EQ(e.Mensagem(), nMsg(QStringLiteral("nWixSClienteServicoEscrit")));
  }
  DS()->Cancel();
  EXPECT_EQ(Contar(QStringLiteral("REQITEMESTALMOX")), 0);
  EXPECT_EQ(Contar(QStringLiteral("SERVICOVARIAVEL")), 0);
  // Another client is billed.
  Item(57, 3, 78, "3");
  EXPECT_EQ(Contar(QStringLiteral("SERVICOVARIAVEL")), 1);
}

// An invoiced row stays: deleting its item keeps it, changing its item
// neither replaces it nor bills again, and the user is told.
TEST_P(Requisicao, LancamentoFaturadoPermanece) {
  Item(57, 3, 77, "3");
  Item(57, 4, 77, "1");
  Con().Executar(QStringLiteral("update SERVICOVARIAVEL set NUMERONS = 10, SERIENS = 'A' where OBSERVSERVVAR = "
                                "'CR005700030001'"));
  IrParaItem(3, 1);
  DS()->Edit();
  Campo("QTDEMATL")->SetAsBCD(TnBCD::DeTexto(QStringLiteral("5")));
  DS()->Post();
  EXPECT_EQ(Itens->AvisosGravacao(), QStringList{nMsg(QStringLiteral("nKivSServicoVariavelFaturado"))});
  EXPECT_EQ(TnBCD::DeVariant(Ler(QStringLiteral("select QTDEMATL from REQITEMESTALMOX where CODIGOMATLESCRIT = 3")), 0),
            TnBCD::DeInteiro(5));
  EXPECT_EQ(Lancamentos(), (QStringList{"CR005700030001 1 3.00 37.50 10", "CR005700040001 2 1.00 12.50 -"}));

  // The next save starts without the notice.
  IrParaItem(4, 1);
  DS()->Edit();
  Campo("QTDEMATL")->SetAsBCD(TnBCD::DeTexto(QStringLiteral("2")));
  DS()->Post();
  EXPECT_TRUE(Itens->AvisosGravacao().isEmpty());

  for (int material : {3, 4}) {
    IrParaItem(material, 1);
    DS()->Delete();
  }
  EXPECT_EQ(Contar(QStringLiteral("REQITEMESTALMOX")), 0);
  EXPECT_EQ(Lancamentos(), QStringList{"CR005700030001 1 3.00 37.50 10"});
}

// The item refused by the database: its billing never reaches the table,
// nor that of another row of the same save.
TEST_P(Requisicao, ItemRecusadoNaoDeixaLancamento) {
  Item(57, 3, 78, "1");
  // Another user's item 3/2 written after this register read its rows.
  Con().Executar(QStringLiteral("insert into REQITEMESTALMOX (NUMEROREQEST, CODIGOMATLESCRIT, SEQREQITEM, QTDEMATL) "
                                "values (57, 3, 2, 1)"));
  IrParaRequisicao(57);
  NovoItem(3, 77, "3");
  Campo("SEQREQITEM")->SetValue(2);
  EXPECT_THROW(DS()->Post(), EnErro);
  DS()->Cancel();
  EXPECT_EQ(Contar(QStringLiteral("SERVICOVARIAVEL"), QStringLiteral("CODIGOCLIENTE = 77")), 0);

  // Two new items saved together, the second refused: neither stays, nor
  // the billing of the first.
  DS()->SetAplicarAoGravar(false);
  NovoItem(4, 77, "1");
  DS()->Post();
  NovoItem(3, 77, "3");
  Campo("SEQREQITEM")->SetValue(2);
  DS()->Post();
  EXPECT_GT(DS()->ApplyUpdates(0), 0);
  EXPECT_EQ(Contar(QStringLiteral("SERVICOVARIAVEL"), QStringLiteral("CODIGOCLIENTE = 77")), 0);
  EXPECT_EQ(Contar(QStringLiteral("REQITEMESTALMOX"), QStringLiteral("CODIGOMATLESCRIT = 4")), 0);
}

TEST_P(Requisicao, ExclusaoDaRequisicaoLevaItensELancamentos) {
  Item(57, 3, 77, "3");
  Item(57, 4, 77, "1");
  Item(57, 6, QVariant(), "1");
  Item(12345, 3, 77, "2");
  Con().Executar(QStringLiteral("update SERVICOVARIAVEL set NUMERONS = 10, SERIENS = 'A' where OBSERVSERVVAR = "
                                "'CR005700040001'"));
  IrParaRequisicao(57);
  Requisicoes->DS()->Delete();
  EXPECT_EQ(Contar(QStringLiteral("REQESTALMOX"), QStringLiteral("NUMEROREQEST = 57")), 0);
  EXPECT_EQ(Contar(QStringLiteral("REQITEMESTALMOX"), QStringLiteral("NUMEROREQEST = 57")), 0);
  EXPECT_EQ(Lancamentos(), (QStringList{"CR005700040001 2 1.00 12.50 10", "CR1234500030001 1 2.00 25.00 -"}));
}

// Leaving the office empty finishes the item (without a form: the dataset
// posted, the focus asked for the first field, a new item when inserting).
TEST_P(Requisicao, EscritorioVazioGravaOItem) {
  IrParaRequisicao(57);
  NovoItem(3, 77, "3");
  Itens->nClientDataSetCODIGOESCRITDefIntEnter();
  Campo("CODIGOESCRIT")->Clear();
  Itens->nClientDataSetCODIGOESCRITDefIntExit();
  EXPECT_EQ(DS()->State(), dsInsert);
  EXPECT_EQ(Itens->CampoFoco(), QStringLiteral("CODIGOMATLESCRIT"));
  EXPECT_EQ(Contar(QStringLiteral("REQITEMESTALMOX"), QStringLiteral("CODIGOESCRIT is null and CODIGOCLIENTE is null")),
            1);
  EXPECT_EQ(Contar(QStringLiteral("SERVICOVARIAVEL")), 0);
  DS()->Cancel();

  // Editing: the office's exit fills the material's service again; left
  // empty, the item is saved without billing and no new one started.
  Item(57, 4, 77, "1");
  ASSERT_EQ(Contar(QStringLiteral("SERVICOVARIAVEL")), 1);
  IrParaItem(4, 1);
  DS()->Edit();
  Campo("VALORUNITSERVVARIAVEL")->Clear();
  Itens->nClientDataSetCODIGOESCRITDefIntEnter();
  Itens->nClientDataSetCODIGOESCRITDefIntExit();
  EXPECT_EQ(DS()->State(), dsEdit);
  EXPECT_EQ(Campo("VALORUNITSERVVARIAVEL")->AsBCD(), TnBCD::DeTexto(QStringLiteral("12.50")));
  Campo("CODIGOESCRIT")->Clear();
  Itens->nClientDataSetCODIGOESCRITDefIntExit();
  EXPECT_EQ(DS()->State(), dsBrowse);
  EXPECT_EQ(Contar(QStringLiteral("REQITEMESTALMOX")), 2);
  EXPECT_EQ(Contar(QStringLiteral("REQITEMESTALMOX"), QStringLiteral("CODIGOESCRIT is null and CODIGOCLIENTE is null")),
            2);
  EXPECT_EQ(Contar(QStringLiteral("SERVICOVARIAVEL")), 0);
}

KIV_TESTE_BANCOS(Requisicao);

} // namespace

} // namespace test_requisicao
