/*
 * Runs a monthly cost consultation on a parameter form with five parameters. ValidarDado turns the
 * chosen months into a period of whole months and stores it with the other choices. Executar reads
 * only those stored values: it creates the loader named in FDef, loads it, registers a handle for
 * it and fills the "Demonstrativo" tab's dataset. The print button sends the same stored values
 * and that handle to the report. A refused validation therefore leaves the previous run's data and
 * print intact.
 */
#include "nKivConsultaAcompMensal_U.h"

#include "nAction_U.h"
#include "nDBGrid_U.h"
#include "nDataSet_U.h"
#include "nExcecoes_U.h"
#include "nFiltroParametro_U.h"
#include "nFraListaMensagem_U.h"
#include "nFrmPowerParam_U.h"
#include "nFuncoes_U.h"
#include "nHandle_U.h"
#include "nRelatorio_U.h"
#include "npqPowerParam_U.h"

#include <QTabWidget>

namespace {

const QString P_DATAINICIAL_CONSULTAACOMPMENSAL = QStringLiteral("pDataInicial");
const QString P_DATAFINAL_CONSULTAACOMPMENSAL = QStringLiteral("pDataFinal");
const QString P_LISTAR = QStringLiteral("pListar");
const QString P_EMPRESA_CONSULTAACOMPMENSAL = QStringLiteral("pCodigoEmpresa");
const QString P_ORDENAR = QStringLiteral("pOrdenar");

// A parameter as a whole number; 0 when it is not one.
int inteiro(const TnpqParamItem *item) {
  // Surrounding blanks are ignored: " 1 " gives 1, while "" or "abc" give 0.
  bool ok = false;
  const int v = item->GetAsString().trimmed().toInt(&ok);
  return ok ? v : 0;
}

} // namespace

// The positions 1 to 5 set the order on the form. Both dates use the month/year dictionary, and
// Empresa is the only optional and multi-select parameter. Ordenar stores 0 for company and 1 for
// name.
TnKivConsultaAcompMensal::TnKivConsultaAcompMensal(const TnDefinicaoConsulta &definicao, QObject *owner)
    : TnDMPowerParamTab(owner), FDef(definicao) {
  TnpqPowerParam *p = npqPowerParam();
  p->SetCaption(FDef.Caption);
  p->Add(P_DATAINICIAL_CONSULTAACOMPMENSAL)
      .SetCaption(QStringLiteral("Data Inicial"))
      .SetPosicao(1)
      .SetDicionario(QStringLiteral("DICDATAMESANO"))
      .SetRequerido(true);
  p->Add(P_DATAFINAL_CONSULTAACOMPMENSAL)
      .SetCaption(QStringLiteral("Data Final"))
      .SetPosicao(2)
      .SetDicionario(QStringLiteral("DICDATAMESANO"))
      .SetRequerido(true);
  p->Add(P_LISTAR)
      .SetCaption(QStringLiteral("Listar"))
      .SetPosicao(3)
      .SetTipoControle(ntcComboBox)
      .SetListaValores(FDef.ListaListar)
      .SetRequerido(true);
  p->Add(P_EMPRESA_CONSULTAACOMPMENSAL)
      .SetCaption(QStringLiteral("Empresa"))
      .SetPosicao(4)
      .SetDicionario(QStringLiteral("CODIGOEMPRESA"))
      .SetMultiplaSelecao(true);
  p->Add(P_ORDENAR)
      .SetCaption(QStringLiteral("Ordenar"))
      .SetPosicao(5)
      .SetTipoControle(ntcComboBox)
      .SetListaValores(QStringLiteral("Empresa=0;Nome=1"))
      .SetRequerido(true);
}

// The handle and the loaded data go with the consultation, the same way a new run clears them.
TnKivConsultaAcompMensal::~TnKivConsultaAcompMensal() { LiberarDados(); }

void TnKivConsultaAcompMensal::DataModuleCreate() {
  TnDMPowerParamTab::DataModuleCreate();
  // The run's notice of an empty grid shows on the form.
  SetMsgExibir(true);
}

