// The tree of program objects: built from an action list without a form and
// on a form (offscreen), its folders, node data and value combos.
#include "nAction_U.h"
#include "nArvoreAcoes_U.h"
#include "nGerenteDadosTreeView_U.h"
#include <QApplication>
#include <QComboBox>
#include <QTreeWidget>
#include <QWidget>
#include <gtest/gtest.h>

// This file's names, apart from those of the other test files built with it.
namespace test_arvoreobjetos {

namespace {
TnAction *Acao(TnActionList &lista, const QString &nome, const QString &caption, const QString &categoria, int tag) {
  auto *a = new TnAction(&lista);
  a->SetName(nome);
  a->SetCaption(caption);
  a->SetCategory(categoria);
  a->SetTag(tag);
  return a;
}

// Three objects of two modules.
void TresAcoes(TnActionList &lista) {
  Acao(lista, QStringLiteral("npmnKiv_actTempo"), QStringLiteral("Tempo de Uso"),
       QStringLiteral("Kiv\\20 Movimentos\\50 Custos e Produtividade"), 4);
  Acao(lista, QStringLiteral("npmnKiv_actnKivRRX"), QStringLiteral("nKivRRX"), QStringLiteral("Kiv\\Relatórios"), 5);
  Acao(lista, QStringLiteral("npmnQev_actEmpresa"), QStringLiteral("Empresas"), QStringLiteral("Qev\\02 Movimentos"), 4);
}

// The tree as "indent + text [activity/form type]" lines.
QStringList Desenho(const TnArvoreAcoes &arvore) {
  QStringList linhas;
  for (TnNoArvore *no : arvore.Nos()) {
    int nivel = 0;
    for (TnNoArvore *p = no->Pai(); p; p = p->Pai())
      ++nivel;
    QString l = QString(nivel * 2, QLatin1Char(' ')) + no->Texto();
    if (no->Dados())
      l += QStringLiteral(" [%1/%2]").arg(no->Dados()->Atividade()).arg(no->Dados()->TipoForm());
    linhas << l;
  }
  return linhas;
}

const QStringList DesenhoEsperado = {
    "Qev",
    "  Movimentos",
    "    Empresas [-1/-2]",
    "Kiv",
    "  Movimentos",
    "    Custos e Produtividade",
    "      Tempo de Uso [-1/-2]",
    "  Relatórios",
    "    nKivRRX [-1/-1]",
};

QStringList TextosDosItens(QTreeWidget *tree) {
  QStringList linhas;
  std::function<void(QTreeWidgetItem *, int)> visitar = [&](QTreeWidgetItem *item, int nivel) {
    linhas << QString(nivel * 2, QLatin1Char(' ')) + item->text(0);
    for (int i = 0; i < item->childCount(); ++i)
      visitar(item->child(i), nivel + 1);
  };
  for (int i = 0; i < tree->topLevelItemCount(); ++i)
    visitar(tree->topLevelItem(i), 0);
  return linhas;
}
} // namespace

TEST(ArvoreObjetos, SemFormulario) {
  TnActionList lista;
  TresAcoes(lista);
  TnGerenteDadosTreeView gerente;
  gerente.SetnActionList(&lista);
  EXPECT_EQ(gerente.GetnActionList(), &lista);
  gerente.CriarControles(nullptr, nullptr);
  EXPECT_EQ(gerente.TreeView(), nullptr);
  EXPECT_EQ(Desenho(gerente.Arvore()), DesenhoEsperado);

  // Values set without a form read back from the node data; a one-value node
  // keeps "no form type".
  TnNoArvore *tempo = gerente.Arvore().Encontrar(
      {QStringLiteral("Kiv"), QStringLiteral("Movimentos"), QStringLiteral("Custos e Produtividade"),
       QStringLiteral("Tempo de Uso")});
  TnNoArvore *relatorio =
      gerente.Arvore().Encontrar({QStringLiteral("Kiv"), QStringLiteral("Relatórios"), QStringLiteral("nKivRRX")});
  ASSERT_TRUE(tempo && relatorio);
  gerente.SetarValores(tempo, 12, 3);
  gerente.SetarValores(relatorio, 7, 2);
  EXPECT_EQ(tempo->Dados()->Atividade(), 12);
  EXPECT_EQ(tempo->Dados()->TipoForm(), nSemTipoForm);
  EXPECT_FALSE(tempo->Dados()->DoisValores());
  EXPECT_TRUE(relatorio->Dados()->DoisValores());
  EXPECT_EQ(relatorio->Dados()->TipoForm(), 2);
  EXPECT_EQ(relatorio->Dados()->Action()->Name(), QStringLiteral("npmnKiv_actnKivRRX"));
  gerente.SetarValores(relatorio, -1, -1);
  EXPECT_EQ(relatorio->Dados()->Atividade(), -1);
  EXPECT_EQ(relatorio->Dados()->TipoForm(), -1);

  // Folder images; an object node keeps its own.
  TnNoArvore *kiv = gerente.Arvore().Encontrar({QStringLiteral("Kiv")});
  gerente.SetarPegar(kiv);
  gerente.SetarPegar(tempo);
  EXPECT_EQ(kiv->ImageIndex(), TnArvoreAcoes::nImagemPasta);
  EXPECT_EQ(kiv->SelectedIndex(), TnArvoreAcoes::nImagemPastaAberta);
  EXPECT_EQ(tempo->ImageIndex(), -1);

  // The change handler is called with the current node.
  QList<TnNoArvore *> vistos;
  gerente.SetOnMudarNo([&](TnNoArvore *no) { vistos << no; });
  gerente.SetNoAtual(tempo);
  gerente.MudarNo();
  EXPECT_EQ(vistos, (QList<TnNoArvore *>{tempo, tempo}));
}

// Folder order: the leading number, then the text; a folder met twice (other
// number or case) is one; empty levels are skipped; folders come before the
// objects of the same level; modules without objects have no node.
TEST(ArvoreObjetos, OrdemDasPastas) {
  TnActionList lista;
  Acao(lista, QStringLiteral("a1"), QStringLiteral("Um"), QStringLiteral("Kiv\\30 Zeta\\\\10 Fim"), 4);
  Acao(lista, QStringLiteral("a2"), QStringLiteral("Dois"), QStringLiteral("Kiv"), 4);
  Acao(lista, QStringLiteral("a3"), QStringLiteral("Tres"), QStringLiteral("Kiv\\10 Beta"), 4);
  Acao(lista, QStringLiteral("a4"), QStringLiteral("Quatro"), QStringLiteral("Kiv\\10 Alfa"), 4);
  Acao(lista, QStringLiteral("a5"), QStringLiteral("Cinco"), QStringLiteral("Kiv\\40 zeta"), 4);
  Acao(lista, QStringLiteral("a6"), QStringLiteral("Seis"), QStringLiteral("XWB\\Pasta"), 4);
  TnArvoreAcoes arvore;
  arvore.Construir(&lista);
  EXPECT_EQ(Desenho(arvore), (QStringList{"Kiv", "  Alfa", "    Quatro [-1/-2]", "  Beta", "    Tres [-1/-2]",
                                          "  Zeta", "    Fim", "      Um [-1/-2]", "    Cinco [-1/-2]",
                                          "  Dois [-1/-2]", "XWB", "  Pasta", "    Seis [-1/-2]"}));
}

TEST(ArvoreObjetos, FormularioComCombos) {
  TnActionList lista;
  TresAcoes(lista);
  QWidget form;
  TnGerenteDadosTreeView gerente;
  gerente.SetnActionList(&lista);
  gerente.OnPegarAtividades = [](QStringList &linhas, QString &separador) {
    linhas = QStringList{"20 - Digitação", "12 - Conferência", "3 - Atendimento"};
    separador = QStringLiteral(" - ");
  };
  gerente.OnPegarTiposForm = [](QStringList &linhas, QString &separador) {
    linhas = QStringList{"1 | Guia", "2 | Recibo"};
    separador = QStringLiteral(" | ");
  };
  gerente.CriarControles(&form, &form);
  form.resize(600, 400);
  form.show();
  QTreeWidget *tree = gerente.TreeView();
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(tree->parentWidget(), &form);
  EXPECT_EQ(tree->headerItem()->text(1), QStringLiteral("Atividade"));
  EXPECT_EQ(tree->headerItem()->text(2), QStringLiteral("Tipo Formulário"));
  QStringList esperado = DesenhoEsperado;
  for (QString &l : esperado)
    l = l.section(QStringLiteral(" ["), 0, 0);
  EXPECT_EQ(TextosDosItens(tree), esperado);
  EXPECT_EQ(Desenho(gerente.Arvore()), DesenhoEsperado);

  TnNoArvore *tempo = gerente.Arvore().Encontrar(
      {QStringLiteral("Kiv"), QStringLiteral("Movimentos"), QStringLiteral("Custos e Produtividade"),
       QStringLiteral("Tempo de Uso")});
  ASSERT_TRUE(tempo);
  auto *item = static_cast<QTreeWidgetItem *>(tempo->Item);
  tree->expandAll();
  tree->setCurrentItem(item, 1);
  tree->openPersistentEditor(item, 1);
  auto *combo = qobject_cast<QComboBox *>(tree->itemWidget(item, 1));
  ASSERT_NE(combo, nullptr);
  QStringList itens;
  for (int i = 0; i < combo->count(); ++i)
    itens << combo->itemText(i);
  EXPECT_EQ(itens, (QStringList{"", "20 - Digitação", "12 - Conferência", "3 - Atendimento"}));
  EXPECT_EQ(combo->currentIndex(), 0); // no activity yet: the empty item
  combo->setCurrentIndex(2);
  emit combo->activated(2);
  EXPECT_EQ(tempo->Dados()->Atividade(), 12);
  EXPECT_EQ(item->text(1), QStringLiteral("12 - Conferência"));
  // Back to none through the empty item.
  combo->setCurrentIndex(0);
  emit combo->activated(0);
  EXPECT_EQ(tempo->Dados()->Atividade(), -1);
  tree->closePersistentEditor(item, 1);

  // A one-value node has no form-type combo; a two-value node has one.
  tree->openPersistentEditor(item, 2);
  EXPECT_EQ(tree->itemWidget(item, 2), nullptr);
  TnNoArvore *relatorio =
      gerente.Arvore().Encontrar({QStringLiteral("Kiv"), QStringLiteral("Relatórios"), QStringLiteral("nKivRRX")});
  auto *itemRel = static_cast<QTreeWidgetItem *>(relatorio->Item);
  tree->openPersistentEditor(itemRel, 2);
  auto *comboTipo = qobject_cast<QComboBox *>(tree->itemWidget(itemRel, 2));
  ASSERT_NE(comboTipo, nullptr);
  EXPECT_EQ(comboTipo->count(), 3);
  comboTipo->setCurrentIndex(2);
  emit comboTipo->activated(2);
  EXPECT_EQ(relatorio->Dados()->TipoForm(), 2);
  EXPECT_EQ(relatorio->Dados()->Atividade(), -1);
  tree->closePersistentEditor(itemRel, 2);

  // A value set without the combo shows in the column and the combo.
  gerente.SetarValores(relatorio, 3, 1);
  EXPECT_EQ(itemRel->text(1), QStringLiteral("3 - Atendimento"));
  EXPECT_EQ(itemRel->text(2), QStringLiteral("1 | Guia"));
  tree->openPersistentEditor(itemRel, 1);
  comboTipo = qobject_cast<QComboBox *>(tree->itemWidget(itemRel, 1));
  ASSERT_NE(comboTipo, nullptr);
  EXPECT_EQ(comboTipo->currentText(), QStringLiteral("3 - Atendimento"));
  tree->closePersistentEditor(itemRel, 1);

  // Folders are not edited; the change handler follows the current item.
  TnNoArvore *pasta = tempo->Pai();
  tree->openPersistentEditor(static_cast<QTreeWidgetItem *>(pasta->Item), 1);
  EXPECT_EQ(tree->itemWidget(static_cast<QTreeWidgetItem *>(pasta->Item), 1), nullptr);
  QList<TnNoArvore *> vistos;
  gerente.SetOnMudarNo([&](TnNoArvore *no) { vistos << no; });
  gerente.SetNoAtual(pasta);
  EXPECT_EQ(gerente.NoAtual(), pasta);
  EXPECT_EQ(vistos, QList<TnNoArvore *>{pasta});
  gerente.SetarPegar(pasta);
  EXPECT_FALSE(static_cast<QTreeWidgetItem *>(pasta->Item)->icon(0).isNull());
}

} // namespace test_arvoreobjetos
