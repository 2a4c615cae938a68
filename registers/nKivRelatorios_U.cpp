// The reports of the task registers, registered when the library is opened
// and removed when it is unloaded. Each lists the register's rows (the rows
// loaded, with their order and filter) under its own title: the task chart;
// the tasks per establishment grouped by establishment, by task or by
// responsible user; the movements analytically (one line per movement,
// grouped by task, by establishment or by user) or summarised (one line per
// task or establishment, counting movements, done and pending ones).
// Codes are printed with the names their lookups give.
#include "nRelatorio_U.h"

namespace {

TnColunaRelatorio Coluna(const QString &campo, const QString &titulo = {}) {
  TnColunaRelatorio c;
  c.Campo = campo;
  c.Titulo = titulo;
  return c;
}

TnDefinicaoRelatorio Relatorio(const QString &nome, const QString &titulo, const TnSecaoRelatorio &secao,
                               TnOrientacaoRelatorio orientacao = norAutomatica) {
  TnDefinicaoRelatorio d;
  d.Nome = nome;
  d.Titulo = titulo;
  d.Orientacao = orientacao;
  d.Secoes = {secao};
  return d;
}

const QString EMPRESA = QStringLiteral("CODIGOEMPRESA");
const QString ESTAB = QStringLiteral("CODIGOESTAB");
const QString TAREFA = QStringLiteral("CODIGOTAREFA");
const QString RESP = QStringLiteral("CODIGOUSUARIORESP");
const QString DATA = QStringLiteral("DATATAREFA");

// The title of a code column: what it names.
QString TituloDe(const QString &campo) {
  if (campo == TAREFA)
    return QStringLiteral("Tarefa");
  if (campo == RESP)
    return QStringLiteral("Responsável");
  return QString(); // the field's own label
}

// ---------------------------------------------------------------- task chart

TnDefinicaoRelatorio PlanoTarefas() {
  TnSecaoRelatorio s;
  s.Ordem = QStringLiteral("CLASSIFTAREFA");
  s.Colunas = {Coluna(QStringLiteral("CLASSIFTAREFA")),
               Coluna(TAREFA, QStringLiteral("Código")),
               Coluna(QStringLiteral("DESCRTAREFA")),
               Coluna(QStringLiteral("TIPOTAREFA")),
               Coluna(QStringLiteral("PERIODOTAREFA")),
               Coluna(QStringLiteral("PERIODOTAREFADIA"), QStringLiteral("Dia")),
               Coluna(QStringLiteral("PERIODOTAREFAMES"), QStringLiteral("Meses")),
               Coluna(QStringLiteral("VCTOSABDOMFER"), QStringLiteral("Sáb./Dom./Feriado")),
               Coluna(RESP, QStringLiteral("Responsável"))};
  return Relatorio(QStringLiteral("nKivRRTarefa"), QStringLiteral("Plano de Tarefas"), s, norPaisagem);
}

// A table grouped by `grupo`, in the order `ordem`, that begins with these
// columns.
TnSecaoRelatorio Secao(const QString &grupo, const QString &ordem, const QStringList &colunas) {
  TnSecaoRelatorio s;
  s.CampoGrupo = grupo;
  s.Ordem = ordem;
  for (const QString &c : colunas)
    s.Colunas << Coluna(c, TituloDe(c));
  return s;
}

// ---------------------------------------------------------------- tasks per establishment

TnSecaoRelatorio TarefasEstab(const QString &grupo, const QString &ordem, const QStringList &colunas) {
  TnSecaoRelatorio s = Secao(grupo, ordem, colunas);
  s.Colunas << Coluna(QStringLiteral("PERIODOTAREFADIA"), QStringLiteral("Dia"))
            << Coluna(QStringLiteral("PREVISAOHORA"), QStringLiteral("Previsão (h:mm)"));
  s.Totais = {QStringLiteral("PREVISAOHORA")};
  s.Contagens = {{QStringLiteral("Tarefas"), QString(), QString()}};
  return s;
}

// ---------------------------------------------------------------- movements

const QList<TnContagemRelatorio> &ContagensMovimento() {
  static const QList<TnContagemRelatorio> c{{QStringLiteral("Movimentos"), QString(), QString()},
                                             {QStringLiteral("Concluídas"), QStringLiteral("SITUACTAREFA"),
                                              QStringLiteral("1")},
                                             {QStringLiteral("Pendentes"), QStringLiteral("SITUACTAREFA"),
                                              QStringLiteral("0")}};
  return c;
}

// One line per movement, grouped.
TnSecaoRelatorio MovimentoAnalitico(const QString &grupo, const QString &ordem, const QStringList &colunas) {
  TnSecaoRelatorio s = Secao(grupo, ordem, colunas);
  s.Colunas << Coluna(QStringLiteral("SITUACTAREFA"), QStringLiteral("Concluída"))
            << Coluna(QStringLiteral("OBSERVMOVIM"));
  s.Contagens = ContagensMovimento();
  return s;
}

// One line per value of the columns, counting the movements.
TnSecaoRelatorio MovimentoResumo(const QString &grupo, const QStringList &colunas) {
  TnSecaoRelatorio s = Secao(grupo, colunas.join(u';'), colunas);
  s.Resumo = true;
  s.Contagens = ContagensMovimento();
  return s;
}

QList<TnDefinicaoRelatorio> Definicoes() {
  const QString empresaEstab = EMPRESA + u';' + ESTAB;
  return {
      PlanoTarefas(),
      Relatorio(QStringLiteral("nKivRREstabTarefa"), QStringLiteral("Tarefas por Filial"),
                TarefasEstab(empresaEstab, TAREFA, {TAREFA, RESP})),
      Relatorio(QStringLiteral("nKivRRTarefaEstab"), QStringLiteral("Filiais por Tarefa"),
                TarefasEstab(TAREFA, empresaEstab, {EMPRESA, ESTAB, RESP})),
      Relatorio(QStringLiteral("nKivRREmpresaTarefaporUsuario"),
                QStringLiteral("Tarefas das Empresas por Usuário Responsável"),
                TarefasEstab(RESP, empresaEstab + u';' + TAREFA, {EMPRESA, ESTAB, TAREFA})),
      Relatorio(QStringLiteral("nKivRRTarefaMovimResumo"), QStringLiteral("Movimento de Tarefas - Resumo por Tarefa"),
                MovimentoResumo(QString(), {TAREFA})),
      Relatorio(QStringLiteral("nKivRRTarefaMovimAnalporTrf"),
                QStringLiteral("Movimento de Tarefas - Analítico por Tarefa"),
                MovimentoAnalitico(TAREFA, DATA + u';' + empresaEstab, {DATA, EMPRESA, ESTAB, RESP})),
      Relatorio(QStringLiteral("nKivRRTarefaMovimAnalporEmp"),
                QStringLiteral("Movimento de Tarefas - Analítico por Empresa"),
                MovimentoAnalitico(empresaEstab, DATA + u';' + TAREFA, {DATA, TAREFA, RESP})),
      Relatorio(QStringLiteral("nKivRRTarefaMovimResumoporUsuario"),
                QStringLiteral("Movimento de Tarefas - Resumo por Usuário Responsável"),
                MovimentoResumo(RESP, {TAREFA})),
      Relatorio(QStringLiteral("nKivRRTarefaMovimAnalporEmpUsuario"),
                QStringLiteral("Movimento de Tarefas - Analítico por Usuário Responsável e Empresa"),
                MovimentoAnalitico(RESP + u';' + empresaEstab, DATA + u';' + TAREFA, {DATA, TAREFA})),
      Relatorio(QStringLiteral("nKivRRTarefaMovimAnalporTrfUsuario"),
                QStringLiteral("Movimento de Tarefas - Analítico por Usuário Responsável e Tarefa"),
                MovimentoAnalitico(RESP + u';' + TAREFA, DATA + u';' + empresaEstab, {DATA, EMPRESA, ESTAB})),
      Relatorio(QStringLiteral("nKivRRDemonstrativoTrfDiversa"),
                QStringLiteral("Demonstrativo de Tarefas Diversas por Filial"),
                MovimentoResumo(empresaEstab, {TAREFA})),
      Relatorio(QStringLiteral("nKivRRDemonstrativoEmpresaPorTrf"),
                QStringLiteral("Demonstrativo de Empresas por Tarefa"),
                MovimentoResumo(TAREFA, {EMPRESA, ESTAB})),
      Relatorio(QStringLiteral("nKivRRUsuarioResponsavel"), QStringLiteral("Usuários Responsáveis por Filial"),
                [&] {
                  TnSecaoRelatorio s;
                  s.Ordem = empresaEstab;
                  return s;
                }()),
  };
}

TnRegistroRelatorios GKivRelatorios{Definicoes()};

} // namespace
