/*
 * Runs a process. ExecutarProcesso checks the parameters, then takes the class's database turn
 * when one is registered, waiting up to GEsperaVez ms. It opens a transaction, calls the virtual
 * Executar, then commits or rolls back. Afterwards FFalhou is derived from error lines in every
 * message list, and the classes queued by AtualizarAoConcluir are refreshed. Results are
 * name/dataset pairs matched case-insensitively.
 */
#include "nDMPower_U.h"
#include "nDMConexao_U.h"
#include "nAction_U.h"
#include "nFraListaMensagem_U.h"
#include "nFraProgresso_U.h"
#include "nRegistro_U.h"
#include <QElapsedTimer>
#include <algorithm>
#include <memory>
#include <utility>

namespace {

// Process-wide wait for a turn in ms; DefinirEsperaVez clamps negatives to 0.
int GEsperaVez = 120000;
// Between two tries of a turn another run holds.
constexpr int KIntervaloVez = 250;

// A run's turn, released when the run is over (a turn taken inside an open
// transaction goes with that transaction).
class TnVezExecucao {
public:
  TnVezExecucao() = default;
  ~TnVezExecucao() { Liberar(); }
  void Liberar() {
    // The exchange makes a second Liberar (the destructor after an explicit call) do nothing.
    TnConexaoBD *con = std::exchange(FConexao, nullptr);
    // Released only while the same connection is still the current, connected one; otherwise
    // nothing is sent.
    if (!con || !nDMConexao().Conectado() || &nDMConexao().nSQLConnection() != con)
      return;
    try {
      con->LiberarVezExecucao(FClasse);
    } catch (...) {
      // A lost connection has released it already.
    }
  }
  TnVezExecucao(const TnVezExecucao &) = delete;
  TnVezExecucao &operator=(const TnVezExecucao &) = delete;

  void Tomada(TnConexaoBD &con, const QString &classe) {
    FConexao = &con;
    FClasse = classe;
  }

private:
  TnConexaoBD *FConexao = nullptr;
  QString FClasse;
};

// The registered class of the data module (by the name it was created
// under, else by its own type).
const TnClasseRegistrada *ClasseRegistrada(const TnDM &dm) {
  return nFindClass(dm.NomeClasse().isEmpty() ? QString::fromLatin1(dm.metaObject()->className()) : dm.NomeClasse());
}

} // namespace

TnDMPower::TnDMPower(QObject *owner) : TnDM(owner) {}

TnDMPower::~TnDMPower() = default;

void TnDMPower::DefinirEsperaVez(int ms) { GEsperaVez = std::max(0, ms); }
int TnDMPower::EsperaVez() { return GEsperaVez; }

QString TnDMPower::TituloExecucao() const {
  if (TnAction *acao = Action())
    if (const QString caption = acao->Caption().remove(QLatin1Char('&')); !caption.isEmpty())
      return caption;
  return NomeClasse().isEmpty() ? QString::fromLatin1(metaObject()->className()) : NomeClasse();
}

void TnDMPower::ExecutarProcesso() {
  FAtualizar.clear();
  // Until the run has ended well, it failed.
  FFalhou = true;
  ChecarParametros();
  ValidarDado();
  TnVezExecucao vez;
  const TnClasseRegistrada *registrada = ClasseRegistrada(*this);
  const QString turno = registrada ? registrada->VezExecucao() : QString();
  // A turn is needed only for a registered class with a non-empty VezExecucao, and only while
  // connected.
  if (!turno.isEmpty() && nDMConexao().Conectado()) {
    TnConexaoBD &con = nDMConexao().nSQLConnection();
    // Read before trying: inside an already open transaction the turn is not recorded for release
    // and stays with that transaction.
    const bool soNaTransacao = con.InTransaction();
    if (!con.TentarVezExecucao(turno)) {
      const QString titulo = TituloExecucao();
      std::unique_ptr<TnFraProgresso> progresso(TnFraProgresso::CriarProgresso(nullptr));
      progresso->MostrarTexto(FormExecucao(), QStringLiteral("Aguardando outra execução de %1 em andamento").arg(titulo));
      QElapsedTimer espera;
      espera.start();
      bool tomada = false;
      // Tries every 250 ms, the last wait cut to what is left; with GEsperaVez 0 the loop never
      // runs and the error follows at once. The seconds round up: 120000 gives 120, 1500 gives 2.
      while (!tomada && espera.elapsed() < GEsperaVez) {
        progresso->Aguardar(int(std::min<qint64>(KIntervaloVez, GEsperaVez - espera.elapsed())));
        tomada = con.TentarVezExecucao(turno);
      }
      if (!tomada)
        throw EnErro(QStringLiteral("Outra execução de %1 continua em andamento depois de %2 s de espera: nada foi "
                                    "feito. Tente de novo quando ela terminar.")
                         .arg(titulo)
                         .arg((GEsperaVez + 999) / 1000));
    }
    if (!soNaTransacao)
      vez.Tomada(con, turno);
  }
  AntesExecutareAbrirTransacao();
  // While set, the base Executar skips its checks, already made before the turn was taken.
  FEmExecucao = true;
  try {
    Executar();
  } catch (...) {
    FEmExecucao = false;
    FAtualizar.clear();
    try {
      DepoisExecutareFecharTransacao(false);
    } catch (...) {
      // The run's own failure is what the caller must see.
    }
    throw;
  }
  FEmExecucao = false;
  DepoisExecutareFecharTransacao(true);
  // The turn is released only after the commit, so another run cannot start before this work is
  // saved.
  vez.Liberar();
  // A run that threw nothing still counts as failed when any message list holds an error line.
  FFalhou = TerminouComErro();
  // The queue is emptied before the refreshes, so classes queued during them are not refreshed by
  // this loop.
  const QStringList classes = std::exchange(FAtualizar, {});
  for (const QString &classe : classes) {
    // The run's work is saved: a register that cannot read again does not
    // make it fail.
    try {
      AtualizarDM(classe);
    } catch (const std::exception &e) {
      qWarning("Atualizar %s: %s", qUtf8Printable(classe), e.what());
    }
  }
}

