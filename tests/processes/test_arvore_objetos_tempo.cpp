// The object tree of "Custos de Tempo Uso e Impressão" on SQLite and
// PostgreSQL: the objects of every registered class and of the user's files
// (folders of Korvane.ini and of the connection), the values loaded from
// ATIVIDADEOBJETO and TIPOFORMULARIOOBJETO, what a save writes and what it
// leaves alone (the rows of the default setup), rows the database refuses,
// and the form offscreen: the run action, the value lists, the help button,
// a second opening and the libraries opened for the tree.
#include "nAction_U.h"
#include "nArvoreAcoes_U.h"
#include "nConexaoBD_U.h"
#include "nConfigConexao_U.h"
#include "nDMConexao_U.h"
#include "nDataSet_U.h"
#include "nDialogos_U.h"
#include "nFrmDlgScrollBox_U.h"
#include "nFrmPowerParam_U.h"
#include "nGerenteDadosTreeView_U.h"
#include "nGerenteTempo_U.h"
#include "nHash_U.h"
#include "nIni_U.h"
#include "nKivDPControlesTempoImpressao_U.h"
#include "nModulo_U.h"
#include "nPacotes_U.h"
#include "nPaginaInternet_U.h"
#include "nQuery_U.h"
#include "nTesteAtividades.h"
#include "nTesteBanco.h"
#include "nTesteDM.h"
#include "nTesteGatilho.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QUrl>

