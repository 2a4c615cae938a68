// Process parameters: values by alias, control kinds, the control frame
// without a form, required parameters and the object text.
#include "nDM_U.h"
#include "nExcecoes_U.h"
#include "nRegistro_U.h"
#include "nTnControle_U.h"
#include "npqPowerParam_U.h"
#include <QSignalSpy>
#include <gtest/gtest.h>

// This file's names, apart from those of the other test files built with it.
namespace test_param {

namespace {

// Values for pPeriodo as name=value pairs separated by semicolons. Tests tick items by the part
// after "=", so Desmarcados lists "0", "2", "3", and a value not in the list, such as "9", is
// refused.
const QString KPeriodos = QStringLiteral("Indefinido=0;Semanal=1;Decendial=2;Quinzenal=3;Mensal=4");

// A set as a process declares it.
void Declarar(TnpqPowerParam &p) {
  // Seven items are declared with positions out of declaration order (0, 1, 4, 7, 3, 10, 2). Later
  // tests expect Count() to be 7 and expect pOrdenacao, at position 10, to sort last.
  p.SetCaption(QStringLiteral("Gerar Movimento de Tarefas"));
  // pPeriodo is required and has position 0, so ChecarRequeridos reports it before any other
  // missing value.
  p.Add(QStringLiteral("pPeriodo"))
      .SetCaption(QStringLiteral("Período"))
      .SetPosicao(0)
      .SetTipoControle(ntcCheckListBox)
      .SetListaValores(KPeriodos)
      .SetRequerido(true)
      .SetHint(QStringLiteral("Informe o período da tarefa"));
  // No SetTipoControle is called here: the first test expects ntcData, so the control kind comes
  // from the DICDATA dictionary entry.
  p.Add(QStringLiteral("pDataInicial")).SetCaption(QStringLiteral("Data Inicial")).SetPosicao(1)
      .SetDicionario(QStringLiteral("DICDATA")).SetRequerido(true);
  // Multiple selection lets the item hold selection texts such as "1-5;8", which GetAsInteger then
  // refuses.
  p.Add(QStringLiteral("pCodigoEmpresa")).SetCaption(QStringLiteral("Empresa")).SetPosicao(4)
      .SetMultiplaSelecao(true);
  // The link stores a class name and a field name. TextoDoObjetoNuncaCriaClasseNomeada checks that
  // a link read from text is kept as a name and builds nothing.
  p.Add(QStringLiteral("pClassifTarefa")).SetCaption(QStringLiteral("Classificação")).SetPosicao(7)
      .SetLink(QStringLiteral("nKivDCTarefa"), QStringLiteral("ClassifTarefa")).SetMultiplaSelecao(true);
  // DICSIMNAO gives a combo box that accepts only its listed values. The default "1" is what
  // GetValues returns while no value has been set.
  p.Add(QStringLiteral("pAberta")).SetCaption(QStringLiteral("Listar somente as abertas?")).SetPosicao(3)
      .SetDicionario(QStringLiteral("DICSIMNAO")).SetPadrao(QStringLiteral("1"));
  // A hidden, invisible item still answers GetValues with its default "Montar".
  p.Add(QStringLiteral("pOrdenacao")).SetPosicao(10).SetTipo(ntpOculto).SetVisivel(false)
      .SetPadrao(QStringLiteral("Montar"));
  // pCompet is not required here. RequeridosNaOrdemDePosicao makes it required later and expects
  // it to be reported.
  p.Add(QStringLiteral("pCompet")).SetCaption(QStringLiteral("Competência")).SetPosicao(2)
      .SetDicionario(QStringLiteral("DICDATAMESANO"));
}

// A data module class that counts its constructions: a stored text naming it
// must never create it.
int GIscasCriadas = 0;
// Each construction bumps GIscasCriadas, so a test can prove that reading object text that names
// this class never instantiates it.
class TnTesteDMIsca : public TnDM {
public:
  TnTesteDMIsca() { ++GIscasCriadas; }
};
// Registers the class by name at static initialisation. CriarDM can then build it, which shows
// that a count of zero after reading text is not caused by the class being unknown.
TnRegistroUnidade GRegistroIsca{nClasse<TnTesteDMIsca>(QStringLiteral("TnTesteDMIsca"))};

} // namespace

// Aliases ignore case: "PDATAINICIAL" finds the same item that FindParam finds for "pDataInicial".
TEST(Parametros, ValoresPorAliasETipo) {
  TnpqPowerParam p;
  Declarar(p);
  TnpqParamItem *data = p.Param(QStringLiteral("PDATAINICIAL"));
  ASSERT_EQ(data, p.FindParam(QStringLiteral("pDataInicial")));
  EXPECT_EQ(data->TipoControle(), ntcData);
  // A date typed without leading zeros is stored normalised, day first: "5/3/2024" becomes
  // "05/03/2024".
  data->SetAsString(QStringLiteral("5/3/2024"));
  EXPECT_EQ(p.GetValues(QStringLiteral("pDataInicial")), QStringLiteral("05/03/2024"));
  EXPECT_EQ(data->GetAsDate(), QDate(2024, 3, 5));
  data->SetAsDate(QDate(2024, 12, 31));
  EXPECT_EQ(data->GetAsString(), QStringLiteral("31/12/2024"));
  // Eight digits, as typed on a form or given to a job.
  data->SetAsString(QStringLiteral("01032025"));
  // Eight digits are read as day, month, year: "01032025" gives 1 March 2025.
  EXPECT_EQ(data->GetAsDate(), QDate(2025, 3, 1));
  EXPECT_EQ(data->GetAsString(), QStringLiteral("01/03/2025"));
  // 31/02/2025 is not a real date, so EnParam is thrown and the item keeps 01/03/2025.
  EXPECT_THROW(data->SetAsString(QStringLiteral("31022025")), EnParam);
  EXPECT_EQ(data->GetAsString(), QStringLiteral("01/03/2025"));

  // Defaults fill empty values; a hidden item keeps its value like any other.
  EXPECT_EQ(p.GetValues(QStringLiteral("pAberta")), QStringLiteral("1"));
  EXPECT_EQ(p.GetValues(QStringLiteral("pOrdenacao")), QStringLiteral("Montar"));

  TnpqParamItem *empresa = p.Param(QStringLiteral("pCodigoEmpresa"));
  empresa->SetAsInteger(12);
  EXPECT_EQ(empresa->GetAsInteger(), 12);
  // SetValue stores the selection text unchanged, and GetAsString returns it as given.
  empresa->SetValue(QStringLiteral("1-5;8"));
  EXPECT_EQ(empresa->GetAsString(), QStringLiteral("1-5;8"));
  // try/FAIL is used instead of EXPECT_THROW so the exception can be inspected. Alias() gives the
  // item's alias, and the message contains the caption "Empresa".
  try {
    empresa->GetAsInteger();
    FAIL() << "um texto de seleção não é um inteiro";
  } catch (const EnParam &e) {
    EXPECT_EQ(e.Alias(), QStringLiteral("pCodigoEmpresa"));
    EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("Empresa")));
  }
  // Param throws EnErro for an unknown alias, whereas FindParam returns nullptr. Add throws for an
  // alias that differs from an existing one only in case.
  EXPECT_THROW(p.Param(QStringLiteral("pNaoExiste")), EnErro);
  EXPECT_THROW(p.Add(QStringLiteral("PPERIODO")), EnErro);
}

