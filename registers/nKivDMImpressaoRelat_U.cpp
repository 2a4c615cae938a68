/*
 * Declares the printing-log columns and their definitions for both the register and its
 * consultation, and sets up the register itself. nKivCamposImpressaoRelat creates the fields and
 * then applies to each the matching entry of a table built once. The register adds its SELECT,
 * consultation and report, and before every open gives the form-type field its dictionary
 * definition back through nKivReaplicarTipoFormImpressao.
 */
#include "nKivDMImpressaoRelat_U.h"

#include "nDicionario_U.h"
#include "nFieldDefinicao_U.h"
#include "nKivCampos_U.h"

namespace {

const QString GCaption = QStringLiteral("Impressões Relatórios");

// A function-local static: built on the first call and reused by every later one.
const TnTabelaCampos &CamposImpressao() {
  static const TnTabelaCampos tabela{
      {QStringLiteral("DATAIMPRESSAO"), {{}, [](TnFieldDefinicao &d) {
         d.Label = QStringLiteral("Data");
         d.Hint = QStringLiteral("Informe a data de impressão");
         d.Requerido = true;
         d.TipoControle = ntcActData;
       }}},
      {QStringLiteral("CODIGOEMPRESA"), nKivCodigoRequerido(QStringLiteral("CODIGOEMPRESA"))},
      {QStringLiteral("CODIGOUSUARIO"), nKivUsuarioNomeCompleto()},
      {QStringLiteral("NOMERELAT"), {{}, [](TnFieldDefinicao &d) {
         d.Label = QStringLiteral("Nome Relatório");
         d.Hint = QStringLiteral("Informe o nome do relatório");
         d.Requerido = true;
         d.Tamanho = 50;
       }}},
      {QStringLiteral("CODIGOTIPOFORM"), {QStringLiteral("CODIGOTIPOFORM"), [](TnFieldDefinicao &d) {
         d.Requerido = true;
       }}},
      {QStringLiteral("DESCRRELAT"), {{}, [](TnFieldDefinicao &d) {
         d.Label = QStringLiteral("Descrição Relatório");
         d.Hint = QStringLiteral("Informe a descrição do relatório");
         d.Tamanho = 50;
       }}},
      // The activity's entry belongs to the time library; a plain code while
      // that library is not loaded.
      {QStringLiteral("CODIGOATIVIDADE"), {{}, [](TnFieldDefinicao &d) {
         // Assigning d replaces the whole definition, so Requerido has to be set after this line
         // or it would be lost.
         d = nEntradaOuCodigo(QStringLiteral("CODIGOATIVIDADE"), QStringLiteral("Atividade"), 4);
         d.Requerido = true;
       }}},
      {QStringLiteral("QTDEPAGINA"), {{}, [](TnFieldDefinicao &d) {
         d.Label = QStringLiteral("Quantidade Páginas");
         d.Hint = QStringLiteral("Informe a quantidade de páginas");
         d.Requerido = true;
       }}},
      {QStringLiteral("NUMEROVEZIMPRESSO"), {{}, [](TnFieldDefinicao &d) {
         d.Label = QStringLiteral("Número Impressões");
         d.Hint = QStringLiteral("Informe a número de impressões");
         d.Requerido = true;
       }}},
  };
  return tabela;
}

} // namespace

void nKivCamposImpressaoRelat(TnDMClientDataSet *dm) {
  dm->Campo<TnDateField>(QStringLiteral("DATAIMPRESSAO"));
  dm->Campo<TnSmallIntField>(QStringLiteral("CODIGOEMPRESA"));
  dm->Campo<TnSmallIntField>(QStringLiteral("CODIGOUSUARIO"));
  dm->Campo<TnStringField>(QStringLiteral("NOMERELAT"), 50);
  dm->Campo<TnSmallIntField>(QStringLiteral("CODIGOTIPOFORM"));
  dm->Campo<TnStringField>(QStringLiteral("DESCRRELAT"), 50);
  dm->Campo<TnSmallIntField>(QStringLiteral("CODIGOATIVIDADE"));
  dm->Campo<TnIntegerField>(QStringLiteral("QTDEPAGINA"));
  dm->Campo<TnIntegerField>(QStringLiteral("NUMEROVEZIMPRESSO"));
  TnClientDataSet *ds = dm->nClientDataSet();
  // Runs after every Campo call above, so each declared column is matched against the table.
  for (int i = 0; i < ds->FieldCount(); ++i)
    nDefinirCampo(ds->Fields(i), CamposImpressao());
  ds->SetCaption(GCaption);
  ds->PodeAlterarChave = false;
  // Same columns and order as the SELECT's ORDER BY and as the key.
  dm->DefAdic().Ordem = QStringLiteral("DataImpressao, CodigoEmpresa, CodigoUsuario, NomeRelat, CodigoTipoForm");
  dm->DefAdic().Atributos = QStringLiteral("*");
  // The same period string PegarVerificaSelecao returns, so the register and its consultation ask
  // for the same range.
  dm->DefAdic().VerificaSelecao = nKivSelecaoImpressaoRelat();
}

