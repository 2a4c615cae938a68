/*
 * Draws a scheduler and turns mouse and keyboard input into changes of a TnSchedulerViewModel and
 * of its storage. TnScheduler owns the model, a control box with a date navigator, and
 * TnSchedulerArea, a scroll area that paints either a time grid for the day and week views
 * (header, all-day strip, one row per scale step) or a grid of day cells for the multi-week view.
 * The area recomputes its pieces, the rectangles of appointments per day, from the model on every
 * paint and hit test. A left-button drag paints a local copy of the appointments and writes the
 * change through MoverEvento only on release. User operations run inside Executar, which shows a
 * std::exception instead of letting it escape, and write to the storage under an update guard,
 * refreshing it when a write throws.
 */
#include "nScheduler_U.h"

#include "nClock_U.h"
#include "nDialogos_U.h"
#include "nExcecoes_U.h"
#include "nFrmVisual_U.h"
#include "nFuncoes_U.h"
#include "nSchedulerDBStorage_U.h"
#include "nSchedulerDateNavigator_U.h"
#include "nSchedulerEventEditorForm_U.h"
#include "nSchedulerEventMenu_U.h"
#include "nSchedulerViewModel_U.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <optional>

namespace {

// Per-channel linear blend: t = 0 gives a, t = 1 gives b, 0.18 stays mostly a; the result is
// opaque.
QColor misturar(const QColor &a, const QColor &b, double t) {
  return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
                          a.blueF() + (b.blueF() - a.blueF()) * t);
}

// Times here are UTC, like the model's visible period.
QDateTime meiaNoite(const QDate &d) { return QDateTime(d, QTime(0, 0), Qt::UTC); }

// Shown in the all-day strip rather than in the time grid.
bool noTopo(const TnSchedulerEvent &e) { return e.DiaInteiro() || e.Inicio.secsTo(e.Fim) >= 24 * 3600; }

// Same test as the model's filter: starts before the day ends and either finishes after it starts
// or is zero-length or reversed and starts within the day.
bool tocaDia(const TnSchedulerEvent &e, const QDate &d) {
  const QDateTime de = meiaNoite(d), ate = meiaNoite(d.addDays(1));
  return e.Inicio < ate && (e.Fim > de || (e.Fim <= e.Inicio && e.Inicio >= de));
}

// A piece of an appointment painted in one place.
struct TnPeca {
  int Evento; // index into the visible appointments
  QRect Retangulo;
  // False for all-day strip pieces; true for timed grid pieces and for multi-week pieces of timed
  // appointments.
  bool ComHorario;
  // In the time grid: the piece holds the appointment's start, its finish
  // (the edges that can be dragged).
  bool ComInicio = false;
  bool ComFim = false;
};

// What the left button is doing on an appointment: nothing yet, moving it,
// or dragging its start or its finish.
enum class TnModoArrasto { Mover, Inicio, Fim };

// Pixels of an appointment's top and bottom edge that drag its start and
// finish.
constexpr int BORDA_ARRASTO = 4;

} // namespace

