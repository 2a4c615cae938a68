/*
 * Lists one user's time of use in a period and compares it with a daily goal. The constructor sets
 * up the parameters, the in-memory dataset and its fields, the action that opens the time register
 * through the key GChaveTempo, and the layout with its cards. DataModuleCreate completes the
 * fields from the dictionary and creates the dataset, reading the goal only when already
 * connected. Executar reads the goal if it was not read yet, runs GSQL, fills the dataset row by
 * row while counting distinct days and total seconds, then writes the five cards. ValidarDado
 * checks the period and the user's right before a run.
 */
#include "nKivDPVerificarTotalHoras_U.h"
#include "nConverterValor_U.h"

#include "nActRegistro_U.h"
#include "nClientDataSet_U.h"
#include "nDMClientDataSet_U.h"
#include "nDMConexao_U.h"
#include "nDMDireitoUsuario_U.h"
#include "nDMSQLDataSet_U.h"
#include "nDicionario_U.h"
#include "nExcecoes_U.h"
#include "nFieldDefinicao_U.h"
#include "nFormat_U.h"
#include "nFuncoes_U.h"
#include "nMensagens_U.h"
#include "nParams_U.h"
#include "nQuery_U.h"
#include "nWidgetContainer_U.h"
#include "npqPowerParam_U.h"
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <cmath>

namespace {

const QString GCaptionDPVerificarTotalHoras = QStringLiteral("Verificar Total Horas");
const QString P_DATA_INICIAL = QStringLiteral("pDataInicial");
const QString P_DATA_FIM = QStringLiteral("pDataFim");
const QString P_USUARIO = QStringLiteral("pCodigoUsuario");
const QString GDireitoOutros = QStringLiteral("DireitoCustoProdAcessoOutrosUsuarios");
// The five fields by which the action matches a grid row to its record in the register; the
// dataset carries all five.
const QString GChaveTempo = QStringLiteral("DATAUSO;CODIGOUSUARIO;CODIGOEMPRESA;CODIGOATIVIDADE;ORIGEMDADO");
const QString GFormatoCard = QStringLiteral("%hh:%mm:%ss");

// Parameters, cards and the rows below them, the grid summing the time.
const char *GLinhas = R"([
  {"Altura": 150, "Elementos": [{"Tipo": "Parametros"}]},
  {"Altura": 80, "Elementos": [{"Tipo": "Cards"}]},
  {"Elementos": [{"Tipo": "Grid", "DataSet": "nClientDataSet", "Opcoes": {"Soma": ["TEMPOUSO"]}}]}])";

// The time of use of the user's days in the period, per company, activity
// and origin.
const QString GSQL = QStringLiteral(
    " select DATAUSO,CODIGOEMPRESA,CODIGOATIVIDADE , sum(TEMPOUSO) TEMPOUSO ,ORIGEMDADO from TEMPOUSO where "
    "CODIGOUSUARIO = :pCodigoUsuario and DATAUSO between :pDataInicial and :pDataFim group by "
    "DATAUSO,CODIGOEMPRESA,CODIGOATIVIDADE,ORIGEMDADO  order by DATAUSO");

} // namespace

