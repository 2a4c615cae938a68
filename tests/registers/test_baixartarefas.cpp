// Closing multiple tasks, without a form: the two listings (items, ticks,
// order, user condition, open only), the save (ticked closed, unticked
// reopened, typed by the user logged in, counted only where a row changed),
// the extra-field dialog answered before the transaction, a failure that
// leaves every row and tick as it was, and an open register refreshed; on
// SQLite and PostgreSQL. Also the menu action, the parameters and their
// change rules.
#include "nAction_U.h"
#include "nClientDataSet_U.h"
#include "nClock_U.h"
#include "nConexaoBD_U.h"
#include "nDMClientDataSet_U.h"
#include "nDMConexao_U.h"
#include "nDataSet_U.h"
#include "nExcecoes_U.h"
#include "nField_U.h"
#include "nFraListaMensagem_U.h"
#include "nFrmDlgScrollBox_U.h"
#include "nKivDPBaixarTarefas_U.h"
#include "nModulo_U.h"
#include "nRegistro_U.h"
#include "nTesteBanco.h"
#include "nTesteEscritorio.h"
#include "nTesteDM.h"
#include "nTesteMenu.h"
#include "nTnControle_U.h"
#include "npqPowerParam_U.h"
#include "nQuery_U.h"
#include "nTesteImpressao.h"

#include <QDateTime>
#include <QFontMetrics>
#include <QGuiApplication>
#include <memory>

// This file's names, apart from those of the other test files built with it.
namespace test_baixartarefas {

namespace {

// Expected rows show this user as the one who typed a save, the "/9/" in their text.
constexpr int USUARIO = 9; // logged in
// All dates but D1004 fall inside the 01/03–31/03/2025 range the listings use; D1004 is in April,
// outside it.
const QDate D0503(2025, 3, 5);
const QDate D1003(2025, 3, 10);
const QDate D1703(2025, 3, 17);
const QDate D2003(2025, 3, 20);
const QDate D1004(2025, 4, 10);

using TnPtrBaixar = TnPtrTeste<TnKivDPBaixarTarefas>;

// The process configured without a form.
TnPtrBaixar Processo() { return nCriarProcessoTeste<TnKivDPBaixarTarefas>(QStringLiteral("TnKivDPBaixarTarefas")); }

// Builds a parameter set with one item per caption, named pCampo1, pCampo2 and so on, and
// serialises it. Stored as a task's fields, this gives the extra fields the "Movimento" dialog
// shows, e.g. "Protocolo" for task 14.
QString definicoes(const QStringList &captions) {
  TnpqPowerParam p;
  for (int i = 0; i < captions.size(); ++i)
    p.Add(QStringLiteral("pCampo%1").arg(i + 1)).SetCaption(captions[i]);
  return p.GravarObjeto();
}

// Answers the "Movimento" dialogs in order: OK with the values typed in its
// controls, or "Cancelar" (no values). Records what each dialog showed.
class TnRespostasMovimento {
public:
  // Ok false means "Cancelar"; Valores are typed into the dialog's controls in order.
  struct TnResposta {
    bool Ok = true;
    QStringList Valores;
  };
  // Saves the current hook and installs one that answers from the queue; the destructor puts the
  // saved hook back, so the answers last as long as this object. The lambda captures this, so the
  // object must outlive every save that can show the dialog.
  explicit TnRespostasMovimento(QList<TnResposta> respostas) : FFila(std::move(respostas)) {
    FAnterior = nKivGanchoDialogoMovimento();
    nKivGanchoDialogoMovimento() = [this](TnFrmDlgScrollBox *d) {
      // Records the title with the size, e.g. "Movimento 730x250".
      Titulos << d->windowTitle() + QStringLiteral(" %1x%2").arg(d->width()).arg(d->height());
      QStringList captions;
      for (TnCtrlParam *c : d->Painel()->Controles())
        captions << c->Item()->Caption();
      Captions << captions.join(QLatin1Char(','));
      // Whether the connection was inside a transaction when the dialog showed, so a test can
      // require the dialog to come first.
      EmTransacao << nDMConexao().InTransaction();
      // A dialog with no queued answer throws, so an unexpected dialog fails the save.
      if (FFila.isEmpty())
        throw EnErro(QStringLiteral("Diálogo \"Movimento\" inesperado"));
      const TnResposta r = FFila.takeFirst();
      if (!r.Ok) {
        d->reject();
        return d->result();
      }
      // The i-th value goes to the i-th control before the dialog is accepted.
      for (int i = 0; i < r.Valores.size(); ++i)
        d->Painel()->Controles().at(i)->SetTextoEditor(r.Valores[i]);
      d->accept();
      return d->result();
    };
  }
  ~TnRespostasMovimento() { nKivGanchoDialogoMovimento() = FAnterior; }
  // Answers not yet used; 0 after a save means every queued answer was used.
  int Pendentes() const { return FFila.size(); }
  QStringList Titulos;
  QStringList Captions;
  QList<bool> EmTransacao;

private:
  QList<TnResposta> FFila;
  TnMostrarDialogoMovimento FAnterior;
};

// Fixture logged in as USUARIO, run once per database.
class BaixarTarefas : public TnTesteEscritorio {
protected:
  BaixarTarefas() : TnTesteEscritorio(USUARIO) {}

