// Moving a row up or down in its sequence: the neighbour within the group,
// the exchange of the rows' contents under fixed keys, both writes undone
// together, and the dataset back on the moved row.
#include "nClientDataSet_U.h"
#include "nConexaoBD_U.h"
#include "nDMConexao_U.h"
#include "nDialogos_U.h"
#include "nExcecoes_U.h"
#include "nMoverRegistro_U.h"
#include "nProvider_U.h"
#include "nQuery_U.h"
#include "nTesteBanco.h"
#include "nTesteGatilho.h"
#include <QDate>

// This file's names, apart from those of the other test files built with it.
namespace test_moverregistro {

namespace {

const QDate KMarco(2026, 3, 1);
const QDate KAbril(2026, 4, 1);

// T(K, D, SEQ, TXT, OBS), key K;D;SEQ. Group (1, March): 1 "x", 2 "y" and,
// after a gap, 5 "w"; group (1, April): 1 "z" alone. OBS is not read by the
// dataset.
class MoverSequencia : public TnTesteBanco {
protected:
  void SetUp() override {
    TnTesteBanco::SetUp();
    if (IsSkipped() || HasFailure())
      return;
    Con().Executar(QStringLiteral("create table T (K INTEGER NOT NULL, D DATE NOT NULL, SEQ SMALLINT NOT NULL, "
                                  "TXT VARCHAR(20), OBS VARCHAR(20), PRIMARY KEY (K, D, SEQ))"));
    struct TnLinhaT {
      QDate D;
      int Seq;
      const char *Txt;
      QVariant Obs;
    };
    for (const TnLinhaT &l : {TnLinhaT{KMarco, 1, "x", QStringLiteral("obs x")}, TnLinhaT{KMarco, 2, "y", QVariant()},
                              TnLinhaT{KMarco, 5, "w", QStringLiteral("obs w")},
                              TnLinhaT{KAbril, 1, "z", QStringLiteral("obs z")}})
      Con().Executar(QStringLiteral("insert into T (K, D, SEQ, TXT, OBS) values (1, :d, :s, :t, :o)"),
                     TnParams{{QStringLiteral("d"), l.D},
                              {QStringLiteral("s"), l.Seq},
                              {QStringLiteral("t"), QString::fromUtf8(l.Txt)},
                              {QStringLiteral("o"), l.Obs}});
    FDS.SetProvider(&FProvider);
    FDS.SetCommandText(QStringLiteral("select K, D, SEQ, TXT from T order by K, D, SEQ"));
    FDS.SetCamposChave(QStringLiteral("K;D;SEQ"));
    FDS.SetAplicarAoGravar(true);
    FDS.Open();
  }
  void TearDown() override {
    FDS.Close();
    TnTesteBanco::TearDown();
  }
  static TnConexaoBD &Con() { return nDMConexao().nSQLConnection(); }

  // The rows of a group as "SEQ:TXT/OBS" (a null as "-").
  static QStringList Grupo(const QDate &d) {
    QStringList s;
    auto r = nAbrir(Con(), QStringLiteral("select SEQ, TXT, OBS from T where K = 1 and D = :d order by SEQ"),
                    TnParams{{QStringLiteral("d"), d}});
    for (r->First(); !r->Eof(); r->Next())
      s << QStringLiteral("%1:%2/%3")
               .arg(r->Fields(0)->AsInteger())
               .arg(r->Fields(1)->AsString(), r->Fields(2)->IsNull() ? QStringLiteral("-") : r->Fields(2)->AsString());
    return s;
  }
  void IrPara(const QDate &d, int seq) {
    ASSERT_TRUE(FDS.Locate(QStringLiteral("K;D;SEQ"), {1, d, seq}));
  }
  // The dataset's current row as "SEQ:TXT".
  QString Atual() const {
    return QStringLiteral("%1:%2")
        .arg(FDS.FieldByName(QStringLiteral("SEQ"))->AsInteger())
        .arg(FDS.FieldByName(QStringLiteral("TXT"))->AsString());
  }

