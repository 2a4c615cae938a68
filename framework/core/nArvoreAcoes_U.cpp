#include "nArvoreAcoes_U.h"
#include "nAction_U.h"
#include "nModulo_U.h"
#include <QStringList>
#include <algorithm>

int TIPO_OBJETO_TO_TIPO_CTRL[7] = {4, 4, 4, 4, nTagDoisValores, 4, 4};

namespace {
// "20 Movimentos" → order 20, text "Movimentos"; a level without the order
// keeps its text and order -1.
void SepararNivel(const QString &nivel, int &ordem, QString &texto) {
  const QString n = nivel.trimmed();
  if (n.size() > 3 && n[0].isDigit() && n[1].isDigit() && n[2] == QLatin1Char(' ')) {
    ordem = n.left(2).toInt();
    texto = n.mid(3).trimmed();
  } else {
    ordem = -1;
    texto = n;
  }
}

void Ordenar(std::vector<std::unique_ptr<TnNoArvore>> &nos) {
  std::stable_sort(nos.begin(), nos.end(), [](const auto &a, const auto &b) {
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
  });
}
} // namespace

void TnArvoreAcoes::Limpar() {
  FRaizes.clear();
  FModulos.clear();
}

TnNoArvore *TnArvoreAcoes::Pasta(TnNoArvore *pai, const QString &nivel) {
  int ordem;
  QString texto;
  SepararNivel(nivel, ordem, texto);
  if (texto.isEmpty())
    return pai;
  const QString chave = texto.toLower();
  if (TnNoArvore *no = pai->FPastas.value(chave))
    return no;
  auto novo = std::make_unique<TnNoArvore>();
  novo->FTexto = texto;
  novo->FOrdem = ordem;
  novo->FPai = pai;
  TnNoArvore *p = novo.get();
  pai->FPastas.insert(chave, p);
  pai->FFilhos.push_back(std::move(novo));
  return p;
}

void TnArvoreAcoes::Construir(const TnActionList *lista) {
  Limpar();
  if (!lista)
    return;
  for (TnAction *acao : *lista) {
    const QStringList niveis = acao->Category().split(QLatin1Char('\\'));
    const QString modulo = niveis.value(0).trimmed();
    if (modulo.isEmpty())
      continue;
    TnNoArvore *no = FModulos.value(modulo.toLower());
    if (!no) {
      auto raiz = std::make_unique<TnNoArvore>();
      raiz->FTexto = modulo;
      const int ordinal = STR_nPerModuloToEnum(modulo);
      raiz->FOrdem = ordinal < 0 ? nQtdePerModulo : ordinal;
      no = raiz.get();
      FModulos.insert(modulo.toLower(), no);
      FRaizes.push_back(std::move(raiz));
    }
    for (int i = 1; i < niveis.size(); ++i)
      no = Pasta(no, niveis[i]);
    auto folha = std::make_unique<TnNoArvore>();
    folha->FTexto = acao->Caption();
    folha->FPai = no;
    if (acao->Tag() == nTagDoisValores)
      folha->FDados = std::make_unique<TnDadosDirWordDuplo>(acao);
    else
      folha->FDados = std::make_unique<TnDadosDir>(acao);
    no->FFilhos.push_back(std::move(folha));
  }
  std::stable_sort(FRaizes.begin(), FRaizes.end(),
                   [](const auto &a, const auto &b) { return a->Ordem() < b->Ordem(); });
  for (TnNoArvore *no : Nos())
    if (no->FFilhos.size() > 1)
      Ordenar(no->FFilhos);
}

std::vector<TnNoArvore *> TnArvoreAcoes::Nos() const {
  std::vector<TnNoArvore *> nos;
  std::vector<TnNoArvore *> pilha;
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