  void SetUp() override {
    TnTesteEscritorio::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    TnConexaoBD &con = Con();
    Empresa(1, QStringLiteral("ALFA LTDA"));
    Empresa(2, QStringLiteral("ACME SA"));
    Estab(1, 1, QStringLiteral("MATRIZ"));
    Estab(1, 2, QStringLiteral("FILIAL SUL"));
    Estab(2, 1, QStringLiteral("MATRIZ"));
    // Task template: ":d" fills both description columns, and ":campos" is the extra-field
    // definition or null.
    const QString tarefa = QStringLiteral(
        "insert into TAREFA (CODIGOTAREFA, TIPOTAREFA, CLASSIFTAREFA, DESCRTAREFA, DESCRTAREFARESUM, PERIODOTAREFA, "
        "PERIODOTAREFAMES, PERIODOTAREFADIA, VCTOSABDOMFER, CAMPOTAREFA) values (:c, 2, :cl, :d, :d, 4, '3', 10, 0, "
        ":campos)");
    // Task 13 has no extra fields; task 14 has one, "Protocolo".
    con.Executar(tarefa, QVariantList{13, QStringLiteral("1"), QStringLiteral("Folha"), QVariant()});
    con.Executar(tarefa, QVariantList{14, QStringLiteral("2"), QStringLiteral("DCTF"),
                                      definicoes({QStringLiteral("Protocolo")})});
    // Task 13: user 4 at ALFA/MATRIZ (one open, one done, one in April),
    // user 5 at ALFA/FILIAL SUL, none at ALFA/FILIAL SUL and ACME/MATRIZ.
    Movimento(1, 1, 13, D1003, QStringLiteral("0"), 4, QStringLiteral("x|"));
    Movimento(1, 1, 13, D1703, QStringLiteral("1"), 4, QStringLiteral("feito|"));
    Movimento(1, 1, 13, D1004, QStringLiteral("0"), 4);
    Movimento(1, 2, 13, D1003, QStringLiteral("0"), 5);
    // A null responsible user: only the listings with no user show these movements.
    Movimento(1, 2, 13, D2003, QStringLiteral("0"), QVariant());
    Movimento(2, 1, 13, D1003, QStringLiteral("0"), QVariant());
    // Task 14 (extra field "Protocolo"): user 4 at ALFA/MATRIZ.
    Movimento(1, 1, 14, D0503, QStringLiteral("0"), 4, QStringLiteral("antigo|"));
  }

  // A generated movement of user 3, changed on 02/01/2025.
  void Movimento(int empresa, int estab, int tarefa, const QDate &data, const QString &situacao,
                 const QVariant &responsavel, const QVariant &valor = QVariant()) {
    // Every movement starts typed by user 3 with origin 1 on 2025-01-02, so a row a save touches
    // stands out. Nulls are bound with a type: string for the value, int for the user.
    Con().Executar(QStringLiteral("insert into TAREFAMOVIM (CODIGOEMPRESA, CODIGOESTAB, CODIGOTAREFA, DATATAREFA, "
                                  "SITUACTAREFA, VALORMOVIM, CODIGOUSUARIORESP, DATAMOVIM, CODIGOUSUARIO, "
                                  "ORIGEMDADO) values (:e, :s, :t, :d, :sit, :v, :r, :dm, 3, 1)"),
                   QVariantList{empresa, estab, tarefa, data, situacao,
                                valor.isValid() ? valor : QVariant(QMetaType(QMetaType::QString)),
                                responsavel.isValid() ? responsavel : QVariant(QMetaType(QMetaType::Int)),
                                QDate(2025, 1, 2)});
  }

  // "situação/origem/data movimento/usuário/valores" of a stored movement.
  QString Linha(int empresa, int estab, int tarefa, const QDate &data) {
    // Joins situation, origin, movement date, user and values with "/", a null becoming empty.
    // "1/2/2026-12-14/9/", for example, is closed, origin 2, on the date saves write in these
    // tests, by user 9, with no values.
    auto r = nAbrir(Con(), QStringLiteral("select SITUACTAREFA, ORIGEMDADO, DATAMOVIM, CODIGOUSUARIO, VALORMOVIM from "
                                        "TAREFAMOVIM where CODIGOEMPRESA = :e and CODIGOESTAB = :s and "
                                        "CODIGOTAREFA = :t and DATATAREFA = :d"),
                         QVariantList{empresa, estab, tarefa, data});
    // No row gives "<nenhum>", distinct from any joined line.
    if (r->Eof())
      return QStringLiteral("<nenhum>");
    QStringList l;
    for (int i = 0; i < r->FieldCount(); ++i) {
      TnField *f = r->Fields(i);
      // Column 2 is the movement date in ISO form; the others are trimmed, so padding does not
      // matter.
      l << (f->IsNull() ? QString() : i == 2 ? f->AsDate().toString(Qt::ISODate) : f->AsString().trimmed());
    }
    return l.join(QLatin1Char('/'));
  }

