/*
 * Wraps a client dataset and its provider in a data module. DataModuleCreate forwards the
 * dataset's and provider's events to overridable handlers. Forms learn of a field's enabled,
 * visible, required, read-only and caption state through EstadoCampoAlterado. Field expressions
 * are compiled on open and reevaluated as fields change, and key sequences and auto codes are
 * numbered before a post or on a new record. The SQL hook folds a selection filter and chosen-row
 * fetches into the statement. Posts and deletes are passed on to open consultations of the class
 * named by CadCons, and a master's row filters its details. Free functions refresh a class's
 * instances and add calculated description fields read from cached consultations.
 */
#include "nDMClientDataSet_U.h"
#include "nConverterValor_U.h"
#include <utility>
#include "nConferirCampo_U.h"
#include "nDMConexao_U.h"
#include "nDMSQLDataSet_U.h"
#include "nExcecoes_U.h"
#include "nExpressao_U.h"
#include "nFieldDefinicao_U.h"
#include "nMensagens_U.h"
#include "nRegistro_U.h"
#include "nCriarDM_U.h"

#include <QScopeGuard>
#include <QSet>
#include <algorithm>
#include <QScopedValueRollback>

namespace {
// One more level of configuring for the scope.
QScopedValueRollback<int> Contar(int &nivel) { return QScopedValueRollback<int>(nivel, nivel + 1); }

// Writes of a consultation that follows its register stay in memory for the scope.
auto SemGravacao(TnClientDataSet *ds) {
  // The current flag is saved and then cleared, so the consultation's posts and deletes stay in
  // memory. When the guard leaves scope, including by an exception, the flag is restored and
  // MergeChangeLog is called.
  const bool aplicar = ds->AplicarAoGravar();
  ds->SetAplicarAoGravar(false);
  return qScopeGuard([ds, aplicar] {
    ds->SetAplicarAoGravar(aplicar);
    ds->MergeChangeLog();
  });
}

// Splits a ';' list, drops empty and blank items, and trims and upper-cases the rest: "codigo;
// Nome;;" gives ["CODIGO", "NOME"].
QStringList lista(const QString &campos) {
  QStringList l;
  for (const QString &c : campos.split(QLatin1Char(';'), Qt::SkipEmptyParts))
    if (!c.trimmed().isEmpty())
      l << c.trimmed().toUpper();
  return l;
}
} // namespace

// The dataset and provider are owned here and linked at once. The expression set gets callbacks
// that reach the dataset's fields by name. Existe lets it check a name before the other callbacks
// read that field by FieldByName.
TnDMClientDataSet::TnDMClientDataSet(QObject *owner)
    : TnDM(owner), FClientDataSet(std::make_unique<TnClientDataSet>()),
      FProvider(std::make_unique<TnDataSetProvider>()) {
  FClientDataSet->SetProvider(FProvider.get());
  TnConjuntoExpressoes::TnAcesso acesso;
  acesso.TipoItem = QStringLiteral("campo");
  acesso.Existe = [this](const QString &nome) { return FClientDataSet->FindField(nome) != nullptr; };
  acesso.Valor = [this](const QString &nome) { return FClientDataSet->FieldByName(nome)->Value(); };
  // A field is empty when it is null, or when it is text holding only blanks. A String field
  // holding "  " counts as empty; an Integer holding 0 does not.
  acesso.Vazio = [this](const QString &nome) {
    const TnField *f = FClientDataSet->FieldByName(nome);
    const bool texto = f->Tipo() == TnTipoCampo::String || f->Tipo() == TnTipoCampo::Memo;
    return f->IsNull() || (texto && f->AsString().trimmed().isEmpty());
  };
  acesso.Habilitar = [this](const QString &nome, bool v) { EdEnabledField(FClientDataSet->FieldByName(nome), v); };
  acesso.Atribuir = [this](const QString &nome, const QVariant &v) {
    AtribuirExpressao(FClientDataSet->FieldByName(nome), v);
  };
  FExpressoes = std::make_unique<TnConjuntoExpressoes>(std::move(acesso));
  // Form menus come from the registered class's menu entries and are set only when the class is
  // registered.
  if (const TnClasseRegistrada *c = nFindClass(NomeClasse()))
    FDefAdic.Menus = nMenusForm(c->EntradasMenu);
}

TnDMClientDataSet::~TnDMClientDataSet() {
  // The dataset's handlers point at this module: none may run from here on.
  FClientDataSet->Close();
}

