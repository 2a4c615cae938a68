/*
 * Builds a month-by-month view of costs and activity for one company. The master dataset gets one
 * row per kind, typed 1 to 7, and the detail dataset gets breakdown rows carrying the same type.
 * Executar clears both and reads the company and period. It then redefines the columns: the type,
 * a text column, one text column per month named by NomeMes, and MEDIA. The seven loaders then
 * each query the database and append rows whose values are already formatted as text. Media is the
 * total divided by the number of months. A failed run clears everything before the error goes on.
 * AntesFiltrarDetalhe relabels the detail's text column to suit the selected master row's type.
 */
#include "nKivDPConsultaGeralCustos_U.h"

#include "nBCD_U.h"
#include "nDataSet_U.h"
#include "nFieldDefinicao_U.h"
#include "nFraProgresso_U.h"
#include "nFuncoes_U.h"
#include "nQuery_U.h"
#include "npqPowerParam_U.h"
#include <QHash>
#include <QMap>
#include <cmath>
#include <iterator>
#include <memory>

namespace {

const QString F_TIPO = QStringLiteral("TIPOINFO");
const QString F_INFO = QStringLiteral("INFO");
const QString F_USUARIO = QStringLiteral("USUARIO");
const QString F_MEDIA = QStringLiteral("MEDIA");

const QString KFormatoValor = QStringLiteral("#,##0.00");
// The layout ConverteSegundoEmHoraStr gets for every time value, monthly cells and averages alike.
const QString KFormatoTempo = QStringLiteral("%hhhhh:%mm:%ss");
const QString KZero = QStringLiteral("0");

// Read once for the whole period; CarregarCustosTempo adds up the rows of each month.
const QString GSQLCustoTempo = QStringLiteral(
    "SELECT TC.CODIGOEMPRESA, TC.DATAUSO, TC.CUSTOFIXO FROM TOTALCUSTO TC WHERE TC.CODIGOEMPRESA = :PCODIGOEMPRESA "
    "AND TC.DATAUSO BETWEEN :PDATAINICIAL AND :PDATAFINAL ");

const QString GSQLCustoApont = QStringLiteral(
    "SELECT TC.CODIGOEMPRESA, TC.DATAUSO, TC.CUSTOFIXO, TC.QTDEIMPRESSAO, TC.TEMPOUSO FROM TOTALCUSTOAPONT TC WHERE "
    "TC.CODIGOEMPRESA = :PCODIGOEMPRESA AND TC.DATAUSO BETWEEN :PDATAINICIAL AND :PDATAFINAL ");

// MESANO is the month in two digits followed by the year in four, the same text NomeMes gives, so
// it can be matched to a column. Month 3 gives "03" followed by the year.
const QString GSQLPaginasUsuario = QStringLiteral(
    "SELECT LPAD({EXTRACT(MONTH, IR.dataimpressao)},2,'0')|| LPAD({EXTRACT(YEAR, IR.dataimpressao)},4,'0') AS "
    "MESANO, cast(IR.CODIGOUSUARIO as varchar(10)) ||' - '|| US.NOMEUSUARIO AS USUARIO , SUM(IR.QTDEPAGINA) AS "
    "QTDE FROM IMPRESSAORELAT IR JOIN USUARIO US ON US.CODIGOUSUARIO = IR.CODIGOUSUARIO WHERE IR.CODIGOEMPRESA = "
    ":PCODIGOEMPRESA AND IR.DATAIMPRESSAO BETWEEN :PDATAINICIAL AND :PDATAFINAL GROUP BY "
    "LPAD({EXTRACT(MONTH, IR.dataimpressao)},2,'0')|| LPAD({EXTRACT(YEAR, IR.dataimpressao)},4,'0'), "
    "cast(IR.CODIGOUSUARIO as varchar(10)) ||' - '|| US.NOMEUSUARIO ORDER BY USUARIO");

const QString GSQLTempoUsuario = QStringLiteral(
    "SELECT LPAD({EXTRACT(MONTH, TU.DATAUSO)},2,'0')|| LPAD({EXTRACT(YEAR, TU.DATAUSO)},4,'0') AS MESANO, "
    "cast(TU.CODIGOUSUARIO as varchar(50)) ||' - '|| US.NOMEUSUARIO AS USUARIO, SUM(TU.TEMPOUSO) TEMPO FROM "
    "TEMPOUSO TU JOIN USUARIO US ON US.CODIGOUSUARIO = TU.CODIGOUSUARIO WHERE TU.CODIGOEMPRESA = :PCODIGOEMPRESA "
    "AND TU.DATAUSO BETWEEN :PDATAINICIAL AND :PDATAFINAL GROUP BY LPAD({EXTRACT(MONTH, TU.DATAUSO)},2,'0')|| "
    "LPAD({EXTRACT(YEAR, TU.DATAUSO)},4,'0'), cast(TU.CODIGOUSUARIO as varchar(50)) ||' - '|| US.NOMEUSUARIO "
    "ORDER BY USUARIO");

// The fiscal counts of one month, by kind (the sums are read, not shown).
const struct {
  // The text of this kind's detail row.
  const char *Caption;
  // Used with GSQLFaixaFiscal appended, once per month and kind; only QUANT is read.
  const char *SQL;
} GFiscais[] = {
    {"Duplicatas a Pagar", "select count(ChaveDuplicataEnt) QUANT ,sum(VALORPARCELA) VALOR from DuplicataEntParcela "
                           "where CODIGOEMPRESA = :PCODIGOEMPRESA "},
    {"Duplicatas a Receber", "select count(ChaveDuplicataSai) QUANT ,sum(VALORPARCELA) VALOR from "
                             "DuplicataSaiParcela where CODIGOEMPRESA = :PCODIGOEMPRESA "},
    {"Entradas", "select count(ChaveLctoFisEnt) QUANT ,sum(ValorContabil) VALOR from LctoFisEnt where "
                 "CODIGOEMPRESA = :PCODIGOEMPRESA "},
    {"Saídas", "select count(ChaveLctoFisSai) QUANT ,sum(ValorContabil) VALOR from LctoFisSai where CODIGOEMPRESA = "
               ":PCODIGOEMPRESA "},
    {"Retidos Entradas", "select count(ChaveLctoFisEntRetido) QUANT ,sum(ValorContabil) VALOR from LctoFisEntRetido "
                         "where CODIGOEMPRESA = :PCODIGOEMPRESA "},
};
// Every fiscal table is filtered on the same date column, one month at a time.
const QString GSQLFaixaFiscal = QStringLiteral(" and DATALCTOFIS between :PDATAINICIAL and :PDATAFINAL ");

const QString GSQLContabeis = QStringLiteral(
    "SELECT LPAD({EXTRACT(MONTH, LC.DATALCTOCTB)},2,'0')|| LPAD({EXTRACT(YEAR, LC.DATALCTOCTB)},4,'0') AS MESANO, "
    "COUNT(CHAVELCTOCTB) QTDE FROM LCTOCTB LC WHERE CODIGOEMPRESA = :PCODIGOEMPRESA AND LC.DATALCTOCTB BETWEEN "
    ":PDATAINICIAL AND :PDATAFINAL GROUP BY LPAD({EXTRACT(MONTH, LC.DATALCTOCTB)},2,'0')|| "
    "LPAD({EXTRACT(YEAR, LC.DATALCTOCTB)},4,'0')");

// Admitted on or before the month's end and not dismissed before its start.
const QString GSQLFuncionarios = QStringLiteral(
    "SELECT COUNT(*) AS QTDE FROM FUNCIONARIO FU WHERE FU.CODIGOEMPRESA = :PCODIGOEMPRESA AND ((FU.DATADEM IS NULL "
    "AND FU.DATAADM <= :PDATAFINAL) OR (FU.DATADEM >= :PDATAINICIAL AND FU.DATAADM <= :PDATAFINAL))");

// The month's column name and the key the loaders match rows by.
QString NomeMes(const QDate &d) { return FormatDateTime(QStringLiteral("mmyyyy"), d); }
// Gives the month's last day only because every entry of FMeses is a first day. From the first of
// a month, adding one month and stepping back a day lands on that month's last day.
QDate FimDoMes(const QDate &inicio) { return inicio.addMonths(1).addDays(-1); }

// The company and the days from `inicio` to `fim`, bound as dates: the
// columns read hold dates, and a date compared with a date-and-time would
// lose the rows of the first day on SQLite.
TnParams ParamsPeriodo(int empresa, const QDate &inicio, const QDate &fim) {
  TnParams params;
  params.Add(QStringLiteral("PCODIGOEMPRESA")).SetAsInteger(empresa);
  params.Add(QStringLiteral("PDATAINICIAL")).SetAsDate(inicio);
  params.Add(QStringLiteral("PDATAFINAL")).SetAsDate(fim);
  return params;
}

// The company and the whole of the months given.
TnParams ParamsPeriodo(int empresa, const QList<QDate> &meses) {
  // `meses` must not be empty; Executar calls the loaders only when there is at least one month.
  return ParamsPeriodo(empresa, meses.first(), FimDoMes(meses.last()));
}

QString Numero(double valor) { return FloatToStr(valor); }
// Seconds shown in the KFormatoTempo layout.
QString Tempo(qint64 segundos) { return ConverteSegundoEmHoraStr(segundos, KFormatoTempo); }

// Rows of the per-user details: the month texts and the user's total, by
// "code - name".
struct TnPorUsuario {
  // One text per month column. Every month a user has no row for stays "0".
  QStringList Meses;
  qint64 Total = 0;
};

} // namespace

