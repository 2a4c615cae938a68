// Qt's own texts in Portuguese, loaded as the program loads them at start-up:
// the file dialog the program opens to save a PDF, with its overwrite
// question, and a message box with Qt's standard buttons. Without the
// translation files the program goes on in Qt's English.
#include "nDialogoArquivo_U.h"
#include "nTraducoes_U.h"
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

// This file's names, apart from those of the other test files built with it.
namespace test_traducoes {

namespace {

// Unloads what a test loaded, so the other tests see Qt as they found it.
struct TnDescarregar {
  ~TnDescarregar() { nDescarregarTraducoesQt(); }
};

QStringList TextosBotoes(QDialogButtonBox *caixa) {
  QStringList textos;
  for (QAbstractButton *b : caixa->buttons())
    textos << b->text();
  textos.sort();
  return textos;
}

// The save dialog the program builds: its buttons and labels.
struct TnDialogoArquivo {
  QStringList Botoes() { return TextosBotoes(dlg->findChild<QDialogButtonBox *>()); }
  QString Rotulo(const char *nome) {
    auto *l = dlg->findChild<QLabel *>(QLatin1String(nome));
    return l ? l->text() : QString();
  }
  std::unique_ptr<QFileDialog> dlg{nCriarDialogoArquivo(nullptr, QStringLiteral("Salvar PDF"),
                                                        TnModoDialogoArquivo::Salvar,
                                                        QStringLiteral("PDF (*.pdf)"), QString())};
};

TEST(TraducoesQt, DialogoDeArquivoEMensagemEmPortugues) {
  TnDescarregar descarregar;
  ASSERT_TRUE(nCarregarTraducoesQt())
      << "Traduções do Qt ausentes: instale qt6-translations-l10n (scripts/dependencias.sh)";
  EXPECT_TRUE(nCarregarTraducoesQt()) << "uma segunda chamada mantém as carregadas";

  TnDialogoArquivo arquivo;
  EXPECT_EQ(arquivo.Botoes(), (QStringList{"&Salvar", "Cancelar"}));
  EXPECT_EQ(arquivo.Rotulo("lookInLabel"), QStringLiteral("Procurar em:"));
  EXPECT_EQ(arquivo.Rotulo("fileNameLabel"), QStringLiteral("&Nome do arquivo:"));
  // The question the dialog asks before overwriting a file.
  EXPECT_EQ(QCoreApplication::translate("QFileDialog", "%1 already exists.\nDo you want to replace it?"),
            QStringLiteral("%1 já existe.\nDeseja substituí-la?"));

  QMessageBox caixa(QMessageBox::Question, QStringLiteral("KIV - Korvane"), QStringLiteral("Substituir?"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
  EXPECT_EQ(caixa.button(QMessageBox::Yes)->text(), QStringLiteral("&Sim"));
  EXPECT_EQ(caixa.button(QMessageBox::No)->text(), QStringLiteral("&Não"));
  EXPECT_EQ(caixa.button(QMessageBox::Cancel)->text(), QStringLiteral("Cancelar"));
  // The print preview's tool tips come from the same translations.
  EXPECT_EQ(QCoreApplication::translate("QPrintPreviewDialog", "Fit width"), QStringLiteral("Ajustar à largura"));

  // Unloaded, Qt speaks English again.
  nDescarregarTraducoesQt();
  QMessageBox ingles(QMessageBox::Question, QString(), QString(), QMessageBox::Yes);
  EXPECT_EQ(ingles.button(QMessageBox::Yes)->text(), QStringLiteral("&Yes"));
}

TEST(TraducoesQt, SemOsArquivosOProgramaSegueEmIngles) {
  TnDescarregar descarregar;
  QTemporaryDir vazia;
  ASSERT_TRUE(vazia.isValid());
  EXPECT_FALSE(nCarregarTraducoesQt(vazia.path()));
  TnDialogoArquivo arquivo;
  EXPECT_EQ(arquivo.Botoes(), (QStringList{"&Save", "Cancel"}));
  QMessageBox caixa(QMessageBox::Question, QString(), QString(), QMessageBox::Yes | QMessageBox::No);
  EXPECT_EQ(caixa.button(QMessageBox::No)->text(), QStringLiteral("&No"));
}

} // namespace

} // namespace test_traducoes
