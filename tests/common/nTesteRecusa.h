#pragma once
// The field error a register's rule raises, for the tests of those rules.
#include "nExcecoes_U.h"
#include <gtest/gtest.h>
#include <optional>

// Runs `acao` and returns the EnField it raised (fails the test when none).
template <class F>
std::optional<EnField> nRecusaCampo(F &&acao) {
  try {
    acao();
  } catch (const EnField &e) {
    return e;
  }
  ADD_FAILURE() << "nenhum EnField";
  return std::nullopt;
}
