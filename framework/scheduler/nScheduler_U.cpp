#include "nScheduler_U.h"

#include "nFuncoes_U.h"
#include "nSchedulerDateNavigator_U.h"
#include "nSchedulerViewModel_U.h"

#include <QAbstractScrollArea>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace {

QColor misturar(const QColor &a, const QColor &b, double t) {
  return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
                          a.blueF() + (b.blueF() - a.blueF()) * t);
}

QDateTime meiaNoite(const QDate &d) { return QDateTime(d, QTime(0, 0), Qt::UTC); }

// Shown in the all-day strip rather than in the time grid.
bool noTopo(const TnSchedulerEvent &e) { return e.DiaInteiro() || e.Inicio.secsTo(e.Fim) >= 24 * 3600; }

bool tocaDia(const TnSchedulerEvent &e, const QDate &d) {
  const QDateTime de = meiaNoite(d), ate = meiaNoite(d.addDays(1));
  return e.Inicio < ate && (e.Fim > de || (e.Fim <= e.Inicio && e.Inicio >= de));
}

// A piece of an appointment painted in one place.
struct TnPeca {
  int Evento; // index into the visible appointments
  QRect Retangulo;
  bool ComHorario;
};

} // namespace

class TnSchedulerArea : public QAbstractScrollArea {
public:
  explicit TnSchedulerArea(TnScheduler *dono) : QAbstractScrollArea(dono), FDono(dono) {
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::StyledPanel);
    viewport()->setAutoFillBackground(false);
  }

  TnSchedulerViewModel &M() const { return *FDono->FModelo; }
  bool Grade() const { return M().Visao() != TnVisaoScheduler::Semanas; }

  // Geometry of the time grid.
  int AlturaTexto() const { return QFontMetrics(font()).height(); }
  int AlturaCabecalho() const { return AlturaTexto() + 8; }
  int AlturaLinha() const { return AlturaTexto() + 6; }
  int LarguraHoras() const { return QFontMetrics(font()).horizontalAdvance(QStringLiteral("00:00")) + 12; }
  int AlturaDiaInteiro() const {
    int maximo = 1;
    for (const QDate &d : M().DiasVisiveis()) {
      int n = 0;
      for (const TnSchedulerEvent &e : M().VisibleEvents())
        n += noTopo(e) && tocaDia(e, d);
      maximo = std::max(maximo, n);
    }
    return maximo * (AlturaTexto() + 4) + 4;
  }
  int Topo() const { return AlturaCabecalho() + AlturaDiaInteiro(); }
  int Linhas() const { return 24 * 60 / M().EscalaTempo(); }
  int Colunas() const { return static_cast<int>(M().DiasVisiveis().size()); }
  double LarguraColuna() const {
    return std::max(1.0, double(viewport()->width() - LarguraHoras()) / std::max(1, Colunas()));
  }
  int XColuna(int c) const { return LarguraHoras() + int(c * LarguraColuna()); }
  int YMinuto(double minutos) const {
    return Topo() + int(minutos / M().EscalaTempo() * AlturaLinha()) - verticalScrollBar()->value();
  }

  // Geometry of the multi-week view.
  int Semanas() const { return std::max(1, Colunas() / 7); }
  QRect Celula(int k) const {
    const double w = viewport()->width() / 7.0;
    const double h = double(viewport()->height() - AlturaCabecalho()) / Semanas();
    const int x0 = int((k % 7) * w), y0 = AlturaCabecalho() + int((k / 7) * h);
    return {x0, y0, int(((k % 7) + 1) * w) - x0, AlturaCabecalho() + int((k / 7 + 1) * h) - y0};
  }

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

  QList<TnPeca> Pecas() const {
    QList<TnPeca> pecas;
    const QList<TnSchedulerEvent> &eventos = M().VisibleEvents();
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
        };
        QList<Item> itens;
        const QDateTime d0 = meiaNoite(dias[c]), d1 = meiaNoite(dias[c].addDays(1));
        for (int i = 0; i < eventos.size(); ++i) {
          const TnSchedulerEvent &e = eventos[i];
          if (noTopo(e) || !tocaDia(e, dias[c]))
            continue;
          const double de = d0.secsTo(std::max(e.Inicio, d0)) / 60.0;
          double ate = d0.secsTo(std::min(e.Fim, d1)) / 60.0;
          ate = std::max(ate, de + M().EscalaTempo() / 2.0);
          itens.append({i, de, ate, 0});
        }
        int inicioGrupo = 0;
        double fimGrupo = -1;
        QList<double> faixas; // where each lane ends
        auto fecharGrupo = [&](int ate) {
          for (int k = inicioGrupo; k < ate; ++k) {
            const Item &it = itens[k];
            const double lw = double(w - 6) / std::max<qsizetype>(1, faixas.size());
            const int y0 = YMinuto(it.De), y1 = YMinuto(it.Ate);
            pecas.append({it.Evento,
                          QRect(x + 2 + int(it.Faixa * lw), y0 + 1, std::max(4, int(lw) - 1), std::max(4, y1 - y0 - 1)),
                          true});
          }
        };
        for (int k = 0; k < itens.size(); ++k) {
          if (itens[k].De >= fimGrupo) {
            fecharGrupo(k);
            inicioGrupo = k;
            faixas.clear();
          }
          int f = 0;
          while (f < faixas.size() && faixas[f] > itens[k].De)
            ++f;
          if (f == faixas.size())
            faixas.append(0);
          faixas[f] = itens[k].Ate;
          itens[k].Faixa = f;
          fimGrupo = std::max(fimGrupo, itens[k].Ate);
        }
        fecharGrupo(static_cast<int>(itens.size()));
      }
    } else {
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
      int total = 0, mostrados = 0;
      for (const TnSchedulerEvent &e : M().VisibleEvents())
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
    TnSchedulerDesenhoEvento d{e, p, peca.Retangulo, label.isValid() ? label : misturar(pal.color(QPalette::Base),
                                                                                         pal.color(QPalette::Highlight), 0.18),
                               pal.color(QPalette::Text), TnScheduler::TextoDoEvento(e, peca.ComHorario)};
    if (!Grade() && peca.ComHorario)
      d.Texto = e.Inicio.toString(QStringLiteral("HH:mm ")) + e.Titulo;
    else if (!Grade())
      d.Texto = e.Titulo;
    d.Selecionado = M().EventoSelecionado(e);
    if (FDono->OnCustomDrawEvent) {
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
      if (d.Feito)
        return;
    }
    const QRect r = d.Retangulo;
    p.fillRect(r, d.Fundo);
    p.setPen(d.Selecionado ? QPen(pal.color(QPalette::Highlight), 2) : QPen(pal.color(QPalette::Mid), 1));
    p.drawRect(r.adjusted(0, 0, -1, -1));
    const bool marca = TnScheduler::TemMarcaRecorrencia(e);
    QRect texto = r.adjusted(3, 1, -3, -1);
    if (marca)
      texto.setRight(TnScheduler::RetanguloMarcaRecorrencia(r).left() - 2);
    p.setPen(d.CorTexto);
    if (Grade() && peca.ComHorario) {
      p.save();
      // Whole lines only.
      const int lh = p.fontMetrics().lineSpacing();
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
      p.drawArc(m.adjusted(1, 1, -1, -1), 30 * 16, 150 * 16);
      p.drawArc(m.adjusted(1, 1, -1, -1), 210 * 16, 150 * 16);
      p.setBrush(d.CorTexto);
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
    const QList<TnPeca> pecas = Pecas();
    if (Grade()) {
      const int topo = Topo(), lh = AlturaLinha();
      p.save();
      p.setClipRect(QRect(0, topo, todo.width(), todo.height() - topo));
      for (int c = 0; c < dias.size(); ++c) {
        const int x = XColuna(c), w = XColuna(c + 1) - x;
        for (int l = 0; l < Linhas(); ++l) {
          const QTime hora = QTime(0, 0).addSecs(l * M().EscalaTempo() * 60);
          const QRect r(x, YMinuto(l * M().EscalaTempo()), w, lh);
          if (r.bottom() < topo || r.top() > todo.bottom())
            continue;
          const bool selecionado = FSlot.isValid() && FSlot.date() == dias[c] && FSlot.time() == hora;
          p.fillRect(r, selecionado ? selecao : M().HorarioDeTrabalho(hora) ? pal.color(QPalette::Base) : foraTrabalho);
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
          PintarEvento(p, M().VisibleEvents()[peca.Evento], peca);
      p.restore();
      // Header and all-day strip stay in place while the grid scrolls.
      p.fillRect(QRect(0, 0, todo.width(), topo), pal.color(QPalette::Window));
      for (int c = 0; c < dias.size(); ++c) {
        const int x = XColuna(c), w = XColuna(c + 1) - x;
        const QRect cab(x, 0, w, AlturaCabecalho());
        p.fillRect(cab.adjusted(1, 1, -1, -1), M().DiaSelecionado(dias[c]) ? selecao : pal.color(QPalette::Button));
        p.setPen(pal.color(QPalette::ButtonText));
        p.drawText(cab, Qt::AlignCenter, FormatDateTime(QStringLiteral("ddd dd/mm"), dias[c]));
        p.setPen(forte);
        p.drawRect(QRect(x, AlturaCabecalho(), w, topo - AlturaCabecalho()).adjusted(0, 0, -1, -1));
      }
      for (const TnPeca &peca : pecas)
        if (!peca.ComHorario)
          PintarEvento(p, M().VisibleEvents()[peca.Evento], peca);
    } else {
      const int cab = AlturaCabecalho();
      p.fillRect(QRect(0, 0, todo.width(), cab), pal.color(QPalette::Button));
      p.setPen(pal.color(QPalette::ButtonText));
      for (int d = 0; d < 7 && d < dias.size(); ++d)
        p.drawText(QRect(Celula(d).left(), 0, Celula(d).width(), cab), Qt::AlignCenter,
                   FormatDateTime(QStringLiteral("dddd"), dias[d]));
      for (int k = 0; k < dias.size(); ++k) {
        const QRect cel = Celula(k);
        const bool selecionado = M().DiaSelecionado(dias[k]);
        p.fillRect(cel, selecionado ? misturar(pal.color(QPalette::Base), pal.color(QPalette::Highlight), 0.12)
                                    : pal.color(QPalette::Base));
        if (FSlot.isValid() && FSlot.date() == dias[k])
          p.fillRect(QRect(cel.left(), cel.top(), cel.width(), AlturaTexto() + 4), selecao);
        p.setPen(forte);
        p.drawRect(cel.adjusted(0, 0, -1, -1));
        p.setPen(pal.color(QPalette::Text));
        const QString data = dias[k].day() == 1 || k == 0 ? FormatDateTime(QStringLiteral("d mmm"), dias[k])
                                                           : QString::number(dias[k].day());
        p.drawText(cel.adjusted(3, 2, -3, 0), Qt::AlignRight | Qt::AlignTop, data);
      }
      for (const TnPeca &peca : pecas)
        PintarEvento(p, M().VisibleEvents()[peca.Evento], peca);
      p.setPen(pal.color(QPalette::Text));
      for (int k : CelulasCheias(pecas)) {
        const QRect cel = Celula(k);
        p.drawText(cel.adjusted(0, 0, -4, -1), Qt::AlignRight | Qt::AlignBottom, QStringLiteral("…"));
      }
    }
  }

  TnSchedulerAlvo AlvoEm(const QPoint &ponto) const {
    TnSchedulerAlvo alvo;
    const QList<TnPeca> pecas = Pecas();
    for (auto it = pecas.crbegin(); it != pecas.crend(); ++it)
      if (it->Retangulo.contains(ponto) && (!Grade() || !it->ComHorario || ponto.y() >= Topo())) {
        alvo.Valido = alvo.EmEvento = true;
        alvo.Evento = M().VisibleEvents()[it->Evento];
        alvo.Inicio = alvo.Evento.Inicio;
        alvo.Fim = alvo.Evento.Fim;
        return alvo;
      }
    const QList<QDate> &dias = M().DiasVisiveis();
    if (Grade()) {
      if (ponto.x() < LarguraHoras() || ponto.y() < Topo())
        return alvo;
      const int c = std::min<int>(Colunas() - 1, int((ponto.x() - LarguraHoras()) / LarguraColuna()));
      const int l = (ponto.y() - Topo() + verticalScrollBar()->value()) / AlturaLinha();
      if (c < 0 || l < 0 || l >= Linhas())
        return alvo;
      alvo.Valido = true;
      alvo.Inicio = meiaNoite(dias[c]).addSecs(qint64(l) * M().EscalaTempo() * 60);
      alvo.Fim = alvo.Inicio.addSecs(M().EscalaTempo() * 60);
    } else {
      for (int k = 0; k < dias.size(); ++k)
        if (Celula(k).contains(ponto)) {
          alvo.Valido = true;
          alvo.Inicio = meiaNoite(dias[k]);
          alvo.Fim = meiaNoite(dias[k].addDays(1));
        }
    }
    return alvo;
  }

  void mousePressEvent(QMouseEvent *evento) override {
    setFocus(Qt::MouseFocusReason);
    const TnSchedulerAlvo alvo = AlvoEm(evento->position().toPoint());
    if (evento->button() == Qt::LeftButton || evento->button() == Qt::RightButton) {
      if (alvo.EmEvento) {
        if (evento->modifiers().testFlag(Qt::ControlModifier))
          M().AlternarEvento(alvo.Evento);
        else if (!M().EventoSelecionado(alvo.Evento) || evento->button() == Qt::LeftButton)
          M().SelecionarEvento(alvo.Evento);
      } else if (alvo.Valido) {
        M().DesselecionarTodos();
        FSlot = alvo.Inicio;
        viewport()->update();
      }
    }
    if (evento->button() == Qt::LeftButton)
      emit FDono->Clique(alvo);
  }

  void mouseDoubleClickEvent(QMouseEvent *evento) override {
    if (evento->button() == Qt::LeftButton)
      emit FDono->DuploClique(AlvoEm(evento->position().toPoint()));
  }

  void keyPressEvent(QKeyEvent *evento) override {
    const int escala = M().EscalaTempo() * 60;
    QDateTime slot = FSlot.isValid() ? FSlot : FDono->InicioSlotSelecionado();
    switch (evento->key()) {
    case Qt::Key_Up:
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
    M().IrParaData(slot.date());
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
    if (!FRolado) {
      FRolado = true;
      AjustarRolagem();
      FDono->RolarPara(M().InicioTrabalho());
    }
  }

  void scrollContentsBy(int, int) override { viewport()->update(); }

  TnScheduler *FDono;
  QDateTime FSlot;
  bool FRolado = false;
  bool FGrade = true; // the view painted is a time grid
};

TnScheduler::TnScheduler(QWidget *parent) : QWidget(parent) {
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
  connect(FModelo, &TnSchedulerViewModel::EventosAlterados, this, atualizar);
  connect(FModelo, &TnSchedulerViewModel::VisaoAlterada, this, [this, atualizar] {
    const bool voltouAGrade = FArea->Grade() && !FArea->FGrade;
    FArea->FGrade = FArea->Grade();
    atualizar();
    // Back from the multi-week view, the time grid opens at the start of work.
    if (voltouAGrade)
      RolarPara(FModelo->InicioTrabalho());
    emit VisaoAlterada();
  });
  connect(FModelo, &TnSchedulerViewModel::EscalaAlterada, this, [this, atualizar] {
    const QTime hora = PrimeiraHoraVisivel();
    atualizar();
    RolarPara(hora);
  });
  connect(FModelo, &TnSchedulerViewModel::SelecaoAlterada, this, [this] {
    FArea->viewport()->update();
    emit SelecaoAlterada();
  });
}

TnScheduler::~TnScheduler() = default;

void TnScheduler::DefinirStorage(TnSchedulerDBStorage *storage) {
  FModelo->DefinirStorage(storage);
  FControlBox->Navegador()->DefinirModelo(FModelo);
}

TnSchedulerDateNavigator *TnScheduler::DateNavigator() const { return FControlBox->Navegador(); }

QWidget *TnScheduler::Area() const { return FArea->viewport(); }

int TnScheduler::QuantidadeLinhasTempo() const { return FArea->Linhas(); }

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
  if (FArea->Grade())
    return {FArea->XColuna(k), 0, FArea->XColuna(k + 1) - FArea->XColuna(k), FArea->viewport()->height()};
  return FArea->Celula(k);
}

QRect TnScheduler::RetanguloDoEvento(const TnSchedulerEvent &evento) const {
  const QList<TnSchedulerEvent> &eventos = FModelo->VisibleEvents();
  for (const TnPeca &p : FArea->Pecas()) {
    const TnSchedulerEvent &e = eventos[p.Evento];
    if (e.Id == evento.Id && e.Inicio == evento.Inicio && e.Fim == evento.Fim)
      return p.Retangulo;
  }
  return {};
}

QRect TnScheduler::RetanguloMarcaRecorrencia(const QRect &evento) {
  const int lado = std::min(10, std::max(0, std::min(evento.width(), evento.height()) - 4));
  return {evento.right() - lado - 2, evento.top() + 2, lado, lado};
}

bool TnScheduler::TemMarcaRecorrencia(const TnSchedulerEvent &evento) {
  return evento.Tipo == nteOcorrencia || evento.Tipo == nteOcorrenciaAlterada;
}

TnSchedulerAlvo TnScheduler::AlvoEm(const QPoint &ponto) const { return FArea->AlvoEm(ponto); }

void TnScheduler::RolarPara(const QTime &hora) {
  FArea->AjustarRolagem();
  const int minutos = QTime(0, 0).secsTo(hora) / 60;
  FArea->verticalScrollBar()->setValue(minutos / FModelo->EscalaTempo() * FArea->AlturaLinha());
}

QTime TnScheduler::PrimeiraHoraVisivel() const {
  const int linha = FArea->verticalScrollBar()->value() / FArea->AlturaLinha();
  return QTime(0, 0).addSecs(linha * FModelo->EscalaTempo() * 60);
}

QDateTime TnScheduler::InicioSlotSelecionado() const {
  if (FArea->FSlot.isValid() && FModelo->DiasVisiveis().contains(FArea->FSlot.date()))
    return FArea->Grade() ? FArea->FSlot : meiaNoite(FArea->FSlot.date());
  const QDate dia = FModelo->PrimeiroDiaSelecionado();
  return FArea->Grade() ? QDateTime(dia, FModelo->InicioTrabalho(), Qt::UTC) : meiaNoite(dia);
}

QDateTime TnScheduler::FimSlotSelecionado() const {
  const QDateTime inicio = InicioSlotSelecionado();
  return FArea->Grade() ? inicio.addSecs(FModelo->EscalaTempo() * 60) : inicio.addDays(1);
}

QString TnScheduler::TextoDoEvento(const TnSchedulerEvent &evento, bool comHorario) {
  QString texto = evento.Titulo;
  if (!evento.Local.isEmpty())
    texto += QStringLiteral(" (%1)").arg(evento.Local);
  if (comHorario)
    texto += QStringLiteral("\n%1 - %2").arg(evento.Inicio.toString(QStringLiteral("HH:mm")),
                                             evento.Fim.toString(QStringLiteral("HH:mm")));
  return texto;
}
