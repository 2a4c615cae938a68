#pragma once
// "Alterar Estrutura dos Custos Escritório": changes the office cost mask
// (OPCAOSISTEMA.MASCCLASSIFCUSTOESCRIT) and lays every classification of the
// office cost plan (CUSTOESCRIT) out again under it.
#include "nKivDPAlterarClassif_U.h"

class TnKivDPAlterarClassifCustoEscrit : public TnKivDPAlterarClassif {
  Q_OBJECT
public:
  explicit TnKivDPAlterarClassifCustoEscrit(QObject *owner = nullptr);

  static const TnKivDefAlterarClassif &Definicao();
  static QList<TnMenuEntrada> EntradasMenu();
  static TnTipoObjeto PegarTipoObjeto() { return ntoProcesso; }
  static TnEscritaProcesso EscritaProcesso() { return TnEscritaProcesso::EmLote; }
  static QString VezExecucao() { return QStringLiteral("CUSTOESCRIT"); }
};
