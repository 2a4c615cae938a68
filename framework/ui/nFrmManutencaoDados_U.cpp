/*
 * Edits a register's rows through a maintenance session shown in an editable grid bound to the
 * data module's data set. Gravar asks the session to write. If it throws, the message is shown,
 * the grid is refreshed and the dialog stays open; if not, the dialog accepts. Every way of
 * rejecting (the Cancelar button, Esc, closing the window) goes through reject, which cancels the
 * session before closing. nManutencaoDados runs the dialog on the stack.
 */
#include "nFrmManutencaoDados_U.h"
#include "nClientDataSet_U.h"
#include "nDBGrid_U.h"
#include "nDMClientDataSet_U.h"
#include "nDialogos_U.h"
#include "nExcecoes_U.h"
#include "nManutencaoDados_U.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TnFrmManutencaoDados::TnFrmManutencaoDados(TnDMClientDataSet *dm, QWidget *parent)
    : QDialog(parent), FSessao(std::make_unique<TnSessaoManutencao>(dm)) {
  setObjectName(QStringLiteral("nFrmManutencaoDados"));
  const QString caption = dm->nClientDataSet()->Caption();
  setWindowTitle(caption.isEmpty() ? QStringLiteral("Manutenção de dados")
                                   : QStringLiteral("Manutenção de dados - ") + caption);
  setModal(true);
  auto *lay = new QVBoxLayout(this);
  FGrid = new TnDBGrid;
  FGrid->setObjectName(QStringLiteral("nDBGrid"));
  FGrid->SetDataSet(dm->nClientDataSet());
  FGrid->SetReadOnly(false);
  lay->addWidget(FGrid, 1);
  auto *botoes = new QHBoxLayout;
  botoes->addStretch(1);
  FGravar = new QPushButton(QStringLiteral("Gravar"));
  FGravar->setObjectName(QStringLiteral("btnGravar"));
  FCancelar = new QPushButton(QStringLiteral("Cancelar"));
  FCancelar->setObjectName(QStringLiteral("btnCancelar"));
  botoes->addWidget(FGravar);
  botoes->addWidget(FCancelar);
  lay->addLayout(botoes);
  connect(FGravar, &QPushButton::clicked, this, [this] { Gravar(); });
  connect(FCancelar, &QPushButton::clicked, this, [this] { Cancelar(); });
  resize(760, 480);
}

TnFrmManutencaoDados::~TnFrmManutencaoDados() = default;

bool TnFrmManutencaoDados::Gravar() {
  try {
    FSessao->Gravar();
  } catch (const EnErro &e) {
    nShowMessage(e.Mensagem());
    // After a failed write, the grid is redrawn so it shows the data set as the attempt left it.
    FGrid->Atualizar();
    return false;
  } catch (const std::exception &e) {
    nShowMessage(QString::fromUtf8(e.what()));
    FGrid->Atualizar();
    return false;
  }
  accept();
  return true;
}

void TnFrmManutencaoDados::Cancelar() { reject(); }

void TnFrmManutencaoDados::reject() {
  // The session is cancelled and the grid refreshed before the base reject closes the dialog.
  FSessao->Cancelar();
  FGrid->Atualizar();
  QDialog::reject();
}

bool nManutencaoDados(TnDMClientDataSet *dm, QWidget *parent) {
  TnFrmManutencaoDados dlg(dm, parent);
  return dlg.exec() == QDialog::Accepted;
}
