/*
 * Registers a parameter-driven process that imports accounting entries from a date range as fixed
 * costs of one competence month. SQL_LANCAMENTOS reads debit and negated credit sides, each row
 * carrying its cost-centre split when one exists. Two lookup tables then map (company, account) to
 * an analytic cost and (company, cost centre) to a department. Rows are numbered per cost after
 * the competence's highest existing SEQCUSTO and are written together through the bulk writer. The
 * question about existing data is asked once, only when the first entry matches a cost.
 */
#include "nKivDPImportarCustoEscritFixo_U.h"

#include "nBCD_U.h"
#include "nConexaoBD_U.h"
#include "nDMConexao_U.h"
#include "nDMSQLDataSet_U.h"
#include "nDialogos_U.h"
#include "nExcecoes_U.h"
#include "nFraListaMensagem_U.h"
#include "nFuncoes_U.h"
#include "nGravadorLote_U.h"
#include "nResultadoBD_U.h"
#include "npqPowerParam_U.h"
#include <QDate>
#include <QHash>

namespace {

const QString GCaptionDPImportarCustoEscritFixo = QStringLiteral("Importar Custos Fixos - Contabilidade");
const QString P_COMPET_DPIMPORTARCUSTOESCRITFIXO = QStringLiteral("pCompet");
const QString P_INI = QStringLiteral("pDataIni");
const QString P_FIM = QStringLiteral("pDataFim");

// Debits, then credits (negative), each with its split when it has one.
const QString SQL_LANCAMENTOS = QStringLiteral(
    "select LC.CODIGOEMPRESA ,LC.CONTACTBDEB CONTA ,LC.VALORLCTOCTB ,LG.CODIGOCENTROCUSTO ,LG.VALORLCTOGER from "
    "LCTOCTB LC left join LCTOGER LG on LC.CODIGOEMPRESA = LG.CODIGOEMPRESA and LC.CHAVELCTOCTB = LG.CHAVELCTOCTB "
    "and LC.CONTACTBDEB = LG.CONTACTB where (LC.CONTACTBDEB is not null) and LC.DATALCTOCTB between :pDataIni and "
    ":pDataFim union all select LC.CODIGOEMPRESA ,LC.CONTACTBCRED CONTA ,LC.VALORLCTOCTB*-1 VALORLCTOGER "
    ",LG.CODIGOCENTROCUSTO ,LG.VALORLCTOGER * -1 VALORLCTOGER from LCTOCTB LC left join LCTOGER LG on "
    "LC.CODIGOEMPRESA = LG.CODIGOEMPRESA and LC.CHAVELCTOCTB = LG.CHAVELCTOCTB and LC.CONTACTBCRED = LG.CONTACTB "
    "where (LC.CONTACTBCRED is not null) and LC.DATALCTOCTB between :pDataIni and :pDataFim");
// A fixed cost never names a title: only analytic costs take entries.
const QString SQL_CUSTOS = QStringLiteral(
    " select CODIGOCUSTOESCRIT ,CODIGOEMPRESA ,CONTACTB from CUSTOESCRIT where TIPOCUSTOESCRIT = :pAnalitico and "
    "CONTACTB is not null order by 2,3,1 ");
const QString SQL_DEPARTAMENTOS_DPIMPORTARCUSTOESCRITFIXO = QStringLiteral(
    " select CODIGODPTOESCRIT ,CODIGOEMPRESA ,CODIGOCENTROCUSTO from DEPARTAMENTOESCRIT where CODIGOCENTROCUSTO is "
    "not null order by 2,3,1 ");
const QString CONDICAO_COMPET = QStringLiteral("COMPETCUSTO = :pCompet");

// These values index the columns of SQL_LANCAMENTOS in select order.
enum TnColuna { cEmpresa, cConta, cValorCtb, cCentroCusto, cValorGer };

// A company and a code of it (an account, a cost centre).
using TnChave = QPair<qint64, qint64>;

// The first row of each (company, code), as read in order, to the row's
// first column.
QHash<TnChave, int> LerMapa(TnConexaoBD &con, const QString &sql, const TnParams &params = {}) {
  const TnResultadoBD r = con.Consultar(sql, params);
  QHash<TnChave, int> mapa;
  mapa.reserve(r.Linhas.size());
  for (const TnRegistro &l : r.Linhas)
    mapa.insert(TnChave(l[1].toLongLong(), l[2].toLongLong()), l[0].toInt()); // keeps the first
  return mapa;
}

TnParams ParamCompet(const QDate &competencia) {
  TnParams p;
  p.Add(QStringLiteral("pCompet")).SetAsDate(competencia);
  return p;
}

} // namespace

