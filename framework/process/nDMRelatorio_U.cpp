/*
 * Runs a report written in code and keeps what it prints. Executar first runs the inherited
 * checks, then clears the parts and progress frame of the last run, and the subclass's override
 * prints parts through Imprimir. Imprimir appends each part, makes it the current one, and calls
 * the print handler while the handler's owner lives. ValorParametro and CaptionObjeto read the
 * current part's texts by name through Procurar. The progress frame appears on the first
 * CSLShowProgress and goes when the run's transaction step ends. The handle is registered on first
 * use, released in the destructor, and passed by CriarProcesso to each process in "pReport".
 */
#include "nDMRelatorio_U.h"
#include "nExcecoes_U.h"
#include "nFraProgresso_U.h"
#include "nHandle_U.h"
#include "npqPowerParam_U.h"
#include <QDate>
#include <QDateTime>

namespace {

// Returns the value of the first pair whose name matches, ignoring case, so a duplicate name later
// in the list is never read; a null string when nothing matches.
QString Procurar(const QList<QPair<QString, QString>> &textos, const QString &nome) {
  for (const auto &t : textos)
    if (t.first.compare(nome, Qt::CaseInsensitive) == 0)
      return t.second;
  return QString();
}

} // namespace

QStringList TnParteRelatorio::Textos() const {
  QStringList t;
  for (const auto &p : Parametros)
    t << p.second;
  for (const auto &o : Objetos)
    t << o.second;
  return t;
}

TnDMRelatorio::TnDMRelatorio(QObject *owner) : TnDMPowerParam(owner) {}

TnDMRelatorio::~TnDMRelatorio() {
  if (!FHandle.isEmpty())
    nLiberarHandle(FHandle);
}

QString TnDMRelatorio::Titulo() const {
  const QString t = npqPowerParam()->Caption();
  // A caption left empty falls back to the class name.
  return t.isEmpty() ? NomeClasse() : t;
}

void TnDMRelatorio::ExecutarRelatorio() { ExecutarProcesso(); }

void TnDMRelatorio::DepoisExecutareFecharTransacao(bool sucesso) {
  // The run is over: so is its progress.
  delete FProgresso;
  FProgresso = nullptr;
  TnDMPowerParam::DepoisExecutareFecharTransacao(sucesso);
}

void TnDMRelatorio::Executar() {
  // The inherited checks run first: if they raise, the clearing below never happens and the last
  // run's parts stay readable.
  TnDMPowerParam::Executar();
  FPartes.clear();
  FAtual = -1;
  delete FProgresso;
  FProgresso = nullptr;
}

void TnDMRelatorio::SetOnImprimir(QObject *dono, TnEventoImpressao evento) {
  FDonoEvento = dono;
  FOnImprimir = dono ? std::move(evento) : TnEventoImpressao();
}

void TnDMRelatorio::Imprimir(const TnParteRelatorio &parte) {
  FPartes.append(parte);
  // The newest part becomes current (the third print gives index 2), so the handler reads the part
  // just appended; after the run it still points at the last one.
  FAtual = static_cast<int>(FPartes.size()) - 1;
  if (!FOnImprimir)
    return;
  // FDonoEvento is a QPointer, which turns null once the owner is destroyed, and the handler is
  // then dropped for good.
  if (!FDonoEvento) {
    // Its owner is gone: so is the handler.
    FOnImprimir = nullptr;
    return;
  }
  FOnImprimir(this, parte.Tipo);
}

QString TnDMRelatorio::ValorParametro(const QString &nome) const {
  return FAtual < 0 ? QString() : Procurar(FPartes.at(FAtual).Parametros, nome);
}

QString TnDMRelatorio::CaptionObjeto(const QString &nome) const {
  return FAtual < 0 ? QString() : Procurar(FPartes.at(FAtual).Objetos, nome);
}

void TnDMRelatorio::SetarValor(const QString &alias, const QVariant &valor) {
  QDate data;
  // Only QDate and QDateTime values give a date; a QDateTime keeps just its date part, and
  // anything else leaves the date invalid.
  if (valor.typeId() == QMetaType::QDate)
    data = valor.toDate();
  else if (valor.typeId() == QMetaType::QDateTime)
    data = valor.toDateTime().date();
  TnpqParamItem *item = npqPowerParam()->FindParam(alias);
  // A declared parameter takes the date itself. An undeclared alias, or any value that is not a
  // date, is stored as text, with a date written as two-digit day/month and a four-digit year.
  if (item && data.isValid()) {
    item->SetAsDate(data);
    return;
  }
  npqPowerParam()->SetValues(alias, data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy")) : valor.toString());
}

QString TnDMRelatorio::Handle() {
  if (FHandle.isEmpty())
    FHandle = nRegistrarHandle(this);
  return FHandle;
}

TnDMRelatorio *TnDMRelatorio::DoHandle(const QString &texto) { return nResolverHandle<TnDMRelatorio>(texto); }

void TnDMRelatorio::CSLShowProgress(int atual, int total) {
  // Created on the first progress call only, so a report that runs no process never shows a frame.
  if (!FProgresso) {
    FProgresso = TnFraProgresso::CriarProgresso(this);
    FProgresso->MostrarSimples(Form());
  }
  FProgresso->ConfigurarProgressoTotal(atual, total);
  emit ProgressoAlterado(atual, total);
}

TnPtrDM<TnDMPowerParam> TnDMRelatorio::CriarProcesso(const QString &classe) {
  TnPtrDM<TnDMPowerParam> p = nComoDM<TnDMPowerParam>(CriarDM(classe));
  if (!p)
    throw EnErro(QStringLiteral("Relatório %1: \"%2\" não é um processo registrado.").arg(Titulo(), classe));
  // Configured with no form before "pReport" is set, so the handle is in place before the caller
  // runs the process.
  p->Configurar(nullptr);
  p->npqPowerParam()->SetValues(QStringLiteral("pReport"), Handle());
  return p;
}
