// The contact register on screen (offscreen): opened from its menu entry with
// the phone grid on its form, the phone grid showing its record panel while
// a phone is typed, the consult action standing the phone grid on the phone
// picked, the delete confirmed or not, and two contact forms open at once
// each with its own phones; on SQLite and PostgreSQL.
#include "nAction_U.h"
#include "nClientDataSet_U.h"
#include "nConexaoBD_U.h"
#include "nDMConexao_U.h"
#include "nDialogos_U.h"
#include "nTnControle_U.h" // before nFraControle_U.h, which needs the complete class
#include "nFraControle_U.h"
#include "nFrmConsulta_U.h"
#include "nFrmMenuKorvane_U.h"
#include "nFrmVisDataSet_U.h"
#include "nKivDCContatoComFone_U.h"
#include "nKivDMContato_U.h"
#include "nMensagens_U.h"
#include "nModeloDataSet_U.h"
#include "nQuery_U.h"
#include "nRegistro_U.h"
#include "nTesteDM.h"
#include "nTesteModal.h"
#include "nTesteEscritorio.h"
#include "nVinculoFormDM_U.h"
#include "nTesteImpressao.h"

#include <QApplication>
#include <QDialog>
#include <QTabWidget>
#include <QTableView>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

// This file's names, apart from those of the other test files built with it.
namespace test_contato_form {

namespace {

// A contact form as the program opens it, with its phone grid.
struct TnFormContato {
  TnFormContato() {
    Form = CriarForm(QStringLiteral("TnKivDMContato"), nullptr);
    Visual = qobject_cast<TnFrmVisDataSet *>(Form);
    if (!Visual)
      return;
    Form->resize(900, 700);
    Form->show();
    DM = qobject_cast<TnKivDMContato *>(Visual->DMCad());
    for (TnFrmVisDataSet *f : Form->findChildren<TnFrmVisDataSet *>())
      if (DM && f->DMCad() == DM->DetalheFones())
        Fones = f;
  }
  ~TnFormContato() {
    if (Form)
      nLiberarForm(Form);
  }
  TnClientDataSet *DS() const { return DM->nClientDataSet(); }
  TnClientDataSet *DSF() const { return Fones->DataSet(); }
  int Contato() const { return DS()->FieldByName(QStringLiteral("CODIGOCONTATO"))->AsInteger(); }
  // The phone the phone grid stands on: DDD, number, extension.
  QList<int> FoneAtual() const {
    return {DSF()->FieldByName(QStringLiteral("DDD"))->AsInteger(),
            DSF()->FieldByName(QStringLiteral("FONE"))->AsInteger(),
            DSF()->FieldByName(QStringLiteral("RAMAL"))->AsInteger()};
  }
  QList<int> FonesVisiveis() const {
    QList<int> fones;
    for (int r = 0; r < DSF()->RecordCount(); ++r)
      fones << DSF()->Linha(r).value(DSF()->FieldByName(QStringLiteral("FONE"))->Index()).toInt();
    return fones;
  }
  // The consult action, picking the consultation's row `linha`.
  void Consultar(int linha) {
    nNoDialogoConsulta([linha](QDialog *, TnFrmConGrid *con) {
      con->Grid()->selectRow(linha);
      con->Escolher();
    });
    Visual->FindAction(QStringLiteral("actConsultar"))->trigger();
  }
  void IrPara(int contato) {
    ASSERT_TRUE(DS()->Locate(QStringLiteral("CODIGOCONTATO"), contato));
    Visual->Sincronizar();
  }

