#pragma once
// The code-plan consultation form: a consultation grid whose rows are
// indented by the level of their classification (levels separated by ".")
// and whose titles (synthetic rows, type 1) are shown in bold.
#include "nFrmConsulta_U.h"

class TnFrmConGridPlanos : public TnFrmConGrid {
  Q_OBJECT
public:
  explicit TnFrmConGridPlanos(TnDMClientDataSet *dm, QWidget *parent = nullptr);

  // The classification field and the type field of the plan.
  void SetCampoClassif(const QString &campo);
  void SetCampoTipo(const QString &campo);
  const QString &CampoClassif() const { return FCampoClassif; }
  const QString &CampoTipo() const { return FCampoTipo; }
  // Type value of a title row (1, synthetic).
  int TipoTitulo() const { return FTipoTitulo; }
  void SetTipoTitulo(int tipo) { FTipoTitulo = tipo; }

  // Level of a row (1 for "1", 2 for "1.01"...), 0 without classification.
  int Nivel(int linha) const;
  bool Titulo(int linha) const;

protected:
  void ConfigurarForm() override;

private:
  QVariant Dados(int linha, TnField *campo, int papel) const;
  TnField *CampoDescricao() const;
  QString FCampoClassif;
  QString FCampoTipo;
  int FTipoTitulo = 1;
};

// Level of a classification text: its non-empty parts between ".".
int nNivelClassificacao(const QString &classificacao);
