/*
 * Builds the parameter panel: a scroll area holding a TnPainelParam bound to the parameter set,
 * plus a hidden label shown in its place when there are no items. SetHistorio rebuilds the items
 * from definition text and carries the old values over by position. GetValor saves the panel,
 * checks each value for "|" and joins them; SetValor and Separar split such a list back over the
 * items. FCarregando stops ValorAlterado while code, not the user, sets values.
 */
#include "nFraCtrlPowerParam_U.h"
#include "nExcecoes_U.h"
#include "nField_U.h"
#include "nFrmDlgScrollBox_U.h"
#include "nTnControle_U.h"
#include "npqPowerParam_U.h"
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

TnFraCtrlPowerParam::TnFraCtrlPowerParam(QWidget *parent)
    : QWidget(parent), FParams(new TnpqPowerParam(this)) {
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  FScroll = new QScrollArea(this);
  FScroll->setWidgetResizable(true);
  FPainel = new TnPainelParam;
  // Typed values are checked here too, so a "|" is refused as it is entered, not only in GetValor.
  FPainel->SetValidar([](TnpqParamItem *item, const QString &texto) { ChecarSeparador(item, texto); });
  FScroll->setWidget(FPainel);
  layout->addWidget(FScroll);
  FVazio = new QLabel(this);
  FVazio->setObjectName(QStringLiteral("lblSemCampos"));
  FVazio->setWordWrap(true);
  FVazio->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  FVazio->hide();
  layout->addWidget(FVazio);
  FPainel->Montar(FParams);
  connect(FParams, &TnpqPowerParam::ParamChange, this, [this] {
    if (!FCarregando)
      emit ValorAlterado();
  });
}

TnFraCtrlPowerParam::~TnFraCtrlPowerParam() = default;

void TnFraCtrlPowerParam::ChecarSeparador(TnpqParamItem *item, const QString &texto) {
  if (!texto.contains(QLatin1Char('|')))
    return;
  const QString nome = item ? (item->Caption().isEmpty() ? item->Alias() : item->Caption()) : QString();
  throw EnParam(item, QStringLiteral("O valor de \"%1\" não pode conter o caractere \"|\": ele separa os "
                                     "valores dos campos e deslocaria os valores seguintes.")
                          .arg(nome));
}

void TnFraCtrlPowerParam::SetHistorio(const QString &definicoes) {
  // Rebuilds only when the text changed or there are no items yet.
  if (definicoes == FHistorio && FParams->Count() > 0)
    return;
  // What is typed now goes into the new items, by position.
  QStringList valores;
  for (TnpqParamItem *i : FParams->Itens())
    valores.append(i->GetAsString());
  FCarregando = true;
  try {
    if (definicoes.trimmed().isEmpty())
      FParams->DeleteParams();
    else
      FParams->CriarObjeto(definicoes);
  } catch (...) {
    // Clears the flag before rethrowing, so later user edits still emit ValorAlterado.
    FCarregando = false;
    throw;
  }
  FHistorio = definicoes;
  MostrarVazio();
  // Old values A, B, C with two new items give A and B; C is dropped, and a value an item refuses
  // leaves it as rebuilt.
  for (int n = 0; n < FParams->Count() && n < valores.size(); ++n) {
    try {
      FParams->Items(n)->SetAsString(valores[n]);
    } catch (const EnErro &) {
    }
  }
  FCarregando = false;
}

QString TnFraCtrlPowerParam::GetValor() {
  FPainel->Salvar();
  QString saida;
  for (TnpqParamItem *i : FParams->Itens()) {
    const QString v = i->GetAsString();
    ChecarSeparador(i, v);
    // Items A, empty and 5 give "A||5|".
    saida += v + QLatin1Char('|');
  }
  return saida;
}

void TnFraCtrlPowerParam::Separar(const QString &valores) {
  // The trailing "|" adds an empty last piece, which is never read; items past the pieces are
  // emptied.
  QStringList partes = valores.split(QLatin1Char('|'));
  FCarregando = true;
  for (int n = 0; n < FParams->Count(); ++n) {
    TnpqParamItem *i = FParams->Items(n);
    try {
      i->SetAsString(n < partes.size() ? partes[n] : QString());
    } catch (const EnErro &) {
      i->SetAsString(QString());
    }
  }
  FCarregando = false;
}

void TnFraCtrlPowerParam::SetValor(const QString &valores) {
  if (FOnGetHistorico) {
    QString definicoes;
    FOnGetHistorico(this, definicoes);
    if (!definicoes.isEmpty())
      SetHistorio(definicoes);
  }
  Separar(valores);
}

void TnFraCtrlPowerParam::LerCampo() {
  if (FCampo)
    SetValor(FCampo->IsNull() ? QString() : FCampo->AsString());
}

void TnFraCtrlPowerParam::GravarCampo() {
  if (!FCampo)
    return;
  const QString v = GetValor();
  // Writing only on a difference leaves the field untouched when nothing changed.
  if (FCampo->AsString() != v)
    FCampo->SetAsString(v);
}

void TnFraCtrlPowerParam::SetTextoVazio(const QString &texto) {
  FVazio->setText(texto);
  MostrarVazio();
}

void TnFraCtrlPowerParam::MostrarVazio() {
  // The label replaces the controls only when there are no items and a text was set.
  const bool vazio = FParams->Count() == 0 && !FVazio->text().isEmpty();
  FVazio->setVisible(vazio);
  FScroll->setVisible(!vazio);
}
