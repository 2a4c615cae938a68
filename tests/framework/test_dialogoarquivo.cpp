// File dialogs and files written for the user, beside an open SQLite
// database: listing its folder keeps the locks this process holds on it,
// types come from names, dialogs start in the documents folder, and no
// report is written over the database or its companion files.
#include "nClientDataSet_U.h"
#include "nConexaoBD_U.h"
#include "nDataSet_U.h"
#include "nDialogoArquivo_U.h"
#include "nExcecoes_U.h"
#include "nRelatorio_U.h"
#include "nTesteAmbiente.h"
#include "nTesteDialogoArquivo.h"
#include "nQuery_U.h"
#include <QAbstractFileIconProvider>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>

// This file's names, apart from those of the other test files built with it.
namespace test_dialogoarquivo {

namespace {

// A user's home with a documents folder, and the program started in the
// folder of its SQLite database (open, in WAL mode, with a row written).
class DialogoArquivo : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(FCasa.isValid() && FPasta.isValid());
    FHome = std::make_unique<TnVariavelAmbiente>("HOME", QFile::encodeName(FCasa.path()));
    FXdg = std::make_unique<TnVariavelAmbiente>("XDG_CONFIG_HOME", QFile::encodeName(FCasa.filePath(".config")));
    ASSERT_TRUE(QDir(FCasa.path()).mkpath(QStringLiteral("Documents")));
    FCwd = QDir::currentPath();
    QDir::setCurrent(FPasta.path());

    FBanco = FPasta.filePath(QStringLiteral("kiv.db"));
    TnConfigConexao c;
    c.Tipo = SQLite;
    c.Arquivo = FBanco;
    FConexao = std::make_unique<TnConexaoBD>(c, QStringLiteral("dialogoArquivo"));
    FConexao->Executar(QStringLiteral("CREATE TABLE NOTA (ORIGEM VARCHAR(10))"));
    FConexao->Executar(QStringLiteral("INSERT INTO NOTA VALUES ('A1')"));
    ASSERT_TRUE(QFile::exists(FBanco + QStringLiteral("-wal")));
    ASSERT_TRUE(QDir(FPasta.path()).mkdir(QStringLiteral("Sub")));
    QFile leiame(FPasta.filePath(QStringLiteral("LEIAME")));
    ASSERT_TRUE(leiame.open(QIODevice::WriteOnly));
    leiame.write("texto");
    FTravas = nTravasDoProcesso(FBanco);
    ASSERT_GT(FTravas, 0);
  }
  void TearDown() override {
    FConexao.reset();
    QDir::setCurrent(FCwd);
  }

  // The connection still holds its locks and reads and writes.
  void BancoIntacto() {
    EXPECT_EQ(nTravasDoProcesso(FBanco), FTravas);
    FConexao->Executar(QStringLiteral("INSERT INTO NOTA VALUES ('A2')"));
    auto r = nAbrir(*FConexao, QStringLiteral("SELECT COUNT(*) FROM NOTA"));
    EXPECT_EQ(r->Fields(0)->AsInteger(), 2);
  }

  QString Documentos() const { return QDir(FCasa.filePath(QStringLiteral("Documents"))).canonicalPath(); }

  QTemporaryDir FCasa;
  QTemporaryDir FPasta;
  std::unique_ptr<TnVariavelAmbiente> FHome, FXdg;
  QString FCwd;
  QString FBanco;
  std::unique_ptr<TnConexaoBD> FConexao;
  int FTravas = 0;
};

} // namespace

