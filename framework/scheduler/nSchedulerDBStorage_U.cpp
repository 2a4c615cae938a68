/*
 * Keeps the scheduler's appointments as a list read from the rows of a dataset, and writes changes
 * back through a register's client dataset. Loading goes through lerEventos, which reads either a
 * live dataset (TnFonteDataSet) or the rows of a query (TnFonteResultado) through the same Achar,
 * Linhas, Valor, DataHora and Bookmark calls, finding columns by the names in Mapeamento. Writes
 * from PostEvent, DeleteEvent and RemoverExcecoes run inside NoDataSet. NoDataSet holds an update
 * guard, so the register's DadosAlterados notifications raised while posting only mark the list
 * pending, and the outermost EndUpdate rebuilds it once. Colunas is the single place that turns an
 * appointment into column values; Escrever and the bulk exception helpers both use it, so their
 * column order matches.
 */
#include "nSchedulerDBStorage_U.h"

#include "nClientDataSet_U.h"
#include "nConverterValor_U.h"
#include "nDMClientDataSet_U.h"
#include "nDataSet_U.h"
#include "nExcecoes_U.h"
#include "nField_U.h"
#include "nResultadoBD_U.h"

namespace {

// The scheduler keeps wall-clock times with no time zone (UTC-spec values);
// the dataset keeps the same wall clock as the framework holds stored
// times (nDataHoraParede), whatever the workstation's zone.
QDateTime paraScheduler(const QVariant &v) {
  // Null or invalid values give an invalid QDateTime, which the scheduler takes as no time at all.
  if (v.isNull() || !v.isValid())
    return {};
  const QDateTime d = nDataHoraParede(v.toDateTime());
  // Only the date and clock fields are kept, tagged as UTC so no later zone conversion can shift
  // them: a stored 09:30 stays 09:30 on any workstation.
  return d.isValid() ? QDateTime(d.date(), d.time(), Qt::UTC) : QDateTime();
}
QVariant paraDataSet(const QDateTime &d) {
  // Rebuilds the stored wall clock from the date and time fields alone; an invalid input gives a
  // null variant, so the column is written as NULL.
  const QDateTime parede = nDataHoraParede(d.date(), d.time());
  return parede.isValid() ? QVariant(parede) : QVariant();
}

// An empty text is written as NULL: filters test "is not null".
QVariant textoOuNulo(const QString &s) { return s.isEmpty() ? QVariant() : QVariant(s); }
bool vazio(const QVariant &v) {
  // Invalid, null and empty-text variants all count as no value; a numeric 0 is not empty, so an
  // ID of 0 still counts as present.
  return !v.isValid() || v.isNull() || (v.metaType().id() == QMetaType::QString && v.toString().isEmpty());
}

} // namespace

TnSchedulerDBStorage::TnSchedulerDBStorage(QObject *owner) : QObject(owner) {}

TnSchedulerDBStorage::~TnSchedulerDBStorage() = default;

// Only a register binding can write. A plain dataset or no source leaves FDM null, and so does a
// register that is destroyed, because FDM is a QPointer.
bool TnSchedulerDBStorage::SomenteLeitura() const { return !FDM; }

void TnSchedulerDBStorage::CopiarConfiguracao(const TnSchedulerDBStorage &outra) {
  Mapeamento = outra.Mapeamento;
  CamposPersonalizados = outra.CamposPersonalizados;
}

void TnSchedulerDBStorage::DefinirFonte(TnDMClientDataSet *dm) {
  // Drops the previous register's notification before rebinding; disconnecting an empty connection
  // does nothing, so the first binding goes through the same path.
  disconnect(FConexao);
  FDM = dm;
  FDataSet = nullptr;
  if (dm)
    FConexao = connect(dm, &TnDMClientDataSet::DadosAlterados, this, &TnSchedulerDBStorage::DadosAlterados);
  // Loads at once, also for a null register: the list is then cleared and EventosAlterados still
  // fires.
  Carregar();
}

void TnSchedulerDBStorage::DefinirFonte(TnDataSet *dataSet) {
  // A plain dataset sends no change notification to this storage: only Refresh or a rebinding
  // reads it again.
  disconnect(FConexao);
  FDM = nullptr;
  FDataSet = dataSet;
  Carregar();
}