  // Every movement, for "nothing changed" checks.
  QStringList Todos() {
    // Every movement in key order, each described by Linha, so two calls compare row by row.
    QStringList saida;
    auto r = nAbrir(Con(), QStringLiteral("select CODIGOEMPRESA, CODIGOESTAB, CODIGOTAREFA, DATATAREFA from TAREFAMOVIM "
                                        "order by CODIGOEMPRESA, CODIGOESTAB, CODIGOTAREFA, DATATAREFA"));
    for (r->First(); !r->Eof(); r->Next())
      saida << Linha(r->Fields(0)->AsInteger(), r->Fields(1)->AsInteger(), r->Fields(2)->AsInteger(),
                     r->Fields(3)->AsDate());
    return saida;
  }

  // The process with the list built by task (listar 0) or by company and
  // establishment (1), from 01/03 to 31/03/2025.
  TnPtrBaixar Listado(const QString &listar, const QString &usuario, const QString &aberta,
                      const QString &ordem = QStringLiteral("1")) {
    // A null process is returned as it is, and tests stop on it with ASSERT_TRUE.
    TnPtrBaixar p = Processo();
    if (!p)
      return p;
    TnpqPowerParam *params = p->npqPowerParam();
    params->SetValues(QStringLiteral("pListar"), listar);
    // Mode "1" selects company 1 and establishment 1; any other mode selects task 13.
    if (listar == QLatin1String("1")) {
      params->SetValues(QStringLiteral("pCodigoEmpresa"), QStringLiteral("1"));
      params->SetValues(QStringLiteral("pCodigoEstab"), QStringLiteral("1"));
    } else {
      params->SetValues(QStringLiteral("pCodigoTarefa"), QStringLiteral("13"));
    }
    params->SetValues(QStringLiteral("pData"), QStringLiteral("01/03/2025"));
    params->SetValues(QStringLiteral("pDataFim"), QStringLiteral("31/03/2025"));
    params->SetValues(QStringLiteral("pCodigoUsuario"), usuario);
    params->SetValues(QStringLiteral("pAberta"), aberta);
    params->SetValues(QStringLiteral("pOrdem"), ordem);
    // Running the save action with these values fills the check list.
    p->actSalvarExecute();
    return p;
  }

  // Item values in list order: "empresa|estab|situação|data" when listed by task,
  // "tarefa|situação|data" when listed by company.
  static QStringList Valores(TnKivDPBaixarTarefas *p) {
    QStringList v;
    for (const TnItemLista &i : p->FCheckListBox()->Itens())
      v << i.Valor;
    return v;
  }

  // Ticks, or unticks, every item with that value.
  static void Marcar(TnKivDPBaixarTarefas *p, const QString &valor, bool marcado = true) {
    const QList<TnItemLista> &itens = p->FCheckListBox()->Itens();
    for (int i = 0; i < itens.size(); ++i)
      if (itens[i].Valor == valor)
        p->FCheckListBox()->SetMarcado(i, marcado);
  }

  // Each line as "type text", e.g. "5 Total de tarefas baixadas 1".
  static QStringList Mensagens(TnKivDPBaixarTarefas *p) {
    QStringList l;
    for (const TnLinhaMensagem &m : p->Mensagens()->Linhas())
      l << QStringLiteral("%1 %2").arg(int(m.Tipo)).arg(m.Texto);
    return l;
  }
};

// What each listing gives: values (text of the first item and its tick).
TEST_P(BaixarTarefas, Listagens) {
  // One listing: its parameters, the expected item values in order, the first item's text and each
  // item's tick.
  struct Caso {
    const char *Nome;
    const char *Listar;
    const char *Usuario;
    const char *Aberta;
    const char *Ordem;
    QStringList Valores;
    const char *PrimeiroTexto;
    QList<bool> Marcados;
  };
  // By task with user 4 and open only, just 10/03 at ALFA/MATRIZ remains: 17/03 is done and 10/04
  // is out of range. Without a user, order 1 puts company 1 first and order 2 puts ACME first. By
  // company, order 2 puts "DCTF" before "Folha" and order 3 puts 05/03 first. User 7 has no
  // movements, so the list is empty. A done movement lists ticked.
  const Caso casos[] = {
      {"tarefa, usuário 4, abertas", "0", "4", "1", "1", {"1|1|0|10/03/2025"},
       "10/03/2025 - 0001 - ALFA LTDA  0001 - MATRIZ", {false}},
      {"tarefa, usuário 4, todas", "0", "4", "0", "1", {"1|1|0|10/03/2025", "1|1|1|17/03/2025"},
       "10/03/2025 - 0001 - ALFA LTDA  0001 - MATRIZ", {false, true}},
      // Without a user: only movements without a responsible user.
      {"tarefa, sem usuário, por código", "0", "", "0", "1", {"1|2|0|20/03/2025", "2|1|0|10/03/2025"},
       "20/03/2025 - 0001 - ALFA LTDA  0002 - FILIAL SUL", {false, false}},
      {"tarefa, sem usuário, por nome", "0", "", "1", "2", {"2|1|0|10/03/2025", "1|2|0|20/03/2025"},
       "10/03/2025 - 0002 - ACME SA  0001 - MATRIZ", {false, false}},
      {"empresa, usuário 4, por código", "1", "4", "0", "1", {"13|0|10/03/2025", "13|1|17/03/2025", "14|0|05/03/2025"},
       "10/03/2025 - 0013 - Folha", {false, true, false}},
      {"empresa, usuário 4, por descrição", "1", "4", "0", "2",
       {"14|0|05/03/2025", "13|0|10/03/2025", "13|1|17/03/2025"}, "05/03/2025 - 0014 - DCTF", {false, false, true}},
      {"empresa, usuário 4, por data, abertas", "1", "4", "1", "3", {"14|0|05/03/2025", "13|0|10/03/2025"},
       "05/03/2025 - 0014 - DCTF", {false, false}},
      {"empresa, usuário 7", "1", "7", "0", "1", {}, "", {}},
  };
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.Nome);
    TnPtrBaixar p = Listado(QString::fromLatin1(c.Listar), QString::fromLatin1(c.Usuario),
                            QString::fromLatin1(c.Aberta), QString::fromLatin1(c.Ordem));
    ASSERT_TRUE(p);
    EXPECT_EQ(Valores(p.get()), c.Valores);
    const QList<TnItemLista> &itens = p->FCheckListBox()->Itens();
    QList<bool> marcados;
    for (const TnItemLista &i : itens)
      marcados << i.Marcado;
    EXPECT_EQ(marcados, c.Marcados);
    EXPECT_EQ(itens.isEmpty() ? QString() : itens.first().Texto, QString::fromUtf8(c.PrimeiroTexto));
    // Only the items of a task with extra fields carry its definitions.
    for (const QString &v : Valores(p.get()))
      EXPECT_EQ(p->FList().contains(v), v.startsWith(QLatin1String("14|"))) << v.toStdString();
    // Saving starts disabled even when the listing ticks done movements, as in the second case.
    EXPECT_FALSE(p->GravarHabilitado());
  }
}

