#include "nEsquema_U.h"
#include "nConexaoBD_U.h"
#include "nDMConexao_U.h"
#include "nDialeto_U.h"
#include "nIdentificador_U.h"
#include "nParams_U.h"
#include <QHash>
#include <QMap>
#include <QMutex>
#include <memory>
#include <QSet>

std::function<void(QObject *sender)> FDepoisConverter;

TnTabelaDef &TnTabelaDef::Col(const QString &nome, TnTipoCampo tipo, int tamanho, int escala,
                              bool notNull) {
  Colunas.append({nome.toUpper(), tipo, tamanho, escala, notNull});
  return *this;
}

TnTabelaDef &TnTabelaDef::Chave(const QStringList &colunas) {
  ChavePrimaria.clear();
  for (const QString &c : colunas)
    ChavePrimaria << c.toUpper();
  return *this;
}

TnTabelaDef &TnTabelaDef::Estrangeira(const QStringList &colunas, const QString &tabela,
                                      const QStringList &colunasRef) {
  ChavesEstrangeiras.append({colunas, tabela.toUpper(), colunasRef});
  return *this;
}

TnTabelaDef &TnTabelaDef::Indice(const QStringList &colunas) {
  Indices.append(colunas);
  return *this;
}

TnTabelaDef &TnTabelaDef::Descr(const QString &descricao) {
  Descricao = descricao;
  return *this;
}

