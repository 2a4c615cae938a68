/*
 * Routes every framework dialog through one answerer for the whole program. perguntar fills in a
 * missing title and hands the question to the installed TnRespondedor, or to the message box when
 * none is installed. perguntarBotoes trims and defaults the buttons, then refuses any answer
 * outside them. nMessageDlg, nShowMessage, nMostrarExcecao and nShowMessageConfig are all built on
 * that path. TnRespostasRoteiro installs its own Atender when constructed, keeps the previous
 * answerer to put back when destroyed, and answers from a queue while recording every question.
 */
#include "nDialogos_U.h"
#include "nDMDireitoUsuario_U.h"
#include "nExcecoes_U.h"
#include "nFuncoes_U.h"
#include "nRegistro_U.h"
#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {
TnRespondedor &respondedor() {
  // A function-local static, created on first use; it stays empty until nDefinirRespondedor
  // installs an answerer.
  static TnRespondedor r;
  return r;
}

QString resumo(const TnPerguntaDialogo &p) {
  QString t = p.Texto.simplified();
  // Whitespace is collapsed and the text cut to 200 characters plus "...", which keeps the error
  // messages that quote a question short.
  return t.size() > 200 ? t.left(200) + QStringLiteral("...") : t;
}

// The desktop program's message box. Without a screen (offscreen or minimal
// platform, or no widget application) nobody could answer it: refuse instead
// of waiting forever.
int caixaMensagem(const TnPerguntaDialogo &p) {
  const QString plataforma = QGuiApplication::platformName();
  if (!qobject_cast<QApplication *>(QCoreApplication::instance()) ||
      plataforma == QLatin1String("offscreen") || plataforma == QLatin1String("minimal"))
    throw EnErro(QStringLiteral("Não há quem responda à pergunta: %1").arg(resumo(p)));
  QMessageBox caixa;
  switch (p.Tipo) {
  case mtWarning: caixa.setIcon(QMessageBox::Warning); break;
  case mtError: caixa.setIcon(QMessageBox::Critical); break;
  case mtInformation: caixa.setIcon(QMessageBox::Information); break;
  case mtConfirmation: caixa.setIcon(QMessageBox::Question); break;
  case mtCustom: caixa.setIcon(QMessageBox::NoIcon); break;
  }
  caixa.setWindowTitle(p.Titulo);
  caixa.setText(p.Texto);
  QList<QAbstractButton *> botoes;
  for (const QString &b : p.Botoes)
    botoes.append(caixa.addButton(b, QMessageBox::ActionRole));
  if (p.Padrao >= 0 && p.Padrao < botoes.size())
    caixa.setDefaultButton(static_cast<QPushButton *>(botoes[p.Padrao]));
  // A question that may be closed: Escape and the close box press a hidden
  // button of its own, which answers none of the others.
  QAbstractButton *fechar = nullptr;
  if (p.Fechavel) {
    fechar = caixa.addButton(QMessageBox::Cancel);
    fechar->hide();
    caixa.setEscapeButton(fechar);
  }
  caixa.exec();
  if (fechar && caixa.clickedButton() == fechar)
    return nRespostaFechada;
  // indexOf gives -1 when the pressed button is none of the captions; with "Sim"/"Não"/"Cancelar"
  // that case answers 2.
  int i = botoes.indexOf(caixa.clickedButton());
  // Closed with Escape: the last button (Não / Cancelar).
  return i < 0 ? int(botoes.size()) - 1 : i;
}

int perguntar(TnPerguntaDialogo p) {
  // Untitled questions carry the program's title.
  if (p.Titulo.isEmpty())
    p.Titulo = nTituloProjeto().isEmpty() ? QGuiApplication::applicationDisplayName() : nTituloProjeto();
  const TnRespondedor &r = respondedor();
  // An empty std::function tests false, so the message box answers only while no answerer is
  // installed.
  return r ? r(p) : caixaMensagem(p);
}
} // namespace

TnRespondedor nDefinirRespondedor(TnRespondedor novo) {
  // The current answerer is moved out and returned, so a caller can put it back later.
  TnRespondedor anterior = std::move(respondedor());
  respondedor() = std::move(novo);
  return anterior;
}

namespace {
int perguntarBotoes(const QString &texto, TnTipoDialogo tipo, const QStringList &botoes, int indiceUltimo,
                    int padrao, const QString &titulo, bool fechavel) {
  TnPerguntaDialogo p;
  p.Fechavel = fechavel;
  p.Texto = texto;
  p.Titulo = titulo;
  p.Tipo = tipo;
  p.Botoes = botoes;
  // With "Sim"/"Não"/"Cancelar" and indiceUltimo 1 only "Sim"/"Não" remain; an indiceUltimo at or
  // past the last index keeps all of them.
  if (indiceUltimo >= 0 && indiceUltimo + 1 < p.Botoes.size())
    p.Botoes = p.Botoes.mid(0, indiceUltimo + 1);
  if (p.Botoes.isEmpty())
    p.Botoes = QStringList{QStringLiteral("Ok")};
  // A default outside the buttons becomes the first button, so the default is always a valid
  // index.
  p.Padrao = (padrao >= 0 && padrao < p.Botoes.size()) ? padrao : 0;
  int resposta = perguntar(p);
  // nRespostaFechada (-1) passes only for a closable question; from any other question it falls
  // into the range check below and raises.
  if (fechavel && resposta == nRespostaFechada)
    return resposta;
  // This check also applies to installed answerers, whose answers are not otherwise bounded.
  if (resposta < 0 || resposta >= p.Botoes.size())
    throw EnErro(QStringLiteral("Resposta %1 fora dos botões da pergunta: %2").arg(resposta).arg(resumo(p)));
  return resposta;
}
} // namespace

