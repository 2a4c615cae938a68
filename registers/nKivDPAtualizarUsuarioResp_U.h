#pragma once
// "Atualizar Usuário Reponsável das Tarefas": hands the tasks per
// establishment (TAREFAESTAB) of one user over to another, or fills or
// clears their responsible user, for the chosen companies and
// establishments. One UPDATE, in the framework's process transaction; the
// responsible users already written in task movements are not touched.
//
// Origin and destination given: the origin's rows go to the destination.
// Origin only: the origin is removed from its rows. Destination only: the
// rows without a user get the destination. Neither: the rows without a user
// are written again without one.
#include "nDMPowerParam_U.h"
#include "nModulo_U.h"
#include <functional>
#include <memory>
#include <optional>

class TnAction;
class TnActionList;
class TnFraListaMensagem;
class TnQuery;

class TnKivDPAtualizarUsuarioResp : public TnDMPowerParam {
  Q_OBJECT
public:
  explicit TnKivDPAtualizarUsuarioResp(QObject *owner = nullptr);
  ~TnKivDPAtualizarUsuarioResp() override;

  static QList<TnMenuEntrada> EntradasMenu();
  static TnTipoObjeto PegarTipoObjeto() { return ntoProcesso; }
  static TnEscritaProcesso EscritaProcesso() { return TnEscritaProcesso::EmLote; }
  static QString VezExecucao() { return QStringLiteral("TAREFAESTAB"); }

  void DepoisConfigurar(QWidget *form) override;
  // Refuses (EnParam) a user code that is not a whole number and a company
  // or establishment selection that is not made of whole numbers.
  void ValidarDado() override;
  void Executar() override;

  // The message list of the run.
  TnFraListaMensagem *ListaMensagem() const { return FMensagem; }
  // The statement of the last run (its text and the rows it changed).
  TnQuery *nSQLDataSetUpdate() const { return FUpdate.get(); }

private:
  struct TnFiltro {
    std::optional<int> Origem;
    std::optional<int> Destino;
    QString Condicao; // " AND (...)" on the companies and establishments
  };
  // The parameters read and checked; nothing is run.
  TnFiltro LerParametros() const;
  std::optional<int> LerUsuario(const QString &alias) const;

  TnFraListaMensagem *FMensagem = nullptr;
  std::unique_ptr<TnQuery> FUpdate;
};
