/*
 * Declares the columns of the three document tables on a client data set, then gives each field
 * its definition from a static table for that kind. Each nKivCampos* function creates the three
 * code columns, then its own extra columns, and then calls Definir. Definir walks every field
 * present, applies the table, and sets the order and the attributes "*". The SELECT builders
 * return statements aliased t_t whose columns match the fields declared here.
 */
#include "nKivCamposDocto_U.h"
#include "nKivCampos_U.h"

#include "nDMClientDataSet_U.h"
#include "nDicionario_U.h"
#include "nFieldDefinicao_U.h"

namespace {

// The type of a request or issued document: one of the types the
// establishment needs, picked among them, shown with its description.
TnDefCampo TipoDaFilial() {
  return {QStringLiteral("CODIGOTIPODOCTO"), [](TnFieldDefinicao &d) {
            d.Digitos = 4;
            d.Requerido = true;
            d.LinkClasse = QStringLiteral("nKivDCDoctoEstab");
            d.LinkChave = QStringLiteral("CODIGOEMPRESA;CODIGOESTAB;CODIGOTIPODOCTO");
            d.LinkCampos = QStringLiteral("DESCRTIPODOCTO");
          }};
}

// Captures the label, hint and required flag by value, so each call gets its own definition. It is
// used for the date columns, which all share the date control and width 10.
TnDefCampo Data(const QString &label, const QString &hint, bool requerido) {
  return {{}, [label, hint, requerido](TnFieldDefinicao &d) {
            d.Label = label;
            d.Hint = hint;
            d.TipoControle = ntcData;
            d.Tamanho = 10;
            d.Requerido = requerido;
          }};
}

// The establishment's own register gets plain required codes for all three columns, with no link
// on the type.
const TnTabelaCampos &CamposDocto() {
  static const TnTabelaCampos tabela{
      {QStringLiteral("CODIGOEMPRESA"), nKivCodigoRequerido(QStringLiteral("CODIGOEMPRESA"))},
      {QStringLiteral("CODIGOESTAB"), nKivCodigoRequerido(QStringLiteral("CODIGOESTAB"))},
      {QStringLiteral("CODIGOTIPODOCTO"), nKivCodigoRequerido(QStringLiteral("CODIGOTIPODOCTO"))},
  };
  return tabela;
}

const TnTabelaCampos &CamposSolic() {
  static const TnTabelaCampos tabela{
      {QStringLiteral("CODIGOEMPRESA"), nKivCodigoRequerido(QStringLiteral("CODIGOEMPRESA"))},
      {QStringLiteral("CODIGOESTAB"), nKivCodigoRequerido(QStringLiteral("CODIGOESTAB"))},
      {QStringLiteral("CODIGOTIPODOCTO"), TipoDaFilial()},
      {QStringLiteral("DATASOLICDOCTO"),
       Data(QStringLiteral("Data Solicitação"), QStringLiteral("Informe a data de solicitação"), true)},
      {QStringLiteral("SOLICITADO"), {{}, [](TnFieldDefinicao &d) {
         d.Label = QStringLiteral(" Solicitado");
         d.Alinhamento = Qt::AlignHCenter;
         d.Hint = QStringLiteral("Informe se o documento já foi solicitado");
         d.Requerido = true;
         // New rows default to "1", which is Sim in the list Não=0;Sim=1.
         d.Padrao = QStringLiteral("1");
         d.TipoControle = ntcComboBox;
         d.SetListaValores(QStringLiteral("Não=0;Sim=1"));
       }}},
      {QStringLiteral("OBSERVSOLIC"), {{}, [](TnFieldDefinicao &d) {
         d.Label = QStringLiteral("Observação");
         d.Hint = QStringLiteral("Obeservação");
         d.Tamanho = 100;
       }}},
  };
  return tabela;
}

const TnTabelaCampos &CamposEmit() {
  static const TnTabelaCampos tabela{
      {QStringLiteral("CODIGOEMPRESA"), nKivCodigoRequerido(QStringLiteral("CODIGOEMPRESA"))},
      {QStringLiteral("CODIGOESTAB"), nKivCodigoRequerido(QStringLiteral("CODIGOESTAB"))},
      {QStringLiteral("CODIGOTIPODOCTO"), TipoDaFilial()},
      {QStringLiteral("DATAEMISSAODOCTO"),
       Data(QStringLiteral("Data Emissão"), QStringLiteral("Informe a data de emissão do documento"), true)},
      // Picked among the requests of the same document of the establishment.
      {QStringLiteral("DATASOLICDOCTO"), {{}, [](TnFieldDefinicao &d) {
         d.Label = QStringLiteral("Data Solicitação");
         d.Hint = QStringLiteral("Informe a data de solicitação");
         d.Tamanho = 10;
         // A link edit with no Requerido: the request date may stay empty, unlike the other dates
         // of the issued document.
         d.TipoControle = ntcLinkEdit;
         d.LinkClasse = QStringLiteral("nKivDCDoctoSolic");
         d.LinkChave = QStringLiteral("CODIGOEMPRESA;CODIGOESTAB;CODIGOTIPODOCTO;DATASOLICDOCTO");
       }}},
      {QStringLiteral("DATAVCTODOCTO"),
       Data(QStringLiteral("Data Vencimento"), QStringLiteral("Informe a data de vencimento"), true)},
      {QStringLiteral("NUMERODOCTO"), {{}, [](TnFieldDefinicao &d) {
         d.Label = QStringLiteral("Protocolo");
         d.Hint = QStringLiteral("Informe o número do protocolo");
         d.Tamanho = 30;
       }}},
  };
  return tabela;
}

// The three codes every document table starts with.
void Codigos(TnDMClientDataSet *dm) {
  // Small-integer codes are created first, so each table's key comes first in its field list and
  // Definir finds them.
  dm->Campo<TnSmallIntField>(QStringLiteral("CODIGOEMPRESA"));
  dm->Campo<TnSmallIntField>(QStringLiteral("CODIGOESTAB"));
  dm->Campo<TnSmallIntField>(QStringLiteral("CODIGOTIPODOCTO"));
}

void Definir(TnDMClientDataSet *dm, const TnTabelaCampos &tabela, const QString &ordem) {
  TnClientDataSet *ds = dm->nClientDataSet();
  // Only the fields already present are visited, so Definir must run after the Campo calls that
  // create them.
  for (int i = 0; i < ds->FieldCount(); ++i)
    nDefinirCampo(ds->Fields(i), tabela);
  // The order follows each table's key, the same columns as the matching SELECT's ORDER BY.
  dm->DefAdic().Ordem = ordem;
  dm->DefAdic().Atributos = QStringLiteral("*");
}

} // namespace

