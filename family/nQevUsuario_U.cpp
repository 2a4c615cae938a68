/*
 * Implements the user register and its consultation over USUARIO. The register's data module
 * enforces the rules: only a logged-in administrator passes validation, deletion, password setting
 * and rights changes; names must differ regardless of case; no one deletes their own user; and a
 * deleted user's password and rights rows go with it. DepoisConfigurar attaches TnQevFrmUsuario,
 * whose dialogs call DefinirSenha, DireitosConcedidos and AplicarDireitos, each resolving the
 * chosen row through CodigoAtual. The consultation reads code and names only, and it is also
 * registered as TnDCUsuario.
 */
#include "nQevUsuario_U.h"
#include "nAction_U.h"
#include "nDMConexao_U.h"
#include "nDMSQLDataSet_U.h"
#include "nDMDireitoUsuario_U.h"
#include "nDicionario_U.h"
#include "nExcecoes_U.h"
#include "nFieldDefinicao_U.h"
#include "nFrmConsulta_U.h" // nDefinirIndices
#include "nQevComum_U.h"
#include "nQevFrmUsuario_U.h"
#include "nQuery_U.h"
#include "nUsuario_U.h"

namespace {
// With consulta true it stops after the three columns the consultation selects; ADMINISTRADOR and
// HORADIARIA are defined only for the register, whose query reads them.
void camposQevUsuario(TnDMClientDataSet *dm, bool consulta) {
  TnField *codigo = dm->Campo<TnSmallIntField>(QStringLiteral("CODIGOUSUARIO"));
  codigo->Definicao().Label = QStringLiteral("Código");
  codigo->Definicao().Hint = QStringLiteral("Código do usuário");
  codigo->Definicao().Requerido = true;
  // Only the register numbers new users itself.
  codigo->Definicao().AutoIncrementar = !consulta;
  codigo->Definicao().CaracteresPermitidos = QStringLiteral("0-9");
  codigo->Definicao().Tamanho = 6;
  TnField *nome = dm->Campo<TnStringField>(QStringLiteral("NOMEUSUARIO"), 40);
  nome->Definicao().Label = QStringLiteral("Usuário");
  nome->Definicao().Hint = QStringLiteral("Informe o nome com que o usuário entra no sistema");
  nome->Definicao().Requerido = true;
  TnField *compl_ = dm->Campo<TnStringField>(QStringLiteral("NOMEUSUARIOCOMPL"), 100);
  compl_->Definicao().Label = QStringLiteral("Nome Completo");
  compl_->Definicao().Hint = QStringLiteral("Informe o nome completo do usuário");
  compl_->Definicao().Tamanho = 60;
  if (consulta)
    return;
  TnField *adm = dm->Campo<TnSmallIntField>(QStringLiteral("ADMINISTRADOR"));
  // PegarDefinicao loads the shared definition first, so the label, hint and default set after it
  // take its place.
  PegarDefinicao(adm, QStringLiteral("DICSIMNAO"));
  adm->Definicao().Label = QStringLiteral("Administrador");
  adm->Definicao().Hint = QStringLiteral("Um administrador tem todos os direitos");
  adm->Definicao().Requerido = true;
  adm->Definicao().Padrao = 0;
  TnField *hora = dm->Campo<TnIntegerField>(QStringLiteral("HORADIARIA"));
  PegarDefinicao(hora, QStringLiteral("DICHORA"));
  hora->Definicao().Label = QStringLiteral("Meta Diária (h:mm)");
  hora->Definicao().Hint = QStringLiteral("Informe a meta diária de horas do usuário");
}

} // namespace

TnQevDMUsuario::TnQevDMUsuario(QObject *owner) : TnDMClientDataSet(owner) {
  TnClientDataSet *ds = nClientDataSet();
  // The password table is never read here.
  ds->SetCommandText(QStringLiteral("Select t_t.CODIGOUSUARIO,t_t.NOMEUSUARIO,t_t.NOMEUSUARIOCOMPL,"
                                    "t_t.ADMINISTRADOR,t_t.HORADIARIA from USUARIO t_t ORDER BY t_t.CODIGOUSUARIO"));
  ds->SetCaption(QStringLiteral("Usuários"));
  ds->SetCadCons(QStringLiteral("nQevDCUsuario"));
  ds->MsgDelete = QStringLiteral("Confirma a exclusão do usuário?");
  camposQevUsuario(this, false);
}