  QWidget *Form = nullptr;
  TnFrmVisDataSet *Visual = nullptr;
  TnKivDMContato *DM = nullptr;
  TnFrmVisDataSet *Fones = nullptr;
};

// The program's questions answered as told, each recorded.
class TnRespostas {
public:
  explicit TnRespostas(int resposta)
      : FAnterior(nDefinirRespondedor([this, resposta](const TnPerguntaDialogo &p) {
          Perguntas << p.Texto;
          return resposta;
        })) {}
  ~TnRespostas() { nDefinirRespondedor(FAnterior); }
  TnRespostas(const TnRespostas &) = delete;
  TnRespostas &operator=(const TnRespostas &) = delete;
  QStringList Perguntas;

private:
  TnRespondedor FAnterior;
};

class ContatoForm : public TnTesteEscritorio {
protected:
  ContatoForm() : TnTesteEscritorio(1, QStringLiteral("Administrador"), std::nullopt) {}
  void SetUp() override {
    TnTesteEscritorio::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    Contato(1, "Bruno");
    Contato(2, "Ana");
    Contato(7, "Carla");
    Fone(1, 11, 33334444, 0);
    Fone(1, 11, 33335555, 12);
    Fone(7, 21, 22223333, 0);
  }
  void TearDown() override {
    FMenu.reset();
    TnTesteEscritorio::TearDown();
  }
  static void Contato(int codigo, const char *nome) {
    Con().Executar(QStringLiteral("insert into CONTATO (CODIGOCONTATO, NOMECONTATO, MSGINSTANTANEA, VOZIP) "
                                  "values (:c, :n, 0, 0)"),
                   QVariantList{codigo, QString::fromUtf8(nome)});
  }
  static void Fone(int contato, int ddd, int fone, int ramal) {
    Con().Executar(QStringLiteral("insert into CONTATOFONE (CODIGOCONTATO, DDD, FONE, RAMAL) values (:c, :d, :f, :r)"),
                   QVariantList{contato, ddd, fone, ramal});
  }
  static int Contar(const QString &tabela, const QString &condicao) {
    return nAbrir(Con(), QStringLiteral("select count(*) from %1 where %2").arg(tabela, condicao))
        ->Fields(0)
        ->AsInteger();
  }
  std::unique_ptr<TnFrmMenuKorvane> FMenu;
};

// "Incluir" proposes the next code, selected: what the user types replaces
// it (8 is not appended to the 8 proposed), also when the field is entered
// again with Tab; the proposed code stays when nothing is typed.
TEST_P(ContatoForm, CodigoPropostoSelecionadoAoEntrar) {
  TnFormContato f;
  ASSERT_TRUE(f.Visual && f.DM);
  f.Form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(f.Form));
  f.Visual->FindAction(QStringLiteral("actDataSetInsert"))->trigger();
  auto *codigo = qobject_cast<QLineEdit *>(f.Visual->EdFindFieldControl(QStringLiteral("CODIGOCONTATO"))->Editor());
  ASSERT_NE(codigo, nullptr);
  ASSERT_EQ(QApplication::focusWidget(), codigo);
  QCoreApplication::processEvents();
  EXPECT_EQ(codigo->text(), QStringLiteral("8"));
  EXPECT_EQ(codigo->selectedText(), QStringLiteral("8"));
  QTest::keyClicks(codigo, QStringLiteral("12"));
  EXPECT_EQ(codigo->text(), QStringLiteral("12"));

