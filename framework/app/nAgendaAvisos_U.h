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

// Name of the right to schedule appointments for other users.
QString actDireitoAgendaCompromisso();
