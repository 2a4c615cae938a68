// "Atividades por Departamento e Rotinas" on SQLite and PostgreSQL: the three
// pages and their joins, module titles, desktop and cloud columns, the
// progress texts and a loader that fails, deleting a department or an
// activity through its register (rights, a refused delete), a page kept when
// its table is empty, the default setup, editing a row and the upkeep of the
// routine links, each followed by a new run; the form offscreen and the menu
// actions.
#include "nActDataSet_U.h"
#include "nActRegistro_U.h"
#include "nClientDataSet_U.h"
#include "nConexaoBD_U.h"
#include "nDBGrid_U.h"
#include "nDMClientDataSet_U.h"
#include "nDMConexao_U.h"
#include "nDMDireitoUsuario_U.h"
#include "nDialogos_U.h"
#include "nFieldDefinicao_U.h"
#include "nFraProgresso_U.h"
#include "nFrmDlgScrollBox_U.h"
#include "nFrmManutencaoDados_U.h"
#include "nFrmPowerParam_U.h"
#include "nKivDMAtividadeObjeto_U.h"
#include "nKivDPAtividadeDptoRotina_U.h"
#include "nKivImportarCustoProdPadrao_U.h"
#include "nModulo_U.h"
#include "nQuery_U.h"
#include "nRegistro_U.h"
#include "nTesteAtividades.h"
#include "nTesteBanco.h"
#include "nTesteDM.h"
#include "nTesteGatilho.h"
#include "nTesteMenu.h"
#include "nVinculoFormDM_U.h"
#include "nWidgetLayout_U.h"
#include <QApplication>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>

