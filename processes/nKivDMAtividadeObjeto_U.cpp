/*
 * Builds the data module over ATIVIDADEOBJETO, where every column except the activity is
 * read-only. The constructor sets the query and creates each field with its definition. It also
 * hides the descriptive columns. The form hooks then lock the other columns, turn off insert and
 * delete, and call TnDM::EsquecerAtividades after each post. The Manut subclass runs the base
 * DataModuleCreate and then shows the internal name. It also shows either the cloud placement
 * columns or the desktop menu path, chosen by EhCloud. Both classes are registered by name when
 * the unit's static objects are built.
 */
#include "nKivDMAtividadeObjeto_U.h"

#include "nDicionario_U.h"
#include "nFieldDefinicao_U.h"

namespace {

const QString GCaptionDMAtividadeObjeto = QStringLiteral("Atividade Objeto");

// A text column that is read and shown only where the class says.
TnField *campoTexto(TnKivDMAtividadeObjeto *dm, const QString &nome, int tamanho, const QString &label) {
  // Label and SomenteLeitura are set on the definition before AplicarEm carries it onto the field.
  // The one-argument EdVisibleField call is the base state; the Manut subclass calls it again with
  // true for the columns it shows.
  TnField *f = dm->Campo<TnStringField>(nome, tamanho);
  f->Definicao().Label = label;
  f->Definicao().SomenteLeitura = true;
  f->Definicao().AplicarEm(f);
  dm->EdVisibleField(f);
  return f;
}

} // namespace

TnKivDMAtividadeObjeto::TnKivDMAtividadeObjeto(QObject *owner) : TnDMClientDataSet(owner) {
  TnClientDataSet *ds = nClientDataSet();
  // A NULL CAPTIONMEGAMENU makes the comparison unknown, so the ELSE branch returns CAPTION. Only
  // a non-empty value wins. Rows come by module and then by object, the same order as
  // DefAdic().Ordem.
  ds->SetCommandText(QStringLiteral(
      "Select t_t.CODIGOMODULO,t_t.CODIGOATIVIDADE,t_t.CODIGOOBJETO,t_t.NOMEINTERNO,CASE WHEN "
      "(t_t.CAPTIONMEGAMENU <> '') THEN t_t.CAPTIONMEGAMENU ELSE t_t.CAPTION END AS CAPTION,t_t.MENUDESKTOP,"
      "t_t.JORNADA,t_t.SESSAO,t_t.VERSAO,t_t.CATEGORIA from ATIVIDADEOBJETO t_t ORDER BY t_t.CODIGOMODULO, "
      "t_t.CODIGOOBJETO"));
  ds->SetCaption(GCaptionDMAtividadeObjeto);
  // The key columns, module and object, cannot be changed on an existing row.
  ds->PodeAlterarChave = false;
  DefAdic().Ordem = QStringLiteral("CODIGOMODULO,CODIGOOBJETO");
  DefAdic().Atributos = QStringLiteral("*");

  nClientDataSetCODIGOMODULO = Campo<TnSmallIntField>(QStringLiteral("CODIGOMODULO"));
  {
    TnFieldDefinicao &d = nClientDataSetCODIGOMODULO->Definicao();
    d.Dicionario = QStringLiteral("CODIGOMODULO");
    d.Label = QStringLiteral("Módulo");
    d.TipoControle = ntcComboBox;
    // The module's ordinal itself (5 is npmnKiv), -1 for none.
    d.SetListaValores(nListaValoresModulos(0));
    d.Padrao = -1;
    d.SomenteLeitura = true;
    d.AplicarEm(nClientDataSetCODIGOMODULO);
  }
  // The module is disabled in the editor as well as marked read-only in its definition.
  EdEnabledField(nClientDataSetCODIGOMODULO, false);

  nClientDataSetCODIGOATIVIDADE = Campo<TnSmallIntField>(QStringLiteral("CODIGOATIVIDADE"));
  // The activity takes its whole definition from the dictionary entry of the same name. It is the
  // only column here left without SomenteLeitura.
  PegarDefinicao(nClientDataSetCODIGOATIVIDADE, QStringLiteral("CODIGOATIVIDADE"));

  // The unsigned 32-bit hash of the object's action name: stored and read as
  // a positive 64-bit number.
  nClientDataSetCODIGOOBJETO = Campo<TnLargeIntField>(QStringLiteral("CODIGOOBJETO"));
  {
    TnFieldDefinicao &d = nClientDataSetCODIGOOBJETO->Definicao();
    d.Label = QStringLiteral("Codigo Rotina");
    d.Tamanho = 5;
    d.Escala = 10;
    d.SomenteLeitura = true;
    d.AplicarEm(nClientDataSetCODIGOOBJETO);
  }
  EdVisibleField(nClientDataSetCODIGOOBJETO);

  nClientDataSetNOMEINTERNO = campoTexto(this, QStringLiteral("NOMEINTERNO"), 200, QStringLiteral("Nome interno"));

  // Computed by the SELECT: never written.
  nClientDataSetCAPTION = Campo<TnStringField>(QStringLiteral("CAPTION"), 200);
  nClientDataSetCAPTION->Definicao().Label = QStringLiteral("Rotina");
  nClientDataSetCAPTION->Definicao().SomenteLeitura = true;
  nClientDataSetCAPTION->Definicao().AplicarEm(nClientDataSetCAPTION);
  // SetAtualizar(false) keeps the alias out of what the module writes back.
  nClientDataSetCAPTION->SetAtualizar(false);

  nClientDataSetMENUDESKTOP = campoTexto(this, QStringLiteral("MENUDESKTOP"), 500, QStringLiteral("Caminho no menu"));
  nClientDataSetJORNADA = campoTexto(this, QStringLiteral("JORNADA"), 200, QStringLiteral("Jornada"));
  nClientDataSetSESSAO = campoTexto(this, QStringLiteral("SESSAO"), 200, QStringLiteral("Seção"));

  // VERSAO gets no definition here. It is also not among the fields AntesConfigurar makes
  // read-only.
  nClientDataSetVERSAO = Campo<TnStringField>(QStringLiteral("VERSAO"), 12);
  EdVisibleField(nClientDataSetVERSAO);

  nClientDataSetCATEGORIA = campoTexto(this, QStringLiteral("CATEGORIA"), 200, QStringLiteral("Filtro de Categoria"));
}