// The base runs first. The module is flagged as an import when its Texto equals "Importacao" in
// any letter case.
void TnDMClientDataSet::DataModuleCreate() {
  TnDM::DataModuleCreate();
  FImportacao = Texto().compare(QStringLiteral("Importacao"), Qt::CaseInsensitive) == 0;
  TnClientDataSet *ds = FClientDataSet.get();
  // Limpar drops every compiled expression, and Expressoes() then compiles again the definitions
  // of the fields present now. Entries of fields that are gone therefore do not survive a reopen.
  ds->BeforeOpen = [this](TnClientDataSet *d) {
    // Nothing opens with an expression that does not compile.
    FExpressoes->Limpar();
    Expressoes();
    nClientDataSetBeforeOpen(d);
  };
  ds->AfterOpen = [this](TnClientDataSet *d) { nClientDataSetAfterOpen(d); };
  ds->BeforeClose = [this](TnClientDataSet *d) { nClientDataSetBeforeClose(d); };
  ds->AfterClose = [this](TnClientDataSet *d) { nClientDataSetAfterClose(d); };
  ds->BeforeInsert = [this](TnClientDataSet *d) { nClientDataSetBeforeInsert(d); };
  ds->AfterInsert = [this](TnClientDataSet *d) { nClientDataSetAfterInsert(d); };
  ds->OnNewRecord = [this](TnClientDataSet *d) { nClientDataSetNewRecord(d); };
  ds->BeforeEdit = [this](TnClientDataSet *d) { nClientDataSetBeforeEdit(d); };
  ds->AfterEdit = [this](TnClientDataSet *d) { nClientDataSetAfterEdit(d); };
  ds->BeforePost = [this](TnClientDataSet *d) { nClientDataSetBeforePost(d); };
  ds->AfterPost = [this](TnClientDataSet *d) { nClientDataSetAfterPost(d); };
  ds->BeforeCancel = [this](TnClientDataSet *d) { nClientDataSetBeforeCancel(d); };
  ds->AfterCancel = [this](TnClientDataSet *d) { nClientDataSetAfterCancel(d); };
  ds->BeforeDelete = [this](TnClientDataSet *d) { nClientDataSetBeforeDelete(d); };
  ds->AfterDelete = [this](TnClientDataSet *d) { nClientDataSetAfterDelete(d); };
  ds->BeforeScroll = [this](TnClientDataSet *d) { nClientDataSetBeforeScroll(d); };
  ds->AfterScroll = [this](TnClientDataSet *d) { nClientDataSetAfterScroll(d); };
  ds->BeforeRefresh = [this](TnClientDataSet *d) { nClientDataSetBeforeRefresh(d); };
  ds->AfterRefresh = [this](TnClientDataSet *d) { nClientDataSetAfterRefresh(d); };
  ds->OnCalcFields = [this](TnDataSet *d) { nClientDataSetCalcFields(d); };
  // Skipped while no field has an expression. Otherwise Expressoes() recompiles the set before the
  // changed field's dependants are reevaluated.
  ds->AoAlterarCampo = [this](TnField *campo) {
    if (!FExpressoes->Vazio())
      Expressoes().Alterou(campo->FieldName(), true);
  };
  // A field's definition changed. Only that field is recompiled and its enabled state reevaluated.
  // While the dataset is closed nothing is done, because BeforeOpen compiles the whole set anyway.
  ds->AoAlterarExpressao = [this](TnField *campo) {
    if (!FClientDataSet->Active())
      return;
    CompilarExpressoes(campo);
    FExpressoes->AvaliarHabilitado(campo->FieldName());
  };
  ds->OnReconcileError = [this](TnClientDataSet *d, const EnErro &e, TnUpdateKind t, TnReconcileAction &a) {
    DoReconcileError(d, e, t, a);
  };
  // The statement and parameters are copied into FSQL and FParamsSQL so that PrepararSQL and
  // AdicionarCondicaoFetch edit the members. The result is then written back. FPreparandoSQL stays
  // true only during these calls, and ReconfigurarDM skips modules in that state. Selection
  // conditions go first, then fetch conditions.
  ds->PrepararSQL = [this](QString &sql, TnParams &params) {
    FSQL = sql;
    FParamsSQL = params;
    const QScopedValueRollback<bool> preparando(FPreparandoSQL, true);
    PrepararSQL();
    AdicionarCondicaoFetch();
    sql = FSQL;
    params = FParamsSQL;
  };
  FProvider->BeforeUpdateRecord = [this](TnDataSetProvider *p, TnDelta &d, TnUpdateKind t, bool &aplicado) {
    nDataSetProviderBeforeUpdateRecord(p, d, t, aplicado);
  };
  FProvider->AfterUpdateRecord = [this](TnDataSetProvider *p, TnDelta &d, TnUpdateKind t) {
    nDataSetProviderAfterUpdateRecord(p, d, t);
  };
  // ChavePrimaria here returns CamposChave itself; an override may give other fields. An empty
  // result leaves the dataset's key untouched.
  const QString chave = ChavePrimaria();
  if (!chave.isEmpty())
    ds->SetCamposChave(chave);
  // Each post is applied to the database by default. SincronizarConsultas passes changes on only
  // while this stays true.
  ds->SetAplicarAoGravar(true);
  // Each field that has a definition gets that definition applied.
  for (int i = 0; i < ds->FieldCount(); ++i)
    if (const TnFieldDefinicao *d = ds->Fields(i)->DefinicaoSeHouver())
      d->AplicarEm(ds->Fields(i));
}

// Details still alive are freed first; QPointer is null for one freed elsewhere. The list is
// cleared before the dataset closes and the base runs.
void TnDMClientDataSet::DataModuleDestroy() {
  for (const QPointer<TnDMClientDataSet> &d : std::as_const(FDetalhes))
    if (d)
      d->Free();
  FDetalhes.clear();
  FClientDataSet->Close();
  TnDM::DataModuleDestroy();
}

bool TnDMClientDataSet::HouveAlteracoes() const { return FClientDataSet->Modified(); }

// ---------------------------------------------------------------- control state

TnEstadoControle &TnDMClientDataSet::Estado(TnField *campo) {
  // The state is created lazily, keyed by FieldName. It is seeded from the field's current
  // Visible, Required, ReadOnly and label; Enabled keeps its default.
  auto it = FEstados.find(campo->FieldName());
  if (it == FEstados.end()) {
    TnEstadoControle e;
    e.Visible = campo->Visible();
    e.Required = campo->Required();
    e.ReadOnly = campo->ReadOnly();
    e.Caption = campo->DisplayLabel();
    it = FEstados.insert(campo->FieldName(), e);
  }
  return *it;
}

TnEstadoControle TnDMClientDataSet::EstadoCampo(const QString &campo) const {
  // The name is looked up upper-cased. When there is no entry, the field's own flags are read
  // through FieldByName and returned without being stored.
  auto it = FEstados.constFind(campo.toUpper());
  if (it != FEstados.constEnd())
    return *it;
  TnField *f = FClientDataSet->FieldByName(campo);
  TnEstadoControle e;
  e.Visible = f->Visible();
  e.Required = f->Required();
  e.ReadOnly = f->ReadOnly();
  e.Caption = f->DisplayLabel();
  return e;
}

void TnDMClientDataSet::Notificar(TnField *campo) { emit EstadoCampoAlterado(campo->FieldName()); }

// Forms are notified only when the cached value really changes. Setting the same value twice
// notifies once.
void TnDMClientDataSet::EdEnabledField(TnField *campo, bool valor) {
  TnEstadoControle &e = Estado(campo);
  if (e.Enabled == valor)
    return;
  e.Enabled = valor;
  Notificar(campo);
}

void TnDMClientDataSet::EdVisibleField(TnField *campo, bool valor) {
  TnEstadoControle &e = Estado(campo);
  // The field itself is always updated, even when the cached state already matches. Only the
  // notification depends on a change.
  campo->SetVisible(valor);
  if (e.Visible == valor)
    return;
  e.Visible = valor;
  Notificar(campo);
}

// Unlike the other setters, this always notifies, even when the same field is focused again.
void TnDMClientDataSet::EdFocusField(TnField *campo) {
  FCampoFoco = campo->FieldName();
  Notificar(campo);
}

void TnDMClientDataSet::EdReadOnlyField(TnField *campo, bool valor) {
  TnEstadoControle &e = Estado(campo);
  campo->SetReadOnly(valor);
  if (e.ReadOnly == valor)
    return;
  e.ReadOnly = valor;
  Notificar(campo);
}

void TnDMClientDataSet::EdRequiredField(TnField *campo, bool valor) {
  TnEstadoControle &e = Estado(campo);
  campo->SetRequired(valor);
  if (e.Required == valor)
    return;
  e.Required = valor;
  Notificar(campo);
}

void TnDMClientDataSet::EdCaptionField(TnField *campo, const QString &caption) {
  TnEstadoControle &e = Estado(campo);
  if (e.Caption == caption)
    return;
  e.Caption = caption;
  Notificar(campo);
}

// ---------------------------------------------------------------- protocol

