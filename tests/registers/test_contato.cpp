// Contacts, their phones, forms and types of contact without a form: the
// menu actions, the address rules of the messenger and voice-over-IP kinds,
// code limits and defaults, a phone without extension and the same phone
// refused, the consultation of contacts with phones following the contact
// and phone registers while it is open, and a contact deleted with its
// phones; on SQLite and PostgreSQL.
#include "nClientDataSet_U.h"
#include "nConexaoBD_U.h"
#include "nDMConexao_U.h"
#include "nDataSet_U.h"
#include "nDicionario_U.h"
#include "nAction_U.h"
#include "nExcecoes_U.h"
#include "nFieldDefinicao_U.h"
#include "nFrmConsulta_U.h"
#include "nKivDCContatoComFone_U.h"
#include "nKivDMContatoFone_U.h"
#include "nKivDMContato_U.h"
#include "nMensagens_U.h"
#include "nQuery_U.h"
#include "nRegistro_U.h"
#include "nTesteDM.h"
#include "nTesteEscritorio.h"
#include "nTesteMenu.h"
#include "nTesteRecusa.h"
#include "nTesteImpressao.h"

#include <tuple>

// This file's names, apart from those of the other test files built with it.
namespace test_contato {

namespace {

// A row of the consultation with phones: contact, name, DDD, number, extension.
using TnLinhaFone = std::tuple<int, QString, int, int, int>;

QList<TnLinhaFone> Linhas(TnDMClientDataSet *consulta) {
  TnClientDataSet *ds = consulta->nClientDataSet();
  QList<TnLinhaFone> linhas;
  for (int r = 0; r < ds->RecordCount(); ++r) {
    const TnRegistro &v = ds->Linha(r);
    auto valor = [&](const char *campo) { return v.value(ds->FieldByName(QString::fromLatin1(campo))->Index()); };
    linhas << TnLinhaFone{valor("CODIGOCONTATO").toInt(), valor("NOMECONTATO").toString(), valor("DDD").toInt(),
                          valor("FONE").toInt(), valor("RAMAL").toInt()};
  }
  return linhas;
}

TnLinhaFone L(int contato, const char *nome, int ddd, int fone, int ramal) {
  return {contato, QString::fromUtf8(nome), ddd, fone, ramal};
}

class Contato : public TnTesteEscritorio {
protected:
  Contato() : TnTesteEscritorio(1, QStringLiteral("Administrador")) {}

  void SetUp() override {
    TnTesteEscritorio::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    // Bruno with two phones, Ana without any.
    Con().Executar(QStringLiteral("insert into CONTATO (CODIGOCONTATO, NOMECONTATO, EMAIL, MSGINSTANTANEA, VOZIP) "
                                  "values (1, 'Bruno', 'bruno@exemplo.com.br', 0, 0)"));
    Con().Executar(QStringLiteral("insert into CONTATO (CODIGOCONTATO, NOMECONTATO, MSGINSTANTANEA, VOZIP) "
                                  "values (2, 'Ana', 0, 0)"));
    Fone(1, 11, 33334444, 0);
    Fone(1, 11, 33335555, 12);
  }

  static void Fone(int contato, int ddd, int fone, int ramal) {
    Con().Executar(QStringLiteral("insert into CONTATOFONE (CODIGOCONTATO, DDD, FONE, RAMAL) values (:c, :d, :f, :r)"),
                   QVariantList{contato, ddd, fone, ramal});
  }
  static int Contar(const QString &tabela, const QString &condicao = QStringLiteral("1 = 1")) {
    return nAbrir(Con(), QStringLiteral("select count(*) from %1 where %2").arg(tabela, condicao))
        ->Fields(0)
        ->AsInteger();
  }
  // The stored phones of a contact as (DDD, number, extension).
  static QList<std::tuple<int, int, int>> FonesGravados(int contato) {
    auto r = nAbrir(Con(), QStringLiteral("select DDD, FONE, RAMAL from CONTATOFONE where CODIGOCONTATO = :c "
                                        "order by DDD, FONE, RAMAL"),
                    QVariantList{contato});
    QList<std::tuple<int, int, int>> fones;
    for (r->First(); !r->Eof(); r->Next())
      fones << std::tuple{r->Fields(0)->AsInteger(), r->Fields(1)->AsInteger(), r->Fields(2)->AsInteger()};
    return fones;
  }

