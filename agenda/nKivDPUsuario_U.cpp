/*
 * Builds the "Seleção Usuário" parameter dialog, with a combo for which appointments to list and a
 * required destination user taken from the users dictionary entry. Running it writes both trimmed
 * values into the agenda globals, reconfigures the data modules keyed by "CodigoUsuario", and
 * closes the dialog with result 1 when it is shown modally. DepoisConfigurar gives the dialog a
 * fixed starting size and centres it on the primary screen. A registration object created at load
 * time makes the class available by name to CriarDM.
 */
#include "nKivDPUsuario_U.h"
#include "nKivAgendaComum_U.h"

#include "nDMClientDataSet_U.h"
#include "nFormModal_U.h"
#include "nRegistro_U.h"
#include "npqPowerParam_U.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {
const QString GCaptionDPUsuario = QStringLiteral("Seleção Usuário");
const QString P_LISTAR = QStringLiteral("pListar");
const QString P_USUARIO = QStringLiteral("pUsuarioDest");
} // namespace

TnKivDPUsuario::TnKivDPUsuario(QObject *owner) : TnDMPowerParam(owner) {
  TnpqPowerParam *p = npqPowerParam();
  p->SetCaption(GCaptionDPUsuario);
  // The combo's entries are caption=value pairs. The parameter is not required, so it may be left
  // empty.
  p->Add(P_LISTAR)
      .SetCaption(QStringLiteral("Listar Compromissos"))
      .SetTipoControle(ntcComboBox)
      .SetListaValores(QStringLiteral("Todos=1;Somente Enviados=2;"))
      .SetRequerido(false)
      .SetPosicao(0);
  // The users consultation comes with the dictionary's entry; its control is
  // the entry's (a code picked from the users).
  p->Add(P_USUARIO)
      .SetCaption(QStringLiteral("Usuário Destinatário"))
      .SetDicionario(QStringLiteral("CODIGOUSUARIO"))
      .SetRequerido(true)
      .SetPosicao(1);
}

QList<TnMenuEntrada> TnKivDPUsuario::EntradasMenu() {
  return {{.Modulo = npmnKiv,
           .OuPara = {npmnVug, npmnHix, npmnJov, npmnJup, npmnZuv},
           .Caption = QStringLiteral("Selecionar/Visualizar Agendamentos Outros Usuários"),
           .Categoria = QStringLiteral("02 Movimentos\\50 Permissão Agenda Compromissos"),
           .Indice = 110,
           .Imagem = 91,
           .CriarMenu = false}};
}

void TnKivDPUsuario::DepoisConfigurar(QWidget *form) {
  TnDMPowerParam::DepoisConfigurar(form);
  if (!form)
    return;
  // Esc closes the dialog without running it (nShowModal).
  form->resize(400, 150);
  // With no primary screen, the form keeps the size it was given but is not moved.
  if (const QScreen *tela = QGuiApplication::primaryScreen()) {
    // Moving the frame's centre keeps its size, so the top-left corner of the moved rectangle is
    // the new position.
    QRect r = form->frameGeometry();
    r.moveCenter(tela->availableGeometry().center());
    form->move(r.topLeft());
  }
}

void TnKivDPUsuario::Executar() {
  TnDMPowerParam::Executar();
  TnpqPowerParam *p = npqPowerParam();
  // Both globals are written before ReconfigurarDM, so the agenda registers it rereads already see
  // the new choice.
  nKivDefinirGlobalAgenda(gCodigoUsuarioDest, p->Param(P_USUARIO)->GetAsString().trimmed());
  nKivDefinirGlobalAgenda(gListarCompromisso, p->Param(P_LISTAR)->GetAsString().trimmed());
  ReconfigurarDM(QStringLiteral("CodigoUsuario"), false);
  // Only a form that is running modally gets result 1; a form shown any other way stays open.
  if (QWidget *form = Form(); form && nEmModal(form))
    nDefinirModalResult(form, 1);
}

namespace {
// Registers the class under the name that the agenda form passes to CriarDM.
TnRegistroUnidade GRegistroKivDPUsuario{nClasse<TnKivDPUsuario>(QStringLiteral("TnKivDPUsuario"))};
} // namespace
