/*
 * Registers a parameter-driven process that builds one month of module appointment counts in
 * CONTROLEMODULO. Executar runs a calculation process created by name and checks that each module
 * it reports is tied to an office department. AgruparApontamentos then folds the calculation's
 * per-subdivision rows into sums per company and module, held in the owned client dataset.
 * InserirApontamentos writes those sums through the bulk writer. The message list is created
 * lazily, either in DepoisConfigurar or at the start of Executar, so a run also works when the
 * form was never configured.
 */
#include "nKivDPGerarApontamentosModulos_U.h"

#include "nClientDataSet_U.h"
#include "nConexaoBD_U.h"
#include "nDMConexao_U.h"
#include "nDataSet_U.h"
#include "nDialogos_U.h"
#include "nExcecoes_U.h"
#include "nField_U.h"
#include "nFraListaMensagem_U.h"
#include "nFraProgresso_U.h"
#include "nFuncoes_U.h"
#include "nGravadorLote_U.h"
#include "nAction_U.h"
#include "nMensagens_U.h"
#include "nModulo_U.h"
#include "nQuery_U.h"
#include "npqPowerParam_U.h"

#include <QMap>
#include <QSet>
#include <array>

namespace {

const QString CLASSE = QStringLiteral("TnKivDPGerarApontamentosModulos");
const QString CAPTION = QStringLiteral("Gerar Apontamentos Módulos");
const QString CALCULO = QStringLiteral("TnKivDPCalculoApontamentoModulo");
const QString P_COMPET_DPGERARAPONTAMENTOSMODULOS = QStringLiteral("pCompet");
const QString P_CFG = QStringLiteral("pCodigoCfgApont");

// A single static instance registers the process's texts under one group key when the program
// starts and removes them when it ends. The nMsg lookups in Executar depend on this registration.
struct TnMensagensGerarApont {
  TnMensagensGerarApont() {
    nRegistrarMensagens(
        QStringLiteral("nKivPkPb.gerarapont"),
        {
            {QStringLiteral("nKivSInfoCadastroModuloDepart"),
             QStringLiteral("Há módulos sem departamento relacionado. Relacione-os nos Departamentos Escritório e gere "
                            "novamente.")},
            {QStringLiteral("nKivSApontCompetExiste"),
             QStringLiteral("Já existem apontamentos nesta competência. Deseja excluí-los e gerar novamente?")},
            {QStringLiteral("nKivSCompetSemDados"),
             QStringLiteral("Nenhum lançamento encontrado na competência; os apontamentos existentes foram mantidos.")},
        });
  }
  ~TnMensagensGerarApont() { nRemoverMensagens(QStringLiteral("nKivPkPb.gerarapont")); }
} GMensagensGerarApont;

// The subdivisions of one sibling module lie in one block of 20 codes.
struct TnBloco {
  int Inicio;
  int Fim;
  TnPerModulo Modulo;
};
// ModuloDaSubdivisao checks the ranges in this order and stops at the first match. The first block
// starts at 1, so code 0 belongs to no module, and any code above 139 is also left out.
constexpr TnBloco KBlocos[] = {{1, 19, npmnBux},  {20, 39, npmnWuk},  {40, 59, npmnQax},  {60, 79, npmnVuq},
                               {80, 99, npmnXoj}, {100, 119, npmnKJU}, {120, 139, npmnYod}};

// The month of a competence: its first and last day, as bound values.
TnParams mes(const QDate &competencia) {
  TnParams p;
  p.Add(QStringLiteral("pIni")).SetAsDate(competencia);
  p.Add(QStringLiteral("pFim")).SetAsDate(competencia.addMonths(1).addDays(-1));
  return p;
}
// The existence check and the delete share this tail and the same bounds from mes(), so the rows
// that are found are exactly the rows that are deleted.
const QString NO_MES = QStringLiteral(" from CONTROLEMODULO where COMPETCONTROLE between :pIni and :pFim");

// EnErro carries its own message text. Any other exception falls back to what(), decoded as local
// 8-bit text.
QString mensagemDe(const std::exception &e) {
  if (const auto *n = dynamic_cast<const EnErro *>(&e))
    return n->Mensagem();
  return QString::fromLocal8Bit(e.what());
}

} // namespace

