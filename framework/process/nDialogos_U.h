#pragma once
// The framework's dialogs. Every question goes through one answerer: by
// default the modal message box of the desktop program; tests and jobs
// install a scripted answerer (TnRespostasRoteiro) instead.
#include <QList>
#include <QString>
#include <QStringList>
#include <exception>
#include <functional>

enum TnTipoDialogo { mtWarning = 0, mtError = 1, mtInformation = 2, mtConfirmation = 3, mtCustom = 4 };

// A question as the answerer receives it.
struct TnPerguntaDialogo {
  QString Texto;
  QString Titulo;       // when not given: the program's title (nTituloProjeto)
  TnTipoDialogo Tipo = mtConfirmation;
  QStringList Botoes;  // captions, in order; the answer is an index into them
  int Padrao = 0;      // index of the default button
  bool Aviso = false;  // a message with one button (nShowMessage): nothing to decide
  bool Fechavel = false; // may be closed without pressing a button (nMessageDlgFechavel)
};

// The answer of a question closed without pressing any button (Escape, the
// window's close box), where the question allows it.
inline constexpr int nRespostaFechada = -1;

// Answers a question with the index of the pressed button.
using TnRespondedor = std::function<int(const TnPerguntaDialogo &pergunta)>;

// Installs the answerer and returns the one it replaces (an empty one is the
// message box of the desktop program).
TnRespondedor nDefinirRespondedor(TnRespondedor respondedor);

// A modal question; returns the index of the pressed button, 0 for the
// first. `botoes` are the captions ("Sim"/"Não", "Sim"/"Não"/"Cancelar",
// "Ok"); `indiceUltimo` is the index of the last button shown (-1: all);
// `padrao` the default button. Without any caption, "Ok". The last two
// integers are accepted for callers that pass them and not used.
int nMessageDlg(const QString &texto, TnTipoDialogo tipo, const QStringList &botoes,
                int indiceUltimo = -1, int padrao = 0, int = 0, int = 0,
                const QString &titulo = QString());
// As nMessageDlg, for a question the user may also close without pressing
// any button: the answer is then nRespostaFechada, for the caller to do
// nothing.
int nMessageDlgFechavel(const QString &texto, TnTipoDialogo tipo, const QStringList &botoes,
                        int indiceUltimo = -1, int padrao = 0, const QString &titulo = QString());
// A message with one button "Ok".
void nShowMessage(const QString &texto);
// An error as the user reads it: EAbort shows nothing, EnErro its message,
// any other exception its text.
void nMostrarExcecao(const std::exception &erro);
// A message about a missing configuration ("Ok" / "Configurar"), offering
// to open the class of the configuration register (`classeConfig`). On
// "Configurar" the class is opened with ShowForm when the user may open it;
// otherwise the user reads the rights message and nothing opens. Returns
// whether the register was opened.
bool nShowMessageConfig(const QString &classeConfig, const QString &titulo, const QString &texto,
                        bool oferecerConfigurar = true);

// Scripted answers for tests and jobs. Installs itself on construction and
// puts the previous answerer back on destruction.
//
// The questions take the queued answers in order. A question asked with the
// queue empty (or an answer that names a button the question lacks) is
// unexpected: in TnSemResposta::Falhar (tests) it raises EnErro naming the
// question; in TnSemResposta::UsarPadrao (jobs) it is answered with the
// question's default button and reported to AoUsarPadrao. Messages
// (nShowMessage) consume no answer and are reported to AoMensagem.
class TnRespostasRoteiro {
public:
  enum class TnSemResposta { Falhar, UsarPadrao };
  explicit TnRespostasRoteiro(TnSemResposta modo = TnSemResposta::Falhar);
  ~TnRespostasRoteiro();
  TnRespostasRoteiro(const TnRespostasRoteiro &) = delete;
  TnRespostasRoteiro &operator=(const TnRespostasRoteiro &) = delete;

  // Queues an answer by button index, or by caption (compared without regard
  // to case when the question is asked).
  TnRespostasRoteiro &Responder(int indice);
  TnRespostasRoteiro &Responder(const QString &botao);
  // Queues the closing of the question without a button: allowed only for a
  // question that may be closed (nMessageDlgFechavel), unexpected otherwise.
  TnRespostasRoteiro &Fechar();

  int Pendentes() const { return FFila.size(); }
  // Everything asked or shown so far, in order.
  const QList<TnPerguntaDialogo> &Perguntas() const { return FPerguntas; }

  std::function<void(const TnPerguntaDialogo &pergunta, int resposta)> AoUsarPadrao;
  std::function<void(const TnPerguntaDialogo &mensagem)> AoMensagem;

private:
  struct TnResposta {
    int Indice = -1;
    QString Botao;
    bool Fechar = false;
  };
  int Atender(const TnPerguntaDialogo &pergunta);
  int SemResposta(const TnPerguntaDialogo &pergunta, const QString &motivo);

  TnSemResposta FModo;
  QList<TnResposta> FFila;
  QList<TnPerguntaDialogo> FPerguntas;
  TnRespondedor FAnterior;
};
