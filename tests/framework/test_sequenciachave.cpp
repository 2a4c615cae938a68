// A key column numbered within the other key columns (the dictionary's
// "SEQSMALLINT"), on SQLite and PostgreSQL: past the stored rows of the same
// other key values, read with those values bound (a date among them), and
// past the rows of the dataset not yet written; before the required checks
// and after the class's automatic values; a typed value kept.
#include "nConexaoBD_U.h"
#include "nDMClientDataSet_U.h"
#include "nDMConexao_U.h"
#include "nDicionario_U.h"
#include "nExcecoes_U.h"
#include "nFieldDefinicao_U.h"
#include "nMensagens_U.h"
#include "nQuery_U.h"
#include "nRegistro_U.h"
#include "nTesteBanco.h"
#include "nTesteDM.h"
#include "nTesteRecusa.h"

// This file's names, apart from those of the other test files built with it.
namespace test_sequenciachave {

namespace {

// TESTESEQ, key EMPRESA;DIA;SEQ. A new row's day is the first of its month
// when the class is told so (an automatic value on a key column).
class TnTstDMSeq : public TnDMClientDataSet {
  Q_OBJECT
public:
  explicit TnTstDMSeq(QObject *owner = nullptr) : TnDMClientDataSet(owner) {
    nClientDataSet()->SetCommandText(
        QStringLiteral("select t_t.EMPRESA, t_t.DIA, t_t.SEQ, t_t.DESCR from TESTESEQ t_t order by t_t.EMPRESA"));
    Empresa = Campo<TnSmallIntField>(QStringLiteral("EMPRESA"));
    Empresa->Definicao().Requerido = true;
    Empresa->Definicao().AplicarEm(Empresa);
    Dia = Campo<TnDateField>(QStringLiteral("DIA"));
    Dia->Definicao().Label = QStringLiteral("Dia");
    Dia->Definicao().Requerido = true;
    Dia->Definicao().AplicarEm(Dia);
    Seq = Campo<TnSmallIntField>(QStringLiteral("SEQ"));
    PegarDefinicao(Seq, QStringLiteral("SEQSMALLINT"));
    Seq->Definicao().Requerido = true;
    Seq->Definicao().AplicarEm(Seq);
    Descr = Campo<TnStringField>(QStringLiteral("DESCR"), 20);
  }
  QString ChavePrimaria() override { return QStringLiteral("EMPRESA;DIA;SEQ"); }
  void ConfigurarAutoValor(const TnRemetente &s) override {
    TnDMClientDataSet::ConfigurarAutoValor(s);
    if (Mensal && s.Registro() && !Dia->IsNull() && Dia->AsDate().day() != 1)
      Dia->SetAsDate(QDate(Dia->AsDate().year(), Dia->AsDate().month(), 1));
  }
  TnField *Empresa, *Dia, *Seq, *Descr;
  bool Mensal = false;
};

TnRegistroUnidade GRegistroTesteSequenciachave{nClasse<TnTstDMSeq>(QStringLiteral("TnTstDMSeq"))};

class SequenciaChave : public TnTesteBanco {
protected:
  void SetUp() override {
    TnTesteBanco::SetUp();
    if (IsSkipped() || HasFailure())
      return;
    Con().Executar(QStringLiteral("create table TESTESEQ (EMPRESA SMALLINT NOT NULL, DIA DATE NOT NULL, "
                                  "SEQ SMALLINT NOT NULL, DESCR VARCHAR(20), PRIMARY KEY (EMPRESA, DIA, SEQ))"));
    // Stored: company 1 on 5 March up to 7; company 2 on 5 March 3.
    for (const auto &[empresa, seq] : {std::pair{1, 7}, std::pair{2, 3}})
      Con().Executar(QStringLiteral("insert into TESTESEQ (EMPRESA, DIA, SEQ) values (:e, :d, :s)"),
                     QVariantList{empresa, QDate(2026, 3, 5), seq});
  }
  static TnConexaoBD &Con() { return nDMConexao().nSQLConnection(); }

