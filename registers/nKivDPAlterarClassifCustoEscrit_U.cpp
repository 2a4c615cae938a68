/*
 * Adapts the classification-restructuring process to CUSTOESCRIT by giving the base class one
 * static definition. The definition names the table, code and classification columns, mask option,
 * SELECT, message key, caption, a number, a flag and the register and consultation classes. The
 * constructor and the menu entry read the same definition.
 */
#include "nKivDPAlterarClassifCustoEscrit_U.h"
#include "nRegistro_U.h"

// Built once on the first call. The values are positional, so their order must follow the field
// order of TnKivDefAlterarClassif.
const TnKivDefAlterarClassif &TnKivDPAlterarClassifCustoEscrit::Definicao() {
  static const TnKivDefAlterarClassif def{
      QStringLiteral("TnKivDPAlterarClassifCustoEscrit"),
      QStringLiteral("CUSTOESCRIT"),
      QStringLiteral("CODIGOCUSTOESCRIT"),
      QStringLiteral("CLASSIFCUSTOESCRIT"),
      QStringLiteral("MASCCLASSIFCUSTOESCRIT"),
      QStringLiteral("select CODIGOCUSTOESCRIT ,CLASSIFCUSTOESCRIT from CUSTOESCRIT "),
      QStringLiteral("nKivSAlterarEstrPCustoEscrit"),
      QStringLiteral("Alterar Estrutura dos Custos Escritório"),
      80,
      false,
      {QStringLiteral("TnKivDMCustoEscrit"), QStringLiteral("TnKivDCCustoEscrit")},
  };
  return def;
}

TnKivDPAlterarClassifCustoEscrit::TnKivDPAlterarClassifCustoEscrit(QObject *owner)
    : TnKivDPAlterarClassif(Definicao(), owner) {}

QList<TnMenuEntrada> TnKivDPAlterarClassifCustoEscrit::EntradasMenu() { return {EntradaMenu(Definicao())}; }

namespace {
// Registers the class under its name at load time so the framework can create it from that string.
TnRegistroUnidade RegistroKivDPAlterarClassifCustoEscrit{
    nClasse<TnKivDPAlterarClassifCustoEscrit>(QStringLiteral("TnKivDPAlterarClassifCustoEscrit"))};
}
