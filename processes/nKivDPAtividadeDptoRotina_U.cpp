/*
 * Power-param process that shows three read-only in-memory grids: office departments, activities
 * with their department, and the links of routines to activities. Each run reloads all three from
 * SQL in that order under a progress frame. Edit actions open the matching register filtered by
 * the selected code. Deletions go through a data module of the register and then reload the
 * routine links. The upkeep of the routine links and the switch to the default setup both end by
 * running the process again.
 */
#include "nKivDPAtividadeDptoRotina_U.h"

#include "nActDataSet_U.h"
#include "nActRegistro_U.h"
#include "nDMClientDataSet_U.h"
#include "nDMDireitoUsuario_U.h"
#include "nDialogos_U.h"
#include "nExcecoes_U.h"
#include "nFieldDefinicao_U.h"
#include "nFraProgresso_U.h"
#include "nFrmPowerParam_U.h"
#include "nFrmVisual_U.h"
#include "nFuncoes_U.h"
#include "nKivImportarCustoProdPadrao_U.h"
#include "nModulo_U.h"
#include "nQuery_U.h"
#include "nVinculoFormDM_U.h"
#include "nWidgetContainer_U.h"
#include "nWidgetLayout_U.h"
#include "npqPowerParam_U.h"
#include <QScopeGuard>
#include <QToolBar>

namespace {

const QString GCaptionDPAtividadeDptoRotina = QStringLiteral("Atividades por Departamento e Rotinas");
const QString GCategoriaAcoes = QStringLiteral("Actions Korvane");
// The family's modules: ordinals 0 (npmnQev) to 13 (npmnYod).
constexpr int GQtdeModulos = 14;

const QString GSqlDepartamentos =
    QStringLiteral("select CODIGODPTOESCRIT, DESCRDPTOESCRIT from DEPARTAMENTOESCRIT");
const QString GSqlAtividades = QStringLiteral(
    "select A.CODIGOATIVIDADE, A.DESCRATIVIDADE, A.CODIGODPTOESCRIT, D.DESCRDPTOESCRIT from ATIVIDADE A "
    "inner join DEPARTAMENTOESCRIT D on D.CODIGODPTOESCRIT = A.CODIGODPTOESCRIT");
// Only objects with NOMEINTERNO take part, and the left joins keep a routine with no activity,
// whose activity and department columns come back null.
const QString GSqlRotinas = QStringLiteral(
    "select AO.CODIGOMODULO, AO.CODIGOOBJETO, AO.CAPTION, AO.MENUDESKTOP, AO.CAPTIONMEGAMENU, AO.SESSAO, "
    "AO.JORNADA, AO.CATEGORIA, AO.CODIGOATIVIDADE, A.DESCRATIVIDADE, A.CODIGODPTOESCRIT, D.DESCRDPTOESCRIT "
    "from ATIVIDADEOBJETO AO left join ATIVIDADE A on A.CODIGOATIVIDADE = AO.CODIGOATIVIDADE "
    "left join DEPARTAMENTOESCRIT D on D.CODIGODPTOESCRIT = A.CODIGODPTOESCRIT "
    "where AO.NOMEINTERNO is not null");

// Three pages of read-only grids; the parameters on the first.
const char *const GLayout = R"({"Linhas": [{"Elementos": [{"Tipo": "Paginas", "Paginas": [
  {"Caption": "Departamentos Escritório", "Linhas": [
     {"Altura": 40, "Elementos": [{"Tipo": "Parametros"}]},
     {"Elementos": [{"Tipo": "Grid", "DataSet": "cdsDepartamentos", "Opcoes": %1}]}]},
  {"Caption": "Atividades", "Linhas": [
     {"Elementos": [{"Tipo": "Grid", "DataSet": "cdsAtividades", "Opcoes": %1}]}]},
  {"Caption": "Vínculo Atividades por Rotina", "Linhas": [
     {"Elementos": [{"Tipo": "Grid", "DataSet": "nClientDataSet", "Opcoes": %1}]}]}]}]}]})";
