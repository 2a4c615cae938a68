#include "nResultadoBD_U.h"
#include "nExcecoes_U.h"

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
