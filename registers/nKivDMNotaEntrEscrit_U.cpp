/*
 * Registers the office's entry invoices, with ITEMNEESCRIT attached as a detail through the
 * invoice key. Before the form is created, VerificarConversaoFinanceiro may demand the payables
 * conversion. After a new invoice is posted interactively, AbrirProcessoMultiplasContasPagar opens
 * the payables register by name, with an entry prefilled from the invoice. FInserindo carries the
 * insert state from BeforePost to AfterPost. Deleting an invoice first deletes its items in the
 * provider. The invoice report also receives the items, filtered to the invoices the list shows.
 */
#include "nKivDMNotaEntrEscrit_U.h"

#include "nAction_U.h"
#include "nClock_U.h"
#include "nConexaoBD_U.h"
#include "nDMConexao_U.h"
#include "nDMConvBase_U.h"
#include "nDialogos_U.h"
#include "nDicionario_U.h"
#include "nFieldDefinicao_U.h"
#include "nFormModal_U.h"
#include "nFrmConsulta_U.h"
#include "nFrmVisDataSet_U.h"
#include "nMensagens_U.h"
#include "nPessoaFinanceiro_U.h"
#include "nQuery_U.h"
#include "nRegistro_U.h"
#include "nVinculoFormDM_U.h"

#include <QScopeGuard>
#include <QSet>
#include <memory>

namespace {

// The name the class is registered under.
const QString CLASSE = QStringLiteral("TnKivDMNotaEntrEscrit");
// The payables module, in another library: reached by name only.
const QString CLASSE_CONTA_PAGAR = QStringLiteral("TnHixDMHIXContaPagarCab");
// Opened by name through nAbrirClasse; a null form means the conversion is not available.
const QString CLASSE_CONVERSAO = QStringLiteral("TnWixDPConverterFinanceiro");
const QString PERGUNTA_CONVERSAO =
    QStringLiteral("Para acessar esta opção, é necessário executar o processo de conversão do financeiro.\n"
                   "Deseja efetuar a conversão agora?");
const QString CONVERSAO_ABORTADA = QStringLiteral("O processo de conversão foi abortado. Não é possível prosseguir.");
// The supplier typed as a code or as a name.
constexpr int LARGURA_FORNECEDOR = 18;
const QString TODOS_CARACTERES = QString(QChar(1)) + QLatin1Char('-') + QChar(0xFFFF);

// Shared by the two date columns: it sets the label and hint and makes the date required. It
// returns d, so calls can be chained.
TnFieldDefinicao &Data(TnFieldDefinicao &d, const QString &label, const QString &hint) {
  d.Label = label;
  d.Hint = hint;
  d.Requerido = true;
  return d;
}

const TnTabelaCampos &CamposNotaEntrEscrit() {
  static const TnTabelaCampos tabela{
      {QStringLiteral("CODIGOPESSOA"), {{}, [](TnFieldDefinicao &d) {
         // Assigning d replaces the whole definition with the code-or-entry one, so the label,
         // hint, required flag and digits must be set after it.
         d = nEntradaOuCodigo(QStringLiteral("CODIGOPESSOA"), QStringLiteral("Fornecedor"), 9);
         d.Label = QStringLiteral("Fornecedor");
         d.Hint = QStringLiteral("Código do Fornecedor");
         d.Requerido = true;
         d.Digitos = 9;
       }}},
      {QStringLiteral("NUMERONE"), {{}, [](TnFieldDefinicao &d) {
         d.Label = QStringLiteral("Número");
         d.Hint = QStringLiteral("Informe o número da nota");
         d.Requerido = true;
         d.Digitos = 9;
         // Only digits may be typed in the number.
         d.CaracteresPermitidos = QStringLiteral("0-9");
       }}},
      {QStringLiteral("SERIENE"), {{}, [](TnFieldDefinicao &d) {
         d.Label = QStringLiteral("Série");
         d.Hint = QStringLiteral("Informe a série da nota");
         d.Requerido = true;
         d.Tamanho = 3;
       }}},
      {QStringLiteral("DATAEMISSAONE"), {QStringLiteral("DICDATA"), [](TnFieldDefinicao &d) {
         Data(d, QStringLiteral("Data Emissão"), QStringLiteral("Informe a data de emissão da nota"));
       }}},
      {QStringLiteral("DATAENTRADANE"), {QStringLiteral("DICDATA"), [](TnFieldDefinicao &d) {
         Data(d, QStringLiteral("Data Entrada"), QStringLiteral("Informe a data de entrada da nota"));
       }}},
      {QStringLiteral("VALORNE"), {{}, [](TnFieldDefinicao &d) {
         d.Label = QStringLiteral("Valor");
         d.Hint = QStringLiteral("Informe o valor da nota");
         d.Requerido = true;
         // A new invoice starts with a value of 0.
         d.Padrao = 0;
         d.Tamanho = 17;
       }}},
  };
  return tabela;
}

} // namespace

