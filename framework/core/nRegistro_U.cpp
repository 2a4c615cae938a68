/*
 * Keeps the program's list of registered classes in registration order and owns each entry.
 * nRegisterClass stores its own copy of an entry: it copies the texts, replaces empty operations
 * with defaults and ties ExecucaoExclusiva to VezExecucao. nUnRegisterClass erases the entry and
 * then tells the removal listeners. Form operations go through the hooks in TnGanchosForm, and
 * per-module rights hooks sit in an array indexed by module ordinal. TnUnidade counts
 * initializations, and TnRegistroUnidade uses it to register its classes and later unregister only
 * those it registered.
 */
#include "nRegistro_U.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "nExcecoes_U.h"

namespace {

// Function-local static, so the list exists whenever a static object of another unit first
// registers.
std::vector<std::unique_ptr<TnClasseRegistrada>> &Registro() {
  static std::vector<std::unique_ptr<TnClasseRegistrada>> registro;
  return registro;
}

std::vector<std::unique_ptr<TnClasseRegistrada>>::iterator Localizar(const QString &nome) {
  auto &r = Registro();
  return std::find_if(r.begin(), r.end(), [&](const std::unique_ptr<TnClasseRegistrada> &c) {
    return c->Nome.compare(nome, Qt::CaseInsensitive) == 0;
  });
}

// The registry keeps its own copy of the text: a literal of a module library
// must not be referenced after the library is unloaded.
QString Copia(const QString &texto) { return QString(texto.constData(), texto.size()); }

} // namespace

// A duplicate name is refused and the class registered first stays.
bool nRegisterClass(const TnClasseRegistrada &classe) {
  if (classe.Nome.isEmpty() || Localizar(classe.Nome) != Registro().end())
    return false;
  auto c = std::make_unique<TnClasseRegistrada>(classe);
  c->Nome = Copia(classe.Nome);
  if (!c->PegarVerificaSelecao)
    c->PegarVerificaSelecao = [] { return QString(); };
  if (!c->GerarPrincAction) {
    // The entries' texts become the registry's own copies, like the name.
    for (TnMenuEntrada &e : c->EntradasMenu)
      for (QString *texto : {&e.Caption, &e.Categoria, &e.Hint, &e.CategoriaForm})
        if (!texto->isNull())
          *texto = Copia(*texto);
    // The entry's own values, not the entry: a copy of a registered class
    // registered again (after it was taken out) must not reach the entry
    // that was freed.
    c->GerarPrincAction = [nome = c->Nome, entradas = c->EntradasMenu, verifica = c->PegarVerificaSelecao](
                              TnActionList *lista, const TnOnExecute &handler, const TnPerModulos &modulos) {
      // verifica() runs on each build of the menu, not once at registration.
      nCriarActionsMenu(lista, handler, modulos, nome, entradas, verifica());
    };
  }
  if (!c->PegarTipoObjeto)
    c->PegarTipoObjeto = [] { return ntoDesconhecido; };
  if (!c->PodeExecutarEmJob)
    c->PodeExecutarEmJob = [] { return true; };
  if (!c->EscritaProcesso)
    c->EscritaProcesso = [] { return TnEscritaProcesso::NaoDeclarada; };
  // Example: ExecucaoExclusiva returning true with EscritaProcesso NaoDeclarada gives the class
  // name as the turn; neither gives an empty turn.
  if (!c->VezExecucao) {
    // The class's own turn: for a bulk writer, or one that only says it runs
    // alone.
    const std::function<bool()> exclusiva = c->ExecucaoExclusiva;
    const std::function<TnEscritaProcesso()> escrita = c->EscritaProcesso;
    const QString nome = c->Nome;
    c->VezExecucao = [exclusiva, escrita, nome] {
      return (exclusiva && exclusiva()) || escrita() == TnEscritaProcesso::EmLote ? nome : QString();
    };
  }
  {
    // ExecucaoExclusiva is replaced only after VezExecucao is settled, because the default turn
    // captured the old one at 704. Replacing it earlier would make each call the other endlessly.
    const std::function<QString()> vez = c->VezExecucao;
    c->ExecucaoExclusiva = [vez] { return !vez().isEmpty(); };
  }
  Registro().push_back(std::move(c));
  return true;
}

namespace {
// Set when the listeners are destroyed at exit: units that unregister their
// classes later (their objects were made first) then tell nobody, since the
// listeners and what they hold are gone.
bool GOuvintesEncerrados = false;

struct TnOuvintesRemocao {
  std::vector<std::function<void(const QString &)>> Lista;
  // Runs when the function-local static is destroyed at exit.
  ~TnOuvintesRemocao() { GOuvintesEncerrados = true; }
};

TnOuvintesRemocao &OuvintesRemocao() {
  static TnOuvintesRemocao ouvintes;
  return ouvintes;
}
} // namespace

