// "Verificar Total Horas" on SQLite and PostgreSQL, as user 7 (not an
// administrator, daily goal 480 minutes) over March 2024: the cards and rows
// of a period, the days worked, the goal from the configuration or none,
// one's own hours only without the right (also as a job of the program),
// another user's rows with it, the time-use register opened on a row and
// the process run again after it, the form's layout offscreen, the menu
// actions and the definitions.
#include "nActRegistro_U.h"
#include "nClientDataSet_U.h"
#include "nConexaoBD_U.h"
#include "nDBGrid_U.h"
#include "nDMConexao_U.h"
#include "nDMDireitoUsuario_U.h"
#include "nDMPowerParam_U.h"
#include "nExcecoes_U.h"
#include "nFieldDefinicao_U.h"
#include "nFrmPowerParam_U.h"
#include "nKivDMTempoUso_U.h"
#include "nKivDPVerificarTotalHoras_U.h"
#include "nMensagens_U.h"
#include "nModulo_U.h"
#include "nQuery_U.h"
#include "nTesteBanco.h"
#include "nTesteDM.h"
#include "nTesteJob.h"
#include "nTesteMenu.h"
#include "nUsuario_U.h"
#include "nVinculoFormDM_U.h"
#include "nWidgetContainer_U.h"
#include "nWidgetLayout_U.h"
#include "npqPowerParam_U.h"
#include "nTesteImpressao.h"
#include <QApplication>
#include <QDialog>
#include <QJsonArray>
#include <QJsonObject>
#include <QTimer>
#include <QToolBar>