TnKivDPConsultaGeralCustos::TnKivDPConsultaGeralCustos(QObject *owner)
    : TnKivDPConsultaGeralTab(QStringLiteral("Custos"), {F_TIPO}, true, owner) {
  DeclararParametros(QStringLiteral("Custos"), true);
  CriarColunasMeses({}, {});
}

void TnKivDPConsultaGeralCustos::DeclararCamposMestre(TnDataSet *) {
  // Before the first run the tab shows the fields of no month; every run
  // defines its own.
  CriarColunasMeses({}, {});
}

void TnKivDPConsultaGeralCustos::CriarColunasMeses(const QDate &inicio, const QDate &fim) {
  // FMeses gets FNumMeses first days, counted from the first day of `inicio`'s month. With no
  // dates, FMeses ends up empty.
  FNumMeses = MonthsBetween(inicio, fim);
  FMeses.clear();
  const QDate primeiro = inicio.isValid() ? QDate(inicio.year(), inicio.month(), 1) : QDate();
  for (int i = 0; i < FNumMeses; ++i)
    FMeses << primeiro.addMonths(i);
  // Both datasets get the same month columns; a missing dataset is skipped.
  for (TnDataSet *ds : {nClientDataSet(), nClientDataSetDet()}) {
    if (!ds)
      continue;
    const bool aberto = ds->Active();
    // An order the user chose stays while its columns do.
    const QString ordem = ds->IndexFieldNames();
    // The order is cleared before the fields are dropped, since it may name columns that are about
    // to go.
    ds->SetIndexFieldNames(QString());
    ds->Close();
    ds->ClearFields();
    // The detail's second column holds user or breakdown names; the master's holds the kind of
    // information.
    const bool det = ds == nClientDataSetDet();
    DeclararCampos(ds, {{"TIPOINFO", TnTipoCampo::Integer},
                        det ? TnCampoPagina{"USUARIO", TnTipoCampo::String, 100, "Usuário", 50}
                            : TnCampoPagina{"INFO", TnTipoCampo::String, 100, "Tipo da Informação", 50}});
    // Each month column is labelled as mm/yyyy and right-aligned.
    for (const QDate &mes : std::as_const(FMeses)) {
      TnField *f = ds->AddField(NomeMes(mes), TnTipoCampo::String, 20);
      f->SetDisplayLabel(FormatDateTime(QStringLiteral("mm/yyyy"), mes));
      f->SetDisplayWidth(15);
      f->Definicao().Alinhamento = Qt::AlignRight;
    }
    DeclararCampos(ds, {{"MEDIA", TnTipoCampo::String, 20, "Média"}});
    ds->FieldByName(F_MEDIA)->Definicao().Alinhamento = Qt::AlignRight;
    if (aberto)
      ds->Open();
    // The old order is restored only if every field it names still exists. An order on a month the
    // new period lacks is dropped.
    bool manter = !ordem.isEmpty();
    for (const QString &campo : ordem.split(QLatin1Char(';'), Qt::SkipEmptyParts))
      manter = manter && ds->FindField(campo);
    if (manter)
      ds->SetIndexFieldNames(ordem);
  }
}