TnKivDPImportarCustoEscritFixo::TnKivDPImportarCustoEscritFixo(QObject *owner) : TnDMPowerParam(owner) {
  TnpqPowerParam *p = npqPowerParam();
  p->SetCaption(GCaptionDPImportarCustoEscritFixo);
  p->Add(P_COMPET_DPIMPORTARCUSTOESCRITFIXO)
      .SetCaption(QStringLiteral("Competência"))
      .SetPosicao(1)
      .SetDicionario(QStringLiteral("DICDATAMESANO"))
      .SetRequerido(true)
      .SetHint(QStringLiteral("Informe a competência"));
  p->Add(P_INI)
      .SetCaption(QStringLiteral("Data Inicial"))
      .SetPosicao(2)
      .SetDicionario(QStringLiteral("DICDATA"))
      .SetRequerido(true)
      .SetHint(QStringLiteral("Informe a data inicial"));
  p->Add(P_FIM)
      .SetCaption(QStringLiteral("Data Final"))
      .SetPosicao(3)
      .SetDicionario(QStringLiteral("DICDATA"))
      .SetRequerido(true)
      .SetHint(QStringLiteral("Informe a data final"));
}

QList<TnMenuEntrada> TnKivDPImportarCustoEscritFixo::EntradasMenu() {
  return {{.Modulo = npmnQev,
           .Caption = GCaptionDPImportarCustoEscritFixo,
           .Categoria = QStringLiteral("10 Movimentos\\25 Custos e Produtividade"),
           .Indice = 4,
           .CriarMenu = false,
           .CriarHTTP = true,
           .IgnorarAbreFecha = true},
          {.Modulo = npmnKiv,
           .SenaoCom = {npmnQev},
           .Caption = GCaptionDPImportarCustoEscritFixo,
           .Categoria = QStringLiteral("20 Movimentos\\50 Custos e Produtividade"),
           .Indice = 30,
           .CriarHTTP = false}};
}

void TnKivDPImportarCustoEscritFixo::DataModuleCreate() {
  TnDMPowerParam::DataModuleCreate();
  SetMsgTreeExibir(true);
}

// CONDICAO_COMPET uses exact equality, so only rows dated on the competence's first day are
// deleted. The count is reported as a warning line.
void TnKivDPImportarCustoEscritFixo::ExcluirCompetencia(const QDate &competencia) {
  const int excluidos = nDMSQLDataSet().Executar(QStringLiteral("delete from CUSTOESCRITFIXO where ") +
                                                     CONDICAO_COMPET,
                                                 ParamCompet(competencia));
  Msg(ntMsgAviso, QStringLiteral("Total registros excluídos: ") + QString::number(excluidos));
}

