// Tasks per establishment and the responsible user per establishment: a
// synthetic task refused, the day limits by the task's period with the fixed
// caption "Dia Tarefa", the day of an indefinite task cleared, the forecast
// in clock hours, the task chart refusing to delete a task in use here, and
// the menu actions; on SQLite and PostgreSQL.
#include "nAction_U.h"
#include "nConexaoBD_U.h"
#include "nDMConexao_U.h"
#include "nDataSet_U.h"
#include "nExcecoes_U.h"
#include "nFieldDefinicao_U.h"
#include "nFormat_U.h"
#include "nFuncoes_U.h"
#include "nFrmConsulta_U.h"
#include "nKivDCCfgEstabKiv_U.h"
#include "nKivDCTarefaEstab_U.h"
#include "nKivDMCfgEstabKiv_U.h"
#include "nKivDMTarefaEstab_U.h"
#include "nKivDMTarefa_U.h"
#include "nKivDPAtualizarUsuarioResp_U.h"
#include "nMensagens_U.h"
#include "nModulo_U.h"
#include "nRegistro_U.h"
#include "nTesteBanco.h"
#include "nTesteDM.h"
#include "nTesteMenu.h"
#include "nTesteRecusa.h"
#include "nQuery_U.h"
#include "nTesteImpressao.h"

#include <memory>
#include <optional>

// This file's names, apart from those of the other test files built with it.
namespace test_tarefaestab {

namespace {

// The task chart of the tests: a title and one analytic task per period.
constexpr int TITULO = 1;
constexpr int INDEFINIDA = 10;
constexpr int SEMANAL = 11;
constexpr int DECENDIAL = 12;
constexpr int QUINZENAL = 13;
constexpr int MENSAL = 14;

class TarefaEstab : public TnTesteBanco {
protected:
  bool ConverterEsquema() const override { return true; }

  void SetUp() override {
    TnTesteBanco::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    TnConexaoBD &con = Con();
    con.Executar(QStringLiteral("insert into USUARIO (CODIGOUSUARIO, NOMEUSUARIO) values (4, 'Ana')"));
    con.Executar(QStringLiteral("insert into EMPRESA (CODIGOEMPRESA, NOMEEMPRESA) values (1, 'Padaria')"));
    con.Executar(QStringLiteral("insert into ESTAB (CODIGOEMPRESA, CODIGOESTAB, NOMEESTAB) values (1, 1, 'Matriz')"));
    con.Executar(QStringLiteral("insert into ESTAB (CODIGOEMPRESA, CODIGOESTAB, NOMEESTAB) values (1, 2, 'Filial')"));
    const QString tarefa = QStringLiteral(
        "insert into TAREFA (CODIGOTAREFA, TIPOTAREFA, CLASSIFTAREFA, DESCRTAREFA, DESCRTAREFARESUM, PERIODOTAREFA, "
        "PERIODOTAREFADIA, VCTOSABDOMFER) values (:c, :t, :cl, :d, :d, :p, 5, 0)");
    struct {
      int Codigo, Tipo;
      const char *Classif, *Descr;
      int Periodo;
    } const plano[] = {{TITULO, 1, "1", "Fiscal", 0},          {INDEFINIDA, 2, "1.01", "Arquivo", 0},
                       {SEMANAL, 2, "1.02", "Malote", 1},       {DECENDIAL, 2, "1.03", "Retenções", 2},
                       {QUINZENAL, 2, "1.04", "Quinzena", 3},   {MENSAL, 2, "1.05", "DCTF", 4}};
    for (const auto &t : plano)
      con.Executar(tarefa, QVariantList{t.Codigo, t.Tipo, QString::fromLatin1(t.Classif),
                                        QString::fromUtf8(t.Descr), t.Periodo});
    FDM = nCriarTeste<TnKivDMTarefaEstab>(QStringLiteral("TnKivDMTarefaEstab"));
    ASSERT_TRUE(FDM);
    DS()->Open();
  }

