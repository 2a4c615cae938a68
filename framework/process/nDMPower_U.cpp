#include "nDMPower_U.h"
#include "nDMConexao_U.h"
#include "nFraListaMensagem_U.h"

TnDMPower::TnDMPower(QObject *owner) : TnDM(owner) {}

TnDMPower::~TnDMPower() = default;

void TnDMPower::ExecutarProcesso() {
  ChecarParametros();
  ValidarDado();
  AntesExecutareAbrirTransacao();
  FEmExecucao = true;
  try {
    Executar();
  } catch (...) {
    FEmExecucao = false;
    try {
      DepoisExecutareFecharTransacao(false);
    } catch (...) {
      // The run's own failure is what the caller must see.
    }
    throw;
  }
  FEmExecucao = false;
  DepoisExecutareFecharTransacao(true);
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
