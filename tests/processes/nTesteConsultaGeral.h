#pragma once
// A page of the general query on its process form, opened as the main menu
// opens it, and a run of it for a company code typed in "pCodigoEmpresa".
#include "nTesteDM.h"

class TnFrmPowerParam;

// The form of `classe`, shown at `largura` x `altura` and exposed; null when
// the class opened no process form.
TnPtrForm<TnFrmPowerParam> nAbrirPaginaConsultaGeral(const QString &classe, int largura, int altura);
// Types `codigo` into the form's company code and runs it; whether it ran.
bool nRodarPaginaConsultaGeral(TnFrmPowerParam *form, const char *codigo);
