/*
 * Implements the in-memory dataset. Rows are stored in FLinhas in append order, each with an id
 * from FProximoId that serves as its bookmark, while FVisao holds the storage indexes of the rows
 * seen, filtered by OnFilterRecord and stable-sorted on IndexFieldNames; FAtual is a position in
 * FVisao, not in storage. ReconstruirVisao rebuilds the view whole, and AppendRow,
 * AcrescentarNaVisao and ReposicionarLinha patch it in place, keeping the order a rebuild would
 * give. FLinhaAvaliada redirects field reads and writes to another stored row during filtering,
 * calculation and per-row reads.
 */
#include "nDataSet_U.h"
#include "nConverterValor_U.h"
#include "nExcecoes_U.h"
#include "nFieldDefinicao_U.h"
#include <QScopedValueRollback>
#include <algorithm>

namespace {
} // namespace

// Nulls, as nValorNulo sees them, equal each other and come before any value. If either side is a
// TnBCD, both are compared as decimals; otherwise a's type picks the comparison. The default case
// compares as integers when both sides convert (qint64 10 against "9" gives 1), else as text.
int nCompararValores(const QVariant &a, const QVariant &b, bool semCaixa) {
  bool na = nValorNulo(a), nb = nValorNulo(b);
  if (na || nb)
    return na == nb ? 0 : (na ? -1 : 1);
  const QMetaType bcd = QMetaType::fromType<TnBCD>();
  if (a.metaType() == bcd || b.metaType() == bcd) {
    auto c = TnBCD::DeVariant(a) <=> TnBCD::DeVariant(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
  }
  switch (a.metaType().id()) {
  case QMetaType::QString:
    return QString::compare(a.toString(), b.toString(), semCaixa ? Qt::CaseInsensitive : Qt::CaseSensitive);
  case QMetaType::QDate:
    return a.toDate() < b.toDate() ? -1 : (b.toDate() < a.toDate() ? 1 : 0);
  case QMetaType::QDateTime:
    return a.toDateTime() < b.toDateTime() ? -1 : (b.toDateTime() < a.toDateTime() ? 1 : 0);
  case QMetaType::Double: {
    double x = a.toDouble(), y = b.toDouble();
    return x < y ? -1 : (x > y ? 1 : 0);
  }
  default: {
    bool ok1 = false, ok2 = false;
    qint64 x = a.toLongLong(&ok1), y = b.toLongLong(&ok2);
    if (ok1 && ok2)
      return x < y ? -1 : (x > y ? 1 : 0);
    return QString::compare(a.toString(), b.toString(), semCaixa ? Qt::CaseInsensitive : Qt::CaseSensitive);
  }
  }
}

TnDataSet::TnDataSet() = default;
TnDataSet::~TnDataSet() = default;

// Names must be unique regardless of case. The field's index is its place at the end, and every
// stored row gains a Null so values stay under their fields.
void TnDataSet::InserirCampo(std::unique_ptr<TnField> campo) {
  if (FindField(campo->FieldName()))
    throw EnErro(QStringLiteral("Campo '%1' duplicado.").arg(campo->FieldName()));
  campo->SetIndex(FieldCount());
  FCampos.push_back(std::move(campo));
  for (auto &linha : FLinhas)
    linha.V.append(QVariant());
}

TnField *TnDataSet::AddField(const QString &nome, TnTipoCampo tipo, int tamanho, int escala) {
  auto campo = nNovoCampo(this, nome, tipo, tamanho, escala);
  TnField *p = campo.get();
  InserirCampo(std::move(campo));
  return p;
}

void TnDataSet::MoverCampo(const QString &nome, int posicao) {
  if (Active())
    throw EnErro(QStringLiteral("O campo '%1' não pode ser movido com os dados abertos.").arg(nome));
  const int de = FieldByName(nome)->Index();
  // The place is clamped: -3 becomes 0, and 99 with five fields becomes 4.
  const int para = std::clamp(posicao, 0, FieldCount() - 1);
  if (de == para)
    return;
  auto campo = std::move(FCampos[de]);
  FCampos.erase(FCampos.begin() + de);
  FCampos.insert(FCampos.begin() + para, std::move(campo));
  // Every field is renumbered, and each stored row moves its value the same way; a row too short
  // to hold both places is left as it is.
  for (int i = 0; i < FieldCount(); ++i)
    FCampos[i]->SetIndex(i);
  for (auto &linha : FLinhas)
    if (de < linha.V.size() && para < linha.V.size())
      linha.V.move(de, para);
}

TnField *TnDataSet::FindField(const QString &nome) const {
  const QString n = nome.trimmed();
  for (const auto &c : FCampos)
    if (c->FieldName().compare(n, Qt::CaseInsensitive) == 0)
      return c.get();
  return nullptr;
}

TnField *TnDataSet::FieldByName(const QString &nome) const {
  if (TnField *c = FindField(nome))
    return c;
  throw EnErro(QStringLiteral("Campo '%1' não encontrado.").arg(nome));
}

QList<TnField *> TnDataSet::CamposDe(const QString &nomes) const {
  QList<TnField *> lista;
  for (const QString &n : nomes.split(QLatin1Char(';'), Qt::SkipEmptyParts))
    if (!n.trimmed().isEmpty())
      lista.append(FieldByName(n));
  return lista;
}

void TnDataSet::RemoverCampo(const QString &nome) {
  if (Active())
    throw EnErro(QStringLiteral("O campo '%1' não pode ser removido com os dados abertos.").arg(nome));
  TnField *campo = FieldByName(nome);
  const int indice = campo->Index();
  FCampos.erase(FCampos.begin() + indice);
  // Fields after the removed one are renumbered from its index, and each stored row drops the
  // value at that index.
  for (int i = indice; i < FieldCount(); ++i)
    FCampos[i]->SetIndex(i);
  for (auto &linha : FLinhas)
    if (indice < linha.V.size())
      linha.V.remove(indice);
}

void TnDataSet::ClearFields() {
  // Rows and view go with the fields, since stored values are indexed by field position.
  ++FGeracao;
  FLinhas.clear();
  FVisao.clear();
  FCampos.clear();
  FAtual = -1;
  FEof = FBof = true;
}

void TnDataSet::Open() {
  FAtivo = true;
  ReconstruirVisao(0);
  // With no bookmark to keep, the rebuild's position is overridden: the first row seen becomes
  // current, Bof is true, and Eof is true only for an empty view.
  FAtual = FVisao.isEmpty() ? -1 : 0;
  FEof = FBof = FVisao.isEmpty();
  FBof = true;
}

void TnDataSet::Close() {
  // Bumping FGeracao tells holders of values worked out over the rows seen that those rows are
  // gone.
  ++FGeracao;
  FAtivo = false;
  FLinhas.clear();
  FVisao.clear();
  FAtual = -1;
  FEof = FBof = true;
}

void TnDataSet::EmptyDataSet() {
  ++FGeracao;
  FLinhas.clear();
  FVisao.clear();
  FAtual = -1;
  FEof = FBof = true;
}

std::unique_ptr<TnDataSet> TnDataSet::DeResultado(TnResultadoBD &&resultado) {
  auto ds = std::make_unique<TnDataSet>();
  // Fields come first, so that AppendRow converts each value to its column's type; rows are then
  // moved in, and the result's row list is cleared.
  for (const TnColunaResultado &c : std::as_const(resultado.Colunas))
    ds->AddField(c.Nome, c.Tipo, c.Tamanho, c.Escala);
  ds->FLinhas.reserve(resultado.Linhas.size());
  for (TnRegistro &linha : resultado.Linhas)
    ds->AppendRow(std::move(linha));
  resultado.Linhas.clear();
  ds->Open();
  return ds;
}

// Copies the row and hands it to the moving overload.
void TnDataSet::AppendRow(const TnRegistro &linha) { AppendRow(TnRegistro(linha)); }

namespace {
// The type a field keeps its values in, when a value of it needs no
// conversion (0: always converted).
int tipoGuardado(TnTipoCampo tipo) {
  switch (tipo) {
  case TnTipoCampo::SmallInt:
  case TnTipoCampo::Integer:
  case TnTipoCampo::LargeInt:
    return QMetaType::LongLong;
  case TnTipoCampo::String:
  case TnTipoCampo::Memo:
    return QMetaType::QString;
  case TnTipoCampo::Date:
    return QMetaType::QDate;
  default:
    return 0;
  }
}
} // namespace

// The row is padded or cut to the field count. Fields whose kind is not fkData start Null, and a
// data value already of the kept type (non-null, and for dates a valid date) is stored as it is;
// any other valid value goes through the field's Converter. An Integer field given qint64 5 keeps
// it, while a text is converted.
void TnDataSet::AppendRow(TnRegistro &&linha) {
  TnLinha r;
  r.V = std::move(linha);
  r.V.resize(FieldCount());
  QVariant *v = r.V.data();
  for (int i = 0; i < FieldCount(); ++i) {
    const TnField &f = *FCampos[i];
    if (f.FieldKind() != fkData) {
      v[i] = QVariant();
      continue;
    }
    // Null, or already as the field keeps it: as it is.
    if (!v[i].isValid())
      continue;
    const int guardado = tipoGuardado(f.Tipo());
    if (guardado && v[i].metaType().id() == guardado && !v[i].isNull() &&
        (guardado != QMetaType::QDate || static_cast<const QDate *>(v[i].constData())->isValid()))
      continue;
    v[i] = f.Converter(v[i]);
  }
  // Ids grow by one per appended row and are not reset when rows are cleared here, which
  // IndicePorId's guess relies on.
  r.Id = FProximoId++;
  FLinhas.append(std::move(r));
  // Calculated fields are filled as soon as the row is stored, before it enters the view.
  CalcularLinha(FLinhas.size() - 1);
  // The view is rebuilt whole when the dataset opens; while loading, plain
  // appends only add to it.
  if (FIndice.isEmpty() && !FFiltrado) {
    // Without order or filter, the row joins the end of the view and FGeracao stays as it is; the
    // first row appended becomes current.
    FVisao.append(FLinhas.size() - 1);
    if (FAtual < 0) {
      FAtual = 0;
      FEof = FBof = false;
    }
  } else if (!FFiltrado && FAtivo) {
    // In an order: the row goes where a rebuild's stable sort puts it, the
    // last of the rows of equal keys (it is the last stored), without
    // sorting the whole view again for every row loaded. The current row
    // stays current; with none, the new row becomes it.
    const int indice = int(FLinhas.size()) - 1;
    const QList<int> campos = CamposIndice();
    // With view keys 1,3,3,5, a new row keyed 3 sorts before 5, so upper_bound finds position 3,
    // after both 3s; a key of 6 skips the search and takes position 4.
    const auto antes = [&](int a, int b) { return CompararLinhas(campos, a, b) < 0; };
    // Rows loaded in the order already go to the end: one comparison with
    // the last row instead of a search.
    const int pos = FVisao.isEmpty() || !antes(indice, FVisao.last())
                        ? int(FVisao.size())
                        : int(std::upper_bound(FVisao.begin(), FVisao.end(), indice, antes) - FVisao.begin());
    ++FGeracao;
    FVisao.insert(pos, indice);
    // A current row at or after the insert point shifts one place, so the same row stays current.
    if (FAtual < 0)
      FAtual = pos;
    else if (pos <= FAtual)
      ++FAtual;
    FEof = FBof = false;
  } else {
    // Reached with a filter set, or with an order while closed; the rebuild keeps the current row,
    // or the new row when there is none.
    ReconstruirVisao(FAtual >= 0 ? GetBookmark() : r.Id);
  }
}

bool TnDataSet::TemCalculados() const {
  for (const auto &c : FCampos)
    if (c->FieldKind() == fkCalculated)
      return true;
  return false;
}

void TnDataSet::CalcularLinha(int indice) {
  // Does nothing without a handler, for a negative index or with no calculated field. The row's
  // calculated values are cleared first, and FLinhaAvaliada points the handler's reads and writes
  // at the row; FCalculando is restored even when the handler throws.
  if (!OnCalcFields || indice < 0 || !TemCalculados())
    return;
  const QScopedValueRollback<int> av(FLinhaAvaliada, indice);
  bool anterior = FCalculando;
  FCalculando = true;
  for (const auto &c : FCampos)
    if (c->FieldKind() == fkCalculated)
      FLinhas[indice].V[c->Index()] = QVariant();
  try {
    OnCalcFields(this);
  } catch (...) {
    FCalculando = anterior;
    throw;
  }
  FCalculando = anterior;
}

int TnDataSet::IndicePorId(TnBookmark id) const {
  // Rows read or appended one after another carry consecutive ids: their
  // place is tried first.
  if (!FLinhas.isEmpty()) {
    // With the first id 10, a search for 14 tries index 4; when ids are not consecutive, the guess
    // misses and a scan follows, giving -1 if nothing matches.
    const qint64 palpite = qint64(id) - qint64(FLinhas.first().Id);
    if (palpite >= 0 && palpite < FLinhas.size() && FLinhas[qsizetype(palpite)].Id == id)
      return int(palpite);
  }
  for (int i = 0; i < FLinhas.size(); ++i)
    if (FLinhas[i].Id == id)
      return i;
  return -1;
}

bool TnDataSet::LinhaAceita(int indice) {
  // Every row passes unless filtering is on and a handler is set; the handler reads the row under
  // test through FLinhaAvaliada.
  if (!FFiltrado || !OnFilterRecord)
    return true;
  const QScopedValueRollback<int> av(FLinhaAvaliada, indice);
  return OnFilterRecord(this);
}

QList<int> TnDataSet::CamposIndice() const {
  QList<int> campos;
  // Names that match no field are skipped, so an order of unknown names leaves every row equal.
  for (const QString &n : FIndice.split(QLatin1Char(';'), Qt::SkipEmptyParts))
    if (TnField *f = FindField(n))
      campos.append(f->Index());
  return campos;
}

int TnDataSet::CompararLinhas(const QList<int> &campos, int a, int b) const {
  const TnRegistro &va = FLinhas[a].V, &vb = FLinhas[b].V;
  static const QVariant nenhum;
  // The first differing field decides, texts without case; a row too short for a field reads Null
  // there.
  for (int c : campos)
    if (const int r = nCompararValores(c < va.size() ? va.at(c) : nenhum, c < vb.size() ? vb.at(c) : nenhum))
      return r;
  return 0;
}

void TnDataSet::ReconstruirVisao(TnBookmark manter) {
  ++FGeracao;
  // The old position is kept so that, when the bookmark is 0 or no longer seen, the cursor stays
  // near it: a cursor on 7 with five rows left lands on 4.
  int posAnterior = FAtual;
  FVisao.clear();
  for (int i = 0; i < FLinhas.size(); ++i)
    if (LinhaAceita(i))
      FVisao.append(i);
  if (!FIndice.isEmpty()) {
    const QList<int> campos = CamposIndice();
    const auto antes = [&](int a, int b) { return CompararLinhas(campos, a, b) < 0; };
    // Rows often arrive already in the order asked for (read in it, or
    // written from sorted sums): one pass tells, and spares the sort.
    if (!std::is_sorted(FVisao.begin(), FVisao.end(), antes))
      std::stable_sort(FVisao.begin(), FVisao.end(), antes);
  }
  FAtual = -1;
  // With no row kept and nothing seen, FAtual stays -1, and Bof and Eof are set together only for
  // an empty view.
  if (manter)
    for (int p = 0; p < FVisao.size(); ++p)
      if (FLinhas[FVisao[p]].Id == manter)
        FAtual = p;
  if (FAtual < 0 && !FVisao.isEmpty())
    FAtual = std::clamp(posAnterior, 0, static_cast<int>(FVisao.size()) - 1);
  FEof = FBof = FVisao.isEmpty();
}

void TnDataSet::AcrescentarNaVisao(int indice) {
  // The fast path needs no filter and the last stored row; otherwise a rebuild makes the row
  // current by its id.
  if (FFiltrado || indice != FLinhas.size() - 1) {
    ReconstruirVisao(FLinhas[indice].Id);
    return;
  }
  if (FIndice.isEmpty()) {
    FVisao.append(indice);
    FAtual = int(FVisao.size()) - 1;
  } else {
    // Last among the rows of equal keys: the stable sort of a rebuild keeps
    // the storage order, and the row is the last stored.
    const QList<int> campos = CamposIndice();
    const auto antes = [&](int a, int b) { return CompararLinhas(campos, a, b) < 0; };
    FAtual = int(std::upper_bound(FVisao.begin(), FVisao.end(), indice, antes) - FVisao.begin());
    FVisao.insert(FAtual, indice);
    if (FAtual != FVisao.size() - 1)
      ++FGeracao; // not added at the end of the rows seen
  }
  FEof = FBof = false;
}

void TnDataSet::ReposicionarLinha(int indice) {
  ++FGeracao;
  // A filter may hide the row now: only a rebuild knows.
  if (FFiltrado || IndiceAtual() != indice) {
    ReconstruirVisao(FLinhas[indice].Id);
    return;
  }
  if (FIndice.isEmpty())
    return; // rows seen in storage order: nothing moves
  // The view is sorted on the order's fields, rows of equal keys in storage
  // order (the stable sort of a rebuild): the row goes back where that
  // order puts it.
  const QList<int> campos = CamposIndice();
  FVisao.removeAt(FAtual);
  // Ties break on storage index, matching the stable sort, so lower_bound finds the exact slot:
  // with keys 2, 4 (stored 9), the row keyed 4 and stored at 5 lands before stored 9.
  const auto antes = [&](int a, int b) {
    const int c = CompararLinhas(campos, a, b);
    return c < 0 || (c == 0 && a < b);
  };
  FAtual = int(std::lower_bound(FVisao.begin(), FVisao.end(), indice, antes) - FVisao.begin());
  FVisao.insert(FAtual, indice);
  FEof = FBof = false;
}

void TnDataSet::SetIndexFieldNames(const QString &campos) {
  FIndice = campos;
  // While closed, the order is only recorded and takes effect on Open.
  if (FAtivo)
    ReconstruirVisao(GetBookmark());
}

void TnDataSet::SetFiltered(bool f) {
  FFiltrado = f;
  if (FAtivo)
    Refiltrar();
}

void TnDataSet::Refiltrar() {
  TnBookmark b = GetBookmark();
  ReconstruirVisao(b);
  // AoRolar runs only when the current row changed, as when the filter now hides it.
  if (GetBookmark() != b)
    AoRolar();
}

void TnDataSet::MoverPara(int posicao) {
  if (FVisao.isEmpty()) {
    FAtual = -1;
    FEof = FBof = true;
    return;
  }
  // Eof and Bof are cleared even when the position does not change.
  posicao = std::clamp(posicao, 0, static_cast<int>(FVisao.size()) - 1);
  FEof = FBof = false;
  if (posicao == FAtual)
    return;
  // Leaving the row may change the rows (a pending edit is posted): go to
  // the row aimed at, wherever it is now.
  const TnBookmark alvo = FLinhas[FVisao[posicao]].Id;
  AntesRolar();
  int nova = -1;
  // Usually nothing moved: the row is still where it was (walking a large
  // result must not rescan it at every step).
  if (posicao < FVisao.size() && FVisao[posicao] < FLinhas.size() && FLinhas[FVisao[posicao]].Id == alvo)
    nova = posicao;
  else
    for (int p = 0; p < FVisao.size(); ++p)
      if (FLinhas[FVisao[p]].Id == alvo)
        nova = p;
  if (FVisao.isEmpty()) {
    FAtual = -1;
    FEof = FBof = true;
    return;
  }
  FAtual = nova >= 0 ? nova : std::clamp(posicao, 0, static_cast<int>(FVisao.size()) - 1);
  AoRolar();
}

void TnDataSet::SetRecNo(int i) { MoverPara(i); }

void TnDataSet::First() {
  MoverPara(0);
  // MoverPara clears Bof, so it is set again: on a non-empty view First leaves Bof true and Eof
  // false.
  FBof = true;
  FEof = FVisao.isEmpty();
}

void TnDataSet::Last() {
  MoverPara(static_cast<int>(FVisao.size()) - 1);
  // Likewise Eof is set again after the move, and Bof only for an empty view.
  FEof = true;
  FBof = FVisao.isEmpty();
}

void TnDataSet::Next() {
  // At the last row, or in an empty view, Next does not move; AntesRolar still runs before Eof is
  // set.
  if (FAtual + 1 >= FVisao.size()) {
    // Leaving a pending edit is decided by the navigation, not by its end.
    AntesRolar();
    FEof = true;
    return;
  }
  MoverPara(FAtual + 1);
}

void TnDataSet::Prior() {
  // At the first row Prior does not move; AntesRolar still runs before Bof is set.
  if (FAtual <= 0) {
    AntesRolar();
    FBof = true;
    return;
  }
  MoverPara(FAtual - 1);
}

int TnDataSet::Procurar(const QString &campos, const QVariantList &valores, TnLocateOptions opcoes) {
  // Field and value counts must match. Targets are converted by their fields first; text targets
  // use the case and prefix options when both sides are non-null, and every other pair goes to
  // TnField::MesmoValor. Rows are scanned in view order, so the first match follows the order and
  // filter.
  QList<TnField *> fs = CamposDe(campos);
  if (fs.size() != valores.size())
    throw EnErro(QStringLiteral("A busca tem %1 campos e %2 valores.").arg(fs.size()).arg(valores.size()));
  QVariantList alvo;
  for (int i = 0; i < fs.size(); ++i)
    alvo << fs[i]->Converter(valores[i]);
  for (int p = 0; p < FVisao.size(); ++p) {
    const TnRegistro &r = FLinhas[FVisao[p]].V;
    bool ok = true;
    for (int i = 0; i < fs.size() && ok; ++i) {
      const QVariant &v = r.value(fs[i]->Index());
      if (alvo[i].metaType().id() == QMetaType::QString && !nValorNulo(v) && !nValorNulo(alvo[i])) {
        Qt::CaseSensitivity cs = (opcoes & loCaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
        ok = (opcoes & loPartialKey) ? v.toString().startsWith(alvo[i].toString(), cs)
                                     : v.toString().compare(alvo[i].toString(), cs) == 0;
      } else {
        ok = TnField::MesmoValor(v, alvo[i]);
      }
    }
    if (ok)
      return p;
  }
  return -1;
}

bool TnDataSet::Locate(const QString &campos, const QVariantList &valores, TnLocateOptions opcoes) {
  int p = Procurar(campos, valores, opcoes);
  if (p < 0)
    return false;
  MoverPara(p);
  return true;
}

QVariant TnDataSet::Lookup(const QString &campos, const QVariantList &valores, const QString &resultado) {
  // The search is exact and case-sensitive, and the cursor does not move.
  int p = Procurar(campos, valores, 0);
  if (p < 0)
    return QVariant();
  QList<TnField *> rs = CamposDe(resultado);
  const TnRegistro &r = FLinhas[FVisao[p]].V;
  if (rs.size() == 1)
    return r.value(rs[0]->Index());
  QVariantList lista;
  for (TnField *f : rs)
    lista << r.value(f->Index());
  return lista;
}

TnBookmark TnDataSet::GetBookmark() const {
  int i = IndiceAtual();
  // 0 means no current row, which BookmarkValid refuses and ReconstruirVisao treats as nothing to
  // keep.
  return i < 0 ? 0 : FLinhas[i].Id;
}

bool TnDataSet::BookmarkValid(TnBookmark b) const {
  if (!b)
    return false;
  // Only rows seen count, so a row hidden by the filter is not valid here.
  for (int i : FVisao)
    if (FLinhas[i].Id == b)
      return true;
  return false;
}

bool TnDataSet::GotoBookmark(TnBookmark b) {
  for (int p = 0; p < FVisao.size(); ++p)
    if (FLinhas[FVisao[p]].Id == b) {
      MoverPara(p);
      return true;
    }
  return false;
}

QVariant TnDataSet::ValorCampo(int indiceCampo) const {
  // FLinhaAvaliada takes precedence over the current row; an out-of-range row or negative field
  // index reads Null, as does an index past the row's values.
  int i = FLinhaAvaliada >= 0 ? FLinhaAvaliada : IndiceAtual();
  if (i < 0 || i >= FLinhas.size() || indiceCampo < 0)
    return QVariant();
  return FLinhas[i].V.value(indiceCampo);
}

QVariant TnDataSet::ValorNaLinha(int i, const TnField *campo) {
  if (!campo || i < 0 || i >= FVisao.size())
    return QVariant();
  // For this one read, field reads through ValorCampo go to that stored row; the rollback then
  // restores the previous row.
  const QScopedValueRollback<int> av(FLinhaAvaliada, FVisao[i]);
  return campo->Value();
}

QString TnDataSet::TextoNaLinha(int i, const TnField *campo) {
  if (!campo || i < 0 || i >= FVisao.size())
    return QString();
  const QScopedValueRollback<int> av(FLinhaAvaliada, FVisao[i]);
  return campo->DisplayText();
}

void TnDataSet::AtribuirValorCampo(int indiceCampo, const QVariant &valor) {
  // Writes straight into the stored row without conversion; the field index must lie within the
  // row.
  int i = FLinhaAvaliada >= 0 ? FLinhaAvaliada : IndiceAtual();
  if (i < 0 || i >= FLinhas.size())
    throw EnErro(QStringLiteral("Nenhum registro selecionado."));
  FLinhas[i].V[indiceCampo] = valor;
}