  TnDataSetProvider FProvider;
  TnClientDataSet FDS;
};

const QStringList KMarcoOriginal{QStringLiteral("1:x/obs x"), QStringLiteral("2:y/-"), QStringLiteral("5:w/obs w")};

} // namespace

TEST_P(MoverSequencia, TrocaComOVizinhoDoGrupoEFicaNoRegistroMovido) {
  // No dialog may appear: an unexpected one fails the test.
  TnRespostasRoteiro respostas;

  IrPara(KMarco, 2);
  EXPECT_TRUE(MoverRegistro(QStringLiteral("acima"), &FDS, QStringLiteral("D")));
  // Every other column goes with its row, OBS too, which the dataset does not read.
  EXPECT_EQ(Grupo(KMarco),
            (QStringList{QStringLiteral("1:y/-"), QStringLiteral("2:x/obs x"), QStringLiteral("5:w/obs w")}));
  EXPECT_EQ(Atual(), QStringLiteral("1:y"));
  EXPECT_EQ(FDS.FieldByName(QStringLiteral("TXT"))->AsString(), QStringLiteral("y")) << "o conjunto foi relido";
  EXPECT_EQ(FDS.State(), dsBrowse);

  // At the top of its group: nothing changes.
  EXPECT_FALSE(MoverRegistro(QStringLiteral("acima"), &FDS, QStringLiteral("D")));
  EXPECT_EQ(Grupo(KMarco).first(), QStringLiteral("1:y/-"));
  EXPECT_EQ(Atual(), QStringLiteral("1:y"));

  // A gap: 2 and 5 are neighbours; the direction in any case.
  IrPara(KMarco, 5);
  EXPECT_TRUE(MoverRegistro(QStringLiteral("ACIMA"), &FDS, QStringLiteral("d")));
  EXPECT_EQ(Grupo(KMarco),
            (QStringList{QStringLiteral("1:y/-"), QStringLiteral("2:w/obs w"), QStringLiteral("5:x/obs x")}));
  EXPECT_EQ(Atual(), QStringLiteral("2:w"));
  EXPECT_TRUE(MoverRegistro(QStringLiteral("abaixo"), &FDS, QStringLiteral("D")));
  EXPECT_EQ(Atual(), QStringLiteral("5:w"));
  EXPECT_FALSE(MoverRegistro(QStringLiteral("abaixo"), &FDS, QStringLiteral("D"))) << "fim do grupo";

  // Alone in its group (same company, another period): nothing either way.
  IrPara(KAbril, 1);
  EXPECT_FALSE(MoverRegistro(QStringLiteral("acima"), &FDS, QStringLiteral("D")));
  EXPECT_FALSE(MoverRegistro(QStringLiteral("abaixo"), &FDS, QStringLiteral("D")));
  EXPECT_EQ(Grupo(KAbril), QStringList{QStringLiteral("1:z/obs z")});
  EXPECT_EQ(Grupo(KMarco),
            (QStringList{QStringLiteral("1:y/-"), QStringLiteral("2:x/obs x"), QStringLiteral("5:w/obs w")}));
  EXPECT_TRUE(respostas.Perguntas().isEmpty());
}

TEST_P(MoverSequencia, RecusaSemMoverNada) {
  IrPara(KMarco, 2);
  // Being edited or inserted, or holding a change not yet written.
  FDS.Edit();
  FDS.FieldByName(QStringLiteral("TXT"))->SetValue(QStringLiteral("y2"));
  EXPECT_THROW(MoverRegistro(QStringLiteral("acima"), &FDS, QStringLiteral("D")), EnErro);
  EXPECT_EQ(FDS.State(), dsEdit);
  EXPECT_EQ(FDS.FieldByName(QStringLiteral("TXT"))->AsString(), QStringLiteral("y2")) << "o que foi digitado fica";
  FDS.Cancel();
  FDS.Append();
  EXPECT_THROW(MoverRegistro(QStringLiteral("abaixo"), &FDS, QStringLiteral("D")), EnErro);
  EXPECT_EQ(FDS.State(), dsInsert);
  FDS.Cancel();
  FDS.SetAplicarAoGravar(false);
  IrPara(KMarco, 1);
  FDS.Edit();
  FDS.FieldByName(QStringLiteral("TXT"))->SetValue(QStringLiteral("x2"));
  FDS.Post();
  EXPECT_THROW(MoverRegistro(QStringLiteral("abaixo"), &FDS, QStringLiteral("D")), EnErro);
  FDS.CancelUpdates();

  // A wrong direction, or a field that does not end the group right before
  // the last key column.
  IrPara(KMarco, 2);
  EXPECT_THROW(MoverRegistro(QStringLiteral("cima"), &FDS, QStringLiteral("D")), EnErro);
  for (const char *campo : {"K", "SEQ", "TXT", ""}) {
    SCOPED_TRACE(campo);
    EXPECT_THROW(MoverRegistro(QStringLiteral("acima"), &FDS, QString::fromUtf8(campo)), EnErro);
  }
  EXPECT_EQ(Grupo(KMarco), KMarcoOriginal);
}

// The second write refused (a trigger): the first is undone with it, the
// error reaches the caller and the dataset stays as it was; inside a
// transaction already open, only the move's savepoint is undone.
TEST_P(MoverSequencia, FalhaNaSegundaGravacaoDesfazAsDuas) {
  // "y" may not land at sequence 1.
  for (const QString &sql : nSqlGatilhoRecusa(Tipo(), QStringLiteral("T_RECUSA"), QStringLiteral("update"),
                                              QStringLiteral("T"), QStringLiteral("NEW.TXT = 'y' and NEW.SEQ = 1"),
                                              QStringLiteral("linha recusada")))
    Con().Executar(sql);
  IrPara(KMarco, 2);
  // Moving "y" up writes row 2 first (now "x") and then row 1 ("y"): refused.
  try {
    MoverRegistro(QStringLiteral("acima"), &FDS, QStringLiteral("D"));
    ADD_FAILURE() << "a falha não chegou a quem chamou";
  } catch (const EnErro &e) {
    EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("linha recusada"))) << e.Mensagem().toStdString();
  }
  EXPECT_EQ(Grupo(KMarco), KMarcoOriginal);
  EXPECT_EQ(Atual(), QStringLiteral("2:y"));
  EXPECT_EQ(FDS.State(), dsBrowse);
  EXPECT_FALSE(Con().InTransaction());

  {
    TnTransacao tr;
    EXPECT_THROW(MoverRegistro(QStringLiteral("acima"), &FDS, QStringLiteral("D")), EnErro);
    // The outer transaction goes on (on PostgreSQL too) and decides.
    Con().Executar(QStringLiteral("update T set OBS = 'depois' where SEQ = 5 and D = :d"),
                   TnParams{{QStringLiteral("d"), KMarco}});
    tr.Commit();
  }
  EXPECT_EQ(Grupo(KMarco),
            (QStringList{QStringLiteral("1:x/obs x"), QStringLiteral("2:y/-"), QStringLiteral("5:w/depois")}));

  // Moving down in an open transaction that is then rolled back: nothing stays.
  FDS.Refresh();
  IrPara(KMarco, 2);
  {
    TnTransacao tr;
    EXPECT_TRUE(MoverRegistro(QStringLiteral("abaixo"), &FDS, QStringLiteral("D")));
    EXPECT_EQ(Atual(), QStringLiteral("5:y"));
    tr.RollBack();
  }
  EXPECT_EQ(Grupo(KMarco),
            (QStringList{QStringLiteral("1:x/obs x"), QStringLiteral("2:y/-"), QStringLiteral("5:w/depois")}));
}

KIV_TESTE_BANCOS(MoverSequencia);

} // namespace test_moverregistro
