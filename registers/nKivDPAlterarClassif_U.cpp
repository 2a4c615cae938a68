#include "nKivDPAlterarClassif_U.h"
#include "nConverterValor_U.h"
#include "nAction_U.h"
#include "nClassificacao_U.h"
#include "nDMConexao_U.h"
#include "nDMSQLDataSet_U.h"
#include "nDataSet_U.h"
#include "nDialogos_U.h"
#include "nExcecoes_U.h"
#include "nField_U.h"
#include "nFormat_U.h"
#include "nFraListaMensagem_U.h"
#include "nFraProgresso_U.h"
#include "nFuncoes_U.h"
#include "nMensagens_U.h"
#include "nQuery_U.h"
#include "npqPowerParam_U.h"
#include <QCoreApplication>
#include <QStringList>
#include <memory>

namespace {

const QString P_NOVA = QStringLiteral("pNewMasc");
const QString P_ATUAL = QStringLiteral("pMascAtual");
constexpr int TAMANHO_MASCARA = 30;

// A level read as a whole number; 0 when it is not one.
qint64 NumeroNivel(const QString &nivel) {
  bool ok = false;
  const qint64 n = nivel.trimmed().toLongLong(&ok);
  return ok ? n : 0;
}

// Whether the new classification keeps the old one's levels and their
// numbers and, under a new mask, fits it (no level beyond the mask's last
// group, none wider than its group).
bool MesmaEstrutura(const QString &mascara, const QString &velha, const QString &nova) {
  const QStringList niveisVelha = velha.split(QLatin1Char('.'));
  const QStringList niveisNova = nova.split(QLatin1Char('.'));
  if (niveisVelha.size() != niveisNova.size())
    return false;
  for (int i = 0; i < niveisNova.size(); ++i)
    if (NumeroNivel(niveisNova[i]) != NumeroNivel(niveisVelha[i]))
      return false;
  return mascara.isEmpty() || ClassificacaoCabeNaMascara(mascara, nova);
}

struct TnAlteracao {
  qint64 Chave = 0;
  QString Classificacao;
};

} // namespace

TnKivDPAlterarClassif::TnKivDPAlterarClassif(const TnKivDefAlterarClassif &def, QObject *owner)
    : TnDMPowerParam(owner), FDef(def) {
  npqPowerParam()->SetCaption(FDef.Caption);
  npqPowerParam()->Add(P_NOVA).SetCaption(QStringLiteral("Nova Máscara ")).SetPosicao(1);
  npqPowerParam()->Add(P_ATUAL).SetCaption(QStringLiteral("Máscara Atual")).SetPosicao(2).SetLidoDoBanco(true);
}

TnKivDPAlterarClassif::~TnKivDPAlterarClassif() = default;

QString TnKivDPAlterarClassif::Msg(const char *final) const {
  return nMsg(FDef.Prefixo + QLatin1String(final));
}

QVariant TnKivDPAlterarClassif::LerMascara() const {
  return nDMSQLDataSet().PegarValorCampo(QStringLiteral("OPCAOSISTEMA"), FDef.ColunaMascara);
}

void TnKivDPAlterarClassif::MostrarMascaraAtual() {
  TnpqParamItem *atual = npqPowerParam()->Param(P_ATUAL);
  atual->SetAsString(AVarVelhaMasc.toString());
  atual->SetSomenteLeitura(true);
}

void TnKivDPAlterarClassif::DataModuleCreate() {
  TnDMPowerParam::DataModuleCreate();
  // The run opens its own transaction: all rows and the mask, or nothing.
  FNaoCriarTrans = true;
}

void TnKivDPAlterarClassif::DepoisConfigurar(QWidget *form) {
  TnDMPowerParam::DepoisConfigurar(form);
  FMensagem = CriarListaMensagem(false);
  AVarVelhaMasc = LerMascara();
  if (!nValorNulo(AVarVelhaMasc))
    MostrarMascaraAtual();
}

