#pragma once
// Base of every process with parameters. The parameters live in
// npqPowerParam; a data module may hold further sets (CriarPowerParam), whose
// changes reach the same handlers.
#include "nDMPower_U.h"
#include <QList>
#include <QString>

class QWidget;
class TnFraListaMensagem;
class TnpqPowerParam;
class TnpqParamItem;

class TnDMPowerParam : public TnDMPower {
  Q_OBJECT
public:
  explicit TnDMPowerParam(QObject *owner = nullptr);
  ~TnDMPowerParam() override;

  // Overridable operations, in the framework's order. Overrides call the
  // inherited operation first.
  virtual QString GetFormClass() const;
  void ValidarDado() override;
  void Executar() override;
  // Before and after the process form builds its controls. `form` is null
  // when the process runs without a form (a job, a test): code that touches
  // the form tests PodeConfigurarVisual first.
  virtual void AntesConfigurar(QWidget *form);
  virtual void DepoisConfigurar(QWidget *form);
  // Applies the dictionary entries, compiles and evaluates the parameters'
  // expressions (TnpqPowerParam::AtivarExpressoes), then runs AntesConfigurar
  // and DepoisConfigurar (what the form does around building its controls; a
  // job calls it with no form).
  void Configurar(QWidget *form = nullptr);
  // The data dictionary's part of Configurar: the parameters' control kinds,
  // value lists and captions, reading nothing from the database (what a
  // listing of the parameters needs).
  void AplicarDicionarios();
  bool PodeConfigurarVisual() const { return FForm != nullptr; }
  QWidget *Form() const { return FForm; }

  TnpqPowerParam *npqPowerParam() const { return FnpqPowerParam; }
  TnpqPowerParam *CriarPowerParam();
  QList<TnpqPowerParam *> PowerParams() const { return FSets; }

  // Whether the cloud edition lays the process's grids out in several
  // columns (false unless set); the desktop form does not read it.
  bool CloudMultiColuna() const { return FCloudMultiColuna; }
  void SetCloudMultiColuna(bool valor) { FCloudMultiColuna = valor; }

  // The value of a parameter as text (declared or not).
  QString Param(const QString &alias) const;

  // The standard message list of a process: owned by the data module, one
  // column "Mensagem" and a splitter below it (the form places it).
  TnFraListaMensagem *CriarListaMensagem(bool splitter = true);

protected:
  void ChecarParametros() override;
  // The parameters' caption; the form the process shows on.
  QString TituloExecucao() const override;
  QWidget *FormExecucao() const override { return FForm; }
  // A parameter's value changed; the user left a parameter's control with
  // `tecla` (a Qt key code).
  virtual void npqPowerParamParamChange(TnpqParamItem *item);
  virtual void npqPowerParamParamExit(TnpqParamItem *item, int tecla);

private:
  void Ligar(TnpqPowerParam *set);
  TnpqPowerParam *FnpqPowerParam;
  QList<TnpqPowerParam *> FSets;
  QWidget *FForm = nullptr;
  bool FCloudMultiColuna = false;
};
