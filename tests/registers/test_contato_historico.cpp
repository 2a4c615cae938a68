// The contact history, on SQLite and PostgreSQL: its menu entries, pair and
// definitions; the variable-cost entry a new entry opens (against a test
// register standing in for the cost register, shown to a test user that
// completes, refuses or closes it; nothing for an edit, a type that does not
// ask for it, a contact without company, an open transaction, a refused
// entry or a missing cost register; no form or register left behind); the
// day filter of "Data Hora"; the duration as clock hours and the detail as
// RTF; and a contact with history that cannot be deleted.
#include "nAction_U.h"
#include "nClientDataSet_U.h"
#include "nConexaoBD_U.h"
#include "nDMConexao_U.h"
#include "nDataSet_U.h"
#include "nDialogos_U.h"
#include "nDicionario_U.h"
#include "nEsquema_U.h"
#include "nExcecoes_U.h"
#include "nFieldDefinicao_U.h"
#include "nFormModal_U.h"
#include "nTnControle_U.h" // before nFraControle_U.h, which needs the complete class
#include "nFraControle_U.h"
#include "nFrmVisDataSet_U.h"
#include "nKivDMContatoHistorico_U.h"
#include "nKivDMContato_U.h"
#include "nMensagens_U.h"
#include "nModeloDataSet_U.h"
#include "nQuery_U.h"
#include "nRTF_U.h"
#include "nRegistro_U.h"
#include "nRichEdit_U.h"
#include "nTesteDM.h"
#include "nTesteEscritorio.h"
#include "nTesteMenu.h"
#include "nTesteRecusa.h"
#include "nVinculoFormDM_U.h"
#include "nTesteImpressao.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTextEdit>
#include <functional>
#include <memory>

// This file's names, apart from those of the other test files built with it.
namespace test_contato_historico {

namespace {

const QString CUSTO = QStringLiteral("TnKivDMCustoEscritApont");

// Stands in for the variable-cost register while its library is not here:
// a company, a day, a number within them and a required value.
class TnTstDMCustoApont : public TnDMClientDataSet {
  Q_OBJECT
public:
  explicit TnTstDMCustoApont(QObject *owner = nullptr) : TnDMClientDataSet(owner) {
    TnClientDataSet *ds = nClientDataSet();
    ds->SetCommandText(QStringLiteral("Select t_t.CODIGOEMPRESA,t_t.DATACUSTO,t_t.SEQAPONT,t_t.VALORCUSTO from "
                                      "TSTCUSTOAPONT t_t ORDER BY t_t.CODIGOEMPRESA,t_t.DATACUSTO,t_t.SEQAPONT"));
    ds->SetCaption(QStringLiteral("Custos de teste"));
    static const TnTabelaCampos campos{
        {QStringLiteral("CODIGOEMPRESA"), {QStringLiteral("CODIGOEMPRESA"), [](TnFieldDefinicao &d) {
           d.Requerido = true;
         }}},
        {QStringLiteral("DATACUSTO"), {QStringLiteral("DICDATA"), [](TnFieldDefinicao &d) { d.Requerido = true; }}},
        {QStringLiteral("SEQAPONT"), {QStringLiteral("SEQSMALLINT"), [](TnFieldDefinicao &d) { d.Requerido = true; }}},
        {QStringLiteral("VALORCUSTO"), {{}, [](TnFieldDefinicao &d) {
           d.Label = QStringLiteral("Valor");
           d.Requerido = true;
         }}},
    };
    Campo<TnSmallIntField>(QStringLiteral("CODIGOEMPRESA"));
    Campo<TnDateField>(QStringLiteral("DATACUSTO"));
    Campo<TnSmallIntField>(QStringLiteral("SEQAPONT"));
    Campo<TnFMTBCDField>(QStringLiteral("VALORCUSTO"), 18, 2);
    for (int i = 0; i < ds->FieldCount(); ++i)
      nDefinirCampo(ds->Fields(i), campos);
  }
  // A period the register would ask when opened from its menu.
  static QString PegarVerificaSelecao() { return QStringLiteral("DataCusto_MAIORIGUAL;DataCusto_MENORIGUAL"); }
  static TnTipoObjeto PegarTipoObjeto() { return ntoCadastro; }
  QString ChavePrimaria() override { return QStringLiteral("CODIGOEMPRESA;DATACUSTO;SEQAPONT"); }
};

QList<TnTabelaDef> TabelasTeste() {
  using T = TnTipoCampo;
  return {TnTabelaDef(QStringLiteral("TSTCUSTOAPONT"))
              .Col(QStringLiteral("CODIGOEMPRESA"), T::SmallInt, 0, 0, true)
              .Col(QStringLiteral("DATACUSTO"), T::Date, 0, 0, true)
              .Col(QStringLiteral("SEQAPONT"), T::SmallInt, 0, 0, true)
              .Col(QStringLiteral("VALORCUSTO"), T::FMTBCD, 18, 2, true)
              .Chave({QStringLiteral("CODIGOEMPRESA"), QStringLiteral("DATACUSTO"), QStringLiteral("SEQAPONT")})};
}

// What the cost form showed when it appeared.
struct TnCustoMostrado {
  int Linhas = -1; // stored rows loaded (the row being appended is not one)
  TnEstadoDataSet Estado = dsInactive;
  QDate Data;
  QVariant Empresa;
  int Instancias = 0; // cost registers alive while it is shown
};

// Stands in for the user at the cost form shown modally: records what the
// form shows, then does `Agir` (none: closes the window at once).
class TnUsuarioCusto {
public:
  TnUsuarioCusto()
      : FAnterior(nDefinirExibidorModal([this](QWidget *form) { return Exibir(form); })) {}
  ~TnUsuarioCusto() { nDefinirExibidorModal(std::move(FAnterior)); }
  TnUsuarioCusto(const TnUsuarioCusto &) = delete;
  TnUsuarioCusto &operator=(const TnUsuarioCusto &) = delete;

