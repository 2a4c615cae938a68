/*
 * Lays out caption-and-control cells on a grid for TnFluxoColunas. Each Adicionar call wraps the
 * caption and control in a vertical cell and places it at the current row and column. It then
 * advances a running count of used columns, opening a new row when the next cell would pass six. A
 * separator is a full-width row of its own, built by nCriarSeparador.
 */
#include "nGradeColunas_U.h"
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

QWidget *nCriarSeparador(const QString &titulo, const QString &nome) {
  auto *w = new QWidget;
  w->setObjectName(QStringLiteral("Separador") + nome);
  auto *h = new QHBoxLayout(w);
  h->setContentsMargins(0, 6, 0, 0);
  auto *texto = new QLabel(titulo, w);
  texto->setObjectName(QStringLiteral("TituloSeparador"));
  QFont f = texto->font();
  f.setBold(true);
  texto->setFont(f);
  auto *linha = new QFrame(w);
  linha->setFrameShape(QFrame::HLine);
  linha->setFrameShadow(QFrame::Sunken);
  h->addWidget(texto);
  h->addWidget(linha, 1);
  return w;
}

TnFluxoColunas::TnFluxoColunas(QGridLayout *grade) : FGrade(grade) {
  for (int c = 0; c < Total; ++c)
    FGrade->setColumnStretch(c, 1);
}

// An empty row is never left behind, so a separator after a wrap, or two separators in a row, add
// no blank grid rows.
void TnFluxoColunas::NovaLinha() {
  if (FUsadas == 0)
    return;
  ++FLinha;
  FUsadas = 0;
}

QWidget *TnFluxoColunas::Adicionar(QWidget *rotulo, QWidget *controle, int colunas, const QString &separador,
                                   const QString &nome) {
  const int largura = colunas <= 0 || colunas > Total ? Total : colunas;
  if (!separador.isEmpty()) {
    NovaLinha();
    FGrade->addWidget(nCriarSeparador(separador, nome), FLinha, 0, 1, Total);
    ++FLinha;
  }
  // Example: with 5 columns used and colunas 2, 5+2 > 6, so the cell starts a new row at column 0.
  if (FUsadas + largura > Total)
    NovaLinha();
  auto *celula = new QWidget;
  celula->setObjectName(QStringLiteral("Celula") + nome);
  auto *v = new QVBoxLayout(celula);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(2);
  if (rotulo)
    v->addWidget(rotulo, 0, Qt::AlignLeft | Qt::AlignBottom);
  v->addWidget(controle);
  FGrade->addWidget(celula, FLinha, FUsadas, 1, largura, Qt::AlignTop);
  FUsadas += largura;
  // A cell that fills the row closes it at once, so ProximaLinha points below it.
  if (FUsadas >= Total)
    NovaLinha();
  return celula;
}
