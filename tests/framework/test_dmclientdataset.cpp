// Register and consultation data modules over a small table, on SQLite and
// PostgreSQL: writing through the provider, refusals, configuration calls,
// consultations that follow their register, selection period, details.
#include "nConexaoBD_U.h"
#include "nDMClientDataSet_U.h"
#include "nDMConexao_U.h"
#include "nDMSQLDataSet_U.h"
#include "nExcecoes_U.h"
#include "nFieldDefinicao_U.h"
#include "nQuery_U.h"
#include "nRegistro_U.h"
#include "nTesteBanco.h"
#include "nTesteDM.h"
#include "nTesteImpressao.h"
#include <QPointer>
#include <functional>

// This file's names, apart from those of the other test files built with it.
namespace test_dmclientdataset {

namespace {
// The register: TESTECAD, key CODIGO; its consultation names it back.
class TnTstDMCad : public TnDMClientDataSet {
  Q_OBJECT
public:
  explicit TnTstDMCad(QObject *owner = nullptr) : TnDMClientDataSet(owner) {
    auto *ds = nClientDataSet();
    ds->SetCommandText(QStringLiteral(
        "Select t_t.CODIGO,t_t.NOME,t_t.VALOR,t_t.DATA,t_t.TIPO from TESTECAD t_t ORDER BY t_t.CODIGO"));
    ds->SetCadCons(QStringLiteral("nTstDCCad"));
    ds->SetCaption(QStringLiteral("Teste"));
    Codigo = Campo<TnIntegerField>(QStringLiteral("CODIGO"));
    Codigo->Definicao().AutoIncrementar = true;
    Codigo->Definicao().Requerido = true;
    Nome = Campo<TnStringField>(QStringLiteral("NOME"), 40);
    Nome->Definicao().Label = QStringLiteral("Nome");
    Nome->Definicao().Requerido = true;
    Valor = Campo<TnFMTBCDField>(QStringLiteral("VALOR"), 15, 2);
    Valor->Definicao().Maximo = 1000;
    Valor->Definicao().Minimo = 0;
    Valor->Definicao().MsgLimite = QStringLiteral("Valor fora da faixa");
    Data = Campo<TnDateField>(QStringLiteral("DATA"));
    Tipo = Campo<TnSmallIntField>(QStringLiteral("TIPO"));
    Tipo->Definicao().SetListaValores(QStringLiteral("Sintética=1;Analítica=2"));
    Tipo->Definicao().Padrao = 2;
    Tipo->OnChange = [this](TnField *f) {
      Chamadas << QStringLiteral("TIPO mudou");
      ChecarConfigurarCampo(f);
    };
  }
  static TnTipoObjeto PegarTipoObjeto() { return ntoCadastro; }
  QString ChavePrimaria() override { return QStringLiteral("CODIGO"); }

  QString Nome_(const TnRemetente &s) const { return s.Registro() ? QStringLiteral("ds") : s.Campo->FieldName(); }
  void ConfigurarTabela(const TnRemetente &s) override {
    TnDMClientDataSet::ConfigurarTabela(s);
    Chamadas << QStringLiteral("Tabela(%1)").arg(Nome_(s));
  }
  void ConfigurarCampo(const TnRemetente &s) override {
    TnDMClientDataSet::ConfigurarCampo(s);
    Chamadas << QStringLiteral("Campo(%1)").arg(Nome_(s));
    if (s.Cobre(Tipo))
      EdEnabledField(Data, Tipo->AsInteger() != 1);
  }
  void ConfigurarAutoValor(const TnRemetente &s) override {
    TnDMClientDataSet::ConfigurarAutoValor(s);
    Chamadas << QStringLiteral("AutoValor(%1)").arg(Nome_(s));
    // A synthetic row has no date; setting TIPO here runs its change
    // handler, whose configuration call must not run again.
    if (s.Cobre(Tipo) && Tipo->AsInteger() == 1 && !Data->IsNull())
      Data->Clear();
    if (ForcarTipo && Tipo->AsInteger() != 1)
      Tipo->SetValue(1);
    // A rule of the class that moves the key of a row entering edit.
    if (s.Registro() && MoverChave && nClientDataSet()->State() == dsEdit && Codigo->AsInteger() < 100)
      Codigo->SetValue(Codigo->AsInteger() + 100);
  }
  void ConfigurarAutoRequerido(const TnRemetente &s) override {
    TnDMClientDataSet::ConfigurarAutoRequerido(s);
    Chamadas << QStringLiteral("AutoRequerido(%1)").arg(Nome_(s));
    if (s.Cobre(Tipo))
      EdRequiredField(Data, ExigirData && Tipo->AsInteger() == 2);
  }
  void ValidarDado() override {
    TnDMClientDataSet::ValidarDado();
    Chamadas << QStringLiteral("ValidarDado");
    if (Nome->AsString() == QLatin1String("RECUSAR"))
      throw EnField(Nome, QStringLiteral("Nome recusado"));
  }
  void nClientDataSetBeforePost(TnClientDataSet *d) override {
    TnDMClientDataSet::nClientDataSetBeforePost(d);
    Chamadas << QStringLiteral("BeforePost");
  }
  void nDataSetProviderBeforeUpdateRecord(TnDataSetProvider *p, TnDelta &delta, TnUpdateKind tipo,
                                          bool &aplicado) override {
    TnDMClientDataSet::nDataSetProviderBeforeUpdateRecord(p, delta, tipo, aplicado);
    Gravacoes << QStringLiteral("%1:%2").arg(int(tipo)).arg(PegarValorDelta(delta, QStringLiteral("NOME")).toString());
    // Runs on the connection and inside the transaction of the apply.
    EmTransacao = nDMConexao().InTransaction();
    if (RecusarExclusao && tipo == ukDelete)
      throw EnErro(QStringLiteral("Exclusão recusada"));
  }
  void DoReconcileError(TnClientDataSet *d, const EnErro &e, TnUpdateKind t, TnReconcileAction &a) override {
    TnDMClientDataSet::DoReconcileError(d, e, t, a);
    Recusas << e.Mensagem();
  }

