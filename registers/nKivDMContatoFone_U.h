#pragma once
// The phones of the contacts (CONTATOFONE): DDD, number and extension (0:
// none) with an observation, kept on the contact's form as a grid. Every
// open consultation of contacts with phones follows what is posted and
// deleted here.
#include "nDMClientDataSet_U.h"
#include "nRegistro_U.h"

// Declares the CONTATOFONE columns on the register or on its consultation,
// each with its definition (label, hint, digits).
void nKivCamposContatoFone(TnDMClientDataSet *dm);
// The SELECT shared by the register and its consultation.
QString nKivSelectContatoFone();

class TnKivDMContatoFone : public TnDMClientDataSet {
  Q_OBJECT
public:
  explicit TnKivDMContatoFone(QObject *owner = nullptr);

  static QList<TnMenuEntrada> EntradasMenu();
  static TnTipoObjeto PegarTipoObjeto() { return ntoCadastro; }

  QString ChavePrimaria() override;
  // An empty extension is 0 (before the required fields are checked).
  void ConfigurarAutoValor(const TnRemetente &sender) override;
  // A phone the contact already has is refused on the number.
  void ValidarDado() override;

  void nClientDataSetBeforeDelete(TnClientDataSet *dataSet) override;
  void nClientDataSetAfterPost(TnClientDataSet *dataSet) override;
  void nClientDataSetAfterDelete(TnClientDataSet *dataSet) override;

private:
  // The key values of the row being deleted.
  QVariantList FChaveDelete;
};
