#include "nProvider_U.h"
#include "nConverterValor_U.h"
#include "nConexaoBD_U.h"
#include "nDMConexao_U.h"
#include "nDMSQLDataSet_U.h"
#include "nExcecoes_U.h"
#include "nEsquema_U.h"
#include "nFormat_U.h"
#include "nGravadorLote_U.h"
#include "nLexicoSQL_U.h"
#include "nMensagens_U.h"
#include "nQuery_U.h"
#include "nBCD_U.h"
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QSet>
#include <utility>

namespace {
void definirParam(TnParam &p, TnTipoCampo tipo, int escala, const QVariant &v) {
  if (nValorNulo(v)) {
    p.Clear(tipo == TnTipoCampo::DateTime ? TnTipoCampo::SQLTimeStamp : tipo);
    return;
  }
  QVariant c = TnField::ConverterPara(tipo, v, escala);
  switch (tipo) {
  case TnTipoCampo::SmallInt:
    p.SetAsSmallInt(static_cast<int>(c.toLongLong()));
    break;
  case TnTipoCampo::Integer:
  case TnTipoCampo::LargeInt:
    p.SetAsInteger(c.toLongLong());
    break;
  case TnTipoCampo::String:
    p.SetAsString(c.toString());
    break;
  case TnTipoCampo::Memo:
    p.SetAsMemo(c.toString());
    break;
  case TnTipoCampo::FMTBCD:
    p.SetAsBCD(c.value<TnBCD>());
    break;
  case TnTipoCampo::Float:
    p.SetAsFloat(c.toDouble());
    break;
  case TnTipoCampo::Date:
    p.SetAsDate(c.toDate());
    break;
  case TnTipoCampo::SQLTimeStamp:
  case TnTipoCampo::DateTime:
    p.SetAsDateTime(c.toDateTime());
    break;
  default:
    p.SetValue(c);
  }
}

// The texts a change writes must fit their columns (values a handler set
// before the write included).
void checarTamanhos(const TnDelta &d) {
  if (d.Tipo == ukDelete)
    return;
  for (int i = 0; i < d.Campos.size() && i < d.Tamanhos.size(); ++i) {
    if (!d.Atualizar[i] || d.Tipos[i] != TnTipoCampo::String || d.Tamanhos[i] <= 0 || i >= d.Novos.size())
      continue;
    const QVariant &v = d.Novos[i];
    // A text is read where it is (a Null one fits any column).
    const bool cabe = v.metaType().id() == QMetaType::QString
                          ? TnField::TextoCabe(*static_cast<const QString *>(v.constData()), d.Tamanhos[i])
                          : nValorNulo(v) || TnField::TextoCabe(v.toString(), d.Tamanhos[i]);
    if (!cabe)
      throw EnField(d.Campos[i], nFormat(nMsg(QStringLiteral("nSTextoLongo")),
                                         {d.Rotulos.value(i, d.Campos[i]), d.Tamanhos[i]}));
  }
}

// Top-level code tokens (outside parentheses) with their upper-case text.
struct TnPalavraTopo {
  QString Texto;
  int Inicio;
  int Fim;
};

QList<TnPalavraTopo> palavrasTopo(const QString &sql, QList<TnTokenSQL> *todos = nullptr) {
  QList<TnPalavraTopo> saida;
  const QList<TnTokenSQL> tokens = nTokenizarSQL(sql);
  if (todos)
    *todos = tokens;
  int nivel = 0;
  for (const TnTokenSQL &t : tokens) {
    QStringView txt = nTextoToken(sql, t);
    if (t.Tipo == TnTokenSQLTipo::Simbolo) {
      if (txt == u"(")
        ++nivel;
      else if (txt == u")")
        --nivel;
      if (nivel == 0)
        saida.append({txt.toString(), t.Inicio, t.Inicio + t.Tamanho});
      continue;
    }
    if (nivel == 0 && (t.Tipo == TnTokenSQLTipo::Palavra || t.Tipo == TnTokenSQLTipo::Identificador))
      saida.append({txt.toString().toUpper(), t.Inicio, t.Inicio + t.Tamanho});
  }
  return saida;
}

int indicePalavra(const QList<TnPalavraTopo> &p, const QString &palavra, int de = 0) {
  for (int i = de; i < p.size(); ++i)
    if (p[i].Texto == palavra)
      return i;
  return -1;
}
} // namespace

