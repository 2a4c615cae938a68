#include "nJobRunner_U.h"
#include "nConexaoBD_U.h"
#include "nConfigConexao_U.h"
#include "nDMConexao_U.h"
#include "nDMDireitoUsuario_U.h"
#include "nDMPowerParam_U.h"
#include "nDialogos_U.h"
#include "nEsquema_U.h"
#include "nExcecoes_U.h"
#include "nExecutarProjeto_U.h"
#include "nFormModal_U.h"
#include "nFormat_U.h"
#include "nFraListaMensagem_U.h"
#include "nFraProgresso_U.h"
#include "nPacotes_U.h"
#include "nPaginaInternet_U.h"
#include "nRegistro_U.h"
#include "nTraducoes_U.h"
#include "nUsuario_U.h"
#include "npqPowerParam_U.h"
#include "nCriarDM_U.h"
#include "nBCD_U.h"
#include "nConexaoBD_U.h"
#include "nDataSet_U.h"
#include "nField_U.h"
#include <QApplication>
#include <QDir>
#include <QSaveFile>
#include <QScopeGuard>
#include <QLocale>
#include <QPair>
#include <QSet>
#include <QTextStream>
#include <QUrl>
#include <algorithm>
#include <memory>
#include <optional>

namespace {

constexpr int KSucesso = 0;
constexpr int KFalha = 1;
constexpr int KUso = 2;
constexpr int KOcupado = 3;

struct TnOpcoes {
  std::optional<QString> Banco;
  bool Inicializar = false;
  QString Usuario;
  QString Classe;
  QList<QPair<QString, QString>> Params;
  QString Exportar; // folder of the results; empty: none
  bool Listar = false;
  bool Ajuda = false;
};

// A usage error, with its message.
struct TnErroUso {
  QString Mensagem;
};

TnOpcoes Ler(const QStringList &args) {
  TnOpcoes o;
  auto valor = [&](int &i) -> QString {
    if (i + 1 >= args.size() || args[i + 1].startsWith(QLatin1String("--")))
      throw TnErroUso{QStringLiteral("A opção %1 pede um valor.").arg(args[i])};
    return args[++i];
  };
  bool executar = false;
  for (int i = 0; i < args.size(); ++i) {
    const QString &a = args[i];
    if (a == QLatin1String("--banco")) {
      o.Banco = valor(i);
    } else if (a == QLatin1String("--inicializar")) {
      o.Inicializar = true;
    } else if (a == QLatin1String("--usuario")) {
      o.Usuario = valor(i).trimmed();
    } else if (a == QLatin1String("--executar")) {
      executar = true;
      o.Classe = valor(i).trimmed();
    } else if (a == QLatin1String("--param")) {
      const QString p = valor(i);
      const int igual = p.indexOf(QLatin1Char('='));
      if (igual <= 0 || p.left(igual).trimmed().isEmpty())
        throw TnErroUso{
            QStringLiteral("Parâmetro \"%1\" inválido: use --param alias=valor.").arg(nExibirValor(p))};
      o.Params.append({p.left(igual).trimmed(), p.mid(igual + 1)});
    } else if (a == QLatin1String("--exportar")) {
      o.Exportar = valor(i);
      if (o.Exportar.trimmed().isEmpty())
        throw TnErroUso{QStringLiteral("Informe a pasta com --exportar PASTA.")};
    } else if (a == QLatin1String("--listar")) {
      o.Listar = true;
    } else if (a == QLatin1String("--help")) {
      o.Ajuda = true;
    } else {
      throw TnErroUso{QStringLiteral("Opção desconhecida: %1").arg(nExibirValor(a))};
    }
  }
  if (o.Ajuda)
    return o;
  if (o.Inicializar + executar + o.Listar > 1)
    throw TnErroUso{QStringLiteral("Use só uma de --inicializar, --executar e --listar.")};
  if ((o.Inicializar || executar) && o.Usuario.isEmpty())
    throw TnErroUso{QStringLiteral("Informe o usuário com --usuario NOME.")};
  if (!o.Usuario.isEmpty() && !o.Inicializar && !executar)
    throw TnErroUso{QStringLiteral("--usuario só vale com --inicializar ou --executar.")};
  if (!o.Params.isEmpty() && !executar)
    throw TnErroUso{QStringLiteral("--param só vale com --executar.")};
  if (!o.Exportar.isEmpty() && !executar)
    throw TnErroUso{QStringLiteral("--exportar só vale com --executar.")};
  if (executar && o.Classe.isEmpty())
    throw TnErroUso{QStringLiteral("Informe a classe do processo com --executar CLASSE.")};
  return o;
}

// Whether the options ask for a job that opens the module libraries (and so
// needs an application object).
bool EhJob(const TnOpcoes &o) { return !o.Ajuda && (o.Inicializar || !o.Classe.isEmpty() || o.Listar); }

QString Senha() {
  const QString senha = qEnvironmentVariable("KIV_SENHA");
  if (senha.isEmpty())
    throw TnErroUso{QStringLiteral("Defina a senha do usuário na variável de ambiente KIV_SENHA.")};
  return senha;
}

TnConfigConexao Config(const TnOpcoes &o) {
  try {
    return o.Banco ? TnConfigConexao::DeTexto(*o.Banco) : TnConfigConexao::Configurada();
  } catch (const EnErro &e) {
    throw TnErroUso{e.Mensagem()};
  }
}

// One line for the terminal: line breaks as blanks, every other control
// character escaped, so that a text prints as what it holds.
QString Uma(const QString &texto) {
  QString t = texto;
  t.replace(QLatin1String("\r\n"), QLatin1String(" "));
  t.replace(QLatin1Char('\n'), QLatin1Char(' '));
  t.replace(QLatin1Char('\r'), QLatin1Char(' '));
  return nEscaparControles(t);
}

void Linha(QTextStream &s, int tipo, const QString &texto) { s << tipo << '\t' << Uma(texto) << '\n'; }

// What a job holds while it runs, undone in reverse order.
struct TnAmbienteJob {
  QList<TnPacoteAberto> Pacotes;
  bool Conectado = false;
  ~TnAmbienteJob() {
    if (Conectado)
      nDMConexao().Desconectar();
    LiberarPacotes(Pacotes);
  }
};

void Conectar(TnAmbienteJob &amb, const TnOpcoes &o, const TnModoConexao &modo) {
  const TnConfigConexao config = Config(o);
  try {
    nDMConexao().Conectar(config, modo);
    // Nobody reads a register's optional information messages in a job.
    nDMConexao().SetExibirMensagens(false);
  } catch (const EnBancoNaoEncontrado &e) {
    throw TnErroUso{e.Mensagem()};
  } catch (const EnErro &e) {
    throw TnErroUso{QStringLiteral("Não foi possível abrir o banco %1: %2").arg(config.Descricao(), e.Mensagem())};
  }
  amb.Conectado = true;
}

// A job's connection: the database must be there (only --inicializar
// creates one) and every transaction begins as a writer, so that on a kind
// with a database write lock (SQLite) a job that meets another one writing
// waits for it (up to the busy timeout) instead of failing at its first
// write. Runs that must not overlap on any kind take their class's turn in
// the process runner.
TnModoConexao ModoJob(bool criar) {
  TnModoConexao m;
  m.CriarBanco = criar;
  m.TransacaoEscrita = true;
  return m;
}

using TnDMJob = TnPtrDM<TnDMPowerParam>;

// The registered process of that name, refused when there is none or it
// cannot run as a job. Reads nothing from the database.
const TnClasseRegistrada &ClasseProcesso(const QString &nome) {
  const TnClasseRegistrada *c = nFindClass(nome);
  if (!c)
    throw TnErroUso{QStringLiteral("A classe \"%1\" não está registrada.").arg(nExibirValor(nome))};
  if (c->PegarTipoObjeto() != ntoProcesso)
    throw TnErroUso{QStringLiteral("A classe \"%1\" não é um processo.").arg(c->Nome)};
  if (!c->PodeExecutarEmJob())
    throw TnErroUso{QStringLiteral("O processo %1 não pode ser executado como job: ele depende de alguém na sua "
                                   "tela (marcar, conferir, gravar). Use-o pelo programa. Nada foi lido nem "
                                   "gravado.")
                        .arg(c->Nome)};
  return *c;
}

TnDMJob CriarProcesso(const TnClasseRegistrada &classe) {
  TnDMJob processo = nComoDM<TnDMPowerParam>(CriarDM(classe.Nome));
  if (!processo)
    throw TnErroUso{QStringLiteral("A classe \"%1\" não é um processo.").arg(classe.Nome)};
  return processo;
}

// Edits (insertions, deletions, substitutions) from one text to the other,
// without regard to case.
int Distancia(const QString &a, const QString &b) {
  const QString x = a.toLower(), y = b.toLower();
  QList<int> anterior(y.size() + 1), atual(y.size() + 1);
  for (int j = 0; j <= y.size(); ++j)
    anterior[j] = j;
  for (int i = 1; i <= x.size(); ++i) {
    atual[0] = i;
    for (int j = 1; j <= y.size(); ++j)
      atual[j] = std::min({anterior[j] + 1, atual[j - 1] + 1, anterior[j - 1] + (x[i - 1] == y[j - 1] ? 0 : 1)});
    anterior.swap(atual);
  }
  return anterior[y.size()];
}

// Refuses, before anything runs, an alias the process does not declare, one
// given twice, and one whose value the process reads from the database.
void ChecarParametros(const TnDMPowerParam &processo, const QString &classe,
                      const QList<QPair<QString, QString>> &params) {
  QStringList aceitos;
  for (TnpqParamItem *i : processo.npqPowerParam()->ItensOrdenados())
    if (!i->LidoDoBanco())
      aceitos << i->Alias();
  const QString lista = aceitos.isEmpty() ? QStringLiteral("nenhum") : aceitos.join(QStringLiteral(", "));
  QSet<QString> vistos;
  for (const auto &[alias, valor] : params) {
    const QString mostrado = nExibirValor(alias, 40);
    TnpqParamItem *item = processo.npqPowerParam()->FindParam(alias);
    if (!item) {
      QString perto;
      int menor = std::max(2, int(alias.size()) / 5) + 1;
      for (const QString &a : aceitos) {
        const int d = Distancia(alias, a);
        if (d < menor) {
          menor = d;
          perto = a;
        }
      }
      QString msg = QStringLiteral("O processo %1 não tem o parâmetro \"%2\".").arg(classe, mostrado);
      if (!perto.isEmpty())
        msg += QStringLiteral(" Você quis dizer \"%1\"?").arg(perto);
      throw TnErroUso{msg + QStringLiteral(" Parâmetros do processo: %1. Nada foi executado.").arg(lista)};
    }
    if (vistos.contains(item->Alias().toUpper()))
      throw TnErroUso{QStringLiteral("O parâmetro \"%1\" foi informado mais de uma vez. Nada foi executado.")
                          .arg(item->Alias())};
    vistos.insert(item->Alias().toUpper());
    if (item->LidoDoBanco())
      throw TnErroUso{QStringLiteral("O parâmetro \"%1\" do processo %2 é lido do banco na execução e não pode ser "
                                     "informado. Parâmetros do processo: %3. Nada foi executado.")
                          .arg(item->Alias(), classe, lista)};
  }
}

int Inicializar(const TnOpcoes &o, QTextStream &saida) {
  const QString senha = Senha();
  TnAmbienteJob amb;
  Conectar(amb, o, ModoJob(true));
  AbrirPacotes(amb.Pacotes);
  nConverterBanco();
  // Checked and created in one writer transaction that holds the set-up's
  // turn: of two jobs started together on a new database, the second finds
  // the first one's user.
  TnTransacao tr;
  nAguardarVezConversao(nDMConexao().nSQLConnection());
  if (nExisteUsuario())
    throw TnErroUso{QStringLiteral("O banco já tem usuários: o primeiro usuário não foi criado.")};
  const int codigo = nCriarPrimeiroUsuario(o.Usuario, senha);
  tr.Commit();
  Linha(saida, ntMsgInformacao, QStringLiteral("Banco de dados pronto: %1").arg(nDMConexao().Config().Descricao()));
  Linha(saida, ntMsgInformacao,
        QStringLiteral("Usuário administrador \"%1\" criado com o código %2.").arg(o.Usuario).arg(codigo));
  return KSucesso;
}

// ---------------------------------------------------------------- export

// A CSV field: between double quotes, with quotes doubled, when it holds
// the separator, a quote or a line break.
QString CampoCsvJob(const QString &texto) {
  if (!texto.contains(QLatin1Char(';')) && !texto.contains(QLatin1Char('"')) && !texto.contains(QLatin1Char('\n')) &&
      !texto.contains(QLatin1Char('\r')))
    return texto;
  QString t = texto;
  t.replace(QLatin1String("\""), QLatin1String("\"\""));
  return QLatin1Char('"') + t + QLatin1Char('"');
}

// A value as a machine reads it: numbers with "." and the field's decimals,
// no grouping; dates "AAAA-MM-DD", date-times "AAAA-MM-DD HH:MM:SS"; Null
// as empty.
QString ValorCsv(const TnField *f, const QVariant &v) {
  if (!v.isValid() || v.isNull())
    return QString();
  switch (f->Tipo()) {
  case TnTipoCampo::SmallInt:
  case TnTipoCampo::Integer:
  case TnTipoCampo::LargeInt:
    return QString::number(v.toLongLong());
  case TnTipoCampo::FMTBCD:
    return TnBCD::DeVariant(v).Arredondado(f->Scale()).ToString();
  case TnTipoCampo::Float:
    return f->Scale() > 0 ? QString::number(v.toDouble(), 'f', f->Scale()) : QString::number(v.toDouble(), 'g', 15);
  case TnTipoCampo::Date:
    return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
  case TnTipoCampo::DateTime:
  case TnTipoCampo::SQLTimeStamp:
    return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  case TnTipoCampo::Boolean:
    return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
  case TnTipoCampo::Blob:
    return QString::fromLatin1(v.toByteArray().toBase64());
  default:
    return v.toString();
  }
}

QString LinhaCsv(const QStringList &campos) {
  QStringList l;
  for (const QString &c : campos)
    l << CampoCsvJob(c);
  return l.join(QLatin1Char(';')) + QLatin1Char('\n');
}

// The rows as the dataset shows them (its order and filter), under a line
// of the field names.
QByteArray Csv(TnDataSet &ds) {
  QStringList nomes;
  for (int k = 0; k < ds.FieldCount(); ++k)
    nomes << ds.Fields(k)->FieldName();
  QString texto = LinhaCsv(nomes);
  for (int i = 0; i < ds.RecordCount(); ++i) {
    QStringList valores;
    for (int k = 0; k < ds.FieldCount(); ++k)
      valores << ValorCsv(ds.Fields(k), ds.ValorNaLinha(i, ds.Fields(k)));
    texto += LinhaCsv(valores);
  }
  return texto.toUtf8();
}

// A result's file name: characters other than letters, digits, "_" and "-"
// become "_".
QString NomeArquivo(const QString &nome) {
  QString n = nome;
  for (QChar &c : n)
    if (!c.isLetterOrNumber() && c != QLatin1Char('_') && c != QLatin1Char('-'))
      c = QLatin1Char('_');
  return (n.isEmpty() ? QStringLiteral("_") : n) + QStringLiteral(".csv");
}

void Gravar(const QString &caminho, const QByteArray &conteudo) {
  nRecusarArquivoDoBanco(caminho);
  QSaveFile f(caminho);
  if (!f.open(QIODevice::WriteOnly) || f.write(conteudo) != conteudo.size() || !f.commit())
    throw EnErro(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(caminho, f.errorString()));
}

// The results of a good run: each result as <name>.csv and the parameters
// as parametros.csv. Two results whose files would have the same name are
// refused before anything is written.
void Exportar(const TnDMPowerParam &processo, const QString &pasta) {
  QList<QPair<QString, TnDataSet *>> arquivos;
  QMap<QString, QString> nomes{{QStringLiteral("parametros.csv"), QStringLiteral("parâmetros")}};
  for (const auto &[nome, ds] : processo.Resultados()) {
    if (!ds)
      continue;
    const QString arquivo = NomeArquivo(nome);
    const QString chave = arquivo.toLower();
    if (nomes.contains(chave))
      throw EnErro(QStringLiteral("Os resultados \"%1\" e \"%2\" seriam gravados no mesmo arquivo %3; "
                                  "nada foi exportado.")
                       .arg(nomes.value(chave), nome, arquivo));
    nomes.insert(chave, nome);
    arquivos.append({arquivo, ds});
  }
  QStringList linhas{LinhaCsv({QStringLiteral("alias"), QStringLiteral("valor")})};
  // Every parameter set of the process, the main one first (a process shows
  // what it read in sets of its own).
  for (const TnpqPowerParam *params : processo.PowerParams()) {
    for (TnpqParamItem *i : params->ItensOrdenados())
      linhas << LinhaCsv({i->Alias(), params->GetValues(i->Alias())});
    const QMap<QString, QString> outros = params->ValoresNaoDeclarados();
    for (auto it = outros.cbegin(); it != outros.cend(); ++it)
      linhas << LinhaCsv({it.key(), it.value()});
  }

  QDir dir(pasta);
  if (!dir.mkpath(QStringLiteral(".")))
    throw EnErro(QStringLiteral("Não foi possível criar a pasta \"%1\".").arg(pasta));
  for (const auto &[arquivo, ds] : arquivos)
    Gravar(dir.filePath(arquivo), Csv(*ds));
  Gravar(dir.filePath(QStringLiteral("parametros.csv")), linhas.join(QString()).toUtf8());
}

int Executar(const TnOpcoes &o, QTextStream &saida, QTextStream &erro) {
  const QString senha = Senha();
  TnAmbienteJob amb;
  // The process and its parameters are checked before the database is
  // touched: a job that cannot run reads and writes nothing.
  AbrirPacotes(amb.Pacotes);
  const TnClasseRegistrada &classe = ClasseProcesso(o.Classe);
  TnDMJob dm = CriarProcesso(classe);
  ChecarParametros(*dm, classe.Nome, o.Params);

  Conectar(amb, o, ModoJob(false));
  try {
    nFazerLogin(o.Usuario, senha);
  } catch (const EnErro &e) {
    throw TnErroUso{e.Mensagem()};
  }
  nConverterBanco();
  try {
    nVerificarAbrirClasse(dm->NomeClasse().isEmpty() ? classe.Nome : dm->NomeClasse());
  } catch (const EnErro &e) {
    throw TnErroUso{e.Mensagem()};
  }

  // No one answers in a job: each question takes its default, noted in the
  // process's messages.
  TnRespostasRoteiro respostas(TnRespostasRoteiro::TnSemResposta::UsarPadrao);
  TnDMPowerParam *processo = dm.get();
  respostas.AoUsarPadrao = [processo](const TnPerguntaDialogo &p, int r) {
    processo->Msg(ntMsgAviso,
                  QStringLiteral("Pergunta respondida com \"%1\" (padrão): %2").arg(p.Botoes.value(r), Uma(p.Texto)));
  };
  // A message the process shows as an error is an error line of the run.
  respostas.AoMensagem = [processo](const TnPerguntaDialogo &p) {
    processo->Msg(p.Tipo == mtError ? ntMsgErro : ntMsgAviso, Uma(p.Texto));
  };
  // Nor is there a screen: a web page the process would open is not opened.
  TnAbridorUrl abridor = nDefinirAbridorUrl([](const QUrl &) { return false; });
  const auto restaurarAbridor = qScopeGuard([&abridor] { nDefinirAbridorUrl(std::move(abridor)); });
  const bool saidaJob = TnFraProgresso::SaidaJob();
  TnFraProgresso::DefinirSaidaJob(true);
  // Nor is any form shown: a form a process shows modally is closed at once.
  TnExibidorModal exibidor = nDefinirExibidorModal([](QWidget *) { return 0; });
  const auto restaurar = qScopeGuard([saidaJob, &exibidor] {
    TnFraProgresso::DefinirSaidaJob(saidaJob);
    nDefinirExibidorModal(std::move(exibidor));
  });

  int codigo = KSucesso;
  // The run raised: everything it did was undone.
  bool desfeita = true;
  try {
    dm->Inicializar();
    dm->Configurar(nullptr);
    for (const auto &[alias, valor] : o.Params)
      dm->npqPowerParam()->SetValues(alias, valor);
    dm->ExecutarProcesso();
    desfeita = false;
    if (dm->Falhou()) {
      erro << "O processo terminou com erro (linhas de tipo 0 da saída).\n";
      codigo = KFalha;
    }
  } catch (const EAbort &) {
    erro << "Operação cancelada pelo processo; nada foi gravado.\n";
    codigo = KFalha;
  } catch (const EnParam &e) {
    erro << Uma(e.Alias().isEmpty() ? e.Mensagem() : QStringLiteral("%1 (%2)").arg(e.Mensagem(), e.Alias())) << '\n';
    codigo = KFalha;
  } catch (const ErroBanco &e) {
    erro << Uma(e.Mensagem()) << '\n';
    codigo = e.Tipo() == neBancoOcupado ? KOcupado : KFalha;
  } catch (const EnErro &e) {
    erro << Uma(e.Mensagem()) << '\n';
    codigo = KFalha;
  } catch (const std::exception &e) {
    erro << Uma(QString::fromLocal8Bit(e.what())) << '\n';
    codigo = KFalha;
  }
  // The results of a good run (already committed: a failed export undoes
  // nothing, and the run's lines stay true).
  bool executado = codigo == KSucesso;
  if (executado && !o.Exportar.isEmpty()) {
    try {
      Exportar(*dm, o.Exportar);
    } catch (const EnErro &e) {
      erro << Uma(QStringLiteral("O processo foi executado, mas a exportação dos resultados falhou: ") + e.Mensagem())
           << '\n';
      codigo = KFalha;
    }
  }
  // Every line the run produced, in order, whatever the outcome: the log of
  // a job tells what happened. What a run that raised did was undone: its
  // lines say how far it got, and a last line says so.
  const QList<TnLinhaMensagem> linhas = dm->TodasMensagens();
  for (const TnLinhaMensagem &l : linhas)
    Linha(saida, l.Tipo, l.Texto);
  if (desfeita && !linhas.isEmpty())
    Linha(saida, ntMsgErro, QStringLiteral("A execução falhou e foi desfeita: nada do que as linhas acima contam foi "
                                           "gravado."));
  return codigo;
}

// The processes and their parameters, from the classes alone: nothing is
// read from a database (the one given with --banco must exist, and is only
// opened to say so).
int Listar(const TnOpcoes &o, QTextStream &saida, QTextStream &erro) {
  TnAmbienteJob amb;
  if (o.Banco)
    Conectar(amb, o, ModoJob(false));
  AbrirPacotes(amb.Pacotes);
  for (const TnClasseRegistrada *c : nClassList()) {
    if (c->PegarTipoObjeto() != ntoProcesso)
      continue;
    try {
      TnDMJob dm = CriarProcesso(*c);
      dm->AplicarDicionarios();
      saida << c->Nome << '\t' << Uma(dm->npqPowerParam()->Caption());
      if (!c->PodeExecutarEmJob())
        saida << '\t' << "somente pelo programa (não executa como job)";
      saida << '\n';
      for (TnpqParamItem *i : dm->npqPowerParam()->ItensOrdenados()) {
        saida << '\t' << Uma(i->Alias()) << '\t' << Uma(i->Caption()) << '\t'
              << (i->Tipo() == ntpOculto ? QStringLiteral("oculto") : QStringLiteral("usuário"));
        if (i->LidoDoBanco())
          saida << '\t' << "lido do banco na execução";
        saida << '\n';
      }
    } catch (const TnErroUso &e) {
      erro << c->Nome << ": " << Uma(e.Mensagem) << '\n';
    } catch (const EnErro &e) {
      erro << c->Nome << ": " << Uma(e.Mensagem()) << '\n';
    }
  }
  return KSucesso;
}

} // namespace

