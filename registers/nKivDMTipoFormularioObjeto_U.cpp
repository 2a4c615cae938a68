/*
 * Implements the register of the form type per program object over TIPOFORMULARIOOBJETO, keyed by
 * the pair of module and object. The constructor sets the SELECT, caption, fixed key and order. It
 * then declares the three columns, keeping a pointer to each in the public members, and defines
 * them from the static table. The menu entry creates no menu item and controls no right of its
 * own, but it is still listed for forms.
 */
#include "nKivDMTipoFormularioObjeto_U.h"

#include "nDicionario_U.h"
#include "nFieldDefinicao_U.h"

namespace {

const QString GCaptionDMTipoFormularioObjeto = QStringLiteral("Tipo Formulario Objeto");

const TnTabelaCampos &CamposObjeto() {
  static const TnTabelaCampos tabela{
      // The unsigned 32-bit hash of the object's action name.
      {QStringLiteral("CODIGOOBJETO"), {{}, [](TnFieldDefinicao &d) {
         d.Label = QStringLiteral("Objeto");
         d.Requerido = true;
         d.Tamanho = 5;
         d.Minimo = 1;
         // 4294967295 is 2^32 − 1, the largest unsigned 32-bit value. It exceeds the signed 32-bit
         // limit of 2147483647, which is why the column is a large-int field.
         d.Maximo = Q_INT64_C(4294967295);
       }}},
      // The module's ordinal itself (5 is npmnKiv), -1 for none.
      {QStringLiteral("CODIGOMODULO"), {{}, [](TnFieldDefinicao &d) {
         d.Dicionario = QStringLiteral("CODIGOMODULO");
         d.Label = QStringLiteral("Módulo");
         d.Requerido = true;
         d.TipoControle = ntcComboBox;
         d.SetListaValores(nListaValoresModulos(0));
       }}},
      {QStringLiteral("CODIGOTIPOFORM"), {QStringLiteral("CODIGOTIPOFORM"), {}}},
  };
  return tabela;
}

} // namespace

TnKivDMTipoFormularioObjeto::TnKivDMTipoFormularioObjeto(QObject *owner) : TnDMClientDataSet(owner) {
  TnClientDataSet *ds = nClientDataSet();
  ds->SetCommandText(QStringLiteral("Select t_t.CODIGOOBJETO,t_t.CODIGOMODULO,t_t.CODIGOTIPOFORM from "
                                    "TIPOFORMULARIOOBJETO t_t ORDER BY t_t.CODIGOMODULO,t_t. CODIGOOBJETO"));
  ds->SetCaption(GCaptionDMTipoFormularioObjeto);
  ds->PodeAlterarChave = false;
  // Matches the SELECT's ORDER BY: module first, then object within it.
  DefAdic().Ordem = QStringLiteral("CODIGOMODULO, CODIGOOBJETO");

  nClientDataSetCODIGOOBJETO = Campo<TnLargeIntField>(QStringLiteral("CODIGOOBJETO"));
  nClientDataSetCODIGOMODULO = Campo<TnSmallIntField>(QStringLiteral("CODIGOMODULO"));
  nClientDataSetCODIGOTIPOFORM = Campo<TnSmallIntField>(QStringLiteral("CODIGOTIPOFORM"));
  for (int i = 0; i < ds->FieldCount(); ++i)
    nDefinirCampo(ds->Fields(i), CamposObjeto());
}

QList<TnMenuEntrada> TnKivDMTipoFormularioObjeto::EntradasMenu() {
  return {{.Modulo = npmnKiv,
           .Caption = GCaptionDMTipoFormularioObjeto,
           .CriarMenu = false,
           .ControlaDireito = false,
           .MenuForm = true,
           .IndiceForm = 0}};
}

// A compound key, with the columns separated by ';' in the same module-then-object order as the
// sort.
QString TnKivDMTipoFormularioObjeto::ChavePrimaria() { return QStringLiteral("CODIGOMODULO;CODIGOOBJETO"); }

namespace {
// Registers the class under its name at load time so the framework can create it from that string.
TnRegistroUnidade GRegistroKivDMTipoFormularioObjeto{nClasse<TnKivDMTipoFormularioObjeto>(QStringLiteral("TnKivDMTipoFormularioObjeto"))};
} // namespace
