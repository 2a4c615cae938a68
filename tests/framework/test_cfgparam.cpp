// The editor of a parameter set (extra fields of a task) and the parameter
// panel that turns a set's object text into controls and its values into a
// "|"-terminated list.
#include "nDialogos_U.h"
#include "nExcecoes_U.h"
#include "nFraCtrlPowerParam_U.h"
#include "nFrmDlgScrollBox_U.h"
#include "nTnControle_U.h"
#include "npqFormCfgParam_U.h"
#include "npqPowerParam_U.h"
#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QTimer>
#include <gtest/gtest.h>

// This file's names, apart from those of the other test files built with it.
namespace test_cfgparam {

namespace {

// Two extra fields: a number with a default and a list with a hint and a
// required flag (settings the editor does not show).
QString DuasDefinicoes() {
  TnpqPowerParam set;
  set.SetCaption(QStringLiteral("Campos"));
  set.Add(QStringLiteral("pQuantidade")).SetCaption(QStringLiteral("Quantidade")).SetPadrao(QStringLiteral("5"));
  set.Add(QStringLiteral("pSituacao"))
      .SetCaption(QStringLiteral("Situação"))
      .SetTipoControle(ntcComboBox)
      .SetListaValores(QStringLiteral("Aberta=A;Fechada=F"))
      .SetHint(QStringLiteral("Situação do documento"))
      .SetRequerido(true)
      .SetPosicao(1);
  return set.GravarObjeto();
}

void Digitar(QTableWidget *grade, int linha, int coluna, const QString &texto) {
  grade->item(linha, coluna)->setText(texto);
}

TEST(FormCfgParam, TwoItemSetRoundTripsThroughTheEditor) {
  TnpqPowerParam set;
  set.CriarObjeto(DuasDefinicoes());
  TnpqFormCfgParam editor;
  editor.LoadFromParam(&set);
  QTableWidget *g = editor.Grade();
  // The column titles are the user's language.
  QStringList titulos;
  for (int c = 0; c < g->columnCount(); ++c)
    titulos << g->horizontalHeaderItem(c)->text();
  EXPECT_EQ(titulos, (QStringList{"Nome", "Título", "Tipo", "Lista de Valores", "Padrão"}));
  ASSERT_EQ(editor.RowCount(), 2);
  EXPECT_EQ(g->item(0, TnpqFormCfgParam::colAlias)->text(), QStringLiteral("pQuantidade"));
  EXPECT_EQ(g->item(0, TnpqFormCfgParam::colPadrao)->text(), QStringLiteral("5"));
  EXPECT_EQ(g->item(1, TnpqFormCfgParam::colCaption)->text(), QStringLiteral("Situação"));
  EXPECT_EQ(g->item(1, TnpqFormCfgParam::colLista)->text(), QStringLiteral("Aberta=A;Fechada=F"));
  EXPECT_EQ(editor.TipoControle(1), int(ntcComboBox));

  // Unchanged, OK gives back the same set.
  QTimer::singleShot(0, &editor, [&editor] { editor.accept(); });
  ASSERT_EQ(editor.exec(), 1);
  TnpqPowerParam volta;
  volta.SetCaption(set.Caption()); // the set's caption is not the editor's
  editor.SaveToParam(&volta);
  EXPECT_EQ(volta.GravarObjeto(), set.GravarObjeto());

  // Edited as the user does: a caption, the list, a new date item moved to
  // the top, the number item removed.
  Digitar(g, 1, TnpqFormCfgParam::colCaption, QStringLiteral("Situação final"));
  Digitar(g, 1, TnpqFormCfgParam::colLista, QStringLiteral("Aberta=A;Fechada=F;Suspensa=S"));
  Digitar(g, 1, TnpqFormCfgParam::colPadrao, QStringLiteral("S"));
  const int nova = editor.Adicionar();
  ASSERT_EQ(nova, 2);
  Digitar(g, nova, TnpqFormCfgParam::colAlias, QStringLiteral("pEntrega"));
  Digitar(g, nova, TnpqFormCfgParam::colCaption, QStringLiteral("Entrega"));
  editor.SetTipoControle(nova, ntcData);
  EXPECT_EQ(editor.Mover(nova, -2), 0);
  editor.Remover(1); // pQuantidade, now second
  editor.accept();
  EXPECT_EQ(editor.result(), 1);

  set.DeleteParams();
  editor.SaveToParam(&set);
  ASSERT_EQ(set.Count(), 2);
  TnpqParamItem *entrega = set.Items(0);
  TnpqParamItem *situacao = set.Items(1);
  EXPECT_EQ(entrega->Alias(), QStringLiteral("pEntrega"));
  EXPECT_EQ(entrega->Caption(), QStringLiteral("Entrega"));
  EXPECT_EQ(entrega->TipoControle(), ntcData);
  EXPECT_EQ(situacao->Alias(), QStringLiteral("pSituacao"));
  EXPECT_EQ(situacao->Caption(), QStringLiteral("Situação final"));
  EXPECT_EQ(situacao->ListaValores(), QStringLiteral("Aberta=A;Fechada=F;Suspensa=S"));
  EXPECT_EQ(situacao->Padrao(), QStringLiteral("S"));
  EXPECT_EQ(situacao->GetAsString(), QStringLiteral("S"));
  // What the editor does not show is kept.
  EXPECT_EQ(situacao->Hint(), QStringLiteral("Situação do documento"));
  EXPECT_TRUE(situacao->Requerido());
  EXPECT_LT(entrega->Posicao(), situacao->Posicao());

  // Through the object text and back into the editor.
  TnpqPowerParam relido;
  relido.CriarObjeto(set.GravarObjeto());
  TnpqFormCfgParam outro;
  outro.LoadFromParam(&relido);
  ASSERT_EQ(outro.RowCount(), 2);
  EXPECT_EQ(outro.Grade()->item(0, TnpqFormCfgParam::colAlias)->text(), QStringLiteral("pEntrega"));
  EXPECT_EQ(outro.TipoControle(0), int(ntcData));
  // Cancel leaves modal result 0.
  QTimer::singleShot(0, &outro, [&outro] { outro.reject(); });
  EXPECT_EQ(outro.exec(), 0);
}

TEST(FormCfgParam, InvalidRowsKeepTheEditorOpenWithAMessage) {
  struct Caso {
    const char *nome;
    QString alias;
    int tipo;
    QString lista;
    QString padrao;
    QString trecho;
  };
  const Caso casos[] = {
      {"alias vazio", QString(), ntcEdit, QString(), QString(), QStringLiteral("Informe o nome do campo")},
      {"alias repetido", QStringLiteral("PSITUACAO"), ntcEdit, QString(), QString(), QStringLiteral("repetido")},
      {"alias com espaço", QStringLiteral("p Nome"), ntcEdit, QString(), QString(), QStringLiteral("letras")},
      {"lista sem valores", QStringLiteral("pTipo"), ntcComboBox, QString(), QString(), QStringLiteral("lista de valores")},
      {"padrão fora da lista", QStringLiteral("pTipo"), ntcComboBox, QStringLiteral("A=1"), QStringLiteral("2"),
       QStringLiteral("Padrão de")},
      {"padrão não é data", QStringLiteral("pDia"), ntcData, QString(), QStringLiteral("31/02/2024"),
       QStringLiteral("Data inválida")},
  };
  for (const Caso &c : casos) {
    TnpqPowerParam set;
    set.CriarObjeto(DuasDefinicoes());
    TnpqFormCfgParam editor;
    editor.LoadFromParam(&set);
    const int l = editor.Adicionar();
    Digitar(editor.Grade(), l, TnpqFormCfgParam::colAlias, c.alias);
    editor.SetTipoControle(l, c.tipo);
    Digitar(editor.Grade(), l, TnpqFormCfgParam::colLista, c.lista);
    Digitar(editor.Grade(), l, TnpqFormCfgParam::colPadrao, c.padrao);
    TnRespostasRoteiro roteiro;
    QStringList mensagens;
    roteiro.AoMensagem = [&](const TnPerguntaDialogo &p) { mensagens.append(p.Texto); };
    editor.accept();
    EXPECT_NE(editor.result(), 1) << c.nome;
    ASSERT_EQ(mensagens.size(), 1) << c.nome;
    EXPECT_TRUE(mensagens.first().contains(c.trecho)) << c.nome << ": " << mensagens.first().toStdString();
    // SaveToParam refuses the same and leaves the set as it was.
    const QString antes = set.GravarObjeto();
    EXPECT_THROW(editor.SaveToParam(&set), EnErro) << c.nome;
    EXPECT_EQ(set.GravarObjeto(), antes) << c.nome;
  }
}

// ---------------------------------------------------------------- panel

QString TresDefinicoes() {
  TnpqPowerParam set;
  set.Add(QStringLiteral("pNome")).SetCaption(QStringLiteral("Nome"));
  set.Add(QStringLiteral("pData")).SetCaption(QStringLiteral("Data")).SetTipoControle(ntcData);
  set.Add(QStringLiteral("pQtde")).SetCaption(QStringLiteral("Quantidade"));
  return set.GravarObjeto();
}

TEST(FraCtrlPowerParam, WritesEveryValueFollowedByABarAndRefusesABar) {
  TnFraCtrlPowerParam painel;
  EXPECT_EQ(painel.GetValor(), QString()); // no items: no values
  painel.SetHistorio(TresDefinicoes());
  TnPainelParam *p = painel.Painel();
  ASSERT_EQ(p->Controles().size(), 3);
  ASSERT_NE(p->Controle(QStringLiteral("pNome"))->LineEdit(), nullptr);

  // Typed in the controls.
  p->Controle(QStringLiteral("pNome"))->SetTextoEditor(QStringLiteral("A"));
  p->Controle(QStringLiteral("pQtde"))->SetTextoEditor(QStringLiteral("5"));
  EXPECT_EQ(painel.GetValor(), QStringLiteral("A||5|"));

  // A "|" would shift every later value: refused, naming the field.
  p->Controle(QStringLiteral("pData"))->SetTextoEditor(QString());
  p->Controle(QStringLiteral("pNome"))->SetTextoEditor(QStringLiteral("A|B"));
  try {
    painel.GetValor();
    ADD_FAILURE() << "um valor com \"|\" foi aceito";
  } catch (const EnParam &e) {
    EXPECT_EQ(e.Alias(), QStringLiteral("pNome"));
    EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("\"|\""))) << e.Mensagem().toStdString();
    EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("Nome")));
  }
  EXPECT_EQ(painel.Params()->GetValues(QStringLiteral("pNome")), QStringLiteral("A"));
  // Set in code the same value is refused when the list is written.
  p->Controle(QStringLiteral("pNome"))->SetTextoEditor(QStringLiteral("C"));
  EXPECT_EQ(painel.GetValor(), QStringLiteral("C||5|"));
  painel.Params()->SetValues(QStringLiteral("pQtde"), QStringLiteral("1|2"));
  EXPECT_THROW(painel.GetValor(), EnParam);
}