QString nTabelaDoSelect(const QString &sql) {
  auto p = palavrasTopo(sql);
  int i = indicePalavra(p, QStringLiteral("FROM"));
  if (i < 0 || i + 1 >= p.size())
    return QString();
  return p[i + 1].Texto;
}

QString nAliasDoSelect(const QString &sql) {
  auto p = palavrasTopo(sql);
  int i = indicePalavra(p, QStringLiteral("FROM"));
  if (i < 0 || i + 2 >= p.size())
    return QString();
  int a = i + 2;
  if (p[a].Texto == QLatin1String("AS") && a + 1 < p.size())
    ++a;
  static const QStringList reservadas = {QStringLiteral("WHERE"), QStringLiteral("ORDER"), QStringLiteral("GROUP"),
                                         QStringLiteral("HAVING"), QStringLiteral("JOIN"), QStringLiteral("INNER"),
                                         QStringLiteral("LEFT"), QStringLiteral("RIGHT"), QStringLiteral("UNION"),
                                         QStringLiteral(","), QStringLiteral("FULL"), QStringLiteral("CROSS")};
  if (reservadas.contains(p[a].Texto))
    return QString();
  return sql.mid(p[a].Inicio, p[a].Fim - p[a].Inicio);
}

QString nAdicionarCondicaoSQL(const QString &sql, const QString &condicao) {
  if (condicao.trimmed().isEmpty())
    return sql;
  auto p = palavrasTopo(sql);
  int from = indicePalavra(p, QStringLiteral("FROM"));
  int where = indicePalavra(p, QStringLiteral("WHERE"), std::max(from, 0));
  // The end of the WHERE: the first top-level GROUP BY, HAVING, ORDER BY,
  // UNION, LIMIT (or the end of the text, before a final ";").
  int fim = sql.size();
  while (fim > 0 && (sql[fim - 1].isSpace() || sql[fim - 1] == QLatin1Char(';')))
    --fim;
  for (int i = std::max({from, where, 0}); i < p.size(); ++i) {
    const QString &w = p[i].Texto;
    bool by = i + 1 < p.size() && p[i + 1].Texto == QLatin1String("BY");
    if (((w == QLatin1String("ORDER") || w == QLatin1String("GROUP")) && by) || w == QLatin1String("HAVING") ||
        w == QLatin1String("UNION") || w == QLatin1String("LIMIT")) {
      fim = p[i].Inicio;
      break;
    }
  }
  QString antes = sql.left(fim);
  while (!antes.isEmpty() && antes.back().isSpace())
    antes.chop(1);
  // A line comment right before the insertion point would swallow the rest
  // of the line.
  for (const TnTokenSQL &t : nTokenizarSQL(antes))
    if (t.Inicio + t.Tamanho >= antes.size() && t.Tipo == TnTokenSQLTipo::Comentario &&
        nTextoToken(antes, t).startsWith(u"--"))
      antes += QLatin1Char('\n');
  QString depois = sql.mid(fim);
  if (where >= 0) {
    int iniCond = p[where].Fim;
    QString atual = antes.mid(iniCond);
    while (!atual.isEmpty() && atual.front().isSpace())
      atual.remove(0, 1);
    return sql.left(iniCond) + QStringLiteral(" (") + atual + QStringLiteral(") AND (") +
           condicao + QStringLiteral(") ") + depois;
  }
  return antes + QStringLiteral(" WHERE (") + condicao + QStringLiteral(") ") + depois;
}

// ---------------------------------------------------------------- delta

int TnDelta::Indice(const QString &campo) const {
  for (int i = 0; i < Campos.size(); ++i)
    if (Campos[i].compare(campo, Qt::CaseInsensitive) == 0)
      return i;
  return -1;
}

QVariant TnDelta::OldValue(const QString &campo) const {
  int i = Indice(campo);
  return i < 0 ? QVariant() : Antigos.value(i);
}

