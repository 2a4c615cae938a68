/*
 * Prepares and edits CUSTOESCRITAPONT, the office's variable cost entries. The free function
 * nKivPrepararCustoEscritApont sets the query, creates the fields and applies their definitions on
 * any TnDMClientDataSet, and the key and selection strings are shared functions as well. The class
 * constructor calls it first and then looks its fields up by name. Totalizar writes TOTALCUSTO as
 * QTDECUSTO times VALORUNITCUSTO at two decimals. It runs when the user leaves the quantity, unit
 * value or cost code, on a record-level ConfigurarAutoValor, and at the start of ValidarDado.
 */
#include "nKivDMCustoEscritApont_U.h"

#include "nBCD_U.h"
#include "nDicionario_U.h"
#include "nFieldDefinicao_U.h"
#include "nFrmVisDataSet_U.h"
#include "nKivCustoEscritLancamento_U.h"

namespace {

const QString GCaption = QStringLiteral("Apontamentos Custos Variáveis Escritório");
// The same display format is used for quantity and total.
const QString GFormatoValor = QStringLiteral("#,##0.00");

// An empty dictionary name means the column has no dictionary entry. CODIGOATIVIDADE takes its
// dictionary entry with no adjustment, and the department uses the shared cost department
// definition.
const TnTabelaCampos &CamposApont() {
  static const TnTabelaCampos tabela{
      {QStringLiteral("DATACUSTO"), {QStringLiteral("DICDATA"), [](TnFieldDefinicao &d) {
         d.Label = QStringLiteral("Data");
         d.Requerido = true;
         d.Hint = QStringLiteral("Informe a data");
       }}},
      {QStringLiteral("CODIGOEMPRESA"), {QStringLiteral("CODIGOEMPRESA"), [](TnFieldDefinicao &d) {
         d.Requerido = true;
       }}},
      {QStringLiteral("CODIGOCUSTOESCRIT"), {QStringLiteral("CODIGOCUSTOESCRIT"), [](TnFieldDefinicao &d) {
         d.Requerido = true;
       }}},
      {QStringLiteral("SEQAPONT"), {QStringLiteral("SEQSMALLINT"), [](TnFieldDefinicao &d) {
         d.Requerido = true;
       }}},
      {QStringLiteral("CODIGODPTOESCRIT"), {{}, nKivDefinicaoDepartamentoCusto}},
      {QStringLiteral("CODIGOATIVIDADE"), {QStringLiteral("CODIGOATIVIDADE"), {}}},
      {QStringLiteral("VALORUNITCUSTO"), {{}, [](TnFieldDefinicao &d) {
         d.Label = QStringLiteral("Valor Unitário");
         d.Requerido = true;
         d.Tamanho = 18;
         d.Escala = 4;
         d.Hint = QStringLiteral("Informe o valor unitário");
       }}},
      {QStringLiteral("QTDECUSTO"), {{}, [](TnFieldDefinicao &d) {
         d.Label = QStringLiteral("Quantidade");
         d.Requerido = true;
         d.Padrao = 1;
         d.Tamanho = 16;
         d.Escala = 2;
         d.Hint = QStringLiteral("Informe a quantidade");
       }}},
      {QStringLiteral("TOTALCUSTO"), {{}, [](TnFieldDefinicao &d) {
         d.Label = QStringLiteral("Total");
         d.Requerido = true;
         d.Tamanho = 16;
         d.Escala = 2;
         d.Hint = QStringLiteral("Informe o total");
       }}},
      {QStringLiteral("OBSERVCUSTO"), {{}, [](TnFieldDefinicao &d) {
         d.Label = QStringLiteral("Observação");
         d.Tamanho = 50;
         d.Hint = QStringLiteral("Informe a observação");
       }}},
  };
  return tabela;
}

// Only null counts as empty: a stored zero is a value here.
bool Vazio(const TnField *campo) { return campo->IsNull(); }

} // namespace

