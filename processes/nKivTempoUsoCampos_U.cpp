/*
 * Defines the time-of-use fields once, gives callers the names of the selection's period
 * parameters, and narrows a module's SELECT to the logged-in user's rows. nKivDefinirCampoTempoUso
 * passes the field it gets to nDefinirCampo along with the shared table.
 * nKivRestringirTempoUsoAoUsuario first checks the user's right, then appends a condition and
 * binds its parameter, so it must run on an SQL() that does not already carry it.
 */
#include "nKivTempoUsoCampos_U.h"

#include "nDMClientDataSet_U.h"
#include "nDMConexao_U.h"
#include "nDMDireitoUsuario_U.h"
#include "nDicionario_U.h"
#include "nFieldDefinicao_U.h"
#include "nProvider_U.h"

namespace {

// A function-local static, built on the first call and shared by every later caller. Each column
// name is paired with a first member, which is a name or left empty, and a lambda that fills in
// the definition.
const TnTabelaCampos &CamposTempoUso() {
  static const TnTabelaCampos tabela{
      {QStringLiteral("DATAUSO"), {{}, [](TnFieldDefinicao &d) {
         d.Label = QStringLiteral("Data");
         d.Hint = QStringLiteral("Informe a data");
         d.Requerido = true;
         d.TipoControle = ntcActData;
         d.Tamanho = 10;
       }}},
      // 0 is the office's own time.
      {QStringLiteral("CODIGOEMPRESA"), {QStringLiteral("CODIGOEMPRESA"), [](TnFieldDefinicao &d) {
         d.Requerido = true;
       }}},
      {QStringLiteral("CODIGOUSUARIO"), {QStringLiteral("CODIGOUSUARIO"), [](TnFieldDefinicao &d) {
         d.Requerido = true;
         d.LinkClasse = QStringLiteral("nQevDCUsuario");
         d.LinkChave = QStringLiteral("CODIGOUSUARIO");
         d.LinkCampos = QStringLiteral("NOMEUSUARIOCOMPL");
       }}},
      {QStringLiteral("CODIGOATIVIDADE"), {QStringLiteral("CODIGOATIVIDADE"), [](TnFieldDefinicao &d) {
         d.Requerido = true;
       }}},
      // Seconds, typed and shown as hours, minutes and seconds.
      {QStringLiteral("TEMPOUSO"), {{}, [](TnFieldDefinicao &d) {
         d.Label = QStringLiteral("Tempo (HH:MM:SS)");
         d.Hint = QStringLiteral("Informe o tempo em HH:MM:SS");
         d.Requerido = true;
         // The value is stored as seconds, so 5400 is shown as 01:30:00.
         d.TipoDado = ntdSegundoParaHoras;
         d.Tamanho = 9;
       }}},
  };
  return tabela;
}

} // namespace

QString nKivSelecaoTempoUso() { return QStringLiteral("DataUso_MAIORIGUAL;DataUso_MENORIGUAL"); }

void nKivDefinirCampoTempoUso(TnField *campo) { nDefinirCampo(campo, CamposTempoUso()); }

void nKivRestringirTempoUsoAoUsuario(TnDMClientDataSet *dm) {
  if (nDMDireitoUsuario().PegarDireito(QStringLiteral("DireitoCustoProdAcessoOutrosUsuarios")) == nDireitoConcedido)
    return;
  // When nAliasDoSelect returns an alias such as T, the column becomes T.CODIGOUSUARIO; with no
  // alias, the bare name is used.
  const QString alias = nAliasDoSelect(dm->SQL());
  const QString coluna = alias.isEmpty() ? QStringLiteral("CODIGOUSUARIO") : alias + QStringLiteral(".CODIGOUSUARIO");
  const QString param = QStringLiteral("pCodigoUsuarioTempoUso");
  dm->SQL() = nAdicionarCondicaoSQL(dm->SQL(), coluna + QStringLiteral(" = :") + param);
  // The code is bound as a small integer under the same name the condition uses, so the two must
  // stay matched.
  dm->ParamsSQL().Add(param).SetAsSmallInt(nDMConexao().CodigoUsuario());
}