// QString::arg replaces every %1 in the layout, so the three grids get these same options.
const char *const GOpcoesGrid = R"({"Filtro": true, "Agrupar": true, "OcultarColunas": true, "TamanhoPagina": 100})";

// One in-memory field: name, type, size and label; by default not required, without hint and
// visible.
struct TnCampoMemoria {
  const char *Nome;
  TnTipoCampo Tipo;
  int Tamanho;
  const char *Label;
  bool Requerido = false;
  const char *Hint = nullptr;
  bool Oculto = false;
};

// Declares the fields, creates the dataset and gives each field its label;
// every column is read-only.
void Definir(TnClientDataSet &ds, const QString &caption, std::initializer_list<TnCampoMemoria> campos) {
  // Every field def is added before CreateDataSet, because the fields that get label, hint and
  // read-only only exist after it; a null label keeps the default display label.
  ds.SetCaption(caption);
  for (const TnCampoMemoria &c : campos)
    ds.AddFieldDef(QLatin1String(c.Nome), c.Tipo, c.Tamanho, 0, c.Requerido);
  ds.CreateDataSet();
  for (const TnCampoMemoria &c : campos) {
    TnField *f = ds.FieldByName(QLatin1String(c.Nome));
    if (c.Label)
      f->SetDisplayLabel(QString::fromUtf8(c.Label));
    if (c.Hint)
      f->Definicao().Hint = QString::fromUtf8(c.Hint);
    f->SetVisible(!c.Oculto);
    f->SetReadOnly(true);
  }
}

// A value as the in-memory field keeps it: a text longer than the field
// keeps its leading characters.
QVariant Ajustar(const TnField *campo, const QVariant &valor) {
  // Only non-null values of string fields with a positive size are cut; e.g. a 60-character text
  // in a 50-character field keeps its first 50.
  if (campo->Tipo() == TnTipoCampo::String && campo->Size() > 0 && !valor.isNull()) {
    const QString texto = valor.toString();
    if (texto.size() > campo->Size())
      return texto.left(campo->Size());
  }
  return valor;
}

void Copiar(TnClientDataSet &destino, const char *campo, const QVariant &valor) {
  TnField *f = destino.FieldByName(QLatin1String(campo));
  f->SetValue(Ajustar(f, valor));
}

// Master and detail fields are the same key, so the register opens on the code selected in the
// grid.
TnActAbrirCadastro *CriarEditar(QObject *dono, const char *nome, const char *hint, const QString &classe,
                                TnClientDataSet *ds, const QString &campos) {
  auto *a = new TnActAbrirCadastro(dono);
  a->SetName(QLatin1String(nome));
  a->SetCaption(QStringLiteral("Editar"));
  a->SetHint(QString::fromUtf8(hint));
  a->SetImageIndex(429);
  a->SetCategory(GCategoriaAcoes);
  a->SetCriarMenu(false);
  a->SetNomeClasse(classe);
  a->SetDataSet(ds);
  a->SetCamposMestre(campos);
  a->SetCamposDetalhe(campos);
  a->SetIgnorarSelecao(true);
  a->SetExecutarAoFechar(true);
  return a;
}

TnActDataSet *CriarOperacao(QObject *dono, const char *nome, TnClientDataSet *ds, TnTipoActDataSet tipo,
                            const QString &caption, const QString &hint, int imagem) {
  auto *a = new TnActDataSet(dono);
  a->SetName(QLatin1String(nome));
  a->SetCaption(caption);
  a->SetHint(hint);
  a->SetImageIndex(imagem);
  a->SetCategory(GCategoriaAcoes);
  a->SetDataSet(ds);
  a->SetTipo(tipo);
  return a;
}

} // namespace