// With neither source bound this is null, and Carregar then leaves the list empty.
TnDataSet *TnSchedulerDBStorage::DataSet() const { return FDM ? FDM->nClientDataSet() : FDataSet; }

TnClientDataSet *TnSchedulerDBStorage::ClientDataSet() const {
  if (!FDM)
    throw EnErro(QStringLiteral("A agenda está ligada a uma consulta somente para leitura: não é possível gravar."));
  return FDM->nClientDataSet();
}

void TnSchedulerDBStorage::DadosAlterados() {
  // Inside BeginUpdate/EndUpdate the reload is deferred: the flag makes the outermost EndUpdate
  // run Carregar once, however many notifications arrived.
  if (FAtualizacoes > 0) {
    FPendente = true;
    return;
  }
  Carregar();
}

namespace {

// The rows of a dataset as the storage reads them.
struct TnFonteDataSet {
  TnDataSet *DS;
  using Coluna = TnField *;
  // An empty mapping name returns nullptr without searching; lerEventos compares against this same
  // value to tell an unmapped column.
  Coluna Achar(const QString &nome) const { return nome.isEmpty() ? nullptr : DS->FindField(nome); }
  int Linhas() const { return DS->RecordCount(); }
  QVariant Valor(int i, Coluna c) const { return c ? DS->ValorNaLinha(i, c) : QVariant(); }
  // Dataset values go through paraScheduler, so their date-times reach the scheduler as UTC-tagged
  // wall clocks.
  QDateTime DataHora(int i, Coluna c) const { return paraScheduler(Valor(i, c)); }
  // The row's bookmark lets IrPara return to this exact row later without searching by ID.
  quint64 Bookmark(int i) const { return DS->BookmarkDaLinha(i); }
};

// The rows of a query as a plain dataset would hold them (each value
// converted to its column's type), without the dataset.
struct TnFonteResultado {
  const TnResultadoBD &R;
  using Coluna = int;
  // -1 marks an unmapped or unknown column; Valor and DataHora return null for it.
  Coluna Achar(const QString &nome) const { return nome.isEmpty() ? -1 : R.IndiceColuna(nome); }
  int Linhas() const { return int(R.Linhas.size()); }
  QVariant Valor(int i, Coluna c) const {
    if (c < 0)
      return QVariant();
    // A value already as a dataset keeps it goes as it is (the converter's
    // own fast path).
    const TnColunaResultado &coluna = R.Colunas.at(c);
    return nConverterValor(coluna.Tipo, R.Linhas.at(i).at(c), coluna.Escala);
  }
  QDateTime DataHora(int i, Coluna c) const {
    if (c < 0)
      return QDateTime();
    // A stored date and time as the database wrote it (a text, or a local
    // or UTC-spec value, which holds that wall clock already) goes straight
    // to the scheduler's wall clock, to the second as a dataset keeps it.
    const QVariant &v = R.Linhas.at(i).at(c);
    const TnTipoCampo tipo = R.Colunas.at(c).Tipo;
    // Only timestamp and date-time columns take this direct path; other column types, and values
    // it cannot read, fall back to the converter below.
    if (tipo == TnTipoCampo::SQLTimeStamp || tipo == TnTipoCampo::DateTime) {
      QDate data;
      QTime hora;
      bool lido = false;
      if (v.metaType().id() == QMetaType::QString) {
        // A text value is parsed as an ISO date and time; when parsing fails, lido stays false and
        // the converter path handles it.
        lido = nLerDataHoraIso(*static_cast<const QString *>(v.constData()), data, hora);
      } else if (v.metaType().id() == QMetaType::QDateTime) {
        const QDateTime &d = *static_cast<const QDateTime *>(v.constData());
        // Only local and UTC-spec values are taken as they are; any other time spec falls through
        // to the converter.
        if (d.timeSpec() == Qt::LocalTime || d.timeSpec() == Qt::UTC) {
          data = d.date();
          hora = d.time();
          lido = data.isValid() && hora.isValid();
        }
      }
      if (lido)
        return QDateTime(data, QTime(hora.hour(), hora.minute(), hora.second()), Qt::UTC);
    }
    return paraScheduler(Valor(i, c));
  }
  // Query rows have no dataset position, so 0 marks them as not reachable by bookmark; IrPara then
  // falls back to locating them by ID.
  quint64 Bookmark(int) const { return 0; }
};

// Column lookups happen once before the loop; each row then gives one appointment in row order,
// with defaults for empty label, state and recurrence index.
template <class F>
QList<TnSchedulerEvent> lerEventos(const TnMapeamentoScheduler &m, const QStringList &camposPersonalizados,
                                   const F &fonte) {
  using C = typename F::Coluna;
  const C fTitulo = fonte.Achar(m.Caption), fTipo = fonte.Achar(m.EventType), fFim = fonte.Achar(m.Finish),
          fId = fonte.Achar(m.ID), fLabel = fonte.Achar(m.LabelColor), fLocal = fonte.Achar(m.Location),
          fMensagem = fonte.Achar(m.Message), fOpcoes = fonte.Achar(m.Options), fPai = fonte.Achar(m.ParentID),
          fIndice = fonte.Achar(m.RecurrenceIndex), fInfo = fonte.Achar(m.RecurrenceInfo),
          fRecurso = fonte.Achar(m.ResourceID), fInicio = fonte.Achar(m.Start), fEstado = fonte.Achar(m.State);
  // The source's own not-mapped value (nullptr or -1), so the template can test for an unmapped
  // column without knowing the column type.
  const C nenhuma = fonte.Achar(QString());
  QList<QPair<QString, C>> personalizados;
  // A custom field whose column the source lacks is left out entirely, so no appointment carries
  // it.
  for (const QString &nome : camposPersonalizados)
    if (const C c = fonte.Achar(nome); c != nenhuma)
      personalizados.append({nome, c});
  // Every appointment carries the same custom fields: each starts as a
  // copy of one that names them all, and its values take their places.
  TnSchedulerEvent modelo;
  for (const auto &[nome, c] : std::as_const(personalizados))
    modelo.DefinirCampo(nome, QVariant());
  QList<TnSchedulerEvent> eventos;
  const int n = fonte.Linhas();
  eventos.reserve(n);
  for (int i = 0; i < n; ++i) {
    auto valor = [&](C c) { return fonte.Valor(i, c); };
    TnSchedulerEvent e = modelo;
    e.Linha = fonte.Bookmark(i);
    e.Id = valor(fId);
    e.IdPai = valor(fPai);
    // Only an unmapped type column gives ntePadrao; a mapped column holding null converts through
    // toInt to 0.
    e.Tipo = fTipo != nenhuma ? valor(fTipo).toInt() : ntePadrao;
    e.Inicio = fonte.DataHora(i, fInicio);
    e.Fim = fonte.DataHora(i, fFim);
    e.Opcoes = valor(fOpcoes).toInt();
    e.Titulo = valor(fTitulo).toString();
    e.Local = valor(fLocal).toString();
    e.Mensagem = valor(fMensagem).toString();
    const QVariant label = valor(fLabel);
    // Empty label, state and index take defaults (nLabelCorPadrao, busy, -1) rather than toInt's
    // 0, unlike the type column.
    e.LabelCor = vazio(label) ? nLabelCorPadrao : label.toLongLong();
    const QVariant estado = valor(fEstado);
    e.Estado = vazio(estado) ? nesOcupado : estado.toInt();
    const QVariant indice = valor(fIndice);
    e.IndiceRecorrencia = vazio(indice) ? -1 : indice.toInt();
    e.InfoRecorrencia = valor(fInfo).toString();
    e.IdRecurso = valor(fRecurso);
    for (const auto &[nome, c] : std::as_const(personalizados))
      e.DefinirCampo(nome, valor(c));
    eventos.append(std::move(e));
  }
  return eventos;
}

} // namespace

