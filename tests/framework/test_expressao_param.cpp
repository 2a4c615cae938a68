// Expressions and layout of process parameters, without a database:
// enabling and values that follow the parameters they name once the process
// is configured (with no form, as a job configures it), refusals of
// expressions that do not compile, and the parameter panel's six columns with
// separator captions (offscreen).
#include "nDMPowerParam_U.h"
#include "nExcecoes_U.h"
#include "nFrmDlgScrollBox_U.h"
#include "npqPowerParam_U.h"
#include "nTesteImpressao.h"
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <gtest/gtest.h>

// This file's names, apart from those of the other test files built with it.
namespace test_expressao_param {

namespace {

// A process whose company parameter depends on the kind of run.
class TnTesteDPExpr : public TnDMPowerParam {
public:
  explicit TnTesteDPExpr(QObject *owner = nullptr) : TnDMPowerParam(owner) {
    TnpqPowerParam *p = npqPowerParam();
    p->Add(QStringLiteral("pTipo")).SetTipoControle(ntcComboBox)
        .SetListaValores(QStringLiteral("Escritório=1;Empresa=2")).SetPadrao(QStringLiteral("1"));
    p->Add(QStringLiteral("pEmpresa"))
        .SetExpressaoHabilitado(QStringLiteral("IGUAL(pTipo, 2)"))
        .SetExpressaoValor(QStringLiteral("IF(IGUAL(PTIPO, 1), 0, \"\")"), true);
    p->Add(QStringLiteral("pObs")).SetExpressaoValor(QStringLiteral("IF(IGUAL(pTipo, 2), \"empresa\", \"\")"));
  }
  void DepoisConfigurar(QWidget *form) override {
    TnDMPowerParam::DepoisConfigurar(form);
    // The state the class finds once the expressions were evaluated.
    EmpresaAoConfigurar = Param(QStringLiteral("pEmpresa"));
  }
  QString EmpresaAoConfigurar = QStringLiteral("?");
};

TnpqParamItem *Item(TnDMPowerParam &p, const char *alias) {
  return p.npqPowerParam()->Param(QString::fromLatin1(alias));
}

TEST(ExpressaoParametro, SegueOsParametrosQueNomeiaDepoisDeConfigurado) {
  TnTesteDPExpr p;
  // Not configured yet: nothing evaluated.
  EXPECT_TRUE(Item(p, "pEmpresa")->Habilitado());
  EXPECT_EQ(Item(p, "pEmpresa")->GetAsString(), QString());
  p.npqPowerParam()->SetValues(QStringLiteral("pTipo"), QStringLiteral("2"));
  EXPECT_TRUE(Item(p, "pEmpresa")->Habilitado());
  p.npqPowerParam()->SetValues(QStringLiteral("pTipo"), QStringLiteral("1"));

  p.Configurar(nullptr);
  EXPECT_EQ(p.EmpresaAoConfigurar, QStringLiteral("0"));
  EXPECT_FALSE(Item(p, "pEmpresa")->Habilitado());
  EXPECT_EQ(Item(p, "pEmpresa")->GetAsString(), QStringLiteral("0"));

  p.npqPowerParam()->SetValues(QStringLiteral("pTipo"), QStringLiteral("2"));
  EXPECT_TRUE(Item(p, "pEmpresa")->Habilitado());
  EXPECT_EQ(Item(p, "pEmpresa")->GetAsString(), QString());
  EXPECT_EQ(Item(p, "pObs")->GetAsString(), QStringLiteral("empresa"));
  Item(p, "pEmpresa")->SetAsString(QStringLiteral("12"));

  // Not forced: a value already there stays.
  Item(p, "pObs")->SetAsString(QStringLiteral("digitada"));
  p.npqPowerParam()->SetValues(QStringLiteral("pTipo"), QStringLiteral("1"));
  p.npqPowerParam()->SetValues(QStringLiteral("pTipo"), QStringLiteral("2"));
  EXPECT_EQ(Item(p, "pObs")->GetAsString(), QStringLiteral("digitada"));

  // Set after configuring: compiled and evaluated at once; one that does not
  // compile is refused and the one in place stays.
  EXPECT_THROW(Item(p, "pEmpresa")->SetExpressaoHabilitado(QStringLiteral("IGUAL(pNada, 1)")), EnErro);
  EXPECT_EQ(Item(p, "pEmpresa")->ExpressaoHabilitado(), QStringLiteral("IGUAL(pTipo, 2)"));
  Item(p, "pObs")->SetExpressaoHabilitado(QStringLiteral("VAZIO(pEmpresa)"));
  EXPECT_TRUE(Item(p, "pObs")->Habilitado());
  p.npqPowerParam()->SetValues(QStringLiteral("pTipo"), QStringLiteral("1"));
  EXPECT_FALSE(Item(p, "pObs")->Habilitado());
}

TEST(ExpressaoParametro, ExpressaoQueNaoCompilaImpedeAConfiguracao) {
  TnTesteDPExpr p;
  Item(p, "pObs")->SetExpressaoValor(QStringLiteral("SOMAR(pTipo)"), true);
  try {
    p.Configurar(nullptr);
    ADD_FAILURE() << "configurou";
  } catch (const EnErro &e) {
    EXPECT_EQ(e.Mensagem(), QStringLiteral("Expressão de valor do parâmetro \"pObs\" inválida na posição 7: o "
                                           "argumento 1 de SOMAR deve ser uma lista entre [ ].\n"
                                           "Expressão: SOMAR(pTipo)"));
  }
  EXPECT_EQ(p.EmpresaAoConfigurar, QStringLiteral("?"));
  EXPECT_FALSE(p.npqPowerParam()->ExpressoesAtivas());
}

// A set laid out by the panel, shown offscreen.
struct TnPainelTeste {
  TnPainelTeste() { Painel.resize(800, 400); }
  void Mostrar() {
    Painel.Montar(&Set);
    Painel.show();
    Painel.layout()->activate();
  }
  QPoint Pos(const char *alias) const {
    return Painel.Controle(QString::fromLatin1(alias))->mapTo(&Painel, QPoint(0, 0));
  }
  QPoint PosRotulo(const char *alias) const {
    return Painel.Controle(QString::fromLatin1(alias))->Label()->mapTo(&Painel, QPoint(0, 0));
  }
  TnpqPowerParam Set;
  TnPainelParam Painel;
};

TEST(ExpressaoParametro, PainelEmColunasComSeparador) {
  TnPainelTeste t;
  t.Set.Add(QStringLiteral("pDataInicial")).SetCaption(QStringLiteral("Data Inicial")).SetColunas(1);
  t.Set.Add(QStringLiteral("pDataFim")).SetCaption(QStringLiteral("Data Final")).SetColunas(1);
  t.Set.Add(QStringLiteral("pCodigoUsuario")).SetCaption(QStringLiteral("Código Usuário")).SetColunas(4);
  t.Set.Add(QStringLiteral("pMeta")).SetCaption(QStringLiteral("Meta")).SetColunas(3)
      .SetTituloSeparador(QStringLiteral("Meta de Horas Diárias"));
  t.Set.Add(QStringLiteral("pTolerancia")).SetCaption(QStringLiteral("Tolerância")).SetColunas(4);
  t.Set.Add(QStringLiteral("pObs")).SetCaption(QStringLiteral("Observação"));
  t.Mostrar();

  // 1 + 1 + 4: one row, left to right.
  EXPECT_EQ(t.Pos("pDataInicial").y(), t.Pos("pDataFim").y());
  EXPECT_EQ(t.Pos("pDataFim").y(), t.Pos("pCodigoUsuario").y());
  EXPECT_LT(t.Pos("pDataInicial").x(), t.Pos("pDataFim").x());
  EXPECT_LT(t.Pos("pDataFim").x(), t.Pos("pCodigoUsuario").x());
  // Captions above their controls.
  EXPECT_LT(t.PosRotulo("pDataFim").y(), t.Pos("pDataFim").y());
  EXPECT_EQ(t.PosRotulo("pDataFim").x(), t.Pos("pDataFim").x());
  // The separator line starts a new row above its parameter; 3 + 4 does not
  // fit and wraps; a parameter without a width takes a whole row.
  auto *sep = t.Painel.findChild<QWidget *>(QStringLiteral("SeparadorpMeta"));
  ASSERT_NE(sep, nullptr);
  EXPECT_EQ(sep->findChild<QLabel *>(QStringLiteral("TituloSeparador"))->text(),
            QStringLiteral("Meta de Horas Diárias"));
  const int ySep = sep->mapTo(&t.Painel, QPoint(0, 0)).y();
  EXPECT_GT(ySep, t.Pos("pCodigoUsuario").y());
  EXPECT_LT(ySep, t.PosRotulo("pMeta").y());
  EXPECT_EQ(t.Pos("pMeta").x(), t.Pos("pDataInicial").x());
  EXPECT_GT(t.Pos("pTolerancia").y(), t.Pos("pMeta").y());
  EXPECT_EQ(t.Pos("pTolerancia").x(), t.Pos("pDataInicial").x());
  EXPECT_GT(t.Pos("pObs").y(), t.Pos("pTolerancia").y());

  // Rebuilt without widths: the caption column and the control column again,
  // and nothing of the column layout is left behind.
  for (TnpqParamItem *i : t.Set.Itens())
    i->SetColunas(0).SetTituloSeparador(QString());
  t.Painel.Montar(&t.Set);
  t.Painel.layout()->activate();
  EXPECT_EQ(t.Painel.findChildren<QWidget *>(QStringLiteral("SeparadorpMeta")).size(), 0);
  EXPECT_EQ(t.Painel.findChildren<QWidget *>(QStringLiteral("CelulapMeta")).size(), 0);
  EXPECT_LT(std::abs(t.PosRotulo("pDataFim").y() - t.Pos("pDataFim").y()),
            t.Painel.Controle(QStringLiteral("pDataFim"))->height());
  EXPECT_LT(t.PosRotulo("pDataFim").x(), t.Pos("pDataFim").x());
  EXPECT_GT(t.Pos("pDataFim").y(), t.Pos("pDataInicial").y());
}

TEST(ExpressaoParametro, SeparadorNumPainelSemColunas) {
  TnPainelTeste t;
  t.Set.Add(QStringLiteral("pA")).SetCaption(QStringLiteral("A"));
  t.Set.Add(QStringLiteral("pB")).SetCaption(QStringLiteral("B")).SetTituloSeparador(QStringLiteral("Outros"));
  t.Mostrar();
  auto *sep = t.Painel.findChild<QWidget *>(QStringLiteral("SeparadorpB"));
  ASSERT_NE(sep, nullptr);
  const int ySep = sep->mapTo(&t.Painel, QPoint(0, 0)).y();
  EXPECT_GT(ySep, t.Pos("pA").y());
  EXPECT_LT(ySep, t.Pos("pB").y());
  // Today's layout otherwise: the caption left of its control.
  EXPECT_LT(t.PosRotulo("pB").x(), t.Pos("pB").x());
}

} // namespace

} // namespace test_expressao_param
