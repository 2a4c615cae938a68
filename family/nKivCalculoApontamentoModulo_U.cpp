#include "nKivCalculoApontamentoModulo_U.h"
#include "nClientDataSet_U.h"
#include "nConexaoBD_U.h"
#include "nDMConexao_U.h"
#include "nDialeto_U.h"
#include "nExcecoes_U.h"
#include "nField_U.h"
#include "nFilterInterval_U.h"
#include "nModulo_U.h"
#include "nQuery_U.h"
#include "nRegistro_U.h"
#include <QMap>
#include <QSet>
#include <algorithm>

namespace {

// The subdivisions of one sibling module lie in one block of 20 codes.
struct TnBloco {
  int Inicio;
  int Fim;
  TnPerModulo Modulo;
};
const TnBloco Blocos[] = {{1, 19, npmnBux},   {20, 39, npmnWuk},   {40, 59, npmnQax},  {60, 79, npmnVuq},
                          {80, 99, npmnXoj},  {100, 119, npmnKJU}, {120, 139, npmnYod}};

// The family's module code (ordinal + 1) of a subdivision; 0 outside the blocks.
int codigoModulo(int subdivisao) {
  for (const TnBloco &b : Blocos)
    if (subdivisao >= b.Inicio && subdivisao <= b.Fim)
      return int(b.Modulo) + 1;
  return 0;
}

// The condition of an inclusion text on a column, checked before anything is
// read: a refusal names the text's caption and the bad piece.
QString condicao(const QString &coluna, const QString &texto, const QString &caption) {
  QString s;
  try {
    FilterInterval(s, coluna, texto, true);
  } catch (const EnErro &e) {
    throw EnErro(caption + QStringLiteral(": ") + e.Mensagem());
  }
  return s;
}

struct TnLinha {
  QVariantList Grupo; // the group's values, the subdivision last
  qint64 Qtdade[3] = {0, 0, 0};
};

// Nulls first, then by value.
bool menor(const QVariantList &a, const QVariantList &b) {
  for (int i = 0; i < a.size(); ++i) {
    const bool na = a[i].isNull(), nb = b[i].isNull();
    if (na != nb)
      return na;
    if (na)
      continue;
    const qint64 x = a[i].toLongLong(), y = b[i].toLongLong();
    if (x != y)
      return x < y;
  }
  return false;
}

// Whether the period [inicio, fim) takes in most of the entries, judged
// from the first and the last value of the column (two reads of its index):
// more than half of the span between them. Such a period is counted reading
// the table whole, in the order it is stored; through the column's index
// each row costs a search of the table, which for most of a large table
// takes about twice as long as reading all of it, and longer the larger the
// table. A smaller period (a month of a table of years) is read through the
// index.
bool periodoTomaAMaiorParte(const QString &coluna, const QDateTime &inicio, const QDateTime &fim) {
  auto extremo = [&](const char *funcao) {
    TnResultadoSQL r = AbrirSQL(QStringLiteral("select %1(%2) from LCTOMODULOFAMILIA").arg(QLatin1String(funcao), coluna));
    return r->IsEmpty() ? QDateTime() : r->Fields(0)->AsDateTime();
  };
  const QDateTime primeiro = extremo("min");
  if (!primeiro.isValid())
    return false;
  const QDateTime ultimo = extremo("max");
  if (!ultimo.isValid())
    return false;
  // The span counts the last value's whole day, as the period counts days.
  const qint64 vao = primeiro.secsTo(ultimo) + 86400;
  const qint64 coberto = std::max(primeiro, inicio).secsTo(std::min(ultimo.addDays(1), fim));
  return coberto * 2 > vao;
}

} // namespace

TnKivCalculoApontamentoModulo::TnKivCalculoApontamentoModulo(QObject *owner) : TnCalculoApontamentoModulo(owner) {}

