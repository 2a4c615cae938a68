/*
 * Sets up the register of document types per establishment: the constructor points the client
 * dataset at the shared SELECT, gives it its caption, consultation and two reports, turns off key
 * changes and lets nKivCamposDoctoEstab declare the columns. ChavePrimaria answers with the static
 * key, so the register and its consultation work from the same key string.
 */
#include "nKivDMDoctoEstab_U.h"
#include "nKivCamposDocto_U.h"

#include "nAction_U.h"
#include "nRegistro_U.h"

TnKivDMDoctoEstab::TnKivDMDoctoEstab(QObject *owner) : TnDMClientDataSet(owner) {
  TnClientDataSet *ds = nClientDataSet();
  ds->SetCommandText(nKivSelectDoctoEstab());
  ds->SetCaption(QStringLiteral("Documentos por Filial"));
  ds->SetCadCons(QStringLiteral("nKivDCDoctoEstab"));
  ds->Relatorios << QStringLiteral("nKivRRDoctoEstab") << QStringLiteral("nKivRREstabDocto");
  ds->PodeAlterarChave = false;
  nKivCamposDoctoEstab(this);
}

QList<TnMenuEntrada> TnKivDMDoctoEstab::EntradasMenu() {
  return {{.Modulo = npmnKiv,
           .Caption = QStringLiteral("Documentos por Filial"),
           .Categoria = QStringLiteral("10 Cadastros\\20 Documentos"),
           .Indice = 20,
           .Separador = true,
           .MenuForm = true,
           .CategoriaForm = QStringLiteral("01 Cadastros\\10 Documentos"),
           .IndiceForm = 20}};
}

QString TnKivDMDoctoEstab::Chave() { return QStringLiteral("CODIGOEMPRESA;CODIGOESTAB;CODIGOTIPODOCTO"); }

QString TnKivDMDoctoEstab::ChavePrimaria() { return Chave(); }

namespace {
// Built during static initialization, before main runs.
TnRegistroUnidade RegistroKivDMDoctoEstab{nClasse<TnKivDMDoctoEstab>(QStringLiteral("TnKivDMDoctoEstab"))};
} // namespace
