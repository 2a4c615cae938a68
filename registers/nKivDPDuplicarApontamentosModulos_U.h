#pragma once
// "Duplicar Apontamentos Módulos": copies the module appointments
// (CONTROLEMODULO) of one month to another, for all modules or for the codes
// chosen, each copy dated the target month's first day. When the target
// month already has rows of those modules the user is asked whether to
// replace them ("Não", the default, ends the run having changed nothing).
// Runs in the framework's process transaction.
#include "nDMPowerParam_U.h"
#include "nModulo_U.h"

class TnFraListaMensagem;

class TnKivDPDuplicarApontamentosModulos : public TnDMPowerParam {
  Q_OBJECT
public:
  explicit TnKivDPDuplicarApontamentosModulos(QObject *owner = nullptr);
  ~TnKivDPDuplicarApontamentosModulos() override;

  static QList<TnMenuEntrada> EntradasMenu();
  static TnTipoObjeto PegarTipoObjeto() { return ntoProcesso; }
  static TnEscritaProcesso EscritaProcesso() { return TnEscritaProcesso::EmLote; }
  static QString VezExecucao() { return QStringLiteral("CONTROLEMODULO"); }

  void DepoisConfigurar(QWidget *form) override;
  void ValidarDado() override;
  void Executar() override;

  TnFraListaMensagem *ListaMensagem() const { return FMensagem; }

protected:
  // Leaving the origin proposes the month after it as the target.
  void npqPowerParamParamExit(TnpqParamItem *item, int tecla) override;

private:
  // The condition on the modules chosen (" and ..."; empty: all); an
  // inclusion text that is not codes and ranges is refused on pModulo.
  QString CondicaoModulo() const;

  TnFraListaMensagem *FMensagem = nullptr;
};
