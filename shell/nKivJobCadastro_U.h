#pragma once
// The program's hook after the framework's schema conversion: registers the
// framework's default jobs.
class QObject;

class TnKivJobCadastro {
public:
  static void DepoisConverter(QObject *sender);
};