// Ticking and saving closes the movement, typed by the user logged in today;
// the count line; the list is built again; the other rows stay as they were.
TEST_P(BaixarTarefas, SalvarBaixaOMarcado) {
  TnPtrBaixar p = Listado(QStringLiteral("0"), QStringLiteral("4"), QStringLiteral("1"));
  ASSERT_TRUE(p);
  ASSERT_EQ(Valores(p.get()), QStringList{QStringLiteral("1|1|0|10/03/2025")});
  const QStringList antes = Todos();
  Marcar(p.get(), QStringLiteral("1|1|0|10/03/2025"));
  EXPECT_TRUE(p->GravarHabilitado());
  // No answers queued: a "Movimento" dialog would throw.
  TnRespostasMovimento dialogos({});
  EXPECT_TRUE(p->Salvar1Click());
  // Closed, origin 2, typed by user 9, and its old "x|" value emptied.
  EXPECT_EQ(Linha(1, 1, 13, D1003), QStringLiteral("1/2/2026-12-14/9/"));
  EXPECT_EQ(p->Baixadas(), 1);
  EXPECT_EQ(Mensagens(p.get()).last(), QStringLiteral("5 Total de tarefas baixadas 1"));
  // The listing is built again; it shows open movements only, so the closed one is gone.
  EXPECT_TRUE(Valores(p.get()).isEmpty()) << "listadas só as abertas, e ela não está mais";
  EXPECT_FALSE(p->GravarHabilitado());
  EXPECT_EQ(p->npqPowerParam()->GetValues(QStringLiteral("pOperacao")), QStringLiteral("Gravar"));
  EXPECT_TRUE(dialogos.Titulos.isEmpty()) << "tarefa sem campos extras não abre o diálogo";
  const QStringList depois = Todos();
  ASSERT_EQ(depois.size(), antes.size());
  // Counts the rows whose text changed; only the closed movement may differ.
  int diferentes = 0;
  for (int i = 0; i < antes.size(); ++i)
    diferentes += antes[i] != depois[i];
  EXPECT_EQ(diferentes, 1);
}

// The "Movimento" dialog of a ticked movement of task 14: OK with a value,
// blanks in every field, Cancel (the stored values stay).
TEST_P(BaixarTarefas, CamposExtrasDoMovimento) {
  // Each answer gives its own stored value: "123" is stored as "123|", a blank as no value, and
  // after Cancel the old "antigo|" stays while the movement is still closed.
  struct Caso {
    const char *Nome;
    TnRespostasMovimento::TnResposta Resposta;
    const char *Esperado;
  };
  const Caso casos[] = {
      {"ok com valor", {true, {QStringLiteral("123")}}, "1/2/2026-12-14/9/123|"},
      {"ok em branco", {true, {QStringLiteral(" ")}}, "1/2/2026-12-14/9/"},
      {"cancelar", {false, {}}, "1/2/2026-12-14/9/antigo|"},
  };
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.Nome);
    // Both movements are reopened on each pass, since the previous pass closed them.
    Con().Executar(QStringLiteral("update TAREFAMOVIM set SITUACTAREFA = '0', VALORMOVIM = 'antigo|' where "
                                  "CODIGOTAREFA = 14"));
    Con().Executar(QStringLiteral("update TAREFAMOVIM set SITUACTAREFA = '0' where CODIGOTAREFA = 13 and "
                                  "DATATAREFA = :d"),
                   QVariantList{D1003});
    // By company 1/1, user 4, open only: task 13 on 10/03 and task 14 on 05/03.
    TnPtrBaixar p = Listado(QStringLiteral("1"), QStringLiteral("4"), QStringLiteral("1"));
    ASSERT_TRUE(p);
    // Both open movements ticked: only task 14's asks.
    p->MarcarTodos1Click();
    TnRespostasMovimento dialogos({c.Resposta});
    EXPECT_TRUE(p->Salvar1Click());
    EXPECT_EQ(dialogos.Pendentes(), 0);
    EXPECT_EQ(dialogos.Titulos, QStringList{QStringLiteral("Movimento 730x250")});
    EXPECT_EQ(dialogos.Captions, QStringList{QStringLiteral("Protocolo")});
    // One dialog, for task 14 only, shown with no transaction open.
    EXPECT_EQ(dialogos.EmTransacao, QList<bool>{false}) << "diálogo respondido antes da transação";
    EXPECT_EQ(Linha(1, 1, 14, D0503), QString::fromLatin1(c.Esperado));
    EXPECT_EQ(Linha(1, 1, 13, D1003), QStringLiteral("1/2/2026-12-14/9/"));
    // Both movements are counted, whatever the dialog's answer.
    EXPECT_EQ(p->Baixadas(), 2);
  }
}

