/*
 * Holds a dataset's rows in memory, edits one row at a time through a buffer, and logs each
 * changed row so that its changes can be sent through a provider or undone. Open reads the
 * provider's result into FLinhas through CarregarDe. Edit and Insert fill FBuffer, and Post writes
 * the buffer into the rows and records the change with Registrar. ApplyUpdates turns the log into
 * deltas (Alteracoes), hands them to the provider and drops the entries written. With
 * apply-on-save, Post and Delete do this at once and revert the rows when storage refuses. The
 * dataset must be active for edits, and a pending edit is posted before an insert, a scroll or
 * FindKey.
 */
#include "nClientDataSet_U.h"
#include <QHash>
#include "nExcecoes_U.h"
#include "nFieldDefinicao_U.h"
#include "nMensagens_U.h"
#include <algorithm>

TnClientDataSet::TnClientDataSet() = default;
TnClientDataSet::~TnClientDataSet() = default;

// Turning logging off also drops the pending changes, which can then no longer be applied or
// undone.
void TnClientDataSet::SetLogChanges(bool v) {
  FLogChanges = v;
  if (!v)
    FLog.clear();
}

// These are definitions only: Open turns them into fields when the dataset has none, and
// CreateDataSet rebuilds the fields from them.
void TnClientDataSet::AddFieldDef(const QString &nome, TnTipoCampo tipo, int tamanho, int escala, bool requerido) {
  FFieldDefs.append(TnFieldDef{nome, tipo, tamanho, escala, requerido});
}

void TnClientDataSet::ExigirAtivo() const {
  if (FEstado == dsInactive)
    throw EnErro(nMsg(QStringLiteral("nSDataSetFechado")));
}

// The source's rows are appended, not substituted. When the dataset has no fields yet, they are
// copied from the source.
void TnClientDataSet::CarregarDe(TnDataSet &origem) {
  if (FieldCount() == 0)
    for (int i = 0; i < origem.FieldCount(); ++i) {
      TnField *f = origem.Fields(i);
      AddField(f->FieldName(), f->Tipo(), f->Size(), f->Scale());
    }
  // For each own field, mapa holds the index of the source field with the same name, or -1 for a
  // field that is not data.
  QVector<int> mapa(FieldCount(), -1);
  // A field that keeps its values as the query's field does (integers of
  // any size, texts, the same decimal scale, ...) takes them as they are:
  // the query's dataset already converted them.
  QVector<bool> igual(FieldCount(), false);
  // Maps a type to the form its values are stored in: every integer width as LargeInt, Memo as
  // String, DateTime as SQLTimeStamp.
  auto guarda = [](TnTipoCampo t) {
    switch (t) {
    case TnTipoCampo::SmallInt:
    case TnTipoCampo::Integer:
    case TnTipoCampo::LargeInt:
      return TnTipoCampo::LargeInt;
    case TnTipoCampo::Memo:
      return TnTipoCampo::String;
    case TnTipoCampo::DateTime:
      return TnTipoCampo::SQLTimeStamp;
    default:
      return t;
    }
  };
  // When mesmaOrdem holds, a whole source row is taken at once. Example: the source has A Integer
  // and B String; the dataset has A LargeInt, B Memo and C calculated. mapa is 0, 1, -1, and each
  // row is taken whole and resized to 3.
  bool mesmaOrdem = FieldCount() >= origem.FieldCount();
  for (int i = 0; i < FieldCount(); ++i) {
    if (Fields(i)->FieldKind() != fkData) {
      mesmaOrdem = mesmaOrdem && i >= origem.FieldCount();
      continue;
    }
    TnField *f = origem.FindField(Fields(i)->FieldName());
    // A data field missing from the query stops the load; the message names the field and
    // FCaption.
    if (!f)
      throw EnErro(QStringLiteral("O campo %1 não está na consulta de %2.")
                       .arg(Fields(i)->FieldName(), FCaption.isEmpty() ? QStringLiteral("dados") : FCaption));
    mapa[i] = f->Index();
    // For FMTBCD the scales must also match. Any field not stored alike has its value passed
    // through its own Converter.
    igual[i] = f->FieldKind() == fkData && guarda(f->Tipo()) == guarda(Fields(i)->Tipo()) &&
               (f->Tipo() != TnTipoCampo::FMTBCD || f->Scale() == Fields(i)->Scale());
    mesmaOrdem = mesmaOrdem && mapa[i] == i && igual[i];
  }
  FLinhas.reserve(FLinhas.size() + origem.RecordCount());
  for (int r = 0; r < origem.RecordCount(); ++r) {
    const TnRegistro &src = origem.Linha(r);
    TnLinha l;
    if (mesmaOrdem) {
      // The query's row shared as it is (fields of the dataset's own after it).
      l.V = src;
      if (l.V.size() != FieldCount())
        l.V.resize(FieldCount());
    } else {
      l.V.resize(FieldCount());
      for (int i = 0; i < FieldCount(); ++i)
        if (mapa[i] >= 0)
          l.V[i] = igual[i] ? src.value(mapa[i]) : Fields(i)->Converter(src.value(mapa[i]));
    }
    // Each row gets a fresh Id from the running counter; the log and IndicePorId use it to find
    // the row again.
    l.Id = FProximoId++;
    FLinhas.append(l);
    CalcularLinha(FLinhas.size() - 1);
  }
}

