#pragma once
// The financial conversion of the payables module, as far as this office
// needs it: a database whose payables have no cash account (HIXCAIXA) gets
// the general cash account, 1 "Caixa Geral". A process without parameters
// that other libraries open by name; it has no menu entry of its own.
#include "nDMPowerParam_U.h"
#include "nRegistro_U.h"

class TnFraListaMensagem;

class TnWixDPConverterFinanceiro : public TnDMPowerParam {
  Q_OBJECT
public:
  explicit TnWixDPConverterFinanceiro(QObject *owner = nullptr);
  static TnTipoObjeto PegarTipoObjeto() { return ntoProcesso; }
  static TnEscritaProcesso EscritaProcesso() { return TnEscritaProcesso::EmLote; }

  void DepoisConfigurar(QWidget *form) override;
  // Adds the cash account when there is none, saying so in the message list
  // either way.
  void Executar() override;

  TnFraListaMensagem *ListaMensagem() const { return FMensagem; }

private:
  TnFraListaMensagem *FMensagem = nullptr;
};
