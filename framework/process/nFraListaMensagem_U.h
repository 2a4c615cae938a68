#pragma once
// The message list of a process: lines of a kind and a text, kept in a model
// that a form shows (one column "Mensagem" above a splitter) and that a job or
// a test reads without any form.
#include "nTipos_U.h"
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class TnCronometro;

struct TnLinhaMensagem {
  TnTipoMensagem Tipo = ntMsgInformacao;
  QString Texto;
};

class TnFraListaMensagem : public QObject {
  Q_OBJECT
public:
  // Owned by `owner` (the process's data module) when given.
  explicit TnFraListaMensagem(QObject *owner = nullptr);

  // Column captions; one column "Mensagem" by default.
  const QStringList &Captions() const { return FCaptions; }
  void SetCaptions(const QStringList &captions);
  void SetCaption(int coluna, const QString &caption);
  // Whether the form puts a splitter below the list.
  bool Splitter() const { return FSplitter; }
  void SetSplitter(bool valor) { FSplitter = valor; }
  // Whether a form shows the list (the process's simple messages and the
  // message tree start hidden until the process switches them on).
  bool Exibir() const { return FExibir; }
  void SetExibir(bool valor);

  void Limpar();
  void AddMensagem(TnTipoMensagem tipo, const QString &texto);
  // The closing line of a run: kind ntMsgAviso,
  // "Operação concluída! Tempo decorrido: " + the elapsed time.
  void AddConcluida(const TnCronometro &cronometro);

  int Count() const { return FLinhas.size(); }
  const TnLinhaMensagem &Linha(int i) const { return FLinhas.at(i); }
  const QList<TnLinhaMensagem> &Linhas() const { return FLinhas; }
  QStringList Textos() const;
  // The lines' texts joined by line breaks ("\n"); "" without lines.
  QString GerarTxtConteudo() const { return Textos().join(u'\n'); }

  static QString TextoConcluida() { return QStringLiteral("Operação concluída! Tempo decorrido: "); }

signals:
  void Limpou();
  void Adicionou(int indice);
  void ExibirAlterado(bool exibir);

private:
  QStringList FCaptions{QStringLiteral("Mensagem")};
  bool FSplitter = false;
  bool FExibir = true;
  QList<TnLinhaMensagem> FLinhas;
};
