/*
 * Implements two actions that open a class's form by name: one opens a register positioned on the
 * current row of a process's dataset, the other opens a process as its menu entry would. Each
 * Executar first calls Atualizar and checks PodeExecutar again, so an enabled state that has gone
 * stale opens nothing. Errors are caught and shown through nMostrarExcecao and turn into a nullptr
 * result. For a register, the master values are read first, then the form is created and
 * positioned. Next the rerun of the owning process is hooked to the form's destruction, and last
 * the form is handed to the main menu.
 */
#include "nActRegistro_U.h"
#include "nDMClientDataSet_U.h"
#include "nDMDireitoUsuario_U.h"
#include "nDMPowerParam_U.h"
#include "nDialogos_U.h"
#include "nExcecoes_U.h"
#include "nVinculoFormDM_U.h"
#include "nFrmConsulta_U.h"
#include "nFrmMenuKorvane_U.h"
#include "nFrmPowerParam_U.h"
#include "nCriarDM_U.h"
#include "nRegistro_U.h"

#include <QScopeGuard>

namespace {

// Splits a ";"-joined field list, trimming each name and dropping blank entries: "A; ;B;" gives
// ["A", "B"].
QStringList Lista(const QString &campos) {
  QStringList l;
  for (const QString &c : campos.split(QLatin1Char(';'), Qt::SkipEmptyParts))
    if (!c.trimmed().isEmpty())
      l << c.trimmed();
  return l;
}

// A null dataset, an inactive or empty one, or a negative RecNo all count as having no current
// row.
bool TemLinhaAtual(const TnDataSet *ds) { return ds && ds->Active() && !ds->IsEmpty() && ds->RecNo() >= 0; }

} // namespace

void nExecutarDeNovo(TnDMPower *processo) {
  if (auto *p = qobject_cast<TnDMPowerParam *>(processo))
    if (auto *form = qobject_cast<TnFrmPowerParam *>(p->Form())) {
      form->Executar();
      return;
    }
  // Without a parameter form the process runs directly; its error is caught here so that nothing
  // escapes the queued call made from the event loop.
  try {
    processo->ExecutarProcesso();
  } catch (const std::exception &e) {
    nMostrarExcecao(e);
  }
}

// ---------------------------------------------------------------- TnActAbrirClasse

TnActAbrirClasse::TnActAbrirClasse(QObject *owner) : TnAction(owner) {
  SetControlaDireito(false);
  SetOnExecute([this](TnAction *) { Executar(); });
  // Starts disabled; SetNomeClasse calls Atualizar, which enables the action once the class is
  // found.
  setEnabled(false);
}

TnActAbrirClasse::~TnActAbrirClasse() = default;

void TnActAbrirClasse::SetNomeClasse(const QString &classe) {
  FNomeClasse = classe;
  Atualizar();
}

// An empty name is refused before nFindClass is asked.
bool TnActAbrirClasse::PodeExecutar() const { return !FNomeClasse.isEmpty() && nFindClass(FNomeClasse); }

void TnActAbrirClasse::Atualizar() { setEnabled(PodeExecutar()); }

// ---------------------------------------------------------------- TnActAbrirCadastro

TnActAbrirCadastro::TnActAbrirCadastro(QObject *owner) : TnActAbrirClasse(owner) {}

TnActAbrirCadastro::~TnActAbrirCadastro() = default;

void TnActAbrirCadastro::SetDataSet(TnDataSet *dataSet) {
  FDataSet = dataSet;
  Atualizar();
}

void TnActAbrirCadastro::SetProcesso(TnDMPower *processo) { FProcesso = processo; }

// An explicitly set process wins while it still exists, because QPointer clears itself when the
// object is destroyed. Otherwise the owner chain is walked upward to the nearest TnDMPower.
TnDMPower *TnActAbrirCadastro::Processo() const {
  if (auto *p = qobject_cast<TnDMPower *>(FProcesso.data()))
    return p;
  for (QObject *o = parent(); o; o = o->parent())
    if (auto *p = qobject_cast<TnDMPower *>(o))
      return p;
  return nullptr;
}

bool TnActAbrirCadastro::PodeExecutar() const {
  return TnActAbrirClasse::PodeExecutar() && TemLinhaAtual(FDataSet);
}

QWidget *TnActAbrirCadastro::Executar() {
  // Refreshes Enabled before checking, so a dataset emptied or a class unregistered since the last
  // update opens nothing.
  Atualizar();
  if (!PodeExecutar())
    return nullptr;
  try {
    return Abrir();
  } catch (const std::exception &e) {
    nMostrarExcecao(e);
    return nullptr;
  }
}

