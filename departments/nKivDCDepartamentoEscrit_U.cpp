#include "nKivDCDepartamentoEscrit_U.h"

#include "nAction_U.h"
#include "nDicionario_U.h"
#include "nFieldDefinicao_U.h"

namespace {

const QString GCaption = QStringLiteral("Departamentos Escritório");

void CriarAction(TnActionList *lista, const TnOnExecute &handler, TnPerModulo modulo, const QString &categoria,
                 std::optional<int> indice) {
  nCriarPrincAction(lista, handler, modulo, QStringLiteral("TnKivDCDepartamentoEscrit"),
                    {.Caption = GCaption,
                     .Categoria = categoria,
                     .Indice = indice,
                     .CriarMenu = false,
                     .ControlaDireito = false});
}

TnDefAdicMenu menuForm(const QString &modulo, const QString &categoria, int indice) {
  TnDefAdicMenu m;
  m.Caption = GCaption;
  m.Categoria = categoria;
  m.Indice = indice;
  m.Modulo = modulo;
  m.CriarMenu = false;
  return m;
}

} // namespace

TnKivDCDepartamentoEscrit::TnKivDCDepartamentoEscrit(QObject *owner) : TnDMClientDataSet(owner) {
  TnClientDataSet *ds = nClientDataSet();
  ds->SetCommandText(QStringLiteral("Select t_t.CODIGODPTOESCRIT,t_t. DESCRDPTOESCRIT,t_t. PERCENTUALRATEIO from "
                                    "DEPARTAMENTOESCRIT t_t ORDER BY t_t.CodigoDptoEscrit"));
  ds->SetCaption(GCaption);
  ds->SetCadCons(QStringLiteral("nKivDMDepartamentoEscrit"));
  ds->TipoForm = ntfConGrid;
  // A consultation shows rows; it writes nothing.
  ds->SetLogChanges(false);
  DefAdic().Menus << menuForm(QStringLiteral("nKiv"),
                              QStringLiteral("01 Cadastros\\25 Custos e Produtividade\\00 Consultas"), 120)
                  << menuForm(QStringLiteral("nYod"),
                              QStringLiteral("01 Cadastros\\02 Escritório\\00 Consultas\\02 Controle Kiveral"), 0);

  nClientDataSetCODIGODPTOESCRIT = Campo<TnSmallIntField>(QStringLiteral("CODIGODPTOESCRIT"));
  PegarDefinicao(nClientDataSetCODIGODPTOESCRIT, QStringLiteral("CODIGODPTOESCRIT"));
  nClientDataSetCODIGODPTOESCRIT->Definicao().SemLookup(); // the consultation's own key

  nClientDataSetDESCRDPTOESCRIT = Campo<TnStringField>(QStringLiteral("DESCRDPTOESCRIT"), 50);
  nClientDataSetDESCRDPTOESCRIT->Definicao().Label = QStringLiteral("Descrição");

  nClientDataSetPERCENTUALRATEIO = Campo<TnFMTBCDField>(QStringLiteral("PERCENTUALRATEIO"), 18, 2);
  nClientDataSetPERCENTUALRATEIO->Definicao().Label = QStringLiteral("Percentual Rateio");
  nClientDataSetPERCENTUALRATEIO->SetDisplayFormat(QStringLiteral("##0.00"));
}

void TnKivDCDepartamentoEscrit::GerarPrincAction(TnActionList *lista, const TnOnExecute &handler,
                                                 const TnPerModulos &modulos) {
  if (modulos.contains(npmnQev) || modulos.contains(npmnKiv))
    CriarAction(lista, handler, modulos.contains(npmnKiv) ? npmnKiv : npmnQev,
                QStringLiteral("01 Cadastros\\25 Custos e Produtividade\\00 Consultas"), 120);
  if (modulos.contains(npmnYod))
    CriarAction(lista, handler, npmnYod,
                QStringLiteral("01 Cadastros\\02 Escritório\\00 Consultas\\02 Controle Kiveral"), std::nullopt);
}

QString TnKivDCDepartamentoEscrit::ChavePrimaria() { return QStringLiteral("CODIGODPTOESCRIT"); }

namespace {
TnRegistroUnidade GRegistro{nClasse<TnKivDCDepartamentoEscrit>(QStringLiteral("TnKivDCDepartamentoEscrit"))};
} // namespace