// One entry with the fixed category and image; the twins supply caption and index.
QList<TnMenuEntrada> TnKivConsultaAcompMensal::Entrada(const QString &caption, int indice) {
  return {{.Modulo = npmnKiv,
           .Caption = caption,
           .Categoria = QStringLiteral("30 Consultas"),
           .Indice = indice,
           .Imagem = 100}};
}

TnDBGrid *TnKivConsultaAcompMensal::FDBGridEH() const { return FGrid; }

// Null until CriarTabDemonstrativo has run.
TnDataSet *TnKivConsultaAcompMensal::nClientDataSet() const { return FTab ? FTab->DataSet() : nullptr; }

// Creates the tab only once. Both DepoisConfigurar and Executar call it, so either may come first.
void TnKivConsultaAcompMensal::CriarTabDemonstrativo() {
  if (!FTab)
    FTab = CriarTab(QStringLiteral("Demonstrativo"));
}

void TnKivConsultaAcompMensal::LiberarDados() {
  // The handle is released first, while the data it was registered for still exist. Clearing it
  // afterwards makes ParesRelatorio send "".
  nLiberarHandle(FHandle);
  FHandle.clear();
  FListaDados.reset();
}

void TnKivConsultaAcompMensal::DepoisConfigurar(QWidget *form) {
  TnDMPowerParamTab::DepoisConfigurar(form);
  CriarTabDemonstrativo();
  // Only the first generic form is bound. A later configure keeps that form and its grid and adds
  // no second tool button or connection.
  if (auto *f = qobject_cast<TnFrmPowerParam *>(form); f && !FForm) {
    FForm = f;
    FGrid = f->GridDaTab(FTab);
    TnAction *imprimir = f->CriarToolButton(QStringLiteral("RelatorioCustoTempo"),
                                            QStringLiteral("Imprimir Dados da Consulta"), 50,
                                            [this](TnAction *) { actExibirRelatorioCustos(); }, vkF1 + 5); // F6
    imprimir->SetCaption(QStringLiteral("Imprimir Dados da Consulta"));
    // An empty grid stays behind the parameters, whose messages say why.
    connect(f, &TnFrmPowerParam::Executou, this, [this, f](bool ok) {
      if (ok && FListaDados && FListaDados->Empresas().isEmpty() && f->Abas())
        f->Abas()->setCurrentIndex(0);
    });
  }
  SetTemAlteracao(false);
}

void TnKivConsultaAcompMensal::ValidarDado() {
  TnDMPowerParamTab::ValidarDado();
  TnpqPowerParam *p = npqPowerParam();
  // Read into locals: a refused run leaves the last run's values, which its
  // data and its print go with.
  const QDate inicio = p->Param(P_DATAINICIAL_CONSULTAACOMPMENSAL)->GetAsDate();
  const QDate fim = p->Param(P_DATAFINAL_CONSULTAACOMPMENSAL)->GetAsDate();
  // Start and end are widened to whole months. For example, a start in month 3 becomes day 1 of
  // month 3 at the start of the day. An end in month 2 of the same year becomes day 1 of month 3
  // minus one day, the last day of month 2, at the end of the day. Start is then later than end,
  // and the run is refused.
  const QDateTime dataInicial = QDate(inicio.year(), inicio.month(), 1).startOfDay();
  const QDateTime dataFinal = QDate(fim.year(), fim.month(), 1).addMonths(1).addDays(-1).endOfDay();
  // Codes and ranges only: anything else is refused before anything is read.
  nFiltroDoParametro(p->Param(P_EMPRESA_CONSULTAACOMPMENSAL), QStringLiteral("CODIGOEMPRESA"), true);
  if (dataInicial > dataFinal)
    throw EnErro(QStringLiteral("Data inicial não pode ser maior que a data final. Verifique!"));

  // Stored only after every check has passed.
  FDataInicial = dataInicial;
  FDataFinal = dataFinal;
  FListar = inteiro(p->Param(P_LISTAR));
  FCodigoEmpresa = p->Param(P_EMPRESA_CONSULTAACOMPMENSAL)->GetAsString();
  FOrdenar = inteiro(p->Param(P_ORDENAR));
  FNumMeses = MonthsBetween(FDataInicial.date(), FDataFinal.date());
}