void TnDMClientDataSet::AntesConfigurar(QWidget *) {}
void TnDMClientDataSet::DepoisConfigurar(QWidget *) {}
void TnDMClientDataSet::ConfigurarTabela(const TnRemetente &) {}
void TnDMClientDataSet::ConfigurarCampo(const TnRemetente &) {}
void TnDMClientDataSet::ConfigurarAutoValor(const TnRemetente &) {}
void TnDMClientDataSet::ConfigurarAutoRequerido(const TnRemetente &) {}

void TnDMClientDataSet::ChecarConfigurarCampo(const TnRemetente &sender) {
  // A level above zero means a configuration is already running. This keeps changes made by
  // ConfigurarCampo, which fire field events, from configuring again. Contar raises the level and
  // restores it on leaving scope.
  if (FConfigurando > 0)
    return;
  const auto c = Contar(FConfigurando);
  ConfigurarCampo(sender);
  // Auto values are set only while a record is being inserted or edited. Required flags are worked
  // out in any state.
  if (FClientDataSet->EmEdicao())
    ConfigurarAutoValor(sender);
  ConfigurarAutoRequerido(sender);
}

void TnDMClientDataSet::ConfigurarRegistro() {
  // Enabled expressions are evaluated only on an open dataset. Field configuration runs either
  // way.
  if (FClientDataSet->Active())
    Expressoes().AvaliarHabilitados();
  ChecarConfigurarCampo(FClientDataSet.get());
}

// ---------------------------------------------------------------- expressions

void TnDMClientDataSet::CompilarExpressoes(TnField *campo) {
  // A field without a definition is removed from the set, so a definition that disappears stops
  // its expressions.
  const TnFieldDefinicao *d = campo->DefinicaoSeHouver();
  if (d)
    FExpressoes->Definir(campo->FieldName(), d->ExpressaoHabilitado(), d->ExpressaoValor(), d->ValorForcado());
  else
    FExpressoes->Remover(campo->FieldName());
}

TnConjuntoExpressoes &TnDMClientDataSet::Expressoes() {
  // Recompiles every field on each call. Callers such as AoAlterarCampo pay one pass over the
  // fields every time.
  for (int i = 0; i < FClientDataSet->FieldCount(); ++i)
    CompilarExpressoes(FClientDataSet->Fields(i));
  return *FExpressoes;
}

void TnDMClientDataSet::AtribuirExpressao(TnField *campo, const QVariant &valor) {
  // Null clears the field. Text fields get the value as text. A blank string on a non-text field
  // clears it. Booleans become 1 or 0, so true gives 1. Anything else is assigned as is.
  const QVariant v = TnExpressao::Normalizar(valor);
  const bool texto = campo->Tipo() == TnTipoCampo::String || campo->Tipo() == TnTipoCampo::Memo;
  if (nValorNulo(v))
    campo->Clear();
  else if (texto)
    campo->SetValue(TnExpressao::ComoTexto(v));
  else if (v.metaType().id() == QMetaType::QString && v.toString().trimmed().isEmpty())
    campo->Clear(); // "" is no value for a field that is not text
  else if (v.metaType().id() == QMetaType::Bool)
    campo->SetValue(v.toBool() ? 1 : 0);
  else
    campo->SetValue(v);
}

QString TnDMClientDataSet::ChavePrimaria() { return FClientDataSet->CamposChave(); }

void TnDMClientDataSet::ValidarDado() {}

void TnDMClientDataSet::ValidarAntesGravar() {
  // Skipped during SincroInserirOuAlterar, whose row comes from another module's post.
  if (FSincronizando)
    return;
  TnClientDataSet *ds = FClientDataSet.get();
  {
    // Auto values and key sequences are filled under the configuring level, so the field changes
    // they make do not run ChecarConfigurarCampo.
    const auto c = Contar(FConfigurando);
    ConfigurarAutoValor(ds);
    NumerarSequenciasChave();
  }
  // The key names are upper-cased here before they are compared with each field's FieldName.
  const QStringList chave = lista(ds->CamposChave());
  for (int i = 0; i < ds->FieldCount(); ++i) {
    TnField *f = ds->Fields(i);
    if (f->FieldKind() != fkData)
      continue;
    const QVariant valor = f->Value();
    // When the required check returns true, the field's other checks are skipped.
    if (nConferirObrigatorio(f, valor))
      continue;
    // Compared with the values the record had once it entered edit: a rule
    // of the class that moves the key then is the class's own; a key typed
    // afterwards is refused.
    if (!ds->PodeAlterarChave && ds->State() == dsEdit && chave.contains(f->FieldName()) &&
        !TnField::MesmoValor(valor, ds->ValorAoEditar(f->Index())))
      throw EnField(f, nMsg(QStringLiteral("nSChaveNaoAlteravel")), {f->DisplayLabel()});
    nConferirConteudo(f, valor);
  }
  // The class's own validation runs last, after every data field passed.
  ValidarDado();
}

// The next value of each key sequence still empty (Null or 0): past the
// stored rows of the same other key values, read with those values bound as
// parameters of their fields' types, and past the dataset's other rows of
// the same values (rows not yet written among them).
void TnDMClientDataSet::NumerarSequenciasChave() {
  // A dataset without key fields has no sequence to number.
  TnClientDataSet *ds = FClientDataSet.get();
  const QString nomesChave = ds->CamposChave();
  if (nomesChave.trimmed().isEmpty())
    return;
  const QList<TnField *> chave = ds->CamposDe(nomesChave);
  for (TnField *f : chave) {
    const TnFieldDefinicao *d = f->DefinicaoSeHouver();
    // Only fields marked SequenciaNaChave are numbered, and only while they are null or 0. A field
    // already holding 5 is kept.
    if (!d || !d->SequenciaNaChave || (!f->IsNull() && f->AsLargeInt() != 0))
      continue;
    QList<TnField *> outros;
    for (TnField *o : chave)
      if (o != f)
        outros << o;
    // Numbering waits until every other key field has a value, since those values scope the
    // sequence.
    if (std::any_of(outros.cbegin(), outros.cend(), [](const TnField *o) { return o->IsNull(); }))
      continue;
    // This stays 1 when there is no update table or no connection. Then only the dataset's own
    // rows decide the value.
    qint64 proximo = 1;
    const QString tabela = FProvider->TabelaAtualizacao();
    if (!tabela.isEmpty() && nDMConexao().Conectado()) {
      QStringList condicoes;
      TnParams params;
      for (int i = 0; i < outros.size(); ++i) {
        const QString nome = QStringLiteral("pSeqChave%1").arg(i);
        // Each other key name is validated before it goes into the SQL text. Its value travels as
        // parameter pSeqChave0, pSeqChave1 and so on, typed by its field.
        nValidarIdentificador(outros[i]->FieldName());
        condicoes << outros[i]->FieldName() + QStringLiteral(" = :") + nome;
        TnParam &p = params.Add(nome);
        p.Clear(outros[i]->Tipo());
        p.SetValue(outros[i]->Value());
      }
      proximo = nDMSQLDataSet().PegarProximoCodigo(tabela, f->FieldName(), condicoes.join(QStringLiteral(" and ")),
                                                   0, 1, params);
    }
    // While editing, the row whose index equals RecNo() is not counted, so the record's own old
    // value is left out.
    const int atual = ds->State() == dsEdit ? ds->RecNo() : -1;
    for (int r = 0; r < ds->RecordCount(); ++r) {
      if (r == atual)
        continue;
      const TnRegistro &linha = ds->Linha(r);
      const bool mesma = std::all_of(outros.cbegin(), outros.cend(), [&](const TnField *o) {
        return TnField::MesmoValor(linha.value(o->Index()), o->Value());
      });
      const QVariant v = linha.value(f->Index());
      // Example: key (EMPRESA, SEQ) with EMPRESA 5. The database call returns 4, and the dataset
      // holds rows of EMPRESA 5 with SEQ 3 and 7. The field gets max(4, 4, 8), which is 8.
      if (mesma && !nValorNulo(v))
        proximo = std::max(proximo, v.toLongLong() + 1);
    }
    f->SetValue(proximo);
  }
}

