/*
 * Defines the grid consultation that joins each contact with its phones, keyed by contact and
 * phone. It keeps itself in step with the contact and phone registers. SincroInserirOuAlterar
 * picks the path from the posting dataset: a phone register's dataset goes to SincroFone, any
 * other to SincroContato. Each path runs inside a TnPassoSincro, which allows key changes and
 * turns off applying on post for the step, then puts both back. FDDD, FFone and FRamal are
 * refreshed from the current row after every open and scroll.
 */
#include "nKivDCContatoComFone_U.h"

#include "nDMSQLDataSet_U.h"
#include "nDicionario_U.h"
#include "nFieldDefinicao_U.h"
#include "nFrmConsulta_U.h"
#include "nKivConsulta_U.h"
#include "nRegistro_U.h"

#include <functional>

namespace {

const TnMenuEntrada ENTRADA_DCCONTATOCOMFONE = nKivEntradaConsulta(
    QStringLiteral("Contatos"), QStringLiteral("01 Cadastros\\30 Contatos\\00 Consultas"), 150);

const QString SELECT = QStringLiteral(
    "select C.CODIGOCONTATO, C.NOMECONTATO, CF.DDD, CF.FONE, CF.RAMAL, C.EMAIL, CF.OBSERVFONECONTATO from CONTATO "
    "C join CONTATOFONE CF on (CF.CODIGOCONTATO = C.CODIGOCONTATO) order by C.NOMECONTATO");

const QString CONTATO = QStringLiteral("CODIGOCONTATO");

// The table is a function-local static, built once on the first call and shared by every instance.
const TnTabelaCampos &CamposContatoComFone() {
  static const TnTabelaCampos tabela{
      // The contact codes the register accepts.
      {CONTATO, {QStringLiteral("CODIGOCONTATO"), [](TnFieldDefinicao &d) {
         d.SemLookup();
         d.Requerido = true;
         // Contact codes outside 1 to 999999 are refused with MsgLimite.
         d.Minimo = 1;
         d.Maximo = 999999;
         d.MsgLimite = QStringLiteral("Código contato inválido!");
       }}},
      {QStringLiteral("NOMECONTATO"), {{}, [](TnFieldDefinicao &d) {
         d.Label = QStringLiteral("Nome");
         d.Tamanho = 50;
       }}},
      {QStringLiteral("DDD"), {{}, [](TnFieldDefinicao &d) {
         d.Label = QStringLiteral("DDD Fone");
         d.Hint = QStringLiteral("DDD");
       }}},
      {QStringLiteral("FONE"), {{}, [](TnFieldDefinicao &d) {
         d.Label = QStringLiteral("Fone ");
         d.Hint = QStringLiteral("Fone");
       }}},
      {QStringLiteral("RAMAL"), {{}, [](TnFieldDefinicao &d) {
         d.Label = QStringLiteral("Ramal ");
         d.Padrao = 0;
       }}},
      {QStringLiteral("EMAIL"), {QStringLiteral("EMAILCONTATO"), {}}},
      {QStringLiteral("OBSERVFONECONTATO"), {{}, [](TnFieldDefinicao &d) {
         d.Label = QStringLiteral("Observação");
         d.Tamanho = 50;
       }}},
  };
  return tabela;
}

// The phone register whose dataset is `ds`, or null.
TnDMClientDataSet *RegistroDeFones(TnClientDataSet *ds) {
  // Searches the live phone registers for the one whose dataset is the posting one, and returns
  // the first match.
  for (TnDM *dm : TnDM::InstanciasDe(QStringLiteral("TnKivDMContatoFone")))
    if (auto *fones = qobject_cast<TnDMClientDataSet *>(dm); fones && fones->nClientDataSet() == ds)
      return fones;
  return nullptr;
}

// For one step of following a register: the key of a row may change, and
// the rows change in memory only (nothing is written, nothing goes back to
// the contact register); everything is back as it was when the step ends.
class TnPassoSincro {
public:
  explicit TnPassoSincro(TnClientDataSet *ds)
      : FDS(ds), FPodeAlterarChave(ds->PodeAlterarChave), FAplicar(ds->AplicarAoGravar()) {
    // Any pending edit is settled before the flags change. The saved flags are restored in the
    // destructor, even when Gravar throws.
    ds->CheckBrowseMode();
    ds->PodeAlterarChave = true;
    ds->SetAplicarAoGravar(false);
  }
  ~TnPassoSincro() {
    FDS->PodeAlterarChave = FPodeAlterarChave;
    FDS->SetAplicarAoGravar(FAplicar);
  }
  TnPassoSincro(const TnPassoSincro &) = delete;
  TnPassoSincro &operator=(const TnPassoSincro &) = delete;

