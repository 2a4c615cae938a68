// Forms by class name: the registry's hooks CriarForm, ShowForm and
// CriarDetalhe build the generic register and consultation forms, and the
// runner's class-opening hook (nAbrirClasse) opens a register or
// consultation named by a menu action, asking its selection period first
// when the class names one. Classes that are not registers or consultations
// go on to the hook installed before.
#include "nAction_U.h"
#include "nDMClientDataSet_U.h"
#include "nExcecoes_U.h"
#include "nField_U.h"
#include "nClientDataSet_U.h"
#include "nExecutarProjeto_U.h"
#include "nFrmConsulta_U.h"
#include "nFrmMenuKorvane_U.h"
#include "nFrmSelecao_U.h"
#include "nFrmVisDataSet_U.h"
#include "nTnControle_U.h" // before nFraControle_U.h, which needs the complete class
#include "nFraControle_U.h"
#include "nRegistro_U.h"
#include "nCriarDM_U.h"

#include <QLayout>

namespace {

TnAbrirClasse &Anterior() {
  static TnAbrirClasse anterior;
  return anterior;
}

bool EhCadastroOuConsulta(const TnClasseRegistrada *c) {
  if (!c || !c->Criar)
    return false;
  const TnTipoObjeto tipo = c->PegarTipoObjeto ? c->PegarTipoObjeto() : ntoDesconhecido;
  return tipo != ntoProcesso && tipo != ntoRelatorio && tipo != ntoPlanilha;
}

// The data module and its form, bound; nullptr when the class is not a
// register or consultation (the data module is freed then).
QWidget *CriarFormClasse(const QString &nomeClasse, TnAction *acao, const QString &texto, QWidget *pai) {
  TnPtrDM<> dm = CriarDM(nomeClasse, acao, texto);
  if (!dm)
    throw EnErro(QStringLiteral("A classe %1 não está registrada.").arg(nomeClasse));
  auto *cds = qobject_cast<TnDMClientDataSet *>(dm.get());
  if (dm->NomeClasse().isEmpty())
    dm->DefinirCriacao(nomeClasse, acao, texto);
  QWidget *form = cds ? nCriarFormDM(cds, pai) : dm->CriarForm(pai);
  if (!form)
    return nullptr;
  nVincularFormDM(form, std::move(dm));
  if (form->windowTitle().isEmpty() && acao)
    form->setWindowTitle(acao->Caption().remove(QLatin1Char('&')));
  return form;
}

// The selection-period parameters of a class: the action's, else the
// class's own.
QString SelecaoDe(const TnClasseRegistrada *c, TnAction *acao) {
  if (acao && !acao->VerificaSelecao().trimmed().isEmpty())
    return acao->VerificaSelecao();
  return c && c->PegarVerificaSelecao ? c->PegarVerificaSelecao() : QString();
}

QWidget *AbrirClasse(const QString &nomeClasse, TnAction *acao) {
  const TnClasseRegistrada *c = nFindClass(nomeClasse);
  TnPtrDM<TnDMClientDataSet> cds =
      EhCadastroOuConsulta(c) ? nComoDM<TnDMClientDataSet>(CriarDM(nomeClasse, acao, QString())) : nullptr;
  if (!cds) {
    return Anterior() ? Anterior()(nomeClasse, acao) : nAbrirClassePadrao(nomeClasse, acao);
  }
  if (cds->NomeClasse().isEmpty())
    cds->DefinirCriacao(nomeClasse, acao, QString());
  // The selection period comes before the rows are read.
  const QString selecao = SelecaoDe(c, acao);
  if (!selecao.trimmed().isEmpty()) {
    // The dialog names the register and the date it filters.
    const QString cadastro = acao && !acao->Caption().isEmpty() ? QString(acao->Caption()).remove(QLatin1Char('&'))
                                                               : cds->nClientDataSet()->Caption();
    QString data;
    const QString parametro = selecao.section(QLatin1Char(';'), 0, 0).trimmed();
    if (const TnField *campo = cds->nClientDataSet()->FindField(parametro.section(QLatin1Char('_'), 0, 0)))
      data = campo->DisplayLabel();
    if (!nPerguntarSelecao(nFrmMenuPrincipal(), selecao, cadastro, data))
      return nullptr;
  }
  QWidget *form = nCriarFormDM(cds.get(), nullptr);
  nVincularFormDM(form, std::move(cds));
  if (form->windowTitle().isEmpty() && acao)
    form->setWindowTitle(acao->Caption().remove(QLatin1Char('&')));
  return form;
}

QWidget *GanchoCriarForm(const QString &classe, TnAction *acao, const QString &texto) {
  return CriarFormClasse(classe, acao, texto, nullptr);
}

QWidget *GanchoShowForm(const QString &classe, TnAction *acao, int estilo, const QString &texto) {
  QWidget *form = CriarFormClasse(classe, acao, texto, nullptr);
  if (!form)
    return nullptr;
  TnFrmMenuKorvane *menu = nFrmMenuPrincipal();
  if (menu && estilo == 0) {
    menu->MostrarForm(form, classe);
  } else {
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    form->show();
  }
  return form;
}

QWidget *GanchoCriarDetalhe(const QString &classe, const QString &camposMestre, QWidget *formMestre,
                            const QString &, QWidget *pai, bool) {
  auto *mestre = qobject_cast<TnFrmVisDataSet *>(nFrmVisualDe(formMestre));
  if (!mestre)
    throw EnErro(QStringLiteral("O detalhe %1 precisa do formulário do seu mestre.").arg(classe));
  QWidget *form = mestre->CriarDetalhe(classe, camposMestre);
  if (pai && form) {
    form->setParent(pai);
    if (pai->layout())
      pai->layout()->addWidget(form);
    form->show();
  }
  return form;
}

bool GanchoTeclaCampo(QWidget *form, const QString &campo, TnKeyUpEvent &anterior, TnKeyUpEvent novo) {
  auto *cad = qobject_cast<TnFrmVisDataSet *>(form);
  TnFraControleCampo *controle = cad ? cad->EdFindFieldControl(campo) : nullptr;
  if (!controle)
    return false;
  anterior = controle->OnKeyUp;
  controle->OnKeyUp = [cad, novo = std::move(novo)](QObject *sender, int &key, Qt::KeyboardModifiers shift) {
    cad->Executar([&] { novo(sender, key, shift); });
  };
  return true;
}

struct TnInstalar {
  TnInstalar() {
    TnGanchosForm &g = nGanchosForm();
    g.CriarForm = GanchoCriarForm;
    g.ShowForm = GanchoShowForm;
    g.CriarDetalhe = GanchoCriarDetalhe;
    g.TeclaCampo = GanchoTeclaCampo;
    Anterior() = nAbrirClasse();
    nAbrirClasse() = AbrirClasse;
  }
} GInstalar;

} // namespace
