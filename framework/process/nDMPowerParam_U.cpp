/*
 * Implements the base of parameterised processes. The constructor creates the main parameter set,
 * and CriarPowerParam creates further sets; Ligar registers each one in FSets, so every set's
 * ParamChange and ParamExit reach the same two virtual handlers. Configurar, ChecarParametros and
 * AplicarDicionarios walk all sets in FSets.
 */
#include "nDMPowerParam_U.h"
#include "nFraListaMensagem_U.h"
#include "npqPowerParam_U.h"
#include <QWidget>

TnDMPowerParam::TnDMPowerParam(QObject *owner) : TnDMPower(owner), FnpqPowerParam(new TnpqPowerParam(this)) {
  FnpqPowerParam->setObjectName(QStringLiteral("npqPowerParam"));
  // The main set is registered first, so it heads FSets and is the first set configured and
  // checked.
  Ligar(FnpqPowerParam);
}

TnDMPowerParam::~TnDMPowerParam() = default;

void TnDMPowerParam::Ligar(TnpqPowerParam *set) {
  FSets.append(set);
  connect(set, &TnpqPowerParam::ParamChange, this,
          [this](TnpqParamItem *item) { npqPowerParamParamChange(item); });
  connect(set, &TnpqPowerParam::ParamExit, this,
          [this](TnpqParamItem *item, int tecla) { npqPowerParamParamExit(item, tecla); });
}

TnpqPowerParam *TnDMPowerParam::CriarPowerParam() {
  auto *set = new TnpqPowerParam(this);
  Ligar(set);
  return set;
}

QString TnDMPowerParam::GetFormClass() const { return QStringLiteral("TnFrmPowerParam"); }

void TnDMPowerParam::ValidarDado() { TnDMPower::ValidarDado(); }

void TnDMPowerParam::Executar() { TnDMPower::Executar(); }

void TnDMPowerParam::AntesConfigurar(QWidget *) {}

void TnDMPowerParam::DepoisConfigurar(QWidget *) {}

void TnDMPowerParam::AplicarDicionarios() {
  for (TnpqPowerParam *set : FSets)
    for (TnpqParamItem *item : set->Itens())
      item->AplicarDicionario();
}

void TnDMPowerParam::Configurar(QWidget *form) {
  // FForm is stored before the hooks run, so PodeConfigurarVisual and FormExecucao answer from
  // this form; a null form leaves both reporting no form.
  FForm = form;
  AplicarDicionarios();
  for (TnpqPowerParam *set : FSets)
    set->AtivarExpressoes();
  AntesConfigurar(form);
  DepoisConfigurar(form);
}

// Reads the main set only; values of sets made by CriarPowerParam are not found here.
QString TnDMPowerParam::Param(const QString &alias) const { return FnpqPowerParam->GetValues(alias); }

TnFraListaMensagem *TnDMPowerParam::CriarListaMensagem(bool splitter) {
  auto *lista = new TnFraListaMensagem(this);
  lista->SetCaptions({QStringLiteral("Mensagem")});
  lista->SetSplitter(splitter);
  return lista;
}

QString TnDMPowerParam::TituloExecucao() const {
  const QString caption = FnpqPowerParam->Caption();
  // An empty parameter caption falls back to the inherited title (action caption, then class
  // name).
  return caption.isEmpty() ? TnDMPower::TituloExecucao() : caption;
}

void TnDMPowerParam::ChecarParametros() {
  TnDMPower::ChecarParametros();
  for (TnpqPowerParam *set : FSets)
    set->ChecarRequeridos();
}

void TnDMPowerParam::npqPowerParamParamChange(TnpqParamItem *) {}

void TnDMPowerParam::npqPowerParamParamExit(TnpqParamItem *, int) {}
