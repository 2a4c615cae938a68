// Office departments on SQLite and PostgreSQL: the total of the apportionment
// shares never passes 100 (exactly, in hundredths), with the register running
// headless (created by name) and with the state its form shows; the module
// combo, Escape in its open list keeping the record; the consultation that
// follows the register; the menu actions.
#include "nAction_U.h"
#include "nBCD_U.h"
#include "nClientDataSet_U.h"
#include "nConexaoBD_U.h"
#include "nDMConexao_U.h"
#include "nDataSet_U.h"
#include "nDialogos_U.h"
#include "nExcecoes_U.h"
#include "nExecutarProjeto_U.h"
#include "nFieldDefinicao_U.h"
#include "nFormat_U.h"
#include "nFraControle_U.h"
#include "nFrmVisDataSet_U.h"
#include "nKivDCDepartamentoEscrit_U.h"
#include "nKivDMDepartamentoEscrit_U.h"
#include "nMensagens_U.h"
#include "nModulo_U.h"
#include "nQuery_U.h"
#include "nRegistro_U.h"
#include "nRelatorio_U.h"
#include "nTesteBanco.h"
#include "nTesteDM.h"
#include "nTesteTeclado.h"
#include "nTnControle_U.h"
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QPointer>
#include <optional>

// This file's names, apart from those of the other test files built with it.
namespace test_departamentos {

namespace {

// Builds a BCD from decimal text written with a '.' separator.
TnBCD bcd(const char *texto) { return TnBCD::DeTexto(QString::fromLatin1(texto)); }

// The register as a process creates it (CriarDM), or with the state its form
// gives it (visual: the form opens the rows, then DepoisConfigurar).
struct TnRegistroDpto {
  // The module is created by class name and its ownership released into a QPointer. The visual
  // flag is set before Open, and DepoisConfigurar runs after Open, the same order a form uses.
  explicit TnRegistroDpto(bool visual) {
    DM = nCriarTeste<TnKivDMDepartamentoEscrit>(QStringLiteral("TnKivDMDepartamentoEscrit")).release();
    if (!DM)
      return;
    DM->SetPodeConfigurarVisual(visual);
    DM->nClientDataSet()->Open();
    if (visual)
      DM->DepoisConfigurar(nullptr);
  }
  // Free is called only while the QPointer still points at the module; if it was destroyed
  // elsewhere, the pointer is null.
  ~TnRegistroDpto() {
    if (DM)
      DM->Free();
  }
  TnKivDMDepartamentoEscrit *operator->() const { return DM; }
  TnClientDataSet *DS() const { return DM->nClientDataSet(); }

  // Inserts a department; returns its code.
  int Incluir(const QString &descricao, const char *percentual) {
    // CODIGODPTOESCRIT is auto-incremented, so it already holds the new code right after Append,
    // before Post.
    DS()->Append();
    const int codigo = DM->nClientDataSetCODIGODPTOESCRIT->AsInteger();
    DM->nClientDataSetDESCRDPTOESCRIT->SetAsString(descricao);
    DM->nClientDataSetPERCENTUALRATEIO->SetAsBCD(bcd(percentual));
    // When Gravar throws, the return is skipped and the caller receives the refusal.
    Gravar();
    return codigo;
  }
  void Alterar(int codigo, const char *percentual) {
    // On failure the ASSERT leaves Alterar before it edits anything.
    ASSERT_TRUE(DS()->Locate(QStringLiteral("CODIGODPTOESCRIT"), codigo));
    DS()->Edit();
    DM->nClientDataSetPERCENTUALRATEIO->SetAsBCD(bcd(percentual));
    Gravar();
  }
  // Posts; a refusal cancels the record and is passed on.
  void Gravar() {
    // Cancel runs before the rethrow, so after a refusal the dataset is back in browse and the
    // next Append or Edit starts clean.
    try {
      DS()->Post();
    } catch (...) {
      DS()->Cancel();
      throw;
    }
  }
  QPointer<TnKivDMDepartamentoEscrit> DM;
};

class Departamentos : public TnTesteBanco {
protected:
  bool ConverterEsquema() const override { return true; }