  // A phone register following a contact register, as the contact's form
  // has it.
  struct TnContatoComFones {
    TnDMTeste<TnKivDMContato> Contato{QStringLiteral("TnKivDMContato")};
    TnDMClientDataSet *Fones = nullptr;
    TnContatoComFones() {
      Contato.DS()->Open();
      Fones = Contato->CriarDetalheDM(QStringLiteral("TnKivDMContatoFone"), QStringLiteral("CODIGOCONTATO"));
    }
    TnClientDataSet *DSF() const { return Fones->nClientDataSet(); }
    void IrPara(int contato) { ASSERT_TRUE(Contato.DS()->Locate(QStringLiteral("CODIGOCONTATO"), contato)); }
    // Types a phone for the current contact and posts it.
    void NovoFone(int ddd, int fone, const QVariant &ramal = QVariant()) {
      DSF()->Append();
      DSF()->FieldByName(QStringLiteral("DDD"))->SetValue(ddd);
      DSF()->FieldByName(QStringLiteral("FONE"))->SetValue(fone);
      if (ramal.isValid())
        DSF()->FieldByName(QStringLiteral("RAMAL"))->SetValue(ramal);
      else
        DSF()->FieldByName(QStringLiteral("RAMAL"))->Clear();
      DSF()->Post();
    }
  };

  static TnPtrTeste<TnKivDCContatoComFone> AbrirConsulta() {
    auto c = nCriarTeste<TnKivDCContatoComFone>(QStringLiteral("TnKivDCContatoComFone"));
    if (c)
      c->nClientDataSet()->Open();
    return c;
  }
};

TEST_P(Contato, EnderecoSegueOTipoDeMensagemEDeVozSobreIP) {
  TnDMTeste<TnKivDMContato> dm(QStringLiteral("TnKivDMContato"));
  TnClientDataSet *ds = dm.DS();
  ds->Open();
  ASSERT_TRUE(ds->Locate(QStringLiteral("CODIGOCONTATO"), 1));
  ds->Edit();
  auto estado = [&](const char *campo) { return dm->EstadoCampo(QString::fromLatin1(campo)); };
  const struct {
    int Tipo;
    bool Ativo;
  } passos[] = {{1, true}, {0, false}, {2, true}, {3, true}, {0, false}};
  for (const auto &p : passos) {
    SCOPED_TRACE(p.Tipo);
    dm->nClientDataSetMSGINSTANTANEA->SetValue(p.Tipo);
    EXPECT_EQ(estado("MSGINSTANTANEAEND").Enabled, p.Ativo);
    EXPECT_EQ(estado("MSGINSTANTANEAEND").Required, p.Ativo);
    // The other address does not follow this kind.
    EXPECT_FALSE(estado("VOZIPEND").Enabled);
  }
  dm->nClientDataSetVOZIP->SetValue(1);
  EXPECT_TRUE(estado("VOZIPEND").Enabled);
  EXPECT_TRUE(estado("VOZIPEND").Required);

  // Kind 2 without an address: refused on the address, the record as typed.
  dm->nClientDataSetMSGINSTANTANEA->SetValue(2);
  dm->nClientDataSetVOZIPEND->SetValue(QStringLiteral("bruno.skype"));
  auto e = nRecusaCampo([&] { ds->Post(); });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->NomeCampo(), QStringLiteral("MSGINSTANTANEAEND"));
  EXPECT_EQ(ds->State(), dsEdit);
  dm->nClientDataSetMSGINSTANTANEAEND->SetValue(QStringLiteral("bruno@msn"));
  ds->Post();
  auto lido = nAbrir(Con(), QStringLiteral("select MSGINSTANTANEA, MSGINSTANTANEAEND, VOZIP, VOZIPEND from CONTATO "
                                         "where CODIGOCONTATO = 1"));
  EXPECT_EQ(lido->Fields(0)->AsInteger(), 2);
  EXPECT_EQ(lido->Fields(1)->AsString(), QStringLiteral("bruno@msn"));
  EXPECT_EQ(lido->Fields(3)->AsString(), QStringLiteral("bruno.skype"));