void TnSchedulerDBStorage::Carregar() {
  // Cleared first, so a dataset that is missing or closed leaves an empty list, and any deferred
  // reload counts as done.
  FPendente = false;
  FEventos.clear();
  TnDataSet *ds = DataSet();
  if (ds && ds->Active())
    FEventos = lerEventos(Mapeamento, CamposPersonalizados, TnFonteDataSet{ds});
  // Emitted even when nothing was read, so views showing the old list clear it.
  emit EventosAlterados();
}

QList<TnSchedulerEvent> TnSchedulerDBStorage::EventosDe(const TnResultadoBD &resultado) const {
  // Reads the given rows with the current mapping and custom fields; FEventos and the bound source
  // are not touched.
  return lerEventos(Mapeamento, CamposPersonalizados, TnFonteResultado{resultado});
}

QList<TnSchedulerEvent> TnSchedulerDBStorage::GetEvents(const QDateTime &de, const QDateTime &ate) const {
  // Works from the loaded list, not the dataset, so it shows the state of the last Carregar.
  return Expandir(FEventos, de, ate);
}

TnSchedulerEvent TnSchedulerDBStorage::CreateEvent() const {
  TnSchedulerEvent e;
  e.Tipo = ntePadrao;
  e.IndiceRecorrencia = -1;
  e.LabelCor = nLabelCorPadrao;
  e.Estado = nesOcupado;
  return e;
}