namespace {
QList<TnContribuicaoEsquema> &contribuicoes() {
  static QList<TnContribuicaoEsquema> lista;
  return lista;
}

const char *TABELA_VERSAO = "NVERSAOESQUEMA";

// Tables and their columns as the database has them (upper case).
QMap<QString, QSet<QString>> lerCatalogo(TnConexaoBD &con) {
  QMap<QString, QSet<QString>> cat;
  const TnResultadoBD r = con.Consultar(con.Dialeto().SqlColunas(false));
  for (const TnRegistro &linha : std::as_const(r.Linhas))
    cat[linha.value(0).toString().toUpper()].insert(linha.value(1).toString().toUpper());
  return cat;
}

// The index names of the connection's schema, in upper case (none when the
// kind does not tell).
QSet<QString> lerIndices(TnConexaoBD &con) {
  QSet<QString> nomes;
  if (const QString sql = con.Dialeto().SqlIndices(); !sql.isEmpty()) {
    const TnResultadoBD r = con.Consultar(sql);
    for (const TnRegistro &linha : r.Linhas)
      nomes.insert(linha.value(0).toString().toUpper());
  }
  return nomes;
}

QString definicaoColuna(const TnDialeto &d, const TnColunaDef &c) {
  QString s = c.Nome + QLatin1Char(' ') + d.TipoColuna(c.Tipo, c.Tamanho, c.Escala);
  if (c.NotNull)
    s += QStringLiteral(" NOT NULL");
  return s;
}

QString restricaoEstrangeira(const QString &tabela, int n, const TnChaveEstrangeiraDef &fk) {
  return QStringLiteral("CONSTRAINT FK_%1_%2 FOREIGN KEY (%3) REFERENCES %4 (%5)")
      .arg(tabela)
      .arg(n)
      .arg(fk.Colunas.join(QStringLiteral(", ")), fk.TabelaRef, fk.ColunasRef.join(QStringLiteral(", ")));
}

// Merges the contributions into one definition per table, in order.
QList<TnTabelaDef> mesclar() {
  QList<TnTabelaDef> saida;
  QMap<QString, int> indice;
  for (const auto &c : contribuicoes()) {
    if (!c.Tabelas)
      continue;
    for (TnTabelaDef t : c.Tabelas()) {
      t.Nome = t.Nome.toUpper();
      for (const QString &col : t.ChavePrimaria)
        nValidarIdentificador(col);
      nValidarIdentificador(t.Nome);
      auto it = indice.find(t.Nome);
      if (it == indice.end()) {
        indice.insert(t.Nome, saida.size());
        saida.append(t);
        continue;
      }
      TnTabelaDef &existente = saida[*it];
      for (const auto &col : t.Colunas) {
        bool tem = std::any_of(existente.Colunas.begin(), existente.Colunas.end(),
                               [&](const TnColunaDef &x) { return x.Nome == col.Nome; });
        if (!tem)
          existente.Colunas.append(col);
      }
      if (existente.ChavePrimaria.isEmpty())
        existente.ChavePrimaria = t.ChavePrimaria;
      if (existente.Descricao.isEmpty())
        existente.Descricao = t.Descricao;
      existente.ChavesEstrangeiras += t.ChavesEstrangeiras;
      existente.Indices += t.Indices;
    }
  }
  return saida;
}

// The merged tables of the contributions registered now, built once per
// change of the contributions (a library loaded or unloaded): every save
// and bulk write looks its table up here.
struct TnMescladas {
  QList<TnTabelaDef> Tabelas;
  QHash<QString, int> PorNome;
};
QMutex gMutexMescladas;
quint64 gVersaoEsquema = 1;
quint64 gVersaoMescladas = 0;
std::shared_ptr<const TnMescladas> gMescladas;

std::shared_ptr<const TnMescladas> mescladas() {
  QMutexLocker trava(&gMutexMescladas);
  if (!gMescladas || gVersaoMescladas != gVersaoEsquema) {
    auto m = std::make_shared<TnMescladas>();
    m->Tabelas = mesclar();
    for (int i = 0; i < m->Tabelas.size(); ++i)
      m->PorNome.insert(m->Tabelas[i].Nome, i);
    gMescladas = std::move(m);
    gVersaoMescladas = gVersaoEsquema;
  }
  return gMescladas;
}

void esquemaMudou() {
  QMutexLocker trava(&gMutexMescladas);
  ++gVersaoEsquema;
}

QList<TnTabelaDef> tabelasMescladas() { return mescladas()->Tabelas; }

QStringList maiusculas(const QStringList &nomes) {
  QStringList saida;
  for (const QString &n : nomes)
    saida << n.trimmed().toUpper();
  return saida;
}

// A foreign key a table of the database lacks, as the constraint to add.
struct TnChaveFaltante {
  QString Tabela;
  QString Restricao;
};

// The declared foreign keys of the tables the database already has (`catalogo`)
// that it does not have yet; new tables get theirs when they are created. A
// key is the same when it takes the same columns to the same table. The name
// of an added key is the first FK_<table>_<n> the table does not use.
QList<TnChaveFaltante> chavesFaltantes(const QList<TnTabelaDef> &tabelas, const QMap<QString, QSet<QString>> &catalogo,
                                       const QList<TnChaveEstrangeiraBanco> &existentes) {
  QList<TnChaveFaltante> saida;
  for (const TnTabelaDef &t : tabelas) {
    if (!catalogo.contains(t.Nome) || t.ChavesEstrangeiras.isEmpty())
      continue;
    QSet<QString> nomes;
    for (const TnChaveEstrangeiraBanco &b : existentes)
      if (b.Tabela == t.Nome)
        nomes.insert(b.Nome);
    for (int i = 0; i < t.ChavesEstrangeiras.size(); ++i) {
      const TnChaveEstrangeiraDef &fk = t.ChavesEstrangeiras[i];
      const bool tem = std::any_of(existentes.begin(), existentes.end(), [&](const TnChaveEstrangeiraBanco &b) {
        return b.Tabela == t.Nome && b.TabelaRef == fk.TabelaRef.toUpper() && b.Colunas == maiusculas(fk.Colunas);
      });
      if (tem)
        continue;
      int n = i + 1;
      while (nomes.contains(QStringLiteral("FK_%1_%2").arg(t.Nome).arg(n)))
        ++n;
      nomes.insert(QStringLiteral("FK_%1_%2").arg(t.Nome).arg(n));
      saida.append({t.Nome, restricaoEstrangeira(t.Nome, n, fk)});
    }
  }
  return saida;
}

// Whether the database has every table, column and index of the
// definitions, and the version table.
bool nadaFalta(const QList<TnTabelaDef> &tabelas, const QMap<QString, QSet<QString>> &catalogo,
               const QSet<QString> &indices) {
  if (!catalogo.contains(QString::fromLatin1(TABELA_VERSAO)))
    return false;
  for (const TnTabelaDef &t : tabelas) {
    const auto it = catalogo.find(t.Nome);
    if (it == catalogo.end())
      return false;
    for (const auto &c : t.Colunas)
      if (!it->contains(c.Nome))
        return false;
    for (int i = 0; i < t.Indices.size(); ++i)
      if (!indices.contains(QStringLiteral("IX_%1_%2").arg(t.Nome).arg(i + 1).toUpper()))
        return false;
  }
  return true;
}

// Switches the connection's foreign-key checks back on however the
// conversion ends.
struct TnReligarChaves {
  TnConexaoBD &Con;
  bool Desligadas = false;
  ~TnReligarChaves() {
    if (!Desligadas)
      return;
    try {
      Con.Dialeto().DesligarChavesEstrangeiras(Con, false);
    } catch (const EnErro &e) {
      qWarning("Chaves estrangeiras não religadas: %s", qUtf8Printable(e.Mensagem()));
    }
  }
};
} // namespace

