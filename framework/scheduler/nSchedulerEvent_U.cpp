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

QVariant TnSchedulerEvent::Campo(const QString &nome) const {
  const QString chave = nome.toUpper();
  for (const auto &[n, v] : FCampos)
    if (n == chave)
      return v;
  return {};
}

void TnSchedulerEvent::DefinirCampo(const QString &nome, const QVariant &valor) {
  const QString chave = nome.toUpper();
  for (auto &[n, v] : FCampos)
    if (n == chave) {
      v = valor;
      return;
    }
  FCampos.append({chave, valor});
}

namespace {
bool sobrepoe(const QDateTime &inicio, const QDateTime &fim, const QDateTime &de, const QDateTime &ate) {
  if (fim == inicio)
    return inicio >= de && inicio < ate;
  return inicio < ate && fim > de;
}

// IDs compared as the database gives them (an integer read as text or as a
// number is the same ID).
QString chave(const QVariant &id) { return id.isNull() ? QString() : id.toString(); }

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
  if (!a.Conhecida() || !b.Conhecida())
    return true;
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
  return indice < 0 || !depois.Calculadora().Ocorrencia(indice, inicio, fim);
}

const TnSchedulerEvent *nExcecaoDe(const QList<TnSchedulerEvent> &linhas, const QVariant &idPai, int indice) {
  return excecoes(linhas).value({chave(idPai), indice}, nullptr);
}

QList<TnSchedulerEvent> Expandir(const QList<TnSchedulerEvent> &linhas, const QDateTime &de, const QDateTime &ate) {
  const auto mapa = excecoes(linhas);
  QList<TnSchedulerEvent> saida;
  for (const TnSchedulerEvent &e : linhas) {
    switch (e.Tipo) {
    case ntePadrao:
      if (sobrepoe(e.Inicio, e.Fim, de, ate))
        saida << e;
      break;
    case ntePadraoSerie: {
      const QString id = chave(e.Id);
      e.Calculadora().Percorrer(de, ate, [&](int indice, const QDateTime &inicio, const QDateTime &fim) {
        if (mapa.contains({id, indice}))
          return;
        TnSchedulerEvent o = e;
        o.Tipo = nteOcorrencia;
        o.IdPai = e.Id;
        o.IndiceRecorrencia = indice;
        o.Inicio = inicio;
        o.Fim = fim;
        o.Linha = 0;
        saida << std::move(o);
      });
      break;
    }
    case nteOcorrenciaAlterada:
      // Only the one row that stands for its occurrence.
      if (mapa.value({chave(e.IdPai), e.IndiceRecorrencia}) == &e && sobrepoe(e.Inicio, e.Fim, de, ate))
        saida << e;
      break;
    default: // deleted occurrences, and computed ones given as rows
      break;
    }
  }
  // Sorted on keys read once: start, then ID (as a number when it is one),
  // then index.
  struct TnChaveOrdem {
    qint64 Inicio;
    bool Numero;
    qint64 IdNumero;
    QString IdTexto;
    int Indice;
    int Posicao;
  };
  std::vector<TnChaveOrdem> chaves;
  chaves.reserve(size_t(saida.size()));
  for (int i = 0; i < saida.size(); ++i) {
    const TnSchedulerEvent &e = saida[i];
    TnChaveOrdem k{e.Inicio.toMSecsSinceEpoch(), false, 0, {}, e.IndiceRecorrencia, i};
    k.IdNumero = e.Id.toLongLong(&k.Numero);
    if (!k.Numero)
      k.IdTexto = chave(e.Id);
    chaves.push_back(std::move(k));
  }
  std::sort(chaves.begin(), chaves.end(), [](const TnChaveOrdem &a, const TnChaveOrdem &b) {
    if (a.Inicio != b.Inicio)
      return a.Inicio < b.Inicio;
    if (a.Numero != b.Numero)
      return a.Numero; // numbers before texts
    if (a.Numero ? a.IdNumero != b.IdNumero : a.IdTexto != b.IdTexto)
      return a.Numero ? a.IdNumero < b.IdNumero : a.IdTexto < b.IdTexto;
    if (a.Indice != b.Indice)
      return a.Indice < b.Indice;
    return a.Posicao < b.Posicao;
  });
  QList<TnSchedulerEvent> ordenada;
  ordenada.reserve(saida.size());
  for (const TnChaveOrdem &k : chaves)
    ordenada << std::move(saida[k.Posicao]);
  return ordenada;
  return saida;
}

QColor nCorDoLabel(qint64 labelCor) {
  if (labelCor == nLabelCorPadrao)
    return QColor();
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