// The second update fails: nothing of that save is written, the ticks stay,
// the error goes on; the save can then go through.
TEST_P(BaixarTarefas, FalhaNaSegundaAtualizacaoDesfazTudo) {
  // A trigger per database makes any update of the 17/03 movement fail with "falha forçada".
  if (Tipo() == PostgreSQL) {
    Con().Executar(QStringLiteral(
        "create function kiv_falha_baixa() returns trigger as $$ begin if OLD.DATATAREFA = date '2025-03-17' then "
        "raise exception 'falha forçada'; end if; return NEW; end $$ language plpgsql"));
    Con().Executar(QStringLiteral("create trigger kiv_falha_baixa before update on TAREFAMOVIM for each row execute "
                                  "function kiv_falha_baixa()"));
  } else {
    Con().Executar(QStringLiteral("create trigger kiv_falha_baixa before update on TAREFAMOVIM when OLD.DATATAREFA "
                                  "= '2025-03-17' begin select raise(abort, 'falha forçada'); end"));
  }
  // All listed: 10/03 open and unticked, 17/03 done and ticked. Ticking 10/03 means both get
  // written, and the write of 17/03 fails.
  TnPtrBaixar p = Listado(QStringLiteral("0"), QStringLiteral("4"), QStringLiteral("0"));
  ASSERT_TRUE(p);
  ASSERT_EQ(Valores(p.get()), (QStringList{QStringLiteral("1|1|0|10/03/2025"), QStringLiteral("1|1|1|17/03/2025")}));
  Marcar(p.get(), QStringLiteral("1|1|0|10/03/2025"));
  const QStringList antes = Todos();
  TnRespostasMovimento dialogos({});
  // The save must throw, with the trigger's message in its text.
  try {
    p->Salvar1Click();
    ADD_FAILURE() << "a gravação deveria falhar";
  } catch (const std::exception &e) {
    EXPECT_NE(QString::fromUtf8(e.what()).indexOf(QStringLiteral("falha forçada")), -1) << e.what();
  }
  // Every row is as before, the 10/03 change included, and no transaction is left open.
  EXPECT_EQ(Todos(), antes);
  EXPECT_FALSE(nDMConexao().InTransaction());
  // Both ticks are kept, saving stays enabled, and no count line was added.
  EXPECT_EQ(p->FCheckListBox()->Marcados(),
            (QStringList{QStringLiteral("1|1|0|10/03/2025"), QStringLiteral("1|1|1|17/03/2025")}));
  EXPECT_TRUE(p->GravarHabilitado());
  EXPECT_TRUE(Mensagens(p.get()).isEmpty());
  EXPECT_EQ(p->npqPowerParam()->GetValues(QStringLiteral("pOperacao")), QStringLiteral("Gravar"));

  // On PostgreSQL a trigger is dropped with its table named.
  Con().Executar(QStringLiteral("drop trigger kiv_falha_baixa") +
                 (Tipo() == PostgreSQL ? QStringLiteral(" on TAREFAMOVIM") : QString()));
  // With the trigger gone, the same ticks save and both are counted.
  EXPECT_TRUE(p->Salvar1Click());
  EXPECT_EQ(Linha(1, 1, 13, D1003), QStringLiteral("1/2/2026-12-14/9/"));
  EXPECT_EQ(Mensagens(p.get()), QStringList{QStringLiteral("5 Total de tarefas baixadas 2")});
}

