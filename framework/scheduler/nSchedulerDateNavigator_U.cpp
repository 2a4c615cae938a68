/*
 * Draws a grid of month calendars (FLinhas by FColunas blocks from FPrimeiroMes, six weeks each),
 * shows the days holding appointments in bold, and turns clicks and drags into day selections on
 * the view model. It follows the model: DiasAlterados scrolls so the first selected day stays
 * shown, and EventosAlterados rereads from the storage which days have appointments. Cell and
 * block sizes derive from the font, and painting, hit testing and the arrow rectangles all use the
 * same geometry, so what is drawn and what is clicked agree. TnSchedulerControlBox stacks the
 * navigator above an optional control that takes the room left below it.
 */
#include "nSchedulerDateNavigator_U.h"

#include "nClock_U.h"
#include "nFuncoes_U.h"
#include "nSchedulerDBStorage_U.h"
#include "nSchedulerViewModel_U.h"

#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace {
// Six weeks are enough for any month: a 31-day month starting in the last column touches six
// weeks.
constexpr int nSemanas = 6;
// Initials of the seven columns, in column order.
const char *const nIniciaisDias[] = {"S", "T", "Q", "Q", "S", "S", "D"};
} // namespace

TnSchedulerDateNavigator::TnSchedulerDateNavigator(QWidget *parent) : QWidget(parent) {
  // The navigator opens on today's month.
  const QDate hoje = Date();
  FPrimeiroMes = QDate(hoje.year(), hoje.month(), 1);
  setMouseTracking(false);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

TnSchedulerDateNavigator::~TnSchedulerDateNavigator() = default;

void TnSchedulerDateNavigator::DefinirModelo(TnSchedulerViewModel *modelo) {
  // The old model's connections go before binding the new one, so no stale lambda keeps updating
  // this widget.
  for (const auto &c : std::as_const(FConexoes))
    disconnect(c);
  FConexoes.clear();
  FModelo = modelo;
  if (modelo) {
    FConexoes << connect(modelo, &TnSchedulerViewModel::DiasAlterados, this, [this] {
      Acompanhar();
      update();
      // Re-emitted so listeners of the navigator learn that the selection changed.
      emit SelecaoAlterada();
    });
    // The storage rebuilt, or the view read its appointments again.
    FConexoes << connect(modelo, &TnSchedulerViewModel::EventosAlterados, this, [this] {
      LerDiasComEventos();
      update();
    });
    Acompanhar();
  }
  // Runs even with no model, clearing the bold days.
  LerDiasComEventos();
  update();
}

void TnSchedulerDateNavigator::DefinirLinhasColunas(int linhas, int colunas) {
  // At least one block each way: (0, 3) becomes one row of three blocks.
  linhas = std::max(1, linhas);
  colunas = std::max(1, colunas);
  if (linhas == FLinhas && colunas == FColunas)
    return;
  FLinhas = linhas;
  FColunas = colunas;
  updateGeometry();
  // The period shown changed, so the bold days are read again.
  LerDiasComEventos();
  update();
  emit PeriodoAlterado();
}

void TnSchedulerDateNavigator::DefinirPrimeiroMes(const QDate &data) {
  if (!data.isValid())
    return;
  // Kept as the first of the month, so 2 March and 17 March count as the same month and cause no
  // repaint.
  const QDate mes(data.year(), data.month(), 1);
  if (mes == FPrimeiroMes)
    return;
  FPrimeiroMes = mes;
  LerDiasComEventos();
  update();
  emit PeriodoAlterado();
}

void TnSchedulerDateNavigator::Rolar(int meses) { DefinirPrimeiroMes(FPrimeiroMes.addMonths(meses)); }

QDate TnSchedulerDateNavigator::PrimeiraDataExibida() const {
  return TnSchedulerViewModel::SegundaDaSemana(FPrimeiroMes);
}

QDate TnSchedulerDateNavigator::UltimaDataExibida() const {
  // The last shown day is the week start of the last block's month plus 41 days, the end of its
  // sixth week.
  return TnSchedulerViewModel::SegundaDaSemana(MesDoBloco(QuantidadeBlocos() - 1)).addDays(nSemanas * 7 - 1);
}

void TnSchedulerDateNavigator::Acompanhar() {
  if (!FModelo)
    return;
  const QDate dia = FModelo->PrimeiroDiaSelecionado();
  const QDate ultimoMes = MesDoBloco(QuantidadeBlocos() - 1);
  // Scrolls only when the day falls outside the months of the blocks: with March and April shown,
  // selecting 5 May makes May the first month. Neighbouring-month days visible in a block still
  // count as outside.
  if (dia < FPrimeiroMes || dia >= ultimoMes.addMonths(1))
    DefinirPrimeiroMes(dia);
}

void TnSchedulerDateNavigator::LerDiasComEventos() {
  FComEventos.clear();
  TnSchedulerDBStorage *storage = FModelo ? FModelo->Storage() : nullptr;
  if (!storage)
    return;
  const QDate de = PrimeiraDataExibida(), ate = UltimaDataExibida();
  const QList<TnSchedulerEvent> eventos =
      storage->GetEvents(QDateTime(de, QTime(0, 0), Qt::UTC), QDateTime(ate.addDays(1), QTime(0, 0), Qt::UTC));
  for (const TnSchedulerEvent &e : eventos) {
    // An appointment that finishes at 00:00 does not hold that day.
    QDate ultimo = e.Fim > e.Inicio ? e.Fim.addMSecs(-1).date() : e.Inicio.date();
    // Clipped to the shown range so the loop only visits shown days.
    ultimo = std::min(ultimo, ate);
    for (QDate d = std::max(e.Inicio.date(), de); d <= ultimo; d = d.addDays(1))
      FComEventos.insert(d);
  }
}

QSize TnSchedulerDateNavigator::TamanhoCelula() const {
  const QFontMetrics fm(font());
  // Wide enough for two digits plus padding.
  return {fm.horizontalAdvance(QStringLiteral("00")) + 10, fm.height() + 4};
}

int TnSchedulerDateNavigator::AlturaCabecalho() const { return QFontMetrics(font()).height() + 8; }

QSize TnSchedulerDateNavigator::TamanhoBloco() const {
  const QSize c = TamanhoCelula();
  // Month title, weekday initials, six weeks, a margin.
  return {c.width() * 7 + 12, AlturaCabecalho() + c.height() * (nSemanas + 1) + 8};
}

QSize TnSchedulerDateNavigator::sizeHint() const {
  const QSize b = TamanhoBloco();
  return {b.width() * FColunas, b.height() * FLinhas};
}

QRect TnSchedulerDateNavigator::RetanguloDoBloco(int indice) const {
  const QSize b = TamanhoBloco();
  // Blocks are laid out row by row: index 4 with three columns is row 1, column 1.
  return {(indice % FColunas) * b.width(), (indice / FColunas) * b.height(), b.width(), b.height()};
}

QRect TnSchedulerDateNavigator::RetanguloDoDia(const QDate &dia) const {
  const QDate mes(dia.year(), dia.month(), 1);
  // Months between the day's month and the first: first month November, day in January of the next
  // year gives 12 + 1 - 11 = 2.
  const int indice = static_cast<int>((mes.year() - FPrimeiroMes.year()) * 12 + mes.month() - FPrimeiroMes.month());
  // A day outside the months of the blocks gives an empty rect; a neighbouring-month day is placed
  // in its own month's block.
  if (indice < 0 || indice >= QuantidadeBlocos())
    return {};
  const QRect bloco = RetanguloDoBloco(indice);
  const QSize c = TamanhoCelula();
  const int pos = static_cast<int>(TnSchedulerViewModel::SegundaDaSemana(mes).daysTo(dia));
  return {bloco.left() + 6 + (pos % 7) * c.width(), bloco.top() + AlturaCabecalho() + c.height() * (1 + pos / 7),
          c.width(), c.height()};
}

QDate TnSchedulerDateNavigator::DataEm(const QPoint &ponto) const {
  const QSize b = TamanhoBloco(), c = TamanhoCelula();
  if (ponto.x() < 0 || ponto.y() < 0)
    return {};
  // Which block the point falls in; points past the grid give an invalid date.
  const int coluna = ponto.x() / b.width(), linha = ponto.y() / b.height();
  if (coluna >= FColunas || linha >= FLinhas)
    return {};
  const QRect bloco = RetanguloDoBloco(linha * FColunas + coluna);
  // Offsets inside the block's day grid, below the title and the initials row.
  const int x = ponto.x() - bloco.left() - 6, y = ponto.y() - bloco.top() - AlturaCabecalho() - c.height();
  if (x < 0 || y < 0 || x >= 7 * c.width() || y >= nSemanas * c.height())
    return {};
  // Days of the neighbouring months shown in a block are selectable too.
  return TnSchedulerViewModel::SegundaDaSemana(MesDoBloco(linha * FColunas + coluna))
      .addDays((y / c.height()) * 7 + x / c.width());
}

QRect TnSchedulerDateNavigator::SetaAnterior() const {
  const QRect b = RetanguloDoBloco(0);
  const int h = AlturaCabecalho();
  return {b.left() + 4, b.top() + 2, h - 4, h - 4};
}

QRect TnSchedulerDateNavigator::SetaProxima() const {
  const QRect b = RetanguloDoBloco(QuantidadeBlocos() - 1);
  const int h = AlturaCabecalho();
  // The right arrow sits at the top right of the last block, the left one at the top left of the
  // first, matching where paintEvent draws them.
  return {b.right() - h, b.top() + 2, h - 4, h - 4};
}

void TnSchedulerDateNavigator::paintEvent(QPaintEvent *) {
  QPainter p(this);
  const QPalette &pal = palette();
  p.fillRect(rect(), pal.color(QPalette::Base));
  const QSize c = TamanhoCelula();
  const QFont normal = font();
  QFont negrito = normal;
  negrito.setBold(true);
  const QDate hoje = Date();
  for (int i = 0; i < QuantidadeBlocos(); ++i) {
    const QRect bloco = RetanguloDoBloco(i);
    const QDate mes = MesDoBloco(i);
    const QRect titulo(bloco.left(), bloco.top(), bloco.width(), AlturaCabecalho());
    p.fillRect(titulo.adjusted(2, 2, -2, -2), pal.color(QPalette::Button));
    p.setPen(pal.color(QPalette::ButtonText));
    p.setFont(normal);
    QString texto = FormatDateTime(QStringLiteral("mmmm yyyy"), mes);
    // Capitalizes the first letter of the month title.
    if (!texto.isEmpty())
      texto[0] = texto[0].toUpper();
    p.drawText(titulo, Qt::AlignCenter, texto);
    auto seta = [&p, &pal](const QRect &r, bool esquerda) {
      const QPoint m = r.center();
      const int d = r.height() / 4;
      const QPolygon tri = esquerda ? QPolygon({QPoint(m.x() - d, m.y()), QPoint(m.x() + d, m.y() - d - 1),
                                                QPoint(m.x() + d, m.y() + d + 1)})
                                    : QPolygon({QPoint(m.x() + d, m.y()), QPoint(m.x() - d, m.y() - d - 1),
                                                QPoint(m.x() - d, m.y() + d + 1)});
      p.setBrush(pal.color(QPalette::ButtonText));
      p.drawPolygon(tri);
      p.setBrush(Qt::NoBrush);
    };
    // Arrows only on the first and last blocks, the same rectangles mousePressEvent tests.
    if (i == 0)
      seta(SetaAnterior(), true);
    if (i == QuantidadeBlocos() - 1)
      seta(SetaProxima(), false);
    const int x0 = bloco.left() + 6, y0 = bloco.top() + AlturaCabecalho();
    p.setPen(pal.color(QPalette::Text));
    for (int d = 0; d < 7; ++d)
      p.drawText(QRect(x0 + d * c.width(), y0, c.width(), c.height()), Qt::AlignCenter,
                 QString::fromLatin1(nIniciaisDias[d]));
    p.setPen(pal.color(QPalette::Mid));
    p.drawLine(x0, y0 + c.height() - 1, x0 + 7 * c.width(), y0 + c.height() - 1);
    const QDate inicio = TnSchedulerViewModel::SegundaDaSemana(mes);
    for (int k = 0; k < nSemanas * 7; ++k) {
      const QDate dia = inicio.addDays(k);
      const QRect r(x0 + (k % 7) * c.width(), y0 + c.height() * (1 + k / 7), c.width(), c.height());
      const bool doMes = dia.month() == mes.month();
      const bool selecionado = FModelo && FModelo->DiaSelecionado(dia);
      if (selecionado) {
        // A selected day of a neighbouring month gets the lighter fill.
        p.fillRect(r, pal.color(doMes ? QPalette::Highlight : QPalette::Midlight));
        p.setPen(pal.color(QPalette::HighlightedText));
      } else {
        p.setPen(pal.color(doMes ? QPalette::Text : QPalette::PlaceholderText));
      }
      p.setFont(FComEventos.contains(dia) ? negrito : normal);
      p.drawText(r, Qt::AlignCenter, QString::number(dia.day()));
      // Today's outline shows only in its own month's block, not where it repeats as a
      // neighbouring day.
      if (dia == hoje && doMes) {
        p.setPen(QPen(pal.color(QPalette::Link), 1));
        p.drawRect(r.adjusted(0, 0, -1, -1));
      }
    }
  }
}

void TnSchedulerDateNavigator::Selecionar(const QDate &dia, bool estender) {
  if (!FModelo || !dia.isValid())
    return;
  // Shift extends from the anchor; with no anchor yet it acts as a plain click and sets one.
  if (estender && FAncora.isValid()) {
    FModelo->SelecionarDias(FAncora, dia);
  } else {
    FAncora = dia;
    FModelo->SelecionarDia(dia);
  }
}

void TnSchedulerDateNavigator::mousePressEvent(QMouseEvent *evento) {
  if (evento->button() != Qt::LeftButton)
    return;
  const QPoint p = evento->position().toPoint();
  // The arrows are tested before the day cells, so a click on an arrow only scrolls.
  if (SetaAnterior().contains(p)) {
    Rolar(-1);
    return;
  }
  if (SetaProxima().contains(p)) {
    Rolar(1);
    return;
  }
  const QDate dia = DataEm(p);
  if (!dia.isValid())
    return;
  Selecionar(dia, evento->modifiers().testFlag(Qt::ShiftModifier));
  // From here, moving the mouse extends the selection from the anchor this press set.
  FArrastando = true;
}

void TnSchedulerDateNavigator::mouseMoveEvent(QMouseEvent *evento) {
  if (!FArrastando)
    return;
  const QDate dia = DataEm(evento->position().toPoint());
  if (dia.isValid())
    Selecionar(dia, true);
}

void TnSchedulerDateNavigator::mouseReleaseEvent(QMouseEvent *) { FArrastando = false; }

void TnSchedulerDateNavigator::changeEvent(QEvent *evento) {
  // The geometry depends on the font, so the layout is asked for the new size hint.
  if (evento->type() == QEvent::FontChange || evento->type() == QEvent::StyleChange)
    updateGeometry();
  QWidget::changeEvent(evento);
}

TnSchedulerControlBox::TnSchedulerControlBox(QWidget *parent) : QWidget(parent) {
  FLayout = new QVBoxLayout(this);
  FLayout->setContentsMargins(2, 2, 2, 2);
  FNavegador = new TnSchedulerDateNavigator(this);
  FLayout->addWidget(FNavegador, 0, Qt::AlignTop | Qt::AlignHCenter);
  FLayout->addStretch(1);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
}

void TnSchedulerControlBox::DefinirControle(QWidget *controle) {
  if (controle == FControle)
    return;
  if (FControle) {
    // The old control is hidden and unparented, not deleted: its owner keeps it.
    FLayout->removeWidget(FControle);
    FControle->hide();
    FControle->setParent(nullptr);
  }
  FControle = controle;
  // Stretch first, the control takes the room under the navigator.
  if (QLayoutItem *item = FLayout->itemAt(FLayout->count() - 1); item && item->spacerItem())
    delete FLayout->takeAt(FLayout->count() - 1);
  if (controle) {
    FLayout->addWidget(controle, 1);
    controle->show();
  } else {
    FLayout->addStretch(1);
  }
}
