/*
 * Sets up the read-only grid consultation of module appointments. The SQL text
 * (KKivSelectControleModulo), the field definitions (nKivDefinirCamposControleModulo) and the
 * selection check (TnKivDMControleModulo::PegarVerificaSelecao) all come from code shared with the
 * register, so the consultation and the register read the same columns under the same check.
 */
#include "nKivDCControleModulo_U.h"

#include "nKivControleModuloCampos_U.h"
#include "nKivDMControleModulo_U.h"

TnKivDCControleModulo::TnKivDCControleModulo(QObject *owner) : TnDMClientDataSet(owner) {
  TnClientDataSet *ds = nClientDataSet();
  ds->SetCommandText(QString::fromLatin1(KKivSelectControleModulo));
  ds->SetCaption(QStringLiteral("Apontamentos Módulos"));
  ds->SetCadCons(QStringLiteral("nKivDMControleModulo"));
  ds->TipoForm = ntfConGrid;
  ds->SetLogChanges(false);
  DefAdic().Ordem = QStringLiteral("CompetControle, CodigoEmpresa, CodigoModulo");
  DefAdic().Atributos = QStringLiteral("CompetControle, CodigoEmpresa, CodigoModulo, QtdadeDigit, QtdadeImport, "
                                       "QtdadeAutom");
  DefAdic().VerificaSelecao = PegarVerificaSelecao();
  nKivDefinirCamposControleModulo(this);
}

QList<TnMenuEntrada> TnKivDCControleModulo::EntradasMenu() {
  return {{.Modulo = npmnKiv,
           .Caption = QStringLiteral("Apontamentos Módulos"),
           .Categoria = QStringLiteral("02 Movimentos\\25 Custos e Produtividade\\00 Consultas"),
           .Indice = 120,
           .CriarMenu = false,
           .ControlaDireito = false,
           .MenuForm = true}};
}

QString TnKivDCControleModulo::PegarVerificaSelecao() { return TnKivDMControleModulo::PegarVerificaSelecao(); }

// Three columns separated by semicolons, in the same order as DefAdic().Ordem; COMPETCONTROLE,
// CODIGOEMPRESA and CODIGOMODULO together name one row.
QString TnKivDCControleModulo::ChavePrimaria() { return QStringLiteral("COMPETCONTROLE;CODIGOEMPRESA;CODIGOMODULO"); }

namespace {
TnRegistroUnidade GRegistroKivDCControleModulo{nClasse<TnKivDCControleModulo>(QStringLiteral("TnKivDCControleModulo"))};
} // namespace
