#pragma once
// "Seleção Usuário": chooses whose appointments the agenda shows, all those
// addressed to a user ("Todos") or only those the logged-in user sent to
// that user ("Somente Enviados"). The choice goes into the agenda globals and
// every open agenda register reads its rows again. The agenda form shows it
// as a small modal dialog; Esc closes it without running it.
#include "nDMPowerParam_U.h"
#include "nModulo_U.h"

class TnKivDPUsuario : public TnDMPowerParam {
  Q_OBJECT
public:
  explicit TnKivDPUsuario(QObject *owner = nullptr);

  static QList<TnMenuEntrada> EntradasMenu();
  static TnTipoObjeto PegarTipoObjeto() { return ntoProcesso; }
  static TnEscritaProcesso EscritaProcesso() { return TnEscritaProcesso::Nenhuma; }
  // What a person does at the agenda's dialog.
  static bool PodeExecutarEmJob() { return false; }

  void DepoisConfigurar(QWidget *form) override;
  void Executar() override;
};
