// Drives the real program's window for the tests that run the program
// binary on the offscreen platform, loaded into it with LD_PRELOAD. It does
// nothing unless KIV_ROTEIRO_SAIDA names a file; then, once the main menu is
// shown, it
//   - triggers the menu action of the class KIV_ROTEIRO_CLASSE ("act" +
//     class), as a click on the menu item does, or, with KIV_ROTEIRO_BOTAO
//     set, clicks the main menu's tool button of that class,
//   - with KIV_ROTEIRO_TAMANHO ("1600x900") first gives the main window
//     that size (and KIV_ROTEIRO_PNG then pictures the whole main window),
//   - accepts the selection period a register or consultation asks before
//     it opens, with the dates the dialog proposes (with
//     KIV_ROTEIRO_PNG_SELECAO, a picture of the dialog saved there first),
//   - with KIV_ROTEIRO_SO_ABRIR set, writes which form opened for it (a
//     register or consultation), with KIV_ROTEIRO_PNG saves a picture of
//     that form in the file it names, and closes the main menu (with
//     KIV_ROTEIRO_OCIOSO_MS set, first gives the form one key press and
//     leaves it that many milliseconds without input, the pointer resting
//     on it: every second the moves, enter and hover events the window
//     system sends to a resting pointer); otherwise
//   - types in the process form that opens the values of KIV_ROTEIRO_PARAMS
//     (one "alias=valor" a line; a check list ticks the values separated by
//     ";"),
//   - presses the form's run action and, when it returns (with
//     KIV_ROTEIRO_PNG, having saved a picture of the form there), closes the
//     main menu, which ends the program.
// Every message and question of the program is answered with its default;
// the selection period a class asks before it opens is confirmed as the
// dialog shows it.
// The file receives, one "kind<TAB>value" line each:
//   mensagem    the text of a message or question
//   executou    1 when the run ended without error, 0 otherwise
//   ms          the run's time in milliseconds
//   pinturas    how many times progress bars were painted during the run
//   lista       a line of the form's message lists after the run (the
//               columns separated by " | ")
//   card        a value card the process form shows after the run
//               ("SaldoHoras=-00:30:00")
//   selecao     the title of the selection-period dialog, when one was asked
//   abriu       the class of the data module and of the form that opened
//               for the class ("TnKivDMCustoEscrit TnFrmVisDataSet")
//   ocioso      with KIV_ROTEIRO_OCIOSO_MS, the milliseconds from the key
//               press to the closing of the main menu
//   suspenso    with KIV_ROTEIRO_SO_ABRIR, the items of each drop-down tool
//               button of the main menu ("Custos: Tempo Uso")
//   erro        what went wrong in the driving itself
// Without a main menu after two minutes it writes an error and the program
// ends with 3.
#include "nAction_U.h"
#include "nDMPowerParam_U.h"
#include "nDialogos_U.h"
#include "nFrmDlgScrollBox_U.h"
#include "nFrmMenuKorvane_U.h"
#include "nFrmPowerParam_U.h"
#include "nToolButton_U.h"
#include "nVinculoFormDM_U.h"
#include "nWidgetLayout_U.h"
#include <QApplication>
#include <QCursor>
#include <QEnterEvent>
#include <QHoverEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QDialog>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QMenu>
#include <QPointer>
#include <QProgressBar>
#include <QTextStream>
#include <QTimer>
#include <QTreeWidget>

namespace {

class TnRoteiro : public QObject {
public:
  explicit TnRoteiro(const QString &arquivo) : QObject(QCoreApplication::instance()), FArquivo(arquivo) {
    FArquivo.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text);
    nDefinirRespondedor([this](const TnPerguntaDialogo &p) {
      Escrever(QStringLiteral("mensagem"), p.Texto.simplified());
      return p.Padrao;
    });
    qApp->installEventFilter(this);
    FDesde.start();
    auto *relogio = new QTimer(this);
    relogio->setInterval(20);
    connect(relogio, &QTimer::timeout, this, [this] { Passo(); });
    relogio->start();
  }

protected:
  bool eventFilter(QObject *objeto, QEvent *evento) override {
    if (FExecutando && evento->type() == QEvent::Paint && qobject_cast<QProgressBar *>(objeto))
      ++FPinturas;
    return false;
  }

private:
  void Escrever(const QString &tipo, const QString &valor) {
    QTextStream(&FArquivo) << tipo << '\t' << valor << '\n';
    FArquivo.flush();
  }

  TnFrmMenuKorvane *Menu() const {
    for (QWidget *w : QApplication::topLevelWidgets())
      if (auto *menu = qobject_cast<TnFrmMenuKorvane *>(w); menu && menu->isVisible())
        return menu;
    return nullptr;
  }

  // The form whose data module is of the class, in the main window or on its own.
  static QWidget *FormDaClasse(const QString &classe) {
    for (QWidget *topo : QApplication::topLevelWidgets()) {
      QList<QWidget *> candidatos = topo->findChildren<QWidget *>();
      candidatos.prepend(topo);
      for (QWidget *w : candidatos)
        if (TnDM *dm = nDMDoForm(w); dm && QString::fromLatin1(dm->metaObject()->className()) == classe)
          return w;
    }
    return nullptr;
  }