// Every item unticked: every listed movement reopened, typed, its values
// emptied; no count line. Movements not listed stay.
TEST_P(BaixarTarefas, TodosDesmarcadosReabre) {
  // Both listed movements are unticked, then saved.
  TnPtrBaixar p = Listado(QStringLiteral("0"), QStringLiteral("4"), QStringLiteral("0"));
  ASSERT_TRUE(p);
  p->Desmarcar1Click();
  EXPECT_TRUE(p->FCheckListBox()->Marcados().isEmpty());
  TnRespostasMovimento dialogos({});
  EXPECT_TRUE(p->Salvar1Click());
  // Each listed movement is written open, origin 2, user 9, its values emptied; those not listed
  // (April, task 14) keep origin 1 and user 3.
  EXPECT_EQ(Linha(1, 1, 13, D1003), QStringLiteral("0/2/2026-12-14/9/"));
  EXPECT_EQ(Linha(1, 1, 13, D1703), QStringLiteral("0/2/2026-12-14/9/"));
  EXPECT_EQ(Linha(1, 1, 13, D1004), QStringLiteral("0/1/2025-01-02/3/"));
  EXPECT_EQ(Linha(1, 1, 14, D0503), QStringLiteral("0/1/2025-01-02/3/antigo|"));
  // Nothing was closed, so no count line.
  EXPECT_EQ(p->Baixadas(), 0);
  EXPECT_TRUE(Mensagens(p.get()).isEmpty());
}

// A movement whose situation someone else changed after the listing is left
// as that user wrote it and not counted; the rest of the save goes on.
TEST_P(BaixarTarefas, AlteradoPorOutroNaoEhTocado) {
  // Listed with both movements: ticking 10/03 leaves both ticked.
  TnPtrBaixar p = Listado(QStringLiteral("0"), QStringLiteral("4"), QStringLiteral("0"));
  ASSERT_TRUE(p);
  Marcar(p.get(), QStringLiteral("1|1|0|10/03/2025"));
  // Both ticked now; another user closes 10/03 and reopens 17/03 meanwhile.
  Con().Executar(QStringLiteral("update TAREFAMOVIM set SITUACTAREFA = '1', ORIGEMDADO = 2, CODIGOUSUARIO = 5 "
                                "where CODIGOTAREFA = 13 and DATATAREFA = :d"),
                 QVariantList{D1003});
  Con().Executar(QStringLiteral("update TAREFAMOVIM set SITUACTAREFA = '0', ORIGEMDADO = 2, CODIGOUSUARIO = 5 "
                                "where CODIGOTAREFA = 13 and DATATAREFA = :d"),
                 QVariantList{D1703});
  TnRespostasMovimento dialogos({});
  EXPECT_TRUE(p->Salvar1Click());
  // Each row keeps what user 5 wrote: 10/03 stays done and 17/03 stays open, though ticked here.
  EXPECT_EQ(Linha(1, 1, 13, D1003), QStringLiteral("1/2/2025-01-02/5/x|"));
  EXPECT_EQ(Linha(1, 1, 13, D1703), QStringLiteral("0/2/2025-01-02/5/feito|"));
  // Neither row is counted and no count line is written.
  EXPECT_EQ(p->Baixadas(), 0);
  EXPECT_TRUE(Mensagens(p.get()).isEmpty());
  // The list shows them as they are now.
  EXPECT_EQ(Valores(p.get()), (QStringList{QStringLiteral("1|1|1|10/03/2025"), QStringLiteral("1|1|0|17/03/2025")}));
}

// An open movements register and consultation show the new situation after
// the save, without a refresh of their own.
TEST_P(BaixarTarefas, RegistroAbertoAtualizado) {
  // The date range the two registers below open with, so the March movements are in them.
  nDMConexao().DefinirSelecao(QStringLiteral("DataTarefa_MAIORIGUAL"), QDate(2025, 3, 1));
  nDMConexao().DefinirSelecao(QStringLiteral("DataTarefa_MENORIGUAL"), QDate(2025, 3, 31));
  const char *classes[] = {"TnKivDMTarefaMovim", "TnKivDCTarefaMovim"};
  QList<TnDMClientDataSet *> abertos;
  // dms owns the two data modules for the whole test; abertos only points to them.
  std::vector<TnPtrTeste<TnDMClientDataSet>> dms;
  for (const char *classe : classes) {
    dms.push_back(nCriarTeste<TnDMClientDataSet>(QString::fromLatin1(classe)));
    TnDMClientDataSet *dm = dms.back().get();
    ASSERT_NE(dm, nullptr) << classe;
    dm->nClientDataSet()->Open();
    ASSERT_TRUE(dm->nClientDataSet()->Locate(QStringLiteral("CODIGOEMPRESA;CODIGOESTAB;CODIGOTAREFA;DATATAREFA"),
                                             QVariantList{1, 1, 13, D1003}));
    EXPECT_EQ(dm->nClientDataSet()->FieldByName(QStringLiteral("SITUACTAREFA"))->AsString(), QStringLiteral("0"));
    abertos << dm;
  }
  TnPtrBaixar p = Listado(QStringLiteral("0"), QStringLiteral("4"), QStringLiteral("1"));
  ASSERT_TRUE(p);
  p->MarcarTodos1Click();
  TnRespostasMovimento dialogos({});
  // After the save both show the movement as done, without a refresh of their own.
  ASSERT_TRUE(p->Salvar1Click());
  for (TnDMClientDataSet *dm : abertos) {
    SCOPED_TRACE(dm->NomeClasse().toStdString());
    TnClientDataSet *ds = dm->nClientDataSet();
    ASSERT_TRUE(ds->Locate(QStringLiteral("CODIGOEMPRESA;CODIGOESTAB;CODIGOTAREFA;DATATAREFA"),
                           QVariantList{1, 1, 13, D1003}));
    EXPECT_EQ(ds->FieldByName(QStringLiteral("SITUACTAREFA"))->AsString(), QStringLiteral("1"));
  }
}