  void TearDown() override {
    FDM.reset();
    TnTesteBanco::TearDown();
  }

  TnConexaoBD &Con() { return nDMConexao().nSQLConnection(); }
  TnClientDataSet *DS() { return FDM->nClientDataSet(); }
  TnField *F(const char *nome) { return DS()->FieldByName(QString::fromLatin1(nome)); }

  // A new row of establishment (1, estab) for the task (not posted).
  void Preencher(int estab, int tarefa, const QVariant &dia = QVariant()) {
    DS()->Append();
    F("CODIGOEMPRESA")->SetValue(1);
    F("CODIGOESTAB")->SetValue(estab);
    F("CODIGOTAREFA")->SetValue(tarefa);
    F("CODIGOUSUARIORESP")->SetValue(4);
    F("PERIODOTAREFADIA")->SetValue(dia);
  }
  int Contar(const QString &condicao = {}) {
    auto r = nAbrir(Con(), QStringLiteral("select count(*) from TAREFAESTAB") +
                         (condicao.isEmpty() ? QString() : QStringLiteral(" where ") + condicao));
    return r->Fields(0)->AsInteger();
  }
  // The stored value of a column of the row (1, estab, tarefa).
  QVariant Lido(const char *coluna, int estab, int tarefa) {
    auto r = nAbrir(Con(), QStringLiteral("select %1 from TAREFAESTAB where CODIGOEMPRESA = 1 and CODIGOESTAB = :e "
                                        "and CODIGOTAREFA = :t")
                             .arg(QString::fromLatin1(coluna)),
                         QVariantList{estab, tarefa});
    if (r->IsEmpty())
      return QStringLiteral("<sem linha>");
    return r->Fields(0)->Value();
  }

  TnPtrTeste<TnKivDMTarefaEstab> FDM;
};

TEST_P(TarefaEstab, TarefaSinteticaNaoEhAtribuida) {
  Preencher(1, TITULO, 3);
  auto e = nRecusaCampo([&] { DS()->Post(); });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->NomeCampo(), QStringLiteral("CODIGOTAREFA"));
  EXPECT_EQ(e->Mensagem(), nMsg(QStringLiteral("nKivSTipoNotSintetico")));
  EXPECT_TRUE(nExisteMsg(QStringLiteral("nKivSTipoNotSintetico")));
  EXPECT_EQ(DS()->State(), dsInsert);
  DS()->Cancel();
  EXPECT_EQ(Contar(), 0);