// The painted surface of TnScheduler; it reads the model through its owner and keeps only the
// selected slot and the state of a left-button press or drag.
class TnSchedulerArea : public QAbstractScrollArea {
public:
  explicit TnSchedulerArea(TnScheduler *dono) : QAbstractScrollArea(dono), FDono(dono) {
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true); // the cursor over an appointment's edges
    // Columns always fit the width, so only vertical scrolling exists.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::StyledPanel);
    // paintEvent fills the whole viewport itself.
    viewport()->setAutoFillBackground(false);
  }

  // TnScheduler's constructor creates the model before this area, so it is valid from the start.
  TnSchedulerViewModel &M() const { return *FDono->FModelo; }
  // The day and week views draw the time grid; the multi-week view draws cells.
  bool Grade() const { return M().Visao() != TnVisaoScheduler::Semanas; }
  // The appointments painted: the visible ones, the one being dragged at
  // its new place.
  const QList<TnSchedulerEvent> &Eventos() const { return FArrastando ? FEventosArrasto : M().VisibleEvents(); }

  // Geometry of the time grid.
  int AlturaTexto() const { return QFontMetrics(font()).height(); }
  int AlturaCabecalho() const { return AlturaTexto() + 8; }
  int AlturaLinha() const { return AlturaTexto() + 6; }
  // Wide enough for the widest hour label plus a margin.
  int LarguraHoras() const { return QFontMetrics(font()).horizontalAdvance(QStringLiteral("00:00")) + 12; }
  // Tall enough for the busiest visible day's all-day appointments, one line each, and one line
  // even with none: three on one day give 3 × (text height + 4) + 4.
  int AlturaDiaInteiro() const {
    int maximo = 1;
    for (const QDate &d : M().DiasVisiveis()) {
      int n = 0;
      for (const TnSchedulerEvent &e : Eventos())
        n += noTopo(e) && tocaDia(e, d);
      maximo = std::max(maximo, n);
    }
    return maximo * (AlturaTexto() + 4) + 4;
  }
  int Topo() const { return AlturaCabecalho() + AlturaDiaInteiro(); }
  // Rows per day: a 30-minute scale gives 48, a 6-minute one 240; every allowed scale divides
  // 1440.
  int Linhas() const { return 24 * 60 / M().EscalaTempo(); }
  int Colunas() const { return static_cast<int>(M().DiasVisiveis().size()); }
  // Width after the hour column shared evenly; at least 1 so divisions by it stay finite.
  double LarguraColuna() const {
    return std::max(1.0, double(viewport()->width() - LarguraHoras()) / std::max(1, Colunas()));
  }
  // Each edge is rounded on its own, so widths may differ by a pixel while neighbouring columns
  // meet without gaps.
  int XColuna(int c) const { return LarguraHoras() + int(c * LarguraColuna()); }
  // Minutes since midnight to viewport y; the content scrolls under the fixed top.
  int YMinuto(double minutos) const {
    return Topo() + int(minutos / M().EscalaTempo() * AlturaLinha()) - verticalScrollBar()->value();
  }

  // Geometry of the multi-week view.
  int Semanas() const { return std::max(1, Colunas() / 7); }
  // Cell k sits in column k % 7 and row k / 7; its size runs up to the next cell's start, so
  // rounding leaves no gaps. With width 700, cell 9 is row 1, column 2, x 200 to 300.
  QRect Celula(int k) const {
    const double w = viewport()->width() / 7.0;
    const double h = double(viewport()->height() - AlturaCabecalho()) / Semanas();
    const int x0 = int((k % 7) * w), y0 = AlturaCabecalho() + int((k / 7) * h);
    return {x0, y0, int(((k % 7) + 1) * w) - x0, AlturaCabecalho() + int((k / 7 + 1) * h) - y0};
  }

  // The range is the height of all rows minus what fits below the fixed top; the multi-week view
  // does not scroll.
  void AjustarRolagem() {
    if (!Grade()) {
      verticalScrollBar()->setRange(0, 0);
      return;
    }
    const int visivel = viewport()->height() - Topo();
    verticalScrollBar()->setPageStep(std::max(1, visivel));
    verticalScrollBar()->setSingleStep(AlturaLinha());
    verticalScrollBar()->setRange(0, std::max(0, Linhas() * AlturaLinha() - visivel));
  }

  // Indices in the pieces refer to Eventos(), which during a drag is the drag copy, so pieces and
  // painted list must come from the same moment.
  QList<TnPeca> Pecas() const {
    QList<TnPeca> pecas;
    const QList<TnSchedulerEvent> &eventos = Eventos();
    const QList<QDate> &dias = M().DiasVisiveis();
    const int lt = AlturaTexto() + 4;
    if (Grade()) {
      for (int c = 0; c < dias.size(); ++c) {
        const int x = XColuna(c), w = XColuna(c + 1) - x;
        // All-day strip.
        int n = 0;
        for (int i = 0; i < eventos.size(); ++i)
          if (noTopo(eventos[i]) && tocaDia(eventos[i], dias[c]))
            pecas.append({i, QRect(x + 2, AlturaCabecalho() + 2 + lt * n++, w - 4, lt - 1), false});
        // Timed appointments side by side where they overlap: each takes the
        // first free lane of its group of overlapping appointments.
        struct Item {
          int Evento;
          double De, Ate;
          int Faixa;
          bool ComInicio, ComFim;
        };
        QList<Item> itens;
        const QDateTime d0 = meiaNoite(dias[c]), d1 = meiaNoite(dias[c].addDays(1));
        for (int i = 0; i < eventos.size(); ++i) {
          const TnSchedulerEvent &e = eventos[i];
          if (noTopo(e) || !tocaDia(e, dias[c]))
            continue;
          // Minutes from this day's midnight, clipped to the day: 22:00 the day before to 01:00
          // gives 0 to 60 here.
          const double de = d0.secsTo(std::max(e.Inicio, d0)) / 60.0;
          double ate = d0.secsTo(std::min(e.Fim, d1)) / 60.0;
          // At least half a row tall, so short or zero-length appointments stay visible and
          // clickable.
          ate = std::max(ate, de + M().EscalaTempo() / 2.0);
          // This day holds the start only when the appointment begins at or after its midnight,
          // and the finish only when it ends by the next; only those edges can be dragged.
          itens.append({i, de, ate, 0, e.Inicio >= d0, e.Fim <= d1});
        }
        // Group state: the group's first item, its latest finish and each lane's finish.
        int inicioGrupo = 0;
        double fimGrupo = -1;
        QList<double> faixas; // where each lane ends
        // The lane width is shared by the whole group, so it is only known when the group closes:
        // three lanes in a 306-pixel column give 100 pixels each.
        auto fecharGrupo = [&](int ate) {
          for (int k = inicioGrupo; k < ate; ++k) {
            const Item &it = itens[k];
            const double lw = double(w - 6) / std::max<qsizetype>(1, faixas.size());
            const int y0 = YMinuto(it.De), y1 = YMinuto(it.Ate);
            pecas.append({it.Evento,
                          QRect(x + 2 + int(it.Faixa * lw), y0 + 1, std::max(4, int(lw) - 1), std::max(4, y1 - y0 - 1)),
                          true, it.ComInicio, it.ComFim});
          }
        };
        for (int k = 0; k < itens.size(); ++k) {
          // An item starting at or after the group's latest finish opens a new group and lays out
          // the previous one; this relies on items coming in start order, as the appointment list
          // is kept.
          if (itens[k].De >= fimGrupo) {
            fecharGrupo(k);
            inicioGrupo = k;
            faixas.clear();
          }
          // Takes the first lane already free at this start, adding one when none is: 9:00-10:00,
          // 9:30-10:30 and 10:00-11:00 get lanes 0, 1 and 0 in one two-lane group.
          int f = 0;
          while (f < faixas.size() && faixas[f] > itens[k].De)
            ++f;
          if (f == faixas.size())
            faixas.append(0);
          faixas[f] = itens[k].Ate;
          itens[k].Faixa = f;
          fimGrupo = std::max(fimGrupo, itens[k].Ate);
        }
        // The last group is laid out after the loop.
        fecharGrupo(static_cast<int>(itens.size()));
      }
    } else {
      // Each cell lists all-day appointments first, then timed ones, one line each below the date
      // line; lines that would pass the cell's bottom are dropped and then counted by
      // CelulasCheias.
      for (int k = 0; k < dias.size(); ++k) {
        const QRect cel = Celula(k);
        int y = cel.top() + lt;
        QList<int> doDia;
        for (int i = 0; i < eventos.size(); ++i)
          if (noTopo(eventos[i]) && tocaDia(eventos[i], dias[k]))
            doDia.append(i);
        for (int i = 0; i < eventos.size(); ++i)
          if (!noTopo(eventos[i]) && tocaDia(eventos[i], dias[k]))
            doDia.append(i);
        for (int i : std::as_const(doDia)) {
          if (y + lt > cel.bottom() - 1)
            break;
          pecas.append({i, QRect(cel.left() + 2, y, cel.width() - 4, lt - 1), !noTopo(eventos[i])});
          y += lt;
        }
      }
    }
    return pecas;
  }

  // Days of the multi-week view whose appointments do not all fit.
  QList<int> CelulasCheias(const QList<TnPeca> &pecas) const {
    QList<int> cheias;
    const QList<QDate> &dias = M().DiasVisiveis();
    for (int k = 0; k < dias.size(); ++k) {
      // Every appointment touching the day is counted, while shown pieces are counted by their
      // top-left corner lying in the cell.
      int total = 0, mostrados = 0;
      for (const TnSchedulerEvent &e : Eventos())
        total += tocaDia(e, dias[k]);
      const QRect cel = Celula(k);
      for (const TnPeca &p : pecas)
        mostrados += cel.contains(p.Retangulo.topLeft());
      if (mostrados < total)
        cheias.append(k);
    }
    return cheias;
  }

  void PintarEvento(QPainter &p, const TnSchedulerEvent &e, const TnPeca &peca) {
    const QPalette &pal = palette();
    const QColor label = nCorDoLabel(e.LabelCor);
    // The background is the label's colour when it is valid, otherwise a light blend of base
    // toward highlight.
    TnSchedulerDesenhoEvento d{e, p, peca.Retangulo, label.isValid() ? label : misturar(pal.color(QPalette::Base),
                                                                                         pal.color(QPalette::Highlight), 0.18),
                               pal.color(QPalette::Text), TnScheduler::TextoDoEvento(e, peca.ComHorario)};
    // Multi-week cells show the start time and title on one line, or the title alone for all-day
    // appointments.
    if (!Grade() && peca.ComHorario)
      d.Texto = e.Inicio.toString(QStringLiteral("HH:mm ")) + e.Titulo;
    else if (!Grade())
      d.Texto = e.Titulo;
    // The appointment being dragged shows as selected at its new place.
    d.Selecionado = M().EventoSelecionado(e) || (FArrastando && TnChaveEvento::De(e) == FChaveArrastada);
    if (FDono->OnCustomDrawEvent) {
      // save and restore keep painter changes made by the hook from reaching later pieces.
      p.save();
      // Nothing may leave a paint event: a hook that fails leaves the
      // appointment painted as it would be without it.
      const TnSchedulerDesenhoEvento original = d;
      try {
        FDono->OnCustomDrawEvent(d);
      } catch (...) {
        d.Retangulo = original.Retangulo;
        d.Fundo = original.Fundo;
        d.CorTexto = original.CorTexto;
        d.Texto = original.Texto;
        d.Feito = false;
      }
      p.restore();
      // A hook that sets Feito has drawn the appointment itself.
      if (d.Feito)
        return;
    }
    const QRect r = d.Retangulo;
    p.fillRect(r, d.Fundo);
    // Selected pieces get a 2-pixel highlight border.
    p.setPen(d.Selecionado ? QPen(pal.color(QPalette::Highlight), 2) : QPen(pal.color(QPalette::Mid), 1));
    p.drawRect(r.adjusted(0, 0, -1, -1));
    const bool marca = TnScheduler::TemMarcaRecorrencia(e);
    QRect texto = r.adjusted(3, 1, -3, -1);
    // The text stops 2 pixels short of the recurrence mark.
    if (marca)
      texto.setRight(TnScheduler::RetanguloMarcaRecorrencia(r).left() - 2);
    p.setPen(d.CorTexto);
    if (Grade() && peca.ComHorario) {
      p.save();
      // Whole lines only.
      const int lh = p.fontMetrics().lineSpacing();
      // Rounded down to whole line spacings, at least one: 50 pixels with 16-pixel lines gives 48,
      // so no half-cut line shows.
      texto.setHeight(std::max(lh, texto.height() / lh * lh));
      p.setClipRect(texto, Qt::IntersectClip);
      p.drawText(texto, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, d.Texto);
      p.restore();
    }
    else // one line: the all-day strip and the multi-week cells
      p.drawText(texto, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                 p.fontMetrics().elidedText(d.Texto.section(QLatin1Char('\n'), 0, 0), Qt::ElideRight, texto.width()));
    if (marca) {
      // Two arrows round a circle; a changed occurrence has it crossed out.
      const QRect m = TnScheduler::RetanguloMarcaRecorrencia(r);
      p.setPen(QPen(d.CorTexto, 1.5));
      // Angles are in sixteenths of a degree: two 150-degree arcs from 30 and 210 degrees leave
      // two 30-degree gaps.
      p.drawArc(m.adjusted(1, 1, -1, -1), 30 * 16, 150 * 16);
      p.drawArc(m.adjusted(1, 1, -1, -1), 210 * 16, 150 * 16);
      p.setBrush(d.CorTexto);
      // A 3-pixel dot at the mark's centre.
      p.drawEllipse(QRectF(m.center(), QSizeF(0, 0)).adjusted(-1.5, -1.5, 1.5, 1.5));
      p.setBrush(Qt::NoBrush);
      if (e.Tipo == nteOcorrenciaAlterada)
        p.drawLine(m.bottomLeft(), m.topRight());
    }
  }

  void paintEvent(QPaintEvent *) override {
    QPainter p(viewport());
    const QPalette &pal = palette();
    const QRect todo = viewport()->rect();
    p.fillRect(todo, pal.color(QPalette::Base));
    const QList<QDate> &dias = M().DiasVisiveis();
    const QColor linha = pal.color(QPalette::Midlight), forte = pal.color(QPalette::Mid);
    const QColor foraTrabalho = misturar(pal.color(QPalette::Base), pal.color(QPalette::Mid), 0.3);
    const QColor selecao = misturar(pal.color(QPalette::Base), pal.color(QPalette::Highlight), 0.45);
    // Pieces are computed once per paint and used by both passes.
    const QList<TnPeca> pecas = Pecas();
    if (Grade()) {
      const int topo = Topo(), lh = AlturaLinha();
      p.save();
      // Rows and timed pieces are clipped below the fixed top, so scrolled content never covers
      // the header or the all-day strip.
      p.setClipRect(QRect(0, topo, todo.width(), todo.height() - topo));
      for (int c = 0; c < dias.size(); ++c) {
        const int x = XColuna(c), w = XColuna(c + 1) - x;
        for (int l = 0; l < Linhas(); ++l) {
          const QTime hora = QTime(0, 0).addSecs(l * M().EscalaTempo() * 60);
          const QRect r(x, YMinuto(l * M().EscalaTempo()), w, lh);
          // Rows wholly outside the viewport are skipped.
          if (r.bottom() < topo || r.top() > todo.bottom())
            continue;
          const bool selecionado =
              !FSlotDiaInteiro && FSlot.isValid() && FSlot.date() == dias[c] && FSlot.time() == hora;
          // The selected slot gets the selection colour, rows in work hours the base colour and
          // the others a darker blend.
          p.fillRect(r, selecionado ? selecao : M().HorarioDeTrabalho(hora) ? pal.color(QPalette::Base) : foraTrabalho);
          // Full hours get the stronger line.
          p.setPen(hora.minute() == 0 ? forte : linha);
          p.drawLine(r.topLeft(), r.topRight());
        }
        p.setPen(forte);
        p.drawLine(x, topo, x, todo.bottom());
      }
      // The time column.
      p.fillRect(QRect(0, topo, LarguraHoras(), todo.height()), pal.color(QPalette::Button));
      p.setPen(pal.color(QPalette::ButtonText));
      for (int h = 0; h < 24; ++h) {
        const int y = YMinuto(h * 60);
        p.drawText(QRect(2, y, LarguraHoras() - 6, lh), Qt::AlignRight | Qt::AlignVCenter,
                   QStringLiteral("%1:00").arg(h, 2, 10, QLatin1Char('0')));
        p.setPen(forte);
        p.drawLine(0, y, LarguraHoras(), y);
        p.setPen(pal.color(QPalette::ButtonText));
      }
      for (const TnPeca &peca : pecas)
        if (peca.ComHorario)
          PintarEvento(p, Eventos()[peca.Evento], peca);
      p.restore();
      // Header and all-day strip stay in place while the grid scrolls.
      p.fillRect(QRect(0, 0, todo.width(), topo), pal.color(QPalette::Window));
      for (int c = 0; c < dias.size(); ++c) {
        const int x = XColuna(c), w = XColuna(c + 1) - x;
        const QRect cab(x, 0, w, AlturaCabecalho());
        // Headers of selected days use the selection colour.
        p.fillRect(cab.adjusted(1, 1, -1, -1), M().DiaSelecionado(dias[c]) ? selecao : pal.color(QPalette::Button));
        p.setPen(pal.color(QPalette::ButtonText));
        p.drawText(cab, Qt::AlignCenter, FormatDateTime(QStringLiteral("ddd dd/mm"), dias[c]));
        const QRect faixa(x, AlturaCabecalho(), w, topo - AlturaCabecalho());
        // A day's strip shows the selection when the selected slot is that whole day.
        if (FSlotDiaInteiro && FSlot.isValid() && FSlot.date() == dias[c])
          p.fillRect(faixa, selecao);
        p.setPen(forte);
        p.drawRect(faixa.adjusted(0, 0, -1, -1));
      }
      // All-day pieces are painted after the clip is restored, over the strip.
      for (const TnPeca &peca : pecas)
        if (!peca.ComHorario)
          PintarEvento(p, Eventos()[peca.Evento], peca);
    } else {
      const int cab = AlturaCabecalho();
      p.fillRect(QRect(0, 0, todo.width(), cab), pal.color(QPalette::Button));
      p.setPen(pal.color(QPalette::ButtonText));
      // Weekday names come from the first row, whose days start on Monday.
      for (int d = 0; d < 7 && d < dias.size(); ++d)
        p.drawText(QRect(Celula(d).left(), 0, Celula(d).width(), cab), Qt::AlignCenter,
                   FormatDateTime(QStringLiteral("dddd"), dias[d]));
      for (int k = 0; k < dias.size(); ++k) {
        const QRect cel = Celula(k);
        const bool selecionado = M().DiaSelecionado(dias[k]);
        p.fillRect(cel, selecionado ? misturar(pal.color(QPalette::Base), pal.color(QPalette::Highlight), 0.12)
                                    : pal.color(QPalette::Base));
        // The selected day in the multi-week view has its date line highlighted.
        if (FSlot.isValid() && FSlot.date() == dias[k])
          p.fillRect(QRect(cel.left(), cel.top(), cel.width(), AlturaTexto() + 4), selecao);
        p.setPen(forte);
        p.drawRect(cel.adjusted(0, 0, -1, -1));
        p.setPen(pal.color(QPalette::Text));
        // The first cell and each month's first day show the month as well as the day.
        const QString data = dias[k].day() == 1 || k == 0 ? FormatDateTime(QStringLiteral("d mmm"), dias[k])
                                                           : QString::number(dias[k].day());
        p.drawText(cel.adjusted(3, 2, -3, 0), Qt::AlignRight | Qt::AlignTop, data);
      }
      for (const TnPeca &peca : pecas)
        PintarEvento(p, Eventos()[peca.Evento], peca);
      p.setPen(pal.color(QPalette::Text));
      // Cells whose appointments do not all fit get an ellipsis at the bottom right.
      for (int k : CelulasCheias(pecas)) {
        const QRect cel = Celula(k);
        p.drawText(cel.adjusted(0, 0, -4, -1), Qt::AlignRight | Qt::AlignBottom, QStringLiteral("…"));
      }
    }
  }

  // The piece under a point, the last painted first.
  std::optional<TnPeca> PecaEm(const QPoint &ponto) const {
    const QList<TnPeca> pecas = Pecas();
    // Timed pieces scrolled under the header or strip cannot be hit there, matching the clip in
    // paintEvent.
    for (auto it = pecas.crbegin(); it != pecas.crend(); ++it)
      if (it->Retangulo.contains(ponto) && (!Grade() || !it->ComHorario || ponto.y() >= Topo()))
        return *it;
    return std::nullopt;
  }

  // An appointment under the point wins; otherwise the point gives a day or a slot, or an invalid
  // target over the hour column or the header.
  TnSchedulerAlvo AlvoEm(const QPoint &ponto) const {
    TnSchedulerAlvo alvo;
    if (const std::optional<TnPeca> peca = PecaEm(ponto)) {
      alvo.Valido = alvo.EmEvento = true;
      alvo.Evento = Eventos()[peca->Evento];
      alvo.DiaInteiro = noTopo(alvo.Evento);
      alvo.Inicio = alvo.Evento.Inicio;
      alvo.Fim = alvo.Evento.Fim;
      return alvo;
    }
    const QList<QDate> &dias = M().DiasVisiveis();
    if (Grade()) {
      if (ponto.x() < LarguraHoras() || ponto.y() < AlturaCabecalho())
        return alvo;
      // Held to the last column for points past the edge through rounding.
      const int c = std::min<int>(Colunas() - 1, int((ponto.x() - LarguraHoras()) / LarguraColuna()));
      if (c < 0)
        return alvo;
      if (ponto.y() < Topo()) {
        // The all-day strip: the whole day.
        alvo.Valido = alvo.DiaInteiro = true;
        alvo.Inicio = meiaNoite(dias[c]);
        alvo.Fim = meiaNoite(dias[c].addDays(1));
        return alvo;
      }
      // The row comes from y plus the scroll offset: with 22-pixel rows and scroll 440, a point
      // just below the top gives row 20, 10:00 at a 30-minute scale.
      const int l = (ponto.y() - Topo() + verticalScrollBar()->value()) / AlturaLinha();
      if (l < 0 || l >= Linhas())
        return alvo;
      alvo.Valido = true;
      alvo.Inicio = meiaNoite(dias[c]).addSecs(qint64(l) * M().EscalaTempo() * 60);
      alvo.Fim = alvo.Inicio.addSecs(M().EscalaTempo() * 60);
    } else {
      // Points in the header row lie in no cell and leave the target invalid.
      for (int k = 0; k < dias.size(); ++k)
        if (Celula(k).contains(ponto)) {
          alvo.Valido = alvo.DiaInteiro = true;
          alvo.Inicio = meiaNoite(dias[k]);
          alvo.Fim = meiaNoite(dias[k].addDays(1));
        }
    }
    return alvo;
  }

  // The slot (time grid) or day (multi-week view) under a point, the point
  // held inside the days and rows shown: where a drag is.
  QDateTime TempoEm(const QPoint &ponto) const {
    const QList<QDate> &dias = M().DiasVisiveis();
    if (Grade()) {
      // Every coordinate is clamped, so a drag past the edges keeps the last column, row or week
      // instead of leaving the days shown.
      const int c = std::clamp(int((ponto.x() - LarguraHoras()) / LarguraColuna()), 0, Colunas() - 1);
      const int y = std::clamp(ponto.y(), Topo(), std::max(Topo(), viewport()->height() - 1));
      const int l = std::clamp((y - Topo() + verticalScrollBar()->value()) / AlturaLinha(), 0, Linhas() - 1);
      return meiaNoite(dias[c]).addSecs(qint64(l) * M().EscalaTempo() * 60);
    }
    const QRect primeira = Celula(0);
    const int coluna = std::clamp(int(ponto.x() / (viewport()->width() / 7.0)), 0, 6);
    const int linha = std::clamp(int((ponto.y() - primeira.top()) / std::max(1, primeira.height())), 0, Semanas() - 1);
    // The cell index is also held below the number of visible days.
    return meiaNoite(dias[std::min<int>(linha * 7 + coluna, Colunas() - 1)]);
  }

  // What a press at that point of a piece drags.
  TnModoArrasto ModoEm(const TnPeca &peca, const QPoint &ponto) const {
    const QRect &r = peca.Retangulo;
    // Only timed grid pieces at least 12 pixels tall have draggable edges; smaller pieces and
    // multi-week pieces always move.
    if (!Grade() || !peca.ComHorario || r.height() < 3 * BORDA_ARRASTO)
      return TnModoArrasto::Mover;
    // The top 4 pixels drag the start and the bottom 4 the finish, each only when this day holds
    // that edge.
    if (peca.ComInicio && ponto.y() - r.top() < BORDA_ARRASTO)
      return TnModoArrasto::Inicio;
    if (peca.ComFim && r.bottom() - ponto.y() < BORDA_ARRASTO)
      return TnModoArrasto::Fim;
    return TnModoArrasto::Mover;
  }

  // The start and finish of the appointment being dragged, the mouse at
  // that point; the painted list shows it there.
  void Arrastar(const QPoint &ponto) {
    const TnSchedulerEvent &e = FPressao.Evento;
    // The change is measured from the slot or day first pressed, not from the last move, so
    // repeated moves do not add up.
    const QDateTime agora = TempoEm(ponto), antes = FTempoOrigem;
    const qint64 escala = M().EscalaTempo() * 60;
    // The slot boundary at or before a time, and at or after it.
    auto piso = [escala](const QDateTime &t) {
      return meiaNoite(t.date()).addSecs(QTime(0, 0).secsTo(t.time()) / escala * escala);
    };
    auto teto = [escala](const QDateTime &t) {
      return meiaNoite(t.date()).addSecs((QTime(0, 0).secsTo(t.time()) + escala - 1) / escala * escala);
    };
    QDateTime inicio = e.Inicio, fim = e.Fim;
    switch (FModo) {
    case TnModoArrasto::Mover:
      // Timed appointments in the grid move by the slot difference; all-day ones, and any in the
      // multi-week view, move by whole days and keep their times.
      if (Grade() && !noTopo(e)) {
        const qint64 d = antes.secsTo(agora);
        inicio = inicio.addSecs(d);
        fim = fim.addSecs(d);
      } else {
        const qint64 d = antes.date().daysTo(agora.date());
        inicio = inicio.addDays(d);
        fim = fim.addDays(d);
      }
      break;
    case TnModoArrasto::Fim:
      // The finish goes one slot past the slot under the mouse, never before one slot past the
      // slot holding the start: start 10:10, mouse at 9:00, 30-minute scale gives 10:30.
      fim = std::max(agora.addSecs(escala), piso(e.Inicio).addSecs(escala));
      break;
    case TnModoArrasto::Inicio:
      // The start goes to the slot under the mouse, never after one slot before the finish's slot
      // end: finish 11:20, mouse at 12:00 gives 11:00.
      inicio = std::min(agora, teto(e.Fim).addSecs(-escala));
      break;
    }
    FNovoInicio = inicio;
    FNovoFim = fim;
    // The copy is rebuilt from the model on each move, so the model's times stay as they are until
    // the release writes them.
    FEventosArrasto = M().VisibleEvents();
    const TnChaveEvento chave = TnChaveEvento::De(e);
    for (TnSchedulerEvent &x : FEventosArrasto)
      if (TnChaveEvento::De(x) == chave) {
        x.Inicio = inicio;
        x.Fim = fim;
        // The key is taken from the moved copy, so painting shows it selected at its new times.
        FChaveArrastada = TnChaveEvento::De(x);
      }
    // Sorted again by start because the lane layout expects start order; stable so equal starts
    // keep their order.
    std::stable_sort(FEventosArrasto.begin(), FEventosArrasto.end(),
                     [](const TnSchedulerEvent &a, const TnSchedulerEvent &b) { return a.Inicio < b.Inicio; });
    FArrastando = true;
    viewport()->update();
  }

  // Clears the press and the drag copy, so the model's list is painted again.
  void CancelarArrasto() {
    FPressionado = false;
    FArrastando = false;
    FEventosArrasto.clear();
    viewport()->update();
  }

  void AtualizarCursor(const QPoint &ponto) {
    const std::optional<TnPeca> peca = PecaEm(ponto);
    if (peca && ModoEm(*peca, ponto) != TnModoArrasto::Mover)
      viewport()->setCursor(Qt::SizeVerCursor);
    else
      viewport()->unsetCursor();
  }

  void mousePressEvent(QMouseEvent *evento) override {
    setFocus(Qt::MouseFocusReason);
    // An unfinished drag is dropped before a new press.
    CancelarArrasto();
    const QPoint ponto = evento->position().toPoint();
    const TnSchedulerAlvo alvo = AlvoEm(ponto);
    const bool ctrl = evento->modifiers().testFlag(Qt::ControlModifier);
    const bool esquerdo = evento->button() == Qt::LeftButton;
    if (esquerdo || evento->button() == Qt::RightButton) {
      // The right button with Ctrl toggles at once; without Ctrl it keeps a selection that already
      // holds the appointment, while the left button always makes it the only selected one.
      if (alvo.EmEvento) {
        // Ctrl with the left button adds or removes on release, unless the
        // appointment is dragged (then it moves, as without Ctrl).
        if (ctrl && !esquerdo)
          M().AlternarEvento(alvo.Evento);
        else if (!ctrl && (!M().EventoSelecionado(alvo.Evento) || esquerdo))
          M().SelecionarEvento(alvo.Evento);
      } else if (alvo.Valido) {
        // A press on an empty slot or day clears the appointment selection and selects the slot.
        M().DesselecionarTodos();
        FSlot = alvo.Inicio;
        FSlotDiaInteiro = alvo.DiaInteiro;
        viewport()->update();
      }
    }
    if (esquerdo) {
      FPressionado = true;
      FPressao = alvo;
      FOrigem = ponto;
      // The origin against which Arrastar measures the move.
      FTempoOrigem = TempoEm(ponto);
      FAlternarAoSoltar = alvo.EmEvento && ctrl;
      const std::optional<TnPeca> peca = PecaEm(ponto);
      // The edge under the press decides whether the drag moves, or drags the start or the finish.
      FModo = peca ? ModoEm(*peca, ponto) : TnModoArrasto::Mover;
    }
  }

  void mouseMoveEvent(QMouseEvent *evento) override {
    const QPoint ponto = evento->position().toPoint();
    // Without a press on an appointment the mouse only updates the edge cursor.
    if (!FPressionado || !FPressao.EmEvento) {
      if (!FPressionado)
        AtualizarCursor(ponto);
      return;
    }
    if (!FArrastando) {
      // A drag starts only past the platform's drag distance and only when the storage can be
      // written.
      if ((ponto - FOrigem).manhattanLength() < QApplication::startDragDistance())
        return;
      if (!FDono->Gravavel())
        return;
    }
    // Near the top or bottom of the time grid, it scrolls a row.
    if (Grade()) {
      QScrollBar *barra = verticalScrollBar();
      if (ponto.y() < Topo() + AlturaLinha() / 2)
        barra->setValue(barra->value() - AlturaLinha());
      else if (ponto.y() > viewport()->height() - AlturaLinha() / 2)
        barra->setValue(barra->value() + AlturaLinha());
    }
    Arrastar(ponto);
  }

  void mouseReleaseEvent(QMouseEvent *evento) override {
    if (evento->button() != Qt::LeftButton || !FPressionado)
      return;
    FPressionado = false;
    const TnSchedulerAlvo alvo = FPressao;
    // A finished drag writes the new times only when they differ from the pressed appointment's.
    if (FArrastando) {
      const QDateTime inicio = FNovoInicio, fim = FNovoFim;
      // The drag state is cleared before writing, so the repaint in MoverEvento shows the model's
      // list.
      CancelarArrasto();
      if (inicio != alvo.Evento.Inicio || fim != alvo.Evento.Fim)
        FDono->MoverEvento(alvo.Evento, inicio, fim);
      return;
    }
    // A plain click: the deferred Ctrl toggle, then the OnClick hook with the pressed target.
    if (FAlternarAoSoltar)
      M().AlternarEvento(alvo.Evento);
    if (FDono->OnClick)
      FDono->Executar([&] { FDono->OnClick(alvo); });
  }

  void mouseDoubleClickEvent(QMouseEvent *evento) override {
    if (evento->button() != Qt::LeftButton)
      return;
    CancelarArrasto();
    // What the press before it selected, also when no press came first.
    const TnSchedulerAlvo alvo = AlvoEm(evento->position().toPoint());
    if (alvo.EmEvento && !M().EventoSelecionado(alvo.Evento)) {
      M().SelecionarEvento(alvo.Evento);
    } else if (!alvo.EmEvento && alvo.Valido) {
      M().DesselecionarTodos();
      FSlot = alvo.Inicio;
      FSlotDiaInteiro = alvo.DiaInteiro;
      viewport()->update();
    }
    // Hooks run and an appointment is opened or created only after the selection matches the
    // target.
    FDono->DuploClique(alvo);
  }

  void contextMenuEvent(QContextMenuEvent *evento) override {
    evento->accept();
    CancelarArrasto();
    QPoint ponto = evento->pos();
    if (evento->reason() != QContextMenuEvent::Mouse) {
      // From the keyboard: on the first selected appointment, else on the
      // selected slot.
      QRect r;
      if (const TnSchedulerEvent *e = M().PrimeiroEventoSelecionado())
        r = FDono->RetanguloDoEvento(*e);
      if (!r.isValid() && FSlot.isValid())
        r = FSlotDiaInteiro || !Grade() ? FDono->RetanguloDoDia(FSlot.date())
                                        : FDono->RetanguloDoSlot(FSlot.date(), FSlot.time());
      // Falls back to the viewport's centre when nothing selected is on screen.
      ponto = r.isValid() ? r.center() : viewport()->rect().center();
    }
    FDono->MostrarMenu(ponto);
  }

  void keyPressEvent(QKeyEvent *evento) override {
    // Escape only cancels a drag; without one it reaches the default handling.
    if (evento->key() == Qt::Key_Escape && FArrastando) {
      CancelarArrasto();
      return;
    }
    // Delete without modifiers deletes the selected appointments.
    if (evento->key() == Qt::Key_Delete && evento->modifiers() == Qt::NoModifier) {
      FDono->ExcluirEventosSelecionados();
      return;
    }
    const int escala = M().EscalaTempo() * 60;
    // Moves from the selected slot, or from the default slot when none is selected yet.
    QDateTime slot = FSlot.isValid() ? FSlot : FDono->InicioSlotSelecionado();
    switch (evento->key()) {
    case Qt::Key_Up:
      // Up in the grid stops at the day's first row and Down at its last; in the multi-week view
      // both move a week.
      slot = Grade() ? (slot.time() >= QTime(0, 0).addSecs(escala) ? slot.addSecs(-escala) : slot) : slot.addDays(-7);
      break;
    case Qt::Key_Down:
      slot = Grade() ? (slot.addSecs(escala).date() == slot.date() ? slot.addSecs(escala) : slot) : slot.addDays(7);
      break;
    case Qt::Key_Left:
    case Qt::Key_Home:
      slot = slot.addDays(-1);
      break;
    case Qt::Key_Right:
    case Qt::Key_End:
      slot = slot.addDays(1);
      break;
    case Qt::Key_PageUp:
      slot = slot.addDays(-7);
      break;
    case Qt::Key_PageDown:
      slot = slot.addDays(7);
      break;
    default:
      QAbstractScrollArea::keyPressEvent(evento);
      return;
    }
    M().DesselecionarTodos();
    FSlot = slot;
    // The whole-day mark survives only Left and Right in the grid; a vertical move returns to a
    // timed slot.
    FSlotDiaInteiro = FSlotDiaInteiro && Grade() && (evento->key() == Qt::Key_Left || evento->key() == Qt::Key_Right);
    // The slot's day comes into view, which may change the visible days and reread appointments.
    M().IrParaData(slot.date());
    // Scrolls just enough to bring the slot's row below the fixed top or above the bottom.
    if (Grade()) {
      const QRect r = FDono->RetanguloDoSlot(slot.date(), slot.time());
      if (r.top() < Topo())
        verticalScrollBar()->setValue(verticalScrollBar()->value() - (Topo() - r.top()));
      else if (r.bottom() > viewport()->height())
        verticalScrollBar()->setValue(verticalScrollBar()->value() + r.bottom() - viewport()->height() + 1);
    }
    viewport()->update();
  }

  void resizeEvent(QResizeEvent *evento) override {
    QAbstractScrollArea::resizeEvent(evento);
    AjustarRolagem();
  }

  void showEvent(QShowEvent *evento) override {
    QAbstractScrollArea::showEvent(evento);
    // Scrolls to the start of work hours on the first show only; later shows keep the position.
    if (!FRolado) {
      FRolado = true;
      AjustarRolagem();
      FDono->RolarPara(M().InicioTrabalho());
    }
  }

  // Painting reads the scroll bar's value, so scrolling only needs a repaint.
  void scrollContentsBy(int, int) override { viewport()->update(); }

  TnScheduler *FDono;
  QDateTime FSlot;
  bool FSlotDiaInteiro = false; // the selected slot is a day of the all-day strip
  bool FRolado = false;
  // Compared in the VisaoAlterada handler to tell a return from the multi-week view to a grid.
  bool FGrade = true; // the view painted is a time grid
  // The left button: where it was pressed and on what; a drag under way
  // with the appointment's new start and finish.
  bool FPressionado = false;
  bool FAlternarAoSoltar = false;
  TnSchedulerAlvo FPressao;
  QPoint FOrigem;
  QDateTime FTempoOrigem; // the slot or day pressed
  TnModoArrasto FModo = TnModoArrasto::Mover;
  bool FArrastando = false;
  QDateTime FNovoInicio, FNovoFim;
  TnChaveEvento FChaveArrastada;
  QList<TnSchedulerEvent> FEventosArrasto;
};

