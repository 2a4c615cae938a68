/*
 * Implements a process that loads a spreadsheet file, calculates it and shows each sheet as a tab
 * of text columns. On request it also writes every sheet to CSV files, or all of them into one PDF
 * report. Executar resets state, loads and size-checks the workbook, calculates and fills the
 * tabs; Gravar then reads the same sheets for output. EmpresaFuncao and PaginaFuncao answer
 * formula calls from the company and first-page parameters, and the company row is read at most
 * once per run.
 */
#include "nDMPlanilha_U.h"

#include "nDataSet_U.h"
#include "nExcecoes_U.h"
#include "nField_U.h"
#include "nParams_U.h"
#include "nPlanilha_U.h"
#include "nQuery_U.h"
#include "nRegistro_U.h"
#include "nRelatorio_U.h"
#include "npqPowerParam_U.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QScopeGuard>

namespace {

const QString P_ARQUIVO = QStringLiteral("pArquivo");
const QString P_EMPRESA = QStringLiteral("pCodigoEmpresa");
const QString P_PAGINA = QStringLiteral("pPaginaInicial");
const QString P_SAIDA = QStringLiteral("pSaida");
const QString RELATORIO = QStringLiteral("TnDMPlanilha");
// Limit on rows times columns of any single sheet; the error text states the same 2,000,000.
constexpr qint64 KMaximoGrade = 2000000;

bool Inteiro(const QString &texto) {
  // At most 18 digits, so any accepted text fits a qint64 under toLongLong; a blank text fails,
  // since the pattern needs a digit.
  static const QRegularExpression re(QStringLiteral("^[+-]?\\d{1,18}$"));
  return re.match(texto.trimmed()).hasMatch();
}

// Lowercased, so "OUT.PDF" and "out.pdf" are treated alike.
QString Extensao(const QString &caminho) { return QFileInfo(caminho).suffix().toLower(); }

// A CSV field: enclosed in double quotes, its quotes doubled, when it holds
// the separator, a quote or a line break.
QString CampoCsv(const QString &texto) {
  // Example: the text a;"b" is written as "a;""b""", while text without those characters is
  // returned unchanged.
  if (!texto.contains(u';') && !texto.contains(u'"') && !texto.contains(u'\n') && !texto.contains(u'\r'))
    return texto;
  QString t = texto;
  t.replace(QStringLiteral("\""), QStringLiteral("\"\""));
  return u'"' + t + u'"';
}

// The path of sheet n (from 1): the first one is the path itself, the n-th
// has "_n" before the extension.
QString CaminhoPlanilha(const QString &caminho, int n) {
  if (n == 1)
    return caminho;
  // Example: "saida.csv" with n 3 gives "saida_3.csv"; the suffix and its dot are cut from the end
  // and put back after the number.
  const QString sufixo = QFileInfo(caminho).suffix();
  const QString base = caminho.left(caminho.size() - sufixo.size() - 1);
  return base + QStringLiteral("_%1.").arg(n) + sufixo;
}

} // namespace

TnDMPlanilha::TnDMPlanilha(QObject *owner) : TnDMPowerParamTab(owner) {
  TnpqPowerParam *p = npqPowerParam();
  p->SetCaption(QStringLiteral("Planilha"));
  p->Add(P_ARQUIVO).SetCaption(QStringLiteral("Arquivo")).SetPosicao(1).SetRequerido(true)
      .SetHint(QStringLiteral("Arquivo da planilha (.nxs)"));
  // The company defaults to the external variable gCodigoEmpresa, and the first page defaults to
  // 1.
  p->Add(P_EMPRESA).SetCaption(QStringLiteral("Empresa")).SetPosicao(2)
      .SetPadrao(nDMDBXDataModel().ExternalVar(QStringLiteral("gCodigoEmpresa")));
  p->Add(P_PAGINA).SetCaption(QStringLiteral("Página Inicial")).SetPosicao(3).SetPadrao(QStringLiteral("1"));
  p->Add(P_SAIDA).SetCaption(QStringLiteral("Saída")).SetPosicao(4)
      .SetHint(QStringLiteral("Arquivo .csv ou .pdf a gravar (opcional)"));
}

TnDMPlanilha::~TnDMPlanilha() = default;

void TnDMPlanilha::ValidarDado() {
  TnDMPowerParamTab::ValidarDado();
  TnpqPowerParam *p = npqPowerParam();
  TnpqParamItem *empresa = p->Param(P_EMPRESA);
  // A blank company is allowed, but a given one must be an integer; the page has no blank
  // exception; the output may be blank, else its extension must be csv or pdf in any case.
  if (!empresa->GetAsString().trimmed().isEmpty() && !Inteiro(empresa->GetAsString()))
    throw EnParam(empresa, QStringLiteral("Código da empresa inválido!"));
  TnpqParamItem *pagina = p->Param(P_PAGINA);
  if (!Inteiro(pagina->GetAsString()))
    throw EnParam(pagina, QStringLiteral("Página inicial inválida!"));
  TnpqParamItem *saida = p->Param(P_SAIDA);
  const QString s = saida->GetAsString().trimmed();
  if (!s.isEmpty() && Extensao(s) != QLatin1String("csv") && Extensao(s) != QLatin1String("pdf"))
    throw EnParam(saida, QStringLiteral("O arquivo de saída deve ter a extensão .csv ou .pdf: ") + s);
}

