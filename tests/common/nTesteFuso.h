#pragma once
// The workstation's time zone set for the life of an object (TZ and the C
// library's zone), restored afterwards; and the zones the tests run the same
// cases under: UTC and two with daylight-saving changes.
#include "nTesteAmbiente.h"

#include <QByteArray>
#include <QList>
#include <ctime>
#include <optional>

class TnFusoTeste {
public:
  explicit TnFusoTeste(const QByteArray &zona) {
    FTz.emplace("TZ", zona);
    tzset();
  }
  ~TnFusoTeste() {
    FTz.reset();
    tzset();
  }
  TnFusoTeste(const TnFusoTeste &) = delete;
  TnFusoTeste &operator=(const TnFusoTeste &) = delete;

private:
  std::optional<TnVariavelAmbiente> FTz;
};

// UTC; Sao Paulo, where 04/11/2018 00:00-00:59 did not exist; Berlin, where
// 31/03/2024 02:00-02:59 did not exist.
inline QList<QByteArray> nFusosTeste() { return {"UTC", "America/Sao_Paulo", "Europe/Berlin"}; }
