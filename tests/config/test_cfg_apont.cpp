// The appointment-count configuration: the subdivision check list and its
// exclusive pairs, the refusal of a saved selection holding both of a pair,
// multiple selections that do not fit their column, and the two details.
#include "nExcecoes_U.h"
#include "nFieldDefinicao_U.h"
#include "nFamiliaConsultas_U.h"
#include "nKivDMCfgApontModulo_U.h"
#include "nTesteCfg.h"

// This file's names, apart from those of the other test files built with it.
namespace test_cfg_apont {

namespace {

// Fixture in which every test starts with two configurations: code 1 with subdivisions "60;67" and
// code 2 with "1". The four flag columns are fixed literals in both rows.
class CfgApontModulo : public TnTesteCfg {
protected:
  void SetUp() override {
    TnTesteCfg::SetUp();
    // Any earlier failure, not only a fatal one, stops the seeding, so no rows are inserted over a
    // base that failed to set up.
    if (IsSkipped() || HasFailure())
      return;
    InserirCfg(1, "60;67");
    InserirCfg(2, "1");
  }
  // Executar binds the three values to :p0, :p1 and :p2 in order. The description is "Configuração
  // " followed by the code.
  static void InserirCfg(int codigo, const char *subdivisoes) {
    Executar(QStringLiteral("insert into CFGAPONTMODULO (CODIGOCFGAPONT, DESCRCFGAPONT, MODULOSUBDIVISAO, "
                            "CONTARPARTDOBRADA, CONTARLCTOGER, CONSOLIDCONTACAIXA, DETALHARESTAB) "
                            "values (:p0, :p1, :p2, '1', '0', '0', '1')"),
             {codigo, QStringLiteral("Configuração %1").arg(codigo), QString::fromLatin1(subdivisoes)});
  }
  // Returns the current record's subdivisions as stored: codes joined by ';'.
  static QString Subdivisoes(TnDMTeste<TnKivDMCfgApontModulo> &dm) {
    return dm.DS()->FieldByName(QStringLiteral("MODULOSUBDIVISAO"))->AsString();
  }
};

TEST_P(CfgApontModulo, CheckListMostraTodasAsSubdivisoes) {
  TnDMTeste<TnKivDMCfgApontModulo> dm(QStringLiteral("TnKivDMCfgApontModulo"));
  dm.DS()->Open();
  // Before DepoisConfigurar, the configuration step a form runs, the data module has no check
  // list.
  EXPECT_FALSE(dm->CheckList());
  dm->DepoisConfigurar(nullptr);
  TnKivCheckListApont *lista = dm->CheckList();
  ASSERT_TRUE(lista);
  // 30 items. The height is 30 item heights plus 9, so every item shows without scrolling.
  ASSERT_EQ(lista->Count(), 30);
  EXPECT_EQ(lista->Height(), lista->ItemHeight() * 30 + 9);
  // The expected value of each item, in display order. Later tests rely on this order for how
  // ticked values are written.
  const QStringList usados = {"1",  "20", "21", "40", "41", "42", "43", "44",  "45",  "46",
                              "47", "48", "49", "60", "61", "62", "63", "64",  "65",  "66",
                              "67", "68", "69", "80", "100", "101", "102", "120", "121", "122"};
  for (int i = 0; i < lista->Count(); ++i)
    EXPECT_EQ(lista->Valor(i), usados[i]) << i;
  // Row 1 holds 60 and 67.
  EXPECT_TRUE(lista->Checked(lista->IndiceDoValor(QStringLiteral("60"))));
  EXPECT_TRUE(lista->Checked(lista->IndiceDoValor(QStringLiteral("67"))));
  EXPECT_FALSE(lista->Checked(lista->IndiceDoValor(QStringLiteral("61"))));
  // Configured again (the form rebuilt): the same list, still one handler.
  dm->DepoisConfigurar(nullptr);
  EXPECT_EQ(dm->CheckList(), lista);
  // 61 is exclusive with both 60 and 67, so one click on it leaves exactly "61". A second handler
  // would have toggled it again.
  lista->ClickItem(lista->IndiceDoValor(QStringLiteral("61")));
  EXPECT_EQ(Subdivisoes(dm), QStringLiteral("61"));
}

TEST_P(CfgApontModulo, MarcarUmItemDesmarcaOParceiro) {
  // The field's value before the click, the item clicked, and the field's value afterwards.
  struct TnCaso {
    const char *Antes;
    const char *Clique;
    const char *Depois;
  };
  // The result follows list order, not click order. For "122;20" plus 21, the ticked items read
  // 20, 21, 122 in the list, giving "20;21;122".
  const TnCaso casos[] = {
      {"60;67", "61", "61"},        // 61 unticks 60 and 67
      {"61", "67", "67"},           // then 67 unticks 61
      {"61", "60", "60"},           //
      {"45;46", "45", "46"},        // unticking 45 leaves 46 ticked
      {"45", "45", ""},             // ... and leaves 46 unticked
      {"45", "46", "46"},           //
      {"46", "45", "45"},           //
      {"120", "121", "121"},        //
      {"121", "120", "120"},        //
      {"61;67", "60", "60;67"},     // 60 only excludes 61
      {"1;40", "41", "1;40;41"},    // no partner: list order
      {"60;45", "46", "46;60"},     //
      {"122;20", "21", "20;21;122"} //
  };
  for (const TnCaso &c : casos) {
    SCOPED_TRACE(std::string(c.Antes) + " + " + c.Clique);
    // A fresh data module for each case, so no case sees another case's ticks. Cancel at the end
    // of the case drops the edit.
    TnDMTeste<TnKivDMCfgApontModulo> dm(QStringLiteral("TnKivDMCfgApontModulo"));
    dm.DS()->Open();
    dm->DepoisConfigurar(nullptr);
    dm.DS()->Edit();
    dm.DS()->FieldByName(QStringLiteral("MODULOSUBDIVISAO"))->SetAsString(QString::fromLatin1(c.Antes));
    TnKivCheckListApont *lista = dm->CheckList();
    const int item = lista->IndiceDoValor(QString::fromLatin1(c.Clique));
    // A value missing from the list stops the test here, instead of clicking at index -1.
    ASSERT_GE(item, 0);
    lista->ClickItem(item);
    EXPECT_EQ(Subdivisoes(dm), QString::fromLatin1(c.Depois));
    dm.DS()->Cancel();
  }
}

TEST_P(CfgApontModulo, CliqueEditaORegistroEGrava) {
  TnDMTeste<TnKivDMCfgApontModulo> dm(QStringLiteral("TnKivDMCfgApontModulo"));
  dm.DS()->Open();
  dm->DepoisConfigurar(nullptr);
  TnKivCheckListApont *lista = dm->CheckList();
  lista->ClickItem(lista->IndiceDoValor(QStringLiteral("61")));
  // A click on a record that is only being browsed puts it into edit state by itself.
  EXPECT_EQ(dm.DS()->State(), dsEdit);
  dm.DS()->Post();
  // The record current after Open is configuration 1, so the click changed that row.
  EXPECT_EQ(Valor(QStringLiteral("select MODULOSUBDIVISAO from CFGAPONTMODULO where CODIGOCFGAPONT = 1")).toString(),
            QStringLiteral("61"));
}

TEST_P(CfgApontModulo, GravarComParExclusivoEhRecusadoNoFormulario) {
  struct TnCaso {
    const char *Subdivisoes;
    const char *Mensagem; // null: saved
  };
  const TnCaso casos[] = {
      {"45;46", "Detalhamento de Produtos (por NF) e (por item) são exclusivos, selecione uma das opções."},
      {"60;61", "Ativos e Processadas são exclusivos, selecione uma das opções."},
      {"61;67", "Processadas e Processadas Complementar são exclusivos, selecione uma das opções."},
      {"120;121", "Protocolo e Protocolo Itens são exclusivos, selecione uma das opções."},
      // The pairs are checked in order: the first one found is reported.
      {"45;46;60;61", "Detalhamento de Produtos (por NF) e (por item) são exclusivos, selecione uma das opções."},
      {"60;61;120;121", "Ativos e Processadas são exclusivos, selecione uma das opções."},
      {"45;60;67;121", nullptr},
      {"46;61;120", nullptr},
  };
  TnDMTeste<TnKivDMCfgApontModulo> dm(QStringLiteral("TnKivDMCfgApontModulo"));
  dm.DS()->Open();
  dm->DepoisConfigurar(nullptr);
  for (const TnCaso &c : casos) {
    SCOPED_TRACE(c.Subdivisoes);
    // Each case edits configuration 1 again, starting from the first record.
    dm.DS()->First();
    dm.DS()->Edit();
    dm.DS()->FieldByName(QStringLiteral("MODULOSUBDIVISAO"))->SetAsString(QString::fromLatin1(c.Subdivisoes));
    if (c.Mensagem) {
      try {
        dm.DS()->Post();
        ADD_FAILURE() << "gravou";
      } catch (const EnField &e) {
        EXPECT_EQ(e.NomeCampo(), QStringLiteral("MODULOSUBDIVISAO"));
        EXPECT_EQ(e.Mensagem(), QString::fromUtf8(c.Mensagem));
      }
      // A refused Post leaves the record in edit. Cancel is needed before the next case's Edit.
      EXPECT_EQ(dm.DS()->State(), dsEdit);
      dm.DS()->Cancel();
    } else {
      dm.DS()->Post();
    }
    const QString gravado =
        Valor(QStringLiteral("select MODULOSUBDIVISAO from CFGAPONTMODULO where CODIGOCFGAPONT = 1")).toString();
    // After a refusal, the database must not hold the refused value. After a save, it must hold it
    // exactly.
    if (c.Mensagem)
      EXPECT_NE(gravado, QString::fromLatin1(c.Subdivisoes));
    else
      EXPECT_EQ(gravado, QString::fromLatin1(c.Subdivisoes));
  }
}

// Without DepoisConfigurar, Post does not check the exclusive pairs, so "45;46" is stored as
// given.
TEST_P(CfgApontModulo, SemFormularioNaoHaTesteDeExclusividade) {
  TnDMTeste<TnKivDMCfgApontModulo> dm(QStringLiteral("TnKivDMCfgApontModulo"));
  dm.DS()->Open();
  dm.DS()->Edit();
  dm.DS()->FieldByName(QStringLiteral("MODULOSUBDIVISAO"))->SetAsString(QStringLiteral("45;46"));
  dm.DS()->Post();
  EXPECT_EQ(Valor(QStringLiteral("select MODULOSUBDIVISAO from CFGAPONTMODULO where CODIGOCFGAPONT = 1")).toString(),
            QStringLiteral("45;46"));
}

TEST_P(CfgApontModulo, SelecaoMultiplaQueNaoCabeEhRecusada) {
  struct TnCaso {
    const char *Campo;
    int Tamanho;
    QString Label;
  };
  // Each field, its column length and the label the error message uses for it.
  const TnCaso casos[] = {{"CODIGOTIPOCALC", 20, QStringLiteral("Tipo Cálculo")},
                          {"CODIGOTIPOCONTR", 20, QStringLiteral("Tipo Contrato")},
                          {"MODULOSUBDIVISAO", 120, QStringLiteral("Módulo/Subdivisões")}};
  TnDMTeste<TnKivDMCfgApontModulo> dm(QStringLiteral("TnKivDMCfgApontModulo"));
  dm.DS()->Open();
  for (const TnCaso &c : casos) {
    SCOPED_TRACE(c.Campo);
    const QString campo = QString::fromLatin1(c.Campo);
    TnField *f = dm.DS()->FieldByName(campo);
    // Codes as a multiple selection writes them, one character past the
    // column, and exactly its length.
    const QString longo = QStringLiteral("1;").repeated(c.Tamanho).left(c.Tamanho + 1);
    const QString cabe = longo.left(c.Tamanho - 1) + QStringLiteral("2");
    dm.DS()->First();
    dm.DS()->Edit();
    // The value before the attempt, to show that the refused SetAsString changes nothing.
    const QString antes = f->AsString();
    try {
      f->SetAsString(longo);
      ADD_FAILURE() << "aceitou";
    } catch (const EnField &e) {
      EXPECT_EQ(e.NomeCampo(), campo);
      EXPECT_EQ(e.Mensagem(), QStringLiteral("A seleção de \"%1\" ocupa %2 caracteres e o campo aceita no "
                                             "máximo %3. Selecione menos itens.")
                                  .arg(c.Label)
                                  .arg(c.Tamanho + 1)
                                  .arg(c.Tamanho));
    }
    EXPECT_EQ(f->AsString(), antes);
    // What fits is written whole, never cut by the database.
    f->SetAsString(cabe);
    // Each field is posted in turn. The next case's Edit starts from the saved record.
    dm.DS()->Post();
    EXPECT_EQ(Valor(QStringLiteral("select %1 from CFGAPONTMODULO where CODIGOCFGAPONT = 1").arg(campo)).toString(),
              cabe);
  }
}

TEST_P(CfgApontModulo, DetalhesSeguemOMestreENovaLinhaLevaOCodigo) {
  // Configuration 1 gets two date rows and no subdivision rows; configuration 2 gets one of each.
  // This shows whether each detail shows only its master's rows.
  Executar(QStringLiteral("insert into CFGAPONTMODULODATA (CODIGOCFGAPONT, CODIGOMODULO, AVALIARDATA) values (1, 2, 1)"));
  Executar(QStringLiteral("insert into CFGAPONTMODULODATA (CODIGOCFGAPONT, CODIGOMODULO, AVALIARDATA) values (1, 3, 2)"));
  Executar(QStringLiteral("insert into CFGAPONTMODULODATA (CODIGOCFGAPONT, CODIGOMODULO, AVALIARDATA) values (2, 8, 1)"));
  Executar(QStringLiteral("insert into CFGAPONTMODULODET (CODIGOCFGAPONT, MODULOSUBDIVISAO, CODIGOSERVICOESCRIT) "
                          "values (2, 40, 7)"));
  TnDMTeste<TnKivDMCfgApontModulo> dm(QStringLiteral("TnKivDMCfgApontModulo"));
  dm.DS()->Open();
  EXPECT_TRUE(dm.DS()->AutoInsert);
  dm->DepoisConfigurar(nullptr);
  // Configuring the form switches AutoInsert off on the master dataset.
  EXPECT_FALSE(dm.DS()->AutoInsert);
  TnDMClientDataSet *data = dm->DetalheData();
  TnDMClientDataSet *det = dm->DetalheDet();
  ASSERT_TRUE(data);
  ASSERT_TRUE(det);
  EXPECT_EQ(data->NomeClasse(), QStringLiteral("TnKivDMCfgApontModuloData"));
  EXPECT_EQ(det->NomeClasse(), QStringLiteral("TnKivDMCfgApontModuloDet"));

  // Lists each detail row as "code:column", separated by spaces. A detail with no rows gives an
  // empty string.
  auto codigos = [](TnDMClientDataSet *d, const char *coluna) {
    QStringList l;
    TnClientDataSet *ds = d->nClientDataSet();
    for (ds->First(); !ds->Eof(); ds->Next())
      l << ds->FieldByName(QStringLiteral("CODIGOCFGAPONT"))->AsString() + QLatin1Char(':') +
               ds->FieldByName(QString::fromLatin1(coluna))->AsString();
    return l.join(QLatin1Char(' '));
  };
  EXPECT_EQ(codigos(data, "CODIGOMODULO"), QStringLiteral("1:2 1:3"));
  EXPECT_EQ(codigos(det, "MODULOSUBDIVISAO"), QString());
  // Moving the master to configuration 2 refilters both details.
  dm.DS()->Next();
  EXPECT_EQ(codigos(data, "CODIGOMODULO"), QStringLiteral("2:8"));
  EXPECT_EQ(codigos(det, "MODULOSUBDIVISAO"), QStringLiteral("2:40"));

  // New rows take the master's code.
  data->nClientDataSet()->Append();
  // Append fills the new row's CODIGOCFGAPONT from the current master, configuration 2.
  EXPECT_EQ(data->nClientDataSet()->FieldByName(QStringLiteral("CODIGOCFGAPONT"))->AsInteger(), 2);
  data->nClientDataSet()->FieldByName(QStringLiteral("CODIGOMODULO"))->SetAsInteger(npmnKiv + 1);
  data->nClientDataSet()->FieldByName(QStringLiteral("AVALIARDATA"))->SetAsInteger(2);
  data->nClientDataSet()->Post();
  det->nClientDataSet()->Append();
  EXPECT_EQ(det->nClientDataSet()->FieldByName(QStringLiteral("CODIGOCFGAPONT"))->AsInteger(), 2);
  det->nClientDataSet()->FieldByName(QStringLiteral("MODULOSUBDIVISAO"))->SetAsInteger(61);
  det->nClientDataSet()->FieldByName(QStringLiteral("CODIGOSERVICOESCRIT"))->SetAsInteger(3);
  det->nClientDataSet()->Post();
  // The detail rows posted above are already in the database, although the master was not posted.
  // The seeded row for module 8 keeps its AVALIARDATA of 1.
  EXPECT_EQ(Valor(QStringLiteral("select AVALIARDATA from CFGAPONTMODULODATA where CODIGOCFGAPONT = 2 and "
                                 "CODIGOMODULO = 8")).toInt(), 1);
  EXPECT_EQ(Valor(QStringLiteral("select AVALIARDATA from CFGAPONTMODULODATA where CODIGOCFGAPONT = 2 and "
                                 "CODIGOMODULO = :p0"), {npmnKiv + 1}).toInt(), 2);
  EXPECT_EQ(Valor(QStringLiteral("select CODIGOSERVICOESCRIT from CFGAPONTMODULODET where CODIGOCFGAPONT = 2 and "
                                 "MODULOSUBDIVISAO = 61")).toInt(), 3);
  // Back on configuration 1, the data detail again shows only that configuration's two seeded
  // rows.
  dm.DS()->First();
  EXPECT_EQ(codigos(data, "CODIGOMODULO"), QStringLiteral("1:2 1:3"));
}

TEST_P(CfgApontModulo, NovaConfiguracaoNumeradaEConsultaLeOSelect) {
  // The consultation class reads both seeded configurations, and its first row is configuration 1.
  TnDMTeste<> dc(QStringLiteral("TnKivDCCfgApontModulo"));
  dc.DS()->Open();
  EXPECT_EQ(dc.DS()->RecordCount(), 2);
  EXPECT_EQ(dc.DS()->FieldByName(QStringLiteral("DESCRCFGAPONT"))->AsString(), QStringLiteral("Configuração 1"));
  TnDMTeste<TnKivDMCfgApontModulo> dm(QStringLiteral("TnKivDMCfgApontModulo"));
  dm.DS()->Open();
  dm.DS()->Append();
  // With codes 1 and 2 present, the appended configuration is numbered 3.
  EXPECT_EQ(dm.DS()->FieldByName(QStringLiteral("CODIGOCFGAPONT"))->AsInteger(), 3);
  dm.DS()->FieldByName(QStringLiteral("DESCRCFGAPONT"))->SetAsString(QStringLiteral("Folha"));
  dm.DS()->FieldByName(QStringLiteral("MODULOSUBDIVISAO"))->SetAsString(QStringLiteral("60;62"));
  // The four flag columns are set, as the seeding sets them as literals.
  for (const char *c : {"CONTARPARTDOBRADA", "CONTARLCTOGER", "CONSOLIDCONTACAIXA", "DETALHARESTAB"})
    dm.DS()->FieldByName(QString::fromLatin1(c))->SetAsString(QStringLiteral("0"));
  dm.DS()->Post();
  EXPECT_EQ(Contar(QStringLiteral("CFGAPONTMODULO")), 3);
  // The consultation dataset opened before the insert must find configuration 3 by its code, with
  // the description just saved.
  ASSERT_TRUE(dc.DS()->Locate(QStringLiteral("CODIGOCFGAPONT"), 3));
  EXPECT_EQ(dc.DS()->FieldByName(QStringLiteral("DESCRCFGAPONT"))->AsString(), QStringLiteral("Folha"));
}

TEST_P(CfgApontModulo, ConsultasDeTiposDaFolhaUsadasComoLookup) {
  Executar(QStringLiteral("insert into TIPOCALCULO (CODIGOTIPOCALC, DESCRTIPOCALC) values (1, 'Mensal')"));
  Executar(QStringLiteral("insert into TIPOCALCULO (CODIGOTIPOCALC, DESCRTIPOCALC) values (2, 'Férias')"));
  Executar(QStringLiteral("insert into TIPOCONTRATO (CODIGOTIPOCONTR, DESCRTIPOCONTR) values (5, 'Estágio')"));
  // The family library registers them when it is loaded.
  ASSERT_TRUE(TnVuqDCTipoCalculo::staticMetaObject.className());
  TnDMTeste<TnKivDMCfgApontModulo> dm(QStringLiteral("TnKivDMCfgApontModulo"));
  struct TnCaso {
    const char *Campo;
    const char *Descricao;
    int Linhas;
  };
  // The field, the lookup's description column, and the number of rows seeded for it: two
  // calculation types and one contract type.
  for (const TnCaso &c : {TnCaso{"CODIGOTIPOCALC", "DESCRTIPOCALC", 2}, TnCaso{"CODIGOTIPOCONTR", "DESCRTIPOCONTR", 1}}) {
    SCOPED_TRACE(c.Campo);
    // The field's definition must mark a multiple selection shown as a link to a consultation
    // class.
    const TnFieldDefinicao &d = dm.DS()->FieldByName(QString::fromLatin1(c.Campo))->Definicao();
    EXPECT_TRUE(d.SelecaoMultipla);
    EXPECT_EQ(d.TipoControle, ntcLink);
    // Lookups are named without the class's leading "T".
    const QString classe = QStringLiteral("T") + d.LinkClasse;
    TnDMTeste<> consulta(classe);
    ASSERT_TRUE(consulta.DM) << classe.toStdString();
    EXPECT_EQ(nFindClass(classe)->PegarTipoObjeto(), ntoConsulta);
    consulta.DS()->Open();
    EXPECT_EQ(consulta.DS()->RecordCount(), c.Linhas);
    // The consultation must have both the key the link names and the description column.
    EXPECT_TRUE(consulta.DS()->FindField(d.LinkChave));
    EXPECT_TRUE(consulta.DS()->FindField(QString::fromLatin1(c.Descricao)));
  }
}

// Instantiates the parameterized tests of CfgApontModulo; without an instantiation the TEST_P
// cases do not run.
KIV_TESTE_BANCOS(CfgApontModulo);

} // namespace

} // namespace test_cfg_apont
