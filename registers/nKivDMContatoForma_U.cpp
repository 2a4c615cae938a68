/*
 * Registers the forms of contact: a small-int code and a description. Both are declared by
 * nKivCamposContatoForma, which the consultation also uses, and get their definitions from the
 * table. The code is the register's own, so it has no lookup and is required and auto-incremented.
 * Since PodeAlterarChave is false, the code cannot be changed on an existing row.
 */
#include "nKivDMContatoForma_U.h"

#include "nAction_U.h"
#include "nDicionario_U.h"
#include "nFieldDefinicao_U.h"
#include "nRegistro_U.h"

namespace {
// This is one static table shared by every instance, and its keys are the column names declared in
// nKivCamposContatoForma.
const TnTabelaCampos &CamposContatoForma() {
  static const TnTabelaCampos tabela{
      {QStringLiteral("CODIGOFORMACONTATO"), {QStringLiteral("CODIGOFORMACONTATO"), [](TnFieldDefinicao &d) {
         d.SemLookup(); // the register's own code
         d.Requerido = true;
         d.AutoIncrementar = true;
       }}},
      {QStringLiteral("DESCRFORMACONTATO"), {{}, [](TnFieldDefinicao &d) {
         d.Label = QStringLiteral("Descrição");
         d.Requerido = true;
         d.Tamanho = 50;
         d.Hint = QStringLiteral("Informe a descrição da forma de contato");
       }}},
  };
  return tabela;
}
} // namespace

void nKivCamposContatoForma(TnDMClientDataSet *dm) {
  dm->Campo<TnSmallIntField>(QStringLiteral("CODIGOFORMACONTATO"));
  // The width of 50 matches Tamanho in the table.
  dm->Campo<TnStringField>(QStringLiteral("DESCRFORMACONTATO"), 50);
  TnClientDataSet *ds = dm->nClientDataSet();
  // The loop covers every declared field, so both columns must be declared before it.
  for (int i = 0; i < ds->FieldCount(); ++i)
    nDefinirCampo(ds->Fields(i), CamposContatoForma());
}

QString nKivSelectContatoForma() {
  return QStringLiteral("Select t_t.CODIGOFORMACONTATO,t_t.DESCRFORMACONTATO from CONTATOFORMA t_t ORDER BY "
                        "t_t.CodigoFormaContato");
}

TnKivDMContatoForma::TnKivDMContatoForma(QObject *owner) : TnDMClientDataSet(owner) {
  TnClientDataSet *ds = nClientDataSet();
  ds->SetCommandText(nKivSelectContatoForma());
  ds->SetCaption(QStringLiteral("Formas Contatos"));
  ds->SetCadCons(QStringLiteral("nKivDCContatoForma"));
  ds->Relatorios << QStringLiteral("nKivRRContatoForma");
  ds->PodeAlterarChave = false;
  nKivCamposContatoForma(this);
}

QList<TnMenuEntrada> TnKivDMContatoForma::EntradasMenu() {
  return {{.Modulo = npmnKiv,
           .Caption = QStringLiteral("Formas Contatos"),
           .Categoria = QStringLiteral("10 Cadastros\\60 Contatos"),
           .Indice = 20,
           .MenuForm = true,
           .CategoriaForm = QStringLiteral("01 Cadastros\\30 Contatos"),
           .IndiceForm = 10}};
}

QString TnKivDMContatoForma::ChavePrimaria() { return QStringLiteral("CODIGOFORMACONTATO"); }

namespace {
TnRegistroUnidade RegistroKivDMContatoForma{nClasse<TnKivDMContatoForma>(QStringLiteral("TnKivDMContatoForma"))};
} // namespace
