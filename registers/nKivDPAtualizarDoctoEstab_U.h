#pragma once
// "Gerar Documentos por Filial": relates every selected document type to every
// selected establishment (DOCTOESTAB).
#include "nKivDPRelacionarEstab_U.h"

class TnKivDPAtualizarDoctoEstab : public TnKivDPRelacionarEstab {
  Q_OBJECT
public:
  explicit TnKivDPAtualizarDoctoEstab(QObject *owner = nullptr);

  static const TnKivDefRelacionarEstab &Definicao();
  static QList<TnMenuEntrada> EntradasMenu();
  static TnTipoObjeto PegarTipoObjeto() { return ntoProcesso; }
  static TnEscritaProcesso EscritaProcesso() { return TnEscritaProcesso::EmLote; }
  static QString VezExecucao() { return QStringLiteral("DOCTOESTAB"); }
};
