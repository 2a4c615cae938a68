/*
 * Implements the appointment value: all-day marking, custom fields looked up by name, and the
 * expansion of stored rows into the appointments of a time window. excecoes indexes the deleted
 * and changed occurrence rows by pattern ID and occurrence index. nExpandidos uses that index to
 * skip replaced occurrences, sorts the result and returns pointers into the caller's rows, which
 * Expandir turns into copies through TnEventoExpandido::Evento. nPosicoesMudam and
 * nExcecaoDescartada compare an old and a new pattern to decide which stored exceptions survive.
 */
#include "nSchedulerEvent_U.h"

#include <QHash>
#include <algorithm>
#include <vector>

void TnSchedulerEvent::DefinirDiaInteiro(bool diaInteiro) {
  if (!diaInteiro) {
    Opcoes &= ~nopDiaInteiro;
    return;
  }
  Opcoes |= nopDiaInteiro;
  // Example: a start on day 5 at 09:00 and an end on day 7 at 00:00 give a last day of day 6, so
  // the result runs from day 5 00:00 to day 7 00:00. An invalid end, or one before the start,
  // gives a one-day appointment.
  QDate primeiro = Inicio.date();
  // The last day is the one the appointment ends in (an end at 00:00 ends
  // the day before).
  QDate ultimo = Fim.isValid() ? (Fim.time() == QTime(0, 0) && Fim.date() > primeiro ? Fim.date().addDays(-1)
                                                                                      : Fim.date())
                               : primeiro;
  if (ultimo < primeiro)
    ultimo = primeiro;
  Inicio.setTime(QTime(0, 0));
  Fim = Inicio;
  Fim.setDate(ultimo.addDays(1));
}

namespace {
// Field names are plain identifiers, kept in upper case: compared without
// regard to case, with no upper-case copy made for each look-up (the name as
// kept, the usual case, compared first).
bool mesmoCampo(const QString &guardado, const QString &nome) {
  return guardado == nome || guardado.compare(nome, Qt::CaseInsensitive) == 0;
}
} // namespace

QVariant TnSchedulerEvent::Campo(const QString &nome) const {
  for (const auto &[n, v] : FCampos)
    if (mesmoCampo(n, nome))
      return v;
  return {};
}

void TnSchedulerEvent::DefinirCampo(const QString &nome, const QVariant &valor) {
  for (auto &[n, v] : FCampos)
    if (mesmoCampo(n, nome)) {
      v = valor;
      return;
    }
  // A new name is stored in upper case, so later look-ups in upper case take the exact-match path.
  FCampos.append({nome.toUpper(), valor});
}

namespace {
bool sobrepoe(const QDateTime &inicio, const QDateTime &fim, const QDateTime &de, const QDateTime &ate) {
  // A zero-length appointment counts only when it starts inside the half-open window: one at 10:00
  // shows in [10:00, 11:00) but not in [09:00, 10:00).
  if (fim == inicio)
    return inicio >= de && inicio < ate;
  return inicio < ate && fim > de;
}

// IDs compared as the database gives them (an integer read as text or as a
// number is the same ID).
QString chave(const QVariant &id) { return id.isNull() ? QString() : id.toString(); }

// When both IDs are integers they compare as numbers, otherwise as text: 9 sorts before 10, while
// as text "10" would sort before "9".
bool idMenor(const QVariant &a, const QVariant &b) {
  bool okA = false, okB = false;
  const qint64 na = a.toLongLong(&okA), nb = b.toLongLong(&okB);
  if (okA && okB)
    return na < nb;
  return a.toString() < b.toString();
}

// The exception rows (types 3 and 4) by pattern and index: the lowest ID.
QHash<QPair<QString, int>, const TnSchedulerEvent *> excecoes(const QList<TnSchedulerEvent> &linhas) {
  QHash<QPair<QString, int>, const TnSchedulerEvent *> mapa;
  for (const TnSchedulerEvent &e : linhas) {
    if (e.Tipo != nteOcorrenciaExcluida && e.Tipo != nteOcorrenciaAlterada)
      continue;
    // The stored pointers point into linhas, so the map is usable only while that list is alive
    // and unchanged.
    const QPair<QString, int> k{chave(e.IdPai), e.IndiceRecorrencia};
    auto it = mapa.find(k);
    if (it == mapa.end())
      mapa.insert(k, &e);
    else if (idMenor(e.Id, (*it)->Id))
      *it = &e;
  }
  return mapa;
}
} // namespace

