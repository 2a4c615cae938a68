// The family's registers on screen (offscreen), on SQLite and PostgreSQL:
// companies, establishments, holidays and users opened from their menu
// actions, rows added, edited and deleted through the form; the users
// register's passwords and rights.
#include "nAction_U.h"
#include "nConexaoBD_U.h"
#include "nDMConexao_U.h"
#include "nDMDireitoUsuario_U.h"
#include "nDialogos_U.h"
#include "nExcecoes_U.h"
#include "nExecutarProjeto_U.h"
#include "nFraControle_U.h"
#include "nFrmConsulta_U.h"
#include "nFrmMenuKorvane_U.h"
#include "nFrmVisDataSet_U.h"
#include "nModeloDataSet_U.h"
#include "nModulo_U.h"
#include "nQevUsuario_U.h"
#include "nRegistro_U.h"
#include "nTesteBanco.h"
#include "nUsuario_U.h"
#include "nQuery_U.h"
#include "nCriarDM_U.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <memory>

// This file's names, apart from those of the other test files built with it.
namespace test_qev_cadastros {

namespace {

class QevCadastros : public TnTesteBanco {
protected:
  // Returns true, which the base fixture reads as its schema-conversion switch; every test here
  // relies on the schema it sets up.
  bool ConverterEsquema() const override { return true; }
  // The base fixture runs first; when it skips or fails, the method returns before anything else,
  // so FMenu stays null and TearDown must allow for that.
  void SetUp() override {
    TnTesteBanco::SetUp();
    if (IsSkipped() || HasFailure())
      return;
    // Sets password hashing to its lowest iteration count. Only UsuarioComSenhaEDireitos hashes
    // passwords here, through DefinirSenha and nValidarLogin.
    nDefinirIteracoesSenha(nIteracoesSenhaMinimo);
    DefinirModuloAtual(npmnKiv);
    // User 1 must exist as a row before the connection takes it as its current user below.
    // UsuarioComSenhaEDireitos switches to another user and then back to this one.
    Con().Executar(QStringLiteral("insert into USUARIO (CODIGOUSUARIO, NOMEUSUARIO, ADMINISTRADOR) "
                                  "values (1, 'ADM', 1)"));
    // Makes the current user an administrator. DefinirSenha and AplicarDireitos refuse while a
    // non-administrator is current.
    nDMConexao().DefinirUsuario(1, QStringLiteral("ADM"), true);
    // The menu has to be initialised and its menus built before Abrir can find the register
    // actions in it.
    FMenu = std::make_unique<TnFrmMenuKorvane>();
    FMenu->Inicializar();
    FMenu->ConstruirMenus();
  }
  // Forms opened from the menu are closed before the menu is destroyed, and the base fixture tears
  // down last. FMenu is null when SetUp stopped early.
  void TearDown() override {
    if (FMenu)
      FMenu->FecharForms();
    FMenu.reset();
    TnTesteBanco::TearDown();
  }
  // Raw SQL uses nDMConexao's connection, the same object whose current user SetUp sets.
  static TnConexaoBD &Con() { return nDMConexao().nSQLConnection(); }
  // Returns the first column of the first row, or a null QVariant when the query returns no rows.
  // A null value then reads as an empty string through toString and as 0 through toInt, which the
  // count checks never depend on.
  static QVariant Ler(const QString &sql) {
    auto r = nAbrir(Con(), sql);
    return r->IsEmpty() ? QVariant() : r->Fields(0)->Value();
  }
  // Opens a register through its menu action and returns its form.
  TnFrmVisDataSet *Abrir(const QString &classe) {
    // The action name is "act" plus the class name, so "TnQevDMEmpresa" is looked up as
    // "actTnQevDMEmpresa".
    TnAction *a = FMenu->FindAction(QStringLiteral("act") + classe);
    if (!a) {
      // A missing action records a failure and returns nullptr, and each caller's ASSERT_NE then
      // ends the test.
      ADD_FAILURE() << "sem ação " << classe.toStdString();
      return nullptr;
    }
    // Triggering the action opens the form. FormDaClasse then looks it up by the class name, and
    // qobject_cast gives null if the form is not a TnFrmVisDataSet.
    a->trigger();
    auto *f = qobject_cast<TnFrmVisDataSet *>(FMenu->FormDaClasse(classe));
    if (f) {
      // The form is shown at 900 by 600, which is also the size of the images that grab() saves.
      f->resize(900, 600);
      f->show();
    }
    return f;
  }
  // A gtest ASSERT inside this void helper only returns from the helper. The calling test keeps
  // running after a missing or disabled action, with the failure already recorded.
  static void Acao(TnFrmVisDataSet *f, const char *nome) {
    TnAction *a = f->FindAction(QString::fromLatin1(nome));
    ASSERT_NE(a, nullptr) << nome;
    ASSERT_TRUE(a->isEnabled()) << nome;
    a->trigger();
  }
  // Sets the text through the field's on-screen control, as if it were typed there, rather than
  // setting the dataset field directly.
  static void Digitar(TnFrmVisDataSet *f, const char *campo, const QString &texto) {
    TnFraControleCampo *c = f->EdFindFieldControl(QString::fromLatin1(campo));
    ASSERT_NE(c, nullptr) << campo;
    c->SetTexto(texto);
  }
  std::unique_ptr<TnFrmMenuKorvane> FMenu;
};

// On an empty EMPRESA table the form proposes code 1 on insert. Typing into the posted record and
// posting again updates that same row, with no edit action in between.
TEST_P(QevCadastros, EmpresaIncluidaAlteradaEExcluidaPeloFormulario) {
  TnRespostasRoteiro respostas;
  TnFrmVisDataSet *f = Abrir(QStringLiteral("TnQevDMEmpresa"));
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->EdFindFieldControl(QStringLiteral("NOMEEMPRESA"))->Rotulo()->text(), QStringLiteral("Nome *:"));
  Acao(f, "actDataSetInsert");
  EXPECT_EQ(f->EdFindFieldControl(QStringLiteral("CODIGOEMPRESA"))->Texto(), QStringLiteral("1"));
  Digitar(f, "NOMEEMPRESA", QStringLiteral("Comércio Alfa Ltda"));
  Acao(f, "actDataSetPost");
  EXPECT_EQ(Ler(QStringLiteral("select NOMEEMPRESA from EMPRESA where CODIGOEMPRESA = 1")).toString(),
            QStringLiteral("Comércio Alfa Ltda"));
  Digitar(f, "NOMEEMPRESA", QStringLiteral("Comércio Alfa S.A."));
  Acao(f, "actDataSetPost");
  EXPECT_EQ(Ler(QStringLiteral("select NOMEEMPRESA from EMPRESA where CODIGOEMPRESA = 1")).toString(),
            QStringLiteral("Comércio Alfa S.A."));
  // Queues "Sim" as the answer to the delete confirmation. The question that was asked is read
  // back afterwards through Perguntas().
  respostas.Responder(QStringLiteral("Sim"));
  Acao(f, "actDataSetDelete");
  EXPECT_EQ(Ler(QStringLiteral("select count(*) from EMPRESA")).toInt(), 0);
  EXPECT_EQ(respostas.Perguntas().value(0).Texto, QStringLiteral("Confirma a exclusão da empresa?"));
  // Saves an image of the form under /tmp; nothing is asserted on it.
  f->grab().save(QStringLiteral("/tmp/kiv-form-empresa.png"));
}

TEST_P(QevCadastros, EstabelecimentoEscolheAEmpresaNaConsultaEMostraFeriados) {
  Con().Executar(QStringLiteral("insert into EMPRESA (CODIGOEMPRESA, NOMEEMPRESA) values (7, 'Indústria Beta')"));
  Con().Executar(QStringLiteral("insert into EMPRESA (CODIGOEMPRESA, NOMEEMPRESA) values (8, 'Serviços Gama')"));
  Con().Executar(QStringLiteral("insert into TABELAFERIADO (CODIGOTABFERIADO, DESCRTABELAFERIADO) "
                                "values (3, 'Municipal')"));
  // The date is bound to :d from the QVariantList.
  Con().Executar(QStringLiteral("insert into FERIADO (CODIGOTABFERIADO, DATAFERIADO, DESCRFERIADO) "
                                "values (3, :d, 'Aniversário da cidade')"),
                 QVariantList{QDate(2024, 1, 25)});
  TnFrmVisDataSet *f = Abrir(QStringLiteral("TnQevDMEstab"));
  ASSERT_NE(f, nullptr);
  Acao(f, "actDataSetInsert");
  TnFraControleCampo *empresa = f->EdFindFieldControl(QStringLiteral("CODIGOEMPRESA"));
  ASSERT_EQ(empresa->TipoControle(), ntcLinkEdit);
  // The lookup dialog is modal, so AbrirLink does not return until it closes. The zero-delay timer
  // has to be queued first so that it runs inside the dialog's event loop. Row 1 is the second of
  // the two companies, code 8, which is the code checked after AbrirLink returns. An ASSERT inside
  // the lambda only leaves the lambda.
  QTimer::singleShot(0, [] {
    auto *dlg = qobject_cast<QDialog *>(QApplication::activeModalWidget());
    ASSERT_NE(dlg, nullptr);
    auto *con = dlg->findChild<TnFrmConsulta *>();
    ASSERT_NE(con, nullptr);
    con->Grid()->selectRow(1);
    con->Escolher();
  });
  empresa->AbrirLink();
  EXPECT_EQ(empresa->Texto(), QStringLiteral("8"));
  EXPECT_EQ(empresa->DescricaoLink()->text(), QStringLiteral("Serviços Gama"));
  Digitar(f, "CODIGOESTAB", QStringLiteral("1"));
  Digitar(f, "NOMEESTAB", QStringLiteral("Matriz"));
  // Code 3 is the holiday table inserted above, so the post passes the existence check that
  // TabelaDeFeriadosCadastradaAntesDeSerUsada shows refusing code 99.
  Digitar(f, "CODIGOTABFERIADO", QStringLiteral("3"));
  Acao(f, "actDataSetPost");
  EXPECT_EQ(Ler(QStringLiteral("select NOMEESTAB from ESTAB where CODIGOEMPRESA = 8 and CODIGOESTAB = 1")).toString(),
            QStringLiteral("Matriz"));
  // The holiday table is a lookup too.
  TnFraControleCampo *tabela = f->EdFindFieldControl(QStringLiteral("CODIGOTABFERIADO"));
  ASSERT_EQ(tabela->TipoControle(), ntcLinkEdit);
  EXPECT_EQ(tabela->DescricaoLink()->text(), QStringLiteral("Municipal"));
  // The holidays of its table, in the detail below the record.
  auto *feriados = f->findChild<TnFrmVisDataSet *>(QStringLiteral("nFrmTnQevDMFeriado"));
  ASSERT_NE(feriados, nullptr);
  EXPECT_EQ(feriados->Modelo()->rowCount(), 1);
  f->grab().save(QStringLiteral("/tmp/kiv-form-estab.png"));
}

// The record panel is hidden while browsing the grid, appears for insert and edit, and hides again
// after each post.
TEST_P(QevCadastros, FeriadosNaGradeComPainelSoAoEditar) {
  Con().Executar(QStringLiteral("insert into TABELAFERIADO (CODIGOTABFERIADO, DESCRTABELAFERIADO) values (1, 'A')"));
  TnRespostasRoteiro respostas;
  TnFrmVisDataSet *f = Abrir(QStringLiteral("TnQevDMFeriado"));
  ASSERT_NE(f, nullptr);
  ASSERT_NE(f->PainelRegistro(), nullptr);
  EXPECT_TRUE(f->PainelRegistro()->isHidden());
  Acao(f, "actDataSetInsert");
  EXPECT_FALSE(f->PainelRegistro()->isHidden());
  Digitar(f, "CODIGOTABFERIADO", QStringLiteral("1"));
  // The date is typed as day/month/year.
  Digitar(f, "DATAFERIADO", QStringLiteral("21/04/2024"));
  Digitar(f, "DESCRFERIADO", QStringLiteral("Tiradentes"));
  Acao(f, "actDataSetPost");
  EXPECT_TRUE(f->PainelRegistro()->isHidden());
  EXPECT_EQ(Ler(QStringLiteral("select DESCRFERIADO from FERIADO where CODIGOTABFERIADO = 1")).toString(),
            QStringLiteral("Tiradentes"));
  Acao(f, "actDataSetEdit");
  Digitar(f, "DESCRFERIADO", QStringLiteral("Dia de Tiradentes"));
  Acao(f, "actDataSetPost");
  EXPECT_EQ(Ler(QStringLiteral("select DESCRFERIADO from FERIADO where CODIGOTABFERIADO = 1")).toString(),
            QStringLiteral("Dia de Tiradentes"));
  respostas.Responder(QStringLiteral("Sim"));
  Acao(f, "actDataSetDelete");
  EXPECT_EQ(Ler(QStringLiteral("select count(*) from FERIADO")).toInt(), 0);
}

TEST_P(QevCadastros, EmpresaComCodigoExistenteRecusadaNoCampo) {
  // The database's refusal of a duplicate key is told on the key field, in
  // Portuguese; the record stays as typed.
  Con().Executar(QStringLiteral("insert into EMPRESA (CODIGOEMPRESA, NOMEEMPRESA) values (7, 'Indústria Beta')"));
  TnRespostasRoteiro respostas;
  QStringList mensagens;
  // Each message the form shows is collected here. The checks below then expect exactly one
  // message, with the same text that appears as the error on the key field.
  respostas.AoMensagem = [&](const TnPerguntaDialogo &m) { mensagens << m.Texto; };
  TnFrmVisDataSet *f = Abrir(QStringLiteral("TnQevDMEmpresa"));
  ASSERT_NE(f, nullptr);
  Acao(f, "actDataSetInsert");
  Digitar(f, "CODIGOEMPRESA", QStringLiteral("7"));
  Digitar(f, "NOMEEMPRESA", QStringLiteral("Comércio Delta"));
  Acao(f, "actDataSetPost");
  const QString esperada = QStringLiteral("Já existe um registro com esta chave: Código 7.");
  EXPECT_EQ(mensagens, QStringList{esperada});
  EXPECT_EQ(f->EdFindFieldControl(QStringLiteral("CODIGOEMPRESA"))->Erro(), esperada);
  // After the refusal the dataset stays in insert, and the typed name is still in its field.
  EXPECT_EQ(f->DataSet()->State(), dsInsert);
  EXPECT_EQ(f->EdFindFieldControl(QStringLiteral("NOMEEMPRESA"))->Texto(), QStringLiteral("Comércio Delta"));
  EXPECT_EQ(Ler(QStringLiteral("select NOMEEMPRESA from EMPRESA where CODIGOEMPRESA = 7")).toString(),
            QStringLiteral("Indústria Beta"));
  // Another code, and the same record goes in.
  Digitar(f, "CODIGOEMPRESA", QStringLiteral("9"));
  Acao(f, "actDataSetPost");
  EXPECT_EQ(f->DataSet()->State(), dsBrowse);
  EXPECT_EQ(Ler(QStringLiteral("select NOMEEMPRESA from EMPRESA where CODIGOEMPRESA = 9")).toString(),
            QStringLiteral("Comércio Delta"));
}

// The holiday-table form stays open to the end of the test, so the final delete runs on the table
// that the new establishment uses.
TEST_P(QevCadastros, TabelaDeFeriadosCadastradaAntesDeSerUsada) {
  TnRespostasRoteiro respostas;
  QStringList mensagens;
  respostas.AoMensagem = [&](const TnPerguntaDialogo &m) { mensagens << m.Texto; };
  Con().Executar(QStringLiteral("insert into EMPRESA (CODIGOEMPRESA, NOMEEMPRESA) values (8, 'Serviços Gama')"));

  // The table is created and named in its own register, reached from the menu.
  TnFrmVisDataSet *tabelas = Abrir(QStringLiteral("TnQevDMTabelaFeriado"));
  ASSERT_NE(tabelas, nullptr);
  Acao(tabelas, "actDataSetInsert");
  EXPECT_EQ(tabelas->EdFindFieldControl(QStringLiteral("CODIGOTABFERIADO"))->Texto(), QStringLiteral("1"));
  Digitar(tabelas, "DESCRTABELAFERIADO", QStringLiteral("Municipal"));
  Acao(tabelas, "actDataSetPost");
  EXPECT_EQ(Ler(QStringLiteral("select DESCRTABELAFERIADO from TABELAFERIADO where CODIGOTABFERIADO = 1")).toString(),
            QStringLiteral("Municipal"));

  // An establishment naming a table that does not exist is refused on the
  // field, with what was typed kept.
  TnFrmVisDataSet *f = Abrir(QStringLiteral("TnQevDMEstab"));
  ASSERT_NE(f, nullptr);
  Acao(f, "actDataSetInsert");
  Digitar(f, "CODIGOEMPRESA", QStringLiteral("8"));
  Digitar(f, "CODIGOESTAB", QStringLiteral("1"));
  Digitar(f, "NOMEESTAB", QStringLiteral("Matriz"));
  Digitar(f, "CODIGOTABFERIADO", QStringLiteral("99"));
  Acao(f, "actDataSetPost");
  const QString inexistente =
      QStringLiteral("O registro informado não existe em Tabelas de Feriados: Tabela de Feriados 99.");
  EXPECT_EQ(mensagens, QStringList{inexistente});
  EXPECT_EQ(f->EdFindFieldControl(QStringLiteral("CODIGOTABFERIADO"))->Erro(), inexistente);
  EXPECT_EQ(f->DataSet()->State(), dsInsert);
  EXPECT_EQ(f->EdFindFieldControl(QStringLiteral("NOMEESTAB"))->Texto(), QStringLiteral("Matriz"));
  EXPECT_EQ(Ler(QStringLiteral("select count(*) from ESTAB")).toInt(), 0);
  Digitar(f, "CODIGOTABFERIADO", QStringLiteral("1"));
  Acao(f, "actDataSetPost");
  EXPECT_EQ(Ler(QStringLiteral("select CODIGOTABFERIADO from ESTAB where CODIGOEMPRESA = 8")).toInt(), 1);

  // A table in use is not deleted; the message names what depends on it.
  mensagens.clear();
  respostas.Responder(QStringLiteral("Sim"));
  // Deletion is refused after "Sim" is answered. Both the form's dataset and the table still hold
  // the one row.
  Acao(tabelas, "actDataSetDelete");
  EXPECT_EQ(mensagens, QStringList{QStringLiteral("Não é possível excluir o registro Código 1: há registros em "
                                                  "Estabelecimentos que dependem dele.")});
  EXPECT_EQ(tabelas->DataSet()->RecordCount(), 1);
  EXPECT_EQ(Ler(QStringLiteral("select count(*) from TABELAFERIADO")).toInt(), 1);
}

TEST_P(QevCadastros, FeriadosDoEstabelecimentoSeguemATabelaEAAtualizacao) {
  Con().Executar(QStringLiteral("insert into EMPRESA (CODIGOEMPRESA, NOMEEMPRESA) values (8, 'Serviços Gama')"));
  const QString feriado = QStringLiteral("insert into FERIADO (CODIGOTABFERIADO, DATAFERIADO, DESCRFERIADO) "
                                         "values (:t, :d, 'F')");
  // Table 3 gets one holiday and table 4 gets two, then a third later on. That is why the detail
  // counts go 1, then 2, then 3.
  for (int t : {3, 4})
    Con().Executar(QStringLiteral("insert into TABELAFERIADO (CODIGOTABFERIADO, DESCRTABELAFERIADO) values (:t, 'T')"),
                   QVariantList{t});
  Con().Executar(feriado, QVariantList{3, QDate(2024, 1, 25)});
  Con().Executar(feriado, QVariantList{4, QDate(2024, 7, 9)});
  Con().Executar(feriado, QVariantList{4, QDate(2024, 11, 20)});
  Con().Executar(QStringLiteral("insert into ESTAB (CODIGOEMPRESA, CODIGOESTAB, NOMEESTAB, CODIGOTABFERIADO) "
                                "values (8, 1, 'Matriz', 3)"));
  TnFrmVisDataSet *f = Abrir(QStringLiteral("TnQevDMEstab"));
  ASSERT_NE(f, nullptr);
  auto *feriados = f->findChild<TnFrmVisDataSet *>(QStringLiteral("nFrmTnQevDMFeriado"));
  ASSERT_NE(feriados, nullptr);
  EXPECT_EQ(feriados->Modelo()->rowCount(), 1);
  // Another table: the detail shows its holidays once the record is saved.
  Acao(f, "actDataSetEdit");
  Digitar(f, "CODIGOTABFERIADO", QStringLiteral("4"));
  Acao(f, "actDataSetPost");
  // The detail switches to table 4's two holidays once the post is done.
  EXPECT_EQ(feriados->Modelo()->rowCount(), 2);
  // A holiday written elsewhere shows with the register's refresh.
  Con().Executar(feriado, QVariantList{4, QDate(2024, 12, 8)});
  // The holiday was written straight through the connection, so the detail only shows it after the
  // refresh.
  Acao(f, "actDataSetRefresh");
  EXPECT_EQ(feriados->Modelo()->rowCount(), 3);
}

TEST_P(QevCadastros, UsuarioComSenhaEDireitos) {
  TnFrmVisDataSet *f = Abrir(QStringLiteral("TnQevDMUsuario"));
  ASSERT_NE(f, nullptr);
  auto *dm = qobject_cast<TnQevDMUsuario *>(nDMDoForm(f));
  ASSERT_NE(dm, nullptr);
  // The register never reads the password table.
  EXPECT_FALSE(dm->nClientDataSet()->CommandText().contains(QStringLiteral("SENHA"), Qt::CaseInsensitive));
  EXPECT_NE(f->FindAction(QStringLiteral("actDefinir_Senha")), nullptr);
  EXPECT_NE(f->FindAction(QStringLiteral("actDireitos")), nullptr);
  Acao(f, "actDataSetInsert");
  Digitar(f, "NOMEUSUARIO", QStringLiteral("maria"));
  Digitar(f, "NOMEUSUARIOCOMPL", QStringLiteral("Maria da Silva"));
  // Hours are typed as h:mm and stored as minutes, so "8:00" is stored as 8 × 60 = 480.
  Digitar(f, "HORADIARIA", QStringLiteral("8:00"));
  Acao(f, "actDataSetPost");
  EXPECT_EQ(Ler(QStringLiteral("select HORADIARIA from USUARIO where NOMEUSUARIO = 'maria'")).toInt(), 480);
  EXPECT_EQ(Ler(QStringLiteral("select ADMINISTRADOR from USUARIO where NOMEUSUARIO = 'maria'")).toInt(), 0);
  // After the post the dataset's current record is the new user, so its generated code is read
  // from there.
  const int codigo = dm->nClientDataSet()->FieldByName(QStringLiteral("CODIGOUSUARIO"))->AsInteger();

  // Password: the confirmation must match; stored only as the hash.
  EXPECT_THROW(dm->DefinirSenha(QStringLiteral("s3nha!"), QStringLiteral("outra")), EnErro);
  // A password that does not match its confirmation is refused, and so is an empty one.
  EXPECT_THROW(dm->DefinirSenha(QString(), QString()), EnErro);
  dm->DefinirSenha(QStringLiteral("s3nha!"), QStringLiteral("s3nha!"));
  // Login with the name in upper case still finds "maria", so login names compare without regard
  // to case.
  EXPECT_EQ(nValidarLogin(QStringLiteral("MARIA"), QStringLiteral("s3nha!")), codigo);
  // The stored hash is checked to differ from the password in plain text.
  EXPECT_NE(Ler(QStringLiteral("select SENHAHASH from NSENHAUSUARIO where CODIGOUSUARIO = %1").arg(codigo))
                .toString(),
            QStringLiteral("s3nha!"));

  // Rights: granted and revoked within the tree's names.
  const QStringList arvore{QStringLiteral("actTnQevDMEmpresa"), QStringLiteral("actTnQevDMEstab")};
  // AplicarDireitos takes the whole tree and the names that are granted. Any name in the tree that
  // is left out is revoked, so the second call leaves only Estab granted.
  dm->AplicarDireitos(arvore, {QStringLiteral("actTnQevDMEmpresa")});
  EXPECT_EQ(dm->DireitosConcedidos(), QStringList{QStringLiteral("actTnQevDMEmpresa")});
  dm->AplicarDireitos(arvore, {QStringLiteral("actTnQevDMEstab")});
  EXPECT_EQ(dm->DireitosConcedidos(), QStringList{QStringLiteral("actTnQevDMEstab")});
  // Switching to maria, who is not an administrator, shows the stored rights through PegarDireito
  // and makes DefinirSenha and AplicarDireitos refuse.
  nDMConexao().DefinirUsuario(codigo, QStringLiteral("maria"), false);
  EXPECT_EQ(nDMDireitoUsuario().PegarDireito(QStringLiteral("actTnQevDMEstab")), nDireitoConcedido);
  EXPECT_EQ(nDMDireitoUsuario().PegarDireito(QStringLiteral("actTnQevDMEmpresa")), nDireitoNegado);
  // A user who is not an administrator changes nothing here.
  EXPECT_THROW(dm->DefinirSenha(QStringLiteral("x"), QStringLiteral("x")), EnErro);
  EXPECT_THROW(dm->AplicarDireitos(arvore, {}), EnErro);
  // The administrator is restored before the register is used again.
  nDMConexao().DefinirUsuario(1, QStringLiteral("ADM"), true);

  // A second user with the same name, in other case, is refused on its field.
  TnRespostasRoteiro respostas;
  QStringList mensagens;
  respostas.AoMensagem = [&](const TnPerguntaDialogo &m) { mensagens << m.Texto; };
  Acao(f, "actDataSetInsert");
  Digitar(f, "NOMEUSUARIO", QStringLiteral("Maria"));
  Acao(f, "actDataSetPost");
  EXPECT_FALSE(f->EdFindFieldControl(QStringLiteral("NOMEUSUARIO"))->Erro().isEmpty());
  EXPECT_EQ(mensagens.size(), 1);
  // Cancelling leaves insert mode, so the dataset can be moved to maria's record.
  Acao(f, "actDataSetCancel");

  // Deleting the user takes its password and rights with it.
  ASSERT_TRUE(dm->nClientDataSet()->Locate(QStringLiteral("CODIGOUSUARIO"), codigo));
  f->Sincronizar();
  respostas.Responder(QStringLiteral("Sim"));
  Acao(f, "actDataSetDelete");
  // One delete removes the user together with its rows in NSENHAUSUARIO and NDIREITOUSUARIO.
  EXPECT_EQ(Ler(QStringLiteral("select count(*) from USUARIO where CODIGOUSUARIO = %1").arg(codigo)).toInt(), 0);
  EXPECT_EQ(Ler(QStringLiteral("select count(*) from NSENHAUSUARIO where CODIGOUSUARIO = %1").arg(codigo)).toInt(),
            0);
  EXPECT_EQ(Ler(QStringLiteral("select count(*) from NDIREITOUSUARIO where CODIGOUSUARIO = %1").arg(codigo)).toInt(),
            0);
  f->grab().save(QStringLiteral("/tmp/kiv-form-usuario.png"));
}

TEST_P(QevCadastros, ConsultasAtendemAosNomesDosLookups) {
  // Each lookup name must create a consultation data module whose class reports ntoConsulta.
  for (const char *nome : {"nQevDCEmpresa", "nQevDCEstab", "nQevDCUsuario", "nDCUsuario", "nQevDCTabelaFeriado"}) {
    const TnPtrDM<> dm = nCriarDMConsulta(QString::fromLatin1(nome));
    ASSERT_NE(dm, nullptr) << nome;
    EXPECT_EQ(nFindClass(dm->NomeClasse())->PegarTipoObjeto(), ntoConsulta) << nome;
  }
  // The consultations have no menu entry of their own.
  EXPECT_EQ(FMenu->FindAction(QStringLiteral("actTnQevDCEmpresa")), nullptr);
  // Every register used in these tests has its own menu action.
  for (const char *nome : {"actTnQevDMEmpresa", "actTnQevDMEstab", "actTnQevDMTabelaFeriado", "actTnQevDMFeriado",
                           "actTnQevDMUsuario"})
    EXPECT_NE(FMenu->FindAction(QString::fromLatin1(nome)), nullptr) << nome;
}

} // namespace

// Makes every TEST_P of this fixture run once for each database that the macro sets up.
KIV_TESTE_BANCOS(QevCadastros);

} // namespace test_qev_cadastros
