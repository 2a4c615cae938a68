/*
 * Defines the data module over ATIVIDADE. The constructor sets the query, caption, lookup unit and
 * report. It then creates the three fields, whose definitions come from the shared helpers in
 * nKivAtividadeCampos_U. The static EntradasMenu and the key override describe where the register
 * appears and how rows are identified. The class is registered by name.
 */
#include "nKivDMAtividade_U.h"

#include "nDicionario_U.h"
#include "nFieldDefinicao_U.h"
#include "nKivAtividadeCampos_U.h"

namespace {
const QString GCaptionDMAtividade = QStringLiteral("Atividades");
// The backslash is escaped in the literal, so the path holds one separator between the two levels.
const QString GCategoriaDMAtividade = QStringLiteral("01 Cadastros\\25 Custos e Produtividade");
} // namespace

TnKivDMAtividade::TnKivDMAtividade(QObject *owner) : TnDMClientDataSet(owner) {
  TnClientDataSet *ds = nClientDataSet();
  ds->SetCommandText(QStringLiteral("Select t_t.CODIGOATIVIDADE,t_t.DESCRATIVIDADE,t_t.CODIGODPTOESCRIT from "
                                    "ATIVIDADE t_t ORDER BY t_t.CodigoAtividade"));
  ds->SetCaption(GCaptionDMAtividade);
  ds->SetCadCons(QStringLiteral("nKivDCAtividade"));
  ds->PodeAlterarChave = false;
  ds->Relatorios << QStringLiteral("nKivRRAtividade");
  // The order given here matches the query's ORDER BY on the code.
  DefAdic().Ordem = QStringLiteral("CodigoAtividade");
  DefAdic().Atributos = QStringLiteral("*");

  nClientDataSetCODIGOATIVIDADE = Campo<TnSmallIntField>(QStringLiteral("CODIGOATIVIDADE"));
  nKivDefinirCodigoAtividade(nClientDataSetCODIGOATIVIDADE);
  // AutoIncrementar is set after the shared code helper has filled the definition, on that same
  // definition.
  nClientDataSetCODIGOATIVIDADE->Definicao().AutoIncrementar = true;

  nClientDataSetDESCRATIVIDADE = Campo<TnStringField>(QStringLiteral("DESCRATIVIDADE"), 50);
  nKivDefinirDescrAtividade(nClientDataSetDESCRATIVIDADE);

  nClientDataSetCODIGODPTOESCRIT = Campo<TnSmallIntField>(QStringLiteral("CODIGODPTOESCRIT"));
  nKivDefinirDepartamentoAtividade(nClientDataSetCODIGODPTOESCRIT);
}

QList<TnMenuEntrada> TnKivDMAtividade::EntradasMenu() {
  // The npmnQev entry's category is reused as the npmnKiv entry's CategoriaForm. Only the npmnKiv
  // entry sets SoSemAnterior and MenuForm.
  return {{.Modulo = npmnQev,
           .Caption = GCaptionDMAtividade,
           .Categoria = GCategoriaDMAtividade,
           .CriarMenu = false,
           .CriarHTTP = false,
           .IgnorarAbreFecha = true},
          {.Modulo = npmnKiv,
           .SoSemAnterior = true,
           .Caption = GCaptionDMAtividade,
           .Categoria = QStringLiteral("10 Cadastros\\50 Custos e Produtividade"),
           .Indice = 10,
           .CriarHTTP = false,
           .MenuForm = true,
           .CategoriaForm = GCategoriaDMAtividade,
           .IndiceForm = 0}};
}

// The primary key is the single code column, which the user cannot change because PodeAlterarChave
// is false.
QString TnKivDMAtividade::ChavePrimaria() { return QStringLiteral("CODIGOATIVIDADE"); }

namespace {
TnRegistroUnidade GRegistroKivDMAtividade{nClasse<TnKivDMAtividade>(QStringLiteral("TnKivDMAtividade"))};
} // namespace
