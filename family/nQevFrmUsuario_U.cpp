/*
 * Adds two tool buttons to a user register form and builds the dialogs they open. Each button runs
 * its dialog through the form's Executar. Each dialog first has the data module confirm that an
 * administrator is logged in and that a user row is chosen, then reads that row. The password
 * dialog hands both typed texts to DefinirSenha. The rights dialog groups the action list into a
 * tree by menu levels, checks the granted leaves, and on Gravar passes every leaf name and the
 * checked ones to AplicarDireitos, which decides what to grant or revoke.
 */
#include "nQevFrmUsuario_U.h"
#include "nAction_U.h"
#include "nCategoriaMenu_U.h"
#include "nClientDataSet_U.h"
#include "nDMDireitoUsuario_U.h"
#include "nField_U.h"
#include "nFrmVisual_U.h"
#include "nQevUsuario_U.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>
#include <map>

namespace {
// Order of a rights-tree item: its level's number or its action's MenuIndex.
constexpr int ROrdem = Qt::UserRole + 1;

// The children of `item` in the main menu's order, at every level.
void ordenarComoMenu(QTreeWidgetItem *item) {
  // takeChildren detaches every child so the sorted list can be appended back in one call.
  QList<QTreeWidgetItem *> filhos = item->takeChildren();
  // stable_sort keeps the insertion order, which is the action list's order, for items
  // nAntesNoMenu does not separate; an item counts as a leaf when it has no children.
  std::stable_sort(filhos.begin(), filhos.end(), [](QTreeWidgetItem *a, QTreeWidgetItem *b) {
    return nAntesNoMenu(a->data(0, ROrdem).toInt(), a->childCount() == 0, b->data(0, ROrdem).toInt(),
                        b->childCount() == 0);
  });
  item->addChildren(filhos);
  for (QTreeWidgetItem *f : std::as_const(filhos))
    ordenarComoMenu(f);
}
} // namespace

// Parented to the form, so this object, and the callbacks that use this, go with it. Both
// callbacks run their dialog through FForm->Executar.
TnQevFrmUsuario::TnQevFrmUsuario(TnQevDMUsuario *dm, TnFrmVisual *form) : QObject(form), FDM(dm), FForm(form) {
  form->CriarToolButton(QStringLiteral("Definir Senha"), QStringLiteral("Definir a senha do usuário"), 101,
                        [this](TnAction *) { FForm->Executar([&] { MostrarSenha(); }); }, scCtrl + 'H', true);
  form->CriarToolButton(QStringLiteral("Direitos"), QStringLiteral("Direitos de acesso do usuário"), 129,
                        [this](TnAction *) { FForm->Executar([&] { MostrarDireitos(); }); }, scCtrl + 'D');
}

// Forms that are not TnFrmVisual get no buttons; the new object is owned by the form through its
// QObject parent, so no pointer is kept here.
void TnQevFrmUsuario::Configurar(TnQevDMUsuario *dm, QWidget *form) {
  if (auto *visual = qobject_cast<TnFrmVisual *>(form))
    new TnQevFrmUsuario(dm, visual);
}

