/*
 * Collects the per-company totals that the report nKivRRTabelaCustos prints and turns them into
 * TOTALCUSTOAPONT rows. The constructor adds the period and two choice parameters, and
 * ParesRelatorio hands those choices and fixed settings to the report. Imprimiu reads each printed
 * part by its kind. A kind-8 part naming a company opens a new row, and later parts fill the most
 * recent row. MesApurado reports a month whose fixed cost the report gave to no company.
 */
#include "nKivDPApurarCustoModulo_U.h"

#include "nDMRelatorio_U.h"
#include "nExcecoes_U.h"
#include "nFormat_U.h"
#include "nFuncoes_U.h"
#include "nRegistro_U.h"
#include "npqPowerParam_U.h"

namespace {
const QString CLASSE = QStringLiteral("TnKivDPApurarCustoModulo");
const QString CAPTION = QStringLiteral("Apurar Custos por Apontamentos Módulos");
const QString EMPRESA = QStringLiteral("Empresa: ");
const QString PERIODO = QStringLiteral(" - Período: ");
} // namespace

// Column and value pairs for the row: Empresa and Mes are inherited, and the TnBCD costs are
// wrapped with QVariant::fromValue.
QList<QPair<QString, QVariant>> TTotalCustoApont::Campos() const {
  return {{QStringLiteral("CODIGOEMPRESA"), Empresa},
          {QStringLiteral("DATAUSO"), Mes},
          {QStringLiteral("TEMPOUSO"), TempoUso},
          {QStringLiteral("CUSTOTOTAL"), QVariant::fromValue(CustoTotal)},
          {QStringLiteral("CUSTOFIXO"), QVariant::fromValue(CustoFixo)},
          {QStringLiteral("QTDEIMPRESSAO"), Paginas}};
}

TnKivDPApurarCustoModulo::TnKivDPApurarCustoModulo(QObject *owner) : TnKivApurarCusto(owner) {
  TnpqPowerParam *p = npqPowerParam();
  p->SetCaption(CAPTION);
  DeclararPeriodo(false);
  // Values 1 to 3 may be checked together; the selection reaches the report as PDIGITIMPORT.
  p->Add(QStringLiteral("pCalcular"))
      .SetCaption(QStringLiteral("Calcular"))
      .SetPosicao(4)
      .SetTipoControle(ntcCheckListBox)
      .SetListaValores(QStringLiteral("Automáticos=1;Digitados=2;Importados=3;"));
  // A single choice among three, passed to the report as PCOMPLEXIDADE.
  p->Add(QStringLiteral("pComplexidade"))
      .SetCaption(QStringLiteral("Complexidade"))
      .SetPosicao(5)
      .SetTipoControle(ntcComboBox)
      .SetListaValores(QStringLiteral("Não=1;Fechar Total Custo=2;Acrescer Total Custo=3"));
}

TnKivDPApurarCustoModulo::~TnKivDPApurarCustoModulo() = default;

QList<TnMenuEntrada> TnKivDPApurarCustoModulo::EntradasMenu() {
  return {{.Modulo = npmnKiv,
           .Caption = CAPTION,
           .Categoria = QStringLiteral("20 Movimentos\\50 Custos e Produtividade"),
           .Indice = 90}};
}

QString TnKivDPApurarCustoModulo::NomeRelatorio() const { return QStringLiteral("nKivRRTabelaCustos"); }

// Fixed settings for the report, plus the trimmed company filter and the two choices the user
// made.
QList<QPair<QString, QString>> TnKivDPApurarCustoModulo::ParesRelatorio() const {
  return {{QStringLiteral("REPORTFOR"), QStringLiteral("1")},
          {QStringLiteral("PTIPO"), QStringLiteral("1")},
          {QStringLiteral("PQUEBRATOTDPTO"), QStringLiteral("1")},
          {QStringLiteral("PQUEBRA"), QStringLiteral("1")},
          {QStringLiteral("PDEMONSTRAR"), QStringLiteral("1")},
          {QStringLiteral("PQUEBRARLINHATITULO"), QStringLiteral("0")},
          {QStringLiteral("PCODIGOEMPRESA"), Param(QStringLiteral("pCodigoEmpresa")).trimmed()},
          {QStringLiteral("PDIGITIMPORT"), Param(QStringLiteral("PCALCULAR"))},
          {QStringLiteral("PCOMPLEXIDADE"), Param(QStringLiteral("PCOMPLEXIDADE"))},
          {QStringLiteral("PORDENAR"), QStringLiteral("1")}};
}