void TnDMPlanilha::Executar() {
  TnDMPowerParamTab::Executar();
  TnpqPowerParam *p = npqPowerParam();
  TnpqParamItem *arquivo = p->Param(P_ARQUIVO);
  const QString caminho = arquivo->GetAsString().trimmed();
  const QFileInfo info(caminho);
  // The path must name an existing regular file, not a directory.
  if (!info.exists() || !info.isFile())
    throw EnParam(arquivo, QStringLiteral("Arquivo não encontrado: ") + caminho);

  // The tabs and cached company row of an earlier run are dropped, so EmpresaFuncao reads the row
  // afresh in this run.
  LimparTabs();
  FEmpresa.reset();
  FEmpresaLida = false;
  FPasta = std::make_unique<TnPastaPlanilha>(this);
  try {
    FPasta->Carregar(caminho);
  } catch (const EnErro &e) {
    FPasta.reset();
    throw EnParam(arquivo, e.Mensagem());
  }
  for (int i = 0; i < FPasta->Count(); ++i) {
    const TnPlanilha *plan = FPasta->Planilhas(i);
    // Multiplied in qint64 so large sheets cannot overflow int. Example: 5,000 rows by 500 columns
    // is 2,500,000 cells and is refused before any calculation; one oversize sheet stops the whole
    // run.
    if (qint64(plan->UltimaLinha()) * plan->UltimaColuna() > KMaximoGrade)
      throw EnErro(QStringLiteral("A planilha %1 ocupa %2 linhas e %3 colunas; o limite para exibir e gravar é "
                                  "de 2.000.000 células.")
                       .arg(plan->Nome())
                       .arg(plan->UltimaLinha())
                       .arg(plan->UltimaColuna()));
  }
  FPasta->Calcular();
  // Calculation messages are listed as errors, but the run goes on and still builds the tabs.
  for (const QString &m : FPasta->Mensagens())
    Msg(ntMsgErro, m);

  for (int i = 0; i < FPasta->Count(); ++i) {
    TnPlanilha *plan = FPasta->Planilhas(i);
    TnDataSet *ds = CriarTab(plan->Nome())->DataSet();
    const int linhas = plan->UltimaLinha();
    const int colunas = plan->UltimaColuna();
    ds->AddField(QStringLiteral("Linha"), TnTipoCampo::Integer)->SetDisplayLabel(QStringLiteral("Linha"));
    // Every text is read before the fields are added, because each column's size is its longest
    // text, at least 1.
    QList<QStringList> textos;
    QList<int> larguras(colunas, 1);
    for (int l = 1; l <= linhas; ++l) {
      QStringList linha;
      for (int c = 1; c <= colunas; ++c) {
        linha << plan->Texto(l, c);
        larguras[c - 1] = std::max(larguras[c - 1], int(linha.last().size()));
      }
      textos << linha;
    }
    for (int c = 1; c <= colunas; ++c) {
      TnField *campo = ds->AddField(nLetrasColunaPlanilha(c), TnTipoCampo::String, larguras[c - 1]);
      // The sheet's own column width, when set, becomes the display width.
      if (plan->Largura(c) > 0)
        campo->SetDisplayWidth(plan->Largura(c));
    }
    for (int l = 1; l <= linhas; ++l) {
      TnRegistro r;
      r.reserve(colunas + 1);
      // Each row starts with its line number from 1, then one text per column, in the order the
      // fields were added.
      r << l;
      for (const QString &t : textos[l - 1])
        r << t;
      ds->AppendRow(std::move(r));
    }
    ds->First();
  }

  const QString saida = p->Param(P_SAIDA)->GetAsString().trimmed();
  if (!saida.isEmpty())
    Gravar(saida);
}

