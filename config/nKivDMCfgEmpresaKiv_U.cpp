/*
 * Defines the company configuration register. One function holds the select and fields of
 * CFGEMPRESAKIV, all on the Empresa page, and is shared with the consultation. When created in
 * npmnQev outside the cloud, the register becomes a page with the company code hidden. Opening
 * seeks the company the user selected. Configuring such a page adds a tab holding the
 * appointment-count configurations register.
 */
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

  // Decimal field of precision 18 and scale 2, shown as ##0.00; its definition sets size 7 and
  // scale 2.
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
  // Named wherever the field shows (grids, reports, messages), not only on
  // the form that corrects its caption.
  dc.Label = QStringLiteral("Complexidade");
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

// The field pointers are taken after the shared setup has created the fields. DataModuleCreate and
// DepoisConfigurar use them.
TnKivDMCfgEmpresaKiv::TnKivDMCfgEmpresaKiv(QObject *owner) : TnDMClientDataSet(owner) {
  nKivDefinirCamposCfgEmpresa(this);
  nClientDataSet()->SetCadCons(QStringLiteral("nKivDCCfgEmpresaKiv"));
  FCodigoEmpresa = nClientDataSet()->FieldByName(QStringLiteral("CODIGOEMPRESA"));
  FComplexidade = nClientDataSet()->FieldByName(QStringLiteral("COMPLEXIDADE"));
}

// The npmnKiv entry has the Shift+Ctrl+F12 shortcut. The npmnQev entry creates no menu, skips
// right control and sets CriarHTTP.
QList<TnMenuEntrada> TnKivDMCfgEmpresaKiv::EntradasMenu() {
  return {{.Modulo = npmnKiv,
           .Caption = QStringLiteral("Configuração da Empresa"),
           .Categoria = QStringLiteral("50 Configurações"),
           .Indice = 60,
           .ShortCut = scShift + scCtrl + vkF12,
           .Imagem = 101,
           .MenuForm = true,
           .CategoriaForm = QStringLiteral("10 Configurações"),
           .IndiceForm = 10},
          {.Modulo = npmnQev,
           .Caption = QStringLiteral("Empresa"),
           .Categoria = QStringLiteral("10 Configurações\\40 Kiveral"),
           .Indice = 10,
           .Imagem = 101,
           .CriarMenu = false,
           .CriarHTTP = true,
           .ControlaDireito = false,
           .MenuForm = true}};
}

void TnKivDMCfgEmpresaKiv::DataModuleCreate() {
  TnDMClientDataSet::DataModuleCreate();
  // Refresh is allowed in every module. The page mode below applies only to npmnQev outside the
  // cloud.
  SetPodeRefresh(true);
  if (PegarModuloAtual() == npmnQev && !EhCloud()) {
    // A page of the sibling module's company record: the company comes from
    // the host record.
    nClientDataSet()->TipoForm = ntfCadPage;
    EdVisibleField(FCodigoEmpresa, false);
  }
}

// After the base setup, seeks the company given by the external variable gCodigoEmpresa. For
// example, ' 12 ' trims to 12 and seeks key 12. A non-number such as 'abc', or 0, seeks nothing.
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

// The caption correction runs on each configuration. The appointments tab is added only when
// DataModuleCreate made this a page.
void TnKivDMCfgEmpresaKiv::DepoisConfigurar(QWidget *form) {
  TnDMClientDataSet::DepoisConfigurar(form);
  nKivCorrigirDisplayLabel(this, FComplexidade);
  if (nClientDataSet()->TipoForm == ntfCadPage)
    CriarDetalheApontamentos(form);
}

// Once FDetalheApontamentos holds a data module, later calls return without creating another.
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
    // Null when the created detail is not a TnFrmVisDataSet, so the next configuration tries
    // again.
    FDetalheApontamentos = detalhe ? detalhe->DMCad() : nullptr;
  } else {
    // Without a form, only the data module is created, again with no key link.
    FDetalheApontamentos = CriarDetalheDM(QStringLiteral("TnKivDMCfgApontModulo"), QString());
  }
  // The tab caption is stored even when no detail came back.
  FAbaApontamentos = aba;
}

namespace {
TnRegistroUnidade RegistroKivDMCfgEmpresaKiv{nClasse<TnKivDMCfgEmpresaKiv>(QStringLiteral("TnKivDMCfgEmpresaKiv"))};
} // namespace
