// Register forms that take insert and delete off, data maintenance (the
// session and its dialog, offscreen), a tool button for an existing action
// and the one-argument EdVisibleField, on SQLite and PostgreSQL.
#include "nActRegistro_U.h"
#include "nClientDataSet_U.h"
#include "nConexaoBD_U.h"
#include "nDBGrid_U.h"
#include "nDMClientDataSet_U.h"
#include "nDMConexao_U.h"
#include "nDialogos_U.h"
#include "nExcecoes_U.h"
#include "nExecutarProjeto_U.h"
#include "nFieldDefinicao_U.h"
#include "nFraControle_U.h"
#include "nFrmManutencaoDados_U.h"
#include "nFrmVisDataSet_U.h"
#include "nManutencaoDados_U.h"
#include "nModeloDataSet_U.h"
#include "nModulo_U.h"
#include "nQuery_U.h"
#include "nRegistro_U.h"
#include "nTesteBanco.h"
#include "nTesteDM.h"
#include "nTesteImpressao.h"

#include <QApplication>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

// This file's names, apart from those of the other test files built with it.
namespace test_manutencao {

namespace {

// Register of MANUT with data maintenance; VALOR must stay below 100 (a
// constraint of the table), OBS is read-only, DESCR is computed by the
// SELECT.
class TnTstDMManut : public TnDMClientDataSet {
  Q_OBJECT
public:
  explicit TnTstDMManut(QObject *owner = nullptr) : TnDMClientDataSet(owner) {
    auto *ds = nClientDataSet();
    ds->SetCommandText(QStringLiteral("Select t_t.CODIGO,t_t.NOME,t_t.VALOR,t_t.OBS,"
                                      "CAST(t_t.NOME || '!' AS VARCHAR(40)) DESCR from MANUT t_t "
                                      "ORDER BY t_t.CODIGO"));
    ds->SetCaption(QStringLiteral("Rotinas"));
    ds->SetCadCons(QStringLiteral("nTstDCManut"));
    Campo<TnIntegerField>(QStringLiteral("CODIGO"));
    Campo<TnStringField>(QStringLiteral("NOME"), 30);
    Campo<TnIntegerField>(QStringLiteral("VALOR"));
    Campo<TnStringField>(QStringLiteral("OBS"), 30)->SetReadOnly(true);
    Campo<TnStringField>(QStringLiteral("DESCR"), 40)->SetAtualizar(false);
  }
  QString ChavePrimaria() override { return QStringLiteral("CODIGO"); }
  static TnTipoObjeto PegarTipoObjeto() { return ntoCadastro; }
  void DataModuleCreate() override {
    TnDMClientDataSet::DataModuleCreate();
    SetPodeManutencaoTela(true);
  }
};

// The same register offering neither insert nor delete, nor maintenance.
class TnTstDMTravado : public TnTstDMManut {
  Q_OBJECT
public:
  using TnTstDMManut::TnTstDMManut;
  void DataModuleCreate() override {
    TnTstDMManut::DataModuleCreate();
    SetPodeManutencaoTela(false);
  }
  void DepoisConfigurar(QWidget *form) override {
    TnTstDMManut::DepoisConfigurar(form);
    ConfigurarActionForm({nActFInserir, nActFExcluir}, false);
  }
};

// Its consultation, which follows what the register writes.
class TnTstDCManut : public TnDMClientDataSet {
  Q_OBJECT
public:
  explicit TnTstDCManut(QObject *owner = nullptr) : TnDMClientDataSet(owner) {
    auto *ds = nClientDataSet();
    ds->SetCommandText(QStringLiteral("select CODIGO, VALOR from MANUT order by CODIGO"));
    ds->SetCadCons(QStringLiteral("nTstDMManut"));
    ds->SetLogChanges(false);
    Campo<TnIntegerField>(QStringLiteral("CODIGO"));
    Campo<TnIntegerField>(QStringLiteral("VALOR"));
  }
  QString ChavePrimaria() override { return QStringLiteral("CODIGO"); }
  static TnTipoObjeto PegarTipoObjeto() { return ntoConsulta; }
};

TnRegistroUnidade GRegistroTesteManutencao{nClasse<TnTstDMManut>(QStringLiteral("TnTstDMManut")),
                            nClasse<TnTstDMTravado>(QStringLiteral("TnTstDMTravado")),
                            nClasse<TnTstDCManut>(QStringLiteral("TnTstDCManut"))};

// A register's form created by name, shown and active, freed with its data
// module.
struct TnFormManut {
  explicit TnFormManut(const QString &classe, const QString &texto = QString()) {
    Form = CriarForm(classe, nullptr, texto);
    Visual = qobject_cast<TnFrmVisDataSet *>(Form);
    Form->resize(900, 600);
    Form->show();
    QApplication::setActiveWindow(Form);
  }
  ~TnFormManut() { nLiberarForm(Form); }
  TnDMClientDataSet *DM() const { return qobject_cast<TnDMClientDataSet *>(nDMDoForm(Form)); }
  TnClientDataSet *DS() const { return DM()->nClientDataSet(); }
  TnAction *Acao(const char *nome) const { return Visual->FindAction(QString::fromLatin1(nome)); }
  // The key pressed on the grid, as the user presses it.
  void Tecla(Qt::Key tecla, Qt::KeyboardModifiers mods = Qt::NoModifier) const {
    Visual->Grid()->setFocus();
    QTest::keyClick(Visual->Grid(), tecla, mods);
  }
  QWidget *Form = nullptr;
  TnFrmVisDataSet *Visual = nullptr;
};

class Manutencao : public TnTesteBanco {
protected:
  void SetUp() override {
    TnTesteBanco::SetUp();
    if (IsSkipped() || HasFailure())
      return;
    DefinirModuloAtual(npmnKiv);
    nDMConexao().DefinirUsuario(1, QStringLiteral("ADM"), true);
    Con().Executar(QStringLiteral("create table MANUT (CODIGO INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(30) "
                                  "NOT NULL, VALOR INTEGER CHECK (VALOR < 100), OBS VARCHAR(30))"));
    Con().Executar(QStringLiteral("insert into MANUT values (1, 'Alfa', 10, 'fixo')"));
    Con().Executar(QStringLiteral("insert into MANUT values (2, 'Beta', 20, 'fixo')"));
    Con().Executar(QStringLiteral("insert into MANUT values (3, 'Gama', 30, 'fixo')"));
  }
  void TearDown() override {
    nDMConexao().DefinirUsuario(0, QString(), false);
    TnTesteBanco::TearDown();
  }
  static TnConexaoBD &Con() { return nDMConexao().nSQLConnection(); }
  // "codigo:nome:valor" of the stored rows.
  static QStringList Banco() {
    QStringList s;
    auto r = nAbrir(Con(), QStringLiteral("select CODIGO, NOME, VALOR from MANUT order by CODIGO"));
    for (r->First(); !r->Eof(); r->Next())
      s << QStringLiteral("%1:%2:%3").arg(r->Fields(0)->AsString(), r->Fields(1)->AsString(),
                                          r->Fields(2)->AsString());
    return s;
  }
  static QStringList Valores(TnClientDataSet *ds) {
    QStringList s;
    const TnBookmark b = ds->GetBookmark();
    for (ds->First(); !ds->Eof(); ds->Next())
      s << ds->FieldByName(QStringLiteral("VALOR"))->AsString();
    ds->GotoBookmark(b);
    return s;
  }
  static void Alterar(TnClientDataSet *ds, int codigo, const char *campo, const QVariant &valor) {
    ASSERT_TRUE(ds->Locate(QStringLiteral("CODIGO"), codigo));
    ds->Edit();
    ds->FieldByName(QString::fromLatin1(campo))->SetValue(valor);
    ds->Post();
  }
};

} // namespace

TEST_P(Manutencao, SemInserirNemExcluirNoFormularioMasAlteracaoGrava) {
  // The free register: the shortcuts work.
  {
    TnFormManut livre(QStringLiteral("TnTstDMManut"));
    ASSERT_NE(livre.Visual, nullptr);
    EXPECT_TRUE(livre.Acao("actDataSetInsert")->isVisible());
    livre.Tecla(Qt::Key_Insert);
    EXPECT_EQ(livre.DS()->State(), dsInsert);
    livre.DS()->Cancel();
  }

  TnFormManut f(QStringLiteral("TnTstDMTravado"));
  ASSERT_NE(f.Visual, nullptr);
  EXPECT_FALSE(f.DM()->ActionFormHabilitada(nActFInserir));
  EXPECT_FALSE(f.DM()->ActionFormHabilitada(nActFExcluir));
  for (const char *nome : {"actDataSetInsert", "actDataSetDelete"}) {
    TnAction *a = f.Acao(nome);
    ASSERT_NE(a, nullptr) << nome;
    EXPECT_FALSE(a->isEnabled()) << nome;
    EXPECT_FALSE(a->isVisible()) << nome;
    QWidget *botao = f.Visual->nToolBar()->widgetForAction(a);
    EXPECT_TRUE(!botao || !botao->isVisible()) << nome;
  }
  // Moving keeps them off.
  f.Acao("actDataSetNext")->trigger();
  EXPECT_FALSE(f.Acao("actDataSetInsert")->isEnabled());
  EXPECT_FALSE(f.Acao("actDataSetDelete")->isEnabled());
  EXPECT_FALSE(f.Acao("actManutencaoDados"));

  // Their shortcuts do nothing: no record, no question.
  TnRespostasRoteiro respostas;
  f.Tecla(Qt::Key_Insert);
  EXPECT_EQ(f.DS()->State(), dsBrowse);
  f.Tecla(Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_TRUE(respostas.Perguntas().isEmpty());
  EXPECT_EQ(Banco().size(), 3);
  // Asked in code, the form refuses in Portuguese.
  const struct {
    void (TnFrmVisDataSet::*Operacao)();
    const char *Mensagem;
  } recusas[] = {{&TnFrmVisDataSet::Incluir, "Este cadastro não permite incluir registros."},
                 {&TnFrmVisDataSet::Excluir, "Este cadastro não permite excluir registros."}};
  for (const auto &r : recusas) {
    try {
      (f.Visual->*r.Operacao)();
      ADD_FAILURE() << r.Mensagem;
    } catch (const EnErro &e) {
      EXPECT_EQ(e.Mensagem(), QString::fromUtf8(r.Mensagem));
    }
  }
  EXPECT_EQ(Banco().size(), 3);

  // Editing and saving a row still works.
  f.Acao("actDataSetEdit")->trigger();
  f.Visual->EdFindFieldControl(QStringLiteral("NOME"))->SetTexto(QStringLiteral("Beta 2"));
  f.Acao("actDataSetPost")->trigger();
  EXPECT_EQ(Banco(), (QStringList{"1:Alfa:10", "2:Beta 2:20", "3:Gama:30"}));
  // Code may still insert through the dataset.
  f.DS()->Append();
  f.DS()->FieldByName(QStringLiteral("CODIGO"))->SetValue(4);
  f.DS()->FieldByName(QStringLiteral("NOME"))->SetValue(QStringLiteral("Delta"));
  f.DS()->Post();
  EXPECT_EQ(Banco().size(), 4);

  // Given back, they show again.
  f.DM()->ConfigurarActionForm({nActFInserir}, true);
  EXPECT_TRUE(f.Acao("actDataSetInsert")->isVisible());
  EXPECT_TRUE(f.Acao("actDataSetInsert")->isEnabled());
  EXPECT_FALSE(f.Acao("actDataSetDelete")->isVisible());
}

TEST_P(Manutencao, SessaoGravaTudoOuNada) {
  TnDMTeste<TnTstDMManut> dm(QStringLiteral("TnTstDMManut"));
  TnDMTeste<TnTstDCManut> dc(QStringLiteral("TnTstDCManut"));
  ASSERT_TRUE(dm.DM && dc.DM);
  TnClientDataSet *ds = dm.DS();
  ds->Open();
  dc.DS()->Open();
  {
    TnSessaoManutencao s(dm.DM);
    // The key, read-only and computed columns are not typed into.
    const struct {
      const char *Campo;
      bool Editavel;
    } colunas[] = {{"CODIGO", false}, {"NOME", true}, {"VALOR", true}, {"OBS", false}, {"DESCR", false}};
    for (const auto &c : colunas)
      EXPECT_EQ(s.Editavel(ds->FieldByName(QString::fromLatin1(c.Campo))), c.Editavel) << c.Campo;

    // Two rows changed: nothing written, nor passed on, until Gravar.
    Alterar(ds, 1, "VALOR", 11);
    Alterar(ds, 2, "VALOR", 22);
    EXPECT_EQ(s.Pendentes(), 2);
    EXPECT_EQ(Banco(), (QStringList{"1:Alfa:10", "2:Beta:20", "3:Gama:30"}));
    EXPECT_EQ(Valores(dc.DS()), (QStringList{"10", "20", "30"}));
    s.Gravar();
    EXPECT_EQ(s.Pendentes(), 0);
    EXPECT_EQ(Banco(), (QStringList{"1:Alfa:11", "2:Beta:22", "3:Gama:30"}));
    EXPECT_EQ(Valores(dc.DS()), (QStringList{"11", "22", "30"}));

    // The database refuses the second: neither is written, the changes stay.
    Alterar(ds, 1, "VALOR", 12);
    Alterar(ds, 2, "VALOR", 500);
    try {
      s.Gravar();
      ADD_FAILURE() << "gravou uma linha recusada";
    } catch (const EnErro &e) {
      EXPECT_TRUE(e.Mensagem().startsWith(QStringLiteral("Nenhuma alteração foi gravada.\n")));
      EXPECT_GT(e.Mensagem().size(), QStringLiteral("Nenhuma alteração foi gravada.\n").size());
    }
    EXPECT_EQ(Banco(), (QStringList{"1:Alfa:11", "2:Beta:22", "3:Gama:30"}));
    EXPECT_EQ(Valores(ds), (QStringList{"12", "500", "30"}));
    EXPECT_EQ(s.Pendentes(), 2);
    // Corrected, both go.
    Alterar(ds, 2, "VALOR", 23);
    s.Gravar();
    EXPECT_EQ(Banco(), (QStringList{"1:Alfa:12", "2:Beta:23", "3:Gama:30"}));

    // Cancelar writes nothing and shows the stored rows again.
    Alterar(ds, 3, "VALOR", 31);
    ASSERT_TRUE(ds->Locate(QStringLiteral("CODIGO"), 1));
    ds->Edit();
    ds->FieldByName(QStringLiteral("NOME"))->SetValue(QStringLiteral("Alfa 2"));
    EXPECT_EQ(s.Pendentes(), 2);
    s.Cancelar();
    EXPECT_EQ(s.Pendentes(), 0);
    EXPECT_EQ(Valores(ds), (QStringList{"12", "23", "30"}));
    EXPECT_EQ(Banco(), (QStringList{"1:Alfa:12", "2:Beta:23", "3:Gama:30"}));
    // Left with a change not written: the end of the session discards it.
    Alterar(ds, 3, "VALOR", 32);
  }
  EXPECT_EQ(Valores(ds), (QStringList{"12", "23", "30"}));
  // The register is as it was: the key can be set again and a post writes at once.
  EXPECT_FALSE(ds->FieldByName(QStringLiteral("CODIGO"))->ReadOnly());
  EXPECT_TRUE(ds->FieldByName(QStringLiteral("OBS"))->ReadOnly());
  Alterar(ds, 3, "VALOR", 33);
  EXPECT_EQ(Banco(), (QStringList{"1:Alfa:12", "2:Beta:23", "3:Gama:33"}));
  EXPECT_EQ(Valores(dc.DS()), (QStringList{"12", "23", "33"}));
}

TEST_P(Manutencao, ManutencaoDeDadosPeloFormulario) {
  // Created as a process creates it for its maintenance step.
  TnFormManut f(QStringLiteral("TnTstDMManut"), QStringLiteral("TnTstDPAtividades"));
  TnAction *acao = f.Acao("actManutencaoDados");
  ASSERT_NE(acao, nullptr);
  EXPECT_EQ(acao->Caption(), QStringLiteral("Manutenção de dados"));
  EXPECT_EQ(acao->ImageIndex(), 241);
  ASSERT_TRUE(acao->isEnabled());

  TnRespostasRoteiro respostas;
  // Sets a cell as the user types it; false when the cell is not editable.
  auto digitar = [](TnFrmManutencaoDados *dlg, int linha, const char *campo, const QString &texto) {
    const int coluna = dlg->Grid()->ColunaDoCampo(QString::fromLatin1(campo));
    QAbstractItemModel *m = dlg->Grid()->View()->model();
    const QModelIndex i = m->index(linha, coluna);
    if (!(m->flags(i) & Qt::ItemIsEditable))
      return false;
    return m->setData(i, texto, Qt::EditRole);
  };

  // Two rows changed and written; key and read-only columns not editable.
  bool abriu = false;
  QTimer::singleShot(0, [&] {
    auto *dlg = qobject_cast<TnFrmManutencaoDados *>(QApplication::activeModalWidget());
    ASSERT_NE(dlg, nullptr);
    abriu = true;
    EXPECT_FALSE(digitar(dlg, 0, "CODIGO", QStringLiteral("9")));
    EXPECT_FALSE(digitar(dlg, 0, "OBS", QStringLiteral("outro")));
    EXPECT_TRUE(digitar(dlg, 0, "NOME", QStringLiteral("Alfa Nova")));
    EXPECT_TRUE(digitar(dlg, 1, "VALOR", QStringLiteral("25")));
    EXPECT_EQ(Banco(), (QStringList{"1:Alfa:10", "2:Beta:20", "3:Gama:30"}));
    dlg->BtnGravar()->click();
  });
  acao->trigger();
  EXPECT_TRUE(abriu);
  EXPECT_EQ(Banco(), (QStringList{"1:Alfa Nova:10", "2:Beta:25", "3:Gama:30"}));
  EXPECT_TRUE(respostas.Perguntas().isEmpty());

  // Refused: the message, the dialog stays with the edits; then Cancelar.
  abriu = false;
  QTimer::singleShot(0, [&] {
    auto *dlg = qobject_cast<TnFrmManutencaoDados *>(QApplication::activeModalWidget());
    ASSERT_NE(dlg, nullptr);
    abriu = true;
    EXPECT_TRUE(digitar(dlg, 0, "VALOR", QStringLiteral("15")));
    EXPECT_TRUE(digitar(dlg, 2, "VALOR", QStringLiteral("300")));
    dlg->BtnGravar()->click();
    EXPECT_TRUE(dlg->isVisible());
    ASSERT_EQ(respostas.Perguntas().size(), 1);
    EXPECT_TRUE(respostas.Perguntas()[0].Texto.startsWith(QStringLiteral("Nenhuma alteração foi gravada.")));
    EXPECT_EQ(dlg->Grid()->Texto(2, dlg->Grid()->ColunaDoCampo(QStringLiteral("VALOR"))), QStringLiteral("300"));
    dlg->BtnCancelar()->click();
  });
  acao->trigger();
  EXPECT_TRUE(abriu);
  EXPECT_EQ(Banco(), (QStringList{"1:Alfa Nova:10", "2:Beta:25", "3:Gama:30"}));
  EXPECT_EQ(Valores(f.DS()), (QStringList{"10", "25", "30"}));
  // The register's grid shows the stored rows.
  EXPECT_EQ(f.Visual->Modelo()->rowCount(), 3);
  // Its own saving writes at once again.
  f.Acao("actDataSetEdit")->trigger();
  const int codigo = f.DS()->FieldByName(QStringLiteral("CODIGO"))->AsInteger();
  f.Visual->EdFindFieldControl(QStringLiteral("VALOR"))->SetTexto(QStringLiteral("44"));
  f.Acao("actDataSetPost")->trigger();
  EXPECT_EQ(nAbrir(Con(), QStringLiteral("select VALOR from MANUT where CODIGO = :c"), QVariantList{codigo})
                ->Fields(0)
                ->AsInteger(),
            44);
}

TEST_P(Manutencao, ToolButtonDeAcaoExistenteECampoOculto) {
  TnFormManut f(QStringLiteral("TnTstDMManut"));
  auto *acao = new TnActAbrirProcesso(f.DM());
  acao->SetCaption(QStringLiteral("Verificar Total de Horas"));
  acao->SetNomeClasse(QStringLiteral("TnTstDMTravado"));
  QToolButton *botao = f.Visual->CriarToolButton(acao, 100);
  ASSERT_NE(botao, nullptr);
  EXPECT_EQ(botao->defaultAction(), acao);
  EXPECT_GE(botao->minimumWidth(), 100);
  EXPECT_GE(botao->width(), 100);
  EXPECT_EQ(f.Visual->CriarToolButton(acao, 120), botao);
  EXPECT_EQ(f.Visual->nToolBar()->actions().count(acao), 1);

  f.DM()->EdVisibleField(QStringLiteral("OBS"));
  EXPECT_FALSE(f.DM()->EstadoCampo(QStringLiteral("OBS")).Visible);
  EXPECT_FALSE(f.Visual->EdFindFieldControl(QStringLiteral("OBS"))->isVisible());
}

KIV_TESTE_BANCOS(Manutencao);

} // namespace test_manutencao

#include "test_manutencao.moc"
