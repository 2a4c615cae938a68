#pragma once
// "Atividades por Departamento e Rotinas": the overview of the time-count
// setup in three pages, the office departments, the activities with their
// department and the routines (program objects) with their activity. From it
// the user edits or deletes a department or an activity, edits a routine's
// activity, opens the upkeep of the routine links and reloads the default
// setup.
//
// A run reads the three pages again. A page whose query brings no rows keeps
// what it showed (the departments and activities pages); the routines page
// is always emptied and read again, so it never shows a routine, activity or
// department the database no longer has.
#include "nClientDataSet_U.h"
#include "nDMPowerParam_U.h"
#include "nRegistro_U.h"
#include <QStringList>

class TnAction;
class TnActAbrirCadastro;
class TnActDataSet;
class TnFraProgresso;
class TnWidgetContainerLayout;

class TnKivDPAtividadeDptoRotina : public TnDMPowerParam {
  Q_OBJECT
public:
  explicit TnKivDPAtividadeDptoRotina(QObject *owner = nullptr);
  ~TnKivDPAtividadeDptoRotina() override;

  static QList<TnMenuEntrada> EntradasMenu();
  static TnTipoObjeto PegarTipoObjeto() { return ntoProcesso; }
  static TnEscritaProcesso EscritaProcesso() { return TnEscritaProcesso::Nenhuma; }

  void DataModuleCreate() override;
  void DataModuleDestroy() override;
  void DepoisConfigurar(QWidget *form) override;
  void Executar() override;

  // The title of a module by the code ATIVIDADEOBJETO stores (its ordinal):
  // the family's 14 modules, the first one for any code outside 0..13.
  QString NomeModulo(int codigo);
  // The family's module titles in ordinal order (FModulos).
  void CarregarModulos();
  const QStringList &Modulos() const { return FModulos; }

  // The loaders of the three pages (each run calls them in this order).
  virtual void CarregarDepartamentos();
  virtual void CarregarAtividades();
  virtual void CarregarRotinas();

  // Handlers of the actions.
  void nActExcluirDepartamentoExecute();
  void nActExcluirAtividadeExecute();
  void nActManutencaoDadosExecute();
  void nActAlterarParaPadraoExecute();

  // The progress frame of the run under way; null outside a run.
  TnFraProgresso *Progresso() const { return FProgresso; }

  TnClientDataSet cdsDepartamentos;
  TnClientDataSet cdsAtividades;
  // The routines.
  TnClientDataSet nClientDataSet;

  TnWidgetContainerLayout *nWidgetContainerLayout1 = nullptr;
  TnActAbrirCadastro *nActAbrirCadastroDpto = nullptr;
  TnActDataSet *nActExcluirDepartamento = nullptr;
  TnActAbrirCadastro *nActAbrirCadastroAtividade = nullptr;
  TnActDataSet *nActExcluirAtividade = nullptr;
  TnActAbrirCadastro *nActAbrirCadastroAtividadeObjeto = nullptr;
  TnActDataSet *nActManutencaoDadosCloud = nullptr;
  TnAction *nActManutencaoDados = nullptr;
  TnActDataSet *nActAlterarParaPadrao = nullptr;

private:
  // Deletes the current row of `origem` from the register `classe` (by the
  // code in `campo`), then reads the routines again.
  void ExcluirNoCadastro(const QString &classe, const QString &campo, TnClientDataSet *origem);
  // Fills `destino` from the query when it brings rows; keeps it otherwise.
  void Carregar(TnClientDataSet &destino, const QString &texto, const QString &sql);
  void TextoProgresso(const QString &texto, int total);
  void PassoProgresso();
  // The grids of the form read their datasets again (no form: nothing).
  void AtualizarGrids();

  TnFraProgresso *FProgresso = nullptr;
  QStringList FModulos;
};