QVariant TnDelta::NewValue(const QString &campo) const {
  int i = Indice(campo);
  return i < 0 ? QVariant() : Novos.value(i);
}

bool TnDelta::Alterado(const QString &campo) const {
  int i = Indice(campo);
  if (i < 0 || Tipo == ukDelete)
    return false;
  if (Tipo == ukInsert)
    return true;
  return !TnField::MesmoValor(Antigos.value(i), Novos.value(i));
}

QVariant PegarValorDelta(const TnDelta &delta, const QString &campo) {
  return delta.Alterado(campo) ? delta.NewValue(campo) : delta.OldValue(campo);
}

// ---------------------------------------------------------------- provider

TnDataSetProvider::TnDataSetProvider(TnConexaoBD *conexao) : FConexao(conexao) {}
TnDataSetProvider::~TnDataSetProvider() = default;

TnConexaoBD &TnDataSetProvider::Conexao() const {
  return FConexao ? *FConexao : nDMConexao().nSQLConnection();
}

void TnDataSetProvider::SetSQL(const QString &sql, const TnParams &params) {
  FSQL = sql;
  FParams = params;
}

std::unique_ptr<TnDataSet> TnDataSetProvider::Abrir() { return nAbrir(Conexao(), FSQL, FParams); }

QString TnDataSetProvider::TabelaAtualizacao() const {
  return FTabela.isEmpty() ? nTabelaDoSelect(FSQL) : FTabela;
}

// The statement of a change and where its values come from, the same for
// every change of the same shape: the same kind, columns written and key,
// and the same columns read as Null.
struct TnDataSetProvider::TnComandoDelta {
  QStringList Campos;
  QString Sql;
  QList<std::pair<int, bool>> Valores; // by parameter: column, new value (else the value read)
  QString SqlChave;                    // the row by its key alone
  QList<int> ValoresChave;             // by parameter: key column (the value read)
};

struct TnDataSetProvider::TnCacheComandos {
  QString Tabela;
  QHash<QByteArray, TnComandoDelta> Comandos;
};

namespace {
// The value of a column of a change as its statement binds it.
QVariant valorDelta(const TnDelta &d, int coluna, bool novo) {
  const TnRegistro &valores = novo ? d.Novos : d.Antigos;
  if (coluna >= valores.size())
    return QVariant();
  const QVariant &v = valores[coluna];
  if (nValorNulo(v))
    return QVariant();
  // A value already of the kind its column binds goes as the typed
  // parameter would give it, without one.
  const int id = v.metaType().id();
  switch (d.Tipos[coluna]) {
  case TnTipoCampo::SmallInt:
    if (id == QMetaType::LongLong)
      return QVariant(qint64(int(*static_cast<const qlonglong *>(v.constData()))));
    break;
  case TnTipoCampo::Integer:
  case TnTipoCampo::LargeInt:
    if (id == QMetaType::LongLong)
      return v;
    break;
  case TnTipoCampo::String:
  case TnTipoCampo::Memo:
    if (id == QMetaType::QString)
      return v;
    break;
  case TnTipoCampo::Date:
    if (id == QMetaType::QDate && static_cast<const QDate *>(v.constData())->isValid())
      return v;
    break;
  default:
    break;
  }
  TnParam p;
  definirParam(p, d.Tipos[coluna], d.Escalas[coluna], v);
  return nValorDoParametro(p);
}
} // namespace

