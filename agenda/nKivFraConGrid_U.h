#pragma once
// The result grid of the agenda search: the rows of the search bar's
// result set in a read-only grid, with the message of the current row in a
// read-only memo below a splitter. Enter and Shift+Enter move between rows,
// Esc empties and hides the results, a double click or Ctrl+Enter goes to
// the appointment on the agenda form's scheduler; a title click orders by
// its field (Ctrl held: adds the field to the order).
#include "nFra_U.h"

class QPlainTextEdit;
class QSplitter;
class TnClientDataSet;
class TnDBGrid;
class TnKivFMAgendaUsuario;

class TnKivFraConGrid : public TnFra {
  Q_OBJECT
public:
  TnKivFraConGrid(TnKivFMAgendaUsuario *form, TnClientDataSet *dados, QWidget *parent = nullptr);

  TnDBGrid *nDBGrid() const { return FGrid; }
  QSplitter *nSplitter() const { return FSplitter; }
  QPlainTextEdit *nDBMemo() const { return FMemo; }
  TnClientDataSet *DataSource() const { return FDados; }

  // Shows the result set's rows again (after they or its order changed).
  void Atualizar();
  // The results closed: filter off, order cleared, rows emptied, grid hidden.
  void LimparResultado();

  // Handlers, as the grid binds them.
  void nDBGridKeyDown(int &key, Qt::KeyboardModifiers shift);
  void nDBGridDblClick();
  void nDBGridTitleClick(int coluna, Qt::KeyboardModifiers shift);
  // The title of each column whose field is part of the order is yellow,
  // the others have the button face colour.
  void ColorirTitulos();

  void setVisible(bool visivel) override;

signals:
  // Shown or hidden (the form gives the grid the scheduler's place).
  void VisibilidadeAlterada();

private:
  void AtualizarMemo();
  TnKivFMAgendaUsuario *FormAgenda() const;

  TnClientDataSet *FDados;
  TnDBGrid *FGrid = nullptr;
  QSplitter *FSplitter = nullptr;
  QPlainTextEdit *FMemo = nullptr;
};
