#pragma once
// INI files of the program's folder, read by a small reader of our own, and
// the program's version information.
#include <QHash>
#include <QString>

// An INI file as written: "[section]" lines and "key=value" lines; lines
// beginning with ";" or "#" are comments. Section and key names ignore case;
// values are taken as written (trimmed; a "\" stays a "\").
class TnIni {
public:
  TnIni() = default;
  // Reads `arquivo`; a missing or unreadable file gives an empty INI.
  explicit TnIni(const QString &arquivo);
  bool Existe() const { return FExiste; }
  QString Ler(const QString &secao, const QString &chave, const QString &padrao = QString()) const;
  bool TemChave(const QString &secao, const QString &chave) const;

private:
  bool FExiste = false;
  QHash<QString, QString> FValores; // "section\nkey", lower case
};

// The program's folder (its executable's); tests may set another one (empty
// restores the executable's).
QString nPastaPrograma();
void nDefinirPastaPrograma(const QString &pasta);

// A folder as an INI or setting names it: "\" read as a folder separator (so
// folders written on Windows stay readable), a relative folder under the
// program's folder, the path cleaned. Empty stays empty.
QString nResolverPasta(const QString &valor);

// The program's version information by key: "ProductName" is "Korvane";
// unknown keys give an empty text.
QString PegarVersionInfo(const QString &chave);
// The product's INI file in the program's folder ("Korvane.ini").
QString nArquivoIniProduto();
