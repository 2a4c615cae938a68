// The titles of the reports the registers list that print the register's
// rows as they are loaded (one table per dataset, every visible field; the
// entry invoices with their items):
// registered while the library is open, so that the preview, the printed
// heading and the default PDF name read the title, not the report's name.
#include "nRelatorio_U.h"

namespace {

TnDefinicaoRelatorio TituloCadastro(const char *nome, const char *titulo) {
  TnDefinicaoRelatorio d;
  d.Nome = QString::fromLatin1(nome);
  d.Titulo = QString::fromUtf8(titulo);
  return d;
}

TnColunaRelatorio Coluna(const char *campo, const char *titulo = nullptr) {
  TnColunaRelatorio c;
  c.Campo = QString::fromLatin1(campo);
  if (titulo)
    c.Titulo = QString::fromUtf8(titulo);
  return c;
}

// The entry invoices listed, then the items of each (the register gives them
// as "Itens"), under a heading naming the invoice, with its total.
TnDefinicaoRelatorio NotasEntrada() {
  TnDefinicaoRelatorio d = TituloCadastro("nKivRRNotaEntrEscrit", "Notas de Entrada do Escritório");
  TnSecaoRelatorio notas;
  notas.DataSet = QStringLiteral("nClientDataSet");
  notas.Totais = {QStringLiteral("VALORNE")};
  TnSecaoRelatorio itens;
  itens.DataSet = QStringLiteral("Itens");
  itens.Titulo = QStringLiteral("Itens das Notas");
  itens.CampoGrupo = QStringLiteral("CODIGOPESSOA;NUMERONE;SERIENE");
  itens.Colunas = {Coluna("CODIGOMATLESCRIT", "Material"), Coluna("CODIGOUNIDMED", "Unidade"), Coluna("QTDEMATL"),
                   Coluna("VALORUNITMATL"), Coluna("TOTALMATL")};
  itens.Totais = {QStringLiteral("TOTALMATL")};
  d.Secoes = {notas, itens};
  return d;
}

TnRegistroRelatorios GRelatoriosCadastros{{
    TituloCadastro("nKivRRAtaSocio", "Atas de Sócios"),
    TituloCadastro("nKivRRContato", "Contatos"),
    TituloCadastro("nKivRRContatoForma", "Formas de Contato"),
    TituloCadastro("nKivRRContatoHistorico", "Históricos de Contatos"),
    TituloCadastro("nKivRRContatoTipo", "Tipos de Contato"),
    TituloCadastro("nKivRRContrSocialSocio", "Contratos Sociais x Sócios"),
    TituloCadastro("nKivRRContratoSocial", "Contratos Sociais"),
    TituloCadastro("nKivRRDocto", "Tipos de Documentos"),
    TituloCadastro("nKivRRDoctoEstab", "Documentos por Filial"),
    TituloCadastro("nKivRREstabDocto", "Filiais por Documento"),
    TituloCadastro("nKivRRDoctoEstabEmit", "Documentos Emitidos por Filial"),
    TituloCadastro("nKivRREstabDoctoEmit", "Filiais por Documento Emitido"),
    TituloCadastro("nKivRRDoctoEstabVenc", "Documentos Vencidos por Filial"),
    TituloCadastro("nKivRREstabDoctoVenc", "Filiais por Documento Vencido"),
    TituloCadastro("nKivRRDoctoEstabSolicPendente", "Solicitações Pendentes por Filial"),
    TituloCadastro("nKivRREstabDoctoSolicPendente", "Filiais por Solicitação Pendente"),
    TituloCadastro("nKivRRItemNEEscrit", "Itens das Notas de Entrada do Escritório"),
    TituloCadastro("nKivRRMatlEscrit", "Materiais do Escritório"),
    TituloCadastro("nKivRRModeloContrato", "Modelos de Contratos"),
    NotasEntrada(),
    TituloCadastro("nKivRRReqEstAlmox", "Requisições do Almoxarifado"),
    TituloCadastro("nKivRRReqAlmoxBrancoCont", "Requisição do Almoxarifado em Branco (contínuo)"),
    TituloCadastro("nKivRRReqAlmoxBrancoGraf", "Requisição do Almoxarifado em Branco (gráfico)"),
    TituloCadastro("nKivRRReqItemEstAlmox", "Itens das Requisições do Almoxarifado"),
    TituloCadastro("nKivRRTipoContr", "Tipos de Contratos Sociais"),
    TituloCadastro("nKivRRUnidMedConversao", "Conversões de Unidades de Medida"),
    TituloCadastro("nKivRRUnidadeMedida", "Unidades de Medida"),
}};

} // namespace
