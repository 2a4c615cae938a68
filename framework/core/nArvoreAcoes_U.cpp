/*
 * Builds the rights tree from an action list. Each action's Category path gives a module root,
 * folders created on demand by Pasta, and a leaf with its data. Modules are looked up by
 * lower-case text in FModulos, and folders by parent and lower-case text in FPastas, which is only
 * used while Construir runs. After building, the roots are ordered by module ordinal and each
 * child list by AntesNaArvore; Nos, Encontrar and SetarValores then walk and edit the result.
 */
#include "nArvoreAcoes_U.h"
#include "nAction_U.h"
#include "nModulo_U.h"
#include <QStringList>
#include <algorithm>

int TIPO_OBJETO_TO_TIPO_CTRL[7] = {4, 4, 4, 4, nTagDoisValores, 4, 4};

namespace {
// "20 Movimentos" → order 20, text "Movimentos"; a level without the order
// keeps its text and order -1.
void SepararNivel(QStringView nivel, int &ordem, QStringView &texto) {
  const QStringView n = nivel.trimmed();
  // Only two digits followed by a blank count as an order: "20 Movimentos" gives 20, while "5
  // Custos" or "2024" keep their whole text with order -1.
  if (n.size() > 3 && n[0].isDigit() && n[1].isDigit() && n[2] == QLatin1Char(' ')) {
    ordem = n.left(2).toInt();
    texto = n.mid(3).trimmed();
  } else {
    ordem = -1;
    texto = n;
  }
}

bool AntesNaArvore(const std::unique_ptr<TnNoArvore> &a, const std::unique_ptr<TnNoArvore> &b) {
  // Folders, which have no data, sort before objects.
  const bool pastaA = !a->Dados(), pastaB = !b->Dados();
  if (pastaA != pastaB)
    return pastaA;
  if (!pastaA)
    return false; // objects keep the list's order
  // A folder without an order comes after the numbered ones.
  const int ordemA = a->Ordem() < 0 ? 100 : a->Ordem(), ordemB = b->Ordem() < 0 ? 100 : b->Ordem();
  if (ordemA != ordemB)
    return ordemA < ordemB;
  return a->Texto().compare(b->Texto(), Qt::CaseInsensitive) < 0;
}

void Ordenar(std::vector<std::unique_ptr<TnNoArvore>> &nos) {
  // Most lists are in order already (no buffer for the sort then).
  if (!std::is_sorted(nos.begin(), nos.end(), AntesNaArvore))
    std::stable_sort(nos.begin(), nos.end(), AntesNaArvore);
}
} // namespace

void TnArvoreAcoes::Limpar() {
  FRaizes.clear();
  FModulos.clear();
  FPastas.clear();
}

TnNoArvore *TnArvoreAcoes::Pasta(TnNoArvore *pai, QStringView nivel) {
  int ordem;
  QStringView texto;
  SepararNivel(nivel, ordem, texto);
  // An empty level, as between two doubled separators, adds no folder; what follows it goes under
  // the parent.
  if (texto.isEmpty())
    return pai;
  // The key includes the parent, so the same text under two folders gives two nodes, while
  // "movimentos" and "Movimentos" under one parent share a node that keeps the first one's text
  // and order.
  std::pair<const TnNoArvore *, QString> chave{pai, texto.toString().toLower()};
  if (TnNoArvore *no = FPastas.value(chave))
    return no;
  auto novo = std::make_unique<TnNoArvore>();
  novo->FTexto = texto.toString();
  novo->FOrdem = ordem;
  novo->FPai = pai;
  TnNoArvore *p = novo.get();
  FPastas.insert(std::move(chave), p);
  pai->FFilhos.push_back(std::move(novo));
  return p;
}

