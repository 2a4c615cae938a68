// The agenda's appointment editor on SQLite and PostgreSQL, offscreen, user 3
// logged in (not an administrator, with the right to schedule for others
// unless a test says otherwise): opened from the agenda form, shown by a
// test shower, questions answered by script, the table read after OK.
#include "nDMClientDataSet_U.h"
#include "nDMConexao_U.h"
#include "nDMDireitoUsuario_U.h"
#include "nAgendaAvisos_U.h"
#include "nCriarDM_U.h"
#include "nDataSet_U.h"
#include "nDialogos_U.h"
#include "nField_U.h"
#include "nFormModal_U.h"
#include "nFraControle_U.h"
#include "nFrmConsulta_U.h"
#include "nFrmMenuKorvane_U.h"
#include "nINIModuloCfg_U.h"
#include "nKivAgendaComum_U.h"
#include "nKivDMAgendaUsuario_U.h"
#include "nKivFMAgendaUsuario_U.h"
#include "nModulo_U.h"
#include "nPacotes_U.h"
#include "nQuery_U.h"
#include "nScheduler_U.h"
#include "nSchedulerDBStorage_U.h"
#include "nSchedulerLabels_U.h"
#include "nSchedulerRecurrenceDialog_U.h"
#include "nSchedulerViewModel_U.h"
#include "nTesteAgenda.h"
#include "nTesteDM.h"
#include "nTesteEscritorio.h"
#include "nTesteModal.h"
#include "nTimer_U.h"
#include "nTnControle_U.h"
#include "ncxSchedulerEventEditor_U.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTableView>
#include <QTest>

// This file's names, apart from those of the other test files built with it.
namespace test_agenda_editor {

namespace {

// Every new appointment from Novo and Executar falls on this date, from 10:00 to 11:00, so the
// rows they write can be compared with fixed values.
const QDate TER(2026, 12, 15);

// Builds a whole-hour time on the given day, used for the start and end of rows seeded straight
// into the table. The result has no time spec, so it is local time, while Novo and Executar build
// UTC times.
QDateTime dh(const QDate &dia, int hora) { return QDateTime(dia, QTime(hora, 0)); }

// Fixture for the editor tests. SetUp seeds users 3 to 9, logs in 3 with the scheduling right and
// installs a modal shower that drives each shown editor or recurrence dialog through Passo or
// PassoRecorrencia. TearDown undoes these settings.
class AgendaEditor : public TnTesteEscritorio {
protected:
  AgendaEditor() : TnTesteEscritorio(3, QStringLiteral("ANA")) {}

  // Stops early when the base SetUp skipped the test or failed fatally, so nothing below runs
  // without a prepared connection.
  void SetUp() override {
    TnTesteEscritorio::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    // The module INI folder is pointed at this temporary directory, so settings written by the
    // form stay out of any real folder; TearDown points it back to an empty path.
    ASSERT_TRUE(FPasta.isValid());
    nDefinirPastaINIModuloCfg(FPasta.path());
    DefinirProduto(0);
    nSchedulerLabels().Restaurar();
    // Names are indexed by u - 3, so 3 is ANA, 5 is MARIA and 7 is JOSE.
    // NomeDoUsuarioEAdministrador relies on 5 mapping to MARIA.
    const QStringList nomes = {"ANA", "U4", "MARIA", "U6", "JOSE", "U8", "U9"};
    for (int u = 3; u <= 9; ++u)
      Con().Executar(QStringLiteral("insert into USUARIO (CODIGOUSUARIO, NOMEUSUARIO) values (:c, :u)"),
                     QVariantList{u, nomes[u - 3]});
    // Agenda globals such as gInclusionCodigoUsuarioDest are cleared on entry and on exit, so a
    // value left by one test never reaches the next.
    nLimparGlobaisAgenda();
    nDMConexao().DefinirUsuario(3, QStringLiteral("ANA"), false);
    // The right to schedule for others is on by default; UsuariosSoComDireitoEForaDeGrupo revokes
    // it to see the users control disabled.
    nDMDireitoUsuario().ConcederDireito(3, actDireitoAgendaCompromisso());
    // Each shown form's class name goes to Exibidos. A recurrence dialog goes to PassoRecorrencia
    // and an editor goes to Passo; any other form, or one with no step set, is left alone. Every
    // branch returns 0, so outcomes are read from the editor's own result or from what was saved.
    FExibidorAnterior = nDefinirExibidorModal([this](QWidget *form) {
      Exibidos << QString::fromLatin1(form->metaObject()->className());
      // The dialog is tested before the editor. With PassoRecorrencia unset, a recurrence dialog
      // falls through to the editor cast, fails it and returns 0 untouched.
      if (auto *d = qobject_cast<TnSchedulerRecurrenceDialog *>(form); d && PassoRecorrencia) {
        PassoRecorrencia(*d);
        return 0;
      }
      auto *ed = qobject_cast<TncxSchedulerEventEditor *>(form);
      if (!ed || !Passo)
        return 0;
      Passo(*ed);
      return 0;
    });
  }
  // The form is destroyed first, then SetUp's settings are undone, and the shower saved in
  // FExibidorAnterior is put back.
  void TearDown() override {
    Form.reset();
    nDefinirExibidorModal(FExibidorAnterior);
    nLimparGlobaisAgenda();
    nSchedulerLabels().Restaurar();
    DefinirProduto(0);
    nDefinirPastaINIModuloCfg(QString());
    TnTesteEscritorio::TearDown();
  }

