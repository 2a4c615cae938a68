// A text longer than its column, on SQLite (which does not enforce VARCHAR
// lengths) and PostgreSQL (which cuts trailing blanks silently): refused
// with a message naming the field, whether set on the field (code, a job)
// or handed to the provider, and never cut; texts that fit are stored whole.
#include "nClientDataSet_U.h"
#include "nConexaoBD_U.h"
#include "nDMConexao_U.h"
#include "nExcecoes_U.h"
#include "nFormat_U.h"
#include "nMensagens_U.h"
#include "nProvider_U.h"
#include "nTesteBanco.h"
#include "nQuery_U.h"

// This file's names, apart from those of the other test files built with it.
namespace test_textolongo {

namespace {

class TextoLongo : public TnTesteBanco {
protected:
  void SetUp() override {
    TnTesteBanco::SetUp();
    if (IsSkipped() || HasFailure())
      return;
    Con().Executar(QStringLiteral("create table TXTCAD (CODIGO INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(10))"));
    // Fields made from the SELECT: the column's length as the database gives it.
    FDS.SetProvider(&FProvider);
    FDS.SetCommandText(QStringLiteral("select CODIGO, NOME from TXTCAD order by CODIGO"));
    FDS.SetCamposChave(QStringLiteral("CODIGO"));
    FDS.SetAplicarAoGravar(true);
    FDS.Open();
    Nome()->SetDisplayLabel(QStringLiteral("Nome"));
  }
  void TearDown() override {
    FDS.Close();
    TnTesteBanco::TearDown();
  }
  static TnConexaoBD &Con() { return nDMConexao().nSQLConnection(); }
  TnField *Nome() { return FDS.FieldByName(QStringLiteral("NOME")); }
  static QStringList Gravados() {
    QStringList s;
    auto r = nAbrir(Con(), QStringLiteral("select NOME from TXTCAD order by CODIGO"));
    for (r->First(); !r->Eof(); r->Next())
      s << r->Fields(0)->AsString();
    return s;
  }
  static QString Mensagem() { return nFormat(nMsg(QStringLiteral("nSTextoLongo")), {QStringLiteral("Nome"), 10}); }

  TnDataSetProvider FProvider;
  TnClientDataSet FDS;
};

TEST_P(TextoLongo, CampoRecusaSemCortarEGravaInteiroOQueCabe) {
  ASSERT_EQ(Nome()->Size(), 10);
  struct TnCaso {
    QString Texto;
    bool Cabe;
  };
  const TnCaso casos[] = {
      {QStringLiteral("0123456789"), true},
      {QStringLiteral("ÁÉÍÓÚáéíóú"), true},
      {QStringLiteral("abcdefghi") + QString::fromUtf8("\xF0\x9F\x98\x80"), true}, // ten characters, one outside the BMP
      {QStringLiteral("01234567890"), false},
      {QStringLiteral("0123456789 "), false}, // a trailing blank PostgreSQL would drop
  };
  QStringList esperados;
  int codigo = 0;
  for (const TnCaso &c : casos) {
    SCOPED_TRACE(c.Texto.toStdString());
    FDS.Append();
    FDS.FieldByName(QStringLiteral("CODIGO"))->SetValue(++codigo);
    if (c.Cabe) {
      Nome()->SetValue(c.Texto);
      FDS.Post();
      esperados << c.Texto;
      continue;
    }
    try {
      Nome()->SetValue(c.Texto);
      ADD_FAILURE() << "aceitou um texto maior que a coluna";
    } catch (const EnField &e) {
      EXPECT_EQ(e.Campo(), Nome());
      EXPECT_EQ(e.Mensagem(), Mensagem());
    }
    EXPECT_TRUE(Nome()->IsNull()) << "o campo fica como estava";
    FDS.Cancel();
  }
  EXPECT_EQ(Gravados(), esperados);
}

TEST_P(TextoLongo, ProvedorRecusaAntesDoSQL) {
  // A handler of the write puts a longer text in the change itself.
  FProvider.BeforeUpdateRecord = [](TnDataSetProvider *, TnDelta &d, TnUpdateKind, bool &) {
    d.Novos[d.Indice(QStringLiteral("NOME"))] = QStringLiteral("Onze letras");
  };
  QString campo, mensagem;
  FDS.OnReconcileError = [&](TnClientDataSet *, const EnErro &erro, TnUpdateKind, TnReconcileAction &) {
    const auto *f = dynamic_cast<const EnField *>(&erro);
    campo = f ? f->NomeCampo() : QStringLiteral("(não é EnField)");
    mensagem = erro.Mensagem();
  };
  FDS.Append();
  FDS.FieldByName(QStringLiteral("CODIGO"))->SetValue(1);
  Nome()->SetValue(QStringLiteral("Cabe"));
  EXPECT_THROW(FDS.Post(), EnErro);
  EXPECT_EQ(campo, QStringLiteral("NOME"));
  EXPECT_EQ(mensagem, Mensagem());
  EXPECT_EQ(FDS.State(), dsInsert);
  EXPECT_TRUE(Gravados().isEmpty());

  // A change that fits is written whole by the same provider.
  FProvider.BeforeUpdateRecord = [](TnDataSetProvider *, TnDelta &d, TnUpdateKind, bool &) {
    d.Novos[d.Indice(QStringLiteral("NOME"))] = QStringLiteral("Dez letras");
  };
  FDS.Post();
  EXPECT_EQ(Gravados(), QStringList{QStringLiteral("Dez letras")});
}

KIV_TESTE_BANCOS(TextoLongo);

} // namespace

} // namespace test_textolongo
