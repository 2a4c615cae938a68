// Data dictionary entries of the library nKivPkPbCfg.
#include "nDicionario_U.h"

namespace {
const QString Biblioteca = QStringLiteral("nKivPkPbCfg");

struct TnDicionarioCfg {
  TnDicionarioCfg() {
    // An appointment-count configuration, as processes and other registers
    // look it up.
    const TnFieldDefinicao cfgApont =
        nEntradaLink(QStringLiteral("Código Cfg"), 9, QStringLiteral("nKivDCCfgApontModulo"),
                     QStringLiteral("CODIGOCFGAPONT"), QStringLiteral("DESCRCFGAPONT"));
    nRegistrarDicionario(Biblioteca, {
                                         {QStringLiteral("CODIGOCFGAPONT"), cfgApont},
                                     });
  }
  ~TnDicionarioCfg() { nRemoverDicionario(Biblioteca); }
} GDicionarioCfg;
} // namespace