void TnKivDPImportarCustoEscritFixo::Executar() {
  TnDMPowerParam::Executar();
  Mensagens()->Limpar();
  TnCronometro cronometro;
  TempoInicio(cronometro);
  TnConexaoBD &con = nDMConexao().nSQLConnection();

  TnParams faixa;
  // The entry date range is independent of the competence, so entries outside the competence month
  // are still imported into it.
  faixa.Add(P_INI).SetAsDate(npqPowerParam()->Param(P_INI)->GetAsDate());
  faixa.Add(P_FIM).SetAsDate(npqPowerParam()->Param(P_FIM)->GetAsDate());
  const TnResultadoBD lancamentos = con.Consultar(SQL_LANCAMENTOS, faixa);
  // With no entries, the run ends with a warning and asks nothing.
  if (lancamentos.Vazio()) {
    Msg(ntMsgAviso, QStringLiteral("Não foram encontrados registros na contabilidade para importação"));
    return;
  }
  TnParams analitico;
  analitico.Add(QStringLiteral("pAnalitico")).SetValue(2);
  const QHash<TnChave, int> custos = LerMapa(con, SQL_CUSTOS, analitico);
  const QHash<TnChave, int> departamentos = LerMapa(con, SQL_DEPARTAMENTOS_DPIMPORTARCUSTOESCRITFIXO);
  const QDate mes = npqPowerParam()->Param(P_COMPET_DPIMPORTARCUSTOESCRITFIXO)->GetAsDate();
  // The competence is normalized to day 1 so that the rows written and the exact-equality
  // condition refer to the same date.
  const QDate competencia(mes.year(), mes.month(), 1);

  TnGravadorLote gravador(con, QStringLiteral("CUSTOESCRITFIXO"),
                          {QStringLiteral("COMPETCUSTO"), QStringLiteral("CODIGOCUSTOESCRIT"),
                           QStringLiteral("SEQCUSTO"), QStringLiteral("CODIGODPTOESCRIT"),
                           QStringLiteral("VALORCUSTO")});
  // The last sequence of each cost in the competence.
  QHash<int, int> sequencias;
  bool perguntou = false;
  qint64 gerados = 0;
  for (const TnRegistro &l : lancamentos.Linhas) {
    const qint64 empresa = l[cEmpresa].toLongLong();
    const auto custo = custos.constFind(TnChave(empresa, l[cConta].toLongLong()));
    // An entry whose (company, account) has no analytic cost is skipped without any message.
    if (custo == custos.constEnd())
      continue;
    // This block runs once, on the first matched entry. Answer 0 deletes the month, answer 1 keeps
    // it and appends after the existing rows, and any other answer aborts. The highest sequence
    // per cost is read after the possible delete, so a cleared month starts again at 1.
    if (!perguntou) {
      perguntou = true;
      if (nDMSQLDataSet().PegarTemRegistro(QStringLiteral("CUSTOESCRITFIXO"), QStringLiteral("COMPETCUSTO"),
                                           CONDICAO_COMPET, ParamCompet(competencia))) {
        const int resposta = nMessageDlg(QStringLiteral("Existem dados na competência ") +
                                             FormatDateTime(QStringLiteral("mm/yyyy"), competencia) +
                                             QStringLiteral(". Deseja excluir os dados?"),
                                         mtConfirmation,
                                         {QStringLiteral("Sim"), QStringLiteral("Não"), QStringLiteral("Cancelar")},
                                         -1, 2);
        if (resposta == 0)
          ExcluirCompetencia(competencia);
        else if (resposta != 1)
          Abort();
      }
      const TnResultadoBD ultimas = con.Consultar(
          QStringLiteral("select CODIGOCUSTOESCRIT, max(SEQCUSTO) from CUSTOESCRITFIXO where ") + CONDICAO_COMPET +
              QStringLiteral(" group by CODIGOCUSTOESCRIT"),
          ParamCompet(competencia));
      for (const TnRegistro &u : ultimas.Linhas)
        sequencias.insert(u[0].toInt(), u[1].toInt());
    }
    // A cost not yet seen is default-inserted as 0, so it starts at 1. For example, a cost whose
    // highest existing SEQCUSTO is 4 gets 5, then 6.
    int &sequencia = sequencias[*custo];
    ++sequencia;
    gravador.SetAsDate(0, competencia);
    gravador.SetAsInteger(1, *custo);
    gravador.SetAsInteger(2, sequencia);
    // Without a split, the row has no department and takes the entry value, already negated for
    // credits.
    if (l[cCentroCusto].isNull()) {
      gravador.Clear(3);
      gravador.SetAsBCD(4, TnBCD::DeVariant(l[cValorCtb], 2));
    } else {
      const qint64 centro = l[cCentroCusto].toLongLong();
      const auto dpto = departamentos.constFind(TnChave(empresa, centro));
      // An unmatched cost centre is only warned about. The row is still written without a
      // department and with the split's value.
      if (dpto == departamentos.constEnd()) {
        Msg(ntMsgAviso, QStringLiteral("Empresa - ") + FormatFloat(QStringLiteral("0000"), double(empresa)) +
                            QStringLiteral(" / Centro de Custo - ") +
                            FormatFloat(QStringLiteral("0000"), double(centro)) +
                            QStringLiteral(" Não possuí relacionamento com departamento"));
        gravador.Clear(3);
      } else {
        gravador.SetAsInteger(3, *dpto);
      }
      // The split's own value is used rather than the whole entry, so an entry spread over several
      // centres writes one row per split.
      gravador.SetAsBCD(4, TnBCD::DeVariant(l[cValorGer], 2));
    }
    gravador.Acrescentar();
    ++gerados;
  }
  gravador.Gravar();
  // Any refused row fails the run with the first refusal's message. gerados counts appended rows.
  if (!gravador.Recusadas().isEmpty())
    throw EnErro(gravador.Recusadas().first().Mensagem);
  AtualizarAoConcluir(QStringLiteral("TnKivDMCustoEscritFixo"));
  AtualizarAoConcluir(QStringLiteral("TnKivDCCustoEscritFixo"));
  Msg(ntMsgInformacao, QStringLiteral("Custos Fixos gerados: ") + QString::number(gerados));
  Mensagens()->AddConcluida(cronometro);
}

namespace {
TnRegistroUnidade GRegistroKivDPImportarCustoEscritFixo{
    nClasse<TnKivDPImportarCustoEscritFixo>(QStringLiteral("TnKivDPImportarCustoEscritFixo"))};
} // namespace
