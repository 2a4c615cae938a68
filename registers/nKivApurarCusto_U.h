#pragma once
// What the two cost computations share ("Apurar Custos por Tempo" and
// "Apurar Custos por Apontamentos Módulos"): for each month of a period they
// run a cost report written in code (held, its print handler owned by the
// process), keep one record per company and month out of the parts it
// prints, drop the companies that do not exist or were not chosen, and
// write the records to their table (the record writer), replacing the rows
// of the period for the chosen companies. Everything, the delete included,
// runs in the process's own transaction 1: a failure anywhere adds "Tudo
// cancelado" to the messages, rolls it back and goes on to the caller.
//
// The report's arithmetic is the report's; the twins only say which report
// runs with which name/value pairs and how its parts are read.
#include "nDMPowerParam_U.h"
#include "nGravador_U.h"
#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

class TnDMRelatorio;
class TnFraProgresso;

// A record of one company and month. Its month is the first day of the
// month; it stays invalid until the report prints the line that gives it.
class TnKivLancamentoCusto : public TLancamento {
public:
  explicit TnKivLancamentoCusto(int empresa) : Empresa(empresa) {}
  QStringList FieldsWhere() const override;
  int Empresa = 0;
  QDate Mes;
};

class TnKivApurarCusto : public TnDMPowerParam {
  Q_OBJECT
public:
  explicit TnKivApurarCusto(QObject *owner = nullptr);
  ~TnKivApurarCusto() override;

  void DataModuleCreate() override;
  void Executar() override;

  // The progress frame of the run in course (null outside a run).
  TnFraProgresso *Progresso() const { return FProgresso.get(); }
  // The records collected so far in the run in course (empty outside it).
  const std::vector<std::unique_ptr<TnKivLancamentoCusto>> &Registros() const { return FRegistros; }

protected:
  // The report run each month, the name/value pairs it gets (in order) and
  // the table written.
  virtual QString NomeRelatorio() const = 0;
  virtual QList<QPair<QString, QString>> ParesRelatorio() const = 0;
  virtual QString Tabela() const = 0;
  // The print handler: one printed part of the report, of kind `tipo`.
  virtual void Imprimiu(TnDMRelatorio *relatorio, int tipo) = 0;

  // After the report's run of a month (Competencia): what the twin tells
  // the user of it in messages of its own; the report's message lines with
  // those texts are not repeated. Nothing by default.
  virtual QStringList MesApurado(TnDMRelatorio *relatorio) {
    Q_UNUSED(relatorio);
    return {};
  }

  // Declares the parameters both share: the period and the companies.
  void DeclararPeriodo(bool dicas);
  // A new record at the end of the list, and the last one (null before the
  // first company line).
  void Acrescentar(std::unique_ptr<TnKivLancamentoCusto> registro);
  template <class R>
  R *Ultimo() const {
    return FRegistros.empty() ? nullptr : static_cast<R *>(FRegistros.back().get());
  }
  // The month of the report's run in course (first day).
  QDate Competencia() const { return FCompetencia; }

  // Readers of the parts' texts; a text that is not what it must be raises
  // EnErro naming it.
  static int Inteiro(const QString &texto);
  // "hh:mm" as seconds; nullopt for another text.
  static std::optional<qint64> Segundos(const QString &horas);
  // The first day of the month of a "dd/mm/yyyy" or "mm/yyyy" text.
  static QDate Mes(const QString &texto);
  static QString Codigo4(int empresa);

private:
  void Apurar(const QString &condicao);
  void ValidarEmpresas(const QString &condicao);

  std::vector<std::unique_ptr<TnKivLancamentoCusto>> FRegistros;
  std::unique_ptr<TnFraProgresso> FProgresso;
  QDate FCompetencia;
};