// Each case gives a control kind, the typed text, the text expected to be stored (nullptr when
// refused) and the date expected from GetAsDate.
TEST(Parametros, DatasEMesesComoDigitados) {
  struct Caso {
    TnTipoControle tipo;
    const char *digitado;
    const char *guardado; // nullptr: refused
    QDate data;
  };
  // A leap day is accepted in 2024 and refused in 2023. The ISO form and a two-digit year are
  // refused. Empty text is stored empty with a null date. Month-year accepts a full date, keeps
  // "03/2024" and reads back as day 1.
  const Caso casos[] = {
      {ntcData, "05/03/2024", "05/03/2024", QDate(2024, 3, 5)},
      {ntcData, "5/3/2024", "05/03/2024", QDate(2024, 3, 5)},
      {ntcData, " 29/02/2024 ", "29/02/2024", QDate(2024, 2, 29)},
      {ntcData, "29/02/2023", nullptr, {}},
      {ntcData, "31/04/2024", nullptr, {}},
      {ntcData, "2024-03-05", nullptr, {}},
      {ntcData, "05/03/24", nullptr, {}},
      {ntcData, "", "", {}},
      {ntcMesAno, "03/2024", "03/2024", QDate(2024, 3, 1)},
      {ntcMesAno, "3/2024", "03/2024", QDate(2024, 3, 1)},
      {ntcMesAno, "15/03/2024", "03/2024", QDate(2024, 3, 1)},
      {ntcMesAno, "13/2024", nullptr, {}},
  };
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.digitado);
    // A fresh set for each case, so a value from one case cannot carry into the next.
    TnpqPowerParam p;
    TnpqParamItem &i = p.Add(QStringLiteral("pData")).SetTipoControle(c.tipo);
    // A known starting value, so the test can show that a refused text leaves the item as it was.
    i.SetAsString(QStringLiteral("01/01/2000"));
    const QString antes = i.GetAsString();
    if (!c.guardado) {
      EXPECT_THROW(i.SetAsString(QString::fromUtf8(c.digitado)), EnParam);
      EXPECT_EQ(i.GetAsString(), antes) << "um valor recusado não muda o parâmetro";
      continue;
    }
    i.SetAsString(QString::fromUtf8(c.digitado));
    EXPECT_EQ(i.GetAsString(), QString::fromUtf8(c.guardado));
    EXPECT_EQ(i.GetAsDate(), c.data);
  }
}

