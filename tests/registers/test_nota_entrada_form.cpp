// The entry invoice register on screen (offscreen): its items as a grid
// detail with "Total Itens" under it, the sum of the current invoice's item
// totals, kept after an item is posted or deleted (the current item stays),
// recomputed for another invoice and empty while an invoice is being
// inserted; the items' total column not typed; a new invoice saved from the
// form hands the payable to the modal shower; on SQLite and PostgreSQL.
#include "nBCD_U.h"
#include "nClientDataSet_U.h"
#include "nConexaoBD_U.h"
#include "nDMClientDataSet_U.h"
#include "nDMConexao_U.h"
#include "nDialogos_U.h"
#include "nFormModal_U.h"
#include "nKivDMItemNEEscrit_U.h"
#include "nQuery_U.h"
#include "nRelatorio_U.h"
#include "nRegistro_U.h"
#include "nTesteEscritorio.h"
#include "nTesteModal.h"
#include "nTnControle_U.h" // before nFraControle_U.h, which needs the complete class
#include "nFraControle_U.h"
#include "nFrmVisDataSet_U.h"
#include "nVinculoFormDM_U.h"
#include "nTesteImpressao.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QLineEdit>

// This file's names, apart from those of the other test files built with it.
namespace test_nota_entrada_form {

namespace {

class NotaEntradaForm : public TnTesteEscritorio {
protected:
  NotaEntradaForm() : TnTesteEscritorio(1, QStringLiteral("Administrador")) {}
  void SetUp() override {
    TnTesteEscritorio::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    Con().Executar(QStringLiteral("insert into UNIDADEMEDIDA (CODIGOUNIDMED, SIGLAUNIDMED, DESCRUNIDMED) values "
                                  "(1, 'UN', 'Unidade')"));
    for (int m : {10, 11, 12})
      Con().Executar(QStringLiteral("insert into MATLESCRIT (CODIGOMATLESCRIT, DESCRMATLESCRIT, CODIGOUNIDMED, "
                                    "ESTOQUEMINIMO, ESTOQUEMAXIMO) values (:m, 'Material', 1, 0, 0)"),
                     QVariantList{m});
    Con().Executar(QStringLiteral("insert into PESSOA (CODIGOPESSOA, NOMEPESSOA, TIPOINSCR, INSCRFEDERAL) values "
                                  "(15, 'Papelaria Central', 1, '12.345.678/0001-90')"));
    Con().Executar(QStringLiteral("insert into HIXCAIXA (CODIGOCAIXA, DESCRCAIXA) values (1, 'Caixa Geral')"));
    for (int n : {1, 2})
      Con().Executar(QStringLiteral("insert into NOTAENTRESCRIT (CODIGOPESSOA, NUMERONE, SERIENE, DATAEMISSAONE, "
                                    "DATAENTRADANE, VALORNE) values (15, :n, 'A', :d, :d, 10)"),
                     QVariantList{n, QDate(2024, 3, 1)});
    Item(1, 10, "1", "1000", "1000");
    Item(1, 11, "2", "117.28", "234.56");
    Item(2, 10, "1", "5", "5");
    FExibidorAnterior = nDefinirExibidorModal([this](QWidget *form) {
      TnDM *dm = nDMDoForm(form);
      Exibidos << (dm ? dm->NomeClasse() : QString());
      return 0;
    });
  }
  void TearDown() override {
    nDefinirExibidorModal(FExibidorAnterior);
    TnTesteEscritorio::TearDown();
  }
  static void Item(int nota, int material, const char *qtde, const char *valor, const char *total) {
    TnParams p;
    p.Add(QStringLiteral("n")).SetValue(nota);
    p.Add(QStringLiteral("m")).SetValue(material);
    p.Add(QStringLiteral("q")).SetAsBCD(TnBCD::DeTexto(QString::fromLatin1(qtde)));
    p.Add(QStringLiteral("v")).SetAsBCD(TnBCD::DeTexto(QString::fromLatin1(valor)));
    p.Add(QStringLiteral("t")).SetAsBCD(TnBCD::DeTexto(QString::fromLatin1(total)));
    p.Add(QStringLiteral("h")).SetAsDateTime(AGORA);
    Con().Executar(QStringLiteral("insert into ITEMNEESCRIT (CODIGOPESSOA, NUMERONE, SERIENE, CODIGOMATLESCRIT, "
                                  "CODIGOUNIDMED, VALORUNITMATL, QTDEMATL, TOTALMATL, QTDEMATLCONV, DATAHORALCTO) "
                                  "values (15, :n, 'A', :m, 1, :v, :q, :t, :q, :h)"),
                   p);
  }

