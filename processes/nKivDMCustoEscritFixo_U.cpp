/*
 * Sets up the register of fixed office costs. nKivPrepararCustoEscritFixo builds the SELECT, the
 * order, the selection period and the five fields, then gives each field its definition from
 * CamposFixo. The constructor runs it first and only then looks the fields up by name into its
 * members. On a new row ConfigurarAutoValor moves the competence to the first day of its month.
 * Leaving the cost control, wired in DepoisConfigurar, takes the department and value from the
 * plan, and ValidarDado checks that the cost can be posted.
 */
#include "nKivDMCustoEscritFixo_U.h"

#include "nAction_U.h"
#include "nDicionario_U.h"
#include "nFieldDefinicao_U.h"
#include "nFrmVisDataSet_U.h"
#include "nKivCustoEscritLancamento_U.h"

namespace {

const QString GCaptionDMCustoEscritFixo = QStringLiteral("Custos Fixos Escritório");

// Built once, on the first call, as a function-local static. Each entry names a field, the
// dictionary entry it starts from (empty for none) and the adjustments made on top of it.
const TnTabelaCampos &CamposFixo() {
  static const TnTabelaCampos tabela{
      {QStringLiteral("COMPETCUSTO"), {QStringLiteral("DICDATAMESANO"), [](TnFieldDefinicao &d) {
         d.Label = QStringLiteral("Competência");
         d.Requerido = true;
         d.Hint = QStringLiteral("Informe a competência");
       }}},
      {QStringLiteral("CODIGOCUSTOESCRIT"), {QStringLiteral("CODIGOCUSTOESCRIT"), [](TnFieldDefinicao &d) {
         d.Requerido = true;
       }}},
      {QStringLiteral("SEQCUSTO"), {QStringLiteral("SEQSMALLINT"), [](TnFieldDefinicao &d) {
         d.Requerido = true;
       }}},
      {QStringLiteral("CODIGODPTOESCRIT"), {{}, nKivDefinicaoDepartamentoCusto}},
      {QStringLiteral("VALORCUSTO"), {{}, [](TnFieldDefinicao &d) {
         d.Label = QStringLiteral("Valor");
         d.Requerido = true;
         d.Tamanho = 16;
         d.Escala = 2;
         d.Hint = QStringLiteral("Informe o valor");
       }}},
  };
  return tabela;
}

} // namespace

void nKivPrepararCustoEscritFixo(TnDMClientDataSet *dm) {
  TnClientDataSet *ds = dm->nClientDataSet();
  ds->SetCommandText(
      QStringLiteral("Select t_t.COMPETCUSTO,t_t.CODIGOCUSTOESCRIT,t_t.SEQCUSTO,t_t.CODIGODPTOESCRIT,t_t.VALORCUSTO "
                     "from CUSTOESCRITFIXO t_t ORDER BY t_t.CompetCusto,t_t. CodigoCustoEscrit,t_t. SeqCusto"));
  ds->SetCaption(GCaptionDMCustoEscritFixo);
  ds->PodeAlterarChave = false;
  dm->DefAdic().Ordem = QStringLiteral("CompetCusto, CodigoCustoEscrit, SeqCusto");
  // The two CompetCusto conditions named here form the selection period; PegarVerificaSelecao
  // returns the same string.
  dm->DefAdic().VerificaSelecao = nKivSelecaoCustoEscritFixo();

  // Campo creates the fields; the loop below relies on all five existing.
  dm->Campo<TnDateField>(QStringLiteral("COMPETCUSTO"));
  dm->Campo<TnSmallIntField>(QStringLiteral("CODIGOCUSTOESCRIT"));
  dm->Campo<TnSmallIntField>(QStringLiteral("SEQCUSTO"));
  dm->Campo<TnSmallIntField>(QStringLiteral("CODIGODPTOESCRIT"));
  dm->Campo<TnFMTBCDField>(QStringLiteral("VALORCUSTO"), 18, 2)->SetDisplayFormat(QStringLiteral("#,##0.00"));
  // Each field gets the table entry whose name matches it.
  for (int i = 0; i < ds->FieldCount(); ++i)
    nDefinirCampo(ds->Fields(i), CamposFixo());
}

// Competence, cost and sequence: several values of one cost in one month differ only by SEQCUSTO.
QString nKivChaveCustoEscritFixo() { return QStringLiteral("COMPETCUSTO;CODIGOCUSTOESCRIT;SEQCUSTO"); }

QString nKivSelecaoCustoEscritFixo() { return QStringLiteral("CompetCusto_MAIORIGUAL;CompetCusto_MENORIGUAL"); }