QString nAjudaLinhaComando() {
  return QStringLiteral(
      "Uso:\n"
      "  nKiv [--banco DB]\n"
      "      abre o programa (no banco DB, quando informado)\n"
      "  nKiv [--banco DB] --inicializar --usuario NOME\n"
      "      cria ou converte o banco e, sem usuários, cria o primeiro usuário\n"
      "      (administrador) com a senha da variável de ambiente KIV_SENHA\n"
      "  nKiv [--banco DB] --usuario NOME --executar CLASSE [--param alias=valor ...]\n"
      "       [--exportar PASTA]\n"
      "      executa o processo CLASSE como o usuário NOME (senha em KIV_SENHA)\n"
      "      e imprime as mensagens como \"tipo<TAB>texto\"; um alias que o processo\n"
      "      não declara, ou repetido, é recusado antes de qualquer leitura\n"
      "      --exportar PASTA: depois de uma execução sem erro, grava em PASTA\n"
      "      (criada quando não existe) cada resultado do processo como <nome>.csv\n"
      "      e os parâmetros depois da execução como parametros.csv (UTF-8, separador\n"
      "      \";\", uma linha com os nomes dos campos, decimais com \".\", datas\n"
      "      AAAA-MM-DD, nulo como campo vazio); arquivos de mesmo nome são\n"
      "      substituídos; uma execução que falhou não grava nada\n"
      "  nKiv [--banco DB] --listar\n"
      "      lista os processos registrados e seus parâmetros (alias, título, tipo);\n"
      "      não precisa de banco e não lê nada dele\n"
      "  nKiv --help\n"
      "      mostra estas opções\n"
      "\n"
      "DB: caminho de um arquivo SQLite ou postgresql://host[:porta]/banco?user=NOME\n"
      "(a senha do PostgreSQL pelos meios do driver, nunca na linha de comando).\n"
      "Só --inicializar (e o primeiro início do programa) cria um banco; nos outros\n"
      "usos um banco que não existe é recusado.\n"
      "Datas dos parâmetros como dd/mm/aaaa ou ddmmaaaa.\n"
      "Saída: 0 sucesso (também quando não havia nada a fazer); 1 o processo recusou\n"
      "os parâmetros ou falhou (nada gravado), terminou com mensagens de erro (linhas\n"
      "de tipo 0: o que elas recusam não foi gravado), ou outra execução que grava os\n"
      "mesmos dados seguiu em andamento além da espera (%1 s; nada foi feito);\n"
      "2 uso incorreto (opção, classe ou parâmetro desconhecido, processo que não\n"
      "executa como job), banco inacessível ou não encontrado, login recusado, usuário\n"
      "sem direito ao processo, ou --inicializar num banco que já tem usuários;\n"
      "3 o banco ficou em uso por outra execução além do tempo de espera (10 s):\n"
      "nada foi gravado, tente de novo.\n")
      .arg(TnDMPower::EsperaVez() / 1000);
}

