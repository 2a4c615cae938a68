/*
 * Keeps user passwords as salted PBKDF2-HMAC-SHA256 hashes and checks logins against them. A
 * password is written by gravarSenha, which draws a fresh salt, derives with the current iteration
 * count and stores hex text in NSENHAUSUARIO. A login goes through lerSenha, which finds the user
 * by case-folded name and reads that row, then a derivation with the stored salt and count, then
 * conferir. The derivation compresses the key's two pads once and uses a shared atomic flag to
 * choose between the processor's SHA instructions and a portable compression. TnLoginAdiantado
 * splits a login so the derivation runs on its own thread between reading the row and concluding.
 */
#include "nUsuario_U.h"
#include "nConexaoBD_U.h"
#include "nDMConexao_U.h"
#include "nDataSet_U.h"
#include "nExcecoes_U.h"
#include "nField_U.h"
#include "nParams_U.h"
#include "nQuery_U.h"
#include <QCryptographicHash>
#include <QRandomGenerator>
#include <array>
#include <atomic>
#include <cstring>
#include <future>
#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#include <immintrin.h>
#endif

namespace {

// Sixteen random bytes per salt; gerarSal fills them as 32-bit words, so the size must stay a
// multiple of four.
constexpr int TAMANHO_SAL = 16;   // bytes
// Tem() accepts a stored hash only of exactly this length, the 32 bytes nDerivarSenha returns.
constexpr int TAMANHO_HASH = 32;  // bytes (SHA-256)
// Longest trimmed name nCriarPrimeiroUsuario accepts, checked before the insert so the user reads
// the program's message rather than the database's.
constexpr int TAMANHO_NOME = 40;  // USUARIO.NOMEUSUARIO

// Process-wide count for new hashes, a function-local static so it exists before any caller;
// existing rows keep the count they were stored with.
int &iteracoesNovas() {
  static int n = nIteracoesSenhaPadrao;
  return n;
}

TnConexaoBD &conexao() { return nDMConexao().nSQLConnection(); }

// The salt comes from QRandomGenerator::system(), the operating system's random source, as four
// words copied out as 16 bytes.
QByteArray gerarSal() {
  std::array<quint32, TAMANHO_SAL / 4> palavras;
  QRandomGenerator::system()->fillRange(palavras.data(), palavras.size());
  return QByteArray(reinterpret_cast<const char *>(palavras.data()), TAMANHO_SAL);
}

// Passwords are hashed as their UTF-8 bytes, so the same text gives the same hash on every
// platform.
QByteArray derivar(const QString &senha, const QByteArray &sal, int iteracoes) {
  return nDerivarSenha(senha.toUtf8(), sal, iteracoes);
}

// Compares without stopping at the first difference, so the time taken does
// not tell how much of a hash matched.
bool iguaisTempoConstante(const QByteArray &a, const QByteArray &b) {
  // A length mismatch returns at once; conferir refuses a record of the wrong length through Tem()
  // in any case.
  if (a.size() != b.size())
    return false;
  // ORs the XOR of every byte pair, so dif is zero only when all bytes match, and the loop always
  // runs to the end.
  unsigned char dif = 0;
  for (qsizetype i = 0; i < a.size(); ++i)
    dif |= static_cast<unsigned char>(a[i] ^ b[i]);
  return dif == 0;
}

void exigirSenha(const QString &senha) {
  // Only whitespace counts as blank; the password itself is hashed untrimmed, so leading or
  // trailing spaces are part of it.
  if (senha.trimmed().isEmpty())
    throw EnErro(QStringLiteral("A senha não pode ficar em branco."));
}

bool usuarioExiste(TnConexaoBD &con, int codigo) {
  auto r = nAbrir(con, QStringLiteral("select CODIGOUSUARIO from USUARIO where CODIGOUSUARIO = :pCodigoUsuario"),
                     QVariantList{codigo});
  return !r->IsEmpty();
}

// Keeps one NSENHAUSUARIO row per user: an update first and, when it touched no row, an insert;
// callers run it inside their TnTransacao.
void gravarSenha(TnConexaoBD &con, int codigo, const QString &senha) {
  const int iteracoes = iteracoesNovas();
  const QByteArray sal = gerarSal();
  const QByteArray hash = derivar(senha, sal, iteracoes);
  // Hash and salt are stored as hex text; lerSenha turns them back into bytes with fromHex.
  TnParams p{{QStringLiteral("pCodigoUsuario"), codigo},
             {QStringLiteral("pHash"), QString::fromLatin1(hash.toHex())},
             {QStringLiteral("pSal"), QString::fromLatin1(sal.toHex())},
             {QStringLiteral("pIteracoes"), iteracoes}};
  int n = con.Executar(QStringLiteral("update NSENHAUSUARIO set SENHAHASH = :pHash, SENHASAL = :pSal, "
                                      "ITERACOES = :pIteracoes where CODIGOUSUARIO = :pCodigoUsuario"),
                       p);
  // n is the count of rows the update changed; zero means the user had no password row yet.
  if (n == 0)
    con.Executar(QStringLiteral("insert into NSENHAUSUARIO (CODIGOUSUARIO, SENHAHASH, SENHASAL, ITERACOES) "
                                "values (:pCodigoUsuario, :pHash, :pSal, :pIteracoes)"),
                 p);
}

// The code of the one user whose name equals `nome` without regard to case;
// -1 when there is none or more than one.
int codigoPorNome(TnConexaoBD &con, const QString &nome) {
  // Both sides are trimmed and case-folded, so ' admin ' and 'ADMIN' match; a blank name matches
  // nobody.
  const QString procurado = nome.trimmed().toCaseFolded();
  if (procurado.isEmpty())
    return -1;
  // Reads every user and compares in the program, so the match follows Qt's case folding whatever
  // the database's collation.
  auto r = nAbrir(con, QStringLiteral("select CODIGOUSUARIO, NOMEUSUARIO from USUARIO"));
  int achado = -1;
  for (r->First(); !r->Eof(); r->Next()) {
    if (r->Fields(1)->AsString().trimmed().toCaseFolded() != procurado)
      continue;
    // A second match makes the name ambiguous: -1, the same answer as no match, so the login is
    // refused.
    if (achado >= 0)
      return -1;
    achado = r->Fields(0)->AsInteger();
  }
  return achado;
}

} // namespace

