// Processes: the run and its transaction, required parameters, the message
// list, the progress frame and the scripted answers to dialogs.
#include "nConexaoBD_U.h"
#include "nDMConexao_U.h"
#include "nDMPowerParamTab_U.h"
#include "nDMPowerParam_U.h"
#include "nDMSQLDataSet_U.h"
#include "nDataSet_U.h"
#include "nDialogos_U.h"
#include "nEsquema_U.h"
#include "nExcecoes_U.h"
#include "nFraListaMensagem_U.h"
#include "nFraProgresso_U.h"
#include "nFrmPowerParam_U.h"
#include "nFuncoes_U.h"
#include "nQuery_U.h"
#include "nRegistro_U.h"
#include "nTesteBanco.h"
#include "nTesteDM.h"
#include "npqPowerParam_U.h"
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <functional>
#include <memory>

// This file's names, apart from those of the other test files built with it.
namespace test_processo {

namespace {

int ContarLinhas() {
  auto r = AbrirSQL(QStringLiteral("select count(*) from TESTEPROC"));
  return r->Fields(0)->AsInteger();
}

QList<int> Codigos() {
  QList<int> saida;
  auto r = AbrirSQL(QStringLiteral("select CODIGO from TESTEPROC order by CODIGO"));
  for (r->First(); !r->Eof(); r->Next())
    saida.append(r->Fields(0)->AsInteger());
  return saida;
}

void Inserir(int codigo) {
  nDMSQLDataSet().Executar(QStringLiteral("insert into TESTEPROC (CODIGO, NOME) values (:pCodigo, :pNome)"),
                           TnParams{{QStringLiteral("pCodigo"), codigo}, {QStringLiteral("pNome"), QStringLiteral("x")}});
}

// Writes two rows, then ends as the test says.
class TnTesteDPDuasLinhas : public TnDMPowerParam {
public:
  enum class TnFim { Retornar, Erro, Abortar };
  TnFim Fim = TnFim::Retornar;
  TnFraListaMensagem *FMensagem = nullptr;
  int Validacoes = 0;

