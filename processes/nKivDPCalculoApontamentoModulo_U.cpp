/*
 * Sets up and runs one count of module entries. The constructor declares the parameters and
 * registers nClientDataSet as the named result. ValidarDado turns the parameter texts into fields
 * and opens the three configuration queries for the chosen code; it throws when the main
 * configuration has no row. Executar creates the counter by class name, hands it those fields with
 * the three configuration results, and stores what the counter returns in the hidden rModulos.
 * Executar passes on the cursors and values the last ValidarDado read, so the cursors stay alive
 * between the two calls and are freed only when replaced or when the module goes.
 */
#include "nKivDPCalculoApontamentoModulo_U.h"

#include "nCalculoApontamentoModulo_U.h"
#include "nClientDataSet_U.h"
#include "nDataSet_U.h"
#include "nExcecoes_U.h"
#include "nField_U.h"
#include "nQuery_U.h"
#include "npqPowerParam_U.h"

namespace {

// The name the class is registered under at the end of the file.
const QString CLASSE = QStringLiteral("TnKivDPCalculoApontamentoModulo");
const QString CAPTION = QStringLiteral("Calcular Apontamentos Módulos");
// The class name the counter module is created by in Executar; it also appears in the error text
// when creation fails.
const QString CONTADOR = QStringLiteral("TnKivCalculoApontamentoModulo");

// One row per configuration code is expected; an empty result stops ValidarDado with an error.
const QString SQL_CFG = QStringLiteral(
    " select MODULOSUBDIVISAO ,CONTARPARTDOBRADA ,CONTARLCTOGER ,CONSOLIDCONTACAIXA ,CODIGOTIPOCALC ,CODIGOTIPOCONTR "
    ",DETALHARESTAB from CFGAPONTMODULO where CODIGOCFGAPONT = :pCodigoCfgApont ");
// Handed to the counter unread here, ordered by module code.
const QString SQL_CFG_DATA = QStringLiteral(" select CODIGOMODULO ,AVALIARDATA from CFGAPONTMODULODATA where "
                                            "CODIGOCFGAPONT = :pCodigoCfgApont order by CODIGOMODULO ");
// Handed to the counter unread here, ordered by subdivision.
const QString SQL_CFG_DET = QStringLiteral(" select MODULOSUBDIVISAO ,CODIGOSERVICOESCRIT from CFGAPONTMODULODET "
                                           "where CODIGOCFGAPONT = :pCodigoCfgApont order by MODULOSUBDIVISAO ");

// A text read as an integer; `senao` when it is not one.
int inteiro(const QString &texto, int senao) {
  // Surrounding blanks are dropped first, so " 12 " gives 12, while "" or "abc" gives `senao`.
  bool ok = false;
  const int v = texto.trimmed().toInt(&ok);
  return ok ? v : senao;
}

// The configuration's yes/no columns: 1 is yes.
bool sim(TnDataSet *ds, const char *coluna) {
  // Any text that is not exactly the integer 1 after trimming, including an empty one, reads as
  // no.
  return inteiro(ds->FieldByName(QString::fromLatin1(coluna))->AsString(), 0) == 1;
}

QString texto(TnDataSet *ds, const char *coluna) {
  return ds->FieldByName(QString::fromLatin1(coluna))->AsString();
}

} // namespace

