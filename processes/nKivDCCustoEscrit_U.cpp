/*
 * Sets up the consultation of the office cost plan, shown in the custom form TnKivFCCustoEscrit.
 * Its SELECT folds the classification, a type marker and the description into one DESCRCUSTOESCRIT
 * column. FPlano is bound to that column, the type and the classification, and after each
 * inherited SincroCopiarDados it is handed the copied text of that column. AntesConfigurar
 * relabels the text and type columns, gives the type a value list and hides the classification.
 */
#include "nKivDCCustoEscrit_U.h"

#include "nFieldDefinicao_U.h"
#include "nFrmConsulta_U.h"
#include "nKivDMCustoEscrit_U.h"
#include "nKivFCCustoEscrit_U.h"

namespace {
const QString GCaptionDCCustoEscrit = QStringLiteral("Custos Escritório");
const QString GTitulo = QStringLiteral("Classificação / Descrição");
} // namespace

TnKivDCCustoEscrit::TnKivDCCustoEscrit(QObject *owner) : TnDMClientDataSet(owner) {
  TnClientDataSet *ds = nClientDataSet();
  // Worked value: classification "1.01" with description "Rent" gives "1.01  .  Rent" for type 2,
  // and "1.01     Rent" for type 1 (two spaces, the blank marker, two spaces). The case has no
  // ELSE, so any other type makes the whole text NULL.
  ds->SetCommandText(QStringLiteral(
      "Select CodigoCustoEscrit, TipoCustoEscrit, CAST((ClassifCustoEscrit || '  ' || case TIPOCUSTOESCRIT "
      "WHEN 1 then ' ' WHEN 2 then '.' end || '  ' || DescrCustoEscrit) as VARCHAR(85)) DescrCustoEscrit, "
      "ValorCusto, ClassifCustoEscrit from CustoEscrit ORDER BY CodigoCustoEscrit"));
  ds->SetCaption(GCaptionDCCustoEscrit);
  ds->SetCadCons(QStringLiteral("nKivDMCustoEscrit"));
  ds->TipoForm = ntfConPersonalizado;
  ds->SetLogChanges(false);
  // The same expression as the SELECT, without the CAST and with no ORDER BY.
  DefAdic().Atributos = QStringLiteral(
      "Select CodigoCustoEscrit, TipoCustoEscrit, (ClassifCustoEscrit || '  ' || case TIPOCUSTOESCRIT WHEN 1 "
      "then ' ' WHEN 2 then '.' end || '  ' || DescrCustoEscrit) DescrCustoEscrit, ValorCusto, "
      "ClassifCustoEscrit from CustoEscrit");

  nClientDataSetCODIGOCUSTOESCRIT = Campo<TnSmallIntField>(QStringLiteral("CODIGOCUSTOESCRIT"));
  nClientDataSetTIPOCUSTOESCRIT = Campo<TnSmallIntField>(QStringLiteral("TIPOCUSTOESCRIT"));
  nClientDataSetDESCRCUSTOESCRIT = Campo<TnStringField>(QStringLiteral("DESCRCUSTOESCRIT"), 85);
  nClientDataSetVALORCUSTO = Campo<TnFMTBCDField>(QStringLiteral("VALORCUSTO"), 18, 4);
  nClientDataSetCLASSIFCUSTOESCRIT = Campo<TnStringField>(QStringLiteral("CLASSIFCUSTOESCRIT"), 30);
  // The computed description is left out of the shared definitions and is defined by hand just
  // below.
  for (TnField *f : {nClientDataSetCODIGOCUSTOESCRIT, nClientDataSetTIPOCUSTOESCRIT, nClientDataSetVALORCUSTO,
                     nClientDataSetCLASSIFCUSTOESCRIT})
    nKivDefinirCampoCustoEscrit(f);
  TnFieldDefinicao &descr = nClientDataSetDESCRCUSTOESCRIT->Definicao();
  descr.Label = QStringLiteral("Descrição");
  descr.Tamanho = 85;
  descr.AplicarEm(nClientDataSetDESCRCUSTOESCRIT);
  FPlano.Ligar(nClientDataSetDESCRCUSTOESCRIT, nClientDataSetTIPOCUSTOESCRIT, nClientDataSetCLASSIFCUSTOESCRIT);

  nDefinirIndices(this, {GTitulo + QStringLiteral("=DESCRCUSTOESCRIT")});
}

QList<TnMenuEntrada> TnKivDCCustoEscrit::EntradasMenu() {
  return {{.Modulo = npmnKiv,
           .OuPara = {npmnQev},
           .Caption = GCaptionDCCustoEscrit,
           .Categoria = QStringLiteral("01 Cadastros\\25 Custos e Produtividade\\00 Consultas"),
           .Indice = 100,
           .CriarMenu = false,
           .ControlaDireito = false,
           .MenuForm = true}};
}

QString TnKivDCCustoEscrit::ChavePrimaria() { return QStringLiteral("CODIGOCUSTOESCRIT"); }

QWidget *TnKivDCCustoEscrit::CriarForm(QWidget *parent) { return new TnKivFCCustoEscrit(this, parent); }

void TnKivDCCustoEscrit::AntesConfigurar(QWidget *) {
  // Without the inherited call.
  nClientDataSetDESCRCUSTOESCRIT->SetDisplayLabel(GTitulo);
  nClientDataSetDESCRCUSTOESCRIT->Definicao().Label = GTitulo;
  EdCaptionField(nClientDataSetDESCRCUSTOESCRIT, GTitulo);
  nClientDataSetTIPOCUSTOESCRIT->SetDisplayLabel(QStringLiteral("S/A"));
  nClientDataSetTIPOCUSTOESCRIT->Definicao().Label = QStringLiteral("S/A");
  EdCaptionField(nClientDataSetTIPOCUSTOESCRIT, QStringLiteral("S/A"));
  // Type 1 shows as "S" and type 2 as blank.
  nClientDataSetTIPOCUSTOESCRIT->Definicao().SetListaValores(QStringLiteral("S=1; =2"));
  EdVisibleField(nClientDataSetCLASSIFCUSTOESCRIT, false);
}

void TnKivDCCustoEscrit::SincroCopiarDados(TnClientDataSet *origem) {
  TnDMClientDataSet::SincroCopiarDados(origem);
  // Runs after the inherited copy, so FPlano sees the rows already copied from origem.
  FPlano.CopiarTexto(origem, QStringLiteral("DESCRCUSTOESCRIT"));
}

namespace {
TnRegistroUnidade GRegistroKivDCCustoEscrit{nClasse<TnKivDCCustoEscrit>(QStringLiteral("TnKivDCCustoEscrit"))};
} // namespace
