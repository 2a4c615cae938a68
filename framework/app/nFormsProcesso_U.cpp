// Opening processes from the menu: the class-opening hook of the runner
// (nAbrirClasse) gets a link for the classes whose PegarTipoObjeto is
// ntoProcesso; other classes go on to the hook that was installed before.
// Parameters linked to a consultation pick their value in it.
#include "nDMPowerParam_U.h"
#include "nExcecoes_U.h"
#include "nExecutarProjeto_U.h"
#include "nFrmConsulta_U.h"
#include "nFrmDlgScrollBox_U.h"
#include "nFrmPowerParam_U.h"
#include "nRegistro_U.h"
#include "nCriarDM_U.h"

namespace {

TnAbrirClasse &AnteriorProcesso() {
  static TnAbrirClasse anterior;
  return anterior;
}

QWidget *AbrirClasseProcesso(const QString &nomeClasse, TnAction *acao) {
  const TnClasseRegistrada *classe = nFindClass(nomeClasse);
  const bool processo = classe && classe->Criar && classe->PegarTipoObjeto &&
                        classe->PegarTipoObjeto() == ntoProcesso;
  if (!processo) {
    return AnteriorProcesso() ? AnteriorProcesso()(nomeClasse, acao) : nAbrirClassePadrao(nomeClasse, acao);
  }
  TnPtrDM<TnDMPowerParam> power = nComoDM<TnDMPowerParam>(CriarDM(nomeClasse, acao, QString()));
  if (!power) {
    return AnteriorProcesso() ? AnteriorProcesso()(nomeClasse, acao) : nAbrirClassePadrao(nomeClasse, acao);
  }
  if (power->NomeClasse().isEmpty())
    power->DefinirCriacao(nomeClasse, acao, QString());
  power->Inicializar();
  TnFrmPowerParam *form = nCriarFormProcesso(power.get());
  nVincularFormDM(form, std::move(power));
  return form;
}

// The consultation's picker for a linked parameter; a multiple selection
// adds the chosen code to the codes already typed.
bool EscolherConsulta(QWidget *pai, const QString &classe, const QString &campo, bool multipla, QString &valor) {
  const QVariantList escolha = nEscolherNaConsulta(classe, campo, pai);
  if (escolha.isEmpty() || !escolha.first().isValid())
    return false;
  const QString codigo = escolha.first().toString();
  const QString atual = valor.trimmed();
  valor = multipla && !atual.isEmpty() ? atual + QLatin1Char(';') + codigo : codigo;
  return true;
}

// Installed when the library loads, after the runner's default hook (its
// unit comes first in the library).
struct TnInstalarProcesso {
  TnInstalarProcesso() {
    AnteriorProcesso() = nAbrirClasse();
    nAbrirClasse() = AbrirClasseProcesso;
    if (!nGanchoEscolherConsulta())
      nGanchoEscolherConsulta() = EscolherConsulta;
  }
} GInstalarProcesso;

} // namespace