  QStringList Exibidos;

private:
  TnExibidorModal FExibidorAnterior;
};

// The invoice form as the program builds it, shown, with its item detail.
struct TnFormNota {
  TnFormNota() {
    Form = CriarForm(QStringLiteral("TnKivDMNotaEntrEscrit"), nullptr);
    Visual = qobject_cast<TnFrmVisDataSet *>(Form);
    if (!Visual)
      return;
    Form->resize(1000, 700);
    Form->show();
    for (TnFrmVisDataSet *f : Form->findChildren<TnFrmVisDataSet *>())
      if (f != Visual)
        Detalhe = f;
    if (Detalhe)
      Itens = qobject_cast<TnKivDMItemNEEscrit *>(Detalhe->DMCad());
  }
  ~TnFormNota() {
    if (Form)
      nLiberarForm(Form);
  }
  void IrPara(int numero) {
    ASSERT_TRUE(Visual->DataSet()->Locate(QStringLiteral("NUMERONE"), numero));
    Visual->Sincronizar();
  }
  // The total as the user reads it under the grid.
  QString Total() const {
    auto *w = Detalhe->findChild<TnFraControleLivre *>(QStringLiteral("nTotalItens"));
    auto *edit = w ? qobject_cast<QLineEdit *>(w->Editor()) : nullptr;
    return edit ? edit->text() : QStringLiteral("<sem total>");
  }
  int MaterialAtual() const {
    return Detalhe->DataSet()->FieldByName(QStringLiteral("CODIGOMATLESCRIT"))->AsInteger();
  }
  QWidget *Form = nullptr;
  TnFrmVisDataSet *Visual = nullptr;
  TnFrmVisDataSet *Detalhe = nullptr;
  TnKivDMItemNEEscrit *Itens = nullptr;
};

TEST_P(NotaEntradaForm, TotalItensDaNotaAtual) {
  TnFormNota f;
  ASSERT_NE(f.Visual, nullptr);
  ASSERT_NE(f.Itens, nullptr);
  EXPECT_FALSE(f.Visual->DataSet()->AutoInsert);
  // A display-only strip under the item grid.
  auto *w = f.Detalhe->findChild<TnFraControleLivre *>(QStringLiteral("nTotalItens"));
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->Rotulo()->text().remove(QLatin1Char(':')).trimmed(), QStringLiteral("Total Itens"));
  EXPECT_EQ(w->Editor()->width(), 120);
  EXPECT_EQ(w->Editor()->focusPolicy(), Qt::NoFocus);
  EXPECT_FALSE(w->isEnabled());
  EXPECT_EQ(f.Detalhe->PainelInferior()->height(), 25);

  f.IrPara(1);
  EXPECT_EQ(f.Total(), QStringLiteral("1.234,56"));
  EXPECT_EQ(f.Itens->TextoTotalItens(), f.Total());
  f.IrPara(2);
  EXPECT_EQ(f.Total(), QStringLiteral("5,00"));
  f.IrPara(1);
  EXPECT_EQ(f.Total(), QStringLiteral("1.234,56"));

  // An item posted: summed, and it stays current.
  f.Detalhe->Incluir();
  TnClientDataSet *d = f.Detalhe->DataSet();
  EXPECT_EQ(d->FieldByName(QStringLiteral("NUMERONE"))->AsInteger(), 1);
  d->FieldByName(QStringLiteral("CODIGOMATLESCRIT"))->SetAsInteger(12);
  d->FieldByName(QStringLiteral("CODIGOUNIDMED"))->SetAsInteger(1);
  d->FieldByName(QStringLiteral("QTDEMATL"))->SetText(QStringLiteral("1,5"));
  d->FieldByName(QStringLiteral("VALORUNITMATL"))->SetText(QStringLiteral("3,3333"));
  f.Detalhe->CarregarControles();
  f.Detalhe->Gravar();
  ASSERT_EQ(d->State(), dsBrowse);
  EXPECT_EQ(f.MaterialAtual(), 12);
  EXPECT_EQ(f.Total(), QStringLiteral("1.239,56"));

