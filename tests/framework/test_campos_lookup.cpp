// Looked-up descriptions added beside the codes of an in-memory dataset
// (AddFieldLookup), on SQLite and PostgreSQL: placed after each code, valued
// per row from the lookup's consultation with a key of two fields, a code
// added to the table later found by reading the consultation again, the
// dataset's own calculation kept; and moving a field of a closed dataset.
#include "nClientDataSet_U.h"
#include "nConexaoBD_U.h"
#include "nDMClientDataSet_U.h"
#include "nDMConexao_U.h"
#include "nExcecoes_U.h"
#include "nFieldDefinicao_U.h"
#include "nRegistro_U.h"
#include "nTesteBanco.h"
#include "nTesteImpressao.h"
#include <QObject>
#include <memory>

// This file's names, apart from those of the other test files built with it.
namespace test_campos_lookup {

namespace {

// The consultation of LKPSETOR: a sector of a branch, its name and head.
class TnTstDCSetor : public TnDMClientDataSet {
  Q_OBJECT
public:
  explicit TnTstDCSetor(QObject *owner = nullptr) : TnDMClientDataSet(owner) {
    nClientDataSet()->SetCommandText(QStringLiteral(
        "select FILIAL, SETOR, NOMESETOR, CHEFE from LKPSETOR order by FILIAL, SETOR"));
    nClientDataSet()->SetLogChanges(false);
    ++Criadas;
    Campo<TnSmallIntField>(QStringLiteral("FILIAL"));
    Campo<TnSmallIntField>(QStringLiteral("SETOR"));
    Campo<TnStringField>(QStringLiteral("NOMESETOR"), 30)->SetDisplayLabel(QStringLiteral("Nome do Setor"));
    Campo<TnStringField>(QStringLiteral("CHEFE"), 20)->SetDisplayLabel(QStringLiteral("Chefe"));
  }
  static TnTipoObjeto PegarTipoObjeto() { return ntoConsulta; }
  static inline int Criadas = 0;
};

TnRegistroUnidade GRegistroTesteCamposLookup{nClasse<TnTstDCSetor>(QStringLiteral("TnTstDCSetor"))};

class CamposLookup : public TnTesteBanco {
protected:
  void SetUp() override {
    TnTesteBanco::SetUp();
    if (IsSkipped() || HasFailure())
      return;
    Con().Executar(QStringLiteral("create table LKPSETOR (FILIAL SMALLINT NOT NULL, SETOR SMALLINT NOT NULL, "
                                  "NOMESETOR VARCHAR(30), CHEFE VARCHAR(20), PRIMARY KEY (FILIAL, SETOR))"));
    Setor(1, 5, "Fiscal", "Ana");
    Setor(2, 5, "Folha", "Rui");
  }
  static TnConexaoBD &Con() { return nDMConexao().nSQLConnection(); }
  static void Setor(int filial, int setor, const char *nome, const char *chefe) {
    Con().Executar(QStringLiteral("insert into LKPSETOR values (:f, :s, :n, :c)"),
                   QVariantList{filial, setor, QString::fromUtf8(nome), QString::fromUtf8(chefe)});
  }
};

// FILIAL;SETOR;HORAS in memory, SETOR looked up by both keys (lower case
// and without the leading "T", as definitions name them), the lookup showing
// two fields.
struct TnDadosTeste {
  TnClientDataSet DS;
  TnDadosTeste() {
    DS.AdicionarCampo<TnIntegerField>(QStringLiteral("FILIAL"));
    TnField *setor = DS.AdicionarCampo<TnIntegerField>(QStringLiteral("SETOR"));
    DS.AdicionarCampo<TnIntegerField>(QStringLiteral("HORAS"));
    setor->Definicao().LinkClasse = QStringLiteral("nTstDCSetor");
    setor->Definicao().LinkChave = QStringLiteral("filial;setor");
    setor->Definicao().LinkCampos = QStringLiteral("NomeSetor;Chefe");
  }
  void Linha(const QVariant &filial, const QVariant &setor, int horas) {
    DS.Append();
    DS.FieldByName(QStringLiteral("FILIAL"))->SetValue(filial);
    DS.FieldByName(QStringLiteral("SETOR"))->SetValue(setor);
    DS.FieldByName(QStringLiteral("HORAS"))->SetValue(horas);
    DS.Post();
  }
  QStringList Linhas() {
    QStringList s;
    for (DS.First(); !DS.Eof(); DS.Next()) {
      QStringList c;
      for (int i = 0; i < DS.FieldCount(); ++i)
        c << (DS.Fields(i)->IsNull() ? QStringLiteral("-") : DS.Fields(i)->AsString());
      s << c.join(u'|');
    }
    return s;
  }
};

} // namespace

TEST_P(CamposLookup, DescricoesAoLadoDoCodigo) {
  TnDadosTeste d;
  int calculos = 0;
  d.DS.OnCalcFields = [&calculos](TnDataSet *) { ++calculos; };
  QObject dono;
  TnTstDCSetor::Criadas = 0;
  const QList<TnField *> novos = AddFieldLookup(&d.DS, &dono);
  ASSERT_EQ(novos.size(), 2);
  EXPECT_EQ(TnTstDCSetor::Criadas, 1);
  QStringList nomes;
  for (int i = 0; i < d.DS.FieldCount(); ++i)
    nomes << d.DS.Fields(i)->FieldName();
  EXPECT_EQ(nomes, (QStringList{QStringLiteral("FILIAL"), QStringLiteral("SETOR"), QStringLiteral("NOMESETOR"),
                                QStringLiteral("CHEFE"), QStringLiteral("HORAS")}));
  EXPECT_EQ(novos[0]->DisplayLabel(), QStringLiteral("Nome do Setor"));
  EXPECT_EQ(novos[0]->Size(), 30);
  EXPECT_EQ(novos[0]->FieldKind(), fkCalculated);
  EXPECT_TRUE(novos[0]->ReadOnly());

  d.DS.CreateDataSet();
  d.Linha(1, 5, 8);
  d.Linha(2, 5, 4);
  d.Linha(1, 9, 2);         // not in the table
  d.Linha(QVariant(), 5, 1); // a key left empty
  EXPECT_EQ(d.Linhas(), (QStringList{QStringLiteral("1|5|Fiscal|Ana|8"), QStringLiteral("2|5|Folha|Rui|4"),
                                     QStringLiteral("1|9|-|-|2"), QStringLiteral("-|5|-|-|1")}));
  EXPECT_GE(calculos, 4);
  // A sector added since is found by reading the consultation again.
  Setor(1, 9, "Contábil", "Lia");
  d.DS.EmptyDataSet();
  d.Linha(1, 9, 3);
  EXPECT_EQ(d.Linhas(), QStringList{QStringLiteral("1|9|Contábil|Lia|3")});
  EXPECT_EQ(TnTstDCSetor::Criadas, 1);
}

TEST_P(CamposLookup, SemClasseCampoExistenteOuDadosAbertos) {
  QObject dono;
  {
    // A class that is not registered adds nothing.
    TnDadosTeste d;
    d.DS.FieldByName(QStringLiteral("SETOR"))->Definicao().LinkClasse = QStringLiteral("nTstDCNenhum");
    EXPECT_TRUE(AddFieldLookup(&d.DS, &dono).isEmpty());
    EXPECT_EQ(d.DS.FieldCount(), 3);
  }
  {
    // A shown field the dataset already holds is left as it is.
    TnDadosTeste d;
    d.DS.AdicionarCampo<TnStringField>(QStringLiteral("NOMESETOR"), 10);
    const QList<TnField *> novos = AddFieldLookup(&d.DS, &dono);
    ASSERT_EQ(novos.size(), 1);
    EXPECT_EQ(novos[0]->FieldName(), QStringLiteral("CHEFE"));
    EXPECT_EQ(d.DS.FieldByName(QStringLiteral("NOMESETOR"))->FieldKind(), fkData);
  }
  {
    TnDadosTeste d;
    d.DS.CreateDataSet();
    EXPECT_THROW(AddFieldLookup(&d.DS, &dono), EnErro);
  }
}

KIV_TESTE_BANCOS(CamposLookup);

TEST(MoverCampo, SoComOsDadosFechados) {
  TnClientDataSet ds;
  for (const char *c : {"A", "B", "C", "D"})
    ds.AdicionarCampo<TnIntegerField>(QString::fromLatin1(c));
  auto nomes = [&ds] {
    QString s;
    for (int i = 0; i < ds.FieldCount(); ++i) {
      s += ds.Fields(i)->FieldName();
      EXPECT_EQ(ds.Fields(i)->Index(), i);
    }
    return s;
  };
  ds.MoverCampo(QStringLiteral("d"), 1);
  EXPECT_EQ(nomes(), QStringLiteral("ADBC"));
  ds.MoverCampo(QStringLiteral("A"), 99);
  EXPECT_EQ(nomes(), QStringLiteral("DBCA"));
  ds.MoverCampo(QStringLiteral("C"), -3);
  EXPECT_EQ(nomes(), QStringLiteral("CDBA"));
  EXPECT_THROW(ds.MoverCampo(QStringLiteral("X"), 0), EnErro);
  ds.CreateDataSet();
  ds.Append();
  ds.FieldByName(QStringLiteral("B"))->SetValue(7);
  ds.Post();
  EXPECT_THROW(ds.MoverCampo(QStringLiteral("B"), 0), EnErro);
  EXPECT_EQ(ds.FieldByName(QStringLiteral("B"))->AsInteger(), 7);
}

} // namespace test_campos_lookup

#include "test_campos_lookup.moc"