// The dataset belongs to the unique_ptr, not to this object, so the destructor has to unlink it
// from the action.
TnKivDPVerificarTotalHoras::TnKivDPVerificarTotalHoras(QObject *owner)
    : TnDMPowerParam(owner), FnClientDataSet(std::make_unique<TnClientDataSet>()) {
  TnpqPowerParam *p = npqPowerParam();
  p->SetCaption(GCaptionDPVerificarTotalHoras);
  p->Add(P_DATA_INICIAL)
      .SetCaption(QStringLiteral("Data Inicial"))
      .SetPosicao(0)
      .SetRequerido(true)
      .SetDicionario(QStringLiteral("DICDATA"))
      .SetHint(QStringLiteral("Informe a Data Inicial"))
      .SetColunas(1);
  p->Add(P_DATA_FIM)
      .SetCaption(QStringLiteral("Data Final"))
      .SetPosicao(1)
      .SetRequerido(true)
      .SetDicionario(QStringLiteral("DICDATA"))
      .SetHint(QStringLiteral("Informe a Data Fim"))
      .SetColunas(1);
  // Off, and holding the logged-in user's own code, without the right.
  p->Add(P_USUARIO)
      .SetCaption(QStringLiteral("Código Usuário"))
      .SetPosicao(2)
      .SetRequerido(true)
      .SetColunas(4)
      .SetExpressaoHabilitado(QStringLiteral("EXTERNO(\"POSSUIDIREITO\", [\"DireitoCustoProdAcessoOutrosUsuarios\"])"))
      .SetExpressaoValor(QStringLiteral("IF( NOT(EXTERNO(\"POSSUIDIREITO\", "
                                        "[\"DireitoCustoProdAcessoOutrosUsuarios\"])),  "
                                        "EXTERNO(\"CODIGOUSUARIOATIVO\", []), \"\" )"),
                         true);

  TnClientDataSet *ds = FnClientDataSet.get();
  ds->SetLogChanges(false);
  // GrupoData and Grupo are set to 1 on every row and hidden; their only use here is in the index.
  nClientDataSetGrupoData = ds->AdicionarCampo<TnIntegerField>(QStringLiteral("GrupoData"));
  nClientDataSetGrupo = ds->AdicionarCampo<TnIntegerField>(QStringLiteral("Grupo"));
  nClientDataSetDATAUSO = ds->AdicionarCampo<TnDateField>(QStringLiteral("DATAUSO"));
  nClientDataSetCODIGOEMPRESA = ds->AdicionarCampo<TnIntegerField>(QStringLiteral("CODIGOEMPRESA"));
  nClientDataSetCODIGOATIVIDADE = ds->AdicionarCampo<TnIntegerField>(QStringLiteral("CODIGOATIVIDADE"));
  nClientDataSetORIGEMDADO = ds->AdicionarCampo<TnIntegerField>(QStringLiteral("ORIGEMDADO"));
  nClientDataSetCODIGOUSUARIO = ds->AdicionarCampo<TnIntegerField>(QStringLiteral("CODIGOUSUARIO"));
  nClientDataSetTEMPOUSO = ds->AdicionarCampo<TnIntegerField>(QStringLiteral("TEMPOUSO"));
  // Seconds with five digits of hours; the footer's sum as hours too.
  nClientDataSetTEMPOUSO->OnGetText = [](TnField *campo, QString &texto, bool) {
    // A null value shows as empty text instead of zero hours.
    texto = campo->IsNull() ? QString()
                            : ConverteSegundoEmHoraStr(campo->AsLargeInt(), QStringLiteral("%hhhhh:%mm:%ss"));
  };
  nClientDataSetTEMPOUSO->Definicao().TipoDado = ntdSegundoParaHoras;
  // Publishes the dataset under "nClientDataSet", the name the grid in GLinhas refers to.
  AdicionarResultado(QStringLiteral("nClientDataSet"), ds);

  nActAbrirCadastroTempo = new TnActAbrirCadastro(this);
  nActAbrirCadastroTempo->SetName(QStringLiteral("nActAbrirCadastroTempo"));
  nActAbrirCadastroTempo->SetCategory(QStringLiteral("Actions Korvane"));
  nActAbrirCadastroTempo->SetCaption(QStringLiteral("Abrir Registro Tempo"));
  nActAbrirCadastroTempo->SetImageIndex(390);
  nActAbrirCadastroTempo->SetCriarHTTP(true);
  nActAbrirCadastroTempo->SetControlaDireito(false);
  nActAbrirCadastroTempo->SetNomeClasse(QStringLiteral("TnKivDMTempoUso"));
  nActAbrirCadastroTempo->SetDataSet(ds);
  // Master and detail use the same five fields, so the register opens on the record whose values
  // equal the current row's.
  nActAbrirCadastroTempo->SetCamposMestre(GChaveTempo);
  nActAbrirCadastroTempo->SetCamposDetalhe(GChaveTempo);
  nActAbrirCadastroTempo->SetIgnorarSelecao(true);
  nActAbrirCadastroTempo->SetExecutarAoFechar(true);

  nWidgetContainerLayout = new TnWidgetContainerLayout(this);
  nWidgetContainerLayout->setObjectName(QStringLiteral("nWidgetContainerLayout"));
  const QString linhas = QString::fromUtf8(GLinhas);
  // The desktop layout is just GLinhas under "Linhas".
  nWidgetContainerLayout->SetDescricaoJson(QStringLiteral(R"({"Linhas": %1})").arg(linhas));
  // The cloud edition nests the same rows in a page of their own.
  nWidgetContainerLayout->SetDescricaoCloudJson(
      QStringLiteral(R"({"Linhas": [{"Elementos": [{"Tipo": "Paginas", "Paginas": [{"Caption": "%1", "Linhas": %2}]}]}]})")
          .arg(GCaptionDPVerificarTotalHoras, linhas));
  // The card names must match the ones Executar looks up through its card lambda; the texts given
  // here show until the first run.
  nWidgetContainerLayout->AdicionarCard(QStringLiteral("MetaDiaria"), QStringLiteral("Meta Diária"),
                                        QStringLiteral("00:00:00"));
  nWidgetContainerLayout->AdicionarCard(QStringLiteral("TotalDias"), QStringLiteral("Total Dias Trabalhados"),
                                        QStringLiteral("0"));
  nWidgetContainerLayout->AdicionarCard(QStringLiteral("MetaTotal"), QStringLiteral("Meta Total Horas"),
                                        QStringLiteral("00:00:00"));
  nWidgetContainerLayout->AdicionarCard(QStringLiteral("HorasTrabalhadas"),
                                        QStringLiteral("Total de Horas Trabalhadas"), QStringLiteral("00:00:00"));
  nWidgetContainerLayout->AdicionarCard(QStringLiteral("SaldoHoras"), QStringLiteral("Saldo de Horas Trabalhadas"),
                                        QStringLiteral("00:00:00"));
}