QList<TnMenuEntrada> TnQevDMUsuario::EntradasMenu() { return {nQevEntradaMenu(QStringLiteral("Usuários"), 40)}; }

void TnQevDMUsuario::ExigirAdministrador() const {
  // The check is on the logged-in connection, not on the row being edited, so setting a row's
  // ADMINISTRADOR never gets past it.
  if (!nDMConexao().Administrador())
    throw EnErro(QStringLiteral("Somente um administrador altera o cadastro de usuários."));
}

int TnQevDMUsuario::CodigoAtual() const {
  TnClientDataSet *ds = nClientDataSet();
  // A row being inserted counts as chosen even when the data set holds no other row; an inactive
  // data set never does.
  if (!ds->Active() || (ds->IsEmpty() && ds->State() != dsInsert))
    throw EnErro(QStringLiteral("Escolha um usuário."));
  return ds->FieldByName(QStringLiteral("CODIGOUSUARIO"))->AsInteger();
}

void TnQevDMUsuario::ValidarDado() {
  TnDMClientDataSet::ValidarDado();
  // Runs after the base checks, so a save by a non-administrator stops before the database is
  // queried.
  ExigirAdministrador();
  // Names are compared without regard to case at login: they must differ so.
  TnClientDataSet *ds = nClientDataSet();
  const QString nome = ds->FieldByName(QStringLiteral("NOMEUSUARIO"))->AsString().trimmed();
  const int codigo = ds->FieldByName(QStringLiteral("CODIGOUSUARIO"))->AsInteger();
  // The row's own code is excluded, so saving a user under its unchanged name is no conflict.
  // Example: user 3 is "Ana"; saving user 5 as " ana" trims it and upper-cases it to "ANA",
  // matches user 3, and the error is raised on the name field.
  TnResultadoSQL r = AbrirSQL(QStringLiteral("select CODIGOUSUARIO from USUARIO where UPPER(NOMEUSUARIO) = "
                                             ":pNome and CODIGOUSUARIO <> :pCodigo"),
                              TnParams{{QStringLiteral("pNome"), nome.toUpper()}, {QStringLiteral("pCodigo"), codigo}});
  if (!r->IsEmpty())
    throw EnField(ds->FieldByName(QStringLiteral("NOMEUSUARIO")),
                  QStringLiteral("Já existe um usuário com o nome \"%1\".").arg(nome));
}

void TnQevDMUsuario::nClientDataSetBeforeDelete(TnClientDataSet *dataSet) {
  ExigirAdministrador();
  const int codigo = dataSet->FieldByName(QStringLiteral("CODIGOUSUARIO"))->AsInteger();
  // Compares the row's code with the code of the user logged into the connection.
  if (codigo == nDMConexao().CodigoUsuario())
    throw EnErro(QStringLiteral("O usuário não pode excluir a si mesmo."));
  TnDMClientDataSet::nClientDataSetBeforeDelete(dataSet);
}

void TnQevDMUsuario::nDataSetProviderBeforeUpdateRecord(TnDataSetProvider *sender, TnDelta &delta,
                                                        TnUpdateKind tipo, bool &aplicado) {
  TnDMClientDataSet::nDataSetProviderBeforeUpdateRecord(sender, delta, tipo, aplicado);
  // Inserts and updates need only the base handler; for a delete the code is read from the delta
  // that the provider is applying.
  if (tipo != ukDelete)
    return;
  // The password and the rights go with the user, in the same transaction.
  const TnParams p{{QStringLiteral("pCodigo"), PegarValorDelta(delta, QStringLiteral("CODIGOUSUARIO"))}};
  nDMSQLDataSet().Executar(QStringLiteral("delete from NSENHAUSUARIO where CODIGOUSUARIO = :pCodigo"), p);
  nDMSQLDataSet().Executar(QStringLiteral("delete from NDIREITOUSUARIO where CODIGOUSUARIO = :pCodigo"), p);
}

