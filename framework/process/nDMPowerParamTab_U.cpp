/*
 * Provides result tabs. Each TnTabResultado owns its dataset and is a QObject child of the data
 * module. TnDMPowerParamTab keeps the tabs in creation order, announces creating and clearing by
 * signals, and appends their datasets after the inherited results.
 */
#include "nDMPowerParamTab_U.h"
#include "nDataSet_U.h"

TnTabResultado::TnTabResultado(const QString &caption, QObject *owner)
    : QObject(owner), FCaption(caption), FDataSet(std::make_unique<TnDataSet>()) {}

TnTabResultado::~TnTabResultado() = default;

TnDMPowerParamTab::TnDMPowerParamTab(QObject *owner) : TnDMPowerParam(owner) {}

TnDMPowerParamTab::~TnDMPowerParamTab() = default;

void TnDMPowerParamTab::SetTemAlteracao(bool valor) {
  // Setting the same value again emits nothing, so listeners only see real changes.
  if (FTemAlteracao == valor)
    return;
  FTemAlteracao = valor;
  emit TemAlteracaoAlterada(valor);
}

TnTabResultado *TnDMPowerParamTab::CriarTab(const QString &caption) {
  auto *tab = new TnTabResultado(caption, this);
  FTabs.append(tab);
  emit TabCriada(tab);
  return tab;
}

void TnDMPowerParamTab::LimparTabs() {
  QList<TnTabResultado *> tabs;
  // FTabs is emptied before the deletes, so code reacting to them already sees no tabs; TabsLimpas
  // follows once all are gone.
  tabs.swap(FTabs);
  qDeleteAll(tabs);
  emit TabsLimpas();
}

QList<QPair<QString, TnDataSet *>> TnDMPowerParamTab::Resultados() const {
  QList<QPair<QString, TnDataSet *>> r = TnDMPowerParam::Resultados();
  for (TnTabResultado *t : FTabs)
    r.append({t->Caption(), t->DataSet()});
  return r;
}
