/*
 * Keeps the phones of each contact, keyed by contact, DDD, number and extension.
 * nKivCamposContatoFone declares the five columns and applies their definitions, and the
 * consultation uses it too. ValidarDado looks in the database for a row with the same four key
 * values and refuses a duplicate on the number. Before a delete the key is saved in FChaveDelete
 * so the after-delete step can pass it on. After a post or delete that reached the database, each
 * open consultation of contacts with phones is told to insert, change or remove the row.
 */
#include "nKivDMContatoFone_U.h"

#include "nAction_U.h"
#include "nDMSQLDataSet_U.h"
#include "nDicionario_U.h"
#include "nExcecoes_U.h"
#include "nFieldDefinicao_U.h"
#include "nMensagens_U.h"
#include "nRegistro_U.h"

namespace {

const QString CHAVE = QStringLiteral("CODIGOCONTATO;DDD;FONE;RAMAL");
const QString COM_FONE = QStringLiteral("nKivDCContatoComFone");

// A part of a phone number: the family's entry, or a plain code while the
// family's library is not loaded, with the register's settings over it.
TnDefCampo ParteFone(const QString &entrada, int digitos, std::function<void(TnFieldDefinicao &)> ajustar) {
  // The dictionary side is left empty because the lambda builds the whole definition. It starts
  // from the family entry or a plain code, then sets the required flag, then applies the caller's
  // adjustments on top.
  return {{}, [entrada, digitos, ajustar](TnFieldDefinicao &d) {
            d = nEntradaOuCodigo(entrada, entrada, digitos);
            d.Requerido = true;
            ajustar(d);
          }};
}

const TnTabelaCampos &CamposContatoFone() {
  static const TnTabelaCampos tabela{
      {QStringLiteral("CODIGOCONTATO"), {QStringLiteral("CODIGOCONTATO"), [](TnFieldDefinicao &d) {
         d.Requerido = true;
         d.Oculto = true; // the contact of the form
       }}},
      {QStringLiteral("DDD"), ParteFone(QStringLiteral("DDDFONEESTAB"), 3, [](TnFieldDefinicao &d) {
         d.Label = QStringLiteral("DDD Fone");
       })},
      {QStringLiteral("FONE"), ParteFone(QStringLiteral("NUMEROFONEESTAB"), 9, [](TnFieldDefinicao &d) {
         d.Label = QStringLiteral("Fone ");
         d.Digitos = 9;
       })},
      {QStringLiteral("RAMAL"), ParteFone(QStringLiteral("RAMAL"), 4, [](TnFieldDefinicao &d) {
         d.Label = QStringLiteral("Ramal ");
         d.Hint = QStringLiteral("Informe o ramal");
         // This default matches the 0 that ConfigurarAutoValor writes into an empty extension.
         d.Padrao = 0;
       })},
      {QStringLiteral("OBSERVFONECONTATO"), {{}, [](TnFieldDefinicao &d) {
         d.Label = QStringLiteral("Observação");
         d.Hint = QStringLiteral("Observações fone contato");
         d.Tamanho = 50;
       }}},
  };
  return tabela;
}

} // namespace

void nKivCamposContatoFone(TnDMClientDataSet *dm) {
  dm->Campo<TnIntegerField>(QStringLiteral("CODIGOCONTATO"));
  dm->Campo<TnSmallIntField>(QStringLiteral("DDD"));
  dm->Campo<TnIntegerField>(QStringLiteral("FONE"));
  dm->Campo<TnSmallIntField>(QStringLiteral("RAMAL"));
  dm->Campo<TnStringField>(QStringLiteral("OBSERVFONECONTATO"), 50);
  TnClientDataSet *ds = dm->nClientDataSet();
  for (int i = 0; i < ds->FieldCount(); ++i)
    nDefinirCampo(ds->Fields(i), CamposContatoFone());
}

QString nKivSelectContatoFone() {
  return QStringLiteral("Select t_t.CODIGOCONTATO,t_t.DDD,t_t.FONE,t_t.RAMAL,t_t.OBSERVFONECONTATO from CONTATOFONE "
                        "t_t ORDER BY t_t.CodigoContato,t_t. DDD,t_t. Fone,t_t. Ramal");
}

TnKivDMContatoFone::TnKivDMContatoFone(QObject *owner) : TnDMClientDataSet(owner) {
  TnClientDataSet *ds = nClientDataSet();
  ds->SetCommandText(nKivSelectContatoFone());
  ds->SetCaption(QStringLiteral("Contatos Fone"));
  ds->SetCadCons(QStringLiteral("nKivDCContatoFone"));
  ds->TipoForm = ntfCadGrid;
  nKivCamposContatoFone(this);

  DefAdic().Ordem = QStringLiteral("CodigoContato, DDD, Fone, Ramal");
}