void TnDataSetProvider::AplicarUm(TnDelta &d, const QString &tabela, bool chamarAntes) {
  bool aplicado = false;
  if (chamarAntes && BeforeUpdateRecord)
    BeforeUpdateRecord(this, d, d.Tipo, aplicado);
  if (!aplicado) {
    checarTamanhos(d);
    // The shape of the change: per column whether it is written (an insert:
    // set to a value; a modification: changed), whether its value read is
    // Null, and whether it is of the key. (Read through a constant view: the
    // lists a dataset's changes share are not copied for each.)
    const TnDelta &cd = d;
    const qsizetype n = cd.Campos.size();
    const QVariant nulo;
    const auto antigo = [&](qsizetype i) -> const QVariant & { return i < cd.Antigos.size() ? cd.Antigos[i] : nulo; };
    const auto novo = [&](qsizetype i) -> const QVariant & { return i < cd.Novos.size() ? cd.Novos[i] : nulo; };
    QByteArray forma(n + 1, Qt::Uninitialized);
    forma[0] = char('0' + cd.Tipo);
    for (qsizetype i = 0; i < n; ++i) {
      bool escrito = false;
      if (cd.Tipo == ukInsert)
        escrito = cd.Atualizar[i] && !nValorNulo(novo(i));
      else if (cd.Tipo == ukModify)
        escrito = cd.Atualizar[i] && !TnField::MesmoValor(antigo(i), novo(i));
      forma[i + 1] = char('a' + (escrito ? 1 : 0) + (nValorNulo(antigo(i)) ? 2 : 0) + (cd.Chave[i] ? 4 : 0) +
                          (cd.Atualizar[i] ? 8 : 0));
    }
    if (!FCache || FCache->Tabela != tabela) {
      FCache = std::make_unique<TnCacheComandos>();
      FCache->Tabela = tabela;
    }
    auto it = FCache->Comandos.find(forma);
    if (it == FCache->Comandos.end() || it->Campos != cd.Campos)
      it = FCache->Comandos.insert(forma, MontarComando(cd, tabela, forma));
    const TnComandoDelta &c = *it;
    if (!c.Sql.isEmpty()) {
      QVariantList valores;
      valores.reserve(c.Valores.size());
      for (const auto &[coluna, deNovo] : c.Valores)
        valores << valorDelta(cd, coluna, deNovo);
      const int linhas = Conexao().Executar(c.Sql, valores);
      if (linhas == 0 && d.Tipo != ukInsert) {
        // Told apart by the key alone: the row is gone, or it is there with
        // other values.
        QVariantList chave;
        for (int coluna : c.ValoresChave)
          chave << valorDelta(d, coluna, false);
        const TnResultadoBD existe = Conexao().Consultar(c.SqlChave, chave);
        throw EnErro(nMsg(existe.Linhas.value(0).value(0).toLongLong() > 0 ? QStringLiteral("nSRegistroAlterado")
                                                                           : QStringLiteral("nSRegistroExcluido")));
      }
    }
  }
  if (AfterUpdateRecord)
    AfterUpdateRecord(this, d, d.Tipo);
}

TnDataSetProvider::TnComandoDelta TnDataSetProvider::MontarComando(const TnDelta &d, const QString &tabela,
                                                                   const QByteArray &forma) const {
  TnComandoDelta c;
  c.Campos = d.Campos;
  const auto escrito = [&](int i) { return (forma[i + 1] - 'a') & 1; };
  QStringList where;
  QStringList whereChave;
  // The column holds the value read (null-safe: a null read is IS NULL, a
  // value read is "=" to it bound with the column's type, so a null stored
  // since then does not match).
  auto condicaoLido = [&](int i, const QString &prefixo, bool chave) {
    if (nValorNulo(d.Antigos.value(i))) {
      where << d.Campos[i] + QStringLiteral(" IS NULL");
      if (chave)
        whereChave << d.Campos[i] + QStringLiteral(" IS NULL");
      return;
    }
    const QString n = prefixo + QString::number(i);
    where << d.Campos[i] + QStringLiteral(" = :") + n;
    c.Valores.append({i, false});
    if (chave) {
      whereChave << d.Campos[i] + QStringLiteral(" = :") + n;
      c.ValoresChave << i;
    }
  };
  auto condicaoChave = [&]() {
    for (int i = 0; i < d.Campos.size(); ++i)
      if (d.Chave[i])
        condicaoLido(i, QStringLiteral("pK"), true);
    if (where.isEmpty())
      throw EnErro(nFormat(nMsg(QStringLiteral("nSSemChavePrimaria")), {tabela}));
  };
  // The row is located by its key and must still hold what was read of
  // the columns the change rests on, so that a change saved by another
  // user in between is not overwritten (or deleted) unseen.
  auto condicaoNaoAlterado = [&](auto incluir) {
    for (int i = 0; i < d.Campos.size(); ++i)
      if (!d.Chave[i] && d.Atualizar[i] && incluir(i))
        condicaoLido(i, QStringLiteral("pA"), false);
  };
  if (d.Tipo == ukInsert) {
    QStringList cols, vals;
    for (int i = 0; i < d.Campos.size(); ++i) {
      if (!escrito(i))
        continue;
      cols << d.Campos[i];
      vals << QStringLiteral(":pN%1").arg(i);
      c.Valores.append({i, true});
    }
    c.Sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(tabela, cols.join(QStringLiteral(", ")),
                                                                  vals.join(QStringLiteral(", ")));
  } else if (d.Tipo == ukModify) {
    QStringList sets;
    for (int i = 0; i < d.Campos.size(); ++i) {
      if (!escrito(i))
        continue;
      sets << d.Campos[i] + QStringLiteral(" = :pN") + QString::number(i);
      c.Valores.append({i, true});
    }
    if (!sets.isEmpty()) {
      condicaoChave();
      // The columns it changes: another user's change of other columns
      // of the row stays, and is not undone.
      condicaoNaoAlterado(escrito);
      c.Sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                  .arg(tabela, sets.join(QStringLiteral(", ")), where.join(QStringLiteral(" AND ")));
    }
  } else {
    condicaoChave();
    // Every column written: the row deleted is the row the user saw.
    condicaoNaoAlterado([](int) { return true; });
    c.Sql = QStringLiteral("DELETE FROM %1 WHERE %2").arg(tabela, where.join(QStringLiteral(" AND ")));
  }
  c.SqlChave = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(tabela, whereChave.join(QStringLiteral(" AND ")));
  return c;
}