  // The same establishment takes an analytic task.
  Preencher(1, MENSAL, 3);
  DS()->Post();
  EXPECT_EQ(Contar(), 1);
}

// The highest day of each period passes, the next is refused naming the
// limit and the fixed caption.
TEST_P(TarefaEstab, DiaLimitadoPeloPeriodoDaTarefa) {
  struct {
    int Tarefa;
    int Limite;
  } const casos[] = {{SEMANAL, 7}, {DECENDIAL, 10}, {QUINZENAL, 15}, {MENSAL, 31}};
  for (const auto &c : casos) {
    SCOPED_TRACE(c.Tarefa);
    Preencher(2, c.Tarefa, c.Limite + 1);
    auto e = nRecusaCampo([&] { DS()->Post(); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->NomeCampo(), QStringLiteral("PERIODOTAREFADIA"));
    EXPECT_EQ(e->Mensagem(), nFormat(nMsg(QStringLiteral("nKivSValorPeriodoDiaInvalido")),
                                     {QString::number(c.Limite), QStringLiteral("Dia Tarefa")}));
    EXPECT_TRUE(e->Mensagem().contains(QString::number(c.Limite)));
    EXPECT_TRUE(e->Mensagem().contains(QStringLiteral("Dia Tarefa")));
    EXPECT_EQ(DS()->State(), dsInsert);
    EXPECT_EQ(Lido("PERIODOTAREFADIA", 2, c.Tarefa), QVariant(QStringLiteral("<sem linha>")));

    F("PERIODOTAREFADIA")->SetValue(c.Limite);
    DS()->Post();
    EXPECT_EQ(Lido("PERIODOTAREFADIA", 2, c.Tarefa).toInt(), c.Limite);
  }
  // Empty: the task's own day applies, whatever the period.
  Preencher(1, QUINZENAL);
  DS()->Post();
  EXPECT_TRUE(Lido("PERIODOTAREFADIA", 1, QUINZENAL).isNull());
}

TEST_P(TarefaEstab, TarefaIndefinidaNaoGuardaDia) {
  Preencher(1, INDEFINIDA, 9);
  DS()->Post();
  EXPECT_TRUE(F("PERIODOTAREFADIA")->IsNull());
  EXPECT_TRUE(Lido("PERIODOTAREFADIA", 1, INDEFINIDA).isNull());
  EXPECT_EQ(Lido("CODIGOUSUARIORESP", 1, INDEFINIDA).toInt(), 4);

  // Editing the row again: a day typed is cleared again.
  ASSERT_TRUE(DS()->Locate(QStringLiteral("CODIGOESTAB;CODIGOTAREFA"), QVariantList{1, INDEFINIDA}));
  DS()->Edit();
  F("PERIODOTAREFADIA")->SetValue(40);
  DS()->Post();
  EXPECT_TRUE(Lido("PERIODOTAREFADIA", 1, INDEFINIDA).isNull());
}

TEST_P(TarefaEstab, PrevisaoEmHorasDeRelogio) {
  EXPECT_EQ(F("PREVISAOHORA")->Definicao().TipoDado, ntdMinutoParaHoras);
  EXPECT_EQ(F("PREVISAOHORA")->DisplayLabel(), QStringLiteral("Previsão Tempo em Horas (de relógio)"));

  Preencher(1, MENSAL, 10);
  F("PREVISAOHORA")->SetText(QStringLiteral("1:30"));
  EXPECT_EQ(F("PREVISAOHORA")->AsInteger(), 90);
  DS()->Post();
  EXPECT_EQ(Lido("PREVISAOHORA", 1, MENSAL).toInt(), 90);

  // A forecast stored by another program is shown in hours and minutes.
  Con().Executar(QStringLiteral("insert into TAREFAESTAB (CODIGOEMPRESA, CODIGOESTAB, CODIGOTAREFA, PREVISAOHORA) "
                                "values (1, 2, :t, 125)"),
                 QVariantList{MENSAL});
  DS()->Close();
  DS()->Open();
  ASSERT_TRUE(DS()->Locate(QStringLiteral("CODIGOESTAB;CODIGOTAREFA"), QVariantList{2, MENSAL}));
  EXPECT_EQ(F("PREVISAOHORA")->DisplayText(), QStringLiteral("2:05"));
  EXPECT_EQ(F("PREVISAOHORA")->Text(), QStringLiteral("2:05"));

  // Minutes beyond 59 are not clock time.
  DS()->Edit();
  EXPECT_THROW(F("PREVISAOHORA")->SetText(QStringLiteral("1:75")), EnField);
  EXPECT_EQ(F("PREVISAOHORA")->AsInteger(), 125);
  DS()->Cancel();
}

TEST_P(TarefaEstab, PrevisaoDigitadaSemDoisPontosEhHoraEMinuto) {
  // "0130" was once stored as 130 minutes (2:10).
  const struct {
    int Estab, Tarefa;
    const char *Digitado;
    int Minutos;
  } casos[] = {{1, MENSAL, "0130", 90}, {2, MENSAL, "130", 90}, {2, SEMANAL, "1:30", 90}, {1, SEMANAL, "45", 45}};
  for (const auto &c : casos) {
    SCOPED_TRACE(c.Digitado);
    Preencher(c.Estab, c.Tarefa, 5);
    F("PREVISAOHORA")->SetText(QString::fromLatin1(c.Digitado));
    DS()->Post();
    EXPECT_EQ(Lido("PREVISAOHORA", c.Estab, c.Tarefa).toInt(), c.Minutos);
    EXPECT_EQ(F("PREVISAOHORA")->DisplayText(), ConverteMinutoEmHoraStr(c.Minutos));
  }
  // Digits that are no clock time are refused, naming the field; the value
  // stays what it was.
  DS()->Edit();
  auto e = nRecusaCampo([&] { F("PREVISAOHORA")->SetText(QStringLiteral("90")); });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->NomeCampo(), QStringLiteral("PREVISAOHORA"));
  EXPECT_EQ(e->Mensagem(), nFormat(nMsg(QStringLiteral("nSHoraInvalida")),
                                   {QStringLiteral("90"), QStringLiteral("Previsão Tempo em Horas (de relógio)")}));
  EXPECT_EQ(F("PREVISAOHORA")->AsInteger(), 45);
  DS()->Cancel();
}

TEST_P(TarefaEstab, RecusasDoBancoDitasNaChaveEmPortugues) {
  Preencher(1, MENSAL, 10);
  DS()->Post();

  // The same task again for the establishment: refused on the task, the
  // record as typed.
  Preencher(1, MENSAL, 12);
  F("PREVISAOHORA")->SetText(QStringLiteral("1:30"));
  auto e = nRecusaCampo([&] { DS()->Post(); });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->NomeCampo(), QStringLiteral("CODIGOTAREFA"));
  EXPECT_EQ(e->Mensagem(), QStringLiteral("Já existe um registro com esta chave: Empresa 1, Filial 1, Código Tarefa 14."));
  EXPECT_EQ(DS()->State(), dsInsert);
  EXPECT_EQ(F("PERIODOTAREFADIA")->AsInteger(), 12);
  EXPECT_EQ(F("PREVISAOHORA")->AsInteger(), 90);
  EXPECT_EQ(Contar(), 1);
  EXPECT_EQ(Lido("PERIODOTAREFADIA", 1, MENSAL).toInt(), 10);