TEST(Parametros, ListaDeMarcarComoTextoDeMarcados) {
  TnpqPowerParam p;
  Declarar(p);
  TnpqParamItem *periodo = p.Param(QStringLiteral("pPeriodo"));
  // A required check list with nothing ticked reads as empty text, with no error.
  EXPECT_EQ(periodo->GetAsString(), QString());
  // The values are given as "4;1" but read back in list order as "1;4".
  p.SetValues(QStringLiteral("pPeriodo"), QStringLiteral("4;1"));
  // As text, the ticked values in list order.
  EXPECT_EQ(p.GetValues(QStringLiteral("pPeriodo")), QStringLiteral("1;4"));
  TnFraControle *c = periodo->Controle();
  // Marcados and Desmarcados return the values of the ticked and unticked items, each in list
  // order.
  EXPECT_EQ(c->Marcados(), (QStringList{QStringLiteral("1"), QStringLiteral("4")}));
  EXPECT_EQ(c->Desmarcados(), (QStringList{QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("3")}));

  // "9" is not in the list, so the whole text is refused, including its valid "2", and "1;4"
  // stays.
  EXPECT_THROW(p.SetValues(QStringLiteral("pPeriodo"), QStringLiteral("2;9")), EnParam);
  EXPECT_EQ(p.GetValues(QStringLiteral("pPeriodo")), QStringLiteral("1;4")) << "nada muda quando recusado";

  // Items added at run time (value and display text) and ticked by code.
  TnFraControle lista(ntcCheckListBox);
  // AddItem takes the stored value and the text shown. The third argument of the next call ticks
  // that item.
  lista.AddItem(QStringLiteral("1|2|0|01/03/2024"), QStringLiteral("01/03/2024 - 0001 - Empresa"));
  lista.AddItem(QStringLiteral("1|3|1|01/03/2024"), QStringLiteral("01/03/2024 - 0001 - Outra"), true);
  // GetAsString on the list returns only the ticked values, here the second item's value.
  EXPECT_EQ(lista.GetAsString(), QStringLiteral("1|3|1|01/03/2024"));
  lista.MarcarTodos(true);
  EXPECT_EQ(lista.Desmarcados(), QStringList());
  // SetMarcado takes a 0-based index, so 1 is the second item added.
  lista.SetMarcado(1, false);
  EXPECT_EQ(lista.Desmarcados(), QStringList{QStringLiteral("1|3|1|01/03/2024")});

  // The yes/no dictionary entry gives a combo that refuses other values.
  TnpqParamItem *aberta = p.Param(QStringLiteral("pAberta"));
  EXPECT_EQ(aberta->TipoControle(), ntcComboBox);
  // "0" is a value of the yes/no list, so it is accepted and reads as the integer 0.
  aberta->SetAsString(QStringLiteral("0"));
  EXPECT_EQ(aberta->GetAsInteger(), 0);
  EXPECT_THROW(aberta->SetAsString(QStringLiteral("Talvez")), EnParam);
}

