/*
 * Supplies the shared monthly-cost loader with the rows of TOTALCUSTOAPONT, joined to each
 * company's margin of profit. It also sets the range of listing choices it accepts and picks a
 * row's fixed or total cost, with or without the margin.
 */
#include "nEntTabelaCustos_U.h"

#include "nRegistro_U.h"

namespace nEntTabelaCustos_U {

TnDadosCustoTempo::TnDadosCustoTempo(QObject *owner) : TnFamiliaCustoMensal(owner) {}

QString TnDadosCustoTempo::SelectValores() const {
  // The left join keeps companies without a CFGEMPRESAKIV row; their null MARGEMLUCRO reads as 0
  // through Campo.
  return QStringLiteral("select t.CODIGOEMPRESA, t.DATAUSO, t.CUSTOFIXO, t.CUSTOTOTAL, c.MARGEMLUCRO "
                        "from TOTALCUSTOAPONT t left join CFGEMPRESAKIV c on c.CODIGOEMPRESA = t.CODIGOEMPRESA");
}

bool TnDadosCustoTempo::ListarValido(int listar) const {
  return listar >= nlcCustoFixo && listar <= nlcFixoVariavelMargem;
}

TnBCD TnDadosCustoTempo::Valor(const TnDataSet &linha) const {
  const bool fixo = Listar() == nlcCustoFixo || Listar() == nlcCustoFixoMargem;
  const TnBCD valor = Campo(linha, fixo ? QStringLiteral("CUSTOFIXO") : QStringLiteral("CUSTOTOTAL"));
  // Only the two margin choices go on to ComMargem: a CUSTOTOTAL of 200.00 with MARGEMLUCRO 10
  // gives 220.
  if (Listar() == nlcCustoFixo || Listar() == nlcFixoVariavel)
    return valor;
  return ComMargem(valor, Campo(linha, QStringLiteral("MARGEMLUCRO")));
}

namespace {
TnRegistroUnidade RegistroEntTabelaCustos{nClasse<TnDadosCustoTempo>(QStringLiteral("nEntTabelaCustos_U.TnDadosCustoTempo"))};
} // namespace

} // namespace nEntTabelaCustos_U
