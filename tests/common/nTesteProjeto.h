#pragma once
// Fixture of the tests that run the project runner (ExecutarProjeto) on a
// fresh database of each kind: the runner connects to it itself, new
// passwords are hashed with the least count of iterations, and the runner
// opens the module libraries Pacotes() names.
#include "nExecutarProjeto_U.h"
#include "nPacotes_U.h"
#include "nTesteBanco.h"
#include "nUsuario_U.h"
#include <QStringList>

class TnTesteProjeto : public TnTesteBanco {
protected:
  bool Conectar() const override { return false; }
  virtual QStringList Pacotes() const { return {}; }
  void SetUp() override {
    TnTesteBanco::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    nDefinirIteracoesSenha(nIteracoesSenhaMinimo);
    nDefinirConexaoProjeto(FConfig);
    nDefinirPacotes(Pacotes());
  }
  void TearDown() override {
    nDefinirPacotes({});
    nDefinirIteracoesSenha(nIteracoesSenhaPadrao);
    TnTesteBanco::TearDown();
  }
};
