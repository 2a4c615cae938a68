/*
 * Keeps a process's message lines and column captions in memory and reports to viewers through
 * signals: Limpou after clearing, Adicionou with the new line's index after each append, and
 * ExibirAlterado only when visibility really changes.
 */
#include "nFraListaMensagem_U.h"
#include "nFuncoes_U.h"

TnFraListaMensagem::TnFraListaMensagem(QObject *owner) : QObject(owner) {}

void TnFraListaMensagem::SetCaptions(const QStringList &captions) { FCaptions = captions; }

void TnFraListaMensagem::SetCaption(int coluna, const QString &caption) {
  // Pads with empty captions up to the column: with the single default caption, coluna 2 gives
  // "Mensagem", "" and then the new caption.
  while (FCaptions.size() <= coluna)
    FCaptions.append(QString());
  FCaptions[coluna] = caption;
}

void TnFraListaMensagem::SetExibir(bool valor) {
  if (FExibir == valor)
    return;
  FExibir = valor;
  emit ExibirAlterado(valor);
}

void TnFraListaMensagem::Limpar() {
  FLinhas.clear();
  emit Limpou();
}

void TnFraListaMensagem::AddMensagem(TnTipoMensagem tipo, const QString &texto) {
  FLinhas.append(TnLinhaMensagem{tipo, texto});
  emit Adicionou(FLinhas.size() - 1);
}

void TnFraListaMensagem::AddConcluida(const TnCronometro &cronometro) {
  AddMensagem(ntMsgAviso, TextoConcluida() + TempoFinal(cronometro));
}

QStringList TnFraListaMensagem::Textos() const {
  QStringList saida;
  saida.reserve(FLinhas.size());
  for (const TnLinhaMensagem &l : FLinhas)
    saida.append(l.Texto);
  return saida;
}