// Values reach the statements only as numbers and dates: anything else is
// refused on its parameter before anything is listed.
TEST_P(BaixarTarefas, ValoresQueNaoSaoNumerosSaoRecusados) {
  // One parameter at a time gets a value that is not a number; the others get valid ones.
  const std::pair<const char *, const char *> casos[] = {
      {"pCodigoTarefa", "13 or 1=1"},
      {"pCodigoUsuario", "4) or (1=1"},
  };
  for (const auto &[alias, valor] : casos) {
    SCOPED_TRACE(alias);
    TnPtrBaixar p = Processo();
    ASSERT_TRUE(p);
    TnpqPowerParam *params = p->npqPowerParam();
    params->SetValues(QStringLiteral("pCodigoTarefa"), QStringLiteral("13"));
    params->SetValues(QStringLiteral("pData"), QStringLiteral("01/03/2025"));
    params->SetValues(QStringLiteral("pDataFim"), QStringLiteral("31/03/2025"));
    params->SetValues(QString::fromLatin1(alias), QString::fromLatin1(valor));
    // The refusal must be EnParam naming that parameter, and nothing is listed.
    try {
      p->actSalvarExecute();
      ADD_FAILURE() << "deveria recusar";
    } catch (const EnParam &e) {
      EXPECT_EQ(e.Alias(), QString::fromLatin1(alias));
    }
    EXPECT_TRUE(Valores(p.get()).isEmpty());
  }
}

// ---------------------------------------------------------------- no database

TEST(BaixarTarefasClasse, AcaoDeMenuEParametros) {
  // Checks the menu entry: class, process type, caption, category, index, shortcut and image.
  nConferirAcaoMenu({.Classe = QStringLiteral("TnKivDPBaixarTarefas"), .Tipo = ntoProcesso,
                     .Caption = QStringLiteral("Baixar Múltiplas Tarefas"),
                     .Categoria = QStringLiteral("20 Movimentos\\10 Tarefas"), .Indice = 30,
                     .Atalho = scShift + scCtrl + 0x71, // F2
                     .Imagem = 166});

  TnPtrBaixar p = Processo();
  ASSERT_TRUE(p);
  TnpqPowerParam *params = p->npqPowerParam();
  EXPECT_EQ(params->Caption(), QStringLiteral("Baixar Múltiplas Tarefas"));
  // The process does not create the transaction itself and shows its messages in the tree.
  EXPECT_TRUE(p->NaoCriarTrans());
  EXPECT_TRUE(p->MsgTreeExibir());
  EXPECT_EQ(params->GetValues(QStringLiteral("pOperacao")), QStringLiteral("Gravar"));
  struct {
    const char *Alias;
    const char *Caption;
    bool Requerido; // by task, as it opens
  } const esperados[] = {{"pListar", "Baixar por", true},
                         {"pCodigoTarefa", "Tarefa", true},
                         {"pCodigoEmpresa", "Empresa", false},
                         {"pCodigoEstab", "Filial", false},
                         {"pData", "Data Inicial", true},
                         {"pDataFim", "Data Final", true},
                         {"pCodigoUsuario", "Usuário Responsável", false},
                         {"pAberta", "Listar somente as abertas?", false},
                         {"pOrdem", "Ordenação", false},
                         {"pTarefa", "", false},
                         {"pOrdenacao", "", false}};
  // Eleven parameters in this order, all of user type, with their caption and whether each is
  // required as the process opens.
  const QList<TnpqParamItem *> itens = params->ItensOrdenados();
  ASSERT_EQ(itens.size(), 11);
  for (int i = 0; i < itens.size(); ++i) {
    SCOPED_TRACE(esperados[i].Alias);
    EXPECT_EQ(itens[i]->Alias(), QString::fromLatin1(esperados[i].Alias));
    EXPECT_EQ(itens[i]->Caption(), QString::fromUtf8(esperados[i].Caption));
    EXPECT_EQ(itens[i]->Requerido(), esperados[i].Requerido);
    EXPECT_EQ(itens[i]->Tipo(), ntpUsuario);
  }
  // The mode list: "Tarefa" is 0 and the default, "Empresa/Filial" is 1.
  EXPECT_EQ(itens[0]->ListaValores(), QStringLiteral("Tarefa=0;Empresa/Filial=1"));
  EXPECT_EQ(itens[0]->GetAsString(), QStringLiteral("0"));
  EXPECT_EQ(itens[4]->TipoControle(), ntcData);
  // Open-only listing is the default, "1".
  EXPECT_EQ(itens[7]->GetAsString(), QStringLiteral("1"));
  EXPECT_EQ(itens[7]->Hint(), QStringLiteral("Informe se deseja listar somentas as tarefas abertas"));
  // pTarefa is the check list; pOrdenacao is hidden and holds "Montar".
  EXPECT_EQ(itens[9]->TipoControle(), ntcCheckListBox);
  EXPECT_FALSE(itens[10]->Visivel());
  EXPECT_EQ(itens[10]->GetAsString(), QStringLiteral("Montar"));
  // The order is a choice of the list, never a text of the user's.
  EXPECT_THROW(params->SetValues(QStringLiteral("pOrdem"), QStringLiteral("1; drop table TAREFA")), EnParam);
}

