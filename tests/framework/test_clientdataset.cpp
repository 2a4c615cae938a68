// Client dataset in memory: states, navigation, search, order and filter,
// calculated fields, change log, field texts in pt-BR.
#include "nClientDataSet_U.h"
#include "nExcecoes_U.h"
#include "nFieldDefinicao_U.h"
#include "nProvider_U.h"
#include <gtest/gtest.h>

// This file's names, apart from those of the other test files built with it.
namespace test_clientdataset {

namespace {
// Three rows: (1, "Alfa", 10.50), (2, "beta", 2.00), (3, "Gama", 7.25).
std::unique_ptr<TnClientDataSet> Criar() {
  auto ds = std::make_unique<TnClientDataSet>();
  ds->AddFieldDef(QStringLiteral("CODIGO"), TnTipoCampo::Integer);
  ds->AddFieldDef(QStringLiteral("NOME"), TnTipoCampo::String, 30);
  // An FMTBCD field with precision 15 and scale 2; the texts below are read as decimals, so "2" is
  // held as 2.00.
  ds->AddFieldDef(QStringLiteral("VALOR"), TnTipoCampo::FMTBCD, 15, 2);
  ds->CreateDataSet();
  const QList<QVariantList> linhas = {{1, "Alfa", "10.50"}, {2, "beta", "2"}, {3, "Gama", "7.25"}};
  for (const QVariantList &l : linhas) {
    ds->Append();
    ds->FieldByName(QStringLiteral("CODIGO"))->SetValue(l[0]);
    ds->FieldByName(QStringLiteral("NOME"))->SetValue(l[1]);
    ds->FieldByName(QStringLiteral("VALOR"))->SetValue(l[2]);
    ds->Post();
  }
  // Makes the three appended rows count as stored. ChangeCount starts at 0 and OldValue returns
  // these values; without it, the inserts would show up in the change counts the tests check.
  ds->MergeChangeLog();
  // Leaves the first row current and the set in browse, which the tests assume as their start.
  ds->First();
  return ds;
}

QStringList Nomes(TnClientDataSet &ds) {
  QStringList s;
  // Walks the rows in the current order and filter and leaves the set at Eof, so a caller needing
  // a given row must move back to it.
  for (ds.First(); !ds.Eof(); ds.Next())
    s << ds.FieldByName(QStringLiteral("NOME"))->AsString();
  return s;
}
} // namespace

TEST(ClientDataSet, EstadosEBufferDeEdicao) {
  auto ds = Criar();
  TnField *nome = ds->FieldByName(QStringLiteral("NOME"));
  EXPECT_EQ(ds->State(), dsBrowse);
  // A value set in browse is refused: the record must be put in edit first.
  EXPECT_THROW(nome->SetValue(QStringLiteral("X")), EnErro);

  ds->Edit();
  nome->SetValue(QStringLiteral("Alfa 2"));
  EXPECT_EQ(nome->AsString(), QStringLiteral("Alfa 2"));
  // While editing, OldValue still gives the stored value, and Cancel restores it without logging a
  // change.
  EXPECT_EQ(nome->OldValue().toString(), QStringLiteral("Alfa"));
  ds->Cancel();
  EXPECT_EQ(nome->AsString(), QStringLiteral("Alfa"));
  EXPECT_EQ(ds->ChangeCount(), 0);

  ds->Edit();
  nome->SetValue(QStringLiteral("Alfa 2"));
  ds->Post();
  EXPECT_EQ(ds->ChangeCount(), 1);
  // After the post the old value is still the stored one until the log is merged.
  EXPECT_EQ(nome->OldValue().toString(), QStringLiteral("Alfa"));

  // Delete is logged as a second change; CancelUpdates undoes both the edit and the delete.
  ds->Delete(); // the first row goes; the next one becomes current
  EXPECT_EQ(ds->RecordCount(), 2);
  EXPECT_EQ(nome->AsString(), QStringLiteral("beta"));
  ds->CancelUpdates();
  EXPECT_EQ(ds->RecordCount(), 3);
  // The position after CancelUpdates is not relied on, so Locate moves back to row 1, which shows
  // the edit was undone too.
  EXPECT_TRUE(ds->Locate(QStringLiteral("CODIGO"), 1));
  EXPECT_EQ(nome->AsString(), QStringLiteral("Alfa"));
}

TEST(ClientDataSet, PostSemAlteracaoNaoRegistraMudanca) {
  auto ds = Criar();
  int antesPost = 0;
  ds->BeforePost = [&](TnClientDataSet *) { ++antesPost; };
  ds->Edit();
  ds->Post();
  ds->Edit();
  ds->FieldByName(QStringLiteral("NOME"))->SetValue(QStringLiteral("Outro"));
  // Setting the original value back leaves Modified false, so the record is compared with its old
  // values rather than tracked by assignments.
  ds->FieldByName(QStringLiteral("NOME"))->SetValue(QStringLiteral("Alfa"));
  EXPECT_FALSE(ds->Modified());
  // A post with nothing changed goes back to browse without calling BeforePost and without logging
  // anything.
  ds->Post();
  EXPECT_EQ(ds->State(), dsBrowse);
  EXPECT_EQ(ds->ChangeCount(), 0);
  EXPECT_EQ(antesPost, 0);
}

TEST(ClientDataSet, NavegacaoInsercaoEEventosDeRolagem) {
  auto ds = Criar();
  QStringList eventos;
  ds->BeforeScroll = [&](TnClientDataSet *) { eventos << "antes"; };
  ds->AfterScroll = [&](TnClientDataSet *d) { eventos << d->FieldByName(QStringLiteral("NOME"))->AsString(); };
  ds->Next();
  ds->Next();
  // At the last row BeforeScroll still fires, but AfterScroll does not, as the trailing "antes" in
  // the expected list shows.
  ds->Next(); // past the last row: Eof, no move
  EXPECT_TRUE(ds->Eof());
  EXPECT_EQ(eventos, (QStringList{"antes", "beta", "antes", "Gama", "antes"}));

  // Moving away from an inserted record posts it first.
  eventos.clear();
  ds->Append();
  ds->FieldByName(QStringLiteral("CODIGO"))->SetValue(4);
  ds->FieldByName(QStringLiteral("NOME"))->SetValue(QStringLiteral("Delta"));
  // Moving while inserting posts the new row; with no order, Append puts it last.
  ds->First();
  EXPECT_EQ(ds->State(), dsBrowse);
  EXPECT_EQ(ds->RecordCount(), 4);
  EXPECT_EQ(ds->FieldByName(QStringLiteral("NOME"))->AsString(), QStringLiteral("Alfa"));
  EXPECT_EQ(Nomes(*ds), (QStringList{"Alfa", "beta", "Gama", "Delta"}));
}

TEST(ClientDataSet, LocateLookupFindKeyEMarcadores) {
  auto ds = Criar();
  struct Caso {
    QString Valor;
    TnLocateOptions Opcoes;
    int Esperado; // CODIGO found, 0 for none
  };
  // loCaseInsensitive ignores case and loPartialKey matches a prefix. "BE" needs both to find
  // "beta".
  const Caso casos[] = {
      {"gama", 0, 0},
      {"gama", loCaseInsensitive, 3},
      {"Ga", 0, 0},
      {"Ga", loPartialKey, 3},
      {"BE", loPartialKey, 0},
      {"BE", loPartialKey | loCaseInsensitive, 2},
  };
  for (const Caso &c : casos) {
    ds->First();
    bool achou = ds->Locate(QStringLiteral("NOME"), c.Valor, c.Opcoes);
    EXPECT_EQ(achou, c.Esperado != 0) << c.Valor.toStdString() << " " << c.Opcoes;
    if (achou) {
      EXPECT_EQ(ds->FieldByName(QStringLiteral("CODIGO"))->AsInteger(), c.Esperado) << c.Valor.toStdString();
    }
  }
  // Several fields; Lookup does not move.
  ds->First();
  // Field names are joined by ";" with one value per field in the list; each field must match.
  EXPECT_TRUE(ds->Locate(QStringLiteral("CODIGO;NOME"), QVariantList{2, "beta"}));
  EXPECT_FALSE(ds->Locate(QStringLiteral("CODIGO;NOME"), QVariantList{2, "Alfa"}));
  ds->First();
  EXPECT_EQ(ds->Lookup(QStringLiteral("CODIGO"), {3}, QStringLiteral("NOME")).toString(), QStringLiteral("Gama"));
  // With two result fields, Lookup returns a list of their values in that order.
  QVariantList dois = ds->Lookup(QStringLiteral("CODIGO"), {3}, QStringLiteral("NOME;VALOR")).toList();
  ASSERT_EQ(dois.size(), 2);
  // TnBCD(725, 2) is 725 with two decimals, the 7.25 of row 3.
  EXPECT_EQ(dois[1].value<TnBCD>(), TnBCD(725, 2));
  // A key that matches nothing gives an invalid QVariant.
  EXPECT_FALSE(ds->Lookup(QStringLiteral("CODIGO"), {9}, QStringLiteral("NOME")).isValid());
  EXPECT_EQ(ds->FieldByName(QStringLiteral("CODIGO"))->AsInteger(), 1);

  // Sets the fields that FindKey searches.
  ds->SetCamposChave(QStringLiteral("CODIGO"));
  EXPECT_TRUE(ds->FindKey({2}));
  // The bookmark is taken on row 2 and survives the reordering below.
  TnBookmark b = ds->GetBookmark();
  ds->SetIndexFieldNames(QStringLiteral("NOME")); // reorders, the bookmark still finds the row
  ds->First();
  EXPECT_TRUE(ds->GotoBookmark(b));
  EXPECT_EQ(ds->FieldByName(QStringLiteral("NOME"))->AsString(), QStringLiteral("beta"));
  // Once its row is deleted, the bookmark is no longer valid.
  ds->Delete();
  EXPECT_FALSE(ds->BookmarkValid(b));
}

// An edited row takes its place in the order at once, where reopening the
// order would put it: ties in the order in which the rows were stored,
// Null first, the edited row current, with or without a filter.
TEST(ClientDataSet, LinhaEditadaVaiParaSeuLugarNaOrdem) {
  auto ds = std::make_unique<TnClientDataSet>();
  ds->AddFieldDef(QStringLiteral("CODIGO"), TnTipoCampo::Integer);
  ds->AddFieldDef(QStringLiteral("GRUPO"), TnTipoCampo::Integer);
  ds->CreateDataSet();
  for (int c = 1; c <= 8; ++c) {
    ds->Append();
    ds->FieldByName(QStringLiteral("CODIGO"))->SetAsInteger(c);
    // Codes 1 to 8 get the groups 1,2,0,1,2,0,1,2, so several rows tie on GRUPO.
    ds->FieldByName(QStringLiteral("GRUPO"))->SetAsInteger(c % 3);
    ds->Post();
  }
  const auto codigos = [&] {
    QList<int> s;
    for (ds->First(); !ds->Eof(); ds->Next())
      s << ds->FieldByName(QStringLiteral("CODIGO"))->AsInteger();
    return s;
  };
  struct Caso {
    int Codigo;
    QVariant Grupo; // the new value; invalid: Null
    bool Filtrado;
  };
  // The edits build on each other across cases and orders. A default QVariant sets Null, and group
  // 5 lies past all the others.
  const Caso casos[] = {{4, 0, false}, {4, 2, false}, {1, 1, false}, {8, QVariant(), false}, {3, 5, false},
                        {5, 1, true},  {2, 0, true},  {6, QVariant(), true}};
  // An empty name means no order, that is, the order stored.
  for (const QString &ordem : {QStringLiteral("GRUPO"), QStringLiteral("GRUPO;CODIGO"), QString()})
    for (const Caso &c : casos) {
      SCOPED_TRACE(QStringLiteral("%1 %2").arg(ordem).arg(c.Codigo).toStdString());
      ds->SetIndexFieldNames(ordem);
      // The filter hides code 7 in the cases marked as filtered.
      ds->OnFilterRecord = [](TnDataSet *d) { return d->FieldByName(QStringLiteral("CODIGO"))->AsInteger() != 7; };
      ds->SetFiltered(c.Filtrado);
      ASSERT_TRUE(ds->Locate(QStringLiteral("CODIGO"), QVariantList{c.Codigo}));
      ds->Edit();
      ds->FieldByName(QStringLiteral("GRUPO"))->SetValue(c.Grupo);
      ds->Post();
      // The edited row stays current after the post, wherever the order moved it.
      EXPECT_EQ(ds->FieldByName(QStringLiteral("CODIGO"))->AsInteger(), c.Codigo);
      const QList<int> depois = codigos();
      ds->SetIndexFieldNames(QString());
      // Clearing and then reapplying the order rebuilds it from scratch; the order kept after the
      // edit must match it.
      ds->SetIndexFieldNames(ordem); // the order made anew
      EXPECT_EQ(depois, codigos());
    }
}

// Rows loaded into an ordered set take their place as they come, where
// making the order anew puts them (ties in the order stored, Null first),
// and the current row stays current.
TEST(ClientDataSet, LinhasCarregadasNumaOrdemVaoParaSeuLugar) {
  auto ds = std::make_unique<TnClientDataSet>();
  ds->AddFieldDef(QStringLiteral("CODIGO"), TnTipoCampo::Integer);
  ds->AddFieldDef(QStringLiteral("GRUPO"), TnTipoCampo::Integer);
  ds->CreateDataSet();
  // The order is set before any row exists, so each AppendRow has to place its row into an order
  // already in use.
  ds->SetIndexFieldNames(QStringLiteral("GRUPO"));
  const auto codigos = [&] {
    QList<int> s;
    for (ds->First(); !ds->Eof(); ds->Next())
      s << ds->FieldByName(QStringLiteral("CODIGO"))->AsInteger();
    return s;
  };
  ds->AppendRow(TnRegistro{1, 5});
  EXPECT_EQ(ds->FieldByName(QStringLiteral("CODIGO"))->AsInteger(), 1); // the first row loaded is current
  for (int c = 2; c <= 300; ++c)
    ds->AppendRow(TnRegistro{c, c % 7 == 0 ? QVariant() : QVariant((c * 37) % 11)});
  ASSERT_TRUE(ds->Locate(QStringLiteral("CODIGO"), QVariantList{150}));
  // Code 150 is in group 6 (5550 % 11), so group 0 sorts before it and group 10 after it.
  ds->AppendRow(TnRegistro{301, 0}); // before the current row in the order
  ds->AppendRow(TnRegistro{302, 10}); // after it
  EXPECT_EQ(ds->FieldByName(QStringLiteral("CODIGO"))->AsInteger(), 150);
  const QList<int> carregadas = codigos();
  ASSERT_EQ(carregadas.size(), 302);
  ds->SetIndexFieldNames(QString());
  ds->SetIndexFieldNames(QStringLiteral("GRUPO")); // the order made anew
  EXPECT_EQ(carregadas, codigos());
  // 7 is the first code that gets Null, and Null sorts first.
  EXPECT_EQ(carregadas.first(), 7); // Null first, in the order stored
}

TEST(ClientDataSet, IndiceEFiltro) {
  auto ds = Criar();
  ds->SetIndexFieldNames(QStringLiteral("VALOR"));
  // Ordered by value: 2.00, 7.25, 10.50.
  EXPECT_EQ(Nomes(*ds), (QStringList{"beta", "Gama", "Alfa"}));
  ds->SetIndexFieldNames(QStringLiteral("NOME")); // text without case
  // Ignoring case puts "beta" between "Alfa" and "Gama"; plain code-point order would put it last.
  EXPECT_EQ(Nomes(*ds), (QStringList{"Alfa", "beta", "Gama"}));

  TnBCD minimo(500, 2);
  // Captures minimo by reference, so changing the minimum takes effect at the next Refiltrar.
  ds->OnFilterRecord = [&](TnDataSet *d) { return d->FieldByName(QStringLiteral("VALOR"))->AsBCD() >= minimo; };
  ds->SetFiltered(true);
  EXPECT_EQ(ds->RecordCount(), 2);
  EXPECT_EQ(Nomes(*ds), (QStringList{"Alfa", "Gama"}));
  minimo = TnBCD(1000, 2);
  // Applies the filter again with a minimum of 10.00, which only Alfa's 10.50 meets.
  ds->Refiltrar();
  EXPECT_EQ(Nomes(*ds), (QStringList{"Alfa"}));
  ds->SetFiltered(false);
  EXPECT_EQ(ds->RecordCount(), 3);

  // Empty and recreate with other fields.
  ds->EmptyDataSet();
  EXPECT_TRUE(ds->IsEmpty());
  // Clearing the definitions and creating again rebuilds the fields from scratch, so NOME is gone
  // afterwards.
  ds->FieldDefs().clear();
  ds->AddFieldDef(QStringLiteral("DATA"), TnTipoCampo::Date);
  ds->CreateDataSet();
  EXPECT_EQ(ds->FieldCount(), 1);
  EXPECT_EQ(ds->FindField(QStringLiteral("NOME")), nullptr);
}

TEST(ClientDataSet, CamposCalculadosUmaVezPorLinha) {
  TnClientDataSet ds;
  ds.AdicionarCampo<TnIntegerField>(QStringLiteral("QTD"));
  ds.AdicionarCampo<TnFMTBCDField>(QStringLiteral("PRECO"), 15, 2);
  TnField *total = ds.AdicionarCampo<TnFMTBCDField>(QStringLiteral("TOTAL"), 15, 2);
  // A calculated field holds no stored value; OnCalcFields fills it.
  total->SetFieldKind(fkCalculated);
  int calculos = 0;
  ds.OnCalcFields = [&](TnDataSet *d) {
    ++calculos;
    // TOTAL is PRECO times QTD: 1.10 × 3 = 3.30, that is, TnBCD(330, 2).
    d->FieldByName(QStringLiteral("TOTAL"))
        ->SetAsBCD(d->FieldByName(QStringLiteral("PRECO"))->AsBCD() *
                   TnBCD::DeInteiro(d->FieldByName(QStringLiteral("QTD"))->AsInteger()));
  };
  ds.CreateDataSet();
  ds.Append();
  ds.FieldByName(QStringLiteral("QTD"))->SetValue(3);
  ds.FieldByName(QStringLiteral("PRECO"))->SetValue(QStringLiteral("1.10"));
  // The calculation already runs during the edit, before the post.
  EXPECT_EQ(total->AsBCD(), TnBCD(330, 2)); // follows the edit
  ds.Post();
  const int aposGravar = calculos;
  // Reading and moving do not compute again.
  for (int i = 0; i < 5; ++i) {
    ds.First();
    EXPECT_EQ(total->DisplayText(), QStringLiteral("3,30"));
  }
  // The count is unchanged after five First calls and reads, so the computed value is kept per
  // row.
  EXPECT_EQ(calculos, aposGravar);
}

TEST(ClientDataSet, ValidacaoEMudancaDeCampo) {
  auto ds = Criar();
  TnField *nome = ds->FieldByName(QStringLiteral("NOME"));
  int mudancas = 0;
  nome->OnChange = [&](TnField *) { ++mudancas; };
  nome->OnValidate = [](TnField *f) {
    if (f->AsString().isEmpty())
      throw EnField(f, QStringLiteral("Nome vazio"));
  };
  ds->Edit();
  // Setting the value the field already has does not fire OnChange.
  nome->SetValue(QStringLiteral("Alfa")); // same value: no change
  EXPECT_EQ(mudancas, 0);
  nome->SetValue(QStringLiteral("Novo"));
  EXPECT_EQ(mudancas, 1);
  try {
    // OnValidate throws before the value is stored: the field keeps "Novo" and OnChange does not
    // fire.
    nome->SetValue(QString());
    FAIL() << "validação não recusou";
  } catch (const EnField &e) {
    // The EnField carries the field that refused the value.
    EXPECT_EQ(e.Campo(), nome);
  }
  EXPECT_EQ(nome->AsString(), QStringLiteral("Novo"));
  EXPECT_EQ(mudancas, 1);
}

// ---------------------------------------------------------------- field texts

TEST(ClientDataSet, FormatosDeExibicaoPtBr) {
  TnClientDataSet ds;
  TnField *bcd = ds.AdicionarCampo<TnFMTBCDField>(QStringLiteral("B"), 18, 4);
  TnField *fl = ds.AdicionarCampo<TnFloatField>(QStringLiteral("F"));
  TnField *in = ds.AdicionarCampo<TnIntegerField>(QStringLiteral("I"));
  TnField *dt = ds.AdicionarCampo<TnDateField>(QStringLiteral("D"));
  ds.CreateDataSet();
  // Puts the set in insert, since a value set in browse is refused.
  ds.Append();
  struct Caso {
    TnField *Campo;
    QString Mascara;
    QVariant Valor;
    QString Esperado;
  };
  // Rounding is half away from zero: -1234567.005 becomes -1.234.567,01. With no format, BCD shows
  // all four decimals without grouping, and Null shows an empty text.
  const Caso casos[] = {
      {bcd, "#,##0.00", "1234.56", "1.234,56"},
      {bcd, "#,##0.00", "-1234567.005", "-1.234.567,01"},
      {bcd, "#0.0000", "1.5", "1,5000"},
      {bcd, "##0.00", "0", "0,00"},
      {bcd, "", "1234.5", "1234,5000"},
      {fl, "#,##0.00", 1234.5, "1.234,50"},
      {fl, "", 1.5, "1,5"},
      {in, "0000", 12, "0012"},
      {in, "", 12, "12"},
      {dt, "dd/mm/yyyy", QDate(2024, 3, 5), "05/03/2024"},
      {dt, "", QDate(2024, 3, 5), "05/03/2024"},
      {bcd, "#,##0.00", QVariant(), ""},
  };
  // The same field serves several cases, so the format is set before each value.
  for (const Caso &c : casos) {
    c.Campo->SetDisplayFormat(c.Mascara);
    c.Campo->SetValue(c.Valor);
    EXPECT_EQ(c.Campo->DisplayText(), c.Esperado) << c.Mascara.toStdString() << " " << c.Valor.toString().toStdString();
  }
}

TEST(ClientDataSet, TextoDigitadoPorTipoDeDado) {
  TnClientDataSet ds;
  TnField *minutos = ds.AdicionarCampo<TnIntegerField>(QStringLiteral("PREVISAO"));
  // The data type changes how text is read and shown: minutes as hours:minutes, seconds as
  // hh:mm:ss, and month/year kept as the first day of the month.
  minutos->Definicao().TipoDado = ntdMinutoParaHoras;
  TnField *segundos = ds.AdicionarCampo<TnIntegerField>(QStringLiteral("TEMPO"));
  segundos->Definicao().TipoDado = ntdSegundoParaHoras;
  TnField *mes = ds.AdicionarCampo<TnDateField>(QStringLiteral("COMPET"));
  mes->Definicao().TipoDado = ntdMesAno;
  TnField *tipo = ds.AdicionarCampo<TnSmallIntField>(QStringLiteral("TIPO"));
  // "label=value" pairs separated by ";". Typing either the label or the value stores the value,
  // and the label is shown.
  tipo->Definicao().SetListaValores(QStringLiteral("Sintética=1;Analítica=2"));
  TnField *valor = ds.AdicionarCampo<TnFMTBCDField>(QStringLiteral("VALOR"), 15, 2);
  ds.CreateDataSet();
  ds.Append();

  struct Caso {
    TnField *Campo;
    QString Digitado;
    QVariant Guardado;
    QString Mostrado;
  };
  // For example, "1:30" stores 90 minutes and "01:01:01" stores 3600 + 60 + 1 = 3661. In
  // "1.234,56", "." groups thousands and is dropped from the unformatted display.
  const Caso casos[] = {
      {minutos, "1:30", 90, "1:30"},
      {minutos, "100:00", 6000, "100:00"},
      {segundos, "01:01:01", 3661, "01:01:01"},
      {mes, "03/2024", QDate(2024, 3, 1), "03/2024"},
      {mes, "12/2023", QDate(2023, 12, 1), "12/2023"},
      {tipo, "Analítica", 2, "Analítica"},
      {tipo, "1", 1, "Sintética"},
      {valor, "1.234,56", QVariant::fromValue(TnBCD(123456, 2)), "1234,56"},
      {valor, "0,5", QVariant::fromValue(TnBCD(50, 2)), "0,50"},
  };
  for (const Caso &c : casos) {
    c.Campo->SetText(c.Digitado);
    // Converter brings the expected value to the field's own type before MesmoValor compares them.
    EXPECT_TRUE(TnField::MesmoValor(c.Campo->Value(), c.Campo->Converter(c.Guardado))) << c.Digitado.toStdString();
    EXPECT_EQ(c.Campo->DisplayText(), c.Mostrado) << c.Digitado.toStdString();
  }
  // Texts that are not values are refused with the field and leave it as it was.
  const QList<QPair<TnField *, QString>> invalidos = {
      {minutos, "1:5"}, {minutos, "abc"}, {mes, "13/2024"}, {mes, "2024-03"}, {tipo, "Outro"}, {valor, "1,2,3"}};
  for (const auto &[campo, texto] : invalidos) {
    QVariant antes = campo->Value();
    // A refused text must throw EnField naming the field. A plain EnErro counts as a failure, and
    // the value must stay as it was.
    try {
      campo->SetText(texto);
      ADD_FAILURE() << "aceitou " << texto.toStdString();
    } catch (const EnField &e) {
      EXPECT_EQ(e.Campo(), campo);
    } catch (const EnErro &e) {
      ADD_FAILURE() << texto.toStdString() << ": " << e.Mensagem().toStdString();
    }
    EXPECT_TRUE(TnField::MesmoValor(campo->Value(), antes));
  }
}

// ---------------------------------------------------------------- SQL text

TEST(ClientDataSet, CondicaoInseridaNoSelect) {
  struct Caso {
    QString Sql;
    QString Esperado;
  };
  // The condition inserted in each case below.
  const QString c = QStringLiteral("t_t.X >= :p");
  const Caso casos[] = {
      {"select * from T t_t order by t_t.A", "select * from T t_t WHERE (t_t.X >= :p) order by t_t.A"},
      {"select * from T t_t", "select * from T t_t WHERE (t_t.X >= :p) "},
      {"select * from T t_t where A = 1 or B = 2 ORDER BY A;",
       "select * from T t_t where (A = 1 or B = 2) AND (t_t.X >= :p) ORDER BY A;"},
      // Subqueries, literals and comments are not where the clause goes.
      {"select (select max(Y) from U where U.K = t_t.K order by 1) M from T t_t order by M",
       "select (select max(Y) from U where U.K = t_t.K order by 1) M from T t_t WHERE (t_t.X >= :p) order by M"},
      {"select 'where x order by y' N from T t_t -- order by\n",
       "select 'where x order by y' N from T t_t -- order by\n WHERE (t_t.X >= :p) \n"},
      {"select * from T t_t where A = 1 -- um\norder by A",
       "select * from T t_t where (A = 1 -- um\n) AND (t_t.X >= :p) order by A"},
      {"select A, count(*) from T t_t group by A", "select A, count(*) from T t_t WHERE (t_t.X >= :p) group by A"},
  };
  // With no WHERE, the condition goes before ORDER BY or GROUP BY, or at the end. An existing
  // WHERE is wrapped in parentheses before the AND so its OR keeps its meaning. Subqueries,
  // literals and comments are skipped. A comment inside the WHERE is kept, and a line break comes
  // before ")" so the comment does not swallow it.
  for (const Caso &k : casos)
    EXPECT_EQ(nAdicionarCondicaoSQL(k.Sql, c), k.Esperado) << k.Sql.toStdString();
  // The table is the name after FROM; the space in "t_t. A" does not matter.
  EXPECT_EQ(nTabelaDoSelect(QStringLiteral("Select t_t.A from TAREFAMOVIM t_t ORDER BY t_t. A")),
            QStringLiteral("TAREFAMOVIM"));
  EXPECT_EQ(nAliasDoSelect(QStringLiteral("Select t_t.A from TAREFAMOVIM t_t ORDER BY t_t. A")), QStringLiteral("t_t"));
  // With no alias after the table, the alias is an empty text.
  EXPECT_EQ(nAliasDoSelect(QStringLiteral("select A from TAREFA ORDER BY A")), QString());
}

TEST(ClientDataSet, RemoverCampoSoComODataSetFechado) {
  auto ds = Criar();
  // Refused while open, and the field count stays unchanged.
  EXPECT_THROW(ds->RemoverCampo(QStringLiteral("NOME")), EnErro);
  EXPECT_EQ(ds->FieldCount(), 3);
  ds->Close();
  // Finds the field by name regardless of case.
  ds->RemoverCampo(QStringLiteral("nome"));
  ASSERT_EQ(ds->FieldCount(), 2);
  EXPECT_EQ(ds->FindField(QStringLiteral("NOME")), nullptr);
  // The fields after it move up one place.
  EXPECT_EQ(ds->Fields(1)->FieldName(), QStringLiteral("VALOR"));
  EXPECT_EQ(ds->Fields(1)->Index(), 1);
  // Removing a field that no longer exists also throws.
  EXPECT_THROW(ds->RemoverCampo(QStringLiteral("NOME")), EnErro);
}

// A row appended and posted takes the place among the rows seen that a
// rebuild of the order and filter would give it, and becomes current; with
// no order, no filter, an order (equal keys in the order they were stored)
// and a filter that hides it.
TEST(ClientDataSet, LinhaAcrescentadaNoLugarDaOrdem) {
  const struct {
    const char *Indice;
    bool Filtro;
  } casos[] = {{"", false}, {"NOME", false}, {"VALOR", false}, {"NOME", true}};
  for (const auto &c : casos) {
    SCOPED_TRACE(std::string(c.Indice) + (c.Filtro ? " com filtro" : ""));
    auto ds = Criar();
    // An empty name leaves the order stored.
    ds->SetIndexFieldNames(QString::fromLatin1(c.Indice));
    // The filter hides the names that start with "Z".
    ds->OnFilterRecord = [](TnDataSet *d) {
      return !d->FieldByName(QStringLiteral("NOME"))->AsString().startsWith(QLatin1Char('Z'));
    };
    ds->SetFiltered(c.Filtro);
    // "alfa" ties with "Alfa" under the case-free NOME order, "10.5" ties with Alfa's 10.50, and
    // "Delta" at 2 ties with beta. Ties keep the order stored, so each new row goes after the old
    // one it ties with.
    const QList<QVariantList> novas = {{4, "Delta", "2"}, {5, "Zeta", "1"}, {6, "alfa", "10.5"}, {7, "Beta", "0"}};
    for (const QVariantList &l : novas) {
      ds->Append();
      ds->FieldByName(QStringLiteral("CODIGO"))->SetValue(l[0]);
      ds->FieldByName(QStringLiteral("NOME"))->SetValue(l[1]);
      ds->FieldByName(QStringLiteral("VALOR"))->SetValue(l[2]);
      ds->Post();
      // Each row posted becomes current, except Zeta when the filter hides it, so no check is made
      // then.
      if (!c.Filtro || !l[1].toString().startsWith(QLatin1Char('Z')))
        EXPECT_EQ(ds->FieldByName(QStringLiteral("CODIGO"))->AsInteger(), l[0].toInt());
    }
    const QStringList acrescentadas = Nomes(*ds);
    // Applies the filter again, rebuilding the rows seen, which must match the places the rows
    // took as they were posted.
    ds->Refiltrar();
    EXPECT_EQ(acrescentadas, Nomes(*ds));
    // 3 + 4 rows, one fewer when the filter hides Zeta.
    EXPECT_EQ(acrescentadas.size(), c.Filtro ? 6 : 7);
  }
}

} // namespace test_clientdataset