TnKivDPCalculoApontamentoModulo::TnKivDPCalculoApontamentoModulo(QObject *owner)
    : TnDMPowerParam(owner), FnClientDataSet(std::make_unique<TnClientDataSet>()) {
  // Rows the counter appends are not kept as pending changes.
  FnClientDataSet->SetLogChanges(false);
  AdicionarResultado(QStringLiteral("nClientDataSet"), FnClientDataSet.get());
  TnpqPowerParam *p = npqPowerParam();
  p->SetCaption(CAPTION);
  p->Add(QStringLiteral("pDataIni")).SetCaption(QStringLiteral("Data Inicial")).SetPosicao(1).SetDicionario(QStringLiteral("DICDATA"));
  p->Add(QStringLiteral("pDataFim")).SetCaption(QStringLiteral("Data Final")).SetPosicao(2).SetDicionario(QStringLiteral("DICDATA"));
  p->Add(QStringLiteral("pCodigoCfgApont")).SetPosicao(3);
  // The checked items come back as text holding their values 1, 2 and 3, which ValidarDado
  // searches for.
  p->Add(QStringLiteral("pDigitImport"))
      .SetCaption(QStringLiteral("Contar"))
      .SetPosicao(4)
      .SetTipoControle(ntcCheckListBox)
      .SetListaValores(QStringLiteral("Digitados=1;Importados=2;Automáticos=3"));
  // The values 1 to 4 are read back as an integer by ValidarDado.
  p->Add(QStringLiteral("pQuebra"))
      .SetCaption(QStringLiteral("Demonstrar Módulo"))
      .SetPosicao(5)
      .SetTipoControle(ntcComboBox)
      .SetListaValores(QStringLiteral("Empresa+Sistema=1;Sistema=2;Empresa+Usuário=3;Usuário=4"))
      .SetHint(QStringLiteral("Informe se desejar listar o total de lanaçamentos por módulo"));
  p->Add(QStringLiteral("pInclusionUsuario")).SetCaption(QStringLiteral("Inclusion Funcionario")).SetPosicao(6);
  p->Add(QStringLiteral("pInclusionEmpresa")).SetCaption(QStringLiteral("Inclusion Empresa")).SetPosicao(7);
  p->Add(QStringLiteral("pInclusionEstab")).SetCaption(QStringLiteral("Inclusion Estab")).SetPosicao(8);
  p->Add(QStringLiteral("pProgresso")).SetCaption(QStringLiteral("Progresso")).SetPosicao(9).SetTipo(ntpOculto);
  // An output, not an input: Executar writes the counter's return value here.
  p->Add(QStringLiteral("rModulos")).SetPosicao(10).SetTipo(ntpOculto);
  p->Add(QStringLiteral("pCarregarServicoEscrit"))
      .SetCaption(QStringLiteral("Serviço Escritório"))
      .SetPosicao(11)
      .SetTipo(ntpOculto);
  p->Add(QStringLiteral("pDetalharEstab")).SetCaption(QStringLiteral("Detalhar Estab")).SetPosicao(12).SetTipo(ntpOculto);
}

TnKivDPCalculoApontamentoModulo::~TnKivDPCalculoApontamentoModulo() {
  DestruirSQL(FcurCfgApont);
  DestruirSQL(FcurCfgApontData);
  DestruirSQL(FcurCfgApontDet);
}

QList<TnMenuEntrada> TnKivDPCalculoApontamentoModulo::EntradasMenu() {
  const QString categoria = QStringLiteral("02 Movimentos\\25 Custos e Produtividade");
  const QString caption = QStringLiteral("Calculo Apontamentos Módulos");
  return {{.Modulo = npmnWix, .Caption = caption, .Categoria = categoria, .CriarMenu = false, .ControlaDireito = false},
          {.Modulo = npmnQev,
           .OuPara = {npmnKiv},
           .Caption = caption,
           .Categoria = categoria,
           .CriarMenu = false,
           .ControlaDireito = false}};
}

void TnKivDPCalculoApontamentoModulo::DataModuleCreate() {
  TnDMPowerParam::DataModuleCreate();
  // Cleared so that the first Reabrir of each cursor has no earlier result to free.
  FcurCfgApont = FcurCfgApontData = FcurCfgApontDet = nullptr;
}

void TnKivDPCalculoApontamentoModulo::DataModuleDestroy() {
  TnDMPowerParam::DataModuleDestroy();
  DestruirSQL(FcurCfgApont);
  DestruirSQL(FcurCfgApontData);
  DestruirSQL(FcurCfgApontDet);
}

void TnKivDPCalculoApontamentoModulo::Reabrir(TnDataSet *&resultado, const QString &sql, int codigo) {
  // The new result is opened before the old one is freed, so a failing query leaves `resultado`
  // pointing at the previous result.
  TnDataSet *novo = ExecutarSQL(sql, QVariantList{codigo});
  DestruirSQL(resultado);
  resultado = novo;
}

