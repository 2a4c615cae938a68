// What office staff read in the task registers: the grids show the name
// beside a code and the months of a task as their captions, with columns
// sized to their content; the reports of the task chart, the tasks per
// establishment and the movements have readable titles, group and total as
// their names say and print names beside codes. On SQLite and PostgreSQL.
//
// With KIV_CAPTURAS set to a folder, the task register and a report page are
// saved there as images.
#include "nConexaoBD_U.h"
#include "nDMConexao_U.h"
#include "nDMClientDataSet_U.h"
#include "nDataSet_U.h"
#include "nFrmVisDataSet_U.h"
#include "nModeloDataSet_U.h"
#include "nModulo_U.h"
#include "nRelatorio_U.h"
#include "nTesteBanco.h"
#include "nTesteEscritorio.h"
#include "nTesteDM.h"

#include <QAction>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

// This file's names, apart from those of the other test files built with it.
namespace test_listas_relatorios {

namespace {

// Empty when KIV_CAPTURAS is unset, and every caller treats empty as "save no images".
QString Capturas() { return qEnvironmentVariable("KIV_CAPTURAS"); }

class ListasRelatorios : public TnTesteEscritorio {
protected:
  ListasRelatorios() : TnTesteEscritorio(1, QStringLiteral("Administrador"), std::nullopt) {}

