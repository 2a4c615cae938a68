#pragma once
// The scheduler control: the day, week and multi-week views of a view model
// (nSchedulerViewModel_U) painted with the application's fonts and colours,
// its control box with the date navigator at the side, mouse and keyboard.
#include "nSchedulerEvent_U.h"

#include <QWidget>
#include <functional>

class TnSchedulerControlBox;
class TnSchedulerDateNavigator;
class TnSchedulerDBStorage;
class TnSchedulerViewModel;
class TnSchedulerArea;
class QPainter;

// What a click or a double click hit: an appointment, or an empty slot (in
// the multi-week view, a day) with its start and finish.
struct TnSchedulerAlvo {
  bool Valido = false;
  bool EmEvento = false;
  TnSchedulerEvent Evento;
  QDateTime Inicio;
  QDateTime Fim;
};

// One appointment about to be painted. The hook may change the colours and
// the text, or paint it itself with the painter and set Feito.
struct TnSchedulerDesenhoEvento {
  const TnSchedulerEvent &Evento;
  QPainter &Painter;
  QRect Retangulo;
  QColor Fundo;
  QColor CorTexto;
  QString Texto;
  bool Selecionado = false;
  bool Feito = false;
};

class TnScheduler : public QWidget {
  Q_OBJECT
public:
  explicit TnScheduler(QWidget *parent = nullptr);
  ~TnScheduler() override;

  TnSchedulerViewModel &Modelo() const { return *FModelo; }
  void DefinirStorage(TnSchedulerDBStorage *storage);
  TnSchedulerControlBox *ControlBox() const { return FControlBox; }
  TnSchedulerDateNavigator *DateNavigator() const;

  // Called for each appointment before it is painted.
  std::function<void(TnSchedulerDesenhoEvento &desenho)> OnCustomDrawEvent;

  // The painted area and its geometry (in that area's coordinates).
  QWidget *Area() const;
  // Rows of the time scale over a day (day and week views).
  int QuantidadeLinhasTempo() const;
  // The slot of a day and time (day and week views), the cell of a day
  // (multi-week view); invalid when not shown.
  QRect RetanguloDoSlot(const QDate &dia, const QTime &hora) const;
  QRect RetanguloDoDia(const QDate &dia) const;
  // Where each visible appointment is painted (its first piece).
  QRect RetanguloDoEvento(const TnSchedulerEvent &evento) const;
  // The small mark of occurrences and changed occurrences, within an
  // appointment's rectangle.
  static QRect RetanguloMarcaRecorrencia(const QRect &evento);
  static bool TemMarcaRecorrencia(const TnSchedulerEvent &evento);
  TnSchedulerAlvo AlvoEm(const QPoint &ponto) const;
  // Scrolls the day view so that the time is at the top.
  void RolarPara(const QTime &hora);
  QTime PrimeiraHoraVisivel() const;

  // The selected slot (day and week views) or day (multi-week view).
  QDateTime InicioSlotSelecionado() const;
  QDateTime FimSlotSelecionado() const;

  // The text of an appointment as painted: subject, location in
  // parentheses, times.
  static QString TextoDoEvento(const TnSchedulerEvent &evento, bool comHorario);

signals:
  void Clique(const TnSchedulerAlvo &alvo);
  void DuploClique(const TnSchedulerAlvo &alvo);
  void SelecaoAlterada();
  void VisaoAlterada();

private:
  friend class TnSchedulerArea;
  TnSchedulerViewModel *FModelo;
  TnSchedulerArea *FArea;
  TnSchedulerControlBox *FControlBox;
};
