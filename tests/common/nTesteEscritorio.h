#pragma once
// Database fixture of the office module's tests: the schema converted, the
// module current, an administrator logged in and, unless a test asks for the
// system clock, the clock fixed at Monday 14/12/2026 09:30. Helpers write the
// companies and establishments a test needs. TearDown logs the user out,
// clears the selection period and gives the clock back to the system.
#include "nClock_U.h"
#include "nConexaoBD_U.h"
#include "nDMConexao_U.h"
#include "nModulo_U.h"
#include "nTesteBanco.h"
#include <QDateTime>
#include <QVariantList>
#include <optional>

// The framework's clock fixed for a scope; the system clock is back when the
// scope ends.
class TnRelogioFixo {
public:
  explicit TnRelogioFixo(const QDateTime &momento) { nDefinirRelogio(momento); }
  ~TnRelogioFixo() { nLiberarRelogio(); }
  TnRelogioFixo(const TnRelogioFixo &) = delete;
  TnRelogioFixo &operator=(const TnRelogioFixo &) = delete;
  // Moves the fixed clock (a later moment of the same test).
  void Definir(const QDateTime &momento) { nDefinirRelogio(momento); }
};

class TnTesteEscritorio : public TnTesteBanco {
protected:
  static inline const QDateTime AGORA{QDate(2026, 12, 14), QTime(9, 30)};

  explicit TnTesteEscritorio(int usuario, const QString &nomeUsuario = QStringLiteral("Marta"),
                             std::optional<QDateTime> relogio = AGORA)
      : FUsuario(usuario), FNomeUsuario(nomeUsuario), FMomento(std::move(relogio)) {}

  bool ConverterEsquema() const override { return true; }

  void SetUp() override {
    TnTesteBanco::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    DefinirModuloAtual(npmnKiv);
    if (FMomento)
      FRelogio.emplace(*FMomento);
    nDMConexao().LimparSelecao();
    // An administrator: the rights to open the classes are not the subject.
    nDMConexao().DefinirUsuario(FUsuario, FNomeUsuario, true);
  }

  void TearDown() override {
    nDMConexao().LimparSelecao();
    nDMConexao().DefinirUsuario(0, QString(), false);
    FRelogio.reset();
    TnTesteBanco::TearDown();
  }

  static TnConexaoBD &Con() { return nDMConexao().nSQLConnection(); }
  static void Empresa(int codigo, const QString &nome) {
    Con().Executar(QStringLiteral("insert into EMPRESA (CODIGOEMPRESA, NOMEEMPRESA) values (:c, :n)"),
                   QVariantList{codigo, nome});
  }
  static void Estab(int empresa, int codigo, const QString &nome) {
    Con().Executar(QStringLiteral("insert into ESTAB (CODIGOEMPRESA, CODIGOESTAB, NOMEESTAB) values (:e, :c, :n)"),
                   QVariantList{empresa, codigo, nome});
  }

  // The fixed clock (empty when the test runs on the system clock).
  std::optional<TnRelogioFixo> FRelogio;

private:
  int FUsuario;
  QString FNomeUsuario;
  std::optional<QDateTime> FMomento;
};
