#pragma once
// "Duplicar Custos Fixos": copies the fixed costs of one month (competence
// origin) into another (competence destination), each row keeping its cost,
// sequence, department and value, dated on the first day of the destination
// month. A destination month that already has rows is emptied first, once
// the user agrees ("Não", the default, stops with nothing done); the same
// month as origin and destination is refused before anything is asked. The
// delete and the copy run in the process transaction: a failed copy leaves
// the destination month as it was.
#include "nDMPowerParam_U.h"
#include "nRegistro_U.h"

class TnFraListaMensagem;
class TnpqParamItem;

class TnKivDPGerarCustosFixos : public TnDMPowerParam {
  Q_OBJECT
public:
  explicit TnKivDPGerarCustosFixos(QObject *owner = nullptr);

  static QList<TnMenuEntrada> EntradasMenu();
  static TnTipoObjeto PegarTipoObjeto() { return ntoProcesso; }
  static TnEscritaProcesso EscritaProcesso() { return TnEscritaProcesso::EmLote; }
  static QString VezExecucao() { return QStringLiteral("CUSTOESCRITFIXO"); }

  void DepoisConfigurar(QWidget *form) override;
  void ValidarDado() override;
  void Executar() override;

  TnFraListaMensagem *ListaMensagem() const { return FMensagem; }

protected:
  // Leaving the origin proposes the month after it as destination.
  void npqPowerParamParamExit(TnpqParamItem *item, int tecla) override;

  TnFraListaMensagem *FMensagem = nullptr;
};
