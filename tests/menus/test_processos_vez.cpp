// What every registered process declares about its writes, checked as a
// whole: each says what its runs write, each that writes in bulk takes a
// turn (one run at a time on a database), and the processes that write the
// same rows share one turn.
#include <gtest/gtest.h>

#include <QMap>
#include <QStringList>

#include "nDM_U.h"
#include "nRegistro_U.h"

// This file's names, apart from those of the other test files built with it.
namespace test_processos_vez {

namespace {

// What the registry's processes fail of the rule, one line each.
QStringList ProblemasDeclaracao() {
  QStringList problemas;
  for (const TnClasseRegistrada *c : nClassList()) {
    if (c->PegarTipoObjeto() != ntoProcesso)
      continue;
    const TnEscritaProcesso escrita = c->EscritaProcesso();
    const bool temVez = !c->VezExecucao().isEmpty();
    if (escrita == TnEscritaProcesso::NaoDeclarada)
      problemas << c->Nome + QStringLiteral(": não declara o que grava");
    else if (escrita == TnEscritaProcesso::EmLote && !temVez)
      problemas << c->Nome + QStringLiteral(": grava em lote sem vez de execução");
    else if (escrita != TnEscritaProcesso::EmLote && temVez)
      problemas << c->Nome + QStringLiteral(": tem vez de execução sem gravar em lote");
  }
  return problemas;
}

// The turns of the registry and the processes that take each.
QMap<QString, QStringList> Vezes() {
  QMap<QString, QStringList> vezes;
  for (const TnClasseRegistrada *c : nClassList())
    if (c->PegarTipoObjeto() == ntoProcesso && !c->VezExecucao().isEmpty())
      vezes[c->VezExecucao()] << c->Nome;
  return vezes;
}

struct TnDPLoteSemVez {
  static TnTipoObjeto PegarTipoObjeto() { return ntoProcesso; }
  static TnEscritaProcesso EscritaProcesso() { return TnEscritaProcesso::EmLote; }
  static QString VezExecucao() { return QString(); }
};
struct TnDPSemDeclaracao {
  static TnTipoObjeto PegarTipoObjeto() { return ntoProcesso; }
};
struct TnDPLoteVezPropria {
  static TnTipoObjeto PegarTipoObjeto() { return ntoProcesso; }
  static TnEscritaProcesso EscritaProcesso() { return TnEscritaProcesso::EmLote; }
};
struct TnDPLeituraComVez {
  static TnTipoObjeto PegarTipoObjeto() { return ntoProcesso; }
  static TnEscritaProcesso EscritaProcesso() { return TnEscritaProcesso::Nenhuma; }
  static QString VezExecucao() { return QStringLiteral("TABELA"); }
};

} // namespace

TEST(ProcessosDoRegistro, CadaUmDeclaraOQueGravaEOsEmLoteTemVez) {
  for (const char *classe : {"TnKivDPGerarTarefaMovim", "TnKivDPImportarControleModulo", "TnWixDPConverterFinanceiro"})
    ASSERT_NE(nFindClass(QString::fromLatin1(classe)), nullptr) << classe;
  EXPECT_EQ(ProblemasDeclaracao(), QStringList());
}

// The check itself: a bulk writer that gives no turn, a process that says
// nothing and a reader with a turn are reported; a bulk writer that names no
// turn takes its own.
TEST(ProcessosDoRegistro, VerificacaoApontaOQueFaltaDeclarar) {
  TnRegistroUnidade unidade{nClasse<TnDPLoteSemVez>(QStringLiteral("TnTesteDPLoteSemVez")),
                            nClasse<TnDPSemDeclaracao>(QStringLiteral("TnTesteDPSemDeclaracao")),
                            nClasse<TnDPLoteVezPropria>(QStringLiteral("TnTesteDPLoteVezPropria")),
                            nClasse<TnDPLeituraComVez>(QStringLiteral("TnTesteDPLeituraComVez"))};
  const QStringList problemas = ProblemasDeclaracao();
  EXPECT_EQ(problemas, (QStringList{QStringLiteral("TnTesteDPLoteSemVez: grava em lote sem vez de execução"),
                                    QStringLiteral("TnTesteDPSemDeclaracao: não declara o que grava"),
                                    QStringLiteral("TnTesteDPLeituraComVez: tem vez de execução sem gravar em lote")}));
  const TnClasseRegistrada *propria = nFindClass(QStringLiteral("TnTesteDPLoteVezPropria"));
  ASSERT_NE(propria, nullptr);
  EXPECT_EQ(propria->VezExecucao(), QStringLiteral("TnTesteDPLoteVezPropria"));
  EXPECT_TRUE(propria->ExecucaoExclusiva());
  EXPECT_FALSE(nFindClass(QStringLiteral("TnTesteDPLoteSemVez"))->ExecucaoExclusiva());
}

// Processes that write the same rows take one turn: a run of one waits for
// a run of another.
TEST(ProcessosDoRegistro, QuemGravaAsMesmasLinhasDivideAVez) {
  const QList<QStringList> grupos{
      {"TnKivDPGerarApontamentosModulos", "TnKivDPDuplicarApontamentosModulos", "TnKivDPImportarControleModulo"},
      {"TnKivDPImportarCustoEscritFixo", "TnKivDPGerarCustosFixos"},
      {"TnKivDPApurarCusto", "TnKivDPApurarCustoModulo"},
      {"TnKivDPGerarTarefaMovim", "TnKivDPLimparTarefaMovim", "TnKivDPBaixarTarefas"},
      {"TnKivDPAtualizarTarefaEstab", "TnKivDPTransportarTarefaEstab", "TnKivDPAtualizarUsuarioResp"},
      {"TnKivDPAtualizarDoctoEstab", "TnKivDPTransportarDoctoEstab"},
      {"TnKivDPImportarPlanoEspec", "TnKivDPAlterarClassifCustoEscrit"},
  };
  const QMap<QString, QStringList> vezes = Vezes();
  for (const QStringList &grupo : grupos) {
    SCOPED_TRACE(grupo.join(QLatin1Char(' ')).toStdString());
    const TnClasseRegistrada *primeira = nFindClass(grupo.first());
    ASSERT_NE(primeira, nullptr);
    QStringList esperado = grupo;
    QStringList tomam = vezes.value(primeira->VezExecucao());
    esperado.sort();
    tomam.sort();
    EXPECT_EQ(tomam, esperado) << primeira->VezExecucao().toStdString();
  }
}

} // namespace test_processos_vez
