#pragma once
// "Gerar Contatos": fills the contact list from the family's registries, for
// the kinds marked: the establishments of the client companies (ESTAB), the
// partners of the companies (SOCIO), the clients tied to no company or
// establishment (CLIENTE) and the people that are not clients (PESSOA).
// Each source row finds the contact linked to it (or a new one is made with
// the source's name), the contact's e-mail takes the source's, and the
// source's phone and fax become phone rows of the contact when it does not
// have them yet. A contact found whose e-mail changes is saved through the
// contact register; the new contacts and phones are checked with the
// registers' rules for their fields (the same messages) and written at the
// end through the bulk writer, all in the framework's process transaction:
// a row the database refuses ends the run and nothing of it stays.
#include "nDMPowerParam_U.h"
#include "nModulo_U.h"
#include <QHash>
#include <QHashFunctions>
#include <QList>
#include <QSet>
#include <QString>
#include <QVariantList>
#include <functional>
#include <memory>

class TnClientDataSet;
class TnField;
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
  struct TnConferencia;
  // A phone row's key: contact, DDD, number and extension.
  struct TnChaveFone {
    qint64 Contato = 0, DDD = 0, Fone = 0, Ramal = 0;
    bool operator==(const TnChaveFone &) const = default;
  };
  friend size_t qHash(const TnChaveFone &c, size_t semente) noexcept {
    return qHashMulti(semente, c.Contato, c.DDD, c.Fone, c.Ramal);
  }
  // A contact's link to its source: the values of the kind's link columns
  // (one or two), each Null or a whole number.
  struct TnChaveContato {
    qint64 Valores[2] = {0, 0};
    quint8 Nulos = 0; // bit i: value i is Null
    bool operator==(const TnChaveContato &) const = default;
  };
  friend size_t qHash(const TnChaveContato &c, size_t semente) noexcept {
    return qHashMulti(semente, c.Valores[0], c.Valores[1], c.Nulos);
  }
  // A phone row the run adds: its contact, DDD, number and extension, and
  // its remark (its place in FObservacoesFone; an empty one: the field's
  // default); the other fields keep their defaults.
  struct TnNovoFone {
    qint64 Partes[4] = {0, 0, 0, 0};
    int Observacao = 0;
  };
  // A contact the run adds: its code, name and e-mail (a null text: Null),
  // the kind of source it was made from (its place in FLinksFonte) and the
  // values of that kind's link fields; the other fields keep their defaults.
  // Its phones are FNovosFones[PrimeiroFone, FimFone) until they are put
  // into FChavesFone (FimFone -1): only a contact found again can be given
  // one of them twice.
  struct TnNovoContato {
    qint64 Codigo = 0;
    QString Nome;
    QString Email;
    TnChaveContato Links;
    int Fonte = 0;
    qsizetype PrimeiroFone = 0, FimFone = 0;
  };
  void Habilitar();
  void GerarDaFonte(int indiceFonte, const TnFonte &fonte, const TnResultadoBD &linhas);
  void GravarFone(qint64 contato, qsizetype fonesDoNovo, const QVariant &ddd, const QVariant &numero,
                  const QVariant *ramal, int observacao, const std::function<QString()> &origem);
  void GravarNovos();
  void GravarNovosContatos();
  void GravarNovosFones();
  void ConferirNovoContato(const TnNovoContato &novo);
  bool ValorNovoContato(const TnNovoContato &novo, int campo, qint64 &valor) const;

  TnFraListaMensagem *FMensagem = nullptr;
  std::unique_ptr<TnFraProgresso> FProgresso;
  TnClientDataSet *FContatos = nullptr;
  TnClientDataSet *FFones = nullptr;
  // The phones the contacts have or will have: contact, DDD, number and
  // extension (those of a contact the run made, once it is found again).
  QSet<TnChaveFone> FChavesFone;
  // The rows the run adds, written at its end (the values of each by the
  // fields of its register), and the next contact code.
  QList<TnNovoContato> FNovosContatos;
  QList<TnNovoFone> FNovosFones;
  // By kind of source run (in the order of the queries): the contact
  // register's fields that link a contact to it.
  QList<QList<int>> FLinksFonte;
  // The contact register's code, name and e-mail fields.
  int FCampoCodigo = -1, FCampoNome = -1, FCampoEmail = -1;
  // The rows being checked (the defaults, then a new row's values).
  QVariantList FLinhaContato;
  QVariantList FLinhaFone;
  // Whether a whole row of each register has been checked in the run.
  bool FContatoConferido = false;
  bool FFoneConferido = false;
  qint64 FProximoCodigo = 1;
  // The checks of the registers' saves on the new rows' values.
  std::unique_ptr<TnConferencia> FConferirContato;
  std::unique_ptr<TnConferencia> FConferirFone;
  // The phone register's contact, DDD, number, extension and remark.
  QList<TnField *> FCamposFone;
  // The remarks of the phones of the kinds run, and each as the remark
  // field's value (the default for an empty one).
  QStringList FObservacoesFone;
  QVariantList FValoresObservacao;
  // Their places in FCamposFone in the order of the register's fields.
  QList<int> FOrdemCamposFone;
  int FGerados = 0;
  int FAtualizados = 0;
};
