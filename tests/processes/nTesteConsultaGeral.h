#pragma once
// A page of the general query on its process form, opened as the main menu
// opens it, a run of it for a company code typed in "pCodigoEmpresa", and
// the rows of its datasets as text.
#include "nTesteDM.h"
#include <QStringList>

class TnFrmPowerParam;

// The form of `classe`, shown at `largura` x `altura` and exposed; null when
// the class opened no process form.
TnPtrForm<TnFrmPowerParam> nAbrirPaginaConsultaGeral(const QString &classe, int largura, int altura);
// Types `codigo` into the form's company code and runs it; whether it ran.
bool nRodarPaginaConsultaGeral(TnFrmPowerParam *form, const char *codigo);

class TnDataSet;
// The display texts of the rows `ds` shows, the fields named joined by "|".
QStringList nLinhasConsultaGeral(TnDataSet *ds, const QStringList &campos);

class TnDMPowerParam;
// The page's parameter set captioned `caption`: "pCodigoEmpresa" (position
// 0, "CODIGOEMPRESA") and, with `comPeriodo`, "pDataInicial" "Data Inicial"
// and "pDataFinal" "Data Final" (1 and 2, "DICDATA"), all required; only
// those.
void nConferirParametrosConsultaGeral(TnDMPowerParam *p, const QString &caption, bool comPeriodo);