TEST_F(DialogoArquivo, ListarAPastaDoBancoNaoLeOsArquivosNemSoltaAsTravas) {
  nProtegerDialogosArquivo();
  const struct {
    const char *Nome;
    std::function<QFileDialog *()> Criar;
  } casos[] = {
      {"diálogo do programa",
       [] {
         return nCriarDialogoArquivo(nullptr, QStringLiteral("Salvar PDF"), TnModoDialogoArquivo::Salvar,
                                     QStringLiteral("PDF (*.pdf)"), QStringLiteral("Relatório.pdf"));
       }},
      // As the print dialog's "print to file" chooser is made by Qt itself.
      {"diálogo que o Qt abre sozinho", [] { return new QFileDialog(nullptr, QStringLiteral("Print To File ...")); }},
  };
  for (const auto &caso : casos) {
    SCOPED_TRACE(caso.Nome);
    std::unique_ptr<QFileDialog> d(caso.Criar());
    ASSERT_TRUE(nListarPastaNoDialogo(d.get(), FPasta.path()));
    // The folder's files as the dialog's model describes them (the name
    // filter may hide them from the list; they are described all the same).
    QAbstractFileIconProvider *descricao = d->findChild<QFileSystemModel *>()->iconProvider();
    auto tipo = [&](const char *nome) {
      return descricao->type(QFileInfo(FPasta.filePath(QString::fromLatin1(nome)))).toStdString();
    };
    EXPECT_EQ(tipo("kiv.db"), "Arquivo DB");
    EXPECT_EQ(tipo("kiv.db-wal"), "Arquivo DB-WAL");
    EXPECT_EQ(tipo("kiv.db-shm"), "Arquivo DB-SHM");
    EXPECT_EQ(tipo("LEIAME"), "Arquivo");
    EXPECT_EQ(tipo("Sub"), "Pasta");
    EXPECT_FALSE(descricao->icon(QFileInfo(FBanco)).isNull());
    EXPECT_EQ(nTravasDoProcesso(FBanco), FTravas);
  }
  BancoIntacto();
}

TEST_F(DialogoArquivo, ComecaNaPastaDeDocumentosMesmoIniciadoNaPastaDoBanco) {
  for (const bool temDocumentos : {true, false}) {
    SCOPED_TRACE(temDocumentos ? "com Documents" : "sem Documents");
    if (!temDocumentos) {
      ASSERT_TRUE(QDir(FCasa.path()).rmdir(QStringLiteral("Documents")));
    }
    const QString esperada = temDocumentos ? Documentos() : QDir(FCasa.path()).canonicalPath();
    EXPECT_EQ(nPastaInicialDialogos(), esperada);
    for (TnModoDialogoArquivo modo : {TnModoDialogoArquivo::Abrir, TnModoDialogoArquivo::Salvar}) {
      std::unique_ptr<QFileDialog> d(nCriarDialogoArquivo(nullptr, QStringLiteral("x"), modo, QString(), QString()));
      EXPECT_EQ(d->directory().canonicalPath(), esperada);
      EXPECT_TRUE(d->testOption(QFileDialog::DontUseNativeDialog));
      EXPECT_EQ(d->acceptMode(), modo == TnModoDialogoArquivo::Salvar ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    }
  }
}

TEST_F(DialogoArquivo, RelatorioNaoGravaSobreOBancoNemSeusArquivos) {
  TnClientDataSet ds;
  ds.AddFieldDef(QStringLiteral("NOME"), TnTipoCampo::String, 20);
  ds.CreateDataSet();
  ds.AppendRow({QStringLiteral("Contato")});
  const TnDataSetsRelatorio dados{{QStringLiteral("d"), &ds}};
  auto gerar = [&](const QString &caminho) {
    return nGerarRelatorioPdf(QStringLiteral("nKivRRContato"), dados, {}, caminho);
  };

  const QString ligacao = FCasa.filePath(QStringLiteral("atalho.pdf"));
  ASSERT_TRUE(QFile::link(FBanco, ligacao));
  const QString outroNome = FCasa.filePath(QStringLiteral("mesmo-arquivo.pdf"));
  ASSERT_EQ(::link(QFile::encodeName(FBanco).constData(), QFile::encodeName(outroNome).constData()), 0);
  const QStringList recusados = {QStringLiteral("kiv.db"), // relative to the current folder
                                 FBanco,
                                 FBanco + QStringLiteral("-wal"),
                                 FBanco + QStringLiteral("-shm"),
                                 FBanco + QStringLiteral("-journal"), // not there yet
                                 FCasa.filePath(QStringLiteral("../") + QFileInfo(FPasta.path()).fileName() +
                                                QStringLiteral("/kiv.db")),
                                 ligacao,
                                 outroNome};
  for (const QString &caminho : recusados) {
    SCOPED_TRACE(caminho.toStdString());
    EXPECT_TRUE(nArquivoDeBancoAberto(caminho));
    try {
      gerar(caminho);
      ADD_FAILURE() << "gravou o relatório sobre o banco";
    } catch (const EnErro &e) {
      EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("é o banco de dados em uso"))) << e.Mensagem().toStdString();
    }
  }
  EXPECT_FALSE(QFile::exists(FBanco + QStringLiteral("-journal")));
  BancoIntacto();

  // Beside the database, under another name, the report is written.
  const QString pdf = FPasta.filePath(QStringLiteral("kiv.db.pdf"));
  EXPECT_FALSE(nArquivoDeBancoAberto(pdf));
  EXPECT_EQ(gerar(pdf), 1);
  QFile f(pdf);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(f.read(5).startsWith("%PDF-"));

  // Once the connection is closed the file is an ordinary one.
  FConexao.reset();
  EXPECT_FALSE(nArquivoDeBancoAberto(FBanco));
}

