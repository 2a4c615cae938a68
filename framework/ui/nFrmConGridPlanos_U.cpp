/*
 * Indents and bolds the rows of a plan grid. ConfigurarForm installs Dados as the model's OnDados
 * hook, so the model asks Dados for each cell. Dados returns a bold font for rows whose type field
 * equals FTipoTitulo. For the description column it returns the text prefixed by four spaces per
 * level beyond the first, where the level comes from the classification field. Every other cell
 * gets an empty QVariant. Changing either field name re-runs Sincronizar once a model exists.
 */
#include "nFrmConGridPlanos_U.h"
#include "nClientDataSet_U.h"
#include "nModeloDataSet_U.h"

#include <QFont>
#include <QTableView>

int nNivelClassificacao(const QString &classificacao) {
  // Counts the non-empty parts between dots after trimming: "1.01.003" gives 3, "1..2" gives 2,
  // and a blank text gives 0.
  return static_cast<int>(classificacao.trimmed().split(QLatin1Char('.'), Qt::SkipEmptyParts).size());
}

TnFrmConGridPlanos::TnFrmConGridPlanos(TnDMClientDataSet *dm, QWidget *parent) : TnFrmConGrid(dm, parent) {}

void TnFrmConGridPlanos::SetCampoClassif(const QString &campo) {
  FCampoClassif = campo;
  // Before ConfigurarForm there is no model to resync, and ConfigurarForm calls Sincronizar
  // itself.
  if (Modelo())
    Sincronizar();
}

void TnFrmConGridPlanos::SetCampoTipo(const QString &campo) {
  FCampoTipo = campo;
  if (Modelo())
    Sincronizar();
}

void TnFrmConGridPlanos::ConfigurarForm() {
  TnFrmConGrid::ConfigurarForm();
  // Hooked after the base setup has run, because Modelo() is used here.
  Modelo()->OnDados = [this](int linha, TnField *campo, int papel) { return Dados(linha, campo, papel); };
  Grid()->setAlternatingRowColors(false);
  Grid()->setShowGrid(false);
  Sincronizar();
}

int TnFrmConGridPlanos::Nivel(int linha) const {
  // An unset or unknown field name gives level 0, so no indentation.
  TnField *f = FCampoClassif.isEmpty() ? nullptr : DataSet()->FindField(FCampoClassif);
  return f ? nNivelClassificacao(DataSet()->ValorNaLinha(linha, f).toString()) : 0;
}

bool TnFrmConGridPlanos::Titulo(int linha) const {
  TnField *f = FCampoTipo.isEmpty() ? nullptr : DataSet()->FindField(FCampoTipo);
  // A missing type field means no row is a title; the value is compared as an int.
  return f && DataSet()->ValorNaLinha(linha, f).toInt() == FTipoTitulo;
}

// The column that is indented: the first visible text column other than
// the classification and the type.
TnField *TnFrmConGridPlanos::CampoDescricao() const {
  for (int c = 0; c < Modelo()->columnCount(); ++c) {
    TnField *f = Modelo()->CampoDaColuna(c);
    if (f->Tipo() == TnTipoCampo::String && f->FieldName().compare(FCampoClassif, Qt::CaseInsensitive) != 0 &&
        f->FieldName().compare(FCampoTipo, Qt::CaseInsensitive) != 0)
      return f;
  }
  // Without such a column no cell is indented.
  return nullptr;
}

QVariant TnFrmConGridPlanos::Dados(int linha, TnField *campo, int papel) const {
  if (papel == Qt::FontRole && Titulo(linha)) {
    QFont fonte = Grid()->font();
    fonte.setBold(true);
    return fonte;
  }
  if (papel == Qt::DisplayRole && campo == CampoDescricao()) {
    const int nivel = Nivel(linha);
    // Level 3 ("1.01.003") gives 8 leading spaces; levels 0 and 1 return nothing here.
    if (nivel > 1)
      return QString(4 * (nivel - 1), QLatin1Char(' ')) + DataSet()->TextoNaLinha(linha, campo);
  }
  return QVariant();
}