void TnKivDPCalculoApontamentoModulo::ValidarDado() {
  TnDMPowerParam::ValidarDado();
  TnpqPowerParam *p = npqPowerParam();
  // Nothing chosen reads as 0 (the combo holds only the values of its list),
  // which the counter takes as the breakdown by company and subdivision.
  FQuebra = inteiro(p->GetValues(QStringLiteral("pQuebra")), 0);

  // An empty list counts every origin. "1;3" counts typed and automatic entries but not imported
  // ones.
  const QString origens = p->GetValues(QStringLiteral("pDigitImport")).trimmed();
  FDigitados = origens.isEmpty() || origens.contains(QLatin1Char('1'));
  FImportados = origens.isEmpty() || origens.contains(QLatin1Char('2'));
  FAutomaticos = origens.isEmpty() || origens.contains(QLatin1Char('3'));

  FDataInicial = p->Param(QStringLiteral("pDataIni"))->GetAsDate();
  FDataFinal = p->Param(QStringLiteral("pDataFim"))->GetAsDate();

  // A code that is not an integer is looked up as 0.
  const int codigo = inteiro(p->GetValues(QStringLiteral("pCodigoCfgApont")), 0);
  Reabrir(FcurCfgApont, SQL_CFG, codigo);
  // The throw comes before the two details are reopened, so they still hold the previous
  // configuration's rows.
  if (FcurCfgApont->IsEmpty())
    throw EnErro(QStringLiteral("Configuração dos apontamentos não encontrada."));
  Reabrir(FcurCfgApontData, SQL_CFG_DATA, codigo);
  Reabrir(FcurCfgApontDet, SQL_CFG_DET, codigo);

  const QString detalhar = p->GetValues(QStringLiteral("pDetalharEstab")).trimmed();
  // An empty parameter defers to the configuration's DETALHARESTAB. "1" turns the detail on, and
  // "0" or any non-integer (read as -1) turns it off.
  FDetalharEstab = detalhar.isEmpty() ? sim(FcurCfgApont, "DETALHARESTAB") : inteiro(detalhar, -1) == 1;
  FConsolidaContaCaixa = sim(FcurCfgApont, "CONSOLIDCONTACAIXA");
  FContarLctoGer = sim(FcurCfgApont, "CONTARLCTOGER");
  FContarPartDobrada = sim(FcurCfgApont, "CONTARPARTDOBRADA");
  FModuloSubDivisao = texto(FcurCfgApont, "MODULOSUBDIVISAO");
  FCodigoTipoCalc = texto(FcurCfgApont, "CODIGOTIPOCALC");
  FCodigoTipoContr = texto(FcurCfgApont, "CODIGOTIPOCONTR");
  // Compared untrimmed, so only the exact text "1" turns this on.
  FCarregarServicoEscrit = p->GetValues(QStringLiteral("pCarregarServicoEscrit")) == QLatin1String("1");
  FInclusionEmpresa = p->GetValues(QStringLiteral("pInclusionEmpresa")).trimmed();
  FInclusionEstab = p->GetValues(QStringLiteral("pInclusionEstab")).trimmed();
  FInclusionUsuario = p->GetValues(QStringLiteral("pInclusionUsuario")).trimmed();
}

void TnKivDPCalculoApontamentoModulo::Executar() {
  TnDMPowerParam::Executar();
  // An empty pointer means the counter could not be had, and the run stops with an error.
  TnPtrDM<TnCalculoApontamentoModulo> contador = nComoDM<TnCalculoApontamentoModulo>(CriarDM(CONTADOR));
  if (!contador)
    throw EnErro(QStringLiteral("O contador de apontamentos %1 não está disponível.").arg(CONTADOR));
  TnParamApontamentoModulo param;
  param.DataSet = FnClientDataSet.get();
  // Both ends are passed as the start of their day.
  param.DataInicial = FDataInicial.startOfDay();
  param.DataFinal = FDataFinal.startOfDay();
  param.Quebra = FQuebra;
  param.ModuloSubDivisao = FModuloSubDivisao;
  param.DetalharEstab = FDetalharEstab;
  param.ConsolidaContaCaixa = FConsolidaContaCaixa;
  param.ContarLctoGer = FContarLctoGer;
  param.ContarPartDobrada = FContarPartDobrada;
  param.CodigoTipoCalc = FCodigoTipoCalc;
  param.CodigoTipoContr = FCodigoTipoContr;
  param.CarregarServicoEscrit = FCarregarServicoEscrit;
  param.Importados = FImportados;
  param.Digitados = FDigitados;
  param.Automaticos = FAutomaticos;
  param.InclusionEmpresa = FInclusionEmpresa;
  param.InclusionEstab = FInclusionEstab;
  param.InclusionUsuario = FInclusionUsuario;
  param.CfgApontData = FcurCfgApontData;
  param.CfgApontDet = FcurCfgApontDet;
  // The counter fills FnClientDataSet through param.DataSet; its return value becomes rModulos.
  npqPowerParam()->SetValues(QStringLiteral("rModulos"), contador->Executar(param));
}

namespace {
TnRegistroUnidade GRegistroKivDPCalculoApontamentoModulo{nClasse<TnKivDPCalculoApontamentoModulo>(CLASSE)};
} // namespace
