/*
 * Implements the document-type register over TIPODOCTO. nKivCamposTipoDocto declares the five
 * columns and applies their definitions from the static table. It also sets the sort order and
 * attribute mask, so the register and its consultation share all of it. The constructor adds the
 * SELECT, caption, consultation, report and fixed key on top of that. Before a delete, the
 * register asks the SQL data module whether any DOCTOESTAB row holds the type's code, and it
 * throws so the row stays. The menu entry places the register in the menu and the form categories
 * with a shortcut and an image.
 */
#include "nKivDMTipoDocto_U.h"

#include "nAction_U.h"
#include "nDMSQLDataSet_U.h"
#include "nDicionario_U.h"
#include "nExcecoes_U.h"
#include "nFieldDefinicao_U.h"
#include "nMensagens_U.h"
#include "nRegistro_U.h"

namespace {
// Static table built on first use. PAGINAINTERNET has only a dictionary entry and no lambda, so it
// takes that entry's definition unchanged.
const TnTabelaCampos &CamposTipoDocto() {
  static const TnTabelaCampos tabela{
      {QStringLiteral("CODIGOTIPODOCTO"), {QStringLiteral("CODIGOTIPODOCTO"), [](TnFieldDefinicao &d) {
         d.SemLookup(); // the register's own code
         d.Requerido = true;
         d.AutoIncrementar = true;
         d.Digitos = 4;
       }}},
      {QStringLiteral("DESCRTIPODOCTO"), {{}, [](TnFieldDefinicao &d) {
         d.Label = QStringLiteral("Descrição");
         d.Requerido = true;
         d.Tamanho = 50;
         d.Hint = QStringLiteral("Informe a descrição");
       }}},
      {QStringLiteral("DIASEMISSAODOCTO"), {{}, [](TnFieldDefinicao &d) {
         d.Label = QStringLiteral("Dias Emissão");
         d.Requerido = true;
         d.Digitos = 4;
         // Only digits can be typed, so a day count can never be entered with a sign or a decimal
         // point. DIASVALIDADE below follows the same rule.
         d.CaracteresPermitidos = QStringLiteral("0-9");
         d.Hint = QStringLiteral("Informe os dias necessários para a emissão do documento");
       }}},
      {QStringLiteral("DIASVALIDADE"), {{}, [](TnFieldDefinicao &d) {
         d.Label = QStringLiteral("Dias Validade");
         d.Requerido = true;
         d.Digitos = 6;
         d.CaracteresPermitidos = QStringLiteral("0-9");
         d.Hint = QStringLiteral("Informe o  número de dias de validade");
       }}},
      {QStringLiteral("PAGINAINTERNET"), {QStringLiteral("PAGINAINTERESTAB"), {}}},
  };
  return tabela;
}
} // namespace

// The columns are declared first, then every field present is defined from the table. A column
// declared after the loop would stay undefined.
void nKivCamposTipoDocto(TnDMClientDataSet *dm) {
  dm->Campo<TnSmallIntField>(QStringLiteral("CODIGOTIPODOCTO"));
  dm->Campo<TnStringField>(QStringLiteral("DESCRTIPODOCTO"), 50);
  dm->Campo<TnSmallIntField>(QStringLiteral("DIASEMISSAODOCTO"));
  // An integer field is needed because six digits reach 999999, far beyond the small-int limit of
  // 32767 that the four-digit emission days fit within.
  dm->Campo<TnIntegerField>(QStringLiteral("DIASVALIDADE"));
  dm->Campo<TnStringField>(QStringLiteral("PAGINAINTERNET"), 100);
  TnClientDataSet *ds = dm->nClientDataSet();
  for (int i = 0; i < ds->FieldCount(); ++i)
    nDefinirCampo(ds->Fields(i), CamposTipoDocto());
  // These are set in the shared function, not in the constructor, so the consultation gets the
  // same order and attribute mask as the register.
  dm->DefAdic().Ordem = QStringLiteral("CodigoTipoDocto");
  dm->DefAdic().Atributos = QStringLiteral("*");
}

QString nKivSelectTipoDocto() {
  return QStringLiteral("Select t_t.CODIGOTIPODOCTO,t_t.DESCRTIPODOCTO,t_t.DIASEMISSAODOCTO,t_t.DIASVALIDADE,"
                        "t_t.PAGINAINTERNET from TIPODOCTO t_t ORDER BY t_t.CodigoTipoDocto");
}

TnKivDMTipoDocto::TnKivDMTipoDocto(QObject *owner) : TnDMClientDataSet(owner) {
  TnClientDataSet *ds = nClientDataSet();
  ds->SetCommandText(nKivSelectTipoDocto());
  ds->SetCaption(QStringLiteral("Tipos Documentos"));
  ds->SetCadCons(QStringLiteral("nKivDCTipoDocto"));
  ds->Relatorios << QStringLiteral("nKivRRDocto");
  ds->PodeAlterarChave = false;
  nKivCamposTipoDocto(this);
}

QList<TnMenuEntrada> TnKivDMTipoDocto::EntradasMenu() {
  return {{.Modulo = npmnKiv,
           .Caption = QStringLiteral("Tipos Documentos"),
           .Categoria = QStringLiteral("10 Cadastros\\20 Documentos"),
           .Indice = 10,
           .ShortCut = scShift + scCtrl + 'N',
           .Imagem = 170,
           .Separador = true,
           .MenuForm = true,
           .CategoriaForm = QStringLiteral("01 Cadastros\\10 Documentos"),
           .IndiceForm = 10}};
}

QString TnKivDMTipoDocto::ChavePrimaria() { return QStringLiteral("CODIGOTIPODOCTO"); }

// The base runs first. The code is then read from the row about to be deleted and checked against
// DOCTOESTAB. If any establishment row has it, EnErro aborts the delete before the row is removed.
void TnKivDMTipoDocto::nClientDataSetBeforeDelete(TnClientDataSet *dataSet) {
  TnDMClientDataSet::nClientDataSetBeforeDelete(dataSet);
  const QVariant tipo = dataSet->FieldByName(QStringLiteral("CODIGOTIPODOCTO"))->Value();
  if (nDMSQLDataSet().PegarTemRegistro(QStringLiteral("DOCTOESTAB"), QStringLiteral("CODIGOTIPODOCTO"),
                                       QStringLiteral("CODIGOTIPODOCTO = :pCodigoTipoDocto"),
                                       TnParams{{QStringLiteral("pCodigoTipoDocto"), tipo}}))
    throw EnErro(nMsg(QStringLiteral("nKivSTipoDoctoEmUso")));
}

namespace {
// Registers the class under its name at load time so the framework can create it from
// "TnKivDMTipoDocto".
TnRegistroUnidade RegistroKivDMTipoDocto{nClasse<TnKivDMTipoDocto>(QStringLiteral("TnKivDMTipoDocto"))};
} // namespace
