// Data dictionary, field definitions and message tables.
#include "nClientDataSet_U.h"
#include "nDataSet_U.h"
#include "nDicionario_U.h"
#include "nExcecoes_U.h"
#include "nMensagens_U.h"
#include <gtest/gtest.h>

// This file's names, apart from those of the other test files built with it.
namespace test_dicionario {

// A field takes its dictionary entry by name, case-insensitively: "codigoempresa" finds the entry
// whose Dicionario name reads "CODIGOEMPRESA", and the field gets its label, link key, link class
// and value list from it.
TEST(Dicionario, EntradaDaDefinicaoAoCampoEmMemoria) {
  TnClientDataSet ds;
  TnField *emp = ds.AdicionarCampo<TnSmallIntField>(QStringLiteral("CODIGOEMPRESA"));
  TnField *sn = ds.AdicionarCampo<TnStringField>(QStringLiteral("DETALHAR"), 1, true);
  TnField *comp = ds.AdicionarCampo<TnDateField>(QStringLiteral("COMPET"));
  PegarDefinicao(emp, QStringLiteral("codigoempresa"));
  PegarDefinicao(sn, QStringLiteral("DICSIMNAO"));
  PegarDefinicao(comp, QStringLiteral("DICDATAMESANO"));
  EXPECT_EQ(emp->Definicao().Dicionario, QStringLiteral("CODIGOEMPRESA"));
  EXPECT_EQ(emp->DisplayLabel(), QStringLiteral("Empresa"));
  EXPECT_EQ(emp->Definicao().LinkChave, QStringLiteral("CODIGOEMPRESA"));
  EXPECT_FALSE(emp->Definicao().LinkClasse.isEmpty());
  // The value list holds caption=value pairs in order, so caption "Não" stands for the stored
  // value "0".
  EXPECT_EQ(sn->Definicao().ListaValores, (QStringList{"Sim=1", "Não=0"}));
  // Settings made after the entry override it.
  sn->Definicao().Label = QStringLiteral("Detalhar Filial");
  sn->SetDisplayLabel(sn->Definicao().Label);
  EXPECT_EQ(sn->DisplayLabel(), QStringLiteral("Detalhar Filial"));
  // The registered DICSIMNAO entry keeps its empty Label, so the field's Definicao() is its own
  // copy and edits to it stay in that field.
  EXPECT_EQ(nEntradaDicionario(QStringLiteral("DICSIMNAO"))->Label, QString());

  // The data set is created after its fields are added, and one row is appended so the field
  // writes below have a current record.
  ds.CreateDataSet();
  ds.Append();
  // SetText takes the caption and stores its value, "0"; DisplayText turns that value back into
  // "Não".
  sn->SetText(QStringLiteral("Não"));
  EXPECT_EQ(sn->AsString(), QStringLiteral("0"));
  EXPECT_EQ(sn->DisplayText(), QStringLiteral("Não"));
  // Month/year text becomes the first day of that month: "02/2024" gives 2024-02-01.
  comp->SetText(QStringLiteral("02/2024"));
  EXPECT_EQ(comp->AsDate(), QDate(2024, 2, 1));
  // An entry name that no table holds raises EnErro.
  EXPECT_THROW(PegarDefinicao(emp, QStringLiteral("NAOEXISTE")), EnErro);
}

// PrimeiroRecusado gives the index of the first character the definition refuses, or -1 when every
// one is allowed: in "12-a" the '-' at index 2 is the first refused.
TEST(Dicionario, SequenciaDeQuatroDigitos) {
  TnClientDataSet ds;
  TnField *seq = ds.AdicionarCampo<TnSmallIntField>(QStringLiteral("SEQATA"));
  PegarDefinicao(seq, QStringLiteral("SEQSMALLINT"));
  EXPECT_EQ(seq->DisplayLabel(), QStringLiteral("Sequência"));
  EXPECT_EQ(seq->Definicao().TipoControle, ntcEdit);
  EXPECT_EQ(seq->Definicao().Digitos, 4);
  EXPECT_EQ(seq->Definicao().Tamanho, 4);
  EXPECT_EQ(seq->Definicao().PrimeiroRecusado(QStringLiteral("0120")), -1);
  EXPECT_EQ(seq->Definicao().PrimeiroRecusado(QStringLiteral("12-a")), 2);
}

// Entries are registered under a library name and removed by that name regardless of case; the
// removal drops the library's new CODIGOTAREFA, and CODIGOUSUARIO falls back to the framework's
// own entry, labelled "Usuário".
TEST(Dicionario, BibliotecaAcrescentaESubstituiEntradas) {
  TnFieldDefinicao tarefa;
  tarefa.Label = QStringLiteral("Tarefa");
  tarefa.Minimo = 1;
  tarefa.Maximo = 9999;
  tarefa.MsgLimite = QStringLiteral("Código da tarefa inválido!");
  TnFieldDefinicao usuario;
  usuario.Label = QStringLiteral("Responsável");
  nRegistrarDicionario(QStringLiteral("nTstBib"), {{QStringLiteral("CODIGOTAREFA"), tarefa},
                                                  {QStringLiteral("CODIGOUSUARIO"), usuario}});
  ASSERT_NE(nEntradaDicionario(QStringLiteral("CODIGOTAREFA")), nullptr);
  EXPECT_EQ(nEntradaDicionario(QStringLiteral("CODIGOTAREFA"))->Maximo.toInt(), 9999);
  EXPECT_EQ(nEntradaDicionario(QStringLiteral("CODIGOUSUARIO"))->Label, QStringLiteral("Responsável"));
  nRemoverDicionario(QStringLiteral("NTSTBIB"));
  EXPECT_EQ(nEntradaDicionario(QStringLiteral("CODIGOTAREFA")), nullptr);
  EXPECT_EQ(nEntradaDicionario(QStringLiteral("CODIGOUSUARIO"))->Label, QStringLiteral("Usuário"));
}

TEST(Dicionario, CaracteresPermitidosEListaDeValores) {
  TnFieldDefinicao d;
  // "0-9" is a range and ',' and '.' are single characters, so a lone '-' is refused, as in "-1"
  // at index 0; empty text has nothing to refuse and gives -1.
  d.CaracteresPermitidos = QStringLiteral("0-9,.");
  struct Caso {
    QString Texto;
    int Recusado;
  };
  const Caso casos[] = {{"1.01", -1}, {"1,2.3", -1}, {"", -1}, {"1a", 1}, {"-1", 0}, {"1 2", 1}};
  for (const Caso &c : casos)
    EXPECT_EQ(d.PrimeiroRecusado(c.Texto), c.Recusado) << c.Texto.toStdString();

  // Pairs are split on ';'; CaptionDoValor gives an empty string for an unlisted value, and
  // ValorDoTexto matches captions ignoring case ("semanal" gives "1") and returns false for an
  // unknown caption.
  d.SetListaValores(QStringLiteral("Indefinido=0;Semanal=1;Mensal=4"));
  EXPECT_EQ(d.Captions(), (QStringList{"Indefinido", "Semanal", "Mensal"}));
  EXPECT_EQ(d.Valores(), (QStringList{"0", "1", "4"}));
  EXPECT_EQ(d.CaptionDoValor(QStringLiteral("4")), QStringLiteral("Mensal"));
  EXPECT_EQ(d.CaptionDoValor(QStringLiteral("2")), QString());
  QString v;
  EXPECT_TRUE(d.ValorDoTexto(QStringLiteral("semanal"), v));
  EXPECT_EQ(v, QStringLiteral("1"));
  EXPECT_FALSE(d.ValorDoTexto(QStringLiteral("Quinzenal"), v));
}

// A check list's value in lists: its captions, cut when the definition says
// so; the edit text of several values stays the stored value.
TEST(Dicionario, ListaDeMarcacaoMostraAsCaptions) {
  TnDataSet ds;
  TnField *meses = ds.AddField(QStringLiteral("MESES"), TnTipoCampo::String, 27);
  TnFieldDefinicao &d = meses->Definicao();
  d.TipoControle = ntcCheckListBox;
  d.SetListaValores(QStringLiteral("Janeiro=1;Fevereiro=2;Março=3;Dezembro=12"));
  struct Caso {
    QString Valor;
    int Letras;
    QString Exibido;
  };
  const Caso casos[] = {
      {QStringLiteral("1;3;12"), 3, QStringLiteral("Jan, Mar, Dez")},
      {QStringLiteral("1;3;12"), 0, QStringLiteral("Janeiro, Março, Dezembro")},
      {QStringLiteral("12"), 3, QStringLiteral("Dez")},
      {QStringLiteral("2;13"), 3, QStringLiteral("Fev, 13")}, // a value not listed stays as it is
      {QString(), 3, QString()},
  };
  // One empty row is appended and made current so SetValue has a record to write.
  ds.AppendRow({QVariant()});
  ds.First();
  for (const Caso &c : casos) {
    // LetrasCaption cuts each caption to that many letters, 0 keeping it whole; the captions are
    // joined with ", ".
    d.LetrasCaption = c.Letras;
    meses->SetValue(c.Valor.isEmpty() ? QVariant() : QVariant(c.Valor));
    EXPECT_EQ(meses->DisplayText(), c.Exibido) << c.Valor.toStdString();
    if (c.Valor.contains(u';')) {
      EXPECT_EQ(meses->Text(), c.Valor) << c.Valor.toStdString();
    }
  }
}

// nMsg returns the key itself when no table holds it; lookups ignore case, and removing the
// library restores the framework's own text.
TEST(Mensagens, TabelaPorBiblioteca) {
  EXPECT_FALSE(nExisteMsg(QStringLiteral("nTstSSemMascara")));
  EXPECT_EQ(nMsg(QStringLiteral("nTstSSemMascara")), QStringLiteral("nTstSSemMascara"));
  nRegistrarMensagens(QStringLiteral("nTstPk"),
                      {{QStringLiteral("nTstSSemMascara"), QStringLiteral("Cadastre a máscara antes.")},
                       {QStringLiteral("nSCampoObrigatorio"), QStringLiteral("Preencha %s.")}});
  EXPECT_EQ(nMsg(QStringLiteral("NTSTSSEMMASCARA")), QStringLiteral("Cadastre a máscara antes."));
  // A library may reword a framework text while it is loaded.
  EXPECT_EQ(nMsg(QStringLiteral("nSCampoObrigatorio")), QStringLiteral("Preencha %s."));
  nRemoverMensagens(QStringLiteral("nTstPk"));
  EXPECT_FALSE(nExisteMsg(QStringLiteral("nTstSSemMascara")));
  EXPECT_TRUE(nMsg(QStringLiteral("nSCampoObrigatorio")).contains(QStringLiteral("obrigatório")));
}

} // namespace test_dicionario