  // "company/day/seq" of every stored row.
  static QStringList Banco() {
    QStringList s;
    auto r = AbrirSQL(QStringLiteral("select EMPRESA, DIA, SEQ from TESTESEQ order by EMPRESA, DIA, SEQ"));
    for (r->First(); !r->Eof(); r->Next())
      s << QStringLiteral("%1/%2/%3")
               .arg(r->Fields(0)->AsInteger())
               .arg(r->Fields(1)->AsDate().toString(QStringLiteral("dd/MM")))
               .arg(r->Fields(2)->AsInteger());
    return s;
  }
};

void Novo(TnTstDMSeq *dm, int empresa, const QDate &dia, const QVariant &seq = {}) {
  dm->nClientDataSet()->Append();
  dm->Empresa->SetValue(empresa);
  dm->Dia->SetAsDate(dia);
  if (seq.isValid())
    dm->Seq->SetValue(seq);
}

} // namespace

TEST_P(SequenciaChave, NumeradaPelasOutrasColunasDaChave) {
  TnDMTeste<TnTstDMSeq> dm(QStringLiteral("TnTstDMSeq"));
  ASSERT_TRUE(dm.DM);
  dm.DS()->Open();
  EXPECT_TRUE(dm->Seq->ReadOnly());
  EXPECT_TRUE(dm->Seq->Definicao().SequenciaNaChave);
  const struct {
    int Empresa;
    QDate Dia;
    QVariant Seq;
    int Esperada;
  } casos[] = {
      {1, QDate(2026, 3, 5), {}, 8}, // past the stored 7
      {1, QDate(2026, 3, 5), 0, 9},  // 0 is numbered too
      {1, QDate(2026, 3, 6), {}, 1}, // another day
      {2, QDate(2026, 3, 5), {}, 4}, // another company
      {3, QDate(2026, 3, 5), 20, 20}, // a typed value stays
      {3, QDate(2026, 3, 5), {}, 21},
  };
  for (const auto &c : casos) {
    SCOPED_TRACE(c.Esperada);
    Novo(dm.DM, c.Empresa, c.Dia, c.Seq);
    EXPECT_TRUE(dm->Seq->IsNull() || dm->Seq->AsInteger() == c.Seq.toInt()) << "numerada ao gravar, não antes";
    dm.DS()->Post();
    EXPECT_EQ(dm->Seq->AsInteger(), c.Esperada);
  }
  EXPECT_EQ(Banco(), (QStringList{"1/05/03/7", "1/05/03/8", "1/05/03/9", "1/06/03/1", "2/05/03/3", "2/05/03/4",
                                  "3/05/03/20", "3/05/03/21"}));
}

// Rows posted but not written yet (the dataset keeps its changes) count, and
// the sequence follows the key the class's automatic values set.
TEST_P(SequenciaChave, LinhasNaoGravadasEValoresAutomaticos) {
  TnDMTeste<TnTstDMSeq> dm(QStringLiteral("TnTstDMSeq"));
  ASSERT_TRUE(dm.DM);
  dm->Mensal = true;
  dm.DS()->SetAplicarAoGravar(false);
  dm.DS()->Open();
  Novo(dm.DM, 1, QDate(2026, 4, 1));
  dm.DS()->Post();
  Novo(dm.DM, 1, QDate(2026, 4, 17)); // becomes 1 April before it is numbered
  dm.DS()->Post();
  EXPECT_EQ(dm->Dia->AsDate(), QDate(2026, 4, 1));
  EXPECT_EQ(dm->Seq->AsInteger(), 2);
  EXPECT_EQ(Banco().size(), 2) << "nada gravado ainda";
  EXPECT_EQ(dm.DS()->ApplyUpdates(0), 0);
  EXPECT_EQ(Banco(), (QStringList{"1/05/03/7", "1/01/04/1", "1/01/04/2", "2/05/03/3"}));

  // Editing a stored row leaves its own number alone.
  ASSERT_TRUE(dm.DS()->Locate(QStringLiteral("EMPRESA;DIA;SEQ"), {1, QDate(2026, 4, 1), 2}));
  dm.DS()->Edit();
  dm->Descr->SetValue(QStringLiteral("outra"));
  dm.DS()->Post();
  EXPECT_EQ(dm->Seq->AsInteger(), 2);
}

// An empty other key column: nothing is numbered, the required check names
// that column.
TEST_P(SequenciaChave, OutraColunaVaziaRecusadaPorEla) {
  TnDMTeste<TnTstDMSeq> dm(QStringLiteral("TnTstDMSeq"));
  ASSERT_TRUE(dm.DM);
  dm.DS()->Open();
  dm.DS()->Append();
  dm->Empresa->SetValue(1);
  auto e = nRecusaCampo([&] { dm.DS()->Post(); });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->NomeCampo(), QStringLiteral("DIA"));
  EXPECT_TRUE(dm->Seq->IsNull());
  dm.DS()->Cancel();
  EXPECT_EQ(Banco().size(), 2);
}

KIV_TESTE_BANCOS(SequenciaChave);

} // namespace test_sequenciachave

#include "test_sequenciachave.moc"
