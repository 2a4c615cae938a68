// Names beside codes, over every register and consultation the loaded
// libraries register: a code that refers to another register (a lookup)
// shows the name of the row it refers to in grids and reports, unless its
// own dataset already holds that name; on SQLite and PostgreSQL.
#include "nClientDataSet_U.h"
#include "nDMClientDataSet_U.h"
#include "nField_U.h"
#include "nFieldDefinicao_U.h"
#include "nNomesLookup_U.h"
#include "nRegistro_U.h"
#include "nTesteDM.h"
#include "nTesteEscritorio.h"

// This file's names, apart from those of the other test files built with it.
namespace test_nomes_codigos {

namespace {

class NomesCodigos : public TnTesteEscritorio {
protected:
  NomesCodigos() : TnTesteEscritorio(1) {}
};

} // namespace

TEST_P(NomesCodigos, CodigoQueRefereOutroCadastroMostraONome) {
  QStringList semNome;
  int conferidos = 0;
  for (const TnClasseRegistrada *c : nClassList()) {
    const TnTipoObjeto tipo = c->PegarTipoObjeto ? c->PegarTipoObjeto() : ntoDesconhecido;
    if (!c->Criar || tipo == ntoRelatorio || tipo == ntoProcesso || tipo == ntoPlanilha)
      continue;
    TnPtrTeste<TnDMClientDataSet> dm = nCriarTeste<TnDMClientDataSet>(c->Nome);
    if (!dm)
      continue;
    TnClientDataSet *ds = dm->nClientDataSet();
    for (int i = 0; i < ds->FieldCount(); ++i) {
      const TnField *f = ds->Fields(i);
      const TnFieldDefinicao *d = f->DefinicaoSeHouver();
      // Codes: a date picked among another register's rows is its own text.
      const bool codigo = f->Tipo() == TnTipoCampo::SmallInt || f->Tipo() == TnTipoCampo::Integer ||
                          f->Tipo() == TnTipoCampo::LargeInt;
      if (!d || !codigo || d->LinkClasse.isEmpty() || d->SelecaoMultipla)
        continue;
      ++conferidos;
      // Its name is in the dataset already: a column of its own.
      bool noProprio = !d->LinkCampos.isEmpty();
      for (const QString &campo : d->LinkCampos.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        noProprio = noProprio && ds->FindField(campo.trimmed());
      if (!noProprio && !TnNomesLookup::TemNome(f))
        semNome << QStringLiteral("%1.%2 (%3)").arg(c->Nome, f->FieldName(), d->LinkClasse);
    }
  }
  EXPECT_GT(conferidos, 30);
  EXPECT_TRUE(semNome.isEmpty()) << semNome.join(u'\n').toStdString();
}

KIV_TESTE_BANCOS(NomesCodigos);

} // namespace test_nomes_codigos