TnKivDPVerificarTotalHoras::~TnKivDPVerificarTotalHoras() {
  // The action reads the dataset, which goes before the action does.
  nActAbrirCadastroTempo->SetDataSet(nullptr);
}

QList<TnMenuEntrada> TnKivDPVerificarTotalHoras::EntradasMenu() {
  return {{.Modulo = npmnQev,
           .Caption = GCaptionDPVerificarTotalHoras,
           .Categoria = QStringLiteral("02 Movimentos\\25 Custos e Produtividade"),
           .Indice = 42,
           .CriarMenu = false,
           .CriarHTTP = true},
          {.Modulo = npmnKiv,
           .SoSemAnterior = true,
           .Caption = GCaptionDPVerificarTotalHoras,
           .Categoria = QStringLiteral("20 Movimentos\\50 Custos e Produtividade"),
           .Indice = 110,
           .CriarHTTP = false}};
}

// Closed first, so the field settings below apply before CreateDataSet.
void TnKivDPVerificarTotalHoras::DataModuleCreate() {
  TnDMPowerParam::DataModuleCreate();
  TnClientDataSet *ds = nClientDataSet();
  ds->Close();
  PegarDefinicao(nClientDataSetCODIGOEMPRESA, QStringLiteral("CODIGOEMPRESA"));
  PegarDefinicao(nClientDataSetCODIGOATIVIDADE, QStringLiteral("CODIGOATIVIDADE"));
  PegarDefinicao(nClientDataSetORIGEMDADO, QStringLiteral("ORIGEMDADO"));
  // Every field is made read-only and optional: the grid only shows results.
  for (int i = 0; i < ds->FieldCount(); ++i) {
    ds->Fields(i)->SetRequired(false);
    ds->Fields(i)->SetReadOnly(true);
  }
  nClientDataSetCODIGOEMPRESA->SetVisible(true);
  for (TnField *f : {nClientDataSetGrupoData, nClientDataSetGrupo, nClientDataSetCODIGOUSUARIO})
    f->SetVisible(false);
  nClientDataSetDATAUSO->SetDisplayLabel(QStringLiteral("Data Uso"));
  nClientDataSetTEMPOUSO->SetDisplayLabel(QStringLiteral("Tempo Uso"));
  AddFieldLookup(ds, this);
  // A job creates the process before it connects: the goal is read then at
  // the run.
  if (nDMConexao().Conectado())
    LerMeta();
  SetCloudMultiColuna(true);
  // The dataset is created only after all field settings; the index orders rows by day.
  ds->CreateDataSet();
  ds->SetIndexFieldNames(QStringLiteral("DataUso;GrupoData;grupo;"));
}