TEST(FraCtrlPowerParam, ReadsAListAsksTheDefinitionsAndKeepsThemWhenNoneCome) {
  TnFraCtrlPowerParam painel;
  QString definicoes = TresDefinicoes();
  int pedidos = 0;
  painel.SetOnGetHistorico([&](QObject *, QString &texto) {
    ++pedidos;
    texto = definicoes;
  });
  struct Caso {
    QString lista;
    QStringList valores;
  };
  const Caso casos[] = {
      {QStringLiteral("X|01/02/2024|7|"), {QStringLiteral("X"), QStringLiteral("01/02/2024"), QStringLiteral("7")}},
      {QStringLiteral("Y||"), {QStringLiteral("Y"), QString(), QString()}},
      {QString(), {QString(), QString(), QString()}},
      // A piece that does not fit its field leaves it empty.
      {QStringLiteral("Z|ontem|3|"), {QStringLiteral("Z"), QString(), QStringLiteral("3")}},
  };
  for (const Caso &c : casos) {
    painel.SetValor(c.lista);
    QStringList lidos;
    for (TnpqParamItem *i : painel.Params()->Itens())
      lidos.append(i->GetAsString());
    EXPECT_EQ(lidos, c.valores) << c.lista.toStdString();
    EXPECT_EQ(painel.Painel()->Controle(QStringLiteral("pNome"))->LineEdit()->text(), c.valores[0]);
  }
  EXPECT_EQ(pedidos, 4);
  EXPECT_EQ(painel.GetValor(), QStringLiteral("Z||3|"));

  // No definitions from the handler: the fields stay.
  definicoes.clear();
  painel.SetValor(QStringLiteral("W|||"));
  EXPECT_EQ(painel.Params()->Count(), 3);
  EXPECT_EQ(painel.GetValor(), QStringLiteral("W|||"));
  // New definitions keep the values typed, by position.
  TnpqPowerParam dois;
  dois.Add(QStringLiteral("pA"));
  dois.Add(QStringLiteral("pB"));
  painel.SetHistorio(dois.GravarObjeto());
  EXPECT_EQ(painel.GetValor(), QStringLiteral("W||"));
  EXPECT_THROW(painel.SetHistorio(QStringLiteral("{\"Classe\":\"TOutra\"}")), EnErro);
  EXPECT_EQ(painel.Params()->Count(), 2);
}