void TnDMClientDataSet::AbrirSemRegistros() {
  TnClientDataSet *ds = FClientDataSet.get();
  // The provider gets the current SELECT, and the dataset opens with no provider, so the structure
  // is known without reading rows. The guard reattaches the provider even if Open throws.
  ds->Close();
  // The provider knows its table from the SELECT as it stands; no row is read.
  FProvider->SetSQL(ds->CommandText(), ds->Params());
  ds->SetProvider(nullptr);
  const auto devolver = qScopeGuard([&] { ds->SetProvider(FProvider.get()); });
  ds->Open();
}

void TnDMClientDataSet::DepoisCriarControle(TnField *, TnFrmVisDataSet *) {}

void TnDMClientDataSet::DepoisConsultar(TnDMClientDataSet *) {}

bool TnDMClientDataSet::DoMontarFiltro(TnField *, const QString &) { return true; }

void TnDMClientDataSet::nClientDataSetFilterRecord(TnDataSet *, bool &) {}

QString TnDMClientDataSet::VerificaSelecao() const {
  // Comes from the registered class's callback. It is empty when the class is not registered or
  // has none, and then PrepararSQL adds nothing.
  const TnClasseRegistrada *c = nFindClass(NomeClasse());
  return c && c->PegarVerificaSelecao ? c->PegarVerificaSelecao() : QString();
}

void TnDMClientDataSet::PrepararSQL() {
  // Rows fetched by their fields: the period does not apply.
  if (RestritoAFetch())
    return;
  // Each name is a column plus an operator suffix after the last '_'. With alias "a" and a
  // selection value for "DATA_MAIORIGUAL", the condition is "a.DATA >= :pSel_DATA_MAIORIGUAL".
  const QStringList nomes = VerificaSelecao().split(QLatin1Char(';'), Qt::SkipEmptyParts);
  if (nomes.isEmpty())
    return;
  static const QList<QPair<QString, QString>> operadores = {
      {QStringLiteral("MAIORIGUAL"), QStringLiteral(">=")}, {QStringLiteral("MENORIGUAL"), QStringLiteral("<=")},
      {QStringLiteral("MAIOR"), QStringLiteral(">")},       {QStringLiteral("MENOR"), QStringLiteral("<")},
      {QStringLiteral("DIFERENTE"), QStringLiteral("<>")},  {QStringLiteral("IGUAL"), QStringLiteral("=")}};
  const TnSelecao &selecao = nDMConexao().Selecao();
  const QString alias = nAliasDoSelect(FSQL);
  QStringList condicoes;
  for (const QString &bruto : nomes) {
    const QString nome = bruto.trimmed();
    const int p = nome.lastIndexOf(QLatin1Char('_'));
    // A name with no '_', or one at position 0, is ignored, as is a name the connection's
    // selection does not hold. A null value adds no condition.
    if (p <= 0 || !selecao.Contem(nome))
      continue;
    const QVariant valor = selecao.Valor(nome);
    if (nValorNulo(valor))
      continue;
    const QString coluna = nome.left(p);
    const QString sufixo = nome.mid(p + 1).toUpper();
    QString op;
    // Suffixes are compared for exact equality, so "MAIOR" never matches "MAIORIGUAL". An unknown
    // suffix skips the name.
    for (const auto &[s, o] : operadores)
      if (s == sufixo)
        op = o;
    if (op.isEmpty())
      continue;
    nValidarIdentificador(coluna);
    const QString param = QStringLiteral("pSel_") + nome;
    condicoes << (alias.isEmpty() ? coluna : alias + QLatin1Char('.') + coluna) + QLatin1Char(' ') + op +
                     QStringLiteral(" :") + param;
    TnParam &pr = FParamsSQL.Add(param);
    // The parameter takes the type of the dataset field of that column: date, date-time or integer
    // values are converted. A column with no field, or of another type, passes the selection value
    // unchanged.
    TnField *campo = FClientDataSet->FindField(coluna);
    TnTipoCampo tipo = campo ? campo->Tipo() : TnTipoCampo::String;
    if (tipo == TnTipoCampo::Date)
      pr.SetAsDate(TnField::ConverterPara(tipo, valor, 0).toDate());
    else if (tipo == TnTipoCampo::SQLTimeStamp || tipo == TnTipoCampo::DateTime)
      pr.SetAsDateTime(TnField::ConverterPara(tipo, valor, 0).toDateTime());
    else if (tipo == TnTipoCampo::SmallInt || tipo == TnTipoCampo::Integer || tipo == TnTipoCampo::LargeInt)
      pr.SetAsInteger(TnField::ConverterPara(tipo, valor, 0).toLongLong());
    else
      pr.SetValue(valor);
  }
  // The conditions are joined with AND into one clause added to the statement.
  if (!condicoes.isEmpty())
    FSQL = nAdicionarCondicaoSQL(FSQL, condicoes.join(QStringLiteral(" AND ")));
}

// ---------------------------------------------------------------- fetching chosen rows