  // Seeds two users, two companies, three establishments (company 1 has 1 and 2, company 2 has 1),
  // three tasks, four task-per-establishment rows and five movements; the expected grid cells and
  // report lines below all follow from these rows.
  void SetUp() override {
    TnTesteEscritorio::SetUp();
    // Stops when the base setup skipped or failed fatally, so no insert runs against a connection
    // that is not ready.
    if (IsSkipped() || HasFatalFailure())
      return;
    TnConexaoBD &con = Con();
    con.Executar(QStringLiteral("insert into USUARIO (CODIGOUSUARIO, NOMEUSUARIO) values (4, 'Ana Souza')"));
    con.Executar(QStringLiteral("insert into USUARIO (CODIGOUSUARIO, NOMEUSUARIO) values (5, 'Bruno Lima')"));
    Empresa(1, QStringLiteral("Padaria Pão Quente"));
    Empresa(2, QStringLiteral("Oficina Roda Viva"));
    Estab(1, 1, QStringLiteral("Matriz"));
    Estab(1, 2, QStringLiteral("Loja Centro"));
    Estab(2, 1, QStringLiteral("Matriz"));
    // The values lists bind by position, so each QVariantList below must keep the order of the
    // placeholders in this statement.
    const QString tarefa = QStringLiteral(
        "insert into TAREFA (CODIGOTAREFA, TIPOTAREFA, CLASSIFTAREFA, DESCRTAREFA, DESCRTAREFARESUM, PERIODOTAREFA, "
        "PERIODOTAREFAMES, PERIODOTAREFADIA, VCTOSABDOMFER, CODIGOUSUARIORESP) values (:c, :t, :cl, :d, :r, :p, :m, "
        ":dia, :v, :u)");
    // Task 1 is the title row: type 1, no months and no responsible user, which is why row 0 of
    // the grid shows an empty responsible cell.
    con.Executar(tarefa, QVariantList{1, 1, QStringLiteral("1"), QStringLiteral("OBRIGAÇÕES FISCAIS"),
                                      QStringLiteral("FISCAL"), 0, QVariant(), 0, 0, QVariant()});
    // Task 2 runs all twelve months on day 20 with user 4 responsible; its months list becomes
    // "Jan, Fev, … Dez" in the grid and the report.
    con.Executar(tarefa, QVariantList{2, 2, QStringLiteral("1.01"), QStringLiteral("APURAÇÃO MENSAL DE IMPOSTOS FEDERAIS"),
                                      QStringLiteral("APURAÇÃO MENSAL"), 4, QStringLiteral("1;2;3;4;5;6;7;8;9;10;11;12"),
                                      20, 1, 4});
    // Task 3 has months "1;2", shown as "Jan, Fev", and a description long enough to be cut in a
    // 1280-pixel grid, which the tool tip check relies on.
    con.Executar(tarefa, QVariantList{3, 2, QStringLiteral("1.02"),
                                      QStringLiteral("ENTREGA DA DECLARAÇÃO ANUAL DE AJUSTE DO IMPOSTO DE RENDA"),
                                      QStringLiteral("DECLARAÇÃO ANUAL"), 4, QStringLiteral("1;2"), 30, 2, 5});
    // PREVISAOHORA is in minutes as the report shows it: 90 becomes "1:30", 30 "0:30", 60 "1:00",
    // 120 "2:00".
    const QString estab = QStringLiteral("insert into TAREFAESTAB (CODIGOEMPRESA, CODIGOESTAB, CODIGOTAREFA, "
                                         "CODIGOUSUARIORESP, PERIODOTAREFADIA, PREVISAOHORA) values (:e, :f, :t, :u, "
                                         ":d, :h)");
    con.Executar(estab, QVariantList{1, 1, 2, 4, 20, 90});
    con.Executar(estab, QVariantList{1, 2, 2, 4, 20, 30});
    // With PERIODOTAREFADIA null, the report lines for company 2 carry no day column, unlike the
    // "\t20" of company 1.
    con.Executar(estab, QVariantList{2, 1, 2, 5, QVariant(), 60});
    con.Executar(estab, QVariantList{2, 1, 3, 5, QVariant(), 120});
    const QString movim = QStringLiteral(
        "insert into TAREFAMOVIM (CODIGOEMPRESA, CODIGOESTAB, CODIGOTAREFA, DATATAREFA, SITUACTAREFA, OBSERVMOVIM, "
        "CODIGOUSUARIORESP, DATAMOVIM, CODIGOUSUARIO, ORIGEMDADO) values (:e, :f, :t, :d, :s, :o, :u, :dm, 1, 1)");
    // Situation "1" counts as concluded ("Sim") and "0" as pending ("Não"): task 2 gets 4
    // movements, 2 concluded and 2 pending; task 3 gets 1 pending; the grand total is 5, 2, 3.
    struct {
      int Empresa, Estab, Tarefa;
      QDate Data;
      const char *Situacao;
      int Usuario;
    } const movimentos[] = {
        {1, 1, 2, QDate(2025, 3, 20), "1", 4}, {1, 2, 2, QDate(2025, 3, 20), "0", 4},
        {2, 1, 2, QDate(2025, 3, 20), "1", 5}, {2, 1, 3, QDate(2025, 3, 31), "0", 5},
        {1, 1, 2, QDate(2025, 4, 22), "0", 4},
    };
    // Every movement shares the observation "gerado" and the movement date 1 March 2025, so only
    // company, establishment, task, date, situation and user tell them apart.
    for (const auto &m : movimentos)
      con.Executar(movim, QVariantList{m.Empresa, m.Estab, m.Tarefa, m.Data, QString::fromLatin1(m.Situacao),
                                       QStringLiteral("gerado"), m.Usuario, QDate(2025, 3, 1)});
  }

  // The report's pages as the engine lays them out, after writing its PDF
  // (into the captures folder when there is one).
  QStringList Paginas(const QString &classe, const QString &relatorio) {
    // The data module may fail to be created; the empty list returned then makes the caller's size
    // check fail instead of crashing.
    TnDMTeste<> dm(classe);
    EXPECT_TRUE(dm.DM);
    if (!dm.DM)
      return {};
    dm.DS()->Open();
    // The PDF goes to the temporary folder unless captures are on and the run is SQLite, so a
    // PostgreSQL run never overwrites the captured files; FPdf keeps the path for the pdftotext
    // check that follows.
    FPdf = (Capturas().isEmpty() || GetParam() != SQLite ? FDir.path() : Capturas()) + u'/' + relatorio +
           QStringLiteral(".pdf");
    EXPECT_GE(nGerarRelatorioPdf(relatorio, nDataSetsDe(dm.DM.data()), {}, FPdf), 1);
    // The page texts come from a separate report object built from the same definition and data
    // sets that fed the PDF.
    TnRelatorio rel(nDefinicaoRelatorio(relatorio), nDataSetsDe(dm.DM.data()), {});
    return rel.TextosPaginas();
  }