TnKivDPAtividadeDptoRotina::TnKivDPAtividadeDptoRotina(QObject *owner) : TnDMPowerParam(owner) {
  npqPowerParam()->SetCaption(GCaptionDPAtividadeDptoRotina);

  const QString dptos = QStringLiteral("Departamentos Escritório");
  Definir(cdsDepartamentos, dptos,
          {{"CODIGODPTOESCRIT", TnTipoCampo::SmallInt, 0, "Departamento", true},
           {"DESCRDPTOESCRIT", TnTipoCampo::String, 50, "Descrição", true, "Informe a descrição do departamento"}});
  Definir(cdsAtividades, dptos,
          {{"CODIGOATIVIDADE", TnTipoCampo::SmallInt, 0, "Atividade", true},
           {"DESCRATIVIDADE", TnTipoCampo::String, 50, "Descrição", true, "Descrição da atividade"},
           {"CODIGODPTOESCRIT", TnTipoCampo::SmallInt, 0, "Departamento"},
           {"DESCRDPTOESCRIT", TnTipoCampo::String, 50, "Descrição"}});
  // Activity codes are limited to the range 1 to 9999.
  TnFieldDefinicao &codigo = cdsAtividades.FieldByName(QStringLiteral("CODIGOATIVIDADE"))->Definicao();
  codigo.Minimo = 1;
  codigo.Maximo = 9999;
  // CODIGOOBJETO and CODIGOMODULO are hidden; they are the key the routine-link edit action uses.
  Definir(nClientDataSet, QString(),
          {{"CODIGOOBJETO", TnTipoCampo::LargeInt, 0, "Codigo Rotina", false, nullptr, true},
           {"SECAO", TnTipoCampo::String, 20, "Seção"},
           {"CODIGOMODULO", TnTipoCampo::Integer, 0, nullptr, false, nullptr, true},
           {"MODULO", TnTipoCampo::String, 50, "Módulo"},
           {"JORNADA", TnTipoCampo::String, 200, "Jornada"},
           {"CATEGORIA", TnTipoCampo::String, 200, "Filtro de Categoria"},
           {"MENUDESKTOP", TnTipoCampo::String, 200, "Caminho no Menu"},
           {"ROTINA", TnTipoCampo::String, 50, "Rotina"},
           {"CODIGOATIVIDADE", TnTipoCampo::SmallInt, 0, "Atividade"},
           {"DESCRATIVIDADE", TnTipoCampo::String, 50, "Descrição"},
           {"CODIGODPTOESCRIT", TnTipoCampo::SmallInt, 0, "Departamento"},
           {"DESCRDPTOESCRIT", TnTipoCampo::String, 50, "Descrição"}});
  // These names are the ones the layout's "DataSet" entries refer to.
  AdicionarResultado(QStringLiteral("cdsDepartamentos"), &cdsDepartamentos);
  AdicionarResultado(QStringLiteral("cdsAtividades"), &cdsAtividades);
  AdicionarResultado(QStringLiteral("nClientDataSet"), &nClientDataSet);

  nWidgetContainerLayout1 = new TnWidgetContainerLayout(this);
  nWidgetContainerLayout1->setObjectName(QStringLiteral("nWidgetContainerLayout1"));
  nWidgetContainerLayout1->SetDescricaoJson(QString::fromUtf8(GLayout).arg(QLatin1String(GOpcoesGrid)));

  nActAbrirCadastroDpto = CriarEditar(this, "nActAbrirCadastroDpto", "Editar Departamento",
                                      QStringLiteral("TnKivDMDepartamentoEscrit"), &cdsDepartamentos,
                                      QStringLiteral("CODIGODPTOESCRIT"));
  nActExcluirDepartamento =
      CriarOperacao(this, "nActExcluirDepartamento", &cdsDepartamentos, TnTipoActDataSet::Excluir,
                    QStringLiteral("Excluir Departamento"), QStringLiteral("Excluir Departamento"), 428);
  // The handler sends the deletion to the department register through ExcluirNoCadastro.
  nActExcluirDepartamento->SetHandler([this](TnActDataSet *) { nActExcluirDepartamentoExecute(); });
  nActAbrirCadastroAtividade = CriarEditar(this, "nActAbrirCadastroAtividade", "Editar Atividade",
                                           QStringLiteral("TnKivDMAtividade"), &cdsAtividades,
                                           QStringLiteral("CODIGOATIVIDADE"));
  nActExcluirAtividade = CriarOperacao(this, "nActExcluirAtividade", &cdsAtividades, TnTipoActDataSet::Excluir,
                                       QStringLiteral("Excluir Atividade"), QStringLiteral("Excluir Atividade"), 428);
  nActExcluirAtividade->SetHandler([this](TnActDataSet *) { nActExcluirAtividadeExecute(); });
  nActAbrirCadastroAtividadeObjeto =
      CriarEditar(this, "nActAbrirCadastroAtividadeObjeto", "Editar Atividade por Rotina",
                  QStringLiteral("TnKivDMAtividadeObjeto"), &nClientDataSet, QStringLiteral("CODIGOMODULO;CODIGOOBJETO"));
  nActManutencaoDadosCloud =
      CriarOperacao(this, "nActManutencaoDadosCloud", &nClientDataSet, TnTipoActDataSet::Principal, QString(),
                    QStringLiteral("Manutenção de dados"), 420);
  nActManutencaoDadosCloud->SetCriarHTTP(true);
  nActManutencaoDadosCloud->SetHandler([this](TnActDataSet *) { nActManutencaoDadosExecute(); });

  // Added only to the form's tool bar by DepoisConfigurar; an exception from the upkeep is shown
  // to the user instead of leaving the handler.
  nActManutencaoDados = new TnAction(this);
  nActManutencaoDados->SetName(QStringLiteral("nActManutencaoDados"));
  nActManutencaoDados->SetHint(QStringLiteral("Manutenção de dados"));
  nActManutencaoDados->SetImageIndex(241);
  nActManutencaoDados->SetCategory(GCategoriaAcoes);
  nActManutencaoDados->SetControlaDireito(false);
  nActManutencaoDados->SetOnExecute([this](TnAction *) {
    try {
      nActManutencaoDadosExecute();
    } catch (const std::exception &e) {
      nMostrarExcecao(e);
    }
  });

  // Bound to cdsDepartamentos with type SemDados, at order 500.
  nActAlterarParaPadrao =
      CriarOperacao(this, "nActAlterarParaPadrao", &cdsDepartamentos, TnTipoActDataSet::SemDados,
                    QStringLiteral("Alterar para configurações padrão"),
                    QStringLiteral("Alterar para configurações padrão"), 404);
  nActAlterarParaPadrao->SetOrdem(500);
  nActAlterarParaPadrao->SetHandler([this](TnActDataSet *) { nActAlterarParaPadraoExecute(); });

  // nActAlterarParaPadrao and nActManutencaoDados are left out and keep their own menu setting.
  for (TnAction *a : {static_cast<TnAction *>(nActAbrirCadastroDpto), static_cast<TnAction *>(nActExcluirDepartamento),
                      static_cast<TnAction *>(nActAbrirCadastroAtividade), static_cast<TnAction *>(nActExcluirAtividade),
                      static_cast<TnAction *>(nActAbrirCadastroAtividadeObjeto),
                      static_cast<TnAction *>(nActManutencaoDadosCloud)})
    a->SetCriarMenu(false);
}

