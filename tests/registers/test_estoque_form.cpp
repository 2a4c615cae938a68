// The stock registers on screen (offscreen): the unit form with the
// conversions from the unit on screen as its detail, a new conversion taking
// that unit as its origin, the abbreviation typed in upper case, the delete
// confirmed or not; the material form telling once, before the save, that
// the quantities will be converted; on SQLite and PostgreSQL.
#include "nBCD_U.h"
#include "nClientDataSet_U.h"
#include "nConexaoBD_U.h"
#include "nDMClientDataSet_U.h"
#include "nDMConexao_U.h"
#include "nDialogos_U.h"
#include "nTnControle_U.h" // before nFraControle_U.h, which needs the complete class
#include "nFraControle_U.h"
#include "nFrmVisDataSet_U.h"
#include "nMensagens_U.h"
#include "nModeloDataSet_U.h"
#include "nQuery_U.h"
#include "nRegistro_U.h"
#include "nTesteEscritorio.h"
#include "nTesteModal.h"
#include "nVinculoFormDM_U.h"
#include "nTesteImpressao.h"

#include <QTabWidget>

// This file's names, apart from those of the other test files built with it.
namespace test_estoque_form {

namespace {

// A register's form as the program opens it, shown; `Detalhe` is the form
// of its detail register, when it has one.
struct TnFormEstoque {
  explicit TnFormEstoque(const QString &classe) {
    Form = CriarForm(classe, nullptr);
    Visual = qobject_cast<TnFrmVisDataSet *>(Form);
    if (!Visual)
      return;
    Form->resize(900, 700);
    Form->show();
    for (TnFrmVisDataSet *f : Form->findChildren<TnFrmVisDataSet *>())
      if (f != Visual)
        Detalhe = f;
  }
  ~TnFormEstoque() {
    if (Form)
      nLiberarForm(Form);
  }
  TnClientDataSet *DS() const { return Visual->DataSet(); }
  TnField *Campo(const char *nome) const { return DS()->FieldByName(QString::fromLatin1(nome)); }
  void IrPara(const char *chave, int valor) {
    ASSERT_TRUE(DS()->Locate(QString::fromLatin1(chave), valor));
    Visual->Sincronizar();
  }
  // The destinations of the conversions the detail shows.
  QList<int> Destinos() const {
    QList<int> r;
    TnClientDataSet *d = Detalhe->DataSet();
    for (int i = 0; i < d->RecordCount(); ++i)
      r << d->Linha(i).value(d->FieldByName(QStringLiteral("CODIGOUNIDMEDDEST"))->Index()).toInt();
    return r;
  }
  QWidget *Form = nullptr;
  TnFrmVisDataSet *Visual = nullptr;
  TnFrmVisDataSet *Detalhe = nullptr;
};

// The program's questions answered as told, each recorded with what the
// caller reads at that moment.
class TnRespostas {
public:
  TnRespostas(int resposta, std::function<QString()> ler = {})
      : FAnterior(nDefinirRespondedor([this, resposta, ler](const TnPerguntaDialogo &p) {
          Perguntas << p.Texto;
          if (ler)
            Lido << ler();
          return resposta;
        })) {}
  ~TnRespostas() { nDefinirRespondedor(FAnterior); }
  TnRespostas(const TnRespostas &) = delete;
  TnRespostas &operator=(const TnRespostas &) = delete;
  QStringList Perguntas;
  QStringList Lido;

private:
  TnRespondedor FAnterior;
};

class EstoqueForm : public TnTesteEscritorio {
protected:
  EstoqueForm() : TnTesteEscritorio(1, QStringLiteral("Administrador"), std::nullopt) {}
  void SetUp() override {
    TnTesteEscritorio::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    for (const auto &[codigo, sigla] : {std::pair{1, "UN"}, {2, "CX"}, {3, "PC"}, {4, "KG"}})
      Con().Executar(QStringLiteral("insert into UNIDADEMEDIDA (CODIGOUNIDMED, SIGLAUNIDMED, DESCRUNIDMED) "
                                    "values (:c, :s, 'Unidade')"),
                     QVariantList{codigo, QString::fromLatin1(sigla)});
    Conversao(2, 1, 12);
    Conversao(2, 3, 2);
    Conversao(1, 2, 1);
    Conversao(3, 2, 1);
    Conversao(4, 1, 1000);
    Con().Executar(QStringLiteral("insert into MATLESCRIT (CODIGOMATLESCRIT, DESCRMATLESCRIT, CODIGOUNIDMED, "
                                  "ESTOQUEMINIMO, ESTOQUEMAXIMO) values (1, 'Papel A4', 1, 0, 0)"));
    Con().Executar(QStringLiteral("insert into REQESTALMOX (NUMEROREQEST, DATAREQ) values (7, :d)"),
                   QVariantList{QDate(2026, 12, 2)});
    Con().Executar(QStringLiteral("insert into REQITEMESTALMOX (NUMEROREQEST, CODIGOMATLESCRIT, SEQREQITEM, "
                                  "QTDEMATL) values (7, 1, 1, 24)"));
  }
  static void Conversao(int origem, int destino, int valor) {
    Con().Executar(QStringLiteral("insert into UNIDMEDCONVERSAO (CODIGOUNIDMEDORIG, CODIGOUNIDMEDDEST, "
                                  "VALORCONVERSAO) values (:o, :d, :v)"),
                   QVariantList{origem, destino, valor});
  }
  static QVariant Ler(const QString &sql) {
    auto r = nAbrir(Con(), sql);
    return r->IsEmpty() ? QVariant() : r->Fields(0)->Value();
  }
  static int Contar(const QString &tabela, const QString &condicao) {
    return Ler(QStringLiteral("select count(*) from %1 where %2").arg(tabela, condicao)).toInt();
  }
  static QString QtdeRequisicao() {
    return TnBCD::DeVariant(Ler(QStringLiteral("select QTDEMATL from REQITEMESTALMOX")), 9).ToString();
  }
};

TEST_P(EstoqueForm, UnidadeComAsConversoesDeOrigemNela) {
  TnFormEstoque f(QStringLiteral("TnKivDMUnidadeMedida"));
  ASSERT_NE(f.Visual, nullptr);
  ASSERT_NE(f.Detalhe, nullptr);
  EXPECT_FALSE(f.DS()->AutoInsert);
  EXPECT_EQ(f.Detalhe->DMCad()->NomeClasse(), QStringLiteral("TnKivDMUnidMedConversao"));
  auto *abas = f.Form->findChild<QTabWidget *>(QStringLiteral("nDetalhes"));
  ASSERT_NE(abas, nullptr);
  EXPECT_EQ(abas->tabText(0), QStringLiteral("Unidade Medida Conversão"));
  // The origin is the unit on screen: not a column of the grid.
  TnFraControleCampo *origem = f.Detalhe->EdFindFieldControl(QStringLiteral("CODIGOUNIDMEDORIG"));
  EXPECT_FALSE(origem && origem->isVisibleTo(f.Detalhe));

  f.IrPara("CODIGOUNIDMED", 2);
  EXPECT_EQ(f.Destinos(), (QList<int>{1, 3}));
  f.IrPara("CODIGOUNIDMED", 1);
  EXPECT_EQ(f.Destinos(), QList<int>{2});

  // A new conversion from the unit on screen.
  TnMensagensModais mensagens;
  f.Detalhe->Incluir();
  TnClientDataSet *d = f.Detalhe->DataSet();
  EXPECT_EQ(d->FieldByName(QStringLiteral("CODIGOUNIDMEDORIG"))->AsInteger(), 1);
  d->FieldByName(QStringLiteral("CODIGOUNIDMEDDEST"))->SetValue(3);
  d->FieldByName(QStringLiteral("VALORCONVERSAO"))->SetText(QStringLiteral("0,5"));
  f.Detalhe->CarregarControles();
  f.Detalhe->Gravar();
  EXPECT_TRUE(mensagens.Perguntas().isEmpty());
  EXPECT_EQ(Contar(QStringLiteral("UNIDMEDCONVERSAO"),
                   QStringLiteral("CODIGOUNIDMEDORIG = 1 and CODIGOUNIDMEDDEST = 3 and VALORCONVERSAO = 0.5")),
            1);
  EXPECT_EQ(f.Destinos(), (QList<int>{2, 3}));
}

TEST_P(EstoqueForm, SiglaEmMaiusculasEExclusaoConfirmada) {
  TnFormEstoque f(QStringLiteral("TnKivDMUnidadeMedida"));
  ASSERT_NE(f.Visual, nullptr);
  {
    TnMensagensModais mensagens;
    f.Visual->Incluir();
    nDigitarNoControle(f.Visual->EdFindFieldControl(QStringLiteral("SIGLAUNIDMED"))->Editor(), QStringLiteral("cx"),
                       Qt::Key_Tab);
    nDigitarNoControle(f.Visual->EdFindFieldControl(QStringLiteral("DESCRUNIDMED"))->Editor(),
                       QStringLiteral("Caixa grande"), Qt::Key_Tab);
    f.Visual->Gravar();
    EXPECT_TRUE(mensagens.Perguntas().isEmpty());
  }
  EXPECT_EQ(Ler(QStringLiteral("select SIGLAUNIDMED from UNIDADEMEDIDA where CODIGOUNIDMED = 5")).toString(),
            QStringLiteral("CX"));

  // Unit 4 with its own conversion: "Não" keeps both, "Sim" deletes both.
  f.IrPara("CODIGOUNIDMED", 4);
  {
    TnRespostas nao(1);
    f.Visual->Excluir();
    EXPECT_EQ(nao.Perguntas, QStringList{nMsg(QStringLiteral("nKivSExclusaoUnidadeMedida"))});
  }
  EXPECT_EQ(Contar(QStringLiteral("UNIDADEMEDIDA"), QStringLiteral("CODIGOUNIDMED = 4")), 1);
  {
    TnRespostas sim(0);
    f.Visual->Excluir();
    EXPECT_EQ(sim.Perguntas.size(), 1);
  }
  EXPECT_EQ(Contar(QStringLiteral("UNIDADEMEDIDA"), QStringLiteral("CODIGOUNIDMED = 4")), 0);
  EXPECT_EQ(Contar(QStringLiteral("UNIDMEDCONVERSAO"), QStringLiteral("CODIGOUNIDMEDORIG = 4")), 0);
  // A unit in use: confirmed, then refused with its own message.
  f.IrPara("CODIGOUNIDMED", 1);
  {
    TnRespostas sim(0);
    try {
      f.Visual->Excluir();
      ADD_FAILURE() << "exclusão aceita";
    } catch (const EnErro &e) {
      EXPECT_EQ(e.Mensagem(), nMsg(QStringLiteral("nKivSUnidadeMedidaEmUso")));
    }
  }
  EXPECT_EQ(Contar(QStringLiteral("UNIDADEMEDIDA"), QStringLiteral("CODIGOUNIDMED = 1")), 1);
}

// The information shows once, before anything is written; with the
// connection's messages off, none.
TEST_P(EstoqueForm, MaterialAvisaUmaVezAntesDeGravar) {
  TnFormEstoque f(QStringLiteral("TnKivDMMatlEscrit"));
  ASSERT_NE(f.Visual, nullptr);
  f.IrPara("CODIGOMATLESCRIT", 1);
  {
    TnRespostas ok(0, [] { return QtdeRequisicao(); });
    f.Visual->Alterar();
    f.Campo("CODIGOUNIDMED")->SetValue(2);
    f.Visual->CarregarControles();
    f.Visual->Gravar();
    EXPECT_EQ(ok.Perguntas, QStringList{nMsg(QStringLiteral("nKivSAtualizarUnidadeMedida"))});
    EXPECT_EQ(ok.Lido, QStringList{QStringLiteral("24.000000000")});
  }
  EXPECT_EQ(f.DS()->State(), dsBrowse);
  EXPECT_EQ(QtdeRequisicao(), QStringLiteral("2.000000000"));

  nDMConexao().SetExibirMensagens(false);
  {
    TnRespostas nenhuma(0);
    f.Visual->Alterar();
    f.Campo("CODIGOUNIDMED")->SetValue(1);
    f.Visual->CarregarControles();
    f.Visual->Gravar();
    EXPECT_TRUE(nenhuma.Perguntas.isEmpty());
  }
  nDMConexao().SetExibirMensagens(true);
  EXPECT_EQ(QtdeRequisicao(), QStringLiteral("2.000000000")); // 1 -> 2 is 1
}

} // namespace

KIV_TESTE_BANCOS(EstoqueForm);

} // namespace test_estoque_form