void TnDMPlanilha::Gravar(const QString &saida) {
  // One report holds the whole workbook; Tabs()[i] matches Planilhas(i) because Executar made one
  // tab per sheet in order.
  if (Extensao(saida) == QLatin1String("pdf")) {
    TnDefinicaoRelatorio def;
    def.Nome = RELATORIO;
    def.Titulo = QFileInfo(npqPowerParam()->Param(P_ARQUIVO)->GetAsString().trimmed()).fileName();
    TnDataSetsRelatorio dataSets;
    for (int i = 0; i < Tabs().size(); ++i) {
      const QString nome = QStringLiteral("Planilha%1").arg(i + 1);
      dataSets.append({nome, Tabs()[i]->DataSet()});
      TnSecaoRelatorio secao;
      secao.DataSet = nome;
      secao.Titulo = FPasta->Planilhas(i)->Titulo();
      def.Secoes << secao;
    }
    nRegistrarRelatorio(def);
    // The temporary definition is unregistered on leaving this branch, also when report generation
    // throws.
    const auto remover = qScopeGuard([] { nRemoverRelatorio(RELATORIO); });
    TnParametrosRelatorio parametros;
    // Arquivo is the file name without its directory, and Empresa is passed only when given.
    parametros.append({QStringLiteral("Arquivo"), def.Titulo});
    const QString empresa = npqPowerParam()->Param(P_EMPRESA)->GetAsString().trimmed();
    if (!empresa.isEmpty())
      parametros.append({QStringLiteral("Empresa"), empresa});
    nGerarRelatorioPdf(RELATORIO, dataSets, parametros, saida);
    return;
  }

  // Every file is written aside first; they replace their paths only when
  // all of them were written.
  std::vector<std::unique_ptr<QSaveFile>> arquivos;
  // One file per sheet, named by CaminhoPlanilha, with ';' between fields, '\n' after each line,
  // in UTF-8.
  for (int i = 0; i < FPasta->Count(); ++i) {
    TnPlanilha *plan = FPasta->Planilhas(i);
    const int linhas = plan->UltimaLinha();
    const int colunas = plan->UltimaColuna();
    QString texto;
    for (int l = 1; l <= linhas; ++l) {
      QStringList campos;
      for (int c = 1; c <= colunas; ++c)
        campos << CampoCsv(plan->Texto(l, c));
      texto += campos.join(u';') + u'\n';
    }
    const QString caminho = CaminhoPlanilha(saida, i + 1);
    auto f = std::make_unique<QSaveFile>(caminho);
    // A failure throws before any commit; the uncommitted QSaveFiles in arquivos are destroyed,
    // which discards their temporary files, so no output path is replaced.
    if (!f->open(QIODevice::WriteOnly) || f->write(texto.toUtf8()) < 0)
      throw EnErro(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(caminho, f->errorString()));
    arquivos.push_back(std::move(f));
  }
  for (auto &f : arquivos)
    if (!f->commit())
      throw EnErro(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(f->fileName(), f->errorString()));
}

void TnDMPlanilha::EmpresaFuncao(TnResultadoFormula *resultado, TnTokenPlanilha *token) {
  const QString codigo = npqPowerParam()->Param(P_EMPRESA)->GetAsString().trimmed();
  QString campo;
  // The optional argument names an EMPRESA column; an error value given as the argument is
  // returned unchanged.
  if (resultado->GetParamsCount(token) > 0) {
    TnValorPlanilha arg;
    resultado->ExtractNumericParameter(arg, token, 0);
    if (arg.EhErro()) {
      resultado->AddValue(arg);
      return;
    }
    campo = arg.ParaTexto().TextoBruto().trimmed();
  }
  // No argument, or a blank one, returns the company code as a number, or empty text when no
  // company is given.
  if (campo.isEmpty()) {
    if (codigo.isEmpty())
      resultado->AddValue(QString());
    else
      resultado->AddValue(codigo.toDouble());
    return;
  }
  // Queried at most once per run and only for an integer code; otherwise FEmpresa stays empty and
  // every column gives empty text.
  if (!FEmpresaLida) {
    FEmpresaLida = true;
    if (Inteiro(codigo))
      FEmpresa = AbrirSQL(QStringLiteral("select * from EMPRESA where CODIGOEMPRESA = :pCodigoEmpresa"),
                          TnParams{{QStringLiteral("pCodigoEmpresa"), codigo.toLongLong()}});
  }
  // The column is looked up among the row's fields: its name never reaches
  // the SQL text.
  TnField *f = FEmpresa ? FEmpresa->FindField(campo) : nullptr;
  // With a company row loaded, an unknown column name throws.
  if (FEmpresa && !f)
    throw EnErro(QStringLiteral("Campo de empresa desconhecido: ") + campo);
  if (f)
    FEmpresa->First();
  // A code with no EMPRESA row, or a null value, gives empty text.
  if (!f || FEmpresa->IsEmpty() || f->IsNull()) {
    resultado->AddValue(QString());
    return;
  }
  // Dates become spreadsheet serial numbers and booleans become logical values, so formulas can
  // compute with them; other types pass as text.
  if (nTipoNumerico(f->DataType()))
    resultado->AddValue(f->AsFloat());
  else if (f->DataType() == TnTipoCampo::Date || f->DataType() == TnTipoCampo::DateTime ||
           f->DataType() == TnTipoCampo::SQLTimeStamp)
    resultado->AddValue(nSerialDeDataHora(f->AsDateTime()));
  else if (f->DataType() == TnTipoCampo::Boolean)
    resultado->AddValue(TnValorPlanilha::DeLogico(f->AsBoolean()));
  else
    resultado->AddValue(f->AsString());
}

void TnDMPlanilha::PaginaFuncao(TnResultadoFormula *resultado, TnTokenPlanilha *) {
  const qint64 inicial = npqPowerParam()->Param(P_PAGINA)->GetAsString().trimmed().toLongLong();
  // Example: first page 5 and IndicePlanilha 2 give 7; a negative index counts as 0.
  resultado->AddValue(double(inicial + std::max(0, resultado->IndicePlanilha())));
}

namespace {
TnRegistroUnidade RegistroDMPlanilha{nClasse<TnDMPlanilha>(QStringLiteral("TnDMPlanilha"))};
} // namespace