namespace {
// A value of a change as the bulk writer takes it for a column of the
// schema's type; false when the column cannot be written in bulk.
bool definirLote(TnGravadorLote &g, int coluna, TnTipoCampo tipoColuna, TnTipoCampo tipoCampo, int escala,
                 const QVariant &valor) {
  if (nValorNulo(valor)) {
    g.Clear(coluna);
    return true;
  }
  const QVariant c = TnField::ConverterPara(tipoCampo, valor, escala);
  switch (tipoColuna) {
  case TnTipoCampo::SmallInt:
  case TnTipoCampo::Integer:
  case TnTipoCampo::LargeInt:
  case TnTipoCampo::Boolean:
    g.SetAsInteger(coluna, c.toLongLong());
    return true;
  case TnTipoCampo::String:
  case TnTipoCampo::Memo:
    g.SetAsString(coluna, c.toString());
    return true;
  case TnTipoCampo::Date:
    g.SetAsDate(coluna, c.toDate());
    return true;
  case TnTipoCampo::SQLTimeStamp:
  case TnTipoCampo::DateTime:
    g.SetAsDateTime(coluna, c.toDateTime());
    return true;
  case TnTipoCampo::FMTBCD:
  case TnTipoCampo::Float:
    g.SetAsBCD(coluna, TnBCD::DeVariant(c));
    return true;
  case TnTipoCampo::Blob:
    break;
  }
  return false;
}

// The columns an insert writes (those it sets to a value: a Null leaves the
// column's default), in the schema's types; false when one cannot be
// written in bulk.
bool colunasLote(const TnDelta &d, const TnTabelaDef &def, QStringList &colunas, QList<int> &indices,
                 QList<TnTipoCampo> &tipos) {
  for (int k = 0; k < d.Campos.size(); ++k) {
    if (!d.Atualizar[k] || nValorNulo(d.Novos.value(k)))
      continue;
    auto it = std::find_if(def.Colunas.cbegin(), def.Colunas.cend(),
                           [&](const TnColunaDef &c) { return c.Nome.compare(d.Campos[k], Qt::CaseInsensitive) == 0; });
    if (it == def.Colunas.cend() || it->Tipo == TnTipoCampo::Blob)
      return false;
    colunas << it->Nome;
    indices << k;
    tipos << it->Tipo;
  }
  return !colunas.isEmpty();
}
} // namespace