  void DepoisConfigurar(QWidget *form) override {
    TnDMPowerParam::DepoisConfigurar(form);
    FMensagem = CriarListaMensagem();
  }
  void ValidarDado() override {
    TnDMPowerParam::ValidarDado();
    ++Validacoes;
  }
  void Executar() override {
    TnDMPowerParam::Executar();
    TnCronometro c;
    TempoInicio(c);
    FMensagem->Limpar();
    Inserir(1);
    Inserir(2);
    AtualizarAoConcluir(QStringLiteral("TnTesteDMProc"));
    AtualizarAoConcluir(QStringLiteral("tntestedmproc")); // asked twice, refreshed once
    FMensagem->AddMensagem(ntMsgInformacao, QStringLiteral("Foi(ram) gerado(s) 2 movimento(s)."));
    if (Fim == TnFim::Erro)
      throw EnErro(QStringLiteral("Falha depois de gravar"));
    if (Fim == TnFim::Abortar)
      Abort();
    FMensagem->AddConcluida(c);
  }
};

// Manages its own transaction: one row before it, two inside, then fails.
class TnTesteDPPropria : public TnDMPowerParam {
public:
  explicit TnTesteDPPropria(bool naoCriarTrans) { FNaoCriarTrans = naoCriarTrans; }
  bool ConfirmarAntesDeFalhar = false;
  void Executar() override {
    TnDMPowerParam::Executar();
    Inserir(1);
    nDMConexao().StartTransaction(1, true, false);
    try {
      Inserir(2);
      Inserir(3);
      if (ConfirmarAntesDeFalhar)
        nDMConexao().Commit(1);
      else
        throw EnErro(QStringLiteral("Falha na transação própria"));
    } catch (...) {
      nDMConexao().RollBack(1);
      throw;
    }
    throw EnErro(QStringLiteral("Falha depois da transação própria"));
  }
};

// A required parameter, checked before ValidarDado and Executar.
class TnTesteDPRequerido : public TnDMPowerParam {
public:
  int Validacoes = 0;
  int Execucoes = 0;
  TnTesteDPRequerido() {
    npqPowerParam()->Add(QStringLiteral("pCodigo")).SetCaption(QStringLiteral("Código")).SetRequerido(true);
  }
  void ValidarDado() override {
    TnDMPowerParam::ValidarDado();
    ++Validacoes;
  }
  void Executar() override {
    TnDMPowerParam::Executar();
    ++Execucoes;
    Inserir(npqPowerParam()->Param(QStringLiteral("pCodigo"))->GetAsInteger());
  }
};

// Asks before it writes.
class TnTesteDPPergunta : public TnDMPowerParam {
public:
  void Executar() override {
    TnDMPowerParam::Executar();
    if (nMessageDlg(QStringLiteral("Deseja gravar?"), mtConfirmation, {QStringLiteral("Sim"), QStringLiteral("Não")},
                    -1, 0) != 0)
      return;
    Inserir(10);
  }
};

// Reads the table, then writes rows 1 and 2, as the processes that rewrite
// rows in bulk do; one run at a time.
class TnTesteDPExclusivo : public TnDMPowerParam {
public:
  explicit TnTesteDPExclusivo(QObject *owner = nullptr) : TnDMPowerParam(owner) {
    npqPowerParam()->SetCaption(QStringLiteral("Gravar Linhas de Teste"));
  }
  static TnTipoObjeto PegarTipoObjeto() { return ntoProcesso; }
  static bool ExecucaoExclusiva() { return true; }
  void Executar() override {
    TnDMPowerParam::Executar();
    ContarLinhas();
    Inserir(1);
    Inserir(2);
  }
};

TnRegistroUnidade GRegistroExclusivo{nClasse<TnTesteDPExclusivo>(QStringLiteral("TnTesteDPExclusivo"))};

// What the progress widgets showed each time they were painted (as an
// event filter of theirs or of the application): a bar's value, a label's
// text, which AoPintar also receives.
class TnPinturas : public QObject {
public:
  QList<int> Valores;
  QStringList Textos;
  std::function<void(const QString &)> AoPintar;
  bool eventFilter(QObject *objeto, QEvent *evento) override {
    if (evento->type() == QEvent::Paint) {
      if (auto *barra = qobject_cast<QProgressBar *>(objeto)) {
        Valores << barra->value();
      } else if (auto *rotulo = qobject_cast<QLabel *>(objeto)) {
        Textos << rotulo->text();
        if (AoPintar)
          AoPintar(rotulo->text());
      }
    }
    return false;
  }
};

// A test process created directly (not registered) and configured.
template <class T, class... A>
TnPtrTeste<T> Novo(A &&...a) {
  TnPtrTeste<T> dm(new T(std::forward<A>(a)...));
  dm->Inicializar();
  dm->Configurar(nullptr);
  return dm;
}

// The table the test processes write, created by the schema conversion.
TnRegistroEsquema GEsquemaProcTesteProcesso{TnContribuicaoEsquema{
    QStringLiteral("testeproc"), 1,
    [] {
      return QList<TnTabelaDef>{TnTabelaDef(QStringLiteral("TESTEPROC"))
                                    .Col(QStringLiteral("CODIGO"), TnTipoCampo::Integer, 0, 0, true)
                                    .Col(QStringLiteral("NOME"), TnTipoCampo::String, 20)
                                    .Chave({QStringLiteral("CODIGO")})};
    },
    {}}};

class Processo : public TnTesteBanco {
protected:
  bool ConverterEsquema() const override { return true; }
};

} // namespace

// Records the open registers a run asks to refresh, and whether its
// transaction was still open then; puts the previous hook back.
struct TnAtualizacoes {
  TnAtualizacoes() : FAnterior(nGanchosForm().AtualizarDM) {
    nGanchosForm().AtualizarDM = [this](const QString &classe, const QString &, int) {
      Classes << classe;
      EmTransacao = EmTransacao || nDMConexao().InTransaction();
      Linhas = ContarLinhas();
    };
  }
  ~TnAtualizacoes() { nGanchosForm().AtualizarDM = FAnterior; }
  QStringList Classes;
  bool EmTransacao = false;
  int Linhas = -1;
  std::function<void(const QString &, const QString &, int)> FAnterior;
};

TEST_P(Processo, FalhaDepoisDeGravarNaoDeixaNada) {
  using F = TnTesteDPDuasLinhas::TnFim;
  TnAtualizacoes atualizacoes;
  for (F fim : {F::Erro, F::Abortar}) {
    SCOPED_TRACE(int(fim));
    auto dm = Novo<TnTesteDPDuasLinhas>();
    dm->Fim = fim;
    if (fim == F::Abortar)
      EXPECT_THROW(dm->ExecutarProcesso(), EAbort);
    else
      EXPECT_THROW(dm->ExecutarProcesso(), EnErro);
    EXPECT_FALSE(nDMConexao().InTransaction());
    EXPECT_EQ(ContarLinhas(), 0);
    EXPECT_EQ(dm->FMensagem->Count(), 1) << "as linhas até a falha ficam na lista";
  }
  EXPECT_TRUE(atualizacoes.Classes.isEmpty()) << "uma execução que falha não atualiza os cadastros abertos";
  auto dm = Novo<TnTesteDPDuasLinhas>();
  dm->ExecutarProcesso();
  // The open registers of the rows written read them again once they are
  // committed.
  EXPECT_EQ(atualizacoes.Classes, QStringList{QStringLiteral("TnTesteDMProc")});
  EXPECT_FALSE(atualizacoes.EmTransacao);
  EXPECT_EQ(atualizacoes.Linhas, 2);
  EXPECT_FALSE(nDMConexao().InTransaction());
  EXPECT_EQ(Codigos(), (QList<int>{1, 2}));
  EXPECT_EQ(dm->Validacoes, 1) << "ValidarDado roda uma vez por execução";
  ASSERT_EQ(dm->FMensagem->Count(), 2);
  const TnLinhaMensagem &fim = dm->FMensagem->Linha(1);
  EXPECT_EQ(fim.Tipo, ntMsgAviso);
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^Operação concluída! Tempo decorrido: \\d{2}:\\d{2}:\\d{2}\\.\\d{3}$"))
                  .match(fim.Texto)
                  .hasMatch())
      << fim.Texto.toStdString();
}

