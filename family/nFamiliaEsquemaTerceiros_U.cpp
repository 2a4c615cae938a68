// Tables of the family's other modules that this module reads, and the one it
// writes: the establishments' phones and e-mail, partners of the client
// companies, clients, people, financial persons, the office's billing
// (offices, services, the services a client has by contract, variable
// services to bill) and the payables the office's invoices open. Only the
// columns the module reads or writes are declared; a database the family
// already filled gets what is missing and keeps the rest.
#include "nEsquema_U.h"

namespace {

QList<TnTabelaDef> tabelasTerceiros() {
  using T = TnTipoCampo;
  QList<TnTabelaDef> t;
  // The key again, so the table is the same whichever declaration comes first.
  t << TnTabelaDef(QStringLiteral("ESTAB"))
           .Col(QStringLiteral("CODIGOEMPRESA"), T::SmallInt, 0, 0, true)
           .Col(QStringLiteral("CODIGOESTAB"), T::SmallInt, 0, 0, true)
           .Col(QStringLiteral("DDDFONE"), T::SmallInt)
           .Col(QStringLiteral("NUMEROFONE"), T::Integer)
           .Col(QStringLiteral("DDDFAX"), T::SmallInt)
           .Col(QStringLiteral("NUMEROFAX"), T::Integer)
           .Col(QStringLiteral("EMAIL"), T::String, 100)
           .Chave({QStringLiteral("CODIGOEMPRESA"), QStringLiteral("CODIGOESTAB")});
  t << TnTabelaDef(QStringLiteral("SOCIO"))
           .Col(QStringLiteral("CODIGOEMPRESA"), T::SmallInt, 0, 0, true)
           .Col(QStringLiteral("CODIGOSOCIO"), T::SmallInt, 0, 0, true)
           .Col(QStringLiteral("NOMESOCIO"), T::String, 100)
           .Col(QStringLiteral("DDDFONE"), T::SmallInt)
           .Col(QStringLiteral("NUMEROFONE"), T::Integer)
           .Col(QStringLiteral("RAMAL"), T::SmallInt)
           .Col(QStringLiteral("DDDFAX"), T::SmallInt)
           .Col(QStringLiteral("NUMEROFAX"), T::Integer)
           .Col(QStringLiteral("EMAIL"), T::String, 100)
           .Chave({QStringLiteral("CODIGOEMPRESA"), QStringLiteral("CODIGOSOCIO")})
           .Descr(QStringLiteral("Sócios"));
  // A client tied to a company establishment or to a person of PESSOA, or
  // to neither.
  t << TnTabelaDef(QStringLiteral("CLIENTE"))
           .Col(QStringLiteral("CODIGOCLIENTE"), T::Integer, 0, 0, true)
           .Col(QStringLiteral("RAZAOSOCIALCLIENTE"), T::String, 100)
           .Col(QStringLiteral("DDDFONECLIENTE"), T::SmallInt)
           .Col(QStringLiteral("NUMEROFONECLIENTE"), T::Integer)
           .Col(QStringLiteral("EMAILCLIENTE"), T::String, 100)
           .Col(QStringLiteral("CODIGOEMPRESA"), T::SmallInt)
           .Col(QStringLiteral("CODIGOESTAB"), T::SmallInt)
           .Col(QStringLiteral("CODIGOPESSOA"), T::Integer)
           .Chave({QStringLiteral("CODIGOCLIENTE")})
           .Descr(QStringLiteral("Clientes"));
  // People: suppliers and other persons the office deals with.
  t << TnTabelaDef(QStringLiteral("PESSOA"))
           .Col(QStringLiteral("CODIGOPESSOA"), T::Integer, 0, 0, true)
           .Col(QStringLiteral("NOMEPESSOA"), T::String, 100)
           .Col(QStringLiteral("TIPOINSCR"), T::SmallInt)
           .Col(QStringLiteral("INSCRFEDERAL"), T::String, 20)
           .Col(QStringLiteral("DDDFONE"), T::SmallInt)
           .Col(QStringLiteral("NUMEROFONE"), T::Integer)
           .Col(QStringLiteral("EMAIL"), T::String, 100)
           .Chave({QStringLiteral("CODIGOPESSOA")})
           .Descr(QStringLiteral("Pessoas"));
  t << TnTabelaDef(QStringLiteral("PESSOAFINANCEIRO"))
           .Col(QStringLiteral("CODIGOPESSOAFIN"), T::Integer, 0, 0, true)
           .Col(QStringLiteral("CODIGOEMPRESA"), T::SmallInt)
           .Col(QStringLiteral("TIPOINSCR"), T::SmallInt)
           .Col(QStringLiteral("INSCRFEDERAL"), T::String, 20)
           .Col(QStringLiteral("NOMEPESSOAFIN"), T::String, 100)
           .Col(QStringLiteral("DATAHORALCTO"), T::SQLTimeStamp)
           .Chave({QStringLiteral("CODIGOPESSOAFIN")})
           .Descr(QStringLiteral("Pessoas do Financeiro"));
  t << TnTabelaDef(QStringLiteral("ESCRITORIO"))
           .Col(QStringLiteral("CODIGOESCRIT"), T::SmallInt, 0, 0, true)
           .Col(QStringLiteral("NOMEESCRIT"), T::String, 50)
           .Chave({QStringLiteral("CODIGOESCRIT")})
           .Descr(QStringLiteral("Escritórios"));
  t << TnTabelaDef(QStringLiteral("SERVICOESCRIT"))
           .Col(QStringLiteral("CODIGOSERVICOESCRIT"), T::SmallInt, 0, 0, true)
           .Col(QStringLiteral("DESCRSERVICOESCRIT"), T::String, 80)
           .Col(QStringLiteral("VALORSERVICOESCRIT"), T::FMTBCD, 18, 2)
           .Chave({QStringLiteral("CODIGOSERVICOESCRIT")})
           .Descr(QStringLiteral("Serviços do Escritório"));
  // The services a client has by contract (billed as fixed services).
  t << TnTabelaDef(QStringLiteral("CLIENTESERVICOESCRIT"))
           .Col(QStringLiteral("CODIGOCLIENTE"), T::Integer, 0, 0, true)
           .Col(QStringLiteral("CODIGOSERVICOESCRIT"), T::SmallInt, 0, 0, true)
           .Chave({QStringLiteral("CODIGOCLIENTE"), QStringLiteral("CODIGOSERVICOESCRIT")})
           .Descr(QStringLiteral("Serviços dos Clientes"));
  // Variable services to bill; a row stays until the billing puts it on a
  // service invoice (NUMERONS, SERIENS). OBSERVSERVVAR names the row's
  // origin, by which its writer finds it again.
  t << TnTabelaDef(QStringLiteral("SERVICOVARIAVEL"))
           .Col(QStringLiteral("CODIGOESCRIT"), T::SmallInt, 0, 0, true)
           .Col(QStringLiteral("CODIGOCLIENTE"), T::Integer, 0, 0, true)
           .Col(QStringLiteral("CODIGOSERVICOESCRIT"), T::SmallInt, 0, 0, true)
           .Col(QStringLiteral("DATASERVVAR"), T::Date, 0, 0, true)
           .Col(QStringLiteral("SEQSERVVAR"), T::SmallInt, 0, 0, true)
           .Col(QStringLiteral("NUMERONS"), T::Integer)
           .Col(QStringLiteral("SERIENS"), T::String, 4)
           .Col(QStringLiteral("QTDADESERVVAR"), T::FMTBCD, 18, 9)
           .Col(QStringLiteral("VALORUNITSERVVAR"), T::FMTBCD, 18, 9)
           .Col(QStringLiteral("VALORTOTALSERVVAR"), T::FMTBCD, 18, 2)
           .Col(QStringLiteral("OBSERVSERVVAR"), T::String, 100)
           .Col(QStringLiteral("CODIGOUSUARIO"), T::SmallInt)
           .Col(QStringLiteral("ORIGEMDADO"), T::SmallInt)
           .Col(QStringLiteral("DATAHORALCTO"), T::SQLTimeStamp)
           .Chave({QStringLiteral("CODIGOESCRIT"), QStringLiteral("CODIGOCLIENTE"),
                   QStringLiteral("CODIGOSERVICOESCRIT"), QStringLiteral("DATASERVVAR"), QStringLiteral("SEQSERVVAR")})
           .Indice({QStringLiteral("OBSERVSERVVAR")})
           .Descr(QStringLiteral("Serviços Variáveis"));
  // Payables: the cash accounts, the payables of the earlier version and the
  // accounts-payable headers.
  t << TnTabelaDef(QStringLiteral("HIXCAIXA"))
           .Col(QStringLiteral("CODIGOCAIXA"), T::Integer, 0, 0, true)
           .Col(QStringLiteral("DESCRCAIXA"), T::String, 50)
           .Chave({QStringLiteral("CODIGOCAIXA")})
           .Descr(QStringLiteral("Caixas"));
  t << TnTabelaDef(QStringLiteral("CONTAPAGAR"))
           .Col(QStringLiteral("CODIGOESCRIT"), T::SmallInt, 0, 0, true)
           .Col(QStringLiteral("NUMEROCONTAPAGAR"), T::Integer, 0, 0, true)
           .Chave({QStringLiteral("CODIGOESCRIT"), QStringLiteral("NUMEROCONTAPAGAR")})
           .Descr(QStringLiteral("Contas a Pagar"));
  t << TnTabelaDef(QStringLiteral("HIXCONTAPAGARCAB"))
           .Col(QStringLiteral("CODIGOCONTAPAGARCAB"), T::Integer, 0, 0, true)
           .Col(QStringLiteral("NUMERONF"), T::String, 20)
           .Col(QStringLiteral("SERIENF"), T::String, 3)
           .Col(QStringLiteral("DATALANCAMENTOPAGCAB"), T::Date)
           .Col(QStringLiteral("DATAENTRADAPAGCAB"), T::Date)
           .Col(QStringLiteral("VALORPAGCAB"), T::FMTBCD, 18, 2)
           .Col(QStringLiteral("CODIGOPESSOAFIN"), T::Integer)
           .Chave({QStringLiteral("CODIGOCONTAPAGARCAB")})
           .Descr(QStringLiteral("Contas a Pagar"));
  return t;
}

TnRegistroEsquema RegistroFamiliaEsquemaTerceiros{{QStringLiteral("nFamilia.terceiros"), 1, tabelasTerceiros, {}}};

} // namespace