void TnSchedulerDBStorage::BeginUpdate() { ++FAtualizacoes; }

void TnSchedulerDBStorage::EndUpdate() {
  // An unmatched EndUpdate is ignored, so the counter never goes below zero.
  if (FAtualizacoes == 0)
    return;
  if (--FAtualizacoes == 0 && FPendente) {
    // EndUpdate runs from TnSchedulerUpdateGuard's destructor, which is implicitly noexcept, so an
    // escaping exception would end the program; the error is logged instead.
    try {
      Carregar();
    } catch (const std::exception &e) {
      // Reading the rows again: nothing of the caller's action depends on it.
      qWarning("Agenda: %s", e.what());
    }
  }
}

// Same deferral as DadosAlterados: inside an update only the flag is set.
void TnSchedulerDBStorage::Refresh() {
  if (FAtualizacoes > 0)
    FPendente = true;
  else
    Carregar();
}

bool TnSchedulerDBStorage::IrPara(const TnSchedulerEvent &evento) {
  TnClientDataSet *ds = ClientDataSet();
  // The bookmark is tried first as the exact row; appointments read from query rows have Linha 0
  // and go straight to the ID search.
  if (evento.Linha && ds->BookmarkValid(evento.Linha) && ds->GotoBookmark(evento.Linha))
    return true;
  // Without a mapped ID column or an ID value there is nothing to search: false, and callers then
  // append a row.
  if (Mapeamento.ID.isEmpty() || vazio(evento.Id))
    return false;
  return ds->Locate(Mapeamento.ID, evento.Id);
}

void TnSchedulerDBStorage::Colunas(const TnSchedulerEvent &e, bool novo,
                                   const std::function<void(const QString &, const QVariant &)> &gravar) const {
  const TnMapeamentoScheduler &m = Mapeamento;
  // An empty name is an unmapped column, so the callback only ever sees mapped columns.
  auto coluna = [&gravar](const QString &nome, const QVariant &valor) {
    if (!nome.isEmpty())
      gravar(nome, valor);
  };
  // The ID is the register's: it numbers a new row itself.
  coluna(m.Caption, textoOuNulo(e.Titulo));
  coluna(m.EventType, e.Tipo);
  coluna(m.Start, paraDataSet(e.Inicio));
  coluna(m.Finish, paraDataSet(e.Fim));
  coluna(m.Options, e.Opcoes);
  coluna(m.Location, textoOuNulo(e.Local));
  coluna(m.Message, textoOuNulo(e.Mensagem));
  coluna(m.LabelColor, e.LabelCor);
  coluna(m.State, e.Estado);
  // An empty parent or resource is written as NULL, never as an empty text.
  coluna(m.ParentID, vazio(e.IdPai) ? QVariant() : e.IdPai);
  // -1 is written as it is; lerEventos reads a stored -1 back as -1.
  coluna(m.RecurrenceIndex, e.IndiceRecorrencia);
  coluna(m.RecurrenceInfo, textoOuNulo(e.InfoRecorrencia));
  coluna(m.ResourceID, vazio(e.IdRecurso) ? QVariant() : e.IdRecurso);
  for (const QString &nome : std::as_const(CamposPersonalizados)) {
    const QVariant v = e.Campo(nome);
    // A new row keeps what the register's insert handler set.
    if (novo && vazio(v))
      continue;
    // On an existing row an empty custom value clears the column to NULL.
    coluna(nome, vazio(v) ? QVariant() : v);
  }
}

