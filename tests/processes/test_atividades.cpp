// Activities and the map of program objects to activities, on SQLite and
// PostgreSQL: the activity codes' range and numbering, the consultation
// joined with the departments (and without the department's code outside
// Qev and Kiv), the object register's computed caption, its module combo,
// 64-bit object codes, edits that write only the activity, its forms
// offscreen (no insert or delete; the upkeep variant's columns, desktop and
// cloud), and the menu actions of the four classes.
#include "nAction_U.h"
#include "nClientDataSet_U.h"
#include "nConexaoBD_U.h"
#include "nDMConexao_U.h"
#include "nDataSet_U.h"
#include "nExcecoes_U.h"
#include "nFieldDefinicao_U.h"
#include "nFraControle_U.h"
#include "nFrmVisDataSet_U.h"
#include "nKivDCAtividade_U.h"
#include "nKivDMAtividadeObjeto_U.h"
#include "nKivDMAtividade_U.h"
#include "nModulo_U.h"
#include "nQuery_U.h"
#include "nRegistro_U.h"
#include "nRelatorio_U.h"
#include "nTesteAtividades.h"
#include "nTesteBanco.h"
#include "nTesteFormSemIncluir.h"
#include "nTesteDM.h"
#include "nTesteMenu.h"
#include "nVinculoFormDM_U.h"
#include <QApplication>

