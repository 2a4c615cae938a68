#pragma once
// Consultation forms: a read-only grid of the consultation's rows.
//   TnFrmConsulta  the base: grid, refresh, navigation, search, reports,
//                  close; in picker mode a "Selecionar" action (and Enter or
//                  a double click) chooses the current row.
//   TnFrmConGrid   adds the index combo (the consultation's indexes) and a
//                  filter panel with one control per field of the chosen
//                  index; rows go through DoClientDataSetFilterRecord.
//
// Indexes: a consultation names them with nDefinirIndices ("Caption=FIELD"
// or "Caption=A;B"); without them, each visible field is an index.
#include "nFrmVisDataSet_U.h"
#include "nRegistro_U.h"
#include "nCriarDM_U.h"
#include <QStringList>
#include <QVariantList>

class QComboBox;
class TnFraControleLivre;

class TnFrmConsulta : public TnFrmVisDataSet {
  Q_OBJECT
public:
  explicit TnFrmConsulta(TnDMClientDataSet *dm, QWidget *parent = nullptr);

  // Picker mode: choosing a row ends the form with it (Escolhido()).
  bool ModoEscolha() const { return FModoEscolha; }
  void SetModoEscolha(bool valor);
  // Chooses the current row (picker mode).
  void Escolher();

signals:
  void Escolhido();

protected:
  void CriarActions() override;
  bool TemPainelRegistro() const override { return false; }

private:
  bool FModoEscolha = false;
};

class TnFrmConGrid : public TnFrmConsulta {
  Q_OBJECT
public:
  explicit TnFrmConGrid(TnDMClientDataSet *dm, QWidget *parent = nullptr);

  QComboBox *ComboIndice() const { return FComboIndice; }
  // Indexes as "Caption=FIELDS".
  QStringList Indices() const;
  // The fields of the chosen index.
  const QStringList &FieldAtivo() const { return FFieldAtivo; }
  // The filter controls of the index fields, in order.
  const QList<TnFraControle *> &ControlesFiltro() const { return FControlesFiltro; }

  // The index combo changed: orders the rows by the chosen index and
  // rebuilds the filter controls.
  virtual void nFraCtrlNDComboBoxIndicenComboBoxClick(QObject *sender);
  // Frees the filter panel's controls and builds one per field of the
  // chosen index (CriarControlsFraFields), FindOnChange as their handler.
  virtual void CriarCampos();
  // A filter control changed: filters the rows by every filter control.
  void FindOnChange(QObject *sender);

  // A default filter set by whoever shows the form: only the rows whose
  // field equals the value, under the form's own filter, while the form is
  // open; it is not kept. RetornarAoPadrao gives the form its own default
  // again (no such condition).
  void SetarFiltroPadrao(const QString &campo, const QVariant &valor);
  void RetornarAoPadrao();
  bool TemFiltroPadrao() const { return !FCampoPadrao.isEmpty(); }

  void DoClientDataSetFilterRecord(TnDataSet *dataSet, bool &accept) override;

protected:
  void CriarCorpo() override;
  QStringList FFieldAtivo;

private:
  QString FCampoPadrao;
  QVariant FValorPadrao;
  QComboBox *FComboIndice = nullptr;
  QWidget *FPainelCampos = nullptr;
  QList<TnFraControle *> FControlesFiltro;
};

// The indexes of a consultation ("Caption=FIELD;FIELD").
void nDefinirIndices(TnDMClientDataSet *dm, const QStringList &indices);
QStringList nIndicesDe(TnDMClientDataSet *dm);

// The generic form of a register or consultation data module, built and
// ready to show: the class's own form (CriarForm) for ntfCadPersonalizado and
// ntfConPersonalizado, a TnFrmConGrid for consultations, a TnFrmVisDataSet
// for registers.
QWidget *nCriarFormDM(TnDMClientDataSet *dm, QWidget *parent = nullptr);

// Creates a consultation named by a lookup: the name as registered, or with
// the leading "T" the lookups leave out ("nQevDCEmpresa"); nullptr when
// neither is registered.
TnPtrDM<> nCriarDMConsulta(const QString &classe);

// Runs on the consultation after it is created and before its form is
// shown: a row filter it sets on its dataset (OnFilterRecord and
// SetFiltered(true)) stays in force while the consultation is shown, under
// the consultation form's own filter.
using TnPrepararConsulta = std::function<void(TnDMClientDataSet *consulta)>;

// Opens the consultation `classe` as a picker in a modal dialog; returns the
// values of `campos` ("A;B") of the chosen row, or an empty list when the
// user gave up. The consultation is freed before it returns.
QVariantList nEscolherNaConsulta(const QString &classe, const QString &campos, QWidget *pai = nullptr,
                                 const TnPrepararConsulta &preparar = {});
// The same picker; on a pick runs `escolhido` with the consultation standing
// on the chosen row, before the consultation is freed. False when the user
// gave up (`escolhido` is not run).
bool nEscolherNaConsultaDM(const QString &classe, QWidget *pai, const TnPrepararConsulta &preparar,
                           const TnPrepararConsulta &escolhido);