void TnDMClientDataSet::FetchRegistros(const QStringList &campos, const QVariantList &valores) {
  // Names and values pair by position. {"CODIGO"} with {"12"} is fine; {"CODIGO"} with {} throws
  // before anything else happens.
  if (campos.size() != valores.size())
    throw EnErro(QStringLiteral("Informe um valor para cada campo da busca de registros (%1 campos, %2 valores).")
                     .arg(campos.size())
                     .arg(valores.size()));
  QList<TnField *> fields;
  for (const QString &nome : campos) {
    TnField *f = FClientDataSet->FindField(nome.trimmed());
    // Only data fields can be fetched by. Calculated or unknown names throw, naming the dataset's
    // caption or, without one, the class.
    if (!f || f->FieldKind() != fkData)
      throw EnErro(QStringLiteral("\"%1\" não é um campo de \"%2\".")
                       .arg(nome, FClientDataSet->Caption().isEmpty() ? NomeClasse() : FClientDataSet->Caption()));
    nValidarIdentificador(f->FieldName());
    fields << f;
  }
  QVariantList convertidos;
  for (int i = 0; i < fields.size(); ++i)
    convertidos << fields[i]->Converter(valores[i]);
  TnClientDataSet *ds = FClientDataSet.get();
  // A record being edited is settled first. The reopen then runs the SQL hook, where
  // AdicionarCondicaoFetch turns the stored fields and values into conditions.
  if (ds->Active())
    ds->CheckBrowseMode();
  FFetchCampos = fields;
  FFetchValores = convertidos;
  ds->Close();
  ds->Open();
}

void TnDMClientDataSet::AdicionarCondicaoFetch() {
  // Without a fetch in effect the statement is left as it is.
  if (!RestritoAFetch())
    return;
  const QString alias = nAliasDoSelect(FSQL);
  QStringList condicoes;
  for (int i = 0; i < FFetchCampos.size(); ++i) {
    TnField *f = FFetchCampos[i];
    const QString coluna = alias.isEmpty() ? f->FieldName() : alias + QLatin1Char('.') + f->FieldName();
    // A null value becomes "col IS NULL" with no parameter. The others become "col = :pFetch_i"
    // typed by their field. Fields (CODIGO, SERIE) with values (12, null) give "CODIGO = :pFetch_0
    // AND SERIE IS NULL".
    if (nValorNulo(FFetchValores[i])) {
      condicoes << coluna + QStringLiteral(" IS NULL");
      continue;
    }
    const QString param = QStringLiteral("pFetch_%1").arg(i);
    condicoes << coluna + QStringLiteral(" = :") + param;
    TnParam &p = FParamsSQL.Add(param);
    p.Clear(f->Tipo());
    p.SetValue(FFetchValores[i]);
  }
  FSQL = nAdicionarCondicaoSQL(FSQL, condicoes.join(QStringLiteral(" AND ")));
}

// ---------------------------------------------------------------- form actions

void TnDMClientDataSet::ConfigurarActionForm(std::initializer_list<TnActionForm> acoes, bool habilitar) {
  // nActFInserir sets the insert flag; any other action sets the delete flag. Forms are notified
  // once, after every action is set.
  for (TnActionForm a : acoes)
    (a == nActFInserir ? FInserirHabilitado : FExcluirHabilitado) = habilitar;
  emit ActionsFormAlteradas();
}

bool TnDMClientDataSet::ActionFormHabilitada(TnActionForm acao) const {
  return acao == nActFInserir ? FInserirHabilitado : FExcluirHabilitado;
}

// ---------------------------------------------------------------- consultations

void TnDMClientDataSet::SincroCopiarDados(TnClientDataSet *origem) {
  // Only data fields present in both datasets, as data fields, are copied by name. Fields the
  // origin lacks keep their value.
  TnClientDataSet *ds = FClientDataSet.get();
  for (int i = 0; i < ds->FieldCount(); ++i) {
    TnField *f = ds->Fields(i);
    if (f->FieldKind() != fkData)
      continue;
    if (TnField *o = origem->FindField(f->FieldName()); o && o->FieldKind() == fkData)
      f->SetValue(o->Value());
  }
}

void TnDMClientDataSet::SincroInserirOuAlterar(TnClientDataSet *origem) {
  TnClientDataSet *ds = FClientDataSet.get();
  // A closed consultation is not kept in step.
  if (!ds->Active())
    return;
  const QScopedValueRollback<bool> sinc(FSincronizando, true);
  // The guards are released in reverse order. Writes are merged while FSincronizando is still
  // true, and then the flag is restored.
  const auto semGravar = SemGravacao(ds);
  // The consultation's own key is used, or the register's when it has none. With an empty key
  // there is nothing to locate and the row is appended.
  QString chave = ds->CamposChave().isEmpty() ? origem->CamposChave() : ds->CamposChave();
  QVariantList valores;
  for (const QString &n : lista(chave))
    valores << origem->FieldByName(n)->Value();
  ds->CheckBrowseMode();
  if (!valores.isEmpty() && ds->Locate(chave, valores))
    ds->Edit();
  else
    ds->Append();
  // A failed copy or post cancels the pending row before the error goes on, so the consultation is
  // not left in insert or edit.
  try {
    SincroCopiarDados(origem);
    ds->Post();
  } catch (...) {
    ds->Cancel();
    throw;
  }
}

void TnDMClientDataSet::SincroDeletar(const QString &nomesChave, const QVariantList &valores) {
  TnClientDataSet *ds = FClientDataSet.get();
  // Nothing happens on a closed consultation or when BeforeDelete captured no key values. A row
  // that is not found is simply left alone.
  if (!ds->Active() || valores.isEmpty())
    return;
  const QScopedValueRollback<bool> sinc(FSincronizando, true);
  const auto semGravar = SemGravacao(ds);
  ds->CheckBrowseMode();
  if (ds->Locate(nomesChave, valores))
    ds->Delete();
}

void TnDMClientDataSet::SincronizarConsultas(bool exclusao) {
  const QString cadCons = FClientDataSet->CadCons();
  // Consultations follow only what reached the database: changes kept in
  // the log for a later ApplyUpdates (data maintenance) are not passed on.
  if (cadCons.isEmpty() || FSincronizando || !FClientDataSet->AplicarAoGravar())
    return;
  // Each other open instance of the consultation class gets the change. Deletes use the key and
  // values captured in BeforeDelete, because the row is gone by AfterDelete.
  for (TnDM *dm : TnDM::InstanciasDe(cadCons)) {
    auto *c = qobject_cast<TnDMClientDataSet *>(dm);
    if (!c || c == this || !c->nClientDataSet()->Active())
      continue;
    if (exclusao)
      c->SincroDeletar(FChaveExcluida.join(QLatin1Char(';')), FValoresExcluidos);
    else
      c->SincroInserirOuAlterar(FClientDataSet.get());
  }
}

void TnDMClientDataSet::AtualizarParametro() {
  // Refreshes only an open dataset. ReconfigurarDM calls this, and overrides may do more.
  if (FClientDataSet->Active())
    FClientDataSet->Refresh();
}

void TnDMClientDataSet::LimparChaveConfig() {}