// This file's names, apart from those of the other test files built with it.
namespace test_atividades {

namespace {

TnConexaoBD &Con() { return nDMConexao().nSQLConnection(); }

// An object row as the object tree writes it; a null QString is a Null
// column.
void InserirObjeto(int modulo, qint64 objeto, const QVariant &atividade, const QString &caption,
                   const QString &captionMega, const QString &nomeInterno = QStringLiteral("actX")) {
  // Parameters are bound by name. A null QVariant activity and a null QString mega caption become
  // typed Null parameters, so a row can lack either column.
  TnQuery q;
  q.SetSQL(QStringLiteral("insert into ATIVIDADEOBJETO (CODIGOMODULO, CODIGOOBJETO, CODIGOATIVIDADE, NOMEINTERNO, "
                          "CAPTION, CAPTIONMEGAMENU, MENUDESKTOP, VERSAO) values (:m, :o, :a, :n, :c, :g, :d, :v)"));
  q.ParamByName(QStringLiteral("m")).SetAsInteger(modulo);
  // The object code is passed as qint64 so that codes above the 32-bit range, such as 4000000000,
  // reach the column whole.
  q.ParamByName(QStringLiteral("o")).SetAsInteger(objeto);
  // A null atividade clears the parameter with the SmallInt type instead of binding a value. The
  // row then stores Null, which the caption test reads back with IsNull.
  if (atividade.isNull())
    q.ParamByName(QStringLiteral("a")).Clear(TnTipoCampo::SmallInt);
  else
    q.ParamByName(QStringLiteral("a")).SetAsInteger(atividade.toInt());
  q.ParamByName(QStringLiteral("n")).SetAsString(nomeInterno);
  q.ParamByName(QStringLiteral("c")).SetAsString(caption);
  // Only a null QString clears the parameter. Every other string is bound as text, so the caption
  // test can tell a row with a mega caption from one without.
  if (captionMega.isNull())
    q.ParamByName(QStringLiteral("g")).Clear(TnTipoCampo::String);
  else
    q.ParamByName(QStringLiteral("g")).SetAsString(captionMega);
  // Every row gets the same desktop menu path and version. The edit test overwrites them
  // afterwards to see whether posting the activity writes them back.
  q.ParamByName(QStringLiteral("d")).SetAsString(QStringLiteral("Cadastros\\Menu"));
  q.ParamByName(QStringLiteral("v")).SetAsString(QStringLiteral("1.0"));
  q.ExecSQL();
}

// Every stored activity: "code=description/department", by code.
QStringList AtividadesGravadas() {
  QStringList s;
  // Ordered by code, so the list compares in a fixed order whatever order the database returns
  // rows in.
  TnResultadoSQL r = AbrirSQL(QStringLiteral(
      "select CODIGOATIVIDADE, DESCRATIVIDADE, CODIGODPTOESCRIT from ATIVIDADE order by CODIGOATIVIDADE"));
  for (r->First(); !r->Eof(); r->Next())
    s << QStringLiteral("%1=%2/%3")
             .arg(r->FieldByName(QStringLiteral("CODIGOATIVIDADE"))->AsInteger())
             .arg(r->FieldByName(QStringLiteral("DESCRATIVIDADE"))->AsString())
             .arg(r->FieldByName(QStringLiteral("CODIGODPTOESCRIT"))->AsInteger());
  return s;
}

// The codes a dataset shows, in its order.
QList<int> Codigos(TnDataSet *ds, const QString &campo) {
  QList<int> c;
  // Walks from First to Eof, so it leaves the dataset's cursor past the last record. Callers that
  // need a row afterwards use Locate.
  for (ds->First(); !ds->Eof(); ds->Next())
    c << ds->FieldByName(campo)->AsInteger();
  return c;
}

// The class's generic form created by name (CriarForm) and shown; freed with
// its data module as the main menu frees it.
TnPtrForm<TnFrmVisDataSet> AbrirForm(const QString &classe, const QString &texto = QString()) {
  // The form is created by the class's registered name. An empty text is passed unless the caller
  // gives one.
  QWidget *w = CriarForm(classe, nullptr, texto);
  auto *form = qobject_cast<TnFrmVisDataSet *>(w);
  // A widget of any other class is freed at once. The returned pointer is then empty, and callers
  // stop on ASSERT_TRUE(form).
  if (!form && w)
    TnLiberarForm()(w);
  if (form) {
    // Given a fixed size and shown before the tests drive it.
    form->resize(900, 600);
    form->show();
  }
  return TnPtrForm<TnFrmVisDataSet>(form);
}

// Parameterized over the databases by KIV_TESTE_BANCOS. Each test runs once per connection type.
class Atividades : public TnTesteBanco {
protected:
  bool ConverterEsquema() const override { return true; }
  void SetUp() override {
    TnTesteBanco::SetUp();
    // When the base fixture skipped or failed, there is no usable database, so no module or
    // department is set up.
    if (IsSkipped() || HasFailure())
      return;
    // Each test starts in Kiv, desktop edition, with department 1 present. Activities that point
    // at department 1 therefore join, and any other department number is left orphaned.
    DefinirModuloAtual(npmnKiv);
    DefinirEhCloud(false);
    nTesteInserirDepartamento(1, QStringLiteral("Contábil"));
  }
  void TearDown() override {
    // Module and cloud flag are restored even when a test changed them in a loop, so the next test
    // starts from Kiv on desktop.
    DefinirModuloAtual(npmnKiv);
    DefinirEhCloud(false);
    TnTesteBanco::TearDown();
  }
};

TEST_P(Atividades, CodigoDeUmANoveMilNovecentosENoventaENove) {
  TnDMTeste<TnKivDMAtividade> r(QStringLiteral("TnKivDMAtividade"));
  ASSERT_TRUE(r.DM);
  // Opened before Append so the new record can draw its code from the table's contents.
  r.DS()->Open();
  // A new activity takes the next free code.
  r.DS()->Append();
  // The table is empty, so the first code handed out is 1.
  EXPECT_EQ(r->nClientDataSetCODIGOATIVIDADE->AsInteger(), 1);
  r->nClientDataSetDESCRATIVIDADE->SetAsString(QStringLiteral("Escrituração"));
  r->nClientDataSetCODIGODPTOESCRIT->SetAsInteger(1);
  r.DS()->Post();
  // 0 and 10000 lie just outside the accepted 1..9999. Each Post must throw EnField naming the
  // code field with the exact message.
  for (int codigo : {0, 10000}) {
    SCOPED_TRACE(codigo);
    r.DS()->Append();
    r->nClientDataSetCODIGOATIVIDADE->SetAsInteger(codigo);
    r->nClientDataSetDESCRATIVIDADE->SetAsString(QStringLiteral("Fora"));
    r->nClientDataSetCODIGODPTOESCRIT->SetAsInteger(1);
    try {
      r.DS()->Post();
      ADD_FAILURE() << "o código deveria ser recusado";
    } catch (const EnField &e) {
      EXPECT_EQ(e.Campo(), r->nClientDataSetCODIGOATIVIDADE);
      EXPECT_EQ(e.Mensagem(), QStringLiteral("Código da Atividade inválido!"));
    }
    // A refused Post leaves the record in insert state with the typed values. Cancel is needed
    // before the next Append.
    EXPECT_EQ(r.DS()->State(), dsInsert) << "o registro digitado fica";
    r.DS()->Cancel();
  }
  // 9999 is the top of the range and is accepted.
  r.DS()->Append();
  r->nClientDataSetCODIGOATIVIDADE->SetAsInteger(9999);
  r->nClientDataSetDESCRATIVIDADE->SetAsString(QStringLiteral("Última"));
  r->nClientDataSetCODIGODPTOESCRIT->SetAsInteger(1);
  r.DS()->Post();
  // Description and department are required.
  r.DS()->Append();
  r->nClientDataSetDESCRATIVIDADE->SetAsString(QStringLiteral("Sem departamento"));
  EXPECT_THROW(r.DS()->Post(), EnField);
  r.DS()->Cancel();
  // Only the two accepted rows reach the table. The refused and cancelled records leave nothing
  // behind.
  EXPECT_EQ(AtividadesGravadas(),
            (QStringList{QStringLiteral("1=Escrituração/1"), QStringLiteral("9999=Última/1")}));
}

TEST_P(Atividades, ConsultaSoComDepartamentoExistente) {
  nTesteInserirAtividade(3, QStringLiteral("Apuração"), 1);
  // Department 9 does not exist; only department 1 was inserted in SetUp.
  nTesteInserirAtividade(7, QStringLiteral("Órfã"), 9);
  TnDMTeste<TnKivDMAtividade> r(QStringLiteral("TnKivDMAtividade"));
  TnDMTeste<TnKivDCAtividade> c(QStringLiteral("TnKivDCAtividade"));
  ASSERT_TRUE(r.DM && c.DM);
  r.DS()->Open();
  c.DS()->Open();
  // The register reads the table alone and shows both rows. The consultation joins the departments
  // and drops activity 7, whose department is missing.
  EXPECT_EQ(Codigos(r.DS(), QStringLiteral("CODIGOATIVIDADE")), (QList<int>{3, 7}));
  EXPECT_EQ(Codigos(c.DS(), QStringLiteral("CODIGOATIVIDADE")), (QList<int>{3}));
  ASSERT_TRUE(c.DS()->Locate(QStringLiteral("CODIGOATIVIDADE"), 3));
  // The department's description comes from the join: department 1 reads "Contábil".
  EXPECT_EQ(c->nClientDataSetDESCRDPTOESCRIT->AsString(), QStringLiteral("Contábil"));
  // A new activity of an existing department appears in the open
  // consultation.
  r.DS()->Append();
  // Codes 3 and 7 are stored, so the next code follows the highest one (7 + 1 = 8). It is not the
  // row count plus one, which would be 3.
  const int novo = r->nClientDataSetCODIGOATIVIDADE->AsInteger();
  EXPECT_EQ(novo, 8);
  r->nClientDataSetDESCRATIVIDADE->SetAsString(QStringLiteral("Nova"));
  r->nClientDataSetCODIGODPTOESCRIT->SetAsInteger(1);
  r.DS()->Post();
  // The consultation, opened before the Post, finds the new row without being reopened.
  EXPECT_TRUE(c.DS()->Locate(QStringLiteral("CODIGOATIVIDADE"), novo));
}

TEST_P(Atividades, ConsultaSemCodigoDoDepartamentoForaDeQevEKiv) {
  nTesteInserirAtividade(3, QStringLiteral("Apuração"), 1);
  const struct {
    TnPerModulo Modulo;
    bool ComCodigo;
  } casos[] = {{npmnWix, false}, {npmnVug, false}, {npmnKiv, true}, {npmnQev, true}};
  for (const auto &caso : casos) {
    SCOPED_TRACE(nNomePerModulo(caso.Modulo).toStdString());
    DefinirModuloAtual(caso.Modulo);
    TnDMTeste<TnKivDCAtividade> c(QStringLiteral("TnKivDCAtividade"));
    ASSERT_TRUE(c.DM);
    // The SQL is inspected before Open, as the data module built it for the current module.
    const QString sql = c.DS()->CommandText();
    // The column item ",t_t.CODIGODPTOESCRIT" appears only in Kiv and Qev. The join condition on
    // the same column stays in every module.
    EXPECT_EQ(sql.contains(QStringLiteral(",t_t.CODIGODPTOESCRIT"), Qt::CaseInsensitive), caso.ComCodigo);
    EXPECT_TRUE(sql.contains(QStringLiteral("d.CODIGODPTOESCRIT = t_t.CODIGODPTOESCRIT")))
        << "a junção continua";
    // Outside Kiv and Qev the field does not exist, and the data module's member pointer for it is
    // null.
    EXPECT_EQ(c.DS()->FindField(QStringLiteral("CODIGODPTOESCRIT")) != nullptr, caso.ComCodigo);
    EXPECT_EQ(c->nClientDataSetCODIGODPTOESCRIT != nullptr, caso.ComCodigo);
    // In the consultation the code field's Minimo reads 0 as an integer, unlike the register,
    // which refuses 0.
    EXPECT_EQ(c->nClientDataSetCODIGOATIVIDADE->Definicao().Minimo.toInt(), 0);
    c.DS()->Open();
    ASSERT_EQ(c.DS()->RecordCount(), 1);
    EXPECT_EQ(c->nClientDataSetDESCRATIVIDADE->AsString(), QStringLiteral("Apuração"));
    EXPECT_EQ(c->nClientDataSetDESCRDPTOESCRIT->AsString(), QStringLiteral("Contábil"));
    // Read only when the field exists; elsewhere the member pointer is null.
    if (caso.ComCodigo)
      EXPECT_EQ(c->nClientDataSetCODIGODPTOESCRIT->AsInteger(), 1);
  }
}

TEST_P(Atividades, CaptionDoObjetoComOuSemMegaMenu) {
  InserirObjeto(npmnKiv, 1, 3, QStringLiteral("Menu A"), QStringLiteral("Mega A"));
  InserirObjeto(npmnKiv, 2, 3, QStringLiteral("Menu B"), QStringLiteral(""));
  // Object 3 has neither activity nor mega caption.
  InserirObjeto(npmnKiv, 3, QVariant(), QStringLiteral("Menu C"), QString());
  TnDMTeste<TnKivDMAtividadeObjeto> r(QStringLiteral("TnKivDMAtividadeObjeto"));
  ASSERT_TRUE(r.DM);
  r.DS()->Open();
  QStringList captions;
  for (r.DS()->First(); !r.DS()->Eof(); r.DS()->Next())
    captions << r->nClientDataSetCAPTION->AsString();
  // CAPTION shows the mega caption when the row has one and the menu caption otherwise. Rows 1, 2
  // and 3 read "Mega A", "Menu B", "Menu C".
  EXPECT_EQ(captions, (QStringList{QStringLiteral("Mega A"), QStringLiteral("Menu B"), QStringLiteral("Menu C")}));
  // A row without activity reads Null.
  ASSERT_TRUE(r.DS()->Locate(QStringLiteral("CODIGOOBJETO"), 3));
  EXPECT_TRUE(r->nClientDataSetCODIGOATIVIDADE->IsNull());
}

TEST_P(Atividades, ObjetoModuloCodigoGrandeEGravacaoSoDaAtividade) {
  nTesteInserirAtividade(3, QStringLiteral("Apuração"), 1);
  nTesteInserirAtividade(4, QStringLiteral("Folha"), 1);
  // 4000000000 is above the largest 32-bit signed int (2147483647), so the column and field must
  // hold 64-bit codes.
  InserirObjeto(npmnKiv, 4000000000LL, 3, QStringLiteral("Menu A"), QStringLiteral("Mega A"));
  // Module -1 stands for "no module" in the combo below.
  InserirObjeto(-1, 17, QVariant(), QStringLiteral("Menu B"), QString());
  TnDMTeste<TnKivDMAtividadeObjeto> r(QStringLiteral("TnKivDMAtividadeObjeto"));
  ASSERT_TRUE(r.DM);
  r.DS()->Open();
  ASSERT_EQ(r.DS()->RecordCount(), 2);

  // The module combo: the module's ordinal itself, -1 for none.
  const TnFieldDefinicao &d = r->nClientDataSetCODIGOMODULO->Definicao();
  EXPECT_EQ(d.TipoControle, ntcComboBox);
  // -1 leads the list, so a module's ordinal sits one place after its own value. Kiv's value is at
  // npmnKiv + 1.
  ASSERT_EQ(d.Valores().size(), 15);
  EXPECT_EQ(d.Valores().first(), QStringLiteral("-1"));
  EXPECT_EQ(d.Valores()[npmnKiv + 1], QString::number(npmnKiv));
  EXPECT_EQ(d.Captions()[npmnKiv + 1], STR_nPerModulo(npmnKiv));
  // The first record read here is the module -1 row, whose combo caption is "Não Utiliza".
  r.DS()->First();
  EXPECT_EQ(r->nClientDataSetCODIGOMODULO->DisplayText(), QStringLiteral("Não Utiliza"));
  r.DS()->Next();
  EXPECT_EQ(r->nClientDataSetCODIGOMODULO->AsInteger(), npmnKiv);
  EXPECT_EQ(r->nClientDataSetCODIGOMODULO->DisplayText(), STR_nPerModulo(npmnKiv));
  EXPECT_FALSE(STR_nPerModulo(npmnKiv).isEmpty());
  EXPECT_EQ(r->nClientDataSetCODIGOOBJETO->AsLargeInt(), 4000000000LL);

  // Another workstation changes the descriptive columns meanwhile; the edit
  // of the activity writes the activity alone.
  Con().Executar(QStringLiteral("update ATIVIDADEOBJETO set NOMEINTERNO = 'actNovo', MENUDESKTOP = 'Outro', "
                                "VERSAO = '2.0' where CODIGOOBJETO = 4000000000"));
  // Only the activity is changed in the edit.
  r.DS()->Edit();
  r->nClientDataSetCODIGOATIVIDADE->SetAsInteger(4);
  r.DS()->Post();
  TnResultadoSQL g = AbrirSQL(QStringLiteral(
      "select CODIGOMODULO, CODIGOOBJETO, CODIGOATIVIDADE, NOMEINTERNO, CAPTION, CAPTIONMEGAMENU, MENUDESKTOP, "
      "VERSAO from ATIVIDADEOBJETO order by CODIGOMODULO, CODIGOOBJETO"));
  ASSERT_EQ(g->RecordCount(), 2);
  // Rows are ordered by module, so the module -1 row comes first, and its Null activity is left
  // alone.
  EXPECT_TRUE(g->FieldByName(QStringLiteral("CODIGOATIVIDADE"))->IsNull()) << "a outra linha não muda";
  g->Next();
  EXPECT_EQ(g->FieldByName(QStringLiteral("CODIGOOBJETO"))->AsLargeInt(), 4000000000LL);
  EXPECT_EQ(g->FieldByName(QStringLiteral("CODIGOMODULO"))->AsInteger(), npmnKiv);
  EXPECT_EQ(g->FieldByName(QStringLiteral("CODIGOATIVIDADE"))->AsInteger(), 4);
  EXPECT_EQ(g->FieldByName(QStringLiteral("CAPTION"))->AsString(), QStringLiteral("Menu A"));
  EXPECT_EQ(g->FieldByName(QStringLiteral("CAPTIONMEGAMENU"))->AsString(), QStringLiteral("Mega A"));
  // The values written by the other workstation survive. The Post sent only CODIGOATIVIDADE, not
  // the stale copies of the other columns held in the dataset.
  EXPECT_EQ(g->FieldByName(QStringLiteral("NOMEINTERNO"))->AsString(), QStringLiteral("actNovo"));
  EXPECT_EQ(g->FieldByName(QStringLiteral("MENUDESKTOP"))->AsString(), QStringLiteral("Outro"));
  EXPECT_EQ(g->FieldByName(QStringLiteral("VERSAO"))->AsString(), QStringLiteral("2.0"));
  // Read back after a refresh, the large code is still positive.
  r.DS()->Close();
  r.DS()->Open();
  // Located with a qint64 variant, so the 64-bit code matches.
  ASSERT_TRUE(r.DS()->Locate(QStringLiteral("CODIGOOBJETO"), QVariant::fromValue<qint64>(4000000000LL)));
  EXPECT_EQ(r->nClientDataSetCODIGOATIVIDADE->AsInteger(), 4);
}

TEST_P(Atividades, FormularioDoMapaSemIncluirNemExcluir) {
  nTesteInserirAtividade(3, QStringLiteral("Apuração"), 1);
  InserirObjeto(npmnKiv, 11, 3, QStringLiteral("Menu A"), QStringLiteral("Mega A"));
  auto form = AbrirForm(QStringLiteral("TnKivDMAtividadeObjeto"));
  ASSERT_TRUE(form);
  // The form's data module, cast to the object register, supplies the field states checked below.
  auto *dm = qobject_cast<TnKivDMAtividadeObjeto *>(nDMDoForm(form.get()));
  ASSERT_TRUE(dm);
  nConferirSemIncluirNemExcluir(form.get());
  // Of the fields shown, only the activity can be changed.
  QStringList editaveis;
  // A field counts as editable only when it is visible and neither the data module's state nor the
  // field itself marks it read-only.
  for (int i = 0; i < dm->nClientDataSet()->FieldCount(); ++i) {
    TnField *f = dm->nClientDataSet()->Fields(i);
    const TnEstadoControle e = dm->EstadoCampo(f->FieldName());
    if (f->Visible() && !e.ReadOnly && !f->ReadOnly())
      editaveis << f->FieldName();
  }
  EXPECT_EQ(editaveis, QStringList{QStringLiteral("CODIGOATIVIDADE")});
  // These columns stay hidden in the base register.
  for (const char *oculto : {"CODIGOOBJETO", "NOMEINTERNO", "MENUDESKTOP", "SESSAO", "JORNADA", "CATEGORIA"})
    EXPECT_FALSE(dm->EstadoCampo(QString::fromLatin1(oculto)).Visible) << oculto;
  // Typed into the form as the user does.
  form->Alterar();
  TnFraControleCampo *atividade = form->EdFindFieldControl(QStringLiteral("CODIGOATIVIDADE"));
  ASSERT_TRUE(atividade);
  // 3 is the activity the row already had, so the Post must pass with an unchanged value.
  atividade->SetTexto(QStringLiteral("3"));
  form->Gravar();
  // After a successful Gravar the dataset is back in browse. The computed caption still prefers
  // the mega caption.
  EXPECT_EQ(form->DataSet()->State(), dsBrowse);
  EXPECT_EQ(dm->nClientDataSetCAPTION->AsString(), QStringLiteral("Mega A"));
}

TEST_P(Atividades, ManutencaoMostraColunasConformeEdicao) {
  const struct {
    bool Cloud;
    QStringList Visiveis;
    QStringList Ocultos;
  } casos[] = {
      {false,
       {QStringLiteral("NOMEINTERNO"), QStringLiteral("MENUDESKTOP")},
       {QStringLiteral("SESSAO"), QStringLiteral("JORNADA"), QStringLiteral("CATEGORIA"),
        QStringLiteral("CODIGOOBJETO")}},
      {true,
       {QStringLiteral("NOMEINTERNO"), QStringLiteral("SESSAO"), QStringLiteral("JORNADA"),
        QStringLiteral("CATEGORIA")},
       {QStringLiteral("MENUDESKTOP"), QStringLiteral("CODIGOOBJETO")}},
  };
  for (const auto &caso : casos) {
    SCOPED_TRACE(caso.Cloud ? "nuvem" : "desktop");
    // The edition is set before the data module is created in each pass.
    DefinirEhCloud(caso.Cloud);
    TnDMTeste<TnKivDMAtividadeObjetoManut> m(QStringLiteral("TnKivDMAtividadeObjetoManut"));
    ASSERT_TRUE(m.DM);
    for (const QString &c : caso.Visiveis) {
      EXPECT_TRUE(m->EstadoCampo(c).Visible) << c.toStdString();
      // Both the data module's field state and the dataset field itself must report visible.
      EXPECT_TRUE(m.DS()->FieldByName(c)->Visible()) << c.toStdString();
    }
    for (const QString &c : caso.Ocultos)
      EXPECT_FALSE(m->EstadoCampo(c).Visible) << c.toStdString();
    // The base register keeps them hidden in either edition.
    TnDMTeste<TnKivDMAtividadeObjeto> b(QStringLiteral("TnKivDMAtividadeObjeto"));
    ASSERT_TRUE(b.DM);
    EXPECT_FALSE(b->EstadoCampo(QStringLiteral("NOMEINTERNO")).Visible);
  }
  // Back to desktop before the form is opened.
  DefinirEhCloud(false);
  // The generic register form serves it, with data maintenance on offer.
  InserirObjeto(npmnKiv, 11, QVariant(), QStringLiteral("Menu A"), QString());
  auto form = AbrirForm(QStringLiteral("TnKivDMAtividadeObjetoManut"), QStringLiteral("x"));
  ASSERT_TRUE(form);
  EXPECT_TRUE(qobject_cast<TnKivDMAtividadeObjetoManut *>(nDMDoForm(form.get())));
  // The form offers the data maintenance action.
  EXPECT_TRUE(form->FindAction(QStringLiteral("actManutencaoDados")));
  // The single object row inserted just above.
  EXPECT_EQ(form->DataSet()->RecordCount(), 1);
  EXPECT_TRUE(form->EdFindFieldControl(QStringLiteral("NOMEINTERNO")));
}

// Instantiates every Atividades test for each database connection.
KIV_TESTE_BANCOS(Atividades);

// ---------------------------------------------------------------- registry and menus

TEST(AtividadesMenu, CadastroDeAtividadesUmaAcaoNoMaximo) {
  // Qev with anything else: the Qev entry alone.
  nConferirAcaoMenu({.Classe = QStringLiteral("TnKivDMAtividade"),
                     .Tipo = ntoCadastro,
                     .Caption = QStringLiteral("Atividades"),
                     .Categoria = QStringLiteral("01 Cadastros\\25 Custos e Produtividade"),
                     .CriarMenu = false,
                     .Modulo = npmnQev,
                     .Com = {npmnQev, npmnKiv},
                     .Sem = {npmnVug},
                     .CriarHTTP = false,
                     .IgnorarAbreFecha = true});
  // The Kiv entry has its own category numbering and menu index 10. IgnorarAbreFecha is false
  // here, while the Qev entry above sets it.
  nConferirAcaoMenu({.Classe = QStringLiteral("TnKivDMAtividade"),
                     .Tipo = ntoCadastro,
                     .Caption = QStringLiteral("Atividades"),
                     .Categoria = QStringLiteral("10 Cadastros\\50 Custos e Produtividade"),
                     .Indice = 10,
                     .Modulo = npmnKiv,
                     .Com = {npmnKiv, npmnWix},
                     .Sem = {npmnWix, npmnVug},
                     .CriarHTTP = false,
                     .IgnorarAbreFecha = false});
}

TEST(AtividadesMenu, ConsultaEmQualquerConjunto) {
  const QString categoria = QStringLiteral("01 Cadastros\\25 Custos e Produtividade\\00 Consultas");
  const struct {
    TnPerModulos Modulos;
    TnPerModulo Esperado;
  } casos[] = {
      {{npmnVug}, npmnVug},
      {{npmnKiv, npmnVug}, npmnKiv}, // the running module
      {{npmnVug, npmnWix}, npmnWix}, // the lowest member
      {{}, npmnKiv},                 // an empty set: the running module
  };
  // Kiv is the running module, so the cases that contain Kiv, and the empty set, resolve to Kiv.
  DefinirModuloAtual(npmnKiv);
  for (const auto &caso : casos) {
    SCOPED_TRACE(nNomePerModulo(caso.Esperado).toStdString());
    TnActionList lista;
    // Whatever the set, the consultation yields exactly one action, with the same name, category,
    // caption and index. Only its module varies.
    nFindClass(QStringLiteral("TnKivDCAtividade"))->GerarPrincAction(&lista, {}, caso.Modulos);
    ASSERT_EQ(lista.Count(), 1);
    const TnAction *a = lista.Action(0);
    EXPECT_EQ(a->Name(), QStringLiteral("actTnKivDCAtividade"));
    EXPECT_EQ(a->Modulo(), caso.Esperado);
    EXPECT_EQ(a->Category(), categoria);
    EXPECT_EQ(a->Caption(), QStringLiteral("Atividades"));
    EXPECT_EQ(a->MenuIndex(), 140);
    EXPECT_FALSE(a->CriarMenu());
    // The action neither creates a menu nor controls access rights.
    EXPECT_FALSE(a->ControlaDireito());
  }
  EXPECT_EQ(nFindClass(QStringLiteral("TnKivDCAtividade"))->PegarTipoObjeto(), ntoConsulta);
}

TEST(AtividadesMenu, RegistrosDeObjetoSoParaQevOuKiv) {
  for (const char *classe : {"TnKivDMAtividadeObjeto", "TnKivDMAtividadeObjetoManut"}) {
    // With Kiv running, the set {Kiv} offers the entry and {Wix} does not.
    nConferirAcaoMenu({.Classe = QString::fromLatin1(classe),
                       .Tipo = ntoCadastro,
                       .Caption = QStringLiteral("Atividade Objeto"),
                       .CriarMenu = false,
                       .ControlaDireito = false,
                       .Com = {npmnKiv},
                       .Sem = {npmnWix}});
    // With Qev running, the set {Qev, Wix} offers the entry, and no set is checked for its
    // absence.
    nConferirAcaoMenu({.Classe = QString::fromLatin1(classe),
                       .Tipo = ntoCadastro,
                       .Caption = QStringLiteral("Atividade Objeto"),
                       .CriarMenu = false,
                       .ControlaDireito = false,
                       .Modulo = npmnQev,
                       .Com = {npmnQev, npmnWix},
                       .Sem = {}});
  }
}

TEST(AtividadesMenu, ObjetosRegistradosJuntosEmOrdem) {
  QStringList nomes;
  // nClassList is walked in its own order. The two classes with this prefix must appear
  // consecutively in this sequence, with no other class of the same prefix.
  for (const TnClasseRegistrada *c : nClassList())
    if (c->Nome.startsWith(QStringLiteral("TnKivDMAtividadeObjeto")))
      nomes << c->Nome;
  EXPECT_EQ(nomes, (QStringList{QStringLiteral("TnKivDMAtividadeObjeto"), QStringLiteral("TnKivDMAtividadeObjetoManut")}));
}

TEST(AtividadesMenu, DescricaoDosCadastros) {
  TnDMTeste<TnKivDMAtividade> r(QStringLiteral("TnKivDMAtividade"));
  TnDMTeste<TnKivDCAtividade> c(QStringLiteral("TnKivDCAtividade"));
  TnDMTeste<TnKivDMAtividadeObjeto> o(QStringLiteral("TnKivDMAtividadeObjeto"));
  ASSERT_TRUE(r.DM && c.DM && o.DM);
  EXPECT_EQ(r.DS()->Caption(), QStringLiteral("Atividades"));
  // The register and the consultation point at each other through CadCons. The object register has
  // none.
  EXPECT_EQ(r.DS()->CadCons(), QStringLiteral("nKivDCAtividade"));
  EXPECT_EQ(c.DS()->CadCons(), QStringLiteral("nKivDMAtividade"));
  EXPECT_EQ(o.DS()->CadCons(), QString());
  EXPECT_FALSE(r.DS()->PodeAlterarChave);
  EXPECT_FALSE(o.DS()->PodeAlterarChave);
  EXPECT_EQ(r.DS()->Relatorios, QStringList{QStringLiteral("nKivRRAtividade")});
  EXPECT_EQ(nDefinicaoRelatorio(QStringLiteral("nKivRRAtividade")).Nome, QStringLiteral("nKivRRAtividade"));
  EXPECT_EQ(r->ChavePrimaria(), QStringLiteral("CODIGOATIVIDADE"));
  // The object register's key is composite, with its columns joined by a semicolon.
  EXPECT_EQ(o->ChavePrimaria(), QStringLiteral("CODIGOMODULO;CODIGOOBJETO"));
  EXPECT_EQ(c.DS()->TipoForm, ntfConGrid);
  // A new object row defaults to module -1, the combo's "no module" entry.
  EXPECT_EQ(o->nClientDataSetCODIGOMODULO->Definicao().Padrao.toInt(), -1);
  // CAPTION is marked not to be updated, consistent with the stored CAPTION staying unchanged in
  // the edit test.
  EXPECT_FALSE(o->nClientDataSetCAPTION->Atualizar());
  EXPECT_TRUE(o->PodeManutencaoTela());
  // Forms' menus.
  ASSERT_EQ(r->DefAdic().Menus.size(), 1);
  EXPECT_EQ(r->DefAdic().Menus[0].Categoria, QStringLiteral("01 Cadastros\\25 Custos e Produtividade"));
  EXPECT_EQ(r->DefAdic().Menus[0].Indice, 0);
  ASSERT_EQ(c->DefAdic().Menus.size(), 1);
  EXPECT_EQ(c->DefAdic().Pacote, QStringLiteral("Pb"));
  ASSERT_EQ(o->DefAdic().Menus.size(), 1);
  EXPECT_EQ(o->DefAdic().Menus[0].Categoria, QString());
  // The dictionary entry of the activity: a lookup of the consultation, no
  // range of its own.
  const TnFieldDefinicao &d = o->nClientDataSetCODIGOATIVIDADE->Definicao();
  EXPECT_EQ(d.Label, QStringLiteral("Atividade"));
  EXPECT_EQ(d.TipoControle, ntcLinkEdit);
  EXPECT_EQ(d.LinkClasse, QStringLiteral("nKivDCAtividade"));
  EXPECT_EQ(d.LinkChave, QStringLiteral("CODIGOATIVIDADE"));
  EXPECT_EQ(d.LinkCampos, QStringLiteral("DESCRATIVIDADE"));
  // Four digits fit codes up to 9999, and letters are refused.
  EXPECT_EQ(d.Digitos, 4);
  EXPECT_FALSE(d.CaractereAceito(QLatin1Char('a')));
  // The lookup carries no minimum or maximum. The 1..9999 range is checked only by the activity
  // register itself.
  EXPECT_FALSE(d.Minimo.isValid());
  EXPECT_FALSE(d.Maximo.isValid());
}

} // namespace

} // namespace test_atividades
