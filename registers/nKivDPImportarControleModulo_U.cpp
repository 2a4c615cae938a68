#include "nKivDPImportarControleModulo_U.h"

#include "nClientDataSet_U.h"
#include "nConexaoBD_U.h"
#include "nCriarDM_U.h"
#include "nDMClientDataSet_U.h"
#include "nDMConexao_U.h"
#include "nDataSet_U.h"
#include "nDialogos_U.h"
#include "nExcecoes_U.h"
#include "nField_U.h"
#include "nFraListaMensagem_U.h"
#include "nFuncoes_U.h"
#include "nParams_U.h"
#include "nProvider_U.h"
#include "nQuery_U.h"
#include "nRegistro_U.h"
#include "npqPowerParam_U.h"

#include <QDate>
#include <QFile>
#include <algorithm>
#include <utility>

namespace {

const QString CLASSE = QStringLiteral("TnKivDPImportarControleModulo");
const QString CAPTION = QStringLiteral("Importar Apontamentos Módulos");
const QString P_ARQUIVO = QStringLiteral("pArquivo");
const QString REGISTRO = QStringLiteral("TnKivDMControleModulo");
constexpr int KMaiorModulo = 192;

// The file's lines: CR of CRLF ends dropped, no empty line after a final
// line break. The layout is ASCII; any other byte counts as one character.
QStringList lerLinhas(const QString &caminho, TnpqParamItem *param) {
  QFile arquivo(caminho);
  if (caminho.trimmed().isEmpty() || !arquivo.open(QIODevice::ReadOnly))
    throw EnParam(param, QStringLiteral("Não foi possível abrir o arquivo \"%1\".").arg(caminho));
  const QByteArray dados = arquivo.readAll();
  QStringList linhas = QString::fromLatin1(dados).split(QLatin1Char('\n'));
  if (!linhas.isEmpty() && linhas.last().isEmpty())
    linhas.removeLast();
  for (QString &l : linhas)
    if (l.endsWith(QLatin1Char('\r')))
      l.chop(1);
  return linhas;
}

// Competence text, module, company and typed count, compared as text
// without regard to case.
QString chaveOrdem(const QString &l) { return (l.mid(1, 10) + l.mid(16, 5) + l.mid(11, 5) + l.mid(21, 10)).toUpper(); }

QString linhaArquivo(int numero) {
  return QStringLiteral("Linha ") + QString::number(numero) + QStringLiteral(" do arquivo de importação");
}

QString chaveRegistro(const QDate &compet, const QVariant &empresa, int modulo) {
  return compet.toString(Qt::ISODate) + QLatin1Char('|') + empresa.toString() + QLatin1Char('|') +
         QString::number(modulo);
}

void definirContagem(TnField *campo, const QString &texto) {
  if (texto.trimmed().isEmpty())
    campo->SetAsInteger(0);
  else
    campo->SetAsString(texto.trimmed());
}

} // namespace

TnKivDPImportarControleModulo::TnKivDPImportarControleModulo(QObject *owner) : TnDMPowerParam(owner) {
  TnpqPowerParam *p = npqPowerParam();
  p->SetCaption(CAPTION);
  p->Add(P_ARQUIVO)
      .SetCaption(QStringLiteral("Arquivo"))
      .SetPosicao(1)
      .SetDicionario(QStringLiteral("DICARQUIVOABRIR"))
      .SetRequerido(true);
}

TnKivDPImportarControleModulo::~TnKivDPImportarControleModulo() = default;

QList<TnMenuEntrada> TnKivDPImportarControleModulo::EntradasMenu() {
  return {{.Modulo = npmnKiv,
           .Caption = CAPTION,
           .Categoria = QStringLiteral("20 Movimentos\\50 Custos e Produtividade"),
           .Indice = 80}};
}

void TnKivDPImportarControleModulo::DepoisConfigurar(QWidget *form) {
  TnDMPowerParam::DepoisConfigurar(form);
  if (!FMensagem)
    FMensagem = CriarListaMensagem(true);
}

