// Reports written in code: parts heard by a print handler (held by a caller
// and run month by month, through ShowReport with and without output), a
// held report's reads in the caller's transaction, a process run by a
// report reporting progress through the report's handle and handing back
// named results; opaque handles; the message list as text and TemDados.
// The test classes come from the library nKivTesteRelatorio.
#include "nClientDataSet_U.h"
#include "nConexaoBD_U.h"
#include "nCriarDM_U.h"
#include "nDMConexao_U.h"
#include "nDMPowerParamTab_U.h"
#include "nDMRelatorio_U.h"
#include "nDMSQLDataSet_U.h"
#include "nDataSet_U.h"
#include "nExcecoes_U.h"
#include "nField_U.h"
#include "nFraListaMensagem_U.h"
#include "nFraProgresso_U.h"
#include "nFrmDlgScrollBox_U.h"
#include "nFrmPowerParam_U.h"
#include "nFuncoes_U.h"
#include "nHandle_U.h"
#include "nQuery_U.h"
#include "nRelatorio_U.h"
#include "nTesteBanco.h"
#include "nTesteModal.h"
#include "nTestePrevia.h"
#include "npqPowerParam_U.h"
#include <QDate>
#include <QFile>
#include <QLineEdit>
#include <QProgressBar>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

// This file's names, apart from those of the other test files built with it.
namespace test_dmrelatorio {

namespace {

// The code report most tests open. Lookups by name ignore case, as the check with "NKIVRRTESTE"
// shows.
const QString KTeste = QStringLiteral("nKivRRTeste");

// What a print handler heard: the kind and the texts it read of each part.
struct TnOuvido {
  // The part kind passed to the handler. For this report each run gives 8 and then 16.
  int Tipo;
  // Desconhecido joins the caption and the value of a name the report does not have; the tests
  // expect it to stay empty.
  QString RD81, RD83, Compet, Titulo, Desconhecido;
};

TnDMRelatorio::TnEventoImpressao Ouvir(QList<TnOuvido> &ouvidos) {
  // The handler captures the list by reference, so the list must outlive every report holding the
  // handler.
  return [&ouvidos](TnDMRelatorio *r, int tipo) {
    // The names are read in mixed case ("rd83", "PCOMPET"), so the expected values also show that
    // lookups ignore case.
    ouvidos.append({tipo, r->ValorParametro(QStringLiteral("RD81")), r->ValorParametro(QStringLiteral("rd83")),
                    r->ValorParametro(QStringLiteral("PCOMPET")), r->CaptionObjeto(QStringLiteral("titulo")),
                    r->CaptionObjeto(QStringLiteral("naoexiste")) + r->ValorParametro(QStringLiteral("naoexiste"))});
  };
}

// The part kinds in the order they were heard, across every run that used the list.
QList<int> Tipos(const QList<TnOuvido> &ouvidos) {
  QList<int> t;
  for (const TnOuvido &o : ouvidos)
    t << o.Tipo;
  return t;
}

} // namespace

// ---------------------------------------------------------------- handles

TEST(Handle, ResolveSoEnquantoOObjetoVive) {
  auto a = std::make_unique<QObject>();
  auto b = std::make_unique<QObject>();
  const QString ha = nRegistrarHandle(a.get());
  const QString hb = nRegistrarHandle(b.get());
  EXPECT_NE(ha, hb);
  // Registering the same live object again returns its existing handle instead of a new one.
  EXPECT_EQ(nRegistrarHandle(a.get()), ha); // the same object, the same handle
  EXPECT_EQ(nResolverHandle(ha), a.get());
  EXPECT_EQ(nResolverHandle(hb), b.get());
  // No address in the text.
  const QString endereco = QString::number(reinterpret_cast<quintptr>(a.get()));
  const QString hex = QString::number(reinterpret_cast<quintptr>(a.get()), 16);
  EXPECT_FALSE(ha.contains(endereco) || ha.contains(hex, Qt::CaseInsensitive)) << ha.toStdString();
  // Of the wrong class: nothing.
  EXPECT_EQ(nResolverHandle<TnDMRelatorio>(ha), nullptr);

  // Once the object is destroyed its handle resolves to null, without an explicit release.
  a.reset();
  EXPECT_EQ(nResolverHandle(ha), nullptr);
  // A new object (perhaps at the same address) never gets the old id.
  auto c = std::make_unique<QObject>();
  const QString hc = nRegistrarHandle(c.get());
  EXPECT_NE(hc, ha);
  EXPECT_EQ(nResolverHandle(ha), nullptr);

  nLiberarHandle(hb);
  EXPECT_EQ(nResolverHandle(hb), nullptr);
  // A released handle is not reused: registering b again gives a different text.
  EXPECT_NE(nRegistrarHandle(b.get()), hb);
  // A null object registers as an empty text.
  EXPECT_EQ(nRegistrarHandle(static_cast<QObject *>(nullptr)), QString());

  const QString numero = QString::number(reinterpret_cast<quintptr>(c.get()));
  // Guessed texts resolve to nothing: plain numbers, c's address, the handle with a digit added,
  // changed case or a leading space.
  for (const QString &t : {QStringLiteral("0"), QStringLiteral("abc"), QString(), QStringLiteral("140737488355328"),
                           numero, QStringLiteral("12345"), hc + QStringLiteral("0"), hc.toUpper(),
                           QStringLiteral(" ") + hc})
    EXPECT_EQ(nResolverHandle(t), nullptr) << t.toStdString();
}

TEST(Handle, DataSetEsquecidoComQuemODetem) {
  // A non-QObject dataset is registered together with the object that holds it. The handle lasts
  // only while that holder lives.
  auto dono = std::make_unique<TnDMPowerParamTab>();
  TnDataSet *ds = dono->CriarTab(QStringLiteral("Resumo"))->DataSet();
  const QString h = nRegistrarHandle(ds, dono.get());
  EXPECT_FALSE(h.isEmpty());
  EXPECT_EQ(nRegistrarHandle(ds, dono.get()), h);
  EXPECT_EQ(nResolverHandle<TnDataSet>(h), ds);
  // The untyped resolve returns only QObjects, so a dataset handle resolves only through
  // nResolverHandle<TnDataSet>.
  EXPECT_EQ(nResolverHandle(h), nullptr); // not a QObject
  EXPECT_EQ(nResolverHandle<TnField>(h), nullptr);
  // Without a dataset or without a holder, no handle is made.
  EXPECT_EQ(nRegistrarHandle<TnDataSet>(nullptr, dono.get()), QString());
  EXPECT_EQ(nRegistrarHandle(ds, nullptr), QString());

  TnDataSet *outro = dono->CriarTab(QStringLiteral("Detalhe"))->DataSet();
  const QString h2 = nRegistrarHandle(outro, dono.get());
  EXPECT_NE(h2, h);
  // Releasing one dataset's handle leaves the other handle with the same holder working.
  nLiberarHandle(h2);
  EXPECT_EQ(nResolverHandle<TnDataSet>(h2), nullptr);
  EXPECT_EQ(nResolverHandle<TnDataSet>(h), ds);

  // Destroying the holder forgets every dataset handle registered with it.
  dono.reset();
  EXPECT_EQ(nResolverHandle<TnDataSet>(h), nullptr);
}

// ---------------------------------------------------------------- texts

TEST(RelatorioTextos, ListaDeMensagensComoTextoETemDados) {
  TnFraListaMensagem lista;
  // Messages are joined with "\n" whatever their type, with no trailing newline, and an empty list
  // gives an empty text.
  EXPECT_EQ(lista.GerarTxtConteudo(), QString());
  lista.AddMensagem(ntMsgInformacao, QStringLiteral("a"));
  EXPECT_EQ(lista.GerarTxtConteudo(), QStringLiteral("a"));
  lista.AddMensagem(ntMsgErro, QStringLiteral("b"));
  EXPECT_EQ(lista.GerarTxtConteudo(), QStringLiteral("a\nb"));

  struct Caso {
    const char *prefixo, *texto, *separador, *esperado;
  };
  // TemDados returns prefix, text and separator joined, but only when the text is not empty. A
  // single space counts as data, so "Mes: " plus " " gives "Mes:  ".
  const Caso casos[] = {{"Mes: 01/2020 - ", "", "", ""},
                        {"Mes: 01/2020 - ", "x", "", "Mes: 01/2020 - x"},
                        {"", "x", "; ", "x; "},
                        {"Mes: ", "", "; ", ""},
                        {"Mes: ", " ", "", "Mes:  "}};
  for (const Caso &c : casos)
    EXPECT_EQ(TemDados(QString::fromUtf8(c.prefixo), QString::fromUtf8(c.texto), QString::fromUtf8(c.separador)),
              QString::fromUtf8(c.esperado))
        << c.prefixo << "|" << c.texto;
}

// ---------------------------------------------------------------- results

TEST(Resultados, PorNomeNaOrdemDeclaradaEAbasPorTitulo) {
  TnDMPowerParamTab dm;
  TnDataSet a, b, c;
  dm.AdicionarResultado(QStringLiteral("cdsA"), &a);
  dm.AdicionarResultado(QStringLiteral("cdsB"), &b);
  // Names ignore case. Declaring "CDSA" replaces cdsA's dataset while keeping the first spelling
  // and position, so index 0 is still "cdsA" but resolves to c.
  dm.AdicionarResultado(QStringLiteral("CDSA"), &c); // declared again: the new dataset
  // A tab created with CriarTab is listed as a result under its caption, after the declared ones.
  TnDataSet *aba = dm.CriarTab(QStringLiteral("Demonstrativo"))->DataSet();
  EXPECT_EQ(dm.Resultado(QStringLiteral("cdsa")), &c);
  EXPECT_EQ(dm.Resultado(QStringLiteral("cdsB")), &b);
  EXPECT_EQ(dm.Resultado(QStringLiteral("demonstrativo")), aba);
  EXPECT_EQ(dm.Resultado(QStringLiteral("cdsC")), nullptr);
  const auto todos = dm.Resultados();
  ASSERT_EQ(todos.size(), 3);
  EXPECT_EQ(todos[0].first, QStringLiteral("cdsA"));
  EXPECT_EQ(todos[1].first, QStringLiteral("cdsB"));
  EXPECT_EQ(todos[2].first, QStringLiteral("Demonstrativo"));
  // The report engine lists the same datasets.
  EXPECT_EQ(nDataSetsDe(&dm).size(), 3);
  // LimparTabs removes the tab's result but leaves the declared ones.
  dm.LimparTabs();
  EXPECT_EQ(dm.Resultado(QStringLiteral("Demonstrativo")), nullptr);
}

// ---------------------------------------------------------------- held report

TEST(RelatorioCodigo, SeguradoRodaMesAMesEOuvinteSaiComODono) {
  // Only a code report qualifies: a process class name and an unknown name both give false.
  ASSERT_TRUE(nRelatorioEmCodigo(QStringLiteral("NKIVRRTESTE")));
  EXPECT_FALSE(nRelatorioEmCodigo(QStringLiteral("TnTesteDPProgresso")));
  EXPECT_FALSE(nRelatorioEmCodigo(QStringLiteral("nKivRRNaoExiste")));
  // No parameters, no parent and no form: Form() stays null and Executar runs the report directly.
  std::unique_ptr<TnRelatorioAberto> aberto = nAbrirRelatorio(KTeste, {}, nullptr, false);
  ASSERT_TRUE(aberto);
  EXPECT_EQ(aberto->Form(), nullptr);
  TnDMRelatorio *rel = aberto->Relatorio();
  QList<TnOuvido> ouvidos;
  auto dono = std::make_unique<QObject>();
  // The handler is tied to dono. When dono is destroyed the report stops calling it.
  rel->SetOnImprimir(dono.get(), Ouvir(ouvidos));
  for (int mes = 1; mes <= 3; ++mes) {
    rel->SetarValor(QStringLiteral("PCOMPET"), QDate(2020, mes, 1));
    aberto->Executar();
  }
  // Three runs, each hearing part 8 and then part 16.
  EXPECT_EQ(Tipos(ouvidos), (QList<int>{8, 16, 8, 16, 8, 16}));
  for (int i = 0; i < ouvidos.size(); ++i) {
    const TnOuvido &o = ouvidos[i];
    EXPECT_EQ(o.Desconhecido, QString());
    // Each part reads only its own parameters: part 8 sees no RD81.
    if (o.Tipo == 8) {
      EXPECT_EQ(o.Titulo, QStringLiteral("Empresa: 0001 - ALFA"));
      EXPECT_EQ(o.RD81, QString()); // a parameter of another part
    } else {
      EXPECT_EQ(o.RD81, QStringLiteral("1.234,56"));
      EXPECT_EQ(o.RD83, QStringLiteral("Total: "));
      // Heard indices 1, 3 and 5 are the 16 parts, so i/2+1 gives the run's month: i=5 gives 3,
      // shown as "03/2020".
      EXPECT_EQ(o.Compet, QStringLiteral("%1/2020").arg(i / 2 + 1, 2, 10, QLatin1Char('0')));
    }
  }
  // The owner goes: a fourth run prints its parts and calls no handler.
  dono.reset();
  rel->SetarValor(QStringLiteral("pCompet"), QDate(2020, 4, 1));
  aberto->Executar();
  EXPECT_EQ(ouvidos.size(), 6);
  // With the owner gone the run still prints both parts; only the handler is dropped.
  EXPECT_EQ(rel->Partes().size(), 2);
  // A refused parameter fails the run.
  rel->SetarValor(QStringLiteral("pCompet"), QString());
  // An empty competence is refused, and the run throws EnParam.
  EXPECT_THROW(aberto->Executar(), EnParam);
  EXPECT_THROW(nAbrirRelatorio(QStringLiteral("nKivRRNaoExiste")), EnErro);
  EXPECT_THROW(nAbrirRelatorio(QStringLiteral("TnTesteDPProgresso")), EnErro);
}

TEST(RelatorioCodigo, SeguradoComFormMostraOValorERodaPelaAcao) {
  std::unique_ptr<TnRelatorioAberto> aberto =
      nAbrirRelatorio(KTeste, {{QStringLiteral("pcodigoempresa"), QStringLiteral("1")}});
  ASSERT_NE(aberto->Form(), nullptr); // a screen (offscreen): the form too
  TnDMRelatorio *rel = aberto->Relatorio();
  EXPECT_EQ(rel->Param(QStringLiteral("pCodigoEmpresa")), QStringLiteral("1"));
  QList<TnOuvido> ouvidos;
  QObject dono;
  rel->SetOnImprimir(&dono, Ouvir(ouvidos));
  rel->SetarValor(QStringLiteral("pCompet"), QDate(2020, 2, 10));
  auto *edit = qobject_cast<QLineEdit *>(aberto->Form()->EdFindFieldControl(QStringLiteral("pCompet"))->Editor());
  ASSERT_NE(edit, nullptr);
  // The date 10 February is shown in the editor as month and year, "02/2020".
  EXPECT_EQ(edit->text(), QStringLiteral("02/2020"));
  aberto->Executar();
  ASSERT_EQ(Tipos(ouvidos), (QList<int>{8, 16}));
  EXPECT_EQ(ouvidos[1].Compet, QStringLiteral("02/2020"));
  // A failed run is shown on the form and ends the caller's step silently.
  TnMensagensModais modais;
  rel->SetarValor(QStringLiteral("pCompet"), QString());
  // With a form, the refusal is shown as one message and the run throws EAbort instead of EnParam.
  EXPECT_THROW(aberto->Executar(), EAbort);
  ASSERT_EQ(modais.Perguntas().size(), 1);
  EXPECT_TRUE(modais.Perguntas()[0].Texto.contains(QStringLiteral("Competência")))
      << modais.Perguntas()[0].Texto.toStdString();
  EXPECT_EQ(ouvidos.size(), 2);

  // A form given a parent may go with it first; the holder then frees the
  // report alone.
  auto pai = std::make_unique<QWidget>();
  // A parent is given and the form is shown.
  std::unique_ptr<TnRelatorioAberto> comPai = nAbrirRelatorio(KTeste, {}, pai.get(), true);
  ASSERT_NE(comPai->Form(), nullptr);
  EXPECT_EQ(comPai->Form()->parentWidget(), pai.get());
  pai.reset();
  // Deleting the parent destroys the form, and Form() then returns null instead of a dangling
  // pointer.
  EXPECT_EQ(comPai->Form(), nullptr);
  comPai.reset();
}

// ---------------------------------------------------------------- ShowReport

TEST(RelatorioCodigo, ShowReportMostraGravaPdfEOuveSemSaida) {
  QTemporaryDir dir;
  QList<TnOuvido> ouvidos;
  QObject dono;
  TnOpcoesRelatorio o;
  o.DonoImpressao = &dono;
  o.OnImprimir = Ouvir(ouvidos);
  // Parameter names are matched ignoring case, and REPORTFOR is given but never appears in the
  // laid-out text.
  const TnParametrosRelatorio pares{{QStringLiteral("PCOMPET"), QStringLiteral("04/2020")},
                                    {QStringLiteral("REPORTFOR"), QStringLiteral("1")}};

  // Preview: the report's title on the dialog, closed without printing.
  {
    // Closes the preview dialog without printing and records its title.
    TnFecharPrevia previa;
    EXPECT_EQ(ShowReport(KTeste, o, pares), 1);
    EXPECT_EQ(previa.Titulo(), QStringLiteral("Relatório de Teste"));
  }
  ASSERT_EQ(Tipos(ouvidos), (QList<int>{8, 16}));
  EXPECT_EQ(ouvidos[1].Compet, QStringLiteral("04/2020")); // "PCOMPET" filled "pCompet"

  // The PDF and its laid-out text: title, the visible parameters, one line
  // per part with its texts in order.
  o.ArquivoPdf = dir.filePath(QStringLiteral("teste.pdf"));
  EXPECT_EQ(ShowReport(KTeste, o, pares), 1);
  QFile pdf(o.ArquivoPdf);
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  EXPECT_TRUE(pdf.read(5) == "%PDF-");
  // Builds the laid-out report to inspect its text; this prints the parts once more. Count: 2
  // (preview) + 2 (PDF) + 2 (this build) gives the 6 checked below.
  std::unique_ptr<TnRelatorio> montado = nMontarRelatorio(KTeste, o, pares);
  ASSERT_TRUE(montado);
  const QString texto = montado->Pagina(0).Texto();
  EXPECT_TRUE(texto.startsWith(QStringLiteral("Relatório de Teste\n"))) << texto.toStdString();
  EXPECT_TRUE(texto.contains(QStringLiteral("Competência: 04/2020"))) << texto.toStdString();
  EXPECT_FALSE(texto.contains(QStringLiteral("REPORTFOR"))) << texto.toStdString();
  EXPECT_TRUE(texto.contains(QStringLiteral("\nEmpresa: 0001 - ALFA\n"))) << texto.toStdString();
  // Each part's texts fill one line, separated by tabs.
  EXPECT_TRUE(texto.contains(QStringLiteral("\n1.234,56\tTotal:\t04/2020\n"))) << texto.toStdString();
  EXPECT_EQ(ouvidos.size(), 6);

  // Nothing shown: the parts are still printed and heard.
  TnOpcoesRelatorio semSaida;
  semSaida.SemSaida = true;
  semSaida.DonoImpressao = &dono;
  semSaida.OnImprimir = Ouvir(ouvidos);
  // With SemSaida, ShowReport returns 0 and nMontarRelatorio gives null. Each call still prints
  // both parts: 6 + 2 + 2 = 10.
  EXPECT_EQ(ShowReport(KTeste, semSaida, pares), 0);
  EXPECT_EQ(nMontarRelatorio(KTeste, semSaida, pares), nullptr);
  EXPECT_EQ(Tipos(ouvidos).mid(6), (QList<int>{8, 16, 8, 16}));
  // A refused parameter: nothing printed.
  EXPECT_THROW(ShowReport(KTeste, semSaida, {{QStringLiteral("pCompet"), QStringLiteral("13/2020")}}), EnParam);
  EXPECT_EQ(ouvidos.size(), 10);
}

// ---------------------------------------------------------------- process and progress

TEST(RelatorioCodigo, ProcessoMostraProgressoNoRelatorioDoHandle) {
  std::unique_ptr<TnRelatorioAberto> aberto = nAbrirRelatorio(KTeste, {}, nullptr, false);
  TnDMRelatorio *rel = aberto->Relatorio();
  QList<QPair<int, int>> recebidos;
  QObject::connect(rel, &TnDMRelatorio::ProgressoAlterado,
                   [&](int atual, int total) { recebidos.append({atual, total}); });
  // The handle text leads back to the same report while it lives.
  EXPECT_EQ(TnDMRelatorio::DoHandle(rel->Handle()), rel);

  // The process is given the report's real handle, a made-up number and an empty text; only the
  // real handle should receive progress.
  for (const QString &report : {rel->Handle(), QStringLiteral("12345"), QString()}) {
    recebidos.clear();
    TnPtrDM<TnDMPowerParam> p = nComoDM<TnDMPowerParam>(CriarDM(QStringLiteral("TnTesteDPProgresso")));
    ASSERT_TRUE(p);
    // Configurar runs before pReport is set, as Processo does in the spreadsheet tests.
    p->Configurar(nullptr);
    p->npqPowerParam()->SetValues(QStringLiteral("pReport"), report);
    p->Executar();
    // The process results are the same whichever pReport is given: 3 rows summing to 6.
    EXPECT_EQ(p->Resultado(QStringLiteral("cdsLinhas"))->RecordCount(), 3) << report.toStdString();
    EXPECT_EQ(p->Param(QStringLiteral("pSoma")), QStringLiteral("6"));
    if (report == rel->Handle()) {
      EXPECT_EQ(recebidos, (QList<QPair<int, int>>{{1, 3}, {2, 3}, {3, 3}}));
      // With no form here, the progress object still exists after the run, holding 3 of 3.
      ASSERT_NE(rel->Progresso(), nullptr);
      EXPECT_EQ(rel->Progresso()->PosicaoTotal(), 3);
      EXPECT_EQ(rel->Progresso()->MaximoTotal(), 3);
    } else {
      EXPECT_TRUE(recebidos.isEmpty()) << report.toStdString();
    }
  }
  // The report gone, its handle reaches nothing.
  const QString h = rel->Handle();
  // Freeing the holder frees the report, and DoHandle then finds nothing.
  aberto.reset();
  EXPECT_EQ(TnDMRelatorio::DoHandle(h), nullptr);
}

TEST(RelatorioCodigo, RelatorioQueRodaUmProcessoELeSeusResultados) {
  std::unique_ptr<TnRelatorioAberto> aberto = nAbrirRelatorio(QStringLiteral("nKivRRTesteProcesso"));
  ASSERT_NE(aberto->Form(), nullptr);
  TnDMRelatorio *rel = aberto->Relatorio();
  QList<QPair<int, int>> recebidos;
  QObject::connect(rel, &TnDMRelatorio::ProgressoAlterado,
                   [&](int atual, int total) { recebidos.append({atual, total}); });
  // The second connection counts the form's progress bars at each signal, recording what existed
  // while the process ran.
  int barras = 0;
  QObject::connect(rel, &TnDMRelatorio::ProgressoAlterado,
                   [&] { barras = int(aberto->Form()->findChildren<QProgressBar *>().size()); });
  aberto->Executar();
  EXPECT_EQ(recebidos, (QList<QPair<int, int>>{{1, 3}, {2, 3}, {3, 3}}));
  // While it ran the bars were on the report's form; now the frame is gone.
  EXPECT_GT(barras, 0);
  // After the run, no bar remains on the form and Progresso() is null.
  EXPECT_TRUE(aberto->Form()->findChildren<QProgressBar *>().isEmpty());
  EXPECT_EQ(rel->Progresso(), nullptr);
  QStringList partes;
  for (const TnParteRelatorio &p : rel->Partes())
    partes << QStringLiteral("%1:%2").arg(p.Tipo).arg(p.Textos().join(u','));
  // The process's three rows come back as kind 2 parts with texts 1, 2 and 3, and its sum as one
  // kind 3 part with 6.
  EXPECT_EQ(partes, (QStringList{QStringLiteral("2:1"), QStringLiteral("2:2"), QStringLiteral("2:3"),
                                 QStringLiteral("3:6")}));
}

// ---------------------------------------------------------------- caller's transaction

namespace {
class RelatorioTransacao : public TnTesteBanco {
protected:
  bool ConverterEsquema() const override { return true; }
  QStringList Textos(const TnDMRelatorio &rel) const {
    QStringList t;
    for (const TnParteRelatorio &p : rel.Partes())
      t << p.Textos();
    return t;
  }
  // Counts TESTEEXPORT's rows with a new query, used after rollbacks to confirm the inserts were
  // undone.
  int Linhas() const { return AbrirSQL(QStringLiteral("select CODIGO from TESTEEXPORT"))->RecordCount(); }
};
} // namespace

TEST_P(RelatorioTransacao, SemTransacaoPropriaLeOQueOChamadorAindaNaoGravou) {
  TnConexaoBD &con = nDMConexao().nSQLConnection();
  std::unique_ptr<TnRelatorioAberto> aberto = nAbrirRelatorio(QStringLiteral("nKivRRTesteTabela"), {}, nullptr, false);
  TnDMRelatorio *rel = aberto->Relatorio();
  // The report reads inside the caller's transaction without opening its own.
  rel->SetNaoCriarTrans(true);

  // The caller's transaction is opened with the key 1 and gets a row that is not yet committed.
  nDMConexao().StartTransaction(1);
  nDMSQLDataSet().Executar(QStringLiteral("insert into TESTEEXPORT (CODIGO, TEXTO) values (:c, :t)"),
                           TnParams{{QStringLiteral("c"), 1}, {QStringLiteral("t"), QStringLiteral("da transação")}});
  const qint64 antes = con.ComandosExecutados();
  aberto->Executar();
  EXPECT_EQ(Textos(*rel), QStringList{QStringLiteral("da transação")});
  // Its one read, no transaction statement of its own.
  EXPECT_EQ(con.ComandosExecutados() - antes, 1);
  // The report left the caller's transaction open.
  EXPECT_TRUE(con.InTransaction());
  // After the rollback the row is gone, and the next run reads no text at all.
  nDMConexao().RollBack(1);
  EXPECT_EQ(Linhas(), 0);
  aberto->Executar();
  EXPECT_TRUE(Textos(*rel).isEmpty());

  // With a transaction of its own (the default), nested in the caller's.
  rel->SetNaoCriarTrans(false);
  // The report now opens its own transaction inside the caller's and still sees the uncommitted
  // 'outra' row.
  nDMConexao().StartTransaction(1);
  nDMSQLDataSet().Executar(QStringLiteral("insert into TESTEEXPORT (CODIGO, TEXTO) values (2, 'outra')"));
  const qint64 antes2 = con.ComandosExecutados();
  aberto->Executar();
  EXPECT_EQ(Textos(*rel), QStringList{QStringLiteral("outra")});
  // More than one command: the read plus the report's own transaction statements.
  EXPECT_GT(con.ComandosExecutados() - antes2, 1);
  // Rolling back the caller's transaction also undoes the row the report read.
  nDMConexao().RollBack(1);
  EXPECT_EQ(Linhas(), 0);
}

// Instantiates the transaction tests for each test database.
KIV_TESTE_BANCOS(RelatorioTransacao);

} // namespace test_dmrelatorio