void TnQevDMUsuario::DefinirSenha(const QString &senha, const QString &confirmacao) {
  ExigirAdministrador();
  TnClientDataSet *ds = nClientDataSet();
  // A row under edit is posted before the code is read, so the password goes to the row as saved.
  if (ds->EmEdicao())
    ds->Post();
  const int codigo = CodigoAtual();
  // Blank is refused before the comparison, so nDefinirSenha only ever receives a non-empty
  // password equal to its confirmation.
  if (senha.isEmpty())
    throw EnErro(QStringLiteral("Informe a senha."));
  if (senha != confirmacao)
    throw EnErro(QStringLiteral("A confirmação não confere com a senha."));
  nDefinirSenha(codigo, senha);
}

QStringList TnQevDMUsuario::DireitosConcedidos() const {
  // Throws when no user is chosen, like the dialogs' own check.
  const int codigo = CodigoAtual();
  TnResultadoSQL r = AbrirSQL(
      QStringLiteral("select NOMEDIREITO from NDIREITOUSUARIO where CODIGOUSUARIO = :pCodigo ORDER BY NOMEDIREITO"),
      TnParams{{QStringLiteral("pCodigo"), codigo}});
  QStringList nomes;
  for (r->First(); !r->Eof(); r->Next())
    nomes << r->Fields(0)->AsString();
  return nomes;
}

void TnQevDMUsuario::AplicarDireitos(const QStringList &arvore, const QStringList &marcados) {
  ExigirAdministrador();
  TnClientDataSet *ds = nClientDataSet();
  if (ds->EmEdicao())
    ds->Post();
  const int codigo = CodigoAtual();
  // Compared without regard to case. Example: atuais {A, B}, arvore {A, B, C}, marcados {B, C}: A
  // is revoked, C is granted, B is untouched, and a right D outside arvore is never looked at.
  const QStringList atuais = DireitosConcedidos();
  // Every grant and revocation of this call falls between the creation of t and its Commit.
  TnTransacao t;
  for (const QString &nome : arvore) {
    const bool tem = atuais.contains(nome, Qt::CaseInsensitive);
    const bool quer = marcados.contains(nome, Qt::CaseInsensitive);
    if (quer && !tem)
      nDMDireitoUsuario().ConcederDireito(codigo, nome);
    else if (!quer && tem)
      nDMDireitoUsuario().RevogarDireito(codigo, nome);
  }
  t.Commit();
}

void TnQevDMUsuario::DepoisConfigurar(QWidget *form) {
  TnDMClientDataSet::DepoisConfigurar(form);
  // The base configuration runs first, then the tool buttons are added to the form.
  TnQevFrmUsuario::Configurar(this, form);
}

TnQevDCUsuario::TnQevDCUsuario(QObject *owner) : TnDMClientDataSet(owner) {
  TnClientDataSet *ds = nClientDataSet();
  ds->SetCommandText(QStringLiteral("select CODIGOUSUARIO, NOMEUSUARIO, NOMEUSUARIOCOMPL from USUARIO "
                                    "ORDER BY CODIGOUSUARIO"));
  ds->SetCaption(QStringLiteral("Usuários"));
  ds->SetCadCons(QStringLiteral("nQevDMUsuario"));
  ds->TipoForm = ntfConGrid;
  ds->SetLogChanges(false);
  // With consulta true, ADMINISTRADOR and HORADIARIA are left out, as the SELECT above does not
  // read them.
  camposQevUsuario(this, true);
  nDefinirIndices(this, {QStringLiteral("Código=CODIGOUSUARIO"), QStringLiteral("Usuário=NOMEUSUARIO")});
}

namespace {
// "nDCUsuario" is the name the framework's dictionary gives the users lookup.
TnRegistroUnidade RegistroQevUsuario{nClasse<TnQevDMUsuario>(QStringLiteral("TnQevDMUsuario")),
                           nClasse<TnQevDCUsuario>(QStringLiteral("TnQevDCUsuario")),
                           nClasse<TnQevDCUsuario>(QStringLiteral("TnDCUsuario"))};
} // namespace
