/*
 * Edits the single configuration row of CFGCONTAGEMTEMPO and runs the optional default setup. The
 * constructor creates the fields and applies their definitions from a table keyed by column name.
 * Before each post, ValidarDado compares the old and new STATUS to decide whether to ask, and
 * stores the answer in FAtualizarDepoisPost. After the post, the running time service reapplies
 * the configuration. The flag is then read and cleared, and the importer runs when it was set. So
 * ValidarDado must run before nClientDataSetAfterPost for an answer to take effect.
 */
#include "nKivDMCFGContagemTempo_U.h"

#include "nDialogos_U.h"
#include "nDicionario_U.h"
#include "nExcecoes_U.h"
#include "nFieldDefinicao_U.h"
#include "nKivDPControlesTempoImpressao_U.h"
#include "nKivImportarCustoProdPadrao_U.h"
#include <utility>

namespace {

const QString GCaptionDMCFGContagemTempo = QStringLiteral("Configuração Contagem Tempo de Uso");

// The prefix tells the user the row is already saved. The error text from TextoDoErro is appended
// after the line break.
const QString GFalhaPadrao =
    QStringLiteral("A configuração foi gravada, mas a configuração padrão não foi carregada:\r\n");

// Each entry pairs a column with a dictionary name, empty for none, and a function that adjusts
// the definition. The static local is built once, on the first call.
const TnTabelaCampos &CamposCfg() {
  static const TnTabelaCampos tabela{
      {QStringLiteral("CHAVE"), {{}, [](TnFieldDefinicao &d) {
         d.Label = QStringLiteral("Chave");
         d.Oculto = true;
       }}},
      {QStringLiteral("STATUS"), {QStringLiteral("STATUS"), [](TnFieldDefinicao &d) {
         d.Label = QStringLiteral("Status da Configuração");
         d.Requerido = true;
         d.TipoControle = ntcComboBox;
       }}},
      {QStringLiteral("OPCAOCONTROLETEMPO"), {{}, [](TnFieldDefinicao &d) {
         d.Label = QStringLiteral("Configuração Contagem Tempo de Uso");
         d.Hint = QStringLiteral("Informe a forma de controle de tempo de sistema");
         d.Requerido = true;
         // The default 1 selects "Pausa Automático por Ociosidade", the option mapped to 1 in the
         // list below.
         d.Padrao = 1;
         d.TipoControle = ntcComboBox;
         d.SetListaValores(
             QStringLiteral("Pausa Automático por Ociosidade=1;Parar Contagem=2;Contagem Sempre Ativa=3"));
         d.Colunas = 3;
       }}},
      {QStringLiteral("TEMPOOCIOSIDADE"), {QStringLiteral("DICHORA"), [](TnFieldDefinicao &d) {
         d.Label = QStringLiteral("Tempo Ociosidade (hh:mm)");
         d.Hint = QStringLiteral("Tempo de ociosidade para controle de tempos e movimentos");
         d.Padrao = 2;
         d.Colunas = 2;
       }}},
      {QStringLiteral("CONTROLEMETADIARIA"), {QStringLiteral("DICSIMNAO"), [](TnFieldDefinicao &d) {
         d.Label = QStringLiteral("Controlar Meta Diária");
         d.Hint = QStringLiteral("Valor lógico");
         d.Requerido = true;
         // The default is the text "1" because CONTROLEMETADIARIA is a one-character string field.
         // It matches the "Sim=1" option.
         d.Padrao = QStringLiteral("1");
         d.TipoControle = ntcComboBox;
         d.SetListaValores(QStringLiteral("Sim=1;Não=0"));
         d.TituloSeparador = QStringLiteral("Meta de Horas Diárias");
       }}},
      {QStringLiteral("METADIARIA"), {QStringLiteral("DICHORA"), [](TnFieldDefinicao &d) {
         d.Label = QStringLiteral("Meta Diária (hh:mm)");
         d.Hint = QStringLiteral("Total de Horas Diárias Úteis");
         d.Colunas = 3;
       }}},
      {QStringLiteral("TEMPOTOLERANCIA"), {QStringLiteral("DICHORA"), [](TnFieldDefinicao &d) {
         d.Label = QStringLiteral("Tolerância da Meta Diária (hh:mm)");
         d.Colunas = 2;
       }}},
  };
  return tabela;
}

// EnErro contributes its own message. Any other std::exception gives what(), decoded as UTF-8.
QString TextoDoErro(const std::exception &e) {
  if (auto *erro = dynamic_cast<const EnErro *>(&e))
    return erro->Mensagem();
  return QString::fromUtf8(e.what());
}

} // namespace

