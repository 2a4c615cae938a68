/*
 * Collects rows for one table declared in the schema and hands them, a block at a time, to a
 * channel the connection's dialect creates. The constructor checks the given columns against the
 * merged table definition and records which setters each column takes. The Set methods fill the
 * current row's cells: integers are held in the cell, other values as UTF-8 text in a buffer
 * beside the row. Acrescentar, Substituir or Excluir move the row into the block, which Gravar
 * writes once it is full. Rows still held when the object is destroyed are only warned about.
 */
#include "nGravadorLote_U.h"
#include "nConverterValor_U.h"
#include "nBCD_U.h"
#include "nBlocoLote_U.h"
#include "nConexaoBD_U.h"
#include "nDMConexao_U.h"
#include "nDialeto_U.h"
#include "nEsquema_U.h"
#include "nExcecoes_U.h"
#include <QDateTime>
#include <QStringEncoder>
#include <exception>
#include <utility>

TnCanalLote::~TnCanalLote() = default;

namespace {
// The setters a column takes, by its type.
enum TnSetter : quint8 { sInteiro = 1, sTexto = 2, sData = 4, sDataHora = 8, sBCD = 16 };

// Float and FMTBCD columns take both whole numbers and BCD values. Blob columns take no setter,
// and the constructor refuses them.
quint8 settersDoTipo(TnTipoCampo tipo) {
  switch (tipo) {
  case TnTipoCampo::SmallInt:
  case TnTipoCampo::Integer:
  case TnTipoCampo::LargeInt:
  case TnTipoCampo::Boolean:
    return sInteiro;
  case TnTipoCampo::FMTBCD:
  case TnTipoCampo::Float:
    return sInteiro | sBCD;
  case TnTipoCampo::String:
  case TnTipoCampo::Memo:
    return sTexto;
  case TnTipoCampo::Date:
    return sData;
  case TnTipoCampo::SQLTimeStamp:
  case TnTipoCampo::DateTime:
    return sDataHora;
  case TnTipoCampo::Blob:
    break;
  }
  return 0;
}

// The name of the expected value, for the message thrown when a column is given a value of another
// kind.
const char *nomeSetter(TnSetter s) {
  switch (s) {
  case sInteiro:
    return "um número inteiro";
  case sTexto:
    return "um texto";
  case sData:
    return "uma data";
  case sDataHora:
    return "uma data e hora";
  case sBCD:
    return "um número decimal";
  }
  return "";
}

// Writes n digits of v (zero filled) at p.
inline char *digitos(char *p, int v, int n) {
  // Digits are filled from the right and only the lowest n are kept, so digitos(p, 7, 2) writes
  // "07" and digitos(p, 123, 2) writes "23". The callers check the year so that four digits are
  // enough.
  for (int i = n - 1; i >= 0; --i) {
    p[i] = char('0' + v % 10);
    v /= 10;
  }
  return p + n;
}
} // namespace

struct TnGravadorLote::TnDados {
  TnDados(TnConexaoBD &con) : Con(con) {}
  TnConexaoBD &Con;
  TnDefinicaoLote Def;
  QList<quint8> Setters;
  std::unique_ptr<TnCanalLote> Canal;
  TnBlocoLote Bloco;
  // The row being built; its text apart until the row is ended.
  QList<TnCelulaLote> Linha;
  QByteArray TextoLinha;
  // Stateless: half of a character pair at the end of one value is a
  // replacement character of that value, not carried into the next.
  QStringEncoder Utf8{QStringEncoder::Utf8, QStringEncoder::Flag::Stateless};
  // The default block holds 10000 rows; SetTamanhoBloco changes it.
  int TamanhoBloco = 10000;
  qint64 Proxima = 0; // number of the next row
  // A refused row is reported as Base plus its index in the block, which is the number Encerrar
  // returned for it.
  qint64 Base = 0;    // number of the block's first row
  int InsercoesNoBloco = 0;
  qint64 Inseridos = 0;
  qint64 Excluidos = 0;
  QList<TnRecusaLote> Recusadas;