void TnSchedulerDBStorage::Escrever(const TnSchedulerEvent &e, bool novo) {
  TnClientDataSet *ds = ClientDataSet();
  Colunas(e, novo, [ds](const QString &coluna, const QVariant &valor) {
    // A mapped column the dataset lacks is skipped without error.
    if (TnField *f = ds->FindField(coluna))
      f->SetValue(valor);
  });
}

QStringList TnSchedulerDBStorage::ColunasNovaExcecao() const {
  QStringList colunas;
  // A default appointment is enough since only names are kept; with novo false every custom field
  // is listed, so the count matches ValoresNovaExcecao.
  Colunas(TnSchedulerEvent(), false, [&colunas](const QString &coluna, const QVariant &) { colunas << coluna; });
  return colunas;
}

QVariantList TnSchedulerDBStorage::ValoresNovaExcecao(const TnSchedulerEvent &ocorrencia) const {
  TnSchedulerEvent excecao = ocorrencia;
  excecao.Tipo = nteOcorrenciaAlterada;
  QVariantList valores;
  valores.reserve(14 + CamposPersonalizados.size());
  // Every column, in the order of ColunasNovaExcecao.
  Colunas(excecao, false, [&valores](const QString &, const QVariant &valor) { valores << valor; });
  return valores;
}

void TnSchedulerDBStorage::NoDataSet(const std::function<void()> &acao) {
  // A read-only storage throws here, before any change to the dataset.
  TnClientDataSet *ds = ClientDataSet();
  // Declared before the try, so the guard ends after the Cancel in the handler and the deferred
  // reload sees the dataset as the cancel left it.
  const TnSchedulerUpdateGuard guarda(*this);
  try {
    acao();
  } catch (...) {
    // A refused record stays in edit in the register: the storage shows what
    // the dataset holds, so the record is let go.
    if (ds->EmEdicao())
      ds->Cancel();
    throw;
  }
}

bool TnSchedulerDBStorage::PostEvent(TnSchedulerEvent &evento) {
  TnClientDataSet *ds = ClientDataSet();
  // A computed occurrence is never new by itself; any other appointment with no bookmark and no ID
  // is.
  const bool ocorrencia = evento.Tipo == nteOcorrencia;
  const bool novo = !ocorrencia && !evento.Linha && vazio(evento.Id);
  bool handled = false;
  if (novo) {
    // Hooks run before the dataset is touched, so a hook that throws leaves the dataset as it was.
    if (OnEventInserted)
      OnEventInserted(evento, handled);
  } else if (OnEventModified) {
    OnEventModified(evento, handled);
  }
  // A hook that handled the change may still have altered evento; false tells the caller nothing
  // was written.
  if (handled)
    return false;
  NoDataSet([&] {
    ds->CheckBrowseMode();
    if (ocorrencia) {
      // The occurrence becomes the exception of its position: the row that
      // already stands for it, or a new one.
      TnSchedulerEvent excecao = evento;
      excecao.Tipo = nteOcorrenciaAlterada;
      excecao.Id = QVariant();
      excecao.Linha = 0;
      // Searches the loaded list for a stored row at the same parent and recurrence index.
      const TnSchedulerEvent *existente = nExcecaoDe(FEventos, evento.IdPai, evento.IndiceRecorrencia);
      // A stored exception whose row is no longer in the dataset is appended again.
      const bool acrescentar = !existente || !IrPara(*existente);
      if (acrescentar)
        ds->Append();
      else
        ds->Edit();
      // When appending, empty custom fields are left to the register's insert handler.
      Escrever(excecao, acrescentar);
      ds->Post();
    } else if (novo || !IrPara(evento)) {
      ds->Append();
      Escrever(evento, true);
      ds->Post();
    } else {
      ds->Edit();
      Escrever(evento, false);
      ds->Post();
    }
    // The register is back on the posted row: its ID and row are the
    // appointment's now.
    if (!Mapeamento.ID.isEmpty())
      if (TnField *f = ds->FindField(Mapeamento.ID))
        evento.Id = f->Value();
    evento.Linha = ds->GetBookmark();
    // The caller's appointment now stands for the stored exception, not the computed occurrence.
    if (ocorrencia) {
      evento.Tipo = nteOcorrenciaAlterada;
    }
  });
  return true;
}

