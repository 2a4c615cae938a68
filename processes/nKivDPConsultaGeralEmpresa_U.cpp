/*
 * Builds the general company inquiry. For the company in pCodigoEmpresa it reads five datasets
 * (registry configuration, establishments, partners, contacts with their phones, history events)
 * and shows them read-only on tabs. The constructor declares each dataset's fields, for
 * establishments and partners from the TnCampo tables, and creates the three extra parameter sets
 * that act as display panels. DepoisConfigurar turns each Detalhe field into a "t"-prefixed item
 * and builds the tabs once. Executar clears everything, reopens each dataset with the code and
 * copies the current establishment and partner rows into their panels, and every move in either
 * grid repeats that copy through AfterScroll.
 */
#include "nKivDPConsultaGeralEmpresa_U.h"

#include "nClientDataSet_U.h"
#include "nDBGrid_U.h"
#include "nFrmDlgScrollBox_U.h"
#include "nFrmPowerParam_U.h"
#include "nKivConsultaGeralPaginas_U.h"
#include "nPageControl_U.h"
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>
#include "nDialogos_U.h"
#include "nDicionario_U.h"
#include "nExcecoes_U.h"
#include "nFieldDefinicao_U.h"
#include "nFormat_U.h"
#include "nFuncoes_U.h"
#include "nMensagens_U.h"
#include "nPaginaInternet_U.h"
#include "nProvider_U.h"
#include "npqPowerParam_U.h"
#include <QRegularExpression>

