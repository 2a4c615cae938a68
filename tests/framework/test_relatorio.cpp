// Report output: layout of a register's rows (title, parameters, groups,
// totals, pages), the PDF file, the pages per client company of the
// after-print event, the preview and the report data model's globals.
#include "nClientDataSet_U.h"
#include "nClock_U.h"
#include "nDMClientDataSet_U.h"
#include "nDMPowerParamTab_U.h"
#include "nDataSet_U.h"
#include "nExcecoes_U.h"
#include "nFuncoes_U.h"
#include "nRelatorio_U.h"
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPrintPreviewDialog>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

// This file's names, apart from those of the other test files built with it.
namespace test_relatorio {

namespace {

// A register-like dataset of contacts: code, name, company, value.
// `empresas` gives the company of each row, in order.
void Preencher(TnClientDataSet &ds, const QList<int> &empresas) {
  // CODIGOCONTATO gets no display label, so its column title is the field name itself. VALOR is a
  // decimal with two places, printed with a decimal comma.
  ds.AddFieldDef(QStringLiteral("CODIGOCONTATO"), TnTipoCampo::Integer);
  ds.AddFieldDef(QStringLiteral("NOMECONTATO"), TnTipoCampo::String, 40);
  ds.AddFieldDef(QStringLiteral("CODIGOEMPRESA"), TnTipoCampo::SmallInt);
  ds.AddFieldDef(QStringLiteral("VALOR"), TnTipoCampo::FMTBCD, 15, 2);
  ds.CreateDataSet();
  ds.FieldByName(QStringLiteral("NOMECONTATO"))->SetDisplayLabel(QStringLiteral("Nome"));
  ds.FieldByName(QStringLiteral("CODIGOEMPRESA"))->SetDisplayLabel(QStringLiteral("Empresa"));
  ds.FieldByName(QStringLiteral("VALOR"))->SetDisplayLabel(QStringLiteral("Valor"));
  // Row i gets code i+1, the name "Contato i+1", the given company and the value i+1,25. For
  // example, the third row is 3, Contato 3, its company, 3,25.
  for (int i = 0; i < empresas.size(); ++i)
    ds.AppendRow({i + 1, QStringLiteral("Contato %1").arg(i + 1), empresas[i], QStringLiteral("%1.25").arg(i + 1)});
  ds.First();
}

// The fixture pins the clock so the footer's issue time can be compared exactly, and it gathers
// every after-print event into FImpressoes. TearDown undoes all of it, including any test
// definition registered under nKivRRTesteGrupo, because the data model and the report registry
// outlive each test.
class Relatorio : public ::testing::Test {
protected:
  void SetUp() override {
    nDefinirRelogio(QDateTime(QDate(2024, 3, 15), QTime(9, 30)));
    nDMDBXDataModel().OnAfterPrint = [this](const TnImpressaoRelatorio &i) { FImpressoes.append(i); };
  }
  void TearDown() override {
    nDMDBXDataModel().OnAfterPrint = nullptr;
    nDMDBXDataModel().LimparVariaveis();
    nRemoverRelatorio(QStringLiteral("nKivRRTesteGrupo"));
    nLiberarRelogio();
  }
  // Files go inside a QTemporaryDir, which deletes them together with the fixture.
  QString Caminho(const QString &nome) const { return FDir.filePath(nome); }

