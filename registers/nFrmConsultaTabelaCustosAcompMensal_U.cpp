#include "nFrmConsultaTabelaCustosAcompMensal_U.h"

namespace {
TnRegistroFormProcesso Registro{QStringLiteral("TnFrmConsultaTabelaCustosAcompMensal"),
                                nClasseFormProcesso<TnFrmConsultaTabelaCustosAcompMensal>()};
} // namespace
