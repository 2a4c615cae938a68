/*
 * Builds a grid consultation of TAREFA in classification order, opened on its own
 * TnKivFCTarefaRelatorio form. The constructor declares six columns and gives each the task
 * definitions. AntesConfigurar first runs the inherited setup and then relabels the type column
 * "T/A" with its own value list.
 */
#include "nKivDCTarefaRelatorio_U.h"

#include "nFieldDefinicao_U.h"
#include "nKivConsulta_U.h"
#include "nKivFCTarefaRelatorio_U.h"
#include "nKivDMTarefa_U.h"
#include "nRegistro_U.h"

namespace {
const TnMenuEntrada ENTRADA_DCTAREFARELATORIO = nKivEntradaConsulta(QStringLiteral("Tarefas"), QStringLiteral("01 Cadastros\\05 Tarefas\\00 Consultas"), 25);
} // namespace

TnKivDCTarefaRelatorio::TnKivDCTarefaRelatorio(QObject *owner) : TnDMClientDataSet(owner) {
  TnClientDataSet *ds = nClientDataSet();
  // The rows are sorted by ClassifTarefa, not by the key, so the grid follows the classification
  // chart; TnKivDCTarefa sorts the same table by code.
  ds->SetCommandText(QStringLiteral("select CodigoTarefa, TipoTarefa, ClassifTarefa , DescrTarefa, PeriodoTarefa, "
                                    "PeriodoTarefaDia from TAREFA ORDER BY ClassifTarefa"));
  ds->SetCaption(ENTRADA_DCTAREFARELATORIO.Caption);
  ds->SetCadCons(QStringLiteral("nKivDMTarefa"));
  ds->TipoForm = ntfConGrid;
  ds->SetLogChanges(false);
  Campo<TnIntegerField>(QStringLiteral("CODIGOTAREFA"));
  Campo<TnSmallIntField>(QStringLiteral("TIPOTAREFA"));
  Campo<TnStringField>(QStringLiteral("CLASSIFTAREFA"), 30);
  Campo<TnStringField>(QStringLiteral("DESCRTAREFA"), 70);
  Campo<TnSmallIntField>(QStringLiteral("PERIODOTAREFA"));
  Campo<TnSmallIntField>(QStringLiteral("PERIODOTAREFADIA"));
  for (int i = 0; i < ds->FieldCount(); ++i)
    nKivDefinirCampoTarefa(ds->Fields(i));

}

QList<TnMenuEntrada> TnKivDCTarefaRelatorio::EntradasMenu() { return {ENTRADA_DCTAREFARELATORIO}; }

QString TnKivDCTarefaRelatorio::ChavePrimaria() { return QStringLiteral("CODIGOTAREFA"); }

void TnKivDCTarefaRelatorio::DataModuleCreate() { TnDMClientDataSet::DataModuleCreate(); }

// The form receives this data module as its source and parent as its Qt parent.
QWidget *TnKivDCTarefaRelatorio::CriarForm(QWidget *parent) { return new TnKivFCTarefaRelatorio(this, parent); }

void TnKivDCTarefaRelatorio::AntesConfigurar(QWidget *form) {
  // The inherited step runs first, so the captions set below replace whatever it put on the type
  // column.
  TnDMClientDataSet::AntesConfigurar(form);
  TnField *tipo = nClientDataSet()->FieldByName(QStringLiteral("TIPOTAREFA"));
  // The caption is set in three places: the field's display label, its definition and the form
  // through EdCaptionField. Changing only one of them leaves the others showing the old text.
  tipo->SetDisplayLabel(QStringLiteral("T/A"));
  tipo->Definicao().Label = QStringLiteral("T/A");
  EdCaptionField(tipo, QStringLiteral("T/A"));
  // Type 1 is paired with "T" and type 2 with an empty label; this consultation uses "T" where
  // TnKivDCTarefa uses "S".
  tipo->Definicao().SetListaValores(QStringLiteral("T=1; =2"));
}

namespace {
TnRegistroUnidade RegistroKivDCTarefaRelatorio{nClasse<TnKivDCTarefaRelatorio>(QStringLiteral("TnKivDCTarefaRelatorio"))};
} // namespace