namespace {

// The caption shared by the three menu entries; GCaptionSets below is given to each of the three
// display sets.
const QString GCaptionDPConsultaGeralEmpresa = QStringLiteral("Consulta Geral de Empresas");
const QString GCaptionSets = QStringLiteral("Consulta Geral Empresa");
// The one parameter of every statement, and also the name of the main set's required item;
// Executar binds this same name on each dataset.
const QString P_EMPRESA = QStringLiteral("pCodigoEmpresa");
// The three items of the Empresa panel, filled only by CarregarItensEmpresa from the configuration
// row.
const QString P_CONTADOR = QStringLiteral("pCodigoContadorResp");
const QString P_SOCIO = QStringLiteral("pCodigoSocioResp");
const QString P_ENQUADRAMENTO = QStringLiteral("pTipoEnquadramento");
const QString GListaInscr = QStringLiteral("CPF=1;CNPJ=2;CNO=3");
// The no/yes list that DepoisConfigurar puts on the DECLARAFISICAESCRIT field and on its item.
const QString GNaoSim = QStringLiteral("Não=0;Sim=1");
// Display formats: two decimals for amounts and percentages, three for quota counts, and "0000"
// pads codes, so 12 is shown as 0012.
const QString GFormato2 = QStringLiteral("#,##0.00");
const QString GFormato3 = QStringLiteral("#,##0.000");
const QString GFormatoCodigo = QStringLiteral("0000");

// Bit flags that can be combined: Detalhe puts the field in its panel through CamposDetalhe, Grade
// makes it a visible grid column, Calculado makes it an fkCalculated field filled in OnCalcFields.
enum : int { Detalhe = 1, Grade = 2, Calculado = 4 };

// A field of the establishments or partners: its type and size, label,
// kind (detail item, grid column, calculated), value list and display
// format and width.
struct TnCampo {
  const char *Nome;
  TnTipoCampo Tipo;
  // Every member after Tipo has a default, so a row of two values is a field that is only read,
  // hidden and not in the panel. An empty Rotulo keeps the field's own label, and an empty Lista
  // means no combo.
  int Tamanho = 0;
  const char *Rotulo = "";
  int Flags = 0;
  const char *Lista = "";
  int Largura = 0;
};

using T = TnTipoCampo;

// Row order is the panel order, because CamposDetalhe takes the Detalhe rows in sequence and
// CriarItensDetalhe numbers them from 0. A row without Calculado must match a GSQLEstab column by
// name. The size of a calculated row is where Definir cuts its text, e.g. EMPRESA at 58
// characters.
const TnCampo GCamposEstab[] = {
    {"CODIGOEMPRESA", T::SmallInt},
    {"NOMEEMPRESA", T::String, 50},
    {"EMPRESA", T::String, 58, "Empresa", Detalhe | Calculado},
    {"CODIGOESTAB", T::SmallInt, 0, "Filial", Grade},
    {"NOMEESTAB", T::String, 50, "Nome", Grade},
    {"NOMEFANTASIA", T::String, 100},
    {"FILIAL", T::String, 86, "Filial", Detalhe | Calculado},
    {"DESCRTIPOLOGRAD", T::String, 20, "Tipo Logradouro", Detalhe | Grade},
    {"ENDERECOESTAB", T::String, 100},
    {"NUMENDERESTAB", T::Integer},
    {"COMPLENDERESTAB", T::String, 50},
    {"ENDERECO", T::String, 74, "Endereço", Detalhe | Calculado},
    {"BAIRROENDERESTAB", T::String, 50, "Bairro", Detalhe},
    {"DATAALTERENDER", T::Date, 0, "Data Alteração Endereço", Detalhe},
    {"SIGLAESTADO", T::String, 2},
    {"NOMEESTADO", T::String, 30},
    {"ESTADO", T::String, 32, "Estado", Detalhe | Calculado},
    {"CODIGOMUNIC", T::Integer},
    {"NOMEMUNIC", T::String, 60},
    {"MUNICIPIO", T::String, 45, "Município", Detalhe | Calculado},
    {"CEPENDERESTAB", T::String, 9, "CEP", Detalhe},
    {"DDDFONE", T::SmallInt},
    {"NUMEROFONE", T::Integer},
    {"TELEFONE", T::String, 25, "Telefone", Detalhe | Grade | Calculado},
    {"DDDFAX", T::SmallInt},
    {"NUMEROFAX", T::Integer},
    {"FAX", T::String, 25, "Fax", Detalhe | Calculado},
    {"CAIXAPOSTAL", T::String, 10},
    {"SIGLAESTADOCXP", T::String, 2},
    {"CEPCAIXAPOSTAL", T::String, 9},
    {"CXPOSTAL", T::String, 25, "Caixa Postal", Detalhe | Calculado},
    {"EMAIL", T::String, 100, "E-Mail", Detalhe},
    {"PAGINAINTERNET", T::String, 100, "Página Internet", Detalhe},
    {"DATAINICIOATIV", T::Date, 0, "Data Início Ativ.", Detalhe | Grade},
    {"DATAENCERATIV", T::Date, 0, "Data Término Ativ.", Detalhe | Grade},
    {"TIPOINSCR", T::SmallInt, 0, "", 0, "CPF=1;CNPJ=2;CNO=3"},
    {"INSCRFEDERAL", T::String, 20, "Inscrição Federal", Grade},
    {"INSCRICAOFEDERAL", T::String, 31, "Inscrição Federal", Detalhe | Calculado},
    {"CODIGONATURJURID", T::Integer},
    {"DESCRNATURJURID", T::String, 100},
    {"NATUREZAJURIDICA", T::String, 113, "Natureza Jurídica", Detalhe | Calculado},
    {"CODIGOATIVFEDERAL", T::String, 10},
    {"DESCRATIVFEDESTAB", T::String, 100},
    {"ATIVIDADEFEDERAL", T::String, 113, "Atividade Federal", Detalhe | Calculado},
    {"DATAALTERATIVFED", T::Date, 0, "Data Alteração Atividade Federal", Detalhe},
    {"TIPOREGIST", T::SmallInt, 0, "", 0, "Junta Comercial=1;Cartório=2;OAB=3"},
    {"NUMEROREGIST", T::String, 20},
    {"DATAREGIST", T::Date},
    {"REGISTRO", T::String, 70, "Tipo - Número - Data Registro", Detalhe | Calculado},
    {"OBSERVREGIST", T::String, 100, "Observação Registro", Detalhe},
    {"INSCRESTAD", T::String, 20, "Inscrição Estadual", Detalhe},
    {"CODIGOATIVESTAD", T::String, 10},
    {"DESCRATIVESTESTAB", T::String, 100},
    {"ATIVIDADEESTADUAL", T::String, 113, "Atividade Estadual", Detalhe | Calculado},
    {"INSCRMUNIC", T::String, 20, "Inscrição Municipal", Detalhe},
    {"CODIGOATIVMUNIC", T::String, 10},
    {"DESCRATIVMUNESTAB", T::String, 100},
    {"ATIVIDADEMUNICIPAL", T::String, 113, "Atividade Municipal", Detalhe | Calculado},
    {"CODIGOTABFERIADO", T::Integer},
    {"DESCRTABELAFERIADO", T::String, 40},
    {"TABELAFERIADO", T::String, 43, "Tabela Feriado", Detalhe | Calculado},
    {"VALORNOMINALCOTAS", T::FMTBCD, 18, "Valor Nominal Cotas", Detalhe},
    {"CAPITALSOCIAL", T::FMTBCD, 18, "Capital Social", Detalhe},
};

// The same layout for partners, matched to GSQLSocio. NOMESOCIO and DECLARAFISICAESCRIT also give
// a grid width, and each coded SmallInt row with a list becomes a combo that shows the list name
// for the stored number.
const TnCampo GCamposSocio[] = {
    {"CODIGOEMPRESA", T::SmallInt},
    {"NOMEEMPRESA", T::String, 50},
    {"EMPRESA", T::String, 63, "Empresa", Detalhe | Calculado},
    {"CODIGOSOCIO", T::SmallInt, 0, "Sócio", Grade},
    {"NOMESOCIO", T::String, 100, "Nome", Grade, "", 45},
    {"SOCIO", T::String, 63, "Sócio", Detalhe | Calculado},
    {"TIPOINSCR", T::SmallInt, 0, "", 0, "CPF=1;CNPJ=2;CNO=3"},
    {"INSCRFEDERAL", T::String, 20, "Inscrição Federal", Grade},
    {"INSCRICAOFEDERAL", T::String, 30, "Inscrição Federal", Detalhe | Calculado},
    {"DESCRCARGO", T::String, 50, "Descrição Cargo", Detalhe},
    {"DESCRTIPOLOGRAD", T::String, 20},
    {"ENDERECOSOCIO", T::String, 100},
    {"NUMENDERSOCIO", T::Integer},
    {"COMPLENDERSOCIO", T::String, 50},
    {"ENDERECO", T::String, 90, "Endereço", Detalhe | Calculado},
    {"BAIRROENDERSOCIO", T::String, 50, "Bairro", Detalhe},
    {"SIGLAESTADO", T::String, 2},
    {"NOMEESTADO", T::String, 30},
    {"ESTADO", T::String, 55, "Estado", Detalhe | Calculado},
    {"CODIGOMUNIC", T::Integer},
    {"NOMEMUNIC", T::String, 60},
    {"MUNICIPIO", T::String, 61, "Município", Detalhe | Calculado},
    {"CEPENDERSOCIO", T::String, 9, "CEP", Detalhe},
    {"DDDFONE", T::SmallInt},
    {"NUMEROFONE", T::Integer},
    {"RAMAL", T::SmallInt},
    {"TELEFONE", T::String, 35, "Telefone", Detalhe | Calculado},
    {"DDDFAX", T::SmallInt},
    {"NUMEROFAX", T::Integer},
    {"FAX", T::String, 20, "Fax", Detalhe | Calculado},
    {"EMAIL", T::String, 100, "E-Mail", Detalhe},
    {"RESPLEGAL", T::SmallInt, 0, "Responsável Legal", Detalhe, "Não=0;Sim=1"},
    {"TIPOSOCIO", T::SmallInt, 0, "Tipo Sócio", Detalhe, "Sócio=1;Administrador=2"},
    {"PERCENTCOTAS", T::FMTBCD, 9, "Percentual Cotas", Detalhe | Grade},
    {"QUANTCOTAS", T::FMTBCD, 18, "Quantidade Quotas", Detalhe | Grade},
    {"PARTICIPAASSIS", T::SmallInt, 0, "Participa Assinaturas Relatórios", Detalhe, "Não=0;Sim=1"},
    {"DATAINICIOSOCIO", T::Date, 0, "Data Início Sócio", Detalhe | Grade},
    {"DATAFIMSOCIO", T::Date, 0, "Data Término Sócio", Detalhe | Grade},
    {"NUMEROINSCRINSS", T::String, 15, "Número Inscrição INSS", Detalhe},
    {"PISSOCIO", T::String, 15, "Número PIS", Detalhe},
    {"NUMERORG", T::String, 20, "Número RG", Detalhe},
    {"SIGLAORGAOEMISSOR", T::String, 10, "Orgão Emissor RG", Detalhe},
    {"SIGLAESTADORG", T::String, 2},
    {"NOMEESTADOORG", T::String, 30},
    {"ESTADORG", T::String, 61, "Estado RG", Detalhe | Calculado},
    {"TITULOELEITORNUMERO", T::String, 15, "Número Título Eleitoral", Detalhe},
    {"TITULOELEITORZONA", T::String, 5, "Zona Título Eleitoral", Detalhe},
    {"TITULOELEITORSECAO", T::String, 5, "Seção Título Eleitoral", Detalhe},
    {"DECLARAFISICAESCRIT", T::SmallInt, 0, "Declaração Pessoa Física", Detalhe | Grade, "Não=0;Sim=1", 20},
    {"QUALIFICACAOSOCIO", T::SmallInt, 0, "Qualificação do Sócio (IRPJ)", Detalhe,
     "Acionista Pessoa Física Domiciliado no Brasil=1;Sócio Pessoa Física Domiciliado no Brasil=2;"
     "Acionista Pessoa Jurídica Domiciliado no Brasil=3;Sócio Pessoa Jurídica Domiciliado no Brasil=4;"
     "Acionista Pessoa Física Residente ou Domiciliado no Exterior=5;"
     "Sócio Pessoa Física Residente ou Domiciliado no Exterior=6;"
     "Acionista Pessoa Jurídica Residente ou Domiciliado no Exterior=7;"
     "Sócio Pessoa Jurídica Residente ou Domiciliado no Exterior=8;Titular=9"},
    {"SIGLAESTADONASC", T::String, 2},
    {"NOMEESTADONASC", T::String, 30},
    {"ESTADONASC", T::String, 55, "Estado Nascimento", Detalhe | Calculado},
    {"DATANASC", T::Date, 0, "Data Nascimento", Detalhe},
    {"CODIGOMUNICNASC", T::Integer},
    {"NOMEMUNICNASC", T::String, 60},
    {"MUNICIPIONASC", T::String, 61, "Município Nascimento", Detalhe | Calculado},
    {"NACIONALIDADE", T::SmallInt, 0, "Nacionalidade", Detalhe,
     "Em Branco=0;Brasileiro=10;Naturalizado brasileiro=20;Argentino=21;Boliviano=22;Chileno=23;Paraguaio=24;"
     "Uruguaio=25;Alemão=30;Belga=31;Britânico=32;Canadense=34;Espanhol=35;Norte-americano(EUA)=36;Francês=37;"
     "Suíço=38;Italiano=39;Japonês=41;Chinês=42;Coreano=43;Português=45;Outros latino-americanos=48;"
     "Outros asiáticos=49;Outros=50"},
    {"GRAUINSTR", T::SmallInt, 0, "Grau Instrução", Detalhe,
     "Em Branco=0;Analfabeto=1;Até 4ª Série do 1º Grau Incompleta=2;4ª Série do 1º Grau Completa=3;"
     "5ª Série a 8ª Série do 1º Grau Incompleta=4;1º Grau Completo=5;2º Grau Incompleto=6;2º Grau Completo=7;"
     "Superior Incompleto=8;Superior Completo=9;Pós-Graduação=10;Mestrado=11;Doutorado=12;Ph. D.=13"},
    {"FORMACAO", T::String, 50, "Formação", Detalhe},
    {"ESTADOCIVIL", T::SmallInt, 0, "Estado Civil", Detalhe,
     "Em Branco=0;Solteiro=1;Casado=2;Divorciado/Separado Judicialmente=3;Viúvo=4;Concubinado=5;Outros=6"},
    {"REGIMECASAMENTO", T::String, 50, "Regime Casamento", Detalhe},
    {"MAIORMENORIDADE", T::SmallInt, 0, "Idade", Detalhe, "Em Branco=0;Maior=1;Menor=2"},
    {"NOMEREPRESLEGAL", T::String, 100, "Nome do Representante Legal", Detalhe},
    {"CPFRESPRESLEGAL", T::String, 11, "CPF do Representante Legal", Detalhe},
    {"QUALIFRESPRESLEGAL", T::SmallInt, 0, "Qualificação do Representante Legal", Detalhe,
     "Nenhuma=0;Procurador=1;Curador=2;Mãe=3;Pai=4;Tutor=5;Outro=6"},
};

// The partner items only a person has, and those of a minor's legal
// representative.
const char *const GCamposPessoa[] = {"NUMEROINSCRINSS", "PISSOCIO",         "NUMERORG",
                                     "SIGLAORGAOEMISSOR", "ESTADORG",       "TITULOELEITORNUMERO",
                                     "TITULOELEITORZONA", "TITULOELEITORSECAO", "DATANASC",
                                     "ESTADONASC",       "MUNICIPIONASC",   "NACIONALIDADE",
                                     "GRAUINSTR",        "FORMACAO",        "ESTADOCIVIL",
                                     "REGIMECASAMENTO",  "MAIORMENORIDADE"};
// These are enabled only when the partner is a person and a minor, MAIORMENORIDADE 2; see
// SetarEnabledCamposPorTipoInscr.
const char *const GCamposRepresentante[] = {"NOMEREPRESLEGAL", "CPFRESPRESLEGAL", "QUALIFRESPRESLEGAL"};

// The company's registry configuration; no row without its responsible
// accountant and partner.
const QString GSQLEmpresa = QStringLiteral(
    "select G.CODIGOEMPRESA, G.CONTADORRESPCNPJ , C.NOMECONT , G.SOCIORESPCNPJ , S.NOMESOCIO , G.TIPOENQUAD from "
    "CFGEMPRESAQEV G join CONTADOR C on (G.CONTADORRESPCNPJ = C.CODIGOCONT) join SOCIO S on (G.CODIGOEMPRESA = "
    "S.CODIGOEMPRESA) and (G.SOCIORESPCNPJ = S.CODIGOSOCIO) where G.CODIGOEMPRESA = :pCodigoEmpresa ");

// Every establishment of the company, also one without a state, city, legal
// nature, holiday table or street type.
const QString GSQLEstab = QStringLiteral(
    "select E.CODIGOEMPRESA, EM.NOMEEMPRESA, E.CODIGOESTAB, E.NOMEESTAB, E.NOMEFANTASIA, TL.DESCRTIPOLOGRAD, "
    "E.ENDERECOESTAB, E.NUMENDERESTAB, E.COMPLENDERESTAB, E.BAIRROENDERESTAB, E.DATAALTERENDER, E.SIGLAESTADO, "
    "ES.NOMEESTADO, E.CODIGOMUNIC, M.NOMEMUNIC, E.CEPENDERESTAB, E.DDDFONE, E.NUMEROFONE, E.DDDFAX, E.NUMEROFAX, "
    "E.CAIXAPOSTAL, E.SIGLAESTADOCXP, E.CEPCAIXAPOSTAL, E.EMAIL, E.PAGINAINTERNET, E.DATAINICIOATIV, "
    "E.DATAENCERATIV, E.TIPOINSCR, E.INSCRFEDERAL, E.CODIGONATURJURID, N.DESCRNATURJURID, E.CODIGOATIVFEDERAL, "
    "E.DESCRATIVFEDESTAB, E.DATAALTERATIVFED, E.TIPOREGIST, E.NUMEROREGIST, E.DATAREGIST, E.OBSERVREGIST, "
    "E.INSCRESTAD, E.CODIGOATIVESTAD, E.DESCRATIVESTESTAB, E.INSCRMUNIC, E.CODIGOATIVMUNIC, E.DESCRATIVMUNESTAB, "
    "E.CODIGOTABFERIADO, T.DESCRTABELAFERIADO, E.VALORNOMINALCOTAS, E.CAPITALSOCIAL "
    "from ESTAB E join EMPRESA EM on (E.CODIGOEMPRESA = EM.CODIGOEMPRESA) "
    "left join ESTADO ES on (E.SIGLAESTADO = ES.SIGLAESTADO) "
    "left join MUNICIPIO M on (E.SIGLAESTADO = M.SIGLAESTADO) and (E.CODIGOMUNIC = M.CODIGOMUNIC) "
    "left join NATURJURIDICA N on (E.CODIGONATURJURID = N.CODIGONATURJURID) "
    "left join TABELAFERIADO T on (E.CODIGOTABFERIADO = T.CODIGOTABFERIADO) "
    "left join TIPOLOGRADOURO TL on (E.CODIGOTIPOLOGRAD = TL.CODIGOTIPOLOGRAD) "
    "where E.CODIGOEMPRESA = :pCodigoEmpresa order by E.NOMEESTAB");

// Every partner of the company, including one without a state, city, birth place, street type or
// issuing body, ordered by name. The state table is joined three times, and the aliases
// NOMEESTADOORG and NOMEESTADONASC give each state name its own column.
const QString GSQLSocio = QStringLiteral(
    "select S.CODIGOEMPRESA, E.NOMEEMPRESA, S.CODIGOSOCIO, S.NOMESOCIO, S.TIPOINSCR, S.INSCRFEDERAL, S.DESCRCARGO, "
    "TL.DESCRTIPOLOGRAD, S.ENDERECOSOCIO, S.NUMENDERSOCIO, S.COMPLENDERSOCIO, S.BAIRROENDERSOCIO, S.SIGLAESTADO, "
    "ES.NOMEESTADO, S.CODIGOMUNIC, M.NOMEMUNIC, S.CEPENDERSOCIO, S.DDDFONE, S.NUMEROFONE, S.RAMAL, S.DDDFAX, "
    "S.NUMEROFAX, S.EMAIL, S.RESPLEGAL, S.TIPOSOCIO, S.PERCENTCOTAS, S.QUANTCOTAS, S.PARTICIPAASSIS, "
    "S.NUMEROINSCRINSS, S.DATAINICIOSOCIO, S.PISSOCIO, S.DATAFIMSOCIO, S.NUMERORG, OERG.SiglaOrgaoEmissor, "
    "S.SIGLAESTADORG, ESRG.NOMEESTADO as NOMEESTADOORG, S.TITULOELEITORNUMERO, S.TITULOELEITORZONA, "
    "S.TITULOELEITORSECAO, S.DECLARAFISICAESCRIT, S.SIGLAESTADONASC, ESNA.NOMEESTADO as NOMEESTADONASC, "
    "S.DATANASC, S.CODIGOMUNICNASC, MNA.NOMEMUNIC as NOMEMUNICNASC, S.NACIONALIDADE, S.GRAUINSTR, S.FORMACAO, "
    "S.ESTADOCIVIL, S.REGIMECASAMENTO, S.MAIORMENORIDADE, S.QUALIFICACAOSOCIO, S.NOMEREPRESLEGAL, "
    "S.CPFRESPRESLEGAL, S.QUALIFRESPRESLEGAL "
    "from SOCIO S join EMPRESA E on (S.CODIGOEMPRESA = E.CODIGOEMPRESA) "
    "left join ESTADO ES on (S.SIGLAESTADO = ES.SIGLAESTADO) "
    "left join ESTADO ESRG on (S.SIGLAESTADORG = ESRG.SIGLAESTADO) "
    "left join ESTADO ESNA on (S.SIGLAESTADONASC = ESNA.SIGLAESTADO) "
    "left join MUNICIPIO M on (S.CODIGOMUNIC = M.CODIGOMUNIC) and (S.SIGLAESTADO = M.SIGLAESTADO) "
    "left join MUNICIPIO MNA on (S.CODIGOMUNICNASC = MNA.CODIGOMUNIC) and (S.SIGLAESTADONASC = MNA.SIGLAESTADO) "
    "left join TipoLogradouro TL on (S.CodigoTipoLograd = TL.CodigoTipoLograd) "
    "left join OrgaoEmissor OERG on (OERG.CodigoOrgaoEmissor = S.CodigoOrgaoEmissorRG) "
    "where S.CODIGOEMPRESA = :pCodigoEmpresa order by S.NOMESOCIO");

// The contacts of the company with their phones, one row per phone (one
// with empty phone fields for a contact without any), the rows of a contact
// together.
const QString GSQLContato = QStringLiteral(
    "select C.CODIGOEMPRESA,  C.CODIGOCONTATO , C.NOMECONTATO , C.EMAIL , CF.DDD , CF.FONE , CF.RAMAL , "
    "CF.OBSERVFONECONTATO , C.CODIGOESTAB , C.CODIGOSOCIO from CONTATO C left join EMPRESA E on (C.CODIGOEMPRESA "
    "= E.CODIGOEMPRESA) left join ESTAB F on (C.CODIGOEMPRESA = F.CODIGOEMPRESA) and (C.CODIGOESTAB = "
    "F.CODIGOESTAB) left join SOCIO S on (C.CODIGOEMPRESA = S.CODIGOEMPRESA) and (C.CODIGOSOCIO = S.CODIGOSOCIO) "
    "left join CONTATOFONE CF on (C.CODIGOCONTATO = CF.CODIGOCONTATO) where C.CODIGOEMPRESA = :pCodigoEmpresa "
    "order by C.CODIGOCONTATO, CF.DDD, CF.FONE, CF.RAMAL");

// The history events of the company's establishments, ordered by date and then by establishment.
// The inner joins leave out any event whose establishment or user is missing.
const QString GSQLSituacao = QStringLiteral(
    "select H.CODIGOEMPRESA, H.CODIGOESTAB, H.DATAEVENTO, H.TIPOEVENTO, H.MOTIVO, H.ANOTACOES, U.NOMEUSUARIO, "
    "H.DATAHORALCTO from HISTORICOEMPRESA H join ESTAB E on (H.CODIGOEMPRESA = E.CODIGOEMPRESA) and "
    "(H.CODIGOESTAB = E.CODIGOESTAB) join USUARIO U on (H.CODIGOUSUARIO = U.CODIGOUSUARIO) where H.CODIGOEMPRESA "
    "= :pCodigoEmpresa order by H.DATAEVENTO, H.CODIGOESTAB");

// The result names of the five datasets, in the same order as FDataSets and the creation loop in
// the constructor.
const char *const GNomesDataSets[] = {"nClientDataSetEmpresa", "nClientDataSetEstab", "nClientDataSetSocio",
                                      "nClientDataSetContato", "nClientDataSetSituacao"};

// Labels and value lists contain accented letters, so they are read as UTF-8; field names are
// plain ASCII and are read with fromLatin1 elsewhere.
QString L(const char *texto) { return QString::fromUtf8(texto); }

// The Detalhe names in table order, e.g. EMPRESA, FILIAL and DESCRTIPOLOGRAD first for
// establishments; this order becomes the item positions in the panel.
QStringList CamposDetalhe(const TnCampo *inicio, const TnCampo *fim) {
  QStringList nomes;
  for (const TnCampo *c = inicio; c != fim; ++c)
    if (c->Flags & Detalhe)
      nomes << L(c->Nome);
  return nomes;
}

// Declares the fields of the table on the dataset: data fields read from
// the SELECT, calculated ones, labels, value lists, dates with "DICDATA";
// only the grid's fields visible.
void DeclararCampos(TnClientDataSet *ds, const TnCampo *inicio, const TnCampo *fim) {
  for (const TnCampo *c = inicio; c != fim; ++c) {
    const QString nome = L(c->Nome);
    TnField *f = nullptr;
    switch (c->Tipo) {
    case T::String:
      f = ds->AdicionarCampo<TnStringField>(nome, c->Tamanho);
      break;
    case T::FMTBCD:
      // Percentages with four decimals, quota counts with three, amounts
      // with two.
      f = ds->AdicionarCampo<TnFMTBCDField>(nome, c->Tamanho,
                                            nome == u"PERCENTCOTAS" ? 4 : nome == u"QUANTCOTAS" ? 3 : 2);
      break;
    // Dates take their display from the DICDATA dictionary entry.
    case T::Date:
      f = ds->AdicionarCampo<TnDateField>(nome);
      PegarDefinicao(f, QStringLiteral("DICDATA"));
      break;
    case T::Integer:
      f = ds->AdicionarCampo<TnIntegerField>(nome);
      break;
    // Any other type becomes a SmallInt field; in both tables that is SmallInt.
    default:
      f = ds->AdicionarCampo<TnSmallIntField>(nome);
      break;
    }
    // A calculated field is not read from the SELECT; the dataset's OnCalcFields handler fills it
    // for each row.
    if (c->Flags & Calculado)
      f->SetFieldKind(fkCalculated);
    if (*c->Rotulo)
      f->SetDisplayLabel(L(c->Rotulo));
    // A value list makes the field a combo, so DisplayText shows the name for the stored code;
    // NomeETexto and CarregarItensDetalhe rely on this.
    if (*c->Lista) {
      f->Definicao().TipoControle = ntcComboBox;
      f->Definicao().SetListaValores(L(c->Lista));
    }
    if (c->Largura > 0)
      f->SetDisplayWidth(c->Largura);
    // Only Grade rows are visible grid columns; a Detalhe-only row stays hidden in the grid and
    // appears only in the panel.
    f->SetVisible(c->Flags & Grade);
  }
}

bool Nulo(const TnField *f) { return f->IsNull(); }

// A calculated text cut to its field's size.
void Definir(TnDataSet *ds, const char *campo, const QString &texto) {
  TnField *f = ds->FieldByName(QString::fromLatin1(campo));
  // A field that reports Size 0 takes the text whole. Otherwise, a 120-character text for the
  // 113-character NATUREZAJURIDICA keeps its first 113 characters.
  f->SetValue(f->Size() > 0 ? texto.left(f->Size()) : texto);
}

QString Valor(TnDataSet *ds, const char *campo) { return ds->FieldByName(QString::fromLatin1(campo))->AsString(); }

// "0012 - Nome"; empty when the code is null.
QString CodigoENome(TnDataSet *ds, const char *codigo, const char *nome) {
  TnField *f = ds->FieldByName(QString::fromLatin1(codigo));
  // A null code gives an empty text instead of "0000 - ", so an optional reference that is missing
  // stays blank.
  if (Nulo(f))
    return QString();
  // The code passes through FormatFloat with "0000": 7 gives "0007", and 12345 stays "12345".
  return FormatFloat(GFormatoCodigo, static_cast<double>(f->AsLargeInt())) + QStringLiteral(" - ") +
         Valor(ds, nome);
}

// "code - description" when the code is not null.
QString SeHouver(TnDataSet *ds, const char *codigo, const char *descricao) {
  if (Nulo(ds->FieldByName(QString::fromLatin1(codigo))))
    return QString();
  // Here the code is shown as stored, without padding, unlike CodigoENome.
  return Valor(ds, codigo) + QStringLiteral(" - ") + Valor(ds, descricao);
}

// "Rua XV de Novembro 100 Sala 2"; the number left out when it is 0 (its
// blanks stay).
QString Endereco(TnDataSet *ds, const char *rua, const char *numero, const char *complemento) {
  QString n = Valor(ds, numero);
  if (n == u"0")
    n.clear();
  // With type "Rua", street "A", number 0 and no complement, the result is "Rua A  " because the
  // separating blanks are kept.
  return Valor(ds, "DESCRTIPOLOGRAD") + QLatin1Char(' ') + Valor(ds, rua) + QLatin1Char(' ') + n +
         QLatin1Char(' ') + Valor(ds, complemento);
}

// The name of a coded field in its value list + " - " + the text.
QString NomeETexto(TnDataSet *ds, const char *codigo, const char *texto) {
  // DisplayText of a listed field gives its list name, e.g. TIPOINSCR 2 gives "CNPJ - " followed
  // by the number.
  return ds->FieldByName(QString::fromLatin1(codigo))->DisplayText() + QStringLiteral(" - ") + Valor(ds, texto);
}

// Sets an item's value; a value its combo does not list leaves it empty.
void SetarItem(TnpqParamItem *item, const QString &valor) {
  // An item whose combo does not list the value raises EnParam. The item is then emptied, so one
  // unknown code does not stop the filling of the other items.
  try {
    item->SetAsString(valor);
  } catch (const EnParam &) {
    item->SetAsString(QString());
  }
}

} // namespace