  // Checks both the column index and the kind of value: SetAsString on an Integer column throws
  // instead of storing text there.
  TnCelulaLote &Celula(int coluna, TnSetter setter) {
    if (coluna < 0 || coluna >= Linha.size())
      throw EnErro(QStringLiteral("A gravação em lote da tabela %1 não tem a coluna %2.").arg(Def.Tabela).arg(coluna));
    if (!(Setters[coluna] & setter))
      throw EnErro(QStringLiteral("A coluna %1 da tabela %2 não recebe %3.")
                       .arg(Def.Colunas[coluna], Def.Tabela, QString::fromUtf8(nomeSetter(setter))));
    return Linha[coluna];
  }
  // Room for n bytes of the cell's text at the end of the row's text.
  char *Reservar(TnCelulaLote &c, qsizetype n) {
    c.Estado = TnCelulaLote::Texto;
    c.Valor = TextoLinha.size();
    TextoLinha.resize(TextoLinha.size() + n);
    return TextoLinha.data() + c.Valor;
  }
  void Fechar(TnCelulaLote &c, const char *fim) {
    c.Tamanho = qint32(fim - (TextoLinha.constData() + c.Valor));
    TextoLinha.resize(c.Valor + c.Tamanho);
  }

  // Rebuilds a cell of the block as a QVariant for the report of a refused row. Integer cells come
  // back as qint64 whatever the column type, and text is parsed back with the same formats the
  // setters wrote.
  QVariant Valor(int linha, int coluna) const {
    const TnCelulaLote &c = Bloco.Celula(linha, coluna);
    if (c.Estado == TnCelulaLote::Inteiro)
      return QVariant(c.Valor);
    if (c.Estado != TnCelulaLote::Texto)
      return QVariant();
    const QString t = QString::fromUtf8(Bloco.Bytes(c), c.Tamanho);
    switch (Def.Tipos[coluna]) {
    case TnTipoCampo::Date:
      return QDate::fromString(t, QStringLiteral("yyyy-MM-dd"));
    case TnTipoCampo::SQLTimeStamp:
    case TnTipoCampo::DateTime:
      return QDateTime::fromString(t, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case TnTipoCampo::FMTBCD:
    case TnTipoCampo::Float:
      return QVariant::fromValue(TnBCD::DeTexto(t));
    default:
      return t;
    }
  }
};

// A key refusal maps to neKeyViolation; any other refusal maps to neForeignKeyViolation.
ErroBanco nErroDaRecusa(const TnRecusaLote &recusa) {
  return ErroBanco(recusa.Mensagem, recusa.Motivo == TnResultadoTolerante::ChaveDuplicada ? neKeyViolation
                                                                                         : neForeignKeyViolation);
}

TnGravadorLote::TnGravadorLote(TnConexaoBD &con, const QString &tabela, const QStringList &colunas)
    : F(std::make_unique<TnDados>(con)) {
  TnTabelaDef tab;
  if (!nDefinicaoTabela(tabela, tab))
    throw EnErro(QStringLiteral("A tabela %1 não está declarada no esquema.").arg(tabela));
  TnDefinicaoLote &d = F->Def;
  d.Tabela = tab.Nome;
  for (const QString &nome : colunas) {
    // Names are trimmed and upper-cased before matching, so " codigo" finds CODIGO. The order of
    // `colunas` gives the index the setters use.
    const QString c = nome.trimmed().toUpper();
    auto it = std::find_if(tab.Colunas.cbegin(), tab.Colunas.cend(), [&](const TnColunaDef &x) { return x.Nome == c; });
    if (it == tab.Colunas.cend())
      throw EnErro(QStringLiteral("A tabela %1 não tem a coluna %2.").arg(tab.Nome, nome));
    if (d.Colunas.contains(c))
      throw EnErro(QStringLiteral("A coluna %1 foi dada duas vezes para a gravação em lote.").arg(c));
    if (!settersDoTipo(it->Tipo))
      throw EnErro(QStringLiteral("A coluna %1 da tabela %2 não pode ser gravada em lote.").arg(c, tab.Nome));
    d.Colunas << c;
    d.Tipos << it->Tipo;
    d.Tamanhos << it->Tamanho;
    d.Escalas << it->Escala;
    F->Setters << settersDoTipo(it->Tipo);
  }
  if (d.Colunas.isEmpty())
    throw EnErro(QStringLiteral("Nenhuma coluna foi dada para a gravação em lote da tabela %1.").arg(tab.Nome));
  // Chave holds the positions of the primary key columns among the given ones. If any key column
  // is missing, Chave is left empty and Encerrar then allows only inserts.
  for (const QString &k : std::as_const(tab.ChavePrimaria)) {
    const int i = int(d.Colunas.indexOf(k));
    if (i < 0) {
      d.Chave.clear();
      break;
    }
    d.Chave << i;
  }
  F->Bloco.Colunas = int(d.Colunas.size());
  F->Linha.resize(d.Colunas.size());
  // The channel is created only after the definition is complete, since it receives it.
  F->Canal = con.Dialeto().CriarCanalLote(con, d);
}

TnGravadorLote::~TnGravadorLote() {
  // The warning is suppressed while an exception is unwinding, when unwritten rows are expected.
  if (F->Bloco.Linhas() > 0 && std::uncaught_exceptions() == 0)
    qWarning("Gravação em lote da tabela %s terminada com %d linha(s) não gravada(s).",
             qUtf8Printable(F->Def.Tabela), F->Bloco.Linhas());
}

void TnGravadorLote::SetAsInteger(int coluna, qint64 valor) {
  TnCelulaLote &c = F->Celula(coluna, sInteiro);
  c.Estado = TnCelulaLote::Inteiro;
  c.Valor = valor;
}

void TnGravadorLote::SetAsString(int coluna, const QString &valor) {
  TnCelulaLote &c = F->Celula(coluna, sTexto);
  // A null string writes NULL, while an empty but non-null string writes an empty text.
  if (valor.isNull()) {
    c.Estado = TnCelulaLote::Nula;
    return;
  }
  if (valor.contains(QChar(0)))
    throw EnErro(QStringLiteral("O texto contém um caractere nulo e não pode ir ao banco de dados."));
  // Each UTF-16 unit needs at most three UTF-8 bytes (a surrogate pair is two units for four
  // bytes), so this bound always holds the encoded text.
  char *p = F->Reservar(c, valor.size() * 3);
  F->Fechar(c, F->Utf8.appendToBuffer(p, valor));
}

void TnGravadorLote::SetAsDate(int coluna, const QDate &valor) {
  TnCelulaLote &c = F->Celula(coluna, sData);
  if (!valor.isValid()) {
    c.Estado = TnCelulaLote::Nula;
    return;
  }
  int a, m, d;
  valor.getDate(&a, &m, &d);
  // Years outside 1..9999 would not fit the four-digit "yyyy-MM-dd" text that Valor parses back.
  if (a < 1 || a > 9999)
    throw EnErro(QStringLiteral("A data %1 está fora do intervalo aceito.").arg(valor.toString(Qt::ISODate)));
  char *p = F->Reservar(c, 10);
  p = digitos(p, a, 4);
  *p++ = '-';
  p = digitos(p, m, 2);
  *p++ = '-';
  F->Fechar(c, digitos(p, d, 2));
}

void TnGravadorLote::SetAsDateTime(int coluna, const QDateTime &valor) {
  TnCelulaLote &c = F->Celula(coluna, sDataHora);
  // The wall clock as it is held, whatever the workstation's zone.
  const QDateTime local = nDataHoraParede(valor);
  if (!local.isValid()) {
    c.Estado = TnCelulaLote::Nula;
    return;
  }
  int a, m, d;
  local.date().getDate(&a, &m, &d);
  if (a < 1 || a > 9999)
    throw EnErro(QStringLiteral("A data %1 está fora do intervalo aceito.").arg(local.toString(Qt::ISODate)));
  const QTime h = local.time();
  // Nineteen bytes for "yyyy-MM-dd HH:mm:ss"; milliseconds are not written.
  char *p = F->Reservar(c, 19);
  p = digitos(p, a, 4);
  *p++ = '-';
  p = digitos(p, m, 2);
  *p++ = '-';
  p = digitos(p, d, 2);
  *p++ = ' ';
  p = digitos(p, h.hour(), 2);
  *p++ = ':';
  p = digitos(p, h.minute(), 2);
  *p++ = ':';
  F->Fechar(c, digitos(p, h.second(), 2));
}

void TnGravadorLote::SetAsBCD(int coluna, const TnBCD &valor) {
  TnCelulaLote &c = F->Celula(coluna, sBCD);
  char t[32];
  const int n = valor.ParaTexto(t);
  char *p = F->Reservar(c, n);
  std::memcpy(p, t, size_t(n));
  F->Fechar(c, p + n);
}

// Clear sets the cell to NULL explicitly, unlike a cell never set, which Encerrar refuses.
void TnGravadorLote::Clear(int coluna) {
  if (coluna < 0 || coluna >= F->Linha.size())
    throw EnErro(QStringLiteral("A gravação em lote da tabela %1 não tem a coluna %2.").arg(F->Def.Tabela).arg(coluna));
  F->Linha[coluna].Estado = TnCelulaLote::Nula;
}

qint64 TnGravadorLote::Acrescentar() { return Encerrar(TnOperacaoLote::Inserir); }
qint64 TnGravadorLote::Substituir() { return Encerrar(TnOperacaoLote::Substituir); }
qint64 TnGravadorLote::Excluir() { return Encerrar(TnOperacaoLote::Excluir); }

// Closes the current row with its operation and moves it into the block; the returned number
// counts rows from 0 for the life of the object, across blocks.
qint64 TnGravadorLote::Encerrar(TnOperacaoLote operacao) {
  TnDados &d = *F;
  if (operacao != TnOperacaoLote::Inserir && d.Def.Chave.isEmpty())
    throw EnErro(QStringLiteral("As colunas dadas para a gravação em lote não contêm a chave da tabela %1.")
                     .arg(d.Def.Tabela));
  auto exigir = [&](int coluna) {
    if (d.Linha[coluna].Estado == TnCelulaLote::Vazia)
      throw EnErro(QStringLiteral("A coluna %1 da tabela %2 ficou sem valor na gravação em lote.")
                       .arg(d.Def.Colunas[coluna], d.Def.Tabela));
  };
  // A delete needs only the key columns; inserts and replacements need every column given.
  if (operacao == TnOperacaoLote::Excluir) {
    for (int k : std::as_const(d.Def.Chave))
      exigir(k);
    // The block's deletes run before its inserts: rows to insert given
    // earlier are written first.
    if (d.InsercoesNoBloco > 0)
      Gravar();
  } else {
    for (int i = 0; i < d.Linha.size(); ++i)
      exigir(i);
    // Counts Inserir and Substituir rows, since both insert, so that a later delete knows the
    // block must be written first.
    ++d.InsercoesNoBloco;
  }
  // Text offsets become offsets into the block's text: with 100 bytes already in the block, a cell
  // at offset 4 of its row moves to 104.
  const qint64 deslocamento = d.Bloco.Texto.size();
  if (deslocamento > 0)
    for (TnCelulaLote &c : d.Linha)
      if (c.Estado == TnCelulaLote::Texto)
        c.Valor += deslocamento;
  if (d.Bloco.Celulas.isEmpty())
    d.Bloco.Celulas.reserve(qsizetype(std::min(d.TamanhoBloco, 16384)) * d.Linha.size());
  d.Bloco.Celulas.append(d.Linha);
  // The row's cells go back to the default state, so values from one row never carry over to the
  // next.
  std::fill(d.Linha.begin(), d.Linha.end(), TnCelulaLote());
  d.Bloco.Texto.append(d.TextoLinha);
  d.TextoLinha.clear();
  d.Bloco.Operacoes.append(operacao);
  const qint64 numero = d.Proxima++;
  // A full block is written at once; a refusal there is recorded in Recusadas, not thrown.
  if (d.Bloco.Linhas() >= d.TamanhoBloco)
    Gravar();
  return numero;
}

namespace {
bool recusada(const ErroBanco &e) { return e.Tipo() == neKeyViolation || e.Tipo() == neForeignKeyViolation; }
} // namespace

// The guard empties the block and moves Base on whether the write succeeds or throws, so a failed
// block is dropped, not retried. On any exception the counters and refusals are put back to their
// values before this block.
void TnGravadorLote::Gravar() {
  TnDados &d = *F;
  if (d.Bloco.Linhas() == 0)
    return;
  struct TnEsvaziar {
    TnDados &D;
    ~TnEsvaziar() {
      D.Bloco.Limpar();
      D.Base = D.Proxima;
      D.InsercoesNoBloco = 0;
    }
  } esvaziar{d};
  const qint64 inseridos = d.Inseridos;
  const qint64 excluidos = d.Excluidos;
  const qsizetype recusadas = d.Recusadas.size();
  try {
    // The common case: the whole block in a single savepoint.
    if (TentarParte(0, d.Bloco.Linhas()))
      return;
    // Refused: written again in parts, all of them inside a savepoint of
    // the block, so that an error other than a refused row in a later part
    // takes the parts already written away with it.
    TnTransacao bloco(d.Con);
    Dividir(0, d.Bloco.Linhas());
    bloco.Commit();
  } catch (...) {
    d.Inseridos = inseridos;
    d.Excluidos = excluidos;
    d.Recusadas.resize(recusadas);
    throw;
  }
}

// Rows [inicio, fim) of the block in a savepoint of their own: the deletes,
// then the inserts. Returns false when the database refused them for a key
// or a foreign key, the savepoint rolled back; a single row refused is
// reported.
bool TnGravadorLote::TentarParte(int inicio, int fim) {
  TnDados &d = *F;
  QList<int> exclusoes;
  QList<int> insercoes;
  for (int i = inicio; i < fim; ++i) {
    const TnOperacaoLote op = d.Bloco.Operacoes[i];
    if (op != TnOperacaoLote::Inserir)
      exclusoes << i;
    if (op != TnOperacaoLote::Excluir)
      insercoes << i;
  }
  // Deleted rows are counted only after the commit, so a refused part adds nothing to the
  // counters.
  TnTransacao parte(d.Con);
  try {
    const qint64 excluidos = exclusoes.isEmpty() ? 0 : d.Canal->Excluir(d.Bloco, exclusoes);
    if (!insercoes.isEmpty())
      d.Canal->Inserir(d.Bloco, insercoes);
    parte.Commit();
    d.Excluidos += excluidos;
    d.Inseridos += insercoes.size();
    return true;
  } catch (const ErroBanco &e) {
    if (!recusada(e))
      throw; // the part rolled back as it leaves
    parte.RollBack();
    // Only a single refused row is recorded. A larger refused part returns false so that Dividir
    // splits it, and each row is reported at most once.
    if (fim - inicio == 1) {
      TnRecusaLote r;
      r.Linha = d.Base + inicio;
      r.Operacao = d.Bloco.Operacoes[inicio];
      r.Motivo = e.Tipo() == neKeyViolation ? TnResultadoTolerante::ChaveDuplicada
                                            : TnResultadoTolerante::ChaveEstrangeira;
      r.Mensagem = e.Mensagem();
      // The cells are read from the block before Gravar clears it, so the report keeps its own
      // copy of the values.
      for (int c = 0; c < d.Bloco.Colunas; ++c)
        r.Valores << d.Valor(inicio, c);
      d.Recusadas.append(r);
    }
    return false;
  }
}

// Rows [inicio, fim), refused together, written again in halves, each in its
// own savepoint, a refused half halved again down to single rows: exactly
// the refused rows are left out (a replaced row stays as it was) and
// reported, at the cost of a few statements per refused row.
void TnGravadorLote::Dividir(int inicio, int fim) {
  // For 10 rows, [0,5) and [5,10) are tried; a refused [0,5) is split into [0,2) and [2,5), and so
  // on down to single rows. A replacement's delete and insert stay in one part, so both are undone
  // together.
  const int meio = inicio + (fim - inicio) / 2;
  for (const auto &[a, b] : {std::pair{inicio, meio}, std::pair{meio, fim}})
    if (!TentarParte(a, b) && b - a > 1)
      Dividir(a, b);
}

void TnGravadorLote::SetTamanhoBloco(int linhas) {
  // A size below one row is refused, since a block must hold at least the row just added.
  if (linhas < 1)
    throw EnErro(QStringLiteral("O bloco da gravação em lote precisa de ao menos uma linha."));
  F->TamanhoBloco = linhas;
}

qint64 TnGravadorLote::Inseridos() const { return F->Inseridos; }
qint64 TnGravadorLote::Excluidos() const { return F->Excluidos; }
const QList<TnRecusaLote> &TnGravadorLote::Recusadas() const { return F->Recusadas; }