  // An establishment that does not exist: the reference is named.
  F("CODIGOESTAB")->SetValue(9);
  e = nRecusaCampo([&] { DS()->Post(); });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->NomeCampo(), QStringLiteral("CODIGOESTAB"));
  EXPECT_EQ(e->Mensagem(), QStringLiteral("O registro informado não existe em Estabelecimentos: Empresa 1, Filial 9."));
  EXPECT_EQ(DS()->State(), dsInsert);

  // Corrected, the same record goes in.
  F("CODIGOESTAB")->SetValue(2);
  DS()->Post();
  EXPECT_EQ(Lido("PREVISAOHORA", 2, MENSAL).toInt(), 90);
}

// The task chart refuses, on its classification, to delete a task that an
// establishment uses; the row stays.
TEST_P(TarefaEstab, TarefaDaFilialNaoEhExcluidaDoPlano) {
  Preencher(1, MENSAL, 10);
  DS()->Post();

  auto tarefas = nCriarTeste<TnKivDMTarefa>(QStringLiteral("TnKivDMTarefa"));
  ASSERT_TRUE(tarefas);
  TnClientDataSet *ds = tarefas->nClientDataSet();
  ds->Open();
  ASSERT_TRUE(ds->Locate(QStringLiteral("CODIGOTAREFA"), MENSAL));
  auto e = nRecusaCampo([&] { ds->Delete(); });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->NomeCampo(), QStringLiteral("CLASSIFTAREFA"));
  EXPECT_EQ(e->Mensagem(), nMsg(QStringLiteral("nKivSTarefaEmUso")));
  EXPECT_TRUE(nExisteMsg(QStringLiteral("nKivSTarefaEmUso")));
  auto r = nAbrir(Con(), QStringLiteral("select count(*) from TAREFA where CODIGOTAREFA = :c"), QVariantList{MENSAL});
  EXPECT_EQ(r->Fields(0)->AsInteger(), 1);

  // A task no establishment uses goes.
  ASSERT_TRUE(ds->Locate(QStringLiteral("CODIGOTAREFA"), SEMANAL));
  ds->Delete();
  r = nAbrir(Con(), QStringLiteral("select count(*) from TAREFA where CODIGOTAREFA = :c"), QVariantList{SEMANAL});
  EXPECT_EQ(r->Fields(0)->AsInteger(), 0);
}