void TnQevFrmUsuario::MostrarSenha() {
  // Both checks throw before the dialog is built; CodigoAtual's value is unused, and it is called
  // only so an inactive or empty data set stops here.
  FDM->ExigirAdministrador();
  FDM->CodigoAtual();
  QDialog dlg(FForm);
  dlg.setObjectName(QStringLiteral("nDlgSenha"));
  dlg.setWindowTitle(QStringLiteral("Definir Senha"));
  auto *lay = new QVBoxLayout(&dlg);
  auto *titulo = new QLabel(QStringLiteral("Usuário: ") +
                            FDM->nClientDataSet()->FieldByName(QStringLiteral("NOMEUSUARIO"))->AsString());
  lay->addWidget(titulo);
  auto *f = new QFormLayout;
  auto *senha = new QLineEdit;
  senha->setObjectName(QStringLiteral("edSenha"));
  senha->setEchoMode(QLineEdit::Password);
  auto *conf = new QLineEdit;
  conf->setObjectName(QStringLiteral("edConfirmacao"));
  conf->setEchoMode(QLineEdit::Password);
  f->addRow(QStringLiteral("&Senha:"), senha);
  f->addRow(QStringLiteral("&Confirmação:"), conf);
  lay->addLayout(f);
  auto *botoes = new QDialogButtonBox;
  botoes->addButton(QStringLiteral("Gravar"), QDialogButtonBox::AcceptRole);
  botoes->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
  lay->addWidget(botoes);
  QObject::connect(botoes, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
  // dlg.accept runs only when Executar reports success, so a refused password leaves the dialog
  // open for another try.
  QObject::connect(botoes, &QDialogButtonBox::accepted, &dlg, [&] {
    if (FForm->Executar([&] { FDM->DefinirSenha(senha->text(), conf->text()); }))
      dlg.accept();
  });
  dlg.exec();
  // The typed texts are wiped from both edits once exec returns, whether the dialog was accepted
  // or cancelled.
  senha->clear();
  conf->clear();
}

void TnQevFrmUsuario::MostrarDireitos() {
  FDM->ExigirAdministrador();
  FDM->CodigoAtual();
  TnActionList lista;
  nMontarArvoreDireitos(lista);
  const QStringList concedidos = FDM->DireitosConcedidos();
  // For an administrator the tree is shown disabled, since the flag alone gives every right; its
  // checks still show the NDIREITOUSUARIO rows.
  const bool administrador = FDM->nClientDataSet()->FieldByName(QStringLiteral("ADMINISTRADOR"))->AsInteger() == 1;

  QDialog dlg(FForm);
  dlg.setObjectName(QStringLiteral("nDlgDireitos"));
  dlg.setWindowTitle(QStringLiteral("Direitos de ") +
                     FDM->nClientDataSet()->FieldByName(QStringLiteral("NOMEUSUARIO"))->AsString());
  auto *lay = new QVBoxLayout(&dlg);
  if (administrador)
    lay->addWidget(new QLabel(QStringLiteral("Este usuário é administrador e tem todos os direitos.")));
  auto *arvore = new QTreeWidget;
  arvore->setObjectName(QStringLiteral("nArvoreDireitos"));
  arvore->setHeaderLabels({QStringLiteral("Direito")});
  arvore->setEnabled(!administrador);
  // nos maps a case-folded path of level texts to its node, so actions whose categories share
  // levels share nodes; nomes collects every action name, so AplicarDireitos leaves rights outside
  // this tree alone.
  std::map<QString, QTreeWidgetItem *> nos;
  QStringList nomes;
  for (TnAction *a : lista) {
    QTreeWidgetItem *pai = arvore->invisibleRootItem();
    QString caminho;
    // Levels as the main menu reads them: the same text is the same level.
    for (const TnNivelMenu &nivel : nNiveisCategoria(a->Category())) {
      // Example: the levels "Cadastros" then "Gerais" give the paths "\cadastros" and
      // "\cadastros\gerais"; a later category reading "CADASTROS" reaches the same node.
      caminho += QLatin1Char('\\') + nivel.Texto.toCaseFolded();
      auto it = nos.find(caminho);
      if (it == nos.end()) {
        auto *no = new QTreeWidgetItem(pai, {nivel.Texto});
        // ItemIsAutoTristate makes a level's check state follow its children, partial when only
        // some are checked, and checking the level checks them all.
        no->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsAutoTristate);
        no->setData(0, ROrdem, nivel.Ordem);
        it = nos.emplace(caminho, no).first;
      } else if (nivel.Ordem < it->second->data(0, ROrdem).toInt()) {
        it->second->setData(0, ROrdem, nivel.Ordem);
      }
      pai = it->second;
    }
    // The '&' accelerator marks are dropped from the shown caption; the action's name, kept in
    // Qt::UserRole, is what gets saved.
    auto *folha = new QTreeWidgetItem(pai, {QString(a->Caption()).remove(QLatin1Char('&'))});
    folha->setData(0, Qt::UserRole, a->Name());
    // Actions without a MenuIndex get INT_MAX, so they carry the largest order value of all.
    folha->setData(0, ROrdem, a->MenuIndex().value_or(INT_MAX));
    folha->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    // Granted names match without regard to case, as AplicarDireitos compares them.
    folha->setCheckState(0, concedidos.contains(a->Name(), Qt::CaseInsensitive) ? Qt::Checked : Qt::Unchecked);
    nomes << a->Name();
  }
  ordenarComoMenu(arvore->invisibleRootItem());
  arvore->expandAll();
  lay->addWidget(arvore, 1);
  auto *botoes = new QDialogButtonBox;
  botoes->addButton(QStringLiteral("Gravar"), QDialogButtonBox::AcceptRole);
  botoes->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
  lay->addWidget(botoes);
  QObject::connect(botoes, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
  QObject::connect(botoes, &QDialogButtonBox::accepted, &dlg, [&] {
    QStringList marcados;
    QTreeWidgetItemIterator it(arvore);
    // Only leaves are collected: level nodes hold no action name, and their check state is derived
    // from their leaves.
    for (; *it; ++it)
      if ((*it)->childCount() == 0 && (*it)->checkState(0) == Qt::Checked)
        marcados << (*it)->data(0, Qt::UserRole).toString();
    if (FForm->Executar([&] { FDM->AplicarDireitos(nomes, marcados); }))
      dlg.accept();
  });
  dlg.resize(460, 520);
  dlg.exec();
}