void nKivCamposDoctoEstab(TnDMClientDataSet *dm) {
  Codigos(dm);
  Definir(dm, CamposDocto(), QStringLiteral("CodigoEmpresa, CodigoEstab, CodigoTipoDocto"));
}

void nKivCamposDoctoSolic(TnDMClientDataSet *dm) {
  Codigos(dm);
  dm->Campo<TnDateField>(QStringLiteral("DATASOLICDOCTO"));
  // One character, which is enough for the combo's stored values 0 and 1.
  dm->Campo<TnStringField>(QStringLiteral("SOLICITADO"), 1, true);
  dm->Campo<TnStringField>(QStringLiteral("OBSERVSOLIC"), 100);
  Definir(dm, CamposSolic(), QStringLiteral("CodigoEmpresa, CodigoEstab, CodigoTipoDocto, DataSolicDocto"));
}

void nKivCamposDoctoEmit(TnDMClientDataSet *dm) {
  Codigos(dm);
  dm->Campo<TnDateField>(QStringLiteral("DATAEMISSAODOCTO"));
  // Holds the request this issued document refers to, chosen through the link defined in
  // CamposEmit.
  dm->Campo<TnDateField>(QStringLiteral("DATASOLICDOCTO"));
  dm->Campo<TnDateField>(QStringLiteral("DATAVCTODOCTO"));
  dm->Campo<TnStringField>(QStringLiteral("NUMERODOCTO"), 30);
  Definir(dm, CamposEmit(), QStringLiteral("CodigoEmpresa, CodigoEstab, CodigoTipoDocto, DataEmissaoDocto"));
}

// The column list matches the fields declared by nKivCamposDoctoEstab, so each result column meets
// a declared field.
QString nKivSelectDoctoEstab() {
  return QStringLiteral("Select t_t.CODIGOEMPRESA,t_t.CODIGOESTAB,t_t.CODIGOTIPODOCTO from DOCTOESTAB t_t ORDER BY "
                        "t_t.CodigoEmpresa,t_t. CodigoEstab,t_t. CodigoTipoDocto");
}

QString nKivSelectConsultaDoctoEstab() {
  // The left join keeps establishment rows whose type has no TIPODOCTO row; for those rows
  // DESCRTIPODOCTO is null.
  return QStringLiteral("Select t_t.CODIGOEMPRESA,t_t.CODIGOESTAB,t_t.CODIGOTIPODOCTO,T.DESCRTIPODOCTO from DOCTOESTAB "
                        "t_t left join TIPODOCTO T on T.CODIGOTIPODOCTO = t_t.CODIGOTIPODOCTO ORDER BY "
                        "t_t.CodigoEmpresa,t_t. CodigoEstab,t_t. CodigoTipoDocto");
}

void nKivCamposConsultaDoctoEstab(TnDMClientDataSet *dm) {
  nKivCamposDoctoEstab(dm);
  // Added after Definir has already run, so this field gets no definition from the table, only the
  // label set here.
  TnField *descricao = dm->Campo<TnStringField>(QStringLiteral("DESCRTIPODOCTO"), 50);
  descricao->SetDisplayLabel(QStringLiteral("Descrição"));
}

QString nKivSelectDoctoSolic() {
  return QStringLiteral("Select t_t.CODIGOEMPRESA,t_t.CODIGOESTAB,t_t.CODIGOTIPODOCTO,t_t.DATASOLICDOCTO,"
                        "t_t.SOLICITADO,t_t.OBSERVSOLIC from DOCTOSOLIC t_t ORDER BY t_t.CodigoEmpresa,t_t. "
                        "CodigoEstab,t_t. CodigoTipoDocto,t_t. DataSolicDocto");
}

QString nKivSelectDoctoEmit() {
  return QStringLiteral("Select t_t.CODIGOEMPRESA,t_t.CODIGOESTAB,t_t.CODIGOTIPODOCTO,t_t.DATAEMISSAODOCTO,"
                        "t_t.DATASOLICDOCTO,t_t.DATAVCTODOCTO,t_t.NUMERODOCTO from DOCTOEMIT t_t ORDER BY "
                        "t_t.CodigoEmpresa,t_t. CodigoEstab,t_t. CodigoTipoDocto,t_t. DataEmissaoDocto");
}
