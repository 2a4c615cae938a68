/*
 * Shows the agenda search's result set in a read-only grid, with the current row's MensagemTarefa
 * text in a memo below, and takes the user from a row to its appointment on the agenda form's
 * scheduler. The grid's callbacks route keys, double clicks and title clicks to this frame. A
 * title click rewrites the result set's index field names, and Atualizar rebinds the grid so the
 * new order shows, then recolours the titles and refreshes the memo. Esc and a double click that
 * finds the form and a row end in LimparResultado, which empties and hides the grid; setVisible
 * then emits VisibilidadeAlterada for the form.
 */
#include "nKivFraConGrid_U.h"
#include "nConverterValor_U.h"
#include "nKivFMAgendaUsuario_U.h"

#include "nClientDataSet_U.h"
#include "nDBGrid_U.h"
#include "nDMClientDataSet_U.h"
#include "nField_U.h"
#include "nScheduler_U.h"
#include "nSchedulerViewModel_U.h"

#include <QPlainTextEdit>
#include <QSplitter>
#include <QVBoxLayout>

namespace {
const QString GMensagem = QStringLiteral("MensagemTarefa");

// The wall-clock value of a time (the scheduler holds them as UTC).
QDateTime relogio(const QDateTime &d) { return nDataHoraParede(d.date(), d.time()); }

// True when campo is one of the ';'-separated names of the order, ignoring case: the order
// "Data;Nome" contains "nome", and empty pieces are skipped.
bool naOrdem(const QString &ordem, const QString &campo) {
  return ordem.split(QLatin1Char(';'), Qt::SkipEmptyParts).contains(campo, Qt::CaseInsensitive);
}
} // namespace

TnKivFraConGrid::TnKivFraConGrid(TnKivFMAgendaUsuario *form, TnClientDataSet *dados, QWidget *parent)
    : TnFra(form, parent), FDados(dados) {
  setObjectName(QStringLiteral("nKivFraConGrid"));
  resize(526, 302);
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  FSplitter = new QSplitter(Qt::Vertical, this);
  FSplitter->setObjectName(QStringLiteral("nSplitter"));
  FSplitter->setHandleWidth(3);
  layout->addWidget(FSplitter);

  FGrid = new TnDBGrid;
  FGrid->setObjectName(QStringLiteral("nDBGrid"));
  FGrid->SetReadOnly(true);
  FSplitter->addWidget(FGrid);
  FMemo = new QPlainTextEdit;
  FMemo->setObjectName(QStringLiteral("nDBMemo"));
  FMemo->setReadOnly(true);
  FSplitter->addWidget(FMemo);
  FSplitter->setStretchFactor(0, 1);
  FSplitter->setStretchFactor(1, 0);
  FSplitter->setSizes({188, 114});

  FGrid->OnKeyDown = [this](TnDBGrid *, int &key, Qt::KeyboardModifiers shift) { nDBGridKeyDown(key, shift); };
  FGrid->OnDblClickLinha = [this](TnDBGrid *grid, int linha) {
    grid->SetLinhaAtual(linha);
    nDBGridDblClick();
  };
  FGrid->OnCliqueTitulo = [this](TnDBGrid *, int coluna, Qt::KeyboardModifiers shift) {
    nDBGridTitleClick(coluna, shift);
  };
  connect(FGrid, &TnDBGrid::LinhaAtualAlterada, this, [this] { AtualizarMemo(); });
  FGrid->SetDataSet(FDados);
}

TnKivFMAgendaUsuario *TnKivFraConGrid::FormAgenda() const { return qobject_cast<TnKivFMAgendaUsuario *>(Form()); }

void TnKivFraConGrid::setVisible(bool visivel) {
  // Emits only when the visibility relative to the parent actually changed, so a repeated hide or
  // show does not signal twice.
  const bool antes = isVisibleTo(parentWidget());
  TnFra::setVisible(visivel);
  if (antes != isVisibleTo(parentWidget()))
    emit VisibilidadeAlterada();
}

void TnKivFraConGrid::Atualizar() {
  // The grid takes its order from the result set when it is bound again.
  FGrid->SetDataSet(FDados);
  ColorirTitulos();
  AtualizarMemo();
}