void TnKivDPAlterarClassif::Executar() {
  TnDMPowerParam::Executar();
  if (!FMensagem)
    FMensagem = CriarListaMensagem(false);
  FMensagem->Limpar();

  // 1-2. The masks, checked before anything of the chart is read.
  AVarVelhaMasc = LerMascara();
  if (nValorNulo(AVarVelhaMasc))
    throw EnErro(Msg("Inexistente"));
  QString novaMasc = npqPowerParam()->Param(P_NOVA)->GetAsString().trimmed();
  if (novaMasc.isEmpty())
    throw EnErro(Msg("MascNaoInformada"));
  if (novaMasc.size() > TAMANHO_MASCARA)
    throw EnErro(Msg("MascMaior"));
  try {
    ValidarMascaraPlanoContas(novaMasc);
  } catch (const EnErro &) {
    throw EnErro(Msg("MascFormatoIvalido"));
  }
  if (novaMasc.compare(AVarVelhaMasc.toString().trimmed(), Qt::CaseInsensitive) == 0) {
    // The mask stays; the classifications are laid out as they stand.
    FMensagem->AddMensagem(ntMsgAviso, Msg("MascIgual"));
    novaMasc.clear();
  }

  // 3. The chart; an empty one ends the run.
  TnResultadoSQL dados = AbrirSQL(FDef.Select);
  if (dados->IsEmpty())
    return;

  // 4.
  if (nMessageDlg(Msg("Atencao") + QLatin1Char('\n') + Msg("Confirmacao"), mtConfirmation,
                  {QStringLiteral("Sim"), QStringLiteral("Não")}, -1, 0) != 0)
    return;

  // 5.
  std::unique_ptr<TnFraProgresso> progresso(TnFraProgresso::CriarProgresso(this));
  progresso->MostrarSimples(Form());
  progresso->ConfigurarProgressoTotal(0, dados->RecordCount(), Msg("Executar"));
  if (PodeConfigurarVisual())
    QCoreApplication::processEvents();
  TnCronometro cronometro;
  TempoInicio(cronometro);
  nDMConexao().StartTransaction(1, true, false);
  int contador = 0;
  try {
    // 6. Every row is laid out in memory first; one that does not fit
    // refuses the whole run before anything is written.
    QList<TnAlteracao> alteracoes;
    TnField *campoChave = dados->Fields(0);
    TnField *campoClassif = dados->Fields(1);
    for (dados->First(); !dados->Eof(); dados->Next()) {
      const QString velha = campoClassif->AsString();
      const QString nova = FormatarClassificacao(novaMasc, velha);
      if (!MesmaEstrutura(novaMasc, velha, nova))
        throw EnErro(nFormat(Msg("ErroFormato"), {velha, nova}));
      // A row laid out as it already stands needs no write.
      if (nova != velha)
        alteracoes.append(TnAlteracao{campoChave->AsLargeInt(), nova});
      ++contador;
      progresso->IncProgressoTotal(0);
    }

    // 7. The changes, each on its own row; any row that cannot be written
    // breaks the structure.
    if (!alteracoes.isEmpty()) {
      TnQuery atualizar;
      atualizar.SetSQL(QStringLiteral("update %1 set %2 = :pClassif where %3 = :pChave")
                           .arg(FDef.Tabela, FDef.Classif, FDef.Chave));
      atualizar.Prepare();
      for (const TnAlteracao &a : alteracoes) {
        atualizar.ParamByName(QStringLiteral("pClassif")).SetAsString(a.Classificacao);
        atualizar.ParamByName(QStringLiteral("pChave")).SetAsInteger(a.Chave);
        int linhas = 0;
        try {
          linhas = atualizar.ExecSQL();
        } catch (const ErroBanco &) {
          linhas = 0;
        }
        if (linhas != 1)
          throw EnErro(Msg("QuebraEstrutura"));
      }
    }

    // 8. The new mask, as a bound value, on every row of the options.
    if (!novaMasc.isEmpty()) {
      TnQuery mascara;
      mascara.SetSQL(QStringLiteral("update OPCAOSISTEMA set %1 = :pMascara").arg(FDef.ColunaMascara));
      mascara.ParamByName(QStringLiteral("pMascara")).SetAsString(novaMasc);
      mascara.ExecSQL();
    }

    // 9.
    nDMConexao().Commit(1);
    for (const QString &registro : FDef.Registros)
      AtualizarAoConcluir(registro);
  } catch (const EAbort &) {
    nDMConexao().RollBack(1);
    throw;
  } catch (const std::exception &e) {
    // 10.
    try {
      nDMConexao().RollBack(1);
    } catch (...) {
      // The run's own failure is what the user must see.
    }
    const auto *erro = dynamic_cast<const EnErro *>(&e);
    const QString texto = erro ? erro->Mensagem() : QString::fromLocal8Bit(e.what());
    throw EnErro(Msg("ErroFinal") + QLatin1Char('\n') + texto);
  }
  if (!novaMasc.isEmpty()) {
    AVarVelhaMasc = novaMasc;
    MostrarMascaraAtual();
  }
  FMensagem->AddMensagem(ntMsgInformacao, nFormat(Msg("Resultado"), {QString::number(contador)}));
  FMensagem->AddMensagem(ntMsgAviso, QStringLiteral("Tempo decorrido: ") + TempoFinal(cronometro));
  nShowMessage(QStringLiteral("Operação concluída!"));
}

TnMenuEntrada TnKivDPAlterarClassif::EntradaMenu(const TnKivDefAlterarClassif &def) {
  return {.Modulo = npmnKiv,
          .Caption = def.Caption,
          .Categoria = QStringLiteral("40 Utilitários"),
          .Indice = def.Ordem,
          .Separador = def.Separador};
}