  // Opens the agenda form through its data module's name, then shows it at a fixed size and waits
  // until it is exposed. Its ASSERTs only leave Abrir, so callers that must stop on failure wrap
  // it in ASSERT_NO_FATAL_FAILURE.
  void Abrir() {
    Form = nAbrirFormTeste<TnKivFMAgendaUsuario>(QStringLiteral("TnKivDMAgendaUsuario"));
    ASSERT_TRUE(Form);
    Form->resize(1200, 800);
    Form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
  }
  // Dereferences Form, so it is only valid between Abrir and the next Form.reset().
  TnSchedulerDBStorage &Storage() const { return *Form->cxSchedulerDBStorage(); }
  // A new appointment of Tuesday 10:00 to 11:00 in the editor, `passo` run
  // while it is shown; whether it was saved.
  bool Novo(std::function<void(TncxSchedulerEventEditor &)> passo,
            const std::function<void(TnSchedulerEventEditorForm &)> &preparar = {}) {
    // The event comes from the form's storage, so AbrirEditorEvento saves it into AGENDAUSUARIO
    // when the step confirms.
    TnSchedulerEvent e = Storage().CreateEvent();
    e.Titulo = QStringLiteral("Visita");
    e.Inicio = QDateTime(TER, QTime(10, 0), Qt::UTC);
    e.Fim = QDateTime(TER, QTime(11, 0), Qt::UTC);
    return Editar(e, std::move(passo), preparar);
  }
  // Passo is set only for this call and cleared afterwards, so a form shown later outside Editar
  // is not driven by a stale step.
  bool Editar(const TnSchedulerEvent &e, std::function<void(TncxSchedulerEventEditor &)> passo,
              const std::function<void(TnSchedulerEventEditorForm &)> &preparar = {}) {
    Passo = std::move(passo);
    // The returned flag is what the tests check to tell a confirmed editor from a cancelled or
    // refused one; `preparar` reaches the editor form before it is shown.
    const bool gravado = AbrirEditorEvento(Storage(), e, preparar);
    Passo = nullptr;
    return gravado;
  }
  // The editor run on a new appointment as AbrirEditorEvento runs it; its
  // modal result (0: none given, the editor left open by the step).
  int Executar(std::function<void(TncxSchedulerEventEditor &)> passo) {
    TnSchedulerEvent e = Storage().CreateEvent();
    e.Inicio = QDateTime(TER, QTime(10, 0), Qt::UTC);
    e.Fim = QDateTime(TER, QTime(11, 0), Qt::UTC);
    // The editor is a local object destroyed on return. Definir must come before Executar so the
    // editor has the storage and event to work on.
    TncxSchedulerEventEditor editor;
    editor.Definir(Storage(), e);
    Passo = std::move(passo);
    const int r = editor.Executar();
    Passo = nullptr;
    return r;
  }
  // Looks the event up by its Id read as an integer. When no event matches, it records a non-fatal
  // failure and returns a static empty event, so the test continues and fails on its own checks.
  const TnSchedulerEvent &Stored(int seq) const {
    for (const TnSchedulerEvent &e : Storage().Eventos())
      if (e.Id.toInt() == seq)
        return e;
    static TnSchedulerEvent nenhum;
    ADD_FAILURE() << "sem o compromisso " << seq;
    return nenhum;
  }
  // The free widget behind a control frame. Typing and reading the name label go through it, not
  // through the frame.
  static TnFraControleLivre *W(TnFraControle *c) { return nWidgetDoControle(c); }
  static void Usuarios(TncxSchedulerEventEditor &ed, const QString &texto) { W(ed.FraUsuario())->SetTexto(texto); }
  static QString NomeUsuario(TncxSchedulerEventEditor &ed) { return W(ed.FraUsuario())->NomeLink()->text(); }
  // Shown and active, so the focus can be looked at.
  static void Mostrar(QWidget &w) {
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  }
  // Destination users of the rows, in order.
  static QList<int> Destinos() {
    QList<int> r;
    TnResultadoSQL t = AbrirSQL(QStringLiteral("select CODIGOUSUARIODEST from AGENDAUSUARIO order by CODIGOUSUARIODEST"));
    for (t->First(); !t->Eof(); t->Next())
      r << t->Fields(0)->AsInteger();
    return r;
  }
  // Reads only the first row of the table and returns an empty list when there is none.
  // TeclasEnterECtrlEnter uses the empty list to prove that Enter saved nothing.
  static QVariantList Linha(const QString &colunas) {
    TnResultadoSQL t = AbrirSQL(QStringLiteral("select ") + colunas + QStringLiteral(" from AGENDAUSUARIO"));
    QVariantList r;
    if (t->IsEmpty())
      return r;
    for (int i = 0; i < t->FieldCount(); ++i)
      r << t->Fields(i)->Value();
    return r;
  }

