// Expressions of field definitions in a register, and the framework's
// external functions, on SQLite and PostgreSQL: enabling that follows the
// record without a form, values that follow typed fields but never change a
// stored row that is only looked at, expressions that do not compile keeping
// the register closed, the user parameter that depends on a right, and the
// record panel's column layout with its separator caption (offscreen).
#include "nConexaoBD_U.h"
#include "nDMClientDataSet_U.h"
#include "nDMConexao_U.h"
#include "nDMDireitoUsuario_U.h"
#include "nDMPowerParam_U.h"
#include "nExcecoes_U.h"
#include "nExecutarProjeto_U.h"
#include "nExpressao_U.h"
#include "nFieldDefinicao_U.h"
#include "nFraControle_U.h"
#include "nFrmVisDataSet_U.h"
#include "nQuery_U.h"
#include "nRegistro_U.h"
#include "nTesteBanco.h"
#include "nTesteDM.h"
#include "npqPowerParam_U.h"
#include "nTesteImpressao.h"
#include <QLabel>
#include <QWidget>

// This file's names, apart from those of the other test files built with it.
namespace test_expressao_banco {

namespace {

const QString KEmpresa = QStringLiteral("IF( IGUAL ( TIPOREGISTRO , 0 ) , 0 , \"\" )");
const QString KDuracao = QStringLiteral(
    "IF( NOT(OR([VAZIO(HORAINICIO), VAZIO(HORAFIM)])) , SUBTRAIR (HORAFIM , [HORAINICIO]), TEMPOUSO)");

// A time-use register over EXPRTEMPO; each test gives its definitions.
class TnTstDMExprTempo : public TnDMClientDataSet {
  Q_OBJECT
public:
  explicit TnTstDMExprTempo(QObject *owner = nullptr) : TnDMClientDataSet(owner) {
    auto *ds = nClientDataSet();
    ds->SetCommandText(QStringLiteral("Select t_t.CODIGO,t_t.TIPOREGISTRO,t_t.CODIGOEMPRESA,t_t.HORAINICIO,"
                                      "t_t.HORAFIM,t_t.TEMPOUSO,t_t.ORIGEM from EXPRTEMPO t_t ORDER BY t_t.CODIGO"));
    ds->SetCaption(QStringLiteral("Tempo"));
    Codigo = Campo<TnIntegerField>(QStringLiteral("CODIGO"));
    Codigo->Definicao().AutoIncrementar = true;
    Tipo = Campo<TnStringField>(QStringLiteral("TIPOREGISTRO"), 1, true);
    Tipo->Definicao().SetListaValores(QStringLiteral("Escritório=0;Empresa=1"));
    Empresa = Campo<TnSmallIntField>(QStringLiteral("CODIGOEMPRESA"));
    Inicio = Campo<TnIntegerField>(QStringLiteral("HORAINICIO"));
    Fim = Campo<TnIntegerField>(QStringLiteral("HORAFIM"));
    Tempo = Campo<TnIntegerField>(QStringLiteral("TEMPOUSO"));
    Origem = Campo<TnSmallIntField>(QStringLiteral("ORIGEM"));
  }
  static TnTipoObjeto PegarTipoObjeto() { return ntoCadastro; }
  QString ChavePrimaria() override { return QStringLiteral("CODIGO"); }
  TnField *Codigo, *Tipo, *Empresa, *Inicio, *Fim, *Tempo, *Origem;
};

// "Verificar Total Horas"'s parameters: the user parameter depends on the
// right to see other users' hours.
class TnTstDPExprHoras : public TnDMPowerParam {
  Q_OBJECT
public:
  explicit TnTstDPExprHoras(QObject *owner = nullptr) : TnDMPowerParam(owner) {
    TnpqPowerParam *p = npqPowerParam();
    p->Add(QStringLiteral("pDataInicial")).SetCaption(QStringLiteral("Data Inicial")).SetColunas(1);
    p->Add(QStringLiteral("pDataFim")).SetCaption(QStringLiteral("Data Final")).SetPosicao(1).SetColunas(1);
    p->Add(QStringLiteral("pCodigoUsuario"))
        .SetCaption(QStringLiteral("Código Usuário"))
        .SetPosicao(2)
        .SetRequerido(true)
        .SetColunas(4)
        .SetExpressaoHabilitado(
            QStringLiteral("EXTERNO(\"POSSUIDIREITO\", [\"DireitoCustoProdAcessoOutrosUsuarios\"])"))
        .SetExpressaoValor(QStringLiteral("IF( NOT(EXTERNO(\"POSSUIDIREITO\", "
                                          "[\"DireitoCustoProdAcessoOutrosUsuarios\"])),  "
                                          "EXTERNO(\"CODIGOUSUARIOATIVO\", []), \"\" )"),
                           true);
  }
  static TnTipoObjeto PegarTipoObjeto() { return ntoProcesso; }
};

// The same register laid out in columns, with a separator caption.
class TnTstDMExprColunas : public TnTstDMExprTempo {
  Q_OBJECT
public:
  explicit TnTstDMExprColunas(QObject *owner = nullptr) : TnTstDMExprTempo(owner) {
    Codigo->Definicao().Oculto = true;
    Tipo->Definicao().Colunas = 3;
    Empresa->Definicao().Colunas = 2;
    Inicio->Definicao().TituloSeparador = QStringLiteral("Meta de Horas Diárias");
    Inicio->Definicao().Colunas = 3;
    Fim->Definicao().Colunas = 3;
    Tempo->Definicao().Colunas = 4;
  }
};

TnRegistroUnidade GRegistroTesteExpressaoBanco{nClasse<TnTstDMExprTempo>(QStringLiteral("TnTstDMExprTempo")),
                            nClasse<TnTstDMExprColunas>(QStringLiteral("TnTstDMExprColunas")),
                            nClasse<TnTstDPExprHoras>(QStringLiteral("TnTstDPExprHoras"))};

// Counts how often an expression was evaluated (EXTERNO("CONTAR", [])).
struct TnContador {
  TnContador() {
    nRegistrarFuncaoExterna(QStringLiteral("CONTAR"), [this](const QVariantList &) {
      ++Chamadas;
      return QVariant(true);
    });
  }
  ~TnContador() { nRemoverFuncaoExterna(QStringLiteral("CONTAR")); }
  int Chamadas = 0;
};

class ExpressaoBanco : public TnTesteBanco {
protected:
  bool ConverterEsquema() const override { return true; }
  void SetUp() override {
    TnTesteBanco::SetUp();
    if (IsSkipped() || HasFailure())
      return;
    Con().Executar(QStringLiteral("create table EXPRTEMPO (CODIGO INTEGER NOT NULL PRIMARY KEY, "
                                  "TIPOREGISTRO CHAR(1), CODIGOEMPRESA SMALLINT, HORAINICIO INTEGER, "
                                  "HORAFIM INTEGER, TEMPOUSO INTEGER, ORIGEM SMALLINT)"));
    Con().Executar(QStringLiteral("insert into EXPRTEMPO (CODIGO, TIPOREGISTRO, CODIGOEMPRESA, TEMPOUSO) "
                                  "values (1, '1', 12, 60)"));
    Con().Executar(QStringLiteral("insert into EXPRTEMPO (CODIGO, TIPOREGISTRO, CODIGOEMPRESA, TEMPOUSO) "
                                  "values (2, '0', 0, 90)"));
    // User 7, not an administrator.
    Con().Executar(QStringLiteral("insert into USUARIO (CODIGOUSUARIO, NOMEUSUARIO, ADMINISTRADOR) "
                                  "values (7, 'Usuario7', 0)"));
    nDMConexao().DefinirUsuario(7, QStringLiteral("Usuario7"), false);
  }
  void TearDown() override {
    nDMConexao().DefinirUsuario(0, QString(), false);
    TnTesteBanco::TearDown();
  }
  static TnConexaoBD &Con() { return nDMConexao().nSQLConnection(); }
  // "codigo:tipo:empresa:tempo" of every stored row.
  static QStringList Banco() {
    QStringList s;
    auto r = nAbrir(Con(),
                    QStringLiteral("select CODIGO, TIPOREGISTRO, CODIGOEMPRESA, TEMPOUSO from EXPRTEMPO order by CODIGO"));
    for (r->First(); !r->Eof(); r->Next())
      s << QStringList{r->Fields(0)->AsString(), r->Fields(1)->AsString(), r->Fields(2)->AsString(),
                       r->Fields(3)->AsString()}
               .join(QLatin1Char(':'));
    return s;
  }
  static bool Habilitado(TnDMTeste<TnTstDMExprTempo> &dm, const char *campo) {
    return dm->EstadoCampo(QString::fromLatin1(campo)).Enabled;
  }
};

TEST_P(ExpressaoBanco, HabilitacaoSegueOTipoSemFormulario) {
  TnDMTeste<TnTstDMExprTempo> dm(QStringLiteral("TnTstDMExprTempo"));
  ASSERT_TRUE(dm.DM);
  dm->Empresa->Definicao().SetExpressaoHabilitado(QStringLiteral("DIFERENTE( TIPOREGISTRO , 0 )"));
  dm->Origem->Definicao().SetExpressaoHabilitado(QStringLiteral("false"));
  dm.DS()->Open();
  // Row 1 ('1'), then row 2 ('0'), as the scroll brings them.
  EXPECT_TRUE(Habilitado(dm, "CODIGOEMPRESA"));
  EXPECT_FALSE(Habilitado(dm, "ORIGEM"));
  dm.DS()->Next();
  EXPECT_FALSE(Habilitado(dm, "CODIGOEMPRESA"));
  dm.DS()->Edit();
  dm->Tipo->SetAsString(QStringLiteral("1"));
  EXPECT_TRUE(Habilitado(dm, "CODIGOEMPRESA"));
  dm->Tipo->SetAsString(QStringLiteral("0"));
  EXPECT_FALSE(Habilitado(dm, "CODIGOEMPRESA"));
  dm->Tipo->SetAsString(QStringLiteral("1"));
  // Cancelling brings the stored '0' back.
  dm.DS()->Cancel();
  EXPECT_FALSE(Habilitado(dm, "CODIGOEMPRESA"));
  // A refresh reads the row as another program wrote it.
  Con().Executar(QStringLiteral("update EXPRTEMPO set TIPOREGISTRO = '1' where CODIGO = 2"));
  dm.DS()->Refresh();
  EXPECT_TRUE(Habilitado(dm, "CODIGOEMPRESA"));
  Con().Executar(QStringLiteral("update EXPRTEMPO set TIPOREGISTRO = '0' where CODIGO = 1"));
  dm.DS()->Refresh();
  dm.DS()->First();
  EXPECT_FALSE(Habilitado(dm, "CODIGOEMPRESA"));
  Con().Executar(QStringLiteral("update EXPRTEMPO set TIPOREGISTRO = '1' where CODIGO = 1"));
  dm.DS()->Refresh();
  EXPECT_TRUE(Habilitado(dm, "CODIGOEMPRESA"));
  EXPECT_FALSE(Habilitado(dm, "ORIGEM"));
}

TEST_P(ExpressaoBanco, ValorForcadoSegueOTipoENaoMudaLinhaSoVista) {
  TnContador contador;
  TnDMTeste<TnTstDMExprTempo> dm(QStringLiteral("TnTstDMExprTempo"));
  ASSERT_TRUE(dm.DM);
  dm->Empresa->Definicao().SetExpressaoValor(KEmpresa, true);
  // Would count every evaluation of the origin's value, were one made.
  dm->Origem->Definicao().SetExpressaoValor(QStringLiteral("IF(EXTERNO(\"CONTAR\", []), 3, TEMPOUSO)"), true);
  dm.DS()->Open();
  ASSERT_EQ(dm->Codigo->AsInteger(), 1);

  // Looking at a stored row changes nothing: open, scroll away and back,
  // enter edit and cancel.
  dm.DS()->Next();
  dm.DS()->First();
  dm.DS()->Edit();
  EXPECT_FALSE(dm->HouveAlteracoes());
  EXPECT_EQ(dm->Empresa->Value(), QVariant(12));
  dm.DS()->Cancel();
  dm.DS()->Edit();
  dm.DS()->Post(); // an untouched record writes nothing
  EXPECT_EQ(dm->Empresa->Value(), QVariant(12));
  EXPECT_EQ(contador.Chamadas, 0);
  EXPECT_EQ(Banco(), (QStringList{QStringLiteral("1:1:12:60"), QStringLiteral("2:0:0:90")}));

  // Setting the distribution: the company follows, forced.
  dm.DS()->Edit();
  dm->Tipo->SetAsString(QStringLiteral("0"));
  EXPECT_EQ(dm->Empresa->Value(), QVariant(0));
  dm->Tipo->SetAsString(QStringLiteral("1"));
  EXPECT_TRUE(dm->Empresa->IsNull());
  dm->Empresa->SetAsInteger(15);
  dm.DS()->Post();
  EXPECT_EQ(Banco(), (QStringList{QStringLiteral("1:1:15:60"), QStringLiteral("2:0:0:90")}));
  EXPECT_EQ(contador.Chamadas, 0) << "the origin's expression names no field that changed";
}

TEST_P(ExpressaoBanco, DuracaoForcadaNaoVoltaSobreSiMesma) {
  TnDMTeste<TnTstDMExprTempo> dm(QStringLiteral("TnTstDMExprTempo"));
  ASSERT_TRUE(dm.DM);
  dm.DS()->Open();
  // Set once the register is open, as a class does after building its form.
  dm->Tempo->Definicao().SetExpressaoValor(KDuracao, true);
  dm.DS()->Append();
  dm->Tipo->SetAsString(QStringLiteral("0"));
  dm->Inicio->SetAsInteger(28800);
  EXPECT_TRUE(dm->Tempo->IsNull());
  dm->Tempo->SetAsInteger(3600);
  EXPECT_EQ(dm->Tempo->Value(), QVariant(3600));
  dm->Fim->SetAsInteger(34200);
  EXPECT_EQ(dm->Tempo->Value(), QVariant(5400));
  // Clearing an end keeps the duration there.
  dm->Fim->Clear();
  EXPECT_EQ(dm->Tempo->Value(), QVariant(5400));
  dm->Fim->SetAsInteger(30600);
  dm.DS()->Post();
  auto r = nAbrir(Con(), QStringLiteral("select TEMPOUSO from EXPRTEMPO where CODIGO = 3"));
  ASSERT_FALSE(r->IsEmpty());
  EXPECT_EQ(r->Fields(0)->AsInteger(), 1800);
}

TEST_P(ExpressaoBanco, NovoRegistroTomaOValorDepoisDosPadroes) {
  TnDMTeste<TnTstDMExprTempo> dm(QStringLiteral("TnTstDMExprTempo"));
  ASSERT_TRUE(dm.DM);
  dm->Tipo->Definicao().Padrao = QStringLiteral("0");
  dm->Empresa->Definicao().SetExpressaoValor(KEmpresa, true);
  dm->Empresa->Definicao().SetExpressaoHabilitado(QStringLiteral("DIFERENTE( TIPOREGISTRO , 0 )"));
  // Not forced, over a default: the default stays.
  dm->Origem->Definicao().Padrao = 2;
  dm->Origem->Definicao().SetExpressaoValor(QStringLiteral("1"));
  dm.DS()->Open();
  dm.DS()->Append();
  EXPECT_EQ(dm->Empresa->Value(), QVariant(0));
  EXPECT_FALSE(Habilitado(dm, "CODIGOEMPRESA"));
  EXPECT_EQ(dm->Origem->Value(), QVariant(2));
  dm.DS()->Cancel();
  dm->Origem->Definicao().Padrao = QVariant();
  dm.DS()->Append();
  EXPECT_EQ(dm->Origem->Value(), QVariant(1));
}

TEST_P(ExpressaoBanco, ExpressaoQueNaoCompilaNaoAbreORegistro) {
  TnContador contador;
  struct Caso {
    const char *Texto;
    bool Habilitacao;
  };
  const Caso casos[] = {{"IF( 1 , 2", false},
                        {"EXTERNO(\"NAOEXISTE\", [])", true},
                        {"IGUAL(1)", false},
                        {"IGUAL(CAMPOQUENAOEXISTE, 1)", true}};
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.Texto);
    const QString texto = QString::fromUtf8(c.Texto);
    TnDMTeste<TnTstDMExprTempo> dm(QStringLiteral("TnTstDMExprTempo"));
    ASSERT_TRUE(dm.DM);
    // The field F of the statement is ORIGEM here; an expression that counts
    // comes before it.
    dm->Tipo->Definicao().SetExpressaoHabilitado(QStringLiteral("EXTERNO(\"CONTAR\", [])"));
    if (c.Habilitacao)
      dm->Origem->Definicao().SetExpressaoHabilitado(texto);
    else
      dm->Origem->Definicao().SetExpressaoValor(texto, true);
    try {
      dm.DS()->Open();
      ADD_FAILURE() << "abriu";
    } catch (const EnErro &e) {
      EXPECT_TRUE(e.Mensagem().contains(QStringLiteral(" do campo \"ORIGEM\" inválida na posição ")))
          << e.Mensagem().toStdString();
      EXPECT_TRUE(e.Mensagem().endsWith(QStringLiteral("\nExpressão: ") + texto)) << e.Mensagem().toStdString();
    }
    EXPECT_FALSE(dm.DS()->Active());
    EXPECT_EQ(contador.Chamadas, 0);
  }