// Rows, view and log are cleared even with no provider, which leaves an empty dataset.
void TnClientDataSet::LerDados() {
  FLinhas.clear();
  FVisao.clear();
  FLog.clear();
  if (!FProvider)
    return;
  QString sql = FCommandText;
  TnParams params = FParams;
  // PrepararSQL edits copies, so FCommandText and FParams stay as set and every read starts from
  // them.
  if (PrepararSQL)
    PrepararSQL(sql, params);
  FProvider->SetSQL(sql, params);
  auto dados = FProvider->Abrir();
  CarregarDe(*dados);
}

void TnClientDataSet::Open() {
  if (Active())
    return;
  Disparar(BeforeOpen);
  // Fields come from the definitions only when none exist; fields already present are kept.
  if (FieldCount() == 0)
    for (const TnFieldDef &d : std::as_const(FFieldDefs))
      AddField(d.Nome, d.Tipo, d.Tamanho, d.Escala)->SetRequired(d.Requerido);
  LerDados();
  FEstado = dsBrowse;
  TnDataSet::Open();
  Disparar(AfterOpen);
}

void TnClientDataSet::CreateDataSet() {
  // Closing drops any rows and the pending log. The fields are rebuilt only when definitions
  // exist.
  Close();
  if (!FFieldDefs.isEmpty()) {
    ClearFields();
    for (const TnFieldDef &d : std::as_const(FFieldDefs))
      AddField(d.Nome, d.Tipo, d.Tamanho, d.Escala)->SetRequired(d.Requerido);
  }
  TnDataSetProvider *p = FProvider;
  // With the provider detached, LerDados reads nothing, so Open yields an empty dataset with the
  // defined fields. The provider is put back both on success and on failure.
  FProvider = nullptr;
  try {
    Open();
  } catch (...) {
    FProvider = p;
    throw;
  }
  FProvider = p;
}

void TnClientDataSet::Close() {
  if (!Active())
    return;
  Disparar(BeforeClose);
  // Closing discards the edit buffer and the pending log, so changes not yet applied are lost.
  FEstado = dsInactive;
  FBuffer.clear();
  FLog.clear();
  TnDataSet::Close();
  Disparar(AfterClose);
}

void TnClientDataSet::EmptyDataSet() {
  // An open edit is cancelled and the log cleared before the rows are emptied.
  if (EmEdicao())
    Cancel();
  FLog.clear();
  TnDataSet::EmptyDataSet();
}

QVariant TnClientDataSet::ValorCampo(int indiceCampo) const {
  // While editing, with no row under evaluation (FLinhaAvaliada negative), fields read the edit
  // buffer; otherwise the base reads the row.
  if (FLinhaAvaliada < 0 && EmEdicao())
    return indiceCampo >= 0 ? FBuffer.value(indiceCampo) : QVariant();
  return TnDataSet::ValorCampo(indiceCampo);
}