  // QTemporaryDir removes the folder when the fixture is destroyed.
  QTemporaryDir FPasta;
  TnPtrForm<TnKivFMAgendaUsuario> Form;
  QStringList Exibidos;
  // Step run on each editor the shower receives, while it is open. It must close the editor, with
  // OK or Cancel, unless the test reads a 0 result from Executar.
  std::function<void(TncxSchedulerEventEditor &)> Passo;
  // Step run on the recurrence dialog. MudarRegra sets it and clears it again after the edit.
  std::function<void(TnSchedulerRecurrenceDialog &)> PassoRecorrencia;
  TnExibidorModal FExibidorAnterior;
};

// ---------------------------------------------------------------- destination users

TEST_P(AgendaEditor, UsuariosDestinoPrimeiroERestoComCopias) {
  Abrir();
  // Each case gives the typed text, the user expected on the main row, the rest left for the
  // copies, and the sorted destinations. For example, "3..7" makes 3 the main user and leaves
  // "4..7", giving rows 3 to 7; "9;3..7" keeps 9 first and leaves "3..7"; "3;" is just 3.
  const struct {
    const char *Texto;
    int Primeiro;
    const char *Resto;
    QList<int> Linhas;
  } casos[] = {{"3", 3, "", {3}},
               {"3;5;7", 3, "5;7", {3, 5, 7}},
               {"3..7", 3, "4..7", {3, 4, 5, 6, 7}},
               {"3..7;9", 3, "4..7;9", {3, 4, 5, 6, 7, 9}},
               {"9;3..7", 9, "3..7", {3, 4, 5, 6, 7, 9}},
               {"3;", 3, "", {3}}};
  for (const auto &c : casos) {
    SCOPED_TRACE(c.Texto);
    // The table is emptied and the form's data set refreshed, so each case sees only its own rows.
    Con().Executar(QStringLiteral("delete from AGENDAUSUARIO"));
    Form->DataSet()->Refresh();
    // Set to "?" so a step that never reaches these assignments is caught by the comparisons
    // below.
    QString global = QStringLiteral("?"), restoNoControle = QStringLiteral("?");
    // No answer is scripted, so any question the editor asks would be recorded and fail the
    // isEmpty check below.
    TnRespostasRoteiro respostas;
    EXPECT_TRUE(Novo([&](TncxSchedulerEventEditor &ed) {
      // What OK hands the register, looked at before the post consumes it.
      Usuarios(ed, QString::fromLatin1(c.Texto));
      // Pushes the controls into the event without posting. At this point the global already holds
      // the rest and the field CODIGOUSUARIODEST holds the first user.
      ed.UpdateEventValuesFromControls();
      global = nKivGlobalAgenda(gInclusionCodigoUsuarioDest);
      EXPECT_EQ(ed.Campo(QStringLiteral("CODIGOUSUARIODEST")).toInt(), c.Primeiro);
      // The text is typed again so OK starts from the full list; afterwards the control holds only
      // the rest, read into restoNoControle.
      Usuarios(ed, QString::fromLatin1(c.Texto));
      ed.btnOk->click();
      restoNoControle = ed.FraUsuario()->GetAsString();
    }));
    EXPECT_EQ(global, QString::fromLatin1(c.Resto));
    EXPECT_EQ(restoNoControle, QString::fromLatin1(c.Resto));
    EXPECT_EQ(Destinos(), c.Linhas);
    // The first user is the main row's destination (the first number); every
    // row was made by 3.
    EXPECT_EQ(AbrirSQL(QStringLiteral("select CODIGOUSUARIODEST from AGENDAUSUARIO order by SEQAGENDA"))
                  ->Fields(0)
                  ->AsInteger(),
              c.Primeiro);
    // Every row, main row or copy, must have 3, the logged-in user, as its origin.
    EXPECT_EQ(AbrirSQL(QStringLiteral("select count(*) from AGENDAUSUARIO where CODIGOUSUARIOORIG <> 3"))
                  ->Fields(0)
                  ->AsInteger(),
              0);
    EXPECT_TRUE(Textos(respostas).isEmpty()) << Textos(respostas).join('|').toStdString();
    // Once the editor is back, the rest is no longer in the global, so a later post cannot create
    // copies again.
    EXPECT_EQ(nKivGlobalAgenda(gInclusionCodigoUsuarioDest), QString());
  }
}

TEST_P(AgendaEditor, UsuariosInvalidosRecusadosSemGravarNada) {
  Abrir();
  const QString mensagem = QStringLiteral(
      "Informe o usuário destinatário: um código, uma lista (ex.: 5;7) ou uma faixa (ex.: 4..9).");
  // Texts tried: empty, blank, a range with a non-numeric start, a decimal, a list with a
  // non-numeric item, extra words, an empty list item and a range with no start.
  for (const char *texto : {"", "  ", "x..5", "3.5", "5;abc", "5 or 1=1", "5;;7", "..5"}) {
    SCOPED_TRACE(texto);
    TnRespostasRoteiro respostas;
    bool focoNosUsuarios = false;
    QString global, ficou;
    // OK gives the editor no result: it stays open.
    EXPECT_EQ(Executar([&](TncxSchedulerEventEditor &ed) {
                Mostrar(ed);
                Usuarios(ed, QString::fromLatin1(texto));
                // Focus is moved to the subject first, so the check after OK proves that OK put
                // focus back on the users editor.
                ed.teSubject->setFocus();
                // The global is preset to "Z" to show that a refused OK leaves it alone inside the
                // editor. The check after the editor returns expects it empty.
                nKivDefinirGlobalAgenda(gInclusionCodigoUsuarioDest, QStringLiteral("Z"));
                ed.btnOk->click();
                focoNosUsuarios = W(ed.FraUsuario())->Editor()->hasFocus();
                global = nKivGlobalAgenda(gInclusionCodigoUsuarioDest);
                ficou = ed.FraUsuario()->GetAsString();
              }),
              0);
    EXPECT_EQ(Textos(respostas), QStringList{mensagem});
    EXPECT_TRUE(focoNosUsuarios);
    EXPECT_EQ(global, QStringLiteral("Z"));
    // The control keeps what was typed, apart from surrounding spaces.
    EXPECT_EQ(ficou.trimmed(), QString::fromLatin1(texto).trimmed());
    EXPECT_TRUE(Destinos().isEmpty());
    // Back from the editor, no further user is left for a later post.
    EXPECT_EQ(nKivGlobalAgenda(gInclusionCodigoUsuarioDest), QString());
  }
}

TEST_P(AgendaEditor, DestinoProposto) {
  // Row 1, from 3 to 7, on Tuesday 8:00 to 9:00. Stored(1) finds it by that sequence.
  nGravarLinhaAgenda({.Orig = 3, .Seq = 1, .Dest = 7, .Inicio = dh(TER, 8), .Fim = dh(TER, 9)});
  // What 3 sent to 7.
  nKivDefinirGlobalAgenda(gListarCompromisso, QStringLiteral("2"));
  nKivDefinirGlobalAgenda(gCodigoUsuarioDest, QStringLiteral("7"));
  // The globals are set before the form opens. The proposed destination reads gCodigoUsuarioDest
  // when the editor opens, as the later changes between Novo calls show.
  Abrir();
  QString proposto;
  auto ler = [&](TncxSchedulerEventEditor &ed) { proposto = ed.FraUsuario()->GetAsString(); };
  // Its own destination.
  Editar(Stored(1), ler);
  EXPECT_EQ(proposto, QStringLiteral("7"));
  // A new one: the chosen agenda's user, else the logged-in user.
  nKivDefinirGlobalAgenda(gCodigoUsuarioDest, QStringLiteral("5"));
  Novo(ler);
  EXPECT_EQ(proposto, QStringLiteral("5"));
  nKivDefinirGlobalAgenda(gCodigoUsuarioDest, QString());
  Novo(ler);
  EXPECT_EQ(proposto, QStringLiteral("3"));
}

TEST_P(AgendaEditor, UsuariosSoComDireitoEForaDeGrupo) {
  // The row belongs to the group keyed by ChaveGrupo(3, 1). Editing a group member must disable
  // the users editor, while a new appointment keeps it enabled.
  nGravarLinhaAgenda({.Orig = 3, .Seq = 1, .Dest = 3, .Inicio = dh(TER, 8), .Fim = dh(TER, 9),
                      .Multipla = TnKivDMAgendaUsuario::ChaveGrupo(3, 1)});
  Abrir();
  bool habilitado = false;
  auto ler = [&](TncxSchedulerEventEditor &ed) { habilitado = W(ed.FraUsuario())->Editor()->isEnabled(); };
  Novo(ler);
  EXPECT_TRUE(habilitado);
  Editar(Stored(1), ler);
  EXPECT_FALSE(habilitado) << "membro de um grupo";
  nDMDireitoUsuario().RevogarDireito(3, actDireitoAgendaCompromisso());
  Novo(ler);
  EXPECT_FALSE(habilitado);
}

TEST_P(AgendaEditor, RecorrenciaSoComUmUsuario) {
  Abrir();
  Novo([](TncxSchedulerEventEditor &ed) {
    // Recurrence needs exactly one user. "5;", "5." and "5..6" disable the button, a plain "5"
    // enables it, and the last "5" shows it comes back on after a range.
    const struct {
      const char *Texto;
      bool Habilitado;
    } casos[] = {{"5;", false}, {"5", true}, {"5.", false}, {"5..6", false}, {"5", true}};
    for (const auto &c : casos) {
      Usuarios(ed, QString::fromLatin1(c.Texto));
      EXPECT_EQ(ed.btnRecurrence->isEnabled(), c.Habilitado) << c.Texto;
    }
  });
}

TEST_P(AgendaEditor, NomeDoUsuarioEAdministrador) {
  Abrir();
  Novo([](TncxSchedulerEventEditor &ed) {
    const struct {
      const char *Texto, *Nome;
    } casos[] = {{"5", "MARIA"}, {"99", "Valor não cadastrado"}, {"0", "ADMINISTRADOR"}, {"5;7", ""}, {"4..6", ""}};
    for (const auto &c : casos) {
      Usuarios(ed, QString::fromLatin1(c.Texto));
      EXPECT_EQ(NomeUsuario(ed), QString::fromUtf8(c.Nome)) << c.Texto;
    }
    // Also on leaving the control.
    Usuarios(ed, QStringLiteral("0"));
    // The label is forced to a wrong text, so only ControlExit recomputing the name can bring back
    // ADMINISTRADOR.
    W(ed.FraUsuario())->NomeLink()->setText(QStringLiteral("Valor não cadastrado"));
    ed.ControlExit();
    EXPECT_EQ(NomeUsuario(ed), QStringLiteral("ADMINISTRADOR"));
  });
}

// ---------------------------------------------------------------- conclusion, labels

TEST_P(AgendaEditor, ConcluirEACorDoCompromisso) {
  Abrir();
  EXPECT_TRUE(Novo([](TncxSchedulerEventEditor &ed) {
    EXPECT_FALSE(ed.cxCheckBoxConcluida->isChecked());
    ed.cxCheckBoxConcluida->setChecked(true);
    ed.btnOk->click();
  }));
  // CONCLUIDA is read back as the string "1". LABELCOR holds the value the test expects for a
  // concluded appointment with no label chosen.
  EXPECT_EQ(Linha(QStringLiteral("CONCLUIDA, LABELCOR")), (QVariantList{QStringLiteral("1"), 65535}));
  // Reopened concluded; unticked with no label: the default colour.
  EXPECT_TRUE(Editar(Storage().Eventos().first(), [](TncxSchedulerEventEditor &ed) {
    EXPECT_TRUE(ed.cxCheckBoxConcluida->isChecked());
    ed.cxCheckBoxConcluida->setChecked(false);
    // An index of -1 leaves the appointment without a label; the expected LABELCOR below is the
    // colour then saved.
    ed.DefinirIndiceLabel(-1);
    ed.btnOk->click();
  }));
  EXPECT_EQ(Linha(QStringLiteral("CONCLUIDA, LABELCOR")), (QVariantList{QStringLiteral("0"), 536870912}));
}

TEST_P(AgendaEditor, ProdutoDoisLabelsUmaVezEVencimentos) {
  DefinirProduto(2);
  Abrir();
  auto quantos = [](qint64 cor) {
    int n = 0;
    for (const TnSchedulerLabel &l : nSchedulerLabels().Itens())
      n += l.Cor == cor;
    return n;
  };
  // Each Novo opens the editor once; cancelling is enough, since the counts below are checked
  // after the three opens with nothing saved.
  for (int i = 0; i < 3; ++i)
    Novo([](TncxSchedulerEventEditor &ed) { ed.btnCancel->click(); });
  // After three opens each product label colour is present exactly once, not once per open.
  EXPECT_EQ(quantos(0x00BAED94), 1);
  EXPECT_EQ(quantos(0x000000FF), 1);
  const int visita = nSchedulerLabels().IndiceDaCor(0x00BAED94);
  // Item would otherwise be called with -1 when the colour is not registered.
  ASSERT_GE(visita, 0);
  EXPECT_EQ(nSchedulerLabels().Item(visita).Legenda, QStringLiteral("Visita Imóvel"));
  EXPECT_EQ(nSchedulerLabels().Item(nSchedulerLabels().IndiceDaCor(0xFF)).Legenda, QStringLiteral("Vencimentos"));
  // Not concluded with the label "Vencimentos": its colour stays.
  EXPECT_TRUE(Novo([](TncxSchedulerEventEditor &ed) {
    // The label is chosen by its colour's index. Left unconcluded, the saved LABELCOR stays that
    // colour.
    ed.DefinirIndiceLabel(nSchedulerLabels().IndiceDaCor(0xFF));
    ed.btnOk->click();
  }));
  EXPECT_EQ(Linha(QStringLiteral("CONCLUIDA, LABELCOR")), (QVariantList{QStringLiteral("0"), 255}));
}

// ---------------------------------------------------------------- product fields

TEST_P(AgendaEditor, ContatoSoUmCadastrado) {
  // Contact 4 is the only registered one. A missing code, a list and non-numeric text are each
  // refused with a message, and the editor stays open with result 0.
  Con().Executar(QStringLiteral("insert into CONTATO (CODIGOCONTATO, NOMECONTATO, MSGINSTANTANEA, VOZIP) values "
                                "(4, 'Rita', 0, 0)"));
  Abrir();
  for (const char *texto : {"99", "4;5", "abc"}) {
    TnRespostasRoteiro respostas;
    EXPECT_EQ(Executar([&](TncxSchedulerEventEditor &ed) {
                ASSERT_TRUE(ed.FraContato());
                W(ed.FraContato())->SetTexto(QString::fromLatin1(texto));
                ed.btnOk->click();
              }),
              0);
    EXPECT_EQ(Textos(respostas), QStringList{QStringLiteral("Contato não cadastrado!")}) << texto;
  }
  // None of the refused attempts wrote a row.
  EXPECT_TRUE(Destinos().isEmpty());
  EXPECT_TRUE(Novo([](TncxSchedulerEventEditor &ed) {
    W(ed.FraContato())->SetTexto(QStringLiteral("4"));
    ed.btnOk->click();
  }));
  EXPECT_EQ(Linha(QStringLiteral("CODIGOCONTATO")), QVariantList{4});
  // Reopened, it shows the contact; emptied, the column is emptied.
  EXPECT_TRUE(Editar(Storage().Eventos().first(), [](TncxSchedulerEventEditor &ed) {
    EXPECT_EQ(ed.FraContato()->GetAsString(), QStringLiteral("4"));
    W(ed.FraContato())->SetTexto(QString());
    ed.btnOk->click();
  }));
  // Emptying the control writes a NULL contact, not 0 or an empty string.
  EXPECT_TRUE(Linha(QStringLiteral("CODIGOCONTATO")).value(0).isNull());
}

// Fixture for product 1. It seeds persons 10 to 12 with group types (10 and 12 of type 2, 11 of
// types 1 and 3) and makes 12 an interested person.
class AgendaEditorImobiliario : public AgendaEditor {
protected:
  void SetUp() override {
    AgendaEditor::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    for (int p : {10, 11, 12})
      Con().Executar(QStringLiteral("insert into PESSOAFINANCEIRO (CODIGOPESSOAFIN, NOMEPESSOAFIN) values (:c, :n)"),
                     QVariantList{p, QStringLiteral("Pessoa %1").arg(p)});
    for (auto [p, t] : {std::pair{10, 2}, {12, 2}, {11, 1}, {11, 3}})
      Con().Executar(QStringLiteral("insert into PESSOAGRUPO (CODIGOPESSOAFIN, TIPOGRUPOPESSOA) values (:p, :t)"),
                     QVariantList{p, t});
    Con().Executar(QStringLiteral("insert into INTERESSADO (CODIGOPESSOAFIN) values (12)"));
    // The product is set last, after the base SetUp set product 0.
    DefinirProduto(1);
  }
};

TEST_P(AgendaEditorImobiliario, FiltroDaPessoaPeloTipo) {
  // With type 2 in normal mode the filter lists the codes of the persons of that type, 10 and 12,
  // joined to the existing filter with AND.
  const QString dois = QStringLiteral("X AND ((CODIGOPESSOAFIN = 10) or (CODIGOPESSOAFIN = 12))");
  // Trimmed numbers work. Text that is not a plain number, or a type with no persons, leaves the
  // filter unchanged. An empty filter gets the clause alone. Type 3 yields only 12, the
  // INTERESSADO person, although 11 also has a type-3 group row. In demand mode a subquery
  // replaces the list of codes.
  const struct {
    const char *Tipo, *Filtro;
    TnModoFetch Modo;
    QString Esperado;
  } casos[] = {
      {"2", "X", nmfNormal, dois},
      {" 2 ", "X", nmfNormal, dois},
      {"a", "X", nmfNormal, QStringLiteral("X")},
      {"", "X", nmfNormal, QStringLiteral("X")},
      {"2 or 1=1", "X", nmfNormal, QStringLiteral("X")},
      {"99", "X", nmfNormal, QStringLiteral("X")},
      {"2", "", nmfNormal, QStringLiteral("((CODIGOPESSOAFIN = 10) or (CODIGOPESSOAFIN = 12))")},
      {"3", "X", nmfNormal, QStringLiteral("X AND ((CODIGOPESSOAFIN = 12))")},
      // No person of that type: the filter as it was.
      {"4", "X", nmfNormal, QStringLiteral("X")},
      {"2", "X", nmfDemanda,
       QStringLiteral("X AND (CODIGOPESSOAFIN IN (SELECT CODIGOPESSOAFIN FROM PESSOAGRUPO WHERE TIPOGRUPOPESSOA = 2))")},
      {"3", "", nmfDemanda, QStringLiteral("(CODIGOPESSOAFIN IN (SELECT DISTINCT CODIGOPESSOAFIN FROM INTERESSADO ))")},
  };
  for (const auto &c : casos)
    EXPECT_EQ(TncxSchedulerEventEditor::FiltroPessoa(QString::fromLatin1(c.Tipo), QString::fromLatin1(c.Filtro), c.Modo),
              c.Esperado)
        << c.Tipo << " " << c.Modo;

  // In the editor: the type chosen, the consultation's own fetch mode, and
  // the picker listing the persons of the type only.
  Abrir();
  QList<int> listadas;
  QString escolhida, filtroDemanda;
  Novo([&](TncxSchedulerEventEditor &ed) {
    // The product-1 editor has the person-type, person, office and property controls and no
    // contact control.
    ASSERT_TRUE(ed.FraTipoPessoa() && ed.FraCODIGOPESSOAFIN() && ed.FraCodigoEscrit() && ed.FraCodigoImovel());
    EXPECT_FALSE(ed.FraContato());
    ed.FraTipoPessoa()->SetAsString(QStringLiteral("2"));
    // A consultation data module in demand mode is passed to the filter hook, so the filter gets
    // the PESSOAGRUPO subquery for type 2 instead of a list of codes.
    TnPtrDM<TnDMClientDataSet> consulta = nComoDM<TnDMClientDataSet>(CriarDM(QStringLiteral("TnVugDCPessoa")));
    ASSERT_TRUE(consulta);
    consulta->SetPerfCadNaoTrazNadaManual(nmfDemanda);
    filtroDemanda = QStringLiteral("X");
    ed.FraCODIGOPESSOAFIN()->OnDepoisCriarFiltro(ed.FraCODIGOPESSOAFIN(), filtroDemanda, consulta.get());
    // When the picker opens, its listed codes are collected, then the second row (12, as the
    // listing is 10, 12) is selected and chosen.
    nNoDialogoConsulta([&](QDialog *, TnFrmConGrid *con) {
      TnClientDataSet *ds = con->DMCad()->nClientDataSet();
      for (ds->First(); !ds->Eof(); ds->Next())
        listadas << ds->FieldByName(QStringLiteral("CODIGOPESSOAFIN"))->AsInteger();
      con->Grid()->selectRow(1);
      con->Escolher();
    });
    // Opening the link shows the picker, runs the hook above and fills the person control with the
    // choice.
    W(ed.FraCODIGOPESSOAFIN())->AbrirLink();
    escolhida = ed.FraCODIGOPESSOAFIN()->GetAsString();
    EXPECT_EQ(W(ed.FraCODIGOPESSOAFIN())->NomeLink()->text(), QStringLiteral("Pessoa 12"));
    ed.btnCancel->click();
  });
  EXPECT_EQ(filtroDemanda, QStringLiteral("X AND (CODIGOPESSOAFIN IN (SELECT CODIGOPESSOAFIN FROM PESSOAGRUPO WHERE "
                                          "TIPOGRUPOPESSOA = 2))"));
  EXPECT_EQ(listadas, (QList<int>{10, 12}));
  EXPECT_EQ(escolhida, QStringLiteral("12"));
}

TEST_P(AgendaEditorImobiliario, CamposDoProdutoGravadosEEscritorioDaSelecao) {
  Con().Executar(QStringLiteral("insert into IMOVEL (CODIGOESCRIT, CODIGOIMOVEL, DSTPIMOVEL) values (2, 7, 'Casa')"));
  // The office selection is set before the form opens; the new appointment's office control shows
  // it as soon as the editor opens.
  nDMConexao().DefinirSelecao(QStringLiteral("CodigoEscrit"), QStringLiteral("2"));
  Abrir();
  EXPECT_TRUE(Novo([](TncxSchedulerEventEditor &ed) {
    // Office from the selection, at once.
    EXPECT_EQ(ed.FraCodigoEscrit()->GetAsString(), QStringLiteral("2"));
    EXPECT_EQ(ed.CountLinhas(), 3 + 4);
    ed.FraTipoPessoa()->SetAsString(QStringLiteral("3"));
    W(ed.FraCODIGOPESSOAFIN())->SetTexto(QStringLiteral("12"));
    W(ed.FraCodigoImovel())->SetTexto(QStringLiteral("7"));
    EXPECT_EQ(W(ed.FraCodigoImovel())->NomeLink()->text(), QStringLiteral("Casa"));
    ed.btnOk->click();
  }));
  // Person type, person, office and property are saved in their own columns.
  EXPECT_EQ(Linha(QStringLiteral("TIPOGRUPOPESSOA, CODIGOPESSOAFIN, CODIGOESCRIT, CODIGOIMOVEL")),
            (QVariantList{3, 12, 2, 7}));
  // No office chosen: 0.
  nDMConexao().LimparSelecao();
  Novo([](TncxSchedulerEventEditor &ed) {
    // With no office selected, the control shows 0.
    EXPECT_EQ(ed.FraCodigoEscrit()->GetAsString(), QStringLiteral("0"));
    ed.btnCancel->click();
  });
}

// ---------------------------------------------------------------- timer, keys, opening

TEST_P(AgendaEditor, TimerDaAgendaDesligadoEnquantoAberto) {
  Abrir();
  // Without a main menu nothing is switched.
  EXPECT_FALSE(nTimerMenuPrincipal());
  Novo([](TncxSchedulerEventEditor &ed) { ed.btnCancel->click(); });

  TnFrmMenuKorvane menu;
  menu.Inicializar();
  // Whatever happens, leaving the test resets the package-opening hook to empty.
  const auto restaurar = qScopeGuard([] { nDefinirPodeAbrirPacote({}); });
  TnTimer *timer = nTimerMenuPrincipal();
  ASSERT_TRUE(timer);
  int disparos = 0;
  timer->SetOnTimer([&](QObject *) { ++disparos; });
  // With a 60-second interval the timer does not fire by itself during the test, so disparos only
  // counts the handler runs the editor causes.
  timer->SetInterval(60000);
  timer->SetEnabled(true);
  bool ligado = true;
  Novo([&](TncxSchedulerEventEditor &ed) {
    ligado = timer->Enabled();
    ed.btnCancel->click();
  });
  // The timer was off while the editor was open, and on again after it closed, without running its
  // handler.
  EXPECT_FALSE(ligado);
  EXPECT_TRUE(timer->Enabled());
  EXPECT_EQ(disparos, 0);
  // Tag 1: the handler runs once on closing.
  Novo(
      [&](TncxSchedulerEventEditor &ed) {
        ligado = timer->Enabled();
        ed.btnCancel->click();
      },
      [](TnSchedulerEventEditorForm &ed) { ed.SetTag(1); });
  EXPECT_FALSE(ligado);
  EXPECT_EQ(disparos, 1);
  EXPECT_TRUE(timer->Enabled());
}

TEST_P(AgendaEditor, TeclasEnterECtrlEnter) {
  Abrir();
  TnRespostasRoteiro respostas;
  // Enter on the subject moves focus to another control and saves nothing. Shift+Enter moves back.
  // Ctrl+Enter confirms, giving the result nrsOk and saving the typed title with no question
  // asked.
  EXPECT_EQ(Executar([](TncxSchedulerEventEditor &ed) {
              Mostrar(ed);
              ed.teSubject->setFocus();
              QTest::keyClick(ed.teSubject, Qt::Key_Return);
              QWidget *seguinte = QApplication::focusWidget();
              EXPECT_NE(seguinte, ed.teSubject);
              EXPECT_TRUE(Linha(QStringLiteral("TITULOTAREFA")).isEmpty()) << "Enter não grava";
              // Checked before use, since the Shift+Enter key is sent to this widget.
              ASSERT_TRUE(seguinte);
              QTest::keyClick(seguinte, Qt::Key_Return, Qt::ShiftModifier);
              EXPECT_EQ(QApplication::focusWidget(), ed.teSubject);
              ed.teSubject->setText(QStringLiteral("Reunião de fechamento"));
              QTest::keyClick(ed.teSubject, Qt::Key_Return, Qt::ControlModifier);
            }),
            nrsOk);
  EXPECT_EQ(Linha(QStringLiteral("TITULOTAREFA")), QVariantList{QStringLiteral("Reunião de fechamento")});
  EXPECT_TRUE(Textos(respostas).isEmpty()) << Textos(respostas).join('|').toStdString();
}

TEST_P(AgendaEditor, DuploCliqueAbreEsteEditor) {
  // The registered editor class is this editor, so a double-click on the agenda must open it.
  EXPECT_EQ(SchedulerEventEditorClass().Nome, QStringLiteral("TncxSchedulerEventEditor"));
  Abrir();
  TnScheduler *sch = Form->cxScheduler();
  sch->Modelo().DefinirVisao(TnVisaoScheduler::Dia);
  sch->Modelo().SelecionarDia(TER);
  sch->RolarPara(QTime(8, 0));
  // Passo is set directly because the editor is opened by the mouse, not through Editar. It
  // cancels, so nothing is saved.
  Passo = [](TncxSchedulerEventEditor &ed) { ed.btnCancel->click(); };
  // Double-clicks the centre of the day view's 14:00 slot on TER. Exibidos must then hold exactly
  // one form, the editor.
  QTest::mouseDClick(sch->Area(), Qt::LeftButton, {}, sch->RetanguloDoSlot(TER, QTime(14, 0)).center());
  EXPECT_EQ(Exibidos, QStringList{QStringLiteral("TncxSchedulerEventEditor")});
}

// ---------------------------------------------------------------- group series and their exceptions

// User 3's weekly group series on Mondays from 03/03/2025 (four times), row
// 100 for user 3 and its copy 101 for user 5; user 5 concludes occurrence
// `indice5` in his own agenda (the real form, logged in as 5), user 3
// concludes occurrence 1 in his.
class AgendaSerieGrupo : public AgendaEditor {
protected:
  // Rule text stored in INFORECORRENCIATAREFA of both series rows, whose TIPOTAREFA is 1. The
  // tests compare it verbatim against the forms that follow each rule change.
  static constexpr const char *SEGUNDAS = "R1|W|1|1000000|0|0|0|C4";
  // Rows 100 (user 3) and 101 (user 5) share the group key. User 5's conclusion is made first, so
  // it becomes row 102 and user 3's becomes 103. For example, Preparar(2) gives 102 with parent
  // 101 and index 2 on 17/03, and 103 with parent 100 and index 1 on 10/03.
  void Preparar(int indice5) {
    const QDate seg(2025, 3, 3);
    const QString grupo = TnKivDMAgendaUsuario::ChaveGrupo(3, 100);
    for (auto [seq, dest] : {std::pair{100, 3}, std::pair{101, 5}})
      nGravarLinhaAgenda({.Orig = 3, .Seq = seq, .Dest = dest, .Inicio = dh(seg, 10), .Fim = dh(seg, 11), .Tipo = 1,
                          .Info = QString::fromLatin1(SEGUNDAS), .Multipla = grupo});
    Concluir(5, QStringLiteral("MARIA"), 101, indice5);
    Concluir(3, QStringLiteral("ANA"), 100, 1);
  }
  // Reopens the form as the given user and finds the occurrence by parent row and index among
  // March and April 2025. It answers "Ocorrência" to the question, concludes it, then closes the
  // form and logs 3 back in.
  void Concluir(int usuario, const QString &nome, int padrao, int indice) {
    Form.reset();
    nDMConexao().DefinirUsuario(usuario, nome, false);
    ASSERT_NO_FATAL_FAILURE(Abrir());
    bool feito = false;
    for (const TnSchedulerEvent &e :
         Storage().GetEvents(QDateTime(QDate(2025, 3, 1), QTime(0, 0), Qt::UTC), QDateTime(QDate(2025, 5, 1), QTime(0, 0), Qt::UTC)))
      if (e.IdPai.toInt() == padrao && e.IndiceRecorrencia == indice) {
        // Concluded as the user does: the occurrence selected, "Ocorrência".
        Form->cxScheduler()->Modelo().SelecionarDia(e.Inicio.date());
        Form->cxScheduler()->Modelo().SelecionarEvento(e);
        TnRespostasRoteiro respostas;
        respostas.Responder(QStringLiteral("Ocorrência"));
        Form->ConcluirCompromisso();
        feito = true;
        break;
      }
    // Fails fatally when no occurrence matched, so Preparar stops before the tests compare rows.
    ASSERT_TRUE(feito) << "sem a ocorrência " << indice << " de " << padrao;
    Form.reset();
    nDMConexao().DefinirUsuario(3, QStringLiteral("ANA"), false);
  }
  // "seq:dest:pai:indice:concluída:regra:início" of every row.
  static QStringList Linhas() {
    QStringList r;
    TnResultadoSQL t = AbrirSQL(QStringLiteral(
        "select SEQAGENDA, CODIGOUSUARIODEST, SEQAGENDAPAI, INDICERECORRENCIATAREFA, CONCLUIDA, INFORECORRENCIATAREFA, "
        "DATAHORAINICIO, TIPOTAREFA from AGENDAUSUARIO order by SEQAGENDA"));
    for (t->First(); !t->Eof(); t->Next())
      r << QStringLiteral("%1:%2:%3:%4:%5:%6:%7")
               .arg(t->Fields(0)->AsString(), t->Fields(1)->AsString(), t->Fields(2)->AsString(),
                    t->Fields(3)->AsString(), t->Fields(4)->AsString(),
                    t->Fields(7)->AsInteger() == 1 ? t->Fields(5)->AsString() : QString(),
                    t->Fields(6)->AsDateTime().toString(QStringLiteral("dd/MM")));
    return r;
  }
  // User 3 opens his pattern in the editor, changes the rule in the
  // recurrence dialog and confirms; whether it was saved.
  bool MudarRegra(const std::function<void(TnSchedulerRecurrenceDialog &)> &mexer) {
    PassoRecorrencia = [mexer](TnSchedulerRecurrenceDialog &d) {
      mexer(d);
      d.btnOk->click();
    };
    const bool gravado = Editar(Stored(100), [](TncxSchedulerEventEditor &ed) {
      ed.btnRecurrence->click();
      ed.btnOk->click();
    });
    PassoRecorrencia = nullptr;
    return gravado;
  }
  // The occurrences user 5 sees, as "dd/MM" plus " (concluída)".
  QStringList AgendaDe5() {
    Form.reset();
    nDMConexao().DefinirUsuario(5, QStringLiteral("MARIA"), false);
    Abrir();
    QStringList r;
    for (const TnSchedulerEvent &e :
         Storage().GetEvents(QDateTime(QDate(2025, 3, 1), QTime(0, 0), Qt::UTC), QDateTime(QDate(2025, 5, 1), QTime(0, 0), Qt::UTC)))
      r << e.Inicio.toString(QStringLiteral("ddd dd/MM")) +
               (e.Campo(QStringLiteral("CONCLUIDA")).toString() == QLatin1String("1") ? QStringLiteral(" (concluída)")
                                                                                       : QString());
    Form.reset();
    nDMConexao().DefinirUsuario(3, QStringLiteral("ANA"), false);
    return r;
  }
};

// A new weekday for the group's series: the question names the other
// users' concluded occurrences too; "Não" changes nothing for anyone; "Sim"
// gives every member the new rule and drops every member's exceptions, in
// the pattern's transaction: user 5 sees four open Tuesdays.
TEST_P(AgendaSerieGrupo, RegraNovaDescartaExcecoesDeTodosOsMembros) {
  // Before: both pattern rows, 102 (user 5's conclusion of index 2) and 103 (user 3's of index 1).
  ASSERT_NO_FATAL_FAILURE(Preparar(2));
  const QStringList antes = Linhas();
  ASSERT_EQ(antes, QStringList({"100:3::-1:0:R1|W|1|1000000|0|0|0|C4:03/03", "101:5::-1:0:R1|W|1|1000000|0|0|0|C4:03/03",
                                "102:5:101:2:1::17/03", "103:3:100:1:1::10/03"}));
  // Preparar leaves no form open, so the agenda is opened again for user 3.
  ASSERT_NO_FATAL_FAILURE(Abrir());
  // Unticks the first day box and ticks the second. The saved rule changes accordingly and both
  // series then start on 04/03.
  auto terca = [](TnSchedulerRecurrenceDialog &d) {
    d.cbDays[0]->setChecked(false);
    d.cbDays[1]->setChecked(true);
  };
  const QString pergunta = QStringLiteral(
      "As ocorrências alteradas desta série serão descartadas, e também 1 ocorrência concluída ou alterada de "
      "outros usuários do grupo. Deseja continuar?");
  {
    TnRespostasRoteiro respostas;
    // "Não" makes the editor report nothing saved, and every row is as before.
    respostas.Responder(QStringLiteral("Não"));
    EXPECT_FALSE(MudarRegra(terca));
    EXPECT_EQ(Textos(respostas), QStringList({pergunta}));
    EXPECT_EQ(Linhas(), antes);
  }
  {
    TnRespostasRoteiro respostas;
    respostas.Responder(QStringLiteral("Sim"));
    // "Sim" drops 102 and 103 and writes the new rule on both pattern rows.
    EXPECT_TRUE(MudarRegra(terca));
    EXPECT_EQ(Textos(respostas), QStringList({pergunta}));
    EXPECT_EQ(Linhas(), QStringList({"100:3::-1:0:R1|W|1|0100000|0|0|0|C4:04/03",
                                     "101:5::-1:0:R1|W|1|0100000|0|0|0|C4:04/03"}));
  }
  // Day names are built with QDate so the expectation follows the same locale as the listing.
  EXPECT_EQ(AgendaDe5(), QStringList({QDate(2025, 3, 4).toString(QStringLiteral("ddd")) + QStringLiteral(" 04/03"),
                                      QDate(2025, 3, 4).toString(QStringLiteral("ddd")) + QStringLiteral(" 11/03"),
                                      QDate(2025, 3, 4).toString(QStringLiteral("ddd")) + QStringLiteral(" 18/03"),
                                      QDate(2025, 3, 4).toString(QStringLiteral("ddd")) + QStringLiteral(" 25/03")}));
}

// A new end alone keeps every member's concluded occurrences that still
// exist: raising "Terminar após" asks nothing; lowering it below user 5's
// concluded occurrence asks, naming it, and drops only that one.
TEST_P(AgendaSerieGrupo, SoOTerminoMantemOsConcluidosDeTodos) {
  // User 5 concluded index 3, on 24/03; user 3 concluded index 1.
  ASSERT_NO_FATAL_FAILURE(Preparar(3));
  ASSERT_NO_FATAL_FAILURE(Abrir());
  auto apos = [](int n) { return [n](TnSchedulerRecurrenceDialog &d) { d.seOccurrences->setValue(n); }; };
  {
    TnRespostasRoteiro respostas;
    // Raising the count to 6 asks nothing, writes C6 on both pattern rows and keeps both
    // exceptions.
    EXPECT_TRUE(MudarRegra(apos(6)));
    EXPECT_TRUE(Textos(respostas).isEmpty());
    EXPECT_EQ(Linhas(), QStringList({"100:3::-1:0:R1|W|1|1000000|0|0|0|C6:03/03",
                                     "101:5::-1:0:R1|W|1|1000000|0|0|0|C6:03/03", "102:5:101:3:1::24/03",
                                     "103:3:100:1:1::10/03"}));
  }
  // With three occurrences, indices 0 to 2, user 5's index 3 falls after the new end; it is the
  // one other-user occurrence the question counts.
  const QString pergunta = QStringLiteral("1 ocorrência concluída ou alterada após o novo término será descartada (1 "
                                          "de outro usuário do grupo). Deseja continuar?");
  {
    TnRespostasRoteiro respostas;
    respostas.Responder(QStringLiteral("Não"));
    EXPECT_FALSE(MudarRegra(apos(3)));
    EXPECT_EQ(Textos(respostas), QStringList({pergunta}));
    // After "Não" the pattern keeps C6 from the previous block, and all four rows remain.
    EXPECT_EQ(Linhas().first(), QStringLiteral("100:3::-1:0:R1|W|1|1000000|0|0|0|C6:03/03"));
    EXPECT_EQ(Linhas().size(), 4);
  }
  {
    TnRespostasRoteiro respostas;
    respostas.Responder(QStringLiteral("Sim"));
    EXPECT_TRUE(MudarRegra(apos(3)));
    EXPECT_EQ(Textos(respostas), QStringList({pergunta}));
    // Only 102 is dropped; 103, at index 1, is still within the series.
    EXPECT_EQ(Linhas(), QStringList({"100:3::-1:0:R1|W|1|1000000|0|0|0|C3:03/03",
                                     "101:5::-1:0:R1|W|1|1000000|0|0|0|C3:03/03", "103:3:100:1:1::10/03"}));
  }
}

// Instantiates each fixture's TEST_P tests for the databases, SQLite and PostgreSQL.
KIV_TESTE_BANCOS(AgendaSerieGrupo);
KIV_TESTE_BANCOS(AgendaEditor);
KIV_TESTE_BANCOS(AgendaEditorImobiliario);

} // namespace

} // namespace test_agenda_editor
