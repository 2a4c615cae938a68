#pragma once
// Agenda entry points of the framework. The main menu asks them for the
// interval of its reminder timer and calls the reminder display on each tick;
// the agenda library fills them in when it is opened and clears them when it
// is unloaded. While they are empty the interval is the default one and the
// display does nothing.
#include <QString>
#include <functional>

// Interval of the reminder timer while the agenda library is absent (ms).
constexpr int nTempoAtualizaAgendaPadrao = 60000;

struct TnGanchosAgenda {
  // Interval of the reminder timer, in milliseconds.
  std::function<int()> PegarTempoAtualizaAgenda;
  // Shows the reminders of appointments that have started.
  std::function<void()> ExibirAvisosAgenda;
};
TnGanchosAgenda &nGanchosAgenda();

// The agenda's interval, or nTempoAtualizaAgendaPadrao without the agenda.
int PegarTempoAtualizaAgenda();
// Shows the agenda's reminders; nothing without the agenda.
void ExibirAvisosAgenda();

// Whether the agenda's reminders may be shown now: answered by the agenda
// data module while one exists (FOnPodeAvisarAgenda). The hook is set with
// its owner and cleared by that owner only, so a second agenda module that
// goes does not clear the one that stays. Without a hook the answer is no.
void SetOnPodeAvisarAgenda(const void *dono, std::function<bool()> funcao);
void LimparOnPodeAvisarAgenda(const void *dono);
// The hook's owner (null without a hook).
const void *DonoOnPodeAvisarAgenda();
bool FOnPodeAvisarAgenda();

// The agenda rows of one user that can show in a window of time: every
// column the scheduler reads of AGENDAUSUARIO, of the rows addressed to the
// user ":pCodigoUsuario" that start before ":pAte" and end at or after
// ":pDe" (or have no start or end), and of every pattern of a series and
// every row that deletes or changes one of its occurrences, whenever they
// fall (a series' occurrences are computed from its pattern's start, and a
// changed occurrence moved out of the window still hides the one of its
// position).
QString SelectAgendaUsuario();

// Name of the right to schedule appointments for other users.
QString actDireitoAgendaCompromisso();