QWidget *TnActAbrirCadastro::Abrir() {
  nVerificarAbrirClasse(NomeClasse());

  const QStringList mestre = Lista(FCamposMestre);
  // An empty detail list reuses the master names. Lists of different lengths are refused: "A;B"
  // against "C" throws before anything opens.
  const QStringList detalhe = FCamposDetalhe.trimmed().isEmpty() ? mestre : Lista(FCamposDetalhe);
  if (mestre.size() != detalhe.size())
    throw EnErro(QStringLiteral("Os campos do mestre e do detalhe de \"%1\" não correspondem.").arg(Caption()));
  // The master values are captured once, before any form exists; they feed both FetchRegistros and
  // the later Locate.
  QVariantList valores;
  for (const QString &c : mestre)
    valores << FDataSet->FieldByName(c)->Value();

  QWidget *form = nullptr;
  if (FIgnorarSelecao) {
    TnPtrDM<TnDMClientDataSet> cds = nComoDM<TnDMClientDataSet>(CriarDM(NomeClasse()));
    if (!cds)
      throw EnErro(QStringLiteral("A classe %1 não é um cadastro.").arg(NomeClasse()));
    // Only a data module with no class name yet has its creation defined with this class.
    if (cds->NomeClasse().isEmpty())
      cds->DefinirCriacao(NomeClasse(), nullptr, QString());
    // With no master fields the register keeps every row it loads.
    if (!mestre.isEmpty())
      cds->FetchRegistros(detalhe, valores);
    form = nCriarFormDM(cds.get(), nullptr);
    // The data module is moved into the form's binding, so cds is not used after this line.
    nVincularFormDM(form, std::move(cds));
  } else {
    if (!nAbrirClasse())
      throw EnErro(QStringLiteral("Não há como abrir \"%1\".").arg(NomeClasse()));
    // As from the menu: with the menu's action of the class when there is one.
    TnFrmMenuKorvane *menu = nFrmMenuPrincipal();
    form = nAbrirClasse()(NomeClasse(), menu ? menu->FindAction(QStringLiteral("act") + NomeClasse()) : nullptr);
  }
  if (!form)
    return nullptr;
  // Until it is handed over, the form is freed on an error.
  auto liberar = qScopeGuard([form] { nLiberarForm(form); });

  // Positioning needs a TnDMClientDataSet behind the form and at least one master field. Each
  // master value is converted by the matching detail field before Locate, so the types agree. A
  // miss falls back to the first row.
  if (auto *cds = qobject_cast<TnDMClientDataSet *>(nDMDoForm(form)); cds && !mestre.isEmpty()) {
    TnClientDataSet *ds = cds->nClientDataSet();
    QVariantList chave;
    for (int i = 0; i < detalhe.size(); ++i)
      chave << ds->FieldByName(detalhe[i])->Converter(valores[i]);
    if (!ds->Locate(detalhe.join(QLatin1Char(';')), chave))
      ds->First();
  }

  // The connection's context is the process, so if the process is destroyed before the form, the
  // rerun is dropped.
  if (FExecutarAoFechar)
    if (TnDMPower *processo = Processo())
      connect(form, &QObject::destroyed, processo, [processo] { nExecutarDeNovo(processo); },
              Qt::QueuedConnection);

  liberar.dismiss();
  if (TnFrmMenuKorvane *menu = nFrmMenuPrincipal())
    menu->MostrarForm(form);
  return form;
}

// ---------------------------------------------------------------- TnActAbrirProcesso

TnActAbrirProcesso::TnActAbrirProcesso(QObject *owner) : TnActAbrirClasse(owner) {}

TnActAbrirProcesso::~TnActAbrirProcesso() = default;

QWidget *TnActAbrirProcesso::Executar() {
  Atualizar();
  if (!PodeExecutar())
    return nullptr;
  try {
    nVerificarAbrirClasse(NomeClasse());
    TnFrmMenuKorvane *menu = nFrmMenuPrincipal();
    // An open form of the class is brought forward and returned instead of opening a second one.
    if (menu)
      if (QWidget *aberto = menu->FormDaClasse(NomeClasse())) {
        menu->MostrarForm(aberto, NomeClasse());
        return aberto;
      }
    if (!nAbrirClasse())
      throw EnErro(QStringLiteral("Não há como abrir \"%1\".").arg(NomeClasse()));
    TnAction *acaoMenu = menu ? menu->FindAction(QStringLiteral("act") + NomeClasse()) : nullptr;
    QWidget *form = nAbrirClasse()(NomeClasse(), acaoMenu);
    if (!form)
      return nullptr;
    // An untitled form takes the menu action's caption, or else this action's, with "&" markers
    // removed: "&Vendas" becomes "Vendas".
    if (form->windowTitle().isEmpty())
      form->setWindowTitle((acaoMenu ? acaoMenu->Caption() : Caption()).remove(QLatin1Char('&')));
    if (menu)
      menu->MostrarForm(form, NomeClasse());
    return form;
  } catch (const std::exception &e) {
    nMostrarExcecao(e);
    return nullptr;
  }
}