void TnKivConsultaAcompMensal::Executar() {
  TnDMPowerParamTab::Executar();
  Mensagens()->Limpar();
  CriarTabDemonstrativo();
  // Old rows are emptied and the grid refreshed before loading, so a failed load shows no stale
  // figures.
  TnDataSet *ds = FTab->DataSet();
  if (ds->Active())
    ds->EmptyDataSet();
  if (FGrid)
    FGrid->Atualizar();

  // The last run's data go (and their handle with them) before the new load:
  // a failed load leaves nothing to print.
  LiberarDados();
  // The loader is created by its registered class name for each run. A null result is refused,
  // with that name in the message.
  TnPtrDM<TnCarregadorCustoTempo> dados = nComoDM<TnCarregadorCustoTempo>(CriarDM(FDef.Carregador));
  if (!dados)
    throw EnErro(QStringLiteral("Classe \"%1\" não registrada.").arg(FDef.Carregador));
  dados->SetDataInicial(FDataInicial.date());
  dados->SetDataFinal(FDataFinal.date());
  dados->SetListar(FListar);
  dados->SetCodigoEmpresa(FCodigoEmpresa);
  dados->SetOrdenar(FOrdenar);
  dados->CarregaDados();
  // Ownership moves to FListaDados only after CarregaDados returns. If the load throws,
  // FListaDados stays empty and FHandle stays "" from LiberarDados.
  FListaDados = std::move(dados);
  FHandle = nRegistrarHandle(FListaDados.get());

  FListaDados->MontarDemonstrativo(ds);
  // An empty company list keeps the warning on the form, and the Executou handler then returns to
  // the parameters tab. The period is shown as MM/yyyy.
  if (FListaDados->Empresas().isEmpty())
    Msg(ntMsgAviso, QStringLiteral("Nenhum custo apurado de %1 a %2 para as empresas escolhidas. Os valores vêm "
                                   "do processo \"%3\" (Movimentos > Custos e Produtividade): execute-o para "
                                   "o período.")
                        .arg(FDataInicial.toString(QStringLiteral("MM/yyyy")),
                             FDataFinal.toString(QStringLiteral("MM/yyyy")), FDef.Processo));
  if (FGrid) {
    FGrid->Atualizar();
    if (FGrid->isVisible() && FGrid->isEnabled())
      FGrid->setFocus();
  }
}

QList<QPair<QString, QString>> TnKivConsultaAcompMensal::ParesRelatorio() const {
  const QString formato = QStringLiteral("dd/MM/yyyy");
  // The dates go as dd/MM/yyyy, so the start is always day 01 and the end is the last day of its
  // month.
  return {{QStringLiteral("ReportCst"), QStringLiteral("1")},
          {P_DATAINICIAL_CONSULTAACOMPMENSAL, FDataInicial.toString(formato)},
          {P_DATAFINAL_CONSULTAACOMPMENSAL, FDataFinal.toString(formato)},
          {P_LISTAR, QString::number(FListar)},
          {P_EMPRESA_CONSULTAACOMPMENSAL, FCodigoEmpresa},
          {P_ORDENAR, QString::number(FOrdenar)},
          {QStringLiteral("pDados"), FHandle}};
}

void TnKivConsultaAcompMensal::actExibirRelatorioCustos() {
  TnOpcoesRelatorio opcoes;
  opcoes.Dono = this;
  // Null when no generic form was bound, since FForm is a QPointer.
  opcoes.Parent = FForm;
  ShowReport(FDef.Relatorio, opcoes, ParesRelatorio());
}
