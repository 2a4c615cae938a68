#pragma once
// "Importar Plano Específico para Custos": fills an empty office cost plan
// with the accounts of one company's specific chart of accounts (the
// accounting module's PlanoEspec) of the chosen first-level groups, and
// makes those groups' mask the cost plan's classification mask. Every check
// runs before anything is written; the mask and the costs are written in
// the process's own transaction, all or nothing. Each cost keeps its
// account in CONTACTB, by which the fixed-cost import finds it.
#include "nDMPowerParam_U.h"
#include "nRegistro_U.h"

class TnFraListaMensagem;

class TnKivDPImportarPlanoEspec : public TnDMPowerParam {
  Q_OBJECT
public:
  explicit TnKivDPImportarPlanoEspec(QObject *owner = nullptr);

  static QList<TnMenuEntrada> EntradasMenu();
  static TnTipoObjeto PegarTipoObjeto() { return ntoProcesso; }
  static TnEscritaProcesso EscritaProcesso() { return TnEscritaProcesso::EmLote; }
  static QString VezExecucao() { return QStringLiteral("CUSTOESCRIT"); }

  void DataModuleCreate() override;
  void DepoisConfigurar(QWidget *form) override;
  void Executar() override;

  TnFraListaMensagem *ListaMensagem() const { return FMensagem; }

private:
  TnFraListaMensagem *FMensagem = nullptr;
};
