// The family's registries of partners, clients, people, financial persons,
// office billing and payables, on SQLite and PostgreSQL: the tables the
// conversion makes or completes, the statements other libraries run on
// them, their consultations opened by name, and the dictionary entries that
// name them (a record's partner, client and person shown by name; the
// partner picked in its consultation fills company and partner).
#include "nConexaoBD_U.h"
#include "nDMClientDataSet_U.h"
#include "nDMConexao_U.h"
#include "nDataSet_U.h"
#include "nDialeto_U.h"
#include "nDicionario_U.h"
#include "nEsquema_U.h"
#include "nFieldDefinicao_U.h"
#include "nFraControle_U.h"
#include "nFrmConsulta_U.h"
#include "nFrmVisDataSet_U.h"
#include "nNomesLookup_U.h"
#include "nParams_U.h"
#include "nTesteBanco.h"
#include "nTesteDM.h"
#include "nTesteFamilia.h"

#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QLabel>
#include <QTimer>

// This file's names, apart from those of the other test files built with it.
namespace test_familia_terceiros {

namespace {

// Shared by both fixtures: each query's rows come back as strings, with a row's fields joined by
// '|' and a null shown as nothing between the bars, as the expectations below show (for example
// "1|Matriz|||||").
TnConexaoBD &Con() { return nConTeste(); }
QStringList Linhas(const QString &sql) { return nLinhasTeste(sql); }

// The table's columns as the database gives them, in order.
QString Colunas(const QString &tabela) {
  // The condition "1 = 0" returns no rows, but the result still describes its columns, so the
  // names are read without fetching any data. Upper-casing lets two databases that fold names
  // differently give the same text, for example "ESTAB:CODIGOEMPRESA,CODIGOESTAB,NOMEESTAB,...".
  auto r = nAbrir(Con(), QStringLiteral("select * from %1 where 1 = 0").arg(tabela));
  QStringList nomes;
  for (int i = 0; i < r->FieldCount(); ++i)
    nomes << r->Fields(i)->FieldName().toUpper();
  // The table's name prefixes its columns, so in the sorted schema snapshot each entry still tells
  // which table it describes.
  return tabela + QLatin1Char(':') + nomes.join(QLatin1Char(','));
}

// These are the tables whose column lists go into the schema snapshot. Their order does not
// matter, because Esquema sorts the result.
const QStringList KTabelas{QStringLiteral("ESTAB"),
                           QStringLiteral("SOCIO"),
                           QStringLiteral("CLIENTE"),
                           QStringLiteral("PESSOA"),
                           QStringLiteral("PESSOAFINANCEIRO"),
                           QStringLiteral("ESCRITORIO"),
                           QStringLiteral("SERVICOESCRIT"),
                           QStringLiteral("CLIENTESERVICOESCRIT"),
                           QStringLiteral("SERVICOVARIAVEL"),
                           QStringLiteral("HIXCAIXA"),
                           QStringLiteral("CONTAPAGAR"),
                           QStringLiteral("HIXCONTAPAGARCAB")};

// This fixture does not override ConverterEsquema, and its tests call nConverterBanco themselves.
// That lets a test first create tables in an older shape and then watch the conversion complete
// them.
class FamiliaTerceiros : public TnTesteBanco {
protected:
  // The snapshot is every listed table's columns plus every index name the dialect's index query
  // returns, upper-cased and sorted. Two snapshots therefore compare equal whatever order the
  // database lists things in. A second conversion must leave the snapshot unchanged.
  static QStringList Esquema() {
    QStringList s;
    for (const QString &t : KTabelas)
      s << Colunas(t);
    for (const QString &i : Linhas(Con().Dialeto().SqlIndices()))
      s << i.toUpper();
    s.sort();
    return s;
  }
};

// This variant overrides ConverterEsquema to return true. Its tests insert straight into EMPRESA,
// SOCIO, CLIENTE and the rest without calling nConverterBanco first.
class FamiliaTerceirosConvertido : public FamiliaTerceiros {
protected:
  bool ConverterEsquema() const override { return true; }
};

} // namespace

TEST_P(FamiliaTerceiros, BancoNovoRecebeAsTabelasEAsConsultasDosModulosRodam) {
  // This runs on a database that holds none of the family's tables, so everything in the snapshot
  // below is made by this one conversion.
  nConverterBanco();
  const QStringList antes = Esquema();
  // The variable services to bill, as the requisitions write and remove them.
  EXPECT_TRUE(antes.contains(QStringLiteral("IX_SERVICOVARIAVEL_1"))) << antes.join(QLatin1Char(' ')).toStdString();
  // The statement names each parameter with a "p" prefix and binds it through TnParams. NUMERONS
  // and SERIENS are bound as null QVariants, and the decimals are passed as strings.
  Con().Executar(
      QStringLiteral("insert into SERVICOVARIAVEL (CODIGOESCRIT, CODIGOCLIENTE, CODIGOSERVICOESCRIT, DATASERVVAR, "
                     "SEQSERVVAR, NUMERONS, SERIENS, QTDADESERVVAR, VALORUNITSERVVAR, VALORTOTALSERVVAR, "
                     "OBSERVSERVVAR, CODIGOUSUARIO, ORIGEMDADO, DATAHORALCTO) values (:pCODIGOESCRIT, :pCODIGOCLIENTE, "
                     ":pCODIGOSERVICOESCRIT, :pDATASERVVAR, :pSEQSERVVAR, :pNUMERONS, :pSERIENS, :pQTDADESERVVAR, "
                     ":pVALORUNITSERVVAR, :pVALORTOTALSERVVAR, :pOBSERVSERVVAR, :pCODIGOUSUARIO, :pORIGEMDADO, "
                     ":pDATAHORALCTO)"),
      TnParams{{QStringLiteral("pCODIGOESCRIT"), 1},
               {QStringLiteral("pCODIGOCLIENTE"), 77},
               {QStringLiteral("pCODIGOSERVICOESCRIT"), 5},
               {QStringLiteral("pDATASERVVAR"), QDate(2026, 12, 14)},
               {QStringLiteral("pSEQSERVVAR"), 1},
               {QStringLiteral("pNUMERONS"), QVariant()},
               {QStringLiteral("pSERIENS"), QVariant()},
               {QStringLiteral("pQTDADESERVVAR"), QStringLiteral("3.000000000")},
               {QStringLiteral("pVALORUNITSERVVAR"), QStringLiteral("12.500000000")},
               {QStringLiteral("pVALORTOTALSERVVAR"), QStringLiteral("37.50")},
               {QStringLiteral("pOBSERVSERVVAR"), QStringLiteral("CR005700030001")},
               {QStringLiteral("pCODIGOUSUARIO"), 1},
               {QStringLiteral("pORIGEMDADO"), 1},
               {QStringLiteral("pDATAHORALCTO"), QDateTime(QDate(2026, 12, 14), QTime(9, 30))}});
  // The total inserted as "37.50" reads back as "37.50", so the column keeps both decimal places.
  EXPECT_EQ(Linhas(QStringLiteral("select VALORTOTALSERVVAR, OBSERVSERVVAR from SERVICOVARIAVEL")),
            QStringList{QStringLiteral("37.50|CR005700030001")});
  // The result of Executar is compared with 1, the one row inserted above. Its null NUMERONS and
  // SERIENS are matched by "is null".
  EXPECT_EQ(Con().Executar(QStringLiteral("delete from SERVICOVARIAVEL where OBSERVSERVVAR = :pOBSERVSERVVAR and "
                                          "SERIENS is null and NUMERONS is null"),
                           TnParams{{QStringLiteral("pOBSERVSERVVAR"), QStringLiteral("CR005700030001")}}),
            1);

  // What the contact generation and the establishment generators read, and
  // the financial persons as the general query names them.
  for (const char *sql : {
           "select S.CODIGOEMPRESA ,S.NOMEEMPRESA ,E.CODIGOESTAB ,E.NOMEESTAB ,E.DDDFONE ,E.NUMEROFONE ,E.DDDFAX "
           ",E.NUMEROFAX ,E.EMAIL from ESTAB E join EMPRESA S on (E.CODIGOEMPRESA = S.CODIGOEMPRESA)  where "
           "S.CODIGOEMPRESA in (1,2)",
           "select S.CODIGOEMPRESA ,S.CODIGOSOCIO ,S.NOMESOCIO ,S.DDDFONE ,S.NUMEROFONE ,S.RAMAL ,S.DDDFAX "
           ",S.NUMEROFAX ,S.EMAIL from SOCIO S  where S.CODIGOSOCIO between 1 and 5 ",
           "select C.CODIGOCLIENTE ,C.RAZAOSOCIALCLIENTE ,C.DDDFONECLIENTE ,C.NUMEROFONECLIENTE ,C.EMAILCLIENTE from "
           "CLIENTE C where C.CODIGOEMPRESA is null and C.CODIGOESTAB is null  and C.CODIGOCLIENTE = 3 ",
           " select P.CODIGOPESSOA ,P.NOMEPESSOA ,P.DDDFONE ,P.NUMEROFONE ,P.EMAIL from PESSOA P left join CLIENTE C "
           "on (P.CODIGOPESSOA = C.CODIGOPESSOA) where C.CODIGOPESSOA is null  ",
           " select E.CODIGOEMPRESA , E.CODIGOESTAB from ESTAB E join EMPRESA M on(M.CODIGOEMPRESA = "
           "E.CODIGOEMPRESA)where E.CODIGOEMPRESA = 1 and CODIGOESTAB in (1,2) order by "
           "E.CODIGOEMPRESA,E.CODIGOESTAB",
           " select E.CODIGOEMPRESA , E.CODIGOESTAB from ESTAB E where E.CODIGOEMPRESA = 1 and CODIGOESTAB = 2 "
           "order by E.CODIGOEMPRESA,E.CODIGOESTAB",
           "select CODIGOPESSOAFIN, NOMEPESSOAFIN, INSCRFEDERAL from PessoaFinanceiro",
           "select count(*) from HIXCAIXA",
           "select count(*) from CONTAPAGAR",
           "select CODIGOCLIENTE from CLIENTESERVICOESCRIT where CODIGOCLIENTE = 77  and CODIGOSERVICOESCRIT = 5",
       }) {
    // If a statement throws, the trace names the one that failed.
    SCOPED_TRACE(sql);
    // Only that each statement runs against the converted schema is checked; the rows it returns
    // are not compared.
    EXPECT_NO_THROW(Linhas(QString::fromLatin1(sql)));
  }
  // The old version's payables are not made here.
  EXPECT_ANY_THROW(Linhas(QStringLiteral("select * from CAIXA")));
  // Neither table exists after the conversion, so selecting from either one must throw.
  EXPECT_ANY_THROW(Linhas(QStringLiteral("select * from CONTAPAGARANTIGO")));

  // Starting again over an already converted database must leave every listed table's columns and
  // every index name exactly as they were.
  nConverterBanco(); // a second start
  EXPECT_EQ(Esquema(), antes);
}

TEST_P(FamiliaTerceiros, EstabelecimentosQueJaExistemGanhamFoneEEmail) {
  // ESTAB is made in its older shape, without phone, fax or e-mail, and holds two rows before the
  // conversion runs.
  Con().Executar(QStringLiteral("create table ESTAB (CODIGOEMPRESA SMALLINT NOT NULL, CODIGOESTAB SMALLINT NOT NULL, "
                                "NOMEESTAB VARCHAR(50), CODIGOTABFERIADO INTEGER, CONSTRAINT PK_ESTAB PRIMARY KEY "
                                "(CODIGOEMPRESA, CODIGOESTAB))"));
  Con().Executar(QStringLiteral("insert into ESTAB (CODIGOEMPRESA, CODIGOESTAB, NOMEESTAB) values (1, 1, 'Matriz')"));
  Con().Executar(QStringLiteral("insert into ESTAB (CODIGOEMPRESA, CODIGOESTAB, NOMEESTAB) values (1, 2, 'Filial')"));

  // The conversion must add the missing columns to the existing ESTAB and keep its rows.
  nConverterBanco();

  const QString ler = QStringLiteral("select CODIGOESTAB, NOMEESTAB, DDDFONE, NUMEROFONE, DDDFAX, NUMEROFAX, EMAIL "
                                     "from ESTAB order by CODIGOESTAB");
  // The five empty fields after each name show that the added columns start out null on the rows
  // that already existed.
  EXPECT_EQ(Linhas(ler), (QStringList{QStringLiteral("1|Matriz|||||"), QStringLiteral("2|Filial|||||")}));
  // The new columns hold what the family writes into them.
  Con().Executar(QStringLiteral("update ESTAB set DDDFONE = :a, NUMEROFONE = :b, DDDFAX = :c, NUMEROFAX = :d, "
                                "EMAIL = :e where CODIGOESTAB = 2"),
                 QVariantList{11, 987654321, 11, 33334444, QStringLiteral("filial@exemplo.com.br")});
  // The values bind to :a through :e by position. The five fields of Filial read back as written,
  // and Matriz, which the update did not touch, stays empty.
  EXPECT_EQ(Linhas(ler), (QStringList{QStringLiteral("1|Matriz|||||"),
                                      QStringLiteral("2|Filial|11|987654321|11|33334444|filial@exemplo.com.br")}));
}

TEST_P(FamiliaTerceirosConvertido, ConsultasAbremPeloNomeDaConsultaEListamAsLinhas) {
  // fromUtf8 is used because several names carry accented letters.
  for (const char *sql : {
           "insert into EMPRESA (CODIGOEMPRESA, NOMEEMPRESA) values (1, 'Padaria Trigo')",
           "insert into EMPRESA (CODIGOEMPRESA, NOMEEMPRESA) values (2, 'Oficina Roda')",
           "insert into SOCIO (CODIGOEMPRESA, CODIGOSOCIO, NOMESOCIO) values (1, 1, 'Ana Trigo')",
           "insert into SOCIO (CODIGOEMPRESA, CODIGOSOCIO, NOMESOCIO) values (1, 2, 'Bruno Trigo')",
           "insert into SOCIO (CODIGOEMPRESA, CODIGOSOCIO, NOMESOCIO) values (2, 1, 'Carla Roda')",
           "insert into PESSOA (CODIGOPESSOA, NOMEPESSOA, INSCRFEDERAL) values (15, 'Papelaria Central', '1')",
           "insert into CLIENTE (CODIGOCLIENTE, RAZAOSOCIALCLIENTE) values (300, 'Condomínio Sol')",
           "insert into CLIENTE (CODIGOCLIENTE, RAZAOSOCIALCLIENTE) values (301, 'Clínica Lua')",
           "insert into ESCRITORIO (CODIGOESCRIT, NOMEESCRIT) values (1, 'Matriz')",
           "insert into SERVICOESCRIT (CODIGOSERVICOESCRIT, DESCRSERVICOESCRIT, VALORSERVICOESCRIT) "
           "values (5, 'Cópias', 12.5)",
       })
    Con().Executar(QString::fromUtf8(sql));
  // Each case holds a consultation's name, the class it must create, its fields separated by ';',
  // and the expected rows. Each expected row is those fields' display texts joined by spaces.
  struct TnCaso {
    const char *Consulta;
    const char *Classe;
    const char *Campos;
    QStringList Linhas;
  };
  // Service 5 is inserted with the value 12.5, yet its expected display text is "12,50": the
  // field's display text shows a comma and two decimals.
  const QList<TnCaso> casos{
      {"nQevDCSocio",
       "TnQevDCSocio",
       "CODIGOEMPRESA;CODIGOSOCIO;NOMESOCIO",
       {"1 1 Ana Trigo", "1 2 Bruno Trigo", "2 1 Carla Roda"}},
      {"nQevDCPessoa", "TnQevDCPessoa", "CODIGOPESSOA;NOMEPESSOA", {"15 Papelaria Central"}},
      {"nWixDCCliente",
       "TnWixDCCliente",
       "CODIGOCLIENTE;RAZAOSOCIALCLIENTE",
       {QStringLiteral("300 Condomínio Sol"), QStringLiteral("301 Clínica Lua")}},
      {"nWixDCEscritorio", "TnWixDCEscritorio", "CODIGOESCRIT;NOMEESCRIT", {"1 Matriz"}},
      {"nWixDCServicoEscrit",
       "TnWixDCServicoEscrit",
       "CODIGOSERVICOESCRIT;DESCRSERVICOESCRIT;VALORSERVICOESCRIT",
       {QStringLiteral("5 Cópias 12,50")}},
  };
  for (const TnCaso &c : casos) {
    SCOPED_TRACE(c.Consulta);
    // An ASSERT inside the loop ends the whole test, not only this case, so the cases after a
    // failed one are not run.
    const TnPtrDM<TnDMClientDataSet> dm = nComoDM<TnDMClientDataSet>(nCriarDMConsulta(QString::fromLatin1(c.Consulta)));
    ASSERT_TRUE(dm);
    EXPECT_EQ(dm->NomeClasse(), QString::fromLatin1(c.Classe));
    // The class the consultation creates must be registered under its name as a consultation.
    EXPECT_EQ(nFindClass(dm->NomeClasse())->PegarTipoObjeto(), ntoConsulta);
    // nIndicesDe must give at least one index for each consultation.
    EXPECT_FALSE(nIndicesDe(dm.get()).isEmpty());
    TnClientDataSet *ds = dm->nClientDataSet();
    ds->Open();
    QStringList linhas;
    const QStringList campos = QString::fromLatin1(c.Campos).split(QLatin1Char(';'));
    // The rows are collected in the dataset's own order, so the expected lists must follow that
    // order.
    for (ds->First(); !ds->Eof(); ds->Next()) {
      QStringList valores;
      for (const QString &campo : campos)
        valores << ds->FieldByName(campo)->DisplayText();
      linhas << valores.join(QLatin1Char(' '));
    }
    EXPECT_EQ(linhas, c.Linhas);
    // A consultation's form: the read-only grid.
    std::unique_ptr<QWidget> form(nCriarFormDM(dm.get()));
    // A consultation's form must be the grid form TnFrmConGrid; a null or any other widget fails
    // the cast.
    EXPECT_TRUE(qobject_cast<TnFrmConGrid *>(form.get()));
  }
}

namespace {
// A record that names a company's partner, a client and a person, as the
// office's contacts do.
class TnTesteContatoFamilia : public TnDMClientDataSet {
public:
  // The query reads the five columns from TESTECONTATOFAMILIA under the alias t_t. CODIGO gets its
  // label directly, while the other four take their definitions from the dictionary by column name
  // through PegarDefinicao. The dictionary's link on CODIGOSOCIO is checked below.
  explicit TnTesteContatoFamilia(QObject *owner = nullptr) : TnDMClientDataSet(owner) {
    TnClientDataSet *ds = nClientDataSet();
    ds->SetCommandText(QStringLiteral("Select t_t.CODIGO,t_t.CODIGOEMPRESA,t_t.CODIGOSOCIO,t_t.CODIGOCLIENTE,"
                                      "t_t.CODIGOPESSOA from TESTECONTATOFAMILIA t_t ORDER BY t_t.CODIGO"));
    Campo<TnIntegerField>(QStringLiteral("CODIGO"))->Definicao().Label = QStringLiteral("Código");
    // The company and partner codes use the small-integer field, matching the SMALLINT columns the
    // test's table declares for them.
    for (const char *nome : {"CODIGOEMPRESA", "CODIGOSOCIO"})
      PegarDefinicao(Campo<TnSmallIntField>(QString::fromLatin1(nome)), QString::fromLatin1(nome));
    for (const char *nome : {"CODIGOCLIENTE", "CODIGOPESSOA"})
      PegarDefinicao(Campo<TnIntegerField>(QString::fromLatin1(nome)), QString::fromLatin1(nome));
  }
  // CODIGO is this dataset's primary key.
  QString ChavePrimaria() override { return QStringLiteral("CODIGO"); }
};
// This global registers the class under the name "TnTesteContatoFamilia", which is the name
// TnDMTeste uses below to create it.
TnRegistroUnidade RegistroTesteTesteFamiliaTerceiros{nClasse<TnTesteContatoFamilia>(QStringLiteral("TnTesteContatoFamilia"))};
} // namespace

TEST_P(FamiliaTerceirosConvertido, RegistroMostraSocioClienteEPessoaPeloNomeEEscolheOSocioNaConsulta) {
  // In this data, row 2 names partner 1 of company 2, and row 3 has company 1 with no partner. The
  // partner lookup and the choice below rely on these rows.
  for (const char *sql : {
           "create table TESTECONTATOFAMILIA (CODIGO INTEGER NOT NULL PRIMARY KEY, CODIGOEMPRESA SMALLINT, "
           "CODIGOSOCIO SMALLINT, CODIGOCLIENTE INTEGER, CODIGOPESSOA INTEGER)",
           "insert into EMPRESA (CODIGOEMPRESA, NOMEEMPRESA) values (1, 'Padaria Trigo')",
           "insert into EMPRESA (CODIGOEMPRESA, NOMEEMPRESA) values (2, 'Oficina Roda')",
           "insert into SOCIO (CODIGOEMPRESA, CODIGOSOCIO, NOMESOCIO) values (1, 1, 'Ana Trigo')",
           "insert into SOCIO (CODIGOEMPRESA, CODIGOSOCIO, NOMESOCIO) values (1, 2, 'Bruno Trigo')",
           "insert into SOCIO (CODIGOEMPRESA, CODIGOSOCIO, NOMESOCIO) values (2, 1, 'Carla Roda')",
           "insert into CLIENTE (CODIGOCLIENTE, RAZAOSOCIALCLIENTE) values (300, 'Condomínio Sol')",
           "insert into PESSOA (CODIGOPESSOA, NOMEPESSOA) values (15, 'Papelaria Central')",
           "insert into TESTECONTATOFAMILIA values (1, 1, 1, 300, 15)",
           "insert into TESTECONTATOFAMILIA values (2, 2, 1, NULL, NULL)",
           "insert into TESTECONTATOFAMILIA values (3, 1, NULL, NULL, NULL)",
       })
    Con().Executar(QString::fromUtf8(sql));
  // The partner's dictionary entry is linked to the partners' consultation by two columns,
  // CODIGOEMPRESA and CODIGOSOCIO, because a partner number by itself is repeated across
  // companies.
  const TnFieldDefinicao *socio = nEntradaDicionario(QStringLiteral("CODIGOSOCIO"));
  ASSERT_TRUE(socio);
  EXPECT_EQ(socio->LinkClasse, QStringLiteral("nQevDCSocio"));
  EXPECT_EQ(socio->LinkChave, QStringLiteral("CODIGOEMPRESA;CODIGOSOCIO"));

  TnDMTeste<> dm(QStringLiteral("TnTesteContatoFamilia"));
  ASSERT_TRUE(dm.DM);
  TnClientDataSet *ds = dm.DS();
  ds->Open();
  ASSERT_EQ(ds->RecordCount(), 3);
  // Partner 1 is Ana in company 1 and Carla in company 2.
  TnNomesLookup nomes;
  // For the given field and row index, the lambda returns the text TnNomesLookup shows for that
  // row's value.
  auto texto = [&](const char *campo, int linha) {
    return nomes.Texto(ds->FieldByName(QString::fromLatin1(campo)), linha);
  };
  EXPECT_EQ(texto("CODIGOSOCIO", 0), QStringLiteral("1 - Ana Trigo"));
  // Rows 0 and 1 both hold partner 1, yet they give different names. The lookup goes by company
  // and partner together.
  EXPECT_EQ(texto("CODIGOSOCIO", 1), QStringLiteral("1 - Carla Roda"));
  EXPECT_EQ(texto("CODIGOCLIENTE", 0), QStringLiteral("300 - Condomínio Sol"));
  EXPECT_EQ(texto("CODIGOPESSOA", 0), QStringLiteral("15 - Papelaria Central"));

  // On the record of company 1 without a partner, the partner's button
  // opens the partners' consultation offering company 1's partners only;
  // the one picked fills company and partner.
  std::unique_ptr<QWidget> form(nCriarFormDM(dm.DM));
  auto *vis = qobject_cast<TnFrmVisDataSet *>(form.get());
  ASSERT_TRUE(vis);
  vis->show();
  // Row 3, company 1 with no partner, is made current before its partner control is used.
  ASSERT_TRUE(ds->Locate(QStringLiteral("CODIGO"), 3));
  TnFraControleCampo *controle = vis->EdFindFieldControl(QStringLiteral("CODIGOSOCIO"));
  ASSERT_TRUE(controle);
  QString consulta;
  // It starts at -1, so a callback that never reaches the consultation leaves a value that fails
  // the count check.
  int oferecidos = -1;
  // The zero-delay timer is queued before AbrirLink, so it fires inside the modal dialog's event
  // loop and drives the dialog from there. If no consultation is found, it closes the dialog so
  // the test does not hang, and consulta stays empty and fails the check.
  QTimer::singleShot(0, [&] {
    QWidget *dlg = QApplication::activeModalWidget();
    auto *escolha = dlg ? dlg->findChild<TnFrmConsulta *>() : nullptr;
    if (!escolha) {
      if (dlg)
        dlg->close();
      return;
    }
    consulta = escolha->DMCad()->NomeClasse();
    oferecidos = escolha->DataSet()->RecordCount();
    // Company 1's partner 2 is located, and Escolher then passes that row back to the record.
    escolha->DataSet()->Locate(QStringLiteral("CODIGOEMPRESA;CODIGOSOCIO"), QVariantList{1, 2});
    escolha->Escolher();
  });
  controle->AbrirLink();
  EXPECT_EQ(consulta, QStringLiteral("TnQevDCSocio"));
  // Only company 1's partners, Ana and Bruno, are offered; Carla of company 2 is left out.
  EXPECT_EQ(oferecidos, 2);
  // The choice may leave the record in edit; posting it saves the change so the select below can
  // see it.
  if (ds->EmEdicao())
    ds->Post();
  // Row 3 now holds company 1 and partner 2.
  EXPECT_EQ(Linhas(QStringLiteral("select CODIGOEMPRESA, CODIGOSOCIO from TESTECONTATOFAMILIA where CODIGO = 3")),
            QStringList{QStringLiteral("1|2")});
  // The control's description label shows the chosen partner's name.
  EXPECT_EQ(controle->DescricaoLink()->text(), QStringLiteral("Bruno Trigo"));
}

// This line instantiates the fixture's parameterized tests, which cannot run until the fixture is
// instantiated.
KIV_TESTE_BANCOS(FamiliaTerceiros);
KIV_TESTE_BANCOS(FamiliaTerceirosConvertido);

} // namespace test_familia_terceiros
