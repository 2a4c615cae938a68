/*
 * Builds one tab-separated line per call and appends it as UTF-8 to operacoes.log, in a folder
 * that is the application data location unless an override was set. The line holds the current
 * time, the connection's user code, the sender's class, the kind and the masked one-line text. The
 * folder is created when missing, and any failure is swallowed.
 */
#include "nLogOperacao_U.h"

#include <QDir>
#include <QFile>
#include <QObject>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>

#include "nClock_U.h"
#include "nDM_U.h"
#include "nDMConexao_U.h"
#include "nFuncoes_U.h"

namespace {

// Function-local static holding the override folder; empty means the standard location is used.
QString &PastaLog() {
  static QString pasta;
  return pasta;
}

QString Pasta() {
  return PastaLog().isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) : PastaLog();
}

QString ClasseDe(const QObject *sender) {
  if (!sender)
    return QString();
  if (const auto *dm = qobject_cast<const TnDM *>(sender))
    if (!dm->NomeClasse().isEmpty())
      return dm->NomeClasse();
  return QString::fromLatin1(sender->metaObject()->className());
}

// One line: the breaks and tabs of the text written out, and no secret of a
// connection address ("scheme://user:password@", "password=...").
QString Linha(const QString &texto) {
  static const QRegularExpression usuarioSenha(QStringLiteral("([A-Za-z][A-Za-z0-9+.-]*://)[^/?#@\\s]*@"));
  static const QRegularExpression opcaoSenha(QStringLiteral("\\b(password|senha)=[^&\\s]*"),
                                             QRegularExpression::CaseInsensitiveOption);
  QString t = texto;
  t.replace(usuarioSenha, QStringLiteral("\\1***@"));
  t.replace(opcaoSenha, QStringLiteral("\\1=***"));
  // Breaks and tabs are escaped after masking, so each entry stays one line and its tab-separated
  // fields stay apart.
  t.replace(QLatin1Char('\r'), QLatin1String("\\r"));
  t.replace(QLatin1Char('\n'), QLatin1String("\\n"));
  t.replace(QLatin1Char('\t'), QLatin1String("\\t"));
  return t;
}

} // namespace

void nDefinirPastaLogOperacao(const QString &pasta) { PastaLog() = pasta; }

QString nArquivoLogOperacao() { return QDir(Pasta()).filePath(QStringLiteral("operacoes.log")); }

void LogDB(const QObject *sender, bool, int, const QString &texto, TnTipoLogOperacao tipo, int) {
  try {
    const QString pasta = Pasta();
    // No entry when there is no folder or it cannot be created.
    if (pasta.isEmpty() || !QDir().mkpath(pasta))
      return;
    const QString linha = QStringList{FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"), Now()),
                                      QString::number(nDMConexao().CodigoUsuario()), ClasseDe(sender),
                                      tipo == nloExcecao ? QStringLiteral("nloExcecao")
                                                         : QStringLiteral("nloInformacao"),
                                      Linha(texto)}
                              .join(QLatin1Char('\t')) +
                          QLatin1Char('\n');
    QFile arquivo(nArquivoLogOperacao());
    // The file is reopened for each entry; if it cannot be opened, the entry is dropped.
    if (arquivo.open(QIODevice::WriteOnly | QIODevice::Append))
      arquivo.write(linha.toUtf8());
  } catch (...) {
    // The log never stops the work it records.
  }
}