QString nDescricaoTabela(const QString &tabela) {
  const QString nome = tabela.trimmed().toUpper();
  const std::shared_ptr<const TnMescladas> m = mescladas();
  const auto it = m->PorNome.constFind(nome);
  if (it != m->PorNome.constEnd() && !m->Tabelas[*it].Descricao.isEmpty())
    return m->Tabelas[*it].Descricao;
  return nome;
}

bool nDefinicaoTabela(const QString &tabela, TnTabelaDef &saida) {
  const std::shared_ptr<const TnMescladas> m = mescladas();
  const auto it = m->PorNome.constFind(tabela.trimmed().toUpper());
  if (it == m->PorNome.constEnd())
    return false;
  saida = m->Tabelas[*it];
  return true;
}

QList<TnChaveEstrangeiraBanco> nLerChavesEstrangeiras(TnConexaoBD &con) {
  QList<TnChaveEstrangeiraBanco> saida;
  const TnResultadoBD r = con.Consultar(con.Dialeto().SqlChavesEstrangeiras());
  for (int i = 0; i < r.Linhas.size(); ++i) {
    auto texto = [&](const char *coluna) { return r.Valor(i, QLatin1String(coluna)).toString().toUpper(); };
    const QString tabela = texto("TABELA");
    const QString nome = texto("NOME");
    if (saida.isEmpty() || saida.last().Tabela != tabela || saida.last().Nome != nome)
      saida.append({tabela, nome, {}, texto("TABELAREF"), {}});
    saida.last().Colunas << texto("COLUNA");
    saida.last().ColunasRef << texto("COLUNAREF");
  }
  return saida;
}

QList<TnChaveUnicaBanco> nLerChavesUnicas(TnConexaoBD &con) {
  QList<TnChaveUnicaBanco> saida;
  const QString sql = con.Dialeto().SqlChavesUnicas();
  if (sql.isEmpty())
    return saida;
  const TnResultadoBD r = con.Consultar(sql);
  for (int i = 0; i < r.Linhas.size(); ++i) {
    auto texto = [&](const char *coluna) { return r.Valor(i, QLatin1String(coluna)).toString().toUpper(); };
    const QString tabela = texto("TABELA");
    const QString nome = texto("NOME");
    if (saida.isEmpty() || saida.last().Tabela != tabela || saida.last().Nome != nome)
      saida.append({tabela, nome, {}});
    saida.last().Colunas << texto("COLUNA");
  }
  return saida;
}

