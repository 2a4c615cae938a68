// Classification masks, layout, typing and the chart checker.
#include "nClassificacao_U.h"
#include "nTesteImpressao.h"
#include <QSet>
#include <QStringList>
#include <Qt>
#include <gtest/gtest.h>

// This file's names, apart from those of the other test files built with it.
namespace test_classificacao {

namespace {

// Decodes each literal as UTF-8, so expected fragments with accents, such as "não informada",
// compare equal to the messages the code raises.
QString S(const char *texto) { return QString::fromUtf8(texto); }

// ---------------------------------------------------------------- mask

TEST(MascaraClassificacao, Validacao) {
  // Exactly 30 characters. With the case below that adds one digit, the table shows the limit is
  // inclusive: 30 is accepted and 31 is refused.
  const QString trinta = S("9.99.999.9999.99999.999999.999"); // 30 characters
  // Guards the table itself: if this literal gained or lost a character, the two boundary cases
  // would test the wrong lengths.
  ASSERT_EQ(trinta.size(), 30);
  const struct {
    QString mascara;
    // A fragment the message must contain, not the whole message, so the wording around it can
    // change without breaking the test.
    const char *trechoDoErro; // nullptr: valid
  } casos[] = {
      {S("9.99.999"), nullptr},
      {S("9"), nullptr},
      {S("99999"), nullptr},
      {trinta, nullptr},
      {trinta + S("9"), "30 caracteres"},
      {S(""), "não informada"},
      {S("   "), "não informada"},
      {S("9..9"), "nível vazio"},
      {S(".9"), "nível vazio"},
      {S("9."), "nível vazio"},
      {S("9.a9"), "\"a\" na posição 3"},
      {S("9,99"), "\",\" na posição 2"},
      {S(" 9.99"), "\" \" na posição 1"},
      {S("9.0"), "\"0\" na posição 3"},
  };
  for (const auto &c : casos) {
    SCOPED_TRACE(c.mascara.toStdString());
    // The boolean check and the throwing check must agree: MascaraValida is true exactly for the
    // masks that ValidarMascaraPlanoContas lets through.
    EXPECT_EQ(MascaraValida(c.mascara), c.trechoDoErro == nullptr);
    if (!c.trechoDoErro) {
      EXPECT_NO_THROW(ValidarMascaraPlanoContas(c.mascara));
      continue;
    }
    // A mask that should be refused but is accepted falls through to ADD_FAILURE, which records
    // the failure and lets the loop go on to the other cases.
    try {
      ValidarMascaraPlanoContas(c.mascara);
      ADD_FAILURE() << "máscara aceita";
    } catch (const EnErro &e) {
      // Positions in the messages count from 1. "9.a9" reports "a" at 3 and " 9.99" reports the
      // space at 1. "9.0" shows that 0 is not a mask digit.
      EXPECT_TRUE(e.Mensagem().contains(S(c.trechoDoErro))) << e.Mensagem().toStdString();
    }
  }
}

// ---------------------------------------------------------------- layout

TEST(FormatarClassificacao, Tabela) {
  const struct {
    // Each case lays out a typed text under a mask. For example, "99.999" with "1.01" pads level
    // one to two digits and level two to three, giving "01.001".
    const char *mascara, *texto, *esperado;
  } casos[] = {
      {"9.99", "1.1", "1.01"},
      {"99.999", "1.01", "01.001"},
      {"99.999", "01.001", "01.001"},       // laid out already: unchanged
      {"9.99.999", "1,2,3", "1.02.003"},    // "," read as "."
      {"9.99", " 1.1 ", "1.01"},
      {"9.99", "1", "1"},
      {"9.99", "0.0", "0.00"},
      {"9.99", "1.", "1"},                  // a separator at the end is dropped
      {"9.99", "", ""},
      {"", "1.1", "1.1"},                   // empty mask: unchanged
      {"", " 1,1 ", " 1,1 "},
      {"9.99", "1.001", "1.01"},            // surplus leading zeros go
      {"99.999", "001.0001", "01.001"},
      {"9.99", "1.123", "1.123"},           // too wide: kept whole
      {"9.99", "1.1.1", "1.01.1"},          // more levels than the mask: kept
      {"9.99.999", "1..2", "1..002"},       // an empty level stays visible
      {"9.99", "1.a", "1.a"},               // not digits: kept as typed
      {"9.99", ".5", ".05"},
  };
  // The texts that are not changed show the layout's limits: too wide, too many levels or not
  // digits are kept as typed rather than cut or refused.
  for (const auto &c : casos)
    EXPECT_EQ(FormatarClassificacao(S(c.mascara), S(c.texto)), S(c.esperado))
        << c.mascara << " / " << c.texto;
  // The mask is validated before any layout, so an empty level in the mask throws even for a
  // one-level text.
  EXPECT_THROW(FormatarClassificacao(S("9..9"), S("1")), EnErro);
}

// Per the table, a text fits when each level, once surplus leading zeros are dropped, is within
// its width and there are no more levels than the mask has. "1.001" fits "9.99"; "123.45" does not
// fit "99.999".
TEST(FormatarClassificacao, CabeNaMascara) {
  const struct {
    const char *mascara, *texto;
    bool cabe;
  } casos[] = {
      {"9.99", "1.1", true},         {"9.99", "1", true},          {"9.99", "1.001", true},
      {"9.99", "1.", true},          {"9.99", "1.1.1", false},     {"9.99", "1.123", false},
      {"9.99.999", "1..2", false},   {"9.99", "1.a", false},       {"9.99", "", false},
      {"9.99", ".5", false},         {"", "1.1", true},            {"9..9", "1", false},
      {"99.999", "12.345", true},    {"99.999", "123.45", false},
  };
  // An empty text, an empty level or non-digits never fit. An empty mask accepts "1.1". The
  // invalid mask "9..9" returns false here instead of throwing as FormatarClassificacao does.
  for (const auto &c : casos)
    EXPECT_EQ(ClassificacaoCabeNaMascara(S(c.mascara), S(c.texto)), c.cabe)
        << c.mascara << " / " << c.texto;
}

// A restructuring to wider levels keeps the number of levels and each level's
// number; one to fewer or narrower levels is detected.
TEST(FormatarClassificacao, ReestruturacaoPreservaNiveis) {
  // Old classifications of one to three levels, each narrow enough for the widths 2, 3 and 4 of
  // the new mask.
  const QStringList antigas{S("1"), S("1.01"), S("1.01.001"), S("2.10.999")};
  for (const QString &antiga : antigas) {
    // For example, "2.10.999" becomes "02.010.0999".
    const QString nova = FormatarClassificacao(S("99.999.9999"), antiga);
    // Fit is asserted first, so the level comparison below runs only on texts the new mask can
    // hold.
    ASSERT_TRUE(ClassificacaoCabeNaMascara(S("99.999.9999"), antiga)) << antiga.toStdString();
    // Splitting both texts on "." and comparing each level with toInt ignores the padding, so only
    // the level count and the numbers must match.
    const QStringList a = antiga.split('.'), n = nova.split('.');
    ASSERT_EQ(a.size(), n.size());
    for (int i = 0; i < a.size(); ++i)
      EXPECT_EQ(a[i].toInt(), n[i].toInt()) << antiga.toStdString() << " -> " << nova.toStdString();
  }
  // Three levels do not fit a two-level mask.
  EXPECT_FALSE(ClassificacaoCabeNaMascara(S("9.99"), S("1.01.001")));
  // The level "10" does not fit a one-digit level.
  EXPECT_FALSE(ClassificacaoCabeNaMascara(S("9.9.9"), S("2.10.999")));
}

// ---------------------------------------------------------------- typing

TEST(ControlarDigitoClassificacao, Tabela) {
  // OR'ed into the key code, so one int carries both the key and the keypad flag, the way Qt
  // combines a key with its modifier.
  const int kp = Qt::KeypadModifier;
  const struct {
    const char *mascara;
    int tecla;
    // texto is the edit's text with the key already appended; esperado is what the call returns
    // for the edit to show.
    const char *texto, *esperado;
  } casos[] = {
      {"9.99.999", Qt::Key_1, "1", "1"},
      {"9.99.999", Qt::Key_2, "12", "1.2"},                 // level full: next level
      {"9.99.999", Qt::Key_Period, "1.", "1."},
      {"9.99.999", Qt::Key_Comma, "1,", "1."},
      {"9.99.999", Qt::Key_Period | kp, "1.2.", "1.02."},   // keypad decimal closes the level
      {"9.99.999", Qt::Key_Comma | kp, "1.2,", "1.02."},    // ABNT keypad separator
      {"9.99.999", Qt::Key_7 | kp, "17", "1.7"},            // keypad digit
      {"9.99.999", Qt::Key_3, "1.02.3", "1.02.3"},
      {"9.99.999", Qt::Key_5, "1.025", "1.02.5"},
      {"9.99.999", Qt::Key_4, "1.02.0014", "1.02.001"},     // last level full: dropped
      {"9.99.999", Qt::Key_Period, "1.02.001.", "1.02.001"}, // nothing after the last level
      {"9.99.999", Qt::Key_Period, ".", ""},                // no empty level
      {"9.99.999", Qt::Key_Period, "1..", "1."},
      {"99.999", Qt::Key_3, "123", "12.3"},
      {"99.999", Qt::Key_Period, "1.", "01."},
      {"9.99.999", Qt::Key_A, "1a", "1a"},                  // other keys change nothing
      {"9.99.999", Qt::Key_Backspace, "1.0", "1.0"},
      {"9.99.999", Qt::Key_Minus, "1-", "1-"},
      {"", Qt::Key_1, "1,1", "1,1"},                        // empty mask: unchanged
  };
  // The first case "12" → "1.2" shows the pattern: a digit past the first level's width of 1 opens
  // the next level.
  for (const auto &c : casos)
    EXPECT_EQ(ControlarDigitoClassificacao(c.tecla, S(c.texto), S(c.mascara)), S(c.esperado))
        << c.mascara << " / " << c.texto;
  // The mask is validated on each key, so a letter in the mask throws even for a plain digit.
  EXPECT_THROW(ControlarDigitoClassificacao(Qt::Key_1, S("1"), S("9.x")), EnErro);
}

// Keys typed one after the other, each appended to the edit's text before the
// key-up, the way the classification edit calls it.
TEST(ControlarDigitoClassificacao, Digitacao) {
  const struct {
    // teclas holds only digits, "." and ","; the mapping below handles no other characters.
    const char *mascara, *teclas, *esperado;
  } casos[] = {
      {"9.99.999", "123456", "1.23.456"},
      {"9.99.999", "1.2.3", "1.02.3"},
      {"9.99.999", "1,2,3", "1.02.3"},
      {"9.99.999", "1234567", "1.23.456"},
      {"99.999", "1..2", "01.2"},
      {"99.999", "12345", "12.345"},
  };
  for (const auto &c : casos) {
    QString texto;
    for (char ch : QByteArray(c.teclas)) {
      // Digits rely on Qt::Key_0 to Key_9 being consecutive codes, so '3' maps to Key_0 + 3.
      const int tecla = ch == '.' ? Qt::Key_Period : ch == ',' ? Qt::Key_Comma : Qt::Key_0 + (ch - '0');
      // The returned text replaces the edit's text before the next key. For example, "123456"
      // under "9.99.999" goes 1 → 1.2 → 1.23 → 1.23.4 → 1.23.45 → 1.23.456. In "1234567" the 7 is
      // dropped because the last level is full.
      texto = ControlarDigitoClassificacao(tecla, texto + QLatin1Char(ch), S(c.mascara));
    }
    EXPECT_EQ(texto, S(c.esperado)) << c.mascara << " / " << c.teclas;
  }
}

// ---------------------------------------------------------------- checker

using TnMsg = const QString &(TnClassification::*)() const;

// The message the call raised, or an empty text when it passed.
template <class F> QString recusa(F &&chamada) {
  // Only EnClassificacao is caught. Any other exception escapes the lambda, and gtest reports it
  // as a failure of the test.
  try {
    chamada();
  } catch (const EnClassificacao &e) {
    return e.Mensagem();
  }
  // An empty text means the check passed, which is what Esperada returns for a null message
  // getter.
  return QString();
}

// gtest builds a fresh fixture for each test, so changes a test makes to FPlano never reach
// another test.
class Classificacao : public ::testing::Test {
protected:
  // 1 (title) > 1.01 (title) > 1.01.001 (analytic); 2 (title) > 2.01
  // (analytic); 3 (title, no subordinates).
  void SetUp() override {
    FPlano.SetNomeTabela(S("TAREFA"));
    FPlano.SetAtivar(true);
    // Each item holds a classification, a key and a type, where 0 is a title and 1 is analytic.
    // The keys 1 to 6 are what CheckUpdate and CheckDelete refer to below.
    FPlano.Carregar({{S("1"), S("1"), 0},
                     {S("1.01"), S("2"), 0},
                     {S("1.01.001"), S("3"), 1},
                     {S("2"), S("4"), 0},
                     {S("2.01"), S("5"), 1},
                     {S("3"), S("6"), 0}});
  }
  // Calls the getter on this plan, so the tests compare against the configured text rather than a
  // literal. A null member pointer stands for "accepted".
  QString Esperada(TnMsg msg) const { return msg ? (FPlano.*msg)() : QString(); }
  TnClassification FPlano;
};

// The checks are compared by message text, so each rule needs its own non-empty message; two equal
// messages would make the table unable to tell which rule refused.
TEST_F(Classificacao, MensagensPadraoDistintas) {
  const QStringList msgs{FPlano.MsgTituloExistente(),          FPlano.MsgFaltaTituloNivelAnterior(),
                         FPlano.MsgCom1NivelDevemSerTitulo(),  FPlano.MsgFaltaTitulo(),
                         FPlano.MsgNaoEncontrada(),            FPlano.MsgAnaliticaSinteticaIgual(),
                         FPlano.MsgComSubordinadasNoPlano()};
  for (const QString &m : msgs)
    EXPECT_FALSE(m.isEmpty());
  // The set drops duplicates, so its size equals the list's size only when all seven messages
  // differ.
  EXPECT_EQ(QSet<QString>(msgs.begin(), msgs.end()).size(), msgs.size());
}

TEST_F(Classificacao, CheckInsert) {
  const struct {
    const char *classif;
    int tipo;
    // A pointer to the getter of the message expected; null when the insert must pass.
    TnMsg msg;
  } casos[] = {
      {"1.01.002", 1, nullptr},
      {"1.02", 0, nullptr},
      {"4", 0, nullptr},
      {" 1.02 ", 0, nullptr},
      {"1.01.001", 1, &TnClassification::MsgTituloExistente},
      {"1.01.001", 0, &TnClassification::MsgTituloExistente},
      {"1.01", 0, &TnClassification::MsgTituloExistente},
      {"1.01", 1, &TnClassification::MsgAnaliticaSinteticaIgual},
      {"1.02.001", 1, &TnClassification::MsgFaltaTituloNivelAnterior},
      {"5.01", 0, &TnClassification::MsgFaltaTituloNivelAnterior},
      {"4", 1, &TnClassification::MsgCom1NivelDevemSerTitulo},
      {"2.01.001", 1, &TnClassification::MsgFaltaTitulo},
      {"1.01.001.1", 0, &TnClassification::MsgFaltaTitulo},
  };
  // Traced on the fixture: "1.02.001" is refused because no 1.02 exists; "2.01.001" because 2.01
  // exists but is analytic; "4" as analytic because a one-level account must be a title. " 1.02 "
  // shows the spaces around the text are ignored.
  for (const auto &c : casos)
    EXPECT_EQ(recusa([&] { FPlano.CheckInsert(S(c.classif), c.tipo); }), Esperada(c.msg))
        << c.classif << " tipo " << c.tipo;
}

TEST_F(Classificacao, CheckUpdate) {
  const struct {
    const char *classif;
    int tipo;
    // The key of the row being edited. Its own entry does not count as a duplicate, so "1.01.001"
    // with key "3" passes unchanged.
    const char *chave;
    TnMsg msg;
  } casos[] = {
      {"1.01.001", 1, "3", nullptr},  // unchanged
      {"1.01.002", 1, "3", nullptr},  // a leaf may move
      {"1.01.001", 0, "3", nullptr},  // a leaf may become a title
      {"2.02", 1, "5", nullptr},
      {"1.01", 0, "2", nullptr},      // a title with subordinates, unchanged
      {"1.02", 0, "2", &TnClassification::MsgComSubordinadasNoPlano},
      {"1.01", 1, "2", &TnClassification::MsgComSubordinadasNoPlano},
      {"2.01", 1, "3", &TnClassification::MsgTituloExistente},
      {"2", 1, "3", &TnClassification::MsgAnaliticaSinteticaIgual},
      {"4", 1, "5", &TnClassification::MsgCom1NivelDevemSerTitulo},
      {"4.01", 1, "5", &TnClassification::MsgFaltaTituloNivelAnterior},
      {"3.01", 1, "6", &TnClassification::MsgFaltaTituloNivelAnterior}, // not its own title
      {"2.01.001", 1, "3", &TnClassification::MsgFaltaTitulo},
      {"2.01", 1, "99", &TnClassification::MsgNaoEncontrada},
  };
  // Rows with subordinates cannot move or turn analytic (key 2). Row 6 cannot become "3.01"
  // because it would be its own title. An unknown key reports MsgNaoEncontrada.
  for (const auto &c : casos)
    EXPECT_EQ(recusa([&] { FPlano.CheckUpdate(S(c.classif), c.tipo, S(c.chave)); }),
              Esperada(c.msg))
        << c.classif << " tipo " << c.tipo << " chave " << c.chave;
}

TEST_F(Classificacao, CheckDelete) {
  const struct {
    const char *chave;
    TnMsg msg;
  } casos[] = {
      {"3", nullptr},
      {"6", nullptr},
      {"5", nullptr},
      {"1", &TnClassification::MsgComSubordinadasNoPlano},
      {"2", &TnClassification::MsgComSubordinadasNoPlano},
      {"4", &TnClassification::MsgComSubordinadasNoPlano},
      {"99", &TnClassification::MsgNaoEncontrada},
  };
  // Keys 3, 5 and 6 are leaves or a title without subordinates. Keys 1, 2 and 4 each have an entry
  // below them.
  for (const auto &c : casos)
    EXPECT_EQ(recusa([&] { FPlano.CheckDelete(S(c.chave)); }), Esperada(c.msg)) << c.chave;
}

TEST_F(Classificacao, MensagensConfiguradasEPrimeiroNivelAnalitico) {
  // Configured messages replace the defaults and are what the checks raise, as the next line
  // compares.
  FPlano.SetMsgCom1NivelDevemSerTitulo(S("Contas c/ 1 nível devem ser Título!"));
  FPlano.SetMsgFaltaTitulo(S("Falta conta título!"));
  EXPECT_EQ(recusa([&] { FPlano.CheckInsert(S("4"), 1); }), S("Contas c/ 1 nível devem ser Título!"));
  EXPECT_THROW(FPlano.CheckInsert(S("2.01.001"), 1), EnErro); // EnClassificacao is an EnErro
  // Lifts the rule that one-level accounts must be titles, for inserts and updates alike.
  FPlano.SetPrimeiroNivelAnalitico(true);
  EXPECT_EQ(recusa([&] { FPlano.CheckInsert(S("4"), 1); }), QString());
  EXPECT_EQ(recusa([&] { FPlano.CheckUpdate(S("4"), 1, S("5")); }), QString());
}

TEST_F(Classificacao, AdicionarESincroDeletarMantemALista) {
  // A new key appends an entry: six become seven, and 1.02 now exists as a title.
  FPlano.Adicionar(S("1.02"), S("7"), 0);
  EXPECT_EQ(FPlano.Itens().size(), 7);
  EXPECT_EQ(recusa([&] { FPlano.CheckInsert(S("1.02"), 0); }), FPlano.MsgTituloExistente());
  EXPECT_EQ(recusa([&] { FPlano.CheckInsert(S("1.02.001"), 1); }), QString());

  // A posted edit replaces the entry of the same key.
  FPlano.Adicionar(S("1.02.001"), S("3"), 1);
  EXPECT_EQ(FPlano.Itens().size(), 7);
  EXPECT_EQ(recusa([&] { FPlano.CheckInsert(S("1.01.001"), 1); }), QString());
  EXPECT_EQ(recusa([&] { FPlano.CheckDelete(S("2")); }), QString()); // 1.01 lost its subordinate
  // Key 7 is 1.02, which now has 1.02.001 below it.
  EXPECT_EQ(recusa([&] { FPlano.CheckDelete(S("7")); }), FPlano.MsgComSubordinadasNoPlano());

  // Removes the entry by its key. Afterwards 1.02 has no subordinate and key 3 is gone, as the
  // checks below show.
  FPlano.SincroDeletar(S("3"));
  FPlano.SincroDeletar(S("99")); // unknown: nothing
  EXPECT_EQ(FPlano.Itens().size(), 6);
  EXPECT_EQ(recusa([&] { FPlano.CheckDelete(S("7")); }), QString());
  EXPECT_EQ(recusa([&] { FPlano.CheckDelete(S("3")); }), FPlano.MsgNaoEncontrada());
}

// Switching off clears the loaded items. Every check then accepts any input, even a key that does
// not exist.
TEST_F(Classificacao, DesativadoAceitaTudoEEsvazia) {
  FPlano.SetAtivar(false);
  EXPECT_TRUE(FPlano.Itens().isEmpty());
  EXPECT_NO_THROW(FPlano.CheckInsert(S("9.9.9"), 1));
  EXPECT_NO_THROW(FPlano.CheckUpdate(S("9"), 1, S("x")));
  EXPECT_NO_THROW(FPlano.CheckDelete(S("x")));
}

TEST_F(Classificacao, RefreshPeloCarregador) {
  EXPECT_THROW(FPlano.Refresh(), EnErro); // no loader set

  int chamadas = 0;
  // Captured by reference in the loader, so changing it changes what the next load returns.
  QList<TnClassificacaoItem> banco{{S("1"), S("10"), 0}, {S("1.01"), S("11"), 1}};
  TnClassification plano;
  plano.SetNomeTabela(S("CUSTOESCRIT"));
  // The loader receives the plan, which is how it can read the table name to choose what to load.
  plano.SetCarregador([&](const TnClassification &c) {
    ++chamadas;
    EXPECT_EQ(c.NomeTabela(), S("CUSTOESCRIT"));
    return banco;
  });
  plano.SetAtivar(true); // switching on loads
  EXPECT_EQ(chamadas, 1);
  // In the loaded data 1.01 is analytic, so no account can go under it.
  EXPECT_EQ(recusa([&] { plano.CheckInsert(S("1.01.001"), 1); }), plano.MsgFaltaTitulo());

  banco[1].Tipo = 0;
  // Calls the loader again and replaces the items: the count stays at 2 instead of growing to 4,
  // and the new title type lets 1.01.001 in.
  plano.Refresh();
  EXPECT_EQ(chamadas, 2);
  EXPECT_EQ(plano.Itens().size(), 2);
  EXPECT_EQ(recusa([&] { plano.CheckInsert(S("1.01.001"), 1); }), QString());
}

} // namespace

} // namespace test_classificacao