TnKivDMCFGContagemTempo::TnKivDMCFGContagemTempo(QObject *owner) : TnDMClientDataSet(owner) {
  TnClientDataSet *ds = nClientDataSet();
  ds->SetCommandText(QStringLiteral(
      "Select t_t.CHAVE,t_t.STATUS,t_t.OPCAOCONTROLETEMPO,t_t.TEMPOOCIOSIDADE,t_t.CONTROLEMETADIARIA,"
      "t_t.METADIARIA,t_t.TEMPOTOLERANCIA from CFGCONTAGEMTEMPO t_t ORDER BY T_T.CHAVE"));
  ds->SetCaption(GCaptionDMCFGContagemTempo);
  ds->PodeAlterarChave = false;
  // The one row exists from the conversion on: nothing is inserted here.
  ds->AutoInsert = false;
  DefAdic().Ordem = QStringLiteral("CHAVE");
  DefAdic().Atributos = QStringLiteral("*");
  // The form's menu places the register apart from the main menu.
  DefAdic().Menus = {{.Modulo = npmnKiv,
                      .Caption = GCaptionDMCFGContagemTempo,
                      .Categoria = QStringLiteral("60 Configurações"),
                      .Indice = 0,
                      .CriarMenu = false,
                      .CriarHTTP = true}};

  FChave = Campo<TnStringField>(QStringLiteral("CHAVE"), 10);
  FStatus = Campo<TnStringField>(QStringLiteral("STATUS"), 1);
  nClientDatasetOPCAOCONTROLETEMPO = Campo<TnSmallIntField>(QStringLiteral("OPCAOCONTROLETEMPO"));
  nClientDatasetTEMPOOCIOSIDADE = Campo<TnLargeIntField>(QStringLiteral("TEMPOOCIOSIDADE"));
  FControleMetaDiaria = Campo<TnStringField>(QStringLiteral("CONTROLEMETADIARIA"), 1);
  FMetaDiaria = Campo<TnLargeIntField>(QStringLiteral("METADIARIA"));
  FTempoTolerancia = Campo<TnLargeIntField>(QStringLiteral("TEMPOTOLERANCIA"));
  // Every field created above goes through the table, so the definitions are attached after all
  // the Campo calls.
  for (int i = 0; i < ds->FieldCount(); ++i)
    nDefinirCampo(ds->Fields(i), CamposCfg());
}

QList<TnMenuEntrada> TnKivDMCFGContagemTempo::EntradasMenu() {
  return {{.Modulo = npmnQev,
           .Caption = GCaptionDMCFGContagemTempo,
           .Categoria = QStringLiteral("Configurações"),
           .Indice = 10,
           .CriarMenu = false,
           .CriarHTTP = true,
           .IgnorarAbreFecha = true},
          {.Modulo = npmnKiv,
           .SoSemAnterior = true,
           .Caption = GCaptionDMCFGContagemTempo,
           .Categoria = QStringLiteral("50 Configurações"),
           .Indice = 50,
           .CriarHTTP = false,
           .IgnorarAbreFecha = true}};
}

QString TnKivDMCFGContagemTempo::ChavePrimaria() { return QStringLiteral("CHAVE"); }

void TnKivDMCFGContagemTempo::DataModuleCreate() {
  TnDMClientDataSet::DataModuleCreate();
  SetVisualDinamico(false);
  // The flag starts cleared, so no answer is pending before the first validation.
  FAtualizarDepoisPost = false;
  // CHAVE is also marked Oculto in the table.
  EdVisibleField(FChave);
}

void TnKivDMCFGContagemTempo::DepoisConfigurar(QWidget *form) {
  TnDMClientDataSet::DepoisConfigurar(form);
  // The row is edited, never inserted or deleted.
  ConfigurarActionForm({nActFInserir, nActFExcluir}, false);
}

// Switching the configuration on offers the default setup; the post goes on
// whatever the answer.
void TnKivDMCFGContagemTempo::ValidarDado() {
  // Base validation runs first. If it throws, the question is never asked.
  TnDMClientDataSet::ValidarDado();
  // The flag is cleared on every validation, so an answer from an earlier post never carries over.
  FAtualizarDepoisPost = false;
  // A null old value gives an empty string, so a row first saved with STATUS "1" also asks.
  // Trimming makes " 1" equal "1".
  const QString antes = FStatus->OldValue().toString().trimmed();
  const QString agora = FStatus->AsString().trimmed();
  // For example, old "0" and new "1" asks, while old "1" and new "1" returns at once. A new "0"
  // also returns without asking.
  if (antes == agora || agora != QStringLiteral("1"))
    return;
  // "Não" is the default: the history is deleted only when asked for.
  FAtualizarDepoisPost =
      nMessageDlg(TnKivImportarCustoProdPadrao::PerguntaPadrao(), mtConfirmation, {QStringLiteral("Sim"), QStringLiteral("Não")}, -1, 1) == 0;
}

// The row is written: the time manager takes it at once, and the default
// setup is loaded now, in a transaction of its own.
void TnKivDMCFGContagemTempo::nClientDataSetAfterPost(TnClientDataSet *dataSet) {
  // The base after-post handling runs before the service is notified and before any import.
  TnDMClientDataSet::nClientDataSetAfterPost(dataSet);
  // The running service counts as configured from now on.
  if (TnKivDPControlesTempoImpressao *servico = TnKivDPControlesTempoImpressao::Titular())
    servico->AplicarConfiguracao();
  // std::exchange returns the answer and clears the flag in one step, so the import runs at most
  // once per post. The flag is cleared even if the import throws.
  if (!std::exchange(FAtualizarDepoisPost, false))
    return;
  TnKivImportarCustoProdPadrao importador;
  try {
    importador.AplicarPadrao();
  } catch (const EAbort &) {
    throw;
  } catch (const std::exception &e) {
    // Any other std::exception becomes a message after the row was saved, so the configuration
    // stays posted.
    nShowMessage(GFalhaPadrao + TextoDoErro(e));
  }
}

namespace {
TnRegistroUnidade GRegistroKivDMCFGContagemTempo{nClasse<TnKivDMCFGContagemTempo>(QStringLiteral("TnKivDMCFGContagemTempo"))};
} // namespace