TEST_P(Processo, TransacaoPropriaDecide) {
  struct Caso {
    bool naoCriarTrans;
    bool confirmar;
    QList<int> ficam;
  };
  const Caso casos[] = {
      // Its own transaction rolls back 2 and 3; row 1 was written outside it.
      {true, false, {1}},
      // Its own commit stands although the run fails afterwards.
      {true, true, {1, 2, 3}},
      // Without the flag the framework's transaction undoes everything.
      {false, true, {}},
      {false, false, {}},
  };
  for (const Caso &c : casos) {
    SCOPED_TRACE(testing::Message() << c.naoCriarTrans << c.confirmar);
    nDMSQLDataSet().Executar(QStringLiteral("delete from TESTEPROC"));
    auto dm = Novo<TnTesteDPPropria>(c.naoCriarTrans);
    dm->ConfirmarAntesDeFalhar = c.confirmar;
    EXPECT_THROW(dm->ExecutarProcesso(), EnErro);
    EXPECT_FALSE(nDMConexao().InTransaction());
    EXPECT_EQ(Codigos(), c.ficam);
  }
}

TEST_P(Processo, RequeridoRecusadoAntesDeExecutar) {
  auto dm = Novo<TnTesteDPRequerido>();
  // Through the run and through a direct call of Executar (a caller that
  // created the process by name).
  const std::function<void()> caminhos[] = {[&] { dm->ExecutarProcesso(); }, [&] { dm->Executar(); }};
  for (const auto &executar : caminhos) {
    try {
      executar();
      ADD_FAILURE() << "executou sem o parâmetro requerido";
    } catch (const EnParam &e) {
      EXPECT_EQ(e.Alias(), QStringLiteral("pCodigo"));
      EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("Código")));
    }
  }
  EXPECT_EQ(dm->Validacoes, 0);
  EXPECT_EQ(dm->Execucoes, 0);
  EXPECT_EQ(ContarLinhas(), 0);

  dm->npqPowerParam()->SetValues(QStringLiteral("pCodigo"), QStringLiteral("7"));
  EXPECT_EQ(dm->Param(QStringLiteral("pCodigo")), QStringLiteral("7"));
  dm->Executar(); // direct: validates, then works
  EXPECT_EQ(dm->Validacoes, 1);
  dm->npqPowerParam()->SetValues(QStringLiteral("pCodigo"), QStringLiteral("8"));
  dm->ExecutarProcesso();
  EXPECT_EQ(dm->Validacoes, 2);
  EXPECT_EQ(Codigos(), (QList<int>{7, 8}));
}