QList<TnMenuEntrada> TnKivDMContatoFone::EntradasMenu() {
  return {{.Modulo = npmnKiv,
           .Caption = QStringLiteral("Contatos Fone"),
           .Categoria = QStringLiteral("01 Cadastros\\30 Contatos"),
           .Indice = 10,
           .CriarMenu = false,
           .MenuForm = true}};
}

QString TnKivDMContatoFone::ChavePrimaria() { return CHAVE; }

void TnKivDMContatoFone::ConfigurarAutoValor(const TnRemetente &sender) {
  TnDMClientDataSet::ConfigurarAutoValor(sender);
  TnField *ramal = nClientDataSet()->FieldByName(QStringLiteral("RAMAL"));
  // This applies only on the pass where sender.Registro() holds, and only while the extension is
  // still Null; an extension already typed is kept.
  if (sender.Registro() && ramal->IsNull())
    ramal->SetValue(0);
}

void TnKivDMContatoFone::ValidarDado() {
  TnDMClientDataSet::ValidarDado();
  TnClientDataSet *ds = nClientDataSet();
  const QStringList campos = CHAVE.split(QLatin1Char(';'));
  // The flag starts true only when editing. An edit that leaves all four key values as they were
  // is the same row and needs no lookup, while an insert always looks up. Example: editing 11 /
  // 5551234 / 0 to extension 12 changes the key, so the database is checked.
  bool mesmaChave = ds->State() == dsEdit;
  TnParams params;
  QStringList condicoes;
  for (const QString &c : campos) {
    TnField *f = ds->FieldByName(c);
    mesmaChave = mesmaChave && TnField::MesmoValor(f->Value(), f->OldValue());
    // Each key column yields a condition such as "DDD = :pDDD", joined with " and " below. Every
    // parameter is bound as an integer, and all four key columns are declared as integer fields.
    condicoes << c + QStringLiteral(" = :p") + c;
    params.Add(QStringLiteral("p") + c).SetAsInteger(f->AsLargeInt());
  }
  // A match means the contact already has this phone, so the error is raised on FONE and the post
  // stops.
  if (!mesmaChave && nDMSQLDataSet().PegarTemRegistro(QStringLiteral("CONTATOFONE"), QStringLiteral("CODIGOCONTATO"),
                                                      condicoes.join(QStringLiteral(" and ")), params))
    throw EnField(ds->FieldByName(QStringLiteral("FONE")), nMsg(QStringLiteral("nKivSFoneContatoExistente")));
}

void TnKivDMContatoFone::nClientDataSetBeforeDelete(TnClientDataSet *dataSet) {
  TnDMClientDataSet::nClientDataSetBeforeDelete(dataSet);
  // The list is cleared first so the keys of an earlier delete never mix into this one. Values are
  // taken in CHAVE's order, and SincroDeletar receives that order together with CHAVE.
  FChaveDelete.clear();
  for (const QString &c : CHAVE.split(QLatin1Char(';')))
    FChaveDelete << dataSet->FieldByName(c)->Value();
}

void TnKivDMContatoFone::nClientDataSetAfterPost(TnClientDataSet *dataSet) {
  TnDMClientDataSet::nClientDataSetAfterPost(dataSet);
  // Only what reached the database is passed on.
  if (!dataSet->AplicarAoGravar())
    return;
  // Each open instance of the consultation class is updated from this dataset's current row;
  // instances that are not a TnDMClientDataSet are skipped.
  for (TnDM *dm : TnDM::InstanciasDe(COM_FONE))
    if (auto *c = qobject_cast<TnDMClientDataSet *>(dm))
      c->SincroInserirOuAlterar(dataSet);
}

void TnKivDMContatoFone::nClientDataSetAfterDelete(TnClientDataSet *dataSet) {
  TnDMClientDataSet::nClientDataSetAfterDelete(dataSet);
  if (!dataSet->AplicarAoGravar())
    return;
  // The saved key is used because the deleted row can no longer be read from the dataset.
  for (TnDM *dm : TnDM::InstanciasDe(COM_FONE))
    if (auto *c = qobject_cast<TnDMClientDataSet *>(dm))
      c->SincroDeletar(CHAVE, FChaveDelete);
}

namespace {
TnRegistroUnidade RegistroKivDMContatoFone{nClasse<TnKivDMContatoFone>(QStringLiteral("TnKivDMContatoFone"))};
} // namespace
