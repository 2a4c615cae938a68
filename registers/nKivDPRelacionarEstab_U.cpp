/*
 * Relates establishments to tasks (TAREFAESTAB) or document types (DOCTOESTAB), as a
 * TnKivDefRelacionarEstab describes. It either generates the relations from the chart with filters
 * or duplicates an origin establishment's relations onto destination establishments. The
 * constructor declares the parameters from the definition, and HabilitarUsuario keeps the user
 * parameter in step with its option. LerParametros reads and checks the parameters into a
 * TnLeitura; ValidarDado calls it only for its checks, and Executar uses the result. Executar
 * reads the destinations, the items, the existing pairs and the responsible users once each, then
 * queues one insert per missing destination and item pair.
 */
#include "nKivDPRelacionarEstab_U.h"

#include "nAction_U.h"
#include "nClock_U.h"
#include "nConexaoBD_U.h"
#include "nDMConexao_U.h"
#include "nExcecoes_U.h"
#include "nFiltroParametro_U.h"
#include "nFormat_U.h"
#include "nFraListaMensagem_U.h"
#include "nFraProgresso_U.h"
#include "nFuncoes_U.h"
#include "nGravadorLote_U.h"
#include "nResultadoBD_U.h"
#include "npqPowerParam_U.h"

#include <QHash>
#include <QScopeGuard>
#include <QSet>

namespace {

const QString P_USUARIO = QStringLiteral("pCodigoUsuario");
const QString P_USUARIO_PADRAO = QStringLiteral("pUsuarioPadrao");
const QString P_SELECAO_USUARIO = QStringLiteral("pSelecaoUsuario");

// Codes of companies, establishments and users are small integers.
constexpr qint64 MENOR = -32768;
// The bounds given to nInteiroDoParametro for the origin codes and the typed user.
constexpr qint64 MAIOR = 32767;

// The establishment's codes as one key, and a relation's (establishment and item).
quint32 ChaveEstab(int empresa, int estab) { return (quint32(quint16(empresa)) << 16) | quint16(estab); }
// The establishment key goes in the high 32 bits and the item in the low 32: key 0x00010002 with
// item 5 gives 0x0001000200000005.
quint64 ChaveRelacao(quint32 estab, int item) { return (quint64(estab) << 32) | quint32(item); }

// A null column becomes nullopt, so inteiroOuNulo clears the target column instead of writing 0.
std::optional<int> Inteiro(const QVariant &v) {
  if (!v.isValid() || v.isNull())
    return std::nullopt;
  return v.toInt();
}

// The conditions that are there, joined by " and " (none: always true).
QString Juntar(const QStringList &condicoes) {
  QStringList partes;
  for (const QString &c : condicoes)
    if (!c.trimmed().isEmpty())
      partes << c;
  // For example, {"", "E.CODIGOEMPRESA in (1)"} keeps only the second text. With nothing left, "1
  // = 1" keeps the "where " that precedes the result valid.
  return partes.isEmpty() ? QStringLiteral("1 = 1") : partes.join(QStringLiteral(" and "));
}

} // namespace

// The parameters read and checked; nothing run yet.
struct TnKivDPRelacionarEstab::TnLeitura {
  QString CondEstab; // on E.CODIGOEMPRESA and E.CODIGOESTAB
  QString CondItens; // "Gerar": on the chart's items
  int EmpresaOrigem = 0;
  int EstabOrigem = 0;
  QString Opcao;              // the user option of the task generators
  std::optional<int> Usuario; // the user typed, while its parameter is enabled
};

// Each setting of a parameter definition is applied only when it is non-empty or true, so the
// builders below name just what differs.
TnKivDPRelacionarEstab::TnKivDPRelacionarEstab(const TnKivDefRelacionarEstab &def, QObject *owner)
    : TnDMPowerParam(owner), FDef(def) {
  TnpqPowerParam *p = npqPowerParam();
  p->SetCaption(FDef.Caption);
  for (const TnKivParamRelacionar &d : std::as_const(FDef.Parametros)) {
    TnpqParamItem &item = p->Add(d.Alias).SetCaption(d.Caption).SetPosicao(d.Posicao);
    if (!d.Link.isEmpty())
      item.SetLink(d.Link, d.CampoLink);
    if (d.Multipla)
      item.SetMultiplaSelecao(true);
    if (!d.Dicionario.isEmpty())
      item.SetDicionario(d.Dicionario);
    if (!d.ListaValores.isEmpty())
      item.SetTipoControle(ntcComboBox).SetListaValores(d.ListaValores);
    if (!d.Hint.isEmpty())
      item.SetHint(d.Hint);
    if (!d.Padrao.isEmpty())
      item.SetPadrao(d.Padrao);
    if (d.Requerido)
      item.SetRequerido(true);
  }
  // Sets the user parameter's enabled and required state from its option's default before the form
  // is shown.
  HabilitarUsuario();
}