TnRegistroEsquema::TnRegistroEsquema(TnContribuicaoEsquema contribuicao) : FDono(contribuicao.Dono) {
  contribuicoes().append(std::move(contribuicao));
  esquemaMudou();
}

TnRegistroEsquema::~TnRegistroEsquema() {
  auto &lista = contribuicoes();
  for (int i = lista.size() - 1; i >= 0; --i)
    if (lista[i].Dono == FDono) {
      lista.removeAt(i);
      break;
    }
  esquemaMudou();
}

QList<TnContribuicaoEsquema> nContribuicoesEsquema() { return contribuicoes(); }

void nConverterBanco() { nConverterBanco(nDMConexao().nSQLConnection()); }

void nAguardarVezConversao(TnConexaoBD &con) {
  if (const QString vez = con.Dialeto().SqlSerializarConversao(); !vez.isEmpty())
    con.Executar(vez);
}

struct TnLeituraEsquema {
  QMap<QString, QSet<QString>> Catalogo;
  QSet<QString> Indices;
  QList<TnChaveEstrangeiraBanco> Chaves;
};

std::shared_ptr<TnLeituraEsquema> nLerEsquema(TnConexaoBD &con) {
  auto lida = std::make_shared<TnLeituraEsquema>();
  lida->Catalogo = lerCatalogo(con);
  lida->Indices = lerIndices(con);
  lida->Chaves = nLerChavesEstrangeiras(con);
  return lida;
}

void nConverterBanco(TnConexaoBD &con) {
  std::shared_ptr<TnLeituraEsquema> nenhuma;
  nConverterBanco(con, nenhuma);
}