  std::function<void(TnFrmVisDataSet *form)> Agir;
  QList<TnCustoMostrado> Mostrados;
  // The result the form was closed with (nDefinirModalResult); invalid when
  // the form did not close itself.
  QVariant Resultado;

  // The value typed and the form's save action.
  static void Gravar(TnFrmVisDataSet *form, const QString &valor) {
    form->EdFindFieldControl(QStringLiteral("VALORCUSTO"))->SetTexto(valor);
    form->FindAction(QStringLiteral("actDataSetPost"))->trigger();
  }
  static QVariant ResultadoDe(QWidget *form) { return form->property("nModalResult"); }

private:
  int Exibir(QWidget *form) {
    auto *f = qobject_cast<TnFrmVisDataSet *>(form);
    EXPECT_NE(f, nullptr);
    if (!f)
      return 0;
    TnClientDataSet *ds = f->DataSet();
    Mostrados << TnCustoMostrado{ds->RecordCount(), ds->State(),
                                 ds->FieldByName(QStringLiteral("DATACUSTO"))->AsDate(),
                                 ds->FieldByName(QStringLiteral("CODIGOEMPRESA"))->Value(),
                                 int(TnDM::InstanciasDe(CUSTO).size())};
    if (Agir)
      Agir(f);
    Resultado = ResultadoDe(form);
    return 0;
  }
  TnExibidorModal FAnterior;
};

class ContatoHistorico : public TnTesteEscritorio {
protected:
  ContatoHistorico() : TnTesteEscritorio(1, QStringLiteral("Administrador")) {}

  void SetUp() override {
    FEsquema = std::make_unique<TnRegistroEsquema>(
        TnContribuicaoEsquema{QStringLiteral("teste.historico"), 1, TabelasTeste, {}});
    FCusto = std::make_unique<TnRegistroUnidade>(
        std::initializer_list<TnClasseRegistrada>{nClasse<TnTstDMCustoApont>(CUSTO)});
    TnTesteEscritorio::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    Empresa(12, QStringLiteral("Padaria Pão Quente"));
    // Bruno of company 12, with a phone; Ana of none.
    Con().Executar(QStringLiteral("insert into CONTATO (CODIGOCONTATO, NOMECONTATO, CODIGOEMPRESA, MSGINSTANTANEA, "
                                  "VOZIP) values (1, 'Bruno', 12, 0, 0)"));
    Con().Executar(QStringLiteral("insert into CONTATO (CODIGOCONTATO, NOMECONTATO, MSGINSTANTANEA, VOZIP) "
                                  "values (2, 'Ana', 0, 0)"));
    Con().Executar(QStringLiteral("insert into CONTATOFONE (CODIGOCONTATO, DDD, FONE, RAMAL) values (1, 11, 33334444, 0)"));
    // Types 1 and 3 open a cost entry, 2 does not.
    const QString tipo = QStringLiteral("insert into CONTATOTIPO (CODIGOTIPOCONTATO, DESCRTIPOCONTATO, GERARAPONTCUSTO) "
                                        "values (:c, :d, :g)");
    Con().Executar(tipo, QVariantList{1, QStringLiteral("Visita"), QStringLiteral("1")});
    Con().Executar(tipo, QVariantList{2, QStringLiteral("Telefonema"), QStringLiteral("0")});
    Con().Executar(tipo, QVariantList{3, QStringLiteral("Consultoria"), QStringLiteral("1")});
    // A cost of that day already stored: the cost form does not read it.
    Con().Executar(QStringLiteral("insert into TSTCUSTOAPONT (CODIGOEMPRESA, DATACUSTO, SEQAPONT, VALORCUSTO) "
                                  "values (12, :d, 1, 10)"),
                   QVariantList{QDate(2026, 3, 5)});
  }
  void TearDown() override {
    TnTesteEscritorio::TearDown();
    FCusto.reset();
    FEsquema.reset();
  }

