/*
 * Fills the office cost plan (CustoEscrit) from one company's specific chart of accounts
 * (PlanoEspec), limited to the chosen first-level groups. Executar reads the company and the
 * groups and refuses a cost plan that already has rows. Each group's own account must not be
 * analytic, and all groups must share one mask from CfgPlanoEspec. The accounts are then read and
 * the mask is validated. Only after that, inside transaction 1, the mask goes into OpcaoSistema
 * and one CUSTOESCRIT row per account is appended through a batch writer. Failures before the
 * transaction are thrown as EnErro; failures inside it are rolled back and listed in FMensagem.
 */
#include "nKivDPImportarPlanoEspec_U.h"

#include "nClassificacao_U.h"
#include "nConexaoBD_U.h"
#include "nDMConexao_U.h"
#include "nDMSQLDataSet_U.h"
#include "nExcecoes_U.h"
#include "nFormat_U.h"
#include "nFraListaMensagem_U.h"
#include "nFuncoes_U.h"
#include "nGravadorLote_U.h"
#include "nMensagens_U.h"
#include "nResultadoBD_U.h"
#include "npqPowerParam_U.h"
#include <QSet>

namespace {

const QString GCaptionDPImportarPlanoEspec = QStringLiteral("Importar Plano Específico para Custos");
const QString P_EMPRESA_DPIMPORTARPLANOESPEC = QStringLiteral("pCodigoEmpresa");
const QString P_CLASSIF = QStringLiteral("pClassifConta");
// Codes up to this are the accounts themselves; larger accounts get a free
// code of the plan.
constexpr qint64 MAIOR_CODIGO_CONTA = 9999;

// Registers the process's messages when the global GMensagens is built and removes them when it is
// destroyed, so nMsg finds these keys during any run.
struct TnMensagensImportarPlanoEspec {
  TnMensagensImportarPlanoEspec() {
    nRegistrarMensagens(
        QStringLiteral("nKivDPImportarPlanoEspec"),
        {
            {QStringLiteral("nKivSCustoEscritComDados"),
             QStringLiteral("O plano de custos do escritório já possui registros: a importação do plano de contas "
                            "específico só pode ser feita com o plano de custos vazio.")},
            {QStringLiteral("nKivSApenasClassifInicial"),
             QStringLiteral("Informe apenas a classificação inicial (grupo de 1 a 9) das contas, separadas por "
                            "\";\".")},
            {QStringLiteral("nKivSContaCtbAnalitica"),
             QStringLiteral("A conta do grupo informado é analítica: informe um grupo de conta sintética.")},
            {QStringLiteral("nKivSGruposCtbMascaraDiferente"),
             QStringLiteral("Os grupos informados possuem máscaras diferentes no plano de contas específico: "
                            "importe juntos apenas grupos com a mesma máscara.")},
            {QStringLiteral("nKivSGrupoCtbSemMascara"),
             QStringLiteral("O plano de contas específico da empresa não tem máscara válida para o grupo %s.")},
        });
  }
  ~TnMensagensImportarPlanoEspec() { nRemoverMensagens(QStringLiteral("nKivDPImportarPlanoEspec")); }
} GMensagens;

// The groups of the "Classificação" text: each item without its single
// quotes and blanks, empty items left out; every group must be one digit 1
// to 9. Empty text: the groups 1 to 9.
QStringList Grupos(const QString &texto) {
  // Empty text is rewritten as "'1';'2';...;'9';", which the loop below turns into the groups "1"
  // to "9".
  QString t = texto.trimmed();
  if (t.isEmpty())
    for (int g = 1; g <= 9; ++g)
      t += QStringLiteral("'%1';").arg(g);
  QStringList grupos;
  // Example: "'3'; 4;;" gives ["3", "4"], with the empty items skipped; "10" or "a" throws,
  // because an item must be exactly one character from 1 to 9.
  for (QString item : t.split(QLatin1Char(';'))) {
    item = item.remove(QLatin1Char('\'')).trimmed();
    if (item.isEmpty())
      continue;
    if (item.size() != 1 || item[0] < QLatin1Char('1') || item[0] > QLatin1Char('9'))
      throw EnErro(nMsg(QStringLiteral("nKivSApenasClassifInicial")));
    grupos << item;
  }
  return grupos;
}

// One account row, copied out of the query result before the transaction starts, so the writing
// loop reads no database result.
struct TnConta {
  qint64 Conta = 0;
  int Tipo = 0;
  QString Classif, Descr;
};

} // namespace

