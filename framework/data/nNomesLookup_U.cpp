/*
 * Builds the "code - name" text that lists show for a field whose definition links it to a
 * consultation class. Nome gathers the row's key values into one string, joined by kSeparador, and
 * looks it up in a TnTabela that Tabela finds or creates. On a miss, Ler rereads the consultation
 * once, and a key still absent is recorded in Ausentes. Ler opens the consultation's client
 * dataset and fills Nomes from every record. Every TnTabela stays in FTabelas until Limpar.
 */
#include "nNomesLookup_U.h"
#include "nDMClientDataSet_U.h"
#include "nDataSet_U.h"
#include "nFieldDefinicao_U.h"
#include "nRegistro_U.h"
#include "nCriarDM_U.h"
#include <QStringList>
#include <exception>

namespace {

constexpr QChar kSeparador = QChar(0x1f);

// Empty pieces are dropped, so "A;;B" yields the two names A and B.
QStringList Lista(const QString &campos) { return campos.split(u';', Qt::SkipEmptyParts); }

QStringList Chaves(const TnField *campo, const TnFieldDefinicao &d) {
  // Without LinkChave, the key is the field's own name alone.
  return Lista(d.LinkChave.isEmpty() ? campo->FieldName() : d.LinkChave);
}

// A key value as text: numbers of any width and texts with trailing blanks
// compare alike.
QString TextoChave(const QVariant &v) {
  // Example: a double 4.0 becomes "4", so it matches an integer 4 read from the consultation; 4.5
  // falls through to toString.
  if (v.typeId() == QMetaType::Double) {
    const double d = v.toDouble();
    if (d == static_cast<double>(static_cast<qint64>(d)))
      return QString::number(static_cast<qint64>(d));
  }
  // Trimming makes "12  " and "12" the same key.
  return v.toString().trimmed();
}

} // namespace

bool TnNomesLookup::TemNome(const TnField *campo) {
  const TnFieldDefinicao *d = campo ? campo->DefinicaoSeHouver() : nullptr;
  if (!d || d->LinkClasse.isEmpty() || d->LinkCampos.isEmpty())
    return false;
  // A name is shown unless every shown field already belongs to the field's own dataset.
  for (const QString &c : Lista(d->LinkCampos))
    if (!campo->DataSet()->FindField(c))
      return true;
  return false;
}

QString TnNomesLookup::Nome(const TnField *campo, int linha) {
  if (!TemNome(campo))
    return QString();
  const TnFieldDefinicao &d = *campo->DefinicaoSeHouver();
  TnDataSet *ds = campo->DataSet();
  // The key values of the row: the field itself for its own name (or the
  // last key), the row's same-named fields for the others.
  const QStringList chaves = Chaves(campo, d);
  QStringList valores;
  for (const QString &k : chaves) {
    // With keys CODIGOEMPRESA;CODIGOESTAB on a field ESTAB, CODIGOEMPRESA comes from the row's
    // same-named field, and CODIGOESTAB, the last key, comes from ESTAB itself.
    const bool proprio = k.compare(campo->FieldName(), Qt::CaseInsensitive) == 0 ||
                         (k == chaves.last() && !chaves.contains(campo->FieldName(), Qt::CaseInsensitive));
    const TnField *f = proprio ? campo : ds->FindField(k);
    const QVariant v = f ? ds->ValorNaLinha(linha, f) : QVariant();
    // A missing or Null key part gives no name, and nothing is cached for it.
    if (!v.isValid() || v.isNull())
      return QString();
    valores << TextoChave(v);
  }
  const QString chave = valores.join(kSeparador);
  // A newly created table has already been read by Tabela, so the first lookup needs no extra
  // read.
  TnTabela &t = Tabela(campo);
  auto it = t.Nomes.constFind(chave);
  if (it != t.Nomes.constEnd())
    return it.value();
  // Ausentes stops a code that is absent even after a reread from rereading the consultation on
  // every repaint.
  if (t.Ausentes.contains(chave))
    return QString();
  // Ler clears and refills Nomes but leaves Ausentes alone, so earlier misses stay misses until
  // Limpar.
  Ler(campo, t);
  it = t.Nomes.constFind(chave);
  if (it != t.Nomes.constEnd())
    return it.value();
  t.Ausentes.insert(chave);
  return QString();
}

QString TnNomesLookup::Texto(const TnField *campo, int linha) {
  const QString codigo = campo->DataSet()->TextoNaLinha(linha, campo);
  // An empty code is returned as it is, with no lookup.
  if (codigo.isEmpty())
    return codigo;
  const QString nome = Nome(campo, linha);
  return nome.isEmpty() ? codigo : codigo + QStringLiteral(" - ") + nome;
}

void TnNomesLookup::Limpar() { FTabelas.clear(); }

TnNomesLookup::TnTabela &TnNomesLookup::Tabela(const TnField *campo) {
  const TnFieldDefinicao &d = *campo->DefinicaoSeHouver();
  // Fields that share the class, key fields and shown fields, in any letter case, share one table
  // and one read.
  const QString id = d.LinkClasse.toLower() + kSeparador + Chaves(campo, d).join(u';').toUpper() + kSeparador +
                     d.LinkCampos.toUpper();
  auto it = FTabelas.find(id);
  if (it == FTabelas.end()) {
    it = FTabelas.insert(id, TnTabela());
    Ler(campo, it.value());
  }
  return it.value();
}

void TnNomesLookup::Ler(const TnField *campo, TnTabela &tabela) {
  const TnFieldDefinicao &d = *campo->DefinicaoSeHouver();
  tabela.Nomes.clear();
  // The lookups name consultations with or without the leading "T".
  QString classe = d.LinkClasse;
  // The class is tried as given first, then with a leading "T".
  if (!nFindClass(classe) && !classe.startsWith(u'T'))
    classe.prepend(u'T');
  const TnPtrDM<TnDMClientDataSet> cds =
      nFindClass(classe) ? nComoDM<TnDMClientDataSet>(CriarDM(classe)) : nullptr;
  // An unknown class, or one that is not a TnDMClientDataSet, leaves Nomes empty.
  if (!cds)
    return;
  try {
    TnClientDataSet *ds = cds->nClientDataSet();
    if (!ds->Active())
      ds->Open();
    const QList<TnField *> chaves = ds->CamposDe(Chaves(campo, d).join(u';'));
    const QList<TnField *> mostrados = ds->CamposDe(d.LinkCampos);
    // When two records have the same key, the later one's name replaces the earlier.
    for (int i = 0; i < ds->RecordCount(); ++i) {
      QStringList chave;
      for (const TnField *f : chaves)
        chave << TextoChave(ds->ValorNaLinha(i, f));
      QStringList nome;
      for (const TnField *f : mostrados) {
        const QString t = ds->TextoNaLinha(i, f).simplified();
        // Blank shown texts are skipped, so no dangling " - " separator appears.
        if (!t.isEmpty())
          nome << t;
      }
      tabela.Nomes.insert(chave.join(kSeparador), nome.join(QStringLiteral(" - ")));
    }
  } catch (const std::exception &e) {
    // A consultation that cannot be read leaves the codes without names.
    qWarning("Consulta %s: %s", qUtf8Printable(d.LinkClasse), e.what());
  }
}