void TnKivDPConsultaGeralCustos::AntesFiltrarDetalhe(int posicao) {
  TnDataSet *mestre = nClientDataSet();
  // Reads the type of the master row at `posicao`; a row with no type leaves the label as it was.
  const QVariant tipo = mestre->ValorNaLinha(posicao, mestre->FieldByName(F_TIPO));
  if (tipo.isNull())
    return;
  static const char *const rotulos[] = {"Análise Custos por Tempo", "Demonstrativo Custos por Apontamento", "Usuário",
                                        "Usuário", "Movimento", "Lançamentos Contábeis", "Funcionários Ativos"};
  // Types 1 to 7 pick the labels in order, with 3 and 4 both "Usuário"; any other type leaves the
  // label alone.
  const int i = tipo.toInt() - 1;
  if (i >= 0 && i < int(std::size(rotulos)))
    nClientDataSetDet()->FieldByName(F_USUARIO)->SetDisplayLabel(QString::fromUtf8(rotulos[i]));
}

void TnKivDPConsultaGeralCustos::Acrescentar(TnDataSet *ds, int tipo, const QString &texto, const QStringList &meses,
                                             const QString &media) {
  // The values follow the column order CriarColunasMeses declared: type, text, one per month, then
  // the average.
  TnRegistro linha;
  linha.reserve(meses.size() + 3);
  linha << tipo << texto;
  for (const QString &m : meses)
    linha << m;
  linha << media;
  ds->AppendRow(std::move(linha));
}