bool nPosicoesMudam(const TnSchedulerEvent &antes, const TnSchedulerEvent &depois) {
  if (antes.Tipo != ntePadraoSerie)
    return false;
  if (depois.Tipo != ntePadraoSerie || antes.Inicio.date() != depois.Inicio.date())
    return true;
  if (antes.InfoRecorrencia == depois.InfoRecorrencia)
    return false;
  TnSchedulerRecurrence a = antes.Recorrencia(), b = depois.Recorrencia();
  // An unknown rule on either side cannot be compared, so the positions are taken as moved.
  if (!a.Conhecida() || !b.Conhecida())
    return true;
  // The end fields are cleared on both copies, so a change of end alone, e.g. from 10 occurrences
  // to an end date, compares equal.
  for (TnSchedulerRecurrence *r : {&a, &b}) {
    r->Fim = TnFimRecorrencia::Nenhum;
    r->Contagem = 0;
    r->Ate = QDate();
  }
  return !(a == b);
}

bool nExcecaoDescartada(const TnSchedulerEvent &antes, const TnSchedulerEvent &depois, int indice) {
  if (nPosicoesMudam(antes, depois))
    return true;
  if (depois.Tipo != ntePadraoSerie || !depois.Recorrencia().Conhecida())
    return false;
  QDateTime inicio, fim;
  // A negative index, or one for which the new pattern's calculator reports no occurrence, is
  // discarded.
  return indice < 0 || !depois.Calculadora().Ocorrencia(indice, inicio, fim);
}

const TnSchedulerEvent *nExcecaoDe(const QList<TnSchedulerEvent> &linhas, const QVariant &idPai, int indice) {
  return excecoes(linhas).value({chave(idPai), indice}, nullptr);
}

std::vector<TnEventoExpandido> nExpandidos(const QList<TnSchedulerEvent> &linhas, const QDateTime &de,
                                           const QDateTime &ate) {
  const auto mapa = excecoes(linhas);
  std::vector<TnEventoExpandido> saida;
  // Sorted on keys read once per row: start, then ID (as a number when it
  // is one), then index, then the order found.
  struct TnChaveLinha {
    bool Numero;
    qint64 IdNumero;
    QString IdTexto;
  };
  std::vector<TnChaveLinha> chavesLinha;
  std::vector<qint32> linhaDe; // the row of each entry
  auto acrescentar = [&](const TnSchedulerEvent &linha, const QDateTime &inicio, const QDateTime &fim, int indice) {
    // The occurrences of a pattern come one after another: one key for them.
    if (saida.empty() || saida.back().Linha != &linha) {
      TnChaveLinha k{false, 0, {}};
      // An ID that parses as an integer is kept as a number; otherwise its text is kept.
      k.IdNumero = linha.Id.toLongLong(&k.Numero);
      if (!k.Numero)
        k.IdTexto = chave(linha.Id);
      chavesLinha.push_back(std::move(k));
    }
    // linhaDe[i] is the key slot of entry i, so the comparator reads each row's converted ID
    // instead of converting QVariants on every comparison.
    linhaDe.push_back(qint32(chavesLinha.size() - 1));
    saida.push_back({&linha, inicio, fim, indice});
  };
  for (const TnSchedulerEvent &e : linhas) {
    switch (e.Tipo) {
    case ntePadrao:
      if (sobrepoe(e.Inicio, e.Fim, de, ate))
        acrescentar(e, e.Inicio, e.Fim, e.IndiceRecorrencia);
      break;
    case ntePadraoSerie: {
      const QString id = chave(e.Id);
      e.Calculadora().Percorrer(de, ate, [&](int indice, const QDateTime &inicio, const QDateTime &fim) {
        // Occurrences with a deleted or changed row are skipped here; changed ones come from their
        // own rows below, at their own times. The isEmpty test spares the hash look-up when the
        // rows hold no exceptions.
        if (mapa.isEmpty() || !mapa.contains({id, indice}))
          acrescentar(e, inicio, fim, indice);
      });
      break;
    }
    case nteOcorrenciaAlterada:
      // Only the one row that stands for its occurrence.
      if (mapa.value({chave(e.IdPai), e.IndiceRecorrencia}) == &e && sobrepoe(e.Inicio, e.Fim, de, ate))
        acrescentar(e, e.Inicio, e.Fim, e.IndiceRecorrencia);
      break;
    default: // deleted occurrences, and computed ones given as rows
      break;
    }
  }
  struct TnChaveOrdem {
    qint64 Inicio;
    int Indice;
    qint32 Linha;
    qint32 Posicao;
  };
  std::vector<TnChaveOrdem> chaves;
  chaves.reserve(saida.size());
  for (size_t i = 0; i < saida.size(); ++i)
    chaves.push_back({saida[i].Inicio.toMSecsSinceEpoch(), saida[i].Indice, linhaDe[i], qint32(i)});
  std::sort(chaves.begin(), chaves.end(), [&chavesLinha](const TnChaveOrdem &a, const TnChaveOrdem &b) {
    if (a.Inicio != b.Inicio)
      return a.Inicio < b.Inicio;
    if (a.Linha != b.Linha) {
      const TnChaveLinha &x = chavesLinha[size_t(a.Linha)], &y = chavesLinha[size_t(b.Linha)];
      if (x.Numero != y.Numero)
        return x.Numero; // numbers before texts
      if (x.Numero ? x.IdNumero != y.IdNumero : x.IdTexto != y.IdTexto)
        return x.Numero ? x.IdNumero < y.IdNumero : x.IdTexto < y.IdTexto;
    }
    if (a.Indice != b.Indice)
      return a.Indice < b.Indice;
    // Comparing positions last makes the order total, so entries with equal keys keep the order in
    // which they were found.
    return a.Posicao < b.Posicao;
  });
  std::vector<TnEventoExpandido> ordenada;
  ordenada.reserve(saida.size());
  for (const TnChaveOrdem &k : chaves)
    ordenada.push_back(std::move(saida[size_t(k.Posicao)]));
  return ordenada;
}