TnKivDPAtividadeDptoRotina::~TnKivDPAtividadeDptoRotina() {
  // The actions hold the datasets, which go before them.
  for (TnActDataSet *a : {nActExcluirDepartamento, nActExcluirAtividade, nActManutencaoDadosCloud, nActAlterarParaPadrao})
    a->SetDataSet(nullptr);
  for (TnActAbrirCadastro *a : {nActAbrirCadastroDpto, nActAbrirCadastroAtividade, nActAbrirCadastroAtividadeObjeto})
    a->SetDataSet(nullptr);
}

QList<TnMenuEntrada> TnKivDPAtividadeDptoRotina::EntradasMenu() {
  return {{.Modulo = npmnQev,
           .Caption = GCaptionDPAtividadeDptoRotina,
           .Categoria = QStringLiteral("Configurações"),
           .Indice = 100,
           .CriarMenu = false,
           .CriarHTTP = true,
           .IgnorarAbreFecha = true},
          {.Modulo = npmnKiv,
           .SoSemAnterior = true,
           .Caption = GCaptionDPAtividadeDptoRotina,
           .Categoria = QStringLiteral("50 Configurações"),
           .Indice = 90,
           .CriarHTTP = false,
           .IgnorarAbreFecha = true}};
}

void TnKivDPAtividadeDptoRotina::DataModuleCreate() {
  TnDMPowerParam::DataModuleCreate();
  // Set after the inherited creation.
  SetVisualDinamico(false);
  // The menu path is the desktop's; section, journey and category filter the
  // cloud edition's.
  if (EhCloud()) {
    nClientDataSet.FieldByName(QStringLiteral("MENUDESKTOP"))->SetVisible(false);
  } else {
    for (const char *c : {"SECAO", "JORNADA", "CATEGORIA"})
      nClientDataSet.FieldByName(QLatin1String(c))->SetVisible(false);
    // The cloud edition's main action has no place on the desktop, where
    // the form's own "Manutenção de dados" does its work.
    nActManutencaoDadosCloud->setVisible(false);
  }
}