void nAtualizarInstancias(const QString &classe) {
  for (TnDM *dm : TnDM::InstanciasDe(classe)) {
    auto *c = qobject_cast<TnDMClientDataSet *>(dm);
    if (!c)
      continue;
    TnClientDataSet *ds = c->nClientDataSet();
    // A record being typed or changes not yet written are left alone.
    if (ds->Active() && !ds->EmEdicao() && ds->ChangeCount() == 0)
      ds->Refresh();
  }
}

void ReconfigurarDM(const QString &nome, bool) {
  // Held by pointer: a module's refresh may free another one.
  QList<QPointer<TnDMClientDataSet>> alvos;
  // Targets are collected before any refresh, skipping modules that are preparing their own SQL at
  // that moment. Every target is checked again for life and idleness before being refreshed.
  for (TnDM *dm : TnDM::Instancias())
    if (auto *c = qobject_cast<TnDMClientDataSet *>(dm); c && c->ReconfiguraPor(nome) && !c->PreparandoSQL())
      alvos << c;
  for (const QPointer<TnDMClientDataSet> &c : std::as_const(alvos)) {
    if (!c)
      continue;
    TnClientDataSet *ds = c->nClientDataSet();
    if (ds->Active() && !ds->EmEdicao() && ds->ChangeCount() == 0)
      c->AtualizarParametro();
  }
}

namespace {
// Runs at program load. It installs the form hook only when none is set, and the hook refreshes
// the instances of the class it names.
struct TnInstalarAtualizarDM {
  TnInstalarAtualizarDM() {
    TnGanchosForm &g = nGanchosForm();
    if (!g.AtualizarDM)
      g.AtualizarDM = [](const QString &classe, const QString &, int) { nAtualizarInstancias(classe); };
  }
} GInstalarAtualizarDM;
} // namespace

// ---------------------------------------------------------------- details

void TnDMClientDataSet::AddInfoDetalhe(const QString &classe, const QString &camposMestre,
                                       const QString &camposDetalhe, const QString &, const QString &,
                                       const QString &, bool, bool, bool) {
  // Only the class and the master and detail fields are kept; the other arguments are ignored.
  FInfoDetalhes.append(TnInfoDetalhe{classe, camposMestre, camposDetalhe});
}

void TnDMClientDataSet::DefinirMestre(TnDMClientDataSet *mestre, const QString &camposMestre,
                                      const QString &camposDetalhe) {
  FMestre = mestre;
  FCamposMestre = lista(camposMestre);
  // Empty detail fields reuse the master names. "EMPRESA;CODIGO" against "EMPRESA" throws, because
  // each master field needs a detail field.
  FCamposDetalhe = camposDetalhe.trimmed().isEmpty() ? FCamposMestre : lista(camposDetalhe);
  if (FCamposDetalhe.size() != FCamposMestre.size())
    throw EnErro(QStringLiteral("Os campos do mestre e do detalhe não correspondem."));
  TnClientDataSet *ds = FClientDataSet.get();
  if (FCamposMestre.isEmpty())
    return; // a detail not tied to the master's row
  // With a null master every row passes. A master that is closed, empty or inserting shows no
  // detail rows. Otherwise each detail value must equal the master value converted to the detail
  // field's type.
  ds->OnFilterRecord = [this](TnDataSet *d) {
    if (!FMestre)
      return true;
    TnClientDataSet *m = FMestre->nClientDataSet();
    if (!m->Active() || m->IsEmpty() || m->State() == dsInsert)
      return false;
    for (int i = 0; i < FCamposMestre.size(); ++i)
      if (!TnField::MesmoValor(d->FieldByName(FCamposDetalhe[i])->Value(),
                               d->FieldByName(FCamposDetalhe[i])->Converter(
                                   m->FieldByName(FCamposMestre[i])->Value())))
        return false;
    return true;
  };
  ds->SetFiltered(true);
  // Each row change of the master refilters this detail.
  connect(mestre, &TnDMClientDataSet::RegistroAlterado, this, &TnDMClientDataSet::FiltrarPeloMestre);
}

void TnDMClientDataSet::FiltrarPeloMestre() {
  TnClientDataSet *ds = FClientDataSet.get();
  if (!ds->Active())
    return;
  // A pending edit is settled before rows are refiltered. The signals then let forms and this
  // module's own details follow.
  ds->CheckBrowseMode();
  ds->Refiltrar();
  ConfigurarRegistro();
  emit DadosAlterados();
  emit RegistroAlterado();
}

TnDMClientDataSet *TnDMClientDataSet::CriarDetalheDM(const QString &classe, const QString &camposMestre,
                                                     const QString &camposDetalhe) {
  // A class that is not a TnDMClientDataSet throws. If Open throws, TnPtrDM still owns the detail
  // and frees it.
  TnPtrDM<TnDMClientDataSet> detalhe = nComoDM<TnDMClientDataSet>(CriarDM(classe));
  if (!detalhe)
    throw EnErro(QStringLiteral("A classe %1 não é um cadastro.").arg(classe));
  // The master is set before the first Open, so the first rows are already filtered.
  detalhe->DefinirMestre(this, camposMestre, camposDetalhe);
  detalhe->nClientDataSet()->Open();
  // This module frees its details (DataModuleDestroy).
  FDetalhes.append(detalhe.get());
  return detalhe.release();
}

// ---------------------------------------------------------------- handlers

void TnDMClientDataSet::nClientDataSetBeforeOpen(TnClientDataSet *) {}

void TnDMClientDataSet::nClientDataSetAfterOpen(TnClientDataSet *dataSet) {
  {
    // Table configuration runs at the configuring level, so the field changes it makes do not
    // configure fields. ConfigurarRegistro then runs at the normal level.
    const auto c = Contar(FConfigurando);
    ConfigurarTabela(dataSet);
  }
  ConfigurarRegistro();
  emit DadosAlterados();
  emit RegistroAlterado();
}

void TnDMClientDataSet::nClientDataSetBeforeClose(TnClientDataSet *) {}
void TnDMClientDataSet::nClientDataSetAfterClose(TnClientDataSet *) { emit DadosAlterados(); }
void TnDMClientDataSet::nClientDataSetBeforeInsert(TnClientDataSet *) {}

void TnDMClientDataSet::nClientDataSetAfterInsert(TnClientDataSet *) {
  // The value expressions fill the new row before the record is configured.
  Expressoes().AvaliarValores();
  ConfigurarRegistro();
  emit RegistroAlterado();
}