TnSchedulerEvent TnEventoExpandido::Evento() const {
  if (!Ocorrencia())
    return *Linha;
  // An occurrence is a copy of its pattern, with Id and custom fields included. It takes the
  // pattern's ID as IdPai and has Linha 0 because it has no stored row.
  TnSchedulerEvent o = *Linha;
  o.Tipo = nteOcorrencia;
  o.IdPai = Linha->Id;
  o.IndiceRecorrencia = Indice;
  o.Inicio = Inicio;
  o.Fim = Fim;
  o.Linha = 0;
  return o;
}

QList<TnSchedulerEvent> Expandir(const QList<TnSchedulerEvent> &linhas, const QDateTime &de, const QDateTime &ate) {
  const std::vector<TnEventoExpandido> expandidos = nExpandidos(linhas, de, ate);
  QList<TnSchedulerEvent> saida;
  saida.reserve(qsizetype(expandidos.size()));
  for (const TnEventoExpandido &e : expandidos)
    saida << e.Evento();
  return saida;
}

QColor nCorDoLabel(qint64 labelCor) {
  if (labelCor == nLabelCorPadrao)
    return QColor();
  // Example: 0x0080FF gives red 255, green 128 and blue 0, and nLabelDaCor turns that colour back
  // into 0x0080FF. Bits above the low 24 are dropped.
  return QColor(int(labelCor & 0xFF), int((labelCor >> 8) & 0xFF), int((labelCor >> 16) & 0xFF));
}

qint64 nLabelDaCor(const QColor &cor) {
  if (!cor.isValid())
    return nLabelCorPadrao;
  return qint64(cor.red()) | (qint64(cor.green()) << 8) | (qint64(cor.blue()) << 16);
}

qint64 getColor(int concluida) { return concluida == 0 ? nLabelCorPadrao : 0x0000FFFF; }

QStringList nLegendasEstado() {
  return {QStringLiteral("Livre"), QStringLiteral("Provisório"), QStringLiteral("Ocupado"), QStringLiteral("Ausente")};
}