  QTemporaryDir FDir;
  QList<TnImpressaoRelatorio> FImpressoes;
};

QByteArray LerArquivo(const QString &caminho) {
  QFile f(caminho);
  // Returns an empty array when the file cannot be opened, which the callers test with isEmpty.
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Page objects of a PDF ("/Type /Page", not "/Pages").
int PaginasPdf(const QByteArray &pdf) {
  // The negative lookahead rejects "/Pages", the page tree node, so only leaf pages are counted.
  // Converting with fromLatin1 maps each byte to one character, so binary streams cannot break the
  // scan.
  static const QRegularExpression re(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"));
  int n = 0;
  auto it = re.globalMatch(QString::fromLatin1(pdf));
  while (it.hasNext()) {
    it.next();
    ++n;
  }
  return n;
}

} // namespace

TEST_F(Relatorio, PdfDeUmCadastroComTituloELinhas) {
  TnDMClientDataSet dm;
  Preencher(*dm.nClientDataSet(), {1, 1, 2});
  // The cursor is moved before printing so the test can check that the report leaves it where it
  // was.
  dm.nClientDataSet()->SetRecNo(1);
  const TnParametrosRelatorio params{{QStringLiteral("pCodigoEmpresa"), QStringLiteral("1-2")},
                                     {QStringLiteral("pDataInicial"), QStringLiteral("01/03/2024")}};
  TnOpcoesRelatorio o;
  o.Dono = &dm;
  o.ArquivoPdf = Caminho(QStringLiteral("contatos.pdf"));
  // With ArquivoPdf set, ShowReport writes the file instead of opening a preview, and it returns
  // the page count.
  const int paginas = ShowReport(QStringLiteral("nKivRRContato"), o, params);
  EXPECT_EQ(paginas, 1);
  // The register stays on its row.
  EXPECT_EQ(dm.nClientDataSet()->RecNo(), 1);

  const QByteArray pdf = LerArquivo(o.ArquivoPdf);
  ASSERT_FALSE(pdf.isEmpty());
  EXPECT_TRUE(pdf.startsWith("%PDF-"));
  EXPECT_EQ(PaginasPdf(pdf), paginas);

  // The same layout, as text: default definition titled by the name, the
  // parameters, the column titles and every row.
  TnRelatorio rel(nDefinicaoRelatorio(QStringLiteral("nKivRRContato")), nDataSetsDe(&dm), params);
  ASSERT_EQ(rel.PageCount(), 1);
  const QStringList linhas = rel.Pagina(0).Texto().split(u'\n');
  ASSERT_GE(linhas.size(), 7);
  EXPECT_EQ(linhas[0], QStringLiteral("nKivRRContato"));
  EXPECT_EQ(linhas[1], QStringLiteral("pCodigoEmpresa: 1-2\tpDataInicial: 01/03/2024"));
  EXPECT_EQ(linhas[2], QStringLiteral("CODIGOCONTATO\tNome\tEmpresa\tValor"));
  EXPECT_EQ(linhas[3], QStringLiteral("1\tContato 1\t1\t1,25"));
  EXPECT_EQ(linhas[5], QStringLiteral("3\tContato 3\t2\t3,25"));
  EXPECT_EQ(linhas.last(), QStringLiteral("Emitido em 15/03/2024 09:30\tPágina 1 de 1"));
  EXPECT_FALSE(rel.Paisagem());

  // The after-print event of the PDF: a file, pages per company.
  ASSERT_EQ(FImpressoes.size(), 1);
  const TnImpressaoRelatorio &i = FImpressoes[0];
  EXPECT_EQ(i.NomeRelatorio, QStringLiteral("nKivRRContato"));
  EXPECT_EQ(i.Dono, &dm);
  EXPECT_EQ(i.Porta, QStringLiteral("FILE:"));
  EXPECT_EQ(i.Impressora, QStringLiteral("PDF"));
  EXPECT_EQ(i.UltimaPagina, 1);
  // Keys are company codes as text. The single page holds rows of companies 1 and 2, so it counts
  // once for each.
  EXPECT_EQ(i.PaginasPorEmpresa, (QMap<QString, int>{{QStringLiteral("1"), 1}, {QStringLiteral("2"), 1}}));
}

TEST_F(Relatorio, DefinicaoComGrupoETotais) {
  TnDefinicaoRelatorio def;
  def.Nome = QStringLiteral("nKivRRTesteGrupo");
  def.Titulo = QStringLiteral("Contatos por Empresa");
  def.TipoFormulario = QStringLiteral("3");
  TnSecaoRelatorio s;
  s.DataSet = QStringLiteral("Contatos");
  s.Colunas = {{QStringLiteral("NOMECONTATO"), QString(), 0}, {QStringLiteral("VALOR"), QStringLiteral("Valor R$"), 0}};
  s.CampoGrupo = QStringLiteral("CODIGOEMPRESA");
  s.Totais = {QStringLiteral("VALOR")};
  def.Secoes = {s};
  nRegistrarRelatorio(def);
  EXPECT_TRUE(nRelatorioRegistrado(QStringLiteral("NKIVRRTESTEGRUPO")));

  TnClientDataSet ds;
  Preencher(ds, {7, 7, 9});
  // The section names "Contatos" and is given "contatos", so datasets are matched
  // case-insensitively. A null entry under another name is tolerated.
  const TnDataSetsRelatorio dados{{QStringLiteral("Outro"), nullptr}, {QStringLiteral("contatos"), &ds}};
  TnRelatorio rel(nDefinicaoRelatorio(QStringLiteral("nKivRRTesteGrupo")), dados, {});
  ASSERT_EQ(rel.PageCount(), 1);
  QStringList linhas = rel.Pagina(0).Texto().split(u'\n');
  linhas.removeLast(); // footer
  // The group heading uses the group field's display label. The totals add up as 1,25 + 2,25 =
  // 3,50 for company 7, then 3,50 + 3,25 = 6,75 overall.
  EXPECT_EQ(linhas, (QStringList{
                        QStringLiteral("Contatos por Empresa"),
                        QStringLiteral("Nome\tValor R$"),
                        QStringLiteral("Empresa: 7"),
                        QStringLiteral("Contato 1\t1,25"),
                        QStringLiteral("Contato 2\t2,25"),
                        QStringLiteral("Total 7\t3,50"),
                        QStringLiteral("Empresa: 9"),
                        QStringLiteral("Contato 3\t3,25"),
                        QStringLiteral("Total 9\t3,25"),
                        QStringLiteral("Total geral\t6,75"),
                    }));

  // A summed first column leaves no room for the label: it takes a line of
  // its own above the sums.
  def.Secoes[0].Colunas = {{QStringLiteral("VALOR"), QString(), 0}, {QStringLiteral("NOMECONTATO"), QString(), 0}};
  def.Secoes[0].CampoGrupo.clear();
  TnRelatorio primeiraSomada(def, dados, {});
  QStringList fim = primeiraSomada.Pagina(0).Texto().split(u'\n');
  ASSERT_GE(fim.size(), 3);
  // Takes the two lines just above the footer: the label, then the sum on its own line.
  EXPECT_EQ(fim.mid(fim.size() - 3, 2), (QStringList{QStringLiteral("Total geral"), QStringLiteral("6,75")}));

  // nGerarRelatorioPdf passes the definition's TipoFormulario to the event and has no owner to
  // report.
  nGerarRelatorioPdf(QStringLiteral("nKivRRTesteGrupo"), dados, {}, Caminho(QStringLiteral("g.pdf")));
  ASSERT_EQ(FImpressoes.size(), 1);
  EXPECT_EQ(FImpressoes[0].TipoFormulario, QStringLiteral("3"));
  EXPECT_EQ(FImpressoes[0].Dono, nullptr);
}

TEST_F(Relatorio, PaginacaoRepeteCabecalhoEContaPaginasPorEmpresa) {
  // Company 1 has the first row, company 2 many rows over several pages,
  // company 3 the last row.
  QList<int> empresas{1};
  // This makes 152 rows: company 1 has row 1, company 2 rows 2 to 151, and company 3 row 152.
  for (int i = 0; i < 150; ++i)
    empresas.append(2);
  empresas.append(3);
  TnClientDataSet ds;
  Preencher(ds, empresas);
  const TnDataSetsRelatorio dados{{QStringLiteral("nClientDataSet"), &ds}};
  TnRelatorio rel(nDefinicaoRelatorio(QStringLiteral("nKivRRContato")), dados, {});
  const int n = rel.PageCount();
  ASSERT_GE(n, 3);

  // proximo carries the next expected code across pages. With no parameters and no groups, every
  // line between the two header lines and the footer is a row.
  int proximo = 1;
  for (int p = 0; p < n; ++p) {
    const QStringList linhas = rel.Pagina(p).Texto().split(u'\n');
    EXPECT_EQ(linhas.first(), QStringLiteral("nKivRRContato")) << p;
    EXPECT_EQ(linhas[1], QStringLiteral("CODIGOCONTATO\tNome\tEmpresa\tValor")) << p;
    EXPECT_EQ(linhas.last(), QStringLiteral("Emitido em 15/03/2024 09:30\tPágina %1 de %2").arg(p + 1).arg(n));
    // Every row once, in order, none lost between pages.
    for (int l = 2; l < linhas.size() - 1; ++l) {
      EXPECT_TRUE(linhas[l].startsWith(QString::number(proximo) + u'\t')) << linhas[l].toStdString();
      ++proximo;
    }
    // Nothing is laid out below the footer's line.
    for (const TnItemPagina &i : rel.Pagina(p).Itens)
      EXPECT_LE(i.Retangulo.bottom(), rel.TamanhoPagina().height() - 20);
  }
  EXPECT_EQ(proximo, empresas.size() + 1);

  // Company 2 has rows on every page, so it counts n pages, while companies 1 and 3 count one page
  // each.
  EXPECT_EQ(rel.PaginasPorEmpresa(),
            (QMap<QString, int>{{QStringLiteral("1"), 1}, {QStringLiteral("2"), n}, {QStringLiteral("3"), 1}}));
  // The arguments limit the count to a 1-based page range. Page 2 holds only company 2, while the
  // last page holds the tail of company 2 and company 3.
  EXPECT_EQ(rel.PaginasPorEmpresa(2, 2), (QMap<QString, int>{{QStringLiteral("2"), 1}}));
  EXPECT_EQ(rel.PaginasPorEmpresa(n, n), (QMap<QString, int>{{QStringLiteral("2"), 1}, {QStringLiteral("3"), 1}}));

  nGerarRelatorioPdf(QStringLiteral("nKivRRContato"), dados, {}, Caminho(QStringLiteral("p.pdf")));
  EXPECT_EQ(PaginasPdf(LerArquivo(Caminho(QStringLiteral("p.pdf")))), n);
  ASSERT_EQ(FImpressoes.size(), 1);
  EXPECT_EQ(FImpressoes[0].PaginasPorEmpresa, rel.PaginasPorEmpresa());
}

// Rows of a movement-like dataset, given out of order: company, branch,
// task, done ("1") or not, hours.
std::unique_ptr<TnDataSet> Movimentos() {
  auto ds = std::make_unique<TnDataSet>();
  ds->AddField(QStringLiteral("EMPRESA"), TnTipoCampo::SmallInt)->SetDisplayLabel(QStringLiteral("Empresa"));
  ds->AddField(QStringLiteral("FILIAL"), TnTipoCampo::SmallInt)->SetDisplayLabel(QStringLiteral("Filial"));
  ds->AddField(QStringLiteral("TAREFA"), TnTipoCampo::String, 20)->SetDisplayLabel(QStringLiteral("Tarefa"));
  ds->AddField(QStringLiteral("FEITA"), TnTipoCampo::String, 1)->SetDisplayLabel(QStringLiteral("Feita"));
  ds->AddField(QStringLiteral("HORAS"), TnTipoCampo::Integer)->SetDisplayLabel(QStringLiteral("Horas"));
  // The rows are given out of group and task order, so the report has to sort them.
  const QList<TnRegistro> linhas{
      {2, 1, QStringLiteral("Folha"), QStringLiteral("1"), 3}, {1, 1, QStringLiteral("Folha"), QStringLiteral("0"), 2},
      {1, 2, QStringLiteral("DCTF"), QStringLiteral("1"), 1},  {1, 1, QStringLiteral("DCTF"), QStringLiteral("1"), 4},
      {1, 1, QStringLiteral("Folha"), QStringLiteral("1"), 5},
  };
  for (const TnRegistro &l : linhas)
    ds->AppendRow(l);
  ds->First();
  return ds;
}

// A group of two fields with its own heading and totals, the rows in the
// group's and the section's order, counts of all rows and of the done ones;
// the summary gives one line per task instead of one per row.
TEST_F(Relatorio, GrupoDeDoisCamposOrdemContagensEResumo) {
  auto ds = Movimentos();
  // The cursor is set here so the test can check afterwards that building the report did not move
  // it.
  ds->SetRecNo(2);
  TnDefinicaoRelatorio def;
  def.Nome = QStringLiteral("nKivRRTesteGrupo");
  def.Titulo = QStringLiteral("Horas por Filial");
  TnSecaoRelatorio s;
  // The group key is two fields joined by ";", and Ordem sorts the rows within each group by
  // TAREFA.
  s.CampoGrupo = QStringLiteral("EMPRESA;FILIAL");
  s.Ordem = QStringLiteral("TAREFA");
  s.Colunas = {{QStringLiteral("TAREFA"), QString(), 0}, {QStringLiteral("HORAS"), QString(), 0}};
  s.Totais = {QStringLiteral("HORAS")};
  // Each count is a label, a field and a value. An empty field counts every row, while "Feitas"
  // counts only the rows whose FEITA is "1".
  s.Contagens = {{QStringLiteral("Todas"), QString(), QString()},
                 {QStringLiteral("Feitas"), QStringLiteral("FEITA"), QStringLiteral("1")}};
  def.Secoes = {s};
  // The report is rebuilt on each call, so later changes to def take effect.
  auto linhas = [&] {
    TnRelatorio rel(def, {{QStringLiteral("d"), ds.get()}}, {});
    QStringList l = rel.Pagina(0).Texto().split(u'\n');
    l.removeLast();
    return l;
  };
  // The counts appear only as column titles and on total lines. For company 1, branch 1: hours 4 +
  // 2 + 5 = 11, 3 rows, 2 of them done (the Folha row with 2 hours is not done). Overall: 15
  // hours, 5 rows, 4 done.
  EXPECT_EQ(linhas(), (QStringList{
                          QStringLiteral("Horas por Filial"),
                          QStringLiteral("Tarefa\tHoras\tTodas\tFeitas"),
                          QStringLiteral("Empresa: 1 / Filial: 1"),
                          QStringLiteral("DCTF\t4"),
                          QStringLiteral("Folha\t2"),
                          QStringLiteral("Folha\t5"),
                          QStringLiteral("Total 1 / 1\t11\t3\t2"),
                          QStringLiteral("Empresa: 1 / Filial: 2"),
                          QStringLiteral("DCTF\t1"),
                          QStringLiteral("Total 1 / 2\t1\t1\t1"),
                          QStringLiteral("Empresa: 2 / Filial: 1"),
                          QStringLiteral("Folha\t3"),
                          QStringLiteral("Total 2 / 1\t3\t1\t1"),
                          QStringLiteral("Total geral\t15\t5\t4"),
                      }));
  // The dataset keeps its order and its row.
  EXPECT_EQ(ds->RecNo(), 2);
  EXPECT_EQ(ds->FieldByName(QStringLiteral("TAREFA"))->AsString(), QStringLiteral("DCTF"));

  // The summary merges the rows of the same task within a group. For Folha in 1/1 that gives 2 + 5
  // = 7 hours, 2 rows and 1 done.
  def.Secoes[0].Resumo = true;
  EXPECT_EQ(linhas(), (QStringList{
                          QStringLiteral("Horas por Filial"),
                          QStringLiteral("Tarefa\tHoras\tTodas\tFeitas"),
                          QStringLiteral("Empresa: 1 / Filial: 1"),
                          QStringLiteral("DCTF\t4\t1\t1"),
                          QStringLiteral("Folha\t7\t2\t1"),
                          QStringLiteral("Total 1 / 1\t11\t3\t2"),
                          QStringLiteral("Empresa: 1 / Filial: 2"),
                          QStringLiteral("DCTF\t1\t1\t1"),
                          QStringLiteral("Total 1 / 2\t1\t1\t1"),
                          QStringLiteral("Empresa: 2 / Filial: 1"),
                          QStringLiteral("Folha\t3\t1\t1"),
                          QStringLiteral("Total 2 / 1\t3\t1\t1"),
                          QStringLiteral("Total geral\t15\t5\t4"),
                      }));

  // Without a group, the summary's lines follow its columns.
  def.Secoes[0].CampoGrupo.clear();
  def.Secoes[0].Ordem.clear();
  EXPECT_EQ(linhas().mid(2), (QStringList{QStringLiteral("DCTF\t5\t2\t2"), QStringLiteral("Folha\t10\t3\t2"),
                                          QStringLiteral("Total geral\t15\t5\t4")}));
}

// Texts wider than their column wrap inside it; the next row starts below
// the tallest cell, titles wrap too, and nothing leaves the page.
TEST_F(Relatorio, TextosLongosQuebramDentroDaColuna) {
  TnDataSet ds;
  ds.AddField(QStringLiteral("CODIGO"), TnTipoCampo::Integer)->SetDisplayLabel(QStringLiteral("Código"));
  ds.AddField(QStringLiteral("DESCR"), TnTipoCampo::String, 250)
      ->SetDisplayLabel(QStringLiteral("Descrição da obrigação acessória do contribuinte"));
  ds.AddField(QStringLiteral("OBS"), TnTipoCampo::String, 250)->SetDisplayLabel(QStringLiteral("Observação"));
  const QString longo = QStringLiteral("APURAÇÃO MENSAL DE IMPOSTOS FEDERAIS E CONTRIBUIÇÕES SOCIAIS ") +
                        QStringLiteral("COM ENTREGA DA DECLARAÇÃO ATÉ O DÉCIMO QUINTO DIA ÚTIL DO MÊS SEGUINTE");
  // A run with no break points, so it has to be split inside the word. With its line breaks
  // removed it must equal the original.
  const QString palavra = QString(150, u'X'); // a word wider than any column
  ds.AppendRow({1, longo, longo});
  ds.AppendRow({2, QStringLiteral("curta"), palavra});
  TnDefinicaoRelatorio def;
  def.Nome = QStringLiteral("x");
  def.Orientacao = norRetrato;
  TnRelatorio rel(def, {{QStringLiteral("d"), &ds}}, {});
  ASSERT_EQ(rel.PageCount(), 1);
  const TnPaginaRelatorio &p = rel.Pagina(0);
  const QString texto = p.Texto();
  EXPECT_FALSE(texto.contains(QStringLiteral("…"))) << texto.toStdString();
  EXPECT_TRUE(texto.contains(QStringLiteral("Descrição da obrigação acessória do contribuinte")));
  EXPECT_TRUE(texto.contains(QStringLiteral("1\t") + longo + u'\t' + longo + u'\n')) << texto.toStdString();
  QString semQuebra;
  const TnItemPagina *celulaLonga = nullptr;
  const TnItemPagina *segundaLinha = nullptr;
  for (const TnItemPagina &i : p.Itens) {
    // Right margin: no item may extend past the page width minus 28.
    EXPECT_LE(i.Retangulo.right(), rel.TamanhoPagina().width() - 28) << i.Texto.toStdString();
    if (i.Estilo == TnItemPagina::Linha && i.Texto.startsWith(QStringLiteral("APURAÇÃO")) && !celulaLonga)
      celulaLonga = &i;
    if (i.Estilo == TnItemPagina::Linha && i.Texto == QStringLiteral("2"))
      segundaLinha = &i;
    if (i.Texto.startsWith(QStringLiteral("XXX")))
      semQuebra = QString(i.Texto).remove(u'\n');
  }
  ASSERT_NE(celulaLonga, nullptr);
  ASSERT_NE(segundaLinha, nullptr);
  EXPECT_GE(celulaLonga->Texto.count(u'\n'), 1);
  // The next row starts below the tallest cell of the previous one. The 0.5 tolerates rounding in
  // the floating-point rectangles.
  EXPECT_GE(segundaLinha->Retangulo.top(), celulaLonga->Retangulo.bottom() - 0.5);
  EXPECT_EQ(semQuebra, palavra);
}

TEST_F(Relatorio, PaginasSemEmpresaEPaginaSoDeTotais) {
  // Without CODIGOEMPRESA every page counts for no company.
  TnDataSet ds;
  ds.AddField(QStringLiteral("CODIGO"), TnTipoCampo::Integer);
  ds.AddField(QStringLiteral("VALOR"), TnTipoCampo::Integer);
  for (int i = 1; i <= 120; ++i)
    ds.AppendRow({i, 2});
  TnRelatorio rel(nDefinicaoRelatorio(QStringLiteral("x")), {{QStringLiteral("d"), &ds}}, {});
  ASSERT_GE(rel.PageCount(), 2);
  // Without CODIGOEMPRESA, every page is counted under the empty key.
  EXPECT_EQ(rel.PaginasPorEmpresa(), (QMap<QString, int>{{QString(), rel.PageCount()}}));

  // A page holding only the closing totals belongs to the company of the
  // rows before it: rows are added until the totals fall onto a new page.
  TnDefinicaoRelatorio def;
  def.Nome = QStringLiteral("nKivRRTesteGrupo");
  TnSecaoRelatorio s;
  s.Totais = {QStringLiteral("VALOR")};
  def.Secoes = {s};
  nRegistrarRelatorio(def);
  // Grows the row count from 40 until a two-page report ends with a page that holds no contact
  // rows, only the totals. That page has no companies of its own yet still counts for company 5.
  // If no count in the range produces such a page, the test fails.
  for (int linhas = 40; linhas < 140; ++linhas) {
    TnClientDataSet cds;
    Preencher(cds, QList<int>(linhas, 5));
    TnRelatorio r(nDefinicaoRelatorio(def.Nome), {{QStringLiteral("c"), &cds}}, {});
    const QString ultima = r.Pagina(r.PageCount() - 1).Texto();
    if (r.PageCount() == 2 && !ultima.contains(QStringLiteral("Contato"))) {
      EXPECT_TRUE(ultima.contains(QStringLiteral("Total geral")));
      EXPECT_TRUE(r.Pagina(1).Empresas.isEmpty());
      EXPECT_EQ(r.PaginasPorEmpresa(), (QMap<QString, int>{{QStringLiteral("5"), 2}}));
      return;
    }
  }
  FAIL() << "nenhuma quantidade de linhas deixou os totais sozinhos na última página";
}

TEST_F(Relatorio, OrientacaoConjuntoVazioERecusas) {
  // Many columns with wide texts: landscape page.
  TnDataSet largo;
  TnRegistro linha;
  // Eight columns of 30 characters each are enough to make the report choose landscape.
  for (int i = 0; i < 8; ++i) {
    largo.AddField(QStringLiteral("TEXTO%1").arg(i), TnTipoCampo::String, 30);
    linha << QString(30, u'a');
  }
  largo.AppendRow(linha);
  TnRelatorio paisagem(nDefinicaoRelatorio(QStringLiteral("x")), {{QStringLiteral("d"), &largo}}, {});
  EXPECT_TRUE(paisagem.Paisagem());
  EXPECT_GT(paisagem.TamanhoPagina().width(), paisagem.TamanhoPagina().height());

  // An empty dataset says so.
  TnDataSet vazio;
  vazio.AddField(QStringLiteral("CODIGO"), TnTipoCampo::Integer);
  TnRelatorio r(nDefinicaoRelatorio(QStringLiteral("x")), {{QStringLiteral("d"), &vazio}}, {});
  EXPECT_TRUE(r.Pagina(0).Texto().contains(QStringLiteral("Nenhum registro.")));
  // The message page still counts once, under the empty key.
  EXPECT_EQ(r.PaginasPorEmpresa(), (QMap<QString, int>{{QString(), 1}}));

  struct Caso {
    const char *nome;
    std::function<void()> executar;
  };
  TnDefinicaoRelatorio def;
  def.Nome = QStringLiteral("nKivRRTesteGrupo");
  const Caso casos[] = {
      {"sem dados", [] { ShowReport(QStringLiteral("x"), TnOpcoesRelatorio{}); }},
      {"conjunto ausente",
       [&] {
         TnSecaoRelatorio s;
         s.DataSet = QStringLiteral("NaoExiste");
         def.Secoes = {s};
         TnRelatorio(def, {{QStringLiteral("d"), &vazio}}, {});
       }},
      {"total de campo ausente",
       [&] {
         TnSecaoRelatorio s;
         s.Totais = {QStringLiteral("NAOEXISTE")};
         def.Secoes = {s};
         TnRelatorio(def, {{QStringLiteral("d"), &vazio}}, {});
       }},
      {"coluna ausente",
       [&] {
         TnSecaoRelatorio s;
         s.Colunas = {{QStringLiteral("NAOEXISTE"), QString(), 0}};
         def.Secoes = {s};
         TnRelatorio(def, {{QStringLiteral("d"), &vazio}}, {});
       }},
      {"arquivo que não pode ser gravado",
       [&] {
         // The directory does not exist, so the PDF cannot be created.
         nGerarRelatorioPdf(QStringLiteral("x"), {{QStringLiteral("d"), &vazio}}, {},
                            Caminho(QStringLiteral("nao/existe/x.pdf")));
       }},
  };
  for (const Caso &c : casos)
    EXPECT_THROW(c.executar(), EnErro) << c.nome;
  EXPECT_TRUE(FImpressoes.isEmpty());
}

TEST_F(Relatorio, ResultadoDeProcessoPorAbas) {
  TnDMPowerParamTab dm;
  TnDataSet *a = dm.CriarTab(QStringLiteral("Resumo"))->DataSet();
  a->AddField(QStringLiteral("CODIGO"), TnTipoCampo::Integer);
  a->AppendRow({41});
  TnDataSet *b = dm.CriarTab(QStringLiteral("Detalhe"))->DataSet();
  b->AddField(QStringLiteral("DESCR"), TnTipoCampo::String, 20);
  b->AppendRow({QStringLiteral("linha do detalhe")});
  // nDataSetsDe lists the tabs in creation order, under their tab names.
  const TnDataSetsRelatorio dados = nDataSetsDe(&dm);
  ASSERT_EQ(dados.size(), 2);
  EXPECT_EQ(dados[1].first, QStringLiteral("Detalhe"));
  TnRelatorio rel(nDefinicaoRelatorio(QStringLiteral("nKivRRProcesso")), dados, {});
  const QString t = rel.Pagina(0).Texto();
  // Each tab prints as its own block, a header then rows. With a single column, no tab characters
  // appear.
  EXPECT_TRUE(t.contains(QStringLiteral("CODIGO\n41\n")));
  EXPECT_TRUE(t.contains(QStringLiteral("DESCR\nlinha do detalhe\n")));
}

TEST_F(Relatorio, VisualizacaoMostraOPreviewESoImprimeQuandoPedido) {
  TnClientDataSet ds;
  Preencher(ds, {1});
  std::optional<QString> titulo;
  bool temSalvarPdf = false;
  QTimer relogio;
  relogio.setInterval(20);
  // Without ArquivoPdf, ShowReport blocks in a modal preview, so a timer polls every 20 ms for the
  // active modal dialog. It records the dialog's title and whether it has the save-as-PDF action,
  // then closes it without printing.
  QObject::connect(&relogio, &QTimer::timeout, [&] {
    auto *dlg = qobject_cast<QPrintPreviewDialog *>(QApplication::activeModalWidget());
    if (!dlg)
      return;
    titulo = dlg->windowTitle();
    temSalvarPdf = dlg->findChild<QAction *>(QStringLiteral("actSalvarPdf")) != nullptr;
    dlg->reject();
  });
  relogio.start();
  TnOpcoesRelatorio o;
  o.DataSets = {{QStringLiteral("d"), &ds}};
  // Even after the preview is closed, ShowReport returns the page count.
  EXPECT_EQ(ShowReport(QStringLiteral("nKivRRContato"), o), 1);
  relogio.stop();
  ASSERT_TRUE(titulo.has_value());
  EXPECT_EQ(*titulo, QStringLiteral("nKivRRContato"));
  EXPECT_TRUE(temSalvarPdf);
  // Closed without printing: no print to log.
  EXPECT_TRUE(FImpressoes.isEmpty());
}

TEST_F(Relatorio, PaginaDesenhada) {
  TnClientDataSet ds;
  Preencher(ds, {1, 1, 2, 2, 2});
  TnDefinicaoRelatorio def;
  def.Nome = QStringLiteral("nKivRRTesteGrupo");
  def.Titulo = QStringLiteral("Contatos por Empresa");
  TnSecaoRelatorio s;
  s.CampoGrupo = QStringLiteral("CODIGOEMPRESA");
  s.Totais = {QStringLiteral("VALOR")};
  def.Secoes = {s};
  TnRelatorio rel(def, {{QStringLiteral("d"), &ds}},
                  {{QStringLiteral("pCodigoEmpresa"), QStringLiteral("1-2")}});
  // Renders page 0 at 96 dpi. Page sizes are in points, so the width is the page width × 96 / 72.
  const QImage img = rel.Imagem(0, 96);
  ASSERT_FALSE(img.isNull());
  EXPECT_EQ(img.width(), qRound(rel.TamanhoPagina().width() * 96 / 72));
  // Dark pixels where the title is (centred at the top), none in the
  // margins.
  auto escuros = [&](const QRect &r) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x)
        if (qGray(img.pixel(x, y)) < 128)
          ++n;
    return n;
  };
  // A band 20 px tall starting at y 38, across the middle half of the page, must hold the title.
  // The top 30 px and the left 30 px must stay blank.
  EXPECT_GT(escuros(QRect(img.width() / 4, 38, img.width() / 2, 20)), 50);
  EXPECT_EQ(escuros(QRect(0, 0, img.width(), 30)), 0);
  EXPECT_EQ(escuros(QRect(0, 0, 30, img.height())), 0);
  // Setting this variable saves the rendered page for inspection.
  if (!qEnvironmentVariableIsEmpty("KIV_RELATORIO_PNG"))
    img.save(qEnvironmentVariable("KIV_RELATORIO_PNG"));
}

TEST_F(Relatorio, ImpressaoNomeiaOObjetoDoRelatorio) {
  TnDMClientDataSet cadastro;
  Preencher(*cadastro.nClientDataSet(), {3, 3, 5});
  TnOpcoesRelatorio o;
  o.Dono = &cadastro;
  o.ArquivoPdf = Caminho(QStringLiteral("teste.pdf"));
  // Both paths raise the after-print event. Only ShowReport carries the owner from its options.
  ShowReport(QStringLiteral("nKivRRImpresso"), o);
  nGerarRelatorioPdf(QStringLiteral("nKivRRImpresso"), nDataSetsDe(&cadastro), {}, Caminho(QStringLiteral("sem-dono.pdf")));
  ASSERT_EQ(FImpressoes.size(), 2);
  for (const TnImpressaoRelatorio &i : FImpressoes) {
    // The component name is "Rel" followed by the report name.
    EXPECT_EQ(i.NomeComponente, QStringLiteral("RelnKivRRImpresso"));
    EXPECT_EQ(i.NomeRelatorio, QStringLiteral("nKivRRImpresso"));
    EXPECT_EQ(i.Porta, QStringLiteral("FILE:"));
    EXPECT_FALSE(i.ModoCaracter);
    EXPECT_EQ(i.PaginasPorEmpresa, (QMap<QString, int>{{QStringLiteral("3"), 1}, {QStringLiteral("5"), 1}}));
  }
  EXPECT_EQ(FImpressoes[0].Dono, &cadastro);
  EXPECT_EQ(FImpressoes[1].Dono, nullptr);
  // The name a printing log keeps: the object's name without "Rel".
  EXPECT_EQ(ExtrairPartNome(FImpressoes[0].NomeComponente).mid(3), QStringLiteral("nKivRRImpresso"));
}

TEST(RelatorioDataModel, ListasDeEscolhaDoDesigner) {
  TnDMDBXDataModel &m = nDMDBXDataModel();
  // The handlers live on the shared data model, so the guard clears them however the test exits.
  const auto limpar = qScopeGuard([&m] {
    m.OnGetTipoRelatorio = nullptr;
    m.OnGetAtividade = nullptr;
  });
  // Without handlers, both lists come back empty, separator included.
  for (const TnListaRelatorio &vazia : {m.ListarTiposRelatorio(), m.ListarAtividades()}) {
    EXPECT_TRUE(vazia.Linhas.isEmpty());
    EXPECT_TRUE(vazia.Separador.isEmpty());
  }
  m.OnGetTipoRelatorio = [](QStringList &linhas, QString &separador) {
    separador = QStringLiteral(" - ");
    linhas.append(QStringLiteral("4 - A4"));
  };
  m.OnGetAtividade = [](QStringList &, QString &) { throw EnErro(QStringLiteral("Sem atividades.")); };
  const TnListaRelatorio tipos = m.ListarTiposRelatorio();
  EXPECT_EQ(tipos.Linhas, QStringList{QStringLiteral("4 - A4")});
  EXPECT_EQ(tipos.Separador, QStringLiteral(" - "));
  // An exception thrown by the handler reaches the caller.
  EXPECT_THROW(m.ListarAtividades(), EnErro);
  // An empty handler behaves as if none were set.
  m.OnGetTipoRelatorio = {};
  EXPECT_TRUE(m.ListarTiposRelatorio().Linhas.isEmpty());
}

TEST(RelatorioDataModel, ExternalVar) {
  TnDMDBXDataModel &m = nDMDBXDataModel();
  m.LimparVariaveis();
  // A name that was never set reads as an empty string.
  EXPECT_EQ(m.ExternalVar(QStringLiteral("gCodigoEmpresa")), QString());
  m.SetExternalVar(QStringLiteral("gCodigoEmpresa"), QStringLiteral("12"));
  m.SetExternalVar(QStringLiteral("gCodigoUsuarioDest"), QString());
  // Names match case-insensitively, so setting a name in another case overwrites the value while
  // keeping the first spelling. An empty value is still stored and listed as "name=".
  EXPECT_EQ(m.ExternalVar(QStringLiteral("GCODIGOEMPRESA")), QStringLiteral("12"));
  m.SetExternalVar(QStringLiteral("gcodigoempresa"), QStringLiteral("15"));
  EXPECT_EQ(m.ExternalVar(QStringLiteral("gCodigoEmpresa")), QStringLiteral("15"));
  EXPECT_EQ(m.Variaveis(), (QStringList{QStringLiteral("gCodigoEmpresa=15"), QStringLiteral("gCodigoUsuarioDest=")}));
  m.LimparVariaveis();
  EXPECT_EQ(m.ExternalVar(QStringLiteral("gCodigoEmpresa")), QString());
}

} // namespace test_relatorio