TnKivDPGerarApontamentosModulos::TnKivDPGerarApontamentosModulos(QObject *owner)
    : TnDMPowerParam(owner), FnClientDataSet(std::make_unique<TnClientDataSet>()) {
  TnpqPowerParam *p = npqPowerParam();
  p->SetCaption(CAPTION);
  p->Add(P_COMPET_DPGERARAPONTAMENTOSMODULOS)
      .SetCaption(QStringLiteral("Competência"))
      .SetPosicao(1)
      .SetDicionario(QStringLiteral("DICDATAMESANO"))
      .SetRequerido(true)
      .SetHint(QStringLiteral("Informe a competência"));
  p->Add(P_CFG).SetPosicao(2).SetDicionario(QStringLiteral("CODIGOCFGAPONT")).SetRequerido(true);

  // The five fields are added in the order used by AgruparApontamentos when it appends rows and by
  // InserirApontamentos when it reads Fields(0..4) by position. Reordering them would shift values
  // into the wrong columns.
  TnClientDataSet *ds = FnClientDataSet.get();
  ds->SetLogChanges(false);
  ds->AddFieldDef(QStringLiteral("CodigoEmpresa"), TnTipoCampo::Integer);
  ds->AddFieldDef(QStringLiteral("CodigoModulo"), TnTipoCampo::SmallInt);
  ds->AddFieldDef(QStringLiteral("QtdadeDigit"), TnTipoCampo::Integer);
  ds->AddFieldDef(QStringLiteral("QtdadeImport"), TnTipoCampo::Integer);
  ds->AddFieldDef(QStringLiteral("QtdadeAutom"), TnTipoCampo::Integer);
  ds->CreateDataSet();
  ds->SetIndexFieldNames(QStringLiteral("CODIGOEMPRESA;CODIGOMODULO"));
}

TnKivDPGerarApontamentosModulos::~TnKivDPGerarApontamentosModulos() = default;

// Offers two menu entries that share one caption and shortcut; only the second creates a menu item
// and an HTTP entry.
QList<TnMenuEntrada> TnKivDPGerarApontamentosModulos::EntradasMenu() {
  return {{.Modulo = npmnQev,
           .Caption = CAPTION,
           .Categoria = QStringLiteral("01 Cadastros\\25 Custos e Produtividade"),
           .Indice = 25,
           .ShortCut = scShift + scCtrl + 'G',
           .Imagem = 180,
           .CriarMenu = false,
           .CriarHTTP = false},
          {.Modulo = npmnKiv,
           .SoSemAnterior = true,
           .Caption = CAPTION,
           .Categoria = QStringLiteral("20 Movimentos\\50 Custos e Produtividade"),
           .Indice = 60,
           .ShortCut = scShift + scCtrl + 'G',
           .Imagem = 180,
           .CriarMenu = true,
           .CriarHTTP = true}};
}

// Scans the blocks for the one whose range contains the code. For example, 45 falls in {40, 59}
// and yields int(npmnQax) + 1, while 0 and 140 match no block and yield 0. A return of 0 is how
// AgruparApontamentos detects a subdivision outside the blocks.
int TnKivDPGerarApontamentosModulos::ModuloDaSubdivisao(int subdivisao) {
  for (const TnBloco &b : KBlocos)
    if (subdivisao >= b.Inicio && subdivisao <= b.Fim)
      return int(b.Modulo) + 1;
  return 0;
}

void TnKivDPGerarApontamentosModulos::AntesConfigurar(QWidget *form) { TnDMPowerParam::AntesConfigurar(form); }

void TnKivDPGerarApontamentosModulos::DepoisConfigurar(QWidget *form) {
  TnDMPowerParam::DepoisConfigurar(form);
  if (!FMensagem)
    FMensagem = CriarListaMensagem(true);
}