  static TnConexaoBD &Con() { return nDMConexao().nSQLConnection(); }
  // Deletes through the connection, not through the register, so each mode starts from an empty
  // table.
  static void Limpar() { Con().Executar(QStringLiteral("delete from DEPARTAMENTOESCRIT")); }
  // Written by another process, outside the register.
  static void InserirDireto(int codigo, const char *percentual) {
    // This insert bypasses the register and its checks. CODIGOMODULO -1 is the combo's "Não
    // Utiliza" value.
    TnQuery q;
    q.SetSQL(QStringLiteral("insert into DEPARTAMENTOESCRIT (CODIGODPTOESCRIT, DESCRDPTOESCRIT, PERCENTUALRATEIO, "
                            "CODIGOMODULO) values (:c, :d, :p, -1)"));
    q.ParamByName(QStringLiteral("c")).SetAsInteger(codigo);
    q.ParamByName(QStringLiteral("d")).SetAsString(QStringLiteral("Direto %1").arg(codigo));
    q.ParamByName(QStringLiteral("p")).SetAsBCD(bcd(percentual));
    q.ExecSQL();
  }
  // "codigo=percentual" of every stored department, by code.
  static QStringList Gravados() {
    QStringList s;
    // Shares are read with 2 decimals, so a stored 60 reads as "60.00" on both databases and can
    // be compared as text.
    TnResultadoSQL r = AbrirSQL(QStringLiteral(
        "select CODIGODPTOESCRIT, PERCENTUALRATEIO from DEPARTAMENTOESCRIT order by CODIGODPTOESCRIT"));
    for (r->First(); !r->Eof(); r->Next())
      s << QStringLiteral("%1=%2").arg(r->FieldByName(QStringLiteral("CODIGODPTOESCRIT"))->AsInteger())
               .arg(TnBCD::DeVariant(r->FieldByName(QStringLiteral("PERCENTUALRATEIO"))->Value(), 2).ToString());
    return s;
  }
  // Runs `acao`, which must be refused on PERCENTUALRATEIO with the others'
  // total in the message.
  template <class F>
  static void EsperarRecusa(TnRegistroDpto &r, const char *outros, F acao) {
    // The action must throw EnField on PERCENTUALRATEIO, with the other departments' total in the
    // message. For example, with 60 and 40 stored, adding 0.01 must report "100,00".
    try {
      acao();
      ADD_FAILURE() << "o percentual deveria ser recusado";
    } catch (const EnField &e) {
      EXPECT_EQ(e.Campo(), r->nClientDataSetPERCENTUALRATEIO);
      // The messages are compared as std::string so a mismatch prints both texts.
      EXPECT_EQ(e.Mensagem().toStdString(),
                nFormat(nMsg(QStringLiteral("nKivSPercentualRateioInvalido")), {QString::fromLatin1(outros)})
                    .toStdString());
    }
  }
};

// Runs `acao`, which must be refused on PERCENTUALRATEIO as out of 0..100.
template <class F>
void EsperarForaDaFaixa(TnRegistroDpto &r, F acao) {
  // A share out of range gives a fixed message with the limits 0,00 and 100,00, not the others'
  // total.
  try {
    acao();
    ADD_FAILURE() << "o percentual deveria ser recusado";
  } catch (const EnField &e) {
    EXPECT_EQ(e.Campo(), r->nClientDataSetPERCENTUALRATEIO);
    EXPECT_EQ(e.Mensagem(), QStringLiteral("O valor do campo \"Percentual Rateio\" deve estar entre 0,00 e 100,00."));
  }
}

// The register's two ways of knowing the other departments' shares.
const bool GModos[] = {false, true};
std::string modo(bool visual) { return visual ? "com o formulário" : "sem formulário"; }

// With 60 and 40 stored, even 0.01 more is refused, and the others' total is 100,00. A share of 0
// is still accepted.
TEST_P(Departamentos, TerceiroDepartamentoAlemDeCemERecusado) {
  ASSERT_TRUE(nExisteMsg(QStringLiteral("nKivSPercentualRateioInvalido")));
  for (bool visual : GModos) {
    SCOPED_TRACE(modo(visual));
    Limpar();
    TnRegistroDpto r(visual);
    ASSERT_TRUE(r.DM);
    const int a = r.Incluir(QStringLiteral("Contábil"), "60.00");
    const int b = r.Incluir(QStringLiteral("Fiscal"), "40.00");
    EXPECT_EQ(b, a + 1) << "códigos numerados em sequência";
    EsperarRecusa(r, "100,00", [&] { r.Incluir(QStringLiteral("Pessoal"), "0.01"); });
    // The refused record was cancelled, so only the first two rows remain.
    EXPECT_EQ(r.DS()->RecordCount(), 2);
    const int c = r.Incluir(QStringLiteral("Pessoal"), "0");
    EXPECT_EQ(Gravados(), (QStringList{QStringLiteral("%1=60.00").arg(a), QStringLiteral("%1=40.00").arg(b),
                                       QStringLiteral("%1=0.00").arg(c)}));
  }
}

// When a row is edited, its own stored share leaves the sum. After a is set to 55, editing a to
// 60.01 sees others = 40, and 40 + 60.01 > 100 is refused. Setting a back to 60 makes exactly 100.
// Editing b to 40.01 then sees others = 60 and is refused.
TEST_P(Departamentos, AlterarUmDepartamentoContaSoADiferenca) {
  for (bool visual : GModos) {
    SCOPED_TRACE(modo(visual));
    Limpar();
    TnRegistroDpto r(visual);
    ASSERT_TRUE(r.DM);
    const int a = r.Incluir(QStringLiteral("Contábil"), "60.00");
    const int b = r.Incluir(QStringLiteral("Fiscal"), "40.00");
    // The row posted in this very session: its stored share is what counts.
    r.Alterar(a, "55.00");
    EsperarRecusa(r, "40,00", [&] { r.Alterar(a, "60.01"); });
    r.Alterar(a, "60.00"); // back to exactly 100
    EsperarRecusa(r, "60,00", [&] { r.Alterar(b, "40.01"); });
    EXPECT_EQ(Gravados(), (QStringList{QStringLiteral("%1=60.00").arg(a), QStringLiteral("%1=40.00").arg(b)}));
  }
}

// On an empty table only the range applies. 100.01 gets the range message, while 100.00 exactly is
// stored.
TEST_P(Departamentos, TabelaVaziaAceitaCemExatos) {
  for (bool visual : GModos) {
    SCOPED_TRACE(modo(visual));
    Limpar();
    TnRegistroDpto r(visual);
    ASSERT_TRUE(r.DM);
    EsperarForaDaFaixa(r, [&] { r.Incluir(QStringLiteral("Único"), "100.01"); });
    EXPECT_TRUE(Gravados().isEmpty());
    const int a = r.Incluir(QStringLiteral("Único"), "100.00");
    EXPECT_EQ(Gravados(), QStringList{QStringLiteral("%1=100.00").arg(a)});
  }
}

TEST_P(Departamentos, PercentualForaDeZeroACemERecusadoNoCampo) {
  // A negative share once let the others pass 100: -5 was saved, then
  // 60 + 40 + 5 "added up" to 100. A share lies between 0 and 100; the one
  // refused stays in the record being typed.
  for (bool visual : GModos) {
    SCOPED_TRACE(modo(visual));
    Limpar();
    TnRegistroDpto r(visual);
    ASSERT_TRUE(r.DM);
    // Values on both sides of the range, including -0.01 and 100.01 just past each limit.
    for (const char *valor : {"-5", "-0.01", "100.01", "250"}) {
      SCOPED_TRACE(valor);
      r.DS()->Append();
      r->nClientDataSetDESCRDPTOESCRIT->SetAsString(QStringLiteral("Negativo"));
      r->nClientDataSetPERCENTUALRATEIO->SetAsBCD(bcd(valor));
      EsperarForaDaFaixa(r, [&] { r.DS()->Post(); });
      // After the refusal the insert stays open with the typed value. Cancel closes it before the
      // next value.
      EXPECT_EQ(r.DS()->State(), dsInsert);
      EXPECT_EQ(r->nClientDataSetPERCENTUALRATEIO->AsBCD(), bcd(valor)) << "o valor digitado fica no registro";
      r.DS()->Cancel();
    }
    EXPECT_TRUE(Gravados().isEmpty());
    const int a = r.Incluir(QStringLiteral("Contábil"), "60");
    const int b = r.Incluir(QStringLiteral("Fiscal"), "40");
    // With 60 and 40 stored, 5 is refused and the message names 100,00 as the others' total.
    EsperarRecusa(r, "100,00", [&] { r.Incluir(QStringLiteral("Pessoal"), "5"); });
    EXPECT_EQ(Gravados(), (QStringList{QStringLiteral("%1=60.00").arg(a), QStringLiteral("%1=40.00").arg(b)}));
    if (visual) {
      // TextoTotal is checked only with the form's state.
      EXPECT_EQ(r->TextoTotal(), QStringLiteral("100,00"));
    }
  }
}

TEST_P(Departamentos, ComFormularioContaCadaLinhaComoGravada) {
  // The form's dataset is not the table: a filter of the grid hides a row,
  // another workstation writes one after the form opened. The check and the
  // total shown count every department stored.
  Limpar();
  TnRegistroDpto r(true);
  ASSERT_TRUE(r.DM);
  const int a = r.Incluir(QStringLiteral("Contábil"), "50");
  const int b = r.Incluir(QStringLiteral("Fiscal"), "30");
  // The filter hides b (30), so the dataset shows only a (50).
  r.DS()->OnFilterRecord = [&](TnDataSet *d) {
    return d->FieldByName(QStringLiteral("CODIGODPTOESCRIT"))->AsInteger() != b;
  };
  r.DS()->SetFiltered(true);
  ASSERT_EQ(r.DS()->RecordCount(), 1);
  // The check still counts b: others = 50 + 30 = 80, and 80 + 20.01 > 100 is refused.
  EsperarRecusa(r, "80,00", [&] { r.Incluir(QStringLiteral("Pessoal"), "20.01"); });
  // This row is written after the form opened. When a is edited, others = 30 + 15 = 45, so 55.01
  // is refused and 55 makes exactly 100.
  InserirDireto(a + 10, "15");
  EsperarRecusa(r, "45,00", [&] { r.Alterar(a, "55.01"); });
  r.Alterar(a, "55");
  // The total shown also counts the hidden row and the row inserted directly.
  EXPECT_EQ(r->TextoTotal(), QStringLiteral("100,00"));
}

TEST_P(Departamentos, SomaExataEmCentesimos) {
  // 0.01 + 65.40 + 34.59 is 100 exactly (in binary floating point it is
  // not); a later change of another column of a row of that set still passes.
  for (bool visual : GModos) {
    SCOPED_TRACE(modo(visual));
    Limpar();
    TnRegistroDpto r(visual);
    ASSERT_TRUE(r.DM);
    r.Incluir(QStringLiteral("A"), "0.01");
    const int b = r.Incluir(QStringLiteral("B"), "65.40");
    r.Incluir(QStringLiteral("C"), "34.59");
    ASSERT_TRUE(r.DS()->Locate(QStringLiteral("CODIGODPTOESCRIT"), b));
    r.DS()->Edit();
    r->nClientDataSetDESCRDPTOESCRIT->SetAsString(QStringLiteral("B renomeado"));
    // Only B's description changes. The set still sums to exactly 100, so this post must not be
    // refused.
    EXPECT_NO_THROW(r.Gravar());
    // The set is full, so 0.01 more is refused with others at 100,00.
    EsperarRecusa(r, "100,00", [&] { r.Incluir(QStringLiteral("D"), "0.01"); });
    if (visual) {
      // Total() returns the sum as BCD, compared exactly.
      EXPECT_EQ(r->Total(), bcd("100.00"));
    }
  }
}

TEST_P(Departamentos, SemFormularioLeOsOutrosDoBanco) {
  // Rows another process wrote after the register opened count too.
  Limpar();
  TnRegistroDpto r(false);
  ASSERT_TRUE(r.DM);
  const int a = r.Incluir(QStringLiteral("Contábil"), "50.00");
  // The direct row has 49.99. Editing a to 50.02 sees others = 49.99 and a sum of 100.01, which is
  // refused. 50.01 reaches exactly 100.
  InserirDireto(a + 10, "49.99");
  EsperarRecusa(r, "49,99", [&] { r.Alterar(a, "50.02"); });
  EXPECT_NO_THROW(r.Alterar(a, "50.01"));
  // With 50.01 and 49.99 stored, a new 0.01 sees others = 100,00.
  EsperarRecusa(r, "100,00", [&] { r.Incluir(QStringLiteral("Outro"), "0.01"); });
}

TEST_P(Departamentos, TotalDoFormularioSegueGravacoesEExclusoes) {
  Limpar();
  TnRegistroDpto r(true);
  ASSERT_TRUE(r.DM);
  // In visual mode the module offers a read-only "Percentual Cadastrado" control, which reads
  // "0,00" on an empty table.
  ASSERT_NE(r->Percent(), nullptr);
  EXPECT_EQ(r->Percent()->Caption(), QStringLiteral("Percentual Cadastrado"));
  EXPECT_TRUE(r->Percent()->ReadOnly());
  EXPECT_EQ(r->Percent()->GetAsString(), QStringLiteral("0,00"));
  QStringList mostrados;
  // Records each text sent by TotalAlterado. The expected list shows one signal per post and
  // delete: 60, then 100, then 60 again.
  QObject::connect(r.DM, &TnKivDMDepartamentoEscrit::TotalAlterado, [&](const QString &t) { mostrados << t; });
  const int a = r.Incluir(QStringLiteral("Contábil"), "60.00");
  const int b = r.Incluir(QStringLiteral("Fiscal"), "40.00");
  EXPECT_EQ(r->Percent()->GetAsString(), QStringLiteral("100,00"));
  // After a post the current row stays on the row just posted.
  EXPECT_EQ(r->nClientDataSetCODIGODPTOESCRIT->AsInteger(), b) << "a linha atual continua a gravada";
  ASSERT_TRUE(r.DS()->Locate(QStringLiteral("CODIGODPTOESCRIT"), b));
  // Deleting through the dataset updates the total without reopening it.
  r.DS()->Delete();
  EXPECT_EQ(r->Percent()->GetAsString(), QStringLiteral("60,00"));
  EXPECT_EQ(r->Total(), bcd("60.00"));
  EXPECT_EQ(mostrados, (QStringList{QStringLiteral("60,00"), QStringLiteral("100,00"), QStringLiteral("60,00")}));
  EXPECT_EQ(Gravados(), QStringList{QStringLiteral("%1=60.00").arg(a)});
  // When the form goes, so does its control.
  r->DoFormDestroy(nullptr);
  // After DoFormDestroy, Percent() returns null.
  EXPECT_EQ(r->Percent(), nullptr);
}

TEST_P(Departamentos, ModuloDoDepartamento) {
  Limpar();
  TnRegistroDpto r(false);
  ASSERT_TRUE(r.DM);
  const TnFieldDefinicao &d = r->nClientDataSetCODIGOMODULO->Definicao();
  // CODIGOMODULO is a combo. Its first value is -1 ("Não Utiliza"), then ordinal + 1 for each
  // module from npmnQev through npmnYod, captioned with STR_nPerModulo.
  EXPECT_EQ(d.TipoControle, ntcComboBox);
  QStringList valores{QStringLiteral("-1")};
  QStringList captions{QStringLiteral("Não Utiliza")};
  // The loop steps through the ordinals, assuming the enumerators from npmnQev to npmnYod are
  // contiguous.
  for (int ordinal = npmnQev; ordinal <= npmnYod; ++ordinal) {
    valores << QString::number(ordinal + 1);
    captions << STR_nPerModulo(ordinal);
  }
  EXPECT_EQ(d.Valores(), valores);
  EXPECT_EQ(d.Captions(), captions);

  // A department without module keeps -1; the running module is stored as
  // its ordinal + 1.
  const int a = r.Incluir(QStringLiteral("Sem módulo"), "10");
  r.DS()->Append();
  const int b = r->nClientDataSetCODIGODPTOESCRIT->AsInteger();
  r->nClientDataSetDESCRDPTOESCRIT->SetAsString(QStringLiteral("Kiv"));
  r->nClientDataSetPERCENTUALRATEIO->SetAsBCD(bcd("10"));
  // Setting the caption "Kiv" as text stores npmnKiv + 1 in the field.
  r->nClientDataSetCODIGOMODULO->SetText(QStringLiteral("Kiv"));
  r.Gravar();
  EXPECT_EQ(r->nClientDataSetCODIGOMODULO->DisplayText(), QStringLiteral("Kiv"));
  TnResultadoSQL m = AbrirSQL(QStringLiteral("select CODIGODPTOESCRIT, CODIGOMODULO from DEPARTAMENTOESCRIT "
                                             "order by CODIGODPTOESCRIT"));
  ASSERT_EQ(m->RecordCount(), 2);
  EXPECT_EQ(m->FieldByName(QStringLiteral("CODIGODPTOESCRIT"))->AsInteger(), a);
  // The first department was posted without a module and keeps -1.
  EXPECT_EQ(m->FieldByName(QStringLiteral("CODIGOMODULO"))->AsInteger(), -1);
  m->Next();
  EXPECT_EQ(m->FieldByName(QStringLiteral("CODIGODPTOESCRIT"))->AsInteger(), b);
  EXPECT_EQ(m->FieldByName(QStringLiteral("CODIGOMODULO"))->AsInteger(), npmnKiv + 1);
}

TEST_P(Departamentos, ConsultaSegueOCadastro) {
  Limpar();
  InserirDireto(1, "30");
  // The consultation is opened once, before the register changes anything. Its RecordCount then
  // follows the register's insert and delete without reopening.
  auto c = nCriarTeste<TnKivDCDepartamentoEscrit>(QStringLiteral("TnKivDCDepartamentoEscrit"));
  ASSERT_TRUE(c);
  c->nClientDataSet()->Open();
  ASSERT_EQ(c->nClientDataSet()->RecordCount(), 1);
  EXPECT_EQ(c->nClientDataSetDESCRDPTOESCRIT->AsString(), QStringLiteral("Direto 1"));
  EXPECT_EQ(c->nClientDataSetPERCENTUALRATEIO->DisplayText(), QStringLiteral("30,00"));
  {
    TnRegistroDpto r(false);
    ASSERT_TRUE(r.DM);
    const int b = r.Incluir(QStringLiteral("Fiscal"), "12.5");
    // The directly inserted row holds code 1, so the register's next code is 2.
    EXPECT_EQ(b, 2);
    ASSERT_EQ(c->nClientDataSet()->RecordCount(), 2);
    ASSERT_TRUE(c->nClientDataSet()->Locate(QStringLiteral("CODIGODPTOESCRIT"), b));
    EXPECT_EQ(c->nClientDataSetPERCENTUALRATEIO->DisplayText(), QStringLiteral("12,50"));
    ASSERT_TRUE(r.DS()->Locate(QStringLiteral("CODIGODPTOESCRIT"), 1));
    // Deletes the directly inserted row through the register; the consultation drops to one row.
    r.DS()->Delete();
    EXPECT_EQ(c->nClientDataSet()->RecordCount(), 1);
  }
  // After the register is gone, only department 2 at 12.50 is stored.
  EXPECT_EQ(Gravados(), QStringList{QStringLiteral("2=12.50")});
}

TEST_P(Departamentos, PainelPercentualCadastradoNoFormulario) {
  Limpar();
  // Opened by class name, as the menu opens it; closed as the framework
  // closes it (DoFormDestroy, the form, then the data module).
  auto *form = qobject_cast<TnFrmVisDataSet *>(CriarForm(QStringLiteral("TnKivDMDepartamentoEscrit"), nullptr));
  ASSERT_TRUE(form);
  // Frees the form with nLiberarForm when the scope ends, including when an ASSERT returns early.
  struct TnFechar {
    QWidget *Form;
    ~TnFechar() { nLiberarForm(Form); }
  } fechar{form};
  QPointer<TnKivDMDepartamentoEscrit> r = qobject_cast<TnKivDMDepartamentoEscrit *>(nDMDoForm(form));
  ASSERT_TRUE(r);
  // A register created through its form has visual configuration enabled.
  EXPECT_TRUE(r->PodeConfigurarVisual());
  form->resize(800, 600);
  form->show();

  // The control: on its own 28-pixel panel at the bottom of the form, read
  // only, out of the tab order.
  TnFraControleLivre *controle = nWidgetDoControle(r->Percent());
  ASSERT_TRUE(controle);
  EXPECT_TRUE(form->isAncestorOf(controle));
  QWidget *painel = controle->parentWidget();
  EXPECT_EQ(painel->objectName(), QStringLiteral("nPanelPercentual"));
  EXPECT_EQ(painel->height(), 28);
  EXPECT_GE(painel->geometry().top(), form->Grid()->mapTo(painel->parentWidget(), QPoint(0, 0)).y())
      << "o painel fica abaixo da grade";
  EXPECT_EQ(controle->Rotulo()->text(), QStringLiteral("Percentual Cadastrado:"));
  auto *edit = qobject_cast<QLineEdit *>(controle->Editor());
  ASSERT_TRUE(edit);
  EXPECT_TRUE(edit->isReadOnly());
  EXPECT_EQ(edit->focusPolicy(), Qt::NoFocus);
  EXPECT_EQ(edit->text(), QStringLiteral("0,00"));
  // The module combo shows its whole list when it drops down.
  TnFraControleCampo *modulo = form->EdFindFieldControl(QStringLiteral("CODIGOMODULO"));
  ASSERT_TRUE(modulo);
  auto *combo = qobject_cast<QComboBox *>(modulo->Editor());
  ASSERT_TRUE(combo);
  // maxVisibleItems equals the item count, so the whole list shows when it drops down, with no
  // scrolling.
  EXPECT_GE(combo->count(), 15);
  EXPECT_EQ(combo->maxVisibleItems(), combo->count());

  // Typed into the form's controls as the user does.
  auto incluir = [&](const QString &descricao, const QString &percentual) {
    // Types into the form's controls with the comma decimal, posts through the form, and returns
    // the code of the current row.
    form->Incluir();
    form->EdFindFieldControl(QStringLiteral("DESCRDPTOESCRIT"))->SetTexto(descricao);
    form->EdFindFieldControl(QStringLiteral("PERCENTUALRATEIO"))->SetTexto(percentual);
    form->Gravar();
    return r->nClientDataSetCODIGODPTOESCRIT->AsInteger();
  };
  const int a = incluir(QStringLiteral("Contábil"), QStringLiteral("60,00"));
  EXPECT_EQ(edit->text(), QStringLiteral("60,00"));
  const int b = incluir(QStringLiteral("Fiscal"), QStringLiteral("40,00"));
  EXPECT_EQ(edit->text(), QStringLiteral("100,00"));
  EXPECT_EQ(r->nClientDataSetCODIGODPTOESCRIT->AsInteger(), b);
  // Refused past 100: the total shown stays.
  EXPECT_THROW(incluir(QStringLiteral("Pessoal"), QStringLiteral("0,01")), EnField);
  form->Cancelar();
  EXPECT_EQ(edit->text(), QStringLiteral("100,00"));

  ASSERT_TRUE(r->nClientDataSet()->Locate(QStringLiteral("CODIGODPTOESCRIT"), b));
  {
    // TnRespostasRoteiro answers "Sim" to the delete confirmation. It is scoped to this block so
    // the answer applies only to Excluir.
    TnRespostasRoteiro respostas;
    respostas.Responder(QStringLiteral("Sim"));
    form->Excluir();
  }
  // Deleting b (40) brings the total shown back to 60,00.
  EXPECT_EQ(edit->text(), QStringLiteral("60,00"));
  EXPECT_EQ(Gravados(), QStringList{QStringLiteral("%1=60.00").arg(a)});
}

// A department being added survives Escape in the open "Módulo" list and is
// saved as typed.
TEST_P(Departamentos, EscapeNaListaDeModuloMantemAInclusao) {
  Limpar();
  DefinirModuloAtual(npmnKiv);
  auto form = nAbrirFormTeste<TnFrmVisDataSet>(QStringLiteral("TnKivDMDepartamentoEscrit"));
  ASSERT_TRUE(form);
  form->resize(900, 640);
  form->show();
  QApplication::setActiveWindow(form.get());

  form->Incluir();
  QLineEdit *descricao = form->EditDoCampo(QStringLiteral("DESCRDPTOESCRIT"));
  QLineEdit *percentual = form->EditDoCampo(QStringLiteral("PERCENTUALRATEIO"));
  ASSERT_TRUE(descricao && percentual);
  descricao->setFocus();
  QTest::keyClicks(descricao, QStringLiteral("TESTE ESC"));
  percentual->setFocus();
  QTest::keyClicks(percentual, QStringLiteral("10"));
  // The code is read during the insert, before Gravar, to match it against the stored row.
  const int codigo = form->DMCad()->nClientDataSet()->FieldByName(QStringLiteral("CODIGODPTOESCRIT"))->AsInteger();

  auto *modulo = qobject_cast<QComboBox *>(form->EdFindFieldControl(QStringLiteral("CODIGOMODULO"))->Editor());
  ASSERT_TRUE(modulo);
  // Presses Escape in the open module list. The insert must stay in dsInsert, with the typed
  // description and share kept.
  EXPECT_TRUE(nEscapeNaListaAberta(modulo));
  EXPECT_EQ(form->DataSet()->State(), dsInsert);
  EXPECT_EQ(descricao->text(), QStringLiteral("TESTE ESC"));
  EXPECT_EQ(percentual->text(), QStringLiteral("10"));

  // Saved as typed, so the share is stored as 10.00.
  form->Gravar();
  EXPECT_EQ(form->DataSet()->State(), dsBrowse);
  EXPECT_EQ(Gravados(), QStringList{QStringLiteral("%1=10.00").arg(codigo)});
}

// Gives this fixture's TEST_P cases their parameter values, as for the other fixtures.
KIV_TESTE_BANCOS(Departamentos);

// ---------------------------------------------------------------- registry and menu

struct TnAcaoEsperada {
  const char *Nome;
  TnPerModulo Modulo;
  const char *Categoria;
  std::optional<int> Ordem;
  bool Separador;
  bool CriarMenu;
  bool CriarHTTP;
  bool IgnorarAbreFecha;
  bool ControlaDireito;
};

// Action names are "act" followed by the class name.
const char *const GCadastro = "actTnKivDMDepartamentoEscrit";
const char *const GConsulta = "actTnKivDCDepartamentoEscrit";
// The five expected actions. The npmnQev register is the only one that ignores open and close and
// creates no menu. The consultations have no separator and do not control rights.
const TnAcaoEsperada GCadQev{GCadastro, npmnQev, "01 Cadastros\\25 Custos e Produtividade", 6, true, false, false, true, true};
const TnAcaoEsperada GCadKiv{GCadastro, npmnKiv, "10 Cadastros\\50 Custos e Produtividade", 30, true, true, false, false, true};
const TnAcaoEsperada GCadYod{GCadastro, npmnYod, "01 Cadastros\\02 Escritório", 1, true, true, true, false, true};
const TnAcaoEsperada GConKiv{GConsulta, npmnKiv, "01 Cadastros\\25 Custos e Produtividade\\00 Consultas", 120, false, false, true, false, false};
const TnAcaoEsperada GConYod{GConsulta, npmnYod, "01 Cadastros\\02 Escritório\\00 Consultas\\02 Controle Kiveral", std::nullopt, false, false, true, false, false};

// Actions both classes create, through the registry, for a module set.
QList<TnAction *> gerar(TnActionList &lista, const TnPerModulos &modulos, int &chamadas) {
  // The register class is generated before the consultation. The cases list register actions
  // first, then consultation actions, each in module order.
  for (const char *classe : {"TnKivDMDepartamentoEscrit", "TnKivDCDepartamentoEscrit"}) {
    const TnClasseRegistrada *c = nFindClass(QString::fromLatin1(classe));
    // A class that is missing or has no GerarPrincAction adds nothing, so it shows up as a size
    // mismatch in the test rather than a crash.
    if (c && c->GerarPrincAction)
      c->GerarPrincAction(&lista, [&](TnAction *) { ++chamadas; }, modulos);
  }
  return lista.Actions();
}

TEST(DepartamentosMenu, ClassesRegistradas) {
  const TnClasseRegistrada *cad = nFindClass(QStringLiteral("TnKivDMDepartamentoEscrit"));
  const TnClasseRegistrada *con = nFindClass(QStringLiteral("TnKivDCDepartamentoEscrit"));
  ASSERT_TRUE(cad && con);
  EXPECT_EQ(cad->PegarTipoObjeto(), ntoCadastro);
  EXPECT_EQ(con->PegarTipoObjeto(), ntoConsulta);
  EXPECT_EQ(cad->PegarVerificaSelecao(), QString());
}

TEST(DepartamentosMenu, AcoesPorConjuntoDeModulos) {
  const struct {
    TnPerModulos Modulos;
    QList<const TnAcaoEsperada *> Esperadas;
  } casos[] = {
      {{npmnKiv}, {&GCadKiv, &GConKiv}},
      {{npmnQev, npmnKiv, npmnYod}, {&GCadQev, &GCadKiv, &GCadYod, &GConKiv, &GConYod}},
      {{npmnYod}, {&GCadYod, &GConYod}},
      {{npmnBux}, {}},
      {{npmnVug, npmnXWB, npmnWix}, {}},
  };
  for (const auto &caso : casos) {
    SCOPED_TRACE(caso.Modulos.count());
    TnActionList lista;
    int chamadas = 0;
    const QList<TnAction *> acoes = gerar(lista, caso.Modulos, chamadas);
    // The actions are matched by position, so the order in Esperadas matters.
    ASSERT_EQ(acoes.size(), caso.Esperadas.size());
    for (int i = 0; i < acoes.size(); ++i) {
      const TnAcaoEsperada &e = *caso.Esperadas[i];
      const TnAction *a = acoes[i];
      SCOPED_TRACE(std::string(e.Nome) + " " + nNomePerModulo(e.Modulo).toStdString());
      EXPECT_EQ(a->Name(), QString::fromLatin1(e.Nome));
      EXPECT_EQ(a->Modulo(), e.Modulo);
      EXPECT_EQ(a->Caption(), QStringLiteral("Departamentos Escritório"));
      EXPECT_EQ(a->Category(), QString::fromUtf8(e.Categoria));
      EXPECT_EQ(a->MenuIndex(), e.Ordem);
      EXPECT_EQ(a->MenuSeparador(), e.Separador);
      EXPECT_EQ(a->CriarMenu(), e.CriarMenu);
      EXPECT_EQ(a->CriarHTTP(), e.CriarHTTP);
      EXPECT_EQ(a->IgnorarAbreFecha(), e.IgnorarAbreFecha);
      EXPECT_EQ(a->ControlaDireito(), e.ControlaDireito);
      // Each action is owned by the list it was generated into.
      EXPECT_EQ(a->ActionList(), &lista);
      EXPECT_EQ(a->VerificaSelecao(), QString());
    }
    // Every action runs the handler it was given.
    for (TnAction *a : acoes)
      a->trigger();
    EXPECT_EQ(chamadas, acoes.size());
  }
}

TEST(DepartamentosMenu, ConsultaUmaAcaoParaQevEKiv) {
  // Either module alone, or both, gives the consultation a single entry.
  for (const TnPerModulos &m : {TnPerModulos{npmnQev}, TnPerModulos{npmnKiv}, TnPerModulos{npmnQev, npmnKiv}}) {
    TnActionList lista;
    // An empty handler is passed; only the action's menu data is checked.
    nFindClass(QStringLiteral("TnKivDCDepartamentoEscrit"))->GerarPrincAction(&lista, {}, m);
    ASSERT_EQ(lista.Count(), 1);
    // The single action always uses npmnKiv's consultation category and position 120, even when
    // npmnQev alone is requested.
    EXPECT_EQ(lista.Action(0)->Category(), QStringLiteral("01 Cadastros\\25 Custos e Produtividade\\00 Consultas"));
    EXPECT_EQ(lista.Action(0)->MenuIndex(), 120);
  }
}

TEST(DepartamentosMenu, DescricaoDoCadastroParaOFormulario) {
  auto r = nCriarTeste<TnKivDMDepartamentoEscrit>(QStringLiteral("TnKivDMDepartamentoEscrit"));
  ASSERT_TRUE(r);
  TnClientDataSet *ds = r->nClientDataSet();
  EXPECT_EQ(ds->Caption(), QStringLiteral("Departamentos Escritório"));
  EXPECT_EQ(ds->CadCons(), QStringLiteral("nKivDCDepartamentoEscrit"));
  // PodeAlterarChave is false, so the key of an existing department cannot be changed.
  EXPECT_FALSE(ds->PodeAlterarChave);
  EXPECT_EQ(ds->Relatorios, QStringList{QStringLiteral("nKivRRDepartamentoEscrit")});
  EXPECT_EQ(nDefinicaoRelatorio(QStringLiteral("nKivRRDepartamentoEscrit")).Titulo,
            QStringLiteral("Departamentos do Escritório"));
  EXPECT_EQ(r->ChavePrimaria(), QStringLiteral("CODIGODPTOESCRIT"));
  EXPECT_EQ(r->DefAdic().Ordem, QStringLiteral("CodigoDptoEscrit"));
  EXPECT_EQ(r->DefAdic().Pacote, QStringLiteral("PbDpE"));
  // The register's menus cover npmnKiv and npmnYod, in that order; only the second creates an HTTP
  // entry.
  ASSERT_EQ(r->DefAdic().Menus.size(), 2);
  EXPECT_EQ(r->DefAdic().Menus[0].Modulo, npmnKiv);
  EXPECT_EQ(r->DefAdic().Menus[1].Modulo, npmnYod);
  EXPECT_TRUE(r->DefAdic().Menus[1].CriarHTTP);
  // Labels and required fields of the form.
  const struct {
    TnField *Campo;
    const char *Label;
    bool Requerido;
  } campos[] = {
      {r->nClientDataSetDESCRDPTOESCRIT, "Descrição", true},
      {r->nClientDataSetPERCENTUALRATEIO, "Percentual Rateio", true},
      {r->nClientDataSetCODIGOMODULO, "Módulo", false},
      {r->nClientDataSetCODIGOCENTROCUSTO, "Centro de Custo", false},
  };
  for (const auto &c : campos) {
    EXPECT_EQ(c.Campo->DisplayLabel(), QString::fromUtf8(c.Label));
    EXPECT_EQ(c.Campo->Required(), c.Requerido) << c.Label;
  }
  // The code is required and auto-incremented, which is why TnRegistroDpto::Incluir can read it
  // right after Append.
  EXPECT_TRUE(r->nClientDataSetCODIGODPTOESCRIT->Required());
  EXPECT_TRUE(r->nClientDataSetCODIGODPTOESCRIT->Definicao().AutoIncrementar);
}

} // namespace

} // namespace test_departamentos