  // Edits the current row (or appends one), fills it and posts it; a
  // failure cancels it.
  void Gravar(bool novo, const std::function<void()> &preencher) {
    // On failure the row is cancelled and the error rethrown, so the dataset is never left in edit
    // or insert.
    novo ? FDS->Append() : FDS->Edit();
    try {
      preencher();
      FDS->Post();
    } catch (...) {
      FDS->Cancel();
      throw;
    }
  }

private:
  TnClientDataSet *FDS;
  bool FPodeAlterarChave;
  bool FAplicar;
};

bool MesmoContato(TnDataSet *ds, const QVariant &codigo) {
  const TnField *f = ds->FieldByName(CONTATO);
  // A null code never matches. The comparison is done as 64-bit integers, and a variant that is
  // not a number converts to 0.
  return !f->IsNull() && f->AsLargeInt() == codigo.toLongLong();
}

} // namespace

TnKivDCContatoComFone::TnKivDCContatoComFone(QObject *owner) : TnDMClientDataSet(owner) {
  TnClientDataSet *ds = nClientDataSet();
  ds->SetCommandText(SELECT);
  ds->SetCaption(ENTRADA_DCCONTATOCOMFONE.Caption);
  ds->SetCadCons(QStringLiteral("nKivDMContato"));
  ds->TipoForm = ntfConGrid;
  ds->SetLogChanges(false);

  Campo<TnIntegerField>(CONTATO);
  Campo<TnStringField>(QStringLiteral("NOMECONTATO"), 50);
  Campo<TnSmallIntField>(QStringLiteral("DDD"));
  Campo<TnIntegerField>(QStringLiteral("FONE"));
  Campo<TnSmallIntField>(QStringLiteral("RAMAL"));
  Campo<TnStringField>(QStringLiteral("EMAIL"), 1000);
  Campo<TnStringField>(QStringLiteral("OBSERVFONECONTATO"), 50);
  for (int i = 0; i < ds->FieldCount(); ++i)
    nDefinirCampo(ds->Fields(i), CamposContatoComFone());

  nDefinirIndices(this, {QStringLiteral("Telefone=DDD;FONE;RAMAL")});

  DefAdic().Ordem = QStringLiteral("NomeContato");
  DefAdic().Atributos = SELECT;
}

QList<TnMenuEntrada> TnKivDCContatoComFone::EntradasMenu() { return {ENTRADA_DCCONTATOCOMFONE}; }

QString TnKivDCContatoComFone::ChavePrimaria() { return QStringLiteral("CODIGOCONTATO;DDD;FONE;RAMAL"); }

void TnKivDCContatoComFone::LerFoneAtual() {
  TnClientDataSet *ds = nClientDataSet();
  // A closed or empty dataset yields three empty strings instead of reading a missing row.
  const bool linha = ds->Active() && !ds->IsEmpty();
  FDDD = linha ? ds->FieldByName(QStringLiteral("DDD"))->AsString() : QString();
  FFone = linha ? ds->FieldByName(QStringLiteral("FONE"))->AsString() : QString();
  FRamal = linha ? ds->FieldByName(QStringLiteral("RAMAL"))->AsString() : QString();
}

void TnKivDCContatoComFone::nClientDataSetAfterOpen(TnClientDataSet *dataSet) {
  TnDMClientDataSet::nClientDataSetAfterOpen(dataSet);
  LerFoneAtual(); // the first row is current without a scroll
}

void TnKivDCContatoComFone::nClientDataSetAfterScroll(TnClientDataSet *dataSet) {
  TnDMClientDataSet::nClientDataSetAfterScroll(dataSet);
  LerFoneAtual();
}

void TnKivDCContatoComFone::SincroCopiarDados(TnClientDataSet *origem) {
  TnDMClientDataSet::SincroCopiarDados(origem);
  // A contact shown before it has a phone: a zero phone.
  TnClientDataSet *ds = nClientDataSet();
  // Only an appended row is zeroed, as when SincroContato inserts a contact with no row. Edits
  // keep their phone.
  if (ds->State() != dsInsert)
    return;
  for (const QString &campo : {QStringLiteral("DDD"), QStringLiteral("FONE"), QStringLiteral("RAMAL")})
    ds->FieldByName(campo)->SetValue(0);
}

void TnKivDCContatoComFone::SincroInserirOuAlterar(TnClientDataSet *origem) {
  // A closed consultation ignores every notice.
  if (!nClientDataSet()->Active())
    return;
  if (TnDMClientDataSet *fones = RegistroDeFones(origem))
    SincroFone(fones, origem);
  else
    SincroContato(origem);
}