// The main set holds only the required company code; the three sets created below are filled by
// code and are never typed into.
TnKivDPConsultaGeralEmpresa::TnKivDPConsultaGeralEmpresa(QObject *owner) : TnDMPowerParam(owner) {
  TnpqPowerParam *p = npqPowerParam();
  p->SetCaption(QStringLiteral("Geral"));
  p->Add(P_EMPRESA).SetPosicao(0).SetRequerido(true).SetDicionario(QStringLiteral("CODIGOEMPRESA"));

  // FEmpresa, FEstab and FSocio are display panels: MontarPagina hides them from the form and
  // shows them read-only inside the tabs.
  FEmpresa = CriarPowerParam();
  FEstab = CriarPowerParam();
  FSocio = CriarPowerParam();
  for (TnpqPowerParam *set : {FEmpresa, FEstab, FSocio})
    set->SetCaption(GCaptionSets);
  FEmpresa->Add(P_CONTADOR).SetCaption(QStringLiteral("Contador Responsável")).SetPosicao(0);
  FEmpresa->Add(P_SOCIO).SetCaption(QStringLiteral("Sócio Responsável")).SetPosicao(1);
  // The combo maps the configuration's TIPOENQUAD code to its name; a code outside 1 to 3 ends up
  // empty through SetarItem.
  FEmpresa->Add(P_ENQUADRAMENTO)
      .SetCaption(QStringLiteral("Tipo Enquadramento na Junta Comercial"))
      .SetHint(QStringLiteral("Tipo Enquadramento na Junta Comercial"))
      .SetPosicao(2)
      .SetTipoControle(ntcComboBox)
      .SetListaValores(QStringLiteral("Normal=1;Empresa de Pequeno Porte=2;MicroEmpresa=3;"));

  // One provider per dataset, owned here. The datasets keep no change log, since nothing is posted
  // back.
  for (int i = 0; i < 5; ++i) {
    FProviders[i] = std::make_unique<TnDataSetProvider>();
    FDataSets[i] = std::make_unique<TnClientDataSet>();
    FDataSets[i]->SetProvider(FProviders[i].get());
    FDataSets[i]->SetLogChanges(false);
    AdicionarResultado(QString::fromLatin1(GNomesDataSets[i]), FDataSets[i].get());
  }
  nClientDataSetEmpresa()->SetCommandText(GSQLEmpresa);
  TnClientDataSet *empresa = nClientDataSetEmpresa();
  // All six columns of GSQLEmpresa are declared by hand, because no TnCampo table describes them.
  for (const char *nome : {"CODIGOEMPRESA", "CONTADORRESPCNPJ", "SOCIORESPCNPJ", "TIPOENQUAD"})
    empresa->AdicionarCampo<TnSmallIntField>(QString::fromLatin1(nome));
  empresa->AdicionarCampo<TnStringField>(QStringLiteral("NOMECONT"), 100);
  empresa->AdicionarCampo<TnStringField>(QStringLiteral("NOMESOCIO"), 100);
  // Each call sets its dataset's SQL, fields and events, so these calls must come after the loop
  // above, which creates the datasets.
  CriarCamposEstab();
  CriarCamposSocio();
  CriarCamposContato();
  CriarCamposSituacao();
}

