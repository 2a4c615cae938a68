/*
 * Finds which columns caused a write that the database refused for a key or foreign-key violation,
 * by reading the schema's unique and foreign keys and counting matching rows, then words the
 * refusal in the register's terms. nAnalisarRecusa builds a TnRecusaGravacao from the change, and
 * nLancarRecusa turns it into an exception on the dataset's field. The messages are registered
 * when the program starts, through a static object.
 */
#include "nRecusaGravacao_U.h"
#include "nConverterValor_U.h"
#include "nConexaoBD_U.h"
#include "nDMSQLDataSet_U.h"
#include "nDataSet_U.h"
#include "nEsquema_U.h"
#include "nFormat_U.h"
#include "nMensagens_U.h"
#include "nProvider_U.h"
#include "nQuery_U.h"

namespace {

// Whether `tabela` has a row whose `colunas` hold `valores`, other than the
// row whose `exceto` columns hold `valoresExceto` (none when empty).
bool existe(TnConexaoBD &con, const QString &tabela, const QStringList &colunas, const QVariantList &valores,
            const QStringList &exceto = {}, const QVariantList &valoresExceto = {}) {
  // The table and column names are placed into the SQL text, so each one is validated first. The
  // values are bound as parameters.
  nValidarIdentificador(tabela);
  auto condicao = [](const QStringList &nomes, QChar prefixo) {
    QStringList partes;
    for (int i = 0; i < nomes.size(); ++i) {
      nValidarIdentificador(nomes[i]);
      // Match columns bind as p0, p1… and excluded ones as q0, q1…, in the order of valores then
      // valoresExceto. With colunas {A,B} and exceto {ID} this gives "select count(*) from T where
      // A = :p0 and B = :p1 and not (ID = :q0)".
      partes << QStringLiteral("%1 = :%2%3").arg(nomes[i]).arg(prefixo).arg(i);
    }
    return partes.join(QStringLiteral(" and "));
  };
  QString sql = QStringLiteral("select count(*) from %1 where %2").arg(tabela, condicao(colunas, QLatin1Char('p')));
  if (!exceto.isEmpty())
    sql += QStringLiteral(" and not (%1)").arg(condicao(exceto, QLatin1Char('q')));
  auto r = nAbrir(con, sql, valores + valoresExceto);
  return r->Fields(0)->AsInteger() > 0;
}

// The values a change gives `colunas` (new, or stored ones for `antigos`);
// false when one of them is Null or not in the change.
bool valoresDe(const TnDelta &d, const QStringList &colunas, bool antigos, QVariantList &valores) {
  valores.clear();
  for (const QString &c : colunas) {
    // A column missing from the change, or holding Null, fails the whole list, so callers skip
    // that key.
    if (d.Indice(c) < 0)
      return false;
    const QVariant v = antigos ? d.OldValue(c) : PegarValorDelta(d, c);
    if (nValorNulo(v))
      return false;
    valores << v;
  }
  return true;
}

// The key of the change, then the table's unique indexes: the first whose
// values another row already holds.
TnRecusaGravacao chaveUnica(TnConexaoBD &con, const QString &tabela, const TnDelta &d) {
  TnRecusaGravacao r;
  r.Tipo = neKeyViolation;
  QStringList chave;
  // Key columns are upper-cased to match the schema's names. The change's own key is tried first,
  // then each unique index of the table whose column list is not already a candidate.
  for (int i = 0; i < d.Campos.size(); ++i)
    if (d.Chave.value(i))
      chave << d.Campos[i].toUpper();
  QList<QStringList> candidatas;
  if (!chave.isEmpty())
    candidatas << chave;
  for (const TnChaveUnicaBanco &u : nLerChavesUnicas(con))
    if (u.Tabela == tabela && !candidatas.contains(u.Colunas))
      candidatas << u.Colunas;
  // A row that was stored is not its own duplicate.
  QVariantList antigos;
  // Only a modification whose whole key has old values excludes its stored row from the count. An
  // insert has no stored row.
  const bool guardada = d.Tipo == ukModify && !chave.isEmpty() && valoresDe(d, chave, true, antigos);
  QVariantList valores;
  // The first candidate another row already holds wins. If none does, Campos stays empty and the
  // message names no fields.
  for (const QStringList &c : std::as_const(candidatas))
    if (valoresDe(d, c, false, valores) &&
        existe(con, tabela, c, valores, guardada ? chave : QStringList(), guardada ? antigos : QVariantList())) {
      r.Campos = c;
      break;
    }
  return r;
}

TnRecusaGravacao chaveEstrangeira(TnConexaoBD &con, const QString &tabela, const TnDelta &d) {
  TnRecusaGravacao r;
  r.Tipo = neForeignKeyViolation;
  r.Exclusao = d.Tipo == ukDelete;
  const QList<TnChaveEstrangeiraBanco> chaves = nLerChavesEstrangeiras(con);
  QVariantList valores;
  // A row this one refers to is missing.
  if (d.Tipo != ukDelete)
    for (const TnChaveEstrangeiraBanco &k : chaves)
      if (k.Tabela == tabela && valoresDe(d, k.Colunas, false, valores) &&
          !existe(con, k.TabelaRef, k.ColunasRef, valores)) {
        r.Campos = k.Colunas;
        r.Tabela = k.TabelaRef;
        return r;
      }
  // Rows of another table refer to the row deleted, or to the key changed.
  if (d.Tipo != ukInsert)
    for (const TnChaveEstrangeiraBanco &k : chaves) {
      // For a modification or a delete, the rows of other tables that refer to the old values of
      // the referenced columns are looked up.
      if (k.TabelaRef != tabela || !valoresDe(d, k.ColunasRef, true, valores))
        continue;
      // A modification counts only when it sets one of the referenced columns. A delete always
      // counts.
      const bool mudou = d.Tipo == ukDelete || std::any_of(k.ColunasRef.begin(), k.ColunasRef.end(),
                                                           [&](const QString &c) { return d.Alterado(c); });
      if (mudou && existe(con, k.Tabela, k.Colunas, valores)) {
        r.Campos = k.ColunasRef;
        r.Tabela = k.Tabela;
        r.Dependentes = true;
        return r;
      }
    }
  // When no key explains the refusal, the type is kept without columns or table.
  return r;
}

// "Empresa 1, Estabelecimento 2": each column the dataset has, by its label
// and its value in the current record. The last one found is where the
// message is shown.
QString nomearCampos(TnDataSet &ds, const QStringList &campos, TnField *&ultimo) {
  QStringList partes;
  ultimo = nullptr;
  // Columns the dataset lacks are skipped, so ultimo is the last column that was found.
  for (const QString &c : campos) {
    TnField *f = ds.FindField(c);
    if (!f)
      continue;
    partes << f->DisplayLabel() + QLatin1Char(' ') + f->DisplayText();
    ultimo = f;
  }
  return partes.join(QStringLiteral(", "));
}

struct TnMensagensRecusa {
  TnMensagensRecusa() {
    nRegistrarMensagens(
        QStringLiteral("brelo"),
        {
            {QStringLiteral("nSChaveDuplicada"), QStringLiteral("Já existe um registro com esta chave: %s.")},
            {QStringLiteral("nSChaveDuplicadaSemCampos"), QStringLiteral("Já existe um registro com esta chave.")},
            {QStringLiteral("nSRegistroReferidoInexistente"),
             QStringLiteral("O registro informado não existe em %s: %s.")},
            {QStringLiteral("nSRegistroComDependentes"),
             QStringLiteral("Não é possível %s o registro %s: há registros em %s que dependem dele.")},
            {QStringLiteral("nSRecusaChaveEstrangeira"),
             QStringLiteral("A gravação foi recusada: o registro faz referência a um registro que não existe, "
                            "ou há registros que dependem dele.")},
        });
  }
} GMensagensRecusa;

} // namespace

