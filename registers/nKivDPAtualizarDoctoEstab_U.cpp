/*
 * Describes the document-type-by-establishment variant of the shared relating process: caption,
 * menu place and order, progress caption, counting line and parameters. It also registers the
 * class under its name when the program starts.
 */
#include "nKivDPAtualizarDoctoEstab_U.h"
#include "nRegistro_U.h"

const TnKivDefRelacionarEstab &TnKivDPAtualizarDoctoEstab::Definicao() {
  // Built once and shared by the constructor and EntradasMenu. The company and establishment
  // parameters from ParamsEmpresaEstab(false) come first. The document type is added after them at
  // position 3, allowing several values and being required.
  static const TnKivDefRelacionarEstab def{
      .Classe = QStringLiteral("TnKivDPAtualizarDoctoEstab"),
      .Caption = QStringLiteral("Gerar Documentos por Filial"),
      .Categoria = QStringLiteral("10 Cadastros\\20 Documentos"),
      .Ordem = 30,
      .Tarefas = false,
      .Duplicar = false,
      .CaptionTotal = QStringLiteral("Gerando relacionamento Documentos x Empresas/Filiais... "),
      .LinhaContagem = QStringLiteral("Foi(ram) gerado(s) %d relacionamento(s)."),
      .Parametros =
          ParamsEmpresaEstab(false) + QList<TnKivParamRelacionar>{{.Alias = QStringLiteral("pCodigoTipoDocto"),
                                                                   .Caption = QStringLiteral("Tipo Documento"),
                                                                   .Posicao = 3,
                                                                   .Multipla = true,
                                                                   .Requerido = true}},
  };
  return def;
}

TnKivDPAtualizarDoctoEstab::TnKivDPAtualizarDoctoEstab(QObject *owner) : TnKivDPRelacionarEstab(Definicao(), owner) {}

// The menu entry is built from this same definition, so its caption and order match the parameter
// form.
QList<TnMenuEntrada> TnKivDPAtualizarDoctoEstab::EntradasMenu() { return {EntradaMenu(Definicao())}; }

namespace {
TnRegistroUnidade RegistroKivDPAtualizarDoctoEstab{nClasse<TnKivDPAtualizarDoctoEstab>(QStringLiteral("TnKivDPAtualizarDoctoEstab"))};
}
