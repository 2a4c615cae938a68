/*
 * Sets up a grid of the appointment-count configurations that selects only code and description
 * from CFGAPONTMODULO, ordered by code, and links back to the register nKivDMCfgApontModulo. The
 * code takes its dictionary definition; the description is a 50-character field with its own
 * label.
 */
#include "nKivDCCfgApontModulo_U.h"
#include "nDicionario_U.h"
#include "nFieldDefinicao_U.h"
#include "nKivPkPbCfgComum_U.h"

TnKivDCCfgApontModulo::TnKivDCCfgApontModulo(QObject *owner) : TnDMClientDataSet(owner) {
  TnClientDataSet *ds = nClientDataSet();
  ds->SetCommandText(QStringLiteral(
      "Select t_t.CodigoCfgApont,t_t. DescrCfgApont from CFGAPONTMODULO t_t ORDER BY t_t.CodigoCfgApont"));
  ds->SetCaption(QStringLiteral("Configuração Apontamentos"));
  ds->SetCadCons(QStringLiteral("nKivDMCfgApontModulo"));
  ds->TipoForm = ntfConGrid;
  ds->SetLogChanges(false);
  PegarDefinicao(Campo<TnIntegerField>(QStringLiteral("CODIGOCFGAPONT")), QStringLiteral("CODIGOCFGAPONT"));
  Campo<TnStringField>(QStringLiteral("DESCRCFGAPONT"), 50)->Definicao().Label = QStringLiteral("Descrição");
}

QList<TnMenuEntrada> TnKivDCCfgApontModulo::EntradasMenu() {
  const TnMenuEntrada kiv{.Modulo = npmnKiv,
                          .Caption = QStringLiteral("Configuração Apontamentos"),
                          .Categoria = QStringLiteral("10 Configurações"),
                          .CriarMenu = false,
                          .MenuForm = true};
  // The second entry copies the first and changes only the module. The third reuses the caption
  // under the Kiveral category at index 20, without right control.
  TnMenuEntrada wix = kiv;
  wix.Modulo = npmnWix;
  return {kiv,
          wix,
          {.Modulo = npmnQev,
           .Caption = kiv.Caption,
           .Categoria = QStringLiteral("10 Configurações\\40 Kiveral"),
           .Indice = 20,
           .CriarMenu = false,
           .ControlaDireito = false,
           .MenuForm = true}};
}

namespace {
TnRegistroUnidade RegistroKivDCCfgApontModulo{nClasse<TnKivDCCfgApontModulo>(QStringLiteral("TnKivDCCfgApontModulo"))};
} // namespace