TEST(Parametros, AliasNaoDeclaradoIdaEVolta) {
  TnpqPowerParam p;
  Declarar(p);
  // An alias that was never declared reads as empty text rather than throwing.
  EXPECT_EQ(p.GetValues(QStringLiteral("rModulos")), QString());
  p.SetValues(QStringLiteral("rModulos"), QStringLiteral("5;6;76"));
  p.SetValues(QStringLiteral("pOperacao"), QStringLiteral("Montar"));
  // Undeclared aliases also ignore case, so "POPERACAO" overwrites the value set for "pOperacao".
  p.SetValues(QStringLiteral("POPERACAO"), QStringLiteral("Gravar"));
  EXPECT_EQ(p.GetValues(QStringLiteral("rmodulos")), QStringLiteral("5;6;76"));
  EXPECT_EQ(p.GetValues(QStringLiteral("pOperacao")), QStringLiteral("Gravar"));
  // Undeclared values are held apart from the items: FindParam and EdFindFieldControl find
  // nothing, and Count stays at 7.
  EXPECT_EQ(p.FindParam(QStringLiteral("pOperacao")), nullptr);
  EXPECT_EQ(p.EdFindFieldControl(QStringLiteral("pOperacao")), nullptr);
  EXPECT_EQ(p.Count(), 7) << "um valor não declarado não cria item";

  // Declaring the alias later takes the value handed over.
  p.Add(QStringLiteral("pOperacao")).SetTipo(ntpOculto);
  // Add takes over the stored value for its alias and removes that alias from
  // ValoresNaoDeclarados, leaving only rModulos there.
  EXPECT_EQ(p.Param(QStringLiteral("pOperacao"))->GetAsString(), QStringLiteral("Gravar"));
  EXPECT_EQ(p.ValoresNaoDeclarados().keys(), QStringList{QStringLiteral("rModulos")});

  // DeleteParams clears both the items and the undeclared values.
  p.DeleteParams();
  EXPECT_EQ(p.Count(), 0);
  EXPECT_EQ(p.GetValues(QStringLiteral("rModulos")), QString());
}

