/*
 * Sets up the register of contract-document kinds over TIPOCONTRSOCIAL. A SELECT and a column
 * setup are shared by the constructor and by any consultation that calls them. The columns take
 * their definitions from a static table that nDefinirCampo looks each field up in. The constructor
 * sets the command text, caption, consultation and report before declaring the columns, and it
 * adds the sort order and attribute mask itself. A static registration object makes the class
 * creatable by name.
 */
#include "nKivDMTipoContrSocial_U.h"

#include "nAction_U.h"
#include "nDicionario_U.h"
#include "nFieldDefinicao_U.h"
#include "nRegistro_U.h"

namespace {
// Maps each column name to a dictionary entry (empty means none) and a lambda that adjusts the
// definition. As a function-local static it is built once, on the first call.
const TnTabelaCampos &CamposTipoContrSocial() {
  static const TnTabelaCampos tabela{
      {QStringLiteral("CODIGOTIPOCONTR"), {QStringLiteral("CODIGOTIPOCONTR"), [](TnFieldDefinicao &d) {
         d.SemLookup(); // the register's own code
         d.Requerido = true;
         d.AutoIncrementar = true;
       }}},
      {QStringLiteral("DESCRTIPOCONTR"), {{}, [](TnFieldDefinicao &d) {
         d.Label = QStringLiteral("Descrição");
         d.Requerido = true;
         d.Tamanho = 50;
         d.Hint = QStringLiteral("Informe a descrição do tipo contrato social");
       }}},
      {QStringLiteral("TIPOCONTR"), {{}, [](TnFieldDefinicao &d) {
         d.Label = QStringLiteral("Tipo Contrato");
         d.Hint = QStringLiteral("Informe o tipo do contrato");
         d.Requerido = true;
         d.Padrao = 1;
         d.Digitos = 1;
         d.TipoControle = ntcComboBox;
         // The list pairs each label with its stored value, so Padrao = 1 makes a new row start as
         // "Contrato".
         d.SetListaValores(QStringLiteral("Contrato=1;Alteração=2;Distrato=3"));
       }}},
  };
  return tabela;
}
} // namespace

QString nKivSelectTipoContrSocial() {
  return QStringLiteral("Select t_t.CODIGOTIPOCONTR,t_t.DESCRTIPOCONTR,t_t.TIPOCONTR from TIPOCONTRSOCIAL t_t "
                        "ORDER BY t_t.CodigoTipoContr");
}

// The columns must be declared before the loop, because the loop only defines fields that already
// exist. A column added after it would get no definition.
void nKivCamposTipoContrSocial(TnDMClientDataSet *dm) {
  dm->Campo<TnSmallIntField>(QStringLiteral("CODIGOTIPOCONTR"));
  dm->Campo<TnStringField>(QStringLiteral("DESCRTIPOCONTR"), 50);
  dm->Campo<TnSmallIntField>(QStringLiteral("TIPOCONTR"));
  TnClientDataSet *ds = dm->nClientDataSet();
  for (int i = 0; i < ds->FieldCount(); ++i)
    nDefinirCampo(ds->Fields(i), CamposTipoContrSocial());
}

TnKivDMTipoContrSocial::TnKivDMTipoContrSocial(QObject *owner) : TnDMClientDataSet(owner) {
  TnClientDataSet *ds = nClientDataSet();
  ds->SetCommandText(nKivSelectTipoContrSocial());
  ds->SetCaption(QStringLiteral("Tipo Contratos Sociais"));
  ds->SetCadCons(QStringLiteral("nKivDCTipoContrSocial"));
  ds->Relatorios << QStringLiteral("nKivRRTipoContr");
  ds->PodeAlterarChave = false;
  nKivCamposTipoContrSocial(this);
  // These are set here and not in nKivCamposTipoContrSocial, so a consultation that calls the
  // shared function gets neither this order nor this attribute mask.
  DefAdic().Ordem = QStringLiteral("CodigoTipoContr");
  DefAdic().Atributos = QStringLiteral("*");
}

QList<TnMenuEntrada> TnKivDMTipoContrSocial::EntradasMenu() {
  return {{.Modulo = npmnKiv,
           .Caption = QStringLiteral("Tipo Contratos Sociais"),
           .Categoria = QStringLiteral("10 Cadastros\\30 Contratos Sociais"),
           .Indice = 10,
           .MenuForm = true,
           .CategoriaForm = QStringLiteral("01 Cadastros\\15 Contratos Sociais"),
           .IndiceForm = 0}};
}

QString TnKivDMTipoContrSocial::ChavePrimaria() { return QStringLiteral("CODIGOTIPOCONTR"); }

namespace {
// Built at load time, this registers the class under the name "TnKivDMTipoContrSocial" so the
// framework can create it from that string.
TnRegistroUnidade RegistroKivDMTipoContrSocial{nClasse<TnKivDMTipoContrSocial>(QStringLiteral("TnKivDMTipoContrSocial"))};
} // namespace
