// Test classes registered when the library loads: reports written in code
// (nKivRRTeste and two that read data), a process that reports progress
// on the report whose handle it gets and declares a result, and a process
// with two results for the job export; and the table they read.
#include "nClientDataSet_U.h"
#include "nDMRelatorio_U.h"
#include "nDataSet_U.h"
#include "nEsquema_U.h"
#include "nExcecoes_U.h"
#include "nField_U.h"
#include "nQuery_U.h"
#include "nRegistro_U.h"
#include "npqPowerParam_U.h"
#include <QDate>

namespace {

// Per run: a company line (kind 8) and a total line (kind 16).
class TnKivRRTeste : public TnDMRelatorio {
public:
  TnKivRRTeste() {
    npqPowerParam()->SetCaption(QStringLiteral("Relatório de Teste"));
    npqPowerParam()->Add(QStringLiteral("pCompet")).SetCaption(QStringLiteral("Competência"))
        .SetDicionario(QStringLiteral("DICDATAMESANO")).SetRequerido(true);
    npqPowerParam()->Add(QStringLiteral("pCodigoEmpresa")).SetCaption(QStringLiteral("Empresa"));
  }
  // The base Executar runs first, then exactly two lines are printed in this order: a kind-8 line
  // whose title text sits in the third part of its initializer, then a kind-16 line whose values
  // sit in the second part, one of them being pCompet read back as a string.
  void Executar() override {
    TnDMRelatorio::Executar();
    Imprimir({8, {}, {{QStringLiteral("titulo"), QStringLiteral("Empresa: 0001 - ALFA")}}});
    Imprimir({16,
              {{QStringLiteral("RD81"), QStringLiteral("1.234,56")},
               {QStringLiteral("RD83"), QStringLiteral("Total: ")},
               {QStringLiteral("PCOMPET"), npqPowerParam()->Param(QStringLiteral("pCompet"))->GetAsString()}},
              {}});
  }
};

// One kind-1 line per row of TESTEEXPORT, read on the program's connection.
class TnKivRRTesteTabela : public TnDMRelatorio {
public:
  TnKivRRTesteTabela() { npqPowerParam()->SetCaption(QStringLiteral("Textos")); }
  void Executar() override {
    TnDMRelatorio::Executar();
    // The query binds :c to 0, so every row with CODIGO of zero or more comes out in CODIGO order;
    // an empty table prints no line at all.
    auto ds = AbrirSQL(QStringLiteral("select TEXTO from TESTEEXPORT where CODIGO >= :c order by CODIGO"),
                       TnParams{{QStringLiteral("c"), 0}});
    // Fields(0) is TEXTO, the only column the query selects.
    for (ds->First(); !ds->Eof(); ds->Next())
      Imprimir({1, {}, {{QStringLiteral("texto"), ds->Fields(0)->AsString()}}});
  }
};

// Runs TnTesteDPProgresso and prints its result rows and its sum.
class TnKivRRTesteProcesso : public TnDMRelatorio {
public:
  TnKivRRTesteProcesso() { npqPowerParam()->SetCaption(QStringLiteral("Linhas do Processo")); }
  void Executar() override {
    TnDMRelatorio::Executar();
    // The process is created by the name it is registered under at the end of this file, so the
    // two strings must match. With pTotal set to "3" before Executar, the process appends steps 1,
    // 2 and 3 and sets pSoma to 6, so this report prints three kind-2 lines and then one kind-3
    // line.
    TnPtrDM<TnDMPowerParam> p = CriarProcesso(QStringLiteral("TnTesteDPProgresso"));
    p->npqPowerParam()->SetValues(QStringLiteral("pTotal"), QStringLiteral("3"));
    p->Executar();
    // cdsLinhas is the dataset the process registered in its constructor; its only column, PASSO,
    // is Fields(0).
    TnDataSet *linhas = p->Resultado(QStringLiteral("cdsLinhas"));
    for (linhas->First(); !linhas->Eof(); linhas->Next())
      Imprimir({2, {}, {{QStringLiteral("linha"), linhas->Fields(0)->AsString()}}});
    // pSoma is read only after Executar has returned, because the process writes it after its loop
    // ends.
    Imprimir({3, {{QStringLiteral("pSoma"), p->Param(QStringLiteral("pSoma"))}}, {}});
  }
};

// pTotal steps, each reported on the report of "pReport" (when it is one);
// result cdsLinhas (one row per step) and pSoma.
class TnTesteDPProgresso : public TnDMPowerParam {
public:
  // CreateDataSet must follow the field definitions. Registering FLinhas by address is what makes
  // the rows appended later in Executar visible to callers under "cdsLinhas". pReport and pSoma
  // are hidden parameters that are filled from code.
  TnTesteDPProgresso() {
    npqPowerParam()->SetCaption(QStringLiteral("Processo com Progresso"));
    npqPowerParam()->Add(QStringLiteral("pTotal")).SetCaption(QStringLiteral("Passos")).SetPadrao(QStringLiteral("3"));
    npqPowerParam()->Add(QStringLiteral("pReport")).SetTipo(ntpOculto);
    npqPowerParam()->Add(QStringLiteral("pSoma")).SetTipo(ntpOculto);
    FLinhas.AddFieldDef(QStringLiteral("PASSO"), TnTipoCampo::Integer);
    FLinhas.CreateDataSet();
    AdicionarResultado(QStringLiteral("cdsLinhas"), &FLinhas);
  }
  static TnTipoObjeto PegarTipoObjeto() { return ntoProcesso; }
  void Executar() override {
    TnDMPowerParam::Executar();
    // pReport is resolved to a report; the null check inside the loop lets the process run without
    // one and simply skip progress.
    TnDMRelatorio *relatorio = TnDMRelatorio::DoHandle(Param(QStringLiteral("pReport")));
    // With a total of 3, the loop appends rows 1, 2 and 3, calls progress with (1,3), (2,3) and
    // (3,3), and ends with soma at 6. A total of zero or less adds no rows and leaves pSoma as
    // "0".
    const int total = static_cast<int>(npqPowerParam()->Param(QStringLiteral("pTotal"))->GetAsInteger());
    int soma = 0;
    for (int i = 1; i <= total; ++i) {
      FLinhas.AppendRow({i});
      soma += i;
      if (relatorio)
        relatorio->CSLShowProgress(i, total);
    }
    npqPowerParam()->SetValues(QStringLiteral("pSoma"), QString::number(soma));
  }
  TnClientDataSet FLinhas;
};

// Results A (the rows of TESTEEXPORT) and B (one row made here); fails
// after filling them when pFalhar is "1".
class TnTesteDPResultados : public TnDMPowerParam {
public:
  // B's structure is built and registered here, but A is registered only in Executar, because its
  // dataset exists only once the query has been opened.
  TnTesteDPResultados() {
    npqPowerParam()->SetCaption(QStringLiteral("Processo com Resultados"));
    npqPowerParam()->Add(QStringLiteral("pData")).SetCaption(QStringLiteral("Data"))
        .SetDicionario(QStringLiteral("DICDATA")).SetRequerido(true);
    npqPowerParam()->Add(QStringLiteral("pFalhar")).SetCaption(QStringLiteral("Falhar?"))
        .SetDicionario(QStringLiteral("DICSIMNAO")).SetPadrao(QStringLiteral("0"));
    npqPowerParam()->Add(QStringLiteral("pLinhas")).SetTipo(ntpOculto);
    FB.AddFieldDef(QStringLiteral("DATA"), TnTipoCampo::Date);
    FB.AddFieldDef(QStringLiteral("MOMENTO"), TnTipoCampo::DateTime);
    FB.AddFieldDef(QStringLiteral("QTDE"), TnTipoCampo::Integer);
    FB.CreateDataSet();
    AdicionarResultado(QStringLiteral("B"), &FB);
  }
  static TnTipoObjeto PegarTipoObjeto() { return ntoProcesso; }
  void Executar() override {
    TnDMPowerParam::Executar();
    // FA keeps ownership of the query result after Executar returns. A is registered with the raw
    // pointer from FA.get(), so the result must stay in FA for as long as A is read.
    FA = AbrirSQL(QStringLiteral("select CODIGO, VALOR, DATA, NULO, TEXTO from TESTEEXPORT order by CODIGO"));
    AdicionarResultado(QStringLiteral("A"), FA.get());
    const QDate data = npqPowerParam()->Param(QStringLiteral("pData"))->GetAsDate();
    // B receives one row: the pData date, the same date at 13:05:09, and A's row count. For
    // example, four table rows give a QTDE of 4, and pLinhas becomes "4".
    FB.AppendRow({data, QDateTime(data, QTime(13, 5, 9)), FA->RecordCount()});
    npqPowerParam()->SetValues(QStringLiteral("pLinhas"), QString::number(FA->RecordCount()));
    npqPowerParam()->SetValues(QStringLiteral("rExtra"), QStringLiteral("x;y"));
    // The failure check comes last, so a failing run has already filled A, B and pLinhas before
    // the exception leaves Executar.
    if (npqPowerParam()->Param(QStringLiteral("pFalhar"))->GetAsInteger() == 1)
      throw EnErro(QStringLiteral("Falha pedida pelo parâmetro."));
  }
  TnResultadoSQL FA;
  TnClientDataSet FB;
};

// Five classes are registered under string names; these are the names that CriarProcesso and
// callers use to find them.
TnRegistroUnidade RegistroKivTesteRelatorio{nClasse<TnKivRRTeste>(QStringLiteral("nKivRRTeste")),
                           nClasse<TnKivRRTesteTabela>(QStringLiteral("nKivRRTesteTabela")),
                           nClasse<TnKivRRTesteProcesso>(QStringLiteral("nKivRRTesteProcesso")),
                           nClasse<TnTesteDPProgresso>(QStringLiteral("TnTesteDPProgresso")),
                           nClasse<TnTesteDPResultados>(QStringLiteral("TnTesteDPResultados"))};

// TESTEEXPORT is keyed on CODIGO. VALOR is a decimal with precision 18 and scale 2, and NULO and
// TEXTO are strings of 10 and 20. Its columns are the ones the table report and result A select.
TnRegistroEsquema EsquemaKivTesteRelatorio{TnContribuicaoEsquema{
    QStringLiteral("testerelatorio"), 1,
    [] {
      return QList<TnTabelaDef>{TnTabelaDef(QStringLiteral("TESTEEXPORT"))
                                    .Col(QStringLiteral("CODIGO"), TnTipoCampo::Integer, 0, 0, true)
                                    .Col(QStringLiteral("VALOR"), TnTipoCampo::FMTBCD, 18, 2)
                                    .Col(QStringLiteral("DATA"), TnTipoCampo::Date)
                                    .Col(QStringLiteral("NULO"), TnTipoCampo::String, 10)
                                    .Col(QStringLiteral("TEXTO"), TnTipoCampo::String, 20)
                                    .Chave({QStringLiteral("CODIGO")})};
    },
    {}}};

} // namespace