TnScheduler::TnScheduler(QWidget *parent) : QWidget(parent) {
  // The model comes first, since the area reads it through its owner from construction on.
  FModelo = new TnSchedulerViewModel(this);
  auto *layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  FArea = new TnSchedulerArea(this);
  FControlBox = new TnSchedulerControlBox(this);
  layout->addWidget(FArea, 1);
  layout->addWidget(FControlBox, 0);
  FControlBox->Navegador()->DefinirModelo(FModelo);
  auto atualizar = [this] {
    FArea->AjustarRolagem();
    FArea->viewport()->update();
  };
  // Every reread or view change refits the scroll range and repaints.
  connect(FModelo, &TnSchedulerViewModel::EventosAlterados, this, atualizar);
  connect(FModelo, &TnSchedulerViewModel::VisaoAlterada, this, [this, atualizar] {
    // FGrade still holds the previous kind of view, so this is true only when coming back from the
    // multi-week view.
    const bool voltouAGrade = FArea->Grade() && !FArea->FGrade;
    FArea->FGrade = FArea->Grade();
    atualizar();
    // Back from the multi-week view, the time grid opens at the start of work.
    if (voltouAGrade)
      RolarPara(FModelo->InicioTrabalho());
    emit VisaoAlterada();
  });
  connect(FModelo, &TnSchedulerViewModel::EscalaAlterada, this, [this, atualizar] {
    // The top hour is read before the range changes, so a new scale keeps the same hour at the
    // top.
    const QTime hora = PrimeiraHoraVisivel();
    atualizar();
    RolarPara(hora);
  });
  connect(FModelo, &TnSchedulerViewModel::SelecaoAlterada, this, [this] {
    FArea->viewport()->update();
    emit SelecaoAlterada();
  });
  // Navigator hooks run inside Executar, so their errors are shown.
  connect(DateNavigator(), &TnSchedulerDateNavigator::PeriodoAlterado, this, [this] {
    if (OnNavigatorPeriodChanged)
      Executar(OnNavigatorPeriodChanged);
  });
  connect(DateNavigator(), &TnSchedulerDateNavigator::SelecaoAlterada, this, [this] {
    if (OnNavigatorSelectionChanged)
      Executar(OnNavigatorSelectionChanged);
  });

  FEventMenu = new TnSchedulerEventMenu(this);
  FMenuArea = new QMenu(this);
  FMenuArea->setObjectName(QStringLiteral("MenuArea"));
  // MostrarMenu enables or disables this first action by Gravavel.
  FMenuArea->addAction(QStringLiteral("&Novo Compromisso"), this, &TnScheduler::NovoEvento);
  FMenuArea->addAction(QStringLiteral("&Hoje"), this, &TnScheduler::Hoje);
}