void TnClientDataSet::AtribuirValorCampo(int indiceCampo, const QVariant &valor) {
  // Writing into a row under evaluation is allowed only while OnCalcFields runs (FCalculando).
  if (FLinhaAvaliada >= 0) {
    if (!FCalculando)
      throw EnErro(nMsg(QStringLiteral("nSNaoEmEdicao")));
    TnDataSet::AtribuirValorCampo(indiceCampo, valor);
    return;
  }
  if (EmEdicao()) {
    FBuffer[indiceCampo] = valor;
    return;
  }
  // Outside an edit, an inactive dataset reports that first; an active one reports that it is not
  // in edit.
  ExigirAtivo();
  throw EnErro(nMsg(QStringLiteral("nSNaoEmEdicao")));
}

void TnClientDataSet::CalcularBuffer() {
  if (!OnCalcFields || !TemCalculados())
    return;
  // The previous flag is restored rather than cleared, both on return and on exception, so nested
  // calls keep it set.
  bool anterior = FCalculando;
  FCalculando = true;
  // Calculated fields are nulled before the handler runs, so a value it no longer sets does not
  // linger.
  for (const auto &c : FCampos)
    if (c->FieldKind() == fkCalculated)
      FBuffer[c->Index()] = QVariant();
  try {
    OnCalcFields(this);
  } catch (...) {
    FCalculando = anterior;
    throw;
  }
  FCalculando = anterior;
}

void TnClientDataSet::CampoAlterado(TnField *campo) {
  // Only changes to data fields trigger a recalculation, and never during one, so the handler's
  // own writes cause no recursion.
  if (EmEdicao() && !FCalculando && campo->FieldKind() == fkData)
    CalcularBuffer();
}

void TnClientDataSet::DepoisAlterarCampo(TnField *campo) {
  // AoAlterarCampo fires only for changes to data fields made in the edit buffer, never for
  // calculated writes.
  if (AoAlterarCampo && EmEdicao() && !FCalculando && FLinhaAvaliada < 0 && campo->FieldKind() == fkData)
    AoAlterarCampo(campo);
}

void TnClientDataSet::ExpressaoAlterada(TnField *campo) {
  if (AoAlterarExpressao)
    AoAlterarExpressao(campo);
}

bool TnClientDataSet::Modified() const {
  // An insert always counts as modified. An edit counts only when some data field differs from
  // FBase by MesmoValor; calculated fields are ignored.
  if (FEstado == dsInsert)
    return true;
  if (FEstado != dsEdit)
    return false;
  for (int i = 0; i < FieldCount(); ++i)
    if (Fields(i)->FieldKind() == fkData && !TnField::MesmoValor(FBuffer.value(i), FBase.value(i)))
      return true;
  return false;
}

QVariant TnClientDataSet::ValorAoEditar(int indiceCampo) const {
  // In edit, this is the value as it stood when editing began (after AfterEdit); otherwise it is
  // the current value.
  if (FEstado == dsEdit)
    return FBase.value(indiceCampo);
  return ValorCampo(indiceCampo);
}

void TnClientDataSet::Edit() {
  ExigirAtivo();
  if (EmEdicao())
    return;
  // Editing an empty dataset starts an insert instead.
  if (IsEmpty()) {
    Insert();
    return;
  }
  Disparar(BeforeEdit);
  FBuffer = FLinhas[IndiceAtual()].V;
  FBase = FBuffer;
  FEstado = dsEdit;
  Disparar(AfterEdit);
  // FBase is taken again after AfterEdit, so values that handler sets do not make the row count as
  // modified.
  FBase = FBuffer;
}

void TnClientDataSet::IniciarInsercao(bool noFim) {
  ExigirAtivo();
  // A pending edit is posted before the new buffer replaces it.
  CheckBrowseMode();
  Disparar(BeforeInsert);
  FBuffer = TnRegistro(FieldCount());
  for (int i = 0; i < FieldCount(); ++i) {
    const TnFieldDefinicao *d = Fields(i)->DefinicaoSeHouver();
    // A default from the field's definition is converted to the field's type; an invalid or null
    // default leaves the field null.
    if (d && d->Padrao.isValid() && !d->Padrao.isNull())
      FBuffer[i] = Fields(i)->Converter(d->Padrao);
  }
  FEstado = dsInsert;
  // Post reads FInserirNoFim: Append places the row at the end, Insert at the current position.
  FInserirNoFim = noFim;
  Disparar(OnNewRecord);
  CalcularBuffer();
  Disparar(AfterInsert);
  FBase = FBuffer;
}

