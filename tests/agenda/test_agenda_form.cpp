// The agenda form on SQLite and PostgreSQL, offscreen, user 3 logged in:
// the per-user view settings, the right to schedule for other users, the
// creator-or-destination rule, the conflict question, the users of the
// selected appointment, the event menu, the period read for the navigator,
// the user selection and the person contacts. Modal forms go to a test
// shower, questions to scripted answers.
#include "nAgendaAvisos_U.h"
#include "nClientDataSet_U.h"
#include "nConexaoBD_U.h"
#include "nDMConexao_U.h"
#include "nDMDireitoUsuario_U.h"
#include "nDMPowerParam_U.h"
#include "nDataSet_U.h"
#include "nDialogos_U.h"
#include "nField_U.h"
#include "nFormModal_U.h"
#include "nFrmConsulta_U.h"
#include "nFrmPowerParam_U.h"
#include "nINIModuloCfg_U.h"
#include "nKivAgendaComum_U.h"
#include "nKivDMAgendaUsuario_U.h"
#include "nKivFMAgendaUsuario_U.h"
#include "nModulo_U.h"
#include "nParams_U.h"
#include "nQuery_U.h"
#include "nScheduler_U.h"
#include "nSchedulerDBStorage_U.h"
#include "nSchedulerDateNavigator_U.h"
#include "nSchedulerEventMenu_U.h"
#include "nSchedulerViewModel_U.h"
#include "nStatusBar_U.h"
#include "nTesteAgenda.h"
#include "nTesteDM.h"
#include "nTesteEscritorio.h"
#include "npqPowerParam_U.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

// This file's names, apart from those of the other test files built with it.
namespace test_agenda_form {

namespace {

// SEG is a Monday and TER the next day; most rows are written on TER, and SEG is only used to show
// an occurrence of a weekly series stored one week earlier.
const QDate SEG(2026, 12, 14), TER(2026, 12, 15);

// Database values are built with dh, which has no time spec, while scheduler values are built with
// utc; tests compare each kind only with its own, so a row read back from the database is never
// compared with a scheduler time.
QDateTime dh(const QDate &dia, int hora, int minuto = 0) { return QDateTime(dia, QTime(hora, minuto)); }
// The scheduler's times: wall-clock values held as UTC.
QDateTime utc(const QDate &dia, int hora, int minuto = 0) { return QDateTime(dia, QTime(hora, minuto), Qt::UTC); }

// Each TEST_P runs once per database instance that KIV_TESTE_BANCOS gives at the end; the base
// fixture is built for user 3 named ANA, and Ini reads that user's section.
class AgendaForm : public TnTesteEscritorio {
protected:
  AgendaForm() : TnTesteEscritorio(3, QStringLiteral("ANA")) {}

  // The base SetUp may skip or fail, for example when a database is not reachable, and then
  // nothing here may run. The INI folder is set before any form opens, so the saved view settings
  // land in the temporary folder.
  void SetUp() override {
    TnTesteEscritorio::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    ASSERT_TRUE(FPasta.isValid());
    nDefinirPastaINIModuloCfg(FPasta.path());
    DefinirProduto(0);
    // Users 3 to 9 are inserted; an empty name becomes U<code>, so user 4 is U4 and user 6 is U6.
    // User 7 is JOSE7 and user 9 is JOSE. User 5 alone gets a distinct full name, which the
    // conflict question quotes. User 42 is not inserted here.
    const QStringList nomes = {"ANA", "", "MARIA", "", "JOSE7", "", "JOSE"};
    for (int u = 3; u <= 9; ++u)
      Con().Executar(QStringLiteral("insert into USUARIO (CODIGOUSUARIO, NOMEUSUARIO, NOMEUSUARIOCOMPL) values (:c, :u, :n)"),
                     QVariantList{u, nomes.value(u - 3).isEmpty() ? QStringLiteral("U%1").arg(u) : nomes[u - 3],
                                  u == 5 ? QStringLiteral("Maria Souza") : QStringLiteral("Usuário %1").arg(u)});
    // Agenda globals such as gListarCompromisso and gCodigoUsuarioDest are cleared before and
    // after each test, so one test's list mode or destination never reaches the next.
    LimparGlobais();
    // Every modal form is recorded by class name in Exibidos, then handed to Exibir when a test
    // set one; otherwise 0 is returned as the modal result and nothing is shown. The previous
    // shower is kept so TearDown can restore it.
    FExibidorAnterior = nDefinirExibidorModal([this](QWidget *form) {
      Exibidos << QString::fromLatin1(form->metaObject()->className());
      return Exibir ? Exibir(form) : 0;
    });
  }
  // The form is destroyed first, so its closing still finds the test shower and the temporary INI
  // folder; the base TearDown runs last because the steps before it still use the connection.
  void TearDown() override {
    Form.reset();
    nDefinirExibidorModal(FExibidorAnterior);
    LimparGlobais();
    DefinirProduto(0);
    nDefinirPastaINIModuloCfg(QString());
    TnTesteEscritorio::TearDown();
  }
  static void LimparGlobais() { nLimparGlobaisAgenda(); }
  // A row titled by its number ("Compromisso 2").
  static void Gravar(TnLinhaAgenda l) {
    l.Titulo = QStringLiteral("Compromisso %1").arg(l.Seq);
    nGravarLinhaAgenda(l);
  }
  // Gives the first field of the first row, or an invalid QVariant when the query returns no row.
  static QVariant Valor(const QString &sql, const QVariantList &valores) {
    TnResultadoSQL t = AbrirSQL(sql, valores);
    return t->IsEmpty() ? QVariant() : t->Fields(0)->Value();
  }
  // Snapshot of every AGENDAUSUARIO row, ordered by creator and sequence, as "orig/seq>dest dd/MM
  // HH:mm". For example, Orig 3, Seq 1, Dest 7 at 10:00 gives "3/1>7 …10:00". Comparing two
  // snapshots catches any write, move or delete.
  static QStringList Linhas() {
    QStringList r;
    TnResultadoSQL t = AbrirSQL(QStringLiteral("select CODIGOUSUARIOORIG, SEQAGENDA, CODIGOUSUARIODEST, DATAHORAINICIO "
                                               "from AGENDAUSUARIO order by CODIGOUSUARIOORIG, SEQAGENDA"));
    for (t->First(); !t->Eof(); t->Next())
      r << QStringLiteral("%1/%2>%3 %4")
               .arg(t->Fields(0)->AsInteger())
               .arg(t->Fields(1)->AsInteger())
               .arg(t->Fields(2)->AsInteger())
               .arg(t->Fields(3)->AsDateTime().toString(QStringLiteral("dd/MM HH:mm")));
    return r;
  }