QList<TnMenuEntrada> TnKivDMAtividadeObjeto::EntradasMenu() {
  // There is a single entry for npmnKiv, with npmnQev listed under OuPara. CriarMenu is false and
  // MenuForm is true, at form index 0.
  return {{.Modulo = npmnKiv,
           .OuPara = {npmnQev},
           .Caption = GCaptionDMAtividadeObjeto,
           .CriarMenu = false,
           .ControlaDireito = false,
           .MenuForm = true,
           .IndiceForm = 0}};
}

// The key is semicolon-separated and matches the ORDER BY of the query: module first, then object
// code.
QString TnKivDMAtividadeObjeto::ChavePrimaria() { return QStringLiteral("CODIGOMODULO;CODIGOOBJETO"); }

void TnKivDMAtividadeObjeto::DataModuleCreate() {
  TnDMClientDataSet::DataModuleCreate();
  // The base creation runs first, and then the screen maintenance flag is set. The Manut subclass
  // inherits this before adjusting visibility.
  SetPodeManutencaoTela(true);
}

void TnKivDMAtividadeObjeto::AntesConfigurar(QWidget *form) {
  // The base configuration runs first, so these read-only flags are applied over whatever it set.
  // CODIGOATIVIDADE and VERSAO are left out of the list.
  TnDMClientDataSet::AntesConfigurar(form);
  // The activity is the only column edited here.
  for (TnField *f : {nClientDataSetCODIGOOBJETO, nClientDataSetCODIGOMODULO, nClientDataSetCAPTION,
                     nClientDataSetNOMEINTERNO, nClientDataSetMENUDESKTOP, nClientDataSetJORNADA,
                     nClientDataSetSESSAO, nClientDataSetCATEGORIA})
    EdReadOnlyField(f, true);
}

void TnKivDMAtividadeObjeto::nClientDataSetAfterPost(TnClientDataSet *dataSet) {
  TnDMClientDataSet::nClientDataSetAfterPost(dataSet);
  // This runs after the base's after-post handling, so the row is already written when the
  // activities are forgotten.
  TnDM::EsquecerAtividades();
}

void TnKivDMAtividadeObjeto::DepoisConfigurar(QWidget *form) {
  TnDMClientDataSet::DepoisConfigurar(form);
  // Rows are only edited: the form offers neither insert nor delete.
  ConfigurarActionForm({nActFInserir, nActFExcluir}, false);
}

TnKivDMAtividadeObjetoManut::TnKivDMAtividadeObjetoManut(QObject *owner) : TnKivDMAtividadeObjeto(owner) {}

void TnKivDMAtividadeObjetoManut::DataModuleCreate() {
  TnKivDMAtividadeObjeto::DataModuleCreate();
  // The inherited creation, including SetPodeManutencaoTela, runs before any column is shown. The
  // internal name is shown in both editions.
  EdVisibleField(nClientDataSetNOMEINTERNO, true);
  if (EhCloud()) {
    for (TnField *f : {nClientDataSetSESSAO, nClientDataSetJORNADA, nClientDataSetCATEGORIA})
      EdVisibleField(f, true);
  } else {
    EdVisibleField(nClientDataSetMENUDESKTOP, true);
  }
}

namespace {
// Both classes are registered under their class names, so they can be created from the name.
TnRegistroUnidade GRegistroKivDMAtividadeObjeto{nClasse<TnKivDMAtividadeObjeto>(QStringLiteral("TnKivDMAtividadeObjeto")),
                            nClasse<TnKivDMAtividadeObjetoManut>(QStringLiteral("TnKivDMAtividadeObjetoManut"))};
} // namespace
