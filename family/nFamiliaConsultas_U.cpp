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
  return t;
}

TnRegistroEsquema Esquema{{QStringLiteral("nFamiliaConsultas"), 1, tabelasConsultas, {}}};

void definir(TnDMClientDataSet *dm, const QString &tabela, const QString &chave, const QString &descr,
             const QString &caption) {
  TnClientDataSet *ds = dm->nClientDataSet();
  ds->SetCommandText(QStringLiteral("Select t_t.%1,t_t.%2 from %3 t_t ORDER BY t_t.%1").arg(chave, descr, tabela));
  ds->SetCaption(caption);
  ds->TipoForm = ntfConGrid;
  ds->SetLogChanges(false);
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

namespace {
TnRegistroUnidade Registro{nClasse<TnVuqDCTipoCalculo>(QStringLiteral("TnVuqDCTipoCalculo")),
                           nClasse<TnVuqDCTipoContrato>(QStringLiteral("TnVuqDCTipoContrato"))};
} // namespace
