#pragma once
// "Gerar Contatos": fills the contact list from the family's registries, for
// the kinds marked: the establishments of the client companies (ESTAB), the
// partners of the companies (SOCIO), the clients tied to no company or
// establishment (CLIENTE) and the people that are not clients (PESSOA).
// Each source row finds the contact linked to it (or a new one is made with
// the source's name), the contact's e-mail takes the source's, and the
// source's phone and fax become phone rows of the contact when it does not
// have them yet. The writes go through the contact and phone registers, each
// post applied at once, all in the framework's process transaction: a row
// the database refuses ends the run and nothing of it stays.
#include "nDMPowerParam_U.h"
#include "nModulo_U.h"
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <memory>

class TnClientDataSet;
struct TnResultadoBD;
class TnFraListaMensagem;
class TnFraProgresso;

class TnKivDPGerarContato : public TnDMPowerParam {
  Q_OBJECT
public:
  explicit TnKivDPGerarContato(QObject *owner = nullptr);
  ~TnKivDPGerarContato() override;

  static QList<TnMenuEntrada> EntradasMenu();
  static TnTipoObjeto PegarTipoObjeto() { return ntoProcesso; }
  static TnEscritaProcesso EscritaProcesso() { return TnEscritaProcesso::EmLote; }
  static QString VezExecucao() { return QStringLiteral("CONTATO"); }

  void AntesConfigurar(QWidget *form) override;
  void Executar() override;

  TnFraListaMensagem *ListaMensagem() const { return FMensagem; }
  // The progress frame of the run in course (null outside a run).
  TnFraProgresso *Progresso() const { return FProgresso.get(); }
  int Gerados() const { return FGerados; }
  int Atualizados() const { return FAtualizados; }

protected:
  void npqPowerParamParamChange(TnpqParamItem *item) override;

private:
  struct TnFonte;
  struct TnFone;
  void Habilitar();
  void GerarDaFonte(const TnFonte &fonte, const TnResultadoBD &linhas);
  void GravarFone(int contato, const TnFone &fone, const QString &origem);

  TnFraListaMensagem *FMensagem = nullptr;
  std::unique_ptr<TnFraProgresso> FProgresso;
  TnClientDataSet *FContatos = nullptr;
  TnClientDataSet *FFones = nullptr;
  // The phones the contacts have: contact, DDD, number and extension.
  QSet<QString> FChavesFone;
  int FGerados = 0;
  int FAtualizados = 0;
  int FProximaEstatistica = 0;
};