double TnKivDPConsultaGeralCustos::Media(double total) const {
  // Rounded to two places: a total of 1000 over 3 months gives 333.33. With no months it gives 0.
  return FNumMeses > 0 ? RoundValor(total / FNumMeses, 2) : 0;
}

void TnKivDPConsultaGeralCustos::Executar() {
  TnKivDPConsultaGeralTab::Executar();
  // Clearing first means a run that finds nothing shows nothing from the previous one.
  Limpar();
  FEmpresa = CodigoEmpresa();
  const auto [inicio, fim] = Periodo();
  std::unique_ptr<TnFraProgresso> progresso(TnFraProgresso::CriarProgresso(this));
  progresso->MostrarTexto(Form(), QStringLiteral("Carregando dados da Consulta..."));
  try {
    // The columns must exist before the loaders, which append one value per entry of FMeses.
    CriarColunasMeses(inicio, fim);
    // The grids drop the fields of the last run at once.
    AtualizarGrades();
    // With no months, no row is added; the period-wide queries also need a first and last month.
    if (FNumMeses > 0) {
      CarregarCustosTempo();
      CarregarCustosApontamento();
      CarregarPaginasUsuario();
      CarregarTempoUsuario();
      CarregarLancamentosFiscais();
      CarregarLancamentosContabeis();
      CarregarFuncionariosAtivos();
    }
  } catch (...) {
    // Nothing of a run that failed halfway is shown.
    Limpar();
    throw;
  }
  // Reached only on success; after a failure the error leaves the function straight from the
  // catch.
  AtualizarGrades();
}

void TnKivDPConsultaGeralCustos::CarregarCustosTempo() {
  // Rows of one month summed, whatever their day.
  QHash<QString, TnBCD> custos;
  // Rows of the same month add up whatever their day; a month with no rows gets a default TnBCD.
  const TnResultadoSQL r = AbrirSQL(GSQLCustoTempo, ParamsPeriodo(FEmpresa, FMeses));
  for (r->First(); !r->Eof(); r->Next())
    custos[NomeMes(r->FieldByName(QStringLiteral("DATAUSO"))->AsDate())] +=
        r->FieldByName(QStringLiteral("CUSTOFIXO"))->AsBCD();
  QStringList meses;
  TnBCD total;
  for (const QDate &mes : std::as_const(FMeses)) {
    const TnBCD v = custos.value(NomeMes(mes));
    meses << FormatFloat(KFormatoValor, v);
    total += v;
  }
  const QString media = FormatFloat(KFormatoValor, Media(total.ToDouble()));
  Acrescentar(nClientDataSet(), 1, QStringLiteral("Análise Custos por Tempo"), meses, media);
  Acrescentar(nClientDataSetDet(), 1, QStringLiteral("Custos por Tempo"), meses, media);
}

