/*
 * Defines five read-only consultation datasets, over SOCIO, PESSOA, CLIENTE, ESCRITORIO and
 * SERVICOESCRIT. Each constructor first gives consulta its SELECT and caption. It then declares
 * every selected column through Campo, with its field type and, for strings, a size, and labels it
 * with rotular. Last, it lists its named indexes. The registration at the end of the file makes
 * the five classes creatable by the name strings given there.
 */
#include "nFamiliaTerceiros_U.h"
#include "nDicionario_U.h"
#include "nFieldDefinicao_U.h"
#include "nFrmConsulta_U.h"

namespace {
// A consultation grid over the SELECT, with no change log.
void consulta(TnDMClientDataSet *dm, const QString &sql, const QString &caption) {
  TnClientDataSet *ds = dm->nClientDataSet();
  ds->SetCommandText(sql);
  ds->SetCaption(caption);
  // ntfConGrid sets the form type, which is what makes each of these datasets open as a grid
  // rather than as an editing form.
  ds->TipoForm = ntfConGrid;
  ds->SetLogChanges(false);
}

// Writes only the label into the field's definition and leaves every other attribute of that
// definition as it was.
TnField *rotular(TnField *campo, const QString &label) {
  campo->Definicao().Label = label;
  return campo;
}
} // namespace

TnQevDCSocio::TnQevDCSocio(QObject *owner) : TnDMClientDataSet(owner) {
  consulta(this,
           QStringLiteral("select CODIGOEMPRESA, CODIGOSOCIO, NOMESOCIO, DDDFONE, NUMEROFONE, RAMAL, EMAIL "
                          "from SOCIO ORDER BY CODIGOEMPRESA, CODIGOSOCIO"),
           QStringLiteral("Sócios"));
  // The company code gets no label here. Its definition comes from PegarDefinicao under the name
  // CODIGOEMPRESA, unlike the other columns of this query.
  PegarDefinicao(Campo<TnSmallIntField>(QStringLiteral("CODIGOEMPRESA")), QStringLiteral("CODIGOEMPRESA"));
  rotular(Campo<TnSmallIntField>(QStringLiteral("CODIGOSOCIO")), QStringLiteral("Sócio"));
  // For string fields the second argument is the size. NOMESOCIO takes up to 100 characters.
  rotular(Campo<TnStringField>(QStringLiteral("NOMESOCIO"), 100), QStringLiteral("Nome"));
  rotular(Campo<TnSmallIntField>(QStringLiteral("DDDFONE")), QStringLiteral("DDD"));
  rotular(Campo<TnIntegerField>(QStringLiteral("NUMEROFONE")), QStringLiteral("Fone"));
  rotular(Campo<TnSmallIntField>(QStringLiteral("RAMAL")), QStringLiteral("Ramal"));
  rotular(Campo<TnStringField>(QStringLiteral("EMAIL"), 100), QStringLiteral("E-mail"));
  // Each entry reads "caption=columns", with the columns separated by ";". The first entry covers
  // the same two columns as ChavePrimaria, CODIGOEMPRESA;CODIGOSOCIO, in the same order.
  nDefinirIndices(this,
                  {QStringLiteral("Empresa / Sócio=CODIGOEMPRESA;CODIGOSOCIO"), QStringLiteral("Nome=NOMESOCIO")});
}

TnQevDCPessoa::TnQevDCPessoa(QObject *owner) : TnDMClientDataSet(owner) {
  consulta(this,
           QStringLiteral("select CODIGOPESSOA, NOMEPESSOA, INSCRFEDERAL, DDDFONE, NUMEROFONE, EMAIL "
                          "from PESSOA ORDER BY CODIGOPESSOA"),
           QStringLiteral("Pessoas"));
  rotular(Campo<TnIntegerField>(QStringLiteral("CODIGOPESSOA")), QStringLiteral("Código"));
  rotular(Campo<TnStringField>(QStringLiteral("NOMEPESSOA"), 100), QStringLiteral("Nome"));
  // The federal registration is kept as text of up to 20 characters. It is also listed as its own
  // index below, so the grid can be ordered by it.
  rotular(Campo<TnStringField>(QStringLiteral("INSCRFEDERAL"), 20), QStringLiteral("CNPJ / CPF"));
  rotular(Campo<TnSmallIntField>(QStringLiteral("DDDFONE")), QStringLiteral("DDD"));
  rotular(Campo<TnIntegerField>(QStringLiteral("NUMEROFONE")), QStringLiteral("Fone"));
  rotular(Campo<TnStringField>(QStringLiteral("EMAIL"), 100), QStringLiteral("E-mail"));
  nDefinirIndices(this, {QStringLiteral("Código=CODIGOPESSOA"), QStringLiteral("Nome=NOMEPESSOA"),
                         QStringLiteral("CNPJ / CPF=INSCRFEDERAL")});
}

