#include "nDMPower_U.h"
#include "nDMConexao_U.h"
#include "nFraListaMensagem_U.h"
#include "nRegistro_U.h"
#include <utility>

TnDMPower::TnDMPower(QObject *owner) : TnDM(owner) {}

TnDMPower::~TnDMPower() = default;

void TnDMPower::ExecutarProcesso() {
  FAtualizar.clear();
  ChecarParametros();
  ValidarDado();
  AntesExecutareAbrirTransacao();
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

void TnDMPower::AtualizarAoConcluir(const QString &classe) {
  if (!classe.isEmpty() && !FAtualizar.contains(classe, Qt::CaseInsensitive))
    FAtualizar.append(classe);
}

void TnDMPower::Executar() {
  if (FEmExecucao)
    return;
  ChecarParametros();
  ValidarDado();
}

void TnDMPower::AntesExecutareAbrirTransacao() {
  FTransacaoAberta = false;
  if (FNaoCriarTrans || !nDMConexao().Conectado())
    return;
  nDMConexao().StartTransaction(1, true, false);
  FTransacaoAberta = true;
}

void TnDMPower::DepoisExecutareFecharTransacao(bool sucesso) {
  if (!FTransacaoAberta)
    return;
  FTransacaoAberta = false;
  if (sucesso)
    nDMConexao().Commit(1);
  else
    nDMConexao().RollBack(1);
}

TnFraListaMensagem *TnDMPower::Mensagens() {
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
  return findChildren<TnFraListaMensagem *>(QString(), Qt::FindDirectChildrenOnly);
}

QList<TnLinhaMensagem> TnDMPower::TodasMensagens() const {
  QList<TnLinhaMensagem> saida;
  for (TnFraListaMensagem *l : ListasMensagem())
    saida += l->Linhas();
  return saida;
}