TnKivDPConsultaGeralEmpresa::~TnKivDPConsultaGeralEmpresa() = default;

// Three entries with the same caption: one under npmnQev that is also offered for the OuPara
// modules, and two flagged SoSemAnterior, each with its own category index. All three set
// CriarMenu, CriarHTTP and ControlaDireito to false.
QList<TnMenuEntrada> TnKivDPConsultaGeralEmpresa::EntradasMenu() {
  const QString categoria = QStringLiteral("03 Consultas\\Consulta Geral");
  return {{.Modulo = npmnQev,
           .OuPara = {npmnXoj, npmnQax, npmnKiv, npmnWuk, npmnWix, npmnQOH, npmnQyb, npmnYRV, npmnKJU, npmnYod},
           .Caption = GCaptionDPConsultaGeralEmpresa,
           .Categoria = categoria,
           .CriarMenu = false,
           .CriarHTTP = false,
           .ControlaDireito = false},
          {.Modulo = npmnBux,
           .SoSemAnterior = true,
           .Caption = GCaptionDPConsultaGeralEmpresa,
           .Categoria = categoria,
           .Indice = 0,
           .CriarMenu = false,
           .CriarHTTP = false,
           .ControlaDireito = false},
          {.Modulo = npmnVuq,
           .SoSemAnterior = true,
           .Caption = GCaptionDPConsultaGeralEmpresa,
           .Categoria = QStringLiteral("07 Consultas\\Consulta Geral"),
           .Indice = 5,
           .CriarMenu = false,
           .CriarHTTP = false,
           .ControlaDireito = false}};
}

