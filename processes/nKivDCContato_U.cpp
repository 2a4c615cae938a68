/*
 * Sets up the contacts grid consultation over CONTATO, ordered and keyed by contact code. The
 * constructor creates six fields, then walks the dataset's fields and applies to each its row of
 * the CamposContato table, a function-local static built on first use. DataModuleCreate runs the
 * inherited setup, then calls SetPerfCadNaoTrazNadaManual with nmfDemanda and EdVisibleField on
 * the company field. The single menu entry is for npmnKiv with ControlaDemanda set.
 */
#include "nKivDCContato_U.h"

#include "nDicionario_U.h"
#include "nFieldDefinicao_U.h"
#include "nFrmConsulta_U.h"

namespace {

const QString GCaptionDCContato = QStringLiteral("Contatos");

// The contact entries belong to the registers' library: plain definitions
// while it is not loaded.
TnFieldDefinicao EntradaOu(const QString &entrada, const QString &label) {
  // A found dictionary entry is copied whole. Otherwise only the label is set: e.g.
  // EntradaOu("EMAILCONTATO", "E-mail") without the entry gives Label "E-mail" and every other
  // member at its default.
  if (const TnFieldDefinicao *d = nEntradaDicionario(entrada))
    return *d;
  TnFieldDefinicao d;
  d.Label = label;
  return d;
}

const TnTabelaCampos &CamposContato() {
  static const TnTabelaCampos tabela{
      {QStringLiteral("CODIGOCONTATO"), {{}, [](TnFieldDefinicao &d) {
         // Comes first because it replaces the whole definition; the settings after it would be
         // lost if it came last. The limits 1 to 999999 fit the six digits: 1000000 would need
         // seven.
         d = nEntradaOuCodigo(QStringLiteral("CODIGOCONTATO"), QStringLiteral("Código Contato"), 6);
         d.SemLookup(); // the listed contact's own code
         d.Requerido = true;
         d.Minimo = 1;
         d.Maximo = 999999;
         d.MsgLimite = QStringLiteral("Código contato inválido!");
         d.AutoIncrementar = true;
         d.Digitos = 6;
       }}},
      {QStringLiteral("NOMECONTATO"), {{}, [](TnFieldDefinicao &d) {
         d.Label = QStringLiteral("Nome");
         d.Requerido = true;
         d.Tamanho = 50;
         d.Hint = QStringLiteral("Informe o nome do contato");
       }}},
      {QStringLiteral("EMAIL"), {{}, [](TnFieldDefinicao &d) {
         // The EMAIL column takes the dictionary entry named EMAILCONTATO, not one named after the
         // column.
         d = EntradaOu(QStringLiteral("EMAILCONTATO"), QStringLiteral("E-mail"));
       }}},
      {QStringLiteral("MSGINSTANTANEAEND"), {{}, [](TnFieldDefinicao &d) {
         d.Label = QStringLiteral("Endereço");
         d.Hint = QStringLiteral("Informe o endereço");
         d.Tamanho = 100;
       }}},
      {QStringLiteral("VOZIPEND"), {{}, [](TnFieldDefinicao &d) {
         d.Label = QStringLiteral("Endereço");
         d.Hint = QStringLiteral("informe o endereço");
         d.Tamanho = 100;
       }}},
      {QStringLiteral("CODIGOEMPRESA"), {QStringLiteral("CODIGOEMPRESA"), {}}},
  };
  return tabela;
}

} // namespace

TnKivDCContato::TnKivDCContato(QObject *owner) : TnDMClientDataSet(owner) {
  TnClientDataSet *ds = nClientDataSet();
  ds->SetCommandText(QStringLiteral("Select t_t.CodigoContato,t_t.NomeContato,t_t.Email,t_t.MsgInstantaneaEnd,"
                                    "t_t.VozIpEnd,t_t.CODIGOEMPRESA from CONTATO t_t ORDER BY t_t.CodigoContato"));
  ds->SetCaption(GCaptionDCContato);
  ds->SetCadCons(QStringLiteral("nKivDMContato"));
  ds->TipoForm = ntfConGrid;
  ds->SetLogChanges(false);
  ds->PodeAlterarChave = false;
  DefAdic().Ordem = QStringLiteral("CodigoContato");
  DefAdic().Atributos = QStringLiteral("CodigoContato, NomeContato, Email, MsgInstantaneaEnd, VozIpEnd,CODIGOEMPRESA");
  DefAdic().Pacote = QStringLiteral("Pb");

  nClientDataSetCODIGOCONTATO = Campo<TnIntegerField>(QStringLiteral("CODIGOCONTATO"));
  nClientDataSetNOMECONTATO = Campo<TnStringField>(QStringLiteral("NOMECONTATO"), 50);
  nClientDataSetEMAIL = Campo<TnStringField>(QStringLiteral("EMAIL"), 1000);
  nClientDataSetMSGINSTANTANEAEND = Campo<TnStringField>(QStringLiteral("MSGINSTANTANEAEND"), 100);
  nClientDataSetVOZIPEND = Campo<TnStringField>(QStringLiteral("VOZIPEND"), 100);
  nClientDataSetCODIGOEMPRESA = Campo<TnSmallIntField>(QStringLiteral("CODIGOEMPRESA"));
  // Runs after all six Campo calls, so every field exists when its table row is applied.
  for (int i = 0; i < ds->FieldCount(); ++i)
    nDefinirCampo(ds->Fields(i), CamposContato());

  // Listed by code (the SELECT's order); searched by name.
  nDefinirIndices(this, {GCaptionDCContato + QStringLiteral("=CODIGOCONTATO"), QStringLiteral("Nome Contato=NOMECONTATO")});
}

QList<TnMenuEntrada> TnKivDCContato::EntradasMenu() {
  return {{.Modulo = npmnKiv,
           .QualquerConjunto = true,
           .Caption = GCaptionDCContato,
           .Categoria = QStringLiteral("01 Cadastros\\30 Contatos\\00 Consultas"),
           .Indice = 150,
           .CriarMenu = false,
           .ControlaDireito = false,
           .ControlaDemanda = true,
           .MenuForm = true}};
}

QString TnKivDCContato::ChavePrimaria() { return QStringLiteral("CODIGOCONTATO"); }

void TnKivDCContato::DataModuleCreate() {
  TnDMClientDataSet::DataModuleCreate();
  SetPerfCadNaoTrazNadaManual(nmfDemanda);
  EdVisibleField(nClientDataSetCODIGOEMPRESA);
}

namespace {
TnRegistroUnidade GRegistroKivDCContato{nClasse<TnKivDCContato>(QStringLiteral("TnKivDCContato"))};
} // namespace
