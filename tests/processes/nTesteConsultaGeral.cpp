#include "nTesteConsultaGeral.h"
#include "nDMPowerParam_U.h"
#include "nDataSet_U.h"
#include "nFrmDlgScrollBox_U.h"
#include "nFrmPowerParam_U.h"
#include "npqPowerParam_U.h"
#include <QTest>

TnPtrForm<TnFrmPowerParam> nAbrirPaginaConsultaGeral(const QString &classe, int largura, int altura) {
  auto form = nAbrirFormTeste<TnFrmPowerParam>(classe);
  if (!form)
    return form;
  form->resize(largura, altura);
  form->show();
  if (!QTest::qWaitForWindowExposed(form.get()))
    form.reset();
  return form;
}

bool nRodarPaginaConsultaGeral(TnFrmPowerParam *form, const char *codigo) {
  const QString alias = QStringLiteral("pCodigoEmpresa");
  form->DM()->npqPowerParam()->Param(alias)->SetAsString(QString::fromUtf8(codigo));
  if (TnCtrlParam *c = form->EdFindFieldControl(alias))
    c->Ler();
  return form->Executar();
}

QStringList nLinhasConsultaGeral(TnDataSet *ds, const QStringList &campos) {
  QStringList s;
  for (int i = 0; i < ds->RecordCount(); ++i) {
    QStringList v;
    for (const QString &c : campos)
      v << ds->TextoNaLinha(i, ds->FieldByName(c));
    s << v.join(QLatin1Char('|'));
  }
  return s;
}