  static QDateTime Momento(int dia, int hora, int minuto) { return QDateTime(QDate(2026, 3, dia), QTime(hora, minuto)); }

  // A new entry typed and posted.
  static void Nova(TnKivDMContatoHistorico *dm, int contato, const QDateTime &momento, int tipo) {
    TnClientDataSet *ds = dm->nClientDataSet();
    ds->Append();
    dm->nClientDataSetCODIGOCONTATO->SetValue(contato);
    dm->nClientDataSetDATAHORACONTATO->SetAsDateTime(momento);
    dm->nClientDataSetCODIGOTIPOCONTATO->SetValue(tipo);
    dm->nClientDataSetDETALHCONTATO->SetAsString(QStringLiteral("Conversa sobre a folha."));
    ds->Post();
  }
  static int Contar(const QString &tabela, const QString &condicao = QStringLiteral("1 = 1")) {
    return nAbrir(Con(), QStringLiteral("select count(*) from %1 where %2").arg(tabela, condicao))
        ->Fields(0)
        ->AsInteger();
  }
  // The stored cost rows as "company/day/seq/value" ("25.5").
  static QStringList Custos() {
    QStringList linhas;
    auto r = nAbrir(Con(), QStringLiteral("select CODIGOEMPRESA, DATACUSTO, SEQAPONT, VALORCUSTO from TSTCUSTOAPONT "
                                        "order by CODIGOEMPRESA, DATACUSTO, SEQAPONT"));
    for (r->First(); !r->Eof(); r->Next())
      linhas << QStringLiteral("%1/%2/%3/%4")
                    .arg(r->Fields(0)->AsString(), r->Fields(1)->AsDate().toString(Qt::ISODate),
                         r->Fields(2)->AsString(), QString::number(r->Fields(3)->AsFloat()));
    return linhas;
  }
  static int CustosVivos() { return int(TnDM::InstanciasDe(CUSTO).size()); }