  // Holds the PDFs of runs without captures; a QTemporaryDir removes itself with the fixture.
  QTemporaryDir FDir;
  QString FPdf; // the last report written
};

// The text of a grid's cell and whether it fits its column uncut.
QString Celula(TnFrmVisDataSet *form, int linha, const char *campo, int papel = Qt::DisplayRole) {
  // A negative column index means the field has no column; the marker text makes a failed
  // expectation name that instead of comparing an empty string.
  const int c = form->Modelo()->ColunaDoCampo(QString::fromLatin1(campo));
  return c < 0 ? QStringLiteral("<sem coluna>") : form->Modelo()->index(linha, c).data(papel).toString();
}

// Every column inside the viewport; with `inteiras`, every text of the rows
// uncut in its column too.
void ConferirColunas(TnFrmVisDataSet *form, bool inteiras) {
  // Sums the widths of all columns; the check on each text adds 4 pixels of margin to its advance
  // before comparing with its column width.
  QTableView *grid = form->Grid();
  const QAbstractItemModel *m = grid->model();
  int soma = 0;
  for (int c = 0; c < m->columnCount(); ++c) {
    soma += grid->columnWidth(c);
    for (int l = 0; inteiras && l < m->rowCount(); ++l) {
      const QString t = m->index(l, c).data().toString();
      EXPECT_LE(grid->fontMetrics().horizontalAdvance(t) + 4, grid->columnWidth(c)) << t.toStdString();
    }
  }
  // With the next check, the columns must fit within the viewport yet leave at most 40 pixels
  // unused; at 1280 pixels wide the sum must lie between width − 40 and width.
  EXPECT_LE(soma, grid->viewport()->width());
  // The columns fill the grid: no wide empty band on the right.
  EXPECT_GE(soma, grid->viewport()->width() - 40);
}

// Sizes the form to 1280×720 and waits until it is exposed, so column widths are laid out against
// a real viewport before any check reads them.
TnPtrForm<TnFrmVisDataSet> Abrir(const QString &classe) {
  TnPtrForm<TnFrmVisDataSet> form = nAbrirFormTeste<TnFrmVisDataSet>(classe);
  if (form) {
    form->resize(1280, 720);
    form->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  }
  return form;
}

TEST_P(ListasRelatorios, GradesMostramNomesAoLadoDosCodigosEOsMeses) {
  TnPtrForm<TnFrmVisDataSet> tarefas = Abrir(QStringLiteral("TnKivDMTarefa"));
  ASSERT_TRUE(tarefas);
  // Three rows: the title task 1, then tasks 2 and 3.
  ASSERT_EQ(tarefas->Grid()->model()->rowCount(), 3);
  // Rows in code order: the title, then tasks 2 and 3.
  EXPECT_EQ(Celula(tarefas.get(), 1, "CODIGOUSUARIORESP"), QStringLiteral("4 - Ana Souza"));
  // The edit role keeps the bare code while the display role adds the name, so editing still works
  // on the code.
  EXPECT_EQ(Celula(tarefas.get(), 1, "CODIGOUSUARIORESP", Qt::EditRole), QStringLiteral("4"));
  EXPECT_EQ(Celula(tarefas.get(), 2, "CODIGOUSUARIORESP"), QStringLiteral("5 - Bruno Lima"));
  EXPECT_EQ(Celula(tarefas.get(), 0, "CODIGOUSUARIORESP"), QString());
  EXPECT_EQ(Celula(tarefas.get(), 1, "PERIODOTAREFAMES"),
            QStringLiteral("Jan, Fev, Mar, Abr, Mai, Jun, Jul, Ago, Set, Out, Nov, Dez"));
  EXPECT_EQ(Celula(tarefas.get(), 2, "PERIODOTAREFAMES"), QStringLiteral("Jan, Fev"));
  // A cut text is whole in its tool tip.
  EXPECT_EQ(Celula(tarefas.get(), 2, "DESCRTAREFA", Qt::ToolTipRole),
            QStringLiteral("ENTREGA DA DECLARAÇÃO ANUAL DE AJUSTE DO IMPOSTO DE RENDA"));
  // Only the fit to the viewport is checked here: at this width the long description is expected
  // to be cut.
  ConferirColunas(tarefas.get(), false);
  // Captures are taken on SQLite alone, so each image name is written once per run.
  if (!Capturas().isEmpty() && GetParam() == SQLite)
    tarefas->grab().save(Capturas() + QStringLiteral("/cadastro-tarefas.png"));

  // Establishment keys: the company's code and the row's own.
  TnPtrForm<TnFrmVisDataSet> estab = Abrir(QStringLiteral("TnKivDMTarefaEstab"));
  ASSERT_TRUE(estab);
  ASSERT_EQ(estab->Grid()->model()->rowCount(), 4);
  struct Caso {
    int Linha;
    const char *Campo;
    QString Texto;
  };
  const Caso casos[] = {
      {0, "CODIGOEMPRESA", QStringLiteral("1 - Padaria Pão Quente")},
      {1, "CODIGOESTAB", QStringLiteral("2 - Loja Centro")},
      {2, "CODIGOEMPRESA", QStringLiteral("2 - Oficina Roda Viva")},
      {2, "CODIGOESTAB", QStringLiteral("1 - Matriz")},
      {3, "CODIGOTAREFA", QStringLiteral("3 - 1.02 ENTREGA DA DECLARAÇÃO ANUAL DE AJUSTE DO IMPOSTO DE RENDA")},
      {3, "CODIGOUSUARIORESP", QStringLiteral("5 - Bruno Lima")},
      {0, "PREVISAOHORA", QStringLiteral("1:30")},
  };
  // Streaming the field and row names which case failed.
  for (const Caso &c : casos)
    EXPECT_EQ(Celula(estab.get(), c.Linha, c.Campo), c.Texto) << c.Campo << " " << c.Linha;
  // Narrow, the columns share the width; wide enough, every text is whole.
  ConferirColunas(estab.get(), false);
  // At 1700 pixels there is room for every text whole, so the stricter check applies.
  estab->resize(1700, 720);
  ConferirColunas(estab.get(), true);
  if (!Capturas().isEmpty() && GetParam() == SQLite)
    estab->grab().save(Capturas() + QStringLiteral("/cadastro-tarefas-filial.png"));

  // A user added after the names were read is found when a row names it; a
  // renamed one shows its new name after the register is refreshed.
  Con().Executar(QStringLiteral("insert into USUARIO (CODIGOUSUARIO, NOMEUSUARIO) values (6, 'Carla Dias')"));
  // Responsible user 6 was inserted after the grid read its names; the edit, post and Sincronizar
  // must run before the cell is read, to show that an unknown code is looked up on demand.
  TnClientDataSet *ds = estab->DataSet();
  ds->SetRecNo(3);
  ds->Edit();
  ds->FieldByName(QStringLiteral("CODIGOUSUARIORESP"))->SetValue(6);
  ds->Post();
  estab->Sincronizar();
  EXPECT_EQ(Celula(estab.get(), 3, "CODIGOUSUARIORESP"), QStringLiteral("6 - Carla Dias"));
  // The rename is not seen until Atualizar: the grid keeps the names it already read, so the cell
  // still shows "Ana Souza" in between.
  Con().Executar(QStringLiteral("update USUARIO set NOMEUSUARIO = 'Ana Maria Souza' where CODIGOUSUARIO = 4"));
  EXPECT_EQ(Celula(estab.get(), 0, "CODIGOUSUARIORESP"), QStringLiteral("4 - Ana Souza"));
  estab->Atualizar();
  EXPECT_EQ(Celula(estab.get(), 0, "CODIGOUSUARIORESP"), QStringLiteral("4 - Ana Maria Souza"));
}

TEST_P(ListasRelatorios, RelatoriosComTituloLegivelENomes) {
  // Every report of the task registers has a title of its own, in words.
  QStringList titulos;
  // Titles are gathered across four data modules; each must avoid the internal "nKiv" prefix and
  // differ from every other, and thirteen reports are expected in all.
  for (const char *classe : {"TnKivDMTarefa", "TnKivDMTarefaEstab", "TnKivDMTarefaMovim", "TnKivDMCfgEstabKiv"}) {
    TnDMTeste<> dm(QString::fromLatin1(classe));
    ASSERT_TRUE(dm.DM) << classe;
    for (const QString &nome : dm.DS()->Relatorios) {
      const QString titulo = nDefinicaoRelatorio(nome).Titulo;
      EXPECT_FALSE(titulo.contains(QStringLiteral("nKiv"))) << nome.toStdString();
      EXPECT_FALSE(titulos.contains(titulo)) << titulo.toStdString();
      titulos << titulo;
    }
  }
  EXPECT_EQ(titulos.size(), 13);
  // The register's menu lists them by title.
  TnPtrForm<TnFrmVisDataSet> form = Abrir(QStringLiteral("TnKivDMTarefa"));
  ASSERT_TRUE(form);
  // The menu action's object name is the report name, while its visible text is the title.
  QAction *item = form->findChild<QAction *>(QStringLiteral("nKivRRTarefa"));
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->text(), QStringLiteral("Plano de Tarefas"));