// The list is built on the first call and kept after that. Item creation and every reload use this
// same list, so items and fields stay matched by name.
const QStringList &TnKivDPConsultaGeralEmpresa::CamposDetalheEstab() {
  static const QStringList nomes = CamposDetalhe(std::begin(GCamposEstab), std::end(GCamposEstab));
  return nomes;
}

const QStringList &TnKivDPConsultaGeralEmpresa::CamposDetalheSocio() {
  static const QStringList nomes = CamposDetalhe(std::begin(GCamposSocio), std::end(GCamposSocio));
  return nomes;
}

// Table fields come first and the amount formats after, since the formats need the fields to
// exist.
void TnKivDPConsultaGeralEmpresa::CriarCamposEstab() {
  TnClientDataSet *ds = nClientDataSetEstab();
  ds->SetCommandText(GSQLEstab);
  DeclararCampos(ds, std::begin(GCamposEstab), std::end(GCamposEstab));
  for (const char *nome : {"VALORNOMINALCOTAS", "CAPITALSOCIAL"})
    ds->FieldByName(QString::fromLatin1(nome))->SetDisplayFormat(GFormato2);
  ds->OnCalcFields = [this](TnDataSet *d) { nClientDataSetEstabCalcFields(d); };
  // Each move in the establishments grid copies the new current row into FEstab and redraws panel
  // 1, the panel under that grid.
  ds->AfterScroll = [this](TnClientDataSet *d) {
    CarregarItensDetalhe(d, FEstab, CamposDetalheEstab());
    RecarregarPainel(1);
  };
}

void TnKivDPConsultaGeralEmpresa::CriarCamposSocio() {
  TnClientDataSet *ds = nClientDataSetSocio();
  ds->SetCommandText(GSQLSocio);
  DeclararCampos(ds, std::begin(GCamposSocio), std::end(GCamposSocio));
  ds->FieldByName(QStringLiteral("PERCENTCOTAS"))->SetDisplayFormat(GFormato2);
  TnField *quant = ds->FieldByName(QStringLiteral("QUANTCOTAS"));
  quant->SetDisplayFormat(GFormato3);
  quant->Definicao().Hint = QStringLiteral("Quantidade de quotas do capital");
  ds->OnCalcFields = [this](TnDataSet *d) { nClientDataSetSocioCalcFields(d); };
  // For partners the panel is also re-enabled for each row before it is redrawn: person fields
  // only for a CPF, representative fields only for a minor.
  ds->AfterScroll = [this](TnClientDataSet *d) {
    CarregarItensDetalhe(d, FSocio, CamposDetalheSocio());
    SetarEnabledCamposPorTipoInscr();
    RecarregarPainel(2);
  };
}

// The stored columns stay hidden. The grid shows calculated copies (TIPOCONTATO, CONTATOCODIGO,
// CONTATONOME, CONTATOEMAIL) that are filled only on a contact's first phone row, so its further
// rows show just the phone and the note.
void TnKivDPConsultaGeralEmpresa::CriarCamposContato() {
  TnClientDataSet *ds = nClientDataSetContato();
  ds->SetCommandText(GSQLContato);
  TnField *tipo = ds->AdicionarCampo<TnSmallIntField>(QStringLiteral("TIPOCONTATO"));
  tipo->SetFieldKind(fkCalculated);
  tipo->SetDisplayLabel(QStringLiteral("Tipo Contato"));
  tipo->SetDisplayWidth(8);
  tipo->Definicao().TipoControle = ntcComboBox;
  // Code 0 shows a blank and marks a contact's further rows.
  tipo->Definicao().SetListaValores(QStringLiteral(" =0;Empresa=1;Filial=2;Sócio=3"));
  ds->AdicionarCampo<TnIntegerField>(QStringLiteral("CODIGOCONTATO"))->SetVisible(false);
  TnField *codigo = ds->AdicionarCampo<TnStringField>(QStringLiteral("CONTATOCODIGO"), 10);
  codigo->SetFieldKind(fkCalculated);
  codigo->SetDisplayLabel(QStringLiteral("Contato"));
  ds->AdicionarCampo<TnStringField>(QStringLiteral("NOMECONTATO"), 50)->SetVisible(false);
  TnField *nome = ds->AdicionarCampo<TnStringField>(QStringLiteral("CONTATONOME"), 50);
  nome->SetFieldKind(fkCalculated);
  nome->SetDisplayLabel(QStringLiteral("Nome"));
  nome->SetDisplayWidth(38);
  ds->AdicionarCampo<TnStringField>(QStringLiteral("EMAIL"), 1000)->SetVisible(false);
  TnField *email = ds->AdicionarCampo<TnStringField>(QStringLiteral("CONTATOEMAIL"), 1000);
  email->SetFieldKind(fkCalculated);
  email->SetDisplayLabel(QStringLiteral("E-mail"));
  email->SetDisplayWidth(100);
  ds->AdicionarCampo<TnSmallIntField>(QStringLiteral("DDD"))->SetVisible(false);
  ds->AdicionarCampo<TnIntegerField>(QStringLiteral("FONE"))->SetVisible(false);
  ds->AdicionarCampo<TnSmallIntField>(QStringLiteral("RAMAL"))->SetVisible(false);
  TnField *telefone = ds->AdicionarCampo<TnStringField>(QStringLiteral("TELEFONE"), 21);
  telefone->SetFieldKind(fkCalculated);
  telefone->SetDisplayLabel(QStringLiteral("Telefone"));
  telefone->SetDisplayWidth(20);
  TnField *observ = ds->AdicionarCampo<TnStringField>(QStringLiteral("OBSERVFONECONTATO"), 50);
  observ->SetDisplayLabel(QStringLiteral("Observação"));
  observ->SetDisplayWidth(40);
  for (const char *n : {"CODIGOEMPRESA", "CODIGOESTAB", "CODIGOSOCIO"})
    ds->AdicionarCampo<TnSmallIntField>(QString::fromLatin1(n))->SetVisible(false);
  // A contact's first row is the first one read: the rows are computed once,
  // in the SELECT's order, each time they are read.
  ds->BeforeOpen = [this](TnClientDataSet *) { FCodigoContato.clear(); };
  // A refresh reads the rows again, so the first row of each contact must be found again, just as
  // on open.
  ds->BeforeRefresh = ds->BeforeOpen;
  ds->OnCalcFields = [this](TnDataSet *d) { nClientDataSetContatoCalcFields(d); };
}

