/*
 * Registers contract models. The constructor sets the SELECT, caption, consultation and report,
 * and declares the columns including the rich text. On each form configuration,
 * nKivCancelarAoMostrar is attached. The definitions in CamposModeloContrato are applied only to
 * the fields nKivCamposModeloContrato declared, so a caller passing comTexto false simply has no
 * DETALHMODCONTR field to define.
 */
#include "nKivDMModeloContrato_U.h"

#include "nAction_U.h"
#include "nDicionario_U.h"
#include "nFieldDefinicao_U.h"
#include "nKivTextoRico_U.h"
#include "nRegistro_U.h"

namespace {
// Built once. An entry whose column was not declared is never looked up.
const TnTabelaCampos &CamposModeloContrato() {
  static const TnTabelaCampos tabela{
      {QStringLiteral("CODIGOMODCONTR"), {QStringLiteral("CODIGOMODCONTR"), [](TnFieldDefinicao &d) {
         d.SemLookup(); // the register's own code
         d.Requerido = true;
         d.AutoIncrementar = true;
         d.Digitos = 4;
       }}},
      {QStringLiteral("DESCRMODCONTR"), {{}, [](TnFieldDefinicao &d) {
         d.Label = QStringLiteral("Descrição");
         d.Requerido = true;
         d.Tamanho = 50;
         d.Hint = QStringLiteral("Informe a descrição do modelo do contrato");
       }}},
      {QStringLiteral("DETALHMODCONTR"), {{}, [](TnFieldDefinicao &d) {
         d.Label = QStringLiteral("Detalhe");
         d.Requerido = true;
         d.Hint = QStringLiteral("Informe os detalhes do modelo do contrato");
         // Edited in a rich-text control rather than a plain memo.
         d.TipoControle = ntcRichEdit;
       }}},
  };
  return tabela;
}
} // namespace

// The fields are declared before the loop, so the loop defines exactly those that exist.
void nKivCamposModeloContrato(TnDMClientDataSet *dm, bool comTexto) {
  dm->Campo<TnSmallIntField>(QStringLiteral("CODIGOMODCONTR"));
  dm->Campo<TnStringField>(QStringLiteral("DESCRMODCONTR"), 50);
  if (comTexto)
    nKivTextoRicoNaLista(dm->Campo<TnMemoField>(QStringLiteral("DETALHMODCONTR")));
  TnClientDataSet *ds = dm->nClientDataSet();
  for (int i = 0; i < ds->FieldCount(); ++i)
    nDefinirCampo(ds->Fields(i), CamposModeloContrato());
}

TnKivDMModeloContrato::TnKivDMModeloContrato(QObject *owner) : TnDMClientDataSet(owner) {
  TnClientDataSet *ds = nClientDataSet();
  ds->SetCommandText(QStringLiteral("Select t_t.CODIGOMODCONTR,t_t.DESCRMODCONTR,t_t.DETALHMODCONTR from "
                                    "MODELOCONTRATO t_t ORDER BY t_t.CodigoModContr"));
  ds->SetCaption(QStringLiteral("Modelos Contratos"));
  ds->SetCadCons(QStringLiteral("nKivDCModeloContrato"));
  ds->Relatorios << QStringLiteral("nKivRRModeloContrato");
  // The model code cannot change once it is saved.
  ds->PodeAlterarChave = false;
  nKivCamposModeloContrato(this, true);
  DefAdic().Ordem = QStringLiteral("CodigoModContr");
  DefAdic().Atributos = QStringLiteral("*");
}

QList<TnMenuEntrada> TnKivDMModeloContrato::EntradasMenu() {
  return {{.Modulo = npmnKiv,
           .Caption = QStringLiteral("Modelos Contratos"),
           .Categoria = QStringLiteral("10 Cadastros\\30 Contratos Sociais"),
           .Indice = 20,
           .MenuForm = true,
           .CategoriaForm = QStringLiteral("01 Cadastros\\15 Contratos Sociais"),
           .IndiceForm = 1}};
}

QString TnKivDMModeloContrato::ChavePrimaria() { return QStringLiteral("CODIGOMODCONTR"); }

void TnKivDMModeloContrato::DepoisConfigurar(QWidget *form) {
  TnDMClientDataSet::DepoisConfigurar(form);
  nKivCancelarAoMostrar(this, form);
}

namespace {
TnRegistroUnidade RegistroKivDMModeloContrato{nClasse<TnKivDMModeloContrato>(QStringLiteral("TnKivDMModeloContrato"))};
} // namespace
