/*
 * Process configuration and form creation and freeing for tests, through the program's own calls.
 */
#include "nTesteDM.h"
#include "nDMPowerParam_U.h"
#include "nExecutarProjeto_U.h"
#include "npqPowerParam_U.h"

void nConfigurarProcessoTeste(TnDMPowerParam *processo, const TnValoresTeste &valores) {
  // Configured with no form; each alias then gets its text in the list's order.
  processo->Configurar(nullptr);
  TnpqPowerParam *params = processo->npqPowerParam();
  for (const auto &[alias, texto] : valores)
    params->SetValues(alias, texto);
}

void TnLiberarForm::operator()(QWidget *form) const { nLiberarForm(form); }

QWidget *nAbrirClasseTeste(const QString &classe) { return nAbrirClasse()(classe, nullptr); }