void nKivCamposNotaEntrEscrit(TnDMClientDataSet *dm) {
  dm->Campo<TnIntegerField>(QStringLiteral("CODIGOPESSOA"));
  dm->Campo<TnIntegerField>(QStringLiteral("NUMERONE"));
  // The series is forced to upper case.
  dm->Campo<TnStringField>(QStringLiteral("SERIENE"), 3, true)->SetUpperCase(true);
  dm->Campo<TnDateField>(QStringLiteral("DATAEMISSAONE"));
  dm->Campo<TnDateField>(QStringLiteral("DATAENTRADANE"));
  dm->Campo<TnFMTBCDField>(QStringLiteral("VALORNE"), 18, 2)->SetDisplayFormat(QStringLiteral("#,##0.00"));
  TnClientDataSet *ds = dm->nClientDataSet();
  for (int i = 0; i < ds->FieldCount(); ++i)
    nDefinirCampo(ds->Fields(i), CamposNotaEntrEscrit());
}

QString nKivSelectNotaEntrEscrit() {
  return QStringLiteral("Select t_t.CODIGOPESSOA,t_t.NUMERONE,t_t.SERIENE,t_t.DATAEMISSAONE,t_t.DATAENTRADANE,"
                        "t_t.VALORNE from NOTAENTRESCRIT t_t ORDER BY t_t.CodigoPessoa,t_t. NumeroNE,t_t. SerieNE");
}

QString nKivChaveNotaEntrEscrit() { return QStringLiteral("CODIGOPESSOA;NUMERONE;SERIENE"); }

QString nKivSelecaoNotaEntrEscrit() { return QStringLiteral("DataEntradaNe_MAIORIGUAL;DataEntradaNe_MENORIGUAL"); }

TnKivDMNotaEntrEscrit::TnKivDMNotaEntrEscrit(QObject *owner) : TnDMClientDataSet(owner) {
  TnClientDataSet *ds = nClientDataSet();
  ds->SetCommandText(nKivSelectNotaEntrEscrit());
  ds->SetCaption(QStringLiteral("Notas Entrada Escritório"));
  ds->SetCadCons(QStringLiteral("nKivDCNotaEntrEscrit"));
  ds->Relatorios << QStringLiteral("nKivRRNotaEntrEscrit");
  ds->PodeAlterarChave = false;
  nKivCamposNotaEntrEscrit(this);
  nClientDataSetCODIGOPESSOA = ds->FieldByName(QStringLiteral("CODIGOPESSOA"));
  nClientDataSetNUMERONE = ds->FieldByName(QStringLiteral("NUMERONE"));
  nClientDataSetSERIENE = ds->FieldByName(QStringLiteral("SERIENE"));
  nClientDataSetDATAEMISSAONE = ds->FieldByName(QStringLiteral("DATAEMISSAONE"));
  nClientDataSetDATAENTRADANE = ds->FieldByName(QStringLiteral("DATAENTRADANE"));
  nClientDataSetVALORNE = ds->FieldByName(QStringLiteral("VALORNE"));
  DefAdic().Ordem = QStringLiteral("CodigoPessoa, NumeroNE, SerieNE");
  DefAdic().VerificaSelecao = PegarVerificaSelecao();
}

QList<TnMenuEntrada> TnKivDMNotaEntrEscrit::EntradasMenu() {
  return {{.Modulo = npmnKiv,
           .Caption = QStringLiteral("Notas Entrada Escritório"),
           .Categoria = QStringLiteral("20 Movimentos\\40 Almoxarifado"),
           .Indice = 10,
           .ShortCut = scShift + scCtrl + 'E',
           .Imagem = 178,
           .MenuForm = true,
           .CategoriaForm = QStringLiteral("02 Movimentos\\20 Almoxarifado"),
           .IndiceForm = 1}};
}

QString TnKivDMNotaEntrEscrit::ChavePrimaria() { return nKivChaveNotaEntrEscrit(); }

// Clears FInserindo and attaches the item register as a detail, with the same three key columns on
// both sides.
void TnKivDMNotaEntrEscrit::DataModuleCreate() {
  TnDMClientDataSet::DataModuleCreate();
  nClientDataSet()->MsgDelete = nMsg(QStringLiteral("nKivSExclusaoNotaEntrEscrit"));
  FInserindo = false;
  AddInfoDetalhe(QStringLiteral("TnKivDMItemNEEscrit"), nKivChaveNotaEntrEscrit(), nKivChaveNotaEntrEscrit());
}

