#pragma once
// The framework's default job registration, which a program runs after the
// schema conversion (from its FDepoisConverter hook).
#include <QString>

class QObject;

class TnInserirOuAtualizarJobCadastroPadrao {
public:
  // Inserts or updates the default job registrations the framework knows.
  // The framework knows none yet: a run only records that it happened.
  static void Executar(QObject *sender);
  // How many times Executar ran in this process.
  static int Execucoes();
};
