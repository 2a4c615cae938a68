#include "nResultadoBD_U.h"
#include "nBCD_U.h"
#include "nExcecoes_U.h"
#include <algorithm>
#include <limits>

void TnResultadoBD::AdicionarColuna(const QString &nome, TnTipoCampo tipo, int tamanho, int escala) {
  QString n = nome.toUpper();
  // Two columns of one name (a join): keep the first, number the others.
  if (IndiceColuna(n) >= 0) {
    int i = 1;
    while (IndiceColuna(n + QLatin1Char('_') + QString::number(i)) >= 0)
      ++i;
    n += QLatin1Char('_') + QString::number(i);
  }
  Colunas.append({n, tipo, tamanho, escala});
}

int TnResultadoBD::IndiceColuna(const QString &nome) const {
  for (int i = 0; i < Colunas.size(); ++i)
    if (Colunas[i].Nome.compare(nome, Qt::CaseInsensitive) == 0)
      return i;
  return -1;
}

QVariant TnResultadoBD::Valor(int linha, const QString &coluna) const {
  const int i = IndiceColuna(coluna);
  if (i < 0)
    throw EnErro(QStringLiteral("O resultado não tem a coluna %1.").arg(coluna));
  return Linhas.at(linha).value(i);
}

namespace {
// Whether the decimal text, cut to `escala` places, fits the 64-bit count of
// a decimal field.
bool cabeNaEscala(const QString &texto, int escala) {
  // The digits of the count: the integer part and `escala` places (zeros
  // where the text has fewer), without the zeros in front.
  const qsizetype ponto = texto.indexOf(QLatin1Char('.'));
  // At most 18 characters before the point with at most 18 in all: fewer
  // than 19 digits, which always fit (the common case, told without copying).
  if ((ponto < 0 ? texto.size() : ponto) + escala <= 18)
    return true;
  QString digitos;
  for (QChar c : QStringView(texto).left(ponto < 0 ? texto.size() : ponto))
    if (c.isDigit())
      digitos += c;
  digitos += (ponto < 0 ? QString() : texto.mid(ponto + 1, escala)).leftJustified(escala, u'0');
  qsizetype zeros = 0;
  while (zeros < digitos.size() - 1 && digitos[zeros] == u'0')
    ++zeros;
  digitos.remove(0, zeros);
  static const QString Maximo = QString::number(std::numeric_limits<qint64>::max());
  return digitos.size() != Maximo.size() ? digitos.size() < Maximo.size() : digitos <= Maximo;
}
} // namespace

void TnResultadoBD::DecimalPorTexto(int coluna) {
  int decimais = 0;
  for (const TnRegistro &linha : std::as_const(Linhas)) {
    const QVariant &v = linha.at(coluna);
    if (v.metaType().id() != QMetaType::QString)
      continue;
    const QString t = v.toString();
    if (const qsizetype ponto = t.indexOf(QLatin1Char('.')); ponto >= 0)
      decimais = std::max<int>(decimais, int(t.size() - ponto - 1));
  }
  // As many places as every value keeps in the count.
  int escala = std::min(decimais, TnBCD::EscalaMaxima);
  while (escala > 0 && std::any_of(Linhas.cbegin(), Linhas.cend(), [&](const TnRegistro &l) {
           return l.at(coluna).metaType().id() == QMetaType::QString && !cabeNaEscala(l.at(coluna).toString(), escala);
         }))
    --escala;
  TnColunaResultado &c = Colunas[coluna];
  c.Tipo = TnTipoCampo::FMTBCD;
  c.Tamanho = 18;
  c.Escala = escala;
}