void TnKivDPConsultaGeralCustos::CarregarCustosApontamento() {
  struct TnMes {
    TnBCD Custo;
    qint64 Paginas = 0;
    qint64 Tempo = 0;
  };
  // One query for the whole period feeds three master rows, each summed per month.
  QHash<QString, TnMes> porMes;
  const TnResultadoSQL r = AbrirSQL(GSQLCustoApont, ParamsPeriodo(FEmpresa, FMeses));
  for (r->First(); !r->Eof(); r->Next()) {
    TnMes &m = porMes[NomeMes(r->FieldByName(QStringLiteral("DATAUSO"))->AsDate())];
    m.Custo += r->FieldByName(QStringLiteral("CUSTOFIXO"))->AsBCD();
    m.Paginas += r->FieldByName(QStringLiteral("QTDEIMPRESSAO"))->AsLargeInt();
    m.Tempo += r->FieldByName(QStringLiteral("TEMPOUSO"))->AsLargeInt();
  }
  QStringList custos, paginas, tempos;
  TnBCD custoTotal;
  qint64 paginasTotal = 0, tempoTotal = 0;
  for (const QDate &mes : std::as_const(FMeses)) {
    const auto m = porMes.constFind(NomeMes(mes));
    const bool achou = m != porMes.constEnd();
    const TnBCD custo = achou ? m->Custo : TnBCD();
    custos << FormatFloat(KFormatoValor, custo);
    custoTotal += custo;
    paginas << (achou ? QString::number(m->Paginas) : KZero);
    // A month with no rows shows "0" rather than a formatted time.
    tempos << (achou ? Tempo(m->Tempo) : KZero);
    if (achou) {
      paginasTotal += m->Paginas;
      tempoTotal += m->Tempo;
    }
  }
  const QString media = FormatFloat(KFormatoValor, Media(custoTotal.ToDouble()));
  Acrescentar(nClientDataSet(), 2, QStringLiteral("Demonstrativo Custos por Apontamento"), custos, media);
  Acrescentar(nClientDataSetDet(), 2, QStringLiteral("Custos por Apontamento"), custos, media);
  // Pages and time get master rows only; their detail rows, typed 3 and 4, come from
  // CarregarPorUsuario.
  Acrescentar(nClientDataSet(), 3, QStringLiteral("Páginas Impressas"), paginas, Numero(Media(paginasTotal)));
  Acrescentar(nClientDataSet(), 4, QStringLiteral("Tempo de Uso"), tempos,
              tempoTotal != 0 && FNumMeses > 0 ? Tempo(std::llround(double(tempoTotal) / FNumMeses)) : KZero);
}

void TnKivDPConsultaGeralCustos::CarregarPorUsuario(int tipo, const QString &sql, const QString &campo, bool tempo) {
  // Each user's total is kept apart, whatever order the rows come in.
  QMap<QString, TnPorUsuario> usuarios;
  // Maps each month key to its column index; a MESANO outside the period maps to -1 and its row is
  // skipped.
  QHash<QString, int> coluna;
  for (int i = 0; i < FMeses.size(); ++i)
    coluna.insert(NomeMes(FMeses[i]), i);
  const TnResultadoSQL r = AbrirSQL(sql, ParamsPeriodo(FEmpresa, FMeses));
  for (r->First(); !r->Eof(); r->Next()) {
    const int i = coluna.value(r->FieldByName(QStringLiteral("MESANO"))->AsString(), -1);
    if (i < 0)
      continue;
    // QMap keeps the users sorted by their "code - name" text, so detail rows come out in that
    // order.
    TnPorUsuario &u = usuarios[r->FieldByName(F_USUARIO)->AsString()];
    if (u.Meses.isEmpty())
      u.Meses = QStringList(FMeses.size(), KZero);
    const qint64 valor = r->FieldByName(campo)->AsLargeInt();
    u.Meses[i] = tempo ? Tempo(valor) : QString::number(valor);
    u.Total += valor;
  }
  // Time averages are whole seconds rounded to nearest. Other averages go through Media, with two
  // decimals.
  for (auto u = usuarios.cbegin(); u != usuarios.cend(); ++u)
    Acrescentar(nClientDataSetDet(), tipo, u.key(), u->Meses,
                tempo ? Tempo(FNumMeses > 0 ? std::llround(double(u->Total) / FNumMeses) : 0)
                      : Numero(Media(u->Total)));
}