  std::unique_ptr<TnRegistroEsquema> FEsquema;
  std::unique_ptr<TnRegistroUnidade> FCusto;
};

// A type that does not ask for it, a contact without company, a type that no
// longer exists: stored, no cost form.
TEST_P(ContatoHistorico, SemApontamentoDeCusto) {
  TnUsuarioCusto usuario;
  TnDMTeste<TnKivDMContatoHistorico> h(QStringLiteral("TnKivDMContatoHistorico"));
  h.DS()->Open();
  const struct {
    int Contato, Dia, Tipo;
  } casos[] = {{1, 1, 2}, {2, 2, 1}, {1, 3, 9}};
  for (const auto &c : casos) {
    SCOPED_TRACE(c.Dia);
    Nova(h.DM, c.Contato, Momento(c.Dia, 9, 0), c.Tipo);
    EXPECT_TRUE(usuario.Mostrados.isEmpty());
  }
  EXPECT_EQ(Contar(QStringLiteral("CONTATOHISTORICO")), 3);

  // Each new entry reads its type again: a type that stopped asking for a
  // cost entry opens none.
  Nova(h.DM, 1, Momento(4, 9, 0), 1);
  EXPECT_EQ(usuario.Mostrados.size(), 1);
  Con().Executar(QStringLiteral("update CONTATOTIPO set GERARAPONTCUSTO = '0' where CODIGOTIPOCONTATO = 1"));
  Nova(h.DM, 1, Momento(4, 10, 0), 1);
  EXPECT_EQ(usuario.Mostrados.size(), 1);
  // Likewise the contact's company.
  Con().Executar(QStringLiteral("update CONTATO set CODIGOEMPRESA = null where CODIGOCONTATO = 1"));
  Nova(h.DM, 1, Momento(4, 11, 0), 3);
  EXPECT_EQ(usuario.Mostrados.size(), 1);
  EXPECT_EQ(Custos(), QStringList{QStringLiteral("12/2026-03-05/1/10")});
}

// A new entry of a type "1" for Bruno (company 12) on 05/03/2026 14:30: the
// cost form shows one appended row of that company and day; saved, it closes
// with 1. An edit of the entry, even to another type "1", opens nothing.
TEST_P(ContatoHistorico, NovaEntradaAbreOApontamentoDoDiaDaEmpresa) {
  nDMConexao().DefinirSelecao(QStringLiteral("DataCusto_MAIORIGUAL"), QDate(2026, 1, 1));
  nDMConexao().DefinirSelecao(QStringLiteral("DataCusto_MENORIGUAL"), QDate(2026, 1, 31));
  TnRespostasRoteiro respostas; // no question expected (no period asked)
  TnUsuarioCusto usuario;
  usuario.Agir = [](TnFrmVisDataSet *f) { TnUsuarioCusto::Gravar(f, QStringLiteral("25,50")); };
  TnDMTeste<TnKivDMContatoHistorico> h(QStringLiteral("TnKivDMContatoHistorico"));
  h.DS()->Open();
  Nova(h.DM, 1, Momento(5, 14, 30), 1);

  ASSERT_EQ(usuario.Mostrados.size(), 1);
  const TnCustoMostrado &m = usuario.Mostrados.first();
  // The day's stored cost not read: the appended row is the only one.
  EXPECT_EQ(m.Linhas, 0);
  EXPECT_EQ(m.Estado, dsInsert);
  EXPECT_EQ(m.Data, QDate(2026, 3, 5));
  EXPECT_EQ(m.Empresa.toInt(), 12);
  EXPECT_EQ(m.Instancias, 1);
  EXPECT_EQ(usuario.Resultado, QVariant(1));
  EXPECT_EQ(Custos(), (QStringList{QStringLiteral("12/2026-03-05/1/10"), QStringLiteral("12/2026-03-05/2/25.5")}));
  EXPECT_EQ(Contar(QStringLiteral("CONTATOHISTORICO"), QStringLiteral("CODIGOCONTATO = 1 and CODIGOTIPOCONTATO = 1")),
            1);
  EXPECT_TRUE(respostas.Perguntas().isEmpty());
  // The selection period as the user left it.
  EXPECT_EQ(nDMConexao().Selecao().Valor(QStringLiteral("DataCusto_MAIORIGUAL")).toDate(), QDate(2026, 1, 1));
  EXPECT_EQ(nDMConexao().Selecao().Valor(QStringLiteral("DataCusto_MENORIGUAL")).toDate(), QDate(2026, 1, 31));
  // Form and cost register freed.
  EXPECT_EQ(h->DMCustoEscritApont(), nullptr);
  EXPECT_EQ(CustosVivos(), 0);

  // Edited, with another type that asks for a cost entry: nothing opens.
  ASSERT_TRUE(h.DS()->Locate(QStringLiteral("CODIGOCONTATO"), 1));
  h.DS()->Edit();
  h->nClientDataSetCODIGOTIPOCONTATO->SetValue(3);
  h->nClientDataSetDURACAOCONTATO->SetText(QStringLiteral("0:45"));
  h.DS()->Post();
  EXPECT_EQ(usuario.Mostrados.size(), 1);
  EXPECT_EQ(Contar(QStringLiteral("CONTATOHISTORICO"), QStringLiteral("CODIGOTIPOCONTATO = 3 and DURACAOCONTATO = 45")),
            1);
  EXPECT_EQ(Custos().size(), 2);
}

// Closed without saving: the entry stays, no cost row. Saved with the value
// left empty: refused with its message, the form stays open; completed, it
// closes.
TEST_P(ContatoHistorico, FormDeCustoFechadoOuRecusado) {
  TnDMTeste<TnKivDMContatoHistorico> h(QStringLiteral("TnKivDMContatoHistorico"));
  h.DS()->Open();
  {
    TnRespostasRoteiro respostas;
    respostas.Responder(QStringLiteral("Não")); // "Deseja gravar as alterações?"
    TnUsuarioCusto usuario;
    usuario.Agir = [](TnFrmVisDataSet *f) { f->close(); };
    Nova(h.DM, 1, Momento(5, 14, 30), 1);
    ASSERT_EQ(usuario.Mostrados.size(), 1);
    EXPECT_FALSE(usuario.Resultado.isValid());
    EXPECT_EQ(respostas.Pendentes(), 0);
  }
  EXPECT_EQ(Contar(QStringLiteral("CONTATOHISTORICO")), 1);
  EXPECT_EQ(Custos(), QStringList{QStringLiteral("12/2026-03-05/1/10")});
  EXPECT_EQ(CustosVivos(), 0);

  TnRespostasRoteiro respostas(TnRespostasRoteiro::TnSemResposta::UsarPadrao);
  TnUsuarioCusto usuario;
  QVariant depoisDaRecusa;
  TnEstadoDataSet estadoDepoisDaRecusa = dsInactive;
  usuario.Agir = [&](TnFrmVisDataSet *f) {
    f->FindAction(QStringLiteral("actDataSetPost"))->trigger();
    depoisDaRecusa = TnUsuarioCusto::ResultadoDe(f);
    estadoDepoisDaRecusa = f->DataSet()->State();
    TnUsuarioCusto::Gravar(f, QStringLiteral("7"));
  };
  Nova(h.DM, 1, Momento(6, 8, 0), 1);
  ASSERT_EQ(usuario.Mostrados.size(), 1);
  EXPECT_FALSE(depoisDaRecusa.isValid()) << "a refused post leaves the form open";
  EXPECT_EQ(estadoDepoisDaRecusa, dsInsert);
  ASSERT_FALSE(respostas.Perguntas().isEmpty());
  EXPECT_EQ(respostas.Perguntas().first().Texto, QStringLiteral("O campo \"Valor\" é obrigatório."));
  EXPECT_EQ(usuario.Resultado, QVariant(1));
  EXPECT_EQ(Custos(), (QStringList{QStringLiteral("12/2026-03-05/1/10"), QStringLiteral("12/2026-03-06/1/7")}));
  EXPECT_EQ(CustosVivos(), 0);
}

// Nothing is shown for an entry written inside a transaction, for an entry
// the database refuses, or without a cost register; an error at the cost form
// leaves the entry stored and frees the form; however many entries are made,
// no cost register is left.
TEST_P(ContatoHistorico, CasosSemFormEFormSempreLiberado) {
  TnUsuarioCusto usuario;
  usuario.Agir = [](TnFrmVisDataSet *f) { TnUsuarioCusto::Gravar(f, QStringLiteral("1")); };
  TnDMTeste<TnKivDMContatoHistorico> h(QStringLiteral("TnKivDMContatoHistorico"));
  h.DS()->Open();
  {
    TnTransacao tr;
    Nova(h.DM, 1, Momento(5, 9, 0), 1);
    tr.Commit();
  }
  EXPECT_TRUE(usuario.Mostrados.isEmpty());
  EXPECT_EQ(Contar(QStringLiteral("CONTATOHISTORICO")), 1);

  // The same contact and moment again: refused, nothing opens.
  EXPECT_ANY_THROW(Nova(h.DM, 1, Momento(5, 9, 0), 1));
  h.DS()->Cancel();
  EXPECT_TRUE(usuario.Mostrados.isEmpty());

  for (int hora = 10; hora < 13; ++hora)
    Nova(h.DM, 1, Momento(5, hora, 0), 1);
  ASSERT_EQ(usuario.Mostrados.size(), 3);
  for (const TnCustoMostrado &m : std::as_const(usuario.Mostrados))
    EXPECT_EQ(m.Instancias, 1);
  EXPECT_EQ(CustosVivos(), 0);
  EXPECT_EQ(Custos().size(), 4);

  usuario.Agir = [](TnFrmVisDataSet *) { throw EnErro(QStringLiteral("Falha no formulário")); };
  EXPECT_THROW(Nova(h.DM, 1, Momento(5, 13, 0), 1), EnErro);
  EXPECT_EQ(Contar(QStringLiteral("CONTATOHISTORICO")), 5);
  EXPECT_EQ(CustosVivos(), 0);
  EXPECT_EQ(h->DMCustoEscritApont(), nullptr);
  EXPECT_EQ(h.DS()->State(), dsBrowse);

  // The cost library absent: stored, no error, nothing shown.
  FCusto.reset();
  const int mostrados = int(usuario.Mostrados.size());
  EXPECT_NO_THROW(Nova(h.DM, 1, Momento(5, 14, 0), 1));
  EXPECT_EQ(usuario.Mostrados.size(), mostrados);
  EXPECT_EQ(Contar(QStringLiteral("CONTATOHISTORICO")), 6);
}

// The duration typed and shown as clock hours; the type and the detail
// required.
TEST_P(ContatoHistorico, DuracaoEmHorasEDetalheRequerido) {
  TnDMTeste<TnKivDMContatoHistorico> h(QStringLiteral("TnKivDMContatoHistorico"));
  TnClientDataSet *ds = h.DS();
  ds->Open();
  ds->Append();
  h->nClientDataSetCODIGOCONTATO->SetValue(2);
  h->nClientDataSetDATAHORACONTATO->SetAsDateTime(Momento(5, 9, 0));
  h->nClientDataSetCODIGOTIPOCONTATO->SetValue(2);
  h->nClientDataSetDURACAOCONTATO->SetText(QStringLiteral("1:30"));
  EXPECT_EQ(h->nClientDataSetDURACAOCONTATO->AsInteger(), 90);
  EXPECT_EQ(h->nClientDataSetDURACAOCONTATO->DisplayText(), QStringLiteral("1:30"));
  auto e = nRecusaCampo([&] { h->nClientDataSetDURACAOCONTATO->SetText(QStringLiteral("1:5")); });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->NomeCampo(), QStringLiteral("DURACAOCONTATO"));
  EXPECT_EQ(h->nClientDataSetDURACAOCONTATO->AsInteger(), 90);
  e = nRecusaCampo([&] { ds->Post(); });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->NomeCampo(), QStringLiteral("DETALHCONTATO"));
  h->nClientDataSetDETALHCONTATO->SetAsString(QStringLiteral("Retorno"));
  h->nClientDataSetCODIGOTIPOCONTATO->Clear();
  e = nRecusaCampo([&] { ds->Post(); });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->NomeCampo(), QStringLiteral("CODIGOTIPOCONTATO"));
  h->nClientDataSetCODIGOTIPOCONTATO->SetValue(2);
  ds->Post();
  auto r = nAbrir(Con(), QStringLiteral("select DURACAOCONTATO from CONTATOHISTORICO where CODIGOCONTATO = 2"));
  EXPECT_EQ(r->Fields(0)->AsInteger(), 90);
}

