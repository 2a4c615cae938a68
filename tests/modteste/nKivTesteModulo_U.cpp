// A module library with one unit that registers one class, for the tests of
// the class registry and of the opening of module libraries.
#include "nAction_U.h"
#include "nRegistro_U.h"

namespace {

class TnKivTesteDP {
public:
  static void GerarPrincAction(TnActionList *lista, const TnOnExecute &handler, const TnPerModulos &modulos) {
    if (!modulos.contains(npmnKiv))
      return;
    auto *acao = new TnAction(lista);
    acao->SetName(QStringLiteral("actTnKivTesteDP"));
    acao->SetCaption(QStringLiteral("Processo de Teste"));
    acao->SetCategory(QStringLiteral("20 Movimentos\\10 Tarefas"));
    acao->SetMenuIndex(10);
    acao->SetModulo(npmnKiv);
    acao->SetVerificaSelecao(PegarVerificaSelecao());
    acao->SetOnExecute(handler);
  }
  static QString PegarVerificaSelecao() {
    return QStringLiteral("DataTarefa_MAIORIGUAL;DataTarefa_MENORIGUAL");
  }
  static TnTipoObjeto PegarTipoObjeto() { return ntoProcesso; }
};

TnRegistroUnidade RegistroKivTesteModulo{nClasse<TnKivTesteDP>(QStringLiteral("TnKivTesteDP"))};

} // namespace
