#pragma once
// Typing into a form as a user does, with the messages it raises answered as
// the desktop program's message box answers them.
//
// Messages answered as the desktop program's message box is: each question
// or message is recorded and a real modal window is shown for it, closed at
// once with the question's default answer. Like the message box, it takes
// the focus from the form while it is up, so the form sees its controls
// lose the focus and get it back.
#include "nDialogos_U.h"
#include <QList>
#include <QString>
#include <Qt>
#include <functional>

class QDialog;
class QWidget;
class TnFrmConGrid;
class TnFrmVisDataSet;
class TnFrmMenuKorvane;

// Gives the control the focus (a date edit then selects its text), types
// `texto` and presses `tecla` (Tab, Enter) to leave or confirm it, letting the
// event loop run between the steps as it does between a user's keys.
void nDigitarNoControle(QWidget *controle, const QString &texto, Qt::Key tecla);

// Runs `passo`, once the event loop runs again, on the picker dialog of a
// consultation about to open modally (the consult action, a lookup): the
// dialog and the consultation form in it.
void nNoDialogoConsulta(std::function<void(QDialog *dlg, TnFrmConGrid *con)> passo);

// Once the event loop runs again, types `inicio` and `fim` into the
// selection-period dialog about to open modally, confirms it and counts it in
// `perguntas` (a dialog without both dates is cancelled and fails the test).
void nNoDialogoPeriodo(const QString &inicio, const QString &fim, int &perguntas);

// The register form the main menu shows in its tab `indice` (null when none).
TnFrmVisDataSet *nFormCadastroDaAba(TnFrmMenuKorvane *menu, int indice = 0);

class TnMensagensModais {
public:
  TnMensagensModais();
  ~TnMensagensModais();
  TnMensagensModais(const TnMensagensModais &) = delete;
  TnMensagensModais &operator=(const TnMensagensModais &) = delete;

  // Everything asked or shown so far, in order.
  const QList<TnPerguntaDialogo> &Perguntas() const { return FPerguntas; }

private:
  QList<TnPerguntaDialogo> FPerguntas;
  TnRespondedor FAnterior;
};