// The register on screen: the detail typed in its rich-text control is
// stored as RTF; "Data Hora" filtered by a day.
class ContatoHistoricoForm : public ContatoHistorico {
protected:
  struct TnForm {
    TnForm() {
      Form = CriarForm(QStringLiteral("TnKivDMContatoHistorico"), nullptr);
      Visual = qobject_cast<TnFrmVisDataSet *>(Form);
      if (!Visual)
        return;
      Form->resize(900, 700);
      Form->show();
      DM = qobject_cast<TnKivDMContatoHistorico *>(Visual->DMCad());
    }
    ~TnForm() {
      if (Form)
        nLiberarForm(Form);
    }
    QWidget *Form = nullptr;
    TnFrmVisDataSet *Visual = nullptr;
    TnKivDMContatoHistorico *DM = nullptr;
  };
};

TEST_P(ContatoHistoricoForm, DetalheGravadoComoRTF) {
  TnForm f;
  ASSERT_NE(f.DM, nullptr);
  TnFraControleCampo *detalhe = f.Visual->EdFindFieldControl(QStringLiteral("DETALHCONTATO"));
  ASSERT_NE(detalhe, nullptr);
  auto *rich = qobject_cast<TnRichEdit *>(detalhe->Editor());
  ASSERT_NE(rich, nullptr);
  f.Visual->Incluir();
  TnClientDataSet *ds = f.DM->nClientDataSet();
  f.DM->nClientDataSetCODIGOCONTATO->SetValue(2);
  f.DM->nClientDataSetDATAHORACONTATO->SetAsDateTime(Momento(5, 9, 0));
  f.DM->nClientDataSetCODIGOTIPOCONTATO->SetValue(2);
  f.Visual->CarregarControles();
  rich->Editor()->setFocus();
  QTest::keyClicks(rich->Editor(), QStringLiteral("Pediu o balancete"));
  f.Visual->Gravar();
  EXPECT_EQ(ds->State(), dsBrowse);
  const QString gravado = nAbrir(Con(), QStringLiteral("select DETALHCONTATO from CONTATOHISTORICO"))->Fields(0)->AsString();
  EXPECT_TRUE(nEhRTF(gravado)) << gravado.toStdString();
  EXPECT_EQ(RTFToTXT(gravado).trimmed(), QStringLiteral("Pediu o balancete"));
  // The grid shows its plain text.
  EXPECT_EQ(f.DM->nClientDataSetDETALHCONTATO->DisplayText(), QStringLiteral("Pediu o balancete"));
}