// Flow: count the entries through the calculation, check the module links, group the results, then
// insert or replace the month. Any throw before the delete leaves the month untouched.
void TnKivDPGerarApontamentosModulos::Executar() {
  TnDMPowerParam::Executar();
  TnCronometro cronometro;
  TempoInicio(cronometro);
  if (!FMensagem)
    FMensagem = CriarListaMensagem(true);
  // Both the messages and the sums are cleared, so an early return cannot show results left over
  // from a previous run.
  FMensagem->Limpar();
  FnClientDataSet->EmptyDataSet();
  TnpqPowerParam *p = npqPowerParam();
  // A competence is a month: its first day, whatever day was given.
  const QDate dia = p->Param(P_COMPET_DPGERARAPONTAMENTOSMODULOS)->GetAsDate();
  // For example, day 17 becomes day 1 of the same month. The calculation, the existence check and
  // the inserted rows all use this first day.
  const QDate competencia(dia.year(), dia.month(), 1);

  // The calculation is resolved by class name at run time. When it is not registered, the run ends
  // with an error line and nothing is written.
  TnPtrDM<TnDMPowerParam> calculo = nComoDM<TnDMPowerParam>(CriarDM(CALCULO));
  if (!calculo) {
    FMensagem->AddMensagem(ntMsgErro, QStringLiteral("O cálculo dos apontamentos (%1) não está disponível.").arg(CALCULO));
    return;
  }

  {
    // The progress display lives only inside this block, so it is destroyed before grouping and
    // insertion create their own.
    std::unique_ptr<TnFraProgresso> progresso(TnFraProgresso::CriarProgresso(this));
    progresso->MostrarTexto(Form(), QStringLiteral("Calculando total de lançamentos..."));
    TnpqPowerParam *c = calculo->npqPowerParam();
    c->Param(QStringLiteral("pDataIni"))->SetAsDate(competencia);
    // The counter takes whole days: the month's last day.
    c->Param(QStringLiteral("pDataFim"))->SetAsDate(competencia.addMonths(1).addDays(-1));
    c->SetValues(QStringLiteral("pQuebra"), QStringLiteral("1"));
    c->SetValues(P_CFG, p->GetValues(P_CFG));
    c->SetValues(QStringLiteral("pDetalharEstab"), QStringLiteral("0"));
    // A cancel (EAbort) is rethrown so the whole process stops. Any other failure of the
    // calculation becomes an error line and an early return.
    try {
      calculo->Executar();
    } catch (const EAbort &) {
      throw;
    } catch (const std::exception &e) {
      FMensagem->AddMensagem(ntMsgErro, mensagemDe(e));
      return;
    }

    // Every module counted must be tied to an office department.
    QSet<int> comDepartamento;
    {
      // Rows with a null CODIGOMODULO are skipped and therefore never count as links.
      TnResultadoSQL deps = AbrirSQL(QStringLiteral(" select CODIGOMODULO ,CODIGODPTOESCRIT from DEPARTAMENTOESCRIT order by 1 "));
      for (deps->First(); !deps->Eof(); deps->Next())
        if (!deps->Fields(0)->IsNull())
          comDepartamento.insert(deps->Fields(0)->AsInteger());
    }
    bool todosVinculados = true;
    // rModulos is a ';'-separated list of module codes (ordinal + 1), which is why the message
    // passes modulo - 1 to STR_nPerModulo. A non-numeric item throws at once. Unlinked modules are
    // all reported before the single throw below, so the user sees every missing link in one run.
    for (const QString &item : c->GetValues(QStringLiteral("rModulos")).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
      bool ok = false;
      const int modulo = item.trimmed().toInt(&ok);
      if (!ok)
        throw EnErro(QStringLiteral("Módulo inválido no resultado do cálculo: \"%1\".").arg(item));
      if (comDepartamento.contains(modulo))
        continue;
      FMensagem->AddMensagem(ntMsgErro, QStringLiteral("Módulo ") + STR_nPerModulo(modulo - 1) +
                                            QStringLiteral(" não possuí relacionamento com departamento"));
      todosVinculados = false;
    }
    if (!todosVinculados)
      throw EnErro(nMsg(QStringLiteral("nKivSInfoCadastroModuloDepart")));
  }

  TnDataSet *contagem = calculo->Resultado(QStringLiteral("nClientDataSet"));
  if (!contagem)
    throw EnErro(QStringLiteral("O cálculo dos apontamentos não devolveu os lançamentos contados."));
  // On false the error line has already been added, and the run stops before touching the
  // database.
  if (!AgruparApontamentos(contagem))
    return;

  qint64 gerados = 0;
  const TnParams faixa = mes(competencia);
  // When no row exists in the month, the sums are inserted directly. Otherwise the user is asked.
  // The answer at index 0 ("Sim") deletes and reinserts. Any other answer writes nothing and
  // leaves gerados at 0, but the run still refreshes and reports "0 Apontamentos gerados".
  if (AbrirSQL(QStringLiteral("select QTDADEDIGIT") + NO_MES, faixa)->IsEmpty()) {
    gerados = InserirApontamentos(competencia);
  } else if (nMessageDlg(nMsg(QStringLiteral("nKivSApontCompetExiste")), mtConfirmation,
                         {QStringLiteral("Sim"), QStringLiteral("Não")}, -1, 1) == 0) {
    // An empty count aborts before the delete, so agreeing to replace the month can never leave it
    // empty.
    if (contagem->IsEmpty()) {
      FMensagem->AddMensagem(ntMsgInformacao, nMsg(QStringLiteral("nKivSCompetSemDados")));
      Abort();
    }
    nDMConexao().nSQLConnection().Executar(QStringLiteral("delete") + NO_MES, faixa);
    gerados = InserirApontamentos(competencia);
  }

  // Asks the named data module to refresh so open views show the new rows.
  AtualizarAoConcluir(QStringLiteral("TnKivDMControleModulo"));
  FMensagem->AddMensagem(ntMsgInformacao, QString::number(gerados) + QStringLiteral(" Apontamentos gerados"));
  FMensagem->AddConcluida(cronometro);
}

