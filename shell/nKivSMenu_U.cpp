/*
 * The main menu form of the program. It builds on the generic menu by adding four status bar
 * panels, a timer that shows agenda notices, a status line with the selected period, the toolbar
 * buttons and two drop-down buttons. Each override calls the base first and then adds its own
 * part. The drop-down popups are created in the constructor and filled when the toolbar is built.
 */
#include "nKivSMenu_U.h"

#include <QMenu>

#include "nAction_U.h"
#include "nAgendaAvisos_U.h"
#include "nDMConexao_U.h"
#include "nFrmSelecao_U.h"
#include "nModulo_U.h"
#include "nStatusBar_U.h"
#include "nTimer_U.h"
#include "nToolButton_U.h"

// Starts null; main passes its address to ExecutarProjeto.
TnKivSMenu *nKivSMenu = nullptr;

namespace {

// PodeAbrirPacote compares this name without regard to case.
const char *const PACOTE_AGENDA = "nKivPkPbAge";

// Fills a popup menu with the actions of those names that exist.
void PreencherPopup(QMenu *menu, TnFrmMenuKorvane *form, std::initializer_list<const char *> nomes) {
  // Clearing first means a second fill does not add the same entries twice. Names whose action
  // FindAction does not return are skipped.
  menu->clear();
  for (const char *nome : nomes)
    if (TnAction *acao = form->FindAction(QLatin1String(nome)))
      menu->addAction(acao);
}

} // namespace

TnKivSMenu::TnKivSMenu(QWidget *parent) : TnFrmMenuKorvane(parent) {
  setObjectName(QStringLiteral("nKivSMenu"));
  setWindowTitle(QStringLiteral("Controle Kiveral - Korvane"));
  // These are panels 0 to 3. Panel 2 is later resized to fill the rest of the bar, and panel 3
  // shows the period.
  for (int largura : {70, 100, 50, 230})
    nStatusBar()->AdicionarPanel(largura);
  // The form is the parent of both popups; they stay empty until ConfigurarVisualOutros fills
  // them.
  FnPopupMenuDocto = new QMenu(this);
  FnPopupMenuDocto->setObjectName(QStringLiteral("nPopupMenuDocto"));
  FnPopupMenuCusto = new QMenu(this);
  FnPopupMenuCusto->setObjectName(QStringLiteral("nPopupMenuCusto"));
}

void TnKivSMenu::FormCreate() {
  TnFrmMenuKorvane::FormCreate();
  SetAtualizarAoSelecionar(true);
  // The interval is set before the timer is enabled. Each tick then shows the agenda notices.
  nTimer()->SetInterval(PegarTempoAtualizaAgenda());
  nTimer()->SetEnabled(true);
  nTimer()->SetOnTimer([](QObject *) { ExibirAvisosAgenda(); });
}

void TnKivSMenu::actShowForm(TnAction *sender) { TnFrmMenuKorvane::actShowForm(sender); }

bool TnKivSMenu::PodeAbrirPacote(const QString &nome) {
  // When the configuration says not to load the agenda, the agenda library is refused. Every other
  // name is left to the base.
  if (nConfig().NaoCarregarAgenda() && nome.compare(QLatin1String(PACOTE_AGENDA), Qt::CaseInsensitive) == 0)
    return false;
  return TnFrmMenuKorvane::PodeAbrirPacote(nome);
}

void TnKivSMenu::ConfigurarVisualMenu() {
  TnFrmMenuKorvane::ConfigurarVisualMenu();
  const TnSelecao &selecao = nDMConexao().Selecao();
  // The period is read from the connection's selection as the DataTarefa_MAIORIGUAL and
  // DataTarefa_MENORIGUAL values, giving "Período: <start> a <end>".
  nStatusBar()->SetTextoPanel(3, QStringLiteral("Período: %1 a %2")
                                     .arg(nTextoSelecao(selecao.Valor(QStringLiteral("DataTarefa_MAIORIGUAL"))),
                                          nTextoSelecao(selecao.Valor(QStringLiteral("DataTarefa_MENORIGUAL")))));
}

