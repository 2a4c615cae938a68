/*
 * Keeps a case-insensitive registry of service class names and, on start, creates one data module
 * per name with CriarDM, holding each in a list of active services until it is unregistered or all
 * are stopped. Services must be registered before nIniciarServicos, which skips any already
 * running, so calling it again only starts the new ones. The active modules are also queried for a
 * time-recording service. The second part finds a class's main action, making an on-demand action
 * list when neither the time manager nor the main menu has one.
 */
#include "nServicos_U.h"

#include <QCoreApplication>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <algorithm>
#include <memory>
#include <vector>

#include "nAction_U.h"
#include "nDM_U.h"
#include "nDialogos_U.h"
#include "nExcecoes_U.h"
#include "nFrmMenuKorvane_U.h"
#include "nGerenteTempo_U.h"
#include "nModulo_U.h"
#include "nRegistro_U.h"

namespace {

// The registry keeps its own copy of a name: a literal of a module library
// must not be referenced after the library is unloaded.
QString Copia(const QString &texto) { return QString(texto.constData(), texto.size()); }

// Keeps registration order, which is the order services start in.
QStringList &Servicos() {
  static QStringList nomes;
  return nomes;
}

// DM owns the module: resetting it destroys the service.
struct TnServicoAtivo {
  QString Classe;
  TnPtrDM<> DM;
};
std::vector<TnServicoAtivo> &Ativos() {
  static std::vector<TnServicoAtivo> ativos;
  return ativos;
}

// EnErro carries its own message; any other exception gives what() decoded as UTF-8.
QString Mensagem(const std::exception &e) {
  const auto *erro = dynamic_cast<const EnErro *>(&e);
  return erro ? erro->Mensagem() : QString::fromUtf8(e.what());
}

// A failing destruction is reported in a message, not thrown, so stopping continues with the other
// services.
void Liberar(TnServicoAtivo &s) {
  try {
    s.DM.reset();
  } catch (const std::exception &e) {
    nShowMessage(QStringLiteral("O serviço %1 não foi encerrado corretamente.\n%2").arg(s.Classe, Mensagem(e)));
  }
}

} // namespace

bool nRegisterServico(const QString &classe) {
  // Blank names and names differing only in case are refused: "Backup" after "backup" returns
  // false.
  if (classe.trimmed().isEmpty() || Servicos().contains(classe, Qt::CaseInsensitive))
    return false;
  Servicos().append(Copia(classe));
  return true;
}

bool nUnRegisterServico(const QString &classe) {
  auto &nomes = Servicos();
  const auto nome = std::find_if(nomes.begin(), nomes.end(),
                                 [&](const QString &n) { return n.compare(classe, Qt::CaseInsensitive) == 0; });
  if (nome == nomes.end())
    return false;
  nomes.erase(nome);
  auto &ativos = Ativos();
  // The entry is moved out and erased before its release, so the list no longer holds it whatever
  // the release does.
  for (auto it = ativos.begin(); it != ativos.end(); ++it)
    if (it->Classe.compare(classe, Qt::CaseInsensitive) == 0) {
      TnServicoAtivo s = std::move(*it);
      ativos.erase(it);
      Liberar(s);
      break;
    }
  return true;
}

QStringList nServicosRegistrados() { return Servicos(); }

void nIniciarServicos() {
  // The loop runs over a copy, so a start that changes the registry does not disturb the
  // iteration.
  const QStringList nomes = Servicos();
  for (const QString &classe : nomes) {
    const bool ativo = std::any_of(Ativos().begin(), Ativos().end(), [&](const TnServicoAtivo &s) {
      return s.Classe.compare(classe, Qt::CaseInsensitive) == 0;
    });
    if (ativo)
      continue;
    try {
      // A failed start is skipped silently on EAbort, otherwise shown; either way the remaining
      // services still start.
      TnPtrDM<> dm = CriarDM(classe);
      if (!dm)
        throw EnErro(QStringLiteral("A classe %1 não está registrada como módulo de dados.").arg(classe));
      Ativos().push_back({classe, std::move(dm)});
    } catch (const EAbort &) {
    } catch (const std::exception &e) {
      nShowMessage(QStringLiteral("O serviço %1 não pôde ser iniciado.\n%2").arg(classe, Mensagem(e)));
    }
  }
}

void nEncerrarServicos() {
  auto &ativos = Ativos();
  // Stops in reverse order of start, last started first.
  while (!ativos.empty()) {
    TnServicoAtivo s = std::move(ativos.back());
    ativos.pop_back();
    Liberar(s);
  }
}

QList<TnDM *> nServicosAtivos() {
  QList<TnDM *> lista;
  for (const TnServicoAtivo &s : Ativos())
    lista.append(s.DM.get());
  return lista;
}

// The first active module implementing IRegTempoImpressao answers; without one, an object with an
// "Erro" key is returned.
QJsonObject nRegistrarTempos(QJsonArray &entradas) {
  for (const TnServicoAtivo &s : Ativos())
    if (auto *reg = dynamic_cast<IRegTempoImpressao *>(s.DM.get()))
      return reg->RegistrarTempos(entradas);
  return QJsonObject{{QStringLiteral("Erro"), QStringLiteral("Serviço de registro de tempo indisponível.")}};
}

// ---------------------------------------------------------------------------
// Main action of a class

namespace {

// Actions made on demand, one list per class (by the registry's name in
// lower case). The lists belong to the application, and go with their class.
QHash<QString, QPointer<TnActionList>> &ListasSobDemanda() {
  // Registered once, the first time the map is used: when a class is removed, its list is taken
  // out of the map and deleted.
  static QHash<QString, QPointer<TnActionList>> listas;
  static const bool ouvindo = [] {
    nAoRemoverClasse([](const QString &nome) { delete ListasSobDemanda().take(nome.toLower()).data(); });
    return true;
  }();
  Q_UNUSED(ouvindo);
  return listas;
}

TnActionList *ListaSobDemanda(const QString &classe) {
  const TnClasseRegistrada *c = nFindClass(classe);
  if (!c)
    return nullptr;
  const QString chave = c->Nome.toLower();
  auto &listas = ListasSobDemanda();
  if (TnActionList *lista = listas.value(chave))
    return lista;
  // Parented to the application; stored as a QPointer, so a list deleted elsewhere reads as null
  // and is made again.
  auto lista = std::make_unique<TnActionList>(QCoreApplication::instance());
  c->GerarPrincAction(lista.get(), TnOnExecute(), TnPerModulos{PegarModuloAtual()});
  listas.insert(chave, lista.get());
  return lista.release();
}

} // namespace

// The action is named "act" plus the class ("Clientes" gives "actClientes"), looked up in the time
// manager's list, else the main menu's, else an on-demand list.
TnAction *FindActionByClassName(const QString &classe) {
  if (classe.isEmpty())
    return nullptr;
  const QString nome = QStringLiteral("act") + classe;
  TnActionList *lista = nullptr;
  if (TnGerenteTempo *g = GetGerenteTempo())
    lista = g->ActionsModulos();
  if (!lista)
    if (TnFrmMenuKorvane *menu = nFrmMenuPrincipal())
      lista = menu->ActionList();
  if (!lista)
    lista = ListaSobDemanda(classe);
  return lista ? lista->FindAction(nome, PegarModuloAtual()) : nullptr;
}

// A module's own action wins over a lookup by its class name.
TnAction *nActionDoDM(TnDM *dm) {
  if (!dm)
    return nullptr;
  if (TnAction *acao = dm->Action())
    return acao;
  return FindActionByClassName(dm->NomeClasse());
}