QString nKivSelectImpressaoRelat() {
  return QStringLiteral(
      "Select t_t.DATAIMPRESSAO,t_t.CODIGOEMPRESA,t_t.CODIGOUSUARIO,t_t.NOMERELAT,t_t.CODIGOTIPOFORM,t_t.DESCRRELAT,"
      "t_t.CODIGOATIVIDADE,t_t.QTDEPAGINA,t_t.NUMEROVEZIMPRESSO from IMPRESSAORELAT t_t ORDER BY "
      "t_t.DataImpressao,t_t.CodigoEmpresa,t_t.CodigoUsuario,t_t.NomeRelat,t_t.CodigoTipoForm");
}

QString nKivChaveImpressaoRelat() {
  return QStringLiteral("DATAIMPRESSAO;CODIGOEMPRESA;CODIGOUSUARIO;NOMERELAT;CODIGOTIPOFORM");
}

QString nKivSelecaoImpressaoRelat() { return QStringLiteral("DataImpressao_MAIORIGUAL;DataImpressao_MENORIGUAL"); }

void nKivReaplicarTipoFormImpressao(TnDMClientDataSet *dm) {
  TnField *campo = dm->nClientDataSet()->FieldByName(QStringLiteral("CODIGOTIPOFORM"));
  // Fetching the dictionary definition replaces what was there, required flag included, so
  // Requerido is set again afterwards and only then applied to the field.
  PegarDefinicao(campo, QStringLiteral("CODIGOTIPOFORM"));
  campo->Definicao().Requerido = true;
  campo->Definicao().AplicarEm(campo);
}

TnKivDMImpressaoRelat::TnKivDMImpressaoRelat(QObject *owner) : TnDMClientDataSet(owner) {
  TnClientDataSet *ds = nClientDataSet();
  ds->SetCommandText(nKivSelectImpressaoRelat());
  ds->SetCadCons(QStringLiteral("nKivDCImpressaoRelat"));
  ds->Relatorios << QStringLiteral("nKivRRImpressaoRelat");
  // The caption is set inside nKivCamposImpressaoRelat, which is why the constructor does not set
  // it.
  nKivCamposImpressaoRelat(this);
}

QList<TnMenuEntrada> TnKivDMImpressaoRelat::EntradasMenu() {
  return {{.Modulo = npmnKiv,
           .Caption = GCaption,
           .Categoria = QStringLiteral("20 Movimentos\\50 Custos e Produtividade"),
           .Indice = 130,
           .Separador = true,
           .MenuForm = true,
           .CategoriaForm = QStringLiteral("02 Movimentos\\25 Custos e Produtividade"),
           .IndiceForm = 50}};
}

QString TnKivDMImpressaoRelat::ChavePrimaria() { return nKivChaveImpressaoRelat(); }

void TnKivDMImpressaoRelat::nClientDataSetBeforeOpen(TnClientDataSet *dataSet) {
  // Runs before the base class's BeforeOpen, so the open goes ahead with the restored definition.
  nKivReaplicarTipoFormImpressao(this);
  TnDMClientDataSet::nClientDataSetBeforeOpen(dataSet);
}

namespace {
// Built during static initialization, before main runs.
TnRegistroUnidade GRegistroKivDMImpressaoRelat{nClasse<TnKivDMImpressaoRelat>(QStringLiteral("TnKivDMImpressaoRelat"))};
} // namespace