QList<QPair<QString, TnDataSet *>> TnKivDMNotaEntrEscrit::DataSetsRelatorio(const QString &relatorio) {
  QList<QPair<QString, TnDataSet *>> dados = TnDMClientDataSet::DataSetsRelatorio(relatorio);
  // Every report other than the invoice report gets the base data sets unchanged.
  if (relatorio.compare(QLatin1String("nKivRRNotaEntrEscrit"), Qt::CaseInsensitive) != 0)
    return dados;
  // The invoices as the list shows them (its filter too).
  TnClientDataSet *notas = nClientDataSet();
  const QList<TnField *> chaveNota = notas->CamposDe(nKivChaveNotaEntrEscrit());
  // Joins the trimmed key values with the 0x1f separator. For example, supplier 12, number 345 and
  // series "A " become 12, 0x1f, 345, 0x1f, A, so an invoice key and an item key compare as the
  // same text.
  auto chave = [](TnDataSet *ds, int linha, const QList<TnField *> &campos) {
    QStringList partes;
    for (const TnField *f : campos)
      partes << ds->ValorNaLinha(linha, f).toString().trimmed();
    return partes.join(QChar(0x1f));
  };
  // A shared pointer, so the filter lambda stored on the item data set keeps the set alive after
  // this method returns.
  auto listadas = std::make_shared<QSet<QString>>();
  for (int i = 0; i < notas->RecordCount(); ++i)
    listadas->insert(chave(notas, i, chaveNota));
  // The item register is created once and kept in FItensRelatorio for later reports. If it cannot
  // be created, the report gets only the invoices.
  if (!FItensRelatorio)
    FItensRelatorio = nComoDM<TnDMClientDataSet>(CriarDM(QStringLiteral("TnKivDMItemNEEscrit")));
  if (!FItensRelatorio)
    return dados;
  TnClientDataSet *itens = FItensRelatorio->nClientDataSet();
  // The filter is switched off and the data set reopened, so every item is read fresh before the
  // new filter replaces one from an earlier report.
  itens->SetFiltered(false);
  itens->Close();
  itens->Open();
  const QList<TnField *> chaveItem = itens->CamposDe(nKivChaveNotaEntrEscrit());
  // The filter reads the row it weighs through the fields.
  itens->OnFilterRecord = [listadas, chaveItem](TnDataSet *) {
    QStringList partes;
    for (const TnField *f : chaveItem)
      partes << f->Value().toString().trimmed();
    return listadas->contains(partes.join(QChar(0x1f)));
  };
  // Enabled only after OnFilterRecord holds the current set of listed keys.
  itens->SetFiltered(true);
  dados.append({QStringLiteral("Itens"), itens});
  return dados;
}

void TnKivDMNotaEntrEscrit::AntesCriarForm() {
  TnDMClientDataSet::AntesCriarForm();
  // A refused or aborted conversion raises EnErro here, before any form exists.
  VerificarConversaoFinanceiro();
}

void TnKivDMNotaEntrEscrit::DepoisConfigurar(QWidget *form) {
  TnDMClientDataSet::DepoisConfigurar(form);
  nClientDataSet()->AutoInsert = false;
}

void TnKivDMNotaEntrEscrit::ConfigurarTabela(const TnRemetente &sender) {
  TnDMClientDataSet::ConfigurarTabela(sender);
  // A supplier may be typed by name: every character (not only the digits
  // of a code) goes to the family's resolution of the text.
  nClientDataSetCODIGOPESSOA->Definicao().CaracteresPermitidos = TODOS_CARACTERES;
  nClientDataSetCODIGOPESSOA->OnSetText = CODIGOPESSOASetText;
}

void TnKivDMNotaEntrEscrit::nClientDataSetBeforeOpen(TnClientDataSet *dataSet) {
  TnDMClientDataSet::nClientDataSetBeforeOpen(dataSet);
  if (Importacao())
    return;
  // Imports keep the field's own width. On screen, the supplier field widens to
  // LARGURA_FORNECEDOR.
  nClientDataSetCODIGOPESSOA->SetDisplayWidth(LARGURA_FORNECEDOR);
  nClientDataSetCODIGOPESSOA->Definicao().Tamanho = LARGURA_FORNECEDOR;
}