// This file's names, apart from those of the other test files built with it.
namespace test_atividade_dpto_rotina {

namespace {

// The shared connection module's SQL connection. The helpers and tests run their raw SQL through
// it, so it reaches the same database the process reads.
TnConexaoBD &Con() { return nDMConexao().nSQLConnection(); }

// Nulls that still carry a type: a text one and an integer one. They fill the optional columns of
// TnObjeto and stand for a missing activity, so a bound parameter is Null but typed.
const QVariant KNuloTexto{QMetaType::fromType<QString>()};
const QVariant KNuloInteiro{QMetaType::fromType<int>()};

// The process recording the progress text around each loader: before the
// first and after each.
class TnTstDPAtividadeDptoRotina : public TnKivDPAtividadeDptoRotina {
  Q_OBJECT
public:
  using TnKivDPAtividadeDptoRotina::TnKivDPAtividadeDptoRotina;
  // Created by name only: no menu action of its own.
  static QList<TnMenuEntrada> EntradasMenu() { return {}; }
  // Notes the progress text before and after the departments loader. With the two overrides below,
  // one full run adds four texts: "Abrindo...", then one per loader. The tests count runs by this,
  // so 4 texts means one run, 8 means two and 12 means three.
  void CarregarDepartamentos() override {
    Anotar();
    TnKivDPAtividadeDptoRotina::CarregarDepartamentos();
    Anotar();
  }
  void CarregarAtividades() override {
    TnKivDPAtividadeDptoRotina::CarregarAtividades();
    Anotar();
  }
  void CarregarRotinas() override {
    TnKivDPAtividadeDptoRotina::CarregarRotinas();
    Anotar();
  }
  // Reads the progress frame's whole text. When there is no frame it records a marker instead, so
  // a loader called outside a run shows up in Textos rather than dereferencing null.
  void Anotar() { Textos << (Progresso() ? Progresso()->TextoTotal() : QStringLiteral("<sem progresso>")); }
  QStringList Textos;
};

// Registers the subclass under this name, so nCriarProcessoTeste can create it from the string.
TnRegistroUnidade GRegistroTesteTesteAtividadeDptoRotina{nClasse<TnTstDPAtividadeDptoRotina>(QStringLiteral("TnTstDPAtividadeDptoRotina"))};

// One ATIVIDADEOBJETO row. The last three fields default to typed Null, so the setup gives only
// what each object needs. Atividade and NomeInterno are QVariant so that they too can be Null.
struct TnObjeto {
  int Modulo;
  qint64 Codigo;
  QVariant Atividade;
  QVariant NomeInterno;
  QString Caption;
  QVariant CaptionMega = KNuloTexto;
  QVariant Menu = KNuloTexto;
  QVariant Categoria = KNuloTexto;
};

// Inserts one object row. SESSAO is derived from the code: object 300 gets "Seção 300", which the
// first test reads back in SECAO. JORNADA and VERSAO are fixed for every row.
void InserirObjeto(const TnObjeto &o) {
  Con().Executar(QStringLiteral("insert into ATIVIDADEOBJETO (CODIGOMODULO, CODIGOOBJETO, CODIGOATIVIDADE, NOMEINTERNO, "
                                "CAPTION, CAPTIONMEGAMENU, MENUDESKTOP, SESSAO, JORNADA, CATEGORIA, VERSAO) "
                                "values (:m, :o, :a, :n, :c, :g, :d, :s, :j, :t, '1.0')"),
                 QVariantList{o.Modulo, o.Codigo, o.Atividade, o.NomeInterno, o.Caption, o.CaptionMega, o.Menu,
                              QStringLiteral("Seção %1").arg(o.Codigo), QStringLiteral("Jornada"), o.Categoria});
}

// The rows of a dataset, the fields given joined by "|" (Null as "-").
QStringList Linhas(TnDataSet *ds, const QStringList &campos) {
  QStringList s;
  // The record number is saved here and restored after the walk, so reading the rows leaves the
  // cursor where the test or an action put it. After a run, the routines page is still on row 0.
  const int atual = ds->RecNo();
  for (ds->First(); !ds->Eof(); ds->Next()) {
    QStringList l;
    for (const QString &c : campos)
      l << (ds->FieldByName(c)->IsNull() ? QStringLiteral("-") : ds->FieldByName(c)->AsString());
    s << l.join(QLatin1Char('|'));
  }
  ds->SetRecNo(atual);
  return s;
}

// Only the first column of each result row, as text. The tests use it to check the tables
// themselves, independently of the process's datasets.
QStringList Banco(const QString &sql) {
  QStringList s;
  TnResultadoSQL r = AbrirSQL(sql);
  for (r->First(); !r->Eof(); r->Next())
    s << r->Fields(0)->AsString();
  return s;
}

// The routines page's columns, in the order the expected lines are written.
const QStringList KRotina{QStringLiteral("CODIGOOBJETO"),    QStringLiteral("MODULO"),
                          QStringLiteral("ROTINA"),          QStringLiteral("MENUDESKTOP"),
                          QStringLiteral("CODIGOATIVIDADE"), QStringLiteral("DESCRATIVIDADE"),
                          QStringLiteral("CODIGODPTOESCRIT"), QStringLiteral("DESCRDPTOESCRIT")};

class AtividadeDptoRotina : public TnTesteBanco {
protected:
  bool ConverterEsquema() const override { return true; }
  void SetUp() override {
    TnTesteBanco::SetUp();
    // Nothing is set up when the base class skipped the test or already failed.
    if (IsSkipped() || HasFailure())
      return;
    // Each test starts in module Kiv, on desktop, with user 1 as administrator. The third argument
    // of DefinirUsuario is true here and false for the plain user set later.
    DefinirModuloAtual(npmnKiv);
    DefinirEhCloud(false);
    nDMConexao().DefinirUsuario(1, QStringLiteral("ADM"), true);
    // Two departments, three activities (one of a department that is not
    // there) and four routines: one without internal name, one without
    // activity.
    nTesteInserirDepartamento(1, QStringLiteral("Contábil"));
    nTesteInserirDepartamento(3, QStringLiteral("Fiscal"));
    nTesteInserirAtividade(11, QStringLiteral("Escrituração"), 1);
    nTesteInserirAtividade(12, QStringLiteral("Apuração"), 3);
    // Activity 13 belongs to department 9, which is never inserted. The inner join drops it from
    // the activities page, yet routine 4000000000 still shows it, with "-" as the department.
    nTesteInserirAtividade(13, QStringLiteral("Órfã"), 9);
    // Object 300 has a mega-menu caption and a menu path and a category that carry order numbers.
    // The routines page shows them without the numbers, so "20 Movimentos\..." becomes
    // "Movimentos\..." and "10 Filtro\Custos" becomes "Filtro\Custos".
    InserirObjeto({5, 300, 12, QStringLiteral("actTempo"), QStringLiteral("Tempo Uso"), QStringLiteral("Mega"),
                   QStringLiteral("20 Movimentos\\50 Custos e Produtividade\\Tempo Uso"),
                   QStringLiteral("10 Filtro\\Custos")});
    // Object 100 has no activity and a mega-menu caption of blanks. In cloud mode its ROTINA
    // therefore keeps the plain caption, "Sem Atividade".
    InserirObjeto({0, 100, KNuloInteiro, QStringLiteral("actSem"), QStringLiteral("Sem Atividade"),
                   QStringLiteral("  ")});
    // The code 4000000000 is above the largest 32-bit int, hence qint64. Module 14 lies outside
    // the fourteen modules 0 to 13, so the row shows module 0's title.
    InserirObjeto({14, 4000000000LL, 13, QStringLiteral("actOrfa"), QStringLiteral("Da Órfã")});
    // An object without an internal name. It is in the table (the upkeep grid counts 4 rows) but
    // not on the routines page (3 rows).
    InserirObjeto({5, 200, 11, KNuloTexto, QStringLiteral("Sem Nome Interno")});
  }
  // Module, cloud flag and user are put back, so the next test does not inherit what this one
  // changed.
  void TearDown() override {
    DefinirModuloAtual(npmnKiv);
    DefinirEhCloud(false);
    nDMConexao().DefinirUsuario(0, QString(), false);
    TnTesteBanco::TearDown();
  }
  // The process created by name and run once.
  static TnPtrTeste<TnTstDPAtividadeDptoRotina> Rodar() {
    // Created from the registered name. It may be null, which is why every test asserts on the
    // result before using it.
    auto p = nCriarProcessoTeste<TnTstDPAtividadeDptoRotina>(QStringLiteral("TnTstDPAtividadeDptoRotina"));
    if (p)
      p->ExecutarProcesso();
    return p;
  }
  static QStringList Departamentos(TnKivDPAtividadeDptoRotina *p) {
    return Linhas(&p->cdsDepartamentos, {QStringLiteral("CODIGODPTOESCRIT"), QStringLiteral("DESCRDPTOESCRIT")});
  }
  static QStringList Atividades(TnKivDPAtividadeDptoRotina *p) {
    return Linhas(&p->cdsAtividades, {QStringLiteral("CODIGOATIVIDADE"), QStringLiteral("DESCRATIVIDADE"),
                                      QStringLiteral("CODIGODPTOESCRIT"), QStringLiteral("DESCRDPTOESCRIT")});
  }
  // Placed on the row of `codigo` in `campo`.
  static bool IrPara(TnClientDataSet &ds, const char *campo, int codigo) {
    // Locate returns false when the code is absent, so the tests assert on it before acting on the
    // current row.
    return ds.Locate(QLatin1String(campo), codigo);
  }
};

} // namespace

TEST_P(AtividadeDptoRotina, TresPaginasComAsJuncoesEOsTextosDasRotinas) {
  auto p = Rodar();
  ASSERT_TRUE(p);
  EXPECT_EQ(Departamentos(p.get()), (QStringList{"1|Contábil", "3|Fiscal"}));
  // The activity of a missing department is not listed.
  EXPECT_EQ(Atividades(p.get()), (QStringList{"11|Escrituração|1|Contábil", "12|Apuração|3|Fiscal"}));
  // By object code; the routine without internal name is left out, the one
  // without activity shows no activity or department; a code outside the
  // family's modules shows the first module's title; the menu path without
  // its order numbers.
  EXPECT_EQ(Linhas(&p->nClientDataSet, KRotina),
            (QStringList{"100|" + STR_nPerModulo(0) + "|Sem Atividade|-|-|-|-|-",
                         "300|Kiv|Tempo Uso|Movimentos\\Custos e Produtividade\\Tempo Uso|12|Apuração|3|Fiscal",
                         "4000000000|" + STR_nPerModulo(0) + "|Da Órfã|-|13|Órfã|9|-"}));
  // After the run the cursor is on row 0, object 100. Its Null category reads as an empty string.
  EXPECT_EQ(p->nClientDataSet.RecNo(), 0);
  EXPECT_EQ(p->nClientDataSet.FieldByName(QStringLiteral("CATEGORIA"))->AsString(), QString());
  // Row 1 is object 300. Its category appears without the order number, and its section is the one
  // derived in InserirObjeto.
  p->nClientDataSet.SetRecNo(1);
  EXPECT_EQ(p->nClientDataSet.FieldByName(QStringLiteral("CATEGORIA"))->AsString(), QStringLiteral("Filtro\\Custos"));
  EXPECT_EQ(p->nClientDataSet.FieldByName(QStringLiteral("SECAO"))->AsString(), QStringLiteral("Seção 300"));
  // The run's texts, in order; the frame is gone once it ended.
  EXPECT_EQ(p->Textos, (QStringList{"Abrindo...", "Carregando Departamentos...", "Carregando Atividades...",
                                    "Carregando Rotinas..."}));
  // Once the run ends, the progress frame is freed and no child frame is left.
  EXPECT_EQ(p->Progresso(), nullptr);
  EXPECT_TRUE(p->findChildren<TnFraProgresso *>().isEmpty());
}

TEST_P(AtividadeDptoRotina, ColunasETituloDaRotinaConformeEdicao) {
  const struct {
    bool Cloud;
    QStringList Rotinas; // ROTINA of objects 100, 300, 4000000000
    QStringList Ocultos;
    QStringList Visiveis;
  } casos[] = {
      {false,
       {"Sem Atividade", "Tempo Uso", "Da Órfã"},
       {"SECAO", "JORNADA", "CATEGORIA", "CODIGOOBJETO", "CODIGOMODULO"},
       {"MENUDESKTOP", "MODULO", "ROTINA"}},
      // A mega-menu caption of blanks or Null leaves the caption.
      {true,
       {"Sem Atividade", "Mega", "Da Órfã"},
       {"MENUDESKTOP", "CODIGOOBJETO", "CODIGOMODULO"},
       {"SECAO", "JORNADA", "CATEGORIA", "MODULO", "ROTINA"}},
  };
  // Each case flips the cloud flag and runs a fresh process, so the columns and titles come from a
  // run made under that flag.
  for (const auto &caso : casos) {
    SCOPED_TRACE(caso.Cloud ? "nuvem" : "desktop");
    DefinirEhCloud(caso.Cloud);
    auto p = Rodar();
    ASSERT_TRUE(p);
    EXPECT_FALSE(p->VisualDinamico());
    // In cloud mode only object 300 takes its mega-menu caption "Mega". The blanks of object 100
    // and the Null of 4000000000 keep the caption.
    EXPECT_EQ(Linhas(&p->nClientDataSet, {QStringLiteral("ROTINA")}), caso.Rotinas);
    for (const QString &c : caso.Ocultos)
      EXPECT_FALSE(p->nClientDataSet.FieldByName(c)->Visible()) << c.toStdString();
    for (const QString &c : caso.Visiveis)
      EXPECT_TRUE(p->nClientDataSet.FieldByName(c)->Visible()) << c.toStdString();
    // The cloud upkeep action is visible only when the flag is set.
    EXPECT_EQ(p->nActManutencaoDadosCloud->isVisible(), caso.Cloud);
  }
}

TEST_P(AtividadeDptoRotina, NomeModuloPeloOrdinalEOPrimeiroForaDaFaixa) {
  auto p = nCriarTeste<TnKivDPAtividadeDptoRotina>(QStringLiteral("TnKivDPAtividadeDptoRotina"));
  ASSERT_TRUE(p);
  const struct {
    int Codigo, Titulo;
  } casos[] = {{5, 5}, {0, 0}, {13, 13}, {-1, 0}, {14, 0}, {191, 0}};
  for (const auto &c : casos)
    EXPECT_EQ(p->NomeModulo(c.Codigo), STR_nPerModulo(c.Titulo)) << c.Codigo;
  EXPECT_EQ(p->NomeModulo(5), QStringLiteral("Kiv"));
  EXPECT_EQ(p->Modulos().size(), 14);
}

TEST_P(AtividadeDptoRotina, LoaderQueFalhaLiberaOProgressoEOErroChegaAoUsuario) {
  auto p = nCriarProcessoTeste<TnTstDPAtividadeDptoRotina>(QStringLiteral("TnTstDPAtividadeDptoRotina"));
  ASSERT_TRUE(p);
  // Renaming ATIVIDADE makes the activities loader fail. Textos then stops after the departments
  // loader, with two entries, and the progress frame is freed all the same.
  Con().Executar(QStringLiteral("alter table ATIVIDADE rename to ATIVIDADEX"));
  EXPECT_THROW(p->ExecutarProcesso(), EnErro);
  // The table is renamed back straight away, before any assertion, so a failed check cannot leave
  // it missing for what follows.
  Con().Executar(QStringLiteral("alter table ATIVIDADEX rename to ATIVIDADE"));
  EXPECT_EQ(p->Textos, (QStringList{"Abrindo...", "Carregando Departamentos..."}));
  EXPECT_EQ(p->Progresso(), nullptr);
  EXPECT_TRUE(p->findChildren<TnFraProgresso *>().isEmpty());
  // Run again as after an edit: the user reads the error.
  Con().Executar(QStringLiteral("alter table ATIVIDADE rename to ATIVIDADEX"));
  // Collects every message box shown while it lives. In a new run such as one after an edit, the
  // loader's error reaches the user as a single warning that names the missing table.
  TnRespostasRoteiro respostas;
  nExecutarDeNovo(p.get());
  Con().Executar(QStringLiteral("alter table ATIVIDADEX rename to ATIVIDADE"));
  ASSERT_EQ(respostas.Perguntas().size(), 1);
  EXPECT_TRUE(respostas.Perguntas()[0].Aviso);
  EXPECT_TRUE(respostas.Perguntas()[0].Texto.contains(QStringLiteral("ATIVIDADE"), Qt::CaseInsensitive));
  EXPECT_EQ(p->Progresso(), nullptr);
}

TEST_P(AtividadeDptoRotina, ExcluirAtividadePeloCadastroConfirmadoRecusadoOuSemDireito) {
  auto p = Rodar();
  ASSERT_TRUE(p);
  TnActDataSet *excluir = p->nActExcluirAtividade;
  // The delete action is of the Excluir kind, which asks for confirmation before deleting.
  EXPECT_EQ(excluir->Tipo(), TnTipoActDataSet::Excluir);

  // "Não" (the default) changes nothing.
  {
    ASSERT_TRUE(IrPara(p->cdsAtividades, "CODIGOATIVIDADE", 12));
    TnRespostasRoteiro respostas;
    // "Não" is button 1 and the default, so refusing changes neither the table nor the page.
    respostas.Responder(QStringLiteral("Não"));
    EXPECT_FALSE(excluir->Executar());
    ASSERT_EQ(respostas.Perguntas().size(), 1);
    EXPECT_EQ(respostas.Perguntas()[0].Texto, QStringLiteral("Deseja excluir o registro?"));
    EXPECT_EQ(respostas.Perguntas()[0].Botoes, (QStringList{"Sim", "Não"}));
    EXPECT_EQ(respostas.Perguntas()[0].Padrao, 1);
    EXPECT_EQ(Banco(QStringLiteral("select CODIGOATIVIDADE from ATIVIDADE order by 1")),
              (QStringList{"11", "12", "13"}));
  }
  // The database refuses the delete: the register is freed all the same,
  // the row stays and the user reads why.
  const QString gatilho = QStringLiteral("RECUSAATIV");
  // Builds, for this database type, a trigger that rejects deleting activity 12 with the message
  // "Atividade em uso". Everything it returns is run.
  for (const QString &sql : nSqlGatilhoRecusa(Tipo(), gatilho, QStringLiteral("delete"), QStringLiteral("ATIVIDADE"),
                                              QStringLiteral("OLD.CODIGOATIVIDADE = 12"), QStringLiteral("Atividade em uso")))
    Con().Executar(sql);
  {
    ASSERT_TRUE(IrPara(p->cdsAtividades, "CODIGOATIVIDADE", 12));
    TnRespostasRoteiro respostas;
    respostas.Responder(QStringLiteral("Sim"));
    EXPECT_FALSE(excluir->Executar());
    // Two messages: the confirmation, then the warning carrying the trigger's text.
    ASSERT_EQ(respostas.Perguntas().size(), 2);
    EXPECT_TRUE(respostas.Perguntas()[1].Aviso);
    EXPECT_TRUE(respostas.Perguntas()[1].Texto.contains(QStringLiteral("Atividade em uso")));
    // No activities register instance is left, so the one opened for the delete was freed even
    // though the delete failed.
    EXPECT_TRUE(TnDM::InstanciasDe(QStringLiteral("TnKivDMAtividade")).isEmpty());
    EXPECT_EQ(Atividades(p.get()).size(), 2);
    EXPECT_EQ(Banco(QStringLiteral("select CODIGOATIVIDADE from ATIVIDADE order by 1")),
              (QStringList{"11", "12", "13"}));
  }
  // The trigger is dropped so the later cases can actually delete.
  Con().Executar(nSqlApagarGatilho(Tipo(), gatilho, QStringLiteral("ATIVIDADE")));

  // A user who may not open the activities register deletes nothing.
  Con().Executar(
      QStringLiteral("insert into USUARIO (CODIGOUSUARIO, NOMEUSUARIO, ADMINISTRADOR) values (2, 'Usuario2', 0)"));
  // User 2 is not an administrator and has no right to the activities register.
  nDMConexao().DefinirUsuario(2, QStringLiteral("Usuario2"), false);
  {
    ASSERT_TRUE(IrPara(p->cdsAtividades, "CODIGOATIVIDADE", 12));
    TnRespostasRoteiro respostas;
    respostas.Responder(QStringLiteral("Sim"));
    EXPECT_FALSE(excluir->Executar());
    ASSERT_EQ(respostas.Perguntas().size(), 2);
    // Again two messages: the confirmation, then the refusal naming the register, with nothing
    // deleted.
    EXPECT_EQ(respostas.Perguntas()[1].Texto, QStringLiteral("O usuário não tem direito de acesso a \"Atividades\"."));
    EXPECT_TRUE(TnDM::InstanciasDe(QStringLiteral("TnKivDMAtividade")).isEmpty());
    EXPECT_EQ(Banco(QStringLiteral("select CODIGOATIVIDADE from ATIVIDADE order by 1")),
              (QStringList{"11", "12", "13"}));
  }
  // Given the right, "Sim" deletes it from the table and the page, and no
  // routine shows it any more.
  nDMDireitoUsuario().ConcederDireito(2, QStringLiteral("actTnKivDMAtividade"));
  {
    ASSERT_TRUE(IrPara(p->cdsAtividades, "CODIGOATIVIDADE", 12));
    TnRespostasRoteiro respostas;
    respostas.Responder(QStringLiteral("Sim"));
    EXPECT_TRUE(excluir->Executar());
    // Only the confirmation is shown.
    EXPECT_EQ(respostas.Perguntas().size(), 1);
    EXPECT_EQ(Banco(QStringLiteral("select CODIGOATIVIDADE from ATIVIDADE order by 1")), (QStringList{"11", "13"}));
    EXPECT_EQ(Atividades(p.get()), (QStringList{"11|Escrituração|1|Contábil"}));
    // Routine 300 keeps activity code 12. Its activity and department columns turn to "-" because
    // the join no longer finds the activity.
    EXPECT_EQ(Linhas(&p->nClientDataSet, KRotina).value(1),
              QStringLiteral("300|Kiv|Tempo Uso|Movimentos\\Custos e Produtividade\\Tempo Uso|12|-|-|-"));
    EXPECT_TRUE(TnDM::InstanciasDe(QStringLiteral("TnKivDMAtividade")).isEmpty());
  }
}

TEST_P(AtividadeDptoRotina, ExcluirDepartamentoUsadoPorAtividade) {
  auto p = Rodar();
  ASSERT_TRUE(p);
  ASSERT_TRUE(IrPara(p->cdsDepartamentos, "CODIGODPTOESCRIT", 3));
  TnRespostasRoteiro respostas;
  respostas.Responder(QStringLiteral("Sim"));
  // Department 3 is deleted although activity 12 uses it. No check on its use stops the delete.
  EXPECT_TRUE(p->nActExcluirDepartamento->Executar());
  // Used by activity 12, it goes all the same; the routines follow (the
  // activity keeps its department's code).
  EXPECT_EQ(Banco(QStringLiteral("select CODIGODPTOESCRIT from DEPARTAMENTOESCRIT order by 1")), QStringList{"1"});
  EXPECT_EQ(Departamentos(p.get()), QStringList{"1|Contábil"});
  // The routine keeps department code 3 through its activity, but the description is now "-".
  EXPECT_EQ(Linhas(&p->nClientDataSet, KRotina).value(1),
            QStringLiteral("300|Kiv|Tempo Uso|Movimentos\\Custos e Produtividade\\Tempo Uso|12|Apuração|3|-"));
  EXPECT_TRUE(TnDM::InstanciasDe(QStringLiteral("TnKivDMDepartamentoEscrit")).isEmpty());
}

TEST_P(AtividadeDptoRotina, PaginaSemLinhasNoBancoFicaComoEstava) {
  auto p = Rodar();
  ASSERT_TRUE(p);
  // With no departments left, a new run keeps the departments page's two old rows rather than
  // emptying it.
  Con().Executar(QStringLiteral("delete from DEPARTAMENTOESCRIT"));
  p->ExecutarProcesso();
  EXPECT_EQ(Departamentos(p.get()), (QStringList{"1|Contábil", "3|Fiscal"}));
  // The inner join brings no activity either: that page stays as well.
  EXPECT_EQ(Atividades(p.get()).size(), 2);
  // The routines page is read again: no department any more.
  EXPECT_EQ(Linhas(&p->nClientDataSet, {QStringLiteral("CODIGOOBJETO"), QStringLiteral("DESCRDPTOESCRIT")}),
            (QStringList{"100|-", "300|-", "4000000000|-"}));
  // Without any routine left, the routines page is emptied.
  Con().Executar(QStringLiteral("delete from ATIVIDADEOBJETO"));
  p->ExecutarProcesso();
  EXPECT_TRUE(p->nClientDataSet.IsEmpty());
  EXPECT_EQ(Departamentos(p.get()).size(), 2);
}

TEST_P(AtividadeDptoRotina, AlterarParaPadraoPerguntaEReexecuta) {
  // A time-use row for activity 11, so the reset to defaults can be seen clearing TEMPOUSO.
  Con().Executar(QStringLiteral("insert into TEMPOUSO (DATAUSO, CODIGOUSUARIO, CODIGOEMPRESA, CODIGOATIVIDADE, "
                                "ORIGEMDADO, TIPOREGISTRO, TEMPOUSO) values (:d, 1, 0, 11, 1, '0', 60)"),
                 QVariantList{QDate(2026, 3, 2)});
  auto p = Rodar();
  ASSERT_TRUE(p);
  TnActDataSet *padrao = p->nActAlterarParaPadrao;
  EXPECT_EQ(padrao->Tipo(), TnTipoActDataSet::SemDados);
  EXPECT_EQ(padrao->Ordem(), 500);
  // The count of live importers before the reset. Comparing it afterwards shows the importer used
  // by the reset was freed.
  const int vivos = TnKivImportarCustoProdPadrao::Vivos();
  {
    TnRespostasRoteiro respostas;
    respostas.Responder(QStringLiteral("Não"));
    // Executar reports true even when the question is refused. Nothing changes, and Textos stays
    // at 4, so there was no new run.
    EXPECT_TRUE(padrao->Executar());
    ASSERT_EQ(respostas.Perguntas().size(), 1);
    EXPECT_EQ(respostas.Perguntas()[0].Texto, TnKivImportarCustoProdPadrao::PerguntaPadrao());
    EXPECT_EQ(respostas.Perguntas()[0].Padrao, 1);
    EXPECT_EQ(Banco(QStringLiteral("select count(*) from TEMPOUSO")), QStringList{"1"});
    EXPECT_EQ(Departamentos(p.get()), (QStringList{"1|Contábil", "3|Fiscal"}));
    EXPECT_EQ(p->Textos.size(), 4); // no new run
  }
  {
    TnRespostasRoteiro respostas;
    respostas.Responder(QStringLiteral("Sim"));
    EXPECT_TRUE(padrao->Executar());
    EXPECT_EQ(respostas.Perguntas().size(), 1);
  }
  EXPECT_EQ(TnKivImportarCustoProdPadrao::Vivos(), vivos);
  EXPECT_EQ(Banco(QStringLiteral("select count(*) from TEMPOUSO")), QStringList{"0"});
  // "Contábil" and "Fiscal" reused, the other default departments added,
  // and the pages read again.
  const QStringList dptos = Banco(QStringLiteral("select DESCRDPTOESCRIT from DEPARTAMENTOESCRIT order by 1"));
  // The departments are listed by description. Textos at 8 shows that exactly one new run followed
  // the reset.
  EXPECT_EQ(dptos, (QStringList{"Administrativo", "Contábil", "Fiscal", "Pessoal"}));
  EXPECT_EQ(p->Textos.size(), 8);
  EXPECT_EQ(Departamentos(p.get()).size(), 4);
  EXPECT_TRUE(Atividades(p.get()).contains(QStringLiteral("12|Apuração|3|Fiscal")));
  EXPECT_GT(Atividades(p.get()).size(), 2);
  EXPECT_EQ(Banco(QStringLiteral("select count(*) from ATIVIDADE where DESCRATIVIDADE = 'Folha de Pagamento'")),
            QStringList{"1"});
}

TEST_P(AtividadeDptoRotina, EditarDepartamentoAbreNoCadastroEReexecutaAoFechar) {
  auto p = Rodar();
  ASSERT_TRUE(p);
  ASSERT_TRUE(IrPara(p->cdsDepartamentos, "CODIGODPTOESCRIT", 3));
  TnActAbrirCadastro *editar = p->nActAbrirCadastroDpto;
  // This action is set to run the process again when the register it opened is closed.
  EXPECT_TRUE(editar->ExecutarAoFechar());
  // Opens the departments register on the current row, department 3, and returns its form.
  QWidget *form = editar->Executar();
  ASSERT_NE(form, nullptr);
  auto *dm = qobject_cast<TnDMClientDataSet *>(nDMDoForm(form));
  ASSERT_NE(dm, nullptr);
  EXPECT_EQ(dm->NomeClasse(), QStringLiteral("TnKivDMDepartamentoEscrit"));
  EXPECT_EQ(dm->nClientDataSet()->FieldByName(QStringLiteral("CODIGODPTOESCRIT"))->AsInteger(), 3);
  // Changed meanwhile; closing the register runs the process again.
  Con().Executar(QStringLiteral("update DEPARTAMENTOESCRIT set DESCRDPTOESCRIT = 'Fiscal e Tributos' where "
                                "CODIGODPTOESCRIT = 3"));
  nLiberarForm(form);
  // Events are pumped twice so that what the form's release queues, including the new run, is done
  // before the pages are checked.
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  EXPECT_EQ(Departamentos(p.get()), (QStringList{"1|Contábil", "3|Fiscal e Tributos"}));
  // 8 texts means two runs: the first and the one after closing.
  EXPECT_EQ(p->Textos.size(), 8);

  // The routine's activity opens on module and object.
  ASSERT_TRUE(IrPara(p->nClientDataSet, "CODIGOOBJETO", 300));
  // Opens the object register filtered to the routine's module and object, so it holds only the
  // single row of object 300.
  form = p->nActAbrirCadastroAtividadeObjeto->Executar();
  ASSERT_NE(form, nullptr);
  dm = qobject_cast<TnDMClientDataSet *>(nDMDoForm(form));
  ASSERT_NE(dm, nullptr);
  EXPECT_EQ(dm->NomeClasse(), QStringLiteral("TnKivDMAtividadeObjeto"));
  EXPECT_EQ(dm->nClientDataSet()->RecordCount(), 1);
  EXPECT_EQ(dm->nClientDataSet()->FieldByName(QStringLiteral("CODIGOOBJETO"))->AsLargeInt(), 300);
  nLiberarForm(form);
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  // 12 texts means three runs: closing the second register also ran the process again.
  EXPECT_EQ(p->Textos.size(), 12);
}

TEST_P(AtividadeDptoRotina, ManutencaoDeDadosEDepoisNovaExecucaoMesmoComErro) {
  auto p = Rodar();
  ASSERT_TRUE(p);
  // The upkeep register's maintenance dialog opens on the routine links.
  bool abriu = false;
  // The trigger blocks inside the modal dialog. A zero-delay timer fires inside that dialog's
  // event loop, checks it and cancels it.
  QTimer::singleShot(0, [&] {
    auto *dlg = qobject_cast<TnFrmManutencaoDados *>(QApplication::activeModalWidget());
    ASSERT_NE(dlg, nullptr);
    abriu = true;
    const QList<TnDM *> manut = TnDM::InstanciasDe(QStringLiteral("TnKivDMAtividadeObjetoManut"));
    ASSERT_EQ(manut.size(), 1);
    EXPECT_EQ(manut[0]->Texto(), QStringLiteral("TnTstDPAtividadeDptoRotina"));
    // The grid shows all four inserted objects, including the one without an internal name that
    // the routines page leaves out.
    EXPECT_EQ(dlg->Grid()->RowCount(), 4);
    // A department inserted while the dialog is open shows up after the run that follows the
    // cancel, making three departments.
    nTesteInserirDepartamento(5, QStringLiteral("Pessoal"));
    dlg->Cancelar();
  });
  p->nActManutencaoDados->trigger();
  EXPECT_TRUE(abriu);
  EXPECT_TRUE(TnDM::InstanciasDe(QStringLiteral("TnKivDMAtividadeObjetoManut")).isEmpty());
  EXPECT_EQ(p->Textos.size(), 8);
  EXPECT_EQ(Departamentos(p.get()).size(), 3);

  // The upkeep fails to open (its table is gone): the user reads it and the
  // process runs again all the same.
  nTesteInserirDepartamento(6, QStringLiteral("Legal"));
  Con().Executar(QStringLiteral("alter table ATIVIDADEOBJETO rename to ATIVIDADEOBJETOX"));
  {
    TnRespostasRoteiro respostas;
    // No dialog is expected: one that opened would fail the test, closed.
    // The timer goes with the block, so it never fires in a later test.
    QTimer vigia;
    vigia.setSingleShot(true);
    QObject::connect(&vigia, &QTimer::timeout, [] {
      if (auto *dlg = qobject_cast<TnFrmManutencaoDados *>(QApplication::activeModalWidget())) {
        ADD_FAILURE() << "a manutenção abriu sem a tabela";
        dlg->Cancelar();
      }
    });
    vigia.start(0);
    p->nActManutencaoDados->trigger();
    // At least one message tells the user that the upkeep could not open.
    EXPECT_GE(respostas.Perguntas().size(), 1);
  }
  Con().Executar(QStringLiteral("alter table ATIVIDADEOBJETOX rename to ATIVIDADEOBJETO"));
  EXPECT_TRUE(TnDM::InstanciasDe(QStringLiteral("TnKivDMAtividadeObjetoManut")).isEmpty());
  EXPECT_EQ(Departamentos(p.get()).size(), 4);
  EXPECT_EQ(p->Progresso(), nullptr);
}

TEST_P(AtividadeDptoRotina, FormularioComTresPaginasEAsAcoesDeCadaGrade) {
  TnPtrForm<TnFrmPowerParam> form = nAbrirFormTeste<TnFrmPowerParam>(QStringLiteral("TnKivDPAtividadeDptoRotina"));
  ASSERT_TRUE(form);
  form->resize(1200, 800);
  form->show();
  TnWidgetLayout *layout = form->WidgetLayout();
  ASSERT_NE(layout, nullptr);
  // One tab widget holding the three pages, in the order checked below.
  ASSERT_EQ(layout->Paginas().size(), 1);
  QTabWidget *abas = layout->Paginas()[0];
  ASSERT_EQ(abas->count(), 3);
  EXPECT_EQ(abas->tabText(0), QStringLiteral("Departamentos Escritório"));
  EXPECT_EQ(abas->tabText(1), QStringLiteral("Atividades"));
  EXPECT_EQ(abas->tabText(2), QStringLiteral("Vínculo Atividades por Rotina"));
  // The parameter panel lives on the first page.
  EXPECT_TRUE(abas->widget(0)->isAncestorOf(form->PainelParametros()));

  EXPECT_TRUE(form->Executar());
  const struct {
    const char *DataSet;
    int Linhas;
    QStringList Acoes; // the tool bar's visible actions, by name
  } grades[] = {
      {"cdsDepartamentos", 2, {"nActAbrirCadastroDpto", "nActExcluirDepartamento", "nActAlterarParaPadrao"}},
      {"cdsAtividades", 2, {"nActAbrirCadastroAtividade", "nActExcluirAtividade"}},
      {"nClientDataSet", 3, {"nActAbrirCadastroAtividadeObjeto"}},
  };
  for (const auto &g : grades) {
    SCOPED_TRACE(g.DataSet);
    // Each grid is found by its dataset's name.
    TnGridAcoes *grade = layout->Grid(QLatin1String(g.DataSet));
    ASSERT_NE(grade, nullptr);
    EXPECT_EQ(grade->Grid()->RowCount(), g.Linhas);
    EXPECT_TRUE(grade->Grid()->PermiteFiltro());
    EXPECT_TRUE(grade->Grid()->PermiteAgrupar());
    EXPECT_TRUE(grade->Grid()->PermiteOcultarColunas());
    EXPECT_GT(grade->Grid()->TamanhoPagina(), 0);
    QStringList acoes;
    // Only the visible tool-bar actions count, and each of them must be enabled.
    for (QAction *a : grade->ToolBar()->actions())
      if (a->isVisible()) {
        acoes << a->objectName();
        EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
      }
    EXPECT_EQ(acoes, g.Acoes);
  }
  TnDM *dm = nDMDoForm(form.get());
  ASSERT_NE(dm, nullptr);
  // The upkeep on the form's tool bar.
  auto *manutencao = dm->findChild<TnAction *>(QStringLiteral("nActManutencaoDados"));
  ASSERT_NE(manutencao, nullptr);
  // The upkeep action sits on the form's own tool bar rather than on a grid's.
  EXPECT_TRUE(form->ToolBar()->actions().contains(manutencao));
  // Every action: its texts and image, outside the rights tree, "Actions
  // Korvane"; only the last two have a menu entry.
  const struct {
    const char *Nome, *Caption, *Hint;
    int Imagem;
    bool CriarMenu;
  } acoes[] = {
      {"nActAbrirCadastroDpto", "Editar", "Editar Departamento", 429, false},
      {"nActExcluirDepartamento", "Excluir Departamento", "Excluir Departamento", 428, false},
      {"nActAbrirCadastroAtividade", "Editar", "Editar Atividade", 429, false},
      {"nActExcluirAtividade", "Excluir Atividade", "Excluir Atividade", 428, false},
      {"nActAbrirCadastroAtividadeObjeto", "Editar", "Editar Atividade por Rotina", 429, false},
      {"nActManutencaoDadosCloud", "", "Manutenção de dados", 420, false},
      {"nActManutencaoDados", "", "Manutenção de dados", 241, true},
      {"nActAlterarParaPadrao", "Alterar para configurações padrão", "Alterar para configurações padrão", 404, true},
  };
  for (const auto &a : acoes) {
    SCOPED_TRACE(a.Nome);
    auto *acao = dm->findChild<TnAction *>(QLatin1String(a.Nome));
    ASSERT_NE(acao, nullptr);
    // The captions and hints are written as UTF-8 literals, hence fromUtf8.
    EXPECT_EQ(acao->Caption(), QString::fromUtf8(a.Caption));
    EXPECT_EQ(acao->Hint(), QString::fromUtf8(a.Hint));
    EXPECT_EQ(acao->ImageIndex(), a.Imagem);
    EXPECT_EQ(acao->Category(), QStringLiteral("Actions Korvane"));
    EXPECT_FALSE(acao->ControlaDireito());
    EXPECT_EQ(acao->CriarMenu(), a.CriarMenu);
  }
  // Read-only columns with the captions given.
  auto *p = qobject_cast<TnKivDPAtividadeDptoRotina *>(dm);
  ASSERT_NE(p, nullptr);
  // Every field of all three datasets is read-only, so the grids only display data.
  for (TnClientDataSet *ds : {&p->cdsDepartamentos, &p->cdsAtividades, &p->nClientDataSet})
    for (int i = 0; i < ds->FieldCount(); ++i)
      EXPECT_TRUE(ds->Fields(i)->ReadOnly()) << ds->Fields(i)->FieldName().toStdString();
  EXPECT_EQ(p->cdsAtividades.Caption(), QStringLiteral("Departamentos Escritório"));
  EXPECT_EQ(p->nClientDataSet.FieldByName(QStringLiteral("CATEGORIA"))->DisplayLabel(),
            QStringLiteral("Filtro de Categoria"));
  // The activity code field allows at most 9999.
  EXPECT_EQ(p->cdsAtividades.FieldByName(QStringLiteral("CODIGOATIVIDADE"))->Definicao().Maximo.toInt(), 9999);
}

KIV_TESTE_BANCOS(AtividadeDptoRotina);

// The same class is checked as two menu actions: one for module Qev and one for module Kiv, each
// with its own category, index and HTTP setting.
TEST(AtividadeDptoRotinaMenu, UmaAcaoQevOuKiv) {
  nConferirAcaoMenu({.Classe = QStringLiteral("TnKivDPAtividadeDptoRotina"),
                     .Tipo = ntoProcesso,
                     .Caption = QStringLiteral("Atividades por Departamento e Rotinas"),
                     .Categoria = QStringLiteral("Configurações"),
                     .Indice = 100,
                     .CriarMenu = false,
                     .Modulo = npmnQev,
                     .Com = {npmnQev, npmnKiv},
                     .Sem = {npmnVug},
                     .CriarHTTP = true,
                     .IgnorarAbreFecha = true});
  // The Kiv entry differs in category, index and HTTP creation.
  nConferirAcaoMenu({.Classe = QStringLiteral("TnKivDPAtividadeDptoRotina"),
                     .Tipo = ntoProcesso,
                     .Caption = QStringLiteral("Atividades por Departamento e Rotinas"),
                     .Categoria = QStringLiteral("50 Configurações"),
                     .Indice = 90,
                     .Modulo = npmnKiv,
                     .Com = {npmnKiv, npmnVug},
                     .Sem = {npmnVug},
                     .CriarHTTP = false,
                     .IgnorarAbreFecha = true});
}

} // namespace test_atividade_dpto_rotina

#include "test_atividade_dpto_rotina.moc"