void TnArvoreAcoes::Construir(const TnActionList *lista) {
  Limpar();
  if (!lista)
    return;
  for (TnAction *acao : *lista) {
    const QString categoria = acao->Category();
    // The levels of the path, read in place.
    const QStringView caminho(categoria);
    qsizetype fim = caminho.indexOf(QLatin1Char('\\'));
    const QStringView primeiro = caminho.left(fim < 0 ? caminho.size() : fim).trimmed();
    // An action whose category is empty or starts with a separator is left out of the tree.
    if (primeiro.isEmpty())
      continue;
    const QString modulo = primeiro.toString();
    const QString chaveModulo = modulo.toLower();
    TnNoArvore *no = FModulos.value(chaveModulo);
    if (!no) {
      auto raiz = std::make_unique<TnNoArvore>();
      raiz->FTexto = modulo;
      const int ordinal = STR_nPerModuloToEnum(modulo);
      // A text for which STR_nPerModuloToEnum gives a negative ordinal is ordered after every
      // known module.
      raiz->FOrdem = ordinal < 0 ? nQtdePerModulo : ordinal;
      no = raiz.get();
      FModulos.insert(chaveModulo, no);
      FRaizes.push_back(std::move(raiz));
    }
    // For "Kiv\20 Movimentos\50 Custos", fim starts at 3; the loop then reads "20 Movimentos" and
    // finally "50 Custos", taking the rest of the text once no separator is left.
    while (fim >= 0) {
      const qsizetype inicio = fim + 1;
      fim = caminho.indexOf(QLatin1Char('\\'), inicio);
      no = Pasta(no, caminho.mid(inicio, fim < 0 ? caminho.size() - inicio : fim - inicio));
    }
    auto folha = std::make_unique<TnNoArvore>();
    folha->FTexto = acao->Caption();
    folha->FPai = no;
    if (acao->Tag() == nTagDoisValores)
      folha->FDados = std::make_unique<TnDadosDirWordDuplo>(acao);
    else
      folha->FDados = std::make_unique<TnDadosDir>(acao);
    no->FFilhos.push_back(std::move(folha));
  }
  // The folder table serves the building only.
  FPastas.clear();
  // The stable sort keeps the roots of equal order (the unknown modules) in the order they were
  // first seen.
  std::stable_sort(FRaizes.begin(), FRaizes.end(),
                   [](const auto &a, const auto &b) { return a->Ordem() < b->Ordem(); });
  for (TnNoArvore *no : Nos())
    if (no->FFilhos.size() > 1)
      Ordenar(no->FFilhos);
}

std::vector<TnNoArvore *> TnArvoreAcoes::Nos() const {
  std::vector<TnNoArvore *> nos;
  std::vector<TnNoArvore *> pilha;
  // Roots, and later children, are pushed in reverse so that the first one is popped first, giving
  // pre-order.
  for (auto it = FRaizes.rbegin(); it != FRaizes.rend(); ++it)
    pilha.push_back(it->get());
  while (!pilha.empty()) {
    TnNoArvore *no = pilha.back();
    pilha.pop_back();
    nos.push_back(no);
    for (int i = no->Count() - 1; i >= 0; --i)
      pilha.push_back(no->Filho(i));
  }
  return nos;
}

TnNoArvore *TnArvoreAcoes::Encontrar(const QStringList &caminho) const {
  if (caminho.isEmpty())
    return nullptr;
  // The module is matched without regard to case, but folders and leaves by exact text, with the
  // first match winning.
  TnNoArvore *no = FModulos.value(caminho.first().toLower());
  for (int i = 1; no && i < caminho.size(); ++i) {
    TnNoArvore *achado = nullptr;
    for (int j = 0; j < no->Count() && !achado; ++j)
      if (no->Filho(j)->Texto() == caminho[i])
        achado = no->Filho(j);
    no = achado;
  }
  return no;
}

void TnArvoreAcoes::SetarValores(TnNoArvore *no, int atividade, int tipoForm) {
  if (!no || !no->Dados())
    return;
  no->Dados()->SetAtividade(atividade);
  no->Dados()->SetTipoForm(tipoForm);
}
