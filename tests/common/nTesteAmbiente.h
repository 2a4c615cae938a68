#pragma once
// An environment variable set for the life of an object.
#include <QByteArray>
#include <QtGlobal>

// Sets the variable (a null value unsets it) and restores it afterwards.
class TnVariavelAmbiente {
public:
  TnVariavelAmbiente(const char *nome, const QByteArray &valor)
      : FNome(nome), FTinha(qEnvironmentVariableIsSet(nome)), FAnterior(qgetenv(nome)) {
    if (valor.isNull())
      qunsetenv(nome);
    else
      qputenv(nome, valor);
  }
  ~TnVariavelAmbiente() {
    if (FTinha)
      qputenv(FNome, FAnterior);
    else
      qunsetenv(FNome);
  }
  TnVariavelAmbiente(const TnVariavelAmbiente &) = delete;
  TnVariavelAmbiente &operator=(const TnVariavelAmbiente &) = delete;

private:
  const char *FNome;
  bool FTinha;
  QByteArray FAnterior;
};
