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

QStringList Lista(const QString &campos) {
  QStringList l;
  for (const QString &c : campos.split(QLatin1Char(';'), Qt::SkipEmptyParts))
    if (!c.trimmed().isEmpty())
      l << c.trimmed();
  return l;
}

bool TemLinhaAtual(const TnDataSet *ds) { return ds && ds->Active() && !ds->IsEmpty() && ds->RecNo() >= 0; }

// The process runs again as its run action runs it.
void ExecutarDeNovo(TnDMPower *processo) {
  if (auto *p = qobject_cast<TnDMPowerParam *>(processo))
    if (auto *form = qobject_cast<TnFrmPowerParam *>(p->Form())) {
      form->Executar();
      return;
    }
  try {
    processo->ExecutarProcesso();
  } catch (const std::exception &e) {
    nMostrarExcecao(e);
  }
}

} // namespace

// ---------------------------------------------------------------- TnActAbrirCadastro

TnActAbrirCadastro::TnActAbrirCadastro(QObject *owner) : TnAction(owner) {
  SetControlaDireito(false);
  SetOnExecute([this](TnAction *) { Executar(); });
  Atualizar();
}

TnActAbrirCadastro::~TnActAbrirCadastro() = default;

void TnActAbrirCadastro::SetNomeClasse(const QString &classe) {
  FNomeClasse = classe;
  Atualizar();
}

void TnActAbrirCadastro::SetDataSet(TnDataSet *dataSet) {
  FDataSet = dataSet;
  Atualizar();
}

void TnActAbrirCadastro::SetProcesso(TnDMPower *processo) { FProcesso = processo; }

TnDMPower *TnActAbrirCadastro::Processo() const {
  if (auto *p = qobject_cast<TnDMPower *>(FProcesso.data()))
    return p;
  for (QObject *o = parent(); o; o = o->parent())
    if (auto *p = qobject_cast<TnDMPower *>(o))
      return p;
  return nullptr;
}

bool TnActAbrirCadastro::PodeExecutar() const {
  return !FNomeClasse.isEmpty() && nFindClass(FNomeClasse) && TemLinhaAtual(FDataSet);
}

void TnActAbrirCadastro::Atualizar() { setEnabled(PodeExecutar()); }

QWidget *TnActAbrirCadastro::Executar() {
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
  nVerificarAbrirClasse(FNomeClasse);

  const QStringList mestre = Lista(FCamposMestre);
  const QStringList detalhe = FCamposDetalhe.trimmed().isEmpty() ? mestre : Lista(FCamposDetalhe);
  if (mestre.size() != detalhe.size())
    throw EnErro(QStringLiteral("Os campos do mestre e do detalhe de \"%1\" não correspondem.").arg(Caption()));
  QVariantList valores;
  for (const QString &c : mestre)
    valores << FDataSet->FieldByName(c)->Value();

  QWidget *form = nullptr;
  if (FIgnorarSelecao) {
    TnPtrDM<TnDMClientDataSet> cds = nComoDM<TnDMClientDataSet>(CriarDM(FNomeClasse));
    if (!cds)
      throw EnErro(QStringLiteral("A classe %1 não é um cadastro.").arg(FNomeClasse));
    if (cds->NomeClasse().isEmpty())
      cds->DefinirCriacao(FNomeClasse, nullptr, QString());
    if (!mestre.isEmpty())
      cds->FetchRegistros(detalhe, valores);
    form = nCriarFormDM(cds.get(), nullptr);
    nVincularFormDM(form, std::move(cds));
  } else {
    if (!nAbrirClasse())
      throw EnErro(QStringLiteral("Não há como abrir \"%1\".").arg(FNomeClasse));
    form = nAbrirClasse()(FNomeClasse, nullptr);
  }
  if (!form)
    return nullptr;
  // Until it is handed over, the form is freed on an error.
  auto liberar = qScopeGuard([form] { nLiberarForm(form); });

  if (auto *cds = qobject_cast<TnDMClientDataSet *>(nDMDoForm(form)); cds && !mestre.isEmpty()) {
    TnClientDataSet *ds = cds->nClientDataSet();
    QVariantList chave;
    for (int i = 0; i < detalhe.size(); ++i)
      chave << ds->FieldByName(detalhe[i])->Converter(valores[i]);
    if (!ds->Locate(detalhe.join(QLatin1Char(';')), chave))
      ds->First();
  }

  if (FExecutarAoFechar)
    if (TnDMPower *processo = Processo())
      connect(form, &QObject::destroyed, processo, [processo] { ExecutarDeNovo(processo); },
              Qt::QueuedConnection);

  liberar.dismiss();
  if (TnFrmMenuKorvane *menu = nFrmMenuPrincipal())
    menu->MostrarForm(form);
  return form;
}

// ---------------------------------------------------------------- TnActAbrirProcesso

TnActAbrirProcesso::TnActAbrirProcesso(QObject *owner) : TnAction(owner) {
  SetControlaDireito(false);
  SetOnExecute([this](TnAction *) { Executar(); });
  Atualizar();
}

TnActAbrirProcesso::~TnActAbrirProcesso() = default;

void TnActAbrirProcesso::SetNomeClasse(const QString &classe) {
  FNomeClasse = classe;
  Atualizar();
}

bool TnActAbrirProcesso::PodeExecutar() const { return !FNomeClasse.isEmpty() && nFindClass(FNomeClasse); }

void TnActAbrirProcesso::Atualizar() { setEnabled(PodeExecutar()); }

QWidget *TnActAbrirProcesso::Executar() {
  Atualizar();
  if (!PodeExecutar())
    return nullptr;
  try {
    nVerificarAbrirClasse(FNomeClasse);
    TnFrmMenuKorvane *menu = nFrmMenuPrincipal();
    if (menu)
      if (QWidget *aberto = menu->FormDaClasse(FNomeClasse)) {
        menu->MostrarForm(aberto, FNomeClasse);
        return aberto;
      }
    if (!nAbrirClasse())
      throw EnErro(QStringLiteral("Não há como abrir \"%1\".").arg(FNomeClasse));
    TnAction *acaoMenu = menu ? menu->FindAction(QStringLiteral("act") + FNomeClasse) : nullptr;
    QWidget *form = nAbrirClasse()(FNomeClasse, acaoMenu);
    if (!form)
      return nullptr;
    if (form->windowTitle().isEmpty())
      form->setWindowTitle((acaoMenu ? acaoMenu->Caption() : Caption()).remove(QLatin1Char('&')));
    if (menu)
      menu->MostrarForm(form, FNomeClasse);
    return form;
  } catch (const std::exception &e) {
    nMostrarExcecao(e);
    return nullptr;
  }
}