TEST_P(ContatoHistoricoForm, FiltroPeloDiaDeDataHora) {
  const QString entrada = QStringLiteral(
      "insert into CONTATOHISTORICO (CODIGOCONTATO, DATAHORACONTATO, CODIGOTIPOCONTATO, DETALHCONTATO) "
      "values (1, :m, 2, 'x')");
  for (const QDateTime &m : {Momento(5, 9, 0), Momento(5, 18, 45), Momento(6, 10, 0)})
    Con().Executar(entrada, QVariantList{m});
  TnForm f;
  ASSERT_NE(f.DM, nullptr);
  f.Visual->MostrarFiltro(true);
  auto *campo = f.Visual->findChild<QComboBox *>(QStringLiteral("cbCampoFiltro"));
  auto *valor = f.Visual->findChild<QLineEdit *>(QStringLiteral("edValorFiltro"));
  ASSERT_TRUE(campo && valor);
  const int indice = campo->findData(QStringLiteral("DATAHORACONTATO"));
  ASSERT_GE(indice, 0);
  EXPECT_EQ(campo->itemText(indice), QStringLiteral("Data Hora"));
  campo->setCurrentIndex(indice);
  auto horas = [&] {
    QStringList h;
    TnClientDataSet *ds = f.DM->nClientDataSet();
    for (int r = 0; r < ds->RecordCount(); ++r)
      h << ds->Linha(r).value(f.DM->nClientDataSetDATAHORACONTATO->Index()).toDateTime().toString(
          QStringLiteral("dd HH:mm"));
    return h;
  };
  const struct {
    const char *Texto;
    QStringList Horas;
  } casos[] = {
      {"05/03/2026", {"05 09:00", "05 18:45"}},
      {"05/03/2026 10:00", {"05 09:00", "05 18:45"}},
      {"06/03/2026", {"06 10:00"}},
      {"07/03/2026", {}},
      // Not a date: no day kept.
      {"32/03/2026", {"05 09:00", "05 18:45", "06 10:00"}},
      {"", {"05 09:00", "05 18:45", "06 10:00"}},
  };
  for (const auto &c : casos) {
    SCOPED_TRACE(c.Texto);
    valor->setText(QString::fromLatin1(c.Texto));
    EXPECT_EQ(horas(), c.Horas);
    EXPECT_EQ(f.Visual->Modelo()->rowCount(), c.Horas.size());
  }
  // Filtered by a day, then by another field: the day no longer applies.
  valor->setText(QStringLiteral("05/03/2026"));
  campo->setCurrentIndex(campo->findData(QStringLiteral("CODIGOCONTATO")));
  EXPECT_FALSE(f.DM->DataContatoFiltro().isValid());
  EXPECT_EQ(horas().size(), 0) << "no contact code contains that text";
}

