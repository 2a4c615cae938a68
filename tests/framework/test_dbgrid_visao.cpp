// The grid's own view: the filter under the titles, grouping and hiding
// columns from the title's menu, paging with footer sums over every row the
// filter leaves. The dataset keeps its rows and order throughout.
#include "nBCD_U.h"
#include "nDBGrid_U.h"
#include "nDataSet_U.h"
#include "nField_U.h"
#include "nFuncoes_U.h"
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

// This file's names, apart from those of the other test files built with it.
namespace test_dbgrid_visao {

namespace {

const char *const Grupos[] = {"Norte", "Sul", "Leste"};

// 120 rows: CODIGO 1..120; NOME "ALFA n", "Alfa n", "Beta n" or "Gama n" in
// turn; GRUPO one of three regions; VALOR CODIGO × 1,25; DATA a day of
// January 2025 (CODIGO mod 31 + 1).
std::unique_ptr<TnDataSet> Dados() {
  auto ds = std::make_unique<TnDataSet>();
  ds->AddField(QStringLiteral("CODIGO"), TnTipoCampo::Integer)->SetDisplayLabel(QStringLiteral("Código"));
  ds->AddField(QStringLiteral("NOME"), TnTipoCampo::String, 20)->SetDisplayLabel(QStringLiteral("Nome"));
  ds->AddField(QStringLiteral("GRUPO"), TnTipoCampo::String, 10)->SetDisplayLabel(QStringLiteral("Grupo"));
  ds->AddField(QStringLiteral("VALOR"), TnTipoCampo::FMTBCD, 15, 2)->SetDisplayLabel(QStringLiteral("Valor"));
  ds->AddField(QStringLiteral("DATA"), TnTipoCampo::Date)->SetDisplayLabel(QStringLiteral("Data"));
  ds->Open();
  const char *const nomes[] = {"ALFA", "Alfa", "Beta", "Gama"};
  for (int i = 1; i <= 120; ++i)
    ds->AppendRow({i, QStringLiteral("%1 %2").arg(QLatin1String(nomes[i % 4])).arg(i), QLatin1String(Grupos[i % 3]),
                   QString::number(i * 1.25, 'f', 2), QDate(2025, 1, i % 31 + 1)});
  ds->First();
  return ds;
}

class DBGridVisao : public ::testing::Test {
protected:
  void SetUp() override {
    FDados = Dados();
    FGrid = std::make_unique<TnDBGrid>();
    FGrid->resize(900, 600);
    FGrid->SetDataSet(FDados.get());
    FGrid->SetCamposSoma({QStringLiteral("VALOR")});
    FGrid->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(FGrid.get()));
  }
  int Col(const char *campo) const { return FGrid->ColunaDoCampo(QLatin1String(campo)); }
  // The texts of a column over the data rows the grid shows.
  QStringList Coluna(const char *campo) const {
    QStringList saida;
    for (int l = 0; l < FGrid->RowCount(); ++l)
      if (!FGrid->EhLinhaGrupo(l))
        saida.append(FGrid->Texto(l, Col(campo)));
    return saida;
  }
  int LinhasDados() const { return int(Coluna("CODIGO").size()); }
  // The dataset as it stands, position by position.
  QStringList Dataset() const {
    QStringList saida;
    TnField *f = FDados->FieldByName(QStringLiteral("CODIGO"));
    for (int i = 0; i < FDados->RecordCount(); ++i)
      saida.append(FDados->TextoNaLinha(i, f));
    return saida;
  }
  // Runs the action of the title's menu whose text begins with `texto`.
  bool Menu(int coluna, const QString &texto) {
    std::unique_ptr<QMenu> menu(FGrid->CriarMenuCabecalho(coluna));
    if (!menu)
      return false;
    QList<QAction *> acoes = menu->actions();
    if (QMenu *colunas = menu->findChild<QMenu *>(QStringLiteral("MenuColunas")))
      acoes += colunas->actions();
    for (QAction *a : acoes)
      if (a->text().startsWith(texto) && a->isEnabled()) {
        if (a->isCheckable())
          a->toggle();
        else
          a->trigger();
        return true;
      }
    return false;
  }
  // The expected footer text of VALOR over the rows whose CODIGO passes.
  static QString Soma(const std::function<bool(int)> &passa) {
    TnBCD soma;
    for (int i = 1; i <= 120; ++i)
      if (passa(i))
        soma += TnBCD::DeTexto(QString::number(i * 1.25, 'f', 2));
    return FormatFloat(QStringLiteral("#,##0.00"), soma);
  }