bool TnDMPower::TerminouComErro() const {
  const QList<TnLinhaMensagem> linhas = TodasMensagens();
  return std::any_of(linhas.begin(), linhas.end(), [](const TnLinhaMensagem &l) { return l.Tipo == ntMsgErro; });
}

void TnDMPower::AtualizarAoConcluir(const QString &classe) {
  // Empty names and case-insensitive duplicates are ignored, so each class is refreshed once.
  if (!classe.isEmpty() && !FAtualizar.contains(classe, Qt::CaseInsensitive))
    FAtualizar.append(classe);
}

void TnDMPower::Executar() {
  // Calls made inside a run do nothing, so an override that calls the inherited Executar first
  // does not repeat the checks.
  if (FEmExecucao)
    return;
  ChecarParametros();
  ValidarDado();
}

void TnDMPower::AntesExecutareAbrirTransacao() {
  FTransacaoAberta = false;
  // With FNaoCriarTrans or no connection no transaction opens, and the cleared flag makes the
  // closing step do nothing.
  if (FNaoCriarTrans || !nDMConexao().Conectado())
    return;
  nDMConexao().StartTransaction(1, true, false);
  FTransacaoAberta = true;
}

void TnDMPower::DepoisExecutareFecharTransacao(bool sucesso) {
  if (!FTransacaoAberta)
    return;
  // The flag is cleared before Commit or RollBack, so a throwing close is not attempted a second
  // time.
  FTransacaoAberta = false;
  if (sucesso)
    nDMConexao().Commit(1);
  else
    nDMConexao().RollBack(1);
}

TnFraListaMensagem *TnDMPower::Mensagens() {
  // Created on first use, hidden, and as a direct child it counts in ListasMensagem.
  if (!FMensagens) {
    FMensagens = new TnFraListaMensagem(this);
    FMensagens->SetExibir(false);
  }
  return FMensagens;
}

void TnDMPower::SetMsgExibir(bool valor) { Mensagens()->SetExibir(valor); }

void TnDMPower::SetMsgTreeExibir(bool valor) {
  FMsgTree = valor;
  Mensagens()->SetExibir(valor);
}

void TnDMPower::Msg(const QString &texto) { Mensagens()->AddMensagem(ntMsgInformacao, texto); }

void TnDMPower::Msg(TnTipoMensagem tipo, const QString &texto) { Mensagens()->AddMensagem(tipo, texto); }

QList<TnFraListaMensagem *> TnDMPower::ListasMensagem() const {
  // Only direct children count, so lists created with the data module as parent are searched, in
  // child order.
  return findChildren<TnFraListaMensagem *>(QString(), Qt::FindDirectChildrenOnly);
}

QList<TnLinhaMensagem> TnDMPower::TodasMensagens() const {
  QList<TnLinhaMensagem> saida;
  for (TnFraListaMensagem *l : ListasMensagem())
    saida += l->Linhas();
  return saida;
}

void TnDMPower::AdicionarResultado(const QString &nome, TnDataSet *dataSet) {
  // An existing name, compared case-insensitively, keeps its place and only gets the new dataset.
  for (auto &r : FResultados)
    if (r.first.compare(nome, Qt::CaseInsensitive) == 0) {
      r.second = dataSet;
      return;
    }
  FResultados.append({nome, dataSet});
}

void TnDMPower::RemoverResultado(const QString &nome) {
  FResultados.removeIf([&nome](const auto &r) { return r.first.compare(nome, Qt::CaseInsensitive) == 0; });
}

TnDataSet *TnDMPower::Resultado(const QString &nome) const {
  // Goes through the virtual Resultados, so overrides such as the tab datasets are found too; the
  // first match wins.
  for (const auto &r : Resultados())
    if (r.first.compare(nome, Qt::CaseInsensitive) == 0)
      return r.second;
  return nullptr;
}

QList<QPair<QString, TnDataSet *>> TnDMPower::Resultados() const { return FResultados; }