TnRecusaGravacao nAnalisarRecusa(TnConexaoBD &con, const QString &tabela, const TnDelta &alteracao,
                                 TnErroBancoTipo tipo) {
  TnRecusaGravacao r;
  r.Tipo = tipo;
  r.Exclusao = alteracao.Tipo == ukDelete;
  try {
    // The table is upper-cased to match the schema's names.
    if (tipo == neKeyViolation)
      return chaveUnica(con, tabela.toUpper(), alteracao);
    if (tipo == neForeignKeyViolation)
      return chaveEstrangeira(con, tabela.toUpper(), alteracao);
  } catch (const EnErro &e) {
    // The refusal is still told, without its columns.
    qWarning("Recusa da gravação em %s não identificada: %s", qUtf8Printable(tabela), qUtf8Printable(e.Mensagem()));
  }
  // When the type is neither kind, or the lookup threw, only the type and Exclusao are filled in.
  return r;
}

// Always throws. EnField is used when a named column was found in the dataset, otherwise EnErro.
void nLancarRecusa(const TnRecusaGravacao &recusa, TnDataSet &ds, const QString &mensagemBanco) {
  TnField *campo = nullptr;
  const QString campos = nomearCampos(ds, recusa.Campos, campo);
  QString mensagem;
  if (recusa.Tipo == neKeyViolation) {
    mensagem = campos.isEmpty() ? nMsg(QStringLiteral("nSChaveDuplicadaSemCampos"))
                                : nFormat(nMsg(QStringLiteral("nSChaveDuplicada")), {campos});
  } else if (recusa.Tipo == neForeignKeyViolation && campos.isEmpty()) {
    mensagem = nMsg(QStringLiteral("nSRecusaChaveEstrangeira"));
  } else if (recusa.Tipo == neForeignKeyViolation && recusa.Dependentes) {
    mensagem = nFormat(nMsg(QStringLiteral("nSRegistroComDependentes")),
                       {recusa.Exclusao ? QStringLiteral("excluir") : QStringLiteral("alterar"), campos,
                        nDescricaoTabela(recusa.Tabela)});
  } else if (recusa.Tipo == neForeignKeyViolation) {
    mensagem = nFormat(nMsg(QStringLiteral("nSRegistroReferidoInexistente")), {nDescricaoTabela(recusa.Tabela), campos});
  } else {
    // Any other kind of refusal is thrown with the database's own message.
    throw EnErro(mensagemBanco);
  }
  if (campo)
    throw EnField(campo, mensagem);
  throw EnErro(mensagem);
}
