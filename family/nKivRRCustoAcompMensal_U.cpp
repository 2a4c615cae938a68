// The reports of the two monthly cost follow-up consultations, written in
// code: "nKivRRCustoAcompMensal" and "nKivRRTabelaCustosAcompMensal". They
// take the consultation's values (ReportCst, the period, the listing, the
// companies, the order) and, in "pDados", the handle of the data the
// consultation loaded, which they print as its grid shows them: a line of
// column titles, a line per company and the total line, under a title with
// the period. Without loaded data (none given, or the consultation gone)
// they print "Sem dados para imprimir.".
#include "nCustoTempo_U.h"
#include "nDMRelatorio_U.h"
#include "nDataSet_U.h"
#include "nField_U.h"
#include "nFuncoes_U.h"
#include "nHandle_U.h"
#include "nRegistro_U.h"
#include "nRelatorio_U.h"
#include "npqPowerParam_U.h"

namespace {

// Kinds of the parts printed.
enum { ParteTitulos = 1, ParteEmpresa = 2, ParteTotal = 3, ParteSemDados = 9 };

class TnKivRRCustoAcompMensal : public TnDMRelatorio {
public:
  explicit TnKivRRCustoAcompMensal(const QString &titulo = QStringLiteral("Análise Custos Tempo - Acompanhamento Mensal"))
      : FTitulo(titulo) {
    npqPowerParam()->SetCaption(FTitulo);
    for (const char *alias :
         {"ReportCst", "pDataInicial", "pDataFinal", "pListar", "pCodigoEmpresa", "pOrdenar", "pDados"})
      npqPowerParam()->Add(QString::fromLatin1(alias)).SetTipo(ntpOculto);
  }
  static TnTipoObjeto PegarTipoObjeto() { return ntoRelatorio; }

  void Executar() override {
    TnDMRelatorio::Executar();
    const TnCarregadorCustoTempo *dados = nResolverHandle<TnCarregadorCustoTempo>(Param(QStringLiteral("pDados")));
    // The period of the data printed; the values given when there are none.
    const QDate inicio = dados ? dados->DataInicial() : nLerData(Param(QStringLiteral("pDataInicial")));
    const QDate fim = dados ? dados->DataFinal() : nLerData(Param(QStringLiteral("pDataFinal")));
    QString titulo = FTitulo;
    if (inicio.isValid() && fim.isValid())
      titulo += QStringLiteral(" - Período: ") + TnCarregadorCustoTempo::RotuloMes(inicio) + QStringLiteral(" a ") +
                TnCarregadorCustoTempo::RotuloMes(fim);
    npqPowerParam()->SetCaption(titulo);

    if (!dados || dados->Empresas().isEmpty()) {
      Imprimir({ParteSemDados, {}, {{QStringLiteral("mensagem"), QStringLiteral("Sem dados para imprimir.")}}});
      return;
    }
    TnDataSet ds;
    dados->MontarDemonstrativo(&ds);
    TnParteRelatorio titulos{ParteTitulos, {}, {}};
    for (int i = 0; i < ds.FieldCount(); ++i)
      titulos.Objetos.append({ds.Fields(i)->FieldName(), ds.Fields(i)->DisplayLabel()});
    Imprimir(titulos);
    for (ds.First(); !ds.Eof(); ds.Next()) {
      TnParteRelatorio linha{ds.Fields(0)->IsNull() ? ParteTotal : ParteEmpresa, {}, {}};
      for (int i = 0; i < ds.FieldCount(); ++i)
        linha.Objetos.append({ds.Fields(i)->FieldName(), ds.Fields(i)->DisplayText()});
      Imprimir(linha);
    }
  }

private:
  QString FTitulo;
};

class TnKivRRTabelaCustosAcompMensal : public TnKivRRCustoAcompMensal {
public:
  TnKivRRTabelaCustosAcompMensal()
      : TnKivRRCustoAcompMensal(QStringLiteral("Demonstrativo de Custos - Acompanhamento Mensal")) {}
};

// Landscape pages: a column per month beside the company's code and name.
TnRegistroRelatorios Definicoes{
    {{.Nome = QStringLiteral("nKivRRCustoAcompMensal"),
      .Titulo = QStringLiteral("Análise Custos Tempo - Acompanhamento Mensal"),
      .Orientacao = norPaisagem},
     {.Nome = QStringLiteral("nKivRRTabelaCustosAcompMensal"),
      .Titulo = QStringLiteral("Demonstrativo de Custos - Acompanhamento Mensal"),
      .Orientacao = norPaisagem}}};

TnRegistroUnidade RegistroKivRRCustoAcompMensal{
    nClasse<TnKivRRCustoAcompMensal>(QStringLiteral("nKivRRCustoAcompMensal")),
    nClasse<TnKivRRTabelaCustosAcompMensal>(QStringLiteral("nKivRRTabelaCustosAcompMensal"))};

} // namespace