  // A row whose kind is 0 but which holds an address (written elsewhere): the
  // whole record's configuration on entering edit clears it; the address of
  // a kind not 0 stays.
  Con().Executar(QStringLiteral("update CONTATO set VOZIP = 0 where CODIGOCONTATO = 1"));
  ds->Close();
  ds->Open();
  ASSERT_TRUE(ds->Locate(QStringLiteral("CODIGOCONTATO"), 1));
  EXPECT_EQ(dm->nClientDataSetVOZIPEND->AsString(), QStringLiteral("bruno.skype"));
  EXPECT_FALSE(estado("VOZIPEND").Enabled);
  ds->Edit();
  EXPECT_TRUE(dm->nClientDataSetVOZIPEND->IsNull());
  EXPECT_EQ(dm->nClientDataSetMSGINSTANTANEAEND->AsString(), QStringLiteral("bruno@msn"));
  dm->nClientDataSetNOMECONTATO->SetValue(QStringLiteral("Bruno Souza"));
  ds->Post();
  EXPECT_TRUE(nAbrir(Con(), QStringLiteral("select VOZIPEND from CONTATO where CODIGOCONTATO = 1"))->Fields(0)->IsNull());
}

TEST_P(Contato, LimitesDosCodigosEValoresIniciais) {
  TnDMTeste<TnKivDMContato> contato(QStringLiteral("TnKivDMContato"));
  TnClientDataSet *ds = contato.DS();
  ds->Open();
  ds->Append();
  // A new contact: the next code, no messenger nor voice over IP.
  EXPECT_EQ(contato->nClientDataSetCODIGOCONTATO->AsInteger(), 3);
  EXPECT_EQ(contato->nClientDataSetMSGINSTANTANEA->Value(), QVariant(0));
  EXPECT_EQ(contato->nClientDataSetVOZIP->Value(), QVariant(0));
  contato->nClientDataSetNOMECONTATO->SetValue(QStringLiteral("Carla"));
  for (int codigo : {0, 1000000}) {
    SCOPED_TRACE(codigo);
    contato->nClientDataSetCODIGOCONTATO->SetValue(codigo);
    auto e = nRecusaCampo([&] { ds->Post(); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->NomeCampo(), QStringLiteral("CODIGOCONTATO"));
    EXPECT_EQ(e->Mensagem(), QStringLiteral("Código contato inválido!"));
  }
  contato->nClientDataSetCODIGOCONTATO->SetValue(999999);
  ds->Post();
  EXPECT_EQ(Contar(QStringLiteral("CONTATO"), QStringLiteral("CODIGOCONTATO = 999999 and MSGINSTANTANEA = 0 "
                                                             "and VOZIP = 0")),
            1);
  // The key of a stored contact does not change.
  ds->Edit();
  contato->nClientDataSetCODIGOCONTATO->SetValue(50);
  EXPECT_TRUE(nRecusaCampo([&] { ds->Post(); }));
  ds->Cancel();

  TnDMTeste<> tipo(QStringLiteral("TnKivDMContatoTipo"));
  TnClientDataSet *dt = tipo.DS();
  dt->Open();
  dt->Append();
  EXPECT_EQ(dt->FieldByName(QStringLiteral("GERARAPONTCUSTO"))->AsString(), QStringLiteral("1"));
  EXPECT_EQ(dt->FieldByName(QStringLiteral("CODIGOTIPOCONTATO"))->AsInteger(), 1);
  dt->FieldByName(QStringLiteral("DESCRTIPOCONTATO"))->SetValue(QStringLiteral("Cobrança"));
  dt->FieldByName(QStringLiteral("CODIGOTIPOCONTATO"))->SetValue(10000);
  auto e = nRecusaCampo([&] { dt->Post(); });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->NomeCampo(), QStringLiteral("CODIGOTIPOCONTATO"));
  EXPECT_EQ(e->Mensagem(), QStringLiteral("Código do tipo contato inválido!"));
  dt->FieldByName(QStringLiteral("CODIGOTIPOCONTATO"))->SetValue(9999);
  dt->Post();
  auto lido = nAbrir(Con(), QStringLiteral("select GERARAPONTCUSTO from CONTATOTIPO where CODIGOTIPOCONTATO = 9999"));
  EXPECT_EQ(lido->Fields(0)->AsString(), QStringLiteral("1"));

  TnDMTeste<> forma(QStringLiteral("TnKivDMContatoForma"));
  forma.DS()->Open();
  forma.DS()->Append();
  EXPECT_EQ(forma.DS()->FieldByName(QStringLiteral("CODIGOFORMACONTATO"))->AsInteger(), 1);
  forma.DS()->FieldByName(QStringLiteral("DESCRFORMACONTATO"))->SetValue(QStringLiteral("Telefone"));
  forma.DS()->Post();
  EXPECT_EQ(Contar(QStringLiteral("CONTATOFORMA"), QStringLiteral("DESCRFORMACONTATO = 'Telefone'")), 1);
}

TEST_P(Contato, FoneSemRamalEFoneRepetido) {
  TnContatoComFones c;
  c.IrPara(2);
  EXPECT_EQ(c.DSF()->RecordCount(), 0) << "Ana has no phone";
  c.NovoFone(11, 912345678);
  EXPECT_EQ(FonesGravados(2), (QList<std::tuple<int, int, int>>{{11, 912345678, 0}}));

  // The same phone again: refused on the number, nothing stored, the row
  // as typed.
  c.DSF()->Append();
  c.DSF()->FieldByName(QStringLiteral("DDD"))->SetValue(11);
  c.DSF()->FieldByName(QStringLiteral("FONE"))->SetValue(912345678);
  c.DSF()->FieldByName(QStringLiteral("OBSERVFONECONTATO"))->SetValue(QStringLiteral("Celular"));
  auto e = nRecusaCampo([&] { c.DSF()->Post(); });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->NomeCampo(), QStringLiteral("FONE"));
  EXPECT_EQ(e->Mensagem(), nMsg(QStringLiteral("nKivSFoneContatoExistente")));
  EXPECT_TRUE(nExisteMsg(QStringLiteral("nKivSFoneContatoExistente")));
  EXPECT_EQ(c.DSF()->State(), dsInsert);
  EXPECT_EQ(c.DSF()->FieldByName(QStringLiteral("OBSERVFONECONTATO"))->AsString(), QStringLiteral("Celular"));
  EXPECT_EQ(Contar(QStringLiteral("CONTATOFONE"), QStringLiteral("CODIGOCONTATO = 2")), 1);