TnScheduler::~TnScheduler() = default;

void TnScheduler::DefinirStorage(TnSchedulerDBStorage *storage) {
  FModelo->DefinirStorage(storage);
  FControlBox->Navegador()->DefinirModelo(FModelo);
}

TnSchedulerDateNavigator *TnScheduler::DateNavigator() const { return FControlBox->Navegador(); }

QWidget *TnScheduler::Area() const { return FArea->viewport(); }

int TnScheduler::QuantidadeLinhasTempo() const { return FArea->Linhas(); }

// Empty for the multi-week view, a day not visible or an invalid time; otherwise the row holding
// that time, so 10:15 at a 30-minute scale gives the 10:00 row.
QRect TnScheduler::RetanguloDoSlot(const QDate &dia, const QTime &hora) const {
  const int c = static_cast<int>(FModelo->DiasVisiveis().indexOf(dia));
  if (!FArea->Grade() || c < 0 || !hora.isValid())
    return {};
  const int minutos = QTime(0, 0).secsTo(hora) / 60;
  const int linha = minutos / FModelo->EscalaTempo();
  const int x = FArea->XColuna(c);
  return {x, FArea->YMinuto(linha * FModelo->EscalaTempo()), FArea->XColuna(c + 1) - x, FArea->AlturaLinha()};
}

