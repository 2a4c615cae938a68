// The data grid: sorting by title clicks, several selected rows, frozen
// columns, alternate colour, footer sums, the draw hook, the detail panel and
// editing a client dataset.
#include "nClientDataSet_U.h"
#include "nDBGrid_U.h"
#include "nDataSet_U.h"
#include "nDialogos_U.h"
#include "nField_U.h"
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

// This file's names, apart from those of the other test files built with it.
namespace test_dbgrid {

namespace {

// CODIGO, NOME, VALOR; the last row is a total (no code).
std::unique_ptr<TnDataSet> Dados() {
  // The rows go in with codes 3, 1, 2, 4, and two of them share the name Ana, so any sort visibly
  // changes the order and a tie on NOME is settled by the second field. The values add up to 10 +
  // 5.25 + 7.25 + 1000 = 1022.50, the footer total the tests expect.
  auto ds = std::make_unique<TnDataSet>();
  ds->AddField(QStringLiteral("CODIGO"), TnTipoCampo::Integer)->SetDisplayLabel(QStringLiteral("Código"));
  ds->AddField(QStringLiteral("NOME"), TnTipoCampo::String, 20)->SetDisplayLabel(QStringLiteral("Nome"));
  ds->AddField(QStringLiteral("VALOR"), TnTipoCampo::FMTBCD, 15, 2)->SetDisplayLabel(QStringLiteral("Valor"));
  ds->Open();
  ds->AppendRow({3, QStringLiteral("Carla"), QStringLiteral("10.00")});
  ds->AppendRow({1, QStringLiteral("Bruno"), QStringLiteral("5.25")});
  ds->AppendRow({2, QStringLiteral("Ana"), QStringLiteral("7.25")});
  ds->AppendRow({4, QStringLiteral("Ana"), QStringLiteral("1000.00")});
  // Leaves the current record on the first appended row, code 3, before the grid is bound.
  ds->First();
  return ds;
}

class DBGrid : public ::testing::Test {
protected:
  void SetUp() override {
    FDados = Dados();
    FGrid = std::make_unique<TnDBGrid>();
    FGrid->resize(640, 320);
    FGrid->SetDataSet(FDados.get());
    FGrid->show();
    // Later clicks need a mapped window whose headers are laid out; a fatal failure here in SetUp
    // stops the test body from running.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(FGrid.get()));
  }

  // Clicks a column title like the user does.
  void ClicarTitulo(int coluna, Qt::KeyboardModifiers mod = {}) {
    // Frozen columns are shown by a second view, so a title left of FrozenCols must be clicked
    // there. The same column index works in both views because each view hides the other's columns
    // instead of removing them.
    QTableView *v = coluna < FGrid->FrozenCols() ? FGrid->ViewFixa() : FGrid->View();
    QHeaderView *h = v->horizontalHeader();
    // Clicks 5 pixels inside the section's left edge, halfway down the header, so the click lands
    // on the title rather than on the border between two sections.
    QTest::mouseClick(h->viewport(), Qt::LeftButton, mod,
                      QPoint(h->sectionViewportPosition(coluna) + 5, h->height() / 2));
  }
  void ClicarLinha(int linha, Qt::KeyboardModifiers mod = {}) {
    QTableView *v = FGrid->View();
    // Column FrozenCols is the first one the main view shows, since the frozen ones are hidden in
    // it.
    const int c = FGrid->FrozenCols();
    QTest::mouseClick(v->viewport(), Qt::LeftButton, mod,
                      v->visualRect(v->model()->index(linha, c)).center());
  }
  QStringList Coluna(const QString &campo) const {
    QStringList saida;
    // Reads the grid's displayed text, so the list follows the grid's current sort rather than the
    // order the rows were appended.
    for (int l = 0; l < FGrid->RowCount(); ++l)
      saida.append(FGrid->Texto(l, FGrid->ColunaDoCampo(campo)));
    return saida;
  }