void TnKivDPAtividadeDptoRotina::DataModuleDestroy() {
  // Cleared before the inherited destruction; NomeModulo loads the names again if it is called
  // later.
  FModulos.clear();
  TnDMPowerParam::DataModuleDestroy();
}

void TnKivDPAtividadeDptoRotina::DepoisConfigurar(QWidget *form) {
  TnDMPowerParam::DepoisConfigurar(form);
  // Only a TnFrmPowerParam gets the button; other forms are left as they are.
  if (auto *f = qobject_cast<TnFrmPowerParam *>(form))
    f->ToolBar()->addAction(nActManutencaoDados);
}

// ---------------------------------------------------------------- run

void TnKivDPAtividadeDptoRotina::Executar() {
  // A frame left from an earlier run is deleted before a new one is made.
  TnDMPowerParam::Executar();
  delete FProgresso;
  FProgresso = TnFraProgresso::CriarProgresso(this);
  // The guard deletes the frame and nulls the pointer even when a load throws, so later calls to
  // TextoProgresso and PassoProgresso do nothing.
  const auto liberar = qScopeGuard([this] {
    delete FProgresso;
    FProgresso = nullptr;
  });
  FProgresso->MostrarSimples(Form());
  FProgresso->SetTextoTotal(QStringLiteral("Abrindo..."));
  // Departments, then activities, then routines; each load resets the progress total.
  CarregarDepartamentos();
  CarregarAtividades();
  CarregarRotinas();
}

void TnKivDPAtividadeDptoRotina::TextoProgresso(const QString &texto, int total) {
  // Without a frame, as in CarregarRotinas called after a deletion, progress is skipped.
  if (FProgresso)
    FProgresso->ConfigurarProgressoTotal(0, total, texto);
}

void TnKivDPAtividadeDptoRotina::PassoProgresso() {
  if (FProgresso)
    FProgresso->IncProgressoTotal();
}

void TnKivDPAtividadeDptoRotina::Carregar(TnClientDataSet &destino, const QString &texto, const QString &sql) {
  // The total starts at 0 until the result gives its record count.
  TextoProgresso(texto, 0);
  TnResultadoSQL r = AbrirSQL(sql);
  // An empty result returns before EmptyDataSet, leaving destino with the rows it already had.
  if (r->IsEmpty())
    return;
  TextoProgresso(texto, r->RecordCount());
  destino.DisableControls();
  // Controls come back on however the loop ends.
  const auto religar = qScopeGuard([&destino] { destino.EnableControls(); });
  destino.EmptyDataSet();
  for (r->First(); !r->Eof(); r->Next()) {
    destino.Append();
    for (int i = 0; i < destino.FieldCount(); ++i) {
      TnField *f = destino.Fields(i);
      // Each destination field is read from the result column of the same name, so every field of
      // destino needs one there.
      f->SetValue(Ajustar(f, r->FieldByName(f->FieldName())->Value()));
    }
    destino.Post();
    PassoProgresso();
  }
  destino.First();
}