TEST(Parametros, ControleSemFormulario) {
  TnpqPowerParam p;
  Declarar(p);
  // The spy counts ParamChange emissions caused by writes through the control frame.
  QSignalSpy mudou(&p, &TnpqPowerParam::ParamChange);
  // EdFindFieldControl returns a declared item's control frame even though no form has been built.
  TnFraControle *c = p.EdFindFieldControl(QStringLiteral("pDataInicial"));
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->Item(), p.Param(QStringLiteral("pDataInicial")));
  // Text written to the control is validated as a date and reaches the item, as the next two
  // checks show.
  c->SetText(QStringLiteral("01/02/2024"));
  EXPECT_EQ(c->GetAsDate(), QDate(2024, 2, 1));
  EXPECT_EQ(p.Param(QStringLiteral("pDataInicial"))->GetAsDate(), QDate(2024, 2, 1));
  c->SetText(QStringLiteral("1/2/2024")); // the same date: no change
  c->SetAsDate(QDate(2024, 2, 2));
  // There are two emissions, one for 01/02 and one for 02/02. "1/2/2024" names the date already
  // held, so it emits nothing.
  ASSERT_EQ(mudou.count(), 2);
  // The signal's first argument is the changed item.
  EXPECT_EQ(mudou.at(0).at(0).value<TnpqParamItem *>(), p.Param(QStringLiteral("pDataInicial")));

  TnFraControle *empresa = p.EdFindFieldControl(QStringLiteral("pCodigoEmpresa"));
  // An integer written through the control of a multiple-selection item is stored as the text "7".
  empresa->SetAsInteger(7);
  EXPECT_EQ(empresa->GetAsInteger(), 7);
  EXPECT_EQ(p.GetValues(QStringLiteral("pCodigoEmpresa")), QStringLiteral("7"));

  // EdEnabledField acts on the control and EdRequiredField acts on the item. An unknown alias
  // makes either throw EnErro.
  p.EdEnabledField(QStringLiteral("pDataInicial"), false);
  p.EdRequiredField(QStringLiteral("pCodigoEmpresa"), true);
  EXPECT_FALSE(c->Enabled());
  EXPECT_TRUE(p.Param(QStringLiteral("pCodigoEmpresa"))->Requerido());
  EXPECT_THROW(p.EdEnabledField(QStringLiteral("pNada"), true), EnErro);

  // A free control frame, bound to no parameter.
  TnFraControle *livre = CriarControlsFraFields(QStringLiteral("Dia"), ntcData, &p);
  // A frame bound to no item still validates text by its control kind: day 32 is refused.
  EXPECT_THROW(livre->SetText(QStringLiteral("32/01/2024")), EnParam);
  livre->SetText(QStringLiteral("31/01/2024"));
  EXPECT_EQ(livre->GetAsDate(), QDate(2024, 1, 31));
}

TEST(Parametros, RequeridosNaOrdemDePosicao) {
  TnpqPowerParam p;
  Declarar(p);
  // Returns the alias of the item ChecarRequeridos refuses, or empty text when every required
  // value is present. It also checks that the exception carries the item and that the message
  // contains the item's caption.
  auto recusado = [&]() -> QString {
    try {
      p.ChecarRequeridos();
    } catch (const EnParam &e) {
      EXPECT_NE(e.Item(), nullptr);
      EXPECT_TRUE(e.Mensagem().contains(e.Item()->Caption())) << e.Mensagem().toStdString();
      return e.Alias();
    }
    return QString();
  };
  // pPeriodo is reported first because its position is 0, the lowest.
  EXPECT_EQ(recusado(), QStringLiteral("pPeriodo"));
  // Ticking "0" is enough to satisfy pPeriodo, so the next missing item, pDataInicial, is
  // reported.
  p.SetValues(QStringLiteral("pPeriodo"), QStringLiteral("0"));
  EXPECT_EQ(recusado(), QStringLiteral("pDataInicial"));
  // A disabled parameter is not required (an indefinite-only run needs no dates).
  p.EdEnabledField(QStringLiteral("pDataInicial"), false);
  EXPECT_EQ(recusado(), QString());
  p.EdEnabledField(QStringLiteral("pDataInicial"), true);
  p.SetValues(QStringLiteral("pDataInicial"), QStringLiteral("01/01/2024"));
  EXPECT_EQ(recusado(), QString());
  // pCompet becomes required and is still empty, so it is the one refused.
  p.EdRequiredField(QStringLiteral("pCompet"), true);
  EXPECT_EQ(recusado(), QStringLiteral("pCompet"));
}

