// Message texts of the library nKivPkPbCfg.
#include "nMensagens_U.h"

namespace {
// The same name is used for registering and removing, so the destructor drops exactly the texts
// this constructor added.
const QString BibliotecaPkPbCfgMensagens = QStringLiteral("nKivPkPbCfg");

struct TnMensagensCfg {
  TnMensagensCfg() {
    // The placeholders of nKivSSelecaoNaoCabe are filled in order by nKivChecarSelecaoCabe's
    // arguments: the field label, the text length and the column size.
    nRegistrarMensagens(
        BibliotecaPkPbCfgMensagens,
        {
            {QStringLiteral("nKivSCfgApontProdutoExclusivo"),
             QStringLiteral("Detalhamento de Produtos (por NF) e (por item) são exclusivos, selecione uma das opções.")},
            {QStringLiteral("nKivSCfgApontAtivoProcessadaExclusivo"),
             QStringLiteral("Ativos e Processadas são exclusivos, selecione uma das opções.")},
            {QStringLiteral("nKivSCfgApontProcessadaComplExclusivo"),
             QStringLiteral("Processadas e Processadas Complementar são exclusivos, selecione uma das opções.")},
            {QStringLiteral("nKivSCfgApontProtocoloExclusivo"),
             QStringLiteral("Protocolo e Protocolo Itens são exclusivos, selecione uma das opções.")},
            {QStringLiteral("nKivSSelecaoNaoCabe"),
             QStringLiteral("A seleção de \"%s\" ocupa %d caracteres e o campo aceita no máximo %d. "
                            "Selecione menos itens.")},
        });
  }
  // Runs at static destruction and takes the library's texts out of the shared message registry.
  ~TnMensagensCfg() { nRemoverMensagens(BibliotecaPkPbCfgMensagens); }
} GMensagensCfg;
} // namespace