void TnKivDPConsultaGeralEmpresa::CriarCamposSituacao() {
  TnClientDataSet *ds = nClientDataSetSituacao();
  ds->SetCommandText(GSQLSituacao);
  TnField *empresa = ds->AdicionarCampo<TnSmallIntField>(QStringLiteral("CODIGOEMPRESA"));
  TnField *estab = ds->AdicionarCampo<TnSmallIntField>(QStringLiteral("CODIGOESTAB"));
  TnField *data = ds->AdicionarCampo<TnDateField>(QStringLiteral("DATAEVENTO"));
  TnField *tipo = ds->AdicionarCampo<TnSmallIntField>(QStringLiteral("TIPOEVENTO"));
  TnField *motivo = ds->AdicionarCampo<TnSmallIntField>(QStringLiteral("MOTIVO"));
  TnField *anotacoes = ds->AdicionarCampo<TnStringField>(QStringLiteral("ANOTACOES"), 60);
  TnField *usuario = ds->AdicionarCampo<TnStringField>(QStringLiteral("NOMEUSUARIO"), 40);
  TnField *lancamento = ds->AdicionarCampo<TnSQLTimeStampField>(QStringLiteral("DATAHORALCTO"));
  // The company and establishment codes take their dictionary display; the event date and the
  // entry time take the date and date-time displays.
  PegarDefinicao(empresa, QStringLiteral("CODIGOEMPRESA"));
  PegarDefinicao(estab, QStringLiteral("CODIGOESTAB"));
  PegarDefinicao(data, QStringLiteral("DICDATA"));
  PegarDefinicao(lancamento, QStringLiteral("DICDATAHORA"));
  // The family's entries, when its library is loaded.
  for (auto [campo, entrada] : {std::pair{tipo, "DICTIPOEVENTOHISTORICO"}, std::pair{motivo, "DICMOTIVOHISTORICO"}})
    if (nEntradaDicionario(QString::fromLatin1(entrada)))
      PegarDefinicao(campo, QString::fromLatin1(entrada));
  empresa->SetVisible(false);
  estab->SetDisplayLabel(QStringLiteral("Filial"));
  data->SetDisplayLabel(QStringLiteral("Data Evento"));
  tipo->SetDisplayLabel(QStringLiteral("Tipo Evento"));
  motivo->SetDisplayLabel(QStringLiteral("Motivo "));
  anotacoes->SetDisplayLabel(QStringLiteral("Anotações Diversas"));
  usuario->SetDisplayLabel(QStringLiteral("Usuário"));
  lancamento->SetDisplayLabel(QStringLiteral("Data Hora Lançamento"));
}

// DDD "11", number "12345678" and extension "25" give "(11) 1234-5678 R.25". The dash always goes
// before the last four characters, so "123" gives "-123", and an empty number adds nothing.
QString TnKivDPConsultaGeralEmpresa::FormatarTelefone(const QString &ddd, const QString &numero,
                                                      const QString &ramal) {
  QString texto;
  if (!ddd.trimmed().isEmpty())
    texto = QStringLiteral("(") + ddd + QStringLiteral(") ");
  if (!numero.trimmed().isEmpty())
    texto += numero.left(std::max<qsizetype>(0, numero.size() - 4)) + QLatin1Char('-') + numero.right(4);
  bool inteiro = false;
  // Only a whole number above zero is shown, so "0", a blank or a non-numeric extension is left
  // out. The untrimmed text is what gets appended.
  const int r = ramal.trimmed().toInt(&inteiro);
  if (inteiro && r > 0)
    texto += QStringLiteral(" R.") + ramal;
  return texto;
}

// Runs for each row the dataset computes and composes every Calculado field of GCamposEstab from
// that row's stored columns; Definir cuts each text to its field size.
void TnKivDPConsultaGeralEmpresa::nClientDataSetEstabCalcFields(TnDataSet *ds) {
  Definir(ds, "EMPRESA", CodigoENome(ds, "CODIGOEMPRESA", "NOMEEMPRESA"));
  QString filial = CodigoENome(ds, "CODIGOESTAB", "NOMEESTAB");
  // A trade name is appended after the code and name, e.g. "0003 - Loja - Fantasia".
  if (!Nulo(ds->FieldByName(QStringLiteral("NOMEFANTASIA"))))
    filial += QStringLiteral(" - ") + Valor(ds, "NOMEFANTASIA");
  Definir(ds, "FILIAL", filial);
  Definir(ds, "ENDERECO", Endereco(ds, "ENDERECOESTAB", "NUMENDERESTAB", "COMPLENDERESTAB"));
  // The state shows as "Name - UF" only when the abbreviation is present.
  Definir(ds, "ESTADO",
          Nulo(ds->FieldByName(QStringLiteral("SIGLAESTADO")))
              ? QString()
              : Valor(ds, "NOMEESTADO") + QStringLiteral(" - ") + Valor(ds, "SIGLAESTADO"));
  Definir(ds, "MUNICIPIO", SeHouver(ds, "CODIGOMUNIC", "NOMEMUNIC"));
  // The parts present, " - " between each two.
  QStringList caixa;
  for (const char *parte : {"CAIXAPOSTAL", "SIGLAESTADOCXP", "CEPCAIXAPOSTAL"})
    if (!Valor(ds, parte).isEmpty())
      caixa << Valor(ds, parte);
  Definir(ds, "CXPOSTAL", caixa.join(QStringLiteral(" - ")));
  Definir(ds, "INSCRICAOFEDERAL", NomeETexto(ds, "TIPOINSCR", "INSCRFEDERAL"));
  // Establishments have no extension column, so their phone and fax never get an " R." part.
  Definir(ds, "TELEFONE", FormatarTelefone(Valor(ds, "DDDFONE"), Valor(ds, "NUMEROFONE"), QString()));
  Definir(ds, "FAX", FormatarTelefone(Valor(ds, "DDDFAX"), Valor(ds, "NUMEROFAX"), QString()));
  // The separators are always added, so a missing registry part leaves a bare " - " mark.
  Definir(ds, "REGISTRO",
          NomeETexto(ds, "TIPOREGIST", "NUMEROREGIST") + QStringLiteral(" - ") +
              ds->FieldByName(QStringLiteral("DATAREGIST"))->DisplayText());
  Definir(ds, "TABELAFERIADO", CodigoENome(ds, "CODIGOTABFERIADO", "DESCRTABELAFERIADO"));
  // 2062 is shown 206.2.
  const QString natureza = Valor(ds, "CODIGONATURJURID");
  // A three-digit code such as 206 gives "206.", and mid adds at most four digits after the dot.
  Definir(ds, "NATUREZAJURIDICA",
          natureza.isEmpty() ? QString()
                             : natureza.left(3) + QLatin1Char('.') + natureza.mid(3, 4) + QStringLiteral(" - ") +
                                   Valor(ds, "DESCRNATURJURID"));
  Definir(ds, "ATIVIDADEFEDERAL", SeHouver(ds, "CODIGOATIVFEDERAL", "DESCRATIVFEDESTAB"));
  Definir(ds, "ATIVIDADEESTADUAL", SeHouver(ds, "CODIGOATIVESTAD", "DESCRATIVESTESTAB"));
  Definir(ds, "ATIVIDADEMUNICIPAL", SeHouver(ds, "CODIGOATIVMUNIC", "DESCRATIVMUNESTAB"));
}

// The same composition for partners. Here the phone also carries the RAMAL extension, and the
// three state texts come from one helper.
void TnKivDPConsultaGeralEmpresa::nClientDataSetSocioCalcFields(TnDataSet *ds) {
  Definir(ds, "EMPRESA", CodigoENome(ds, "CODIGOEMPRESA", "NOMEEMPRESA"));
  Definir(ds, "SOCIO", CodigoENome(ds, "CODIGOSOCIO", "NOMESOCIO"));
  Definir(ds, "INSCRICAOFEDERAL", NomeETexto(ds, "TIPOINSCR", "INSCRFEDERAL"));
  Definir(ds, "ENDERECO", Endereco(ds, "ENDERECOSOCIO", "NUMENDERSOCIO", "COMPLENDERSOCIO"));
  // A state or city: its name with the code, when the code is there.
  auto estado = [ds](const char *sigla, const char *nome) {
    return Nulo(ds->FieldByName(QString::fromLatin1(sigla)))
               ? QString()
               : Valor(ds, nome) + QStringLiteral(" - ") + Valor(ds, sigla);
  };
  Definir(ds, "ESTADO", estado("SIGLAESTADO", "NOMEESTADO"));
  Definir(ds, "MUNICIPIO", SeHouver(ds, "CODIGOMUNIC", "NOMEMUNIC"));
  Definir(ds, "TELEFONE", FormatarTelefone(Valor(ds, "DDDFONE"), Valor(ds, "NUMEROFONE"), Valor(ds, "RAMAL")));
  Definir(ds, "FAX", FormatarTelefone(Valor(ds, "DDDFAX"), Valor(ds, "NUMEROFAX"), QString()));
  Definir(ds, "ESTADORG", estado("SIGLAESTADORG", "NOMEESTADOORG"));
  Definir(ds, "ESTADONASC", estado("SIGLAESTADONASC", "NOMEESTADONASC"));
  Definir(ds, "MUNICIPIONASC", SeHouver(ds, "CODIGOMUNICNASC", "NOMEMUNICNASC"));
}