  TnField *Codigo, *Nome, *Valor, *Data, *Tipo;
  QStringList Chamadas, Gravacoes, Recusas;
  bool ForcarTipo = false;
  bool MoverChave = false;
  bool ExigirData = false;
  bool RecusarExclusao = false;
  bool EmTransacao = false;
};

// The consultation: its own display column, built like its SELECT's.
class TnTstDCCad : public TnDMClientDataSet {
  Q_OBJECT
public:
  explicit TnTstDCCad(QObject *owner = nullptr) : TnDMClientDataSet(owner) {
    auto *ds = nClientDataSet();
    ds->SetCommandText(QStringLiteral("select CODIGO, NOME, CAST(NOME || ' / ' || CODIGO AS VARCHAR(60)) DESCR "
                                      "from TESTECAD ORDER BY CODIGO"));
    ds->SetCadCons(QStringLiteral("nTstDMCad"));
    ds->SetLogChanges(false);
    Campo<TnIntegerField>(QStringLiteral("CODIGO"));
    Campo<TnStringField>(QStringLiteral("NOME"), 40);
    Campo<TnStringField>(QStringLiteral("DESCR"), 60)->SetAtualizar(false);
  }
  QString ChavePrimaria() override { return QStringLiteral("CODIGO"); }
  void SincroCopiarDados(TnClientDataSet *origem) override {
    TnDMClientDataSet::SincroCopiarDados(origem);
    auto *ds = nClientDataSet();
    ds->FieldByName(QStringLiteral("DESCR"))
        ->SetValue(ds->FieldByName(QStringLiteral("NOME"))->AsString() + QStringLiteral(" / ") +
                   ds->FieldByName(QStringLiteral("CODIGO"))->AsString());
  }
};

// A register that names a selection period.
class TnTstDMCadPeriodo : public TnTstDMCad {
  Q_OBJECT
public:
  using TnTstDMCad::TnTstDMCad;
  static QString PegarVerificaSelecao() { return QStringLiteral("Data_MAIORIGUAL;Data_MENORIGUAL"); }
};

// Detail of TESTECAD rows: TESTEDET (CODIGO, ITEM).
class TnTstDMDet : public TnDMClientDataSet {
  Q_OBJECT
public:
  explicit TnTstDMDet(QObject *owner = nullptr) : TnDMClientDataSet(owner) {
    nClientDataSet()->SetCommandText(
        QStringLiteral("select t_t.CODIGO, t_t.ITEM, t_t.DESCR from TESTEDET t_t order by t_t.CODIGO, t_t.ITEM"));
    Campo<TnIntegerField>(QStringLiteral("CODIGO"));
    Campo<TnIntegerField>(QStringLiteral("ITEM"))->Definicao().AutoIncrementar = true;
    Campo<TnStringField>(QStringLiteral("DESCR"), 20);
  }
  QString ChavePrimaria() override { return QStringLiteral("CODIGO;ITEM"); }
};

TnRegistroUnidade GRegistroTesteDmclientdataset{nClasse<TnTstDMCad>(QStringLiteral("TnTstDMCad")),
                            nClasse<TnTstDCCad>(QStringLiteral("TnTstDCCad")),
                            nClasse<TnTstDMCadPeriodo>(QStringLiteral("TnTstDMCadPeriodo")),
                            nClasse<TnTstDMDet>(QStringLiteral("TnTstDMDet"))};

class DMClientDataSet : public TnTesteBanco {
protected:
  void SetUp() override {
    TnTesteBanco::SetUp();
    if (IsSkipped() || HasFailure())
      return;
    Con().Executar(QStringLiteral(
        "create table TESTECAD (CODIGO INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(40) NOT NULL, "
        "VALOR NUMERIC(15,2), DATA DATE, TIPO SMALLINT)"));
    Con().Executar(QStringLiteral("create unique index TESTECAD_NOME on TESTECAD (NOME)"));
    Con().Executar(QStringLiteral(
        "create table TESTEDET (CODIGO INTEGER NOT NULL, ITEM INTEGER NOT NULL, DESCR VARCHAR(20), "
        "PRIMARY KEY (CODIGO, ITEM))"));
    Inserir(1, "Alfa", "10.00", QDate(2024, 1, 10));
    Inserir(2, "Beta", "20.00", QDate(2024, 2, 10));
    Inserir(3, "Gama", "30.00", QDate(2024, 3, 10));
  }
  static TnConexaoBD &Con() { return nDMConexao().nSQLConnection(); }
  void TearDown() override {
    nDMConexao().LimparSelecao();
    TnTesteBanco::TearDown();
  }
  static void Inserir(int codigo, const char *nome, const char *valor, const QDate &data) {
    TnQuery q;
    q.SetSQL(QStringLiteral("insert into TESTECAD (CODIGO, NOME, VALOR, DATA, TIPO) values (:c, :n, :v, :d, 2)"));
    q.ParamByName(QStringLiteral("c")).SetAsInteger(codigo);
    q.ParamByName(QStringLiteral("n")).SetAsString(QString::fromUtf8(nome));
    q.ParamByName(QStringLiteral("v")).SetAsBCD(TnBCD::DeTexto(QString::fromLatin1(valor)));
    q.ParamByName(QStringLiteral("d")).SetAsDate(data);
    q.ExecSQL();
  }
  // "codigo:nome" of every stored row, by code.
  static QStringList Banco() {
    QStringList s;
    auto r = AbrirSQL(QStringLiteral("select CODIGO, NOME from TESTECAD order by CODIGO"));
    for (r->First(); !r->Eof(); r->Next())
      s << r->Fields(0)->AsString() + QLatin1Char(':') + r->Fields(1)->AsString();
    return s;
  }
  static QStringList Linhas(TnClientDataSet *ds, const QString &campo = QStringLiteral("NOME")) {
    QStringList s;
    TnBookmark b = ds->GetBookmark();
    for (ds->First(); !ds->Eof(); ds->Next())
      s << ds->FieldByName(campo)->AsString();
    ds->GotoBookmark(b);
    return s;
  }
};
} // namespace

TEST_P(DMClientDataSet, IncluiAlteraExcluiPeloProvedor) {
  TnDMTeste<TnTstDMCad> dm(QStringLiteral("TnTstDMCad"));
  ASSERT_TRUE(dm.DM);
  auto *ds = dm->nClientDataSet();
  ds->Open();
  ASSERT_EQ(ds->RecordCount(), 3);
  EXPECT_EQ(dm->Valor->AsBCD(), TnBCD(1000, 2));

  ds->Append();
  EXPECT_EQ(dm->Codigo->AsInteger(), 4); // numbered past the stored codes
  EXPECT_EQ(dm->Tipo->AsInteger(), 2);   // default of the definition
  dm->Nome->SetAsString(QStringLiteral("Delta"));
  dm->Valor->SetText(QStringLiteral("1.000,00"));
  dm->Data->SetAsDate(QDate(2024, 4, 1));
  ds->Post();
  EXPECT_EQ(ds->ChangeCount(), 0);
  EXPECT_EQ(Banco(), (QStringList{"1:Alfa", "2:Beta", "3:Gama", "4:Delta"}));
  auto v = AbrirSQL(QStringLiteral("select VALOR, DATA from TESTECAD where CODIGO = 4"));
  EXPECT_EQ(v->Fields(0)->AsBCD(), TnBCD(100000, 2));
  EXPECT_EQ(v->Fields(1)->AsDate(), QDate(2024, 4, 1));

  ASSERT_TRUE(ds->Locate(QStringLiteral("CODIGO"), 2));
  ds->Edit();
  dm->Nome->SetAsString(QStringLiteral("Beta 2"));
  ds->Post();
  ASSERT_TRUE(ds->Locate(QStringLiteral("CODIGO"), 1));
  ds->Delete();
  EXPECT_EQ(Banco(), (QStringList{"2:Beta 2", "3:Gama", "4:Delta"}));
  EXPECT_EQ(dm->Gravacoes, (QStringList{"1:Delta", "0:Beta 2", "2:Alfa"}));
  EXPECT_TRUE(dm->EmTransacao);
  EXPECT_FALSE(nDMConexao().InTransaction());
}

TEST_P(DMClientDataSet, GravacaoRecusadaFicaEmEdicaoEBancoIntacto) {
  TnDMTeste<TnTstDMCad> dm(QStringLiteral("TnTstDMCad"));
  auto *ds = dm->nClientDataSet();
  ds->Open();
  const QStringList antes = Banco();

  // Refused by the database (NOME is unique): the message comes back, the
  // record is still being inserted with what the user typed.
  ds->Append();
  dm->Nome->SetAsString(QStringLiteral("Beta"));
  EXPECT_THROW(ds->Post(), EnErro);
  EXPECT_EQ(ds->State(), dsInsert);
  EXPECT_EQ(dm->Nome->AsString(), QStringLiteral("Beta"));
  EXPECT_EQ(ds->RecordCount(), 3);
  EXPECT_EQ(ds->ChangeCount(), 0);
  ASSERT_EQ(dm->Recusas.size(), 1);
  EXPECT_FALSE(dm->Recusas[0].isEmpty());
  // Corrected, the same record goes in.
  dm->Nome->SetAsString(QStringLiteral("Beta B"));
  ds->Post();
  EXPECT_EQ(Banco().size(), 4);

  // Refused by the register's own checks, in edit.
  struct Caso {
    QString Campo;
    QVariant Valor;
  };
  const Caso casos[] = {
      {"NOME", QString()},                 // required
      {"NOME", QStringLiteral("RECUSAR")}, // ValidarDado
      {"VALOR", QStringLiteral("1000.01")}, // above the maximum
      {"VALOR", QStringLiteral("-1")},      // below the minimum
      {"NOME", QStringLiteral("Alfa")},     // unique key in the database
  };
  ASSERT_TRUE(ds->Locate(QStringLiteral("CODIGO"), 3));
  for (const Caso &c : casos) {
    ds->Edit();
    ds->FieldByName(c.Campo)->SetValue(c.Valor);
    try {
      ds->Post();
      ADD_FAILURE() << "gravou " << c.Valor.toString().toStdString();
    } catch (const EnField &e) {
      EXPECT_EQ(e.Campo(), ds->FieldByName(c.Campo)) << c.Valor.toString().toStdString();
    } catch (const EnErro &) {
      EXPECT_EQ(c.Valor.toString(), QStringLiteral("Alfa"));
    }
    EXPECT_EQ(ds->State(), dsEdit);
    EXPECT_TRUE(TnField::MesmoValor(ds->FieldByName(c.Campo)->Value(), ds->FieldByName(c.Campo)->Converter(c.Valor)));
    ds->Cancel();
    EXPECT_EQ(dm->Nome->AsString(), QStringLiteral("Gama"));
  }
  QStringList depois = antes;
  depois.insert(3, QStringLiteral("4:Beta B"));
  EXPECT_EQ(Banco(), depois);

  // A refused delete puts the row back where it was.
  dm->RecusarExclusao = true;
  ASSERT_TRUE(ds->Locate(QStringLiteral("CODIGO"), 2));
  try {
    ds->Delete();
    ADD_FAILURE() << "excluiu";
  } catch (const EnErro &e) {
    EXPECT_EQ(e.Mensagem(), QStringLiteral("Exclusão recusada"));
  }
  EXPECT_EQ(ds->RecordCount(), 4);
  EXPECT_EQ(dm->Codigo->AsInteger(), 2);
  EXPECT_EQ(ds->ChangeCount(), 0);
  EXPECT_EQ(Banco(), depois);
}

TEST_P(DMClientDataSet, ChaveRepetidaDitaNoCampoDaChave) {
  // The database refuses (primary key, unique index); the user reads which
  // key, with its label and value, on that field, and keeps the record.
  TnDMTeste<TnTstDMCad> dm(QStringLiteral("TnTstDMCad"));
  auto *ds = dm->nClientDataSet();
  ds->Open();
  const QStringList antes = Banco();
  const struct {
    const char *Caso;
    int Editar; // 0: a new record
    int Codigo;
    const char *Nome;
    const char *Campo;
    const char *Mensagem;
  } casos[] = {
      {"código de outro", 0, 2, "Novo", "CODIGO", "Já existe um registro com esta chave: CODIGO 2."},
      {"nome de outro", 0, 0, "Beta", "NOME", "Já existe um registro com esta chave: Nome Beta."},
      {"nome de outro ao alterar", 3, 0, "Alfa", "NOME", "Já existe um registro com esta chave: Nome Alfa."},
  };
  for (const auto &c : casos) {
    SCOPED_TRACE(c.Caso);
    if (c.Editar) {
      ASSERT_TRUE(ds->Locate(QStringLiteral("CODIGO"), c.Editar));
      ds->Edit();
    } else {
      ds->Append();
    }
    if (c.Codigo)
      dm->Codigo->SetValue(c.Codigo);
    dm->Nome->SetAsString(QString::fromUtf8(c.Nome));
    try {
      ds->Post();
      ADD_FAILURE() << "gravou";
    } catch (const EnField &e) {
      EXPECT_EQ(e.NomeCampo(), QString::fromLatin1(c.Campo));
      EXPECT_EQ(e.Mensagem(), QString::fromUtf8(c.Mensagem));
    }
    EXPECT_EQ(ds->State(), c.Editar ? dsEdit : dsInsert);
    EXPECT_EQ(dm->Nome->AsString(), QString::fromUtf8(c.Nome));
    EXPECT_EQ(ds->ChangeCount(), 0);
    ds->Cancel();
  }
  EXPECT_EQ(Banco(), antes);
}

TEST_P(DMClientDataSet, AplicacaoComFalhaDesfazTodasAsLinhas) {
  TnDMTeste<TnTstDMCad> dm(QStringLiteral("TnTstDMCad"));
  auto *ds = dm->nClientDataSet();
  ds->Open();
  ds->SetAplicarAoGravar(false); // keep the changes in the log
  const QStringList antes = Banco();

  ASSERT_TRUE(ds->Locate(QStringLiteral("CODIGO"), 1));
  ds->Edit();
  dm->Nome->SetAsString(QStringLiteral("Alfa 2"));
  ds->Post();
  ASSERT_TRUE(ds->Locate(QStringLiteral("CODIGO"), 2));
  ds->Delete();
  ds->Append();
  dm->Nome->SetAsString(QStringLiteral("Novo"));
  ds->Post();
  ds->Append();
  dm->Codigo->SetValue(10);
  dm->Nome->SetAsString(QStringLiteral("Gama")); // refused: duplicate name
  ds->Post();
  ASSERT_EQ(ds->ChangeCount(), 4);

  EXPECT_EQ(ds->ApplyUpdates(0), 1);
  EXPECT_EQ(Banco(), antes);
  EXPECT_EQ(ds->ChangeCount(), 4); // the user's changes are kept
  EXPECT_EQ(dm->Recusas.size(), 1);

  // Inside a process's transaction the apply is a savepoint: the process decides.
  ds->Edit();
  dm->Nome->SetAsString(QStringLiteral("Gama 2"));
  ds->Post();
  nDMConexao().StartTransaction(1);
  EXPECT_EQ(ds->ApplyUpdates(0), 0);
  EXPECT_EQ(ds->ChangeCount(), 0);
  EXPECT_TRUE(nDMConexao().InTransaction());
  EXPECT_EQ(Banco(), (QStringList{"1:Alfa 2", "3:Gama", "4:Novo", "10:Gama 2"}));
  nDMConexao().RollBack(1);
  EXPECT_EQ(Banco(), antes);
}

TEST_P(DMClientDataSet, OldValueEhOValorGravadoERegistroSemMudancaNaoEhGravado) {
  TnDMTeste<TnTstDMCad> dm(QStringLiteral("TnTstDMCad"));
  auto *ds = dm->nClientDataSet();
  ds->Open();
  ASSERT_TRUE(ds->Locate(QStringLiteral("CODIGO"), 2));
  ds->Edit();
  dm->Nome->SetAsString(QStringLiteral("Outro"));
  dm->Valor->SetText(QStringLiteral("25,5"));
  EXPECT_EQ(dm->Nome->OldValue().toString(), QStringLiteral("Beta"));
  EXPECT_EQ(dm->Valor->OldValue().value<TnBCD>(), TnBCD(2000, 2));
  EXPECT_EQ(dm->Nome->AsString(), QStringLiteral("Outro"));
  ds->Cancel();

  // Opened and left alone, or changed and changed back: nothing is written,
  // not even the values the configuration set when the record entered edit.
  dm->ForcarTipo = true;
  ds->Edit();
  EXPECT_EQ(dm->Tipo->AsInteger(), 1);
  EXPECT_FALSE(dm->HouveAlteracoes());
  ds->Post();
  ds->Edit();
  dm->Nome->SetAsString(QStringLiteral("X"));
  dm->Nome->SetAsString(QStringLiteral("Beta"));
  ds->Post();
  EXPECT_EQ(ds->State(), dsBrowse);
  EXPECT_TRUE(dm->Gravacoes.isEmpty());
  auto r = AbrirSQL(QStringLiteral("select TIPO from TESTECAD where CODIGO = 2"));
  EXPECT_EQ(r->Fields(0)->AsInteger(), 2);

  // A real change writes only what changed, located by the old key.
  ds->Edit();
  dm->Codigo->SetValue(20);
  ds->Post();
  EXPECT_EQ(Banco(), (QStringList{"1:Alfa", "3:Gama", "20:Beta"}));
  ds->PodeAlterarChave = false;
  ds->Edit();
  dm->Codigo->SetValue(21);
  EXPECT_THROW(ds->Post(), EnField);
  ds->Cancel();
}

// Without PodeAlterarChave the key is compared with what the record held
// once it entered edit: the class's own rule may move it then (the row is
// found by its stored key), a key typed afterwards is refused.
TEST_P(DMClientDataSet, ChaveMovidaAoEntrarEmEdicaoEhDaClasse) {
  TnDMTeste<TnTstDMCad> dm(QStringLiteral("TnTstDMCad"));
  auto *ds = dm->nClientDataSet();
  ds->PodeAlterarChave = false;
  ds->Open();
  ASSERT_TRUE(ds->Locate(QStringLiteral("CODIGO"), 2));
  dm->MoverChave = true;
  ds->Edit();
  EXPECT_EQ(dm->Codigo->AsInteger(), 102);
  EXPECT_EQ(ds->ValorAoEditar(dm->Codigo->Index()).toInt(), 102);
  dm->Nome->SetAsString(QStringLiteral("Beta movida"));
  ds->Post();
  EXPECT_EQ(Banco(), (QStringList{"1:Alfa", "3:Gama", "102:Beta movida"}));

  // A key typed after entering edit, also over a key the rule moved.
  for (int codigo : {3, 1}) {
    SCOPED_TRACE(codigo);
    ASSERT_TRUE(ds->Locate(QStringLiteral("CODIGO"), codigo));
    dm->MoverChave = codigo == 3;
    ds->Edit();
    dm->Codigo->SetValue(50);
    try {
      ds->Post();
      ADD_FAILURE() << "chave digitada gravada";
    } catch (const EnField &e) {
      EXPECT_EQ(e.Campo(), dm->Codigo);
    }
    ds->Cancel();
  }
  EXPECT_EQ(Banco(), (QStringList{"1:Alfa", "3:Gama", "102:Beta movida"}));
  // Outside edit the value is the row's own.
  EXPECT_EQ(ds->ValorAoEditar(dm->Codigo->Index()), dm->Codigo->Value());
}

TEST_P(DMClientDataSet, ChamadasDeConfiguracao) {
  TnDMTeste<TnTstDMCad> dm(QStringLiteral("TnTstDMCad"));
  auto *ds = dm->nClientDataSet();
  dm->ExigirData = true;
  ds->Open();
  // Open: the table, then the whole record (no automatic values in browse).
  EXPECT_EQ(dm->Chamadas, (QStringList{"Tabela(ds)", "Campo(ds)", "AutoRequerido(ds)"}));
  dm->Chamadas.clear();
  ds->Next();
  EXPECT_EQ(dm->Chamadas, (QStringList{"Campo(ds)", "AutoRequerido(ds)"}));
  dm->Chamadas.clear();
  ds->Edit();
  EXPECT_EQ(dm->Chamadas, (QStringList{"Campo(ds)", "AutoValor(ds)", "AutoRequerido(ds)"}));

  // One field: its change handler asks for it. The automatic value that sets
  // DATA does not start another round.
  dm->Chamadas.clear();
  EXPECT_TRUE(dm->EstadoCampo(QStringLiteral("DATA")).Enabled);
  EXPECT_TRUE(dm->EstadoCampo(QStringLiteral("DATA")).Required);
  QStringList sinais;
  QObject::connect(dm.DM, &TnDMClientDataSet::EstadoCampoAlterado, [&](const QString &c) { sinais << c; });
  dm->Tipo->SetText(QStringLiteral("Sintética"));
  EXPECT_EQ(dm->Chamadas,
            (QStringList{"TIPO mudou", "Campo(TIPO)", "AutoValor(TIPO)", "AutoRequerido(TIPO)"}));
  EXPECT_TRUE(dm->Data->IsNull());
  EXPECT_FALSE(dm->EstadoCampo(QStringLiteral("DATA")).Enabled);
  EXPECT_FALSE(dm->EstadoCampo(QStringLiteral("DATA")).Required);
  EXPECT_FALSE(dm->Data->Required());
  EXPECT_EQ(sinais, (QStringList{"DATA", "DATA"}));

  // Post: automatic values, checks and ValidarDado, then the handler.
  dm->Chamadas.clear();
  ds->Post();
  EXPECT_EQ(dm->Chamadas, (QStringList{"AutoValor(ds)", "ValidarDado", "BeforePost"}));

  // An automatic value that changes a field whose handler configures again
  // does not loop.
  dm->Chamadas.clear();
  dm->ForcarTipo = true;
  ds->Next();
  ds->Edit();
  EXPECT_EQ(dm->Tipo->AsInteger(), 1);
  EXPECT_EQ(dm->Chamadas, (QStringList{"Campo(ds)", "AutoRequerido(ds)", "Campo(ds)", "AutoValor(ds)", "TIPO mudou",
                                       "AutoRequerido(ds)"}));
  ds->Cancel();
}

TEST_P(DMClientDataSet, ConsultaDoCadConsRecebeOQueORegistroGrava) {
  TnDMTeste<TnTstDCCad> con(QStringLiteral("TnTstDCCad"));
  TnDMTeste<TnTstDMCad> cad(QStringLiteral("TnTstDMCad"));
  auto *dc = con->nClientDataSet();
  auto *dm = cad->nClientDataSet();
  dc->Open();
  dm->Open();
  ASSERT_EQ(dc->RecordCount(), 3);

  dm->Append();
  cad->Nome->SetAsString(QStringLiteral("Delta"));
  dm->Post();
  ASSERT_EQ(dc->RecordCount(), 4);
  ASSERT_TRUE(dc->Locate(QStringLiteral("CODIGO"), 4));
  EXPECT_EQ(dc->FieldByName(QStringLiteral("DESCR"))->AsString(), QStringLiteral("Delta / 4"));

  ASSERT_TRUE(dm->Locate(QStringLiteral("CODIGO"), 1));
  dm->Edit();
  cad->Nome->SetAsString(QStringLiteral("Alfa 2"));
  dm->Post();
  EXPECT_EQ(Linhas(dc, QStringLiteral("DESCR")), (QStringList{"Alfa 2 / 1", "Beta / 2", "Gama / 3", "Delta / 4"}));

  ASSERT_TRUE(dm->Locate(QStringLiteral("CODIGO"), 2));
  dm->Delete();
  EXPECT_EQ(Linhas(dc), (QStringList{"Alfa 2", "Gama", "Delta"}));
  EXPECT_EQ(dc->ChangeCount(), 0);
  // The consultation shows what the database now holds.
  dc->Refresh();
  EXPECT_EQ(Linhas(dc, QStringLiteral("DESCR")), (QStringList{"Alfa 2 / 1", "Gama / 3", "Delta / 4"}));
}

TEST_P(DMClientDataSet, PeriodoDeSelecaoLimitaAsLinhas) {
  nDMConexao().DefinirSelecao(QStringLiteral("Data_MAIORIGUAL"), QDate(2024, 2, 1));
  nDMConexao().DefinirSelecao(QStringLiteral("Data_MENORIGUAL"), QDate(2024, 3, 10));
  TnDMTeste<TnTstDMCadPeriodo> dm(QStringLiteral("TnTstDMCadPeriodo"));
  TnDMTeste<TnTstDMCad> semPeriodo(QStringLiteral("TnTstDMCad"));
  auto *ds = dm->nClientDataSet();
  ds->Open();
  semPeriodo->nClientDataSet()->Open();
  EXPECT_EQ(Linhas(ds), (QStringList{"Beta", "Gama"}));
  EXPECT_EQ(semPeriodo->nClientDataSet()->RecordCount(), 3);
  // The SELECT starts from the original text each time: a new period on
  // refresh replaces the old one, it is not added to it.
  nDMConexao().DefinirSelecao(QStringLiteral("Data_MENORIGUAL"), QDate(2024, 2, 28));
  AtualizarDM(QStringLiteral("TnTstDMCadPeriodo"));
  EXPECT_EQ(Linhas(ds), (QStringList{"Beta"}));
  EXPECT_TRUE(dm->SQL().contains(QStringLiteral("ORDER BY")));
  EXPECT_EQ(dm->SQL().count(QStringLiteral("WHERE")), 1);
  // A text value cannot change the statement: it is bound as a date.
  nDMConexao().DefinirSelecao(QStringLiteral("Data_MAIORIGUAL"), QStringLiteral("2024-01-15' or '1'='1"));
  ds->Refresh();
  EXPECT_EQ(Linhas(ds), (QStringList{"Beta"}));
  nDMConexao().DefinirSelecao(QStringLiteral("Data_MAIORIGUAL"), QStringLiteral("' or '1'='1"));
  EXPECT_THROW(ds->Refresh(), EnErro);
}

TEST_P(DMClientDataSet, DetalheMostraAsLinhasDoMestreENovasLinhasLevamAChave) {
  TnDMTeste<TnTstDMCad> mestre(QStringLiteral("TnTstDMCad"));
  auto *dm = mestre->nClientDataSet();
  dm->Open();
  TnDMClientDataSet *det = mestre->CriarDetalheDM(QStringLiteral("TnTstDMDet"), QStringLiteral("CODIGO"));
  auto *dd = det->nClientDataSet();
  EXPECT_TRUE(dd->IsEmpty());
  for (const char *item : {"a", "b"}) {
    dd->Append();
    dd->FieldByName(QStringLiteral("DESCR"))->SetAsString(QString::fromLatin1(item));
    dd->Post();
  }
  dm->Next();
  EXPECT_TRUE(dd->IsEmpty());
  dd->Append();
  dd->FieldByName(QStringLiteral("DESCR"))->SetAsString(QStringLiteral("c"));
  dd->Post();
  dm->First();
  EXPECT_EQ(Linhas(dd, QStringLiteral("DESCR")), (QStringList{"a", "b"}));
  auto r = AbrirSQL(QStringLiteral("select CODIGO, ITEM, DESCR from TESTEDET order by DESCR"));
  QStringList gravados;
  for (r->First(); !r->Eof(); r->Next())
    gravados << r->Fields(0)->AsString() + QLatin1Char('/') + r->Fields(1)->AsString() + QLatin1Char('/') +
                    r->Fields(2)->AsString();
  EXPECT_EQ(gravados, (QStringList{"1/1/a", "1/2/b", "2/3/c"}));
}

// Two users on two connections read row 2, the first saves, then the second:
// the second is refused when the row no longer holds what it read of the
// columns its change rests on, and the first user's change stays.
TEST_P(DMClientDataSet, SegundaGravacaoDeUmaLinhaAlteradaEhRecusada) {
  const QString alterado =
      QStringLiteral("O registro foi alterado por outro usuário desde que foi lido; atualize e tente de novo.");
  const QString excluido =
      QStringLiteral("O registro foi excluído por outro usuário desde que foi lido; atualize e tente de novo.");
  using TnAcao = std::function<void(TnTstDMCad &)>;
  auto mudar = [](const char *campo, QVariant valor) -> TnAcao {
    return [campo, valor](TnTstDMCad &dm) {
      auto *ds = dm.nClientDataSet();
      ASSERT_TRUE(ds->Locate(QStringLiteral("CODIGO"), 2));
      ds->Edit();
      ds->FieldByName(QString::fromLatin1(campo))->SetValue(valor);
      ds->Post();
    };
  };
  const TnAcao excluir = [](TnTstDMCad &dm) {
    ASSERT_TRUE(dm.nClientDataSet()->Locate(QStringLiteral("CODIGO"), 2));
    dm.nClientDataSet()->Delete();
  };
  const QVariant nulo;
  const struct {
    const char *Caso;
    const char *Antes; // run before both read the row
    TnAcao Primeiro, Segundo;
    QString Recusa;   // empty: the second is written
    QString Linha2;   // row 2 afterwards, "" when gone
  } casos[] = {
      {"mesmo campo", nullptr, mudar("NOME", "Beta A"), mudar("NOME", "Beta B"), alterado, "Beta A|20.00|2024-02-10"},
      {"outro campo", nullptr, mudar("NOME", "Beta A"), mudar("VALOR", "25"), QString(), "Beta A|25.00|2024-02-10"},
      {"data", nullptr, mudar("DATA", QDate(2024, 5, 1)), mudar("DATA", QDate(2024, 6, 1)), alterado,
       "Beta|20.00|2024-05-01"},
      {"nulo gravado depois da leitura", nullptr, mudar("VALOR", nulo), mudar("VALOR", "30"), alterado,
       "Beta||2024-02-10"},
      {"valor gravado onde se leu nulo", "update TESTECAD set VALOR = NULL where CODIGO = 2", mudar("VALOR", "5"),
       mudar("VALOR", "7"), alterado, "Beta|5.00|2024-02-10"},
      {"mesmo valor gravado pelos dois", nullptr, mudar("VALOR", "21"), mudar("VALOR", "21"), alterado,
       "Beta|21.00|2024-02-10"},
      {"exclusão de linha alterada", nullptr, mudar("DATA", nulo), excluir, alterado, "Beta|20.00|"},
      {"alteração de linha excluída", nullptr, excluir, mudar("NOME", "Beta B"), excluido, ""},
      {"exclusão de linha excluída", nullptr, excluir, excluir, excluido, ""},
  };
  auto linha2 = [] {
    auto r = AbrirSQL(QStringLiteral("select NOME, VALOR, DATA from TESTECAD where CODIGO = 2"));
    if (r->Eof())
      return QString();
    return r->Fields(0)->AsString() + QLatin1Char('|') + (r->Fields(1)->IsNull() ? QString() : r->Fields(1)->AsBCD().ToString()) +
           QLatin1Char('|') + (r->Fields(2)->IsNull() ? QString() : r->Fields(2)->AsDate().toString(Qt::ISODate));
  };
  auto outra = nDMConexao().NewnSQLConnection();
  for (const auto &c : casos) {
    SCOPED_TRACE(c.Caso);
    Con().Executar(QStringLiteral("delete from TESTECAD where CODIGO = 2"));
    Inserir(2, "Beta", "20.00", QDate(2024, 2, 10));
    if (c.Antes)
      Con().Executar(QString::fromLatin1(c.Antes));
    TnDMTeste<TnTstDMCad> primeiro(QStringLiteral("TnTstDMCad"));
    TnDMTeste<TnTstDMCad> segundo(QStringLiteral("TnTstDMCad"));
    segundo->nDataSetProvider()->SetConexao(outra.get());
    primeiro.DS()->Open();
    segundo.DS()->Open();

    c.Primeiro(*primeiro.DM);
    if (c.Recusa.isEmpty()) {
      c.Segundo(*segundo.DM);
    } else {
      try {
        c.Segundo(*segundo.DM);
        ADD_FAILURE() << "a segunda gravação passou";
      } catch (const EnErro &e) {
        EXPECT_EQ(e.Mensagem(), c.Recusa);
      }
      // The refused change is still the second user's to correct: the
      // record in edit, or the deleted row back in place.
      EXPECT_EQ(segundo.DS()->ChangeCount(), 0);
      EXPECT_EQ(segundo.DS()->RecordCount(), 3);
    }
    EXPECT_EQ(linha2(), c.Linha2);
    EXPECT_FALSE(outra->InTransaction());

    // Read again, the second user's change goes in.
    segundo.DS()->Cancel();
    segundo.DS()->Refresh();
    if (segundo.DS()->Locate(QStringLiteral("CODIGO"), 2)) {
      segundo.DS()->Edit();
      segundo->Nome->SetAsString(QStringLiteral("Beta lida"));
      segundo.DS()->Post();
      EXPECT_TRUE(linha2().startsWith(QStringLiteral("Beta lida|")));
    } else {
      EXPECT_TRUE(linha2().isEmpty());
    }
    segundo->nDataSetProvider()->SetConexao(nullptr);
  }
}

// One user's successive saves of a row rest on what that user last wrote.
TEST_P(DMClientDataSet, GravacoesSeguidasDoMesmoUsuarioPassam) {
  TnDMTeste<TnTstDMCad> dm(QStringLiteral("TnTstDMCad"));
  auto *ds = dm->nClientDataSet();
  ds->Open();
  ASSERT_TRUE(ds->Locate(QStringLiteral("CODIGO"), 3));
  const QVariantList valores[] = {
      {QStringLiteral("Gama 1"), QStringLiteral("0.01"), QDate(2024, 12, 31), 1},
      {QStringLiteral("Gama 1 "), QVariant(), QVariant(), QVariant()},
      {QStringLiteral("Gama 2"), QStringLiteral("999.99"), QDate(2025, 1, 1), 2},
  };
  for (const QVariantList &v : valores) {
    ds->Edit();
    dm->Nome->SetValue(v[0]);
    dm->Valor->SetValue(v[1]);
    dm->Data->SetValue(v[2]);
    dm->Tipo->SetValue(v[3]);
    ds->Post();
  }
  ds->Delete();
  EXPECT_EQ(Banco(), (QStringList{"1:Alfa", "2:Beta"}));
}

KIV_TESTE_BANCOS(DMClientDataSet);

TEST(DMClientDataSetCriacao, CriadoPeloNomeComTextoDeImportacao) {
  for (const QString &texto : {QStringLiteral("Importacao"), QString()}) {
    auto cad = nCriarTeste<TnTstDMCad>(QStringLiteral("tntstdmcad"), nullptr, texto);
    ASSERT_TRUE(cad);
    EXPECT_EQ(cad->NomeClasse(), QStringLiteral("TnTstDMCad"));
    EXPECT_EQ(cad->Importacao(), !texto.isEmpty());
    // DataModuleCreate ran: the key and the events are in place.
    EXPECT_EQ(cad->nClientDataSet()->CamposChave(), QStringLiteral("CODIGO"));
    EXPECT_TRUE(static_cast<bool>(cad->nClientDataSet()->BeforePost));
    EXPECT_EQ(TnDM::InstanciasDe(QStringLiteral("nTstDMCad")).size(), 1);
  }
  EXPECT_TRUE(TnDM::InstanciasDe(QStringLiteral("nTstDMCad")).isEmpty());
}

} // namespace test_dmclientdataset

#include "test_dmclientdataset.moc"
