/*
 * Writes records so that a record whose row exists updates it and the others are inserted.
 * GravarLancamento groups the non-null records by upper-cased table name, in the order the tables
 * first appear, and passes each group to GravarTabela. GravarTabela resolves the columns and
 * where-list of the group's first record against the schema and keeps one row per key. It then
 * reads which keys exist in one range query, updates those rows through one prepared statement and
 * inserts the rest through TnGravadorLote. Each call resets both counts, which then add up over
 * its tables.
 */
#include "nGravador_U.h"

#include "nBCD_U.h"
#include "nConexaoBD_U.h"
#include "nConverterValor_U.h"
#include "nDMConexao_U.h"
#include "nDialeto_U.h"
#include "nEsquema_U.h"
#include "nExcecoes_U.h"
#include "nGravadorLote_U.h"
#include "nParams_U.h"
#include "nSQLParam_U.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QSqlQuery>

TLancamento::~TLancamento() = default;

namespace {

using T = TnTipoCampo;

bool ehInteiro(T t) { return t == T::SmallInt || t == T::Integer || t == T::LargeInt; }

// A where-list value as a piece of a row's identity: the same value read
// back from any database gives the same text.
QString textoChave(T tipo, const QVariant &v) {
  // Dates go by Julian day and timestamps by wall clock to the second, so a value the caller built
  // and the same value read back with another QVariant type or time spec give one text; 42 as int
  // or as qint64 both give "42".
  switch (tipo) {
  case T::SmallInt:
  case T::Integer:
  case T::LargeInt: return QString::number(v.toLongLong());
  case T::Date: return QString::number(v.toDate().toJulianDay());
  case T::SQLTimeStamp:
  case T::DateTime: return nDataHoraParede(v.toDateTime()).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
  case T::FMTBCD: return v.value<TnBCD>().ToString();
  default: return v.toString();
  }
}

// a < b, both values of the column's type (not Null).
bool menor(T tipo, const QVariant &a, const QVariant &b) {
  switch (tipo) {
  case T::SmallInt:
  case T::Integer:
  case T::LargeInt: return a.toLongLong() < b.toLongLong();
  case T::Date: return a.toDate() < b.toDate();
  case T::SQLTimeStamp:
  case T::DateTime: {
    // By wall clock: a value of a skipped hour is held with another spec.
    const QDateTime x = nDataHoraParede(a.toDateTime()), y = nDataHoraParede(b.toDateTime());
    // Comparing date and time as a pair orders by what the clock reads, not by instant, in the
    // same way textoChave builds its text.
    return std::pair(x.date(), x.time()) < std::pair(y.date(), y.time());
  }
  case T::FMTBCD: return a.value<TnBCD>() < b.value<TnBCD>();
  case T::Float: return a.toDouble() < b.toDouble();
  default: return a.toString() < b.toString();
  }
}

// A missing value becomes a Null of the column's type, so the bound parameter still carries that
// type; Integer and LargeInt both bind as 64-bit integers.
void definirParam(TnParam &p, T tipo, const QVariant &v) {
  if (!v.isValid() || v.isNull()) {
    p.Clear(tipo);
    return;
  }
  switch (tipo) {
  case T::SmallInt: p.SetAsSmallInt(int(v.toLongLong())); break;
  case T::Integer:
  case T::LargeInt: p.SetAsInteger(v.toLongLong()); break;
  case T::Date: p.SetAsDate(v.toDate()); break;
  case T::SQLTimeStamp:
  case T::DateTime: p.SetAsDateTime(v.toDateTime()); break;
  case T::FMTBCD: p.SetAsBCD(v.value<TnBCD>()); break;
  case T::Float: p.SetAsFloat(v.toDouble()); break;
  case T::Memo: p.SetAsMemo(v.toString()); break;
  default: p.SetAsString(v.toString()); break;
  }
}

// The bulk writer offers no floating setter, so Float values go as decimals through
// TnBCD::DeVariant; any other type outside integers, dates and decimals goes as text.
void definirLote(TnGravadorLote &g, int coluna, T tipo, const QVariant &v) {
  if (!v.isValid() || v.isNull()) {
    g.Clear(coluna);
    return;
  }
  if (ehInteiro(tipo))
    g.SetAsInteger(coluna, v.toLongLong());
  else if (tipo == T::Date)
    g.SetAsDate(coluna, v.toDate());
  else if (tipo == T::SQLTimeStamp || tipo == T::DateTime)
    g.SetAsDateTime(coluna, v.toDateTime());
  else if (tipo == T::FMTBCD)
    g.SetAsBCD(coluna, v.value<TnBCD>());
  else if (tipo == T::Float)
    g.SetAsBCD(coluna, TnBCD::DeVariant(v));
  else
    g.SetAsString(coluna, v.toString());
}

} // namespace

// A table's columns as the first record gives them, with their types.
struct TGravador::TnTabela {
  QString Nome;
  QStringList Colunas; // as the schema spells them
  QList<T> Tipos;
  QList<int> Escalas;
  // Positions into Colunas, Tipos and Escalas, which run in parallel in the first record's column
  // order.
  QList<int> Where; // positions in Colunas
};

