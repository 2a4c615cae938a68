// "Série até essa Ocorrência" in the agenda form (offscreen): the occurrences
// of a daily series from its first up to the chosen one concluded, each a
// new exception row, written at once by the register through the bulk
// writer; set against the database's own insert of the same rows (SQLite:
// one prepared statement stepped per row; PostgreSQL: COPY), each in one
// transaction. The limits, for the writing (the rows' values as the form
// takes them from the storage, written by the register): 1.3 times the
// SQLite insert, 1.5 times COPY. The whole action (the rows read again and
// the view rebuilt too) is shown beside it.
//   bench_concluir_serie [occurrences=365] [database]
// Works in a fresh SQLite file in a temporary folder, or in the database
// given (a connection text naming an empty PostgreSQL schema). Each time is
// the best of KIV_BENCH_VEZES runs (5 unless set), each with the series'
// exceptions removed first; KIV_BENCH_DETALHE=1 shows every run. Exits 1
// when the ratio is above the limit.
#include "nBench_U.h"
#include "nClock_U.h"
#include "nConexaoBD_U.h"
#include "nDMConexao_U.h"
#include "nDataSet_U.h"
#include "nDialogos_U.h"
#include "nEsquema_U.h"
#include "nKivDMAgendaUsuario_U.h"
#include "nKivFMAgendaUsuario_U.h"
#include "nModulo_U.h"
#include "nRegistro_U.h"
#include "nResultadoBD_U.h"
#include "nScheduler_U.h"
#include "nSchedulerDBStorage_U.h"
#include "nSchedulerViewModel_U.h"
#include "nVinculoFormDM_U.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <sqlite3.h>