  // Once open, an expression that does not compile is refused when set and
  // the one in place stays.
  TnDMTeste<TnTstDMExprTempo> dm(QStringLiteral("TnTstDMExprTempo"));
  dm->Empresa->Definicao().SetExpressaoHabilitado(QStringLiteral("DIFERENTE( TIPOREGISTRO , 0 )"));
  dm.DS()->Open();
  EXPECT_THROW(dm->Empresa->Definicao().SetExpressaoHabilitado(QStringLiteral("IGUAL(1)")), EnErro);
  EXPECT_EQ(dm->Empresa->Definicao().ExpressaoHabilitado(), QStringLiteral("DIFERENTE( TIPOREGISTRO , 0 )"));
  dm.DS()->Next();
  EXPECT_FALSE(Habilitado(dm, "CODIGOEMPRESA"));
  // A valid one set while open applies at once.
  dm->Empresa->Definicao().SetExpressaoHabilitado(QStringLiteral("true"));
  EXPECT_TRUE(Habilitado(dm, "CODIGOEMPRESA"));
}

TEST_P(ExpressaoBanco, FuncoesExternasDoFrameworkPeloUsuarioLogado) {
  auto avaliar = [](const char *texto) {
    TnContextoExpressao c;
    c.TipoItem = QStringLiteral("parâmetro");
    c.Dono = QStringLiteral("de teste");
    return TnExpressao(QString::fromUtf8(texto), c).Avaliar([](const QString &) { return QVariant(); });
  };
  EXPECT_EQ(avaliar("EXTERNO(\"POSSUIDIREITO\", [\"X\"])"), QVariant(false));
  nDMDireitoUsuario().ConcederDireito(7, QStringLiteral("X"));
  EXPECT_EQ(avaliar("EXTERNO(\"POSSUIDIREITO\", [\"X\"])"), QVariant(true));
  EXPECT_EQ(avaliar("EXTERNO(\"possuidireito\", [\"Y\"])"), QVariant(false));
  EXPECT_EQ(avaliar("EXTERNO(\"CODIGOUSUARIOATIVO\", [])"), QVariant(qint64(7)));
  // Their argument counts are checked when compiling.
  EXPECT_THROW(avaliar("EXTERNO(\"POSSUIDIREITO\", [])"), EnErro);
  EXPECT_THROW(avaliar("EXTERNO(\"CODIGOUSUARIOATIVO\", [1])"), EnErro);
}