QString TnKivCalculoApontamentoModulo::Executar(const TnParamApontamentoModulo &p) {
  if (!p.DataSet)
    throw EnErro(QStringLiteral("Contagem de apontamentos sem o conjunto de dados a preencher."));
  if (!p.DataInicial.isValid() || !p.DataFinal.isValid())
    throw EnErro(QStringLiteral("Informe a data inicial e a data final da contagem de apontamentos."));

  // Every text is checked before anything is read.
  const QString subdivisoes =
      condicao(QStringLiteral("MODULOSUBDIVISAO"), p.ModuloSubDivisao, QStringLiteral("Módulo/Subdivisões"));
  QStringList filtros;
  const struct {
    const char *Coluna;
    const QString &Texto;
    const char *Caption;
    bool AceitaNulo;
  } inclusoes[] = {
      {"CODIGOEMPRESA", p.InclusionEmpresa, "Inclusion Empresa", false},
      {"CODIGOESTAB", p.InclusionEstab, "Inclusion Estab", false},
      {"CODIGOUSUARIO", p.InclusionUsuario, "Inclusion Funcionario", false},
      {"CODIGOTIPOCALC", p.CodigoTipoCalc, "Tipo Cálculo", true},
      {"CODIGOTIPOCONTR", p.CodigoTipoContr, "Tipo Contrato", true},
  };
  for (const auto &i : inclusoes) {
    const QString coluna = QString::fromLatin1(i.Coluna);
    const QString c = condicao(coluna, i.Texto, QString::fromUtf8(i.Caption));
    if (c.isEmpty())
      continue;
    // A row without a type belongs to another module than payroll: a type
    // filter leaves it in.
    filtros << (i.AceitaNulo ? QStringLiteral("(%1 IS NULL OR %2)").arg(coluna, c) : c);
  }
  if (!p.ContarLctoGer)
    filtros << QStringLiteral("LCTOGERENCIAL <> '1'");
  if (!p.ConsolidaContaCaixa)
    filtros << QStringLiteral("CONSOLIDACAIXA <> '1'");
  QStringList origens;
  if (p.Digitados)
    origens << QStringLiteral("1");
  if (p.Importados)
    origens << QStringLiteral("2");
  if (p.Automaticos)
    origens << QStringLiteral("3");
  if (!origens.isEmpty())
    filtros << QStringLiteral("ORIGEMLCTO IN (%1)").arg(origens.join(QLatin1Char(',')));

  // The group's columns by breakdown; the establishment follows the company.
  QStringList grupo;
  const int quebra = p.Quebra >= 1 && p.Quebra <= 4 ? p.Quebra : 1;
  if (quebra == 1 || quebra == 3) {
    grupo << QStringLiteral("CODIGOEMPRESA");
    if (p.DetalharEstab)
      grupo << QStringLiteral("CODIGOESTAB");
  }
  if (quebra == 3 || quebra == 4)
    grupo << QStringLiteral("CODIGOUSUARIO");
  grupo << QStringLiteral("MODULOSUBDIVISAO");

  TnClientDataSet *ds = p.DataSet;
  ds->Close();
  ds->FieldDefs().clear();
  for (const QString &c : grupo) {
    static const QMap<QString, QString> nomes{{QStringLiteral("CODIGOEMPRESA"), QStringLiteral("CodigoEmpresa")},
                                              {QStringLiteral("CODIGOESTAB"), QStringLiteral("CodigoEstab")},
                                              {QStringLiteral("CODIGOUSUARIO"), QStringLiteral("CodigoUsuario")},
                                              {QStringLiteral("MODULOSUBDIVISAO"), QStringLiteral("CodigoModulo")}};
    ds->AddFieldDef(nomes.value(c), TnTipoCampo::Integer);
  }
  for (const char *c : {"QtdadeDigit", "QtdadeImport", "QtdadeAutom"})
    ds->AddFieldDef(QString::fromLatin1(c), TnTipoCampo::Integer);
  if (p.CarregarServicoEscrit)
    ds->AddFieldDef(QStringLiteral("CodigoServicoEscrit"), TnTipoCampo::Integer);
  ds->CreateDataSet();

  if (subdivisoes.isEmpty() || origens.isEmpty())
    return QString();

  // The blocks placed by the typing date and those placed by the entry date.
  QSet<int> porDigitacao;
  if (TnDataSet *d = p.CfgApontData)
    for (d->First(); !d->Eof(); d->Next())
      if (!d->FieldByName(QStringLiteral("AVALIARDATA"))->IsNull() &&
          d->FieldByName(QStringLiteral("AVALIARDATA"))->AsInteger() == 2)
        porDigitacao.insert(d->FieldByName(QStringLiteral("CODIGOMODULO"))->AsInteger());
  QStringList blocosLcto, blocosDigit;
  for (const TnBloco &b : Blocos)
    (porDigitacao.contains(int(b.Modulo) + 1) ? blocosDigit : blocosLcto)
        << QStringLiteral("%1..%2").arg(b.Inicio).arg(b.Fim);

  const QString peso = p.ContarPartDobrada ? QStringLiteral("CASE WHEN PARTIDADOBRADA = '1' THEN 2 ELSE 1 END")
                                           : QStringLiteral("1");
  const QString colunas = grupo.join(QStringLiteral(", "));
  QString contagens;
  for (int origem = 1; origem <= 3; ++origem)
    contagens += QStringLiteral(", SUM(CASE WHEN ORIGEMLCTO = %1 THEN %2 ELSE 0 END)").arg(origem).arg(peso);
  const QDate inicio = p.DataInicial.date(), fim = p.DataFinal.date();

  QList<TnLinha> linhas;
  // The entries of the blocks whose `coluna` lies in [de, ate).
  auto contar = [&](const QStringList &blocos, const QString &coluna, const QDateTime &de, const QDateTime &ate,
                    const TnParams &params) {
    if (blocos.isEmpty())
      return;
    const QString tabela = QStringLiteral("LCTOMODULOFAMILIA");
    const QString origem = periodoTomaAMaiorParte(coluna, de, ate)
                               ? nDMConexao().nSQLConnection().Dialeto().SqlTabelaLidaInteira(tabela)
                               : tabela;
    const QString periodo = coluna == QLatin1String("DATALCTO")
                                ? QStringLiteral("DATALCTO >= :pInicio AND DATALCTO <= :pFim")
                                : QStringLiteral("%1 >= :pInicio AND %1 < :pFim").arg(coluna);
    QString where = QStringLiteral("WHERE ") + periodo + QStringLiteral(" AND ") + subdivisoes;
    FilterInterval(where, QStringLiteral("MODULOSUBDIVISAO"), blocos.join(QLatin1Char(';')), true);
    for (const QString &f : filtros)
      where += QStringLiteral(" AND ") + f;
    TnResultadoSQL r = AbrirSQL(QStringLiteral("select %1%2 from %4 %3 group by %1")
                                    .arg(colunas, contagens, where, origem),
                                params);
    for (r->First(); !r->Eof(); r->Next()) {
      TnLinha l;
      for (int i = 0; i < grupo.size(); ++i)
        l.Grupo << (r->Fields(i)->IsNull() ? QVariant() : QVariant(r->Fields(i)->AsLargeInt()));
      for (int i = 0; i < 3; ++i)
        l.Qtdade[i] = r->Fields(grupo.size() + i)->AsLargeInt();
      if (l.Qtdade[0] || l.Qtdade[1] || l.Qtdade[2])
        linhas << l;
    }
  };
  contar(blocosLcto, QStringLiteral("DATALCTO"), inicio.startOfDay(), fim.addDays(1).startOfDay(),
         TnParams{{QStringLiteral("pInicio"), inicio}, {QStringLiteral("pFim"), fim}});
  // A time on the last day still counts: up to the start of the next day.
  contar(blocosDigit, QStringLiteral("DATAHORADIGIT"), inicio.startOfDay(), fim.addDays(1).startOfDay(),
         TnParams{{QStringLiteral("pInicio"), inicio.startOfDay()},
                  {QStringLiteral("pFim"), fim.addDays(1).startOfDay()}});

  // The office service billed for each subdivision.
  QMap<int, QVariant> servicos;
  if (p.CarregarServicoEscrit && p.CfgApontDet) {
    TnDataSet *d = p.CfgApontDet;
    for (d->First(); !d->Eof(); d->Next())
      servicos.insert(d->FieldByName(QStringLiteral("MODULOSUBDIVISAO"))->AsInteger(),
                      d->FieldByName(QStringLiteral("CODIGOSERVICOESCRIT"))->Value());
  }

  // One count comes grouped in this order on some databases: sorted only
  // when it is not.
  const auto emOrdem = [](const TnLinha &a, const TnLinha &b) { return menor(a.Grupo, b.Grupo); };
  if (!std::is_sorted(linhas.begin(), linhas.end(), emOrdem))
    std::sort(linhas.begin(), linhas.end(), emOrdem);
  QSet<int> modulos;
  for (const TnLinha &l : std::as_const(linhas)) {
    TnRegistro registro;
    for (const QVariant &v : l.Grupo)
      registro << v;
    for (qint64 q : l.Qtdade)
      registro << QVariant(q);
    const int subdivisao = l.Grupo.last().toInt();
    if (p.CarregarServicoEscrit)
      registro << servicos.value(subdivisao);
    ds->AppendRow(std::move(registro));
    if (const int m = codigoModulo(subdivisao))
      modulos.insert(m);
  }
  ds->First();
  QList<int> ordenados(modulos.begin(), modulos.end());
  std::sort(ordenados.begin(), ordenados.end());
  QStringList texto;
  for (int m : ordenados)
    texto << QString::number(m);
  return texto.join(QLatin1Char(';'));
}

namespace {
TnRegistroUnidade RegistroKivCalculoApontamentoModulo{nClasse<TnKivCalculoApontamentoModulo>(QStringLiteral("TnKivCalculoApontamentoModulo"))};
} // namespace
