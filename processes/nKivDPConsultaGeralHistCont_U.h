#pragma once
// "Histórico Contatos": the contacts of one client company that have
// history entries, and the history of the contacts selected in that list as
// one plain text ("pDetalhe"), newest entry first, each entry's RTF body
// turned into plain text. Nothing is written.
//
// The selection of contacts belongs to the page: the rows selected, in the
// order they were added, and the last one added. The grid on the form shows
// it and changes it; without a form the selection is the current row, so a
// job reads the same text as a user who did not touch the list.
#include "nDMPowerParam_U.h"
#include "nDataSet_U.h"
#include "nRegistro_U.h"
#include <QList>
#include <QPointer>
#include <functional>
#include <memory>

class TnClientDataSet;
class TnDBGrid;
class TnDataSetProvider;
class TnFrmPowerParam;
class TnPageControl;
class TnPainelParam;
class TnpqPowerParam;

class TnKivDPConsultaGeralHistCont : public TnDMPowerParam {
  Q_OBJECT
public:
  explicit TnKivDPConsultaGeralHistCont(QObject *owner = nullptr);
  ~TnKivDPConsultaGeralHistCont() override;

  // One action, no menu item of its own: the general query creates the
  // class by name.
  static QList<TnMenuEntrada> EntradasMenu();
  static TnTipoObjeto PegarTipoObjeto() { return ntoProcesso; }
  static TnEscritaProcesso EscritaProcesso() { return TnEscritaProcesso::Nenhuma; }

  // Empties the list, the selection and the text; refuses a code that is not
  // a whole number (EnParam on "pCodigoEmpresa"); reads the company's
  // contacts, selects the current one and builds its text. A database error
  // reaches the caller with the page left empty.
  void Executar() override;
  // With a form: the company code on top and below it the tab "Históricos do
  // Contato" with the contact grid over the history text.
  void DepoisConfigurar(QWidget *form) override;

  // "pDetalhe" made again from the selected contacts, in selection order,
  // their entries merged newest first. The current row stays.
  void MontarDetalheHistorico();
  // A move in the contact list, by the keys held at that moment (read only
  // with a form): Shift toggles the row (not at the end of the data, with
  // something selected, and not when it is the last row added) and builds
  // the text; Ctrl alone does nothing; no key selects the row alone and
  // builds the text.
  void nClientDataSetContatoHistoricoAfterScroll(TnClientDataSet *ds);

  TnpqPowerParam *npqPowerParamContatoHistorico() const { return FContatoHistorico; }
  TnClientDataSet *nClientDataSetContatoHistorico() const { return FDataSet.get(); }
  QString Detalhe() const;

  // The selection: rows of the contact list by bookmark, in the order they
  // were added; the last one added (0: none yet).
  const QList<TnBookmark> &ContatosSelecionados() const { return FSelecao; }
  TnBookmark UltimoSelecionado() const { return FUltimo; }
  // The row alone (0: nothing selected).
  void SelecionarSomente(TnBookmark linha);
  // Added when it is not selected (it becomes the last one added), taken
  // out when it is.
  void AlternarSelecao(TnBookmark linha);
  // The rows selected now, as the grid gives them: those already selected
  // keep their place, the others follow in the order given.
  void DefinirSelecao(const QList<TnBookmark> &linhas);

  // The page's widgets (null without a form).
  TnPageControl *nPageControlConsulta() const;
  TnDBGrid *GridContato() const;
  TnPainelParam *PainelDetalhe() const;

private:
  void MontarPagina(TnFrmPowerParam *form);
  // The list, the selection and the text emptied.
  void Limpar();
  void SetarDetalhe(const QString &texto);
  // The grid shown again after the dataset changed, with the selection.
  void AtualizarGrid();
  // The selection shown in the grid; the grid's own changes (a Ctrl+click)
  // taken into the selection.
  void MostrarSelecao();
  void GridSelecaoAlterada();

  TnpqPowerParam *FContatoHistorico;
  std::unique_ptr<TnDataSetProvider> FProvider;
  std::unique_ptr<TnClientDataSet> FDataSet;
  QList<TnBookmark> FSelecao;
  TnBookmark FUltimo = 0;
  // The keyboard modifiers held now; set only when the page is on a form.
  std::function<Qt::KeyboardModifiers()> FTeclas;
  QPointer<TnPageControl> FPageControl;
  QPointer<TnDBGrid> FGrid;
  QPointer<TnPainelParam> FPainel;
  // While the page itself changes the grid's rows or selection.
  bool FMostrando = false;
};
