#include "nGerenteTempo_U.h"

#include <QCursor>
#include <QMouseEvent>

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <algorithm>
#include <limits>
#include <memory>

#include "nAction_U.h"
#include "nClock_U.h"
#include "nDMClientDataSet_U.h"
#include "nDM_U.h"
#include "nDMConexao_U.h"
#include "nClientDataSet_U.h"
#include "nField_U.h"
#include "nDialogos_U.h"
#include "nExcecoes_U.h"
#include "nFrmMenuKorvane_U.h"
#include "nRelatorio_U.h"

namespace {

// The selected client company: "gCodigoEmpresa" as a whole number from 0 to
// 32767, else 0 (none).
qint16 EmpresaSelecionada() {
  bool ok = false;
  const int empresa = nDMDBXDataModel().ExternalVar(QStringLiteral("gCodigoEmpresa")).trimmed().toInt(&ok);
  return ok && empresa >= 0 && empresa <= std::numeric_limits<qint16>::max() ? static_cast<qint16>(empresa) : 0;
}

// The client company the user works on: the company of the record at hand
// in the active data module (its CODIGOEMPRESA, from 0 to 32767), else the
// selected one.
qint16 EmpresaDe(const TnDM *dm) {
  if (const auto *cad = qobject_cast<const TnDMClientDataSet *>(dm)) {
    const TnClientDataSet *ds = cad->nClientDataSet();
    const TnField *campo = ds && ds->Active() ? ds->FindField(QStringLiteral("CODIGOEMPRESA")) : nullptr;
    if (campo && !campo->IsNull() && (!ds->IsEmpty() || ds->EmEdicao())) {
      bool ok = false;
      const qint64 empresa = campo->Value().toLongLong(&ok);
      if (ok && empresa >= 0 && empresa <= std::numeric_limits<qint16>::max())
        return static_cast<qint16>(empresa);
    }
  }
  return EmpresaSelecionada();
}

qint16 AtividadeDe(const TnDM *dm) {
  const int atividade = dm->Atividade();
  return atividade >= std::numeric_limits<qint16>::min() && atividade <= std::numeric_limits<qint16>::max()
             ? static_cast<qint16>(atividade)
             : 0;
}

void MostrarFalha(const std::exception &e) {
  if (dynamic_cast<const EAbort *>(&e))
    return;
  const auto *erro = dynamic_cast<const EnErro *>(&e);
  nShowMessage(erro ? erro->Mensagem() : QString::fromUtf8(e.what()));
}

} // namespace

// While an event's handler runs (and the message of its failure shows), the
// time counted by the ticks and inputs of its dialogs waits here and joins
// the entries afterwards, so that the handler sees the entries as they were.
struct TnGerenteTempoEvento {
  explicit TnGerenteTempoEvento(TnGerenteTempo &g) : G(g) { G.FEmEvento = true; }
  ~TnGerenteTempoEvento() {
    G.FEmEvento = false;
    const auto pendentes = std::move(G.FPendentes);
    G.FPendentes.clear();
    for (const auto &p : pendentes)
      G.Somar(p.Empresa, p.Atividade, p.Milissegundos);
  }
  TnGerenteTempoEvento(const TnGerenteTempoEvento &) = delete;
  TnGerenteTempoEvento &operator=(const TnGerenteTempoEvento &) = delete;
  TnGerenteTempo &G;
};

TnGerenteTempo::TnGerenteTempo() {
  const qint64 agora = nMilissegundos();
  FUltimoTick = agora;
  FUltimaEntrada = agora;
  FUltimaGravacao = agora;
}

TnGerenteTempo::~TnGerenteTempo() = default;

TnTempoGerente &TnGerenteTempo::GetTempos(int indice) {
  if (indice < 0 || indice >= GetTempoCount())
    throw EnErro(QStringLiteral("Não há o tempo de índice %1 (há %2).").arg(indice).arg(GetTempoCount()));
  return FTempos[static_cast<std::size_t>(indice)];
}