int nMessageDlg(const QString &texto, TnTipoDialogo tipo, const QStringList &botoes, int indiceUltimo,
                int padrao, int, int, const QString &titulo) {
  return perguntarBotoes(texto, tipo, botoes, indiceUltimo, padrao, titulo, false);
}

int nMessageDlgFechavel(const QString &texto, TnTipoDialogo tipo, const QStringList &botoes, int indiceUltimo,
                        int padrao, const QString &titulo) {
  return perguntarBotoes(texto, tipo, botoes, indiceUltimo, padrao, titulo, true);
}

void nShowMessage(const QString &texto) {
  TnPerguntaDialogo p;
  p.Texto = texto;
  p.Tipo = mtInformation;
  p.Botoes = QStringList{QStringLiteral("Ok")};
  // Aviso marks it as a message, so a scripted answerer takes no queued answer for it; the
  // returned index is ignored.
  p.Aviso = true;
  perguntar(p);
}

void nMostrarExcecao(const std::exception &erro) {
  // An abort is silent.
  if (dynamic_cast<const EAbort *>(&erro))
    return;
  if (auto *e = dynamic_cast<const EnErro *>(&erro)) {
    nShowMessage(e->Mensagem());
    return;
  }
  nShowMessage(QString::fromUtf8(erro.what()));
}

bool nShowMessageConfig(const QString &classeConfig, const QString &titulo, const QString &texto,
                        bool oferecerConfigurar) {
  if (!oferecerConfigurar) {
    nShowMessage(texto);
    return false;
  }
  int r = nMessageDlg(texto, mtInformation, {QStringLiteral("Ok"), QStringLiteral("Configurar")}, -1, 0, 0,
                      0, titulo);
  // Only answer 1, the "Configurar" button, goes on to open the configuration.
  if (r != 1)
    return false;
  // Only a user who may open the configuration gets it.
  try {
    nVerificarAbrirClasse(classeConfig);
  } catch (const EnErro &e) {
    nShowMessage(e.Mensagem());
    return false;
  }
  ShowForm(classeConfig, nullptr, 0);
  return true;
}

// ---------------------------------------------------------------- scripted

TnRespostasRoteiro::TnRespostasRoteiro(TnSemResposta modo) : FModo(modo) {
  // The lambda captures this, so the object must stay alive while it is installed; copying is
  // deleted so the capture never points at a copy.
  FAnterior = nDefinirRespondedor([this](const TnPerguntaDialogo &p) { return Atender(p); });
}

// Puts back the answerer that was in place before construction.
TnRespostasRoteiro::~TnRespostasRoteiro() { nDefinirRespondedor(std::move(FAnterior)); }

TnRespostasRoteiro &TnRespostasRoteiro::Responder(int indice) {
  FFila.append(TnResposta{indice, QString()});
  return *this;
}

TnRespostasRoteiro &TnRespostasRoteiro::Responder(const QString &botao) {
  FFila.append(TnResposta{-1, botao});
  return *this;
}

TnRespostasRoteiro &TnRespostasRoteiro::Fechar() {
  FFila.append(TnResposta{-1, QString(), true});
  return *this;
}

int TnRespostasRoteiro::SemResposta(const TnPerguntaDialogo &p, const QString &motivo) {
  if (FModo == TnSemResposta::Falhar)
    throw EnErro(motivo);
  // In UsarPadrao the default is reported and returned; perguntarBotoes always leaves Padrao
  // inside the buttons.
  if (AoUsarPadrao)
    AoUsarPadrao(p, p.Padrao);
  return p.Padrao;
}

int TnRespostasRoteiro::Atender(const TnPerguntaDialogo &p) {
  FPerguntas.append(p);
  // Messages are recorded but take nothing from the queue and always answer 0.
  if (p.Aviso) {
    if (AoMensagem)
      AoMensagem(p);
    return 0;
  }
  if (FFila.isEmpty())
    return SemResposta(p, QStringLiteral("Pergunta inesperada: %1").arg(resumo(p)));
  TnResposta r = FFila.takeFirst();
  // A queued close is used up even when it is refused.
  if (r.Fechar) {
    if (p.Fechavel)
      return nRespostaFechada;
    return SemResposta(p, QStringLiteral("A pergunta não pode ser fechada sem um botão: %1").arg(resumo(p)));
  }
  int indice = r.Indice;
  // By caption the last match wins: with buttons "Ok" and "OK", Responder("ok") gives 1.
  if (!r.Botao.isNull()) {
    indice = -1;
    for (int i = 0; i < p.Botoes.size(); ++i)
      if (p.Botoes[i].compare(r.Botao, Qt::CaseInsensitive) == 0)
        indice = i;
  }
  // For example, Responder(3) on a two-button question is unexpected.
  if (indice < 0 || indice >= p.Botoes.size())
    return SemResposta(p, QStringLiteral("A resposta \"%1\" não é um botão da pergunta: %2 [%3]")
                              .arg(r.Botao.isNull() ? QString::number(r.Indice) : r.Botao, resumo(p),
                                   p.Botoes.join(QStringLiteral("/"))));
  return indice;
}