  // The task chart: title, whole descriptions, months and names.
  const QStringList plano = Paginas(QStringLiteral("TnKivDMTarefa"), QStringLiteral("nKivRRTarefa"));
  ASSERT_EQ(plano.size(), 1);
  const QString texto = plano[0];
  EXPECT_TRUE(texto.startsWith(QStringLiteral("Plano de Tarefas\n")));
  for (const QString &t : {QStringLiteral("APURAÇÃO MENSAL DE IMPOSTOS FEDERAIS"),
                           QStringLiteral("ENTREGA DA DECLARAÇÃO ANUAL DE AJUSTE DO IMPOSTO DE RENDA"),
                           QStringLiteral("Jan, Fev, Mar, Abr, Mai, Jun, Jul, Ago, Set, Out, Nov, Dez"),
                           QStringLiteral("4 - Ana Souza"), QStringLiteral("5 - Bruno Lima"),
                           QStringLiteral("Sáb./Dom./Feriado"), QStringLiteral("Não Deslocar")})
    EXPECT_TRUE(texto.contains(t)) << t.toStdString() << "\n" << texto.toStdString();
  // No ellipsis anywhere in the page means no description or name was cut to fit.
  EXPECT_FALSE(texto.contains(QStringLiteral("…"))) << texto.toStdString();