  std::unique_ptr<TnDataSet> FDados;
  std::unique_ptr<TnDBGrid> FGrid;
};

TEST_F(DBGridVisao, FilterTypedUnderTheTitleKeepsTextsContainingItWithoutCase) {
  const QStringList antes = Dataset();
  FGrid->SetPermiteFiltro(true);
  auto *editor = FGrid->View()->horizontalHeader()->findChild<QLineEdit *>(QStringLiteral("Filtro%1").arg(Col("NOME")));
  ASSERT_NE(editor, nullptr);
  ASSERT_TRUE(editor->isVisible());
  // The editor sits under its title, inside the title's width.
  QHeaderView *h = FGrid->View()->horizontalHeader();
  EXPECT_GE(editor->y(), h->viewport()->height());
  EXPECT_LE(editor->geometry().right(), h->sectionViewportPosition(Col("NOME")) + h->sectionSize(Col("NOME")));

  QTest::keyClicks(editor, QStringLiteral("alfa"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return FGrid->RowCount() == 60; })) << FGrid->RowCount();
  int maiusculas = 0, capitalizadas = 0;
  for (const QString &nome : Coluna("NOME")) {
    EXPECT_TRUE(nome.startsWith(QStringLiteral("ALFA ")) || nome.startsWith(QStringLiteral("Alfa "))) << qPrintable(nome);
    maiusculas += nome.startsWith(QStringLiteral("ALFA")) ? 1 : 0;
    capitalizadas += nome.startsWith(QStringLiteral("Alfa")) ? 1 : 0;
  }
  EXPECT_EQ(maiusculas, 30);
  EXPECT_EQ(capitalizadas, 30);
  EXPECT_EQ(FGrid->RegistrosFiltrados(), 60);
  // The dataset is as it was.
  EXPECT_EQ(Dataset(), antes);
  EXPECT_EQ(FDados->RecordCount(), 120);

  // Cleared in the editor: every row again.
  QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(editor, Qt::Key_Delete);
  ASSERT_TRUE(QTest::qWaitFor([&] { return FGrid->RowCount() == 120; })) << FGrid->RowCount();
  EXPECT_EQ(Coluna("CODIGO"), antes);

  // A frozen column has its editor in the frozen view, and a text typed
  // there filters as well.
  FGrid->SetFrozenCols(1);
  QApplication::processEvents();
  auto *fixo = FGrid->ViewFixa()->horizontalHeader()->findChild<QLineEdit *>(QStringLiteral("Filtro0"));
  auto *rolante = FGrid->View()->horizontalHeader()->findChild<QLineEdit *>(QStringLiteral("Filtro0"));
  ASSERT_TRUE(fixo && rolante);
  EXPECT_TRUE(fixo->isVisible());
  EXPECT_FALSE(rolante->isVisible());
  QTest::keyClicks(fixo, QStringLiteral("7"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return FGrid->RowCount() == 1; })) << FGrid->RowCount();
  EXPECT_EQ(rolante->text(), QStringLiteral("7"));
}