int nExecutarLinhaComando(const QStringList &argumentos, bool &tratado, QTextStream &saida,
                          QTextStream &erro) {
  tratado = true;
  TnOpcoes o;
  try {
    o = Ler(argumentos);
  } catch (const TnErroUso &e) {
    erro << Uma(e.Mensagem) << "\n\n" << nAjudaLinhaComando();
    return KUso;
  }
  if (o.Ajuda) {
    saida << nAjudaLinhaComando();
    return KSucesso;
  }
  try {
    if (o.Inicializar)
      return Inicializar(o, saida);
    if (!o.Classe.isEmpty())
      return Executar(o, saida, erro);
    if (o.Listar)
      return Listar(o, saida, erro);
    // Only --banco (or nothing): the desktop program starts.
    tratado = false;
    if (o.Banco)
      nDefinirConexaoProjeto(Config(o));
    return KSucesso;
  } catch (const TnErroUso &e) {
    tratado = true;
    erro << Uma(e.Mensagem) << '\n';
    return KUso;
  } catch (const ErroBanco &e) {
    erro << Uma(e.Mensagem()) << '\n';
    return e.Tipo() == neBancoOcupado ? KOcupado : KFalha;
  } catch (const EnErro &e) {
    erro << Uma(e.Mensagem()) << '\n';
    return KFalha;
  } catch (const std::exception &e) {
    erro << Uma(QString::fromLocal8Bit(e.what())) << '\n';
    return KFalha;
  }
}

int nExecutarLinhaComando(int argc, char **argv, bool &tratado) {
  QStringList args;
  for (int i = 1; i < argc; ++i)
    args.append(QString::fromLocal8Bit(argv[i]));
  // A job runs under an application object that can hold actions and
  // widgets (the rights check builds the class's action), on the offscreen
  // platform unless the user chose one: it needs no screen. The desktop
  // program creates its own after this call.
  std::unique_ptr<QApplication> app;
  bool job = false;
  try {
    job = EhJob(Ler(args));
  } catch (const TnErroUso &) {
    // Wrong usage: reported below, with no application object.
  }
  if (job && !QCoreApplication::instance()) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
      qputenv("QT_QPA_PLATFORM", "offscreen");
    app = std::make_unique<QApplication>(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
  }
  if (job)
    nCarregarTraducoesQt();
  QTextStream saida(stdout);
  QTextStream erro(stderr);
  const int codigo = nExecutarLinhaComando(args, tratado, saida, erro);
  saida.flush();
  erro.flush();
  return codigo;
}