  // The form is opened through its data module name. The fixed size gives the day view room for
  // the slots and appointments the tests click, and waiting for exposure makes the geometry valid
  // before any mouse event.
  void Abrir() {
    Form = nAbrirFormTeste<TnKivFMAgendaUsuario>(QStringLiteral("TnKivDMAgendaUsuario"));
    ASSERT_TRUE(Form);
    Form->resize(1200, 800);
    Form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
  }
  TnScheduler *Sch() const { return Form->cxScheduler(); }
  TnSchedulerViewModel &Modelo() const { return Sch()->Modelo(); }
  // The visible appointment of that row.
  TnSchedulerEvent Evento(int seq) const {
    for (const TnSchedulerEvent &e : Modelo().VisibleEvents())
      if (e.Id.toInt() == seq)
        return e;
    ADD_FAILURE() << "não visível: " << seq;
    return {};
  }
  // The day view of a day, scrolled to 08:00.
  void Dia(const QDate &dia) const {
    Modelo().DefinirVisao(TnVisaoScheduler::Dia);
    Modelo().SelecionarDia(dia);
    Sch()->RolarPara(QTime(8, 0));
  }
  // Both give centres in the coordinates of Sch()->Area(), which is where the QTest mouse events
  // are sent.
  QPoint Centro(int seq) const { return Sch()->RetanguloDoEvento(Evento(seq)).center(); }
  QPoint Slot(const QDate &dia, int hora) const { return Sch()->RetanguloDoSlot(dia, QTime(hora, 0)).center(); }
  // A right click: the popup that opened (nullptr when none).
  QMenu *MenuEm(const QPoint &ponto) const {
    QTest::mouseClick(Sch()->Area(), Qt::RightButton, {}, ponto);
    Sch()->MostrarMenu(ponto);
    return qobject_cast<QMenu *>(QApplication::activePopupWidget());
  }
  // Hidden actions are left out; a separator becomes "-" and a checked item gets "[x]", as in
  // "Concluído[x]".
  static QStringList Itens(QMenu *menu) {
    QStringList t;
    for (QAction *a : menu->actions())
      if (a->isVisible())
        t << (a->isSeparator() ? QStringLiteral("-") : a->text() + (a->isChecked() ? QStringLiteral("[x]") : QString()));
    return t;
  }
  QStringList ListaUsuarios() const {
    QStringList t;
    for (int i = 0; i < Form->nListBox()->count(); ++i)
      t << Form->nListBox()->item(i)->text();
    return t;
  }
  // User 3 is set again with false as the last argument; the rights tests call it after Abrir.
  static void NaoAdministrador() { nDMConexao().DefinirUsuario(3, QStringLiteral("ANA"), false); }
  // Reads nKivCfg.ini in the temporary folder, section nKivFMAgendaUsuario_3; a missing key gives
  // an empty string.
  QString Ini(const QString &chave) const {
    QSettings s(QDir(FPasta.path()).filePath(QStringLiteral("nKivCfg.ini")), QSettings::IniFormat);
    return s.value(QStringLiteral("nKivFMAgendaUsuario_3/") + chave).toString();
  }

