#include "nJobRunner_U.h"
#include "nConfigConexao_U.h"
#include "nDMConexao_U.h"
#include "nDMDireitoUsuario_U.h"
#include "nDMPowerParam_U.h"
#include "nDialogos_U.h"
#include "nEsquema_U.h"
#include "nExcecoes_U.h"
#include "nExecutarProjeto_U.h"
#include "nFraListaMensagem_U.h"
#include "nFraProgresso_U.h"
#include "nPacotes_U.h"
#include "nRegistro_U.h"
#include "nUsuario_U.h"
#include "npqPowerParam_U.h"
#include <QCoreApplication>
#include <QLocale>
#include <QPair>
#include <QTextStream>
#include <cstdio>
#include <memory>
#include <optional>

namespace {

constexpr int KSucesso = 0;
constexpr int KFalha = 1;
constexpr int KUso = 2;

struct TnOpcoes {
  std::optional<QString> Banco;
  bool Inicializar = false;
  QString Usuario;
  QString Classe;
  QList<QPair<QString, QString>> Params;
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
        throw TnErroUso{QStringLiteral("Parâmetro \"%1\" inválido: use --param alias=valor.").arg(p)};
      o.Params.append({p.left(igual).trimmed(), p.mid(igual + 1)});
    } else if (a == QLatin1String("--listar")) {
      o.Listar = true;
    } else if (a == QLatin1String("--help")) {
      o.Ajuda = true;
    } else {
      throw TnErroUso{QStringLiteral("Opção desconhecida: %1").arg(a)};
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
  if (executar && o.Classe.isEmpty())
    throw TnErroUso{QStringLiteral("Informe a classe do processo com --executar CLASSE.")};
  return o;
}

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

QString Uma(const QString &texto) {
  QString t = texto;
  t.replace(QLatin1String("\r\n"), QLatin1String(" "));
  t.replace(QLatin1Char('\n'), QLatin1Char(' '));
  t.replace(QLatin1Char('\r'), QLatin1Char(' '));
  return t;
}

void Linha(QTextStream &s, int tipo, const QString &texto) {
  s << tipo << '\t' << Uma(texto) << '\n';
}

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

void Conectar(TnAmbienteJob &amb, const TnOpcoes &o) {
  const TnConfigConexao config = Config(o);
  try {
    nDMConexao().Conectar(config);
  } catch (const EnErro &e) {
    throw TnErroUso{QStringLiteral("Não foi possível abrir o banco %1: %2").arg(config.Descricao(), e.Mensagem())};
  }
  amb.Conectado = true;
}

struct TnLiberarDM {
  void operator()(TnDM *dm) const { dm->Free(); }
};
using TnDMJob = std::unique_ptr<TnDMPowerParam, TnLiberarDM>;

TnDMJob CriarProcesso(const QString &classe) {
  const TnClasseRegistrada *c = nFindClass(classe);
  if (!c)
    throw TnErroUso{QStringLiteral("A classe \"%1\" não está registrada.").arg(classe)};
  TnDM *dm = CriarDM(c->Nome);
  auto *processo = dynamic_cast<TnDMPowerParam *>(dm);
  if (!processo) {
    if (dm)
      dm->Free();
    throw TnErroUso{QStringLiteral("A classe \"%1\" não é um processo.").arg(classe)};
  }
  return TnDMJob(processo);
}

int Inicializar(const TnOpcoes &o, QTextStream &saida) {
  const QString senha = Senha();
  TnAmbienteJob amb;
  Conectar(amb, o);
  AbrirPacotes(amb.Pacotes);
  nConverterBanco();
  if (nExisteUsuario())
    throw TnErroUso{QStringLiteral("O banco já tem usuários: o primeiro usuário não foi criado.")};
  const int codigo = nCriarPrimeiroUsuario(o.Usuario, senha);
  Linha(saida, ntMsgInformacao, QStringLiteral("Banco de dados pronto: %1").arg(nDMConexao().Config().Descricao()));
  Linha(saida, ntMsgInformacao,
        QStringLiteral("Usuário administrador \"%1\" criado com o código %2.").arg(o.Usuario).arg(codigo));
  return KSucesso;
}

int Executar(const TnOpcoes &o, QTextStream &saida, QTextStream &erro) {
  const QString senha = Senha();
  TnAmbienteJob amb;
  Conectar(amb, o);
  try {
    nFazerLogin(o.Usuario, senha);
  } catch (const EnErro &e) {
    throw TnErroUso{e.Mensagem()};
  }
  AbrirPacotes(amb.Pacotes);
  nConverterBanco();

  TnDMJob dm = CriarProcesso(o.Classe);
  try {
    nVerificarAbrirClasse(dm->NomeClasse().isEmpty() ? o.Classe : dm->NomeClasse());
  } catch (const EnErro &e) {
    throw TnErroUso{e.Mensagem()};
  }

  // No one answers in a job: each question takes its default, noted in the
  // process's messages.
  TnRespostasRoteiro respostas(TnRespostasRoteiro::TnSemResposta::UsarPadrao);
  TnDMPowerParam *processo = dm.get();
  respostas.AoUsarPadrao = [processo](const TnPerguntaDialogo &p, int r) {
    processo->Msg(ntMsgAviso, QStringLiteral("Pergunta respondida com \"%1\" (padrão): %2")
                                  .arg(p.Botoes.value(r), Uma(p.Texto)));
  };
  respostas.AoMensagem = [processo](const TnPerguntaDialogo &p) { processo->Msg(ntMsgAviso, Uma(p.Texto)); };
  const bool saidaJob = TnFraProgresso::SaidaJob();
  TnFraProgresso::DefinirSaidaJob(true);
  struct TnRestaurar {
    bool Valor;
    ~TnRestaurar() { TnFraProgresso::DefinirSaidaJob(Valor); }
  } restaurar{saidaJob};

  int codigo = KSucesso;
  try {
    dm->Inicializar();
    dm->Configurar(nullptr);
    for (const auto &[alias, valor] : o.Params)
      dm->npqPowerParam()->SetValues(alias, valor);
    dm->ExecutarProcesso();
  } catch (const EAbort &) {
    erro << "Operação cancelada pelo processo; nada foi gravado.\n";
    codigo = KFalha;
  } catch (const EnParam &e) {
    erro << (e.Alias().isEmpty() ? e.Mensagem() : QStringLiteral("%1 (%2)").arg(e.Mensagem(), e.Alias())) << '\n';
    codigo = KFalha;
  } catch (const EnErro &e) {
    erro << e.Mensagem() << '\n';
    codigo = KFalha;
  } catch (const std::exception &e) {
    erro << QString::fromLocal8Bit(e.what()) << '\n';
    codigo = KFalha;
  }
  for (const TnLinhaMensagem &l : dm->TodasMensagens())
    Linha(saida, l.Tipo, l.Texto);
  return codigo;
}

int Listar(const TnOpcoes &o, QTextStream &saida, QTextStream &erro) {
  TnAmbienteJob amb;
  if (o.Banco) {
    Conectar(amb, o);
    AbrirPacotes(amb.Pacotes);
    nConverterBanco();
  } else {
    AbrirPacotes(amb.Pacotes);
  }
  TnRespostasRoteiro respostas(TnRespostasRoteiro::TnSemResposta::UsarPadrao);
  for (const TnClasseRegistrada *c : nClassList()) {
    if (!c->PegarTipoObjeto || c->PegarTipoObjeto() != ntoProcesso)
      continue;
    try {
      TnDMJob dm = CriarProcesso(c->Nome);
      dm->Inicializar();
      dm->Configurar(nullptr);
      saida << c->Nome << '\t' << Uma(dm->npqPowerParam()->Caption()) << '\n';
      for (TnpqParamItem *i : dm->npqPowerParam()->ItensOrdenados())
        saida << '\t' << i->Alias() << '\t' << Uma(i->Caption()) << '\t'
              << (i->Tipo() == ntpOculto ? QStringLiteral("oculto") : QStringLiteral("usuário")) << '\n';
    } catch (const TnErroUso &e) {
      erro << c->Nome << ": " << e.Mensagem << '\n';
    } catch (const EnErro &e) {
      erro << c->Nome << ": " << e.Mensagem() << '\n';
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
      "      executa o processo CLASSE como o usuário NOME (senha em KIV_SENHA)\n"
      "      e imprime as mensagens como \"tipo<TAB>texto\"\n"
      "  nKiv [--banco DB] --listar\n"
      "      lista os processos registrados e seus parâmetros (alias, título, tipo)\n"
      "  nKiv --help\n"
      "      mostra estas opções\n"
      "\n"
      "DB: caminho de um arquivo SQLite ou postgresql://host[:porta]/banco?user=NOME\n"
      "(a senha do PostgreSQL pelos meios do driver, nunca na linha de comando).\n"
      "Datas dos parâmetros como dd/mm/aaaa.\n"
      "Saída: 0 sucesso; 1 o processo recusou os parâmetros ou falhou (nada gravado);\n"
      "2 uso incorreto, banco inacessível ou login recusado.\n");
}

int nExecutarLinhaComando(const QStringList &argumentos, bool &tratado, QTextStream &saida,
                          QTextStream &erro) {
  tratado = true;
  TnOpcoes o;
  try {
    o = Ler(argumentos);
  } catch (const TnErroUso &e) {
    erro << e.Mensagem << "\n\n" << nAjudaLinhaComando();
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
    erro << e.Mensagem << '\n';
    return KUso;
  } catch (const EnErro &e) {
    erro << e.Mensagem() << '\n';
    return KFalha;
  } catch (const std::exception &e) {
    erro << QString::fromLocal8Bit(e.what()) << '\n';
    return KFalha;
  }
}

int nExecutarLinhaComando(int argc, char **argv, bool &tratado) {
  // A job needs no screen: without an application object, a core one lives
  // for the time of the call (the desktop program creates its own after).
  std::unique_ptr<QCoreApplication> app;
  if (!QCoreApplication::instance()) {
    app = std::make_unique<QCoreApplication>(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
  }
  QStringList args;
  for (int i = 1; i < argc; ++i)
    args.append(QString::fromLocal8Bit(argv[i]));
  QTextStream saida(stdout);
  QTextStream erro(stderr);
  const int codigo = nExecutarLinhaComando(args, tratado, saida, erro);
  saida.flush();
  erro.flush();
  return codigo;
}