  std::unique_ptr<TnDataSet> FDados;
  std::unique_ptr<TnDBGrid> FGrid;
};

TEST_F(DBGrid, TitleClickSortsCtrlAddsAFieldAndASecondClickReverses) {
  ASSERT_EQ(FGrid->ColunaCount(), 3);
  EXPECT_EQ(Coluna(QStringLiteral("NOME")),
            (QStringList{QStringLiteral("Carla"), QStringLiteral("Bruno"), QStringLiteral("Ana"), QStringLiteral("Ana")}));

  ClicarTitulo(FGrid->ColunaDoCampo(QStringLiteral("CODIGO")));
  EXPECT_EQ(FGrid->Ordem(), QStringLiteral("CODIGO"));
  EXPECT_EQ(Coluna(QStringLiteral("CODIGO")), (QStringList{"1", "2", "3", "4"}));

  // The same title again: descending.
  ClicarTitulo(FGrid->ColunaDoCampo(QStringLiteral("CODIGO")));
  EXPECT_TRUE(FGrid->Decrescente());
  EXPECT_EQ(Coluna(QStringLiteral("CODIGO")), (QStringList{"4", "3", "2", "1"}));

  // Another title starts a new ascending order; Ctrl adds a second field.
  ClicarTitulo(FGrid->ColunaDoCampo(QStringLiteral("NOME")));
  ClicarTitulo(FGrid->ColunaDoCampo(QStringLiteral("VALOR")), Qt::ControlModifier);
  EXPECT_EQ(FGrid->Ordem(), QStringLiteral("NOME;VALOR"));
  EXPECT_FALSE(FGrid->Decrescente());
  // NOME then VALOR gives Ana 7.25 (code 2), Ana 1000.00 (code 4), Bruno (code 1), Carla (code 3).
  // The order also reaches the dataset as its IndexFieldNames.
  EXPECT_EQ(Coluna(QStringLiteral("CODIGO")), (QStringList{"2", "4", "1", "3"}));
  EXPECT_EQ(FDados->IndexFieldNames(), QStringLiteral("NOME;VALOR"));

  // Without Ctrl the order is that field alone again.
  ClicarTitulo(FGrid->ColunaDoCampo(QStringLiteral("VALOR")));
  EXPECT_EQ(FGrid->Ordem(), QStringLiteral("VALOR"));
  // By VALOR alone: 5.25, 7.25, 10.00, 1000.00, which gives codes 1 to 4. A text sort would have
  // put 10.00 and 1000.00 first, so this shows the field is compared as a number.
  EXPECT_EQ(Coluna(QStringLiteral("CODIGO")), (QStringList{"1", "2", "3", "4"}));
}

TEST_F(DBGrid, SelectedRowsAreReportedInGridOrderAndAsDatasetPositions) {
  FGrid->SetSelecaoMultipla(true);
  ClicarTitulo(FGrid->ColunaDoCampo(QStringLiteral("CODIGO")));
  // Two clicks on the same title give the descending order 4, 3, 2, 1.
  ClicarTitulo(FGrid->ColunaDoCampo(QStringLiteral("CODIGO"))); // 4,3,2,1
  ClicarLinha(0);
  ClicarLinha(2, Qt::ControlModifier);
  // Selected rows are reported as grid rows in the grid's order. PosicoesSelecionadas reports them
  // as dataset positions instead, which differ from grid rows under this descending sort.
  EXPECT_EQ(FGrid->LinhasSelecionadas(), (QList<int>{0, 2}));
  // Reversed: grid row 0 is the last row seen.
  EXPECT_EQ(FGrid->PosicoesSelecionadas(), (QList<int>{3, 1}));
  EXPECT_EQ(FGrid->Texto(2, 0), QStringLiteral("2"));
  // Moving in the grid moves the dataset.
  EXPECT_EQ(FDados->FieldByName(QStringLiteral("CODIGO"))->AsInteger(), 2);

  // A single-selection grid keeps only the last row.
  FGrid->SetSelecaoMultipla(false);
  // With single selection, even a call that asks to add (second argument true) replaces the
  // selection, so only row 3 remains.
  FGrid->SelecionarLinha(1);
  FGrid->SelecionarLinha(3, true);
  EXPECT_EQ(FGrid->LinhasSelecionadas(), (QList<int>{3}));
}

TEST_F(DBGrid, FooterSumsBoldHookAlternateColourAndFrozenColumns) {
  // NOME is a text field, so its footer stays empty rather than failing. VALOR's sum, 1022.50, is
  // shown with dot thousands and a comma decimal.
  FGrid->SetCamposSoma({QStringLiteral("VALOR"), QStringLiteral("NOME")});
  EXPECT_EQ(FGrid->TextoRodape(QStringLiteral("VALOR")), QStringLiteral("1.022,50"));
  EXPECT_EQ(FGrid->TextoRodape(QStringLiteral("NOME")), QString()); // not a number
  // The footer follows the field's DisplayFormat: with three decimals, the same sum reads
  // 1.022,500.
  FDados->FieldByName(QStringLiteral("VALOR"))->SetDisplayFormat(QStringLiteral("#,##0.000"));
  EXPECT_EQ(FGrid->TextoRodape(QStringLiteral("VALOR")), QStringLiteral("1.022,500"));

  // A row with a null CODIGO. Atualizar rebuilds the grid so it sees the new row before the hook
  // and the colour are set.
  FDados->AppendRow({QVariant(), QStringLiteral("TOTAL"), QStringLiteral("1022.50")});
  FGrid->Atualizar();
  FGrid->OnDesenharCelula = [](const TnCelulaGrid &c, TnEstiloCelula &e) { e.Negrito = c.Nulo(QStringLiteral("CODIGO")); };
  FGrid->SetCorLinhaAlternada(QColor(0xDD, 0xDD, 0xDD));
  auto *m = FGrid->View()->model();
  for (int l = 0; l < FGrid->RowCount(); ++l) {
    // Only the TOTAL row, whose CODIGO is null, gets a bold font from the hook.
    const bool total = FGrid->Texto(l, 1) == QStringLiteral("TOTAL");
    EXPECT_EQ(m->index(l, 1).data(Qt::FontRole).value<QFont>().bold(), total) << l;
    // The alternate colour is given only to odd rows (1, 3); even rows carry no background of
    // their own.
    EXPECT_EQ(FGrid->EstiloCelula(l, 0).Fundo.isValid(), l % 2 == 1) << l;
  }

  // With two frozen columns, the fixed view shows columns 0 and 1 and hides column 2; the main
  // view does the reverse.
  FGrid->SetFrozenCols(2);
  EXPECT_TRUE(FGrid->ViewFixa()->isVisible());
  for (int c = 0; c < 3; ++c) {
    EXPECT_EQ(FGrid->ViewFixa()->isColumnHidden(c), c >= 2) << c;
    EXPECT_EQ(FGrid->View()->isColumnHidden(c), c < 2) << c;
  }
  // Both parts scroll together.
  FGrid->resize(640, 90);
  QCoreApplication::processEvents();
  FGrid->View()->verticalScrollBar()->setValue(FGrid->View()->verticalScrollBar()->maximum());
  EXPECT_EQ(FGrid->ViewFixa()->verticalScrollBar()->value(), FGrid->View()->verticalScrollBar()->value());
  // A frozen title sorts too.
  ClicarTitulo(1);
  EXPECT_EQ(FGrid->Ordem(), QStringLiteral("NOME"));
}

// Columns fit their content within the grid's width: wide enough, every text
// is whole and the text columns take the spare width; narrow, the long title
// wraps first and then the widest column gives way, while the code keeps
// its width.
TEST_F(DBGrid, ColumnsFitTheirContentWithinTheGridsWidth) {
  // A long name and a long VALOR title make the width fitting do work at both 900 and 420 pixels.
  const QString longo = QStringLiteral("Escritório de contabilidade com um nome bem comprido");
  FDados->AppendRow({5, longo, QStringLiteral("1.00")});
  FDados->FieldByName(QStringLiteral("VALOR"))->SetDisplayLabel(QStringLiteral("Valor dos honorários do mês"));
  FGrid->resize(900, 320);
  FGrid->Atualizar();
  QCoreApplication::processEvents();
  QTableView *v = FGrid->View();
  auto soma = [&] {
    int s = 0;
    for (int c = 0; c < FGrid->ColunaCount(); ++c)
      s += v->columnWidth(c);
    return s;
  };
  // The comparison is strict, so a text counts as whole only if it is narrower than its column.
  auto cabe = [&](int linha, int coluna) {
    return v->fontMetrics().horizontalAdvance(FGrid->Texto(linha, coluna)) < v->columnWidth(coluna);
  };
  // The column widths together fill the viewport, leaving at most 8 pixels and never overflowing
  // it.
  EXPECT_LE(soma(), v->viewport()->width());
  EXPECT_GE(soma(), v->viewport()->width() - 8);
  for (int l = 0; l < FGrid->RowCount(); ++l)
    for (int c = 0; c < FGrid->ColunaCount(); ++c)
      EXPECT_TRUE(cabe(l, c)) << l << " " << c;
  // The spare width went to the name, not to the numbers.
  EXPECT_GT(v->columnWidth(1), 2 * v->columnWidth(0));
  // The header height and the code column's width are kept to compare after the grid is narrowed.
  const int alturaTitulo = v->horizontalHeader()->height();
  const int codigo = v->columnWidth(0);

  // At 420 pixels the code and value columns keep their text whole. Row 4, the appended long name,
  // is cut; its whole text stays available as the tool tip, and the header grows because the VALOR
  // title wraps.
  FGrid->resize(420, 320);
  QCoreApplication::processEvents();
  EXPECT_LE(soma(), v->viewport()->width());
  EXPECT_EQ(v->columnWidth(0), codigo);
  EXPECT_TRUE(cabe(0, 2)); // the values stay whole
  EXPECT_FALSE(cabe(4, 1)); // the long name is cut (its tool tip has it whole)
  EXPECT_EQ(v->model()->index(4, 1).data(Qt::ToolTipRole).toString(), longo);
  EXPECT_GT(v->horizontalHeader()->height(), alturaTitulo); // the value's title wraps
}

TEST_F(DBGrid, DetailPanelOpensBelowItsRowWithHooks) {
  TnDataSet detalhe;
  detalhe.AddField(QStringLiteral("ITEM"), TnTipoCampo::String, 10);
  detalhe.Open();
  QList<int> exibidos, ocultos;
  // The second argument is the panel row's height, checked as 120 below.
  FGrid->SetDetalheHabilitado(true, 120);
  // Each time the panel opens, the hook empties the shared detail dataset, adds one item naming
  // the row and binds it to the panel's grid, so the panel shows only that row's items.
  FGrid->OnDetalheExibido = [&](TnDBGrid *, int linha, TnDBGrid *grid) {
    exibidos.append(linha);
    detalhe.EmptyDataSet();
    detalhe.AppendRow({QStringLiteral("item de %1").arg(linha)});
    grid->SetDataSet(&detalhe);
  };
  FGrid->OnDetalheOculto = [&](TnDBGrid *, int linha, TnDBGrid *) { ocultos.append(linha); };
  QCoreApplication::processEvents();

  // A click on the row header opens the panel.
  QHeaderView *vh = FGrid->View()->verticalHeader();
  QTest::mouseClick(vh->viewport(), Qt::LeftButton, {}, QPoint(vh->width() / 2, vh->sectionViewportPosition(1) + vh->sectionSize(1) / 2));
  ASSERT_EQ(FGrid->LinhaDetalhe(), 1);
  EXPECT_EQ(exibidos, (QList<int>{1}));
  // The panel is an extra model row (4 + 1 = 5) placed right below row 1, at model row 2. RowCount
  // and Texto still count data rows only, so data row 2 is still Ana.
  EXPECT_EQ(FGrid->View()->model()->rowCount(), 5);
  EXPECT_EQ(FGrid->View()->rowHeight(2), 120);
  ASSERT_NE(FGrid->GridDetalhe(), nullptr);
  EXPECT_TRUE(FGrid->GridDetalhe()->isVisible());
  EXPECT_EQ(FGrid->GridDetalhe()->Texto(0, 0), QStringLiteral("item de 1"));
  // Rows below the panel keep their data; the panel row is not a data row.
  EXPECT_EQ(FGrid->RowCount(), 4);
  EXPECT_EQ(FGrid->Texto(2, 1), QStringLiteral("Ana"));
  FGrid->SetSelecaoMultipla(true);
  FGrid->SelecionarLinha(1);
  FGrid->SelecionarLinha(2, true);
  // Selection also counts data rows, so rows 1 and 2 are the two rows around the panel.
  EXPECT_EQ(FGrid->LinhasSelecionadas(), (QList<int>{1, 2}));

  // Another row moves the panel; sorting closes it.
  FGrid->ExpandirDetalhe(3);
  EXPECT_EQ(ocultos, (QList<int>{1}));
  EXPECT_EQ(exibidos, (QList<int>{1, 3}));
  // Sorting closes the panel: LinhaDetalhe becomes -1, the hidden hook gets row 3 and the model is
  // back to 4 rows.
  FGrid->OrdenarPor(0);
  EXPECT_EQ(FGrid->LinhaDetalhe(), -1);
  EXPECT_EQ(ocultos, (QList<int>{1, 3}));
  EXPECT_FALSE(FGrid->GridDetalhe()->isVisible());
  EXPECT_EQ(FGrid->View()->model()->rowCount(), 4);
}

TEST(DBGridEdicao, EditableGridWritesTheClientDatasetAndKeepsRefusedValues) {
  TnClientDataSet cds;
  cds.SetLogChanges(false);
  cds.AddFieldDef(QStringLiteral("CODIGO"), TnTipoCampo::Integer);
  cds.AddFieldDef(QStringLiteral("VALOR"), TnTipoCampo::FMTBCD, 15, 2);
  cds.CreateDataSet();
  for (int i = 1; i <= 2; ++i) {
    cds.Append();
    cds.FieldByName(QStringLiteral("CODIGO"))->SetAsInteger(i);
    cds.FieldByName(QStringLiteral("VALOR"))->SetAsString(QStringLiteral("1.5"));
    cds.Post();
  }
  TnDBGrid grid;
  grid.SetDataSet(&cds);
  auto *m = grid.View()->model();
  // The grid starts read-only, so no cell is editable until SetReadOnly(false).
  EXPECT_FALSE(m->flags(m->index(0, 1)).testFlag(Qt::ItemIsEditable));
  grid.SetReadOnly(false);
  ASSERT_TRUE(m->flags(m->index(1, 1)).testFlag(Qt::ItemIsEditable));

  // The typed value uses a comma as the decimal sign and is stored as 2.75. The write is posted,
  // so the dataset is back in dsBrowse.
  EXPECT_TRUE(m->setData(m->index(1, 1), QStringLiteral("2,75")));
  cds.SetRecNo(1);
  EXPECT_EQ(cds.FieldByName(QStringLiteral("VALOR"))->AsString(), QStringLiteral("2.75"));
  EXPECT_EQ(cds.State(), dsBrowse);

  // The script collects the text of each message the grid shows, so the refusal can be counted.
  TnRespostasRoteiro roteiro;
  QStringList mensagens;
  roteiro.AoMensagem = [&](const TnPerguntaDialogo &p) { mensagens.append(p.Texto); };
  // A value that is not a number is refused: setData returns false, exactly one message appears,
  // no edit stays open and the row keeps 1.50.
  EXPECT_FALSE(m->setData(m->index(0, 1), QStringLiteral("abc")));
  EXPECT_EQ(mensagens.size(), 1);
  EXPECT_EQ(cds.State(), dsBrowse);
  cds.SetRecNo(0);
  EXPECT_EQ(cds.FieldByName(QStringLiteral("VALOR"))->AsString(), QStringLiteral("1.50"));
  // A read-only field stays read-only in an editable grid.
  cds.FieldByName(QStringLiteral("CODIGO"))->SetReadOnly(true);
  EXPECT_FALSE(m->flags(m->index(0, 0)).testFlag(Qt::ItemIsEditable));
}

} // namespace

// ---------------------------------------------------------------- title hooks

TEST_F(DBGrid, CliqueTituloSubstituiOuDesligaAOrdenacao) {
  QList<std::pair<int, bool>> cliques;
  // With the hook set, each title click goes to the hook with its column and whether Ctrl was
  // held, and the grid's own sorting is not done.
  FGrid->OnCliqueTitulo = [&cliques](TnDBGrid *, int coluna, Qt::KeyboardModifiers mod) {
    cliques.append({coluna, mod.testFlag(Qt::ControlModifier)});
  };
  ClicarTitulo(1);
  ClicarTitulo(0, Qt::ControlModifier);
  EXPECT_EQ(cliques, (QList<std::pair<int, bool>>{{1, false}, {0, true}}));
  EXPECT_TRUE(FDados->IndexFieldNames().isEmpty()) << "the hook replaces the grid's own sorting";
  FGrid->SetOrdenarPorTitulo(false);
  // With sorting by title switched off, a click no longer reaches the hook either, so the count
  // stays at 2.
  ClicarTitulo(1);
  EXPECT_EQ(cliques.size(), 2);
  FGrid->OnCliqueTitulo = nullptr;
  ClicarTitulo(1);
  EXPECT_TRUE(FDados->IndexFieldNames().isEmpty()) << "switched off, a click sorts nothing";
  FGrid->SetOrdenarPorTitulo(true);
  // Once switched back on, with no hook set, clicking column 1 sorts by NOME.
  ClicarTitulo(1);
  EXPECT_EQ(FDados->IndexFieldNames(), QStringLiteral("NOME"));
}

TEST_F(DBGrid, CorDeUmTitulo) {
  // A title with no colour of its own reports the palette's button colour, and its header data has
  // no background, so it keeps the default look.
  const QColor face = FGrid->palette().color(QPalette::Button);
  FGrid->SetCorTitulo(1, Qt::yellow);
  EXPECT_EQ(FGrid->CorTitulo(1), QColor(Qt::yellow));
  EXPECT_EQ(FGrid->CorTitulo(0), face);
  EXPECT_EQ(FGrid->View()->model()->headerData(1, Qt::Horizontal, Qt::BackgroundRole).value<QColor>(),
            QColor(Qt::yellow));
  EXPECT_FALSE(FGrid->View()->model()->headerData(0, Qt::Horizontal, Qt::BackgroundRole).isValid());
  // Kept by its field when the columns are built again.
  FGrid->Atualizar();
  EXPECT_EQ(FGrid->CorTitulo(1), QColor(Qt::yellow));
  // An invalid colour clears the title's own colour and it reports the button colour again.
  FGrid->SetCorTitulo(1, QColor());
  EXPECT_EQ(FGrid->CorTitulo(1), face);
}

TEST_F(DBGrid, NegritoDeUmTitulo) {
  auto *m = FGrid->View()->model();
  FGrid->SetNegritoTitulo(1, true);
  EXPECT_TRUE(FGrid->NegritoTitulo(1));
  EXPECT_TRUE(m->headerData(1, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());
  EXPECT_FALSE(FGrid->NegritoTitulo(0));
  EXPECT_FALSE(m->headerData(0, Qt::Horizontal, Qt::FontRole).isValid());
  // Kept by its field when the columns are built again.
  FGrid->Atualizar();
  EXPECT_TRUE(FGrid->NegritoTitulo(1));
  FGrid->SetNegritoTitulo(1, false);
  // Turning bold off removes the header font entirely rather than setting a font that is not bold.
  EXPECT_FALSE(m->headerData(1, Qt::Horizontal, Qt::FontRole).isValid());
}

TEST_F(DBGrid, DuploCliqueNumaLinhaDeDadosChamaOGancho) {
  QList<int> linhas;
  FGrid->OnDblClickLinha = [&linhas](TnDBGrid *, int linha) { linhas.append(linha); };
  QTableView *v = FGrid->View();
  auto duploClique = [&](int linha) {
    // Clicks once at the centre of the row's first cell, then double-clicks at the same spot.
    const QPoint p = v->visualRect(v->model()->index(linha, 0)).center();
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, p);
  };
  duploClique(2);
  EXPECT_EQ(linhas, QList<int>{2});
  // A group row opens or closes; the hook is not called for it.
  FGrid->SetPermiteAgrupar(true);
  // Grouping by NOME puts a group row at row 0; a double click on it closes the group and does not
  // call the row hook.
  FGrid->SetAgrupamento({QStringLiteral("NOME")});
  ASSERT_TRUE(FGrid->EhLinhaGrupo(0));
  duploClique(0);
  EXPECT_FALSE(FGrid->GrupoExpandido(0));
  EXPECT_EQ(linhas, QList<int>{2});
}

TEST_F(DBGrid, TeclaTratadaPeloGanchoNaoChegaAoGrid) {
  QList<int> teclas;
  // The hook gets the key by reference; setting it to 0 keeps the grid from acting on it.
  FGrid->OnKeyDown = [&teclas](TnDBGrid *, int &key, Qt::KeyboardModifiers mod) {
    teclas.append(key);
    if (key == Qt::Key_Down && mod.testFlag(Qt::ControlModifier))
      key = 0;
  };
  QTableView *v = FGrid->View();
  FGrid->SetLinhaAtual(0);
  QTest::keyClick(v, Qt::Key_Down);
  EXPECT_EQ(FGrid->LinhaAtual(), 1) << "left alone: the grid moves";
  // Ctrl+Down is swallowed by the hook, so the current row stays 1, yet both Down presses reached
  // the hook.
  QTest::keyClick(v, Qt::Key_Down, Qt::ControlModifier);
  EXPECT_EQ(FGrid->LinhaAtual(), 1) << "handled: the grid does not move";
  EXPECT_EQ(teclas.count(Qt::Key_Down), 2) << "every key reaches the hook";
}

} // namespace test_dbgrid
