/*
 * Sets up a grid consultation that lists each activity with its department's description, read by
 * one SELECT joining ATIVIDADE to DEPARTAMENTOESCRIT. The constructor fixes the SQL text, creates
 * four fields and defines them. DataModuleCreate, which runs on that finished object, may then cut
 * the department-code column out of the same SQL text and drop its field, so it relies on the
 * constructor's text containing GColunaDepartamento exactly. The class is registered under its own
 * name.
 */
#include "nKivDCAtividade_U.h"

#include "nFieldDefinicao_U.h"
#include "nFrmConsulta_U.h"
#include "nKivAtividadeCampos_U.h"

namespace {
const QString GCaption = QStringLiteral("Atividades");
// Carries the leading comma, so removing it leaves a valid column list:
// "...DESCRATIVIDADE,t_t.CODIGODPTOESCRIT, D.DESCRDPTOESCRIT..." becomes "...DESCRATIVIDADE,
// D.DESCRDPTOESCRIT...".
const QString GColunaDepartamento = QStringLiteral(",t_t.CODIGODPTOESCRIT");
} // namespace

TnKivDCAtividade::TnKivDCAtividade(QObject *owner) : TnDMClientDataSet(owner) {
  TnClientDataSet *ds = nClientDataSet();
  ds->SetCommandText(QStringLiteral(
      "Select t_t.CODIGOATIVIDADE,t_t.DESCRATIVIDADE,t_t.CODIGODPTOESCRIT, D.DESCRDPTOESCRIT from ATIVIDADE t_t "
      "join DEPARTAMENTOESCRIT d on d.CODIGODPTOESCRIT = t_t.CODIGODPTOESCRIT ORDER BY t_t.CodigoAtividade"));
  ds->SetCaption(GCaption);
  ds->SetCadCons(QStringLiteral("nKivDMAtividade"));
  ds->TipoForm = ntfConGrid;
  // A consultation shows rows; it writes nothing.
  ds->SetLogChanges(false);
  DefAdic().Pacote = QStringLiteral("Pb");

  nClientDataSetCODIGOATIVIDADE = Campo<TnSmallIntField>(QStringLiteral("CODIGOATIVIDADE"));
  nKivDefinirCodigoAtividade(nClientDataSetCODIGOATIVIDADE);

  nClientDataSetDESCRATIVIDADE = Campo<TnStringField>(QStringLiteral("DESCRATIVIDADE"), 50);
  nKivDefinirDescrAtividade(nClientDataSetDESCRATIVIDADE);

  nClientDataSetCODIGODPTOESCRIT = Campo<TnSmallIntField>(QStringLiteral("CODIGODPTOESCRIT"));
  nKivDefinirDepartamentoAtividade(nClientDataSetCODIGODPTOESCRIT);

  nClientDataSetDESCRDPTOESCRIT = Campo<TnStringField>(QStringLiteral("DESCRDPTOESCRIT"), 50);
  {
    TnFieldDefinicao &d = nClientDataSetDESCRDPTOESCRIT->Definicao();
    d.Label = QStringLiteral("Descrição");
    d.Requerido = true;
    d.Hint = QStringLiteral("Descrição do Departamento");
    d.AplicarEm(nClientDataSetDESCRDPTOESCRIT);
  }

  // Listed by code (the SELECT's order); searched by description.
  nDefinirIndices(this, {QStringLiteral("Atividade=CODIGOATIVIDADE"), QStringLiteral("Descrição=DESCRATIVIDADE")});
}

QList<TnMenuEntrada> TnKivDCAtividade::EntradasMenu() {
  return {{.QualquerConjunto = true,
           .Caption = GCaption,
           .Categoria = QStringLiteral("01 Cadastros\\25 Custos e Produtividade\\00 Consultas"),
           .Indice = 140,
           .CriarMenu = false,
           .ControlaDireito = false,
           .MenuForm = true}};
}

QString TnKivDCAtividade::ChavePrimaria() { return QStringLiteral("CODIGOATIVIDADE"); }

void TnKivDCAtividade::DataModuleCreate() {
  TnDMClientDataSet::DataModuleCreate();
  const TnPerModulo modulo = PegarModuloAtual();
  if (modulo != npmnQev && modulo != npmnKiv) {
    // The department's code is neither read nor shown; its description is.
    TnClientDataSet *ds = nClientDataSet();
    QString sql = ds->CommandText();
    // Matched ignoring case. When the text is absent, pos is -1, the SQL is set back unchanged,
    // and the field is still removed.
    const qsizetype pos = sql.indexOf(GColunaDepartamento, 0, Qt::CaseInsensitive);
    if (pos >= 0)
      sql.remove(pos, GColunaDepartamento.size());
    ds->SetCommandText(sql);
    ds->RemoverCampo(QStringLiteral("CODIGODPTOESCRIT"));
    // Nulled so the member never points at a removed field; code reading it must allow for null.
    nClientDataSetCODIGODPTOESCRIT = nullptr;
  }
  // Here a code of 0 is accepted: rows that name no activity carry it.
  nClientDataSetCODIGOATIVIDADE->Definicao().Minimo = 0;
}

namespace {
TnRegistroUnidade GRegistroKivDCAtividade{nClasse<TnKivDCAtividade>(QStringLiteral("TnKivDCAtividade"))};
} // namespace