TnKivDPRelacionarEstab::~TnKivDPRelacionarEstab() = default;

TnMenuEntrada TnKivDPRelacionarEstab::EntradaMenu(const TnKivDefRelacionarEstab &def) {
  return {.Modulo = npmnKiv, .Caption = def.Caption, .Categoria = def.Categoria, .Indice = def.Ordem};
}

// The generators' definitions may be built while the library is loading
// (their menu entries), before this file's constants: literals only here.
namespace {
// The establishment selection is multiple and required, linked to nQevDCEstab; the hint is set
// only when `dica` is true.
TnKivParamRelacionar SelecaoEstab(const QString &alias, const QString &caption, int posicao, bool dica) {
  return {.Alias = alias,
          .Caption = caption,
          .Posicao = posicao,
          .Multipla = true,
          .Requerido = true,
          .Dicionario = QStringLiteral("CODIGOESTAB"),
          .Link = QStringLiteral("nQevDCEstab"),
          .CampoLink = QStringLiteral("CodigoEstab"),
          .Hint = dica ? QStringLiteral("Informe o código da matriz ou filial") : QString()};
}
} // namespace

QList<TnKivParamRelacionar> TnKivDPRelacionarEstab::ParamsEmpresaEstab(bool dica) {
  return {{.Alias = QStringLiteral("pCodigoEmpresa"),
           .Caption = QStringLiteral("Empresa"),
           .Posicao = 1,
           .Multipla = true,
           .Requerido = true},
          SelecaoEstab(QStringLiteral("pCodigoEstab1"), QStringLiteral("Matriz / Filial"), 2, dica)};
}

// Declares four parameters starting at `posicao`: a single origin company and establishment, then
// multiple destination companies and establishments.
QList<TnKivParamRelacionar> TnKivDPRelacionarEstab::ParamsOrigemDestino(int posicao, bool dica) {
  return {{.Alias = QStringLiteral("pCodigoEmpresaOrigem"),
           .Caption = QStringLiteral("Empresa Origem"),
           .Posicao = posicao,
           .Requerido = true,
           .Dicionario = QStringLiteral("CodigoEmpresa")},
          {.Alias = QStringLiteral("pCodigoEstabOrigem"),
           .Caption = QStringLiteral("Matriz / Filial Origem"),
           .Posicao = posicao + 1,
           .Requerido = true,
           .Dicionario = QStringLiteral("CodigoEstab")},
          {.Alias = QStringLiteral("pCodigoEmpresaDestino"),
           .Caption = QStringLiteral("Empresa Destino"),
           .Posicao = posicao + 2,
           .Multipla = true,
           .Requerido = true,
           .Dicionario = QStringLiteral("CodigoEmpresa")},
          SelecaoEstab(QStringLiteral("pCodigoEstabDestino"), QStringLiteral("Matriz / Filial Destino"), posicao + 3,
                       dica)};
}

// The parameter is not required here; HabilitarUsuario makes it required whenever it enables it.
TnKivParamRelacionar TnKivDPRelacionarEstab::ParamUsuario(int posicao) {
  return {.Alias = QStringLiteral("pCodigoUsuario"),
          .Caption = QStringLiteral("Usuário"),
          .Posicao = posicao,
          .Dicionario = QStringLiteral("CODIGOUSUARIO")};
}

void TnKivDPRelacionarEstab::DepoisConfigurar(QWidget *form) {
  TnDMPowerParam::DepoisConfigurar(form);
  if (!FMensagem)
    FMensagem = CriarListaMensagem(true);
}

// The user typed counts only under its option: "Utilizar usuário
// configurado?" "0" of the generator, "Selecionar Usuário" of the duplicator.
void TnKivDPRelacionarEstab::HabilitarUsuario() {
  TnpqPowerParam *p = npqPowerParam();
  // While the parameters are being declared the user may not be there yet.
  if (!FDef.Tarefas || !p->FindParam(P_USUARIO))
    return;
  // The generator enables the user parameter when its option is "0"; the duplicator enables it
  // when its option is "2".
  const QString opcao = FDef.Duplicar ? P_SELECAO_USUARIO : P_USUARIO_PADRAO;
  const bool ativo =
      p->Param(opcao)->GetAsString().trimmed() == (FDef.Duplicar ? QLatin1String("2") : QLatin1String("0"));
  p->EdEnabledField(P_USUARIO, ativo);
  p->EdRequiredField(P_USUARIO, ativo);
}