void TnClientDataSet::Append() { IniciarInsercao(true); }
void TnClientDataSet::Insert() { IniciarInsercao(false); }

int TnClientDataSet::IndiceLog(TnBookmark id) const {
  for (int i = 0; i < FLog.size(); ++i)
    if (FLog[i].Id == id)
      return i;
  return -1;
}

// Keeps at most one log entry per row id, and its Original holds the row's stored values.
void TnClientDataSet::Registrar(TnBookmark id, TnUpdateKind tipo, const TnRegistro &original) {
  if (!FLogChanges)
    return;
  // A new row is in no change yet.
  if (tipo == ukInsert) {
    FLog.append(TnAlteracao{id, tipo, original});
    return;
  }
  int i = IndiceLog(id);
  if (tipo == ukDelete) {
    // Deleting a row inserted since the last apply removes its entry, since nothing reached
    // storage. A logged modify turns into a delete that keeps the original values its DELETE
    // needs.
    if (i >= 0 && FLog[i].Tipo == ukInsert)
      FLog.removeAt(i);
    else if (i >= 0)
      FLog[i].Tipo = ukDelete;
    else
      FLog.append(TnAlteracao{id, ukDelete, original});
    return;
  }
  // A modify is logged only the first time. Later edits keep the first Original, and an inserted
  // row stays an insert. Example: a row stored as 5, edited to 6 and then to 7, has one ukModify
  // entry with Original 5.
  if (i < 0)
    FLog.append(TnAlteracao{id, tipo, original});
}

void TnClientDataSet::Post() {
  ExigirAtivo();
  if (!EmEdicao())
    return;
  // An edit that changed nothing returns to browse without BeforePost, AfterPost or a log entry.
  if (FEstado == dsEdit && !Modified()) {
    FEstado = dsBrowse;
    FBuffer.clear();
    return;
  }
  Disparar(BeforePost);

  const bool inserindo = FEstado == dsInsert;
  const TnBookmark atualAntes = GetBookmark();
  // The log as it was, for undoing a refused save (kept only when the post
  // saves: a copy per post would cost the whole log each time).
  QList<TnAlteracao> logAntes;
  if (FAplicarAoGravar && FLogChanges)
    logAntes = FLog;
  TnBookmark id = 0;
  int indice = -1;
  TnRegistro valoresAntes;
  if (inserindo) {
    TnLinha l{FBuffer, FProximoId++};
    // An insert goes at the end for Append or when there is no current row; otherwise it goes at
    // the current index, before the current row.
    int pos = (FInserirNoFim || IndiceAtual() < 0) ? FLinhas.size() : IndiceAtual();
    FLinhas.insert(pos, l);
    id = l.Id;
    indice = pos;
    Registrar(id, ukInsert, {});
  } else {
    indice = IndiceAtual();
    id = FLinhas[indice].Id;
    valoresAntes = FLinhas[indice].V;
    FLinhas[indice].V = FBuffer;
    Registrar(id, ukModify, valoresAntes);
  }
  CalcularLinha(indice);
  if (inserindo)
    AcrescentarNaVisao(indice);
  else
    ReposicionarLinha(indice);

  // If the apply fails, this restores the log and removes the inserted row or puts back the old
  // values. The view is rebuilt on the row that was current (insert) or on the edited row. The
  // exception skips the rest, so the state stays in edit with the buffer kept for another try.
  AplicarOuDesfazer([&]() {
    FLog = logAntes;
    int i = IndicePorId(id);
    if (inserindo && i >= 0)
      FLinhas.removeAt(i);
    else if (i >= 0)
      FLinhas[i].V = valoresAntes;
    ReconstruirVisao(inserindo ? atualAntes : id);
  });
  FEstado = dsBrowse;
  FBuffer.clear();
  Disparar(AfterPost);
}