void TnDataSetProvider::AplicarInsercoes(QList<TnDelta> &alteracoes, int inicio, int fim, const QString &tabela,
                                         const TnTabelaDef &definicao, const std::function<void(int, bool)> &aplicarLinha,
                                         const std::function<void(int, const EnErro &)> &falhou,
                                         QList<int> &aplicados, bool &abortar) {
  constexpr int KLinhasBloco = 10000;
  TnConexaoBD &con = Conexao();
  // Rows of one block: same columns, at most KLinhasBloco.
  QList<int> bloco;
  QStringList colunasBloco;
  QList<int> indicesBloco;
  QList<TnTipoCampo> tiposBloco;
  auto gravarBloco = [&] {
    if (bloco.isEmpty() || abortar)
      return;
    const QList<int> linhas = std::exchange(bloco, {});
    if (linhas.size() == 1) {
      aplicarLinha(linhas.first(), false);
      return;
    }
    QList<TnRecusaLote> recusadas;
    try {
      TnGravadorLote g(con, tabela, colunasBloco);
      g.SetTamanhoBloco(int(linhas.size()));
      for (int i : linhas) {
        const TnDelta &d = alteracoes[i];
        for (int c = 0; c < indicesBloco.size(); ++c) {
          const int k = indicesBloco[c];
          definirLote(g, c, tiposBloco[c], d.Tipos[k], d.Escalas[k], d.Novos.value(k));
        }
        g.Acrescentar();
      }
      g.Gravar();
      recusadas = g.Recusadas();
    } catch (const EAbort &) {
      throw;
    } catch (const EnErro &) {
      // Refused as a whole (and rolled back): row by row, each refusal with
      // the database's own message.
      for (int i : linhas) {
        if (abortar)
          break;
        aplicarLinha(i, false);
      }
      return;
    }
    QList<bool> recusada(linhas.size(), false);
    for (const TnRecusaLote &rec : std::as_const(recusadas))
      recusada[int(rec.Linha)] = true;
    for (int n = 0; n < linhas.size(); ++n) {
      TnDelta &d = alteracoes[linhas[n]];
      if (recusada[n])
        continue;
      aplicados.append(linhas[n]);
      if (AfterUpdateRecord)
        AfterUpdateRecord(this, d, d.Tipo);
    }
    for (const TnRecusaLote &rec : std::as_const(recusadas)) {
      if (abortar)
        break;
      falhou(linhas[int(rec.Linha)], nErroDaRecusa(rec));
    }
  };
  for (int i = inicio; i < fim && !abortar; ++i) {
    TnDelta &d = alteracoes[i];
    QStringList colunas;
    QList<int> indices;
    QList<TnTipoCampo> tipos;
    try {
      bool aplicado = false;
      if (BeforeUpdateRecord)
        BeforeUpdateRecord(this, d, d.Tipo, aplicado);
      if (aplicado) {
        // Written by the handler: what came before it goes first.
        gravarBloco();
        aplicados.append(i);
        if (AfterUpdateRecord)
          AfterUpdateRecord(this, d, d.Tipo);
        continue;
      }
      checarTamanhos(d);
    } catch (const EAbort &) {
      throw;
    } catch (const EnErro &e) {
      falhou(i, e);
      continue;
    }
    if (!colunasLote(d, definicao, colunas, indices, tipos)) {
      gravarBloco();
      if (!abortar)
        aplicarLinha(i, false);
      continue;
    }
    if (colunas != colunasBloco || bloco.size() >= KLinhasBloco)
      gravarBloco();
    colunasBloco = colunas;
    indicesBloco = indices;
    tiposBloco = tipos;
    bloco.append(i);
  }
  gravarBloco();
}

QString GetFieldValues(const TnDelta &delta) {
  const TnRegistro &valores = delta.Tipo == ukDelete ? delta.Antigos : delta.Novos;
  QStringList partes;
  for (int i = 0; i < delta.Campos.size(); ++i) {
    const QVariant v = valores.value(i);
    partes << delta.Campos[i] + QLatin1Char('=') + (v.isNull() ? QString() : v.toString());
  }
  return partes.join(QStringLiteral("; "));
}

