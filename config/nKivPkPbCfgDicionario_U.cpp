// Data dictionary entries of the library nKivPkPbCfg.
#include "nDicionario_U.h"

namespace {
const QString Biblioteca = QStringLiteral("nKivPkPbCfg");

struct TnDicionarioCfg {
  TnDicionarioCfg() {
    // An appointment-count configuration, as processes and other registers
    // look it up.
    TnFieldDefinicao cfgApont;
    cfgApont.Label = QStringLiteral("Código Cfg");
    cfgApont.TipoControle = ntcLinkEdit;
    cfgApont.LinkClasse = QStringLiteral("nKivDCCfgApontModulo");
    cfgApont.LinkChave = QStringLiteral("CODIGOCFGAPONT");
    cfgApont.LinkCampos = QStringLiteral("DESCRCFGAPONT");
    cfgApont.Digitos = 9;
    cfgApont.Tamanho = 9;
    cfgApont.CaracteresPermitidos = QStringLiteral("0-9");
    nRegistrarDicionario(Biblioteca, {
                                         {QStringLiteral("CODIGOCFGAPONT"), cfgApont},
                                     });
  }
  ~TnDicionarioCfg() { nRemoverDicionario(Biblioteca); }
} GDicionarioCfg;
} // namespace