// Empresa is required and Classificação is optional; an empty Classificação means all nine groups
// (see Grupos).
TnKivDPImportarPlanoEspec::TnKivDPImportarPlanoEspec(QObject *owner) : TnDMPowerParam(owner) {
  TnpqPowerParam *p = npqPowerParam();
  p->SetCaption(GCaptionDPImportarPlanoEspec);
  p->Add(P_EMPRESA_DPIMPORTARPLANOESPEC)
      .SetCaption(QStringLiteral("Empresa"))
      .SetPosicao(1)
      .SetRequerido(true)
      .SetDicionario(QStringLiteral("CODIGOEMPRESA"));
  p->Add(P_CLASSIF)
      .SetCaption(QStringLiteral("Classificação"))
      .SetPosicao(2)
      .SetLink(QStringLiteral("nBuxDCPlanoEspec"), QStringLiteral("ClassifConta"))
      .SetHint(QStringLiteral("Informe a que desejar importar"));
}

QList<TnMenuEntrada> TnKivDPImportarPlanoEspec::EntradasMenu() {
  return {{.Modulo = npmnQev,
           .Caption = GCaptionDPImportarPlanoEspec,
           .Categoria = QStringLiteral("01 Cadastros\\25 Custos e Produtividade"),
           .Indice = 30,
           .CriarMenu = false,
           .CriarHTTP = true,
           .IgnorarAbreFecha = true},
          {.Modulo = npmnKiv,
           .SenaoCom = {npmnQev},
           .Caption = GCaptionDPImportarPlanoEspec,
           .Categoria = QStringLiteral("10 Cadastros\\50 Custos e Produtividade"),
           .Indice = 60,
           .CriarHTTP = false}};
}

void TnKivDPImportarPlanoEspec::DataModuleCreate() {
  TnDMPowerParam::DataModuleCreate();
  // The mask and the costs are written in the run's own transaction.
  FNaoCriarTrans = true;
}

// Executar repeats this check, so a run that never went through configuration still has a message
// list.
void TnKivDPImportarPlanoEspec::DepoisConfigurar(QWidget *form) {
  TnDMPowerParam::DepoisConfigurar(form);
  if (!FMensagem)
    FMensagem = CriarListaMensagem(true);
}