TEST_F(DBGridVisao, NumbersAndDatesMatchTheValueTyped) {
  FGrid->SetPermiteFiltro(true);
  const struct {
    const char *Campo, *Texto;
    QStringList Codigos;
  } casos[] = {
      {"CODIGO", "12", {"12"}},              // not 112 nor 120
      {"CODIGO", " 7 ", {"7"}},
      {"VALOR", "15,00", {"12"}},            // 12 × 1,25
      {"VALOR", "1.250,5", {}},
      {"VALOR", "150", {"120"}},
      {"DATA", "05/01/2025", {"4", "35", "66", "97"}},
      {"DATA", "5/1/2025", {"4", "35", "66", "97"}},
      {"CODIGO", "doze", {}},                // no number: no row
      {"DATA", "32/01/2025", {}},
      {"GRUPO", "ES", {}},                   // filled below: Leste only
  };
  for (const auto &c : casos) {
    SCOPED_TRACE(std::string(c.Campo) + " " + c.Texto);
    FGrid->LimparFiltros();
    FGrid->SetFiltro(QLatin1String(c.Campo), QLatin1String(c.Texto));
    if (QLatin1String(c.Campo) == QLatin1String("GRUPO")) {
      EXPECT_EQ(FGrid->RowCount(), 40);
      for (int l = 0; l < FGrid->RowCount(); ++l)
        EXPECT_EQ(FGrid->Texto(l, Col("GRUPO")), QStringLiteral("Leste"));
      continue;
    }
    EXPECT_EQ(Coluna("CODIGO"), c.Codigos);
  }
  // Two filters at once: both hold.
  FGrid->LimparFiltros();
  FGrid->SetFiltro(QStringLiteral("NOME"), QStringLiteral("beta"));
  FGrid->SetFiltro(QStringLiteral("GRUPO"), QStringLiteral("norte"));
  for (const QString &codigo : Coluna("CODIGO")) {
    EXPECT_EQ(codigo.toInt() % 4, 2);
    EXPECT_EQ(codigo.toInt() % 3, 0);
  }
  EXPECT_EQ(LinhasDados(), 10);
}

TEST_F(DBGridVisao, GroupingFromTheTitleMenuShowsGroupRowsAndRemovingItRestoresTheOrder) {
  FGrid->SetPermiteAgrupar(true);
  FGrid->OrdenarPor(Col("NOME")); // a title click: the grid's rows in name order
  const QStringList antes = Coluna("CODIGO");
  const QStringList dataset = Dataset();

  ASSERT_TRUE(Menu(Col("GRUPO"), QStringLiteral("Agrupar por \"Grupo\"")));
  EXPECT_EQ(FGrid->Agrupamento(), QStringList{QStringLiteral("GRUPO")});
  QStringList grupos;
  for (int l = 0; l < FGrid->RowCount(); ++l)
    if (FGrid->EhLinhaGrupo(l)) {
      grupos << FGrid->TextoGrupo(l);
      EXPECT_EQ(FGrid->ContagemGrupo(l), 40);
      EXPECT_EQ(FGrid->PosicaoDaLinha(l), -1);
    }
  EXPECT_EQ(grupos, (QStringList{QStringLiteral("Grupo: Leste (40)"), QStringLiteral("Grupo: Norte (40)"),
                                 QStringLiteral("Grupo: Sul (40)")}));
  EXPECT_EQ(FGrid->RowCount(), 123);
  // Each group's rows follow its row, in the grid's order.
  ASSERT_TRUE(FGrid->EhLinhaGrupo(0));
  QStringList leste;
  for (const QString &c : antes)
    if (c.toInt() % 3 == 2)
      leste << c;
  EXPECT_EQ(Coluna("CODIGO").mid(0, 40), leste);
  // The group row's text shows in the first column.
  EXPECT_TRUE(FGrid->Texto(0, 0).contains(QStringLiteral("Grupo: Leste (40)")));
  EXPECT_EQ(Dataset(), dataset);

  // Collapsed: its rows leave the grid; expanded again they return.
  FGrid->SetGrupoExpandido(0, false);
  EXPECT_EQ(FGrid->RowCount(), 83);
  EXPECT_TRUE(FGrid->EhLinhaGrupo(1));
  FGrid->SetGrupoExpandido(0, true);
  EXPECT_EQ(FGrid->RowCount(), 123);

  // A second level, under the first; the counts follow the filter.
  FGrid->SetPermiteFiltro(true);
  FGrid->SetFiltro(QStringLiteral("NOME"), QStringLiteral("alfa"));
  ASSERT_TRUE(Menu(Col("NOME"), QStringLiteral("Agrupar por \"Nome\"")));
  EXPECT_EQ(FGrid->Agrupamento(), (QStringList{QStringLiteral("GRUPO"), QStringLiteral("NOME")}));
  int contados = 0, primeiroNivel = 0;
  for (int l = 0; l < FGrid->RowCount(); ++l)
    if (FGrid->EhLinhaGrupo(l) && FGrid->TextoGrupo(l).startsWith(QStringLiteral("Grupo:"))) {
      ++primeiroNivel;
      contados += FGrid->ContagemGrupo(l);
    }
  EXPECT_EQ(primeiroNivel, 3);
  EXPECT_EQ(contados, 60);
  FGrid->LimparFiltros();

  ASSERT_TRUE(Menu(Col("GRUPO"), QStringLiteral("Remover agrupamento")));
  EXPECT_TRUE(FGrid->Agrupamento().isEmpty());
  EXPECT_EQ(FGrid->RowCount(), 120);
  EXPECT_EQ(Coluna("CODIGO"), antes);
  EXPECT_EQ(Dataset(), dataset);
}

