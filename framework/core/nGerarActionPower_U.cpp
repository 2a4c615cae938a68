/*
 * Turns the files found in a list of folders into actions. GerarActionPower lists each folder's
 * matching files and skips base names it has already seen. It maps each file to a module through
 * nModuloDoArquivo and names the action through nNomeActionArquivo. Folder texts go through
 * nResolverPasta, so a relative folder is taken under the program's folder.
 */
#include "nGerarActionPower_U.h"
#include "nAction_U.h"
#include "nIni_U.h"
#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <algorithm>

TnPerModulo nModuloDoArquivo(const QString &nomeBase) {
  for (int m = FnPerModuloLow; m <= FnPerModuloHigh; ++m)
    if (nomeBase.startsWith(nNomePerModulo(m).mid(3), Qt::CaseInsensitive))
      return static_cast<TnPerModulo>(m);
  return PegarModuloAtual();
}

QString nNomeActionArquivo(const QString &nomeBase) {
  QString nome = QStringLiteral("act");
  // Form D splits an accented letter such as "ó" into "o" plus a non-spacing mark, which the loop
  // drops, so accents vanish instead of becoming "_".
  const QString decomposto = nomeBase.normalized(QString::NormalizationForm_D);
  for (QChar c : decomposto) {
    if (c.category() == QChar::Mark_NonSpacing)
      continue;
    const bool valido = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
                        (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
                        (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('_');
    nome += valido ? c : QLatin1Char('_');
  }
  return nome;
}

int GerarActionPower(const QString &pastas, TnActionList *lista, const TnOnExecute &handler,
                     const TnPerModulos &modulos, int imagem, const QString &categoria, const QString &extensao1,
                     const QString &extensao2, const QString &extensao3, bool) {
  if (!lista)
    return 0;
  QStringList filtros;
  for (const QString &e : {extensao1, extensao2, extensao3})
    if (!e.trimmed().isEmpty())
      filtros << QStringLiteral("*.") + e.trimmed();
  if (filtros.isEmpty())
    return 0;
  QStringList ordem = pastas.split(QLatin1Char('|'), Qt::SkipEmptyParts);
  std::reverse(ordem.begin(), ordem.end());

  int criadas = 0;
  QSet<QString> vistos;
  for (const QString &p : std::as_const(ordem)) {
    const QString pasta = nResolverPasta(p);
    if (pasta.isEmpty())
      continue;
    QDir dir(pasta);
    dir.setNameFilters(filtros);
    dir.setFilter(QDir::Files | QDir::NoDotAndDotDot);
    dir.setSorting(QDir::Name | QDir::IgnoreCase);
    // A missing or unreadable folder lists nothing.
    const QStringList arquivos = dir.entryList();
    for (const QString &arquivo : arquivos) {
      const QString base = QFileInfo(arquivo).completeBaseName();
      // Names are compared lower-cased, so "Vendas.xlsx" in the user folder hides "VENDAS.pdf" in
      // the main one. A name is marked seen before the module check, so a copy whose module is not
      // in the set still hides the later copies.
      if (base.isEmpty() || vistos.contains(base.toLower()))
        continue;
      vistos.insert(base.toLower());
      const TnPerModulo modulo = nModuloDoArquivo(base);
      if (!modulos.contains(modulo))
        continue;
      auto *acao = new TnAction(lista);
      acao->SetName(nNomeActionArquivo(base));
      acao->SetCaption(base);
      acao->SetCategory(categoria);
      acao->SetModulo(modulo);
      acao->SetImageIndex(imagem);
      if (handler)
        acao->SetOnExecute(handler);
      ++criadas;
    }
  }
  return criadas;
}