void TnClientDataSet::AplicarOuDesfazer(const std::function<void()> &desfazer) {
  // Nothing is written unless apply-on-save and logging are both on; otherwise the change simply
  // waits in the log.
  if (!FAplicarAoGravar || !FLogChanges)
    return;
  int erros = 0;
  try {
    // A raised exception and a positive error count both run the undo; an error count then raises
    // the recorded refusal.
    erros = ApplyUpdates(0);
  } catch (...) {
    desfazer();
    throw;
  }
  if (erros > 0) {
    desfazer();
    LancarErroGravacao();
  }
}

void TnClientDataSet::Cancel() {
  // Only the buffer is dropped; the rows themselves were never touched by the edit.
  if (!EmEdicao())
    return;
  Disparar(BeforeCancel);
  FEstado = dsBrowse;
  FBuffer.clear();
  Disparar(AfterCancel);
}

void TnClientDataSet::CheckBrowseMode() {
  if (EmEdicao())
    Post();
}

void TnClientDataSet::Delete() {
  ExigirAtivo();
  // During an insert, Delete only cancels the new record. During an edit, the edit is cancelled
  // and the stored row is deleted.
  if (FEstado == dsInsert) {
    Cancel();
    return;
  }
  if (FEstado == dsEdit)
    Cancel();
  if (IsEmpty())
    throw EnErro(nMsg(QStringLiteral("nSDataSetVazio")));
  Disparar(BeforeDelete);
  const int indice = IndiceAtual();
  const TnLinha removida = FLinhas[indice];
  // The log is copied on every delete, not only with apply-on-save, for the undo below.
  const QList<TnAlteracao> logAntes = FLog;
  // The stored values of the row, for its DELETE.
  int li = IndiceLog(removida.Id);
  // When the row already has a log entry, its Original holds the stored values, so the DELETE
  // matches storage rather than the edited values.
  TnRegistro original = li >= 0 ? FLog[li].Original : removida.V;
  FLinhas.removeAt(indice);
  Registrar(removida.Id, ukDelete, original);
  ReconstruirVisao(0);
  AplicarOuDesfazer([&]() {
    FLog = logAntes;
    // The undo puts the row back at its old index and makes it current again.
    FLinhas.insert(indice, removida);
    ReconstruirVisao(removida.Id);
  });
  Disparar(AfterDelete);
  Disparar(AfterScroll);
}

void TnClientDataSet::Refresh() {
  ExigirAtivo();
  // Refreshing is refused while editing or with pending changes, since LerDados clears the log.
  if (EmEdicao())
    throw EnErro(nMsg(QStringLiteral("nSDataSetEmEdicao")));
  if (!FLog.isEmpty())
    throw EnErro(nMsg(QStringLiteral("nSAlteracoesPendentes")));
  Disparar(BeforeRefresh);
  if (FProvider) {
    // Back on the same row (by key) after reading again.
    QList<TnField *> chave;
    QVariantList valores;
    if (!IsEmpty() && !FCamposChave.isEmpty()) {
      chave = CamposDe(FCamposChave);
      for (TnField *f : chave)
        valores << f->Value();
    }
    const int pos = FAtual;
    LerDados();
    ReconstruirVisao(0);
    // The old position is used first, clamped: position 7 with 5 rows becomes 4. An empty result
    // leaves no current row.
    FAtual = FVisao.isEmpty() ? -1 : std::clamp(pos, 0, static_cast<int>(FVisao.size()) - 1);
    // The row with the same key values, when found, takes precedence over the position.
    if (!valores.isEmpty()) {
      int p = Procurar(FCamposChave, valores, 0);
      if (p >= 0)
        FAtual = p;
    }
    FEof = FBof = FVisao.isEmpty();
  }
  Disparar(AfterRefresh);
}

