#include "nKivDPTransportarDoctoEstab_U.h"
#include "nRegistro_U.h"

const TnKivDefRelacionarEstab &TnKivDPTransportarDoctoEstab::Definicao() {
  static const TnKivDefRelacionarEstab def{
      .Classe = QStringLiteral("TnKivDPTransportarDoctoEstab"),
      .Caption = QStringLiteral("Duplicar Documentos por Filial"),
      .Categoria = QStringLiteral("10 Cadastros\\20 Documentos"),
      .Ordem = 40,
      .Tarefas = false,
      .Duplicar = true,
      .CaptionTotal = QStringLiteral("Duplicando Documentos x Empresas/Filiais... "),
      .LinhaContagem = QStringLiteral("Foi(ram) atualizado(s) %d relacionamento(s)."),
      .Parametros =
          {
              {.Alias = QStringLiteral("pCodigoEmpresaOrigem"),
               .Caption = QStringLiteral("Empresa Origem"),
               .Posicao = 1,
               .Requerido = true,
               .Dicionario = QStringLiteral("CodigoEmpresa")},
              {.Alias = QStringLiteral("pCodigoEstabOrigem"),
               .Caption = QStringLiteral("Matriz / Filial Origem"),
               .Posicao = 2,
               .Requerido = true,
               .Dicionario = QStringLiteral("CodigoEstab")},
              {.Alias = QStringLiteral("pCodigoEmpresaDestino"),
               .Caption = QStringLiteral("Empresa Destino"),
               .Posicao = 3,
               .Multipla = true,
               .Requerido = true,
               .Dicionario = QStringLiteral("CodigoEmpresa")},
              {.Alias = QStringLiteral("pCodigoEstabDestino"),
               .Caption = QStringLiteral("Matriz / Filial Destino"),
               .Posicao = 4,
               .Multipla = true,
               .Requerido = true,
               .Dicionario = QStringLiteral("CODIGOESTAB"),
               .Link = QStringLiteral("nQevDCEstab"),
               .CampoLink = QStringLiteral("CodigoEstab")},
          },
  };
  return def;
}

TnKivDPTransportarDoctoEstab::TnKivDPTransportarDoctoEstab(QObject *owner)
    : TnKivDPRelacionarEstab(Definicao(), owner) {}

QList<TnMenuEntrada> TnKivDPTransportarDoctoEstab::EntradasMenu() { return {EntradaMenu(Definicao())}; }

namespace {
TnRegistroUnidade Registro{nClasse<TnKivDPTransportarDoctoEstab>(QStringLiteral("TnKivDPTransportarDoctoEstab"))};
}