void TnDMClientDataSet::nClientDataSetNewRecord(TnClientDataSet *dataSet) {
  // A detail's new row takes the master's key values into its linked fields.
  if (FMestre && !FCamposMestre.isEmpty()) {
    TnClientDataSet *m = FMestre->nClientDataSet();
    for (int i = 0; i < FCamposMestre.size(); ++i)
      dataSet->FieldByName(FCamposDetalhe[i])->SetValue(m->FieldByName(FCamposMestre[i])->Value());
  }
  for (int i = 0; i < dataSet->FieldCount(); ++i) {
    TnField *f = dataSet->Fields(i);
    const TnFieldDefinicao *d = f->DefinicaoSeHouver();
    // Only fields marked AutoIncrementar that are still null get a code.
    if (!d || !d->AutoIncrementar || !f->IsNull())
      continue;
    // Past every code stored and every code of the rows not yet written.
    qint64 proximo = 1;
    const QString tabela = FProvider->TabelaAtualizacao();
    if (!tabela.isEmpty() && nDMConexao().Conectado())
      proximo = nDMSQLDataSet().PegarProximoCodigo(tabela, f->FieldName());
    // The highest code is cached per field. It is rescanned from row 0 when the dataset's
    // generation changed or it has fewer rows than were scanned; otherwise only new rows are read.
    // If the database gives 10 and the rows hold 12 at most, the field gets 13.
    TnMaiorCodigo &m = FMaiorCodigo[f->Index()];
    if (m.Geracao != dataSet->Geracao() || m.Linhas > dataSet->RecordCount())
      m = TnMaiorCodigo{dataSet->Geracao(), 0, 0};
    for (int r = m.Linhas; r < dataSet->RecordCount(); ++r) {
      const QVariant v = dataSet->Linha(r).value(f->Index());
      if (!nValorNulo(v))
        m.Maior = std::max(m.Maior, v.toLongLong());
    }
    m.Linhas = dataSet->RecordCount();
    proximo = std::max(proximo, m.Maior + 1);
    f->SetValue(proximo);
  }
}

void TnDMClientDataSet::nClientDataSetBeforeEdit(TnClientDataSet *) {}
void TnDMClientDataSet::nClientDataSetAfterEdit(TnClientDataSet *) { ConfigurarRegistro(); }
void TnDMClientDataSet::nClientDataSetBeforePost(TnClientDataSet *) { ValidarAntesGravar(); }

void TnDMClientDataSet::nClientDataSetAfterPost(TnClientDataSet *) {
  SincronizarConsultas(false);
  emit DadosAlterados();
  emit RegistroAlterado();
}

void TnDMClientDataSet::nClientDataSetBeforeCancel(TnClientDataSet *dataSet) {
  // Remembered because the state is no longer dsInsert once the cancel is done.
  FCancelandoInsercao = dataSet->State() == dsInsert;
}

void TnDMClientDataSet::nClientDataSetAfterCancel(TnClientDataSet *) {
  // The fields are back to what they were, without a change of each.
  if (!FExpressoes->Vazio())
    Expressoes().AvaliarHabilitados();
  // Only a cancelled insert changes the rows, because the new row is gone. std::exchange also
  // clears the flag for the next cancel.
  if (std::exchange(FCancelandoInsercao, false))
    emit DadosAlterados();
  emit RegistroAlterado();
}

void TnDMClientDataSet::nClientDataSetBeforeDelete(TnClientDataSet *dataSet) {
  // The key is captured while the row still exists, for SincronizarConsultas after the delete.
  FChaveExcluida = lista(dataSet->CamposChave());
  FValoresExcluidos.clear();
  for (const QString &n : std::as_const(FChaveExcluida))
    FValoresExcluidos << dataSet->FieldByName(n)->Value();
}

void TnDMClientDataSet::nClientDataSetAfterDelete(TnClientDataSet *) {
  SincronizarConsultas(true);
  emit DadosAlterados();
}
void TnDMClientDataSet::nClientDataSetBeforeScroll(TnClientDataSet *) {}

void TnDMClientDataSet::nClientDataSetAfterScroll(TnClientDataSet *) {
  ConfigurarRegistro();
  emit RegistroAlterado();
}

void TnDMClientDataSet::nClientDataSetBeforeRefresh(TnClientDataSet *) {}
void TnDMClientDataSet::nClientDataSetAfterRefresh(TnClientDataSet *) {
  // The current row was read again.
  if (!FExpressoes->Vazio())
    Expressoes().AvaliarHabilitados();
  // The details read their rows again with the master (a record being typed
  // or changes not yet written are left alone).
  for (const QPointer<TnDMClientDataSet> &d : std::as_const(FDetalhes)) {
    // A detail freed elsewhere is null here and skipped.
    TnClientDataSet *ds = d ? d->nClientDataSet() : nullptr;
    if (ds && ds->Active() && !ds->EmEdicao() && ds->ChangeCount() == 0)
      ds->Refresh();
  }
  emit DadosAlterados();
  emit RegistroAlterado();
}
void TnDMClientDataSet::nClientDataSetCalcFields(TnDataSet *) {}

void TnDMClientDataSet::DoReconcileError(TnClientDataSet *, const EnErro &erro, TnUpdateKind,
                                         TnReconcileAction &acao) {
  // The message is kept in FUltimoErro and the apply is aborted.
  FUltimoErro = erro.Mensagem();
  acao = raAbort;
}

void TnDMClientDataSet::nDataSetProviderBeforeUpdateRecord(TnDataSetProvider *, TnDelta &, TnUpdateKind, bool &) {}
void TnDMClientDataSet::nDataSetProviderAfterUpdateRecord(TnDataSetProvider *, TnDelta &, TnUpdateKind) {}

// ---------------------------------------------------------------- lookup fields

namespace {

// The consultations of a dataset's lookup fields and how each added field
// is worked out; lives as long as its owner.
class TnCamposLookup : public QObject {
public:
  // Owned by `dono`, so it is freed with it along with the consultations it created.
  explicit TnCamposLookup(QObject *dono) : QObject(dono) {}

  struct TnCampoLookup {
    TnField *Codigo;  // the code in the dataset
    TnField *Destino; // the description added
    QStringList Chaves; // the consultation's key fields
    QList<TnField *> Origens; // the dataset's fields giving their values
    QString Mostrado;
    TnDMClientDataSet *Consulta;
  };

  // The consultation of a class, created once; null when the class is not
  // registered or is no register or consultation.
  TnDMClientDataSet *Consulta(const QString &classe) {
    // The name is tried as given, then with a 'T' prefix when it has none: "Cliente" becomes
    // "TCliente". A class that still is not found returns null without being cached.
    QString nome = classe;
    if (!nFindClass(nome) && !nome.startsWith(u'T'))
      nome.prepend(u'T');
    if (!nFindClass(nome))
      return nullptr;
    auto it = FPorClasse.constFind(nome.toLower());
    if (it != FPorClasse.constEnd())
      return it.value();
    TnPtrDM<TnDMClientDataSet> dm = nComoDM<TnDMClientDataSet>(CriarDM(nome));
    TnDMClientDataSet *p = dm.get();
    // A found class that is no TnDMClientDataSet caches null, so it is not created again.
    if (dm)
      FConsultas.push_back(std::move(dm));
    FPorClasse.insert(nome.toLower(), p);
    return p;
  }

