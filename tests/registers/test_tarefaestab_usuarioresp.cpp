// The update of the responsible users of the tasks per establishment: the
// four variants (hand over, remove, fill, leave), the company and
// establishment selections, the message list, user codes that are not whole
// numbers refused before anything is written, and the task movements left
// alone; on SQLite and PostgreSQL.
#include "nClientDataSet_U.h"
#include "nConexaoBD_U.h"
#include "nDMClientDataSet_U.h"
#include "nDMConexao_U.h"
#include "nDataSet_U.h"
#include "nEsquema_U.h"
#include "nExcecoes_U.h"
#include "nField_U.h"
#include "nFraListaMensagem_U.h"
#include "nKivDPAtualizarUsuarioResp_U.h"
#include "nRegistro_U.h"
#include "nTesteBanco.h"
#include "nTesteDM.h"
#include "npqPowerParam_U.h"
#include "nQuery_U.h"
#include "nTesteImpressao.h"

#include <QMap>
#include <memory>

// This file's names, apart from those of the other test files built with it.
namespace test_tarefaestab_usuarioresp {

namespace {

using TnPtrProcesso = TnPtrTeste<TnKivDPAtualizarUsuarioResp>;

// Responsible user of each row, by "empresa/estab/tarefa"; 0 for none.
using TnUsuarios = QMap<QString, int>;

const TnUsuarios INICIAIS{{QStringLiteral("1/1/12"), 4},
                          {QStringLiteral("1/1/13"), 4},
                          {QStringLiteral("1/2/12"), 0},
                          {QStringLiteral("1/2/13"), 7}};

class AtualizarUsuarioResp : public TnTesteBanco {
protected:
  bool ConverterEsquema() const override { return true; }

  void SetUp() override {
    TnTesteBanco::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    TnConexaoBD &con = Con();
    for (int u : {4, 5, 7})
      con.Executar(QStringLiteral("insert into USUARIO (CODIGOUSUARIO, NOMEUSUARIO) values (:c, :n)"),
                   QVariantList{u, QStringLiteral("Usuário %1").arg(u)});
    for (int e : {1, 2})
      con.Executar(QStringLiteral("insert into EMPRESA (CODIGOEMPRESA, NOMEEMPRESA) values (:e, 'Empresa')"),
                   QVariantList{e});
    for (auto [empresa, estab] : {std::pair{1, 1}, std::pair{1, 2}, std::pair{2, 1}})
      con.Executar(QStringLiteral("insert into ESTAB (CODIGOEMPRESA, CODIGOESTAB, NOMEESTAB) values (:e, :f, 'F')"),
                   QVariantList{empresa, estab});
    for (int t : {12, 13})
      con.Executar(QStringLiteral("insert into TAREFA (CODIGOTAREFA, TIPOTAREFA, CLASSIFTAREFA, DESCRTAREFA, "
                                  "DESCRTAREFARESUM, PERIODOTAREFA, PERIODOTAREFADIA, VCTOSABDOMFER) "
                                  "values (:c, 2, :cl, 'Tarefa', 'Tarefa', 4, 10, 0)"),
                   QVariantList{t, QStringLiteral("1.%1").arg(t)});
    for (auto it = INICIAIS.begin(); it != INICIAIS.end(); ++it)
      Linha(it.key(), it.value());
    // Movements with responsible users of their own, among them the users
    // the process hands over.
    const QString movim = QStringLiteral("insert into TAREFAMOVIM (CODIGOEMPRESA, CODIGOESTAB, CODIGOTAREFA, "
                                         "DATATAREFA, CODIGOUSUARIORESP) values (1, :e, :t, :d, :u)");
    con.Executar(movim, QVariantList{1, 12, QDate(2026, 1, 10), 4});
    con.Executar(movim, QVariantList{1, 13, QDate(2026, 1, 10), 4});
    con.Executar(movim, QVariantList{2, 12, QDate(2026, 1, 10), QVariant(QMetaType(QMetaType::Int))});
    con.Executar(movim, QVariantList{2, 13, QDate(2026, 1, 10), 7});
    FMovimAntes = Movimentos();
  }

  TnConexaoBD &Con() { return nDMConexao().nSQLConnection(); }