// Accumulates the three quantities in a QMap keyed by (company, module), then rebuilds the client
// dataset from it. An out-of-range subdivision stops the grouping before the dataset is emptied,
// so the sums are only replaced after every row has passed.
bool TnKivDPGerarApontamentosModulos::AgruparApontamentos(TnDataSet *calculo) {
  using TnChave = std::pair<int, int>;
  QMap<TnChave, std::array<qint64, 3>> somas;
  TnField *empresa = calculo->FieldByName(QStringLiteral("CodigoEmpresa"));
  TnField *subdivisao = calculo->FieldByName(QStringLiteral("CodigoModulo"));
  TnField *qtdade[3] = {calculo->FieldByName(QStringLiteral("QtdadeDigit")),
                        calculo->FieldByName(QStringLiteral("QtdadeImport")),
                        calculo->FieldByName(QStringLiteral("QtdadeAutom"))};
  for (calculo->First(); !calculo->Eof(); calculo->Next()) {
    const int modulo = ModuloDaSubdivisao(subdivisao->AsInteger());
    if (!modulo) {
      FMensagem->AddMensagem(ntMsgErro, QStringLiteral("Subdivisão de módulo %1 fora das faixas de 1 a 139; nenhum "
                                                       "apontamento foi gerado.")
                                            .arg(subdivisao->AsString()));
      return false;
    }
    // operator[] creates a zeroed triple on first use. For example, subdivisions 21 and 35 of
    // company 5 both map to the npmnWuk module, so their quantities add into one row for company 5
    // and that module.
    std::array<qint64, 3> &s = somas[{empresa->AsInteger(), modulo}];
    for (int i = 0; i < 3; ++i)
      s[i] += qtdade[i]->AsLargeInt();
  }
  // Filled in key order: each row goes to the end of the ordered set.
  TnClientDataSet *ds = FnClientDataSet.get();
  ds->EmptyDataSet();
  for (auto it = somas.cbegin(); it != somas.cend(); ++it)
    ds->AppendRow(TnRegistro{it.key().first, it.key().second, it.value()[0], it.value()[1], it.value()[2]});
  ds->First();
  return true;
}

// Writes every row of the client dataset, which must already hold the sums from
// AgruparApontamentos. The return value is the writer's count of inserted rows.
qint64 TnKivDPGerarApontamentosModulos::InserirApontamentos(const QDate &competencia) {
  TnClientDataSet *ds = FnClientDataSet.get();
  std::unique_ptr<TnFraProgresso> progresso(TnFraProgresso::CriarProgresso(this));
  progresso->MostrarSimples(Form());
  progresso->ConfigurarProgressoTotal(0, ds->RecordCount(), QStringLiteral("Inserindo apontamentos..."));
  TnGravadorLote gravador(nDMConexao().nSQLConnection(), QStringLiteral("CONTROLEMODULO"),
                          {QStringLiteral("COMPETCONTROLE"), QStringLiteral("CODIGOEMPRESA"),
                           QStringLiteral("CODIGOMODULO"), QStringLiteral("QTDADEDIGIT"),
                           QStringLiteral("QTDADEIMPORT"), QStringLiteral("QTDADEAUTOM")});
  // The whole month in one block.
  gravador.SetTamanhoBloco(qMax(1, ds->RecordCount()));
  // Writer column 0 is the competence date. Dataset fields 0 to 4 (company, module and the three
  // quantities) go to writer columns 1 to 5 in the same order.
  TnField *campos[5];
  for (int i = 0; i < 5; ++i)
    campos[i] = ds->Fields(i);
  for (ds->First(); !ds->Eof(); ds->Next()) {
    gravador.SetAsDate(0, competencia);
    for (int i = 0; i < 5; ++i)
      gravador.SetAsInteger(i + 1, campos[i]->AsLargeInt());
    gravador.Acrescentar();
    progresso->IncProgressoTotal();
  }
  gravador.Gravar();
  // A row the database refused fails the run: the month is written whole
  // or not at all.
  if (!gravador.Recusadas().isEmpty())
    throw nErroDaRecusa(gravador.Recusadas().first());
  return gravador.Inseridos();
}

namespace {
TnRegistroUnidade GRegistroKivDPGerarApontamentosModulos{nClasse<TnKivDPGerarApontamentosModulos>(CLASSE)};
} // namespace
