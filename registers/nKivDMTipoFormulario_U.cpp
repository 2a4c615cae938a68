/*
 * Implements the printed-form-type register over TIPOFORMULARIO, a form kind and the cost of one
 * page. Only the constructor declares the columns, so no consultation shares them. It sets the
 * SELECT, caption, consultation, report, fixed key, order and attribute mask. It then declares the
 * three columns, keeping their pointers, and applies the table's definitions to every field. Last,
 * it sets the cost's display format. The menu entry lists the register under costs and
 * productivity.
 */
#include "nKivDMTipoFormulario_U.h"

#include "nDicionario_U.h"
#include "nFieldDefinicao_U.h"

namespace {

const QString GCaptionDMTipoFormulario = QStringLiteral("Tipos de Formulários");

const TnTabelaCampos &CamposTipoFormulario() {
  static const TnTabelaCampos tabela{
      {QStringLiteral("CODIGOTIPOFORM"), {QStringLiteral("CODIGOTIPOFORM"), [](TnFieldDefinicao &d) {
         d.SemLookup(); // the register's own code
         d.Requerido = true;
         d.AutoIncrementar = true;
       }}},
      {QStringLiteral("DESCRTIPOFORM"), {{}, [](TnFieldDefinicao &d) {
         d.Label = QStringLiteral("Descrição");
         d.Requerido = true;
         d.Tamanho = 50;
         d.Hint = QStringLiteral("Descrição do tipo de formulário");
       }}},
      {QStringLiteral("VALORCUSTO"), {{}, [](TnFieldDefinicao &d) {
         d.Label = QStringLiteral("Custo Página");
         d.Requerido = true;
         // A new form type starts at zero cost, which also satisfies Requerido without input.
         d.Padrao = 0;
         d.Tamanho = 19;
         d.Escala = 4;
         d.Hint = QStringLiteral("Custo de cada página de formulário");
       }}},
  };
  return tabela;
}

} // namespace

TnKivDMTipoFormulario::TnKivDMTipoFormulario(QObject *owner) : TnDMClientDataSet(owner) {
  TnClientDataSet *ds = nClientDataSet();
  ds->SetCommandText(QStringLiteral("Select t_t.CODIGOTIPOFORM,t_t.DESCRTIPOFORM,t_t.VALORCUSTO from TIPOFORMULARIO "
                                    "t_t ORDER BY t_t.CodigoTipoForm"));
  ds->SetCaption(GCaptionDMTipoFormulario);
  ds->SetCadCons(QStringLiteral("nKivDCTipoFormulario"));
  ds->Relatorios << QStringLiteral("nKivRRTipoFormulario");
  ds->PodeAlterarChave = false;
  DefAdic().Ordem = QStringLiteral("CodigoTipoForm");
  DefAdic().Atributos = QStringLiteral("*");

  nClientDataSetCODIGOTIPOFORM = Campo<TnSmallIntField>(QStringLiteral("CODIGOTIPOFORM"));
  nClientDataSetDESCRTIPOFORM = Campo<TnStringField>(QStringLiteral("DESCRTIPOFORM"), 50);
  // Precision 18 with scale 4 leaves 14 integer digits and four decimal places for the page cost.
  nClientDataSetVALORCUSTO = Campo<TnFMTBCDField>(QStringLiteral("VALORCUSTO"), 18, 4);
  for (int i = 0; i < ds->FieldCount(); ++i)
    nDefinirCampo(ds->Fields(i), CamposTipoFormulario());
  // This is set after the definitions are applied. It always shows four decimals, matching scale
  // 4: a cost of 0.5 displays as 0.5000 and 12 as 12.0000.
  nClientDataSetVALORCUSTO->SetDisplayFormat(QStringLiteral("#0.0000"));
}

QList<TnMenuEntrada> TnKivDMTipoFormulario::EntradasMenu() {
  return {{.Modulo = npmnKiv,
           .Caption = GCaptionDMTipoFormulario,
           .Categoria = QStringLiteral("10 Cadastros\\50 Custos e Produtividade"),
           .Indice = 20,
           .MenuForm = true,
           .CategoriaForm = QStringLiteral("01 Cadastros\\25 Custos e Produtividade"),
           .IndiceForm = 2}};
}

QString TnKivDMTipoFormulario::ChavePrimaria() { return QStringLiteral("CODIGOTIPOFORM"); }

namespace {
// Registers the class under its name at load time so the framework can create it from that string.
TnRegistroUnidade GRegistroKivDMTipoFormulario{nClasse<TnKivDMTipoFormulario>(QStringLiteral("TnKivDMTipoFormulario"))};
} // namespace