// Example: HORADIARIA 480 minutes gives FHorasTrabalhar 28800 seconds. Without a goal, layout row
// 1 (the cards row of GLinhas, between the parameters and the grid) is removed.
void TnKivDPVerificarTotalHoras::LerMeta() {
  FMetaLida = true;
  // The logged-in user's goal, else the configured one (minutes).
  const int logado = nDMConexao().CodigoUsuario();
  QVariant meta = nDMSQLDataSet().PegarValorCampo(QStringLiteral("USUARIO"), QStringLiteral("HORADIARIA"),
                                                  QStringLiteral("CODIGOUSUARIO = :pCodigoUsuario"),
                                                  TnParams{{QStringLiteral("pCodigoUsuario"), logado}});
  // A null user goal falls back to the configured one.
  if (nValorNulo(meta))
    meta = nDMSQLDataSet().PegarValorCampo(QStringLiteral("CFGCONTAGEMTEMPO"), QStringLiteral("METADIARIA"));
  if (nValorNulo(meta)) {
    FHorasTrabalhar = QVariant();
    if (nWidgetContainerLayout->Linhas().size() > 1)
      nWidgetContainerLayout->RemoverLinha(1);
    for (TnCardValor *c : nWidgetContainerLayout->Cards())
      c->SetVisivel(false);
  } else {
    FHorasTrabalhar = meta.toLongLong() * 60;
  }
}

// Example: "12" gives 12; "abc" or "123456" fails the pattern and becomes 0; "40000" passes the
// pattern but exceeds 32767. Each failure throws on the parameter. The 32767 bound matches the
// SmallInt that Executar binds.
int TnKivDPVerificarTotalHoras::CodigoUsuario() const {
  TnpqParamItem *item = npqPowerParam()->Param(P_USUARIO);
  const QString texto = item->GetAsString().trimmed();
  static const QRegularExpression inteiro(QStringLiteral("^\\d{1,5}$"));
  const int codigo = inteiro.match(texto).hasMatch() ? texto.toInt() : 0;
  if (codigo < 1 || codigo > 32767)
    throw EnParam(item, nFormat(nMsg(QStringLiteral("nKivSCodigoUsuarioInvalido")), {texto}));
  return codigo;
}

void TnKivDPVerificarTotalHoras::ValidarDado() {
  TnDMPowerParam::ValidarDado();
  // An end before the start is refused, as in the other periods.
  TnpqParamItem *fim = npqPowerParam()->Param(P_DATA_FIM);
  const QDate inicio = npqPowerParam()->Param(P_DATA_INICIAL)->GetAsDate();
  // When either date is invalid the comparison is skipped.
  if (inicio.isValid() && fim->GetAsDate().isValid() && fim->GetAsDate() < inicio)
    throw EnParam(fim, nMsg(QStringLiteral("nKivSDataInicialMaiorFinal")));
  // An invalid code throws here, before the right is checked.
  const int codigo = CodigoUsuario();
  // Checked here and not only by the parameter's expressions: a job or code
  // sets the parameter directly.
  if (codigo != nDMConexao().CodigoUsuario() &&
      nDMDireitoUsuario().PegarDireito(GDireitoOutros) != nDireitoConcedido)
    throw EnParam(npqPowerParam()->Param(P_USUARIO), nMsg(QStringLiteral("nKivSUsuarioSemDireitoHoras")));
}