// The responsible user per establishment: one row per establishment.
TEST_P(TarefaEstab, UsuarioResponsavelPorFilial) {
  auto cfg = nCriarTeste<TnKivDMCfgEstabKiv>(QStringLiteral("TnKivDMCfgEstabKiv"));
  ASSERT_TRUE(cfg);
  TnClientDataSet *ds = cfg->nClientDataSet();
  ds->Open();
  EXPECT_EQ(ds->FieldByName(QStringLiteral("CODIGOUSUARIO"))->DisplayLabel(), QStringLiteral("Usuário Responsável"));
  EXPECT_EQ(ds->FieldByName(QStringLiteral("CODIGOUSUARIO"))->Definicao().LinkClasse, QStringLiteral("nQevDCUsuario"));
  EXPECT_EQ(ds->FieldByName(QStringLiteral("CODIGOESTAB"))->Definicao().LinkClasse, QStringLiteral("nQevDCEstab"));
  for (int estab : {1, 2}) {
    ds->Append();
    ds->FieldByName(QStringLiteral("CODIGOEMPRESA"))->SetValue(1);
    ds->FieldByName(QStringLiteral("CODIGOESTAB"))->SetValue(estab);
    ds->FieldByName(QStringLiteral("CODIGOUSUARIO"))->SetValue(4);
    ds->Post();
  }
  auto r = nAbrir(Con(), QStringLiteral("select count(*) from CFGESTABKIV where CODIGOUSUARIO = 4"));
  EXPECT_EQ(r->Fields(0)->AsInteger(), 2);

  auto con = nCriarTeste<TnKivDCCfgEstabKiv>(QStringLiteral("TnKivDCCfgEstabKiv"));
  ASSERT_TRUE(con);
  con->nClientDataSet()->Open();
  EXPECT_EQ(con->nClientDataSet()->RecordCount(), 2);
  EXPECT_EQ(nIndicesDe(con.get()), QStringList{QStringLiteral("_1=CODIGOEMPRESA;CODIGOESTAB;CODIGOUSUARIO")});
}

// Menu actions: module npmnKiv only; consultations without a menu entry and
// out of the rights tree.
TEST(TarefaEstabMenu, AcoesDoModulo) {
  const TnAcaoMenuEsperada esperadas[] = {
      {.Classe = QStringLiteral("TnKivDMTarefaEstab"), .Tipo = ntoCadastro,
       .Caption = QStringLiteral("Tarefas por Filial"), .Categoria = QStringLiteral("10 Cadastros\\10 Tarefas"),
       .Indice = 40, .Separador = true},
      {.Classe = QStringLiteral("TnKivDCTarefaEstab"), .Tipo = ntoConsulta,
       .Caption = QStringLiteral("Tarefas por Filial"),
       .Categoria = QStringLiteral("01 Cadastros\\05 Tarefas\\00 Consultas"), .Indice = 20,
       .CriarMenu = false, .ControlaDireito = false},
      {.Classe = QStringLiteral("TnKivDMCfgEstabKiv"), .Tipo = ntoCadastro,
       .Caption = QStringLiteral("Usuário Responsável"), .Categoria = QStringLiteral("50 Configurações"),
       .Indice = 30},
      {.Classe = QStringLiteral("TnKivDCCfgEstabKiv"), .Tipo = ntoConsulta,
       .Caption = QStringLiteral("Usuário Responsável"), .Categoria = QStringLiteral("10 Configurações\\00 Consultas"),
       .Indice = 20, .CriarMenu = false, .ControlaDireito = false},
      {.Classe = QStringLiteral("TnKivDPAtualizarUsuarioResp"), .Tipo = ntoProcesso,
       .Caption = QStringLiteral("Atualizar Usuário Reponsável das Tarefas"),
       .Categoria = QStringLiteral("10 Cadastros\\10 Tarefas"), .Indice = 50},
  };
  for (const TnAcaoMenuEsperada &e : esperadas)
    nConferirAcaoMenu(e);
}

