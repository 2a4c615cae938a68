#pragma once
// "Duplicar Documentos por Filial": gives every selected establishment the
// document types one origin establishment has (DOCTOESTAB).
#include "nKivDPRelacionarEstab_U.h"

class TnKivDPTransportarDoctoEstab : public TnKivDPRelacionarEstab {
  Q_OBJECT
public:
  explicit TnKivDPTransportarDoctoEstab(QObject *owner = nullptr);

  static const TnKivDefRelacionarEstab &Definicao();
  static QList<TnMenuEntrada> EntradasMenu();
  static TnTipoObjeto PegarTipoObjeto() { return ntoProcesso; }
  static TnEscritaProcesso EscritaProcesso() { return TnEscritaProcesso::EmLote; }
  static QString VezExecucao() { return QStringLiteral("DOCTOESTAB"); }
};