  // Another extension is another phone; Bruno's own phone is his.
  c.DSF()->FieldByName(QStringLiteral("RAMAL"))->SetValue(7);
  c.DSF()->Post();
  EXPECT_EQ(FonesGravados(2), (QList<std::tuple<int, int, int>>{{11, 912345678, 0}, {11, 912345678, 7}}));

  // A stored phone edited without touching its key is not its own duplicate;
  // moved onto another of the contact's phones, it is.
  ASSERT_TRUE(c.DSF()->Locate(QStringLiteral("RAMAL"), 7));
  c.DSF()->Edit();
  c.DSF()->FieldByName(QStringLiteral("OBSERVFONECONTATO"))->SetValue(QStringLiteral("Recepção"));
  c.DSF()->Post();
  c.DSF()->Edit();
  c.DSF()->FieldByName(QStringLiteral("RAMAL"))->SetValue(0);
  e = nRecusaCampo([&] { c.DSF()->Post(); });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->NomeCampo(), QStringLiteral("FONE"));
  c.DSF()->Cancel();
  EXPECT_EQ(Contar(QStringLiteral("CONTATOFONE"), QStringLiteral("OBSERVFONECONTATO = 'Recepção'")), 1);
}

TEST_P(Contato, ConsultaComFonesUmaLinhaPorFonePorNome) {
  Con().Executar(QStringLiteral("insert into CONTATO (CODIGOCONTATO, NOMECONTATO, MSGINSTANTANEA, VOZIP) "
                                "values (3, 'Alice', 0, 0)"));
  Fone(3, 21, 40004000, 0);
  auto c = AbrirConsulta();
  ASSERT_TRUE(c);
  EXPECT_EQ(Linhas(c.get()), (QList<TnLinhaFone>{L(3, "Alice", 21, 40004000, 0), L(1, "Bruno", 11, 33334444, 0),
                                                L(1, "Bruno", 11, 33335555, 12)}));
  // The current row's phone as text, from the open on.
  EXPECT_EQ(std::tuple(c->FDDD, c->FFone, c->FRamal),
            std::tuple(QStringLiteral("21"), QStringLiteral("40004000"), QStringLiteral("0")));
  c->nClientDataSet()->Last();
  EXPECT_EQ(std::tuple(c->FDDD, c->FFone, c->FRamal),
            std::tuple(QStringLiteral("11"), QStringLiteral("33335555"), QStringLiteral("12")));
  EXPECT_EQ(c->nClientDataSet()->FieldByName(QStringLiteral("OBSERVFONECONTATO"))->DisplayLabel(),
            QStringLiteral("Observação"));
  EXPECT_EQ(c->nClientDataSet()->FieldByName(QStringLiteral("RAMAL"))->DisplayLabel(), QStringLiteral("Ramal "));
}

