/*
 * Read-only grid consultation of DEPARTAMENTOESCRIT that lists code, description and share,
 * ordered by code. The constructor sets the select, caption and form type and defines the three
 * fields. It also names nKivDMDepartamentoEscrit as the register this consultation opens.
 * EntradasMenu places it in the menus, and a static object registers the class by name when the
 * unit loads.
 */
#include "nKivDCDepartamentoEscrit_U.h"

#include "nAction_U.h"
#include "nDicionario_U.h"
#include "nFieldDefinicao_U.h"

namespace {

const QString GCaption = QStringLiteral("Departamentos Escritório");

} // namespace

TnKivDCDepartamentoEscrit::TnKivDCDepartamentoEscrit(QObject *owner) : TnDMClientDataSet(owner) {
  TnClientDataSet *ds = nClientDataSet();
  ds->SetCommandText(QStringLiteral("Select t_t.CODIGODPTOESCRIT,t_t. DESCRDPTOESCRIT,t_t. PERCENTUALRATEIO from "
                                    "DEPARTAMENTOESCRIT t_t ORDER BY t_t.CodigoDptoEscrit"));
  ds->SetCaption(GCaption);
  // Names the register to open from this consultation; the register names this class back in the
  // same way.
  ds->SetCadCons(QStringLiteral("nKivDMDepartamentoEscrit"));
  ds->TipoForm = ntfConGrid;
  // A consultation shows rows; it writes nothing.
  ds->SetLogChanges(false);

  nClientDataSetCODIGODPTOESCRIT = Campo<TnSmallIntField>(QStringLiteral("CODIGODPTOESCRIT"));
  PegarDefinicao(nClientDataSetCODIGODPTOESCRIT, QStringLiteral("CODIGODPTOESCRIT"));
  nClientDataSetCODIGODPTOESCRIT->Definicao().SemLookup(); // the consultation's own key

  nClientDataSetDESCRDPTOESCRIT = Campo<TnStringField>(QStringLiteral("DESCRDPTOESCRIT"), 50);
  nClientDataSetDESCRDPTOESCRIT->Definicao().Label = QStringLiteral("Descrição");

  nClientDataSetPERCENTUALRATEIO = Campo<TnFMTBCDField>(QStringLiteral("PERCENTUALRATEIO"), 18, 2);
  nClientDataSetPERCENTUALRATEIO->Definicao().Label = QStringLiteral("Percentual Rateio");
  // Shows the share with two decimals; for example, 12.5 appears as 12.50 in the format's decimal
  // notation.
  nClientDataSetPERCENTUALRATEIO->SetDisplayFormat(QStringLiteral("##0.00"));
}

// The first entry lists the consultation under npmnKiv and, through OuPara, under npmnQev. The
// second lists it under npmnYod in the office category. Neither entry creates a menu item or
// controls rights.
QList<TnMenuEntrada> TnKivDCDepartamentoEscrit::EntradasMenu() {
  // One entry when either npmnKiv or npmnQev runs.
  return {{.Modulo = npmnKiv,
           .OuPara = {npmnQev},
           .Caption = GCaption,
           .Categoria = QStringLiteral("01 Cadastros\\25 Custos e Produtividade\\00 Consultas"),
           .Indice = 120,
           .CriarMenu = false,
           .ControlaDireito = false,
           .MenuForm = true},
          {.Modulo = npmnYod,
           .Caption = GCaption,
           .Categoria = QStringLiteral("01 Cadastros\\02 Escritório\\00 Consultas\\02 Controle Kiveral"),
           .CriarMenu = false,
           .ControlaDireito = false,
           .MenuForm = true,
           .IndiceForm = 0}};
}

QString TnKivDCDepartamentoEscrit::ChavePrimaria() { return QStringLiteral("CODIGODPTOESCRIT"); }

namespace {
// Registers the class under its name when the unit loads, so the framework can find the
// consultation by name.
TnRegistroUnidade GRegistroKivDCDepartamentoEscrit{nClasse<TnKivDCDepartamentoEscrit>(QStringLiteral("TnKivDCDepartamentoEscrit"))};
} // namespace