TEST_F(DialogoArquivo, SalvarPdfDaVisualizacaoComecaEmDocumentosERecusaOBanco) {
  TnClientDataSet ds;
  ds.AddFieldDef(QStringLiteral("NOME"), TnTipoCampo::String, 20);
  ds.CreateDataSet();
  ds.AppendRow({QStringLiteral("Contato")});

  // The user presses "Salvar PDF", picks the database file in the dialog,
  // confirms replacing it, reads the refusal and closes the preview.
  bool salvou = false;
  QString pastaDoDialogo, aviso;
  QTimer relogio;
  relogio.setInterval(20);
  QObject::connect(&relogio, &QTimer::timeout, [&] {
    QWidget *modal = QApplication::activeModalWidget();
    if (auto *preview = qobject_cast<QPrintPreviewDialog *>(modal)) {
      if (salvou) {
        preview->reject();
        return;
      }
      salvou = true;
      // Later, not inside this timer's call: a timer is not called again
      // while its call runs, and the dialogs below run their own loops.
      QTimer::singleShot(0, preview->findChild<QAction *>(QStringLiteral("actSalvarPdf")), &QAction::trigger);
    } else if (auto *d = qobject_cast<QFileDialog *>(modal); d && pastaDoDialogo.isEmpty()) {
      pastaDoDialogo = d->directory().canonicalPath();
      d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(FBanco); // typed by the user
      QMetaObject::invokeMethod(d, "accept", Qt::QueuedConnection); // the dialog's "Save" button
    } else if (auto *mb = qobject_cast<QMessageBox *>(modal)) {
      if (QAbstractButton *sim = mb->button(QMessageBox::Yes)) {
        sim->click(); // the dialog's "replace it?"
        return;
      }
      aviso = mb->text();
      mb->accept();
    }
  });
  relogio.start();
  TnOpcoesRelatorio o;
  o.DataSets = {{QStringLiteral("d"), &ds}};
  ShowReport(QStringLiteral("nKivRRContato"), o);
  relogio.stop();

  ASSERT_TRUE(salvou);
  EXPECT_EQ(pastaDoDialogo, Documentos());
  EXPECT_TRUE(aviso.contains(QStringLiteral("é o banco de dados em uso"))) << aviso.toStdString();
  BancoIntacto();
}

} // namespace test_dialogoarquivo