// A consultation open while contacts and phones are typed follows them
// without reading the table again.
TEST_P(Contato, ConsultaSegueContatosEFones) {
  auto c = AbrirConsulta();
  ASSERT_TRUE(c);
  // The zero row's key changes when it takes a phone, whatever the setting.
  c->nClientDataSet()->PodeAlterarChave = false;
  TnContatoComFones r;
  TnClientDataSet *dc = r.Contato.DS();
  dc->Append();
  r.Contato->nClientDataSetCODIGOCONTATO->SetValue(7);
  r.Contato->nClientDataSetNOMECONTATO->SetValue(QStringLiteral("Carla"));
  dc->Post();
  EXPECT_TRUE(Linhas(c.get()).contains(L(7, "Carla", 0, 0, 0)));
  r.NovoFone(21, 22223333);
  EXPECT_TRUE(Linhas(c.get()).contains(L(7, "Carla", 21, 22223333, 0)));
  EXPECT_FALSE(Linhas(c.get()).contains(L(7, "Carla", 0, 0, 0)));
  const QList<TnLinhaFone> antes = Linhas(c.get());
  r.NovoFone(21, 22224444);
  EXPECT_EQ(Linhas(c.get()), antes) << "a second phone shows once the consultation is read again";
  c->nClientDataSet()->Refresh();
  EXPECT_TRUE(Linhas(c.get()).contains(L(7, "Carla", 21, 22224444, 0)));

  // Renamed: every row of the contact, each keeping its phone.
  r.IrPara(1);
  dc->Edit();
  r.Contato->nClientDataSetNOMECONTATO->SetValue(QStringLiteral("Bruno Souza"));
  r.Contato->nClientDataSetEMAIL->SetValue(QStringLiteral("souza@exemplo.com.br"));
  dc->Post();
  const QList<TnLinhaFone> linhas = Linhas(c.get());
  EXPECT_TRUE(linhas.contains(L(1, "Bruno Souza", 11, 33334444, 0)));
  EXPECT_TRUE(linhas.contains(L(1, "Bruno Souza", 11, 33335555, 12)));
  EXPECT_EQ(linhas.count(L(1, "Bruno Souza", 0, 0, 0)), 0);
  ASSERT_TRUE(c->nClientDataSet()->Locate(QStringLiteral("FONE"), 33335555));
  EXPECT_EQ(c->nClientDataSet()->FieldByName(QStringLiteral("EMAIL"))->AsString(),
            QStringLiteral("souza@exemplo.com.br"));

  // A phone of a contact the consultation does not show (Ana): appended
  // with the contact's name from the contact register.
  r.IrPara(2);
  r.NovoFone(31, 30303030, 5);
  EXPECT_TRUE(Linhas(c.get()).contains(L(2, "Ana", 31, 30303030, 5)));
  // The consultation follows in memory only.
  EXPECT_EQ(c->nClientDataSet()->ChangeCount(), 0);
  EXPECT_EQ(Contar(QStringLiteral("CONTATO")), 3);
  EXPECT_EQ(Contar(QStringLiteral("CONTATOFONE")), 5);
  // The contact register did not follow the consultation back.
  EXPECT_EQ(dc->State(), dsBrowse);
  EXPECT_EQ(dc->RecordCount(), 3);
  EXPECT_FALSE(c->nClientDataSet()->PodeAlterarChave) << "back to its own setting after each step";
  EXPECT_TRUE(c->nClientDataSet()->AplicarAoGravar());
}

