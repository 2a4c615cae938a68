#include "nKivPkPbCfgComum_U.h"
#include "nAction_U.h"
#include "nDMClientDataSet_U.h"
#include "nFieldDefinicao_U.h"
#include "nExcecoes_U.h"
#include "nField_U.h"
#include "nMensagens_U.h"
#include "nRegistro_U.h"
#include <QStringList>

void nKivCriarActions(TnActionList *lista, const TnOnExecute &handler, const TnPerModulos &modulos,
                      const QString &classe, std::initializer_list<TnKivMenuCfg> menus) {
  const TnClasseRegistrada *registrada = nFindClass(classe);
  const QString verificaSelecao =
      registrada && registrada->PegarVerificaSelecao ? registrada->PegarVerificaSelecao() : QString();
  for (const TnKivMenuCfg &m : menus) {
    if (!modulos.contains(m.Modulo))
      continue;
    TnAction *acao = nCriarPrincAction(lista, handler, m.Modulo, classe,
                                       {.Caption = m.Caption,
                                        .Categoria = m.Categoria,
                                        .Indice = m.Ordem,
                                        .ShortCut = m.ShortCut,
                                        .Imagem = m.Imagem,
                                        .VerificaSelecao = verificaSelecao,
                                        .CriarMenu = m.CriarMenu});
    if (m.CriarHTTP)
      acao->SetCriarHTTP(*m.CriarHTTP);
    if (m.ControlaDireito)
      acao->SetControlaDireito(*m.ControlaDireito);
  }
}

namespace {
struct TnSubdivisao {
  int Codigo;
  TnPerModulo Modulo;
  const char *Nome;        // caption in the counting configuration
  const char *NomeServico; // caption in the office-service list; null: not listed
};

// Blocks of 20 codes per module: 1-19, 20-39, 40-59, 60-79, 80-99, 100-119,
// 120-139.
const TnSubdivisao Subdivisoes[] = {
    {1, npmnBux, "Lançamentos", "Lançamentos"},
    {20, npmnWuk, "Lançamentos", "Lançamentos"},
    {21, npmnWuk, "Baixas", "Baixas"},
    {40, npmnQax, "Entradas", "Entradas"},
    {41, npmnQax, "Saídas", "Saídas"},
    {42, npmnQax, "Serviços Prestados", "Serviços Prestados"},
    {43, npmnQax, "Serviços Tomados", "Serviços Tomados"},
    {44, npmnQax, "Apurações", "Apurações"},
    {45, npmnQax, "Detalhamento de Produtos (por NF)", "Detalhamento de Produtos (por NF)"},
    {46, npmnQax, "Detalhamento de Produtos (por item)", "Detalhamento de Produtos (por item)"},
    {47, npmnQax, "Cupons Fiscais", "Cupons Fiscais"},
    {48, npmnQax, "Conhecimentos de Transporte", "Conhecimentos de Transporte"},
    {49, npmnQax, "Documentos Cancelados", nullptr},
    {60, npmnVuq, "Ativos", "Ativos"},
    {61, npmnVuq, "Processadas", "Folhas Processadas"},
    {62, npmnVuq, "Admissões", "Admissões"},
    {63, npmnVuq, "Rescisões", "Rescisões"},
    {64, npmnVuq, "Férias", "Férias"},
    {65, npmnVuq, "Afastamentos", "Afastamentos"},
    {66, npmnVuq, "Adiantamentos", nullptr},
    {67, npmnVuq, "Processadas Complementar", nullptr},
    {68, npmnVuq, "Décimo Terceiro", nullptr},
    {69, npmnVuq, "Autônomos", nullptr},
    {80, npmnXoj, "Bens", "Bens"},
    {100, npmnKJU, "Lançamentos", "Lançamentos"},
    {101, npmnKJU, "Conciliações", "Conciliações"},
    {102, npmnKJU, "Importações", "Importações"},
    {120, npmnYod, "Protocolo", "Protocolo"},
    {121, npmnYod, "Protocolo Itens", "Protocolo Itens"},
    {122, npmnYod, "Documentos", "Documentos Protocolados"},
};

QString lista(bool servico) {
  QStringList itens;
  for (const TnSubdivisao &s : Subdivisoes) {
    const char *nome = servico ? s.NomeServico : s.Nome;
    if (!nome)
      continue;
    itens << STR_nPerModulo(s.Modulo) + QStringLiteral(" - ") + QString::fromUtf8(nome) + QLatin1Char('=') +
                 QString::number(s.Codigo);
  }
  return itens.join(QLatin1Char(';'));
}
} // namespace

QString nKivListaSubdivisoes() { return lista(false); }
QString nKivListaSubdivisoesServico() { return lista(true); }

QString nKivListaModulos() {
  QStringList itens;
  for (int i = FnPerModuloLow; i <= FnPerModuloHigh; ++i) {
    // Only the family's named modules; the numbered placeholders are not in use.
    if (nNomePerModulo(i).startsWith(QLatin1String("npmnModulo")))
      continue;
    itens << STR_nPerModulo(i) + QLatin1Char('=') + QString::number(i + 1);
  }
  return itens.join(QLatin1Char(';'));
}

void nKivChecarSelecaoCabe(TnField *campo) {
  const int tamanho = static_cast<int>(campo->AsString().size());
  if (campo->Size() > 0 && tamanho > campo->Size())
    throw EnField(campo, nMsg(QStringLiteral("nKivSSelecaoNaoCabe")),
                  {campo->DisplayLabel(), tamanho, campo->Size()});
}


void nKivCorrigirDisplayLabel(TnDMClientDataSet *dm, TnField *campo) {
  QString label = campo->Definicao().Label;
  if (label.isEmpty())
    label = campo->FieldName().left(1) + campo->FieldName().mid(1).toLower();
  campo->Definicao().Label = label;
  campo->SetDisplayLabel(label);
  dm->EdCaptionField(campo, label);
}

void nKivActionsCfgApontDetalhe(TnActionList *lista, const TnOnExecute &handler, const TnPerModulos &modulos,
                                const QString &classe, const QString &caption, bool consulta) {
  TnKivMenuCfg kiv{npmnKiv, QStringLiteral("10 Configurações"), caption, std::nullopt};
  kiv.CriarMenu = false;
  kiv.ControlaDireito = false;
  TnKivMenuCfg wix = kiv;
  wix.Modulo = npmnWix;
  TnKivMenuCfg qev{npmnQev, QStringLiteral("10 Configurações\\40 Kiveral"), caption, 20};
  qev.CriarMenu = false;
  qev.ControlaDireito = false;
  if (consulta)
    nKivCriarActions(lista, handler, modulos, classe, {kiv, wix, qev});
  else
    nKivCriarActions(lista, handler, modulos, classe, {kiv, qev});
}

void nKivMenusCfgApontDetalhe(TnDefAdic &def, const QString &caption, bool consulta) {
  TnDefAdicMenu kiv;
  kiv.Caption = caption;
  kiv.Categoria = QStringLiteral("10 Configurações");
  kiv.Modulo = consulta ? QStringLiteral("nKiv;nWix") : QStringLiteral("nKiv");
  kiv.CriarMenu = false;
  kiv.ControlaDireito = false;
  TnDefAdicMenu qev;
  qev.Caption = caption;
  qev.Categoria = QStringLiteral("10 Configurações\\40 Kiveral");
  qev.Indice = 20;
  qev.Modulo = QStringLiteral("nQev");
  qev.CriarMenu = false;
  qev.ControlaDireito = false;
  def.Menus = {kiv, qev};
}