TEST_P(Processo, PerguntaAntesDeGravarNaoPrendeOBanco) {
  // "Não": nothing is written. "Sim": while the question waits, another
  // connection can still write; then the process writes.
  {
    TnRespostasRoteiro roteiro;
    roteiro.Responder(QStringLiteral("não"));
    auto dm = Novo<TnTesteDPPergunta>();
    dm->ExecutarProcesso();
    EXPECT_EQ(roteiro.Pendentes(), 0);
    EXPECT_EQ(ContarLinhas(), 0);
  }
  bool outraGravou = false;
  TnRespondedor anterior = nDefinirRespondedor([&](const TnPerguntaDialogo &p) {
    EXPECT_EQ(p.Texto, QStringLiteral("Deseja gravar?"));
    auto outra = nDMConexao().NewnSQLConnection();
    outra->Executar(QStringLiteral("insert into TESTEPROC (CODIGO, NOME) values (1, 'outra')"));
    outraGravou = true;
    return 0;
  });
  auto dm = Novo<TnTesteDPPergunta>();
  EXPECT_NO_THROW(dm->ExecutarProcesso());
  nDefinirRespondedor(anterior);
  EXPECT_TRUE(outraGravou);
  EXPECT_EQ(Codigos(), (QList<int>{1, 10}));
}

