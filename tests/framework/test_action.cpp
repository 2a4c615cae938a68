// Actions: shortcut codes, the action list with one name per module, and the
// object-code hash.
#include <gtest/gtest.h>

#include "nAction_U.h"
#include "nMenuEntrada_U.h"
#include "nHash_U.h"

// This file's names, apart from those of the other test files built with it.
namespace test_action {

TEST(Action, ShortCutParaKeySequence) {
  struct Caso {
    int Codigo;
    const char *Texto; // portable text of the expected sequence
  };
  // The raw code and the built sum of scShift, scCtrl and a character expect the same sequence. A
  // zero code, a code with no key and one with bits outside the modifiers all map to an empty
  // sequence.
  const Caso casos[] = {
      {0x6054, "Ctrl+Shift+T"},
      {scShift + scCtrl + 'T', "Ctrl+Shift+T"},
      {119, "F8"},
      {117, "F6"},
      {0x607A, "Ctrl+Shift+F11"},
      {scShift + scCtrl + vkF1, "Ctrl+Shift+F1"},
      {scCtrl + 'S', "Ctrl+S"},
      {scAlt + '5', "Alt+5"},
      {vkF12, "F12"},
      {vkInsert, "Ins"},
      {scCtrl + vkDelete, "Ctrl+Del"},
      {vkReturn, "Return"},
      {vkEscape, "Esc"},
      {scCtrl + vkRight, "Ctrl+Right"},
      {vkNumpad0 + 3, "3"},
      {0, ""},
      {0x07, ""},           // no key behind the code
      {0x10000 + 'A', ""},  // bits outside the modifiers
  };
  for (const Caso &c : casos)
    EXPECT_EQ(nShortCutParaKeySequence(c.Codigo), QKeySequence::fromString(QString::fromLatin1(c.Texto)))
        << "código 0x" << std::hex << c.Codigo;
}

TEST(Action, ShortCutsDaAcao) {
  TnAction acao;
  acao.SetShortCut(119);
  acao.SetSecondaryShortCuts({QKeySequence(QStringLiteral("Ctrl+S")), QKeySequence(QStringLiteral("F7"))});
  EXPECT_EQ(acao.ShortCut(), 119);
  // The numeric code is kept as given, while shortcut() gives its sequence.
  EXPECT_EQ(acao.shortcut(), QKeySequence(QStringLiteral("F8")));
  // The main sequence plus the two secondary ones.
  EXPECT_EQ(acao.shortcuts().size(), 3);
  acao.SetShortCut(0);
  // With the main code cleared, the first secondary sequence becomes the primary one.
  EXPECT_EQ(acao.shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
}

TEST(Action, FindActionComDuasAcoesDeUmNome) {
  auto lista = std::make_unique<TnActionList>();
  auto *kiv = new TnAction(lista.get());
  kiv->SetName(QStringLiteral("actTnKivDMTarefa"));
  kiv->SetModulo(npmnKiv);
  auto *qev = new TnAction(lista.get());
  qev->SetName(QStringLiteral("actTnKivDMTarefa"));
  qev->SetModulo(npmnQev);
  // Not owned by the list, unlike kiv and qev, which have the list as parent.
  TnAction fora; // owned elsewhere, joins the list later
  fora.SetName(QStringLiteral("actOutra"));
  lista->Adicionar(&fora);

  EXPECT_EQ(lista->Count(), 3);
  // The lookup ignores case, and without a module it returns the first match in list order.
  EXPECT_EQ(lista->FindAction(QStringLiteral("ACTTNKIVDMTAREFA")), kiv);
  EXPECT_EQ(lista->FindAction(QStringLiteral("actTnKivDMTarefa"), npmnQev), qev);
  // The name exists, but no action of that module has it, so the result is nullptr.
  EXPECT_EQ(lista->FindAction(QStringLiteral("actTnKivDMTarefa"), npmnBux), nullptr);
  EXPECT_EQ(lista->FindAction(QStringLiteral("actTnKivDMDoctoEmit")), nullptr);
  QList<TnAction *> vistas;
  for (TnAction *a : *lista)
    vistas << a;
  // Iteration follows the order in which the actions joined the list.
  EXPECT_EQ(vistas, (QList<TnAction *>{kiv, qev, &fora}));

  delete kiv; // a destroyed action leaves the list
  EXPECT_EQ(lista->Count(), 2);
  // With kiv gone, the name now finds qev.
  EXPECT_EQ(lista->FindAction(QStringLiteral("actTnKivDMTarefa")), qev);

  lista.reset(); // the list's end leaves no dangling list in the actions it does not own
  // Destroying the list clears fora's list pointer, and fora itself is destroyed later, on the
  // stack.
  EXPECT_EQ(fora.ActionList(), nullptr);
}

TEST(Action, Hash32FNV1a) {
  struct Caso {
    const char *Texto;
    quint32 Hash;
  };
  // Published FNV-1a 32-bit test vectors.
  const Caso casos[] = {{"", 0x811c9dc5u}, {"a", 0xe40c292cu}, {"foobar", 0xbf9cf968u}};
  for (const Caso &c : casos)
    EXPECT_EQ(nHash32(QString::fromLatin1(c.Texto)), c.Hash) << c.Texto;
  // UTF-8 bytes: "é" is 0xC3 0xA9.
  quint32 h = 0x811c9dc5u;
  for (quint8 b : {0xC3, 0xA9})
    h = (h ^ b) * 0x01000193u;
  EXPECT_EQ(nHash32(QStringLiteral("é")), h);
}

TEST(Action, HashDaAcaoUsaOEventoDaLista) {
  TnActionList lista;
  auto *acao = new TnAction(&lista);
  acao->SetName(QStringLiteral("npmnKiv_actTnKivDMTarefa"));
  EXPECT_EQ(acao->Hash(), nHash32(QStringLiteral("npmnKiv_actTnKivDMTarefa")));

  QString recebido;
  lista.SetOnGerarHash([&](TnActionList *sender, const QString &texto) {
    EXPECT_EQ(sender, &lista);
    recebido = texto;
    // Hash passes the full name, and this handler drops the first 8 characters, the "npmnKiv_"
    // prefix.
    return nHash32(texto.mid(8));
  });
  EXPECT_EQ(acao->Hash(), nHash32(QStringLiteral("actTnKivDMTarefa")));
  EXPECT_EQ(recebido, QStringLiteral("npmnKiv_actTnKivDMTarefa"));
}

TEST(Action, ValoresIniciaisERightsOnly) {
  DefinirModuloAtual(npmnQev);
  TnAction acao;
  // The module is taken when the action is built, so later changes to the current module leave it
  // unchanged.
  DefinirModuloAtual(npmnKiv);
  EXPECT_EQ(acao.Modulo(), npmnQev);
  EXPECT_FALSE(acao.MenuIndex().has_value());
  EXPECT_TRUE(acao.CriarMenu());
  EXPECT_TRUE(acao.ControlaDireito());
  EXPECT_EQ(acao.ImageIndex(), -1);
  EXPECT_TRUE(acao.icon().isNull());

  acao.SetMenuIndex(10);
  acao.SetImageIndex(165);
  EXPECT_EQ(acao.MenuIndex(), 10);
  // Setting an image index gives a non-null icon, while the default -1 leaves it null.
  EXPECT_FALSE(acao.icon().isNull());
  acao.SetMenuIndex(std::nullopt);
  EXPECT_FALSE(acao.MenuIndex().has_value());
}

// The main-menu action of a class: every value of the menu entry reaches the
// action; values left unset keep the action's own defaults.
TEST(Action, CriarPrincAction) {
  struct Caso {
    const char *Nome;
    TnMenuEntrada Def;
    QString VerificaSelecao;
  };
  const Caso casos[] = {
      {"completa",
       {.Modulo = npmnQev,
        .Caption = QStringLiteral("Processo de Teste"),
        .Categoria = QStringLiteral("90 Testes\\20 Processos"),
        .Indice = 7,
        .ShortCut = scCtrl + vkF1 + 2,
        .Imagem = 12,
        .Separador = true,
        .CriarMenu = false,
        .ControlaDireito = false},
       QStringLiteral("pData")},
      {"só textos",
       {.Modulo = npmnQev, .Caption = QStringLiteral("Tarefas"), .Categoria = QStringLiteral("01 Cadastros")},
       QString()},
  };
  // A default-built action, the reference for every value the menu entry leaves unset.
  const TnAction padrao;
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.Nome);
    TnActionList lista;
    TnAction *recebida = nullptr;
    // Builds one action named "act" plus the class name, which calls the given handler when
    // triggered.
    nCriarActionsMenu(&lista, [&](TnAction *sender) { recebida = sender; }, TnPerModulos{npmnQev, npmnKiv},
                      QStringLiteral("TnKivDMTarefa"), {c.Def}, c.VerificaSelecao);
    ASSERT_EQ(lista.Count(), 1);
    TnAction *acao = lista.Action(0);
    EXPECT_EQ(acao->Name(), QStringLiteral("actTnKivDMTarefa"));
    EXPECT_EQ(acao->Modulo(), npmnQev);
    EXPECT_EQ(acao->Caption(), c.Def.Caption);
    EXPECT_EQ(acao->Category(), c.Def.Categoria);
    EXPECT_EQ(acao->MenuIndex(), c.Def.Indice);
    EXPECT_EQ(acao->ShortCut(), c.Def.ShortCut);
    EXPECT_EQ(acao->shortcut(), nShortCutParaKeySequence(c.Def.ShortCut));
    EXPECT_EQ(acao->ImageIndex(), c.Def.Imagem);
    EXPECT_EQ(acao->MenuSeparador(), c.Def.Separador);
    EXPECT_EQ(acao->VerificaSelecao(), c.VerificaSelecao);
    // A null selection check stays null rather than becoming an empty string.
    EXPECT_EQ(acao->VerificaSelecao().isNull(), c.VerificaSelecao.isNull());
    EXPECT_EQ(acao->CriarMenu(), c.Def.CriarMenu);
    EXPECT_EQ(acao->ControlaDireito(), c.Def.ControlaDireito);
    // Not set by the entry: the action's defaults.
    EXPECT_EQ(acao->CriarHTTP(), padrao.CriarHTTP());
    EXPECT_EQ(acao->IgnorarAbreFecha(), padrao.IgnorarAbreFecha());
    EXPECT_EQ(acao->Tag(), padrao.Tag());
    // Own copies of the texts, not the literals' characters.
    EXPECT_NE(acao->Caption().constData(), c.Def.Caption.constData());
    EXPECT_NE(acao->Category().constData(), c.Def.Categoria.constData());
    // Triggering calls the handler with the action itself as sender.
    acao->trigger();
    EXPECT_EQ(recebida, acao);
  }
}

} // namespace test_action
