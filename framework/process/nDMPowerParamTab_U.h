#pragma once
// Base of the processes that show their result as grids in tabs: each tab
// holds an in-memory dataset the process fills.
#include "nDMPowerParam_U.h"
#include <QList>
#include <QObject>
#include <QString>
#include <memory>

class TnDataSet;

class TnTabResultado : public QObject {
  Q_OBJECT
public:
  TnTabResultado(const QString &caption, QObject *owner);
  ~TnTabResultado() override;
  const QString &Caption() const { return FCaption; }
  void SetCaption(const QString &caption) { FCaption = caption; }
  TnDataSet *DataSet() const { return FDataSet.get(); }

private:
  QString FCaption;
  std::unique_ptr<TnDataSet> FDataSet;
};

class TnDMPowerParamTab : public TnDMPowerParam {
  Q_OBJECT
public:
  explicit TnDMPowerParamTab(QObject *owner = nullptr);
  ~TnDMPowerParamTab() override;

  // Whether the result was changed since it was built or saved (the form
  // enables its save action by it).
  virtual void SetTemAlteracao(bool valor);
  bool TemAlteracao() const { return FTemAlteracao; }

  // A new result tab with an empty dataset (the process adds its fields and
  // rows); owned by the data module.
  TnTabResultado *CriarTab(const QString &caption);
  const QList<TnTabResultado *> &Tabs() const { return FTabs; }
  void LimparTabs();
  // The declared results, then the tabs' datasets under their captions.
  QList<QPair<QString, TnDataSet *>> Resultados() const override;

signals:
  void TabCriada(TnTabResultado *tab);
  void TabsLimpas();
  void TemAlteracaoAlterada(bool valor);

private:
  QList<TnTabResultado *> FTabs;
  bool FTemAlteracao = false;
};