TnKivDMCustoEscritFixo::TnKivDMCustoEscritFixo(QObject *owner) : TnDMClientDataSet(owner) {
  // This must run first, because the FieldByName lookups below find only the fields it created.
  nKivPrepararCustoEscritFixo(this);
  TnClientDataSet *ds = nClientDataSet();
  ds->SetCadCons(QStringLiteral("nKivDCCustoEscritFixo"));
  ds->Relatorios << QStringLiteral("nKivRRCustoEscritFixoDepartamento")
                 << QStringLiteral("nKivRRDepartamentoCustoEscritFixo");
  nClientDataSetCOMPETCUSTO = ds->FieldByName(QStringLiteral("COMPETCUSTO"));
  nClientDataSetCODIGOCUSTOESCRIT = ds->FieldByName(QStringLiteral("CODIGOCUSTOESCRIT"));
  nClientDataSetSEQCUSTO = ds->FieldByName(QStringLiteral("SEQCUSTO"));
  nClientDataSetCODIGODPTOESCRIT = ds->FieldByName(QStringLiteral("CODIGODPTOESCRIT"));
  nClientDataSetVALORCUSTO = ds->FieldByName(QStringLiteral("VALORCUSTO"));
}

QString TnKivDMCustoEscritFixo::PegarVerificaSelecao() { return nKivSelecaoCustoEscritFixo(); }

QList<TnMenuEntrada> TnKivDMCustoEscritFixo::EntradasMenu() {
  // Both entries carry the same shortcut and image. The npmnKiv one also places the form entry at
  // IndiceForm 0.
  return {{.Modulo = npmnQev,
           .Caption = GCaptionDMCustoEscritFixo,
           .Categoria = QStringLiteral("02 Movimentos\\25 Custos e Produtividade"),
           .ShortCut = scShift + scCtrl + 'F',
           .Imagem = 179,
           .CriarMenu = false,
           .CriarHTTP = true,
           .IgnorarAbreFecha = true},
          {.Modulo = npmnKiv,
           .SenaoCom = {npmnQev},
           .Caption = GCaptionDMCustoEscritFixo,
           .Categoria = QStringLiteral("20 Movimentos\\50 Custos e Produtividade"),
           .Indice = 10,
           .ShortCut = scShift + scCtrl + 'F',
           .Imagem = 179,
           .CriarHTTP = false,
           .MenuForm = true,
           .CategoriaForm = QStringLiteral("02 Movimentos\\25 Custos e Produtividade"),
           .IndiceForm = 0}};
}

QString TnKivDMCustoEscritFixo::ChavePrimaria() { return nKivChaveCustoEscritFixo(); }

void TnKivDMCustoEscritFixo::DepoisConfigurar(QWidget *form) {
  TnDMClientDataSet::DepoisConfigurar(form);
  // Only a TnFrmVisDataSet form gets the exit handler; on other forms, leaving the field fills
  // nothing in.
  if (auto *frm = qobject_cast<TnFrmVisDataSet *>(form))
    frm->SetEventoCampo(QStringLiteral("CODIGOCUSTOESCRIT"), QStringLiteral("OnExit"),
                        [this](TnFraControleCampo *) { nClientDataSetCODIGOCUSTOESCRITDefIntExit(); });
}

// A competence is a month: a new row keeps the first day of the month given,
// however code set it (the key of a stored row is not changed).
void TnKivDMCustoEscritFixo::ConfigurarAutoValor(const TnRemetente &sender) {
  TnDMClientDataSet::ConfigurarAutoValor(sender);
  // Skips when the sender is not the whole record, the row is not being inserted, or there is no
  // competence. The day check avoids setting a value that is already on day 1. Example: the 15th
  // of a month becomes the 1st of the same month and year.
  if (!sender.Registro() || nClientDataSet()->State() != dsInsert || nClientDataSetCOMPETCUSTO->IsNull())
    return;
  const QDate competencia = nClientDataSetCOMPETCUSTO->AsDate();
  if (competencia.day() != 1)
    nClientDataSetCOMPETCUSTO->SetAsDate(QDate(competencia.year(), competencia.month(), 1));
}

// The plan's department always; the plan's value over the typed one.
void TnKivDMCustoEscritFixo::nClientDataSetCODIGOCUSTOESCRITDefIntExit() {
  const auto custo = nKivSairDoCusto(nClientDataSetCODIGOCUSTOESCRIT, nClientDataSetCODIGODPTOESCRIT);
  // An empty result or an invalid plan value leaves VALORCUSTO as typed; otherwise the plan's
  // value replaces it.
  if (custo && custo->Valor.isValid())
    nClientDataSetVALORCUSTO->SetValue(custo->Valor);
}

void TnKivDMCustoEscritFixo::ValidarDado() {
  TnDMClientDataSet::ValidarDado();
  // The base validation runs first, then the check that this cost can be posted here.
  nKivValidarCustoLancavel(nClientDataSetCODIGOCUSTOESCRIT);
}

namespace {
// Registers the class under its name when the unit is loaded.
TnRegistroUnidade GRegistroKivDMCustoEscritFixo{nClasse<TnKivDMCustoEscritFixo>(QStringLiteral("TnKivDMCustoEscritFixo"))};
} // namespace