// A contact with history is not deleted, headless or from its form; one
// without is deleted with its phones.
TEST_P(ContatoHistoricoForm, ContatoComHistoricoNaoEExcluido) {
  Con().Executar(QStringLiteral("insert into CONTATOHISTORICO (CODIGOCONTATO, DATAHORACONTATO, CODIGOTIPOCONTATO, "
                                "DETALHCONTATO) values (1, :m, 2, 'x')"),
                 QVariantList{Momento(5, 9, 0)});
  Con().Executar(QStringLiteral("insert into CONTATOFONE (CODIGOCONTATO, DDD, FONE, RAMAL) values (2, 21, 40004000, 0)"));
  auto intacto = [] {
    EXPECT_EQ(Contar(QStringLiteral("CONTATO"), QStringLiteral("CODIGOCONTATO = 1")), 1);
    EXPECT_EQ(Contar(QStringLiteral("CONTATOFONE"), QStringLiteral("CODIGOCONTATO = 1")), 1);
    EXPECT_EQ(Contar(QStringLiteral("CONTATOHISTORICO"), QStringLiteral("CODIGOCONTATO = 1")), 1);
  };
  {
    TnDMTeste<TnKivDMContato> c(QStringLiteral("TnKivDMContato"));
    c.DS()->Open();
    ASSERT_TRUE(c.DS()->Locate(QStringLiteral("CODIGOCONTATO"), 1));
    try {
      c.DS()->Delete();
      ADD_FAILURE() << "excluído";
    } catch (const EnErro &e) {
      EXPECT_EQ(e.Mensagem(), nMsg(QStringLiteral("nKivSContatoComHistorico")));
    }
    EXPECT_EQ(c.DS()->RecordCount(), 2);
    intacto();
  }
  EXPECT_TRUE(nExisteMsg(QStringLiteral("nKivSContatoComHistorico")));
  EXPECT_EQ(nMsg(QStringLiteral("nKivSContatoComHistorico")),
            QStringLiteral("Contato possui históricos e não pode ser excluído."));

  QWidget *form = CriarForm(QStringLiteral("TnKivDMContato"), nullptr);
  auto *visual = qobject_cast<TnFrmVisDataSet *>(form);
  ASSERT_NE(visual, nullptr);
  TnPtrForm<TnFrmVisDataSet> liberar(visual);
  TnClientDataSet *ds = visual->DataSet();
  {
    TnRespostasRoteiro respostas(TnRespostasRoteiro::TnSemResposta::UsarPadrao);
    respostas.Responder(QStringLiteral("Sim"));
    ASSERT_TRUE(ds->Locate(QStringLiteral("CODIGOCONTATO"), 1));
    visual->FindAction(QStringLiteral("actDataSetDelete"))->trigger();
    QStringList textos;
    for (const TnPerguntaDialogo &p : respostas.Perguntas())
      textos << p.Texto;
    EXPECT_TRUE(textos.contains(nMsg(QStringLiteral("nKivSContatoComHistorico")))) << textos.join('|').toStdString();
    intacto();
    // Ana has no history: she goes with her phone.
    respostas.Responder(QStringLiteral("Sim"));
    ASSERT_TRUE(ds->Locate(QStringLiteral("CODIGOCONTATO"), 2));
    visual->FindAction(QStringLiteral("actDataSetDelete"))->trigger();
  }
  EXPECT_EQ(Contar(QStringLiteral("CONTATO"), QStringLiteral("CODIGOCONTATO = 2")), 0);
  EXPECT_EQ(Contar(QStringLiteral("CONTATOFONE"), QStringLiteral("CODIGOCONTATO = 2")), 0);
  // The foreign key backs the rule up.
  EXPECT_ANY_THROW(Con().Executar(QStringLiteral("delete from CONTATO where CODIGOCONTATO = 1")));
  intacto();
}