// Decides for each row whether it starts a new contact by comparing its code with the previous
// row's code. This works only because the SELECT orders by CODIGOCONTATO and FCodigoContato is
// cleared before each open, refresh or Limpar.
void TnKivDPConsultaGeralEmpresa::nClientDataSetContatoCalcFields(TnDataSet *ds) {
  Definir(ds, "TELEFONE", FormatarTelefone(Valor(ds, "DDD"), Valor(ds, "FONE"), Valor(ds, "RAMAL")));
  const QString codigo = Valor(ds, "CODIGOCONTATO");
  if (codigo != FCodigoContato) {
    // A contact tied to a partner is 3 (Sócio), one with no establishment is 1 (Empresa), and any
    // other is 2 (Filial); a partner wins even when an establishment is also set.
    int tipo = 2;
    if (!Nulo(ds->FieldByName(QStringLiteral("CODIGOSOCIO"))))
      tipo = 3;
    else if (Nulo(ds->FieldByName(QStringLiteral("CODIGOESTAB"))))
      tipo = 1;
    ds->FieldByName(QStringLiteral("TIPOCONTATO"))->SetValue(tipo);
    Definir(ds, "CONTATOCODIGO", codigo);
    Definir(ds, "CONTATONOME", Valor(ds, "NOMECONTATO"));
    Definir(ds, "CONTATOEMAIL", Valor(ds, "EMAIL"));
  } else {
    // Further rows of the same contact get 0, shown blank, and their other calculated texts are
    // not set here.
    ds->FieldByName(QStringLiteral("TIPOCONTATO"))->SetValue(0);
  }
  // Kept for comparison with the next row computed.
  FCodigoContato = codigo;
}

// Items are created from the fields only now, after the base configuration. The
// DECLARAFISICAESCRIT list is set on both the field and the item because CriarItensDetalhe has
// already copied the field's definition into the item.
void TnKivDPConsultaGeralEmpresa::DepoisConfigurar(QWidget *form) {
  TnDMPowerParam::DepoisConfigurar(form);
  CriarItensDetalhe(nClientDataSetEstab(), FEstab, CamposDetalheEstab());
  CriarItensDetalhe(nClientDataSetSocio(), FSocio, CamposDetalheSocio());
  TnField *declara = nClientDataSetSocio()->FieldByName(QStringLiteral("DECLARAFISICAESCRIT"));
  declara->Definicao().SetListaValores(GNaoSim);
  declara->SetDisplayWidth(20);
  FSocio->Param(QStringLiteral("tDECLARAFISICAESCRIT"))->SetListaValores(GNaoSim);
  // Filled once here so the panels show empty or zero values before the first run.
  CarregarItensDetalhe(nClientDataSetEstab(), FEstab, CamposDetalheEstab());
  CarregarItensDetalhe(nClientDataSetSocio(), FSocio, CamposDetalheSocio());
  // The tabs are built only on a TnFrmPowerParam form and only once; a later call finds
  // FPageControl already set.
  if (auto *f = qobject_cast<TnFrmPowerParam *>(form); f && !FPageControl)
    MontarPagina(f);
}

// Builds the tabs: Empresa with panel 0; Matriz/Filiais and Sócios, each with its grid over its
// panel (grids 0 and 1, panels 1 and 2); then Contatos (grid 2) and Situação (grid 3).
// RecarregarPainel, Grid, Painel and AtualizarPagina use these same indices.
void TnKivDPConsultaGeralEmpresa::MontarPagina(TnFrmPowerParam *form) {
  for (TnpqPowerParam *set : {FEmpresa, FEstab, FSocio})
    set->SetExibirNoForm(false);
  // Only the main set stays on the form, in a parameter area of height 28; the three other sets
  // are shown in the tabs instead.
  form->SetAlturaParametros(28);
  QWidget *area = form->AreaConteudo();
  auto *layout = new QVBoxLayout(area);
  layout->setContentsMargins(0, 0, 0, 0);
  FPageControl = new TnPageControl(area);
  FPageControl->setObjectName(QStringLiteral("nPageControlConsulta"));
  layout->addWidget(FPageControl);

  // A read-only display of a set in a scroll box.
  auto painel = [](QWidget *pai, TnpqPowerParam *set) {
    auto *caixa = new TnScrollBox(pai);
    auto *p = new TnPainelParam;
    caixa->setWidget(p);
    p->Montar(set, true);
    return p;
  };
  auto grade = [](TnClientDataSet *ds) {
    auto *g = new TnDBGrid;
    g->SetReadOnly(true);
    g->SetDataSet(ds);
    return g;
  };
  FPaineis[0] = painel(CriarTabSheet(FPageControl, QStringLiteral("Empresa")), FEmpresa);
  const struct {
    const char *Caption;
    TnClientDataSet *DataSet;
    TnpqPowerParam *Set;
  } detalhes[] = {{"Matriz/Filiais", nClientDataSetEstab(), FEstab}, {"Sócios", nClientDataSetSocio(), FSocio}};
  for (int i = 0; i < 2; ++i) {
    QWidget *aba = CriarTabSheet(FPageControl, QString::fromUtf8(detalhes[i].Caption));
    auto *divisor = new QSplitter(Qt::Vertical, aba);
    // Neither half of the splitter can be collapsed to nothing, so the grid and the panel both
    // stay visible.
    divisor->setChildrenCollapsible(false);
    aba->layout()->addWidget(divisor);
    FGrids[i] = grade(detalhes[i].DataSet);
    FGrids[i]->OnCliqueTitulo = nKivCliqueTitulo;
    divisor->addWidget(FGrids[i]);
    auto *baixo = new QWidget;
    divisor->addWidget(baixo);
    FPaineis[i + 1] = painel(baixo, detalhes[i].Set);
  }
  FGrids[2] = grade(nClientDataSetContato());
  CriarTabSheet(FPageControl, QStringLiteral("Contatos"))->layout()->addWidget(FGrids[2]);
  FGrids[3] = grade(nClientDataSetSituacao());
  CriarTabSheet(FPageControl, QStringLiteral("Situação"))->layout()->addWidget(FGrids[3]);
  nKivLigarTeclasPaginas(form, FPageControl);

  // The e-mail and web page open from a button beside their items.
  const struct {
    const char *Alias;
    bool (TnKivDPConsultaGeralEmpresa::*Abrir)(const QString &);
  } botoes[] = {{"tEMAIL", &TnKivDPConsultaGeralEmpresa::AbrirEmail},
                {"tPAGINAINTERNET", &TnKivDPConsultaGeralEmpresa::AbrirPaginaInternet}};
  for (const auto &b : botoes) {
    // The buttons go on the establishments' panel. A control that is missing, or has no box
    // layout, simply gets no button.
    TnCtrlParam *ctrl = FPaineis[1]->Controle(QString::fromLatin1(b.Alias));
    auto *linha = ctrl ? qobject_cast<QBoxLayout *>(ctrl->layout()) : nullptr;
    if (!linha)
      continue;
    auto *botao = new QToolButton(ctrl);
    botao->setObjectName(QStringLiteral("Abrir") + QString::fromLatin1(b.Alias));
    botao->setText(QStringLiteral("Abrir"));
    botao->setFocusPolicy(Qt::NoFocus);
    linha->addWidget(botao);
    TnpqParamItem *item = FEstab->Param(QString::fromLatin1(b.Alias));
    const auto abrir = b.Abrir;
    // The item is read at click time, so the button opens the address of whichever establishment
    // is current at that moment.
    connect(botao, &QToolButton::clicked, this, [this, item, abrir] { (this->*abrir)(item->GetAsString()); });
  }
  // Fills the new grids and panels with any data already loaded.
  AtualizarPagina();
}

TnPageControl *TnKivDPConsultaGeralEmpresa::nPageControlConsulta() const { return FPageControl; }
TnDBGrid *TnKivDPConsultaGeralEmpresa::Grid(int indice) const { return FGrids[indice]; }
TnPainelParam *TnKivDPConsultaGeralEmpresa::Painel(int indice) const { return FPaineis[indice]; }

// A panel not built yet is skipped, so the AfterScroll handlers can run before MontarPagina.
void TnKivDPConsultaGeralEmpresa::RecarregarPainel(int indice) {
  if (FPaineis[indice])
    FPaineis[indice]->Carregar();
}

// There is nothing to refresh before MontarPagina. Grids 0 and 1 get coloured titles, grids 2 and
// 3 get fixed titles, and only the history grid fits its column widths.
void TnKivDPConsultaGeralEmpresa::AtualizarPagina() {
  if (!FPageControl)
    return;
  for (const QPointer<TnDBGrid> &g : FGrids)
    if (g)
      g->Atualizar();
  for (int i = 0; i < 2; ++i)
    if (FGrids[i])
      nKivColorirTitulos(FGrids[i]);
  for (int i = 2; i < 4; ++i)
    if (FGrids[i])
      nKivFixarTitulos(FGrids[i]);
  if (FGrids[3])
    FGrids[3]->AjustarLarguras();
  for (int i = 0; i < 3; ++i)
    RecarregarPainel(i);
}

