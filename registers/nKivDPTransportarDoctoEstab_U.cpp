/*
 * Declares the "Duplicar Documentos por Filial" generator, a DOCTOESTAB duplicator described only
 * by its TnKivDefRelacionarEstab, and registers its class by name.
 */
#include "nKivDPTransportarDoctoEstab_U.h"
#include "nRegistro_U.h"

const TnKivDefRelacionarEstab &TnKivDPTransportarDoctoEstab::Definicao() {
  // Built once on the first call, so the constructor and EntradasMenu share one description. The
  // origin and destination parameters start at position 1, without hints.
  static const TnKivDefRelacionarEstab def{
      .Classe = QStringLiteral("TnKivDPTransportarDoctoEstab"),
      .Caption = QStringLiteral("Duplicar Documentos por Filial"),
      .Categoria = QStringLiteral("10 Cadastros\\20 Documentos"),
      .Ordem = 40,
      .Tarefas = false,
      .Duplicar = true,
      .CaptionTotal = QStringLiteral("Duplicando Documentos x Empresas/Filiais... "),
      .LinhaContagem = QStringLiteral("Foi(ram) atualizado(s) %d relacionamento(s)."),
      .Parametros = ParamsOrigemDestino(1, false),
  };
  return def;
}

TnKivDPTransportarDoctoEstab::TnKivDPTransportarDoctoEstab(QObject *owner)
    : TnKivDPRelacionarEstab(Definicao(), owner) {}

QList<TnMenuEntrada> TnKivDPTransportarDoctoEstab::EntradasMenu() { return {EntradaMenu(Definicao())}; }

namespace {
// Registered under the same name as Classe when the library loads.
TnRegistroUnidade RegistroKivDPTransportarDoctoEstab{nClasse<TnKivDPTransportarDoctoEstab>(QStringLiteral("TnKivDPTransportarDoctoEstab"))};
}
