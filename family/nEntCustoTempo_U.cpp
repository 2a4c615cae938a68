/*
 * Supplies the shared monthly-cost loader with the rows of TOTALCUSTO, the three listing choices
 * it accepts and how a row becomes the value of the choice made. Summing per company and month is
 * left to the base class.
 */
#include "nEntCustoTempo_U.h"

#include "nRegistro_U.h"

namespace nEntCustoTempo_U {

TnDadosCustoTempo::TnDadosCustoTempo(QObject *owner) : TnFamiliaCustoMensal(owner) {}

QString TnDadosCustoTempo::SelectValores() const {
  return QStringLiteral("select t.CODIGOEMPRESA, t.DATAUSO, t.TEMPOUSO, t.CUSTOFIXO, t.CUSTOFIXOMARGEM from TOTALCUSTO t");
}

bool TnDadosCustoTempo::ListarValido(int listar) const {
  return listar == nlcHoras || listar == nlcCustoFixo || listar == nlcCustoFixoMargem;
}

TnBCD TnDadosCustoTempo::Valor(const TnDataSet &linha) const {
  switch (Listar()) {
  // The hours listing divides TEMPOUSO by 60 and keeps six places: 90 gives 1.500000.
  case nlcHoras: return Campo(linha, QStringLiteral("TEMPOUSO")).Dividir(TnBCD::DeInteiro(60), 6);
  case nlcCustoFixo: return Campo(linha, QStringLiteral("CUSTOFIXO"));
  default: return Campo(linha, QStringLiteral("CUSTOFIXOMARGEM"));
  }
}

namespace {
TnRegistroUnidade RegistroEntCustoTempo{nClasse<TnDadosCustoTempo>(QStringLiteral("nEntCustoTempo_U.TnDadosCustoTempo"))};
} // namespace

} // namespace nEntCustoTempo_U