TEST(Parametros, TextoDoObjetoIdaEVoltaNaOrdem) {
  TnpqPowerParam origem;
  Declarar(origem);
  origem.SetValues(QStringLiteral("pPeriodo"), QStringLiteral("1;4"));
  origem.SetValues(QStringLiteral("pDataInicial"), QStringLiteral("01/03/2024"));
  origem.SetValues(QStringLiteral("pCodigoEmpresa"), QStringLiteral("1-3;9"));
  origem.SetValues(QStringLiteral("pCompet"), QStringLiteral("02/2024"));
  // The disabled flag and, on the next line, the read-only flag are set so the text must carry
  // them as well.
  origem.EdEnabledField(QStringLiteral("pCodigoEmpresa"), false);
  origem.Param(QStringLiteral("pClassifTarefa"))->SetSomenteLeitura(true);
  // GravarObjeto writes the whole set, captions, properties and values, as one text.
  const QString texto = origem.GravarObjeto();

  TnpqPowerParam lido;
  lido.Add(QStringLiteral("pAntigo")); // replaced by the text
  QSignalSpy mudou(&lido, &TnpqPowerParam::ParamChange);
  // CriarObjeto replaces every existing item with those in the text and emits no ParamChange while
  // reading.
  lido.CriarObjeto(texto);
  EXPECT_EQ(mudou.count(), 0) << "ler o texto não dispara mudanças de parâmetro";
  ASSERT_EQ(lido.Count(), origem.Count());
  EXPECT_EQ(lido.Caption(), origem.Caption());
  // Items are compared index by index, so the declaration order must survive along with every
  // property and value.
  for (int n = 0; n < origem.Count(); ++n) {
    TnpqParamItem *a = origem.Items(n);
    TnpqParamItem *b = lido.Items(n);
    SCOPED_TRACE(a->Alias().toStdString());
    EXPECT_EQ(b->Alias(), a->Alias()) << "a ordem de declaração se mantém";
    EXPECT_EQ(b->Caption(), a->Caption());
    EXPECT_EQ(b->Hint(), a->Hint());
    EXPECT_EQ(b->Posicao(), a->Posicao());
    EXPECT_EQ(b->Tipo(), a->Tipo());
    EXPECT_EQ(b->Requerido(), a->Requerido());
    EXPECT_EQ(b->Habilitado(), a->Habilitado());
    EXPECT_EQ(b->SomenteLeitura(), a->SomenteLeitura());
    EXPECT_EQ(b->Visivel(), a->Visivel());
    EXPECT_EQ(b->Padrao(), a->Padrao());
    EXPECT_EQ(b->Dicionario(), a->Dicionario());
    EXPECT_EQ(b->TipoControle(), a->TipoControle());
    EXPECT_EQ(b->ListaValores(), a->ListaValores());
    EXPECT_EQ(b->ClasseLink(), a->ClasseLink());
    EXPECT_EQ(b->CampoLink(), a->CampoLink());
    EXPECT_EQ(b->MultiplaSelecao(), a->MultiplaSelecao());
    EXPECT_EQ(b->GetAsString(), a->GetAsString());
  }
  EXPECT_EQ(lido.FindParam(QStringLiteral("pAntigo")), nullptr);
  // pCompet was stored as "02/2024" and reads back as 1 February 2024.
  EXPECT_EQ(lido.Param(QStringLiteral("pCompet"))->GetAsDate(), QDate(2024, 2, 1));
  // Writing the read set again gives the same text, so a second round trip changes nothing.
  EXPECT_EQ(lido.GravarObjeto(), texto);
  // Positions out of declaration order still sort for the form.
  EXPECT_EQ(lido.ItensOrdenados().last()->Alias(), QStringLiteral("pOrdenacao"));
}

