// Tables of the family's company registry that the general query reads: the
// establishments' address, registrations and capital, the partners' personal
// data, the states, cities, legal natures, street types and issuing bodies
// they name, the company's registry configuration with its accountant, and
// the history of the establishments' status (the holiday tables are
// declared with the establishments). Only the columns read are
// declared; a column another declaration also names has the same type there,
// so whichever comes first, the other only adds what is missing.
#include "nEsquema_U.h"

namespace {

using T = TnTipoCampo;

QString S(const char *nome) { return QString::fromLatin1(nome); }

// Columns of one kind, in the order given.
TnTabelaDef &Textos(TnTabelaDef &t, std::initializer_list<std::pair<const char *, int>> colunas) {
  for (const auto &[nome, tamanho] : colunas)
    t.Col(S(nome), T::String, tamanho);
  return t;
}
TnTabelaDef &DoTipo(TnTabelaDef &t, T tipo, std::initializer_list<const char *> colunas) {
  for (const char *nome : colunas)
    t.Col(S(nome), tipo);
  return t;
}

TnTabelaDef Estab() {
  TnTabelaDef t(S("ESTAB"));
  t.Col(S("CODIGOEMPRESA"), T::SmallInt, 0, 0, true).Col(S("CODIGOESTAB"), T::SmallInt, 0, 0, true);
  Textos(t, {{"NOMEFANTASIA", 100}, {"ENDERECOESTAB", 100}, {"COMPLENDERESTAB", 50}, {"BAIRROENDERESTAB", 50},
             {"SIGLAESTADO", 2}, {"CEPENDERESTAB", 9}, {"CAIXAPOSTAL", 10}, {"SIGLAESTADOCXP", 2},
             {"CEPCAIXAPOSTAL", 9}, {"EMAIL", 100}, {"PAGINAINTERNET", 100}, {"INSCRFEDERAL", 20},
             {"CODIGOATIVFEDERAL", 10}, {"DESCRATIVFEDESTAB", 100}, {"NUMEROREGIST", 20}, {"OBSERVREGIST", 100},
             {"INSCRESTAD", 20}, {"CODIGOATIVESTAD", 10}, {"DESCRATIVESTESTAB", 100}, {"INSCRMUNIC", 20},
             {"CODIGOATIVMUNIC", 10}, {"DESCRATIVMUNESTAB", 100}});
  DoTipo(t, T::SmallInt, {"CODIGOTIPOLOGRAD", "DDDFONE", "DDDFAX", "TIPOINSCR", "TIPOREGIST"});
  DoTipo(t, T::Integer, {"NUMENDERESTAB", "CODIGOMUNIC", "NUMEROFONE", "NUMEROFAX", "CODIGONATURJURID"});
  DoTipo(t, T::Date, {"DATAALTERENDER", "DATAINICIOATIV", "DATAENCERATIV", "DATAALTERATIVFED", "DATAREGIST"});
  t.Col(S("VALORNOMINALCOTAS"), T::FMTBCD, 18, 2).Col(S("CAPITALSOCIAL"), T::FMTBCD, 18, 2);
  return t.Chave({S("CODIGOEMPRESA"), S("CODIGOESTAB")});
}

TnTabelaDef Socio() {
  TnTabelaDef t(S("SOCIO"));
  t.Col(S("CODIGOEMPRESA"), T::SmallInt, 0, 0, true).Col(S("CODIGOSOCIO"), T::SmallInt, 0, 0, true);
  Textos(t, {{"NOMESOCIO", 100}, {"INSCRFEDERAL", 20}, {"DESCRCARGO", 50}, {"ENDERECOSOCIO", 100},
             {"COMPLENDERSOCIO", 50}, {"BAIRROENDERSOCIO", 50}, {"SIGLAESTADO", 2}, {"CEPENDERSOCIO", 9},
             {"EMAIL", 100}, {"NUMEROINSCRINSS", 15}, {"PISSOCIO", 15}, {"NUMERORG", 20}, {"SIGLAESTADORG", 2},
             {"TITULOELEITORNUMERO", 15}, {"TITULOELEITORZONA", 5}, {"TITULOELEITORSECAO", 5},
             {"SIGLAESTADONASC", 2}, {"FORMACAO", 50}, {"REGIMECASAMENTO", 50}, {"NOMEREPRESLEGAL", 100},
             {"CPFRESPRESLEGAL", 11}});
  DoTipo(t, T::SmallInt,
         {"TIPOINSCR", "CODIGOTIPOLOGRAD", "DDDFONE", "RAMAL", "DDDFAX", "RESPLEGAL", "TIPOSOCIO", "PARTICIPAASSIS",
          "CODIGOORGAOEMISSORRG", "DECLARAFISICAESCRIT", "NACIONALIDADE", "GRAUINSTR", "ESTADOCIVIL",
          "MAIORMENORIDADE", "QUALIFICACAOSOCIO", "QUALIFRESPRESLEGAL"});
  DoTipo(t, T::Integer, {"NUMENDERSOCIO", "CODIGOMUNIC", "NUMEROFONE", "NUMEROFAX", "CODIGOMUNICNASC"});
  DoTipo(t, T::Date, {"DATAINICIOSOCIO", "DATAFIMSOCIO", "DATANASC"});
  t.Col(S("PERCENTCOTAS"), T::FMTBCD, 9, 4).Col(S("QUANTCOTAS"), T::FMTBCD, 18, 3);
  return t.Chave({S("CODIGOEMPRESA"), S("CODIGOSOCIO")}).Descr(QStringLiteral("Sócios"));
}

QList<TnTabelaDef> tabelasEmpresa() {
  QList<TnTabelaDef> t;
  t << Estab() << Socio();
  t << TnTabelaDef(S("ESTADO"))
           .Col(S("SIGLAESTADO"), T::String, 2, 0, true)
           .Col(S("NOMEESTADO"), T::String, 30)
           .Chave({S("SIGLAESTADO")})
           .Descr(QStringLiteral("Estados"));
  t << TnTabelaDef(S("MUNICIPIO"))
           .Col(S("SIGLAESTADO"), T::String, 2, 0, true)
           .Col(S("CODIGOMUNIC"), T::Integer, 0, 0, true)
           .Col(S("NOMEMUNIC"), T::String, 60)
           .Chave({S("SIGLAESTADO"), S("CODIGOMUNIC")})
           .Descr(QStringLiteral("Municípios"));
  t << TnTabelaDef(S("NATURJURIDICA"))
           .Col(S("CODIGONATURJURID"), T::Integer, 0, 0, true)
           .Col(S("DESCRNATURJURID"), T::String, 100)
           .Chave({S("CODIGONATURJURID")})
           .Descr(QStringLiteral("Naturezas Jurídicas"));
  t << TnTabelaDef(S("TIPOLOGRADOURO"))
           .Col(S("CODIGOTIPOLOGRAD"), T::SmallInt, 0, 0, true)
           .Col(S("DESCRTIPOLOGRAD"), T::String, 20)
           .Chave({S("CODIGOTIPOLOGRAD")})
           .Descr(QStringLiteral("Tipos de Logradouro"));
  t << TnTabelaDef(S("ORGAOEMISSOR"))
           .Col(S("CODIGOORGAOEMISSOR"), T::SmallInt, 0, 0, true)
           .Col(S("SIGLAORGAOEMISSOR"), T::String, 10)
           .Chave({S("CODIGOORGAOEMISSOR")})
           .Descr(QStringLiteral("Órgãos Emissores"));
  // The company's registry configuration: its responsible accountant and
  // partner and how it is classed at the commercial registry.
  t << TnTabelaDef(S("CFGEMPRESAQEV"))
           .Col(S("CODIGOEMPRESA"), T::SmallInt, 0, 0, true)
           .Col(S("CONTADORRESPCNPJ"), T::SmallInt)
           .Col(S("SOCIORESPCNPJ"), T::SmallInt)
           .Col(S("TIPOENQUAD"), T::SmallInt)
           .Chave({S("CODIGOEMPRESA")})
           .Descr(QStringLiteral("Configuração das Empresas"));
  t << TnTabelaDef(S("CONTADOR"))
           .Col(S("CODIGOCONT"), T::SmallInt, 0, 0, true)
           .Col(S("NOMECONT"), T::String, 100)
           .Chave({S("CODIGOCONT")})
           .Descr(QStringLiteral("Contadores"));
  // Events of an establishment's status (opening, change, halt, ...), as
  // they were typed: no key.
  t << TnTabelaDef(S("HISTORICOEMPRESA"))
           .Col(S("CODIGOEMPRESA"), T::SmallInt, 0, 0, true)
           .Col(S("CODIGOESTAB"), T::SmallInt)
           .Col(S("DATAEVENTO"), T::Date)
           .Col(S("TIPOEVENTO"), T::SmallInt)
           .Col(S("MOTIVO"), T::SmallInt)
           .Col(S("ANOTACOES"), T::String, 60)
           .Col(S("CODIGOUSUARIO"), T::SmallInt)
           .Col(S("DATAHORALCTO"), T::SQLTimeStamp)
           .Indice({S("CODIGOEMPRESA")})
           .Descr(QStringLiteral("Histórico das Empresas"));
  return t;
}

TnRegistroEsquema RegistroFamiliaEsquemaEmpresa{{QStringLiteral("nFamilia.empresa"), 1, tabelasEmpresa, {}}};

} // namespace
