// Documents per establishment without a form: the order of the dates of an
// issued document, the request and due dates proposed while it is typed, a
// document type in use refused for deletion, the foreign keys of the
// documents an establishment needs, the web page of a request's type, the
// requests of the selection period, the columns refused empty, and the
// classes' menu actions, pairs, reports and keys; on SQLite and PostgreSQL.
#include "nAction_U.h"
#include "nClientDataSet_U.h"
#include "nConexaoBD_U.h"
#include "nDMConexao_U.h"
#include "nDataSet_U.h"
#include "nDialogos_U.h"
#include "nDicionario_U.h"
#include "nExcecoes_U.h"
#include "nFieldDefinicao_U.h"
#include "nFrmConsulta_U.h"
#include "nKivDMDoctoEmit_U.h"
#include "nKivDMDoctoSolic_U.h"
#include "nMensagens_U.h"
#include "nPaginaInternet_U.h"
#include "nQuery_U.h"
#include "nRegistro_U.h"
#include "nTesteDM.h"
#include "nTesteDocto.h"
#include "nTesteMenu.h"
#include "nTesteRecusa.h"
#include "nTesteImpressao.h"

#include <QUrl>

// This file's names, apart from those of the other test files built with it.
namespace test_docto {

namespace {

class Docto : public TnTesteDocto {
protected:
  // A new issued document of establishment (1, 1), typed without a form.
  struct TnNovoDocto {
    TnDMTeste<TnKivDMDoctoEmit> DM{QStringLiteral("TnKivDMDoctoEmit")};
    explicit TnNovoDocto(int tipo, const QDate &emissao) {
      DM.DS()->Open();
      DM.DS()->Append();
      DM->nClientDataSetCODIGOEMPRESA->SetValue(1);
      DM->nClientDataSetCODIGOESTAB->SetValue(1);
      DM->nClientDataSetCODIGOTIPODOCTO->SetValue(tipo);
      DM->nClientDataSetDATAEMISSAODOCTO->SetAsDate(emissao);
    }
  };
};

// Dates in the order issue >= request, due > request and due >= issue; an
// empty request date counts as the earliest date, so only the last check can
// refuse a document without request. A refused document writes nothing and
// stays as typed.
TEST_P(Docto, DatasNaOrdem) {
  const struct {
    const char *Nome;
    QDate Emissao, Solic, Vcto;
    const char *Campo; // empty: saved
    const char *Mensagem;
  } casos[] = {
      {"vencimento igual à emissão", {2026, 3, 10}, {2026, 3, 1}, {2026, 3, 10}, "", ""},
      {"vencimento igual à solicitação", {2026, 3, 11}, {2026, 3, 1}, {2026, 3, 1}, "DATAVCTODOCTO",
       "nKivSDataVencimentoMenorSolic"},
      {"emissão antes da solicitação", {2026, 2, 28}, {2026, 3, 1}, {2026, 3, 10}, "DATAEMISSAODOCTO",
       "nKivSDataEmissaoInvalida"},
      {"sem solicitação, vencimento antes da emissão", {2026, 3, 12}, {}, {2026, 3, 9}, "DATAVCTODOCTO",
       "nKivSDataVencimentoMenorEmissao"},
      {"sem solicitação, vencimento igual à emissão", {2026, 3, 13}, {}, {2026, 3, 13}, "", ""},
  };
  int gravados = 0;
  for (const auto &c : casos) {
    SCOPED_TRACE(c.Nome);
    TnNovoDocto d(5, c.Emissao);
    d.DM->nClientDataSetDATASOLICDOCTO->SetAsDate(c.Solic);
    d.DM->nClientDataSetDATAVCTODOCTO->SetAsDate(c.Vcto);
    if (!*c.Campo) {
      d.DM.DS()->Post();
      EXPECT_EQ(Contar(QStringLiteral("DOCTOEMIT")), ++gravados);
      continue;
    }
    auto e = nRecusaCampo([&] { d.DM.DS()->Post(); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->NomeCampo(), QString::fromLatin1(c.Campo));
    EXPECT_EQ(e->Mensagem(), nMsg(QString::fromLatin1(c.Mensagem)));
    EXPECT_TRUE(nExisteMsg(QString::fromLatin1(c.Mensagem)));
    EXPECT_EQ(d.DM.DS()->State(), dsInsert);
    EXPECT_EQ(d.DM->nClientDataSetDATAEMISSAODOCTO->AsDate(), c.Emissao);
    EXPECT_EQ(Contar(QStringLiteral("DOCTOEMIT")), gravados);
  }
  // Without a form no request is written with the document.
  EXPECT_EQ(Contar(QStringLiteral("DOCTOSOLIC")), 1);
}

// The due date: issue date plus the type's days of validity, at every entry,
// replacing what was there; nothing without an issue date, a type or a
// record being typed.
TEST_P(Docto, VencimentoProposto) {
  TnNovoDocto d(5, QDate(2026, 1, 15));
  TnField *vcto = d.DM->nClientDataSetDATAVCTODOCTO;
  d.DM->nClientDataSetDATAVCTODOCTODefIntEnter();
  EXPECT_EQ(vcto->AsDate(), QDate(2027, 1, 15));
  vcto->SetAsDate(QDate(2026, 6, 1));
  d.DM->nClientDataSetDATAVCTODOCTODefIntEnter();
  EXPECT_EQ(vcto->AsDate(), QDate(2027, 1, 15));
  // Another type, another validity.
  d.DM->nClientDataSetCODIGOTIPODOCTO->SetValue(7);
  d.DM->nClientDataSetDATAVCTODOCTODefIntEnter();
  EXPECT_EQ(vcto->AsDate(), QDate(2026, 4, 15));

  // No issue date: the due date is left alone, never counted from nothing.
  d.DM->nClientDataSetDATAEMISSAODOCTO->Clear();
  d.DM->nClientDataSetDATAVCTODOCTODefIntEnter();
  EXPECT_EQ(vcto->AsDate(), QDate(2026, 4, 15));
  d.DM->nClientDataSetDATAEMISSAODOCTO->SetAsDate(QDate(2026, 1, 15));
  d.DM->nClientDataSetCODIGOTIPODOCTO->Clear();
  d.DM->nClientDataSetDATAVCTODOCTODefIntEnter();
  EXPECT_EQ(vcto->AsDate(), QDate(2026, 4, 15));

  // A stored document being looked at is not changed.
  d.DM->nClientDataSetCODIGOTIPODOCTO->SetValue(7);
  d.DM.DS()->Post();
  d.DM->nClientDataSetDATAVCTODOCTODefIntEnter();
  EXPECT_EQ(vcto->AsDate(), QDate(2026, 4, 15));
  EXPECT_EQ(d.DM.DS()->State(), dsBrowse);
}

// The request date: the latest request of the same document placed on or
// before the issue date; requests not placed, later ones, of another
// establishment or of another type do not count. A date already there stays.
TEST_P(Docto, SolicitacaoProposta) {
  Solicitacao(1, 5, QDate(2026, 1, 5), "1");
  Solicitacao(1, 5, QDate(2026, 1, 10), "0");
  Solicitacao(1, 5, QDate(2026, 1, 20), "1");
  Solicitacao(1, 6, QDate(2026, 1, 12), "1");
  Con().Executar(QStringLiteral("insert into DOCTOESTAB (CODIGOEMPRESA, CODIGOESTAB, CODIGOTIPODOCTO) "
                                "values (1, 2, 5)"));
  Solicitacao(2, 5, QDate(2026, 1, 14), "1");

  TnNovoDocto d(5, QDate(2026, 1, 15));
  TnField *solic = d.DM->nClientDataSetDATASOLICDOCTO;
  d.DM->nClientDataSetDATASOLICDOCTODefIntEnter();
  EXPECT_EQ(solic->AsDate(), QDate(2026, 1, 5));
  // Filled: left as it is.
  solic->SetAsDate(QDate(2026, 1, 10));
  d.DM->nClientDataSetDATASOLICDOCTODefIntEnter();
  EXPECT_EQ(solic->AsDate(), QDate(2026, 1, 10));

  const struct {
    const char *Nome;
    QDate Emissao;
    QVariant Tipo;
    QDate Esperada; // invalid: nothing proposed
  } casos[] = {
      {"no dia da solicitação", {2026, 1, 20}, 5, {2026, 1, 20}},
      {"antes de toda solicitação feita", {2026, 1, 4}, 5, {}},
      {"outro tipo", {2026, 1, 15}, 6, {2026, 1, 12}},
      {"tipo sem solicitação", {2026, 1, 15}, 7, {}},
      {"sem data de emissão", {}, 5, {}},
      {"sem tipo", {2026, 1, 15}, QVariant(), {}},
  };
  for (const auto &c : casos) {
    SCOPED_TRACE(c.Nome);
    solic->Clear();
    d.DM->nClientDataSetDATAEMISSAODOCTO->SetAsDate(c.Emissao);
    d.DM->nClientDataSetCODIGOTIPODOCTO->SetValue(c.Tipo);
    d.DM->nClientDataSetDATASOLICDOCTODefIntEnter();
    if (c.Esperada.isValid())
      EXPECT_EQ(solic->AsDate(), c.Esperada);
    else
      EXPECT_TRUE(solic->IsNull());
  }
}

// A type an establishment needs is refused before the delete, with the
// module's message and nothing deleted; a type no one needs is deleted.
TEST_P(Docto, TipoEmUsoNaoExclui) {
  TnDMTeste<> tipos(QStringLiteral("TnKivDMTipoDocto"));
  tipos.DS()->Open();
  ASSERT_TRUE(tipos.DS()->Locate(QStringLiteral("CODIGOTIPODOCTO"), 5));
  try {
    tipos.DS()->Delete();
    ADD_FAILURE() << "excluiu o tipo em uso";
  } catch (const EnErro &e) {
    EXPECT_EQ(e.Mensagem(), nMsg(QStringLiteral("nKivSTipoDoctoEmUso")));
    EXPECT_TRUE(nExisteMsg(QStringLiteral("nKivSTipoDoctoEmUso")));
  }
  EXPECT_EQ(Contar(QStringLiteral("TIPODOCTO")), 3);
  EXPECT_TRUE(tipos.DS()->Locate(QStringLiteral("CODIGOTIPODOCTO"), 5));

  Con().Executar(QStringLiteral("delete from DOCTOESTAB where CODIGOTIPODOCTO = 6"));
  ASSERT_TRUE(tipos.DS()->Locate(QStringLiteral("CODIGOTIPODOCTO"), 6));
  tipos.DS()->Delete();
  EXPECT_EQ(Contar(QStringLiteral("TIPODOCTO")), 2);
}

// A new type takes the next code and writes what was typed; the documents an
// establishment needs refuse a type or an establishment that does not exist.
TEST_P(Docto, TiposEDocumentosDaFilial) {
  TnDMTeste<> tipos(QStringLiteral("TnKivDMTipoDocto"));
  tipos.DS()->Open();
  tipos.DS()->Append();
  EXPECT_EQ(tipos.DS()->FieldByName(QStringLiteral("CODIGOTIPODOCTO"))->AsInteger(), 8);
  tipos.DS()->FieldByName(QStringLiteral("DESCRTIPODOCTO"))->SetValue(QStringLiteral("CND Federal"));
  tipos.DS()->FieldByName(QStringLiteral("DIASEMISSAODOCTO"))->SetValue(2);
  tipos.DS()->FieldByName(QStringLiteral("DIASVALIDADE"))->SetValue(180);
  tipos.DS()->Post();
  auto lido = nAbrir(Con(), QStringLiteral("select DESCRTIPODOCTO, DIASEMISSAODOCTO, DIASVALIDADE, PAGINAINTERNET "
                                         "from TIPODOCTO where CODIGOTIPODOCTO = 8"));
  EXPECT_EQ(lido->Fields(0)->AsString(), QStringLiteral("CND Federal"));
  EXPECT_EQ(lido->Fields(2)->AsInteger(), 180);
  EXPECT_TRUE(lido->Fields(3)->IsNull());

  TnDMTeste<> docs(QStringLiteral("TnKivDMDoctoEstab"));
  docs.DS()->Open();
  EXPECT_EQ(docs.DS()->RecordCount(), 3);
  const struct {
    int Estab, Tipo;
    bool Aceito;
  } casos[] = {{2, 8, true}, {2, 99, false}, {9, 5, false}};
  for (const auto &c : casos) {
    SCOPED_TRACE(testing::Message() << c.Estab << "/" << c.Tipo);
    docs.DS()->Append();
    docs.DS()->FieldByName(QStringLiteral("CODIGOEMPRESA"))->SetValue(1);
    docs.DS()->FieldByName(QStringLiteral("CODIGOESTAB"))->SetValue(c.Estab);
    docs.DS()->FieldByName(QStringLiteral("CODIGOTIPODOCTO"))->SetValue(c.Tipo);
    if (c.Aceito) {
      docs.DS()->Post();
    } else {
      EXPECT_THROW(docs.DS()->Post(), EnErro);
      docs.DS()->Cancel();
    }
  }
  EXPECT_EQ(Contar(QStringLiteral("DOCTOESTAB")), 4);
}

// The address of a type's page: trimmed, "http://" in front unless it is
// already an http or https address in any case.
TEST(DoctoPagina, Endereco) {
  const struct {
    const char *Pagina, *Endereco;
  } casos[] = {{"www.exemplo.gov.br", "http://www.exemplo.gov.br"},
               {"https://x.gov.br", "https://x.gov.br"},
               {"HTTP://A.gov.br/certidao", "HTTP://A.gov.br/certidao"},
               {"Https://a.gov.br", "Https://a.gov.br"},
               {"  a.gov.br/emitir?x=1  ", "http://a.gov.br/emitir?x=1"},
               {"site.com/http://", "http://site.com/http://"},
               {"   ", ""},
               {"", ""}};
  for (const auto &c : casos)
    EXPECT_EQ(nKivEnderecoPaginaDocto(QString::fromUtf8(c.Pagina)), QString::fromUtf8(c.Endereco)) << c.Pagina;
}

// "HomePage" of a request: the type's page opened through the web-page
// opener, nothing for a type without page, a message for a request without
// type.
TEST_P(Docto, PaginaDoTipo) {
  QStringList abertas;
  const TnAbridorUrl anterior = nDefinirAbridorUrl([&](const QUrl &url) {
    abertas << url.toString();
    return true;
  });
  TnRespostasRoteiro roteiro;
  QStringList mensagens;
  roteiro.AoMensagem = [&](const TnPerguntaDialogo &m) { mensagens << m.Texto; };
  TnDMTeste<TnKivDMDoctoSolic> solic(QStringLiteral("TnKivDMDoctoSolic"));
  solic.DS()->Open();
  solic.DS()->Append();
  const struct {
    QVariant Tipo;
    QStringList Abertas;
    QStringList Mensagens;
  } casos[] = {
      {5, {"http://www.exemplo.gov.br"}, {}},
      {7, {"https://x.gov.br"}, {}},
      {6, {}, {}},
      {QVariant(), {}, {nMsg(QStringLiteral("nKivSPaginaInternet"))}},
  };
  for (const auto &c : casos) {
    SCOPED_TRACE(c.Tipo.toString().toStdString());
    abertas.clear();
    mensagens.clear();
    solic.DS()->FieldByName(QStringLiteral("CODIGOTIPODOCTO"))->SetValue(c.Tipo);
    solic->AbrirPaginaTipoDocto();
    EXPECT_EQ(abertas, c.Abertas);
    EXPECT_EQ(mensagens, c.Mensagens);
  }
  EXPECT_TRUE(nExisteMsg(QStringLiteral("nKivSPaginaInternet")));
  // A page that makes no web address with a host is not opened: the opener
  // says so.
  Con().Executar(QStringLiteral("update TIPODOCTO set PAGINAINTERNET = 'HTTP://' where CODIGOTIPODOCTO = 6"));
  abertas.clear();
  mensagens.clear();
  solic.DS()->FieldByName(QStringLiteral("CODIGOTIPODOCTO"))->SetValue(6);
  solic->AbrirPaginaTipoDocto();
  EXPECT_TRUE(abertas.isEmpty());
  EXPECT_EQ(mensagens.size(), 1);
  nDefinirAbridorUrl(anterior);
}

// Requests and issued documents read only the rows of the selection period.
TEST_P(Docto, PeriodoDeSelecao) {
  Solicitacao(1, 5, QDate(2026, 2, 1), "1");
  Solicitacao(1, 6, QDate(2026, 3, 31), "0");
  Solicitacao(1, 7, QDate(2026, 4, 1), "1");
  nDMConexao().DefinirSelecao(QStringLiteral("DataSolicDocto_MAIORIGUAL"), QDate(2026, 3, 1));
  nDMConexao().DefinirSelecao(QStringLiteral("DataSolicDocto_MENORIGUAL"), QDate(2026, 3, 31));
  for (const char *classe : {"TnKivDMDoctoSolic", "TnKivDCDoctoSolic"}) {
    SCOPED_TRACE(classe);
    TnDMTeste<> dm(QString::fromLatin1(classe));
    dm.DS()->Open();
    QList<int> tipos;
    for (dm.DS()->First(); !dm.DS()->Eof(); dm.DS()->Next())
      tipos << dm.DS()->FieldByName(QStringLiteral("CODIGOTIPODOCTO"))->AsInteger();
    EXPECT_EQ(tipos, (QList<int>{5, 6}));
  }
  Con().Executar(QStringLiteral("insert into DOCTOEMIT (CODIGOEMPRESA, CODIGOESTAB, CODIGOTIPODOCTO, "
                                "DATAEMISSAODOCTO, DATAVCTODOCTO) values (1, 1, 5, :a, :b)"),
                 QVariantList{QDate(2026, 3, 10), QDate(2027, 3, 10)});
  Con().Executar(QStringLiteral("insert into DOCTOEMIT (CODIGOEMPRESA, CODIGOESTAB, CODIGOTIPODOCTO, "
                                "DATAEMISSAODOCTO, DATAVCTODOCTO) values (1, 1, 6, :a, :b)"),
                 QVariantList{QDate(2026, 5, 10), QDate(2027, 5, 10)});
  nDMConexao().DefinirSelecao(QStringLiteral("DataEmissaoDocto_MAIORIGUAL"), QDate(2026, 5, 1));
  nDMConexao().DefinirSelecao(QStringLiteral("DataEmissaoDocto_MENORIGUAL"), QVariant());
  for (const char *classe : {"TnKivDMDoctoEmit", "TnKivDCDoctoEmit"}) {
    SCOPED_TRACE(classe);
    TnDMTeste<> dm(QString::fromLatin1(classe));
    dm.DS()->Open();
    ASSERT_EQ(dm.DS()->RecordCount(), 1);
    EXPECT_EQ(dm.DS()->FieldByName(QStringLiteral("CODIGOTIPODOCTO"))->AsInteger(), 6);
  }
}

// Keys and required columns are refused empty by the database itself; a
// request's SOLICITADO is "1" when a new request is typed.
TEST_P(Docto, ColunasObrigatorias) {
  const char *recusados[] = {
      "insert into TIPODOCTO (CODIGOTIPODOCTO, DESCRTIPODOCTO, DIASEMISSAODOCTO) values (20, 'X', 1)",
      "insert into DOCTOSOLIC (CODIGOEMPRESA, CODIGOESTAB, CODIGOTIPODOCTO, DATASOLICDOCTO) "
      "values (1, 1, 5, '2026-05-01')",
      "insert into DOCTOEMIT (CODIGOEMPRESA, CODIGOESTAB, CODIGOTIPODOCTO, DATAEMISSAODOCTO) "
      "values (1, 1, 5, '2026-05-01')",
      "insert into DOCTOEMIT (CODIGOEMPRESA, CODIGOESTAB, DATAEMISSAODOCTO, DATAVCTODOCTO) "
      "values (1, 1, '2026-05-01', '2026-06-01')",
  };
  for (const char *sql : recusados)
    EXPECT_THROW(Con().Executar(QString::fromLatin1(sql)), EnErro) << sql;

  TnDMTeste<> solic(QStringLiteral("TnKivDMDoctoSolic"));
  solic.DS()->Open();
  solic.DS()->Append();
  EXPECT_EQ(solic.DS()->FieldByName(QStringLiteral("SOLICITADO"))->AsString(), QStringLiteral("1"));
  solic.DS()->FieldByName(QStringLiteral("CODIGOEMPRESA"))->SetValue(1);
  solic.DS()->FieldByName(QStringLiteral("CODIGOESTAB"))->SetValue(1);
  solic.DS()->FieldByName(QStringLiteral("CODIGOTIPODOCTO"))->SetValue(6);
  solic.DS()->FieldByName(QStringLiteral("DATASOLICDOCTO"))->SetValue(QDate(2026, 4, 2));
  solic.DS()->Post();
  auto lido = nAbrir(Con(), QStringLiteral("select SOLICITADO from DOCTOSOLIC where CODIGOTIPODOCTO = 6"));
  EXPECT_EQ(lido->Fields(0)->AsString(), QStringLiteral("1"));
}

KIV_TESTE_BANCOS(Docto);

// Menu actions: module npmnKiv only; consultations without a menu entry and
// out of the rights tree; requests and issued documents asking their period.
TEST(DoctoMenu, AcoesDoModulo) {
  const QString cadastros = QStringLiteral("10 Cadastros\\20 Documentos");
  const QString movimentos = QStringLiteral("20 Movimentos\\20 Documentos");
  const QString consCad = QStringLiteral("01 Cadastros\\10 Documentos\\00 Consultas");
  const QString consMov = QStringLiteral("02 Movimentos\\10 Documentos\\00 Consultas");
  const QString selSolic = QStringLiteral("DataSolicDocto_MAIORIGUAL;DataSolicDocto_MENORIGUAL");
  const QString selEmit = QStringLiteral("DataEmissaoDocto_MAIORIGUAL;DataEmissaoDocto_MENORIGUAL");
  const TnAcaoMenuEsperada esperadas[] = {
      {.Classe = QStringLiteral("TnKivDMTipoDocto"), .Tipo = ntoCadastro, .Caption = QStringLiteral("Tipos Documentos"),
       .Categoria = cadastros, .Indice = 10, .Atalho = scShift + scCtrl + 'N', .Imagem = 170, .Separador = true},
      {.Classe = QStringLiteral("TnKivDCTipoDocto"), .Tipo = ntoConsulta, .Caption = QStringLiteral("Tipos Documentos"),
       .Categoria = consCad, .Indice = 25, .CriarMenu = false, .ControlaDireito = false},
      {.Classe = QStringLiteral("TnKivDMDoctoEstab"), .Tipo = ntoCadastro,
       .Caption = QStringLiteral("Documentos por Filial"), .Categoria = cadastros, .Indice = 20, .Separador = true},
      {.Classe = QStringLiteral("TnKivDCDoctoEstab"), .Tipo = ntoConsulta,
       .Caption = QStringLiteral("Documentos por Filial"), .Categoria = consCad, .Indice = 30, .CriarMenu = false,
       .ControlaDireito = false},
      {.Classe = QStringLiteral("TnKivDMDoctoSolic"), .Tipo = ntoCadastro,
       .Caption = QStringLiteral("Solicitações Documentos"), .Categoria = movimentos, .Indice = 10,
       .Atalho = scShift + scCtrl + vkF1 + 6, .Imagem = 171, .Separador = true, .VerificaSelecao = selSolic},
      {.Classe = QStringLiteral("TnKivDCDoctoSolic"), .Tipo = ntoConsulta,
       .Caption = QStringLiteral("Solicitações Documentos"), .Categoria = consMov, .Indice = 30, .CriarMenu = false,
       .ControlaDireito = false, .VerificaSelecao = selSolic},
      {.Classe = QStringLiteral("TnKivDMDoctoEmit"), .Tipo = ntoCadastro, .Caption = QStringLiteral("Documentos Emitidos"),
       .Categoria = movimentos, .Indice = 20, .Atalho = scShift + scCtrl + vkF1 + 7, .Imagem = 172,
       .VerificaSelecao = selEmit},
      {.Classe = QStringLiteral("TnKivDCDoctoEmit"), .Tipo = ntoConsulta, .Caption = QStringLiteral("Documentos Emitidos"),
       .Categoria = consMov, .Indice = 20, .CriarMenu = false, .ControlaDireito = false, .VerificaSelecao = selEmit},
  };
  for (const TnAcaoMenuEsperada &e : esperadas)
    nConferirAcaoMenu(e);

  // The forms' menus list every class in its own place.
  const struct {
    const char *Classe;
    const char *Categoria;
    int Indice;
  } forms[] = {{"TnKivDMTipoDocto", "01 Cadastros\\10 Documentos", 10},
               {"TnKivDCTipoDocto", "01 Cadastros\\10 Documentos\\00 Consultas", 25},
               {"TnKivDMDoctoEstab", "01 Cadastros\\10 Documentos", 20},
               {"TnKivDCDoctoEstab", "01 Cadastros\\10 Documentos\\00 Consultas", 30},
               {"TnKivDMDoctoSolic", "02 Movimentos\\10 Documentos", 40},
               {"TnKivDCDoctoSolic", "02 Movimentos\\10 Documentos\\00 Consultas", 30},
               {"TnKivDMDoctoEmit", "02 Movimentos\\10 Documentos", 45},
               {"TnKivDCDoctoEmit", "02 Movimentos\\10 Documentos\\00 Consultas", 20}};
  for (const auto &f : forms)
    nConferirMenuForm(QString::fromLatin1(f.Classe), QString::fromLatin1(f.Categoria), f.Indice);
}

// Each register names its consultation and the other way round; reports,
// keys, forms, order and the labels and lookups of the fields as declared.
TEST(DoctoMenu, ParesRelatoriosChavesECampos) {
  const QString estab = QStringLiteral("CODIGOEMPRESA;CODIGOESTAB;CODIGOTIPODOCTO");
  const struct {
    const char *Classe;
    const char *CadCons;
    QString Chave;
    TnTipoForm Form;
    QStringList Relatorios;
  } casos[] = {
      {"TnKivDMTipoDocto", "nKivDCTipoDocto", "CODIGOTIPODOCTO", ntfCadScrollBox, {"nKivRRDocto"}},
      {"TnKivDCTipoDocto", "nKivDMTipoDocto", "CODIGOTIPODOCTO", ntfConGrid, {}},
      {"TnKivDMDoctoEstab", "nKivDCDoctoEstab", estab, ntfCadScrollBox, {"nKivRRDoctoEstab", "nKivRREstabDocto"}},
      {"TnKivDCDoctoEstab", "nKivDMDoctoEstab", estab, ntfConGrid, {}},
      {"TnKivDMDoctoSolic", "nKivDCDoctoSolic", estab + ";DATASOLICDOCTO", ntfCadScrollBox,
       {"nKivRRDoctoEstabSolicPendente", "nKivRREstabDoctoSolicPendente"}},
      {"TnKivDCDoctoSolic", "nKivDMDoctoSolic", estab + ";DATASOLICDOCTO", ntfConGrid, {}},
      {"TnKivDMDoctoEmit", "nKivDCDoctoEmit", estab + ";DATAEMISSAODOCTO", ntfCadScrollBox,
       {"nKivRRDoctoEstabEmit", "nKivRREstabDoctoEmit", "nKivRRDoctoEstabVenc", "nKivRREstabDoctoVenc"}},
      {"TnKivDCDoctoEmit", "nKivDMDoctoEmit", estab + ";DATAEMISSAODOCTO", ntfConGrid, {}},
  };
  for (const auto &c : casos) {
    SCOPED_TRACE(c.Classe);
    TnDMTeste<> dm(QString::fromLatin1(c.Classe));
    ASSERT_TRUE(dm.DM);
    TnClientDataSet *ds = dm.DS();
    EXPECT_EQ(ds->CadCons(), QString::fromLatin1(c.CadCons));
    EXPECT_EQ(dm->ChavePrimaria(), c.Chave);
    EXPECT_EQ(ds->TipoForm, c.Form);
    EXPECT_EQ(ds->Relatorios, c.Relatorios);
    EXPECT_EQ(dm->DefAdic().Atributos, QStringLiteral("*"));
    const bool registro = QByteArray(c.Classe).startsWith("TnKivDM");
    EXPECT_EQ(ds->PodeAlterarChave, !registro);
    EXPECT_EQ(ds->LogChanges(), registro);
  }
  TnDMTeste<> tipos(QStringLiteral("TnKivDCTipoDocto"));
  EXPECT_EQ(nIndicesDe(tipos.DM), QStringList{"_1=DESCRTIPODOCTO"});

  // Labels with their blanks, hints as written, the value list and lookups.
  TnDMTeste<> solic(QStringLiteral("TnKivDMDoctoSolic"));
  const TnFieldDefinicao &s = solic.DS()->FieldByName(QStringLiteral("SOLICITADO"))->Definicao();
  EXPECT_EQ(s.Label, QStringLiteral(" Solicitado"));
  EXPECT_EQ(s.ListaValores, (QStringList{"Não=0", "Sim=1"}));
  EXPECT_EQ(solic.DS()->FieldByName(QStringLiteral("OBSERVSOLIC"))->Definicao().Hint, QStringLiteral("Obeservação"));
  const TnFieldDefinicao &t = solic.DS()->FieldByName(QStringLiteral("CODIGOTIPODOCTO"))->Definicao();
  EXPECT_EQ(t.LinkClasse, QStringLiteral("nKivDCDoctoEstab"));
  EXPECT_EQ(t.LinkChave, estab);
  TnDMTeste<> tipo(QStringLiteral("TnKivDMTipoDocto"));
  EXPECT_EQ(tipo.DS()->FieldByName(QStringLiteral("DIASVALIDADE"))->Definicao().Hint,
            QStringLiteral("Informe o  número de dias de validade"));
  EXPECT_EQ(tipo.DS()->FieldByName(QStringLiteral("PAGINAINTERNET"))->Definicao().Label,
            QStringLiteral("Página Internet"));
  const TnFieldDefinicao *entrada = nEntradaDicionario(QStringLiteral("CODIGOTIPODOCTO"));
  ASSERT_TRUE(entrada);
  EXPECT_EQ(entrada->LinkClasse, QStringLiteral("nKivDCTipoDocto"));
  EXPECT_EQ(entrada->Digitos, 4);
  ASSERT_TRUE(nEntradaDicionario(QStringLiteral("PAGINAINTERESTAB")));
  EXPECT_EQ(nEntradaDicionario(QStringLiteral("PAGINAINTERESTAB"))->Tamanho, 100);
}

} // namespace

} // namespace test_docto