void nAoRemoverClasse(std::function<void(const QString &nome)> ouvinte) {
  if (ouvinte && !GOuvintesEncerrados)
    OuvintesRemocao().Lista.push_back(std::move(ouvinte));
}

bool nUnRegisterClass(const QString &nome) {
  auto it = Localizar(nome);
  if (it == Registro().end())
    return false;
  // Copied before erase, which destroys the entry and its name.
  const QString removida = (*it)->Nome;
  Registro().erase(it);
  if (!GOuvintesEncerrados)
    for (const auto &ouvinte : OuvintesRemocao().Lista)
      ouvinte(removida);
  return true;
}

// The entries are owned through unique_ptr, so these pointers survive growth of the vector.
QList<const TnClasseRegistrada *> nClassList() {
  QList<const TnClasseRegistrada *> lista;
  lista.reserve(static_cast<qsizetype>(Registro().size()));
  for (const auto &c : Registro())
    lista.append(c.get());
  return lista;
}

const TnClasseRegistrada *nFindClass(const QString &nome) {
  auto it = Localizar(nome);
  return it == Registro().end() ? nullptr : it->get();
}

TnGanchosForm &nGanchosForm() {
  static TnGanchosForm ganchos;
  return ganchos;
}

namespace {
[[noreturn]] void SemFormularios(const QString &classe) {
  throw EnErro(QStringLiteral("Não há formulários disponíveis para abrir a classe %1.").arg(classe));
}
} // namespace

QWidget *CriarForm(const QString &classe, TnAction *acao, const QString &texto) {
  const auto &gancho = nGanchosForm().CriarForm;
  // CriarForm, ShowForm and CriarDetalhe raise EnErro without a hook; AtualizarDM below does
  // nothing instead.
  if (!gancho)
    SemFormularios(classe);
  return gancho(classe, acao, texto);
}

QWidget *ShowForm(const QString &classe, TnAction *acao, int estilo, const QString &texto) {
  const auto &gancho = nGanchosForm().ShowForm;
  if (!gancho)
    SemFormularios(classe);
  return gancho(classe, acao, estilo, texto);
}

QWidget *CriarDetalhe(const QString &classe, const QString &camposMestre, QWidget *formMestre,
                      const QString &texto, QWidget *pai, bool opcao) {
  const auto &gancho = nGanchosForm().CriarDetalhe;
  if (!gancho)
    SemFormularios(classe);
  return gancho(classe, camposMestre, formMestre, texto, pai, opcao);
}

void AtualizarDM(const QString &classe, const QString &texto, int numero) {
  const auto &gancho = nGanchosForm().AtualizarDM;
  if (gancho)
    gancho(classe, texto, numero);
}

std::array<TnGerarActionMod, nQtdePerModulo> &FOnGerarPrincActionMods() {
  static std::array<TnGerarActionMod, nQtdePerModulo> ganchos;
  return ganchos;
}

void GerarDireitosModulo(TnPerModulo modulo, TnActionList *lista) {
  // An ordinal outside the enumeration is ignored rather than indexing past the array.
  if (modulo < FnPerModuloLow || modulo > FnPerModuloHigh)
    return;
  const TnGerarActionMod &gancho = FOnGerarPrincActionMods()[static_cast<std::size_t>(modulo)];
  if (gancho)
    gancho(lista);
}

TnUnidade::TnUnidade(std::function<void()> inicializar, std::function<void()> finalizar)
    : FInicializar(std::move(inicializar)), FFinalizar(std::move(finalizar)) {
  Inicializar();
}

TnUnidade::~TnUnidade() {
  // Finalizes once however many Inicializar calls remain.
  if (FContador > 0) {
    FContador = 0;
    if (FFinalizar)
      FFinalizar();
  }
}

void TnUnidade::Inicializar() {
  // Example: the first call takes the count from 0 to 1 and runs inicializar; the second takes it
  // from 1 to 2 and runs nothing.
  if (FContador++ == 0 && FInicializar)
    FInicializar();
}

void TnUnidade::Finalizar() {
  // A Finalizar at zero is ignored, so the count never goes negative.
  if (FContador == 0)
    return;
  if (--FContador == 0 && FFinalizar)
    FFinalizar();
}

// FClasses and FRegistradas are declared before FUnidade. They therefore exist when FUnidade's
// constructor runs the registration, and they outlive its destructor's unregistration.
TnRegistroUnidade::TnRegistroUnidade(std::initializer_list<TnClasseRegistrada> classes)
    : FClasses(classes),
      FUnidade(
          [this] {
            for (const TnClasseRegistrada &c : std::as_const(FClasses))
              if (nRegisterClass(c))
                FRegistradas.append(c.Nome);
          },
          [this] {
            for (const QString &nome : std::as_const(FRegistradas))
              nUnRegisterClass(nome);
            FRegistradas.clear();
          }) {}

TnRegistroUnidade::~TnRegistroUnidade() = default;