void TnKivDPRelacionarEstab::npqPowerParamParamChange(TnpqParamItem *item) {
  TnDMPowerParam::npqPowerParamParamChange(item);
  if (!item || !FDef.Tarefas)
    return;
  const QString &opcao = FDef.Duplicar ? P_SELECAO_USUARIO : P_USUARIO_PADRAO;
  // Only a change to the option parameter (alias compared without case) re-evaluates the user
  // parameter.
  if (item->Alias().compare(opcao, Qt::CaseInsensitive) == 0)
    HabilitarUsuario();
}

TnKivDPRelacionarEstab::TnLeitura TnKivDPRelacionarEstab::LerParametros() const {
  TnpqPowerParam *p = npqPowerParam();
  TnLeitura l;
  // The duplicator filters on its destination selections; the generator filters on its company and
  // establishment selections.
  const QString empresa = FDef.Duplicar ? QStringLiteral("pCodigoEmpresaDestino") : QStringLiteral("pCodigoEmpresa");
  const QString estab = FDef.Duplicar ? QStringLiteral("pCodigoEstabDestino") : QStringLiteral("pCodigoEstab1");
  if (FDef.Duplicar) {
    // The origin: one code each, a whole number that fits the column.
    l.EmpresaOrigem =
        int(nInteiroDoParametro(p->Param(QStringLiteral("pCodigoEmpresaOrigem")), MENOR, MAIOR).value_or(0));
    // A value that nInteiroDoParametro gives no number for becomes 0.
    l.EstabOrigem = int(nInteiroDoParametro(p->Param(QStringLiteral("pCodigoEstabOrigem")), MENOR, MAIOR).value_or(0));
  }
  l.CondEstab = Juntar({nFiltroDoParametro(p->Param(empresa), QStringLiteral("E.CODIGOEMPRESA"), true),
                        nFiltroDoParametro(p->Param(estab), QStringLiteral("E.CODIGOESTAB"), true)});
  // Only the generator filters items; the duplicator takes its items from the origin
  // establishment's rows.
  if (!FDef.Duplicar) {
    if (FDef.Tarefas) {
      nAcrescentarFiltro(l.CondItens, p, QStringLiteral("pCodigoTarefa"), QStringLiteral("CODIGOTAREFA"));
      nAcrescentarFiltro(l.CondItens, p, QStringLiteral("pClassifTarefa"), QStringLiteral("T.CLASSIFTAREFA"), false);
    } else {
      l.CondItens = Juntar({nFiltroDoParametro(p->Param(QStringLiteral("pCodigoTipoDocto")),
                                               QStringLiteral("T.CODIGOTIPODOCTO"), true)});
    }
  }
  if (FDef.Tarefas) {
    l.Opcao = p->Param(FDef.Duplicar ? P_SELECAO_USUARIO : P_USUARIO_PADRAO)->GetAsString().trimmed();
    TnpqParamItem *usuario = p->Param(P_USUARIO);
    // A disabled user parameter is ignored even if it still holds a value, so Usuario stays empty.
    if (usuario->Habilitado())
      if (const std::optional<qint64> u = nInteiroDoParametro(usuario, MENOR, MAIOR))
        l.Usuario = int(*u);
  }
  return l;
}

void TnKivDPRelacionarEstab::ValidarDado() {
  TnDMPowerParam::ValidarDado();
  // Only the checks matter here; the read result is discarded.
  LerParametros();
}