// A contact posted in the contact register, which has no phone columns.
void TnKivDCContatoComFone::SincroContato(TnClientDataSet *origem) {
  TnClientDataSet *ds = nClientDataSet();
  const QVariant codigo = origem->FieldByName(CONTATO)->Value();
  TnPassoSincro passo(ds);
  bool achou = false;
  // The loop does not stop at the first match, because a contact has one row per phone and each
  // row takes the new name and e-mail.
  for (int r = 0; r < ds->RecordCount(); ++r) {
    ds->SetRecNo(r);
    if (!MesmoContato(ds, codigo))
      continue;
    achou = true;
    passo.Gravar(false, [&] { SincroCopiarDados(origem); });
  }
  // No row of the contact was found, so one is appended. SincroCopiarDados then sees dsInsert and
  // gives it a zero phone.
  if (!achou)
    passo.Gravar(true, [&] { SincroCopiarDados(origem); });
}

// A phone posted in a phone register.
void TnKivDCContatoComFone::SincroFone(TnDMClientDataSet *fones, TnClientDataSet *origem) {
  TnClientDataSet *ds = nClientDataSet();
  const QVariant codigo = origem->FieldByName(CONTATO)->Value();
  auto copiarFone = [&] {
    for (const QString &campo : {QStringLiteral("DDD"), QStringLiteral("FONE"), QStringLiteral("RAMAL")})
      ds->FieldByName(campo)->SetValue(origem->FieldByName(campo)->AsInteger());
    ds->FieldByName(QStringLiteral("OBSERVFONECONTATO"))
        ->SetValue(origem->FieldByName(QStringLiteral("OBSERVFONECONTATO"))->Value());
  };
  TnPassoSincro passo(ds);
  // Locate checks only the first row of the contact. A zero DDD marks the placeholder row, which
  // is edited to take the phone. For example, a contact just appended by SincroContato has DDD 0,
  // so its row becomes the posted phone.
  if (ds->Locate(CONTATO, codigo)) {
    // Shown with a phone already: left as it is until it is read again.
    if (ds->FieldByName(QStringLiteral("DDD"))->AsInteger() != 0)
      return;
    passo.Gravar(false, copiarFone);
    return;
  }
  // Not shown: the contact's name and e-mail from the contact the phone
  // register follows, or from the table when it follows none.
  QVariant nome, email;
  TnDMClientDataSet *mestre = fones->Mestre();
  // The master is used only when it is open and its current row is the same contact; otherwise the
  // table is read.
  if (mestre && mestre->nClientDataSet()->Active() && MesmoContato(mestre->nClientDataSet(), codigo)) {
    nome = mestre->nClientDataSet()->FieldByName(QStringLiteral("NOMECONTATO"))->Value();
    email = mestre->nClientDataSet()->FieldByName(QStringLiteral("EMAIL"))->Value();
  } else {
    const QVariantList lido =
        nDMSQLDataSet()
            .PegarValorCampo(QStringLiteral("CONTATO"), QStringLiteral("NOMECONTATO,EMAIL"),
                             QStringLiteral("CODIGOCONTATO = :pContato"), TnParams{{QStringLiteral("pContato"), codigo}})
            .toList();
    // QList::value returns an invalid QVariant past the end, so a contact missing from the table
    // gives a null name and e-mail.
    nome = lido.value(0);
    email = lido.value(1);
  }
  passo.Gravar(true, [&] {
    ds->FieldByName(CONTATO)->SetValue(codigo);
    ds->FieldByName(QStringLiteral("NOMECONTATO"))->SetValue(nome);
    ds->FieldByName(QStringLiteral("EMAIL"))->SetValue(email);
    copiarFone();
  });
}

void TnKivDCContatoComFone::SincroDeletar(const QString &nomesChave, const QVariantList &valores) {
  TnClientDataSet *ds = nClientDataSet();
  if (!ds->Active())
    return;
  // A contact deleted: every row of it.
  if (nomesChave.trimmed().compare(CONTATO, Qt::CaseInsensitive) == 0 && valores.size() == 1) {
    ds->CheckBrowseMode();
    while (ds->Locate(CONTATO, valores.first()))
      TnDMClientDataSet::SincroDeletar(CONTATO, valores);
    return;
  }
  // Any other key, such as a phone's four-part key, is left to the base delete.
  TnDMClientDataSet::SincroDeletar(nomesChave, valores);
}

namespace {
TnRegistroUnidade RegistroKivDCContatoComFone{nClasse<TnKivDCContatoComFone>(QStringLiteral("TnKivDCContatoComFone"))};
} // namespace
