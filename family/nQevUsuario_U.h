#pragma once
// Users (USUARIO): the register where an administrator adds users, sets
// their passwords (kept only as hashes, apart from USUARIO), marks
// administrators and grants or revokes rights; and the consultation other
// libraries name as the lookup "nQevDCUsuario". Neither reads the password
// table.
#include "nDMClientDataSet_U.h"
#include "nRegistro_U.h"
#include <QStringList>

class TnQevDMUsuario : public TnDMClientDataSet {
  Q_OBJECT
public:
  explicit TnQevDMUsuario(QObject *owner = nullptr);
  static QList<TnMenuEntrada> EntradasMenu();
  static TnTipoObjeto PegarTipoObjeto() { return ntoCadastro; }
  QString ChavePrimaria() override { return QStringLiteral("CODIGOUSUARIO"); }

  // Sets the current user's password; refused unless the logged-in user is
  // an administrator, for a blank password, or when the confirmation
  // differs. A row being edited is posted first.
  void DefinirSenha(const QString &senha, const QString &confirmacao);
  // The rights granted to the current user.
  QStringList DireitosConcedidos() const;
  // Makes the current user's granted rights exactly `marcados` among
  // `arvore` (the names in the rights tree); rights outside the tree are
  // left alone. Administrators only.
  void AplicarDireitos(const QStringList &arvore, const QStringList &marcados);

  void ValidarDado() override;
  void nClientDataSetBeforeDelete(TnClientDataSet *dataSet) override;
  void nDataSetProviderBeforeUpdateRecord(TnDataSetProvider *sender, TnDelta &delta, TnUpdateKind tipo,
                                          bool &aplicado) override;
  void DepoisConfigurar(QWidget *form) override;

private:
  // The form's dialogs check as the data module does before they show.
  friend class TnQevFrmUsuario;
  void ExigirAdministrador() const;
  int CodigoAtual() const;
};

class TnQevDCUsuario : public TnDMClientDataSet {
  Q_OBJECT
public:
  explicit TnQevDCUsuario(QObject *owner = nullptr);
  static TnTipoObjeto PegarTipoObjeto() { return ntoConsulta; }
  QString ChavePrimaria() override { return QStringLiteral("CODIGOUSUARIO"); }
};