TGravador::TGravador(TnConexaoBD *conexao) : FConexao(conexao) {}
TGravador::~TGravador() = default;

TnConexaoBD &TGravador::Conexao() const { return FConexao ? *FConexao : nDMConexao().nSQLConnection(); }

void TGravador::GravarLancamento(const QList<const TLancamento *> &registros) {
  FAtualizados = 0;
  FInseridos = 0;
  QStringList ordem;
  QHash<QString, QList<const TLancamento *>> porTabela;
  for (const TLancamento *r : registros) {
    if (!r)
      continue;
    // Grouping by the upper-cased name puts every spelling of one table in one group; ordem keeps
    // first-seen order, which QHash iteration does not.
    const QString tabela = r->Tabela().toUpper();
    auto it = porTabela.find(tabela);
    if (it == porTabela.end()) {
      ordem.append(tabela);
      it = porTabela.insert(tabela, {});
    }
    it->append(r);
  }
  for (const QString &tabela : std::as_const(ordem))
    GravarTabela(tabela, porTabela.value(tabela));
}

void TGravador::GravarTabela(const QString &nomeTabela, const QList<const TLancamento *> &registros) {
  TnTabelaDef def;
  if (!nDefinicaoTabela(nomeTabela, def))
    throw EnErro(QStringLiteral("A tabela %1 não está declarada no esquema.").arg(nomeTabela));

  // The columns, their types and the where-list, from the first record.
  TnTabela t;
  t.Nome = def.Nome;
  const QList<QPair<QString, QVariant>> primeiros = registros.first()->Campos();
  for (const auto &campo : primeiros) {
    const TnColunaDef *col = nullptr;
    // The loop has no break, so among several case-insensitive matches in the schema the last one
    // is used.
    for (const TnColunaDef &c : std::as_const(def.Colunas))
      if (c.Nome.compare(campo.first, Qt::CaseInsensitive) == 0)
        col = &c;
    if (!col)
      throw EnErro(QStringLiteral("A tabela %1 não tem a coluna %2.").arg(def.Nome, campo.first));
    t.Colunas << col->Nome;
    t.Tipos << col->Tipo;
    t.Escalas << col->Escala;
  }
  for (const QString &w : registros.first()->FieldsWhere()) {
    int i = int(t.Colunas.size()) - 1;
    while (i >= 0 && t.Colunas[i].compare(w, Qt::CaseInsensitive) != 0)
      --i;
    if (i < 0)
      throw EnErro(QStringLiteral("A coluna %1 que identifica o registro da tabela %2 não está entre as gravadas.")
                       .arg(w, def.Nome));
    t.Where << i;
  }
  if (t.Where.isEmpty())
    throw EnErro(QStringLiteral("Os registros da tabela %1 não dizem que colunas os identificam.").arg(def.Nome));

  // Each where-value's text is followed by 0x1f so keys cannot run together: values 12 and 3 give
  // "12\x1f3\x1f", values 1 and 23 give "1\x1f23\x1f".
  auto chaveDe = [&t](const QList<QVariant> &valores) {
    QString chave;
    chave.reserve(16 * t.Where.size());
    for (int w : std::as_const(t.Where)) {
      chave += textoChave(t.Tipos[w], valores[w]);
      chave += QChar(0x1f);
    }
    return chave;
  };

  // The rows, each key once: a later record takes the place of an earlier
  // one of the same key.
  QList<QList<QVariant>> linhas;
  QStringList chaves;
  QHash<QString, int> posicao;
  linhas.reserve(registros.size());
  chaves.reserve(registros.size());
  posicao.reserve(registros.size());
  for (const TLancamento *r : registros) {
    // The first record's columns are reused from above; every record must list the same names in
    // the same order, with an exact match tried before the case-insensitive one.
    const QList<QPair<QString, QVariant>> campos = r == registros.first() ? primeiros : r->Campos();
    bool iguais = campos.size() == t.Colunas.size();
    for (int i = 0; iguais && i < campos.size(); ++i)
      iguais = campos[i].first == t.Colunas[i] || campos[i].first.compare(t.Colunas[i], Qt::CaseInsensitive) == 0;
    if (!iguais)
      throw EnErro(QStringLiteral("Registros da tabela %1 com colunas diferentes.").arg(def.Nome));
    QList<QVariant> valores;
    valores.reserve(campos.size());
    for (int i = 0; i < campos.size(); ++i)
      valores << nConverterValor(t.Tipos[i], campos[i].second, t.Escalas[i]);
    // Conversion to the column's type and scale happens first, so keys and range bounds compare
    // typed values; a Null where-value cannot identify a row and is rejected before any database
    // access.
    for (int w : std::as_const(t.Where))
      if (!valores[w].isValid() || valores[w].isNull())
        throw EnErro(QStringLiteral("Registro da tabela %1 sem valor na coluna %2, que o identifica.")
                         .arg(def.Nome, t.Colunas[w]));
    const QString chave = chaveDe(valores);
    // A repeated key overwrites the earlier row in place: records with keys 1, 2, 1 leave two
    // rows, the third record's values first and then the second's.
    if (const auto p = posicao.constFind(chave); p != posicao.constEnd()) {
      linhas[*p] = valores;
      continue;
    }
    posicao.insert(chave, int(linhas.size()));
    linhas << valores;
    chaves << chave;
  }

  TnConexaoBD &con = Conexao();

  // Which rows exist: one query over the range of each where-column.
  QStringList condicoes, colunasWhere;
  TnParams faixa;
  // The query covers the box of each where-column's minimum and maximum, a superset of the keys:
  // keys (1,5) and (3,2) ask for column one between 1 and 3 and column two between 2 and 5, which
  // also admits (2,4), so only keys found in the set built below count.
  for (int k = 0; k < t.Where.size(); ++k) {
    const int w = t.Where[k];
    QVariant minimo = linhas.first()[w], maximo = minimo;
    for (const QList<QVariant> &l : std::as_const(linhas)) {
      if (menor(t.Tipos[w], l[w], minimo))
        minimo = l[w];
      if (menor(t.Tipos[w], maximo, l[w]))
        maximo = l[w];
    }
    const QString de = QStringLiteral("pDe%1").arg(k), ate = QStringLiteral("pAte%1").arg(k);
    definirParam(faixa.Add(de), t.Tipos[w], minimo);
    definirParam(faixa.Add(ate), t.Tipos[w], maximo);
    condicoes << QStringLiteral("%1 between :%2 and :%3").arg(t.Colunas[w], de, ate);
    colunasWhere << t.Colunas[w];
  }
  const TnResultadoBD existentes =
      con.Consultar(QStringLiteral("select %1 from %2 where %3")
                        .arg(colunasWhere.join(QStringLiteral(", ")), t.Nome, condicoes.join(QStringLiteral(" and "))),
                    faixa);
  QSet<QString> existe;
  for (const TnRegistro &r : existentes.Linhas) {
    QList<QVariant> valores(t.Colunas.size());
    for (int k = 0; k < t.Where.size(); ++k)
      valores[t.Where[k]] = nConverterValor(t.Tipos[t.Where[k]], r[k], t.Escalas[t.Where[k]]);
    existe.insert(chaveDe(valores));
  }

  // Updates: every column but the where-list's, one prepared statement.
  QList<int> atualizar;
  for (int i = 0; i < linhas.size(); ++i)
    if (existe.contains(chaves[i]))
      atualizar << i;
  QList<int> setar;
  for (int c = 0; c < t.Colunas.size(); ++c)
    if (!t.Where.contains(c))
      setar << c;
  // When every column is in the where-list nothing is left to set, so existing rows are neither
  // updated nor inserted.
  if (!atualizar.isEmpty() && !setar.isEmpty()) {
    QStringList sets, wheres;
    for (int c : std::as_const(setar))
      sets << QStringLiteral("%1 = :pC%2").arg(t.Colunas[c]).arg(c);
    for (int w : std::as_const(t.Where))
      wheres << QStringLiteral("%1 = :pC%2").arg(t.Colunas[w]).arg(w);
    const QString sql = QStringLiteral("update %1 set %2 where %3")
                            .arg(t.Nome, sets.join(QStringLiteral(", ")), wheres.join(QStringLiteral(" and ")));
    const TnSQLParametrizado p = nParametrizarSQL(con.Dialeto().Traduzir(sql));
    QSqlQuery q(con.Banco());
    con.Preparar(q, p.Texto);
    for (int i : std::as_const(atualizar)) {
      TnParams params;
      for (int c = 0; c < t.Colunas.size(); ++c)
        definirParam(params.Add(QStringLiteral("pC%1").arg(c)), t.Tipos[c], linhas[i][c]);
      // Every column gets a parameter; nValoresPosicionais orders their values by the occurrences
      // in the translated statement, for positional binding.
      const QVariantList valores = nValoresPosicionais(con.Dialeto(), p.Ocorrencias, p.Nomes, params);
      for (int v = 0; v < valores.size(); ++v)
        q.bindValue(v, valores[v]);
      con.ExecutarPreparado(q, sql);
      // Only an update that hit a row is counted; a row the query saw but the update no longer
      // finds is neither counted nor inserted.
      if (q.numRowsAffected() > 0)
        ++FAtualizados;
      q.finish();
    }
  }

  // Inserts: the bulk writer.
  if (atualizar.size() == linhas.size())
    return;
  TnGravadorLote g(con, t.Nome, t.Colunas);
  for (int i = 0; i < linhas.size(); ++i) {
    if (existe.contains(chaves[i]))
      continue;
    for (int c = 0; c < t.Colunas.size(); ++c)
      definirLote(g, c, t.Tipos[c], linhas[i][c]);
    // Values are set by the same positions as t.Colunas, the writer's columns; a full block is
    // written inside Acrescentar.
    g.Acrescentar();
  }
  g.Gravar();
  // The writer leaves refused rows out; the first one is raised as the database error so that no
  // row is dropped in silence, and this table's inserts are not added to the count.
  if (!g.Recusadas().isEmpty())
    throw nErroDaRecusa(g.Recusadas().first());
  FInseridos += g.Inseridos();
}