void TnKivFraConGrid::AtualizarMemo() {
  // The memo is blank when the set is closed, has no MensagemTarefa field, or has no rows.
  const TnField *mensagem = FDados->Active() ? FDados->FindField(GMensagem) : nullptr;
  FMemo->setPlainText(mensagem && !FDados->IsEmpty() ? mensagem->AsString() : QString());
}

void TnKivFraConGrid::LimparResultado() {
  // Filter and order are cleared before the rows are emptied; Atualizar then rebinds the empty set
  // before the grid is hidden.
  FDados->SetFiltered(false);
  FDados->SetIndexFieldNames(QString());
  FDados->EmptyDataSet();
  Atualizar();
  hide();
}

void TnKivFraConGrid::ColorirTitulos() {
  const QString ordem = FDados->IndexFieldNames();
  for (int c = 0; c < FGrid->ColunaCount(); ++c)
    FGrid->SetCorTitulo(c, naOrdem(ordem, FGrid->CampoDaColuna(c)->FieldName()) ? QColor(Qt::yellow) : QColor());
}

// Only handled keys reach the reset of key to 0, so the grid does not act on them again; any other
// key returns unchanged. Ctrl is tested before Shift, so Ctrl+Shift+Enter goes to the appointment.
// Shift+Enter moves up and plain Enter moves down, clamped to the rows: with 5 rows, Enter on row
// 4 stays on 4.
void TnKivFraConGrid::nDBGridKeyDown(int &key, Qt::KeyboardModifiers shift) {
  const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
  if (key == Qt::Key_Escape) {
    LimparResultado();
  } else if (enter && (shift & Qt::ControlModifier)) {
    nDBGridDblClick();
  } else if (enter && (shift & Qt::ShiftModifier)) {
    FGrid->SetLinhaAtual(qMax(0, FGrid->LinhaAtual() - 1));
  } else if (enter) {
    FGrid->SetLinhaAtual(qMin(FGrid->RowCount() - 1, FGrid->LinhaAtual() + 1));
  } else {
    return;
  }
  key = 0;
}

void TnKivFraConGrid::nDBGridTitleClick(int coluna, Qt::KeyboardModifiers shift) {
  const TnField *campo = FGrid->CampoDaColuna(coluna);
  if (!campo)
    return;
  const QString ordem = FDados->IndexFieldNames();
  // With Ctrl held and an order already set, the field is appended: order "Data" and a Ctrl-click
  // on Nome give "Data;Nome". Otherwise the field replaces the order.
  if ((shift & Qt::ControlModifier) && !ordem.isEmpty())
    FDados->SetIndexFieldNames(ordem + QLatin1Char(';') + campo->FieldName());
  else
    FDados->SetIndexFieldNames(campo->FieldName());
  Atualizar();
}

void TnKivFraConGrid::nDBGridDblClick() {
  TnKivFMAgendaUsuario *form = FormAgenda();
  if (!form || FDados->IsEmpty())
    return;
  // A row matches a visible event only when the id, the start and the end all agree, with the
  // times compared as wall-clock values.
  const qint64 seq = FDados->FieldByName(QStringLiteral("SeqTarefa"))->AsLargeInt();
  const QDateTime inicio = FDados->FieldByName(QStringLiteral("DataHoraInicio"))->AsDateTime();
  const QDateTime fim = FDados->FieldByName(QStringLiteral("DataHoraFim"))->AsDateTime();
  TnSchedulerViewModel &modelo = form->cxScheduler()->Modelo();
  for (const TnSchedulerEvent &e : modelo.VisibleEvents()) {
    if (e.Id.toLongLong() != seq || relogio(e.Inicio) != inicio || relogio(e.Fim) != fim)
      continue;
    const TnSchedulerEvent evento = e; // the list is read again when the days change
    // The event's day is added to the selected days when it is missing, before the event is
    // selected. Only the first match is selected; with none, nothing is selected, and the results
    // are cleared either way.
    if (!modelo.DiaSelecionado(evento.Inicio.date()))
      modelo.AdicionarData(evento.Inicio.date());
    modelo.SelecionarEvento(evento);
    break;
  }
  LimparResultado();
}