void TnKivDPRelacionarEstab::Executar() {
  TnDMPowerParam::Executar();
  TnCronometro cronometro;
  TempoInicio(cronometro);
  // The parameters are read again, so execution uses the values in effect when it starts.
  const TnLeitura l = LerParametros();
  if (!FMensagem)
    FMensagem = CriarListaMensagem(true);
  FMensagem->Limpar();
  FGravados = 0;
  TnConexaoBD &con = nDMConexao().nSQLConnection();

  // The destinations and the items to relate.
  const QString sqlEstab = FDef.Duplicar
                               ? QStringLiteral(" select E.CODIGOEMPRESA , E.CODIGOESTAB from ESTAB E where ") +
                                     l.CondEstab + QStringLiteral(" order by E.CODIGOEMPRESA,E.CODIGOESTAB")
                               : QStringLiteral(" select E.CODIGOEMPRESA , E.CODIGOESTAB from ESTAB E join EMPRESA M "
                                                "on(M.CODIGOEMPRESA = E.CODIGOEMPRESA)where ") +
                                     l.CondEstab + QStringLiteral(" order by E.CODIGOEMPRESA,E.CODIGOESTAB");
  const TnResultadoBD estabs = con.Consultar(sqlEstab);

  const QString tabela = FDef.Tarefas ? QStringLiteral("TAREFAESTAB") : QStringLiteral("DOCTOESTAB");
  const QString colunaItem = FDef.Tarefas ? QStringLiteral("CODIGOTAREFA") : QStringLiteral("CODIGOTIPODOCTO");
  TnResultadoBD itens;
  if (FDef.Duplicar) {
    const QString sql =
        FDef.Tarefas
            ? QStringLiteral(" select T.CODIGOTAREFA ,T.CODIGOUSUARIORESP ,T.PREVISAOHORA ,T.PERIODOTAREFADIA "
                             "from TAREFAESTAB T where T.CODIGOEMPRESA = :pCodigoEmpresa\n and T.CODIGOESTAB = "
                             ":pCodigoEstab\norder by T.CODIGOTAREFA")
            : QStringLiteral(" select T.CODIGOTIPODOCTO from DOCTOESTAB T where T.CODIGOEMPRESA = "
                             ":pCodigoEmpresa and T.CODIGOESTAB = :pCodigoEstab order by T.CODIGOTIPODOCTO");
    // The values are passed positionally, origin company and then origin establishment, matching
    // the order of the two placeholders.
    itens = con.Consultar(sql, QVariantList{l.EmpresaOrigem, l.EstabOrigem});
  } else {
    // Task charts always exclude TIPOTAREFA 1, and the task filters are appended after that
    // condition. For document types, Juntar guarantees some text after "where ".
    itens =
        con.Consultar(FDef.Tarefas ? QStringLiteral(" select T.CODIGOTAREFA ,T.CLASSIFTAREFA from TAREFA T where "
                                                    "T.TIPOTAREFA <> 1 ") +
                                         l.CondItens
                                   : QStringLiteral(" select T.CODIGOTIPODOCTO from TIPODOCTO T where ") + l.CondItens);
  }

  // What the destinations already have: skipped without a statement.
  QSet<quint64> existentes;
  {
    // These are the existing pairs of every establishment that CondEstab matches; the loop tests
    // against them in memory.
    const TnResultadoBD r =
        con.Consultar(QStringLiteral(" select R.CODIGOEMPRESA , R.CODIGOESTAB , R.%1 from %2 R join ESTAB E on "
                                     "(E.CODIGOEMPRESA = R.CODIGOEMPRESA and E.CODIGOESTAB = R.CODIGOESTAB) where ")
                          .arg(colunaItem, tabela) +
                      l.CondEstab);
    existentes.reserve(r.Linhas.size());
    for (const TnRegistro &x : r.Linhas)
      existentes.insert(ChaveRelacao(ChaveEstab(x[0].toInt(), x[1].toInt()), x[2].toInt()));
  }

  // The responsible users a task generator may write, each read once for
  // the run: the task chart's and the establishments' configured ones.
  QHash<int, int> usuarioTarefa;
  QHash<quint32, int> usuarioEstab;
  // Chart users are read when generating with option "1" or when duplicating tasks. Establishment
  // users are read when generating with option "1" or when duplicating with option "1".
  const bool gerarConfigurado = FDef.Tarefas && !FDef.Duplicar && l.Opcao == QLatin1String("1");
  if (gerarConfigurado || (FDef.Tarefas && FDef.Duplicar)) {
    const TnResultadoBD r = con.Consultar(
        QStringLiteral(" select CODIGOTAREFA , CODIGOUSUARIORESP from TAREFA where CODIGOUSUARIORESP is not null"));
    for (const TnRegistro &x : r.Linhas)
      usuarioTarefa.insert(x[0].toInt(), x[1].toInt());
  }
  if (gerarConfigurado || (FDef.Tarefas && FDef.Duplicar && l.Opcao == QLatin1String("1"))) {
    const TnResultadoBD r = con.Consultar(
        QStringLiteral(" select C.CODIGOEMPRESA , C.CODIGOESTAB , C.CODIGOUSUARIO from CFGESTABKIV C join ESTAB E on "
                       "(E.CODIGOEMPRESA = C.CODIGOEMPRESA and E.CODIGOESTAB = C.CODIGOESTAB) where C.CODIGOUSUARIO "
                       "is not null and ") +
        l.CondEstab);
    for (const TnRegistro &x : r.Linhas)
      usuarioEstab.insert(ChaveEstab(x[0].toInt(), x[1].toInt()), x[2].toInt());
  }
  // The responsible user of a task at an establishment; `origem` the origin
  // row's user when duplicating.
  const auto responsavel = [&](int tarefa, quint32 estab, const std::optional<int> &origem) -> std::optional<int> {
    const auto doQuadro = usuarioTarefa.constFind(tarefa);
    const auto configurado = [&]() -> std::optional<int> {
      const auto it = usuarioEstab.constFind(estab);
      return it == usuarioEstab.constEnd() ? std::nullopt : std::optional<int>(*it);
    };
    if (!FDef.Duplicar) {
      if (l.Opcao != QLatin1String("1"))
        return l.Usuario;
      return doQuadro != usuarioTarefa.constEnd() ? std::optional<int>(*doQuadro) : configurado();
    }
    if (doQuadro != usuarioTarefa.constEnd())
      return *doQuadro;
    if (l.Opcao == QLatin1String("0"))
      return origem;
    if (l.Opcao == QLatin1String("1"))
      return configurado();
    if (l.Opcao == QLatin1String("2"))
      return l.Usuario;
    return std::nullopt;
  };

  QStringList colunas{QStringLiteral("CODIGOEMPRESA"), QStringLiteral("CODIGOESTAB"), colunaItem};
  if (FDef.Tarefas)
    colunas << QStringLiteral("CODIGOUSUARIORESP") << QStringLiteral("PREVISAOHORA")
            << QStringLiteral("PERIODOTAREFADIA");
  TnGravadorLote gravador(con, tabela, colunas);
  // An empty value clears the column, so the row is written with null there.
  const auto inteiroOuNulo = [&gravador](int coluna, const std::optional<int> &v) {
    if (v)
      gravador.SetAsInteger(coluna, *v);
    else
      gravador.Clear(coluna);
  };

  // The guard releases the progress frame on every exit, including an exception thrown by a query
  // or by Gravar.
  const auto liberar = qScopeGuard([this] { FProgresso.reset(); });
  FProgresso.reset(TnFraProgresso::CriarProgresso(this));
  FProgresso->MostrarMultiplo(Form());
  // The total bar counts destinations; the partial bar is reset to the item count for each
  // destination.
  FProgresso->ConfigurarProgressoTotal(0, int(estabs.Linhas.size()), FDef.CaptionTotal);
  AntesDeGravar();
  const int nItens = int(itens.Linhas.size());
  for (const TnRegistro &e : estabs.Linhas) {
    const int empresa = e[0].toInt();
    const int estab = e[1].toInt();
    const quint32 chaveEstab = ChaveEstab(empresa, estab);
    FProgresso->ConfigurarProgressoParcial(0, nItens);
    for (const TnRegistro &i : itens.Linhas) {
      const int item = i[0].toInt();
      // Pairs already in the table are skipped without a statement; pairs queued in this run are
      // not added to the set.
      if (!existentes.contains(ChaveRelacao(chaveEstab, item))) {
        gravador.SetAsInteger(0, empresa);
        gravador.SetAsInteger(1, estab);
        gravador.SetAsInteger(2, item);
        if (FDef.Tarefas) {
          const bool duplicando = FDef.Duplicar;
          // The generator passes no origin values, so PREVISAOHORA and PERIODOTAREFADIA are
          // written null; only duplication copies them from the origin row.
          inteiroOuNulo(3, responsavel(item, chaveEstab, duplicando ? Inteiro(i[1]) : std::nullopt));
          inteiroOuNulo(4, duplicando ? Inteiro(i[2]) : std::nullopt);
          inteiroOuNulo(5, duplicando ? Inteiro(i[3]) : std::nullopt);
        }
        gravador.Acrescentar();
      }
      // The partial bar advances for skipped items too, so each destination ends at nItens.
      FProgresso->IncProgressoParcial();
    }
    FProgresso->IncProgressoTotal();
  }
  // A pair refused by its key or a foreign key is left out of the count.
  gravador.Gravar();
  // The count comes from the writer's inserted rows, not from the rows queued.
  FGravados = int(gravador.Inseridos());
  // The task or document registers are refreshed only when at least one pair was inserted.
  if (FGravados > 0) {
    AtualizarAoConcluir(FDef.Tarefas ? QStringLiteral("TnKivDMTarefaEstab") : QStringLiteral("TnKivDMDoctoEstab"));
    AtualizarAoConcluir(FDef.Tarefas ? QStringLiteral("TnKivDCTarefaEstab") : QStringLiteral("TnKivDCDoctoEstab"));
  }
  // The count line is written even when it is zero; LinhaContagem is formatted with that count.
  FMensagem->AddMensagem(ntMsgInformacao, nFormat(FDef.LinhaContagem, {FGravados}));
  FMensagem->AddConcluida(cronometro);
}