bool TnClientDataSet::FindKey(const QVariantList &valores) {
  CheckBrowseMode();
  // Uses the index fields when set, otherwise the key fields, cut to as many as there are values:
  // "A;B;C" with two values searches "A;B".
  const QString campos = !FIndice.isEmpty() ? FIndice : FCamposChave;
  QStringList nomes = campos.split(QLatin1Char(';'), Qt::SkipEmptyParts);
  while (nomes.size() > valores.size())
    nomes.removeLast();
  return Locate(nomes.join(QLatin1Char(';')), valores);
}

void TnClientDataSet::AntesRolar() {
  // A pending edit is posted before the current row is left.
  CheckBrowseMode();
  Disparar(BeforeScroll);
}

void TnClientDataSet::AoRolar() { Disparar(AfterScroll); }

QVariant TnClientDataSet::ValorAntigoCampo(int indiceCampo) const {
  // A record being inserted has no old value. A logged row returns its Original, or null when it
  // was inserted. An unlogged row still holds its stored values.
  if (FEstado == dsInsert)
    return QVariant();
  int i = IndiceAtual();
  if (i < 0)
    return QVariant();
  int li = IndiceLog(FLinhas[i].Id);
  if (li >= 0)
    return FLog[li].Tipo == ukInsert ? QVariant() : FLog[li].Original.value(indiceCampo);
  return FLinhas[i].V.value(indiceCampo);
}

QList<TnDelta> TnClientDataSet::Alteracoes() const {
  // The key names are upper-cased, so a field counts as a key only when its own name matches that
  // upper-cased text.
  const QStringList chave = FCamposChave.toUpper().split(QLatin1Char(';'), Qt::SkipEmptyParts);
  // What every change says of the fields, made once and shared.
  TnDelta modelo;
  QList<int> campos;
  for (int i = 0; i < FieldCount(); ++i) {
    TnField *f = Fields(i);
    if (f->FieldKind() != fkData)
      continue;
    campos << i;
    modelo.Campos << f->FieldName();
    modelo.Tipos << f->Tipo();
    modelo.Escalas << f->Scale();
    modelo.Atualizar << f->Atualizar();
    modelo.Chave << chave.contains(f->FieldName());
    // A size is sent for strings only, and 0 for every other type.
    modelo.Tamanhos << (f->Tipo() == TnTipoCampo::String ? f->Size() : 0);
    modelo.Rotulos << f->DisplayLabel();
  }
  // When every field is data, a row's values can be taken whole.
  const bool todos = campos.size() == FieldCount();
  // The values of the data fields of a row (shared when every field is one).
  const auto valores = [&](const TnRegistro &r) {
    if (todos && r.size() == FieldCount())
      return r;
    TnRegistro v;
    v.reserve(campos.size());
    for (int i : std::as_const(campos))
      v << r.value(i);
    return v;
  };
  // The rows by id, made the first time a row is not at the place its id
  // suggests (rows deleted or moved before it).
  QHash<TnBookmark, int> porId;
  const auto linhaDe = [&](TnBookmark id) {
    if (porId.isEmpty()) {
      if (!FLinhas.isEmpty()) {
        // Ids are handed out in ascending order, so unless rows before it were removed or moved, a
        // row sits at its id minus the first row's id. With a first Id of 10, id 13 guesses index
        // 3, and the guess is checked. Otherwise an id-to-index map is built once.
        const qint64 palpite = qint64(id) - qint64(FLinhas.first().Id);
        if (palpite >= 0 && palpite < FLinhas.size() && FLinhas[qsizetype(palpite)].Id == id)
          return int(palpite);
      }
      porId.reserve(FLinhas.size());
      for (int i = 0; i < FLinhas.size(); ++i)
        porId.insert(FLinhas[i].Id, i);
    }
    return porId.value(id, -1);
  };
  const TnRegistro nulos(campos.size());
  QList<TnDelta> lista;
  lista.reserve(FLog.size());
  for (const TnAlteracao &a : FLog) {
    TnDelta d = modelo;
    d.Tipo = a.Tipo;
    const int linha = linhaDe(a.Id);
    // Antigos are nulls for an insert; Novos are nulls for a delete or when the row is not found.
    d.Antigos = a.Tipo == ukInsert ? nulos : valores(a.Original);
    d.Novos = a.Tipo == ukDelete || linha < 0 ? nulos : valores(FLinhas[linha].V);
    lista.append(std::move(d));
  }
  return lista;
}

