// Building the tree of program objects as the object-to-activity form does:
// `actions` actions over the 192 modules, each under a two-level menu path,
// built by the tree manager on an offscreen form (the actions grouped into
// the tree, the tree widget's items, the folders' icons), against Qt's own
// tree widget on the same form filled with the same items (texts, editable
// leaves, folder icons, each list of children added at once), taken from
// the manager's tree before the clock starts; the two take turns. This is
// not a database process: the reference is the toolkit's own fastest way to
// show the same tree. Then, for information, the tree of the program
// itself: the process "Custos de Tempo Uso e Impressão" opened on its form
// over a fresh SQLite file, with every library of the program linked (the
// objects of every registered class for each of the 192 modules, the tree
// and its values), with its limit of three seconds.
//   bench_arvore_objetos [actions=20000]
// Each time is the best of KIV_BENCH_VEZES runs (5 unless set).
#include "nAction_U.h"
#include "nBench_U.h"
#include "nCriarDM_U.h"
#include "nDMConexao_U.h"
#include "nEsquema_U.h"
#include "nFrmPowerParam_U.h"
#include "nGerenteDadosTreeView_U.h"
#include "nKivDPControlesTempoImpressao_U.h"
#include "nModulo_U.h"
#include <QTemporaryDir>
#include <memory>
#include <QApplication>
#include <QElapsedTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QHeaderView>
#include <vector>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  const int total = argc > 1 ? std::atoi(argv[1]) : 20000;
  const int vezes = nVezesBench(5);

  TnActionList lista;
  for (int i = 0; i < total; ++i) {
    const int modulo = i % nQtdePerModulo;
    auto *a = new TnAction(&lista);
    a->SetName(nNomePerModulo(modulo) + QStringLiteral("_actClasse%1").arg(i));
    a->SetCaption(QStringLiteral("Classe %1").arg(i));
    a->SetCategory(STR_nPerModulo(modulo) + QStringLiteral("\\%1 Grupo %2\\%3 Subgrupo %4")
                                                .arg(10 + (i / 7) % 9)
                                                .arg((i / 7) % 9)
                                                .arg(10 + (i / 3) % 13)
                                                .arg((i / 3) % 13));
    a->SetTag(i % 10 == 0 ? 5 : 4);
  }

  // The manager's tree once, read into the items Qt's widget is given.
  struct TnItemArvore {
    int Pai; // index of the parent, -1 for a root
    QStringList Textos;
    bool Folha;
  };
  std::vector<TnItemArvore> itensQt;
  QIcon pasta;
  {
    QWidget form;
    TnGerenteDadosTreeView gerente;
    gerente.SetnActionList(&lista);
    gerente.CriarControles(&form, &form);
    std::vector<std::pair<TnNoArvore *, int>> pilha;
    for (int i = gerente.Arvore().Count() - 1; i >= 0; --i)
      pilha.emplace_back(gerente.Arvore().Raiz(i), -1);
    while (!pilha.empty()) {
      auto [no, pai] = pilha.back();
      pilha.pop_back();
      gerente.SetarPegar(no);
      const auto *item = static_cast<const QTreeWidgetItem *>(no->Item);
      if (!no->Dados() && pasta.isNull())
        pasta = item->icon(0);
      itensQt.push_back({pai, {item->text(0), item->text(1), item->text(2)}, no->Dados() != nullptr});
      const int indice = int(itensQt.size()) - 1;
      for (int i = no->Count() - 1; i >= 0; --i)
        pilha.emplace_back(no->Filho(i), indice);
    }
  }
  // Qt's tree widget alone: the same items, children added at once.
  const auto arvoreQt = [&] {
    QWidget form;
    QElapsedTimer t;
    t.start();
    auto *tree = new QTreeWidget(&form);
    tree->setColumnCount(3);
    tree->setHeaderLabels({QStringLiteral("Objeto"), QStringLiteral("Atividade"), QStringLiteral("Tipo Formulário")});
    tree->setUniformRowHeights(true);
    tree->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    (new QVBoxLayout(&form))->addWidget(tree);
    std::vector<QTreeWidgetItem *> criados(itensQt.size());
    std::vector<QList<QTreeWidgetItem *>> filhos(itensQt.size());
    QList<QTreeWidgetItem *> raizes;
    for (std::size_t i = 0; i < itensQt.size(); ++i) {
      const TnItemArvore &x = itensQt[i];
      auto *item = new QTreeWidgetItem(x.Folha ? x.Textos : QStringList{x.Textos.first()});
      if (x.Folha)
        item->setFlags(item->flags() | Qt::ItemIsEditable);
      else
        item->setIcon(0, pasta);
      criados[i] = item;
      (x.Pai < 0 ? raizes : filhos[std::size_t(x.Pai)]) << item;
    }
    for (std::size_t i = 0; i < itensQt.size(); ++i)
      if (!filhos[i].isEmpty())
        criados[i]->addChildren(filhos[i]);
    tree->addTopLevelItems(raizes);
    return t.elapsed();
  };

  qint64 melhor = -1, melhorQt = -1;
  int itens = 0;
  for (int v = 0; v < vezes; ++v) {
    qint64 ms = 0;
    {
      QWidget form;
      TnGerenteDadosTreeView gerente;
      gerente.SetnActionList(&lista);
      QElapsedTimer t;
      t.start();
      gerente.CriarControles(&form, &form);
      for (TnNoArvore *no : gerente.Arvore().Nos())
        if (!no->Dados())
          gerente.SetarPegar(no);
      ms = t.elapsed();
      itens = static_cast<int>(gerente.Arvore().Nos().size());
    }
    if (melhor < 0 || ms < melhor)
      melhor = ms;
    const qint64 qt = arvoreQt();
    if (melhorQt < 0 || qt < melhorQt)
      melhorQt = qt;
  }
  if (itens != int(itensQt.size()))
    nFalharBench(QStringLiteral("a árvore tem %1 nós e o widget do Qt recebeu %2").arg(itens).arg(itensQt.size()));
  std::printf("arvore de objetos: %d acoes, %d nos, melhor de %d: %lld ms; o mesmo widget do Qt sozinho %lld ms\n",
              total, itens, vezes, static_cast<long long>(melhor), static_cast<long long>(melhorQt));
  TnConfigConexao semBanco;
  semBanco.Tipo = SQLite;
  nResultadoBench("Árvore de objetos", semBanco, total, double(melhor), double(melhorQt), "QTreeWidget filled directly");

  // The program's own tree, each run in a new data module (the objects are
  // built once per data module).
  QTemporaryDir dir;
  nDMConexao().Conectar(nBancoBench(nullptr, dir));
  nConverterBanco();
  DefinirModuloAtual(npmnKiv);
  const QString classe = QStringLiteral("TnKivDPControlesTempoImpressao");
  qint64 melhorPrograma = -1;
  int objetos = 0;
  for (int v = 0; v < vezes; ++v) {
    TnPtrDM<TnKivDPControlesTempoImpressao> dm = nComoDM<TnKivDPControlesTempoImpressao>(CriarDM(classe));
    if (!dm)
      nFalharBench(QStringLiteral("a classe %1 não está registrada").arg(classe));
    QElapsedTimer t;
    t.start();
    std::unique_ptr<TnFrmPowerParam> form(nCriarFormProcesso(dm.get()));
    const qint64 ms = t.elapsed();
    if (melhorPrograma < 0 || ms < melhorPrograma)
      melhorPrograma = ms;
    objetos = dm->nActionList()->Count();
    dm->DoFormDestroy(form.get());
    form.reset();
  }
  std::printf("arvore do programa: %d objetos de todas as classes em %d modulos, melhor de %d: %lld ms (limite 3000 "
              "ms)\n",
              objetos, nQtdePerModulo, vezes, static_cast<long long>(melhorPrograma));
  return melhorPrograma <= 3000 ? 0 : 1;
}