  // While the action or button runs (this step's timer does not fire inside
  // it), a timer of its own confirms the period dialog when it shows.
  void ConfirmarSelecao() {
    auto *vigia = new QTimer(this);
    vigia->setInterval(20);
    connect(vigia, &QTimer::timeout, this, [this, vigia] {
      auto *dlg = qobject_cast<QDialog *>(QApplication::activeModalWidget());
      if (!dlg || dlg->objectName() != QStringLiteral("TnFrmSelecao"))
        return;
      Escrever(QStringLiteral("selecao"), dlg->windowTitle());
      if (const QString png = qEnvironmentVariable("KIV_ROTEIRO_PNG_SELECAO"); !png.isEmpty() && !dlg->grab().save(png))
        Escrever(QStringLiteral("erro"), QStringLiteral("a imagem não foi gravada em ") + png);
      if (auto *botoes = dlg->findChild<QDialogButtonBox *>())
        botoes->button(QDialogButtonBox::Ok)->click();
      vigia->stop();
      vigia->deleteLater();
    });
    vigia->start();
  }

  void Terminar(TnFrmMenuKorvane *menu) {
    FFeito = true;
    menu->close();
  }

  void Passo() {
    if (FFeito || FExecutando)
      return;
    // A dialog the opening shows (the selection period) is answered by its
    // own timer; the next step waits for it to close.
    if (QApplication::activeModalWidget())
      return;
    TnFrmMenuKorvane *menu = Menu();
    if (!menu) {
      if (FDesde.elapsed() > 120000) {
        FFeito = true;
        Escrever(QStringLiteral("erro"), QStringLiteral("o menu principal não apareceu"));
        QCoreApplication::exit(3);
      }
      return;
    }
    const QString classe = qEnvironmentVariable("KIV_ROTEIRO_CLASSE");
    if (!FAbriu) {
      FAbriu = true;
      if (const QStringList tamanho = qEnvironmentVariable("KIV_ROTEIRO_TAMANHO").split(QLatin1Char('x'));
          tamanho.size() == 2) {
        menu->setWindowState(Qt::WindowNoState);
        menu->resize(tamanho[0].toInt(), tamanho[1].toInt());
      }
      ConfirmarSelecao();
      if (qEnvironmentVariableIsSet("KIV_ROTEIRO_BOTAO")) {
        auto *botao = menu->findChild<TnToolButton *>(QStringLiteral("ToolBtn") + classe);
        if (!botao || !botao->isEnabled()) {
          Escrever(QStringLiteral("erro"), QStringLiteral("o menu não tem o botão habilitado de ") + classe);
          Terminar(menu);
          return;
        }
        botao->click();
        return;
      }
      TnAction *acao = menu->FindAction(QStringLiteral("act") + classe);
      if (!acao) {
        Escrever(QStringLiteral("erro"), QStringLiteral("o menu não tem a ação de ") + classe);
        Terminar(menu);
        return;
      }
      // Queued: a dialog the opening shows runs its own loop, in which the
      // next steps (answering it) must be able to run.
      QTimer::singleShot(0, acao, [acao] { acao->trigger(); });
      return;
    }
    if (qEnvironmentVariableIsSet("KIV_ROTEIRO_SO_ABRIR")) {
      if (Ocioso(classe))
        return;
      if (QWidget *form = FormDaClasse(classe)) {
        Escrever(QStringLiteral("abriu"), classe + QLatin1Char(' ') + QString::fromLatin1(form->metaObject()->className()));
        // KIV_ROTEIRO_PNG: a picture of the form as it opened.
        QWidget *foto = qEnvironmentVariableIsSet("KIV_ROTEIRO_TAMANHO") ? static_cast<QWidget *>(menu) : form;
        if (const QString png = qEnvironmentVariable("KIV_ROTEIRO_PNG"); !png.isEmpty() && !foto->grab().save(png))
          Escrever(QStringLiteral("erro"), QStringLiteral("a imagem não foi gravada em ") + png);
      } else
        Escrever(QStringLiteral("erro"), QStringLiteral("o formulário de ") + classe + QStringLiteral(" não abriu"));
      for (TnToolButton *botao : menu->findChildren<TnToolButton *>())
        if (QMenu *suspenso = botao->DropdownMenu()) {
          QStringList itens;
          for (QAction *a : suspenso->actions())
            itens << a->text();
          Escrever(QStringLiteral("suspenso"), botao->text() + QStringLiteral(": ") + itens.join(QStringLiteral("; ")));
        }
      Terminar(menu);
      return;
    }
    if (!FForm) {
      FForm = menu->findChild<TnFrmPowerParam *>();
      if (!FForm) {
        Escrever(QStringLiteral("erro"), QStringLiteral("o formulário de ") + classe + QStringLiteral(" não abriu"));
        Terminar(menu);
      }
      // The next step runs once the form was shown and painted.
      return;
    }
    const QStringList params =
        qEnvironmentVariable("KIV_ROTEIRO_PARAMS").split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &p : params) {
      const QString alias = p.section(QLatin1Char('='), 0, 0);
      const QString valor = p.section(QLatin1Char('='), 1);
      TnCtrlParam *ctrl = FForm->EdFindFieldControl(alias);
      if (!ctrl) {
        Escrever(QStringLiteral("erro"), QStringLiteral("o formulário não tem o parâmetro ") + alias);
        Terminar(menu);
        return;
      }
      if (QListWidget *lista = ctrl->CheckListBox()) {
        const QStringList marcados = valor.split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (int i = 0; i < lista->count(); ++i)
          lista->item(i)->setCheckState(marcados.contains(lista->item(i)->data(Qt::UserRole).toString())
                                            ? Qt::Checked
                                            : Qt::Unchecked);
      } else {
        ctrl->SetTextoEditor(valor);
      }
    }
    bool sucesso = false;
    const auto ligacao = connect(FForm, &TnFrmPowerParam::Executou, this, [&sucesso](bool ok) { sucesso = ok; });
    FExecutando = true;
    QElapsedTimer tempo;
    tempo.start();
    FForm->actExecutar()->trigger();
    const qint64 ms = tempo.elapsed();
    FExecutando = false;
    disconnect(ligacao);
    Escrever(QStringLiteral("executou"), sucesso ? QStringLiteral("1") : QStringLiteral("0"));
    Escrever(QStringLiteral("ms"), QString::number(ms));
    Escrever(QStringLiteral("pinturas"), QString::number(FPinturas));
    for (QTreeWidget *view : FForm->ViewsMensagem())
      for (int i = 0; i < view->topLevelItemCount(); ++i) {
        QStringList colunas;
        for (int c = 0; c < view->columnCount(); ++c)
          colunas << view->topLevelItem(i)->text(c);
        Escrever(QStringLiteral("lista"), colunas.join(QStringLiteral(" | ")));
      }
    if (TnWidgetLayout *layout = FForm->findChild<TnWidgetLayout *>())
      for (TnCardWidget *card : layout->findChildren<TnCardWidget *>())
        if (card->Card() && !card->isHidden())
          Escrever(QStringLiteral("card"), card->Card()->Nome() + QLatin1Char('=') + card->TextoValor());
    // KIV_ROTEIRO_PNG: a picture of the process form after the run.
    QWidget *foto = qEnvironmentVariableIsSet("KIV_ROTEIRO_TAMANHO") ? static_cast<QWidget *>(Menu()) : FForm.data();
    if (const QString png = qEnvironmentVariable("KIV_ROTEIRO_PNG"); !png.isEmpty() && foto && !foto->grab().save(png))
      Escrever(QStringLiteral("erro"), QStringLiteral("a imagem não foi gravada em ") + png);
    Terminar(menu);
  }

  // With KIV_ROTEIRO_OCIOSO_MS: true while the form of the class is left
  // idle, after one key press, under a resting pointer.
  bool Ocioso(const QString &classe) {
    const qint64 espera = qEnvironmentVariable("KIV_ROTEIRO_OCIOSO_MS").toLongLong();
    QWidget *form = espera > 0 ? FormDaClasse(classe) : nullptr;
    if (!form)
      return false;
    const QPoint repouso = QCursor::pos();
    const auto repousar = [form, repouso] {
      const QPointF local = form->mapFromGlobal(repouso);
      QMouseEvent mover(QEvent::MouseMove, local, local, repouso, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
      QCoreApplication::sendEvent(form, &mover);
      QEnterEvent entrar(local, local, repouso);
      QCoreApplication::sendEvent(form, &entrar);
      QHoverEvent pairar(QEvent::HoverMove, local, repouso, local);
      QCoreApplication::sendEvent(form, &pairar);
    };
    if (!FOcioso.isValid()) {
      repousar();
      QKeyEvent tecla(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
      QCoreApplication::sendEvent(form, &tecla);
      QKeyEvent soltar(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier);
      QCoreApplication::sendEvent(form, &soltar);
      FOcioso.start();
      FRepouso.start();
      return true;
    }
    if (FOcioso.elapsed() < espera) {
      if (FRepouso.elapsed() >= 1000) {
        repousar();
        FRepouso.start();
      }
      return true;
    }
    Escrever(QStringLiteral("ocioso"), QString::number(FOcioso.elapsed()));
    return false;
  }

  QFile FArquivo;
  QElapsedTimer FDesde;
  QElapsedTimer FOcioso;
  QElapsedTimer FRepouso;
  QPointer<TnFrmPowerParam> FForm;
  bool FAbriu = false;
  bool FExecutando = false;
  bool FFeito = false;
  int FPinturas = 0;
};

// Runs whenever an application object is created: the program's window
// application only (not the one a job uses).
void Iniciar() {
  const QString arquivo = qEnvironmentVariable("KIV_ROTEIRO_SAIDA");
  if (arquivo.isEmpty() || !qobject_cast<QApplication *>(QCoreApplication::instance()))
    return;
  static QPointer<TnRoteiro> roteiro;
  if (!roteiro)
    roteiro = new TnRoteiro(arquivo);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(Iniciar)