TEST(Parametros, TextoDoObjetoNuncaCriaClasseNomeada) {
  TnpqPowerParam p;
  Declarar(p);
  // A snapshot to show that each refused text leaves the set exactly as it was.
  const QString antes = p.GravarObjeto();
  // The counter is reset so that only constructions made during this test are counted.
  GIscasCriadas = 0;
  // The bait class is named at the top level, in the only item, and in a second item after a valid
  // one. The last case shows that a refusal after a good item leaves nothing half read.
  const QString recusados[] = {
      QStringLiteral(R"({"Classe":"TnTesteDMIsca","Itens":[]})"),
      QStringLiteral(R"({"Itens":[{"Classe":"TnTesteDMIsca","Alias":"pX"}]})"),
      QStringLiteral(R"({"Itens":[{"Alias":"pA"},{"Classe":"TnTesteDMIsca","Alias":"pB"}]})"),
  };
  for (const QString &t : recusados) {
    SCOPED_TRACE(t.toStdString());
    try {
      p.CriarObjeto(t);
      ADD_FAILURE() << "aceitou um texto que nomeia outra classe";
    } catch (const EnErro &e) {
      // The refusal message names the class that was refused.
      EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("TnTesteDMIsca")));
    }
    EXPECT_EQ(p.GravarObjeto(), antes) << "o conjunto fica como estava";
  }
  // A consultation named as a link is kept as a name only.
  p.CriarObjeto(QStringLiteral(
      R"({"Itens":[{"Classe":"TnpqParamItem","Alias":"pLink","ClasseLink":"TnTesteDMIsca","CampoLink":"X"}]})"));
  // The link's class name is kept as plain text, and the counter shows nothing was built.
  EXPECT_EQ(p.Param(QStringLiteral("pLink"))->ClasseLink(), QStringLiteral("TnTesteDMIsca"));
  EXPECT_EQ(GIscasCriadas, 0);
  // The class is registered and creatable: only the text never creates it.
  const TnPtrDM<> dm = CriarDM(QStringLiteral("TnTesteDMIsca"));
  ASSERT_NE(dm, nullptr);
  EXPECT_EQ(GIscasCriadas, 1);
}

TEST(Parametros, TextoMalFormadoDaErroClaro) {
  // Each text fails a different check: empty, unclosed, an array at the top, a non-array Itens, an
  // item that is not an object, a missing alias, aliases equal ignoring case, an unknown control
  // kind, a text where a boolean is expected, and Valor texts their control kinds refuse.
  const char *textos[] = {
      "",
      "{",
      "[1,2]",
      "{\"Itens\":3}",
      "{\"Itens\":[5]}",
      "{\"Itens\":[{\"Caption\":\"sem alias\"}]}",
      "{\"Itens\":[{\"Alias\":\"pA\"},{\"Alias\":\"PA\"}]}",
      "{\"Itens\":[{\"Alias\":\"pA\",\"TipoControle\":99}]}",
      "{\"Itens\":[{\"Alias\":\"pA\",\"Requerido\":\"sim\"}]}",
      "{\"Itens\":[{\"Alias\":\"pA\",\"TipoControle\":8,\"Valor\":\"31/02/2024\"}]}",
      "{\"Itens\":[{\"Alias\":\"pA\",\"TipoControle\":16,\"ListaValores\":\"A=1\",\"Valor\":\"2\"}]}",
  };
  TnpqPowerParam p;
  Declarar(p);
  const QString antes = p.GravarObjeto();
  for (const char *t : textos) {
    SCOPED_TRACE(t);
    try {
      p.CriarObjeto(QString::fromUtf8(t));
      ADD_FAILURE() << "aceitou texto inválido";
    } catch (const EnErro &e) {
      // Every refusal starts with the same message prefix, and the set is compared with the
      // snapshot after each one.
      EXPECT_TRUE(e.Mensagem().startsWith(QStringLiteral("Texto de parâmetros inválido"))) << e.what();
    }
    EXPECT_EQ(p.GravarObjeto(), antes);
  }
}

} // namespace test_param
