/*
 * Registers each user's reason for one month. nKivCamposMotivoSaldoUsuario does all the shared
 * setup (SELECT, caption, order, attributes and columns), so the constructor only adds the
 * consultation. The key is the user and the period together.
 */
#include "nKivDMMotivoSaldoUsuario_U.h"

#include "nDicionario_U.h"
#include "nFieldDefinicao_U.h"
#include "nKivCampos_U.h"

namespace {

const QString GCaptionDMMotivoSaldoUsuario = QStringLiteral("Motivos de Saldos de Usuários");

const TnTabelaCampos &CamposMotivo() {
  static const TnTabelaCampos tabela{
      {QStringLiteral("CODIGOUSUARIO"), nKivUsuarioNomeCompleto()},
      {QStringLiteral("PERIODO"), {QStringLiteral("DICDATAMESANO"), [](TnFieldDefinicao &d) { d.Requerido = true; }}},
      {QStringLiteral("MOTIVO"), {QStringLiteral("DICSTR100"), [](TnFieldDefinicao &d) {
         d.Label = QStringLiteral(" Motivo");
       }}},
  };
  return tabela;
}

} // namespace

void nKivCamposMotivoSaldoUsuario(TnDMClientDataSet *dm) {
  TnClientDataSet *ds = dm->nClientDataSet();
  ds->SetCommandText(QStringLiteral("Select t_t.CODIGOUSUARIO,t_t.PERIODO,t_t.MOTIVO from MOTIVOSALDOUSUARIO t_t "
                                    "ORDER BY t_t.CODIGOUSUARIO,t_t.PERIODO"));
  ds->SetCaption(GCaptionDMMotivoSaldoUsuario);
  // Neither the user nor the period can change once the row is saved.
  ds->PodeAlterarChave = false;
  dm->DefAdic().Ordem = QStringLiteral("CODIGOUSUARIO, PERIODO");
  dm->DefAdic().Atributos = QStringLiteral("*");
  // Declared after the data set setup, then defined from the table in the loop below.
  dm->Campo<TnSmallIntField>(QStringLiteral("CODIGOUSUARIO"));
  dm->Campo<TnDateField>(QStringLiteral("PERIODO"));
  dm->Campo<TnStringField>(QStringLiteral("MOTIVO"), 100);
  for (int i = 0; i < ds->FieldCount(); ++i)
    nDefinirCampo(ds->Fields(i), CamposMotivo());
}

TnKivDMMotivoSaldoUsuario::TnKivDMMotivoSaldoUsuario(QObject *owner) : TnDMClientDataSet(owner) {
  nKivCamposMotivoSaldoUsuario(this);
  nClientDataSet()->SetCadCons(QStringLiteral("nKivDCMotivoSaldoUsuario"));
}

QList<TnMenuEntrada> TnKivDMMotivoSaldoUsuario::EntradasMenu() {
  return {{.Modulo = npmnKiv,
           .Caption = GCaptionDMMotivoSaldoUsuario,
           .Categoria = QStringLiteral("40 Utilitários\\20 Usuários"),
           .Indice = 30,
           .Separador = true,
           .MenuForm = true,
           .CategoriaForm = QStringLiteral("15 Utilitários\\01 Usuários"),
           .IndiceForm = 50}};
}

// The two key columns, separated by ';', in the same order as the SELECT and the ordering.
QString TnKivDMMotivoSaldoUsuario::ChavePrimaria() { return QStringLiteral("CODIGOUSUARIO;PERIODO"); }

namespace {
TnRegistroUnidade GRegistroKivDMMotivoSaldoUsuario{nClasse<TnKivDMMotivoSaldoUsuario>(QStringLiteral("TnKivDMMotivoSaldoUsuario"))};
} // namespace