TnResultadoAplicacao TnDataSetProvider::Aplicar(QList<TnDelta> &alteracoes, int maxErros,
                                                const TnReconciliar &reconciliar) {
  TnResultadoAplicacao r;
  if (alteracoes.isEmpty())
    return r;
  const QString tabela = TabelaAtualizacao();
  if (tabela.isEmpty())
    throw EnErro(nMsg(QStringLiteral("nSSemTabela")));
  nValidarIdentificador(tabela);
  // Every name a statement takes, each checked once (the changes of a
  // dataset share their columns).
  QSet<QString> validados;
  const QString *ultimosCampos = nullptr;
  const bool *ultimosAtualizar = nullptr;
  const bool *ultimasChaves = nullptr;
  for (const TnDelta &d : std::as_const(alteracoes)) {
    if (d.Campos.constData() == ultimosCampos && d.Atualizar.constData() == ultimosAtualizar &&
        d.Chave.constData() == ultimasChaves)
      continue; // the lists of the change before, shared
    ultimosCampos = d.Campos.constData();
    ultimosAtualizar = d.Atualizar.constData();
    ultimasChaves = d.Chave.constData();
    for (int i = 0; i < d.Campos.size(); ++i)
      if ((d.Atualizar[i] || d.Chave[i]) && !validados.contains(d.Campos[i])) {
        nValidarIdentificador(d.Campos[i]);
        validados.insert(d.Campos[i]);
      }
  }

  TnConexaoBD &con = Conexao();
  TnTransacao transacao(con);
  bool abortar = false;
  // The last refusal for a key, told once the transaction can be read again.
  TnErroBancoTipo recusa = neOutro;
  int indiceRecusa = -1;
  auto contarRecusa = [&] {
    if (recusa != neOutro)
      r.Recusa = nAnalisarRecusa(con, tabela, alteracoes[indiceRecusa], recusa);
  };
  auto falhou = [&](int i, const EnErro &e) {
    ++r.Erros;
    r.UltimoErro = e.Mensagem();
    const auto *banco = dynamic_cast<const ErroBanco *>(&e);
    recusa = banco ? banco->Tipo() : neOutro;
    indiceRecusa = i;
    TnReconcileAction acao = reconciliar ? reconciliar(i, e, alteracoes[i].Tipo) : raSkip;
    if (acao == raAbort || (maxErros >= 0 && r.Erros > maxErros))
      abortar = true;
  };
  // `chamarAntes` false: the before-update handler has run for the change.
  auto aplicarLinha = [&](int i, bool chamarAntes) {
    TnDelta &d = alteracoes[i];
    try {
      if (maxErros == 0) {
        AplicarUm(d, tabela, chamarAntes);
      } else {
        // Each change in a savepoint of its own, so one refused change
        // leaves the others (and the transaction) usable.
        TnTransacao linha(con);
        AplicarUm(d, tabela, chamarAntes);
        linha.Commit();
      }
      r.Aplicados.append(i);
    } catch (const EAbort &) {
      throw;
    } catch (const EnErro &e) {
      falhou(i, e);
    }
  };
  // Consecutive inserts go to the database in blocks (the bulk writer) when
  // the schema declares the table; a block the database refuses is written
  // again row by row, so every refused row is told apart.
  TnTabelaDef definicao;
  const bool emLote = nDefinicaoTabela(tabela, definicao);
  for (int i = 0; i < alteracoes.size() && !abortar;) {
    int fim = i;
    if (emLote)
      while (fim < alteracoes.size() && alteracoes[fim].Tipo == ukInsert)
        ++fim;
    if (fim - i >= 2) {
      AplicarInsercoes(alteracoes, i, fim, tabela, definicao, aplicarLinha, falhou, r.Aplicados, abortar);
      i = fim;
    } else {
      aplicarLinha(i, true);
      ++i;
    }
  }
  if (abortar || (maxErros >= 0 && r.Erros > maxErros)) {
    transacao.RollBack();
    r.Desfeito = true;
    r.Aplicados.clear();
    contarRecusa();
    return r;
  }
  transacao.Commit();
  contarRecusa();
  return r;
}