// A process whose runs take turns, run from its form as from the menu while
// another workstation's run holds its turn (PostgreSQL): the form shows
// "Aguardando outra execução de ... em andamento" while it waits; when the
// wait runs out the run stops with the Portuguese message, nothing written;
// when the other run ends meanwhile, this one runs. On SQLite the database's
// write lock keeps the runs apart: a run that meets another connection
// writing stops at its first write with the busy message, nothing written.
TEST_P(Processo, ExecucaoExclusivaPeloMenuAguardaAVezDaOutra) {
  auto form = nAbrirFormTeste<TnFrmPowerParam>(QStringLiteral("TnTesteDPExclusivo"));
  ASSERT_TRUE(form);
  form->resize(600, 400);
  form->show();
  TnRespostasRoteiro roteiro;
  QStringList mensagens;
  roteiro.AoMensagem = [&](const TnPerguntaDialogo &p) { mensagens.append(p.Texto); };
  auto outra = nDMConexao().NewnSQLConnection();
  const QString classe = QStringLiteral("TnTesteDPExclusivo");
  struct TnRestaurar {
    int Ms;
    ~TnRestaurar() { TnDMPower::DefinirEsperaVez(Ms); }
  } restaurar{TnDMPower::EsperaVez()};

  if (Tipo() == PostgreSQL) {
    const QString aguardando = QStringLiteral("Aguardando outra execução de Gravar Linhas de Teste em andamento");
    ASSERT_TRUE(outra->TentarVezExecucao(classe));
    TnDMPower::DefinirEsperaVez(600);
    TnPinturas pinturas;
    QCoreApplication::instance()->installEventFilter(&pinturas);
    QElapsedTimer relogio;
    relogio.start();
    EXPECT_FALSE(form->Executar());
    EXPECT_GE(relogio.elapsed(), 600);
    EXPECT_TRUE(pinturas.Textos.contains(aguardando)) << pinturas.Textos.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Outra execução de Gravar Linhas de Teste continua em andamento "
                                                    "depois de 1 s de espera: nada foi feito. Tente de novo quando "
                                                    "ela terminar.")});
    EXPECT_EQ(ContarLinhas(), 0);
    EXPECT_FALSE(nDMConexao().InTransaction());

    // The other run ends while this one waits: this one then runs.
    TnDMPower::DefinirEsperaVez(30000);
    mensagens.clear();
    int vistas = 0;
    pinturas.AoPintar = [&](const QString &texto) {
      if (texto == aguardando && ++vistas == 3)
        outra->LiberarVezExecucao(classe);
    };
    EXPECT_TRUE(form->Executar()) << mensagens.join(QLatin1Char('\n')).toStdString();
    EXPECT_GE(vistas, 3);
    EXPECT_EQ(Codigos(), (QList<int>{1, 2}));
    QCoreApplication::instance()->removeEventFilter(&pinturas);
    // Released when the run is over: the other workstation takes it at once.
    EXPECT_TRUE(outra->TentarVezExecucao(classe));
    outra->LiberarVezExecucao(classe);
  } else {
    outra->StartTransaction();
    outra->Executar(QStringLiteral("insert into TESTEPROC (CODIGO, NOME) values (9, 'outra')"));
    EXPECT_FALSE(form->Executar());
    EXPECT_EQ(mensagens, QStringList{nMsgBancoOcupado()});
    outra->Commit();
    EXPECT_EQ(Codigos(), (QList<int>{9}));
    mensagens.clear();
    EXPECT_TRUE(form->Executar()) << mensagens.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Codigos(), (QList<int>{1, 2, 9}));
  }
}

KIV_TESTE_BANCOS(Processo);

// ---------------------------------------------------------------- headless

TEST(Dialogos, RoteiroRespondeNaOrdem) {
  TnRespostasRoteiro roteiro;
  roteiro.Responder(1).Responder(QStringLiteral("CANCELAR")).Responder(QStringLiteral("Sim"));
  const QStringList simNao{QStringLiteral("Sim"), QStringLiteral("Não")};
  const QStringList tres{QStringLiteral("Sim"), QStringLiteral("Não"), QStringLiteral("Cancelar")};
  EXPECT_EQ(nMessageDlg(QStringLiteral("Primeira?"), mtConfirmation, simNao, -1, 0), 1);
  nShowMessage(QStringLiteral("Só um aviso")); // consumes no answer
  EXPECT_EQ(nMessageDlg(QStringLiteral("Segunda?"), mtConfirmation, tres, 2, 2), 2);
  EXPECT_EQ(nMessageDlg(QStringLiteral("Terceira?"), mtConfirmation, tres, -1, 1), 0);
  ASSERT_EQ(roteiro.Perguntas().size(), 4);
  EXPECT_TRUE(roteiro.Perguntas()[1].Aviso);
  EXPECT_EQ(roteiro.Perguntas()[2].Botoes, tres);
  EXPECT_EQ(roteiro.Perguntas()[2].Padrao, 2);
  EXPECT_EQ(roteiro.Pendentes(), 0);

  // The last-button index hides the buttons after it.
  roteiro.Responder(QStringLiteral("Cancelar"));
  EXPECT_THROW(nMessageDlg(QStringLiteral("Quarta?"), mtConfirmation, tres, 1, 0), EnErro);
  // Unexpected: nothing queued.
  try {
    nMessageDlg(QStringLiteral("Quinta?"), mtWarning, simNao);
    ADD_FAILURE() << "pergunta inesperada foi respondida";
  } catch (const EnErro &e) {
    EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("Quinta?")));
  }
}