// This file's names, apart from those of the other test files built with it.
namespace test_arvore_objetos_tempo {

namespace {

const QString KClasse = QStringLiteral("TnKivDPControlesTempoImpressao");
// Action names of tree nodes; Codigo turns each into the CODIGOOBJETO of its rows.
const QString KTempoUso = QStringLiteral("npmnKiv_actTnKivDMTempoUso");
const QString KCustos = QStringLiteral("npmnKiv_actCustos");
const QString KContagem = QStringLiteral("npmnKiv_actTnKivDMCFGContagemTempo");
const QString KAtividade = QStringLiteral("npmnKiv_actTnKivDMAtividade");
const QString KDepartamento = QStringLiteral("npmnKiv_actTnKivDMCustoEscrit");

TnConexaoBD &Con() { return nDMConexao().nSQLConnection(); }

// The object code of an action name of the tree.
qint64 Codigo(const QString &nome) { return qint64(nHash32(nome.mid(8))); }

// Every column of every row, Null as "-", joined by "|", in the order the query returns them.
QStringList Linhas(const QString &sql) {
  QStringList s;
  TnResultadoSQL r = AbrirSQL(sql);
  for (r->First(); !r->Eof(); r->Next()) {
    QStringList l;
    for (int i = 0; i < r->FieldCount(); ++i)
      l << (r->Fields(i)->IsNull() ? QStringLiteral("-") : r->Fields(i)->AsString());
    s << l.join(QLatin1Char('|'));
  }
  return s;
}

// Ordered by module and object, so two snapshots compare line by line.
QStringList Atividades() {
  return Linhas(QStringLiteral("select CODIGOMODULO, CODIGOOBJETO, CODIGOATIVIDADE, NOMEINTERNO, CAPTION, MENUDESKTOP "
                               "from ATIVIDADEOBJETO order by CODIGOMODULO, CODIGOOBJETO"));
}
QStringList TiposForm() {
  return Linhas(QStringLiteral("select CODIGOMODULO, CODIGOOBJETO, CODIGOTIPOFORM from TIPOFORMULARIOOBJETO "
                               "order by CODIGOMODULO, CODIGOOBJETO"));
}
// An expected row of module 5; e.g. Linha(KCustos, "7") gives "5|<Codigo(KCustos)>|7".
QString Linha(const QString &nome, const QString &resto) {
  return QStringLiteral("5|%1|").arg(Codigo(nome)) + resto;
}

// Always module 5. Caption and menu are filled only when an internal name is given, so a row with
// an internal name mirrors the default setup and one without it mirrors a row the tree wrote.
void InserirAtividadeObjeto(const QString &nome, const QVariant &atividade, const QVariant &nomeInterno) {
  Con().Executar(QStringLiteral("insert into ATIVIDADEOBJETO (CODIGOMODULO, CODIGOOBJETO, CODIGOATIVIDADE, "
                                "NOMEINTERNO, CAPTION, MENUDESKTOP) values (5, :o, :a, :n, :c, :m)"),
                 TnParams{{QStringLiteral("o"), Codigo(nome)},
                          {QStringLiteral("a"), atividade},
                          {QStringLiteral("n"), nomeInterno},
                          {QStringLiteral("c"), nomeInterno.isNull() ? QVariant() : QVariant(QStringLiteral("Rotina"))},
                          {QStringLiteral("m"), nomeInterno.isNull() ? QVariant() : QVariant(QStringLiteral("Menu"))}});
}
void InserirTipoFormObjeto(const QString &nome, int tipo) {
  Con().Executar(QStringLiteral("insert into TIPOFORMULARIOOBJETO (CODIGOMODULO, CODIGOOBJETO, CODIGOTIPOFORM) "
                                "values (5, :o, :t)"),
                 TnParams{{QStringLiteral("o"), Codigo(nome)}, {QStringLiteral("t"), tipo}});
}

class ArvoreObjetosTempo : public TnTesteBanco {
protected:
  bool ConverterEsquema() const override { return true; }
  // The program folder and user settings point at temporary folders. A report and a process file
  // are written so the tree also gets objects from files. One department with activities 12, 3 and
  // 4 and form types 3 and 7 provide the values nodes can take.
  void SetUp() override {
    TnTesteBanco::SetUp();
    if (IsSkipped() || HasFailure())
      return;
    ASSERT_TRUE(FPrograma.isValid() && FConfig.isValid());
    DefinirModuloAtual(npmnKiv);
    // The canonical path is kept because the help URL is later compared against a path built from
    // it.
    FPasta = QDir(FPrograma.path()).canonicalPath();
    nDefinirPastaPrograma(FPasta);
    // Redirects user-scope INI settings to the temporary folder, so the test neither reads nor
    // writes the real user's settings.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, FConfig.path());
    Gravar(QStringLiteral("Relatorio/Custos.nrw"));
    Gravar(QStringLiteral("Processos/Fechamento.ndl"));
    nTesteInserirDepartamento(1, QStringLiteral("Contábil"));
    nTesteInserirAtividade(12, QStringLiteral("Apuração"), 1);
    nTesteInserirAtividade(3, QStringLiteral("Balanço"), 1);
    nTesteInserirAtividade(4, QStringLiteral("Conferência"), 1);
    Con().Executar(QStringLiteral("insert into TIPOFORMULARIO (CODIGOTIPOFORM, DESCRTIPOFORM, VALORCUSTO) values "
                                  "(3, 'Formulário contínuo', 0), (7, 'A4', 0)"));
  }
  void TearDown() override {
    // The process is freed before the program folder is cleared and the base teardown runs.
    FProcesso.reset();
    nDefinirPastaPrograma(QString());
    TnTesteBanco::TearDown();
  }
  // Creates the parent folders, then writes a one-byte file. Only the file's existence matters to
  // the tree.
  void Gravar(const QString &relativo) {
    const QString caminho = QDir(FPasta).filePath(relativo);
    QDir().mkpath(QFileInfo(caminho).path());
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
  }
  // The process as a job builds it: configured without a form.
  TnKivDPControlesTempoImpressao *Arvore() {
    // Each call builds a new process and frees the previous one through FProcesso.
    FProcesso = nCriarProcessoTeste<TnKivDPControlesTempoImpressao>(KClasse);
    return FProcesso.get();
  }
  // Linear search over every node with data. A missing name records a failure and returns null, so
  // callers must check.
  TnNoArvore *No(const QString &nome) const {
    for (TnNoArvore *no : FProcesso->GerenteDadosTreeView()->Arvore().Nos())
      if (no->Dados() && no->Dados()->Action()->Name() == nome)
        return no;
    ADD_FAILURE() << "sem nó " << nome.toStdString();
    return nullptr;
  }
  void Definir(const QString &nome, int atividade, int tipoForm = nSemTipoForm) {
    TnNoArvore *no = No(nome);
    ASSERT_TRUE(no);
    // Sets the node's activity and form type as the form's value lists would.
    FProcesso->GerenteDadosTreeView()->SetarValores(no, atividade, tipoForm);
  }

