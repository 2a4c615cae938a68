#pragma once
// Consultation of the contacts with their phones: one row per phone of a
// contact (a contact without phones has no row once it is read), ordered by
// name. It is the contact register's partner, so that picking a contact
// means picking one of its phones, and it follows the contact register and
// the phone register while it is open:
//   - a contact posted: every row of the contact takes its name and e-mail;
//     a contact without a row gets one with a zero phone;
//   - a phone posted: the contact's zero row takes the phone; a contact
//     already shown with a phone is left as it is; a contact not shown is
//     appended with the phone;
//   - a contact deleted: every row of it goes; a phone deleted: its row.
#include "nDMClientDataSet_U.h"
#include "nRegistro_U.h"

class TnKivDCContatoComFone : public TnDMClientDataSet {
  Q_OBJECT
public:
  explicit TnKivDCContatoComFone(QObject *owner = nullptr);

  static QList<TnMenuEntrada> EntradasMenu();
  static TnTipoObjeto PegarTipoObjeto() { return ntoConsulta; }

  QString ChavePrimaria() override;
  void SincroCopiarDados(TnClientDataSet *origem) override;
  void SincroInserirOuAlterar(TnClientDataSet *origem) override;
  void SincroDeletar(const QString &nomesChave, const QVariantList &valores) override;

  void nClientDataSetAfterOpen(TnClientDataSet *dataSet) override;
  void nClientDataSetAfterScroll(TnClientDataSet *dataSet) override;

  // The DDD, number and extension of the current row as text.
  QString FDDD;
  QString FFone;
  QString FRamal;

private:
  void LerFoneAtual();
  void SincroContato(TnClientDataSet *origem);
  void SincroFone(TnDMClientDataSet *fones, TnClientDataSet *origem);
};