TEST(Dialogos, PerguntaFechavelAceitaFecharSemBotao) {
  TnRespostasRoteiro roteiro;
  const QStringList tres{QStringLiteral("Série"), QStringLiteral("Até"), QStringLiteral("Ocorrência")};
  roteiro.Fechar().Responder(QStringLiteral("Ocorrência")).Fechar();
  EXPECT_EQ(nMessageDlgFechavel(QStringLiteral("Primeira?"), mtConfirmation, tres, 2, 0), nRespostaFechada);
  EXPECT_EQ(nMessageDlgFechavel(QStringLiteral("Segunda?"), mtConfirmation, tres, 2, 0), 2);
  ASSERT_EQ(roteiro.Perguntas().size(), 2);
  EXPECT_TRUE(roteiro.Perguntas()[0].Fechavel);
  EXPECT_EQ(roteiro.Perguntas()[0].Botoes, tres);
  // A question with buttons only cannot be closed: the close is unexpected.
  try {
    nMessageDlg(QStringLiteral("Terceira?"), mtConfirmation, tres, 2, 0);
    ADD_FAILURE() << "pergunta sem fechar foi fechada";
  } catch (const EnErro &e) {
    EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("Terceira?")));
  }
  EXPECT_FALSE(roteiro.Perguntas().last().Fechavel);
  EXPECT_EQ(roteiro.Pendentes(), 0);
}

TEST(Dialogos, SemRespostaNoJobUsaOPadraoEAvisa) {
  QList<int> respondidas;
  {
    TnRespostasRoteiro fora; // the test's own answerer comes back afterwards
    {
      TnRespostasRoteiro job(TnRespostasRoteiro::TnSemResposta::UsarPadrao);
      job.AoUsarPadrao = [&](const TnPerguntaDialogo &p, int r) {
        EXPECT_EQ(p.Texto, QStringLiteral("Existem dados. Deseja excluir?"));
        respondidas.append(r);
      };
      const QStringList tres{QStringLiteral("Sim"), QStringLiteral("Não"), QStringLiteral("Cancelar")};
      EXPECT_EQ(nMessageDlg(QStringLiteral("Existem dados. Deseja excluir?"), mtConfirmation, tres, -1, 2), 2);
      EXPECT_EQ(nMessageDlg(QStringLiteral("Existem dados. Deseja excluir?"), mtConfirmation, tres, -1, 0), 0);
    }
    EXPECT_THROW(nMessageDlg(QStringLiteral("Depois?"), mtConfirmation, {}), EnErro);
  }
  EXPECT_EQ(respondidas, (QList<int>{2, 0}));
  // Without any answerer, on a platform without a screen, a question is
  // refused instead of waiting for ever.
  EXPECT_THROW(nMessageDlg(QStringLiteral("Ninguém responde?"), mtConfirmation, {}), EnErro);
}

TEST(ListaMensagem, LinhasLegiveisSemFormulario) {
  TnDMPowerParam dm;
  TnFraListaMensagem *lista = dm.CriarListaMensagem();
  EXPECT_EQ(lista->Captions(), QStringList{QStringLiteral("Mensagem")});
  EXPECT_TRUE(lista->Splitter());
  lista->SetCaption(0, QStringLiteral("Ocorrência"));
  QSignalSpy adicionou(lista, &TnFraListaMensagem::Adicionou);
  lista->AddMensagem(ntMsgErro, QStringLiteral("Erro na linha"));
  lista->AddMensagem(ntMsgConfirmacao, QStringLiteral("Total de tarefas baixadas 3"));
  EXPECT_EQ(adicionou.count(), 2);
  // The message tree and the simple messages share one model of their own.
  dm.SetMsgTreeExibir(true);
  dm.Msg(ntMsgAviso, QStringLiteral("Na árvore"));
  dm.Msg(QStringLiteral("Simples"));
  EXPECT_TRUE(dm.Mensagens()->Exibir());
  EXPECT_EQ(dm.Mensagens()->Count(), 2);
  EXPECT_EQ(dm.Mensagens()->Linha(1).Tipo, ntMsgInformacao);
  const QList<TnLinhaMensagem> todas = dm.TodasMensagens();
  ASSERT_EQ(todas.size(), 4);
  EXPECT_EQ(todas[0].Tipo, ntMsgErro);
  EXPECT_EQ(todas[3].Texto, QStringLiteral("Simples"));
  lista->Limpar();
  EXPECT_EQ(lista->Count(), 0);
  EXPECT_EQ(dm.TodasMensagens().size(), 2);
}