void nKivPrepararCustoEscritApont(TnDMClientDataSet *dm) {
  TnClientDataSet *ds = dm->nClientDataSet();
  ds->SetCommandText(QStringLiteral(
      "Select t_t.DATACUSTO,t_t.CODIGOEMPRESA,t_t.CODIGOCUSTOESCRIT,t_t.SEQAPONT,t_t.CODIGODPTOESCRIT,"
      "t_t.CODIGOATIVIDADE,t_t.VALORUNITCUSTO,t_t.QTDECUSTO,t_t.TOTALCUSTO,t_t.OBSERVCUSTO from CUSTOESCRITAPONT t_t "
      "ORDER BY t_t.CodigoEmpresa,t_t. DataCusto,t_t. CodigoCustoEscrit,t_t. SeqApont"));
  ds->SetCaption(GCaption);
  ds->PodeAlterarChave = false;
  // The order matches the key returned by nKivChaveCustoEscritApont: company, date, cost,
  // sequence.
  dm->DefAdic().Ordem = QStringLiteral("CodigoEmpresa, DataCusto, CodigoCustoEscrit, SeqApont");
  dm->DefAdic().VerificaSelecao = nKivSelecaoCustoEscritApont();

  dm->Campo<TnDateField>(QStringLiteral("DATACUSTO"));
  dm->Campo<TnSmallIntField>(QStringLiteral("CODIGOEMPRESA"));
  dm->Campo<TnSmallIntField>(QStringLiteral("CODIGOCUSTOESCRIT"));
  dm->Campo<TnSmallIntField>(QStringLiteral("SEQAPONT"));
  dm->Campo<TnSmallIntField>(QStringLiteral("CODIGODPTOESCRIT"));
  dm->Campo<TnSmallIntField>(QStringLiteral("CODIGOATIVIDADE"));
  // The unit value keeps four decimals and is shown with all four. Quantity and total keep two.
  dm->Campo<TnFMTBCDField>(QStringLiteral("VALORUNITCUSTO"), 18, 4)->SetDisplayFormat(QStringLiteral("#0.0000"));
  dm->Campo<TnFMTBCDField>(QStringLiteral("QTDECUSTO"), 18, 2)->SetDisplayFormat(GFormatoValor);
  dm->Campo<TnFMTBCDField>(QStringLiteral("TOTALCUSTO"), 18, 2)->SetDisplayFormat(GFormatoValor);
  dm->Campo<TnStringField>(QStringLiteral("OBSERVCUSTO"), 50);
  // The definitions are applied after all the fields exist, each matched by its column name.
  for (int i = 0; i < ds->FieldCount(); ++i)
    nDefinirCampo(ds->Fields(i), CamposApont());
}

QString nKivChaveCustoEscritApont() { return QStringLiteral("CODIGOEMPRESA;DATACUSTO;CODIGOCUSTOESCRIT;SEQAPONT"); }

QString nKivSelecaoCustoEscritApont() { return QStringLiteral("DataCusto_MAIORIGUAL;DataCusto_MENORIGUAL"); }

TnKivDMCustoEscritApont::TnKivDMCustoEscritApont(QObject *owner) : TnDMClientDataSet(owner) {
  // Preparation must come first, because the FieldByName lookups below need the fields it creates.
  nKivPrepararCustoEscritApont(this);
  TnClientDataSet *ds = nClientDataSet();
  ds->SetCadCons(QStringLiteral("nKivDCCustoEscritApont"));
  ds->Relatorios << QStringLiteral("nKivRRDptoEmpresaCustoEscrit") << QStringLiteral("nKivRRCustoEscritEmpresaDpto")
                 << QStringLiteral("nKivRREmpresaDptoCustoEscrit")
                 << QStringLiteral("nKivRRAtivEmpresaDptoCustoEscrit");
  nClientDataSetDATACUSTO = ds->FieldByName(QStringLiteral("DATACUSTO"));
  nClientDataSetCODIGOEMPRESA = ds->FieldByName(QStringLiteral("CODIGOEMPRESA"));
  nClientDataSetCODIGOCUSTOESCRIT = ds->FieldByName(QStringLiteral("CODIGOCUSTOESCRIT"));
  nClientDataSetSEQAPONT = ds->FieldByName(QStringLiteral("SEQAPONT"));
  nClientDataSetCODIGODPTOESCRIT = ds->FieldByName(QStringLiteral("CODIGODPTOESCRIT"));
  nClientDataSetCODIGOATIVIDADE = ds->FieldByName(QStringLiteral("CODIGOATIVIDADE"));
  nClientDataSetVALORUNITCUSTO = ds->FieldByName(QStringLiteral("VALORUNITCUSTO"));
  nClientDataSetQTDECUSTO = ds->FieldByName(QStringLiteral("QTDECUSTO"));
  nClientDataSetTOTALCUSTO = ds->FieldByName(QStringLiteral("TOTALCUSTO"));
  nClientDataSetOBSERVCUSTO = ds->FieldByName(QStringLiteral("OBSERVCUSTO"));
}

QString TnKivDMCustoEscritApont::PegarVerificaSelecao() { return nKivSelecaoCustoEscritApont(); }

QList<TnMenuEntrada> TnKivDMCustoEscritApont::EntradasMenu() {
  return {{.Modulo = npmnQev,
           .Caption = GCaption,
           .Categoria = QStringLiteral("02 Movimentos\\25 Custos e Produtividade"),
           .Indice = 5,
           .CriarMenu = false,
           .CriarHTTP = true,
           .IgnorarAbreFecha = true},
          {.Modulo = npmnKiv,
           .SenaoCom = {npmnQev},
           .Caption = GCaption,
           .Categoria = QStringLiteral("20 Movimentos\\50 Custos e Produtividade"),
           .Indice = 40,
           .CriarHTTP = false,
           .MenuForm = true,
           .CategoriaForm = QStringLiteral("02 Movimentos\\25 Custos e Produtividade"),
           .IndiceForm = 5}};
}

