#pragma once
// Exact money arithmetic beyond what one TnBCD operation keeps: splitting
// an amount into shares that add up to it, and products and quotients whose
// intermediates are wider than the 64-bit count of a TnBCD.
#include "nBCD_U.h"
#include <QList>

// One share to be computed: its weight and the key that orders equal
// remainders (a company code).
struct TnPesoRateio {
  TnBCD Peso;
  qint64 Chave = 0;
};

// The shares of `valor` in proportion to the weights, at `escala` places,
// adding up to `valor` (brought to that scale) exactly. Each share keeps its
// formula valor × peso / total of the weights: its exact quota is cut to the
// scale, and the units that the cuts leave over go one each to the shares
// with the largest remainders; equal remainders go to the smaller key, then
// to the earlier share. A negative amount is split as its opposite and the
// shares negated, so −0,15 mirrors 0,15. Weights that add up to 0 split
// nothing: every share is 0. Exact for any amount and weights; EnErro
// naming the amount when a share or the weights' total cannot be held.
QList<TnBCD> nRatear(const TnBCD &valor, const QList<TnPesoRateio> &pesos, int escala = 2);

// a × b / c rounded half away from zero to `escala` places, exact (the
// product kept whole); 0 when c is 0; EnErro naming the operation when the
// result cannot be held. nMultiplicar is a × b.
TnBCD nMultiplicarDividir(const TnBCD &a, const TnBCD &b, const TnBCD &c, int escala);
TnBCD nMultiplicar(const TnBCD &a, const TnBCD &b, int escala);