void TnKivDMNotaEntrEscrit::ValidarDado() {
  TnDMClientDataSet::ValidarDado();
  // The dates are compared only when both are given. An entry on the same day as the issue passes.
  if (nClientDataSetDATAENTRADANE->IsNull() || nClientDataSetDATAEMISSAONE->IsNull())
    return;
  if (nClientDataSetDATAENTRADANE->AsDate() < nClientDataSetDATAEMISSAONE->AsDate())
    throw EnField(nClientDataSetDATAENTRADANE, nMsg(QStringLiteral("nKivSDataEntradaMenorDataEmissao")));
}

void TnKivDMNotaEntrEscrit::nClientDataSetBeforePost(TnClientDataSet *dataSet) {
  // Decided by this post alone: an insert cancelled or refused before does
  // not make a later edit a new invoice.
  FInserindo = dataSet->State() == dsInsert;
  TnDMClientDataSet::nClientDataSetBeforePost(dataSet);
}

// Runs once the invoice is written and committed (a refused write raises
// before this).
void TnKivDMNotaEntrEscrit::nClientDataSetAfterPost(TnClientDataSet *dataSet) {
  TnDMClientDataSet::nClientDataSetAfterPost(dataSet);
  // std::exchange reads the flag and clears it in one step, so a later edit's AfterPost never sees
  // a stale insert.
  const bool nova = std::exchange(FInserindo, false);
  // Invoices written inside a caller's own work (or fed by an import) show
  // nothing: no modal form while rows are locked.
  if (!nova || Importacao() || nDMConexao().InTransaction())
    return;
  AbrirProcessoMultiplasContasPagar();
}

void TnKivDMNotaEntrEscrit::nDataSetProviderBeforeUpdateRecord(TnDataSetProvider *sender, TnDelta &delta,
                                                               TnUpdateKind tipo, bool &aplicado) {
  TnDMClientDataSet::nDataSetProviderBeforeUpdateRecord(sender, delta, tipo, aplicado);
  // Only for deletes: the items go first, matched by the invoice's old key on the provider's
  // connection.
  if (tipo != ukDelete)
    return;
  sender->Conexao().Executar(
      QStringLiteral("delete from ITEMNEESCRIT where CODIGOPESSOA = :pPessoa and NUMERONE = :pNumero and "
                     "SERIENE = :pSerie"),
      TnParams{{QStringLiteral("pPessoa"), delta.OldValue(QStringLiteral("CODIGOPESSOA"))},
               {QStringLiteral("pNumero"), delta.OldValue(QStringLiteral("NUMERONE"))},
               {QStringLiteral("pSerie"), delta.OldValue(QStringLiteral("SERIENE"))}});
}

void TnKivDMNotaEntrEscrit::VerificarConversaoFinanceiro() {
  TnDMConvBase conv;
  // The conversion is due when HIXCAIXA has no rows, the Caixa and CONTAPAGAR tables exist, and
  // CONTAPAGAR has rows counted on CODIGOESCRIT.
  const bool devida = conv.PegarQtdRegistro(QStringLiteral("HIXCAIXA"), QStringLiteral("CODIGOCAIXA")) == 0 &&
                      conv.TabelaCampoExiste(QStringLiteral("Caixa"), QString()) &&
                      conv.TabelaCampoExiste(QStringLiteral("CONTAPAGAR"), QString()) &&
                      conv.PegarQtdRegistro(QStringLiteral("CONTAPAGAR"), QStringLiteral("CODIGOESCRIT")) > 0;
  if (!devida)
    return;
  // Any answer other than the first button, "Sim", aborts the form's creation.
  if (nMessageDlg(PERGUNTA_CONVERSAO, mtConfirmation, {QStringLiteral("Sim"), QStringLiteral("Não")}) != 0)
    throw EnErro(CONVERSAO_ABORTADA);
  // The payables' conversion process, by name, built as its menu entry
  // builds it (a process's form), in a maximised modal window of its own;
  // without it nothing was converted.
  QWidget *form = nullptr;
  // An EnErro while opening the class is treated like a missing class.
  try {
    if (nAbrirClasse())
      form = nAbrirClasse()(CLASSE_CONVERSAO, nullptr);
  } catch (const EnErro &) {
    form = nullptr;
  }
  if (!form)
    throw EnErro(CONVERSAO_ABORTADA);
  {
    // The guard frees the form even when the modal window raises.
    const auto liberar = qScopeGuard([form] { nLiberarForm(form); });
    nShowModal(form, true);
  }
  // After the window closes, the conversion counts as unfinished when HIXCAIXA is still empty and
  // ContaPagarAntigo is missing or still has rows, so the form is refused.
  if (conv.PegarQtdRegistro(QStringLiteral("HIXCAIXA"), QStringLiteral("CODIGOCAIXA")) == 0 &&
      (!conv.TabelaCampoExiste(QStringLiteral("ContaPagarAntigo"), QString()) ||
       conv.PegarQtdRegistro(QStringLiteral("ContaPagarAntigo"), QStringLiteral("CODIGOESCRIT")) > 0))
    throw EnErro(CONVERSAO_ABORTADA);
}