void TnKivDPAtividadeDptoRotina::CarregarDepartamentos() {
  Carregar(cdsDepartamentos, QStringLiteral("Carregando Departamentos..."), GSqlDepartamentos);
}

void TnKivDPAtividadeDptoRotina::CarregarAtividades() {
  Carregar(cdsAtividades, QStringLiteral("Carregando Atividades..."), GSqlAtividades);
}

void TnKivDPAtividadeDptoRotina::CarregarRotinas() {
  TextoProgresso(QStringLiteral("Carregando Rotinas..."), 0);
  nClientDataSet.DisableControls();
  const auto religar = qScopeGuard([this] { nClientDataSet.EnableControls(); });
  // Emptied before the query, so an empty result leaves an empty grid.
  nClientDataSet.EmptyDataSet();
  nClientDataSet.SetIndexFieldNames(QStringLiteral("CODIGOOBJETO"));
  TnResultadoSQL r = AbrirSQL(GSqlRotinas);
  if (!r->IsEmpty()) {
    // Module names are loaded only when there are rows to name.
    CarregarModulos();
    TextoProgresso(QStringLiteral("Carregando Rotinas..."), r->RecordCount());
    const bool cloud = EhCloud();
    for (r->First(); !r->Eof(); r->Next()) {
      auto valor = [&r](const char *campo) { return r->FieldByName(QLatin1String(campo))->Value(); };
      nClientDataSet.Append();
      const int modulo = r->FieldByName(QStringLiteral("CODIGOMODULO"))->AsInteger();
      Copiar(nClientDataSet, "CODIGOMODULO", valor("CODIGOMODULO"));
      Copiar(nClientDataSet, "MODULO", NomeModulo(modulo));
      Copiar(nClientDataSet, "CODIGOOBJETO", valor("CODIGOOBJETO"));
      Copiar(nClientDataSet, "SECAO", valor("SESSAO"));
      Copiar(nClientDataSet, "JORNADA", valor("JORNADA"));
      // A null menu path or category leaves the field null; other values pass through
      // LimparCategoria.
      for (const char *c : {"MENUDESKTOP", "CATEGORIA"})
        if (const QVariant v = valor(c); !v.isNull())
          Copiar(nClientDataSet, c, LimparCategoria(v.toString()));
      for (const char *c : {"CODIGOATIVIDADE", "DESCRATIVIDADE", "CODIGODPTOESCRIT", "DESCRDPTOESCRIT"})
        Copiar(nClientDataSet, c, valor(c));
      // The routine name is the caption, but the cloud edition prefers a non-blank
      // CAPTIONMEGAMENU; a blank mega-menu caption keeps the caption.
      QString rotina = valor("CAPTION").toString();
      if (cloud) {
        const QString mega = valor("CAPTIONMEGAMENU").toString();
        if (!mega.trimmed().isEmpty())
          rotina = mega;
      }
      Copiar(nClientDataSet, "ROTINA", rotina);
      nClientDataSet.Post();
      PassoProgresso();
    }
  }
  nClientDataSet.First();
}

void TnKivDPAtividadeDptoRotina::CarregarModulos() {
  FModulos.clear();
  // Name of each module ordinal from 0 to GQtdeModulos - 1, kept at the list index equal to the
  // code.
  for (int i = 0; i < GQtdeModulos; ++i)
    FModulos << STR_nPerModulo(i);
}

QString TnKivDPAtividadeDptoRotina::NomeModulo(int codigo) {
  // A list that is not full, as after DataModuleDestroy, is loaded again; a code out of range,
  // e.g. 20 or -1, gets the name of ordinal 0.
  if (FModulos.size() != GQtdeModulos)
    CarregarModulos();
  return FModulos.value(codigo >= 0 && codigo < GQtdeModulos ? codigo : 0);
}

void TnKivDPAtividadeDptoRotina::AtualizarGrids() {
  // Refreshed only when the form is a TnFrmPowerParam with a widget layout.
  if (auto *f = qobject_cast<TnFrmPowerParam *>(Form()))
    if (TnWidgetLayout *l = f->WidgetLayout())
      l->Atualizar();
}