  // An item deleted: the sum follows; the item standing current is kept.
  ASSERT_TRUE(d->Locate(QStringLiteral("CODIGOMATLESCRIT"), 11));
  f.Detalhe->Sincronizar();
  {
    TnRespostasRoteiro roteiro;
    roteiro.Responder(0);
    f.Detalhe->Excluir();
  }
  EXPECT_EQ(f.Total(), QStringLiteral("1.005,00"));
  const int atual = f.MaterialAtual();
  f.Itens->AtualizarTotalItens();
  EXPECT_EQ(f.MaterialAtual(), atual);

  // A new invoice being inserted shows no total; cancelled, its invoice's
  // again.
  f.Visual->Incluir();
  EXPECT_EQ(f.Total(), QString());
  f.Visual->Cancelar();
  EXPECT_EQ(f.Total(), QStringLiteral("1.005,00"));
  EXPECT_TRUE(Exibidos.isEmpty());
}

// The items' total: computed on save, not typed, skipped by Tab.
TEST_P(NotaEntradaForm, TotalDoItemNaoDigitado) {
  TnFormNota f;
  ASSERT_NE(f.Detalhe, nullptr);
  f.IrPara(2);
  f.Detalhe->Incluir();
  TnFraControleCampo *total = f.Detalhe->EdFindFieldControl(QStringLiteral("TOTALMATL"));
  ASSERT_NE(total, nullptr);
  EXPECT_FALSE(f.Itens->EstadoCampo(QStringLiteral("TOTALMATL")).Enabled);
  EXPECT_TRUE(f.Itens->EstadoCampo(QStringLiteral("TOTALMATL")).ReadOnly);
  EXPECT_FALSE(total->Editor()->isEnabled());
  EXPECT_EQ(total->Editor()->focusPolicy(), Qt::NoFocus);
  nDigitarNoControle(f.Detalhe->EdFindFieldControl(QStringLiteral("CODIGOMATLESCRIT"))->Editor(),
                     QStringLiteral("11"), Qt::Key_Tab);
  nDigitarNoControle(f.Detalhe->EdFindFieldControl(QStringLiteral("CODIGOUNIDMED"))->Editor(), QStringLiteral("1"),
                     Qt::Key_Tab);
  nDigitarNoControle(f.Detalhe->EdFindFieldControl(QStringLiteral("VALORUNITMATL"))->Editor(),
                     QStringLiteral("3,3333"), Qt::Key_Tab);
  nDigitarNoControle(f.Detalhe->EdFindFieldControl(QStringLiteral("QTDEMATL"))->Editor(), QStringLiteral("2,5"),
                     Qt::Key_Tab);
  f.Detalhe->Gravar();
  ASSERT_EQ(f.Detalhe->DataSet()->State(), dsBrowse);
  auto r = nAbrir(Con(), QStringLiteral("select TOTALMATL from ITEMNEESCRIT where NUMERONE = 2 and "
                                        "CODIGOMATLESCRIT = 11"));
  ASSERT_FALSE(r->IsEmpty());
  EXPECT_EQ(TnBCD::DeVariant(r->Fields(0)->Value(), 2).ToString(), QStringLiteral("8.33"));
  EXPECT_EQ(f.Total(), QStringLiteral("13,33"));
}

// A new invoice saved on the form: the payable form goes to the shower.
TEST_P(NotaEntradaForm, NovaNotaPeloFormAbreContaPagar) {
  TnFormNota f;
  ASSERT_NE(f.Visual, nullptr);
  f.Visual->Incluir();
  nDigitarNoControle(f.Visual->EdFindFieldControl(QStringLiteral("CODIGOPESSOA"))->Editor(),
                     QStringLiteral("Papelaria"), Qt::Key_Tab);
  TnClientDataSet *ds = f.Visual->DataSet();
  EXPECT_EQ(ds->FieldByName(QStringLiteral("CODIGOPESSOA"))->AsInteger(), 15);
  ds->FieldByName(QStringLiteral("NUMERONE"))->SetAsInteger(123);
  ds->FieldByName(QStringLiteral("SERIENE"))->SetText(QStringLiteral("b"));
  ds->FieldByName(QStringLiteral("DATAEMISSAONE"))->SetAsDate(QDate(2024, 3, 1));
  ds->FieldByName(QStringLiteral("DATAENTRADANE"))->SetAsDate(QDate(2024, 3, 5));
  ds->FieldByName(QStringLiteral("VALORNE"))->SetText(QStringLiteral("100,00"));
  f.Visual->CarregarControles();
  f.Visual->Gravar();
  EXPECT_EQ(ds->State(), dsBrowse);
  EXPECT_EQ(Exibidos, QStringList{QStringLiteral("TnHixDMHIXContaPagarCab")});
  EXPECT_EQ(f.Total(), QStringLiteral("0,00"));
}

// The items under the invoice have room for several rows of their grid at
// a laptop's size; the total strip under them keeps its own height.
TEST_P(NotaEntradaForm, ItensComEspacoParaSuasLinhas) {
  TnFormNota f;
  ASSERT_NE(f.Detalhe, nullptr);
  f.Form->resize(1366, 640);
  QCoreApplication::processEvents();
  auto *grade = f.Detalhe->findChild<QTableView *>(QStringLiteral("nDBGrid"));
  ASSERT_NE(grade, nullptr);
  const int linha = grade->verticalHeader()->defaultSectionSize();
  EXPECT_GE(grade->height(), grade->horizontalHeader()->height() + 4 * linha) << grade->height() << " / " << linha;
  EXPECT_EQ(f.Detalhe->PainelInferior()->height(), 25);
}

// The invoices' report from the register's form: readable title, the
// invoices listed, then the items of each under a heading naming it, with
// its total; the items of invoices the list does not show are left out.
TEST_P(NotaEntradaForm, RelatorioComOsItensDasNotas) {
  TnFormNota f;
  ASSERT_NE(f.Visual, nullptr);
  ASSERT_TRUE(f.Visual->DataSet()->Relatorios.contains(QStringLiteral("nKivRRNotaEntrEscrit")));
  TnOpcoesRelatorio op;
  op.Dono = f.Visual->DMCad();
  std::unique_ptr<TnRelatorio> rel = nMontarRelatorio(QStringLiteral("nKivRRNotaEntrEscrit"), op);
  ASSERT_TRUE(rel);
  EXPECT_EQ(rel->Definicao().Titulo, QStringLiteral("Notas de Entrada do Escritório"));
  QStringList linhas = rel->TextosPaginas().join(u'\n').split(u'\n');
  const auto onde = [&linhas](const QString &inicio, qsizetype desde = 0) {
    for (qsizetype i = desde; i < linhas.size(); ++i)
      if (linhas[i].startsWith(inicio))
        return i;
    return qsizetype(-1);
  };
  const QString nota1 = QStringLiteral("Fornecedor: 15 / Número Entrada: 1 / Série: A");
  const QString nota2 = QStringLiteral("Fornecedor: 15 / Número Entrada: 2 / Série: A");
  const qsizetype itens = onde(QStringLiteral("Itens das Notas"));
  ASSERT_GT(itens, 0) << linhas.join(u'\n').toStdString();
  const qsizetype n1 = onde(nota1, itens), n2 = onde(nota2, itens);
  ASSERT_GT(n1, itens) << linhas.join(u'\n').toStdString();
  ASSERT_GT(n2, n1) << linhas.join(u'\n').toStdString();
  const QStringList daNota1 = linhas.mid(n1 + 1, n2 - n1 - 1);
  EXPECT_EQ(daNota1.filter(QStringLiteral("10 - Material")).size(), 1) << daNota1.join(u'\n').toStdString();
  EXPECT_EQ(daNota1.filter(QStringLiteral("11 - Material")).size(), 1) << daNota1.join(u'\n').toStdString();
  EXPECT_EQ(daNota1.filter(QStringLiteral("1.234,56")).size(), 1) << daNota1.join(u'\n').toStdString();
  EXPECT_FALSE(linhas.mid(n2).filter(QStringLiteral("5,00")).isEmpty()) << linhas.join(u'\n').toStdString();

  // Only invoice 2 listed: only its items.
  f.Visual->DMCad()->FetchRegistros({QStringLiteral("NUMERONE")}, {2});
  rel = nMontarRelatorio(QStringLiteral("nKivRRNotaEntrEscrit"), op);
  ASSERT_TRUE(rel);
  linhas = rel->TextosPaginas().join(u'\n').split(u'\n');
  EXPECT_GE(onde(nota2), 0) << linhas.join(u'\n').toStdString();
  EXPECT_LT(onde(nota1), 0) << linhas.join(u'\n').toStdString();
  EXPECT_TRUE(linhas.filter(QStringLiteral("1.234,56")).isEmpty()) << linhas.join(u'\n').toStdString();
  f.Visual->DMCad()->FetchRegistros();
}

} // namespace

KIV_TESTE_BANCOS(NotaEntradaForm);

} // namespace test_nota_entrada_form
