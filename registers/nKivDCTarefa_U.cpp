/*
 * Builds the task-chart consultation: TAREFA ordered by code, shown on TnKivFCTarefa in a single
 * composed text column. The SELECT glues the classification, a type marker and the description
 * into DESCRTAREFA. FPlano, tied to that column and to the type and classification fields,
 * supplies the shown text and the copying of it. SincroCopiarDados copies a row and then lets
 * FPlano copy the composed text. AntesConfigurar, which skips the inherited setup, hides the
 * classification and relabels the columns.
 */
#include "nKivDCTarefa_U.h"

#include "nFieldDefinicao_U.h"
#include "nKivConsulta_U.h"
#include "nKivFCTarefa_U.h"
#include "nKivDMTarefa_U.h"
#include "nRegistro_U.h"

namespace {
const TnMenuEntrada ENTRADA_DCTAREFA = nKivEntradaConsulta(QStringLiteral("Tarefas"), QStringLiteral("01 Cadastros\\05 Tarefas\\00 Consultas"), 20);
} // namespace

TnKivDCTarefa::TnKivDCTarefa(QObject *owner) : TnDMClientDataSet(owner) {
  TnClientDataSet *ds = nClientDataSet();
  // Example: classification "1.01", type 2 and description "Limpeza" give "1.01  .  Limpeza",
  // while type 1 puts a blank in place of the dot. With a type other than 1 or 2 the CASE yields
  // NULL, and in standard SQL the whole concatenation becomes NULL. The width 105 is 30 + 2 + 1 +
  // 2 + 70, so the widest classification and description fit exactly.
  ds->SetCommandText(QStringLiteral(
      "select CodigoTarefa, TipoTarefa, CAST((ClassifTarefa || '  ' || case TipoTarefa WHEN 1 then ' ' "
      "WHEN 2 then '.' end || '  ' || DescrTarefa) AS VARCHAR(105)) DescrTarefa, PeriodoTarefa, ClassifTarefa "
      "from TAREFA ORDER BY CodigoTarefa"));
  ds->SetCaption(ENTRADA_DCTAREFA.Caption);
  ds->SetCadCons(QStringLiteral("nKivDMTarefa"));
  ds->TipoForm = ntfConPersonalizado;
  ds->SetLogChanges(false);

  nClientDataSetCODIGOTAREFA = Campo<TnIntegerField>(QStringLiteral("CODIGOTAREFA"));
  nClientDataSetTIPOTAREFA = Campo<TnSmallIntField>(QStringLiteral("TIPOTAREFA"));
  // 105 matches the CAST width in the SELECT.
  nClientDataSetDESCRTAREFA = Campo<TnStringField>(QStringLiteral("DESCRTAREFA"), 105);
  nClientDataSetPERIODOTAREFA = Campo<TnSmallIntField>(QStringLiteral("PERIODOTAREFA"));
  nClientDataSetCLASSIFTAREFA = Campo<TnStringField>(QStringLiteral("CLASSIFTAREFA"), 30);
  // DESCRTAREFA stays out of the loop; it gets its label and size set below and applied by
  // AplicarEm.
  for (TnField *f : {nClientDataSetCODIGOTAREFA, nClientDataSetTIPOTAREFA, nClientDataSetPERIODOTAREFA,
                     nClientDataSetCLASSIFTAREFA})
    nKivDefinirCampoTarefa(f);
  nClientDataSetDESCRTAREFA->Definicao().Label = QStringLiteral("Descrição");
  nClientDataSetDESCRTAREFA->Definicao().Tamanho = 105;
  // The two assignments come first so that the definition applied to the field already carries
  // them.
  nClientDataSetDESCRTAREFA->Definicao().AplicarEm(nClientDataSetDESCRTAREFA);
  // FPlano needs the type and classification next to the composed column to rebuild and show its
  // text.
  FPlano.Ligar(nClientDataSetDESCRTAREFA, nClientDataSetTIPOTAREFA, nClientDataSetCLASSIFTAREFA);

  nDefinirIndices(this, {QStringLiteral("Classificação / Descrição=DESCRTAREFA")});

}

QList<TnMenuEntrada> TnKivDCTarefa::EntradasMenu() { return {ENTRADA_DCTAREFA}; }

QString TnKivDCTarefa::TextoDescricao(const QString &classificacao, int tipo, const QString &descricao) {
  return TnConsultaPlanoClassificado::Texto(classificacao, tipo, descricao);
}

QString TnKivDCTarefa::ChavePrimaria() { return QStringLiteral("CODIGOTAREFA"); }

void TnKivDCTarefa::DataModuleCreate() { TnDMClientDataSet::DataModuleCreate(); }

QWidget *TnKivDCTarefa::CriarForm(QWidget *parent) { return new TnKivFCTarefa(this, parent); }

void TnKivDCTarefa::AntesConfigurar(QWidget *) {
  // Without the inherited call.
  EdVisibleField(nClientDataSetCLASSIFTAREFA, false);
  // The new caption goes to the display label, the definition and the form alike, as in the
  // consultation ordered by classification.
  nClientDataSetDESCRTAREFA->SetDisplayLabel(QStringLiteral("Classificação / Descrição"));
  nClientDataSetDESCRTAREFA->Definicao().Label = QStringLiteral("Classificação / Descrição");
  EdCaptionField(nClientDataSetDESCRTAREFA, QStringLiteral("Classificação / Descrição"));
  nClientDataSetTIPOTAREFA->SetDisplayLabel(QStringLiteral("S/A"));
  nClientDataSetTIPOTAREFA->Definicao().Label = QStringLiteral("S/A");
  EdCaptionField(nClientDataSetTIPOTAREFA, QStringLiteral("S/A"));
  // Type 1 is paired with "S" and type 2 with an empty label.
  nClientDataSetTIPOTAREFA->Definicao().SetListaValores(QStringLiteral("S=1; =2"));
}

void TnKivDCTarefa::SincroCopiarDados(TnClientDataSet *origem) {
  // The base copy runs first, so FPlano's copy of DESCRTAREFA from origem is the one that remains.
  TnDMClientDataSet::SincroCopiarDados(origem);
  FPlano.CopiarTexto(origem, QStringLiteral("DESCRTAREFA"));
}

void TnKivDCTarefa::nClientDataSetDESCRTAREFAGetText(TnField *campo, QString &texto, bool) {
  // Only the shown text changes: TextoExibido receives the stored composed string and the row's
  // type, and the field's value stays as the SELECT built it; the exibicao flag is not read.
  texto = TnConsultaPlanoClassificado::TextoExibido(campo->AsString(), nClientDataSetTIPOTAREFA->AsInteger());
}

namespace {
TnRegistroUnidade RegistroKivDCTarefa{nClasse<TnKivDCTarefa>(QStringLiteral("TnKivDCTarefa"))};
} // namespace