void TnGerenteTempo::Somar(qint16 empresa, qint16 atividade, quint64 ms) {
  if (FEmEvento) {
    FPendentes.push_back({empresa, atividade, ms});
    return;
  }
  auto it = std::find_if(FTempos.begin(), FTempos.end(), [&](const TnTempoGerente &t) {
    return t.CodigoEmpresa() == empresa && t.CodigoAtividade() == atividade;
  });
  if (it == FTempos.end()) {
    FTempos.emplace_back(empresa, atividade, Now());
    it = std::prev(FTempos.end());
  }
  it->SetMilissegundos(it->Milissegundos() + ms);
}

void TnGerenteTempo::Acumular(qint64 agora) {
  const qint64 inicio = FUltimoTick;
  FUltimoTick = agora;
  if (!FContagemAtiva || !FDMAtivo || agora <= inicio)
    return;
  // The counted part ends where the idle time after the last input ends. It
  // never begins before that input's period: an input that ends an idle
  // spell, and a form activated after a stop, count up to their moment
  // first (FUltimoTick is then their moment).
  qint64 fim = agora;
  if (FOpcao != nctSempreAtiva && FTempoOcioso > 0)
    fim = std::min(agora, FUltimaEntrada + FTempoOcioso);
  if (fim <= inicio)
    return;
  Somar(EmpresaDe(FDMAtivo), AtividadeDe(FDMAtivo), static_cast<quint64>(fim - inicio));
}

void TnGerenteTempo::SetDMAtivo(TnDM *dm) {
  const qint64 agora = nMilissegundos();
  Acumular(agora);
  FDMAtivo = dm;
  if (FOpcao == nctPararContagem)
    FUltimaEntrada = agora;
  if (dm && !dm->AtivCarregada())
    PerguntarAtividade(dm);
}

void TnGerenteTempo::PerguntarAtividade(TnDM *dm) {
  if (!FOnPegarAtividade || FEmEvento)
    return;
  QPointer<TnDM> alvo(dm);
  TnGerenteTempoEvento evento(*this);
  try {
    int atividade = dm->Atividade();
    FOnPegarAtividade(this, dm, atividade);
    if (alvo)
      alvo->SetAtividade(atividade);
  } catch (const std::exception &e) {
    MostrarFalha(e);
  }
}

TnDM *TnGerenteTempo::DMAtivo() const { return FDMAtivo.data(); }

TnActionList *TnGerenteTempo::ActionsModulos() const { return FActionsModulos.data(); }

void TnGerenteTempo::SetContagemAtiva(bool valor) {
  Acumular(nMilissegundos());
  FContagemAtiva = valor;
}

void TnGerenteTempo::SetOpcaoControle(int opcao) {
  if (opcao < nctPausaOciosidade || opcao > nctSempreAtiva)
    throw EnErro(QStringLiteral("Opção de controle do tempo de uso inválida: %1 (use 1, 2 ou 3).").arg(opcao));
  Acumular(nMilissegundos());
  FOpcao = static_cast<TnOpcaoControleTempo>(opcao);
}

void TnGerenteTempo::SetTempoOcioso(qint64 ms) {
  Acumular(nMilissegundos());
  FTempoOcioso = ms;
}

void TnGerenteTempo::RegistrarEntrada() {
  const qint64 agora = nMilissegundos();
  const bool ocioso = FOpcao != nctSempreAtiva && FTempoOcioso > 0 && agora > FUltimaEntrada + FTempoOcioso;
  if (ocioso) {
    // Stopped by idleness: only a form activated resumes it.
    if (FOpcao == nctPararContagem)
      return;
    Acumular(agora);
  }
  FUltimaEntrada = agora;
}

void TnGerenteTempo::Contar() {
  const qint64 agora = nMilissegundos();
  Acumular(agora);
  if (FEmEvento || FIntervaloGravacao <= 0 || agora - FUltimaGravacao < FIntervaloGravacao)
    return;
  TnGerenteTempoEvento evento(*this);
  try {
    Gravar();
  } catch (const std::exception &e) {
    MostrarFalha(e);
  }
}

void TnGerenteTempo::GravarAgora() {
  if (FEmEvento)
    return;
  TnGerenteTempoEvento evento(*this);
  Gravar();
}