QRect TnScheduler::RetanguloDoDia(const QDate &dia) const {
  const int k = static_cast<int>(FModelo->DiasVisiveis().indexOf(dia));
  if (k < 0)
    return {};
  // In the grid a day is its whole column, header included.
  if (FArea->Grade())
    return {FArea->XColuna(k), 0, FArea->XColuna(k + 1) - FArea->XColuna(k), FArea->viewport()->height()};
  return FArea->Celula(k);
}

// Matches by ID, start and finish, not by the selection key; the first piece found wins, which for
// an appointment spanning days is on its first day.
QRect TnScheduler::RetanguloDoEvento(const TnSchedulerEvent &evento) const {
  const QList<TnSchedulerEvent> &eventos = FArea->Eventos();
  for (const TnPeca &p : FArea->Pecas()) {
    const TnSchedulerEvent &e = eventos[p.Evento];
    if (e.Id == evento.Id && e.Inicio == evento.Inicio && e.Fim == evento.Fim)
      return p.Retangulo;
  }
  return {};
}

QRect TnScheduler::RetanguloMarcaRecorrencia(const QRect &evento) {
  // A side of at most 10 pixels that shrinks for small pieces: 9 pixels high gives 5, 4 or less
  // gives none.
  const int lado = std::min(10, std::max(0, std::min(evento.width(), evento.height()) - 4));
  return {evento.right() - lado - 2, evento.top() + 2, lado, lado};
}

