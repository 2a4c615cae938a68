// A new contact-history entry of a type that asks for a cost entry opens the
// real variable-cost register for the contact's company and day; completed
// and saved by the user, the cost entry is stored and the form closes. On
// SQLite and PostgreSQL.
#include "nAction_U.h"
#include "nClientDataSet_U.h"
#include "nConexaoBD_U.h"
#include "nDMConexao_U.h"
#include "nDataSet_U.h"
#include "nDialogos_U.h"
#include "nFormModal_U.h"
#include "nTnControle_U.h" // before nFraControle_U.h, which needs the complete class
#include "nFraControle_U.h"
#include "nFrmVisDataSet_U.h"
#include "nKivDMContatoHistorico_U.h"
#include "nKivDMCustoEscritApont_U.h"
#include "nQuery_U.h"
#include "nTesteDM.h"
#include "nTesteEscritorio.h"
#include "nVinculoFormDM_U.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QScopeGuard>

// This file's names, apart from those of the other test files built with it.
namespace test_historico_custo_escrit {

namespace {

class HistoricoCusto : public TnTesteEscritorio {
protected:
  HistoricoCusto() : TnTesteEscritorio(1, QStringLiteral("Administrador")) {}
  void SetUp() override {
    TnTesteEscritorio::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    Empresa(12, QStringLiteral("Padaria Pão Quente"));
    Con().Executar(QStringLiteral("insert into CONTATO (CODIGOCONTATO, NOMECONTATO, CODIGOEMPRESA, MSGINSTANTANEA, "
                                  "VOZIP) values (1, 'Bruno', 12, 0, 0)"));
    Con().Executar(QStringLiteral("insert into CONTATOTIPO (CODIGOTIPOCONTATO, DESCRTIPOCONTATO, GERARAPONTCUSTO) "
                                  "values (1, 'Visita', '1')"));
    // An analytic cost of the plan: department 2, value 8.
    Con().Executar(QStringLiteral("insert into CUSTOESCRIT (CODIGOCUSTOESCRIT, TIPOCUSTOESCRIT, CLASSIFCUSTOESCRIT, "
                                  "DESCRCUSTOESCRIT, CODIGODPTOESCRIT, VALORCUSTO) values (10, 2, '1', 'Visitas', 2, 8)"));
    // An entry of that company and day already stored.
    Con().Executar(QStringLiteral("insert into CUSTOESCRITAPONT (DATACUSTO, CODIGOEMPRESA, CODIGOCUSTOESCRIT, SEQAPONT, "
                                  "VALORUNITCUSTO, QTDECUSTO, TOTALCUSTO) values (:d, 12, 10, 1, 8, 1, 8)"),
                   QVariantList{QDate(2026, 3, 5)});
  }
};

TEST_P(HistoricoCusto, NovaEntradaAbreOApontamentoDeCustoVariavel) {
  QString classe;
  int linhas = -1;
  TnEstadoDataSet estado = dsInactive;
  QDate data;
  int empresa = 0;
  QVariant resultado;
  const TnExibidorModal anterior = nDefinirExibidorModal([&](QWidget *form) {
    auto *f = qobject_cast<TnFrmVisDataSet *>(form);
    if (!f)
      return 0;
    auto *custo = qobject_cast<TnKivDMCustoEscritApont *>(nDMDoForm(form));
    if (!custo)
      return 0;
    classe = custo->NomeClasse();
    linhas = f->DataSet()->RecordCount();
    estado = f->DataSet()->State();
    data = custo->nClientDataSetDATACUSTO->AsDate();
    empresa = custo->nClientDataSetCODIGOEMPRESA->AsInteger();
    // The user picks cost 10 and leaves it: the plan's department and value.
    TnFraControleCampo *controle = f->EdFindFieldControl(QStringLiteral("CODIGOCUSTOESCRIT"));
    controle->SetTexto(QStringLiteral("10"));
    QFocusEvent saida(QEvent::FocusOut);
    QCoreApplication::sendEvent(controle->Edit(), &saida);
    f->FindAction(QStringLiteral("actDataSetPost"))->trigger();
    resultado = form->property("nModalResult");
    return 0;
  });
  const auto devolver = qScopeGuard([&] { nDefinirExibidorModal(anterior); });
  TnRespostasRoteiro respostas(TnRespostasRoteiro::TnSemResposta::UsarPadrao);

  TnDMTeste<TnKivDMContatoHistorico> h(QStringLiteral("TnKivDMContatoHistorico"));
  h.DS()->Open();
  h.DS()->Append();
  h->nClientDataSetCODIGOCONTATO->SetValue(1);
  h->nClientDataSetDATAHORACONTATO->SetAsDateTime(QDateTime(QDate(2026, 3, 5), QTime(14, 30)));
  h->nClientDataSetCODIGOTIPOCONTATO->SetValue(1);
  h->nClientDataSetDETALHCONTATO->SetAsString(QStringLiteral("Visita ao cliente"));
  h.DS()->Post();

  EXPECT_EQ(classe, QStringLiteral("TnKivDMCustoEscritApont"));
  // No stored row read: the appended row, not counted before its post, is
  // the only one.
  EXPECT_EQ(linhas, 0);
  EXPECT_EQ(estado, dsInsert);
  EXPECT_EQ(data, QDate(2026, 3, 5));
  EXPECT_EQ(empresa, 12);
  EXPECT_EQ(resultado, QVariant(1));
  EXPECT_TRUE(respostas.Perguntas().isEmpty()) << respostas.Perguntas().value(0).Texto.toStdString();
  auto r = nAbrir(Con(), QStringLiteral("select CODIGOEMPRESA, DATACUSTO, CODIGOCUSTOESCRIT, SEQAPONT, "
                                      "CODIGODPTOESCRIT, TOTALCUSTO from CUSTOESCRITAPONT where SEQAPONT <> 1"));
  ASSERT_EQ(r->RecordCount(), 1);
  EXPECT_EQ(r->Fields(0)->AsInteger(), 12);
  EXPECT_EQ(r->Fields(1)->AsDate(), QDate(2026, 3, 5));
  EXPECT_EQ(r->Fields(2)->AsInteger(), 10);
  EXPECT_EQ(r->Fields(3)->AsInteger(), 2);
  EXPECT_EQ(r->Fields(4)->AsInteger(), 2);
  EXPECT_DOUBLE_EQ(r->Fields(5)->AsFloat(), 8.0);
  EXPECT_EQ(nAbrir(Con(), QStringLiteral("select count(*) from CONTATOHISTORICO"))->Fields(0)->AsInteger(), 1);
  EXPECT_TRUE(TnDM::InstanciasDe(QStringLiteral("TnKivDMCustoEscritApont")).isEmpty());
}

} // namespace

KIV_TESTE_BANCOS(HistoricoCusto);

} // namespace test_historico_custo_escrit