// Menu actions, pair, reports and the definitions of the columns.
TEST(ContatoHistoricoMenu, AcoesParEDefinicoes) {
  nConferirAcaoMenu({.Classe = QStringLiteral("TnKivDMContatoHistorico"),
                     .Tipo = ntoCadastro,
                     .Caption = QStringLiteral("Históricos Contatos"),
                     .Categoria = QStringLiteral("20 Movimentos\\60 Contatos"),
                     .Indice = 10,
                     .Atalho = scShift + scCtrl + 'H',
                     .Imagem = 175,
                     .CriarHTTP = false});
  nConferirAcaoMenu({.Classe = QStringLiteral("TnKivDCContatoHistorico"),
                     .Tipo = ntoConsulta,
                     .Caption = QStringLiteral("Históricos Contatos"),
                     .Categoria = QStringLiteral("02 Movimentos\\25 Contatos\\00 Consultas"),
                     .Indice = 140,
                     .CriarMenu = false,
                     .ControlaDireito = false});
  nConferirMenuForm(QStringLiteral("TnKivDMContatoHistorico"), QStringLiteral("02 Movimentos\\25 Contatos"), 10);
  nConferirMenuForm(QStringLiteral("TnKivDCContatoHistorico"), QStringLiteral("02 Movimentos\\25 Contatos\\00 Consultas"),
                    140);
  const QString chave = QStringLiteral("CODIGOCONTATO;DATAHORACONTATO");
  nConferirPar({"TnKivDMContatoHistorico", "nKivDCContatoHistorico", chave, ntfCadScrollBox, {"nKivRRContatoHistorico"}});
  nConferirPar({"TnKivDCContatoHistorico", "nKivDMContatoHistorico", chave, ntfConGrid});

  TnDMTeste<TnKivDMContatoHistorico> h(QStringLiteral("TnKivDMContatoHistorico"));
  auto d = [&](const char *campo) -> const TnFieldDefinicao & {
    return h.DS()->FieldByName(QString::fromLatin1(campo))->Definicao();
  };
  EXPECT_EQ(d("CODIGOCONTATO").LinkClasse, QStringLiteral("nKivDCContatoComFone"));
  EXPECT_EQ(d("CODIGOCONTATO").LinkChave, QStringLiteral("CODIGOCONTATO"));
  EXPECT_EQ(d("DATAHORACONTATO").Dicionario, QStringLiteral("DICDATAHORA"));
  EXPECT_EQ(d("DATAHORACONTATO").TipoControle, ntcDataHora);
  EXPECT_EQ(h.DS()->FieldByName(QStringLiteral("DATAHORACONTATO"))->DisplayLabel(), QStringLiteral("Data Hora"));
  EXPECT_EQ(d("DURACAOCONTATO").TipoDado, ntdMinutoParaHoras);
  EXPECT_EQ(d("DURACAOCONTATO").Digitos, 9);
  EXPECT_EQ(d("CODIGOFORMACONTATO").LinkClasse, QStringLiteral("nKivDCContatoForma"));
  EXPECT_EQ(d("CODIGOTIPOCONTATO").LinkClasse, QStringLiteral("nKivDCContatoTipo"));
  EXPECT_TRUE(d("CODIGOTIPOCONTATO").Requerido);
  EXPECT_EQ(d("CODIGOUSUARIO").Dicionario, QStringLiteral("CODIGOUSUARIO"));
  EXPECT_FALSE(d("CODIGOUSUARIO").Requerido);
  EXPECT_EQ(d("DETALHCONTATO").TipoControle, ntcRichEdit);
  EXPECT_TRUE(d("DETALHCONTATO").Requerido);
  EXPECT_FALSE(h.DS()->PodeAlterarChave);
  EXPECT_EQ(h->DefAdic().Ordem, QStringLiteral("CodigoContato, DataHoraContato"));

  TnDMTeste<> c(QStringLiteral("TnKivDCContatoHistorico"));
  QStringList campos;
  for (int i = 0; i < c.DS()->FieldCount(); ++i)
    campos << c.DS()->Fields(i)->FieldName();
  EXPECT_EQ(campos, (QStringList{"CODIGOCONTATO", "DATAHORACONTATO", "CODIGOFORMACONTATO", "CODIGOTIPOCONTATO",
                                 "CODIGOUSUARIO"}));
}

} // namespace

KIV_TESTE_BANCOS(ContatoHistorico);
KIV_TESTE_BANCOS(ContatoHistoricoForm);

} // namespace test_contato_historico

#include "test_contato_historico.moc"
