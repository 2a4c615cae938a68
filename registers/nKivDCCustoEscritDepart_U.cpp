/*
 * Sets up the grid consultation of CUSTOESCRITDEPART, the split of each office cost across
 * departments. The constructor writes the query inline and defines its three fields itself rather
 * than through a shared helper. The two code fields go through the local Definicao helper, which
 * takes their definition from nEntradaOuCodigo and marks them required. The percentage field has
 * its format and definition set one property at a time. ChavePrimaria names the two code columns,
 * which are also the query's ORDER BY.
 */
#include "nKivDCCustoEscritDepart_U.h"

#include "nDicionario_U.h"
#include "nFieldDefinicao_U.h"
#include "nKivConsulta_U.h"

namespace {

const TnMenuEntrada ENTRADA = nKivEntradaConsulta(QStringLiteral("Custos X Departamentos Escritório"),
                                                  QStringLiteral("01 Cadastros\\25 Custos e Produtividade\\00 Consultas"), 90);

// The entry of the library that declares it (the cost plan's, the
// departments'), or a plain code while that library is not loaded.
void Definicao(TnField *campo, const QString &entrada, const QString &label) {
  // Replaces the whole definition, so Requerido has to be set after this call; set before it, the
  // flag would be overwritten.
  campo->Definicao() = nEntradaOuCodigo(entrada, label, 4);
  campo->Definicao().Requerido = true;
  campo->Definicao().AplicarEm(campo);
}

} // namespace

TnKivDCCustoEscritDepart::TnKivDCCustoEscritDepart(QObject *owner) : TnDMClientDataSet(owner) {
  TnClientDataSet *ds = nClientDataSet();
  ds->SetCommandText(QStringLiteral(
      "Select t_t.CODIGOCUSTOESCRIT,t_t.CODIGODPTOESCRIT,t_t.PERCENTUALRATEIO from CUSTOESCRITDEPART t_t "
      "ORDER BY t_t.CodigoCustoEscrit,t_t. CodigoDptoEscrit"));
  ds->SetCaption(ENTRADA.Caption);
  ds->SetCadCons(QStringLiteral("nKivDMCustoEscritDepart"));
  ds->TipoForm = ntfConGrid;
  ds->PodeAlterarChave = false;
  // A consultation shows rows; it writes nothing.
  ds->SetLogChanges(false);
  // Ordem repeats the columns of the query's ORDER BY.
  DefAdic().Ordem = QStringLiteral("CodigoCustoEscrit, CodigoDptoEscrit");
  DefAdic().Atributos = QStringLiteral("*");

  nClientDataSetCODIGOCUSTOESCRIT = Campo<TnSmallIntField>(QStringLiteral("CODIGOCUSTOESCRIT"));
  Definicao(nClientDataSetCODIGOCUSTOESCRIT, QStringLiteral("CODIGOCUSTOESCRIT"), QStringLiteral("Custo"));
  nClientDataSetCODIGODPTOESCRIT = Campo<TnSmallIntField>(QStringLiteral("CODIGODPTOESCRIT"));
  Definicao(nClientDataSetCODIGODPTOESCRIT, QStringLiteral("CODIGODPTOESCRIT"), QStringLiteral("Departamento"));
  nClientDataSetPERCENTUALRATEIO = Campo<TnFMTBCDField>(QStringLiteral("PERCENTUALRATEIO"), 18, 2);
  nClientDataSetPERCENTUALRATEIO->SetDisplayFormat(QStringLiteral("##0.00"));
  // Taken by reference, so the settings below change the field's own definition before AplicarEm
  // is called with them.
  TnFieldDefinicao &d = nClientDataSetPERCENTUALRATEIO->Definicao();
  d.Label = QStringLiteral("Percentual Rateio");
  d.Requerido = true;
  d.Tamanho = 7;
  d.Escala = 2;
  d.Hint = QStringLiteral("Informe o percentual de rateio");
  d.AplicarEm(nClientDataSetPERCENTUALRATEIO);
}

QList<TnMenuEntrada> TnKivDCCustoEscritDepart::EntradasMenu() { return {ENTRADA}; }

QString TnKivDCCustoEscritDepart::ChavePrimaria() { return QStringLiteral("CODIGOCUSTOESCRIT;CODIGODPTOESCRIT"); }

namespace {
TnRegistroUnidade GRegistroKivDCCustoEscritDepart{nClasse<TnKivDCCustoEscritDepart>(QStringLiteral("TnKivDCCustoEscritDepart"))};
} // namespace