  // Inserts a task per establishment "empresa/estab/tarefa" with a user (0: none).
  void Linha(const QString &chave, int usuario) {
    const QStringList k = chave.split(QLatin1Char('/'));
    Con().Executar(QStringLiteral("insert into TAREFAESTAB (CODIGOEMPRESA, CODIGOESTAB, CODIGOTAREFA, "
                                  "CODIGOUSUARIORESP) values (:e, :f, :t, :u)"),
                   QVariantList{k[0].toInt(), k[1].toInt(), k[2].toInt(),
                                usuario ? QVariant(usuario) : QVariant(QMetaType(QMetaType::Int))});
  }

  TnUsuarios Usuarios() {
    TnUsuarios u;
    auto r = nAbrir(Con(), QStringLiteral("select CODIGOEMPRESA, CODIGOESTAB, CODIGOTAREFA, CODIGOUSUARIORESP "
                                        "from TAREFAESTAB"));
    for (r->First(); !r->Eof(); r->Next())
      u.insert(QStringLiteral("%1/%2/%3")
                   .arg(r->Fields(0)->AsInteger())
                   .arg(r->Fields(1)->AsInteger())
                   .arg(r->Fields(2)->AsInteger()),
               r->Fields(3)->IsNull() ? 0 : r->Fields(3)->AsInteger());
    return u;
  }
  QStringList Movimentos() {
    QStringList m;
    auto r = nAbrir(Con(), QStringLiteral("select CODIGOESTAB, CODIGOTAREFA, DATATAREFA, CODIGOUSUARIORESP "
                                        "from TAREFAMOVIM order by CODIGOESTAB, CODIGOTAREFA"));
    for (r->First(); !r->Eof(); r->Next())
      m << QStringLiteral("%1/%2/%3/%4")
               .arg(r->Fields(0)->AsString(), r->Fields(1)->AsString(), r->Fields(2)->AsString(),
                    r->Fields(3)->IsNull() ? QStringLiteral("-") : r->Fields(3)->AsString());
    return m;
  }

  static TnPtrProcesso Processo(const QString &origem, const QString &destino, const QString &empresa = {},
                                const QString &estab = {}) {
    return nCriarProcessoTeste<TnKivDPAtualizarUsuarioResp>(QStringLiteral("TnKivDPAtualizarUsuarioResp"),
                                                             {{QStringLiteral("pCodigoUsuarioOrigem"), origem},
                                                              {QStringLiteral("pCodigoUsuarioDestino"), destino},
                                                              {QStringLiteral("pCodigoEmpresa"), empresa},
                                                              {QStringLiteral("pCodigoEstab"), estab}});
  }