QString TnKivDMCustoEscritApont::ChavePrimaria() { return nKivChaveCustoEscritApont(); }

void TnKivDMCustoEscritApont::DepoisConfigurar(QWidget *form) {
  TnDMClientDataSet::DepoisConfigurar(form);
  // The total is disabled because only Totalizar writes it.
  EdEnabledField(nClientDataSetTOTALCUSTO, false);
  auto *frm = qobject_cast<TnFrmVisDataSet *>(form);
  // A form of another type gets no exit handlers. The total is still computed at post through
  // ConfigurarAutoValor and ValidarDado.
  if (!frm)
    return;
  frm->SetEventoCampo(QStringLiteral("CODIGOCUSTOESCRIT"), QStringLiteral("OnExit"),
                      [this](TnFraControleCampo *) { nClientDataSetCODIGOCUSTOESCRITDefIntExit(); });
  frm->SetEventoCampo(QStringLiteral("VALORUNITCUSTO"), QStringLiteral("OnExit"),
                      [this](TnFraControleCampo *) { nClientDataSetVALORUNITCUSTODefIntExit(); });
  frm->SetEventoCampo(QStringLiteral("QTDECUSTO"), QStringLiteral("OnExit"),
                      [this](TnFraControleCampo *) { nClientDataSetQTDECUSTODefIntExit(); });
}

// The exact product, rounded half away from zero to the cents of the total.
void TnKivDMCustoEscritApont::Totalizar() {
  // If either factor is null, the total is left as it was rather than cleared.
  if (Vazio(nClientDataSetQTDECUSTO) || Vazio(nClientDataSetVALORUNITCUSTO))
    return;
  // For example, quantity 2.50 times unit value 1.2345 is 3.08625, which is stored as 3.09.
  nClientDataSetTOTALCUSTO->SetAsBCD(
      (nClientDataSetQTDECUSTO->AsBCD() * nClientDataSetVALORUNITCUSTO->AsBCD()).Arredondado(2));
}

// At post the total is the product before the required fields are checked,
// whether or not the user left the quantity or the unit value.
void TnKivDMCustoEscritApont::ConfigurarAutoValor(const TnRemetente &sender) {
  TnDMClientDataSet::ConfigurarAutoValor(sender);
  // Only a record-level sender recomputes the total. Field-level calls rely on the exit handlers.
  if (sender.Registro())
    Totalizar();
}

void TnKivDMCustoEscritApont::nClientDataSetQTDECUSTODefIntExit() {
  // Leaving the field while the row is only being browsed writes nothing.
  if (nClientDataSet()->EmEdicao())
    Totalizar();
}

void TnKivDMCustoEscritApont::nClientDataSetVALORUNITCUSTODefIntExit() {
  if (nClientDataSet()->EmEdicao())
    Totalizar();
}

// The plan's department always; the plan's value only where the entry has no
// unit value above 0.
void TnKivDMCustoEscritApont::nClientDataSetCODIGOCUSTOESCRITDefIntExit() {
  const auto custo = nKivSairDoCusto(nClientDataSetCODIGOCUSTOESCRIT, nClientDataSetCODIGODPTOESCRIT);
  // When no cost is returned, the total is not recomputed either.
  if (!custo)
    return;
  // A unit value of 0.0000 or below counts as missing and is replaced, while 5.0000 is kept. The
  // plan's value is also used only when it is valid.
  const bool semValor = Vazio(nClientDataSetVALORUNITCUSTO) || nClientDataSetVALORUNITCUSTO->AsBCD() <= TnBCD(0, 4);
  if (custo->Valor.isValid() && semValor)
    nClientDataSetVALORUNITCUSTO->SetValue(custo->Valor);
  // The total is recomputed even when the unit value was kept, since the plan lookup may have
  // changed other fields.
  Totalizar();
}

void TnKivDMCustoEscritApont::ValidarDado() {
  // The total is computed before the base checks required fields, so a required TOTALCUSTO is
  // filled first. The cost code is checked last, after the base validation passes.
  Totalizar();
  TnDMClientDataSet::ValidarDado();
  nKivValidarCustoLancavel(nClientDataSetCODIGOCUSTOESCRIT);
}

namespace {
// The class is registered under its name, so it can be created from that name.
TnRegistroUnidade GRegistroKivDMCustoEscritApont{nClasse<TnKivDMCustoEscritApont>(QStringLiteral("TnKivDMCustoEscritApont"))};
} // namespace