TEST_F(DBGridVisao, PagesOfFiftyAndTheFooterSumsEveryRowTheFilterLeaves) {
  FGrid->SetTamanhoPagina(50);
  ASSERT_EQ(FGrid->PaginaCount(), 3);
  auto *proxima = FGrid->findChild<QToolButton *>(QStringLiteral("PaginaProxima"));
  auto *texto = FGrid->findChild<QLabel *>(QStringLiteral("TextoPagina"));
  ASSERT_TRUE(proxima && texto);
  ASSERT_TRUE(proxima->isVisible());
  const QString todas = Soma([](int) { return true; });
  EXPECT_EQ(todas, QStringLiteral("9.075,00"));
  const int esperadas[] = {50, 50, 20};
  for (int p = 0; p < 3; ++p) {
    SCOPED_TRACE(p);
    EXPECT_EQ(FGrid->Pagina(), p);
    EXPECT_EQ(FGrid->RowCount(), esperadas[p]);
    EXPECT_EQ(Coluna("CODIGO").first(), QString::number(p * 50 + 1));
    EXPECT_EQ(FGrid->TextoRodape(QStringLiteral("VALOR")), todas);
    EXPECT_EQ(texto->text(), QStringLiteral("Página %1 de 3 (120 registros)").arg(p + 1));
    EXPECT_EQ(proxima->isEnabled(), p < 2);
    QTest::mouseClick(proxima, Qt::LeftButton);
  }
  EXPECT_EQ(FGrid->Pagina(), 2); // the last page stays

  // Filtered: two pages of the 60 "alfa" rows, the sum over those 60.
  FGrid->SetFiltro(QStringLiteral("NOME"), QStringLiteral("alfa"));
  EXPECT_EQ(FGrid->Pagina(), 0);
  EXPECT_EQ(FGrid->PaginaCount(), 2);
  const QString alfa = Soma([](int i) { return i % 4 <= 1; });
  for (int p = 0; p < 2; ++p) {
    FGrid->SetPagina(p);
    EXPECT_EQ(FGrid->RowCount(), p == 0 ? 50 : 10);
    EXPECT_EQ(FGrid->TextoRodape(QStringLiteral("VALOR")), alfa);
  }
  EXPECT_NE(alfa, todas);

  // Grouped as well: a page holds 50 data rows, and a page that begins in a
  // group repeats that group's row.
  FGrid->LimparFiltros();
  FGrid->SetAgrupamento({QStringLiteral("GRUPO")});
  ASSERT_EQ(FGrid->PaginaCount(), 3);
  FGrid->SetPagina(1);
  EXPECT_EQ(LinhasDados(), 50);
  ASSERT_TRUE(FGrid->EhLinhaGrupo(0));
  EXPECT_EQ(FGrid->TextoGrupo(0), QStringLiteral("Grupo: Norte (40)")); // Leste: 40, Norte continues
  EXPECT_EQ(FGrid->TextoRodape(QStringLiteral("VALOR")), todas);

  FGrid->SetTamanhoPagina(0);
  EXPECT_FALSE(proxima->isVisible());
  EXPECT_EQ(FGrid->PaginaCount(), 1);
}