  // Lives as long as the fixture, so every INI file written during the test is in it.
  QTemporaryDir FPasta;
  TnPtrForm<TnKivFMAgendaUsuario> Form;
  // Class names of the shown modal forms, in the order they were shown; tests clear it between
  // cases.
  QStringList Exibidos;
  // Its return value is the modal result the form receives; when it is empty the shower returns 0.
  std::function<int(QWidget *)> Exibir;
  // Restored in TearDown so the shower set here does not outlive the test.
  TnExibidorModal FExibidorAnterior;
};

// ---------------------------------------------------------------- form and view settings

TEST_P(AgendaForm, ComponentesEAcoes) {
  // The form is opened with no settings section and no globals, so everything checked here is the
  // default.
  Abrir();
  EXPECT_EQ(Form->windowTitle(), QStringLiteral("Agenda"));
  EXPECT_EQ(Form->nStatusBar()->LarguraPanel(0), 100);
  EXPECT_EQ(Form->nStatusBar()->LarguraPanel(1), 650);
  EXPECT_EQ(Form->nListBox()->toolTip(), QStringLiteral("Usuários referentes ao compromisso selecionado"));
  EXPECT_EQ(Sch()->ControlBox()->Controle(), Form->nListBox());
  EXPECT_EQ(Modelo().FimTrabalho(), QTime(18, 0));
  EXPECT_FALSE(Form->cxSchedulerDBStorage()->SomenteLeitura());
  EXPECT_EQ(Form->cxSchedulerDBStorage()->Mapeamento.Start, QStringLiteral("DATAHORAINICIO"));
  // Each action is checked for visibility, enablement, shortcut and image index. The hint is
  // checked only when one is given, and only as a prefix of the tooltip.
  const struct {
    const char *Nome, *Hint;
    QKeySequence Atalho;
    int Imagem;
  } acoes[] = {{"actNewEvent", "Cadastrar Novo Compromisso", QKeySequence(Qt::Key_F3), 5},
               {"ActCfgUsuario", "Seleção Usuário", QKeySequence(Qt::Key_F6), 97},
               {"actLembrete", "", QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_L), 146},
               {"ActLocalizar", "Localizar", QKeySequence(Qt::Key_F11), 145}};
  for (const auto &a : acoes) {
    TnAction *acao = Form->FindAction(QString::fromLatin1(a.Nome));
    ASSERT_TRUE(acao) << a.Nome;
    EXPECT_TRUE(acao->isVisible() && acao->isEnabled()) << a.Nome;
    EXPECT_EQ(acao->shortcut(), a.Atalho) << a.Nome;
    EXPECT_EQ(acao->ImageIndex(), a.Imagem) << a.Nome;
    if (*a.Hint)
      EXPECT_TRUE(acao->toolTip().startsWith(QString::fromUtf8(a.Hint))) << a.Nome;
  }
  EXPECT_EQ(Form->FindAction(QStringLiteral("actNewEvent"))->text(), QStringLiteral("Novo Compromisso"));
  EXPECT_TRUE(Form->FindAction(QStringLiteral("ActLocalizar"))->isCheckable());
  // The inherited data set actions are all hidden; only the four navigation ones are also checked
  // as disabled.
  for (const char *nome : {"actDataSetFirst", "actDataSetPrior", "actDataSetNext", "actDataSetLast", "actDataSetEdit",
                           "actDataSetPost", "actDataSetCancel"}) {
    TnAction *a = Form->FindAction(QLatin1String(nome));
    ASSERT_TRUE(a) << nome;
    EXPECT_FALSE(a->isVisible()) << nome;
  }
  for (const char *nome : {"actDataSetFirst", "actDataSetPrior", "actDataSetNext", "actDataSetLast"})
    EXPECT_FALSE(Form->FindAction(QLatin1String(nome))->isEnabled()) << nome;
  // The popup menu holds the four views in the order of their Tag, which
  // ConfiguracaoDaVisaoPorUsuario uses as an index; only the day view is checked on a first open.
  QStringList visoes;
  for (QAction *a : Form->PopupMenu()->actions())
    visoes << a->text() + (a->isChecked() ? QStringLiteral("[x]") : QString());
  EXPECT_EQ(visoes, (QStringList{QStringLiteral("Calendário de &Dia[x]"), QStringLiteral("Calendário de &Semana"),
                                 QStringLiteral("Calendário de &Mês"),
                                 QStringLiteral("Calendário de Semana de &Trabalho")}));
  // The users consultation goes with the form.
  QPointer<TnDMClientDataSet> usuarios = Form->UsuariosConsulta();
  ASSERT_TRUE(usuarios);
  Form.reset();
  EXPECT_FALSE(usuarios);
}

TEST_P(AgendaForm, ConfiguracaoDaVisaoPorUsuario) {
  // No section: day view, one month, 30 minutes.
  Abrir();
  EXPECT_EQ(Modelo().Visao(), TnVisaoScheduler::Dia);
  EXPECT_EQ(Sch()->DateNavigator()->Linhas(), 1);
  EXPECT_EQ(Sch()->DateNavigator()->Colunas(), 1);
  EXPECT_EQ(Modelo().EscalaTempo(), 30);
  Form.reset();

  // Closing writes the view of each item of the view menu, and the rest.
  const struct {
    int Tag;
    const char *Escrito;
    int Dias;
  } casos[] = {{0, "0", 1}, {1, "1", 1}, {2, "2", 31}, {3, "3", 7}};
  for (const auto &c : casos) {
    SCOPED_TRACE(c.Tag);
    Abrir();
    Form->PopupMenu()->actions().at(c.Tag)->trigger();
    EXPECT_TRUE(Form->PopupMenu()->actions().at(c.Tag)->isChecked());
    // The work week shows the week of the day (the month mode of the case
    // before opened the form).
    EXPECT_EQ(c.Tag == 3 ? static_cast<int>(Modelo().DiasVisiveis().size()) : Modelo().QuantidadeDiasSelecionados(),
              c.Dias);
    // The navigator is set to 1 x 2 before closing, so reading 1 and 2 back shows that closing
    // writes the navigator and not its defaults.
    Sch()->DateNavigator()->DefinirLinhasColunas(1, 2);
    // close() must succeed for the settings to be written; the form is then destroyed before the
    // file is read.
    ASSERT_TRUE(Form->close());
    Form.reset();
    EXPECT_EQ(Ini(QStringLiteral("TipoVisualizacao")), QString::fromLatin1(c.Escrito));
    EXPECT_EQ(Ini(QStringLiteral("LinhaMeses")), QStringLiteral("1"));
    EXPECT_EQ(Ini(QStringLiteral("ColunaMeses")), QStringLiteral("2"));
    EXPECT_EQ(Ini(QStringLiteral("EscalaTempo")), QStringLiteral("30"));
  }

  // A section of 2 / 2 / 3 / 15: month mode, 2 x 3 months, 15 minutes.
  {
    QSettings s(QDir(FPasta.path()).filePath(QStringLiteral("nKivCfg.ini")), QSettings::IniFormat);
    s.beginGroup(QStringLiteral("nKivFMAgendaUsuario_3"));
    s.setValue(QStringLiteral("TipoVisualizacao"), 2);
    s.setValue(QStringLiteral("LinhaMeses"), 2);
    s.setValue(QStringLiteral("ColunaMeses"), 3);
    s.setValue(QStringLiteral("EscalaTempo"), 15);
  }
  Abrir();
  // A stored 2 opens the Semanas view with 31 selected days, and the third menu item is checked.
  EXPECT_EQ(Modelo().Visao(), TnVisaoScheduler::Semanas);
  EXPECT_EQ(Modelo().QuantidadeDiasSelecionados(), 31);
  EXPECT_TRUE(Form->PopupMenu()->actions().at(2)->isChecked());
  EXPECT_EQ(Sch()->DateNavigator()->Linhas(), 2);
  EXPECT_EQ(Sch()->DateNavigator()->Colunas(), 3);
  EXPECT_EQ(Modelo().EscalaTempo(), 15);
  Form.reset();

  // Another user's section is not this one's.
  nDMConexao().DefinirUsuario(4, QStringLiteral("U4"), true);
  Abrir();
  EXPECT_EQ(Modelo().Visao(), TnVisaoScheduler::Dia);
  EXPECT_EQ(Modelo().EscalaTempo(), 30);
}

// A file that cannot be read gives the defaults and is not written over.
TEST(INIModuloCfg, IlegivelDaOsPadroesENaoGrava) {
  QTemporaryDir pasta;
  ASSERT_TRUE(pasta.isValid());
  nDefinirPastaINIModuloCfg(pasta.path());
  // The guard resets the folder even when an ASSERT leaves the test early.
  const auto fim = qScopeGuard([] { nDefinirPastaINIModuloCfg(QString()); });
  {
    // The first object is destroyed before a new one reads the file, so the 12 comes from disk.
    auto ini = CriarINIModuloCfg(QStringLiteral("nTeste"));
    EXPECT_EQ(ini->Arquivo(), QDir(pasta.path()).filePath(QStringLiteral("nTeste.ini")));
    EXPECT_EQ(ini->LerInteiro(QStringLiteral("S"), QStringLiteral("A"), 7), 7);
    ini->GravarInteiro(QStringLiteral("S"), QStringLiteral("A"), 12);
    EXPECT_TRUE(ini->GravarINI());
  }
  EXPECT_EQ(CriarINIModuloCfg(QStringLiteral("nTeste"))->LerInteiro(QStringLiteral("S"), QStringLiteral("A"), 7), 12);
  // Not a whole number: the default.
  QFile(QDir(pasta.path()).filePath(QStringLiteral("nTeste.ini"))).open(QIODevice::Append);
  {
    // "doze" is stored under S/B, a value LerInteiro cannot read as a whole number, so the default
    // 3 is returned.
    QSettings s(QDir(pasta.path()).filePath(QStringLiteral("nTeste.ini")), QSettings::IniFormat);
    s.setValue(QStringLiteral("S/B"), QStringLiteral("doze"));
  }
  EXPECT_EQ(CriarINIModuloCfg(QStringLiteral("nTeste"))->LerInteiro(QStringLiteral("S"), QStringLiteral("B"), 3), 3);
  // A folder where the file should be: nothing read, nothing written.
  ASSERT_TRUE(QDir(pasta.path()).mkdir(QStringLiteral("nPasta.ini")));
  auto ini = CriarINIModuloCfg(QStringLiteral("nPasta"));
  EXPECT_EQ(ini->LerInteiro(QStringLiteral("S"), QStringLiteral("A"), 5), 5);
  ini->GravarInteiro(QStringLiteral("S"), QStringLiteral("A"), 1);
  EXPECT_FALSE(ini->GravarINI());
  EXPECT_TRUE(QFileInfo(QDir(pasta.path()).filePath(QStringLiteral("nPasta.ini"))).isDir());
  // A name is a file of the folder, never a path.
  EXPECT_EQ(CriarINIModuloCfg(QStringLiteral("../fora"))->Arquivo(), QDir(pasta.path()).filePath(QStringLiteral("fora.ini")));
  nDMConexao().DefinirUsuario(3, QStringLiteral("ANA"), false);
  // The section is the form name, an underscore and the user code, so nFrm for user 3 gives
  // nFrm_3.
  EXPECT_EQ(PegarSectionUsuario(QStringLiteral("nFrm")), QStringLiteral("nFrm_3"));
  // The user is reset to code 0, so a later test does not start with user 3 set.
  nDMConexao().DefinirUsuario(0, QString(), false);
}

// ---------------------------------------------------------------- rights and rules

TEST_P(AgendaForm, DireitoDeAgendarParaOutroUsuario) {
  // The only row; since every editor returns 0 and nothing else saves, the snapshot at the end
  // still holds just this row.
  Gravar({.Orig = 3, .Seq = 1, .Dest = 7, .Inicio = dh(TER, 10), .Fim = dh(TER, 11)});
  Abrir();
  // Set after Abrir, so opening the form is not affected and only the scheduling checks see it.
  NaoAdministrador();
  const QString recusa = QStringLiteral("Não tem direito de agendar um compromisso para outro usuário");
  // Destino is the destination user, empty or the user's own code ("3") or another user ("7").
  // Only "7" without the right is refused.
  struct TnCaso {
    const char *Destino;
    bool Direito;
    bool Abre;
  } casos[] = {{"7", false, false}, {"7", true, true}, {"", false, true}, {"3", false, true}};
  for (const TnCaso &c : casos) {
    SCOPED_TRACE(std::string(c.Destino) + (c.Direito ? " com direito" : " sem direito"));
    // Both globals are set before each refresh. The action refresh and then the data set refresh
    // make the form read list mode 2 and the case's destination.
    nKivDefinirGlobalAgenda(gListarCompromisso, QStringLiteral("2"));
    nKivDefinirGlobalAgenda(gCodigoUsuarioDest, QString::fromLatin1(c.Destino));
    if (c.Direito)
      nDMDireitoUsuario().ConcederDireito(3, actDireitoAgendaCompromisso());
    else
      nDMDireitoUsuario().RevogarDireito(3, actDireitoAgendaCompromisso());
    Form->actDataSetRefreshExecute();
    Form->DataSet()->Refresh();
    Dia(TER);
    TnRespostasRoteiro respostas;
    Exibidos.clear();
    // F3, the register's insert, a double click on an empty slot, a right
    // click.
    Form->FindAction(QStringLiteral("actNewEvent"))->trigger();
    Form->FindAction(QStringLiteral("actDataSetInsert"))->trigger();
    QTest::mouseDClick(Sch()->Area(), Qt::LeftButton, {}, Slot(TER, 14));
    QMenu *menu = MenuEm(Slot(TER, 15));
    const int editores = static_cast<int>(Exibidos.count(QStringLiteral("TncxSchedulerEventEditor")));
    if (c.Abre) {
      EXPECT_EQ(editores, 3) << Exibidos.join(' ').toStdString();
      EXPECT_TRUE(menu);
      EXPECT_FALSE(Textos(respostas).contains(recusa));
    } else {
      EXPECT_EQ(editores, 0) << Exibidos.join(' ').toStdString();
      EXPECT_FALSE(menu);
      EXPECT_EQ(Textos(respostas), QStringList(4, recusa));
    }
    // The menu is closed before the next case, so MenuEm there finds its own popup.
    if (menu)
      menu->close();
  }
  EXPECT_EQ(Linhas(), QStringList{QStringLiteral("3/1>7 15/12 10:00")});
}

TEST_P(AgendaForm, SoCriadorOuDestinoAlteraEExclui) {
  // Created by 5 for 7, and by 3 for 7, in the agenda of user 7.
  Gravar({.Orig = 5, .Seq = 1, .Dest = 7, .Inicio = dh(TER, 10), .Fim = dh(TER, 11)});
  Gravar({.Orig = 3, .Seq = 2, .Dest = 7, .Inicio = dh(TER, 14), .Fim = dh(TER, 15)});
  nKivDefinirGlobalAgenda(gListarCompromisso, QStringLiteral("1"));
  nKivDefinirGlobalAgenda(gCodigoUsuarioDest, QStringLiteral("7"));
  Abrir();
  Dia(TER);
  const QStringList antes = Linhas();
  {
    TnRespostasRoteiro respostas;
    // The first small move of 6 pixels starts the drag, then the mouse moves to 12:00. The refusal
    // leaves both the row and the shown appointment at 10:00.
    QTest::mousePress(Sch()->Area(), Qt::LeftButton, {}, Centro(1));
    QTest::mouseMove(Sch()->Area(), Centro(1) + QPoint(0, 6));
    QTest::mouseMove(Sch()->Area(), Slot(TER, 12));
    QTest::mouseRelease(Sch()->Area(), Qt::LeftButton, {}, Slot(TER, 12));
    EXPECT_EQ(Textos(respostas),
              QStringList{QStringLiteral("Não é permitido alterar um compromisso agendado por outro usuário")});
    EXPECT_EQ(Linhas(), antes);
    EXPECT_EQ(Evento(1).Inicio, utc(TER, 10));
  }
  {
    TnRespostasRoteiro respostas;
    // "Sim" answers the deletion question, so the refusal is the second text and the row stays.
    respostas.Responder(QStringLiteral("Sim"));
    Modelo().SelecionarEvento(Evento(1));
    Form->FindAction(QStringLiteral("actDataSetDelete"))->trigger();
    EXPECT_EQ(Textos(respostas).size(), 2);
    EXPECT_EQ(Textos(respostas).value(1),
              QStringLiteral("Não é permitido excluir um compromisso agendado por outro usuário"));
    EXPECT_EQ(Linhas(), antes);
  }
  // Its creator moves and deletes his own (the scheduler's question, not
  // the register form's).
  {
    TnRespostasRoteiro respostas;
    // MoverEvento moves row 2 directly to 16:00–17:00, and the snapshot shows it written.
    ASSERT_TRUE(Sch()->MoverEvento(Evento(2), utc(TER, 16), utc(TER, 17)));
    EXPECT_TRUE(Linhas().contains(QStringLiteral("3/2>7 15/12 16:00")));
    respostas.Responder(QStringLiteral("Sim"));
    Modelo().SelecionarEvento(Evento(2));
    Form->FindAction(QStringLiteral("actDataSetDelete"))->trigger();
    // Only one question is asked for the creator's own row, and afterwards only user 5's row
    // remains.
    EXPECT_EQ(Textos(respostas), QStringList{QStringLiteral("Excluir o compromisso \"Compromisso 2\"?")});
    EXPECT_EQ(Linhas(), QStringList{QStringLiteral("5/1>7 15/12 10:00")});
  }
}

TEST_P(AgendaForm, ConflitoDoUsuarioDestino) {
  // Row 1 is open from 10:00 to 11:00, and row 2 is concluded from 13:00 to 14:00; both belong to
  // user 5.
  Gravar({.Orig = 5, .Seq = 1, .Dest = 5, .Inicio = dh(TER, 10), .Fim = dh(TER, 11)});
  Gravar({.Orig = 5, .Seq = 2, .Dest = 5, .Inicio = dh(TER, 13), .Fim = dh(TER, 14), .Concluida = QStringLiteral("1")});
  // The agenda of user 5.
  nKivDefinirGlobalAgenda(gListarCompromisso, QStringLiteral("1"));
  nKivDefinirGlobalAgenda(gCodigoUsuarioDest, QStringLiteral("5"));
  Abrir();
  TnSchedulerDBStorage *storage = Form->cxSchedulerDBStorage();
  const QStringList antes = Linhas();
  // Builds an unsaved appointment through the storage on TER for destination 5; the caller chooses
  // the times.
  auto novo = [&](int h1, int m1, int h2) {
    TnSchedulerEvent e = storage->CreateEvent();
    e.Titulo = QStringLiteral("Visita");
    e.Inicio = utc(TER, h1, m1);
    e.Fim = utc(TER, h2);
    e.DefinirCampo(QStringLiteral("CODIGOUSUARIODEST"), 5);
    return e;
  };
  // The question names the destination user by the full name set in SetUp.
  const QString pergunta =
      QStringLiteral("O usuário Maria Souza já tem compromissos agendados neste mesmo período! Confirma o compromisso?");
  {
    // One minute over the open one: asked; "Cancelar" writes nothing and
    // forgets the further users typed for this save.
    TnRespostasRoteiro respostas;
    respostas.Responder(QStringLiteral("Cancelar"));
    // The extra destination "9" is set before the save. It is read back as empty after the cancel,
    // which shows that the cancel clears it.
    nKivDefinirGlobalAgenda(gInclusionCodigoUsuarioDest, QStringLiteral("9"));
    // 10:59–12:00 overlaps the open 10:00–11:00 row by one minute, which is enough for the
    // question.
    TnSchedulerEvent e = novo(10, 59, 12);
    EXPECT_FALSE(storage->PostEvent(e));
    EXPECT_EQ(Textos(respostas), QStringList{pergunta});
    EXPECT_EQ(Linhas(), antes);
    EXPECT_EQ(nKivGlobalAgenda(gInclusionCodigoUsuarioDest), QString());
  }
  {
    // Touching it, or over a concluded one: nothing asked (an unexpected
    // question would raise).
    TnRespostasRoteiro respostas;
    // 11:00 starts exactly where the open row ends, so the ranges only touch. 13:00–14:00 overlaps
    // only the concluded row. Both are saved without a question and add two rows.
    TnSchedulerEvent e = novo(11, 0, 12);
    EXPECT_TRUE(storage->PostEvent(e));
    TnSchedulerEvent f = novo(13, 0, 14);
    EXPECT_TRUE(storage->PostEvent(f));
    EXPECT_TRUE(Textos(respostas).isEmpty());
    EXPECT_EQ(Linhas().size(), antes.size() + 2);
  }
  {
    // A change of the one just written over the open one is asked too;
    // "OK" keeps it.
    TnRespostasRoteiro respostas;
    respostas.Responder(QStringLiteral("OK"));
    // The appointment saved at 11:00 is looked up again by title and start; if it is missing, the
    // failure message lists every stored event.
    TnSchedulerEvent e;
    for (const TnSchedulerEvent &v : storage->Eventos())
      if (v.Titulo == QLatin1String("Visita") && v.Inicio == utc(TER, 11))
        e = v;
    ASSERT_TRUE(e.Id.isValid()) << [&] {
      QStringList t;
      for (const TnSchedulerEvent &v : storage->Eventos())
        t << v.Titulo + QLatin1Char(' ') + v.Inicio.toString(Qt::ISODate);
      return t.join(QStringLiteral("; ")).toStdString();
    }();
    // Moving its start to 10:30 makes 10:30–12:00, which overlaps 10:00–11:00. "OK" confirms, and
    // exactly one row starts at 10:30, looked up with dh because that is a database value.
    e.Inicio = utc(TER, 10, 30);
    EXPECT_TRUE(storage->PostEvent(e));
    EXPECT_EQ(Textos(respostas), QStringList{pergunta});
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from AGENDAUSUARIO where DATAHORAINICIO = :d"), {dh(TER, 10, 30)}).toInt(), 1);
  }
  {
    // Moving one that overlaps only where it was: its own row is not a
    // conflict, nothing asked.
    TnRespostasRoteiro respostas;
    TnSchedulerEvent e;
    for (const TnSchedulerEvent &v : storage->Eventos())
      if (v.Titulo == QLatin1String("Visita") && v.Inicio == utc(TER, 13))
        e = v;
    ASSERT_TRUE(e.Id.isValid());
    // 13:30–14:30 overlaps its own old range and the concluded row. Neither raises the question.
    e.Inicio = utc(TER, 13, 30);
    e.Fim = utc(TER, 14, 30);
    EXPECT_TRUE(storage->PostEvent(e));
    EXPECT_TRUE(Textos(respostas).isEmpty());
  }
}

// ---------------------------------------------------------------- users of the appointment and event menu

TEST_P(AgendaForm, UsuariosDoCompromissoSelecionado) {
  // The four rows share one group key made from creator 3 and sequence 1, with destinations 3, 5,
  // 9 and 42. Row 7 is outside the group.
  const QString g = TnKivDMAgendaUsuario::ChaveGrupo(3, 1);
  int seq = 1;
  for (int dest : {3, 5, 9, 42})
    Gravar({.Orig = 3, .Seq = seq++, .Dest = dest, .Inicio = dh(TER, 10), .Fim = dh(TER, 11), .Multipla = g});
  Gravar({.Orig = 5, .Seq = 7, .Dest = 3, .Inicio = dh(TER, 14), .Fim = dh(TER, 15)});
  Abrir();
  Dia(TER);
  // Selecting a grouped appointment lists every destination of the group as a four-digit code and
  // a short name. Selecting row 7 lists only its destination 3, and clicking the empty 18:00 slot
  // clears the list.
  QTest::mouseClick(Sch()->Area(), Qt::LeftButton, {}, Centro(1));
  EXPECT_EQ(ListaUsuarios(), (QStringList{QStringLiteral("0003 - ANA"), QStringLiteral("0005 - MARIA"),
                                          QStringLiteral("0009 - JOSE"), QStringLiteral("0042 - ADMINISTRADOR")}));
  QTest::mouseClick(Sch()->Area(), Qt::LeftButton, {}, Centro(7));
  EXPECT_EQ(ListaUsuarios(), QStringList{QStringLiteral("0003 - ANA")});
  QTest::mouseClick(Sch()->Area(), Qt::LeftButton, {}, Slot(TER, 18));
  EXPECT_TRUE(ListaUsuarios().isEmpty());
  // Refresh leaves nothing selected.
  QTest::mouseClick(Sch()->Area(), Qt::LeftButton, {}, Centro(7));
  ASSERT_EQ(Modelo().QuantidadeEventosSelecionados(), 1);
  Form->FindAction(QStringLiteral("actDataSetRefresh"))->trigger();
  EXPECT_EQ(Modelo().QuantidadeEventosSelecionados(), 0);
}

TEST_P(AgendaForm, MenuDoCompromissoMarcaConcluido) {
  Gravar({.Seq = 1, .Inicio = dh(TER, 9), .Fim = dh(TER, 10), .Concluida = QStringLiteral("1")});
  Gravar({.Seq = 2, .Inicio = dh(TER, 14), .Fim = dh(TER, 15)});
  // A weekly series of Mondays, concluded, from 07/12.
  Gravar({.Seq = 3, .Inicio = dh(SEG.addDays(-7), 11), .Fim = dh(SEG.addDays(-7), 12),
          .Concluida = QStringLiteral("1"), .Tipo = 1, .Info = QStringLiteral("R1|W|1|1000000|0|0|0|N")});
  Abrir();
  const struct {
    QDate Dia;
    int Seq;
    bool Concluido;
  } casos[] = {{TER, 1, true}, {TER, 2, false}, {SEG, 3, true}};
  for (const auto &c : casos) {
    SCOPED_TRACE(c.Seq);
    Dia(c.Dia);
    QTest::mouseClick(Sch()->Area(), Qt::LeftButton, {}, Centro(c.Seq));
    if (c.Dia == SEG)
      EXPECT_EQ(Evento(c.Seq).Tipo, nteOcorrencia);
    QMenu *menu = MenuEm(Centro(c.Seq));
    ASSERT_TRUE(menu);
    const QStringList itens = Itens(menu);
    EXPECT_EQ(itens.mid(itens.size() - 2),
              (QStringList{QStringLiteral("-"), c.Concluido ? QStringLiteral("Concluído[x]") : QStringLiteral("Concluído")}));
    // A concluded appointment offers no label.
    EXPECT_EQ(Sch()->EventMenu()->ItemMarcador()->isVisible(), !c.Concluido);
    // With product 0, set in SetUp, the menu has no "Contato Pessoa" item.
    EXPECT_FALSE(itens.contains(QStringLiteral("Contato Pessoa")));
    menu->close();
  }
}

TEST_P(AgendaForm, ContatoPessoaNaVariante2) {
  // Product 2 is what adds "Contato Pessoa" to the menu, as the item list checked below shows.
  DefinirProduto(2);
  // Person 10 has two contacts and person 11 one. Row 1 is linked to person 10 by a direct update
  // after it is written.
  for (const auto &[pessoa, seq, nome] : {std::tuple{10, 1, "Carla"}, std::tuple{10, 2, "Paulo"},
                                          std::tuple{11, 1, "Rita"}})
    Con().Executar(QStringLiteral("insert into PESSOACONTATO (CODIGOPESSOAFIN, SEQCONTATO, NOMECONTATO) values (:p, :s, :n)"),
                   QVariantList{pessoa, seq, QString::fromLatin1(nome)});
  Gravar({.Seq = 1, .Inicio = dh(TER, 9), .Fim = dh(TER, 10)});
  Con().Executar(QStringLiteral("update AGENDAUSUARIO set CODIGOPESSOAFIN = 10 where SEQAGENDA = 1"));
  Abrir();
  Dia(TER);
  QTest::mouseClick(Sch()->Area(), Qt::LeftButton, {}, Centro(1));
  QMenu *menu = MenuEm(Centro(1));
  ASSERT_TRUE(menu);
  EXPECT_EQ(Itens(menu).mid(Itens(menu).size() - 4),
            (QStringList{QStringLiteral("-"), QStringLiteral("Concluído"), QStringLiteral("-"),
                         QStringLiteral("Contato Pessoa")}));
  QStringList nomes;
  QPointer<TnDMClientDataSet> consulta;
  // The shown grid must carry a default filter. Its consultation is kept in a QPointer and its
  // contact names are read. Returning 0 closes it without a choice.
  Exibir = [&](QWidget *form) {
    auto *grade = qobject_cast<TnFrmConGrid *>(form);
    EXPECT_TRUE(grade);
    if (!grade)
      return 0;
    EXPECT_TRUE(grade->TemFiltroPadrao());
    consulta = grade->DMCad();
    TnClientDataSet *ds = grade->DataSet();
    for (ds->First(); !ds->Eof(); ds->Next())
      nomes << ds->FieldByName(QStringLiteral("NOMECONTATO"))->AsString();
    return 0;
  };
  TnRespostasRoteiro respostas;
  for (QAction *a : menu->actions())
    if (a->text() == QLatin1String("Contato Pessoa"))
      a->trigger();
  menu->close();
  EXPECT_EQ(Exibidos, QStringList{QStringLiteral("TnFrmConGrid")});
  // Only person 10's two contacts are listed, so the grid was filtered by the appointment's
  // person. The null QPointer shows the consultation was destroyed after the grid closed.
  EXPECT_EQ(nomes, (QStringList{QStringLiteral("Carla"), QStringLiteral("Paulo")}));
  EXPECT_FALSE(consulta);
  EXPECT_TRUE(Textos(respostas).isEmpty());
}

// The default filter of a consultation grid and its way back.
TEST_P(AgendaForm, FiltroPadraoDaConsulta) {
  for (const auto &[pessoa, seq] : {std::pair{10, 1}, std::pair{10, 2}, std::pair{11, 1}})
    Con().Executar(QStringLiteral("insert into PESSOACONTATO (CODIGOPESSOAFIN, SEQCONTATO) values (:p, :s)"),
                   QVariantList{pessoa, seq});
  // With no filter the grid lists all three contacts, ordered by person.
  TnPtrForm<TnFrmConGrid> grade = nAbrirFormTeste<TnFrmConGrid>(QStringLiteral("TnVugDCPESSOACONTATO"));
  ASSERT_TRUE(grade);
  auto pessoas = [&] {
    QList<int> r;
    TnClientDataSet *ds = grade->DataSet();
    for (ds->First(); !ds->Eof(); ds->Next())
      r << ds->FieldByName(QStringLiteral("CODIGOPESSOAFIN"))->AsInteger();
    return r;
  };
  EXPECT_EQ(pessoas(), (QList<int>{10, 10, 11}));
  // Filtering on person 11 leaves one row. RetornarAoPadrao removes the filter and brings back all
  // three rows, and an unknown field name throws EnErro.
  grade->SetarFiltroPadrao(QStringLiteral("CODIGOPESSOAFIN"), 11);
  EXPECT_EQ(pessoas(), (QList<int>{11}));
  grade->RetornarAoPadrao();
  EXPECT_FALSE(grade->TemFiltroPadrao());
  EXPECT_EQ(pessoas(), (QList<int>{10, 10, 11}));
  EXPECT_THROW(grade->SetarFiltroPadrao(QStringLiteral("NAOEXISTE"), 1), EnErro);
}

// ---------------------------------------------------------------- period and user selection

TEST_P(AgendaForm, PeriodoDoNavegador) {
  // Both rows are far from the month first shown, so none of them is read on opening.
  Gravar({.Seq = 1, .Inicio = dh(QDate(2025, 3, 10), 9), .Fim = dh(QDate(2025, 3, 10), 10)});
  Gravar({.Seq = 2, .Inicio = dh(QDate(2025, 5, 12), 9), .Fim = dh(QDate(2025, 5, 12), 10)});
  Abrir();
  // Shown today: December 2026, from Monday 30/11 to Sunday 10/01.
  EXPECT_EQ(Form->UltimaDataInicial(), QDate(2026, 11, 30));
  EXPECT_EQ(Form->UltimaDataFinal(), QDate(2027, 1, 11));
  EXPECT_EQ(Form->DataSet()->RecordCount(), 0);
  // With March first, the Monday before is the 24th of February, and 42 days later is the 7th of
  // April. FormActivate rereads, and both query parameters hold those days at midnight.
  Sch()->DateNavigator()->DefinirPrimeiroMes(QDate(2025, 3, 1));
  Form->FormActivate();
  EXPECT_EQ(Form->UltimaDataInicial(), QDate(2025, 2, 24));
  EXPECT_EQ(Form->UltimaDataFinal(), QDate(2025, 4, 7));
  TnParams &p = Form->DataSet()->Params();
  EXPECT_EQ(p.ParamByName(QStringLiteral("PeriodoKivInicial")).Value().toDateTime(), dh(QDate(2025, 2, 24), 0));
  EXPECT_EQ(p.ParamByName(QStringLiteral("PeriodoKivFinal")).Value().toDateTime(), dh(QDate(2025, 4, 7), 0));
  auto seqs = [&] {
    QList<int> r;
    for (const TnSchedulerEvent &e : Form->cxSchedulerDBStorage()->Eventos())
      r << e.Id.toInt();
    return r;
  };
  // Only row 1 falls in the March range.
  EXPECT_EQ(seqs(), QList<int>{1});
  // Moving the navigator to May reads May's appointments.
  Sch()->DateNavigator()->DefinirPrimeiroMes(QDate(2025, 5, 1));
  EXPECT_EQ(Form->UltimaDataInicial(), QDate(2025, 4, 28));
  EXPECT_EQ(seqs(), QList<int>{2});
}

TEST_P(AgendaForm, SelecaoDeUsuario) {
  // Rows 1 and 2 are for user 7, made by users 3 and 5; row 3 is user 3's own. The opening lists
  // only row 3.
  Gravar({.Orig = 3, .Seq = 1, .Dest = 7, .Inicio = dh(TER, 9), .Fim = dh(TER, 10)});
  Gravar({.Orig = 5, .Seq = 2, .Dest = 7, .Inicio = dh(TER, 11), .Fim = dh(TER, 12)});
  Gravar({.Orig = 3, .Seq = 3, .Dest = 3, .Inicio = dh(TER, 13), .Fim = dh(TER, 14)});
  Abrir();
  NaoAdministrador();
  auto seqs = [&] {
    QList<int> r;
    for (const TnSchedulerEvent &e : Form->cxSchedulerDBStorage()->Eventos())
      r << e.Id.toInt();
    return r;
  };
  EXPECT_EQ(seqs(), QList<int>{3});
  {
    TnRespostasRoteiro respostas;
    // Without this right, user selection shows a message and opens no form, so Exibidos stays
    // empty.
    nDMDireitoUsuario().RevogarDireito(3, QStringLiteral("actTnKivDPUsuario"));
    Form->FindAction(QStringLiteral("ActCfgUsuario"))->trigger();
    EXPECT_EQ(Textos(respostas),
              QStringList{QStringLiteral("Não tem direito de visualizar compromissos de outros usuários.")});
    EXPECT_TRUE(Exibidos.isEmpty());
  }
  nDMDireitoUsuario().ConcederDireito(3, QStringLiteral("actTnKivDPUsuario"));
  QPointer<TnDMPowerParam> processo;
  // The shown parameter form gets list mode 2 and destination 7, runs its process and returns 1.
  // Its data module is kept in a QPointer to check that it is destroyed afterwards.
  Exibir = [&](QWidget *form) {
    auto *f = qobject_cast<TnFrmPowerParam *>(form);
    EXPECT_TRUE(f);
    if (!f)
      return 0;
    processo = f->DM();
    TnpqPowerParam *p = processo->npqPowerParam();
    EXPECT_TRUE(p->Param(QStringLiteral("pListar"))->Habilitado());
    p->Param(QStringLiteral("pListar"))->SetAsString(QStringLiteral("2"));
    p->Param(QStringLiteral("pUsuarioDest"))->SetAsString(QStringLiteral("7"));
    processo->ExecutarProcesso();
    return 1;
  };
  // An item is added beforehand, so an empty list afterwards shows that the selection cleared it.
  Form->nListBox()->addItem(QStringLiteral("0003 - ANA"));
  Form->FindAction(QStringLiteral("ActCfgUsuario"))->trigger();
  EXPECT_EQ(Exibidos, QStringList{QStringLiteral("TnFrmPowerParam")});
  // Mode 2 with destination 7 lists row 1, the one user 3 made for user 7, and not row 2, made by
  // user 5. The global pUsuarioOrig is left at "3".
  EXPECT_EQ(seqs(), QList<int>{1});
  EXPECT_EQ(Form->nListBox()->count(), 0);
  EXPECT_FALSE(processo);
  EXPECT_EQ(nKivGlobalAgenda(QStringLiteral("pUsuarioOrig")), QStringLiteral("3"));
}

// Instantiates every TEST_P of this fixture for each database this macro gives.
KIV_TESTE_BANCOS(AgendaForm);

} // namespace

} // namespace test_agenda_form
