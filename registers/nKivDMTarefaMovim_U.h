#pragma once
// The task movements register (table TAREFAMOVIM): one occurrence of an
// analytic task at a client establishment on a due date, whether it is
// done, the values of the task's extra fields (VALORMOVIM), a remark and who
// changed the row last and when. Loaded for the selection period of task
// dates the user picks before it opens.
//
// VALORMOVIM holds one value per extra field of the movement's task, in the
// order of the task's CAMPOTAREFA items, each value followed by "|"
// ("A||5|" for three fields); empty text means no values. A value cannot
// contain "|".
#include "nDMClientDataSet_U.h"
#include "nRegistro_U.h"
#include <QPointer>
#include <QStringList>
#include <memory>

class TnActionList;
class TnFraCtrlPowerParam;
class TnpqPowerParam;

// The value list of the extra fields: each value followed by "|"; no values
// give an empty text. A value containing "|" raises EnErro with
// nKivSValorMovimSeparador.
QString nKivMontarValorMovim(const QStringList &valores);
// The values of a value list, in order. With `quantidade` >= 0 the result
// has exactly that many values: missing ones are empty, extra ones dropped.
QStringList nKivSepararValorMovim(const QString &valorMovim, int quantidade = -1);

class TnKivDMTarefaMovim : public TnDMClientDataSet {
  Q_OBJECT
public:
  explicit TnKivDMTarefaMovim(QObject *owner = nullptr);
  ~TnKivDMTarefaMovim() override;

  static QList<TnMenuEntrada> EntradasMenu();
  static QString PegarVerificaSelecao();
  static TnTipoObjeto PegarTipoObjeto() { return ntoCadastro; }

  QString ChavePrimaria() override;
  void DataModuleCreate() override;
  void DepoisConfigurar(QWidget *form) override;
  void ConfigurarCampo(const TnRemetente &sender) override;
  void ConfigurarAutoValor(const TnRemetente &sender) override;
  void ValidarDado() override;

  // Supplies the extra-field definitions to the panel: the task's
  // CAMPOTAREFA while CODIGOTAREFA is set.
  void GetHistoricoTarefa(QObject *sender, QString &texto);
  // TAREFA.CAMPOTAREFA of the row's task as text; empty when the task has
  // none or CODIGOTAREFA is empty.
  QString PegarCampoTarefa();
  // Another task: its extra-field definitions replace those in use, unless
  // it has none (the previous ones stay).
  void nClientDataSetCODIGOTAREFAChange(TnField *campo);

  // The extra-field definitions in use (what the panel shows): object text
  // of a parameter set, and the set itself (never null).
  const QString &DefinicoesCampos() const { return FDefinicoes; }
  TnpqPowerParam *CamposTarefa() const { return FCampos.get(); }
  // The values of VALORMOVIM, one per extra field in use (the row's task's,
  // when it has definitions, else those in use before).
  QStringList ValoresCampos();
  // Writes the values into VALORMOVIM (the record must be in edit or
  // insert). A value with "|" is refused with EnField on VALORMOVIM and the
  // field is left as it was.
  void SetValoresCampos(const QStringList &valores);

  // The parameter panel of VALORMOVIM on the form (null without a form).
  TnFraCtrlPowerParam *CtrlHistorico() const;

  TnField *nClientDataSetCODIGOEMPRESA;
  TnField *nClientDataSetCODIGOESTAB;
  TnField *nClientDataSetCODIGOTAREFA;
  TnField *nClientDataSetDATATAREFA;
  TnField *nClientDataSetSITUACTAREFA;
  TnField *nClientDataSetVALORMOVIM;
  TnField *nClientDataSetOBSERVMOVIM;
  TnField *nClientDataSetCODIGOUSUARIORESP;
  TnField *nClientDataSetDATAMOVIM;
  TnField *nClientDataSetCODIGOUSUARIO;
  TnField *nClientDataSetORIGEMDADO;

protected:
  // The control frame of VALORMOVIM.
  QPointer<TnFraCtrlPowerParam> FCtrlHistorico;

private:
  void DefinirCampos(const QString &definicoes);
  void MostrarAlteracao();
  void VincularPainel(QWidget *form);

  std::unique_ptr<TnpqPowerParam> FCampos;
  QString FDefinicoes;
  QPointer<QWidget> FForm;
};

// Gives a TAREFAMOVIM column of the register or of the consultation its
// definition (label, control, value list, lookup, hint).
void nKivDefinirCampoTarefaMovim(TnField *campo);
