#pragma once
// The search bar of the agenda form ("Localizar", F11): a text and the
// product's controls (contact; person, office, property; start and end
// date). "Localizar agora" lists the appointments the scheduler shows in
// its current view in an in-memory result set, with the names of their
// contact, person and property, and shows it in the result grid
// (TnKivFraConGrid) filtered by the text and the controls:
//   - the text, as typed, in the title or the message, the letters a to z
//     compared without case (accented letters as they are);
//   - the contact, the person, the office and property, when given;
//   - the start day within the start and end dates, when given.
// Everything the bar creates (its controls, the grid, the result set) goes
// with it.
#include "nFra_U.h"

#include <QPointer>
#include <QStringList>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class TnClientDataSet;
class TnDataSet;
class TnFraControle;
class TnKivFMAgendaUsuario;
class TnKivFraConGrid;
class TnSchedulerEvent;

class TnKivFraLocalizar : public TnFra {
  Q_OBJECT
public:
  explicit TnKivFraLocalizar(TnKivFMAgendaUsuario *form, QWidget *parent = nullptr);
  ~TnKivFraLocalizar() override;

  QLabel *nLabel1() const { return FLabel; }
  QLineEdit *cxTextEdit1() const { return FTexto; }
  QPushButton *cxButton1() const { return FBotaoLocalizar; }
  QPushButton *cxButton2() const { return FBotaoFechar; }
  TnClientDataSet *ClientDataSet() const { return FDados.get(); }
  // The result grid (null until the first search).
  TnKivFraConGrid *FraConGrid() const { return FFraConGrid; }
  TnKivFMAgendaUsuario *FormAgenda() const;

  // Places a control's widget on a row of its own (the form builds the
  // controls into the bar).
  void AdicionarLinha(QWidget *widget);

  // Handlers.
  void cxButton1Click();
  void cxButton2Click();
  bool ClientDataSetFilterRecord(TnDataSet *dataSet) const;

  // The grid's column titles for the product variant.
  static QStringList PegarTituloColunas();

private:
  struct TnConsultas;
  void CriarDataSet();
  void SetarValoresFieldsByProduto(const TnSchedulerEvent &evento, TnConsultas &consultas);
  void ConfigurarFieldsImobiliairo();
  void MostrarResultado();
  bool FilterRecordByTarefa(const TnDataSet *ds) const;
  bool FilterRecordByContato(const TnDataSet *ds) const;
  bool FilterRecordByPessoa(const TnDataSet *ds) const;
  bool FilterRecordByImovel(const TnDataSet *ds) const;
  bool FilterRecordByDatas(const TnDataSet *ds) const;

  QLabel *FLabel = nullptr;
  QLineEdit *FTexto = nullptr;
  QPushButton *FBotaoLocalizar = nullptr;
  QPushButton *FBotaoFechar = nullptr;
  QVBoxLayout *FLinhas = nullptr;
  std::unique_ptr<TnClientDataSet> FDados;
  QPointer<TnKivFraConGrid> FFraConGrid;
};