// The consultation accepts every contact code the register does.
TEST_P(Contato, ConsultaAceitaCodigosDoCadastro) {
  auto c = AbrirConsulta();
  ASSERT_TRUE(c);
  TnContatoComFones r;
  r.Contato.DS()->Append();
  r.Contato->nClientDataSetCODIGOCONTATO->SetValue(999999);
  r.Contato->nClientDataSetNOMECONTATO->SetValue(QStringLiteral("Zeca"));
  r.Contato.DS()->Post();
  r.NovoFone(11, 12345678);
  EXPECT_TRUE(Linhas(c.get()).contains(L(999999, "Zeca", 11, 12345678, 0)));
}

TEST_P(Contato, FoneExcluidoSaiDeTodasAsConsultas) {
  auto c1 = AbrirConsulta();
  auto c2 = AbrirConsulta();
  ASSERT_TRUE(c1 && c2);
  TnContatoComFones r;
  r.IrPara(1);
  ASSERT_TRUE(r.DSF()->Locate(QStringLiteral("FONE;RAMAL"), QVariantList{33335555, 12}));
  r.DSF()->Delete();
  EXPECT_EQ(FonesGravados(1), (QList<std::tuple<int, int, int>>{{11, 33334444, 0}}));
  for (auto *c : {c1.get(), c2.get()})
    EXPECT_EQ(Linhas(c), QList<TnLinhaFone>{L(1, "Bruno", 11, 33334444, 0)});
}

TEST_P(Contato, ContatoExcluidoLevaSeusFones) {
  auto c = AbrirConsulta();
  ASSERT_TRUE(c);
  Con().Executar(QStringLiteral("insert into CONTATO (CODIGOCONTATO, NOMECONTATO, MSGINSTANTANEA, VOZIP) "
                                "values (3, 'Alice', 0, 0)"));
  Fone(3, 21, 40004000, 0);
  c->nClientDataSet()->Refresh();
  TnContatoComFones r;
  TnDMTeste<> fonesSoltos(QStringLiteral("TnKivDCContatoFone"));
  fonesSoltos.DS()->Open();
  EXPECT_EQ(r.Contato.DS()->MsgDelete, nMsg(QStringLiteral("nKivSExclusaoContato")));
  EXPECT_TRUE(nExisteMsg(QStringLiteral("nKivSExclusaoContato")));
  r.IrPara(1);
  r.Contato.DS()->Delete();
  EXPECT_EQ(Contar(QStringLiteral("CONTATO"), QStringLiteral("CODIGOCONTATO = 1")), 0);
  EXPECT_EQ(Contar(QStringLiteral("CONTATOFONE"), QStringLiteral("CODIGOCONTATO = 1")), 0);
  EXPECT_EQ(Linhas(c.get()), QList<TnLinhaFone>{L(3, "Alice", 21, 40004000, 0)});
  // The phone register and the phone consultation hold none of them.
  EXPECT_FALSE(r.DSF()->Locate(QStringLiteral("CODIGOCONTATO"), 1));
  EXPECT_EQ(fonesSoltos.DS()->RecordCount(), 1);

  // A new contact taking the freed code starts without phones.
  r.Contato.DS()->Append();
  r.Contato->nClientDataSetCODIGOCONTATO->SetValue(1);
  r.Contato->nClientDataSetNOMECONTATO->SetValue(QStringLiteral("Bia"));
  r.Contato.DS()->Post();
  EXPECT_EQ(r.DSF()->RecordCount(), 0);

  // The foreign key keeps phones from outliving their contact.
  EXPECT_ANY_THROW(Fone(55, 11, 1, 0));
}