  f.Visual->FindAction(QStringLiteral("actDataSetCancel"))->trigger();
  f.Visual->FindAction(QStringLiteral("actDataSetInsert"))->trigger();
  QCoreApplication::processEvents();
  QTest::keyClick(codigo, Qt::Key_Tab);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
  ASSERT_EQ(QApplication::focusWidget(), codigo);
  QCoreApplication::processEvents();
  EXPECT_EQ(codigo->selectedText(), QStringLiteral("8"));
  QTest::keyClicks(codigo, QStringLiteral("9"));
  EXPECT_EQ(codigo->text(), QStringLiteral("9"));
}

TEST_P(ContatoForm, AbrePeloMenuComAGradeDeFones) {
  FMenu = std::make_unique<TnFrmMenuKorvane>();
  FMenu->Inicializar();
  FMenu->ConstruirMenus();
  TnAction *acao = FMenu->FindAction(QStringLiteral("actTnKivDMContato"));
  ASSERT_NE(acao, nullptr);
  EXPECT_EQ(acao->shortcut(), QKeySequence(QStringLiteral("Shift+Ctrl+O")));
  acao->trigger();
  ASSERT_EQ(FMenu->nTabForms()->count(), 1);
  TnFrmVisDataSet *form = nFormCadastroDaAba(FMenu.get());
  ASSERT_NE(form, nullptr);
  auto *dm = qobject_cast<TnKivDMContato *>(form->DMCad());
  ASSERT_NE(dm, nullptr);
  EXPECT_FALSE(dm->nClientDataSet()->AutoInsert);
  ASSERT_NE(dm->DetalheFones(), nullptr);
  EXPECT_EQ(dm->DetalheFones()->NomeClasse(), QStringLiteral("TnKivDMContatoFone"));
  auto *detalhes = form->findChild<QTabWidget *>(QStringLiteral("nDetalhes"));
  ASSERT_NE(detalhes, nullptr);
  EXPECT_EQ(detalhes->tabText(0), QStringLiteral("Contatos Fone"));
  auto *fones = qobject_cast<TnFrmVisDataSet *>(detalhes->widget(0));
  ASSERT_NE(fones, nullptr);
  EXPECT_EQ(fones->DMCad(), dm->DetalheFones());
  // Bruno's phones; the contact code is not a column of the grid.
  EXPECT_EQ(fones->Modelo()->rowCount(), 2);
  EXPECT_EQ(fones->EdFindFieldControl(QStringLiteral("CODIGOCONTATO")) &&
                fones->EdFindFieldControl(QStringLiteral("CODIGOCONTATO"))->isVisibleTo(fones),
            false);

  // A grid register: the record panel shows only while a phone is typed.
  ASSERT_NE(fones->PainelRegistro(), nullptr);
  EXPECT_FALSE(fones->PainelRegistro()->isVisibleTo(fones));
  fones->Incluir();
  EXPECT_TRUE(fones->PainelRegistro()->isVisibleTo(fones));
  EXPECT_EQ(fones->DataSet()->FieldByName(QStringLiteral("CODIGOCONTATO"))->AsInteger(), 1);
  EXPECT_EQ(fones->DataSet()->FieldByName(QStringLiteral("RAMAL"))->AsInteger(), 0);
  fones->Cancelar();
  EXPECT_FALSE(fones->PainelRegistro()->isVisibleTo(fones));

  // The forms of contact and types of contact open from theirs.
  for (const char *classe : {"TnKivDMContatoForma", "TnKivDMContatoTipo"}) {
    SCOPED_TRACE(classe);
    TnAction *a = FMenu->FindAction(QStringLiteral("act") + QString::fromLatin1(classe));
    ASSERT_NE(a, nullptr);
    const int antes = FMenu->nTabForms()->count();
    a->trigger();
    EXPECT_EQ(FMenu->nTabForms()->count(), antes + 1);
  }
}

// The consultation lists Bruno's two phones (Ana has none; Carla one):
// row 0 (1, 11, 33334444, 0), row 1 (1, 11, 33335555, 12), row 2 Carla's.
TEST_P(ContatoForm, ConsultarPoeAGradeDeFonesNoFoneEscolhido) {
  TnFormContato f;
  ASSERT_TRUE(f.Fones);
  f.IrPara(2);
  f.Consultar(1);
  EXPECT_EQ(f.Contato(), 1);
  EXPECT_EQ(f.FoneAtual(), (QList<int>{11, 33335555, 12}));
  EXPECT_TRUE(TnDM::InstanciasDe(QStringLiteral("TnKivDCContatoComFone")).isEmpty());
  // A new consultation each time: the first row, picked without moving.
  f.Consultar(0);
  EXPECT_EQ(f.Contato(), 1);
  EXPECT_EQ(f.FoneAtual(), (QList<int>{11, 33334444, 0}));
  f.Consultar(2);
  EXPECT_EQ(f.Contato(), 7);
  EXPECT_EQ(f.FoneAtual(), (QList<int>{21, 22223333, 0}));
  // The grid on screen follows.
  EXPECT_EQ(f.Fones->Grid()->currentIndex().row(), f.DSF()->RecNo());
}

TEST_P(ContatoForm, ExclusaoPerguntaELevaOsFones) {
  TnFormContato f;
  ASSERT_TRUE(f.Fones);
  auto consulta = nCriarTeste<TnKivDCContatoComFone>(QStringLiteral("TnKivDCContatoComFone"));
  ASSERT_TRUE(consulta);
  consulta->nClientDataSet()->Open();
  ASSERT_EQ(consulta->nClientDataSet()->RecordCount(), 3);
  f.IrPara(1);
  {
    TnRespostas nao(1);
    f.Visual->Excluir();
    EXPECT_EQ(nao.Perguntas, QStringList{nMsg(QStringLiteral("nKivSExclusaoContato"))});
  }
  EXPECT_EQ(Contar(QStringLiteral("CONTATO"), QStringLiteral("CODIGOCONTATO = 1")), 1);
  EXPECT_EQ(Contar(QStringLiteral("CONTATOFONE"), QStringLiteral("CODIGOCONTATO = 1")), 2);
  EXPECT_EQ(consulta->nClientDataSet()->RecordCount(), 3);
  EXPECT_EQ(f.Contato(), 1);
  {
    TnRespostas sim(0);
    f.Visual->Excluir();
    EXPECT_EQ(sim.Perguntas.size(), 1);
  }
  EXPECT_EQ(Contar(QStringLiteral("CONTATO"), QStringLiteral("CODIGOCONTATO = 1")), 0);
  EXPECT_EQ(Contar(QStringLiteral("CONTATOFONE"), QStringLiteral("CODIGOCONTATO = 1")), 0);
  EXPECT_EQ(consulta->nClientDataSet()->RecordCount(), 1);
  EXPECT_FALSE(consulta->nClientDataSet()->Locate(QStringLiteral("CODIGOCONTATO"), 1));
  EXPECT_NE(f.Contato(), 1);
}

TEST_P(ContatoForm, DoisFormsCadaUmComSeusFones) {
  TnFormContato bruno, carla;
  ASSERT_TRUE(bruno.Fones && carla.Fones);
  EXPECT_NE(bruno.DM->DetalheFones(), carla.DM->DetalheFones());
  bruno.IrPara(1);
  carla.IrPara(7);
  EXPECT_EQ(bruno.FonesVisiveis(), (QList<int>{33334444, 33335555}));
  EXPECT_EQ(carla.FonesVisiveis(), QList<int>{22223333});

  // A phone typed in Carla's form is Carla's.
  carla.Fones->Incluir();
  carla.DSF()->FieldByName(QStringLiteral("DDD"))->SetValue(21);
  carla.DSF()->FieldByName(QStringLiteral("FONE"))->SetValue(22224444);
  carla.Fones->CarregarControles();
  carla.Fones->Gravar();
  EXPECT_EQ(Contar(QStringLiteral("CONTATOFONE"), QStringLiteral("CODIGOCONTATO = 7")), 2);
  EXPECT_EQ(Contar(QStringLiteral("CONTATOFONE"), QStringLiteral("CODIGOCONTATO = 1")), 2);
  EXPECT_EQ(carla.FonesVisiveis(), (QList<int>{22223333, 22224444}));
  EXPECT_EQ(bruno.FonesVisiveis(), (QList<int>{33334444, 33335555}));
  EXPECT_EQ(bruno.Contato(), 1);

  // Each form's consult step moves its own phone grid.
  const QList<int> daCarla = carla.FoneAtual();
  bruno.Consultar(1);
  EXPECT_EQ(bruno.FoneAtual(), (QList<int>{11, 33335555, 12}));
  EXPECT_EQ(carla.Contato(), 7);
  EXPECT_EQ(carla.FoneAtual(), daCarla);
  carla.Consultar(2);
  EXPECT_EQ(carla.FoneAtual(), (QList<int>{21, 22223333, 0}));
  EXPECT_EQ(bruno.FoneAtual(), (QList<int>{11, 33335555, 12}));
}

} // namespace

KIV_TESTE_BANCOS(ContatoForm);

} // namespace test_contato_form
