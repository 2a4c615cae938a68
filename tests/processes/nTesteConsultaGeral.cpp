/*
 * Drives a general query page in tests: nAbrirPaginaConsultaGeral opens and shows the process
 * form, nRodarPaginaConsultaGeral types a company code and runs it, and nLinhasConsultaGeral reads
 * its datasets as text. nConferirParametrosConsultaGeral checks the page's parameters against a
 * fixed table of three.
 */
#include "nTesteConsultaGeral.h"
#include "nDMPowerParam_U.h"
#include "nDataSet_U.h"
#include "nFrmDlgScrollBox_U.h"
#include "nFrmPowerParam_U.h"
#include "npqPowerParam_U.h"
#include <QTest>
#include <gtest/gtest.h>

TnPtrForm<TnFrmPowerParam> nAbrirPaginaConsultaGeral(const QString &classe, int largura, int altura) {
  auto form = nAbrirFormTeste<TnFrmPowerParam>(classe);
  if (!form)
    return form;
  form->resize(largura, altura);
  form->show();
  // A form whose window is never exposed is dropped, so callers get null as when no form opened.
  if (!QTest::qWaitForWindowExposed(form.get()))
    form.reset();
  return form;
}

bool nRodarPaginaConsultaGeral(TnFrmPowerParam *form, const char *codigo) {
  const QString alias = QStringLiteral("pCodigoEmpresa");
  // The value goes into the parameter first; Ler then has the field's control reread it, so the
  // form runs with what it shows.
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

void nConferirParametrosConsultaGeral(TnDMPowerParam *p, const QString &caption, bool comPeriodo) {
  TnpqPowerParam *set = p->npqPowerParam();
  EXPECT_EQ(set->Caption(), caption);
  EXPECT_EQ(set->Count(), comPeriodo ? 3 : 1);
  const struct {
    const char *Alias, *Caption, *Dicionario;
    int Posicao;
  } params[] = {{"pCodigoEmpresa", nullptr, "CODIGOEMPRESA", 0},
                {"pDataInicial", "Data Inicial", "DICDATA", 1},
                {"pDataFinal", "Data Final", "DICDATA", 2}};
  for (const auto &c : params) {
    TnpqParamItem *item = set->FindParam(QString::fromLatin1(c.Alias));
    // Without a period, positions 1 and 2 must be missing altogether.
    if (!comPeriodo && c.Posicao > 0) {
      EXPECT_FALSE(item) << c.Alias;
      continue;
    }
    ASSERT_TRUE(item) << c.Alias;
    EXPECT_TRUE(item->Requerido()) << c.Alias;
    EXPECT_EQ(item->Posicao(), c.Posicao) << c.Alias;
    EXPECT_EQ(item->Dicionario(), QString::fromLatin1(c.Dicionario)) << c.Alias;
    // pCodigoEmpresa has no caption in the table, so its caption goes unchecked.
    if (c.Caption) {
      EXPECT_EQ(item->Caption(), QString::fromLatin1(c.Caption)) << c.Alias;
    }
  }
}