TEST_P(ExpressaoBanco, ParametroDoUsuarioDependeDoDireito) {
  {
    auto p = nCriarProcessoTeste<TnTstDPExprHoras>(QStringLiteral("TnTstDPExprHoras"));
    ASSERT_TRUE(p);
    TnpqParamItem *u = p->npqPowerParam()->Param(QStringLiteral("pCodigoUsuario"));
    EXPECT_FALSE(u->Habilitado());
    EXPECT_EQ(u->GetAsString(), QStringLiteral("7"));
  }
  nDMDireitoUsuario().ConcederDireito(7, QStringLiteral("DireitoCustoProdAcessoOutrosUsuarios"));
  auto p = nCriarProcessoTeste<TnTstDPExprHoras>(QStringLiteral("TnTstDPExprHoras"));
  ASSERT_TRUE(p);
  TnpqParamItem *u = p->npqPowerParam()->Param(QStringLiteral("pCodigoUsuario"));
  EXPECT_TRUE(u->Habilitado());
  EXPECT_EQ(u->GetAsString(), QString());
}

// The column layout of the record panel, offscreen.
TEST_P(ExpressaoBanco, PainelDoRegistroEmColunasComSeparador) {
  QWidget *form = CriarForm(QStringLiteral("TnTstDMExprColunas"), nullptr);
  ASSERT_NE(form, nullptr);
  struct TnFechar {
    QWidget *F;
    ~TnFechar() { nLiberarForm(F); }
  } fechar{form};
  form->resize(900, 640);
  form->show();
  auto *visual = qobject_cast<TnFrmVisDataSet *>(form);
  ASSERT_NE(visual, nullptr);
  auto topo = [&](const char *campo) {
    QWidget *c = visual->EdFindFieldControl(QString::fromLatin1(campo));
    return c->mapTo(visual->PainelRegistro(), QPoint(0, 0));
  };
  // 3 + 2 share a row; the separator starts a new one above HORAINICIO,
  // which shares its row with HORAFIM (3 + 3); TEMPOUSO (4) wraps; ORIGEM
  // (no width) takes a whole row.
  EXPECT_EQ(topo("TIPOREGISTRO").y(), topo("CODIGOEMPRESA").y());
  EXPECT_LT(topo("TIPOREGISTRO").x(), topo("CODIGOEMPRESA").x());
  QWidget *sep = visual->PainelRegistro()->findChild<QWidget *>(QStringLiteral("SeparadorHORAINICIO"));
  ASSERT_NE(sep, nullptr);
  EXPECT_TRUE(sep->isVisible());
  auto *titulo = sep->findChild<QLabel *>(QStringLiteral("TituloSeparador"));
  ASSERT_NE(titulo, nullptr);
  EXPECT_EQ(titulo->text(), QStringLiteral("Meta de Horas Diárias"));
  const int ySep = sep->mapTo(visual->PainelRegistro(), QPoint(0, 0)).y();
  EXPECT_GT(ySep, topo("CODIGOEMPRESA").y());
  EXPECT_LT(ySep, topo("HORAINICIO").y());
  EXPECT_EQ(topo("HORAINICIO").y(), topo("HORAFIM").y());
  EXPECT_EQ(topo("HORAINICIO").x(), topo("TIPOREGISTRO").x());
  EXPECT_GT(topo("TEMPOUSO").y(), topo("HORAFIM").y());
  EXPECT_GT(topo("ORIGEM").y(), topo("TEMPOUSO").y());
  // The caption sits above its control, in the same cell.
  TnFraControleCampo *inicio = visual->EdFindFieldControl(QStringLiteral("HORAINICIO"));
  EXPECT_LT(inicio->Rotulo()->mapTo(visual->PainelRegistro(), QPoint(0, 0)).y(), topo("HORAINICIO").y());
  EXPECT_EQ(inicio->Rotulo()->mapTo(visual->PainelRegistro(), QPoint(0, 0)).x(), topo("HORAINICIO").x());
}

KIV_TESTE_BANCOS(ExpressaoBanco);

} // namespace

} // namespace test_expressao_banco

#include "test_expressao_banco.moc"
