/*
 * Holds the process-wide list of label colours and captions. It is filled with the defaults on
 * first use of nSchedulerLabels and grows through Adicionar, which keeps each colour once.
 */
#include "nSchedulerLabels_U.h"

#include "nSchedulerEvent_U.h"

#include <QIcon>
#include <QPixmap>

TnSchedulerLabels::TnSchedulerLabels() { Restaurar(); }

int TnSchedulerLabels::IndiceDaCor(qint64 cor) const {
  for (int i = 0; i < FItens.size(); ++i)
    if (FItens[i].Cor == cor)
      return i;
  return -1;
}

int TnSchedulerLabels::Adicionar(qint64 cor, const QString &legenda) {
  const int existente = IndiceDaCor(cor);
  // A colour already in the list keeps its first caption, and the new caption is ignored.
  if (existente >= 0)
    return existente;
  FItens.append({cor, legenda});
  return static_cast<int>(FItens.size()) - 1;
}

void TnSchedulerLabels::Restaurar() {
  // Yellow (concluded appointments) and the colours modules add themselves
  // are left out.
  FItens = {
      {0x004080FF, QStringLiteral("Importante")}, {0x00F0B070, QStringLiteral("Pessoal")},
      {0x0080E080, QStringLiteral("Telefonema")}, {0x00E080C0, QStringLiteral("Reunião")},
      {0x00C0C060, QStringLiteral("Viagem")},     {0x00B0B0B0, QStringLiteral("Prazo")},
  };
}

TnSchedulerLabels &nSchedulerLabels() {
  // A function-local static, built with the default labels on the first call.
  static TnSchedulerLabels lista;
  return lista;
}

QIcon nIconeDoLabel(qint64 cor) {
  QPixmap p(12, 12);
  p.fill(nCorDoLabel(cor));
  return QIcon(p);
}