void TnKivDPImportarPlanoEspec::Executar() {
  TnDMPowerParam::Executar();
  TnCronometro cronometro;
  TempoInicio(cronometro);
  if (!FMensagem)
    FMensagem = CriarListaMensagem(true);
  FMensagem->Limpar();
  TnConexaoBD &con = nDMConexao().nSQLConnection();

  bool numero = false;
  // Text that is not an integer becomes -1; the queries below then search for company -1.
  int empresa = npqPowerParam()->Param(P_EMPRESA_DPIMPORTARPLANOESPEC)->GetAsString().trimmed().toInt(&numero);
  if (!numero)
    empresa = -1;
  const QStringList grupos = Grupos(npqPowerParam()->Param(P_CLASSIF)->GetAsString());

  // The count covers the whole table, every company included: a single cost row anywhere refuses
  // the import.
  if (con.Consultar(QStringLiteral("select count(*) from CustoEscrit")).Linhas.value(0).value(0).toLongLong() != 0)
    throw EnErro(nMsg(QStringLiteral("nKivSCustoEscritComDados")));

  // The groups: none analytic, all of one mask.
  const TnResultadoBD mascaras = con.Consultar(
      QStringLiteral("select MascGrupo1, MascGrupo2, MascGrupo3, MascGrupo4, MascGrupo5, MascGrupo6, MascGrupo7, "
                     "MascGrupo8, MascGrupo9 from CfgPlanoEspec where CodigoEmpresa = :pCodigoEmpresa"),
      TnParams{{QStringLiteral("pCodigoEmpresa"), empresa}});
  // The group digit picks the column MascGrupoN: group "3" reads index 2 (MascGrupo3). With no
  // CfgPlanoEspec row for the company, every group's mask is empty.
  auto mascaraDoGrupo = [&mascaras](const QString &grupo) {
    return mascaras.Vazio() ? QString() : mascaras.Linhas[0].value(grupo.toInt() - 1).toString().trimmed();
  };
  QString condicao;
  TnParams params{{QStringLiteral("pCodigoEmpresa"), empresa}};
  QString mascara;
  // Builds "(ClassifConta like :pGrupo0) or (ClassifConta like :pGrupo1)" with the values "3%" and
  // "4%" for the groups 3 and 4. In the same pass it checks each group's own account and mask.
  for (int i = 0; i < grupos.size(); ++i) {
    const QString &grupo = grupos[i];
    const QString nome = QStringLiteral("pGrupo%1").arg(i);
    if (!condicao.isEmpty())
      condicao += QStringLiteral(" or ");
    condicao += QStringLiteral("(ClassifConta like :") + nome + QLatin1Char(')');
    params.Add(nome).SetValue(grupo + QLatin1Char('%'));
    const TnResultadoBD tipo = con.Consultar(
        QStringLiteral("select TipoConta from PlanoEspec where CodigoEmpresa = :pCodigoEmpresa and ClassifConta = "
                       ":pClassifConta"),
        TnParams{{QStringLiteral("pCodigoEmpresa"), empresa}, {QStringLiteral("pClassifConta"), grupo}});
    // A group with no account of its own in PlanoEspec passes this check; only TipoConta 2 is
    // refused.
    if (!tipo.Vazio() && tipo.Linhas[0].value(0).toInt() == 2)
      throw EnErro(nMsg(QStringLiteral("nKivSContaCtbAnalitica")));
    const QString doGrupo = mascaraDoGrupo(grupo);
    // The first group sets the mask; each later group must match it, ignoring case.
    if (i > 0 && doGrupo.compare(mascara, Qt::CaseInsensitive) != 0)
      throw EnErro(nMsg(QStringLiteral("nKivSGruposCtbMascaraDiferente")));
    mascara = doGrupo;
  }

  // The accounts: synthetic ones first, then analytic ones, each by number.
  const TnResultadoBD contas = con.Consultar(
      QStringLiteral("select ContaCtb, TipoConta, ClassifConta, DescrConta, NaturSaldo from PlanoEspec where "
                     "CodigoEmpresa = :pCodigoEmpresa and (") +
          condicao + QStringLiteral(") order by 2, 1"),
      params);
  // No account found: the run reports this in the list and returns without throwing, with nothing
  // written.
  if (contas.Vazio()) {
    const QVariant nome = nDMSQLDataSet().PegarValorCampo(QStringLiteral("EMPRESA"), QStringLiteral("NOMEEMPRESA"),
                                                          QStringLiteral("CODIGOEMPRESA = :pCodigoEmpresa"),
                                                          TnParams{{QStringLiteral("pCodigoEmpresa"), empresa}});
    // The code is padded to four digits, so company 7 shows as "0007".
    FMensagem->AddMensagem(ntMsgErro, QStringLiteral("A empresa '") + FormatFloat(QStringLiteral("0000"), empresa) +
                                          QStringLiteral(" - ") + nome.toString() +
                                          QStringLiteral("' não possuí plano de contas específico cadastrado"));
    return;
  }
  // Without a valid mask the plan could not be classified nor restructured.
  bool mascaraValida = !mascara.isEmpty();
  // An invalid mask raises EnErro in ValidarMascaraPlanoContas. It is caught here so that it gives
  // the same message as an empty mask.
  if (mascaraValida) {
    try {
      ValidarMascaraPlanoContas(mascara);
    } catch (const EnErro &) {
      mascaraValida = false;
    }
  }
  // The message names only the first group, since all groups share this mask.
  if (!mascaraValida)
    throw EnErro(nFormat(nMsg(QStringLiteral("nKivSGrupoCtbSemMascara")), {grupos.value(0)}));

  QList<TnConta> lidas;
  lidas.reserve(contas.Linhas.size());
  for (const TnRegistro &r : contas.Linhas)
    lidas.append({r.value(0).toLongLong(), r.value(1).toInt(), r.value(2).toString(), r.value(3).toString()});

  // Committed after the batch is written, or rolled back in the handler below.
  nDMConexao().StartTransaction(1, true, false);
  try {
    TnParams novaMascara{{QStringLiteral("pNovaMascara"), mascara}};
    // The update has no where clause, so it sets the mask on every OpcaoSistema row.
    con.Executar(QStringLiteral("Update OpcaoSistema set MascClassifCustoEscrit = :pNovaMascara"), novaMascara);
    TnGravadorLote gravador(con, QStringLiteral("CUSTOESCRIT"),
                            {QStringLiteral("CODIGOCUSTOESCRIT"), QStringLiteral("TIPOCUSTOESCRIT"),
                             QStringLiteral("CLASSIFCUSTOESCRIT"), QStringLiteral("DESCRCUSTOESCRIT"),
                             QStringLiteral("CODIGODPTOESCRIT"), QStringLiteral("VALORCUSTO"),
                             QStringLiteral("CODIGOEMPRESA"), QStringLiteral("CONTACTB")});
    // The codes given in this run count as used, whether written yet or not.
    QSet<qint64> usados;
    qint64 proximo = nDMSQLDataSet().PegarProximoCodigo(QStringLiteral("CustoEscrit"),
                                                        QStringLiteral("CodigoCustoEscrit"), {}, 0, 1);
    // Accounts up to 9999 keep their number as code; larger ones take proximo, skipping codes
    // already given. Example: proximo 1 and accounts 5 then 20000: 5 is kept and proximo becomes
    // 6, then 20000 gets 6 and proximo becomes 7.
    for (const TnConta &c : lidas) {
      qint64 codigo = c.Conta;
      if (codigo > MAIOR_CODIGO_CONTA) {
        codigo = proximo;
        while (usados.contains(codigo))
          ++codigo;
      }
      usados.insert(codigo);
      // Keeps proximo above every code given so far, so later large accounts start past them.
      proximo = qMax(proximo, codigo + 1);
      gravador.SetAsInteger(0, codigo);
      gravador.SetAsInteger(1, c.Tipo);
      gravador.SetAsString(2, c.Classif);
      gravador.SetAsString(3, c.Descr);
      // The department stays null and the value 0. CONTACTB keeps the account number even when the
      // code differs from it.
      gravador.Clear(4);
      gravador.SetAsInteger(5, 0);
      gravador.SetAsInteger(6, empresa);
      gravador.SetAsInteger(7, c.Conta);
      gravador.Acrescentar();
    }
    // Rows the batch refuses are turned into the first refusal's exception, so the rollback path
    // runs and nothing is kept.
    gravador.Gravar();
    if (!gravador.Recusadas().isEmpty())
      throw nErroDaRecusa(gravador.Recusadas().first());
    nDMConexao().Commit(1);
  } catch (const std::exception &e) {
    try {
      nDMConexao().RollBack(1);
    } catch (...) {
      // The failure of the run is what the user must read.
    }
    const auto *erro = dynamic_cast<const EnErro *>(&e);
    FMensagem->AddMensagem(ntMsgErro, QStringLiteral("Ocorreu erro no processamento, processo cancelado!"));
    FMensagem->AddMensagem(ntMsgErro, erro ? erro->Mensagem() : QString::fromLocal8Bit(e.what()));
    return;
  }
  // Reached only after a commit.
  AtualizarAoConcluir(QStringLiteral("TnKivDMCustoEscrit"));
  AtualizarAoConcluir(QStringLiteral("TnKivDCCustoEscrit"));
  FMensagem->AddConcluida(cronometro);
}

namespace {
// Registers the class under its name so it can be created from that name.
TnRegistroUnidade GRegistroKivDPImportarPlanoEspec{nClasse<TnKivDPImportarPlanoEspec>(QStringLiteral("TnKivDPImportarPlanoEspec"))};
} // namespace