TEST_F(DBGridVisao, ColumnHiddenFromTheTitleMenuReturnsToItsPlace) {
  FGrid->SetPermiteOcultarColunas(true);
  const int nome = Col("NOME");
  const int larguraAntes = FGrid->View()->columnWidth(nome);
  ASSERT_TRUE(Menu(nome, QStringLiteral("Ocultar coluna \"Nome\"")));
  EXPECT_TRUE(FGrid->ColunaOculta(QStringLiteral("NOME")));
  EXPECT_TRUE(FGrid->View()->isColumnHidden(nome));
  // Only the grid's view: the field stays visible in the dataset.
  EXPECT_TRUE(FDados->FieldByName(QStringLiteral("NOME"))->Visible());
  // The menu of another title lists the hidden column unticked.
  {
    std::unique_ptr<QMenu> menu(FGrid->CriarMenuCabecalho(Col("CODIGO")));
    auto *colunas = menu->findChild<QMenu *>(QStringLiteral("MenuColunas"));
    ASSERT_NE(colunas, nullptr);
    QStringList marcadas;
    for (QAction *a : colunas->actions())
      if (a->isChecked())
        marcadas << a->text();
    EXPECT_EQ(marcadas, (QStringList{"Código", "Grupo", "Valor", "Data"}));
  }
  ASSERT_TRUE(Menu(Col("CODIGO"), QStringLiteral("Nome")));
  EXPECT_FALSE(FGrid->ColunaOculta(QStringLiteral("NOME")));
  EXPECT_FALSE(FGrid->View()->isColumnHidden(nome));
  EXPECT_EQ(FGrid->View()->horizontalHeader()->visualIndex(nome), nome);
  EXPECT_EQ(Col("NOME"), nome);
  EXPECT_EQ(FGrid->View()->columnWidth(nome), larguraAntes);

  // The last column shown cannot be hidden.
  for (const char *c : {"CODIGO", "NOME", "GRUPO", "VALOR"})
    FGrid->SetColunaOculta(QLatin1String(c), true);
  std::unique_ptr<QMenu> menu(FGrid->CriarMenuCabecalho(Col("DATA")));
  for (QAction *a : menu->actions())
    EXPECT_FALSE(a->text().startsWith(QStringLiteral("Ocultar")));
}

TEST_F(DBGridVisao, AGroupRowLeavesTheDatasetsCurrentRowAndOptionsOffShowNoMenu) {
  EXPECT_EQ(FGrid->CriarMenuCabecalho(0), nullptr);
  FGrid->SetAgrupamento({QStringLiteral("GRUPO")});
  const int dado = 5;
  ASSERT_FALSE(FGrid->EhLinhaGrupo(dado));
  FGrid->SetLinhaAtual(dado);
  const int posicao = FGrid->PosicaoDaLinha(dado);
  EXPECT_EQ(FDados->RecNo(), posicao);
  FGrid->SetLinhaAtual(0);
  EXPECT_TRUE(FGrid->LinhaAtualEhGrupo());
  EXPECT_EQ(FDados->RecNo(), posicao);
  // A double click on the group row collapses it.
  QTableView *v = FGrid->View();
  const QPoint ponto = v->visualRect(v->model()->index(0, 0)).center();
  QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, ponto);
  QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, ponto);
  EXPECT_FALSE(FGrid->GrupoExpandido(0));
  EXPECT_EQ(FGrid->RowCount(), 83);
}

} // namespace

} // namespace test_dbgrid_visao
