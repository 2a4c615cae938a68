// Building the tree of program objects as the object-to-activity form does:
// 20,000 actions over the 192 modules, each under a two-level menu path,
// built by the tree manager on an offscreen form (model and widgets). The
// limit is two seconds. Then the tree of the program itself: the process
// "Custos de Tempo Uso e Impressão" opened on its form over a fresh SQLite
// file, with every library of the program linked: the objects of every
// registered class for each of the 192 modules, the tree and its values.
// The limit is three seconds.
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
#include <QWidget>
#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  const int total = argc > 1 ? std::atoi(argv[1]) : 20000;
  const int vezes = qEnvironmentVariableIsSet("KIV_BENCH_VEZES") ? qEnvironmentVariableIntValue("KIV_BENCH_VEZES") : 5;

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

  qint64 melhor = -1;
  int itens = 0;
  for (int v = 0; v < vezes; ++v) {
    QWidget form;
    TnGerenteDadosTreeView gerente;
    gerente.SetnActionList(&lista);
    QElapsedTimer t;
    t.start();
    gerente.CriarControles(&form, &form);
    for (TnNoArvore *no : gerente.Arvore().Nos())
      if (!no->Dados())
        gerente.SetarPegar(no);
    const qint64 ms = t.elapsed();
    if (melhor < 0 || ms < melhor)
      melhor = ms;
    itens = static_cast<int>(gerente.Arvore().Nos().size());
  }
  std::printf("arvore de objetos: %d acoes, %d nos, melhor de %d: %lld ms (limite 2000 ms)\n", total, itens, vezes,
              static_cast<long long>(melhor));
  const bool sinteticaOk = melhor <= 2000;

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
  return sinteticaOk && melhorPrograma <= 3000 ? 0 : 1;
}