// The listing mode switches the selection parameters and the order choices;
// a change of a selection parameter empties the list; ticks enable saving.
TEST(BaixarTarefasClasse, RegrasDosParametros) {
  TnPtrBaixar p = Processo();
  ASSERT_TRUE(p);
  TnpqPowerParam *params = p->npqPowerParam();
  TnFraControle *ordem = params->EdFindFieldControl(QStringLiteral("pOrdem"));
  // Two letters per parameter: "H" enabled, "R" required, "-" otherwise; "HR" is both.
  auto estado = [&](const char *alias) {
    TnpqParamItem *i = params->Param(QString::fromLatin1(alias));
    return QStringLiteral("%1%2").arg(i->Habilitado() ? 'H' : '-').arg(i->Requerido() ? 'R' : '-');
  };
  struct Caso {
    const char *Listar;
    const char *OrdemAntes;
    const char *Tarefa;
    const char *Empresa;
    const char *Lista;
    const char *OrdemDepois;
  };
  // Company mode disables the task and requires company and establishment, with "Descrição" as
  // order 2; task mode does the reverse, with "Nome" as order 2. A valid order is kept, and an
  // empty one becomes "1".
  const Caso casos[] = {
      {"1", "2", "--", "HR", "Código=1;Descrição=2;Data=3", "2"},
      {"0", "", "HR", "--", "Código=1;Nome=2;Data=3", "1"},
      {"1", "3", "--", "HR", "Código=1;Descrição=2;Data=3", "3"},
  };
  // The order's list is wide enough for its longest choice, the same in
  // both modes.
  const int largura = QFontMetrics(QGuiApplication::font()).horizontalAdvance(QStringLiteral("Descrição")) + 30;
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.Listar);
    params->SetValues(QStringLiteral("pOrdem"), QString::fromLatin1(c.OrdemAntes));
    // A list built before: the mode change empties it.
    TnFraControle *lista = p->FCheckListBox();
    // A ticked item enables saving; the mode change must then empty the list and disable it again.
    lista->SetItens({TnItemLista{QStringLiteral("a"), QStringLiteral("13|0|10/03/2025"), false}});
    lista->SetMarcado(0, true);
    EXPECT_TRUE(p->GravarHabilitado());
    params->SetValues(QStringLiteral("pListar"), QString::fromLatin1(c.Listar));
    EXPECT_TRUE(lista->Itens().isEmpty());
    EXPECT_FALSE(p->GravarHabilitado());
    EXPECT_EQ(estado("pCodigoTarefa"), QString::fromLatin1(c.Tarefa));
    EXPECT_EQ(estado("pCodigoEmpresa"), QString::fromLatin1(c.Empresa));
    EXPECT_EQ(estado("pCodigoEstab"), QString::fromLatin1(c.Empresa));
    EXPECT_EQ(ordem->ListaValores(), QString::fromUtf8(c.Lista));
    EXPECT_EQ(ordem->GetAsString(), QString::fromLatin1(c.OrdemDepois));
    EXPECT_GE(ordem->Largura(), largura);
  }
  // Kept to show that the selection parameters below leave the order's width alone.
  const int larguraOrdem = ordem->Largura();
  // Every selection parameter empties the list; the order does not.
  const char *selecao[] = {"pCodigoTarefa", "pData", "pDataFim", "pCodigoEmpresa",
                           "pCodigoEstab", "pAberta", "pCodigoUsuario"};
  const char *valores[] = {"13", "01/03/2025", "31/03/2025", "1", "1", "0", "4"};
  // Each selection parameter in turn empties a freshly ticked list.
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE(selecao[i]);
    TnFraControle *lista = p->FCheckListBox();
    lista->SetItens({TnItemLista{QStringLiteral("a"), QStringLiteral("13|0|10/03/2025"), false}});
    lista->SetMarcado(0, true);
    params->SetValues(QString::fromLatin1(selecao[i]), QString::fromLatin1(valores[i]));
    EXPECT_TRUE(lista->Itens().isEmpty());
    EXPECT_FALSE(p->GravarHabilitado());
    EXPECT_EQ(ordem->Largura(), larguraOrdem);
  }
  TnFraControle *lista = p->FCheckListBox();
  lista->SetItens({TnItemLista{QStringLiteral("a"), QStringLiteral("13|0|10/03/2025"), false}});
  // Changing only the order keeps the list; ticking all then enables saving.
  params->SetValues(QStringLiteral("pOrdem"), QStringLiteral("2"));
  EXPECT_EQ(lista->Itens().size(), 1);
  p->MarcarTodos1Click();
  EXPECT_EQ(lista->Marcados(), QStringList{QStringLiteral("13|0|10/03/2025")});
  EXPECT_TRUE(p->GravarHabilitado());
}

} // namespace

// Instantiates every TEST_P of the fixture once per supported database.
KIV_TESTE_BANCOS(BaixarTarefas);

} // namespace test_baixartarefas