void TnGerenteTempo::Gravar() {
  FUltimaGravacao = nMilissegundos();
  if (FOnGravarTempo)
    FOnGravarTempo(this);
}

void TnGerenteTempo::VerificarActionsModulos(TnActionList *lista) {
  if (FActionsModulos || !lista)
    return;
  const TnFrmMenuKorvane *menu = nFrmMenuPrincipal();
  if (menu && menu->ActionList() == lista)
    FActionsModulos = lista;
}

// ---------------------------------------------------------------------------
// The manager held beside the connection

namespace {
std::unique_ptr<TnGerenteTempo> &GerenteTempo() {
  static std::unique_ptr<TnGerenteTempo> gerente;
  return gerente;
}
// Counts the managers held, so that the desktop program's side tells a new
// one where the user is.
quint64 GGeracaoGerente = 0;
} // namespace

TnGerenteTempo *GetGerenteTempo() { return GerenteTempo().get(); }

void SetGerenteTempo(TnGerenteTempo *gerente) {
  static const bool ligado = [] {
    QObject::connect(&nDMConexao(), &TnDMConexao::Desconectou, [] { SetGerenteTempo(nullptr); });
    return true;
  }();
  Q_UNUSED(ligado);
  if (GerenteTempo().get() == gerente)
    return;
  // The old one goes after the new one is held: its destruction sees the new.
  std::unique_ptr<TnGerenteTempo> anterior = std::exchange(GerenteTempo(), std::unique_ptr<TnGerenteTempo>(gerente));
  ++GGeracaoGerente;
  anterior.reset();
}

// ---------------------------------------------------------------------------
// The desktop program's side

TnAcompanhamentoTempo::TnAcompanhamentoTempo(TnFrmMenuKorvane *menu, int intervaloMs) : QObject(menu) {
  QPointer<TnFrmMenuKorvane> m(menu);
  auto geracao = std::make_shared<quint64>(GGeracaoGerente);
  auto *timer = new QTimer(this);
  timer->setInterval(intervaloMs);
  connect(timer, &QTimer::timeout, this, [m, geracao] {
    TnGerenteTempo *g = GetGerenteTempo();
    if (!g)
      return;
    if (*geracao != GGeracaoGerente) {
      // A manager held since the last tick learns where the user is.
      *geracao = GGeracaoGerente;
      g->SetDMAtivo(m ? m->DMAtivo() : nullptr);
      if (GetGerenteTempo() != g)
        return;
    }
    g->Contar();
  });
  timer->start();
  if (menu)
    connect(menu, &TnFrmMenuKorvane::DMAtivoAlterado, this, [geracao](TnDM *dm) {
      if (TnGerenteTempo *g = GetGerenteTempo()) {
        *geracao = GGeracaoGerente;
        g->SetDMAtivo(dm);
      }
    });
  // Where the pointer rests now is not a move of the user.
  if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
    FUltimaPosicao = QCursor::pos();
  if (QCoreApplication::instance())
    QCoreApplication::instance()->installEventFilter(this);
}

TnAcompanhamentoTempo::~TnAcompanhamentoTempo() {
  if (QCoreApplication::instance())
    QCoreApplication::instance()->removeEventFilter(this);
}

bool TnAcompanhamentoTempo::eventFilter(QObject *objeto, QEvent *evento) {
  bool entrada = false;
  switch (evento->type()) {
  case QEvent::KeyPress:
  case QEvent::MouseButtonPress:
  case QEvent::MouseButtonDblClick:
  case QEvent::Wheel:
    entrada = true;
    break;
  case QEvent::MouseMove: {
    // The same move reaches the window and each widget it passes through;
    // a move to where the pointer already was is the window system's.
    // Compared in whole pixels: a scaled screen may give the same place in
    // fractions that differ.
    const QPointF posicao = static_cast<QMouseEvent *>(evento)->globalPosition();
    entrada = posicao.toPoint() != FUltimaPosicao.toPoint();
    FUltimaPosicao = posicao;
    break;
  }
  default:
    break;
  }
  if (entrada)
    if (TnGerenteTempo *g = GetGerenteTempo())
      g->RegistrarEntrada();
  return QObject::eventFilter(objeto, evento);
}