TEST(Progresso, PassosBaratosEEstadoCerto) {
  TnDMPowerParam dm;
  TnFraProgresso *p = TnFraProgresso::CriarProgresso(&dm);
  p->MostrarMultiplo(nullptr);
  QSignalSpy alterado(p, &TnFraProgresso::Alterado);
  const int total = 200000;
  p->ConfigurarProgressoTotal(0, total, QStringLiteral("Gerando Movimento de Tarefas... "));
  for (int i = 0; i < total; ++i)
    p->IncProgressoTotal(0);
  EXPECT_EQ(p->PosicaoTotal(), total);
  // Viewers hear of a change once per mille at most (plus the configuration).
  EXPECT_LE(alterado.count(), 1001 + 1);
  EXPECT_GE(alterado.count(), 1000);

  TnDataSet ds;
  ds.AddField(QStringLiteral("A"), TnTipoCampo::Integer);
  for (int i = 0; i < 3; ++i)
    ds.AppendRow({i});
  p->ConfigurarProgressoTotal(&ds, QStringLiteral("Linhas"));
  EXPECT_EQ(p->MaximoTotal(), 3);
  EXPECT_EQ(p->TextoTotal(), QStringLiteral("Linhas"));
  p->ConfigurarProgressoParcial(0, 4);
  p->IncProgressoParcial(0);
  p->IncProgressoParcial(2);
  EXPECT_EQ(p->PosicaoParcial(), 3);
  p->LimparProgressoParcial();
  EXPECT_EQ(p->MaximoParcial(), 0);
  EXPECT_EQ(p->Modo(), TnFraProgresso::TnModo::Multiplo);
}

// A run holds the GUI thread until it ends. The bar and the text shown on a
// window are painted during the run with the step just made; timers (like
// the main menu's) wait for the run's end. Without widgets nothing is
// processed.
TEST(Progresso, RepintadoDuranteAExecucao) {
  QWidget janela;
  janela.resize(400, 120);
  janela.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
  int disparos = 0;
  QTimer relogio;
  relogio.setInterval(1);
  QObject::connect(&relogio, &QTimer::timeout, [&] { ++disparos; });
  relogio.start();
  // Longer than the least time between two repaints.
  const auto esperar = [] { QThread::msleep(TnFraProgresso::IntervaloMs + 30); };

  {
    std::unique_ptr<TnFraProgresso> semJanela(TnFraProgresso::CriarProgresso(nullptr));
    semJanela->MostrarSimples(nullptr);
    semJanela->ConfigurarProgressoTotal(0, 10, QStringLiteral("Gerando"));
    esperar();
    semJanela->IncProgressoTotal();
    EXPECT_EQ(disparos, 0) << "sem janela nada é processado";
  }

  std::unique_ptr<TnFraProgresso> p(TnFraProgresso::CriarProgresso(nullptr));
  p->MostrarSimples(&janela);
  QProgressBar *barra = nullptr;
  for (QProgressBar *b : janela.findChildren<QProgressBar *>())
    if (b->isVisible())
      barra = b;
  QLabel *rotulo = janela.findChild<QLabel *>();
  ASSERT_NE(barra, nullptr);
  ASSERT_NE(rotulo, nullptr);
  TnPinturas pinturas;
  barra->installEventFilter(&pinturas);
  rotulo->installEventFilter(&pinturas);
  p->ConfigurarProgressoTotal(0, 10, QStringLiteral("Gerando"));
  for (int i = 0; i < 4; ++i)
    p->IncProgressoTotal();
  esperar();
  p->IncProgressoTotal();
  EXPECT_EQ(barra->value(), 5);
  EXPECT_TRUE(pinturas.Valores.contains(5)) << pinturas.Valores.size() << " pintura(s)";
  esperar();
  p->SetTextoTotal(QStringLiteral("Gravando"));
  EXPECT_TRUE(pinturas.Textos.contains(QStringLiteral("Gravando")))
      << pinturas.Textos.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(disparos, 0) << "o relógio espera o fim da execução";

  // The run is over: the event loop runs again.
  EXPECT_TRUE(QTest::qWaitFor([&] { return disparos > 0; }, 5000));
}