void TnKivDPConsultaGeralCustos::CarregarPaginasUsuario() {
  CarregarPorUsuario(3, GSQLPaginasUsuario, QStringLiteral("QTDE"), false);
}

void TnKivDPConsultaGeralCustos::CarregarTempoUsuario() {
  CarregarPorUsuario(4, GSQLTempoUsuario, QStringLiteral("TEMPO"), true);
}

void TnKivDPConsultaGeralCustos::CarregarLancamentosFiscais() {
  // One detail row per entry of GFiscais; the master row adds them all up.
  const int tipos = int(std::size(GFiscais));
  QList<QStringList> porTipo(tipos);
  QList<qint64> totalTipo(tipos, 0);
  QStringList meses;
  qint64 total = 0;
  for (const QDate &mes : std::as_const(FMeses)) {
    // Each month runs every kind's query with that month's range, so 12 months make 60 queries.
    const TnParams params = ParamsPeriodo(FEmpresa, mes, FimDoMes(mes));
    qint64 doMes = 0;
    for (int t = 0; t < tipos; ++t) {
      const TnResultadoSQL r = AbrirSQL(QString::fromLatin1(GFiscais[t].SQL) + GSQLFaixaFiscal, params);
      // An empty result counts as 0.
      const qint64 quant = r->IsEmpty() ? 0 : r->FieldByName(QStringLiteral("QUANT"))->AsLargeInt();
      porTipo[t] << QString::number(quant);
      totalTipo[t] += quant;
      doMes += quant;
    }
    meses << QString::number(doMes);
    total += doMes;
  }
  // Each month of the master row is that month's sum over all kinds.
  Acrescentar(nClientDataSet(), 5, QStringLiteral("Lançamentos Fiscais"), meses, Numero(Media(total)));
  for (int t = 0; t < tipos; ++t)
    Acrescentar(nClientDataSetDet(), 5, QString::fromUtf8(GFiscais[t].Caption), porTipo[t],
                Numero(Media(totalTipo[t])));
}

void TnKivDPConsultaGeralCustos::CarregarLancamentosContabeis() {
  QHash<QString, qint64> porMes;
  // A single grouped query; a month with no postings stays 0.
  const TnResultadoSQL r = AbrirSQL(GSQLContabeis, ParamsPeriodo(FEmpresa, FMeses));
  for (r->First(); !r->Eof(); r->Next())
    porMes[r->FieldByName(QStringLiteral("MESANO"))->AsString()] +=
        r->FieldByName(QStringLiteral("QTDE"))->AsLargeInt();
  QStringList meses;
  qint64 total = 0;
  for (const QDate &mes : std::as_const(FMeses)) {
    const qint64 q = porMes.value(NomeMes(mes));
    meses << QString::number(q);
    total += q;
  }
  const QString media = Numero(Media(total));
  Acrescentar(nClientDataSet(), 6, QStringLiteral("Lançamentos Contábeis"), meses, media);
  Acrescentar(nClientDataSetDet(), 6, QStringLiteral("Quantidade"), meses, media);
}

void TnKivDPConsultaGeralCustos::CarregarFuncionariosAtivos() {
  QStringList meses;
  qint64 total = 0;
  for (const QDate &mes : std::as_const(FMeses)) {
    // One count per month, of employees active at some point in it.
    const TnResultadoSQL r = AbrirSQL(GSQLFuncionarios, ParamsPeriodo(FEmpresa, mes, FimDoMes(mes)));
    const qint64 q = r->IsEmpty() ? 0 : r->FieldByName(QStringLiteral("QTDE"))->AsLargeInt();
    meses << QString::number(q);
    total += q;
  }
  const QString media = Numero(Media(total));
  Acrescentar(nClientDataSet(), 7, QStringLiteral("Funcionários Ativos"), meses, media);
  Acrescentar(nClientDataSetDet(), 7, QStringLiteral("Quantidade"), meses, media);
}

namespace {
// Registers the class under its own name.
TnRegistroUnidade GRegistroKivDPConsultaGeralCustos{nClasse<TnKivDPConsultaGeralCustos>(QStringLiteral("TnKivDPConsultaGeralCustos"))};
} // namespace
