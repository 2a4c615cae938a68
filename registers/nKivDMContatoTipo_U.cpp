/*
 * Registers the types of contact: a code, a description and the GERARAPONTCUSTO flag, declared by
 * nKivCamposContatoTipo for both the register and the consultation. The flag is a one-character
 * string shown as a combo of Sim=1 and Não=0, with "1" as the default. The history register reads
 * it after each post and opens a cost entry only when it trims to "1". The code is limited to
 * 1..9999, is auto-incremented and, with PodeAlterarChave false, cannot be changed on an existing
 * row.
 */
#include "nKivDMContatoTipo_U.h"

#include "nAction_U.h"
#include "nDicionario_U.h"
#include "nFieldDefinicao_U.h"
#include "nRegistro_U.h"

namespace {
const TnTabelaCampos &CamposContatoTipo() {
  static const TnTabelaCampos tabela{
      {QStringLiteral("CODIGOTIPOCONTATO"), {QStringLiteral("CODIGOTIPOCONTATO"), [](TnFieldDefinicao &d) {
         d.SemLookup(); // the register's own code
         d.Requerido = true;
         // A code of 0 or of 10000 is refused with the MsgLimite message.
         d.Minimo = 1;
         d.Maximo = 9999;
         d.MsgLimite = QStringLiteral("Código do tipo contato inválido!");
         d.AutoIncrementar = true;
       }}},
      {QStringLiteral("DESCRTIPOCONTATO"), {{}, [](TnFieldDefinicao &d) {
         d.Label = QStringLiteral("Descrição");
         d.Requerido = true;
         d.Tamanho = 50;
         d.Hint = QStringLiteral("Informe a descrição do tipo de contato");
       }}},
      {QStringLiteral("GERARAPONTCUSTO"), {{}, [](TnFieldDefinicao &d) {
         d.Label = QStringLiteral("Gerar Apontamento");
         d.Hint = QStringLiteral("Informe se é para gerar apontamento para os custos");
         d.Requerido = true;
         // The default is a string, matching the one-character string column and the "1" the
         // history register compares against.
         d.Padrao = QStringLiteral("1");
         d.TipoControle = ntcComboBox;
         // Only these two stored values are offered, so a new type opens cost entries unless set
         // to 0.
         d.SetListaValores(QStringLiteral("Sim=1;Não=0"));
       }}},
  };
  return tabela;
}
} // namespace

void nKivCamposContatoTipo(TnDMClientDataSet *dm) {
  dm->Campo<TnSmallIntField>(QStringLiteral("CODIGOTIPOCONTATO"));
  dm->Campo<TnStringField>(QStringLiteral("DESCRTIPOCONTATO"), 50);
  dm->Campo<TnStringField>(QStringLiteral("GERARAPONTCUSTO"), 1, true);
  TnClientDataSet *ds = dm->nClientDataSet();
  // The loop covers every declared field, so all three columns must be declared before it.
  for (int i = 0; i < ds->FieldCount(); ++i)
    nDefinirCampo(ds->Fields(i), CamposContatoTipo());
}

QString nKivSelectContatoTipo() {
  return QStringLiteral("Select t_t.CODIGOTIPOCONTATO,t_t.DESCRTIPOCONTATO,t_t.GERARAPONTCUSTO from CONTATOTIPO t_t ORDER BY "
                        "t_t.CodigoTipoContato");
}

TnKivDMContatoTipo::TnKivDMContatoTipo(QObject *owner) : TnDMClientDataSet(owner) {
  TnClientDataSet *ds = nClientDataSet();
  ds->SetCommandText(nKivSelectContatoTipo());
  ds->SetCaption(QStringLiteral("Tipos Contatos"));
  ds->SetCadCons(QStringLiteral("nKivDCContatoTipo"));
  ds->Relatorios << QStringLiteral("nKivRRContatoTipo");
  ds->PodeAlterarChave = false;
  nKivCamposContatoTipo(this);
}

QList<TnMenuEntrada> TnKivDMContatoTipo::EntradasMenu() {
  return {{.Modulo = npmnKiv,
           .Caption = QStringLiteral("Tipos Contatos"),
           .Categoria = QStringLiteral("10 Cadastros\\60 Contatos"),
           .Indice = 30,
           .MenuForm = true,
           .CategoriaForm = QStringLiteral("01 Cadastros\\30 Contatos"),
           .IndiceForm = 15}};
}

QString TnKivDMContatoTipo::ChavePrimaria() { return QStringLiteral("CODIGOTIPOCONTATO"); }

namespace {
TnRegistroUnidade RegistroKivDMContatoTipo{nClasse<TnKivDMContatoTipo>(QStringLiteral("TnKivDMContatoTipo"))};
} // namespace