  // The PDF's own text, when the tool that reads it is installed.
  const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
  if (!pdftotext.isEmpty()) {
    QProcess p;
    // The "-" argument makes pdftotext write the text to standard output; the wait allows 30
    // seconds.
    p.start(pdftotext, {FPdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString pdf = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(pdf.contains(QStringLiteral("Plano de Tarefas"))) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains(QStringLiteral("4 - Ana Souza"))) << pdf.toStdString();
  }
  if (!Capturas().isEmpty() && GetParam() == SQLite) {
    TnDMTeste<> dm(QStringLiteral("TnKivDMTarefa"));
    dm.DS()->Open();
    TnRelatorio(nDefinicaoRelatorio(QStringLiteral("nKivRRTarefa")), nDataSetsDe(dm.DM.data()), {})
        .Imagem(0, 110)
        .save(Capturas() + QStringLiteral("/relatorio-plano-tarefas.png"));
  }
}

TEST_P(ListasRelatorios, RelatoriosDeMovimentoAgrupamECompoemComoONome) {
  const QString movim = QStringLiteral("TnKivDMTarefaMovim");
  const QString apuracao = QStringLiteral("2 - 1.01 APURAÇÃO MENSAL DE IMPOSTOS FEDERAIS");
  const QString declaracao = QStringLiteral("3 - 1.02 ENTREGA DA DECLARAÇÃO ANUAL DE AJUSTE DO IMPOSTO DE RENDA");
  // Lines of the first page without the footer.
  auto linhas = [&](const QString &relatorio) {
    const QStringList p = Paginas(movim, relatorio);
    QStringList l = p.value(0).split(u'\n');
    if (!l.isEmpty())
      l.removeLast();
    return l;
  };

  EXPECT_EQ(linhas(QStringLiteral("nKivRRTarefaMovimResumo")),
            (QStringList{QStringLiteral("Movimento de Tarefas - Resumo por Tarefa"),
                         QStringLiteral("Tarefa\tMovimentos\tConcluídas\tPendentes"), apuracao + QStringLiteral("\t4\t2\t2"),
                         declaracao + QStringLiteral("\t1\t0\t1"), QStringLiteral("Total geral\t5\t2\t3")}));

  // User 4 has task 2 on 20/03 (concluded) and at two establishments pending, giving 3, 1, 2; user
  // 5 has task 2 concluded (1, 1, 0) and task 3 pending (1, 0, 1), totalling 2, 1, 1.
  EXPECT_EQ(linhas(QStringLiteral("nKivRRTarefaMovimResumoporUsuario")),
            (QStringList{QStringLiteral("Movimento de Tarefas - Resumo por Usuário Responsável"),
                         QStringLiteral("Tarefa\tMovimentos\tConcluídas\tPendentes"),
                         QStringLiteral("Usuário Responsável: 4 - Ana Souza"), apuracao + QStringLiteral("\t3\t1\t2"),
                         QStringLiteral("Total 4 - Ana Souza\t3\t1\t2"),
                         QStringLiteral("Usuário Responsável: 5 - Bruno Lima"), apuracao + QStringLiteral("\t1\t1\t0"),
                         declaracao + QStringLiteral("\t1\t0\t1"), QStringLiteral("Total 5 - Bruno Lima\t2\t1\t1"),
                         QStringLiteral("Total geral\t5\t2\t3")}));

  // Analytic by company: one line per movement under its establishment, by
  // date.
  const QStringList porEmpresa = linhas(QStringLiteral("nKivRRTarefaMovimAnalporEmp"));
  // At least six lines so that index 0 and the four lines from index 2 exist before they are read.
  ASSERT_GE(porEmpresa.size(), 6);
  EXPECT_EQ(porEmpresa[0], QStringLiteral("Movimento de Tarefas - Analítico por Empresa"));
  // Company 1, establishment 1 holds two movements: 20/03 concluded and 22/04 pending, so its
  // total line reads 2, 1, 1.
  EXPECT_EQ(porEmpresa.mid(2, 4),
            (QStringList{QStringLiteral("Empresa: 1 - Padaria Pão Quente / Filial: 1 - Matriz"),
                         QStringLiteral("20/03/2025\t") + apuracao + QStringLiteral("\t4 - Ana Souza\tSim\tgerado"),
                         QStringLiteral("22/04/2025\t") + apuracao + QStringLiteral("\t4 - Ana Souza\tNão\tgerado"),
                         QStringLiteral("Total 1 - Padaria Pão Quente / 1 - Matriz\t2\t1\t1")}));
  EXPECT_EQ(porEmpresa.last(), QStringLiteral("Total geral\t5\t2\t3"));

  // Analytic by task: the task heads the group.
  const QStringList porTarefa = linhas(QStringLiteral("nKivRRTarefaMovimAnalporTrf"));
  ASSERT_GE(porTarefa.size(), 4);
  // Index 2 is the first group head, after the title and the column header line.
  EXPECT_EQ(porTarefa[2], QStringLiteral("Código Tarefa: ") + apuracao);
  EXPECT_TRUE(porTarefa.contains(QStringLiteral("Total ") + apuracao + QStringLiteral("\t4\t2\t2")));

  // Every movement report lays out its own pages.
  QStringList vistos;
  // Eight reports; each body without its title must differ from every other, so no two reports
  // print the same lines.
  for (const char *nome : {"nKivRRTarefaMovimResumo", "nKivRRTarefaMovimAnalporTrf", "nKivRRTarefaMovimAnalporEmp",
                           "nKivRRTarefaMovimResumoporUsuario", "nKivRRTarefaMovimAnalporEmpUsuario",
                           "nKivRRTarefaMovimAnalporTrfUsuario", "nKivRRDemonstrativoTrfDiversa",
                           "nKivRRDemonstrativoEmpresaPorTrf"}) {
    QStringList l = linhas(QString::fromLatin1(nome));
    ASSERT_GE(l.size(), 2) << nome;
    l.removeFirst(); // the title
    const QString corpo = l.join(u'\n');
    EXPECT_FALSE(vistos.contains(corpo)) << nome;
    vistos << corpo;
  }
  if (!Capturas().isEmpty() && GetParam() == SQLite) {
    TnDMTeste<> dm(movim);
    dm.DS()->Open();
    TnRelatorio(nDefinicaoRelatorio(QStringLiteral("nKivRRTarefaMovimAnalporEmp")), nDataSetsDe(dm.DM.data()), {})
        .Imagem(0, 110)
        .save(Capturas() + QStringLiteral("/relatorio-movimento-por-empresa.png"));
  }
}

TEST_P(ListasRelatorios, RelatoriosDasTarefasPorFilialSomamAPrevisao) {
  // The minute totals: 90 for company 1 establishment 1, 30 for establishment 2, and 60 + 120 =
  // 180 ("3:00") for company 2, giving 300 minutes ("5:00") over four tasks.
  const QStringList p = Paginas(QStringLiteral("TnKivDMTarefaEstab"), QStringLiteral("nKivRREstabTarefa"));
  ASSERT_EQ(p.size(), 1);
  QStringList l = p[0].split(u'\n');
  l.removeLast();
  EXPECT_EQ(l, (QStringList{
                   QStringLiteral("Tarefas por Filial"),
                   QStringLiteral("Tarefa\tResponsável\tDia\tPrevisão (h:mm)\tTarefas"),
                   QStringLiteral("Empresa: 1 - Padaria Pão Quente / Filial: 1 - Matriz"),
                   QStringLiteral("2 - 1.01 APURAÇÃO MENSAL DE IMPOSTOS FEDERAIS\t4 - Ana Souza\t20\t1:30"),
                   QStringLiteral("Total 1 - Padaria Pão Quente / 1 - Matriz\t1:30\t1"),
                   QStringLiteral("Empresa: 1 - Padaria Pão Quente / Filial: 2 - Loja Centro"),
                   QStringLiteral("2 - 1.01 APURAÇÃO MENSAL DE IMPOSTOS FEDERAIS\t4 - Ana Souza\t20\t0:30"),
                   QStringLiteral("Total 1 - Padaria Pão Quente / 2 - Loja Centro\t0:30\t1"),
                   QStringLiteral("Empresa: 2 - Oficina Roda Viva / Filial: 1 - Matriz"),
                   QStringLiteral("2 - 1.01 APURAÇÃO MENSAL DE IMPOSTOS FEDERAIS\t5 - Bruno Lima\t1:00"),
                   QStringLiteral("3 - 1.02 ENTREGA DA DECLARAÇÃO ANUAL DE AJUSTE DO IMPOSTO DE RENDA\t5 - Bruno "
                                  "Lima\t2:00"),
                   QStringLiteral("Total 2 - Oficina Roda Viva / 1 - Matriz\t3:00\t2"),
                   QStringLiteral("Total geral\t5:00\t4"),
               }));
  const QStringList porUsuario =
      Paginas(QStringLiteral("TnKivDMTarefaEstab"), QStringLiteral("nKivRREmpresaTarefaporUsuario"));
  ASSERT_EQ(porUsuario.size(), 1);
  // The trailing newline makes each check match a whole line rather than a prefix of a longer one.
  EXPECT_TRUE(porUsuario[0].contains(QStringLiteral("Usuário Responsável: 5 - Bruno Lima\n")));
  EXPECT_TRUE(porUsuario[0].contains(QStringLiteral("Total 5 - Bruno Lima\t3:00\t2\n")));
}

} // namespace

// Runs every test of the fixture once per database, which GetParam reports.
KIV_TESTE_BANCOS(ListasRelatorios);

} // namespace test_listas_relatorios