QList<TnSchedulerEvent> TnSchedulerDBStorage::LinhasDaSerie(const TnSchedulerEvent &padrao, bool soExcecoes) const {
  QList<TnSchedulerEvent> linhas;
  // Without a parent column or a pattern ID no row can be tied to the series.
  if (Mapeamento.ParentID.isEmpty() || vazio(padrao.Id))
    return linhas;
  const QString id = padrao.Id.toString();
  for (const TnSchedulerEvent &e : FEventos) {
    // IDs are compared as text so 42 and "42" match; patterns are skipped so a pattern is never
    // listed among its own rows.
    if (vazio(e.IdPai) || e.IdPai.toString() != id || e.Tipo == ntePadraoSerie)
      continue;
    if (!soExcecoes || e.Tipo == nteOcorrenciaExcluida || e.Tipo == nteOcorrenciaAlterada)
      linhas << e;
  }
  return linhas;
}

QList<TnSchedulerEvent> TnSchedulerDBStorage::ExcecoesDe(const TnSchedulerEvent &padrao) const {
  return LinhasDaSerie(padrao, true);
}

const TnSchedulerEvent *TnSchedulerDBStorage::Padrao(const TnSchedulerEvent &ocorrencia) const {
  if ((ocorrencia.Tipo != nteOcorrencia && ocorrencia.Tipo != nteOcorrenciaAlterada) || vazio(ocorrencia.IdPai))
    return nullptr;
  const QString id = ocorrencia.IdPai.toString();
  for (const TnSchedulerEvent &e : FEventos)
    if (e.Tipo == ntePadraoSerie && !vazio(e.Id) && e.Id.toString() == id)
      return &e;
  return nullptr;
}

void TnSchedulerDBStorage::RemoverExcecoes(const TnSchedulerEvent &padrao) { RemoverExcecoes(ExcecoesDe(padrao)); }

void TnSchedulerDBStorage::RemoverExcecoes(const QList<TnSchedulerEvent> &excecoes) {
  // Checked before the empty test, so a read-only storage throws even for an empty list.
  TnClientDataSet *ds = ClientDataSet();
  if (excecoes.isEmpty())
    return;
  NoDataSet([&] {
    ds->CheckBrowseMode();
    for (const TnSchedulerEvent &e : excecoes)
      if (IrPara(e))
        ds->Delete();
  });
}

void TnSchedulerDBStorage::DeleteEvent(const TnSchedulerEvent &evento) {
  TnClientDataSet *ds = ClientDataSet();
  // This hook has no handled flag: it can only stop the deletion by throwing, before anything is
  // deleted.
  if (OnEventDeleted)
    OnEventDeleted(evento);
  NoDataSet([&] {
    ds->CheckBrowseMode();
    switch (evento.Tipo) {
    case nteOcorrencia:
    case nteOcorrenciaAlterada: {
      // Removed from its series: its position gets a deleted-occurrence row.
      const TnSchedulerEvent *existente =
          evento.Tipo == nteOcorrenciaAlterada ? &evento : nExcecaoDe(FEventos, evento.IdPai, evento.IndiceRecorrencia);
      TnSchedulerEvent excluida = evento;
      excluida.Tipo = nteOcorrenciaExcluida;
      excluida.Id = QVariant();
      const bool acrescentar = !existente || !IrPara(*existente);
      if (acrescentar)
        ds->Append();
      else
        ds->Edit();
      Escrever(excluida, acrescentar);
      ds->Post();
      break;
    }
    case ntePadraoSerie: {
      // The series goes whole: its deleted and changed occurrences first.
      for (const TnSchedulerEvent &e : LinhasDaSerie(evento, false))
        if (IrPara(e))
          ds->Delete();
      if (IrPara(evento))
        ds->Delete();
      break;
    }
    case nteOcorrenciaExcluida: // already out of its series
      break;
    // Single appointments and any other type: the row is deleted when found.
    default:
      if (IrPara(evento))
        ds->Delete();
      break;
    }
  });
}