// A run that steps the partial bar on every row it writes (each step moves
// the bar) has its bars painted a few times per least interval between two
// repaints, not once per row; the last state reaches the bars once the
// event loop runs again.
TEST(Progresso, PassoPorLinhaNaoRepintaPorLinha) {
  QWidget janela;
  janela.resize(400, 160);
  janela.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
  std::unique_ptr<TnFraProgresso> p(TnFraProgresso::CriarProgresso(nullptr));
  p->MostrarMultiplo(&janela);
  const QList<QProgressBar *> barras = janela.findChildren<QProgressBar *>();
  ASSERT_EQ(barras.size(), 2);
  TnPinturas pinturas;
  for (QProgressBar *b : barras)
    b->installEventFilter(&pinturas);

  const int blocos = 20;
  const int linhas = 240;
  QElapsedTimer relogio;
  relogio.start();
  p->ConfigurarProgressoTotal(0, blocos, QStringLiteral("Gerando"));
  for (int b = 0; b < blocos; ++b) {
    p->ConfigurarProgressoParcial(0, linhas);
    for (int l = 0; l < linhas; ++l)
      p->IncProgressoParcial();
    p->IncProgressoTotal();
  }
  const qint64 ms = relogio.elapsed();
  // One showing at the start and at most one per interval after, each
  // painting each bar once (twice allowed: an expose may come with it).
  EXPECT_LE(pinturas.Valores.size(), 2 * 2 * (ms / TnFraProgresso::IntervaloMs + 2))
      << pinturas.Valores.size() << " pintura(s) em " << ms << " ms para " << blocos * linhas << " passo(s)";

  auto mostrado = [&] {
    return barras[0]->maximum() == blocos && barras[0]->value() == blocos && barras[1]->maximum() == linhas &&
           barras[1]->value() == linhas;
  };
  EXPECT_TRUE(QTest::qWaitFor(mostrado, 2000));
}

TEST(ProcessoAbas, AbasDeResultado) {
  TnDMPowerParamTab dm;
  QSignalSpy criada(&dm, &TnDMPowerParamTab::TabCriada);
  TnTabResultado *aba = dm.CriarTab(QStringLiteral("Resultado"));
  aba->DataSet()->AddField(QStringLiteral("CODIGO"), TnTipoCampo::Integer);
  aba->DataSet()->AppendRow({5});
  EXPECT_EQ(criada.count(), 1);
  EXPECT_EQ(dm.Tabs().size(), 1);
  EXPECT_EQ(dm.Tabs()[0]->DataSet()->RecordCount(), 1);
  QSignalSpy alteracao(&dm, &TnDMPowerParamTab::TemAlteracaoAlterada);
  dm.SetTemAlteracao(true);
  dm.SetTemAlteracao(true);
  EXPECT_TRUE(dm.TemAlteracao());
  EXPECT_EQ(alteracao.count(), 1);
  dm.LimparTabs();
  EXPECT_TRUE(dm.Tabs().isEmpty());
}

} // namespace test_processo