// Menu actions: module npmnKiv only; the phone register without a menu entry
// but in the rights tree; consultations without a menu entry and out of the
// rights tree.
TEST(ContatoMenu, AcoesDoModulo) {
  const QString registros = QStringLiteral("10 Cadastros\\60 Contatos");
  const QString consultas = QStringLiteral("01 Cadastros\\30 Contatos\\00 Consultas");
  const TnAcaoMenuEsperada esperadas[] = {
      {.Classe = QStringLiteral("TnKivDMContato"), .Tipo = ntoCadastro, .Caption = QStringLiteral("Contatos"),
       .Categoria = registros, .Indice = 10, .Atalho = scShift + scCtrl + 'O', .Imagem = 174},
      {.Classe = QStringLiteral("TnKivDCContatoComFone"), .Tipo = ntoConsulta, .Caption = QStringLiteral("Contatos"),
       .Categoria = consultas, .Indice = 150, .CriarMenu = false, .ControlaDireito = false},
      {.Classe = QStringLiteral("TnKivDMContatoFone"), .Tipo = ntoCadastro, .Caption = QStringLiteral("Contatos Fone"),
       .Categoria = QStringLiteral("01 Cadastros\\30 Contatos"), .Indice = 10, .CriarMenu = false},
      {.Classe = QStringLiteral("TnKivDCContatoFone"), .Tipo = ntoConsulta, .Caption = QStringLiteral("Contatos Fone"),
       .Categoria = consultas, .Indice = 170, .CriarMenu = false, .ControlaDireito = false},
      {.Classe = QStringLiteral("TnKivDMContatoForma"), .Tipo = ntoCadastro,
       .Caption = QStringLiteral("Formas Contatos"), .Categoria = registros, .Indice = 20},
      {.Classe = QStringLiteral("TnKivDCContatoForma"), .Tipo = ntoConsulta,
       .Caption = QStringLiteral("Formas Contatos"), .Categoria = consultas, .Indice = 160, .CriarMenu = false,
       .ControlaDireito = false},
      {.Classe = QStringLiteral("TnKivDMContatoTipo"), .Tipo = ntoCadastro, .Caption = QStringLiteral("Tipos Contatos"),
       .Categoria = registros, .Indice = 30},
      {.Classe = QStringLiteral("TnKivDCContatoTipo"), .Tipo = ntoConsulta, .Caption = QStringLiteral("Tipos Contatos"),
       .Categoria = consultas, .Indice = 170, .CriarMenu = false, .ControlaDireito = false},
  };
  for (const TnAcaoMenuEsperada &e : esperadas)
    nConferirAcaoMenu(e);

  // The forms' menus list the registers in their own place.
  const struct {
    const char *Classe;
    const char *Categoria;
    int Indice;
  } forms[] = {{"TnKivDMContato", "01 Cadastros\\30 Contatos", 1},
               {"TnKivDMContatoForma", "01 Cadastros\\30 Contatos", 10},
               {"TnKivDMContatoTipo", "01 Cadastros\\30 Contatos", 15},
               {"TnKivDMContatoFone", "01 Cadastros\\30 Contatos", 10},
               {"TnKivDCContatoComFone", "01 Cadastros\\30 Contatos\\00 Consultas", 150}};
  for (const auto &f : forms)
    nConferirMenuForm(QString::fromLatin1(f.Classe), QString::fromLatin1(f.Categoria), f.Indice);
}