  QStringList FMovimAntes;
};

// The open tasks-per-establishment register shows the new users once the
// run ends, without a refresh of its own.
TEST_P(AtualizarUsuarioResp, RegistroAbertoMostraOsNovosUsuarios) {
  auto registro = nCriarTeste<TnDMClientDataSet>(QStringLiteral("TnKivDMTarefaEstab"));
  ASSERT_TRUE(registro);
  TnClientDataSet *ds = registro->nClientDataSet();
  ds->Open();
  const QString chave = QStringLiteral("CODIGOEMPRESA;CODIGOESTAB;CODIGOTAREFA");
  ASSERT_TRUE(ds->Locate(chave, QVariantList{1, 1, 12}));
  EXPECT_EQ(ds->FieldByName(QStringLiteral("CODIGOUSUARIORESP"))->AsInteger(), 4);
  TnPtrProcesso p = Processo(QStringLiteral("4"), QStringLiteral("5"));
  ASSERT_TRUE(p);
  p->ExecutarProcesso();
  ASSERT_TRUE(ds->Locate(chave, QVariantList{1, 1, 12}));
  EXPECT_EQ(ds->FieldByName(QStringLiteral("CODIGOUSUARIORESP"))->AsInteger(), 5);
}

TEST_P(AtualizarUsuarioResp, ParametrosDoProcesso) {
  TnPtrProcesso p = Processo({}, {});
  ASSERT_TRUE(p);
  TnpqPowerParam *params = p->npqPowerParam();
  EXPECT_EQ(params->Caption(), QStringLiteral("Atualizar Usuário Reponsável das Tarefas"));
  struct {
    const char *Alias;
    const char *Caption;
    const char *Link;
    bool Multipla;
  } const esperados[] = {{"pCodigoUsuarioOrigem", "Usuário Origem", "nQevDCUsuario", false},
                         {"pCodigoUsuarioDestino", "Usuário Destino", "nQevDCUsuario", false},
                         {"pCodigoEmpresa", "Empresa", "nQevDCEmpresa", true},
                         {"pCodigoEstab", "Matriz / Filial", "nQevDCEstab", true}};
  const QList<TnpqParamItem *> itens = params->ItensOrdenados();
  ASSERT_EQ(itens.size(), 4);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(esperados[i].Alias);
    EXPECT_EQ(itens[i]->Alias(), QString::fromLatin1(esperados[i].Alias));
    EXPECT_EQ(itens[i]->Caption(), QString::fromUtf8(esperados[i].Caption));
    EXPECT_EQ(itens[i]->ClasseLink(), QString::fromLatin1(esperados[i].Link));
    EXPECT_EQ(itens[i]->MultiplaSelecao(), esperados[i].Multipla);
    EXPECT_FALSE(itens[i]->Requerido());
    EXPECT_EQ(itens[i]->Tipo(), ntpUsuario);
  }
  ASSERT_TRUE(p->ListaMensagem());
  EXPECT_EQ(p->ListaMensagem()->Captions(), QStringList{QStringLiteral("Mensagem")});
}

// The four variants without selections, from the same starting rows.
TEST_P(AtualizarUsuarioResp, QuatroVariantes) {
  struct {
    const char *Origem;
    const char *Destino;
    int Atualizados;
    TnUsuarios Depois;
  } const casos[] = {
      // Hand over: the two rows of user 4 go to user 5.
      {"4", "5", 2,
       {{QStringLiteral("1/1/12"), 5}, {QStringLiteral("1/1/13"), 5}, {QStringLiteral("1/2/12"), 0},
        {QStringLiteral("1/2/13"), 7}}},
      // Remove: user 7 leaves its row without a user.
      {"7", "", 1,
       {{QStringLiteral("1/1/12"), 4}, {QStringLiteral("1/1/13"), 4}, {QStringLiteral("1/2/12"), 0},
        {QStringLiteral("1/2/13"), 0}}},
      // Fill: the row without a user gets user 5.
      {"", " 5 ", 1,
       {{QStringLiteral("1/1/12"), 4}, {QStringLiteral("1/1/13"), 4}, {QStringLiteral("1/2/12"), 5},
        {QStringLiteral("1/2/13"), 7}}},
      // Neither: the rows without a user are written again without one.
      {"", "", 1, INICIAIS},
      // A user with no rows changes nothing.
      {"9", "5", 0, INICIAIS},
  };
  for (const auto &c : casos) {
    SCOPED_TRACE(std::string(c.Origem) + " -> " + c.Destino);
    Con().Executar(QStringLiteral("delete from TAREFAESTAB"));
    for (auto it = INICIAIS.begin(); it != INICIAIS.end(); ++it)
      Linha(it.key(), it.value());

    TnPtrProcesso p = Processo(QString::fromLatin1(c.Origem), QString::fromLatin1(c.Destino));
    ASSERT_TRUE(p);
    p->ExecutarProcesso();
    EXPECT_EQ(Usuarios(), c.Depois);
    const TnFraListaMensagem *m = p->ListaMensagem();
    ASSERT_TRUE(m);
    ASSERT_EQ(m->Count(), 2);
    EXPECT_EQ(m->Linha(0).Texto, QStringLiteral("Registros Atualizados: %1").arg(c.Atualizados));
    EXPECT_EQ(m->Linha(0).Tipo, ntMsgAviso);
    EXPECT_TRUE(m->Linha(1).Texto.startsWith(TnFraListaMensagem::TextoConcluida())) << m->Linha(1).Texto.toStdString();
    EXPECT_GT(m->Linha(1).Texto.size(), TnFraListaMensagem::TextoConcluida().size());
    EXPECT_EQ(m->Linha(1).Tipo, ntMsgAviso);
    // The task movements keep their responsible users.
    EXPECT_EQ(Movimentos(), FMovimAntes);
  }
}

// Companies and establishments narrow the rows; a second run clears the
// message list first.
TEST_P(AtualizarUsuarioResp, EmpresasEFiliaisEscolhidas) {
  Linha(QStringLiteral("2/1/12"), 4);
  struct {
    const char *Empresa;
    const char *Estab;
    int Atualizados;
    QStringList Mudam; // rows that go from 4 to 5
  } const casos[] = {
      {"1", "", 2, {QStringLiteral("1/1/12"), QStringLiteral("1/1/13")}},
      {"2", "", 1, {QStringLiteral("2/1/12")}},
      {"", "2", 0, {}},
      {"1..2", "1", 3, {QStringLiteral("1/1/12"), QStringLiteral("1/1/13"), QStringLiteral("2/1/12")}},
      {"2;3", "1;2", 1, {QStringLiteral("2/1/12")}},
  };
  for (const auto &c : casos) {
    SCOPED_TRACE(std::string(c.Empresa) + " / " + c.Estab);
    Con().Executar(QStringLiteral("update TAREFAESTAB set CODIGOUSUARIORESP = 4 where CODIGOUSUARIORESP = 5"));
    TnUsuarios esperado = Usuarios();
    for (const QString &k : c.Mudam)
      esperado[k] = 5;

    TnPtrProcesso p = Processo(QStringLiteral("4"), QStringLiteral("5"), QString::fromLatin1(c.Empresa),
                               QString::fromLatin1(c.Estab));
    ASSERT_TRUE(p);
    p->ExecutarProcesso();
    EXPECT_EQ(Usuarios(), esperado);
    ASSERT_EQ(p->ListaMensagem()->Count(), 2);
    EXPECT_EQ(p->ListaMensagem()->Linha(0).Texto, QStringLiteral("Registros Atualizados: %1").arg(c.Atualizados));
    p->ExecutarProcesso();
    EXPECT_EQ(p->ListaMensagem()->Count(), 2);
    EXPECT_EQ(p->ListaMensagem()->Linha(0).Texto, QStringLiteral("Registros Atualizados: 0"));
  }
  EXPECT_EQ(Movimentos(), FMovimAntes);
}

// What is typed in the user and selection parameters never becomes SQL: a
// user code must be a whole number, a selection whole numbers and ranges;
// anything else is refused on that parameter and no row changes.
TEST_P(AtualizarUsuarioResp, TextoQueNaoEhNumeroEhRecusado) {
  struct {
    const char *Alias;
    const char *Texto;
  } const casos[] = {
      {"pCodigoUsuarioOrigem", "4 or 1=1"},
      {"pCodigoUsuarioOrigem", "4; delete from TAREFAESTAB"},
      {"pCodigoUsuarioOrigem", "4.5"},
      {"pCodigoUsuarioOrigem", "0x4"},
      {"pCodigoUsuarioDestino", "5 where 1=1 --"},
      {"pCodigoUsuarioDestino", "cinco"},
      {"pCodigoUsuarioDestino", "99999"},
      {"pCodigoEmpresa", "1 or 1=1"},
      {"pCodigoEstab", "1) or (1=1"},
  };
  for (const auto &c : casos) {
    const QString alias = QString::fromLatin1(c.Alias);
    SCOPED_TRACE(std::string(c.Alias) + " = " + c.Texto);
    TnPtrProcesso p = Processo(QStringLiteral("4"), QStringLiteral("5"));
    ASSERT_TRUE(p);
    p->npqPowerParam()->SetValues(alias, QString::fromLatin1(c.Texto));
    ASSERT_EQ(p->npqPowerParam()->GetValues(alias), QString::fromLatin1(c.Texto));
    try {
      p->ExecutarProcesso();
      ADD_FAILURE() << "nenhum EnParam";
    } catch (const EnParam &e) {
      EXPECT_EQ(e.Alias(), alias);
      EXPECT_FALSE(e.Mensagem().isEmpty());
    }
    // Called directly, the run refuses it as well.
    EXPECT_THROW(p->Executar(), EnParam);
    EXPECT_EQ(Usuarios(), INICIAIS);
    EXPECT_EQ(Movimentos(), FMovimAntes);
    for (const QString &t : p->ListaMensagem()->Textos())
      EXPECT_FALSE(t.startsWith(QStringLiteral("Registros Atualizados"))) << t.toStdString();
  }
}

} // namespace

KIV_TESTE_BANCOS(AtualizarUsuarioResp);

} // namespace test_tarefaestab_usuarioresp
