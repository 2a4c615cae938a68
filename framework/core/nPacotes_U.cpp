/*
 * Keeps one process-wide table of loaded module libraries, keyed by handle, with each library's
 * name and its count of openings. nAbrirPacote checks the name and asks the optional permission
 * callback. It then either reuses a library already loaded under that name, raising its count, or
 * loads it from the program's folder under a new handle. nLiberarPacote lowers the count and
 * unloads the library at zero. Every failure stores its message in UltimoErro and yields handle 0.
 * AbrirPacotes and LiberarPacotes apply these calls to the configured name list.
 */
#include "nPacotes_U.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QRegularExpression>
#include <map>
#include <memory>

namespace {

struct TnPacoteCarregado {
  QString Nome;
  std::unique_ptr<QLibrary> Biblioteca;
  int Contador = 0;
};

struct TnEstadoPacotes {
  QStringList Nomes;
  TnPodeAbrirPacote PodeAbrir;
  std::map<TnHandlePacote, TnPacoteCarregado> Carregados;
  // Handles start at 1 and only grow, so 0 stays free to mean failure and a released handle is
  // never handed out again.
  TnHandlePacote ProximoHandle = 1;
  QString UltimoErro;
};

TnEstadoPacotes &Estado() {
  static TnEstadoPacotes estado;
  return estado;
}

// Linear scan with a case-insensitive comparison, so "Kiv" and "KIV" find the same entry and share
// one count.
TnPacoteCarregado *PorNome(const QString &nome, TnHandlePacote *handle = nullptr) {
  for (auto &[h, p] : Estado().Carregados)
    if (p.Nome.compare(nome, Qt::CaseInsensitive) == 0) {
      if (handle)
        *handle = h;
      return &p;
    }
  return nullptr;
}

bool NomeValido(const QString &nome) {
  // Without separators or dots a name cannot point outside the program's folder, and an empty name
  // fails the "+".
  static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9_]+$"));
  return re.match(nome).hasMatch();
}

TnHandlePacote Falha(const QString &mensagem) {
  Estado().UltimoErro = mensagem;
  qWarning("%s", qUtf8Printable(mensagem));
  return 0;
}

} // namespace

void nDefinirPacotes(const QStringList &nomes) { Estado().Nomes = nomes; }

QStringList nPacotes() { return Estado().Nomes; }

void nDefinirPodeAbrirPacote(TnPodeAbrirPacote pergunta) { Estado().PodeAbrir = std::move(pergunta); }

TnHandlePacote nAbrirPacote(const QString &nome) {
  TnEstadoPacotes &estado = Estado();
  if (!NomeValido(nome))
    return Falha(QStringLiteral("Nome de pacote inválido: \"%1\".").arg(nome));
  // The permission is asked on every opening, also for a library already loaded; with no callback
  // set, any valid name passes.
  if (estado.PodeAbrir && !estado.PodeAbrir(nome))
    return Falha(QStringLiteral("O pacote %1 não foi liberado para abertura.").arg(nome));

  TnHandlePacote handle = 0;
  // Reuse returns the existing handle, so two openings of one library give the same handle and
  // need two releases before it unloads.
  if (TnPacoteCarregado *p = PorNome(nome, &handle)) {
    ++p->Contador;
    return handle;
  }
  // Only the program's folder: never the system's search path.
  const QString pasta = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
  if (pasta.isEmpty())
    return Falha(QStringLiteral("Não foi possível abrir o pacote %1: pasta do programa desconhecida.").arg(nome));
  const QString caminho = QDir(pasta).filePath(nome);
  auto biblioteca = std::make_unique<QLibrary>(caminho);
  if (!biblioteca->load())
    return Falha(QStringLiteral("Não foi possível abrir o pacote %1: %2").arg(nome, biblioteca->errorString()));
  // The handle is taken only after a successful load, so failures consume no numbers.
  handle = estado.ProximoHandle++;
  estado.Carregados.emplace(handle, TnPacoteCarregado{nome, std::move(biblioteca), 1});
  return handle;
}

bool nLiberarPacote(TnHandlePacote handle) {
  auto &carregados = Estado().Carregados;
  auto it = carregados.find(handle);
  if (it == carregados.end())
    return false;
  if (--it->second.Contador > 0)
    return true;
  // Remove the entry first: unloading runs the library's finalizations.
  std::unique_ptr<QLibrary> biblioteca = std::move(it->second.Biblioteca);
  const QString nome = it->second.Nome;
  carregados.erase(it);
  if (!biblioteca->unload())
    qWarning("Pacote %s: %s", qUtf8Printable(nome), qUtf8Printable(biblioteca->errorString()));
  return true;
}

bool nPacoteCarregado(const QString &nome) { return PorNome(nome) != nullptr; }

QString nUltimoErroPacote() { return Estado().UltimoErro; }

int AbrirPacotes(QList<TnPacoteAberto> &lista) {
  int abertos = 0;
  // Iterates over a copy, so a call to nDefinirPacotes during an opening cannot change this loop.
  const QStringList nomes = Estado().Nomes;
  for (const QString &nome : nomes) {
    const TnHandlePacote handle = nAbrirPacote(nome);
    // Failed names are skipped; nUltimoErroPacote keeps only the last failure's reason.
    if (handle == 0)
      continue;
    lista.append(TnPacoteAberto{nome, handle});
    ++abertos;
  }
  return abertos;
}

void LiberarPacotes(QList<TnPacoteAberto> &lista) {
  for (const TnPacoteAberto &p : std::as_const(lista))
    nLiberarPacote(p.Handle);
  lista.clear();
}