bool TnScheduler::TemMarcaRecorrencia(const TnSchedulerEvent &evento) {
  return evento.Tipo == nteOcorrencia || evento.Tipo == nteOcorrenciaAlterada;
}

TnSchedulerAlvo TnScheduler::AlvoEm(const QPoint &ponto) const { return FArea->AlvoEm(ponto); }

void TnScheduler::RolarPara(const QTime &hora) {
  // Refits the range first so the value is allowed; the value is the row holding that time times
  // the row height.
  FArea->AjustarRolagem();
  const int minutos = QTime(0, 0).secsTo(hora) / 60;
  FArea->verticalScrollBar()->setValue(minutos / FModelo->EscalaTempo() * FArea->AlturaLinha());
}

QTime TnScheduler::PrimeiraHoraVisivel() const {
  // The hour of the row at the top, from the scroll value.
  const int linha = FArea->verticalScrollBar()->value() / FArea->AlturaLinha();
  return QTime(0, 0).addSecs(linha * FModelo->EscalaTempo() * 60);
}

bool TnScheduler::SlotSelecionado() const {
  // A slot counts only while its day is visible; navigating away leaves it stored but not
  // selected.
  return FArea->FSlot.isValid() && FModelo->DiasVisiveis().contains(FArea->FSlot.date());
}