// Each register names its consultation and the other way round; reports and
// indexes as the forms list them.
TEST(TarefaEstabMenu, ParesRelatoriosEIndices) {
  auto tarefaEstab = nCriarTeste<TnKivDMTarefaEstab>(QStringLiteral("TnKivDMTarefaEstab"));
  auto conTarefaEstab = nCriarTeste<TnKivDCTarefaEstab>(QStringLiteral("TnKivDCTarefaEstab"));
  auto cfg = nCriarTeste<TnKivDMCfgEstabKiv>(QStringLiteral("TnKivDMCfgEstabKiv"));
  auto conCfg = nCriarTeste<TnKivDCCfgEstabKiv>(QStringLiteral("TnKivDCCfgEstabKiv"));
  ASSERT_TRUE(tarefaEstab && conTarefaEstab && cfg && conCfg);
  EXPECT_EQ(tarefaEstab->nClientDataSet()->CadCons(), QStringLiteral("nKivDCTarefaEstab"));
  EXPECT_EQ(conTarefaEstab->nClientDataSet()->CadCons(), QStringLiteral("nKivDMTarefaEstab"));
  EXPECT_EQ(cfg->nClientDataSet()->CadCons(), QStringLiteral("nKivDCCfgEstabKiv"));
  EXPECT_EQ(conCfg->nClientDataSet()->CadCons(), QStringLiteral("nKivDMCfgEstabKiv"));
  EXPECT_EQ(tarefaEstab->nClientDataSet()->Relatorios,
            (QStringList{QStringLiteral("nKivRREstabTarefa"), QStringLiteral("nKivRRTarefaEstab"),
                         QStringLiteral("nKivRREmpresaTarefaporUsuario")}));
  EXPECT_EQ(cfg->nClientDataSet()->Relatorios, QStringList{QStringLiteral("nKivRRUsuarioResponsavel")});
  EXPECT_EQ(nIndicesDe(conTarefaEstab.get()),
            (QStringList{QStringLiteral("Tarefa=CODIGOTAREFA"), QStringLiteral("Filial=CODIGOESTAB")}));
  EXPECT_EQ(conTarefaEstab->nClientDataSet()->TipoForm, ntfConGrid);
  EXPECT_EQ(conCfg->nClientDataSet()->TipoForm, ntfConGrid);
  // The register and its consultation read the same columns.
  EXPECT_EQ(tarefaEstab->nClientDataSet()->CommandText(), conTarefaEstab->nClientDataSet()->CommandText());
  EXPECT_EQ(cfg->nClientDataSet()->CommandText(), conCfg->nClientDataSet()->CommandText());
  TnField *usuario = tarefaEstab->nClientDataSet()->FieldByName(QStringLiteral("CODIGOUSUARIORESP"));
  EXPECT_EQ(usuario->DisplayLabel(), QStringLiteral("Usuário Responsável"));
  EXPECT_EQ(usuario->Definicao().LinkClasse, QStringLiteral("nQevDCUsuario"));
  EXPECT_EQ(tarefaEstab->nClientDataSet()->FieldByName(QStringLiteral("CODIGOTAREFA"))->Definicao().LinkClasse,
            QStringLiteral("nKivDCTarefa"));
}

} // namespace

KIV_TESTE_BANCOS(TarefaEstab);

} // namespace test_tarefaestab