// ---------------------------------------------------------------- actions

// The register's own rules decide; its data module goes whatever happens.
void TnKivDPAtividadeDptoRotina::ExcluirNoCadastro(const QString &classe, const QString &campo,
                                                   TnClientDataSet *origem) {
  // Who may not open the register may not delete through it here either.
  nVerificarAbrirClasse(classe);
  // The code is read from the grid before the register's data module is created.
  const QVariant codigo = origem->FieldByName(campo)->Value();
  {
    // nComoDM gives no data module when the class is not a TnDMClientDataSet, which raises the
    // error.
    TnPtrDM<TnDMClientDataSet> cadastro = nComoDM<TnDMClientDataSet>(CriarDM(classe));
    if (!cadastro)
      throw EnErro(QStringLiteral("A classe %1 não é um cadastro.").arg(classe));
    // Only the rows with that code are brought into the register.
    cadastro->FetchRegistros({campo}, {codigo});
    TnClientDataSet *ds = cadastro->nClientDataSet();
    // Gone already (deleted elsewhere): nothing left to delete.
    if (ds->Locate(campo, ds->FieldByName(campo)->Converter(codigo)))
      ds->Delete();
  }
  // No routine may show what was deleted.
  CarregarRotinas();
  // After the reload, the grids are refreshed on the form.
  AtualizarGrids();
}

void TnKivDPAtividadeDptoRotina::nActExcluirDepartamentoExecute() {
  ExcluirNoCadastro(QStringLiteral("TnKivDMDepartamentoEscrit"), QStringLiteral("CODIGODPTOESCRIT"), &cdsDepartamentos);
}

void TnKivDPAtividadeDptoRotina::nActExcluirAtividadeExecute() {
  ExcluirNoCadastro(QStringLiteral("TnKivDMAtividade"), QStringLiteral("CODIGOATIVIDADE"), &cdsAtividades);
}

// The upkeep of the routine links, then a new run (also when it failed).
void TnKivDPAtividadeDptoRotina::nActManutencaoDadosExecute() {
  // Declared first so that it runs last, after the form is freed, also on an early return or a
  // throw.
  const auto executar = qScopeGuard([this] { nExecutarDeNovo(this); });
  QWidget *form = ::CriarForm(QStringLiteral("TnKivDMAtividadeObjetoManut"), nullptr, NomeClasse());
  if (!form)
    return;
  // The upkeep form is freed after the trigger, or after the trigger throws.
  const auto liberar = qScopeGuard([form] { nLiberarForm(form); });
  auto *visual = qobject_cast<TnFrmVisual *>(form);
  TnAction *manutencao = visual ? visual->FindAction(QStringLiteral("actManutencaoDados")) : nullptr;
  if (!manutencao)
    throw EnErro(QStringLiteral("A manutenção de dados das rotinas não está disponível."));
  // The upkeep runs inside the form's own action, so its rules apply.
  manutencao->trigger();
}

// The default setup replaces the time history: asked first, "Não" the
// default.
void TnKivDPAtividadeDptoRotina::nActAlterarParaPadraoExecute() {
  // Index 0 is "Sim"; any other answer, including closing the dialog, leaves everything as it was.
  if (nMessageDlg(TnKivImportarCustoProdPadrao::PerguntaPadrao(), mtConfirmation,
                  {QStringLiteral("Sim"), QStringLiteral("Não")}, -1, 1) != 0)
    return;
  {
    // The importer goes out of scope before the process runs again.
    TnKivImportarCustoProdPadrao importador;
    importador.AplicarPadrao();
  }
  nExecutarDeNovo(this);
}

namespace {
// Registers the class under its name during static initialization.
TnRegistroUnidade GRegistroKivDPAtividadeDptoRotina{nClasse<TnKivDPAtividadeDptoRotina>(QStringLiteral("TnKivDPAtividadeDptoRotina"))};
} // namespace