TnWixDCCliente::TnWixDCCliente(QObject *owner) : TnDMClientDataSet(owner) {
  consulta(this,
           QStringLiteral("select CODIGOCLIENTE, RAZAOSOCIALCLIENTE, DDDFONECLIENTE, NUMEROFONECLIENTE, "
                          "EMAILCLIENTE from CLIENTE ORDER BY CODIGOCLIENTE"),
           QStringLiteral("Clientes"));
  // CLIENTE's columns carry the CLIENTE suffix, but they get the same labels as the matching
  // PESSOA columns.
  rotular(Campo<TnIntegerField>(QStringLiteral("CODIGOCLIENTE")), QStringLiteral("Código"));
  rotular(Campo<TnStringField>(QStringLiteral("RAZAOSOCIALCLIENTE"), 100), QStringLiteral("Razão Social"));
  rotular(Campo<TnSmallIntField>(QStringLiteral("DDDFONECLIENTE")), QStringLiteral("DDD"));
  rotular(Campo<TnIntegerField>(QStringLiteral("NUMEROFONECLIENTE")), QStringLiteral("Fone"));
  rotular(Campo<TnStringField>(QStringLiteral("EMAILCLIENTE"), 100), QStringLiteral("E-mail"));
  nDefinirIndices(this, {QStringLiteral("Código=CODIGOCLIENTE"), QStringLiteral("Razão Social=RAZAOSOCIALCLIENTE")});
}

TnWixDCEscritorio::TnWixDCEscritorio(QObject *owner) : TnDMClientDataSet(owner) {
  consulta(this, QStringLiteral("select CODIGOESCRIT, NOMEESCRIT from ESCRITORIO ORDER BY CODIGOESCRIT"),
           QStringLiteral("Escritórios"));
  rotular(Campo<TnSmallIntField>(QStringLiteral("CODIGOESCRIT")), QStringLiteral("Código"));
  rotular(Campo<TnStringField>(QStringLiteral("NOMEESCRIT"), 50), QStringLiteral("Nome"));
  nDefinirIndices(this, {QStringLiteral("Código=CODIGOESCRIT"), QStringLiteral("Nome=NOMEESCRIT")});
}

TnWixDCServicoEscrit::TnWixDCServicoEscrit(QObject *owner) : TnDMClientDataSet(owner) {
  consulta(this,
           QStringLiteral("select CODIGOSERVICOESCRIT, DESCRSERVICOESCRIT, VALORSERVICOESCRIT from SERVICOESCRIT "
                          "ORDER BY CODIGOSERVICOESCRIT"),
           QStringLiteral("Serviços do Escritório"));
  rotular(Campo<TnSmallIntField>(QStringLiteral("CODIGOSERVICOESCRIT")), QStringLiteral("Código"));
  rotular(Campo<TnStringField>(QStringLiteral("DESCRSERVICOESCRIT"), 80), QStringLiteral("Descrição"));
  // The value is a BCD field, taking 18 and 2 as its size arguments, the same pair used for
  // VALORPAGCAB in the payables header.
  rotular(Campo<TnFMTBCDField>(QStringLiteral("VALORSERVICOESCRIT"), 18, 2), QStringLiteral("Valor"));
  nDefinirIndices(this, {QStringLiteral("Código=CODIGOSERVICOESCRIT"), QStringLiteral("Descrição=DESCRSERVICOESCRIT")});
}

namespace {
// Each class is registered under a string equal to its class name. Callers that create these by
// name must use exactly these strings; renaming a class does not change them.
TnRegistroUnidade RegistroFamiliaTerceiros{nClasse<TnQevDCSocio>(QStringLiteral("TnQevDCSocio")),
                           nClasse<TnQevDCPessoa>(QStringLiteral("TnQevDCPessoa")),
                           nClasse<TnWixDCCliente>(QStringLiteral("TnWixDCCliente")),
                           nClasse<TnWixDCEscritorio>(QStringLiteral("TnWixDCEscritorio")),
                           nClasse<TnWixDCServicoEscrit>(QStringLiteral("TnWixDCServicoEscrit"))};
} // namespace