namespace {

const QStringList COLUNAS = {
    QStringLiteral("CODIGOUSUARIOORIG"), QStringLiteral("SEQAGENDA"),        QStringLiteral("CODIGOUSUARIODEST"),
    QStringLiteral("SEQAGENDAPAI"),      QStringLiteral("TIPOTAREFA"),       QStringLiteral("DATAHORAINICIO"),
    QStringLiteral("DATAHORAFIM"),       QStringLiteral("OPCAOTAREFA"),      QStringLiteral("TITULOTAREFA"),
    QStringLiteral("INDICERECORRENCIATAREFA"), QStringLiteral("INFORECORRENCIATAREFA"), QStringLiteral("IDRECURSO"),
    QStringLiteral("LOCALIZACAOTAREFA"), QStringLiteral("MENSAGEMTAREFA"),   QStringLiteral("RELEMBRAR"),
    QStringLiteral("ESTADOTAREFA"),      QStringLiteral("LABELCOR"),         QStringLiteral("CONCLUIDA"),
    QStringLiteral("CODIGOCONTATO"),     QStringLiteral("MULTIPLA")};

// A value as the database's text: timestamps "yyyy-MM-dd HH:mm:ss"; Null
// as a null QByteArray.
QByteArray texto(const QVariant &v) {
  if (!v.isValid() || v.isNull())
    return {};
  if (v.metaType().id() == QMetaType::QDateTime)
    return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
  return v.toString().toUtf8();
}

// The exception rows of the series, as text by column.
QList<QList<QByteArray>> lerExcecoes(TnConexaoBD &con) {
  QList<QList<QByteArray>> linhas;
  const TnResultadoBD r = con.Consultar(QStringLiteral("select %1 from AGENDAUSUARIO where SEQAGENDAPAI = 1 order by "
                                                       "SEQAGENDA")
                                            .arg(COLUNAS.join(QStringLiteral(", "))));
  for (const TnRegistro &l : r.Linhas) {
    QList<QByteArray> valores;
    for (const QVariant &v : l)
      valores << texto(v);
    linhas << valores;
  }
  return linhas;
}

} // namespace

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int n = std::max(2, argc > 1 ? std::atoi(argv[1]) : 365);
  QTemporaryDir dir;
  const TnConfigConexao cfg = nBancoBench(argc > 2 ? argv[2] : nullptr, dir);
  const bool sqlite = cfg.Tipo == SQLite;
  nDMConexao().Conectar(cfg);
  nConverterBanco();
  DefinirModuloAtual(npmnKiv);
  TnConexaoBD &con = nDMConexao().nSQLConnection();
  con.Executar(QStringLiteral("insert into USUARIO (CODIGOUSUARIO, NOMEUSUARIO, NOMEUSUARIOCOMPL) values (1, 'B', 'B')"));
  nDMConexao().DefinirUsuario(1, QStringLiteral("B"), true);
  // User 1's daily series without end, from n days ago at 09:00.
  const QDate primeiro = Date().addDays(-n);
  con.Executar(QStringLiteral("insert into AGENDAUSUARIO (CODIGOUSUARIOORIG, SEQAGENDA, CODIGOUSUARIODEST, TIPOTAREFA, "
                              "DATAHORAINICIO, DATAHORAFIM, OPCAOTAREFA, TITULOTAREFA, INDICERECORRENCIATAREFA, "
                              "INFORECORRENCIATAREFA, ESTADOTAREFA, LABELCOR, CONCLUIDA) values (1, 1, 1, 1, :i, :f, 0, "
                              "'Conferência diária', -1, 'R1|D|1|0000000|0|0|0|N', 2, 536870912, '0')"),
               QVariantList{QDateTime(primeiro, QTime(9, 0)), QDateTime(primeiro, QTime(10, 0))});

  QWidget *w = nAbrirClasse()(QStringLiteral("TnKivDMAgendaUsuario"), nullptr);
  auto *form = qobject_cast<TnKivFMAgendaUsuario *>(w);
  if (!form)
    nFalharBench(QStringLiteral("A agenda não abriu."));
  TnSchedulerDBStorage &storage = *form->cxSchedulerDBStorage();

  const int vezes =
      qEnvironmentVariableIsSet("KIV_BENCH_VEZES") ? qMax(1, qEnvironmentVariableIntValue("KIV_BENCH_VEZES")) : 5;
  const bool detalhe = qEnvironmentVariableIntValue("KIV_BENCH_DETALHE") == 1;
  auto limpar = [&] {
    con.Executar(QStringLiteral("delete from AGENDAUSUARIO where SEQAGENDAPAI = 1"));
    form->DMAgenda()->nClientDataSet()->Refresh();
  };
  qint64 melhor = -1;
  QList<QList<QByteArray>> escritas;
  for (int v = 0; v < vezes; ++v) {
    limpar();
    // The last occurrence of the run, selected as the user does.
    const TnSchedulerEvent *padrao = nullptr;
    for (const TnSchedulerEvent &e : storage.Eventos())
      if (e.Tipo == ntePadraoSerie)
        padrao = &e;
    if (!padrao)
      nFalharBench(QStringLiteral("A série não está na agenda."));
    TnSchedulerEvent alvo = *padrao;
    alvo.Tipo = nteOcorrencia;
    alvo.IdPai = padrao->Id;
    alvo.IndiceRecorrencia = n - 1;
    alvo.Linha = 0;
    if (!padrao->Calculadora().Ocorrencia(n - 1, alvo.Inicio, alvo.Fim))
      nFalharBench(QStringLiteral("A série não tem a ocorrência %1.").arg(n));
    form->cxScheduler()->Modelo().SelecionarDia(alvo.Inicio.date());
    form->cxScheduler()->Modelo().SelecionarEvento(alvo);
    TnRespostasRoteiro respostas;
    respostas.Responder(QStringLiteral("Série até essa Ocorrência"));
    QElapsedTimer t;
    t.start();
    form->ConcluirCompromisso();
    const qint64 ms = t.elapsed();
    escritas = lerExcecoes(con);
    if (escritas.size() != n)
      nFalharBench(QStringLiteral("Foram gravadas %1 exceções, e não %2.").arg(escritas.size()).arg(n));
    if (detalhe)
      std::printf("  execução %d: %lld ms\n", v + 1, static_cast<long long>(ms));
    if (melhor < 0 || ms < melhor)
      melhor = ms;
  }
  // The writing alone: the same rows, their values as the form takes them
  // from the storage, written by the register.
  QList<QVariantMap> valores;
  {
    limpar();
    const TnSchedulerEvent *padrao = nullptr;
    for (const TnSchedulerEvent &e : storage.Eventos())
      if (e.Tipo == ntePadraoSerie)
        padrao = &e;
    const TnCalculadoraOcorrencias calc = padrao->Calculadora();
    for (int i = 0; i < n; ++i) {
      TnSchedulerEvent e = *padrao;
      e.Tipo = nteOcorrencia;
      e.IdPai = padrao->Id;
      e.IndiceRecorrencia = i;
      e.Linha = 0;
      calc.Ocorrencia(i, e.Inicio, e.Fim);
      e.LabelCor = getColor(1);
      e.DefinirCampo(QStringLiteral("CONCLUIDA"), QStringLiteral("1"));
      valores << storage.ValoresNovaExcecao(e);
    }
  }
  qint64 escrita = -1;
  for (int v = 0; v < vezes; ++v) {
    con.Executar(QStringLiteral("delete from AGENDAUSUARIO where SEQAGENDAPAI = 1"));
    QElapsedTimer t;
    t.start();
    form->DMAgenda()->GravarExcecoes(valores);
    const qint64 ms = t.elapsed();
    if (escrita < 0 || ms < escrita)
      escrita = ms;
  }
  if (lerExcecoes(con) != escritas)
    nFalharBench(QStringLiteral("A gravação sozinha não gravou as mesmas linhas."));
  nLiberarForm(form);

  // The same rows by the database's own client.
  qint64 referencia = -1;
  const QByteArray colunas = COLUNAS.join(QStringLiteral(", ")).toUtf8();
  for (int v = 0; v < vezes; ++v) {
    con.Executar(QStringLiteral("delete from AGENDAUSUARIO where SEQAGENDAPAI = 1"));
    qint64 ms = 0;
    if (sqlite) {
      const QByteArray sql = "insert into AGENDAUSUARIO (" + colunas + ") values (" +
                             QByteArray("?, ").repeated(COLUNAS.size() - 1) + "?)";
      ms = nInserirSQLite(cfg, sql.constData(), n, [&](sqlite3_stmt *st, int linha) {
        const QList<QByteArray> &l = escritas[linha];
        for (int c = 0; c < l.size(); ++c)
          if (l[c].isNull())
            sqlite3_bind_null(st, c + 1);
          else
            sqlite3_bind_text(st, c + 1, l[c].constData(), int(l[c].size()), SQLITE_STATIC);
      });
    } else {
      QByteArray dados;
      for (const QList<QByteArray> &l : escritas) {
        for (int c = 0; c < l.size(); ++c) {
          if (c)
            dados += '\t';
          dados += l[c].isNull() ? QByteArray("\\N") : l[c];
        }
        dados += '\n';
      }
      ms = nCopiarPostgreSQL(cfg, "COPY AGENDAUSUARIO (" + colunas + ") FROM STDIN", dados);
    }
    if (referencia < 0 || ms < referencia)
      referencia = ms;
  }
  const double limite = sqlite ? 1.3 : 1.5;
  const qint64 base = std::max<qint64>(1, referencia);
  const double razao = double(escrita) / double(base);
  std::printf("%s: Série até essa Ocorrência de %d ocorrências: %lld ms a ação inteira (%.2f vezes), %lld ms a "
              "gravação; %s das mesmas linhas: %lld ms; razão da gravação %.2f (limite %.1f) %s\n",
              sqlite ? "SQLite" : "PostgreSQL", n, static_cast<long long>(melhor), double(melhor) / double(base),
              static_cast<long long>(escrita), sqlite ? "insert preparado" : "COPY", static_cast<long long>(referencia),
              razao, limite, razao <= limite ? "OK" : "ACIMA DO LIMITE");
  return razao <= limite ? 0 : 1;
}