  // A key missing from its consultation is read again once, not on every
  // row that has it; once the dataset has fewer rows than before (emptied
  // for a new run), the missing keys are tried again.
  void Calcular(TnDataSet *dados) {
    // FLinhas is the row count seen last, used to detect the dataset being emptied.
    const int linhas = dados ? dados->RecordCount() : 0;
    if (linhas < FLinhas)
      FRelidos.clear();
    FLinhas = linhas;
    for (TnCampoLookup &c : FCampos) {
      QVariantList valores;
      QStringList texto;
      // Any null source value stops the gathering. The field is then skipped and its description
      // left unset.
      for (TnField *o : std::as_const(c.Origens)) {
        const QVariant v = o->Value();
        if (nValorNulo(v))
          break;
        valores << v;
        texto << v.toString().trimmed();
      }
      if (valores.size() != c.Origens.size())
        continue;
      TnClientDataSet *ds = c.Consulta->nClientDataSet();
      const QString chaves = c.Chaves.join(u';');
      // The retry memory is keyed by class, key names and values, joined with the unit separator
      // so that values cannot run into each other.
      const QString chave = c.Consulta->NomeClasse() + u'\x1f' + chaves + u'\x1f' + texto.join(u'\x1f');
      if (!Ler(c.Consulta, false))
        continue;
      QVariant v = ds->Lookup(chaves, valores, c.Mostrado);
      // A key that is not found gets one Refresh and a second Lookup. Later rows with the same key
      // do not refresh again.
      if (nValorNulo(v) && !FRelidos.contains(chave)) {
        FRelidos.insert(chave);
        if (!Ler(c.Consulta, true))
          continue;
        v = ds->Lookup(chaves, valores, c.Mostrado);
      }
      if (!nValorNulo(v))
        c.Destino->SetValue(v);
    }
  }

  QList<TnCampoLookup> FCampos;

private:
  // Opens the consultation (again when `reler`). One that cannot be read
  // leaves its descriptions empty and is not tried again: a description is
  // no reason for the dataset's work to fail.
  bool Ler(TnDMClientDataSet *consulta, bool reler) {
    // A consultation that failed once is never opened again for this helper.
    if (FFalhas.contains(consulta))
      return false;
    TnClientDataSet *ds = consulta->nClientDataSet();
    try {
      // A closed consultation is opened; an open one is refreshed only when asked.
      if (!ds->Active())
        ds->Open();
      else if (reler)
        ds->Refresh();
      return true;
    } catch (const std::exception &e) {
      qWarning("Consulta %s: %s", qUtf8Printable(consulta->NomeClasse()), e.what());
      FFalhas.insert(consulta);
      return false;
    }
  }

  QSet<TnDMClientDataSet *> FFalhas;
  std::vector<TnPtrDM<TnDMClientDataSet>> FConsultas;
  QHash<QString, TnDMClientDataSet *> FPorClasse;
  QSet<QString> FRelidos;
  int FLinhas = 0;
};

} // namespace

QList<TnField *> AddFieldLookup(TnClientDataSet *dataSet, QObject *dono) {
  // Fields can only be added while the dataset is closed.
  if (dataSet->Active())
    throw EnErro(QStringLiteral("Os campos de descrição só podem ser acrescentados com os dados fechados."));
  auto *lookup = new TnCamposLookup(dono);
  QList<TnField *> codigos;
  // The fields are listed before any is added, so descriptions added in the loop are never taken
  // as codes.
  for (int i = 0; i < dataSet->FieldCount(); ++i)
    codigos << dataSet->Fields(i);
  QList<TnField *> novos;
  for (TnField *codigo : std::as_const(codigos)) {
    const TnFieldDefinicao *d = codigo->DefinicaoSeHouver();
    if (!d || d->LinkClasse.isEmpty() || d->LinkCampos.isEmpty() || codigo->FieldKind() != fkData)
      continue;
    TnDMClientDataSet *consulta = lookup->Consulta(d->LinkClasse);
    if (!consulta)
      continue;
    const QStringList chaves = lista(d->LinkChave.isEmpty() ? codigo->FieldName() : d->LinkChave);
    QList<TnField *> origens;
    for (const QString &k : chaves) {
      // Each key name maps to the dataset field of that name. The code's own name, or the last key
      // when the code's name is not among the keys, maps to the code field. LinkChave
      // "EMPRESA;CODIGO" on CLIENTE reads EMPRESA from EMPRESA and CODIGO from CLIENTE.
      const bool proprio =
          k == codigo->FieldName() || (k == chaves.last() && !chaves.contains(codigo->FieldName()));
      TnField *f = proprio ? codigo : dataSet->FindField(k);
      if (!f)
        break;
      origens << f;
    }
    // A key name with no field in the dataset skips that code entirely.
    if (origens.size() != chaves.size())
      continue;
    TnClientDataSet *cds = consulta->nClientDataSet();
    int posicao = codigo->Index();
    for (const QString &mostrado : lista(d->LinkCampos)) {
      const TnField *modelo = cds->FindField(mostrado);
      // A shown field is skipped when the consultation lacks it or the dataset already has a field
      // of that name.
      if (!modelo || dataSet->FindField(mostrado))
        continue;
      TnField *f = dataSet->AddField(mostrado, modelo->Tipo(), modelo->Size(), modelo->Scale());
      f->SetFieldKind(fkCalculated);
      f->SetReadOnly(true);
      f->SetDisplayLabel(modelo->DisplayLabel());
      // Descriptions sit right after their code, in list order. With the code at index 3, two
      // descriptions land at 4 and 5.
      dataSet->MoverCampo(mostrado, ++posicao);
      lookup->FCampos.append({codigo, f, chaves, origens, mostrado, consulta});
      novos << f;
    }
  }
  // With nothing added the helper is deleted, and any consultations it created are freed with it.
  if (novos.isEmpty()) {
    delete lookup;
    return novos;
  }
  const QPointer<TnCamposLookup> vivo(lookup);
  // Any earlier calculation handler runs first. The QPointer skips the lookup once `dono` has
  // freed the helper.
  dataSet->OnCalcFields = [vivo, anterior = dataSet->OnCalcFields](TnDataSet *ds) {
    if (anterior)
      anterior(ds);
    if (vivo)
      vivo->Calcular(ds);
  };
  return novos;
}

QList<QPair<QString, TnDataSet *>> TnDMClientDataSet::DataSetsRelatorio(const QString &) {
  // Reports get only the module's own dataset, under the name "nClientDataSet".
  return {{QStringLiteral("nClientDataSet"), nClientDataSet()}};
}