// In the multi-week view every selected slot is a whole day.
bool TnScheduler::SlotDiaInteiro() const { return SlotSelecionado() && (!FArea->Grade() || FArea->FSlotDiaInteiro); }

QDateTime TnScheduler::InicioSlotSelecionado() const {
  if (FArea->FSlot.isValid() && FModelo->DiasVisiveis().contains(FArea->FSlot.date()))
    return FArea->Grade() ? FArea->FSlot : meiaNoite(FArea->FSlot.date());
  // With no visible selected slot: the first selected day at the start of work in the grid, or its
  // midnight in the multi-week view.
  const QDate dia = FModelo->PrimeiroDiaSelecionado();
  return FArea->Grade() ? QDateTime(dia, FModelo->InicioTrabalho(), Qt::UTC) : meiaNoite(dia);
}

QDateTime TnScheduler::FimSlotSelecionado() const {
  const QDateTime inicio = InicioSlotSelecionado();
  // A timed slot lasts one scale step; a whole day lasts until the next midnight.
  return FArea->Grade() && !SlotDiaInteiro() ? inicio.addSecs(FModelo->EscalaTempo() * 60) : inicio.addDays(1);
}

// A title "Meeting" with place "Room 2", timed, gives "Meeting (Room 2)" and a second line "10:00
// - 11:00".
QString TnScheduler::TextoDoEvento(const TnSchedulerEvent &evento, bool comHorario) {
  QString texto = evento.Titulo;
  if (!evento.Local.isEmpty())
    texto += QStringLiteral(" (%1)").arg(evento.Local);
  if (comHorario)
    texto += QStringLiteral("\n%1 - %2").arg(evento.Inicio.toString(QStringLiteral("HH:mm")),
                                             evento.Fim.toString(QStringLiteral("HH:mm")));
  return texto;
}

