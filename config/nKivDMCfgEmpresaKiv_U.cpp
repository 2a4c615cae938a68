#include "nKivDMCfgEmpresaKiv_U.h"
#include "nAction_U.h"
#include "nDicionario_U.h"
#include "nFieldDefinicao_U.h"
#include "nFrmVisDataSet_U.h"
#include "nKivPkPbCfgComum_U.h"
#include "nRelatorio_U.h"

namespace {
const QString SelectCfgEmpresa = QStringLiteral(
    "Select t_t.CODIGOEMPRESA,t_t.MARGEMLUCRO,t_t.COMPLEXIDADE from CFGEMPRESAKIV t_t ORDER BY t_t.CodigoEmpresa");
} // namespace

// The fields of the company configuration, shared by the register and its
// consultation.
void nKivDefinirCamposCfgEmpresa(TnDMClientDataSet *dm) {
  TnClientDataSet *ds = dm->nClientDataSet();
  ds->SetCommandText(SelectCfgEmpresa);
  ds->SetCaption(QStringLiteral("Configurações do Kiveral"));
  ds->PodeAlterarChave = false;

  TnField *empresa = dm->Campo<TnSmallIntField>(QStringLiteral("CODIGOEMPRESA"));
  PegarDefinicao(empresa, QStringLiteral("CODIGOEMPRESA"));
  TnFieldDefinicao &de = empresa->Definicao();
  de.Requerido = true;
  de.LinkChave = QStringLiteral("CODIGOEMPRESA");
  de.Digitos = 4;
  de.Tamanho = 4;
  de.Pagina = QStringLiteral("Empresa");

  TnField *margem = dm->Campo<TnFMTBCDField>(QStringLiteral("MARGEMLUCRO"), 18, 2);
  margem->SetDisplayFormat(QStringLiteral("##0.00"));
  TnFieldDefinicao &dm_ = margem->Definicao();
  dm_.Label = QStringLiteral("Margem Lucro");
  dm_.Requerido = true;
  dm_.Tamanho = 7;
  dm_.Escala = 2;
  dm_.Hint = QStringLiteral("Informe a margem de lucro");
  dm_.Pagina = QStringLiteral("Empresa");

  TnField *complexidade = dm->Campo<TnFMTBCDField>(QStringLiteral("COMPLEXIDADE"), 18, 2);
  complexidade->SetDisplayFormat(QStringLiteral("##0.00"));
  TnFieldDefinicao &dc = complexidade->Definicao();
  dc.Requerido = true;
  dc.Tamanho = 7;
  dc.Escala = 2;
  dc.Hint = QStringLiteral("Informe a complexidade da empresa");
  dc.Pagina = QStringLiteral("Empresa");

  TnDefAdic &def = dm->DefAdic();
  def.Ordem = QStringLiteral("CodigoEmpresa");
  def.Atributos = QStringLiteral("*");
  def.Pacote = QStringLiteral("PbCfg");
}

TnKivDMCfgEmpresaKiv::TnKivDMCfgEmpresaKiv(QObject *owner) : TnDMClientDataSet(owner) {
  nKivDefinirCamposCfgEmpresa(this);
  nClientDataSet()->SetCadCons(QStringLiteral("nKivDCCfgEmpresaKiv"));
  FCodigoEmpresa = nClientDataSet()->FieldByName(QStringLiteral("CODIGOEMPRESA"));
  FComplexidade = nClientDataSet()->FieldByName(QStringLiteral("COMPLEXIDADE"));
  TnDefAdicMenu kiv;
  kiv.Caption = QStringLiteral("Configuração da Empresa");
  kiv.Categoria = QStringLiteral("10 Configurações");
  kiv.Indice = 10;
  kiv.ShortCut = scShift + scCtrl + vkF12;
  kiv.Modulo = QStringLiteral("nKiv");
  kiv.Imagem = 101;
  TnDefAdicMenu qev;
  qev.Caption = QStringLiteral("Empresa");
  qev.Categoria = QStringLiteral("10 Configurações\\40 Kiveral");
  qev.Indice = 10;
  qev.Modulo = QStringLiteral("nQev");
  qev.Imagem = 101;
  qev.CriarMenu = false;
  DefAdic().Menus = {kiv, qev};
}

void TnKivDMCfgEmpresaKiv::GerarPrincAction(TnActionList *lista, const TnOnExecute &handler,
                                             const TnPerModulos &modulos) {
  TnKivMenuCfg kiv{npmnKiv, QStringLiteral("50 Configurações"), QStringLiteral("Configuração da Empresa"), 60};
  kiv.ShortCut = scShift + scCtrl + vkF12;
  kiv.Imagem = 101;
  TnKivMenuCfg qev{npmnQev, QStringLiteral("10 Configurações\\40 Kiveral"), QStringLiteral("Empresa"), 10};
  qev.Imagem = 101;
  qev.CriarMenu = false;
  qev.CriarHTTP = true;
  qev.ControlaDireito = false;
  nKivCriarActions(lista, handler, modulos, QStringLiteral("TnKivDMCfgEmpresaKiv"), {kiv, qev});
}

void TnKivDMCfgEmpresaKiv::DataModuleCreate() {
  TnDMClientDataSet::DataModuleCreate();
  SetPodeRefresh(true);
  if (PegarModuloAtual() == npmnQev && !EhCloud()) {
    // A page of the sibling module's company record: the company comes from
    // the host record.
    nClientDataSet()->TipoForm = ntfCadPage;
    EdVisibleField(FCodigoEmpresa, false);
  }
}

void TnKivDMCfgEmpresaKiv::ConfigurarTabela(const TnRemetente &sender) {
  TnDMClientDataSet::ConfigurarTabela(sender);
  bool numero = false;
  int empresa = nDMDBXDataModel().ExternalVar(QStringLiteral("gCodigoEmpresa")).trimmed().toInt(&numero);
  if (!numero)
    empresa = 0;
  TnClientDataSet *ds = nClientDataSet();
  // The company selected by the user, when it has a row; otherwise the
  // position stays where the open left it.
  if (empresa != 0 && !ds->EmEdicao())
    ds->FindKey({empresa});
}

void TnKivDMCfgEmpresaKiv::DepoisConfigurar(QWidget *form) {
  TnDMClientDataSet::DepoisConfigurar(form);
  nKivCorrigirDisplayLabel(this, FComplexidade);
  if (nClientDataSet()->TipoForm == ntfCadPage)
    CriarDetalheApontamentos(form);
}

void TnKivDMCfgEmpresaKiv::CriarDetalheApontamentos(QWidget *form) {
  if (FDetalheApontamentos)
    return;
  const QString aba = QStringLiteral("Configuração Apontamentos (&2)");
  // No key fields: the configurations are not tied to the company row.
  if (auto *frm = qobject_cast<TnFrmVisDataSet *>(form)) {
    frm->CheckPageControl();
    QWidget *pagina = frm->CriarTabSheet(aba);
    auto *detalhe = qobject_cast<TnFrmVisDataSet *>(
        CriarDetalhe(QStringLiteral("TnKivDMCfgApontModulo"), QString(), form, QString(), pagina, false));
    FDetalheApontamentos = detalhe ? detalhe->DMCad() : nullptr;
  } else {
    FDetalheApontamentos = CriarDetalheDM(QStringLiteral("TnKivDMCfgApontModulo"), QString());
  }
  FAbaApontamentos = aba;
}

namespace {
TnRegistroUnidade Registro{nClasse<TnKivDMCfgEmpresaKiv>(QStringLiteral("TnKivDMCfgEmpresaKiv"))};
} // namespace