void TnKivDPVerificarTotalHoras::Executar() {
  TnDMPowerParam::Executar();
  // Covers a process created before connecting, whose DataModuleCreate skipped the goal.
  if (!FMetaLida)
    LerMeta();
  const int usuario = CodigoUsuario();
  TnParams params;
  params.Add(QStringLiteral("pCodigoUsuario")).SetAsSmallInt(usuario);
  params.Add(QStringLiteral("pDataInicial")).SetAsDate(npqPowerParam()->Param(P_DATA_INICIAL)->GetAsDate());
  params.Add(QStringLiteral("pDataFim")).SetAsDate(npqPowerParam()->Param(P_DATA_FIM)->GetAsDate());

  TnClientDataSet *ds = nClientDataSet();
  // An open dataset is emptied instead of recreated, which keeps its fields and index.
  if (ds->Active())
    ds->EmptyDataSet();
  const TnResultadoSQL consulta = AbrirSQL(GSQL, params);
  if (!ds->Active())
    ds->CreateDataSet();
  ds->SetIndexFieldNames(QStringLiteral("DataUso;GrupoData;grupo;"));
  QSet<QDate> dias;
  qint64 total = 0;
  {
    // The guard turns controls back on even if the loop throws.
    ds->DisableControls();
    const auto ligar = qScopeGuard([ds] { ds->EnableControls(); });
    for (consulta->First(); !consulta->Eof(); consulta->Next()) {
      const QDate dia = consulta->FieldByName(QStringLiteral("DATAUSO"))->AsDate();
      dias.insert(dia);
      // The summed TEMPOUSO comes back as a float and is rounded to whole seconds: 3599.6 becomes
      // 3600.
      const qint64 tempo = std::llround(consulta->FieldByName(QStringLiteral("TEMPOUSO"))->AsFloat());
      ds->Append();
      nClientDataSetGrupoData->SetValue(1);
      nClientDataSetGrupo->SetValue(1);
      nClientDataSetCODIGOUSUARIO->SetValue(usuario);
      nClientDataSetDATAUSO->SetValue(dia);
      nClientDataSetCODIGOEMPRESA->SetValue(consulta->FieldByName(QStringLiteral("CODIGOEMPRESA"))->Value());
      nClientDataSetCODIGOATIVIDADE->SetValue(consulta->FieldByName(QStringLiteral("CODIGOATIVIDADE"))->Value());
      nClientDataSetTEMPOUSO->SetValue(tempo);
      nClientDataSetORIGEMDADO->SetValue(consulta->FieldByName(QStringLiteral("ORIGEMDADO"))->Value());
      ds->Post();
      // The total adds the rounded values, so it equals the sum of the rows listed.
      total += tempo;
    }
    // Leaves the grid on the first row.
    ds->First();
  }
  nActAbrirCadastroTempo->Atualizar();

  // Days worked: the distinct days listed, at least one.
  const qint64 totalDias = std::max<qint64>(1, dias.size());
  // Without a goal it counts as 0; the cards are hidden anyway.
  const qint64 meta = nValorNulo(FHorasTrabalhar) ? 0 : FHorasTrabalhar.toLongLong();
  const qint64 saldo = total - meta * totalDias;
  auto card = [this](const char *nome, const QString &valor) {
    nWidgetContainerLayout->Card(QString::fromLatin1(nome))->SetValor(valor);
  };
  card("MetaDiaria", ConverteSegundoEmHoraStr(meta, GFormatoCard));
  card("TotalDias", QString::number(totalDias));
  card("MetaTotal", ConverteSegundoEmHoraStr(meta * totalDias, GFormatoCard));
  card("HorasTrabalhadas", ConverteSegundoEmHoraStr(total, GFormatoCard));
  // The converter gets the absolute value, and the sign is put in front here.
  card("SaldoHoras", (saldo < 0 ? QStringLiteral("-") : QString()) +
                         ConverteSegundoEmHoraStr(saldo < 0 ? -saldo : saldo, GFormatoCard));
}

namespace {
// Registers the class under its name so it can be created from that name.
TnRegistroUnidade GRegistroKivDPVerificarTotalHoras{nClasse<TnKivDPVerificarTotalHoras>(QStringLiteral("TnKivDPVerificarTotalHoras"))};
} // namespace