// Each register names its consultation and the other way round; reports,
// indexes, forms and keys as the classes declare them.
TEST(ContatoMenu, ParesRelatoriosIndicesEChaves) {
  const TnParEsperado pares[] = {
      {"TnKivDMContato", "nKivDCContatoComFone", "CODIGOCONTATO", ntfCadScrollBox, {"nKivRRContato"}},
      {"TnKivDCContatoComFone", "nKivDMContato", "CODIGOCONTATO;DDD;FONE;RAMAL", ntfConGrid, {},
       {"Telefone=DDD;FONE;RAMAL"}},
      // A phone's number, its key, may be corrected.
      {"TnKivDMContatoFone", "nKivDCContatoFone", "CODIGOCONTATO;DDD;FONE;RAMAL", ntfCadGrid, {}, {}, true},
      {"TnKivDCContatoFone", "nKivDMContatoFone", "CODIGOCONTATO;DDD;FONE;RAMAL", ntfConGrid},
      {"TnKivDMContatoForma", "nKivDCContatoForma", "CODIGOFORMACONTATO", ntfCadScrollBox, {"nKivRRContatoForma"}},
      {"TnKivDCContatoForma", "nKivDMContatoForma", "CODIGOFORMACONTATO", ntfConGrid, {}, {"_1=DESCRFORMACONTATO"}},
      {"TnKivDMContatoTipo", "nKivDCContatoTipo", "CODIGOTIPOCONTATO", ntfCadScrollBox, {"nKivRRContatoTipo"}},
      {"TnKivDCContatoTipo", "nKivDMContatoTipo", "CODIGOTIPOCONTATO", ntfConGrid, {}, {"Descrição=DESCRTIPOCONTATO"}},
  };
  for (const TnParEsperado &e : pares)
    nConferirPar(e);
  // Field definitions the other subsystems rely on.
  TnDMTeste<TnKivDMContato> contato(QStringLiteral("TnKivDMContato"));
  EXPECT_EQ(contato->nClientDataSetEMAIL->DisplayWidth(), 100);
  EXPECT_EQ(contato->nClientDataSetEMAIL->Definicao().Dicionario, QStringLiteral("EMAILCONTATO"));
  EXPECT_EQ(contato->nClientDataSetMSGINSTANTANEA->Definicao().Captions(),
            (QStringList{"Nenhum", "MSN", "Yahoo", "ICQ/AIM"}));
  EXPECT_EQ(contato->nClientDataSetVOZIP->Definicao().Captions(), (QStringList{"Nenhum", "Skype"}));
  const struct {
    const char *Campo, *Link, *Chave;
  } links[] = {{"CODIGOEMPRESA", "nQevDCEmpresa", "CODIGOEMPRESA"},
               {"CODIGOESTAB", "nQevDCEstab", "CODIGOEMPRESA;CODIGOESTAB"},
               {"CODIGOSOCIO", "nQevDCSocio", "CODIGOEMPRESA;CODIGOSOCIO"},
               {"CODIGOCLIENTE", "nWixDCCliente", "CODIGOCLIENTE"},
               {"CODIGOPESSOA", "nQevDCPessoa", "CODIGOPESSOA"}};
  for (const auto &l : links) {
    SCOPED_TRACE(l.Campo);
    const TnFieldDefinicao &d = contato.DS()->FieldByName(QString::fromLatin1(l.Campo))->Definicao();
    EXPECT_EQ(d.LinkClasse, QString::fromLatin1(l.Link));
    EXPECT_EQ(d.LinkChave, QString::fromLatin1(l.Chave));
  }
  const struct {
    const char *Entrada, *Link;
  } entradas[] = {{"CODIGOCONTATO", "nKivDCContatoComFone"},
                  {"CODIGOFORMACONTATO", "nKivDCContatoForma"},
                  {"CODIGOTIPOCONTATO", "nKivDCContatoTipo"}};
  for (const auto &e : entradas) {
    const TnFieldDefinicao *d = nEntradaDicionario(QString::fromLatin1(e.Entrada));
    ASSERT_NE(d, nullptr) << e.Entrada;
    EXPECT_EQ(d->LinkClasse, QString::fromLatin1(e.Link));
  }
  EXPECT_EQ(nEntradaDicionario(QStringLiteral("CODIGOCONTATO"))->Digitos, 6);
  TnDMTeste<> fone(QStringLiteral("TnKivDMContatoFone"));
  EXPECT_EQ(fone.DS()->FieldByName(QStringLiteral("FONE"))->DisplayLabel(), QStringLiteral("Fone "));
  EXPECT_EQ(fone.DS()->FieldByName(QStringLiteral("RAMAL"))->DisplayLabel(), QStringLiteral("Ramal "));
  EXPECT_FALSE(fone.DS()->FieldByName(QStringLiteral("CODIGOCONTATO"))->Visible());
}

} // namespace

KIV_TESTE_BANCOS(Contato);

} // namespace test_contato