void TnKivDPImportarControleModulo::Executar() {
  TnDMPowerParam::Executar();
  TnCronometro cronometro;
  TempoInicio(cronometro);
  if (!FMensagem)
    FMensagem = CriarListaMensagem(true);
  FMensagem->Limpar();
  FLinhasPendentes.clear();
  FRecusasChave.clear();

  TnpqParamItem *arquivo = npqPowerParam()->Param(P_ARQUIVO);
  QStringList linhas;
  {
    // Each line's key made once.
    QList<std::pair<QString, QString>> chaves;
    for (QString &l : lerLinhas(arquivo->GetAsString(), arquivo)) {
      QString chave = chaveOrdem(l);
      chaves.append({std::move(chave), std::move(l)});
    }
    std::stable_sort(chaves.begin(), chaves.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    linhas.reserve(chaves.size());
    for (auto &c : chaves)
      linhas.append(std::move(c.second));
  }

  TnPtrDM<TnDMClientDataSet> registro = nComoDM<TnDMClientDataSet>(CriarDM(REGISTRO, nullptr, QStringLiteral("Importacao")));
  if (!registro)
    throw EnErro(QStringLiteral("O cadastro %1 não está disponível.").arg(REGISTRO));
  TnClientDataSet *ds = registro->nClientDataSet();
  // Only the rows of this run are held; nothing is read.
  registro->AbrirSemRegistros();
  ds->SetAplicarAoGravar(false);
  TnField *fCompet = ds->FieldByName(QStringLiteral("COMPETCONTROLE"));
  TnField *fEmpresa = ds->FieldByName(QStringLiteral("CODIGOEMPRESA"));
  TnField *fModulo = ds->FieldByName(QStringLiteral("CODIGOMODULO"));
  TnField *fDigit = ds->FieldByName(QStringLiteral("QTDADEDIGIT"));
  TnField *fImport = ds->FieldByName(QStringLiteral("QTDADEIMPORT"));

  // A row the database refuses: reported with its line, left out; the others
  // are kept.
  ds->OnReconcileError = [this](TnClientDataSet *d, const EnErro &erro, TnUpdateKind, TnReconcileAction &acao) {
    int linha = 0;
    if (const TnDelta *delta = d->AlteracaoRecusada()) {
      const QString chave = chaveRegistro(delta->NewValue(QStringLiteral("COMPETCONTROLE")).toDate(),
                                          delta->NewValue(QStringLiteral("CODIGOEMPRESA")),
                                          delta->NewValue(QStringLiteral("CODIGOMODULO")).toInt());
      // Of the lines of one key, the first is written and the later ones
      // are refused.
      const QList<int> doKey = FLinhasPendentes.value(chave);
      const int k = FRecusasChave[chave]++;
      if (!doKey.isEmpty())
        linha = doKey.value(std::min<int>(doKey.size() > 1 ? k + 1 : k, int(doKey.size()) - 1));
    }
    FMensagem->AddMensagem(ntMsgErro, erro.Mensagem() + QStringLiteral(" - Linha  ") + QString::number(linha) +
                                          QStringLiteral(" do arquivo de importação"));
    acao = raCancel;
  };
  auto aplicar = [&] {
    if (ds->ChangeCount() == 0)
      return;
    if (ds->ApplyUpdates(-1) > 0)
      ds->CancelUpdates();
    ds->MergeChangeLog();
    FLinhasPendentes.clear();
    FRecusasChave.clear();
  };

  TnConexaoBD &con = nDMConexao().nSQLConnection();
  QDate ultimaData;
  int ultimoModulo = -1;
  bool aceitarGrupo = true;
  for (int i = 0; i < linhas.size(); ++i) {
    const QString &l = linhas[i];
    const int numero = i + 1;
    if (l.size() != 31 && l.size() != 41) {
      FMensagem->AddMensagem(ntMsgErro, QStringLiteral("Problema na linha ") + QString::number(numero) +
                                            QStringLiteral(", registro não está compatível com o leiaute"));
      continue;
    }
    const QString textoModulo = l.mid(16, 5);
    bool ok = false;
    const int modulo = textoModulo.trimmed().toInt(&ok);
    if (!ok || modulo < 1 || modulo > KMaiorModulo) {
      FMensagem->AddMensagem(ntMsgErro, textoModulo + QStringLiteral(" - Código do Módulo inexistente - ") +
                                            linhaArquivo(numero));
      continue;
    }
    const QString textoCompet = l.mid(1, 10);
    const QDate data = QDate::fromString(textoCompet, QStringLiteral("dd/MM/yyyy"));
    if (!data.isValid())
      continue;
    const QDate compet(data.year(), data.month(), 1);

    if (compet != ultimaData || modulo != ultimoModulo) {
      aceitarGrupo = true;
      ultimaData = compet;
      ultimoModulo = modulo;
      TnParams grupo;
      grupo.Add(QStringLiteral("pCompet")).SetAsDate(compet);
      grupo.Add(QStringLiteral("pCodigoModulo")).SetAsInteger(modulo);
      const bool existe =
          !AbrirSQL(QStringLiteral("select CODIGOEMPRESA from CONTROLEMODULO where COMPETCONTROLE = :pCompet and "
                                   "CODIGOMODULO = :pCodigoModulo"),
                    grupo)
               ->IsEmpty();
      if (existe) {
        const int resposta = nMessageDlg(QStringLiteral("Excluir Registros existentes na competência ") + textoCompet +
                                             QStringLiteral(" do módulo ") + textoModulo + QStringLiteral(" - ") +
                                             STR_nPerModulo(modulo - 1) + QLatin1Char('?'),
                                         mtConfirmation, {QStringLiteral("Sim"), QStringLiteral("Não")}, -1, 1);
        if (resposta != 0) {
          aceitarGrupo = false;
        } else {
          con.Executar(QStringLiteral("delete from CONTROLEMODULO  where COMPETCONTROLE = :pCompet and "
                                      "CODIGOMODULO = :pCodigoModulo "),
                       grupo);
          aplicar();
        }
      }
    }
    if (!aceitarGrupo)
      continue;

    ds->Append();
    fCompet->SetAsDate(compet);
    fEmpresa->SetAsString(l.mid(11, 5).trimmed());
    fModulo->SetAsInteger(modulo);
    definirContagem(fDigit, l.mid(21, 10));
    definirContagem(fImport, l.mid(31, 10));
    ds->Post();
    FLinhasPendentes[chaveRegistro(compet, fEmpresa->Value(), modulo)].append(numero);
  }
  aplicar();
  AtualizarAoConcluir(REGISTRO);
  FMensagem->AddConcluida(cronometro);
}

namespace {
TnRegistroUnidade Registro{nClasse<TnKivDPImportarControleModulo>(CLASSE)};
} // namespace