void TnKivSMenu::nStatusBarResize(QObject *sender) {
  TnFrmMenuKorvane::nStatusBarResize(sender);
  TnStatusBar *barra = nStatusBar();
  // Panel 2 takes what the other three leave. With the constructor's widths and a bar 800 wide,
  // that is 800 − (70 + 100 + 230) − 2 = 398.
  barra->SetLarguraPanel(2, barra->width() -
                                (barra->LarguraPanel(0) + barra->LarguraPanel(1) + barra->LarguraPanel(3)) - 2);
}

void TnKivSMenu::CriarBtnToolBar() {
  TnFrmMenuKorvane::CriarBtnToolBar();
  // The same form as the menu's "Consulta Geral": the companies' page
  // under the "Geral" / "Adm / Fin" bar, not that page alone.
  CriarToolButtonMain(QStringLiteral("TnKivDPConsultaGeral"), QStringLiteral("Consulta Geral de Empresas"), false,
                      QStringLiteral("Consulta"), 0);
  CriarToolButtonMain(QStringLiteral("TnKivDMAgendaUsuario"), QStringLiteral("Agenda de Compromissos"), true,
                      QStringLiteral("Agenda"), 0);
  CriarToolButtonMain(QStringLiteral("TnKivDMContato"), QStringLiteral("Cadastro de Contatos"), false,
                      QStringLiteral("Contatos"), 0);
  CriarToolButtonMain(QStringLiteral("TnKivDMContatoHistorico"), QStringLiteral("Históricos Contatos"), false,
                      QStringLiteral("Históricos"), 0);
  CriarToolButtonMain(QStringLiteral("TnKivDMTarefa"), QStringLiteral("Cadastro de Tarefas"), true,
                      QStringLiteral("Tarefas"), 0);
  CriarToolButtonMain(QStringLiteral("TnKivDMTarefaMovim"), QStringLiteral("Movimento de Tarefas"), false,
                      QStringLiteral("Movimento"), 0);
  CriarToolButtonMain(QStringLiteral("TnKivDPGerarTarefaMovim"), QStringLiteral("Gerar Movimento de Tarefas"),
                      false, QStringLiteral("Gerador"), 0);
  CriarToolButtonMain(QStringLiteral("TnKivDPBaixarTarefas"), QStringLiteral("Baixar Múltiplas Tarefas"), false,
                      QStringLiteral("Baixar"), 0);
  CriarToolButtonMain(QStringLiteral("TnKivDMNotaEntrEscrit"), QStringLiteral("Notas Entrada Escritório"), true,
                      QStringLiteral("Notas"), 0);
  CriarToolButtonMain(QStringLiteral("TnKivDMReqEstAlmox"), QStringLiteral("Requisições Almoxarifado"), false,
                      QStringLiteral("Requisições"), 0);
  // This is called last, so the two drop-down buttons come after all the main buttons.
  ConfigurarVisualOutros();
}

void TnKivSMenu::ConfigurarVisualOutros() {
  // Each drop-down button is preceded by a separator and opens the popup it is given.
  auto dropDown = [this](QMenu *popup, const QString &nome, const QString &caption, int imagem) {
    CriarToolButtonSeparador(8);
    auto *botao = new TnToolButton;
    botao->setObjectName(nome);
    botao->SetEstilo(tbsDropDown);
    botao->setText(caption);
    botao->SetAutoSize(true);
    botao->SetImageIndex(imagem);
    botao->SetDropdownMenu(popup);
    AdicionarToolButton(botao);
  };
  // Each popup is filled just before its button is added. A popup whose actions are all missing
  // still gets a button.
  PreencherPopup(FnPopupMenuDocto, this, {"actTnKivDMDoctoSolic", "actTnKivDMDoctoEmit"});
  dropDown(FnPopupMenuDocto, QStringLiteral("ToolBtnDocumentos"), QStringLiteral("Documentos"), 170);
  PreencherPopup(FnPopupMenuCusto, this,
                 {"actTnKivDMCustoEscritFixo", "actTnKivDPGerarApontamentosModulos", "actTnKivDMTempoUso"});
  dropDown(FnPopupMenuCusto, QStringLiteral("ToolBtnCustos"), QStringLiteral("Custos"), 180);
}