// ----------------------------------------------------------- PBKDF2-SHA256
// PBKDF2-HMAC-SHA256 with the key's two padded blocks compressed once per
// derivation: every iteration after the first is then two compressions of
// one block each (HMAC through a general hash object takes four, and the
// pads again). The result is the standard one, byte for byte.
namespace {

// The 64 round constants; round i of either compression adds entry i, and the SHA path loads them
// four at a time.
constexpr quint32 KSha256[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};
// The starting state copied into each hash the derivation begins; the inner and outer pads are
// compressed from it, and terminar continues from those.
constexpr quint32 KInicioSha256[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                      0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};

// Rotation right; every caller passes n between 2 and 25, so neither shift is by 32.
inline quint32 rotr(quint32 x, int n) { return (x >> n) | (x << (32 - n)); }

// One block (16 big-endian words) into the state.
void comprimir(quint32 h[8], const quint32 bloco[16]) {
  // The message schedule: the 16 block words, then 48 more, each made from four earlier ones.
  quint32 w[64];
  for (int i = 0; i < 16; ++i)
    w[i] = bloco[i];
  for (int i = 16; i < 64; ++i) {
    const quint32 s0 = rotr(w[i - 15], 7) ^ rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
    const quint32 s1 = rotr(w[i - 2], 17) ^ rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
    w[i] = w[i - 16] + s0 + w[i - 7] + s1;
  }
  // The eight working variables; the last is named k because h is already the state array.
  quint32 a = h[0], b = h[1], c = h[2], d = h[3], e = h[4], f = h[5], g = h[6], k = h[7];
  for (int i = 0; i < 64; ++i) {
    const quint32 t1 = k + (rotr(e, 6) ^ rotr(e, 11) ^ rotr(e, 25)) + ((e & f) ^ (~e & g)) + KSha256[i] + w[i];
    const quint32 t2 = (rotr(a, 2) ^ rotr(a, 13) ^ rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
    k = g;
    g = f;
    f = e;
    e = d + t1;
    d = c;
    c = b;
    b = a;
    a = t1 + t2;
  }
  // Adding the working variables back into the state is what chains this block to the next one.
  h[0] += a;
  h[1] += b;
  h[2] += c;
  h[3] += d;
  h[4] += e;
  h[5] += f;
  h[6] += g;
  h[7] += k;
}

#if defined(__x86_64__) || defined(__i386__)
// The same compression through the processor's SHA instructions: a tenth
// of the time of the portable one, which stays for processors without them.
// The state goes into the instructions' order (ABEF, CDGH) and back.
__attribute__((target("sha,sse4.1"))) void comprimirSha(quint32 h[8], const quint32 bloco[16]) {
  // Loads the state as two vectors and shuffles it from A..H order into the ABEF and CDGH pairs
  // that sha256rnds2 works on.
  __m128i tmp = _mm_loadu_si128(reinterpret_cast<const __m128i *>(h));
  __m128i estado1 = _mm_loadu_si128(reinterpret_cast<const __m128i *>(h + 4));
  tmp = _mm_shuffle_epi32(tmp, 0xB1);             // CDAB
  estado1 = _mm_shuffle_epi32(estado1, 0x1B);     // EFGH
  __m128i estado0 = _mm_alignr_epi8(tmp, estado1, 8); // ABEF
  estado1 = _mm_blend_epi16(estado1, tmp, 0xF0);  // CDGH
  // Kept so they can be added back after the 64 rounds, as the portable code adds a..k to h.
  const __m128i abef = estado0, cdgh = estado1;

  // The schedule as a ring of four vectors of four words each; group r lives in w[r % 4].
  __m128i w[4];
  for (int i = 0; i < 4; ++i)
    w[i] = _mm_loadu_si128(reinterpret_cast<const __m128i *>(bloco + 4 * i));
  // Sixteen passes of four rounds: each sha256rnds2 does two rounds with the low two words of msg,
  // and the shuffle then brings the high two down.
  for (int r = 0; r < 16; ++r) {
    if (r >= 4) {
      // W[4r..4r+3] from the four groups before it.
      const __m128i a = w[r % 4], b = w[(r + 1) % 4], c = w[(r + 2) % 4], d = w[(r + 3) % 4];
      // Example: at r = 4 slot w[0] holds W0..W3 and is replaced by W16..W19, computed from groups
      // 0 to 3; alignr supplies W9..W12, the W[i-7] terms.
      w[r % 4] = _mm_sha256msg2_epu32(_mm_add_epi32(_mm_sha256msg1_epu32(a, b), _mm_alignr_epi8(d, c, 4)), d);
    }
    __m128i msg = _mm_add_epi32(w[r % 4], _mm_loadu_si128(reinterpret_cast<const __m128i *>(KSha256 + 4 * r)));
    estado1 = _mm_sha256rnds2_epu32(estado1, estado0, msg);
    msg = _mm_shuffle_epi32(msg, 0x0E);
    estado0 = _mm_sha256rnds2_epu32(estado0, estado1, msg);
  }
  estado0 = _mm_add_epi32(estado0, abef);
  estado1 = _mm_add_epi32(estado1, cdgh);
  // Undoes the shuffle so the state goes back into h in A..H order, as the portable compression
  // leaves it.
  tmp = _mm_shuffle_epi32(estado0, 0x1B);         // FEBA
  estado1 = _mm_shuffle_epi32(estado1, 0xB1);     // DCHG
  estado0 = _mm_blend_epi16(tmp, estado1, 0xF0);  // DCBA
  estado1 = _mm_alignr_epi8(estado1, tmp, 8);     // HGFE
  _mm_storeu_si128(reinterpret_cast<__m128i *>(h), estado0);
  _mm_storeu_si128(reinterpret_cast<__m128i *>(h + 4), estado1);
}

// The SHA path needs SSE4.1 (leaf 1, ECX) and the SHA extensions (leaf 7, subleaf 0, EBX); a
// processor missing either uses the portable compression.
bool temInstrucoesSha() {
  unsigned a = 0, b = 0, c = 0, d = 0;
  if (!__get_cpuid(1, &a, &b, &c, &d) || !(c & bit_SSE4_1))
    return false;
  return __get_cpuid_count(7, 0, &a, &b, &c, &d) && (b & bit_SHA);
}
#else
// On other processors the name only keeps compressao compiling; temInstrucoesSha returning false
// keeps it from being chosen.
void comprimirSha(quint32 h[8], const quint32 bloco[16]) { comprimir(h, bloco); }
bool temInstrucoesSha() { return false; }
#endif

using TnComprimir = void (*)(quint32 *, const quint32 *);
// Probed once on first use; nDefinirDerivacaoAcelerada may change it later, and each derivation
// reads it once at its start.
std::atomic<bool> &usarSha() {
  static std::atomic<bool> usar{temInstrucoesSha()};
  return usar;
}
TnComprimir compressao() { return usarSha() ? comprimirSha : comprimir; }

// The bytes as big-endian words of a block (64 bytes).
void palavras(const uchar *bytes, quint32 bloco[16]) {
  // Byte 0 becomes the high byte of word 0, as SHA-256 reads its input big-endian; e.g. bytes 01
  // 02 03 04 give 0x01020304.
  for (int i = 0; i < 16; ++i)
    bloco[i] = quint32(bytes[4 * i]) << 24 | quint32(bytes[4 * i + 1]) << 16 | quint32(bytes[4 * i + 2]) << 8 |
               quint32(bytes[4 * i + 3]);
}

// The hash of `dados` continued from `h`, which has taken `antes` bytes
// (whole blocks) already.
void terminar(quint32 h[8], QByteArrayView dados, qint64 antes, TnComprimir passo) {
  // Copies the remaining bytes so the padding can be appended: 0x80, zeros up to 56 past a
  // multiple of 64, then the total length in bits as eight big-endian bytes.
  QByteArray resto(dados.toByteArray());
  // The length includes the bytes already taken; e.g. a 20-byte salt plus the 4-byte block index
  // after the 64-byte pad is (64 + 24) * 8 = 704 bits.
  const quint64 bits = quint64(antes + dados.size()) * 8;
  resto.append(char(0x80));
  // With 24 bytes, 0x80 makes 25 and 31 zeros bring it to 56; with 56 bytes, 0x80 makes 57 and the
  // zeros run to 120, so two blocks.
  while (resto.size() % 64 != 56)
    resto.append('\0');
  for (int i = 7; i >= 0; --i)
    resto.append(char(bits >> (8 * i)));
  quint32 bloco[16];
  // The padded text is a whole number of 64-byte blocks, each compressed in turn.
  for (qsizetype i = 0; i < resto.size(); i += 64) {
    palavras(reinterpret_cast<const uchar *>(resto.constData() + i), bloco);
    passo(h, bloco);
  }
}

} // namespace

QByteArray nDerivarSenha(const QByteArray &senha, const QByteArray &sal, int iteracoes) {
  // The compression is chosen once here, so the whole derivation uses one path even if the flag
  // changes meanwhile.
  const TnComprimir passo = compressao();
  // The key's inner and outer pads, each compressed once.
  uchar chave[64] = {};
  // A password over 64 bytes is first hashed to 32, as in HMAC; shorter keys are zero-padded to 64
  // in chave.
  const QByteArray k = senha.size() > 64 ? QCryptographicHash::hash(senha, QCryptographicHash::Sha256) : senha;
  std::memcpy(chave, k.constData(), size_t(k.size()));
  uchar pad[64];
  quint32 bloco[16], interno[8], externo[8];
  // Inner pad, key XOR 0x36, compressed once from the starting state; every inner hash below
  // continues from interno.
  for (int i = 0; i < 64; ++i)
    pad[i] = chave[i] ^ 0x36;
  palavras(pad, bloco);
  std::memcpy(interno, KInicioSha256, sizeof interno);
  passo(interno, bloco);
  // Outer pad, key XOR 0x5c, likewise compressed once and kept in externo.
  for (int i = 0; i < 64; ++i)
    pad[i] = chave[i] ^ 0x5c;
  palavras(pad, bloco);
  std::memcpy(externo, KInicioSha256, sizeof externo);
  passo(externo, bloco);

  // U1 = HMAC(senha, sal || 1), through the general ending.
  quint32 u[8];
  {
    // The first message is the salt followed by block index 1 as four big-endian bytes; a 32-byte
    // output needs only block 1.
    QByteArray mensagem = sal;
    mensagem.append(QByteArrayView("\0\0\0\1", 4));
    quint32 h[8];
    std::memcpy(h, interno, sizeof h);
    // 64 counts the pad block already in interno, so the length terminar writes includes it.
    terminar(h, mensagem, 64, passo);
    uchar digesto[32];
    // The inner digest as bytes, each state word high byte first, becomes the message of the outer
    // hash.
    for (int i = 0; i < 8; ++i)
      for (int j = 0; j < 4; ++j)
        digesto[4 * i + j] = uchar(h[i] >> (24 - 8 * j));
    std::memcpy(u, externo, sizeof u);
    terminar(u, QByteArrayView(digesto, 32), 64, passo);
  }
  // t accumulates the XOR of U1 through Uc and is the result.
  quint32 t[8];
  std::memcpy(t, u, sizeof t);
  // U2..Uc: a 32-byte message after a block already taken, padded in place.
  quint32 mensagem[16] = {};
  // Word 8 is the 0x80 byte ending a 32-byte message and word 15 its length, 96 bytes = 768 bits
  // with the pad block; only words 0 to 7 change per pass, so this padding is set once.
  mensagem[8] = 0x80000000;
  mensagem[15] = (64 + 32) * 8;
  // Iterations 2 to c, each one inner and one outer compression; with a count of 1 or less the
  // loop never runs and the result is U1.
  for (int n = 1; n < iteracoes; ++n) {
    std::memcpy(mensagem, u, sizeof u);
    quint32 h[8];
    std::memcpy(h, interno, sizeof h);
    passo(h, mensagem);
    // The inner digest goes into the same block as words, so the outer hash reuses the padding
    // already there.
    std::memcpy(mensagem, h, sizeof h);
    std::memcpy(u, externo, sizeof u);
    passo(u, mensagem);
    for (int i = 0; i < 8; ++i)
      t[i] ^= u[i];
  }
  // The 32 output bytes, word by word, high byte first.
  QByteArray saida(32, Qt::Uninitialized);
  for (int i = 0; i < 8; ++i)
    for (int j = 0; j < 4; ++j)
      saida[4 * i + j] = char(t[i] >> (24 - 8 * j));
  return saida;
}

bool nDerivacaoAcelerada() { return usarSha(); }

bool nDefinirDerivacaoAcelerada(bool usar) {
  // The flag is set to true only where the processor has the instructions, so the value returned
  // tells which path is in use.
  usarSha() = usar && temInstrucoesSha();
  return usarSha();
}

QString nMsgLoginInvalido() { return QStringLiteral("Usuário ou senha inválidos."); }

int nIteracoesSenha() { return iteracoesNovas(); }

void nDefinirIteracoesSenha(int iteracoes) {
  // Counts below the minimum are refused; there is no upper bound.
  if (iteracoes < nIteracoesSenhaMinimo)
    throw EnErro(QStringLiteral("O número de iterações da senha deve ser de pelo menos %1.")
                     .arg(nIteracoesSenhaMinimo));
  iteracoesNovas() = iteracoes;
}

bool nExisteUsuario() {
  // count(*) yields one row even on an empty table, so field 0 is read at once.
  auto r = nAbrir(conexao(), QStringLiteral("select count(*) from USUARIO"));
  return r->Fields(0)->AsInteger() > 0;
}

int nCriarPrimeiroUsuario(const QString &nome, const QString &senha) {
  const QString n = nome.trimmed();
  if (n.isEmpty())
    throw EnErro(QStringLiteral("Informe o nome do usuário."));
  // The length is checked after trimming and counted in QString units.
  if (n.size() > TAMANHO_NOME)
    throw EnErro(QStringLiteral("O nome do usuário deve ter no máximo %1 caracteres.").arg(TAMANHO_NOME));
  exigirSenha(senha);
  TnConexaoBD &con = conexao();
  // The check and the insert share one transaction, and Commit comes only after both the user and
  // the password rows are written.
  TnTransacao tr(con);
  if (nExisteUsuario())
    throw EnErro(QStringLiteral("Já existem usuários cadastrados: o primeiro usuário só pode ser criado "
                                "num banco de dados sem usuários."));
  const int codigo = 1;
  // A second program creating the first user at the same time fails here on
  // the primary key.
  con.Executar(QStringLiteral("insert into USUARIO (CODIGOUSUARIO, NOMEUSUARIO, ADMINISTRADOR) "
                              "values (:pCodigoUsuario, :pNomeUsuario, 1)"),
               QVariantList{codigo, n});
  gravarSenha(con, codigo, senha);
  tr.Commit();
  return codigo;
}

void nDefinirSenha(int codigoUsuario, const QString &senha) {
  exigirSenha(senha);
  TnConexaoBD &con = conexao();
  TnTransacao tr(con);
  // Without this check, gravarSenha's update would touch no row and its insert would add a
  // password for a code with no user.
  if (!usuarioExiste(con, codigoUsuario))
    throw EnErro(QStringLiteral("Usuário %1 não cadastrado.").arg(codigoUsuario));
  gravarSenha(con, codigoUsuario, senha);
  tr.Commit();
}

namespace {

// What is stored of a user's password; Tem() false for an unknown user or
// one without password.
struct TnSenhaGuardada {
  // -1 when the name matched no user or more than one.
  int Codigo = -1;
  QByteArray Esperado, Sal;
  int Iteracoes = 0;
  // A record counts only with a 32-byte hash, a salt and a positive count; a row failing any of
  // these is treated as no password.
  bool Tem() const { return Esperado.size() == TAMANHO_HASH && !Sal.isEmpty() && Iteracoes > 0; }
};

TnSenhaGuardada lerSenha(TnConexaoBD &con, const QString &nome) {
  TnSenhaGuardada g;
  g.Codigo = codigoPorNome(con, nome);
  if (g.Codigo >= 0) {
    auto r = nAbrir(con, QStringLiteral("select SENHAHASH, SENHASAL, ITERACOES from NSENHAUSUARIO "
                                      "where CODIGOUSUARIO = :pCodigoUsuario"),
                       QVariantList{g.Codigo});
    // A user with no NSENHAUSUARIO row leaves Esperado empty, so Tem() is false and the login is
    // refused like an unknown name.
    if (!r->IsEmpty()) {
      g.Esperado = QByteArray::fromHex(r->Fields(0)->AsString().toLatin1());
      g.Sal = QByteArray::fromHex(r->Fields(1)->AsString().toLatin1());
      g.Iteracoes = r->Fields(2)->AsInteger();
    }
  }
  // An unknown user costs the same derivation as a known one, so the time of
  // the answer does not tell which names exist.
  if (!g.Tem()) {
    // A random salt and the current count make the derivation run at full cost; Esperado stays as
    // read, so conferir still refuses.
    g.Sal = gerarSal();
    g.Iteracoes = iteracoesNovas();
  }
  return g;
}

void conferir(const TnSenhaGuardada &g, const QByteArray &calculado) {
  // The comparison runs before Tem() is checked, so a missing record still costs the comparison.
  const bool confere = iguaisTempoConstante(calculado, g.Esperado);
  if (!g.Tem() || !confere)
    throw EnErro(nMsgLoginInvalido());
}

} // namespace

int nValidarLogin(const QString &nome, const QString &senha) {
  // Reads, derives and compares on the calling thread; it does not change the connection's
  // logged-in user.
  const TnSenhaGuardada g = lerSenha(conexao(), nome);
  conferir(g, derivar(senha, g.Sal, g.Iteracoes));
  return g.Codigo;
}

// Kept behind a pointer so the header needs neither the stored record nor std::future.
struct TnLoginAdiantado::TnDados {
  TnSenhaGuardada Guardada;
  std::future<QByteArray> Derivada;
};

TnLoginAdiantado::TnLoginAdiantado(const QString &nome, const QString &senha) : F(std::make_unique<TnDados>()) {
  // The database read happens here on the caller's thread, before the derivation thread starts.
  F->Guardada = lerSenha(conexao(), nome);
  // The lambda captures password, salt and count by value, so the thread touches neither this
  // object nor the database.
  F->Derivada = std::async(std::launch::async, [senha, sal = F->Guardada.Sal, iteracoes = F->Guardada.Iteracoes] {
    return derivar(senha, sal, iteracoes);
  });
}

TnLoginAdiantado::~TnLoginAdiantado() {
  // valid() is false once Concluir has called get(); otherwise the destructor blocks until the
  // derivation ends.
  if (F->Derivada.valid())
    F->Derivada.wait();
}

int TnLoginAdiantado::Concluir() {
  // get() blocks until the derivation ends and passes on anything it threw; it can be called only
  // once, so Concluir concludes once.
  conferir(F->Guardada, F->Derivada.get());
  const int codigo = F->Guardada.Codigo;
  // Reads the user again after the password matched; a user deleted meanwhile is refused with the
  // same message.
  auto r = nAbrir(conexao(), QStringLiteral("select NOMEUSUARIO, ADMINISTRADOR from USUARIO "
                                          "where CODIGOUSUARIO = :pCodigoUsuario"),
                           QVariantList{codigo});
  if (r->IsEmpty())
    throw EnErro(nMsgLoginInvalido());
  nDMConexao().DefinirUsuario(codigo, r->Fields(0)->AsString(),
                              !r->Fields(1)->IsNull() && r->Fields(1)->AsInteger() != 0);
  return codigo;
}

// Constructs and concludes at once, so the derivation runs on another thread while this one waits
// in get().
int nFazerLogin(const QString &nome, const QString &senha) { return TnLoginAdiantado(nome, senha).Concluir(); }
