/*
 * Declares three tables kept by other modules and builds a grid consultation over each. The two
 * type tables share one shape, a small-int code and a 50-character description, so definir sets
 * both up from their table and column names. The contacts consultation is set up by hand because
 * it has a two-part key. Each constructor does the whole setup, and all three classes are
 * registered by class name.
 */
#include "nFamiliaConsultas_U.h"
#include "nEsquema_U.h"
#include "nFieldDefinicao_U.h"

namespace {
// The tables the consultations read (kept by the payroll module).
QList<TnTabelaDef> tabelasConsultas() {
  using T = TnTipoCampo;
  QList<TnTabelaDef> t;
  t << TnTabelaDef(QStringLiteral("TIPOCALCULO"))
           .Col(QStringLiteral("CODIGOTIPOCALC"), T::SmallInt, 0, 0, true)
           .Col(QStringLiteral("DESCRTIPOCALC"), T::String, 50)
           .Chave({QStringLiteral("CODIGOTIPOCALC")});
  t << TnTabelaDef(QStringLiteral("TIPOCONTRATO"))
           .Col(QStringLiteral("CODIGOTIPOCONTR"), T::SmallInt, 0, 0, true)
           .Col(QStringLiteral("DESCRTIPOCONTR"), T::String, 50)
           .Chave({QStringLiteral("CODIGOTIPOCONTR")});
  // The contacts of a person of the financial module.
  t << TnTabelaDef(QStringLiteral("PESSOACONTATO"))
           .Col(QStringLiteral("CODIGOPESSOAFIN"), T::Integer, 0, 0, true)
           .Col(QStringLiteral("SEQCONTATO"), T::SmallInt, 0, 0, true)
           .Col(QStringLiteral("NOMECONTATO"), T::String, 60)
           .Col(QStringLiteral("FONECONTATO"), T::String, 20)
           .Chave({QStringLiteral("CODIGOPESSOAFIN"), QStringLiteral("SEQCONTATO")})
           .Descr(QStringLiteral("Contatos de Pessoas"));
  return t;
}

TnRegistroEsquema EsquemaFamiliaConsultas{{QStringLiteral("nFamiliaConsultas"), 2, tabelasConsultas, {}}};

// Builds the shared SELECT from names; for TIPOCALCULO it reads "Select
// t_t.CODIGOTIPOCALC,t_t.DESCRTIPOCALC from TIPOCALCULO t_t ORDER BY t_t.CODIGOTIPOCALC". The
// small-int code field and the 50-character description are fixed here, so a table of another
// shape needs its own setup.
void definir(TnDMClientDataSet *dm, const QString &tabela, const QString &chave, const QString &descr,
             const QString &caption) {
  TnClientDataSet *ds = dm->nClientDataSet();
  ds->SetCommandText(QStringLiteral("Select t_t.%1,t_t.%2 from %3 t_t ORDER BY t_t.%1").arg(chave, descr, tabela));
  ds->SetCaption(caption);
  ds->TipoForm = ntfConGrid;
  ds->SetLogChanges(false);
  // Both type consultations get the same "Código" and "Descrição" labels, whatever the table.
  dm->Campo<TnSmallIntField>(chave)->Definicao().Label = QStringLiteral("Código");
  dm->Campo<TnStringField>(descr, 50)->Definicao().Label = QStringLiteral("Descrição");
}
} // namespace

TnVuqDCTipoCalculo::TnVuqDCTipoCalculo(QObject *owner) : TnDMClientDataSet(owner) {
  definir(this, QStringLiteral("TIPOCALCULO"), QStringLiteral("CODIGOTIPOCALC"), QStringLiteral("DESCRTIPOCALC"),
          QStringLiteral("Tipos de Cálculo"));
}

TnVuqDCTipoContrato::TnVuqDCTipoContrato(QObject *owner) : TnDMClientDataSet(owner) {
  definir(this, QStringLiteral("TIPOCONTRATO"), QStringLiteral("CODIGOTIPOCONTR"), QStringLiteral("DESCRTIPOCONTR"),
          QStringLiteral("Tipos de Contrato"));
}

// Ordered by person and then sequence, so a person's contacts come out together in sequence order.
TnVugDCPESSOACONTATO::TnVugDCPESSOACONTATO(QObject *owner) : TnDMClientDataSet(owner) {
  TnClientDataSet *ds = nClientDataSet();
  ds->SetCommandText(QStringLiteral("select CODIGOPESSOAFIN, SEQCONTATO, NOMECONTATO, FONECONTATO from PESSOACONTATO "
                                    "ORDER BY CODIGOPESSOAFIN, SEQCONTATO"));
  ds->SetCaption(QStringLiteral("Contatos da Pessoa"));
  ds->TipoForm = ntfConGrid;
  ds->SetLogChanges(false);
  Campo<TnIntegerField>(QStringLiteral("CODIGOPESSOAFIN"))->Definicao().Label = QStringLiteral("Pessoa");
  Campo<TnSmallIntField>(QStringLiteral("SEQCONTATO"))->Definicao().Label = QStringLiteral("Sequência");
  Campo<TnStringField>(QStringLiteral("NOMECONTATO"), 60)->Definicao().Label = QStringLiteral("Contato");
  Campo<TnStringField>(QStringLiteral("FONECONTATO"), 20)->Definicao().Label = QStringLiteral("Telefone");
}

namespace {
// Registered under their own class names, which is how other libraries name them as lookups.
TnRegistroUnidade RegistroFamiliaConsultas{nClasse<TnVuqDCTipoCalculo>(QStringLiteral("TnVuqDCTipoCalculo")),
                           nClasse<TnVuqDCTipoContrato>(QStringLiteral("TnVuqDCTipoContrato")),
                           nClasse<TnVugDCPESSOACONTATO>(QStringLiteral("TnVugDCPESSOACONTATO"))};
} // namespace