void nConverterBanco(TnConexaoBD &con, std::shared_ptr<TnLeituraEsquema> &leitura) {
  std::shared_ptr<TnLeituraEsquema> lida = std::move(leitura);
  leitura.reset();
  const TnDialeto &d = con.Dialeto();
  const bool sqlite = con.PegarTipoCon() == SQLite;
  // Adding a key to a table that exists may need the connection's checks off
  // (SQLite builds the table again), which is only possible outside the
  // transaction.
  {
    TnReligarChaves religar{con};
    // What the database has, read before the conversion's turn. When nothing
    // is missing (the usual start) the turn only seeds and stamps the
    // versions: another workstation can only have added since, so the
    // catalog is not read again.
    if (!lida)
      lida = nLerEsquema(con);
    auto catalogo = lida->Catalogo;
    QSet<QString> indices = lida->Indices;
    const bool faltamChaves = !chavesFaltantes(tabelasMescladas(), catalogo, lida->Chaves).isEmpty();
    if (faltamChaves)
      religar.Desligadas = d.DesligarChavesEstrangeiras(con, true);
    const bool completo = !faltamChaves && nadaFalta(tabelasMescladas(), catalogo, indices);
    TnTransacao tr(con);
    nAguardarVezConversao(con);
    if (!completo) {
      catalogo = lerCatalogo(con);
      indices = lerIndices(con);
    }
    if (!catalogo.contains(QString::fromLatin1(TABELA_VERSAO))) {
      con.Executar(QStringLiteral("create table %1 (DONO %2 NOT NULL PRIMARY KEY, VERSAO %3 NOT NULL)")
                       .arg(QString::fromLatin1(TABELA_VERSAO),
                            d.TipoColuna(TnTipoCampo::String, 60, 0),
                            d.TipoColuna(TnTipoCampo::Integer, 0, 0)));
    }
    QList<TnTabelaDef> tabelas = tabelasMescladas();
    QList<const TnTabelaDef *> novas;
    for (const TnTabelaDef &t : tabelas) {
      for (const auto &c : t.Colunas)
        nValidarIdentificador(c.Nome);
      auto it = catalogo.find(t.Nome);
      if (it == catalogo.end()) {
        QStringList partes;
        for (const auto &c : t.Colunas)
          partes << definicaoColuna(d, c);
        if (!t.ChavePrimaria.isEmpty())
          partes << QStringLiteral("CONSTRAINT PK_%1 PRIMARY KEY (%2)")
                        .arg(t.Nome, t.ChavePrimaria.join(QStringLiteral(", ")));
        // SQLite takes foreign keys only in CREATE TABLE (a reference to a table
        // not created yet is allowed there); the server gets them afterwards.
        if (sqlite)
          for (int i = 0; i < t.ChavesEstrangeiras.size(); ++i)
            partes << restricaoEstrangeira(t.Nome, i + 1, t.ChavesEstrangeiras[i]);
        con.Executar(QStringLiteral("create table %1 (%2)").arg(t.Nome, partes.join(QStringLiteral(", "))));
        novas.append(&t);
      } else {
        for (const auto &c : t.Colunas)
          if (!it->contains(c.Nome))
            con.Executar(QStringLiteral("alter table %1 add %2").arg(t.Nome, definicaoColuna(d, c)));
      }
      // Indexes are named by their place in the declaration, so an index a
      // later version adds to a table that exists is created here too. One
      // that is there is not asked for again: creating an index waits for
      // every transaction writing the table (a long run of another
      // workstation) to end, even when it then finds the index there.
      for (int i = 0; i < t.Indices.size(); ++i) {
        const QString nome = QStringLiteral("IX_%1_%2").arg(t.Nome).arg(i + 1);
        if (!indices.contains(nome.toUpper()))
          con.Executar(QStringLiteral("create index if not exists %1 on %2 (%3)")
                           .arg(nome, t.Nome, t.Indices[i].join(QStringLiteral(", "))));
      }
    }
    // The seeds run before the keys are added: a database made before a key
    // existed gets the rows its references need.
    for (const auto &c : contribuicoes())
      if (c.Semear)
        c.Semear(con);
    if (!sqlite)
      for (const TnTabelaDef *t : novas)
        for (int i = 0; i < t->ChavesEstrangeiras.size(); ++i)
          con.Executar(QStringLiteral("alter table %1 add %2")
                           .arg(t->Nome, restricaoEstrangeira(t->Nome, i + 1, t->ChavesEstrangeiras[i])));
    if (!completo)
      for (const TnChaveFaltante &f : chavesFaltantes(tabelas, catalogo, nLerChavesEstrangeiras(con)))
        d.AdicionarChaveEstrangeira(con, f.Tabela, f.Restricao);
    // Only a version that changed is written: an unchanged schema is checked
    // with reads alone (a start does not wait for another workstation's
    // writer, and a database opened read-only starts too).
    QHash<QString, int> versoes;
    for (const TnRegistro &linha :
         con.Consultar(QStringLiteral("select DONO, VERSAO from %1").arg(QString::fromLatin1(TABELA_VERSAO))).Linhas)
      versoes.insert(linha.value(0).toString(), linha.value(1).toInt());
    for (const auto &c : contribuicoes()) {
      const auto gravada = versoes.constFind(c.Dono);
      if (gravada == versoes.cend())
        con.Executar(QStringLiteral("insert into %1 (DONO, VERSAO) values (:d, :v)").arg(QString::fromLatin1(TABELA_VERSAO)),
                     TnParams{{QStringLiteral("d"), c.Dono}, {QStringLiteral("v"), c.Versao}});
      else if (*gravada != c.Versao)
        con.Executar(QStringLiteral("update %1 set VERSAO = :v where DONO = :d").arg(QString::fromLatin1(TABELA_VERSAO)),
                     TnParams{{QStringLiteral("v"), c.Versao}, {QStringLiteral("d"), c.Dono}});
      versoes.insert(c.Dono, c.Versao);
    }
    tr.Commit();
    // Nothing was missing: the database's schema is what was read.
    if (completo)
      leitura = std::move(lida);
  }
  if (FDepoisConverter)
    FDepoisConverter(nullptr);
}