  QTemporaryDir FPrograma, FConfig;
  QString FPasta;
  TnPtrTeste<TnKivDPControlesTempoImpressao> FProcesso;
};

// Checks where objects land in the tree: the category path and tag of a class-based object for two
// modules, of a report file and of a process file.
TEST_P(ArvoreObjetosTempo, ObjetosDasClassesEDosArquivos) {
  TnKivDPControlesTempoImpressao *p = Arvore();
  ASSERT_TRUE(p);
  TnActionList *lista = p->nActionList();
  struct {
    QString Nome, Categoria;
    int Tag;
  } casos[] = {
      {KTempoUso, QStringLiteral("Kiv\\20 Movimentos\\50 Custos e Produtividade"), 4},
      {QStringLiteral("npmnQev_actTnKivDMTempoUso"), QStringLiteral("Qev\\02 Movimentos\\25 Custos e Produtividade"), 4},
      {KCustos, QStringLiteral("Kiv\\Relatórios"), 5},
      {QStringLiteral("npmnKiv_actFechamento"), QStringLiteral("Kiv\\Processos"), 4},
  };
  for (const auto &c : casos) {
    TnAction *a = lista->FindAction(c.Nome);
    ASSERT_TRUE(a) << c.Nome.toStdString();
    EXPECT_EQ(a->Category(), c.Categoria) << c.Nome.toStdString();
    EXPECT_EQ(a->Tag(), c.Tag) << c.Nome.toStdString();
  }
  // A report object has two values, the others one.
  EXPECT_TRUE(No(KCustos)->Dados()->DoisValores());
  // The report object also takes a form type, while others take only an activity.
  EXPECT_FALSE(No(KTempoUso)->Dados()->DoisValores());
  // The tree's list is not the one the time manager searches.
  if (GetGerenteTempo())
    EXPECT_NE(GetGerenteTempo()->ActionsModulos(), lista);
  // Only the family's modules head objects: no numbered place ("Módulo 10").
  QStringList reservados;
  // Collects any category named after a numbered module; none may appear.
  for (TnAction *a : lista->Actions())
    if (a->Category().startsWith(QStringLiteral("Módulo ")))
      reservados << a->Category();
  EXPECT_TRUE(reservados.isEmpty()) << reservados.join(u'\n').toStdString();
  // Built once per data module.
  const int total = lista->Count();
  // More than 192 objects are expected from the registered classes and files.
  EXPECT_GT(total, 192);
  // Building the actions again for the same data module adds none.
  p->CriarActions();
  EXPECT_EQ(lista->Count(), total);
}

// The connection's UsuRelatorio folder is used, and the one in Korvane.ini is ignored.
TEST_P(ArvoreObjetosTempo, PastaDoUsuarioDaConexao) {
  // Creates Korvane.ini through Gravar, then overwrites it with a section that points UsuRelatorio
  // at relini.
  Gravar(QStringLiteral("Korvane.ini"));
  QFile ini(QDir(FPasta).filePath(QStringLiteral("Korvane.ini")));
  ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
  ini.write("[PowerCaminhos]\nUsuRelatorio=relini\n");
  ini.close();
  Gravar(QStringLiteral("relini/DoIni.nrw"));
  Gravar(QStringLiteral("relcon/DaConexao.nrw"));
  TnConnectionIni::Gravar(QStringLiteral("UsuRelatorio"), QDir(FPasta).filePath(QStringLiteral("relcon")));
  // Clears the connection setting even when an assertion returns early.
  const auto limpar = qScopeGuard([] { TnConnectionIni::Gravar(QStringLiteral("UsuRelatorio"), QString()); });
  TnActionList *lista = Arvore()->nActionList();
  EXPECT_TRUE(lista->FindAction(QStringLiteral("npmnKiv_actDaConexao")));
  EXPECT_FALSE(lista->FindAction(QStringLiteral("npmnKiv_actDoIni")));
  // The main folder keeps its default.
  EXPECT_TRUE(lista->FindAction(KCustos));
}

// A save writes only nodes changed in the tree. Unchanged nodes keep whatever is stored, including
// another workstation's later change. Setup rows, the ones with an internal name, lose their
// activity but are not deleted. Rows the tree made are deleted when emptied.
TEST_P(ArvoreObjetosTempo, CarregaEGravaSoOQueMudou) {
  // A row the tree would make: activity 12, no internal name.
  InserirAtividadeObjeto(KTempoUso, 12, QVariant());
  InserirTipoFormObjeto(KCustos, 3);
  // Rows of the default setup: one without activity, one with.
  InserirAtividadeObjeto(KAtividade, QVariant(), QStringLiteral("nKivDMAtividade"));
  InserirAtividadeObjeto(KDepartamento, 4, QStringLiteral("nKivDMCustoEscrit"));
  // Snapshots to prove that an unchanged save writes nothing.
  const QStringList atividades = Atividades();
  const QStringList tipos = TiposForm();

  TnKivDPControlesTempoImpressao *p = Arvore();
  ASSERT_TRUE(p);
  EXPECT_EQ(No(KTempoUso)->Dados()->Atividade(), 12);
  // A report with only a form-type row loads no activity.
  EXPECT_EQ(No(KCustos)->Dados()->Atividade(), nValorNenhum);
  EXPECT_EQ(No(KCustos)->Dados()->TipoForm(), 3);
  EXPECT_EQ(No(KAtividade)->Dados()->Atividade(), nValorNenhum);
  EXPECT_EQ(No(KDepartamento)->Dados()->Atividade(), 4);

  // Saved unchanged: nothing is written.
  TnRespostasRoteiro respostas;
  p->ExecutarProcesso();
  EXPECT_EQ(Atividades(), atividades);
  EXPECT_EQ(TiposForm(), tipos);
  // Another workstation's change after the tree was loaded stays: the node
  // was not changed here.
  Con().Executar(QStringLiteral("update ATIVIDADEOBJETO set CODIGOATIVIDADE = 3 where CODIGOOBJETO = :o"),
                 TnParams{{QStringLiteral("o"), Codigo(KAtividade)}});
  InserirTipoFormObjeto(KCustos + QStringLiteral("X"), 7);
  Con().Executar(QStringLiteral("update TIPOFORMULARIOOBJETO set CODIGOTIPOFORM = 7 where CODIGOOBJETO = :o"),
                 TnParams{{QStringLiteral("o"), Codigo(KCustos)}});
  // Saving again after the database changed behind the tree keeps those changes, since these nodes
  // were not touched here.
  p->ExecutarProcesso();
  EXPECT_EQ(Atividades().filter(QStringLiteral("nKivDMAtividade|")),
            QStringList{Linha(KAtividade, QStringLiteral("3|nKivDMAtividade|Rotina|Menu"))});
  EXPECT_EQ(TiposForm().filter(QString::number(Codigo(KCustos)) + QStringLiteral("|")),
            QStringList{Linha(KCustos, QStringLiteral("7"))});
  // The stored rows are put back so they match what the tree loaded, before the nodes are changed.
  Con().Executar(QStringLiteral("update ATIVIDADEOBJETO set CODIGOATIVIDADE = null where CODIGOOBJETO = :o"),
                 TnParams{{QStringLiteral("o"), Codigo(KAtividade)}});
  Con().Executar(QStringLiteral("delete from TIPOFORMULARIOOBJETO"));
  InserirTipoFormObjeto(KCustos, 3);

  Definir(KContagem, 3);                       // no row: inserted
  Definir(KTempoUso, nValorNenhum);            // a row the tree made: deleted
  Definir(KDepartamento, nValorNenhum);        // a row of the setup: kept, no activity
  Definir(KCustos, 3, nValorNenhum);           // activity written, form type deleted
  Definir(KAtividade, nValorNenhum);           // as loaded: untouched
  // One save applies all five changes at once.
  p->ExecutarProcesso();
  QStringList esperadas{Linha(KContagem, QStringLiteral("3|-|-|-")), Linha(KCustos, QStringLiteral("3|-|-|-")),
                        Linha(KAtividade, QStringLiteral("-|nKivDMAtividade|Rotina|Menu")),
                        Linha(KDepartamento, QStringLiteral("-|nKivDMCustoEscrit|Rotina|Menu"))};
  QStringList lidas = Atividades();
  esperadas.sort();
  lidas.sort();
  EXPECT_EQ(lidas, esperadas);
  // A one-value node never writes a form type.
  EXPECT_TRUE(TiposForm().isEmpty());
  EXPECT_TRUE(respostas.Perguntas().isEmpty());

  // A form type on a report without a row appends it; a second save with
  // the tree as stored writes nothing.
  Definir(KCustos, 3, 7);
  // The form-type row for KCustos is appended with 7.
  p->ExecutarProcesso();
  EXPECT_EQ(TiposForm(), QStringList{Linha(KCustos, QStringLiteral("7"))});
  const QStringList depois = Atividades();
  // A second save with the tree as stored leaves the rows as they are.
  p->ExecutarProcesso();
  EXPECT_EQ(Atividades(), depois);
  EXPECT_EQ(No(KCustos)->Dados()->TipoForm(), 7);
}

// Triggers make the database refuse activity 4 in ATIVIDADEOBJETO and form type 7 in
// TIPOFORMULARIOOBJETO. The save keeps the rows it can write and reports the refused ones in one
// dialog per table.
TEST_P(ArvoreObjetosTempo, LinhasRecusadasUmaMensagemPorTabela) {
  for (const QString &sql : nSqlGatilhoRecusa(Tipo(), QStringLiteral("TG_RECUSA_ATIV"), QStringLiteral("insert"),
                                              QStringLiteral("ATIVIDADEOBJETO"),
                                              QStringLiteral("NEW.CODIGOATIVIDADE = 4"),
                                              QStringLiteral("atividade recusada")))
    Con().Executar(sql);
  for (const QString &sql : nSqlGatilhoRecusa(Tipo(), QStringLiteral("TG_RECUSA_TIPO"), QStringLiteral("insert"),
                                              QStringLiteral("TIPOFORMULARIOOBJETO"),
                                              QStringLiteral("NEW.CODIGOTIPOFORM = 7"),
                                              QStringLiteral("tipo recusado")))
    Con().Executar(sql);
  TnKivDPControlesTempoImpressao *p = Arvore();
  ASSERT_TRUE(p);
  Definir(KContagem, 4);  // refused
  Definir(KTempoUso, 12); // saved
  Definir(KCustos, 3, 7); // activity saved, form type refused
  TnRespostasRoteiro respostas;
  p->ExecutarProcesso();
  QStringList esperadas{Linha(KTempoUso, QStringLiteral("12|-|-|-")), Linha(KCustos, QStringLiteral("3|-|-|-"))};
  QStringList lidas = Atividades();
  esperadas.sort();
  lidas.sort();
  EXPECT_EQ(lidas, esperadas);
  EXPECT_TRUE(TiposForm().isEmpty());
  // One message for each table with a refusal, activities first.
  ASSERT_EQ(respostas.Perguntas().size(), 2);
  const QString ativ = respostas.Perguntas()[0].Texto;
  // The dataset's name and a blank line head the message, each line ending in CRLF, then the
  // refused row's key and value and the database's error text.
  EXPECT_TRUE(ativ.startsWith(QStringLiteral("nClientDataSetATIVIDADEOBJETO\r\n\r\n"))) << ativ.toStdString();
  EXPECT_TRUE(ativ.contains(QStringLiteral("CODIGOOBJETO=%1").arg(Codigo(KContagem)))) << ativ.toStdString();
  EXPECT_TRUE(ativ.contains(QStringLiteral("CODIGOATIVIDADE=4"))) << ativ.toStdString();
  EXPECT_TRUE(ativ.contains(QStringLiteral("atividade recusada"))) << ativ.toStdString();
  EXPECT_TRUE(ativ.endsWith(QStringLiteral("\r\n"))) << ativ.toStdString();
  // Only the refused row is listed; the saved ones are not.
  EXPECT_EQ(ativ.count(QStringLiteral("CODIGOOBJETO=")), 1);
  const QString tipo = respostas.Perguntas()[1].Texto;
  EXPECT_TRUE(tipo.startsWith(QStringLiteral("nClientDataSetTIPOFORMULARIOOBJETO\r\n\r\n"))) << tipo.toStdString();
  EXPECT_TRUE(tipo.contains(QStringLiteral("tipo recusado"))) << tipo.toStdString();
  // The refused values are back to what is stored.
  EXPECT_EQ(No(KContagem)->Dados()->Atividade(), nValorNenhum);
  // The refused form type reverts to none in the node, as stored.
  EXPECT_EQ(No(KCustos)->Dados()->TipoForm(), nValorNenhum);
}

// Opens the real form offscreen and checks the run action, the value lists, the help action, a
// second form of the same data module, and the package opened for the tree and closed with it.
TEST_P(ArvoreObjetosTempo, FormAjudaEPacotes) {
  InserirAtividadeObjeto(KAtividade, QVariant(), QStringLiteral("nKivDMAtividade"));
  const QStringList atividades = Atividades();
  Gravar(QStringLiteral("ajuda/nKivDMTempoUso.htm"));
  QList<QUrl> abertas;
  // URLs are captured instead of opened, returning success.
  TnAbridorUrl anterior = nDefinirAbridorUrl([&](const QUrl &url) {
    abertas << url;
    return true;
  });
  // Restores the URL opener and the package list even when an assertion returns early.
  const auto restaurar = qScopeGuard([&] {
    nDefinirAbridorUrl(anterior);
    nDefinirPacotes({});
  });
  nDefinirPacotes({QStringLiteral("nKivPkPbDpE")});
  // Records whether the package was loaded before, to check it is back to that state afterwards.
  const bool antes = nPacoteCarregado(QStringLiteral("nKivPkPbDpE"));

  TnRespostasRoteiro respostas;
  auto form = nAbrirFormTeste<TnFrmPowerParam>(KClasse);
  ASSERT_TRUE(form);
  auto *p = qobject_cast<TnKivDPControlesTempoImpressao *>(form->DM());
  ASSERT_TRUE(p);
  EXPECT_EQ(form->actExecutar()->Hint(), QStringLiteral("Gravar"));
  EXPECT_EQ(form->actExecutar()->ImageIndex(), 8);
  EXPECT_EQ(form->actExecutar()->ShortCut(), vkF1 + 3);
  EXPECT_EQ(form->PainelParametros()->focusPolicy(), Qt::NoFocus);
  TnGerenteDadosTreeView *gerente = p->GerenteDadosTreeView();
  ASSERT_TRUE(gerente && gerente->TreeView());
  // Each list starts with an empty item for none, then "code - description". The form types come
  // by description, so "7 - A4" precedes "3 - Formulário contínuo" although 3 is the lower code.
  EXPECT_EQ(gerente->ItensCombo(1), (QStringList{QString(), QStringLiteral("12 - Apuração"),
                                                 QStringLiteral("3 - Balanço"), QStringLiteral("4 - Conferência")}));
  EXPECT_EQ(gerente->ItensCombo(2),
            (QStringList{QString(), QStringLiteral("7 - A4"), QStringLiteral("3 - Formulário contínuo")}));
  // Opening the form loaded the listed package for the tree.
  ASSERT_EQ(p->Pacotes().size(), 1);
  EXPECT_TRUE(nPacoteCarregado(QStringLiteral("nKivPkPbDpE")));

  // Help of an object; a folder node does nothing.
  TnAction *ajuda = form->FindAction(QStringLiteral("actAjudaItem"));
  ASSERT_TRUE(ajuda);
  EXPECT_EQ(ajuda->Hint(), QStringLiteral("Ajuda do Item selecionado"));
  EXPECT_EQ(ajuda->ShortCut(), scShift + scCtrl + vkF1);
  TnNoArvore *tempo = nullptr;
  for (TnNoArvore *no : gerente->Arvore().Nos())
    if (no->Dados() && no->Dados()->Action()->Name() == KTempoUso)
      tempo = no;
  ASSERT_TRUE(tempo);
  // On an object node the help opens <program folder>/ajuda/<data module name>.htm.
  gerente->SetNoAtual(tempo);
  ajuda->trigger();
  ASSERT_EQ(abertas.size(), 1);
  EXPECT_EQ(abertas[0], QUrl::fromLocalFile(FPasta + QStringLiteral("/ajuda/nKivDMTempoUso.htm")));
  // On a folder node the help does nothing: no URL is added and no dialog is shown.
  gerente->SetNoAtual(tempo->Pai());
  ajuda->trigger();
  EXPECT_EQ(abertas.size(), 1);
  EXPECT_TRUE(respostas.Perguntas().isEmpty());

  // A second form of the same data module builds no objects again.
  const int objetos = p->nActionList()->Count();
  // A second form of the same data module reuses its objects.
  std::unique_ptr<TnFrmPowerParam> segundo(nCriarFormProcesso(p));
  EXPECT_EQ(p->nActionList()->Count(), objetos);
  // Saving from the form unchanged writes nothing.
  EXPECT_TRUE(segundo->Executar());
  EXPECT_EQ(Atividades(), atividades);
  // Destroying the form drops the tree manager and the packages it opened, so the package is
  // loaded again only if it was before.
  p->DoFormDestroy(segundo.get());
  EXPECT_FALSE(p->GerenteDadosTreeView());
  EXPECT_TRUE(p->Pacotes().isEmpty());
  EXPECT_EQ(nPacoteCarregado(QStringLiteral("nKivPkPbDpE")), antes);
  // The second form is released before the first.
  segundo.reset();
  form.reset();

  // The registers still open from the menu.
  auto registro = nAbrirClasseTeste(QStringLiteral("TnKivDMAtividade"));
  // Closing the tree's package must not break opening an activity register from the menu.
  EXPECT_TRUE(registro);
  if (registro)
    TnLiberarForm()(registro);
}

// Instantiates the tree suite; without it none of its TEST_P would run.
KIV_TESTE_BANCOS(ArvoreObjetosTempo);

} // namespace

} // namespace test_arvore_objetos_tempo