// Reads the supplier's inscription type, federal registration and name; a type that is not a
// number becomes 0. When the person is missing, those fields keep their defaults and the financial
// person is still searched for or inserted by code. The name also serves as the trade name.
int TnKivDMNotaEntrEscrit::BuscaCodigoPessoaFin(int codigoPessoa) {
  TnResultadoSQL pessoa =
      AbrirSQL(QStringLiteral("select TIPOINSCR, INSCRFEDERAL, NOMEPESSOA from PESSOA where CODIGOPESSOA = :pPessoa"),
               TnParams{{QStringLiteral("pPessoa"), codigoPessoa}});
  TPessoaFinanceiro p;
  if (!pessoa->IsEmpty()) {
    bool numero = false;
    const int tipo = pessoa->FieldByName(QStringLiteral("TIPOINSCR"))->AsString().trimmed().toInt(&numero);
    p.TipoInscr = numero ? tipo : 0;
    p.InscrFederal = pessoa->FieldByName(QStringLiteral("INSCRFEDERAL"))->AsString();
    p.Nome = pessoa->FieldByName(QStringLiteral("NOMEPESSOA"))->AsString();
    p.NomeFantasia = p.Nome;
  }
  p.SimNao = 1;
  p.DataHora = Now();
  p.CodigoPessoa = codigoPessoa;
  return BuscarouInserirPessoaFin(p);
}

void TnKivDMNotaEntrEscrit::AbrirProcessoMultiplasContasPagar() {
  // No right is asked: the register is created by name, not from its action.
  TnPtrDM<TnDMClientDataSet> dm = nComoDM<TnDMClientDataSet>(CriarDM(CLASSE_CONTA_PAGAR));
  if (!dm)
    return; // the payables are not there: the invoice stands alone
  TnDMClientDataSet *conta = dm.get();
  QWidget *form = nCriarFormDM(conta);
  if (!form)
    return;
  // The data module is handed to the form. From here on, the guard frees the form on every return
  // below, including when the insert is refused.
  nVincularFormDM(form, std::move(dm));
  const auto liberar = qScopeGuard([form] { nLiberarForm(form); });

  auto *cad = qobject_cast<TnFrmVisDataSet *>(form);
  TnClientDataSet *ds = conta->nClientDataSet();
  // The form's own insert action is used when it exists, so the form's handling of inserts runs.
  // Otherwise the data set appends directly.
  TnAction *inserir = cad ? cad->FindAction(QStringLiteral("actDataSetInsert")) : nullptr;
  if (inserir)
    inserir->trigger();
  else
    ds->Append();
  if (ds->State() != dsInsert)
    return; // the insert was refused (and shown) by the form
  // Copies the invoice's number, series, dates and value into the new payable. The supplier is
  // translated to its financial person code.
  ds->FieldByName(QStringLiteral("NUMERONF"))->SetAsString(nClientDataSetNUMERONE->AsString());
  ds->FieldByName(QStringLiteral("SERIENF"))->SetAsString(nClientDataSetSERIENE->AsString());
  ds->FieldByName(QStringLiteral("DATALANCAMENTOPAGCAB"))->SetValue(nClientDataSetDATAEMISSAONE->Value());
  ds->FieldByName(QStringLiteral("DATAENTRADAPAGCAB"))->SetValue(nClientDataSetDATAENTRADANE->Value());
  ds->FieldByName(QStringLiteral("VALORPAGCAB"))->SetValue(nClientDataSetVALORNE->Value());
  ds->FieldByName(QStringLiteral("CODIGOPESSOAFIN"))
      ->SetValue(BuscaCodigoPessoaFin(nClientDataSetCODIGOPESSOA->AsInteger()));
  conta->ConfigurarCampo(nClientDataSet());
  // The form reloads its controls after the fields were set directly.
  if (cad)
    cad->CarregarControles();
  // Shown modally. When it closes, the guard frees the form.
  nShowModal(form, true);
}

namespace {
// Registers the class under CLASSE during static initialisation.
TnRegistroUnidade RegistroKivDMNotaEntrEscrit{nClasse<TnKivDMNotaEntrEscrit>(CLASSE)};
} // namespace