// Returns the lines to report for the month just computed. The result is empty when the report's
// PFIXOSEMAPONTAMENTO is blank; otherwise it is one line naming the month as MM/yyyy and the
// undistributed amount.
QStringList TnKivDPApurarCustoModulo::MesApurado(TnDMRelatorio *relatorio) {
  // The report prints the fixed cost of a month without module appointments
  // although no company gets any of it: the user is told, and a job fails.
  const QString fixo = relatorio->Param(QStringLiteral("PFIXOSEMAPONTAMENTO")).trimmed();
  if (fixo.isEmpty())
    return {};
  const QString texto = QStringLiteral("Nenhum apontamento de módulos em %1: custo fixo de %2 não distribuído")
                            .arg(Competencia().toString(QStringLiteral("MM/yyyy")), fixo);
  // With a form open the line is only a warning; without one it is logged as an error.
  Msg(Form() ? ntMsgAviso : ntMsgErro, texto);
  return {texto};
}

void TnKivDPApurarCustoModulo::Imprimiu(TnDMRelatorio *relatorio, int tipo) {
  auto objeto = [relatorio](const char *nome) { return relatorio->CaptionObjeto(QString::fromUtf8(nome)); };
  if (tipo == 8) {
    const QString linha = objeto("fixovariavel");
    if (linha.startsWith(EMPRESA))
      Acrescentar(std::make_unique<TTotalCustoApont>(Inteiro(linha.mid(EMPRESA.size(), 4))));
    return;
  }
  // Lines heard before any company line have no company to go to.
  TTotalCustoApont *r = Ultimo<TTotalCustoApont>();
  if (!r)
    return;
  // Kind 17 holds either the time of use or the page count, told apart by the caption of D91;
  // other captions are ignored.
  if (tipo == 17) {
    const QString linha = objeto("D91");
    if (linha == QLatin1String("Tempo de Uso")) {
      const QString titulo = objeto("título");
      // The month is the seven characters after " - Período: " in the title, in the form MM/YYYY.
      // A title without that marker stops the run with an error.
      const qsizetype onde = titulo.indexOf(PERIODO);
      if (onde < 0)
        throw EnErro(QStringLiteral("Linha \"Tempo de Uso\" sem o período no título \"%1\".").arg(nExibirValor(titulo)));
      r->Mes = Mes(titulo.mid(onde + PERIODO.size(), 7));
      const QString horas = objeto("D92");
      // A time that does not parse stops the run with an error naming the text, rather than being
      // stored as zero.
      const std::optional<qint64> segundos = Segundos(horas);
      if (!segundos)
        throw EnErro(QStringLiteral("\"%1\" não é um tempo de uso válido.").arg(nExibirValor(horas)));
      r->TempoUso = *segundos;
    } else if (linha == QStringLiteral("Impressão Relatório - Quantidade Páginas")) {
      r->Paginas = Inteiro(objeto("D92"));
    }
  } else if (tipo == 22 || tipo == 23) {
    const QString linha = objeto("Departamento");
    if (linha == QLatin1String("Total Custos Fixos da Empresa"))
      r->CustoFixo = nStrToFloat(objeto("CustoDpto"));
    else if (linha == QStringLiteral("Total Custos Fixos/Variáveis"))
      r->CustoTotal = nStrToFloat(objeto("CustoDpto"));
  }
}

namespace {
// Registers the class under CLASSE when the program starts.
TnRegistroUnidade RegistroKivDPApurarCustoModulo{nClasse<TnKivDPApurarCustoModulo>(CLASSE)};
} // namespace