// ---------------------------------------------------------------- the user's operations

bool TnScheduler::Executar(const std::function<void()> &acao) {
  // Only std::exception is caught; anything else passes on. False tells the caller the action
  // failed.
  try {
    acao();
    return true;
  } catch (const std::exception &erro) {
    MostrarErro(erro);
    return false;
  }
}

void TnScheduler::MostrarErro(const std::exception &erro) {
  // The error goes to the enclosing form's handler when there is one.
  if (TnFrmVisual *form = nFrmVisualDe(this))
    form->TratarErro(erro);
  else
    nMostrarExcecao(erro);
}

TnSchedulerDBStorage &TnScheduler::Storage() const {
  TnSchedulerDBStorage *s = FModelo->Storage();
  // Operations needing storage throw here when none is set, and Executar shows the message.
  if (!s)
    throw EnErro(QStringLiteral("A agenda não está ligada a nenhum cadastro de compromissos."));
  return *s;
}

void TnScheduler::DuploClique(const TnSchedulerAlvo &alvo) {
  // A hook that throws stops the default action; one that returns normally lets it go on.
  if (OnDblClick && !Executar([&] { OnDblClick(alvo); }))
    return;
  // On an empty slot or day, a new appointment opens there only when the storage is writable.
  if (alvo.EmEvento)
    AbrirEvento(alvo.Evento);
  else if (alvo.Valido && Gravavel())
    NovoEvento(); // the press selected the slot
}

bool TnScheduler::Gravavel() const { return FModelo->Storage() && !FModelo->Storage()->SomenteLeitura(); }

void TnScheduler::NovoEvento() {
  Executar([this] {
    TnSchedulerDBStorage &s = Storage();
    s.VerificarGravacao();
    TnSchedulerEvent e = s.CreateEvent();
    // The selected slot gives the times; otherwise 9:00 to 9:30 on the first selected day.
    if (SlotSelecionado()) {
      e.Inicio = InicioSlotSelecionado();
      e.Fim = FimSlotSelecionado();
      if (SlotDiaInteiro())
        e.DefinirDiaInteiro(true);
    } else {
      e.Inicio = QDateTime(FModelo->PrimeiroDiaSelecionado(), QTime(9, 0), Qt::UTC);
      e.Fim = e.Inicio.addSecs(30 * 60);
    }
    AbrirEditorEvento(s, e);
  });
}

bool TnScheduler::AbrirEvento(const TnSchedulerEvent &evento) {
  bool salvo = false;
  // False when the editor did not save or an error was shown.
  Executar([&] { salvo = AbrirEditorEvento(Storage(), evento); });
  return salvo;
}

void TnScheduler::ExcluirEventosSelecionados() {
  const QList<TnSchedulerEvent> selecionados = FModelo->EventosSelecionados();
  // Nothing selected or read-only storage returns without asking.
  if (selecionados.isEmpty() || !Gravavel())
    return;
  Executar([&] {
    TnSchedulerDBStorage &s = Storage();
    QList<TnSchedulerEvent> excluir = selecionados;
    const TnSchedulerEvent &primeiro = selecionados.first();
    // Several appointments get one confirmation for all; a single occurrence whose pattern Padrao
    // finds asks for the occurrence or the whole series; anything else asks once. Any other answer
    // stops.
    if (selecionados.size() > 1) {
      if (nMessageDlg(QStringLiteral("Excluir os %1 compromissos selecionados?").arg(selecionados.size()),
                      mtConfirmation, {QStringLiteral("Sim"), QStringLiteral("Não")}, -1, 1) != 0)
        return;
    } else if (const TnSchedulerEvent *padrao = s.Padrao(primeiro)) {
      switch (nMessageDlg(
          QStringLiteral("\"%1\" faz parte de uma série. Excluir só esta ocorrência ou a série inteira?")
              .arg(primeiro.Titulo),
          mtConfirmation, {QStringLiteral("Ocorrência"), QStringLiteral("Série"), QStringLiteral("Cancelar")}, -1, 2)) {
      case 0:
        break;
      case 1:
        excluir = {*padrao};
        break;
      default:
        return;
      }
    } else if (nMessageDlg(QStringLiteral("Excluir o compromisso \"%1\"?").arg(primeiro.Titulo), mtConfirmation,
                           {QStringLiteral("Sim"), QStringLiteral("Não")}, -1, 1) != 0) {
      return;
    }
    // The guard covers all deletes; when one throws, the storage is refreshed before the error
    // goes on to Executar.
    const TnSchedulerUpdateGuard guarda(s);
    try {
      for (const TnSchedulerEvent &e : std::as_const(excluir))
        s.DeleteEvent(e);
    } catch (...) {
      s.Refresh();
      throw;
    }
  });
}

void TnScheduler::AlterarEventosSelecionados(const std::function<void(TnSchedulerEvent &evento)> &alteracao) {
  const QList<TnSchedulerEvent> selecionados = FModelo->EventosSelecionados();
  if (selecionados.isEmpty())
    return;
  Executar([&] {
    TnSchedulerDBStorage &s = Storage();
    const TnSchedulerUpdateGuard guarda(s);
    try {
      // Each selected appointment is changed on its own copy and written in selection order.
      for (TnSchedulerEvent e : selecionados) {
        alteracao(e);
        s.PostEvent(e);
      }
    } catch (...) {
      s.Refresh();
      throw;
    }
  });
}

bool TnScheduler::MoverEvento(const TnSchedulerEvent &evento, const QDateTime &inicio, const QDateTime &fim) {
  // The copy carries the new times; when written, its key (ID and new times) becomes the only
  // selection.
  TnSchedulerEvent movido = evento;
  movido.Inicio = inicio;
  movido.Fim = fim;
  bool gravado = false;
  Executar([&] {
    TnSchedulerDBStorage &s = Storage();
    const TnSchedulerUpdateGuard guarda(s);
    try {
      gravado = s.PostEvent(movido);
    } catch (...) {
      s.Refresh();
      throw;
    }
  });
  if (gravado)
    FModelo->SelecionarEvento(movido);
  FArea->viewport()->update();
  return gravado;
}

// Brings the day Date() returns into view without changing the view.
void TnScheduler::Hoje() { FModelo->IrParaData(Date()); }

void TnScheduler::MostrarMenu(const QPoint &ponto) {
  const TnSchedulerAlvo alvo = AlvoEm(ponto);
  // A hook that throws stops the menu.
  if (OnContextPopup && !Executar([&] { OnContextPopup(alvo); }))
    return;
  const QPoint global = FArea->viewport()->mapToGlobal(ponto);
  if (!alvo.EmEvento) {
    // Over empty space the area menu opens, with the new-appointment action off for read-only
    // storage.
    FMenuArea->actions().first()->setEnabled(Gravavel());
    FMenuArea->popup(global);
    return;
  }
  // The appointment menu is prepared for the target before the hook sees it, so the hook can
  // adjust it.
  FEventMenu->Preparar(alvo.Evento);
  if (OnEventPopupMenuPopup && !Executar([&] { OnEventPopupMenuPopup(*FEventMenu, alvo.Evento); }))
    return;
  FEventMenu->Menu()->popup(global);
}