int TnClientDataSet::ApplyUpdates(int maxErros) {
  // Without a provider, applying raises even when the log is empty.
  if (!FProvider)
    throw EnErro(QStringLiteral("Os dados de \"%1\" não têm de onde ser gravados.").arg(FCaption));
  if (FLog.isEmpty())
    return 0;
  QList<TnDelta> deltas = Alteracoes();
  QList<int> cancelados;
  // The provider calls this for each refused change. indice is the change's position in deltas,
  // which is also its position in FLog, since Alteracoes makes one delta per log entry in order.
  TnReconciliar reconciliar = [this, &deltas, &cancelados](int indice, const EnErro &erro, TnUpdateKind tipo) {
    // Without a handler the change is skipped. During the handler, FAlteracaoRecusada points to
    // the refused delta and is reset afterwards, even when the handler raises.
    TnReconcileAction acao = raSkip;
    if (OnReconcileError) {
      FAlteracaoRecusada = &deltas[indice];
      try {
        OnReconcileError(this, erro, tipo, acao);
      } catch (...) {
        FAlteracaoRecusada = nullptr;
        throw;
      }
      FAlteracaoRecusada = nullptr;
    }
    // raCancel marks the change to be reverted in the rows once Aplicar returns.
    if (acao == raCancel)
      cancelados.append(indice);
    return acao;
  };
  FUltimoErro.clear();
  FRecusa = {};
  TnResultadoAplicacao r = FProvider->Aplicar(deltas, maxErros, reconciliar);
  FUltimoErro = r.UltimoErro;
  FRecusa = r.Recusa;
  // Log entries to drop: the changes written (unless all was rolled back)
  // and the ones the handler cancelled.
  QList<int> remover = r.Desfeito ? QList<int>() : r.Aplicados;
  // For cancelled changes, an open edit is cancelled, the rows are reverted from the log and the
  // entries are queued for removal; the view is then rebuilt on the current row.
  if (!cancelados.isEmpty()) {
    if (EmEdicao())
      Cancel();
    const TnBookmark atual = GetBookmark();
    for (int i : std::as_const(cancelados)) {
      DesfazerNasLinhas(FLog[i]);
      remover.append(i);
    }
    ReconstruirVisao(atual);
  }
  // Removing from the highest index down keeps the lower indexes valid, and unique drops an index
  // that was both applied and cancelled: 2, 0, 2 becomes 2, 0.
  std::sort(remover.begin(), remover.end(), std::greater<int>());
  remover.erase(std::unique(remover.begin(), remover.end()), remover.end());
  for (int i : std::as_const(remover))
    FLog.removeAt(i);
  // Returns the provider's error count; refused changes that were not cancelled stay in the log.
  return r.Erros;
}

// Raises the refusal and the last error recorded by the most recent ApplyUpdates.
void TnClientDataSet::LancarErroGravacao() { nLancarRecusa(FRecusa, *this, FUltimoErro); }

// Reverts one change in the rows. An insert is removed, and a modify gets its Original back and is
// recalculated. A deleted row missing from the rows is appended at the end with its original Id.
void TnClientDataSet::DesfazerNasLinhas(const TnAlteracao &a) {
  int i = IndicePorId(a.Id);
  if (a.Tipo == ukInsert) {
    if (i >= 0)
      FLinhas.removeAt(i);
  } else if (a.Tipo == ukModify) {
    if (i >= 0) {
      FLinhas[i].V = a.Original;
      CalcularLinha(i);
    }
  } else if (i < 0) {
    FLinhas.append(TnLinha{a.Original, a.Id});
    CalcularLinha(FLinhas.size() - 1);
  }
}

void TnClientDataSet::CancelUpdates() {
  if (EmEdicao())
    Cancel();
  const TnBookmark atual = GetBookmark();
  // The changes are reverted from the newest to the oldest; then the log is emptied and the view
  // rebuilt on the row that was current.
  for (auto it = FLog.crbegin(); it != FLog.crend(); ++it)
    DesfazerNasLinhas(*it);
  FLog.clear();
  ReconstruirVisao(atual);
}