// ---------------------------------------------------------------- dialog

TEST(FrmDlgScrollBox, MakeSaveLoadAndReadOnly) {
  TnpqPowerParam set;
  set.CriarObjeto(TresDefinicoes());
  TnFrmDlgScrollBox dlg;
  dlg.resize(730, 250);
  dlg.setWindowTitle(QStringLiteral("Movimento"));
  dlg.DisplayParamsMake(&set);
  TnPainelParam *p = dlg.Painel();
  ASSERT_EQ(p->Controles().size(), 3);
  p->Controle(QStringLiteral("pData"))->SetTextoEditor(QStringLiteral("5/3/2024"));
  EXPECT_EQ(set.GetValues(QStringLiteral("pData")), QString()); // not yet
  dlg.DisplayParamsSave();
  EXPECT_EQ(set.GetValues(QStringLiteral("pData")), QStringLiteral("05/03/2024"));
  EXPECT_EQ(p->Controle(QStringLiteral("pData"))->LineEdit()->text(), QStringLiteral("05/03/2024"));

  // OK with a value the set refuses keeps the dialog open.
  p->Controle(QStringLiteral("pData"))->SetTextoEditor(QStringLiteral("32/01/2024"));
  TnRespostasRoteiro roteiro;
  QStringList mensagens;
  roteiro.AoMensagem = [&](const TnPerguntaDialogo &m) { mensagens.append(m.Texto); };
  dlg.accept();
  EXPECT_NE(dlg.result(), 1);
  EXPECT_EQ(mensagens.size(), 1);

  set.SetValues(QStringLiteral("pNome"), QStringLiteral("Novo"));
  dlg.DisplayParamsLoad();
  EXPECT_EQ(p->Controle(QStringLiteral("pNome"))->LineEdit()->text(), QStringLiteral("Novo"));
  EXPECT_EQ(p->Controle(QStringLiteral("pData"))->LineEdit()->text(), QStringLiteral("05/03/2024"));

  TnFrmDlgScrollBox leitura;
  leitura.DisplayParamsMake(&set, true);
  EXPECT_TRUE(leitura.Painel()->Controle(QStringLiteral("pNome"))->LineEdit()->isReadOnly());
}

} // namespace

} // namespace test_cfgparam
