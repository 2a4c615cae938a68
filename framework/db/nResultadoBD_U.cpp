#include "nResultadoBD_U.h"
#include "nBCD_U.h"
#include "nExcecoes_U.h"
#include <algorithm>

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

void TnResultadoBD::DecimalPorTexto(int coluna) {
  constexpr int Digitos = 18;
  int inteiros = 0, decimais = 0;
  for (const TnRegistro &linha : std::as_const(Linhas)) {
    const QVariant &v = linha.at(coluna);
    if (v.metaType().id() != QMetaType::QString)
      continue;
    const QString t = v.toString();
    const qsizetype ponto = t.indexOf(QLatin1Char('.'));
    const qsizetype sinal = t.startsWith(QLatin1Char('-')) ? 1 : 0;
    inteiros = std::max<int>(inteiros, int((ponto < 0 ? t.size() : ponto) - sinal));
    if (ponto >= 0)
      decimais = std::max<int>(decimais, int(t.size() - ponto - 1));
  }
  const int escala = std::clamp(std::min(decimais, TnBCD::EscalaMaxima), 0, std::max(0, Digitos - inteiros));
  TnColunaResultado &c = Colunas[coluna];
  c.Tipo = TnTipoCampo::FMTBCD;
  c.Tamanho = Digitos;
  c.Escala = escala;
}