// Rebuilds the set from scratch, so repeated calls leave no duplicates. Each field name N becomes
// item "tN" at the next position with the field's label; when the field has a definition, its
// dictionary, control type, list and hint are copied too.
void TnKivDPConsultaGeralEmpresa::CriarItensDetalhe(TnClientDataSet *ds, TnpqPowerParam *set,
                                                     const QStringList &campos) {
  set->DeleteParams();
  int posicao = 0;
  for (const QString &nome : campos) {
    TnField *f = ds->FieldByName(nome);
    TnpqParamItem &item = set->Add(QStringLiteral("t") + nome);
    item.SetCaption(f->DisplayLabel()).SetPosicao(posicao++);
    if (const TnFieldDefinicao *d = f->DefinicaoSeHouver()) {
      if (!d->Dicionario.isEmpty())
        item.SetDicionario(d->Dicionario);
      item.SetTipoControle(d->TipoControle);
      if (!d->ListaValores.isEmpty())
        item.SetListaValores(d->ListaValores.join(QLatin1Char(';')));
      if (!d->Hint.isEmpty())
        item.SetHint(d->Hint);
    }
  }
}

void TnKivDPConsultaGeralEmpresa::CarregarItensDetalhe(TnClientDataSet *ds, TnpqPowerParam *set,
                                                       const QStringList &campos) {
  // Without an open, non-empty dataset, every text item is emptied and every amount item shows
  // zero in its format. A field whose item is absent is skipped.
  const bool temLinha = ds->Active() && !ds->IsEmpty();
  for (const QString &nome : campos) {
    TnpqParamItem *item = set->FindParam(QStringLiteral("t") + nome);
    if (!item)
      continue;
    TnField *f = ds->FieldByName(nome);
    // Amounts in their format, zero without a row.
    QString formato;
    if (nome == u"CAPITALSOCIAL" || nome == u"VALORNOMINALCOTAS" || nome == u"PERCENTCOTAS")
      formato = GFormato2;
    else if (nome == u"QUANTCOTAS")
      formato = GFormato3;
    // A listed field passes its stored code through AsString, and the combo item maps that code to
    // its name. Any other field passes DisplayText, so dates keep their dictionary format.
    if (!formato.isEmpty())
      SetarItem(item, FormatFloat(formato, temLinha ? f->AsBCD() : TnBCD()));
    else if (!temLinha)
      SetarItem(item, QString());
    else if (const TnFieldDefinicao *d = f->DefinicaoSeHouver(); d && !d->ListaValores.isEmpty())
      SetarItem(item, f->AsString());
    else
      SetarItem(item, f->DisplayText());
  }
}

// Fills the three Empresa items. Without a configuration row, which GSQLEmpresa also drops when
// the responsible accountant or partner is missing, all three are emptied.
void TnKivDPConsultaGeralEmpresa::CarregarItensEmpresa() {
  TnClientDataSet *ds = nClientDataSetEmpresa();
  const bool temLinha = ds->Active() && !ds->IsEmpty();
  SetarItem(FEmpresa->Param(P_CONTADOR), temLinha ? CodigoENome(ds, "CONTADORRESPCNPJ", "NOMECONT") : QString());
  SetarItem(FEmpresa->Param(P_SOCIO), temLinha ? CodigoENome(ds, "SOCIORESPCNPJ", "NOMESOCIO") : QString());
  SetarItem(FEmpresa->Param(P_ENQUADRAMENTO), temLinha ? Valor(ds, "TIPOENQUAD") : QString());
}

// pessoa needs TIPOINSCR 1 (CPF), and menor also needs MAIORMENORIDADE 2 (Menor). With no current
// row both are false, so every listed field is disabled; a name the set does not have is skipped.
void TnKivDPConsultaGeralEmpresa::SetarEnabledCamposPorTipoInscr() {
  TnClientDataSet *ds = nClientDataSetSocio();
  const bool temLinha = ds->Active() && !ds->IsEmpty();
  const bool pessoa = temLinha && ds->FieldByName(QStringLiteral("TIPOINSCR"))->AsInteger() == 1 &&
                      !Nulo(ds->FieldByName(QStringLiteral("TIPOINSCR")));
  const bool menor = pessoa && !Nulo(ds->FieldByName(QStringLiteral("MAIORMENORIDADE"))) &&
                     ds->FieldByName(QStringLiteral("MAIORMENORIDADE"))->AsInteger() == 2;
  for (const char *nome : GCamposPessoa)
    if (FSocio->FindParam(QStringLiteral("t") + L(nome)))
      FSocio->EdEnabledField(QStringLiteral("t") + L(nome), pessoa);
  for (const char *nome : GCamposRepresentante)
    if (FSocio->FindParam(QStringLiteral("t") + L(nome)))
      FSocio->EdEnabledField(QStringLiteral("t") + L(nome), menor);
}

// Returns to the state before a run: empty datasets, empty Empresa items, zeroed or empty detail
// items and disabled person fields. Redrawing the grids and panels is left to AtualizarPagina.
void TnKivDPConsultaGeralEmpresa::Limpar() {
  FCodigoContato.clear();
  for (const auto &ds : FDataSets)
    ds->EmptyDataSet();
  for (TnpqParamItem *item : FEmpresa->Itens())
    SetarItem(item, QString());
  CarregarItensDetalhe(nClientDataSetEstab(), FEstab, CamposDetalheEstab());
  CarregarItensDetalhe(nClientDataSetSocio(), FSocio, CamposDetalheSocio());
  SetarEnabledCamposPorTipoInscr();
}

// Reads the code from the main set's item through nKivCodigoEmpresa.
int TnKivDPConsultaGeralEmpresa::CodigoEmpresa() const {
  return nKivCodigoEmpresa(npqPowerParam()->Param(P_EMPRESA));
}

// Clears and redraws first, so a failing run shows nothing of the previous company. Each dataset
// then gets only pCodigoEmpresa, bound to the code; it is refreshed if already open or opened
// otherwise, and then placed on its first row.
void TnKivDPConsultaGeralEmpresa::Executar() {
  Limpar();
  AtualizarPagina();
  TnDMPowerParam::Executar();
  const int codigo = CodigoEmpresa();
  try {
    for (const auto &ds : FDataSets) {
      // Clearing first keeps a single parameter per run.
      ds->Params().Clear();
      ds->Params().Add(P_EMPRESA).SetAsInteger(codigo);
      if (ds->Active())
        ds->Refresh();
      else
        ds->Open();
      ds->First();
    }
    // The panels are loaded only after all five datasets are open, so they reflect each dataset's
    // first row.
    CarregarItensEmpresa();
    CarregarItensDetalhe(nClientDataSetEstab(), FEstab, CamposDetalheEstab());
    CarregarItensDetalhe(nClientDataSetSocio(), FSocio, CamposDetalheSocio());
    SetarEnabledCamposPorTipoInscr();
  } catch (...) {
    // Nothing of a run that failed halfway is shown.
    Limpar();
    AtualizarPagina();
    throw;
  }
  AtualizarPagina();
}

// Passes the address to nAbrirEmail unchanged and returns its result.
bool TnKivDPConsultaGeralEmpresa::AbrirEmail(const QString &endereco) { return nAbrirEmail(endereco); }

bool TnKivDPConsultaGeralEmpresa::AbrirPaginaInternet(const QString &endereco) {
  const QString texto = endereco.trimmed();
  // A scheme is the letters before the first ":" ("http:", "file:", a drive
  // "C:").
  static const QRegularExpression esquema(QStringLiteral("^([A-Za-z]+):"));
  const QRegularExpressionMatch m = esquema.match(texto);
  if (!m.hasMatch())
    return nAbrirPaginaInternet(texto.isEmpty() ? texto : QStringLiteral("http://") + texto);
  // The comparison ignores case, so "HTTPS:" opens. "ftp:", "C:" and also "localhost:8080" are
  // refused, because "localhost" reads as a scheme.
  const QString nome = m.captured(1).toLower();
  if (nome != u"http" && nome != u"https") {
    nShowMessage(nFormat(nMsg(QStringLiteral("nKivSPaginaInternetRecusada")), {texto}));
    return false;
  }
  return nAbrirPaginaInternet(texto);
}

namespace {
// Registers the class under its own name when the program starts, so it can be created by that
// name.
TnRegistroUnidade GRegistroKivDPConsultaGeralEmpresa{
    nClasse<TnKivDPConsultaGeralEmpresa>(QStringLiteral("TnKivDPConsultaGeralEmpresa"))};
} // namespace