// This file's names, apart from those of the other test files built with it.
namespace test_verificar_total_horas {

namespace {

const QString KClasse = QStringLiteral("TnKivDPVerificarTotalHoras");
const QString KDireitoVer = QStringLiteral("DireitoCustoProdAcessoOutrosUsuarios");
const QString KSemDireito = QStringLiteral("Usuário sem permissão para consultar as horas de outros usuários.");
const char *KCards[] = {"MetaDiaria", "TotalDias", "MetaTotal", "HorasTrabalhadas", "SaldoHoras"};

TnConexaoBD &Con() { return nDMConexao().nSQLConnection(); }

struct TnLinhaTempo {
  int Dia; // of March 2024 (0: 29 February, 32: 1 April)
  int Usuario;
  int Empresa;
  int Atividade;
  int Origem;
  int Tempo;
};

QDate Dia(int dia) { return QDate(2024, 3, 1).addDays(dia - 1); }

void Inserir(const QList<TnLinhaTempo> &linhas) {
  for (const TnLinhaTempo &l : linhas)
    Con().Executar(QStringLiteral("insert into TEMPOUSO (DATAUSO, CODIGOUSUARIO, CODIGOEMPRESA, CODIGOATIVIDADE, "
                                  "ORIGEMDADO, TIPOREGISTRO, TEMPOUSO) values (:d, :u, :e, :a, :o, '1', :t)"),
                   QVariantList{Dia(l.Dia), l.Usuario, l.Empresa, l.Atividade, l.Origem, l.Tempo});
}

// The cards' values in their order, joined by " | ".
QString Cards(TnKivDPVerificarTotalHoras *p) {
  QStringList s;
  for (const char *c : KCards)
    s << p->nWidgetContainerLayout->Card(QString::fromLatin1(c))->Valor();
  return s.join(QStringLiteral(" | "));
}

// The result's rows "day|company|activity|origin|user|time", in its order.
QStringList Linhas(TnKivDPVerificarTotalHoras *p) {
  QStringList s;
  TnClientDataSet *ds = p->nClientDataSet();
  for (ds->First(); !ds->Eof(); ds->Next())
    s << QStringList{ds->FieldByName(QStringLiteral("DATAUSO"))->AsDate().toString(Qt::ISODate),
                     ds->FieldByName(QStringLiteral("CODIGOEMPRESA"))->AsString(),
                     ds->FieldByName(QStringLiteral("CODIGOATIVIDADE"))->AsString(),
                     ds->FieldByName(QStringLiteral("ORIGEMDADO"))->AsString(),
                     ds->FieldByName(QStringLiteral("CODIGOUSUARIO"))->AsString(),
                     ds->FieldByName(QStringLiteral("TEMPOUSO"))->AsString()}
             .join(QLatin1Char('|'));
  return s;
}

// The process created by name and configured as its form would, with the
// period of March 2024 typed (and the user, when given).
TnPtrTeste<TnKivDPVerificarTotalHoras> Processo(const QString &usuario = QString()) {
  TnValoresTeste valores{{QStringLiteral("pDataInicial"), QStringLiteral("01/03/2024")},
                         {QStringLiteral("pDataFim"), QStringLiteral("31/03/2024")}};
  if (!usuario.isNull())
    valores.append({QStringLiteral("pCodigoUsuario"), usuario});
  return nCriarProcessoTeste<TnKivDPVerificarTotalHoras>(KClasse, valores);
}

// The refusal of a run: the alias and the message of its EnParam; empty when
// it ran.
std::pair<QString, QString> Recusa(TnKivDPVerificarTotalHoras *p) {
  try {
    p->ExecutarProcesso();
  } catch (const EnParam &e) {
    return {e.Alias(), e.Mensagem()};
  }
  return {};
}

class VerificarTotalHoras : public TnTesteBanco {
protected:
  bool ConverterEsquema() const override { return true; }
  void SetUp() override {
    TnTesteBanco::SetUp();
    if (IsSkipped() || HasFailure())
      return;
    DefinirModuloAtual(npmnKiv);
    nDMConexao().LimparSelecao();
    Con().Executar(QStringLiteral("update CFGCONTAGEMTEMPO set STATUS = '1'"));
    for (int c : {7, 8})
      Con().Executar(QStringLiteral("insert into USUARIO (CODIGOUSUARIO, NOMEUSUARIO, ADMINISTRADOR, HORADIARIA) "
                                    "values (:c, :n, 0, :h)"),
                     QVariantList{c, QStringLiteral("Usuario%1").arg(c), c == 7 ? 480 : 300});
    Con().Executar(QStringLiteral("insert into EMPRESA (CODIGOEMPRESA, NOMEEMPRESA) values (10, 'Padaria Central')"));
    Con().Executar(QStringLiteral("insert into DEPARTAMENTOESCRIT (CODIGODPTOESCRIT, DESCRDPTOESCRIT) "
                                  "values (1, 'Contábil')"));
    Con().Executar(QStringLiteral("insert into ATIVIDADE (CODIGOATIVIDADE, DESCRATIVIDADE, CODIGODPTOESCRIT) "
                                  "values (3, 'Escrituração', 1)"));
    Entrar(7);
  }
  void TearDown() override {
    nDMConexao().DefinirUsuario(0, QString(), false);
    nDMConexao().LimparSelecao();
    TnTesteBanco::TearDown();
  }
  static void Entrar(int usuario) {
    nDMConexao().DefinirUsuario(usuario, QStringLiteral("Usuario%1").arg(usuario), false);
  }
};

// The acceptance rows of user 7, the period's edges, and rows outside it or
// of user 8 that never count.
const QList<TnLinhaTempo> KMarco{{1, 7, 10, 3, 1, 18000}, {1, 7, 0, 2, 2, 10800}, {4, 7, 10, 3, 4, 27000},
                                 {0, 7, 10, 3, 1, 999},   {32, 7, 10, 3, 1, 999},  {4, 8, 10, 3, 1, 7200}};

TEST_P(VerificarTotalHoras, CardsELinhasDoPeriodo) {
  const struct {
    const char *Nome;
    QList<TnLinhaTempo> Linhas;
    const char *Cards;
    int Grade;
  } casos[] = {
      {"três linhas em dois dias", KMarco,
       "08:00:00 | 2 | 16:00:00 | 15:30:00 | -00:30:00", 3},
      {"sem linhas", {{4, 8, 10, 3, 1, 7200}}, "08:00:00 | 1 | 08:00:00 | 00:00:00 | -08:00:00", 0},
      {"cinco linhas em três dias",
       {{1, 7, 10, 3, 1, 3600}, {1, 7, 10, 3, 2, 3600}, {2, 7, 0, 3, 1, 3600}, {31, 7, 10, 3, 1, 3600},
        {31, 7, 10, 2, 1, 3600}},
       "08:00:00 | 3 | 24:00:00 | 05:00:00 | -19:00:00", 5},
      {"um dia acima da meta", {{5, 7, 10, 3, 1, 32400}}, "08:00:00 | 1 | 08:00:00 | 09:00:00 | 01:00:00", 1},
      {"exatamente a meta", {{5, 7, 10, 3, 1, 28800}}, "08:00:00 | 1 | 08:00:00 | 08:00:00 | 00:00:00", 1},
      // Hours are never cut: a month far above the goal.
      {"além de cem horas", {{5, 7, 10, 3, 1, 400000}}, "08:00:00 | 1 | 08:00:00 | 111:06:40 | 103:06:40", 1},
  };
  for (const auto &caso : casos) {
    SCOPED_TRACE(caso.Nome);
    Con().Executar(QStringLiteral("delete from TEMPOUSO"));
    Inserir(caso.Linhas);
    auto p = Processo();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->npqPowerParam()->Param(QStringLiteral("pCodigoUsuario"))->GetAsString(), QStringLiteral("7"));
    ASSERT_NO_THROW(p->ExecutarProcesso());
    EXPECT_EQ(Cards(p.get()), QString::fromUtf8(caso.Cards));
    EXPECT_EQ(p->nClientDataSet()->RecordCount(), caso.Grade);
    // A positive balance in the card colour, a negative one in black.
    TnCardValor *saldo = p->nWidgetContainerLayout->Card(QStringLiteral("SaldoHoras"));
    EXPECT_EQ(saldo->Cor(), saldo->Valor().startsWith(u'-') ? QColor(Qt::black) : QColor(0xFF, 0x80, 0x40));
  }
  // The first case again: the rows, by day, the office's own time included.
  Con().Executar(QStringLiteral("delete from TEMPOUSO"));
  Inserir(KMarco);
  auto p = Processo();
  ASSERT_TRUE(p);
  ASSERT_NO_THROW(p->ExecutarProcesso());
  QStringList linhas = Linhas(p.get());
  ASSERT_EQ(linhas.size(), 3);
  std::sort(linhas.begin(), linhas.begin() + 2);
  EXPECT_EQ(linhas, (QStringList{QStringLiteral("2024-03-01|0|2|2|7|10800"), QStringLiteral("2024-03-01|10|3|1|7|18000"),
                                 QStringLiteral("2024-03-04|10|3|4|7|27000")}));
  // A second run empties the result first and counts afresh.
  Con().Executar(QStringLiteral("delete from TEMPOUSO where DATAUSO = :d"), QVariantList{Dia(1)});
  ASSERT_NO_THROW(p->ExecutarProcesso());
  EXPECT_EQ(Linhas(p.get()), QStringList{QStringLiteral("2024-03-04|10|3|4|7|27000")});
  EXPECT_EQ(Cards(p.get()), QStringLiteral("08:00:00 | 1 | 08:00:00 | 07:30:00 | -00:30:00"));
}

// The goal of the logged-in user, else the configured one, else none: no
// cards row and the cards hidden, the rows listed all the same.
TEST_P(VerificarTotalHoras, MetaDoUsuarioDaConfiguracaoOuNenhuma) {
  Inserir(KMarco);
  const struct {
    const char *Nome;
    QVariant HoraDiaria;
    QVariant MetaDiaria;
    const char *Meta; // nullptr: no goal
  } casos[] = {{"do usuário", 480, 360, "08:00:00"},
               {"da configuração", QVariant(), 360, "06:00:00"},
               {"nenhuma", QVariant(), QVariant(), nullptr}};
  for (const auto &caso : casos) {
    SCOPED_TRACE(caso.Nome);
    Con().Executar(QStringLiteral("update USUARIO set HORADIARIA = :h where CODIGOUSUARIO = 7"),
                   QVariantList{caso.HoraDiaria.isValid() ? caso.HoraDiaria : QVariant(QMetaType(QMetaType::Int))});
    Con().Executar(QStringLiteral("update CFGCONTAGEMTEMPO set METADIARIA = :m"),
                   QVariantList{caso.MetaDiaria.isValid() ? caso.MetaDiaria : QVariant(QMetaType(QMetaType::LongLong))});
    auto p = Processo();
    ASSERT_TRUE(p);
    const bool comMeta = caso.Meta != nullptr;
    EXPECT_EQ(p->nWidgetContainerLayout->Linhas().size(), comMeta ? 3 : 2);
    for (TnCardValor *c : p->nWidgetContainerLayout->Cards())
      EXPECT_EQ(c->Visivel(), comMeta) << c->Nome().toStdString();
    EXPECT_EQ(p->HorasTrabalhar().isNull() || !p->HorasTrabalhar().isValid(), !comMeta);
    ASSERT_NO_THROW(p->ExecutarProcesso());
    EXPECT_EQ(p->nClientDataSet()->RecordCount(), 3);
    if (comMeta)
      EXPECT_EQ(p->nWidgetContainerLayout->Card(QStringLiteral("MetaDiaria"))->Valor(), QString::fromLatin1(caso.Meta));
    else
      EXPECT_EQ(p->nWidgetContainerLayout->Card(QStringLiteral("SaldoHoras"))->Valor(), QStringLiteral("15:30:00"));
  }
}

// Without the right: the parameter is off and holds the user's own code; any
// other code set by code is refused on it before anything is read; a code
// that is not a user code is refused too.
TEST_P(VerificarTotalHoras, SemDireitoSoAsProprias) {
  Inserir(KMarco);
  auto p = Processo();
  ASSERT_TRUE(p);
  TnpqParamItem *usuario = p->npqPowerParam()->Param(QStringLiteral("pCodigoUsuario"));
  EXPECT_FALSE(usuario->Habilitado());
  EXPECT_EQ(usuario->GetAsString(), QStringLiteral("7"));
  usuario->SetAsString(QStringLiteral("8"));
  EXPECT_EQ(Recusa(p.get()), std::make_pair(QStringLiteral("pCodigoUsuario"), KSemDireito));
  EXPECT_EQ(p->nClientDataSet()->RecordCount(), 0);
  EXPECT_EQ(Cards(p.get()), QStringLiteral("00:00:00 | 0 | 00:00:00 | 00:00:00 | 00:00:00"));

  const QString invalido = QStringLiteral("O código de usuário \"%1\" não é válido: informe um número inteiro de 1 a 32767.");
  for (const char *texto : {"0", "32768", "-7", "7.5", "abc", "7 or 1=1", "999999"}) {
    SCOPED_TRACE(texto);
    usuario->SetAsString(QString::fromLatin1(texto));
    EXPECT_EQ(Recusa(p.get()).first, QStringLiteral("pCodigoUsuario"));
  }
  usuario->SetAsString(QStringLiteral("abc"));
  EXPECT_EQ(Recusa(p.get()).second, invalido.arg(QStringLiteral("abc")));
  // Called directly, as code that created the process may: refused alike.
  usuario->SetAsString(QStringLiteral("8"));
  EXPECT_THROW(p->Executar(), EnParam);
  EXPECT_EQ(p->nClientDataSet()->RecordCount(), 0);
  usuario->SetAsString(QStringLiteral("7"));
  ASSERT_NO_THROW(p->ExecutarProcesso());
  EXPECT_EQ(p->nClientDataSet()->RecordCount(), 3);
}

// With the right: the parameter is on and empty; another user's rows are
// listed, measured against the logged-in user's own goal.
TEST_P(VerificarTotalHoras, ComDireitoOutroUsuarioComAMetaDoLogado) {
  Inserir(KMarco);
  nDMDireitoUsuario().ConcederDireito(7, KDireitoVer);
  auto p = Processo();
  ASSERT_TRUE(p);
  TnpqParamItem *usuario = p->npqPowerParam()->Param(QStringLiteral("pCodigoUsuario"));
  EXPECT_TRUE(usuario->Habilitado());
  EXPECT_TRUE(usuario->Vazio());
  // Required while it is on.
  EXPECT_EQ(Recusa(p.get()).first, QStringLiteral("pCodigoUsuario"));
  usuario->SetAsString(QStringLiteral("8"));
  ASSERT_NO_THROW(p->ExecutarProcesso());
  EXPECT_EQ(Linhas(p.get()), QStringList{QStringLiteral("2024-03-04|10|3|1|8|7200")});
  // User 8's own goal is 300 minutes; the goal shown is user 7's.
  EXPECT_EQ(Cards(p.get()), QStringLiteral("08:00:00 | 1 | 08:00:00 | 02:00:00 | -06:00:00"));
  EXPECT_EQ(p->HorasTrabalhar().toLongLong(), 480 * 60);
}

// "Abrir Registro Tempo" on a row: the register opens on that row without
// asking its period, its rows restricted to it; freeing its form runs the
// process again, which then shows what was changed there.
TEST_P(VerificarTotalHoras, AbrirRegistroTempoNaLinhaERodarDeNovo) {
  Inserir(KMarco);
  nDMDireitoUsuario().ConcederDireito(7, QStringLiteral("actTnKivDMTempoUso"));
  // A period of the register's that would leave the row out.
  nDMConexao().DefinirSelecao(QStringLiteral("DATAUSO_MAIORIGUAL"), QDate(2020, 1, 1));
  nDMConexao().DefinirSelecao(QStringLiteral("DATAUSO_MENORIGUAL"), QDate(2020, 1, 31));
  auto p = Processo();
  ASSERT_TRUE(p);
  ASSERT_NO_THROW(p->ExecutarProcesso());
  TnActAbrirCadastro *acao = p->nActAbrirCadastroTempo;
  ASSERT_TRUE(p->nClientDataSet()->Locate(QStringLiteral("DATAUSO"), Dia(4)));
  acao->Atualizar();
  EXPECT_TRUE(acao->isEnabled());

  // Any modal window (a period question) is counted and closed.
  int modais = 0;
  QTimer vigia;
  QObject::connect(&vigia, &QTimer::timeout, [&] {
    if (QWidget *m = QApplication::activeModalWidget()) {
      ++modais;
      m->close();
    }
  });
  vigia.start(0);
  QWidget *form = acao->Executar();
  vigia.stop();
  ASSERT_TRUE(form);
  EXPECT_EQ(modais, 0);
  auto *r = qobject_cast<TnKivDMTempoUso *>(nDMDoForm(form));
  ASSERT_TRUE(r);
  TnClientDataSet *ds = r->nClientDataSet();
  ASSERT_EQ(ds->RecordCount(), 1);
  EXPECT_EQ(ds->FieldByName(QStringLiteral("DATAUSO"))->AsDate(), Dia(4));
  EXPECT_EQ(ds->FieldByName(QStringLiteral("CODIGOUSUARIO"))->AsInteger(), 7);
  EXPECT_EQ(ds->FieldByName(QStringLiteral("CODIGOEMPRESA"))->AsInteger(), 10);
  EXPECT_EQ(ds->FieldByName(QStringLiteral("CODIGOATIVIDADE"))->AsInteger(), 3);
  EXPECT_EQ(ds->FieldByName(QStringLiteral("ORIGEMDADO"))->AsInteger(), 4);
  // The connection's selection is left as it was.
  EXPECT_EQ(nDMConexao().Selecao().Valor(QStringLiteral("DATAUSO_MAIORIGUAL")).toDate(), QDate(2020, 1, 1));

  // Changed in the register; closed, the process runs again.
  ds->Edit();
  ds->FieldByName(QStringLiteral("TEMPOUSO"))->SetValue(28800);
  ds->Post();
  nLiberarForm(form);
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
  EXPECT_TRUE(Linhas(p.get()).contains(QStringLiteral("2024-03-04|10|3|4|7|28800")));
  EXPECT_EQ(p->nWidgetContainerLayout->Card(QStringLiteral("HorasTrabalhadas"))->Valor(), QStringLiteral("16:00:00"));
}

// The form offscreen: parameters (150), cards (80) and the grid below; the
// grid shows the time with five digits of hours, sums it in its footer,
// shows the company's and the activity's descriptions beside the codes and
// offers "Abrir Registro Tempo"; without a goal, no cards row.
TEST_P(VerificarTotalHoras, FormularioOffscreen) {
  Inserir({{1, 7, 10, 3, 1, 5400}, {2, 7, 0, 3, 2, 360000}, {3, 7, 99, 3, 1, 60}});
  nDMDireitoUsuario().ConcederDireito(7, QStringLiteral("act") + KClasse);
  for (bool comMeta : {true, false}) {
    SCOPED_TRACE(comMeta);
    if (!comMeta)
      Con().Executar(QStringLiteral("update USUARIO set HORADIARIA = NULL"));
    TnPtrForm<TnFrmPowerParam> form = nAbrirFormTeste<TnFrmPowerParam>(KClasse);
    ASSERT_TRUE(form);
    form->resize(1200, 700);
    form->show();
    auto *p = qobject_cast<TnKivDPVerificarTotalHoras *>(form->DM());
    ASSERT_TRUE(p);
    auto *layout = form->findChild<TnWidgetLayout *>();
    ASSERT_TRUE(layout);
    ASSERT_EQ(layout->Linhas().size(), comMeta ? 3 : 2);
    EXPECT_EQ(layout->Linhas()[0]->height(), 150);
    if (comMeta) {
      EXPECT_EQ(layout->Linhas()[1]->height(), 80);
      const struct {
        const char *Nome, *Titulo, *Valor;
      } cards[] = {{"MetaDiaria", "Meta Diária", "00:00:00"},
                   {"TotalDias", "Total Dias Trabalhados", "0"},
                   {"MetaTotal", "Meta Total Horas", "00:00:00"},
                   {"HorasTrabalhadas", "Total de Horas Trabalhadas", "00:00:00"},
                   {"SaldoHoras", "Saldo de Horas Trabalhadas", "00:00:00"}};
      for (const auto &c : cards) {
        TnCardWidget *w = layout->CardWidget(QString::fromLatin1(c.Nome));
        ASSERT_TRUE(w) << c.Nome;
        EXPECT_EQ(w->Card()->Titulo(), QString::fromUtf8(c.Titulo));
        EXPECT_EQ(w->TextoValor(), QString::fromUtf8(c.Valor));
      }
    }
    p->npqPowerParam()->Param(QStringLiteral("pDataInicial"))->SetAsString(QStringLiteral("01/03/2024"));
    p->npqPowerParam()->Param(QStringLiteral("pDataFim"))->SetAsString(QStringLiteral("31/03/2024"));
    ASSERT_TRUE(form->Executar());
    if (comMeta) {
      TnCardWidget *saldo = layout->CardWidget(QStringLiteral("SaldoHoras"));
      EXPECT_EQ(saldo->TextoValor(), QStringLiteral("77:31:00"));
      EXPECT_EQ(saldo->CorValor(), QColor(0xFF, 0x80, 0x40));
      EXPECT_TRUE(saldo->isVisible());
    }
    TnGridAcoes *g = layout->Grid(QStringLiteral("nClientDataSet"));
    ASSERT_TRUE(g);
    TnDBGrid *grid = g->Grid();
    ASSERT_EQ(grid->RowCount(), 3);
    // Columns: the hidden ones left out, the descriptions after the codes.
    QStringList colunas;
    for (int c = 0; c < grid->ColunaCount(); ++c)
      colunas << grid->CampoDaColuna(c)->FieldName();
    EXPECT_EQ(colunas, (QStringList{QStringLiteral("DATAUSO"), QStringLiteral("CODIGOEMPRESA"),
                                    QStringLiteral("NOMEEMPRESA"), QStringLiteral("CODIGOATIVIDADE"),
                                    QStringLiteral("DESCRATIVIDADE"), QStringLiteral("ORIGEMDADO"),
                                    QStringLiteral("TEMPOUSO")}));
    const int tempo = grid->ColunaDoCampo(QStringLiteral("TEMPOUSO"));
    const int empresa = grid->ColunaDoCampo(QStringLiteral("CODIGOEMPRESA"));
    const int nome = grid->ColunaDoCampo(QStringLiteral("NOMEEMPRESA"));
    const int atividade = grid->ColunaDoCampo(QStringLiteral("DESCRATIVIDADE"));
    const int origem = grid->ColunaDoCampo(QStringLiteral("ORIGEMDADO"));
    EXPECT_EQ(grid->Texto(0, tempo), QStringLiteral("00001:30:00"));
    EXPECT_EQ(grid->Texto(1, tempo), QStringLiteral("00100:00:00"));
    EXPECT_EQ(grid->Texto(0, empresa), QStringLiteral("10"));
    EXPECT_EQ(grid->Texto(0, nome), QStringLiteral("Padaria Central"));
    EXPECT_EQ(grid->Texto(0, atividade), QStringLiteral("Escrituração"));
    EXPECT_EQ(grid->Texto(1, origem), QStringLiteral("Digitado"));
    // The office's own time (0) and an unknown company have no description.
    EXPECT_EQ(grid->Texto(1, nome), QString());
    EXPECT_EQ(grid->Texto(2, nome), QString());
    EXPECT_EQ(grid->TextoRodape(QStringLiteral("TEMPOUSO")), QStringLiteral("101:31:00"));
    EXPECT_TRUE(grid->ReadOnly());
    EXPECT_FALSE(grid->SelecaoMultipla());
    EXPECT_EQ(g->AcoesAbrir(), QList<TnActAbrirCadastro *>{p->nActAbrirCadastroTempo});
    EXPECT_TRUE(g->ToolBar()->actions().contains(p->nActAbrirCadastroTempo));
  }
}

KIV_TESTE_BANCOS(VerificarTotalHoras);

// ---------------------------------------------------------------- as a job

// The program run as a job by user 7, who may run the process but not see
// other users' hours: another user is refused with the message on standard
// error, the forced value of the parameter runs.
class VerificarTotalHorasJob : public TnTesteJobAdmin {
protected:
  void SetUp() override {
    TnTesteJobAdmin::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    Escrever(QStringLiteral("insert into USUARIO (CODIGOUSUARIO, NOMEUSUARIO, ADMINISTRADOR, HORADIARIA) "
                            "values (7, 'Usuario7', 0, 480)"));
    Escrever(QStringLiteral("insert into NDIREITOUSUARIO (CODIGOUSUARIO, NOMEDIREITO) "
                            "values (7, 'actTnKivDPVerificarTotalHoras')"));
    Escrever(QStringLiteral("insert into TEMPOUSO (DATAUSO, CODIGOUSUARIO, CODIGOEMPRESA, CODIGOATIVIDADE, "
                            "ORIGEMDADO, TIPOREGISTRO, TEMPOUSO) values (:d, 8, 10, 3, 1, '1', 7200)"),
             {QDate(2024, 3, 4)});
    nDMConexao().Conectar(FConfig);
    nDefinirSenha(7, QString::fromUtf8(KSenha));
    nDMConexao().Desconectar();
  }
  TnSaidaPrograma Verificar(std::initializer_list<const char *> params) const {
    return Rodar(QStringList{QStringLiteral("--usuario"), QStringLiteral("Usuario7"), QStringLiteral("--executar"),
                             KClasse} +
                     nParamsJob(params),
                 {{"KIV_SENHA", KSenha}});
  }
  static constexpr const char *KSenha = "senha-do-usuario-7";
};

TEST_P(VerificarTotalHorasJob, OutroUsuarioRecusadoOProprioRoda) {
  const TnSaidaPrograma outro =
      Verificar({"pDataInicial=01/03/2024", "pDataFim=31/03/2024", "pCodigoUsuario=8"});
  EXPECT_EQ(outro.Codigo, 1) << nMostrarPrograma(outro);
  EXPECT_TRUE(outro.Erro.contains(KSemDireito)) << nMostrarPrograma(outro);
  EXPECT_FALSE(outro.Saida.contains(QStringLiteral("7200"))) << nMostrarPrograma(outro);
  const TnSaidaPrograma proprio = Verificar({"pDataInicial=01/03/2024", "pDataFim=31/03/2024"});
  EXPECT_EQ(proprio.Codigo, 0) << nMostrarPrograma(proprio);
}

// An end before the start: refused with the message of the other periods,
// nothing listed; the same day as start and end runs.
TEST_P(VerificarTotalHorasJob, FimAntesDoInicioRecusado) {
  const TnSaidaPrograma antes =
      Verificar({"pDataInicial=05/03/2024", "pDataFim=04/03/2024", "pCodigoUsuario=7"});
  EXPECT_EQ(antes.Codigo, 1) << nMostrarPrograma(antes);
  EXPECT_TRUE(antes.Erro.contains(QStringLiteral("Data inicial não pode ser maior que a data final. Verifique!")))
      << nMostrarPrograma(antes);
  const TnSaidaPrograma mesmoDia =
      Verificar({"pDataInicial=04/03/2024", "pDataFim=04/03/2024", "pCodigoUsuario=7"});
  EXPECT_EQ(mesmoDia.Codigo, 0) << nMostrarPrograma(mesmoDia);
}

INSTANTIATE_TEST_SUITE_P(Bancos, VerificarTotalHorasJob, ::testing::Values(SQLite, PostgreSQL), nNomeBancoTeste);

// ---------------------------------------------------------------- menus and definitions

TEST(VerificarTotalHorasMenu, AcoesDoMenu) {
  nConferirAcaoMenu({.Classe = KClasse,
                     .Tipo = ntoProcesso,
                     .Caption = QStringLiteral("Verificar Total Horas"),
                     .Categoria = QStringLiteral("02 Movimentos\\25 Custos e Produtividade"),
                     .Indice = 42,
                     .CriarMenu = false,
                     .Modulo = npmnQev,
                     .Com = {npmnQev, npmnKiv},
                     .Sem = {npmnVug},
                     .CriarHTTP = true});
  nConferirAcaoMenu({.Classe = KClasse,
                     .Tipo = ntoProcesso,
                     .Caption = QStringLiteral("Verificar Total Horas"),
                     .Categoria = QStringLiteral("20 Movimentos\\50 Custos e Produtividade"),
                     .Indice = 110,
                     .Modulo = npmnKiv,
                     .Com = {npmnKiv},
                     .Sem = {npmnVug},
                     .CriarHTTP = false});
}

// Needs the database: the goal is read when the process is created.
TEST_P(VerificarTotalHoras, Definicoes) {
  auto p = nCriarTeste<TnKivDPVerificarTotalHoras>(KClasse);
  ASSERT_TRUE(p);
  TnpqPowerParam *params = p->npqPowerParam();
  EXPECT_EQ(params->Caption(), QStringLiteral("Verificar Total Horas"));
  const struct {
    const char *Alias, *Caption;
    int Posicao;
    const char *Dicionario, *Hint;
    int Colunas;
  } itens[] = {{"pDataInicial", "Data Inicial", 0, "DICDATA", "Informe a Data Inicial", 1},
               {"pDataFim", "Data Final", 1, "DICDATA", "Informe a Data Fim", 1},
               {"pCodigoUsuario", "Código Usuário", 2, "", "", 4}};
  ASSERT_EQ(params->Count(), 3);
  for (const auto &i : itens) {
    SCOPED_TRACE(i.Alias);
    TnpqParamItem *item = params->Param(QString::fromLatin1(i.Alias));
    EXPECT_EQ(item->Caption(), QString::fromUtf8(i.Caption));
    EXPECT_EQ(item->Posicao(), i.Posicao);
    EXPECT_TRUE(item->Requerido());
    EXPECT_EQ(item->Dicionario(), QString::fromLatin1(i.Dicionario));
    EXPECT_EQ(item->Hint(), QString::fromUtf8(i.Hint));
    EXPECT_EQ(item->Colunas(), i.Colunas);
  }
  TnpqParamItem *usuario = params->Param(QStringLiteral("pCodigoUsuario"));
  EXPECT_EQ(usuario->ExpressaoHabilitado(),
            QStringLiteral("EXTERNO(\"POSSUIDIREITO\", [\"DireitoCustoProdAcessoOutrosUsuarios\"])"));
  EXPECT_EQ(usuario->ExpressaoValor(),
            QStringLiteral("IF( NOT(EXTERNO(\"POSSUIDIREITO\", [\"DireitoCustoProdAcessoOutrosUsuarios\"])),  "
                           "EXTERNO(\"CODIGOUSUARIOATIVO\", []), \"\" )"));
  EXPECT_TRUE(usuario->ValorForcado());

  // The result's fields: visible ones, labels and dictionary entries.
  TnClientDataSet *ds = p->nClientDataSet();
  EXPECT_TRUE(ds->Active());
  EXPECT_EQ(ds->IndexFieldNames(), QStringLiteral("DataUso;GrupoData;grupo;"));
  const struct {
    const char *Campo;
    bool Visivel;
    const char *Label, *Dicionario;
  } campos[] = {{"GRUPODATA", false, "GRUPODATA", ""},
                {"GRUPO", false, "GRUPO", ""},
                {"DATAUSO", true, "Data Uso", ""},
                {"CODIGOEMPRESA", true, "Empresa", "CODIGOEMPRESA"},
                {"NOMEEMPRESA", true, "Nome", ""},
                {"CODIGOATIVIDADE", true, "Atividade", "CODIGOATIVIDADE"},
                {"DESCRATIVIDADE", true, nullptr, ""},
                {"ORIGEMDADO", true, "Origem Dado", "ORIGEMDADO"},
                {"CODIGOUSUARIO", false, "CODIGOUSUARIO", ""},
                {"TEMPOUSO", true, "Tempo Uso", ""}};
  ASSERT_EQ(ds->FieldCount(), int(std::size(campos)));
  for (int i = 0; i < ds->FieldCount(); ++i) {
    SCOPED_TRACE(campos[i].Campo);
    TnField *f = ds->Fields(i);
    EXPECT_EQ(f->FieldName(), QString::fromLatin1(campos[i].Campo));
    EXPECT_EQ(f->Visible(), campos[i].Visivel);
    EXPECT_TRUE(f->ReadOnly());
    if (campos[i].Label) {
      EXPECT_EQ(f->DisplayLabel(), QString::fromUtf8(campos[i].Label));
    }
    const TnFieldDefinicao *d = f->DefinicaoSeHouver();
    EXPECT_EQ(d ? d->Dicionario : QString(), QString::fromLatin1(campos[i].Dicionario));
  }
  EXPECT_EQ(ds->FieldByName(QStringLiteral("NOMEEMPRESA"))->FieldKind(), fkCalculated);
  EXPECT_EQ(ds->FieldByName(QStringLiteral("DESCRATIVIDADE"))->FieldKind(), fkCalculated);

  TnActAbrirCadastro *a = p->nActAbrirCadastroTempo;
  EXPECT_EQ(a->Name(), QStringLiteral("nActAbrirCadastroTempo"));
  EXPECT_EQ(a->Category(), QStringLiteral("Actions Korvane"));
  EXPECT_EQ(a->Caption(), QStringLiteral("Abrir Registro Tempo"));
  EXPECT_EQ(a->ImageIndex(), 390);
  EXPECT_TRUE(a->CriarHTTP());
  EXPECT_FALSE(a->ControlaDireito());
  EXPECT_EQ(a->NomeClasse(), QStringLiteral("TnKivDMTempoUso"));
  EXPECT_EQ(a->DataSet(), static_cast<TnDataSet *>(ds));
  const QString chave = QStringLiteral("DATAUSO;CODIGOUSUARIO;CODIGOEMPRESA;CODIGOATIVIDADE;ORIGEMDADO");
  EXPECT_EQ(a->CamposMestre(), chave);
  EXPECT_EQ(a->CamposDetalhe(), chave);
  EXPECT_TRUE(a->IgnorarSelecao());
  EXPECT_TRUE(a->ExecutarAoFechar());

  EXPECT_TRUE(p->CloudMultiColuna());
  EXPECT_EQ(p->Resultado(QStringLiteral("nClientDataSet")), static_cast<TnDataSet *>(ds));
  TnWidgetContainerLayout *l = p->nWidgetContainerLayout;
  EXPECT_EQ(nWidgetContainerDe(p.get()), l);
  EXPECT_EQ(l->objectName(), QStringLiteral("nWidgetContainerLayout"));
  // The cloud description nests the same rows.
  const QJsonArray nuvem = l->DescricaoCloud()["Linhas"].toArray()[0].toObject()["Elementos"].toArray()[0]
                               .toObject()["Paginas"].toArray()[0].toObject()["Linhas"].toArray();
  EXPECT_EQ(nuvem.size(), 3);
  EXPECT_EQ(nuvem[2].toObject()["Elementos"].toArray()[0].toObject()["Tipo"].toString(), QStringLiteral("Grid"));
}

} // namespace

} // namespace test_verificar_total_horas
