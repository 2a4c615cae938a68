/*
 * Helpers that drive modal windows from inside a test. TnMensagensModais installs a responder for
 * the program's questions for as long as it lives. The nNoDialogo functions queue a zero-delay
 * timer, so their step runs inside the modal dialog's own event loop, which starts after the call.
 * nDigitarNoControle feeds keys to a control, and nFormCadastroDaAba finds the register form
 * behind a menu tab.
 */
#include "nTesteModal.h"
#include "nFrmConsulta_U.h"
#include "nFrmVisDataSet_U.h"
#include "nFrmMenuKorvane_U.h"
#include <gtest/gtest.h>
#include <QApplication>
#include <QDialog>
#include <QTabWidget>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>

TnMensagensModais::TnMensagensModais() {
  // The responder that was installed before is kept, so the destructor can put it back.
  FAnterior = nDefinirRespondedor([this](const TnPerguntaDialogo &p) {
    FPerguntas.append(p);
    QPointer<QWidget> antes = QApplication::activeWindow();
    QDialog caixa;
    caixa.setWindowTitle(p.Titulo);
    caixa.setModal(true);
    // The timer is queued before exec(), so it fires inside the dialog's loop. Using the dialog as
    // the timer's context cancels the timer if the dialog is gone, and the captured reference
    // lives until exec() returns after accept().
    QTimer::singleShot(0, &caixa, [&caixa] {
      // Closed once it has the focus, as a user answering it.
      caixa.activateWindow();
      if (!QTest::qWaitForWindowActive(&caixa))
        qWarning("A caixa de mensagem não ficou ativa.");
      caixa.accept();
    });
    caixa.exec();
    // The window manager gives the window under the box its focus back.
    if (antes) {
      antes->activateWindow();
      if (!QTest::qWaitForWindowActive(antes))
        qWarning("A janela sob a mensagem não voltou a ficar ativa.");
    }
    // The question's default answer is returned, as if the user had confirmed it.
    return p.Padrao;
  });
}

TnMensagensModais::~TnMensagensModais() { nDefinirRespondedor(std::move(FAnterior)); }

void nDigitarNoControle(QWidget *controle, const QString &texto, Qt::Key tecla) {
  controle->setFocus();
  QCoreApplication::processEvents();
  QTest::keyClicks(controle, texto);
  QTest::keyClick(controle, tecla);
  QCoreApplication::processEvents();
}

void nNoDialogoConsulta(std::function<void(QDialog *dlg, TnFrmConGrid *con)> passo) {
  QTimer::singleShot(0, [passo] {
    // When the zero-delay timer fires, the dialog that the caller opened after this call is the
    // active modal widget.
    auto *dlg = qobject_cast<QDialog *>(QApplication::activeModalWidget());
    ASSERT_NE(dlg, nullptr);
    auto *con = dlg->findChild<TnFrmConGrid *>();
    ASSERT_NE(con, nullptr);
    passo(dlg, con);
  });
}

void nNoDialogoPeriodo(const QString &inicio, const QString &fim, int &perguntas) {
  QTimer::singleShot(0, [inicio, fim, &perguntas] {
    auto *dlg = qobject_cast<QDialog *>(QApplication::activeModalWidget());
    ASSERT_NE(dlg, nullptr);
    ++perguntas;
    auto *edInicio = dlg->findChild<QLineEdit *>(QStringLiteral("edDataInicial"));
    auto *edFim = dlg->findChild<QLineEdit *>(QStringLiteral("edDataFinal"));
    // The dialog is rejected before FAIL leaves the lambda, so its exec() ends instead of leaving
    // the test blocked.
    if (!edInicio || !edFim) {
      dlg->reject();
      FAIL() << "as duas datas são perguntadas";
    }
    edInicio->setText(inicio);
    edFim->setText(fim);
    dlg->accept();
  });
}

TnFrmVisDataSet *nFormCadastroDaAba(TnFrmMenuKorvane *menu, int indice) {
  QWidget *aba = menu->nTabForms()->widget(indice);
  if (!aba)
    return nullptr;
  // The tab may hold the form directly, found through nFrmVisualDe, or as a descendant, found by a
  // child search.
  auto *form = qobject_cast<TnFrmVisDataSet *>(nFrmVisualDe(aba));
  return form ? form : aba->findChild<TnFrmVisDataSet *>();
}
