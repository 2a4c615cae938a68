#include "nKivDPImportarControleModulo_U.h"

#include "nClientDataSet_U.h"
#include "nConferirCampo_U.h"
#include "nConverterValor_U.h"
#include "nConexaoBD_U.h"
#include "nCriarDM_U.h"
#include "nDMClientDataSet_U.h"
#include "nDMConexao_U.h"
#include "nDataSet_U.h"
#include "nDialogos_U.h"
#include "nExcecoes_U.h"
#include "nField_U.h"
#include "nFieldDefinicao_U.h"
#include "nFraListaMensagem_U.h"
#include "nFuncoes_U.h"
#include "nGravadorLote_U.h"
#include "nParams_U.h"
#include "nQuery_U.h"
#include "nRegistro_U.h"
#include "npqPowerParam_U.h"

#include <QDate>
#include <QFile>
#include <QHash>
#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <memory>
#include <numeric>
#include <tuple>
#include <utility>

namespace {

const QString CLASSE_DPIMPORTARCONTROLEMODULO = QStringLiteral("TnKivDPImportarControleModulo");
const QString CAPTION_DPIMPORTARCONTROLEMODULO = QStringLiteral("Importar Apontamentos Módulos");
const QString P_ARQUIVO = QStringLiteral("pArquivo");
const QString REGISTRO = QStringLiteral("TnKivDMControleModulo");
const QString TABELA = QStringLiteral("CONTROLEMODULO");
constexpr int KMaiorModulo = 192;
// Rows written together (a block the database refuses is written again in
// parts, so that only the refused rows are left out).
constexpr int KLinhasBloco = 10000;
// The register's fields, in the order a row is written.
enum TnColunaDPImportarControleModulo { cCompet, cEmpresaDPImportarControleModulo, cModulo, cDigit, cImport, cAutom, KColunas };
const char *const KNomesColunas[KColunas] = {"COMPETCONTROLE", "CODIGOEMPRESA", "CODIGOMODULO",
                                             "QTDADEDIGIT",    "QTDADEIMPORT",  "QTDADEAUTOM"};

// The file's lines as bytes: CR of CRLF ends dropped, no empty line after a
// final line break. The layout is ASCII; any other byte counts as one
// character (the file is read as Latin-1).
struct TnArquivoLinhas {
  // The file mapped into memory (read into Dados where it cannot be).
  std::unique_ptr<QFile> Arquivo;
  QByteArray Dados;
  QList<QByteArrayView> Linhas;
};

TnArquivoLinhas lerLinhas(const QString &caminho, TnpqParamItem *param) {
  TnArquivoLinhas a;
  a.Arquivo = std::make_unique<QFile>(caminho);
  if (caminho.trimmed().isEmpty() || !a.Arquivo->open(QIODevice::ReadOnly))
    throw EnParam(param, QStringLiteral("Não foi possível abrir o arquivo \"%1\".").arg(caminho));
  QByteArrayView dados;
  const qint64 tamanho = a.Arquivo->size();
  if (const uchar *m = tamanho > 0 ? a.Arquivo->map(0, tamanho) : nullptr) {
    dados = QByteArrayView(m, tamanho);
  } else {
    a.Dados = a.Arquivo->readAll();
    dados = a.Dados;
  }
  // Lines of the layout are 31 or 41 characters and a line break.
  a.Linhas.reserve(dados.size() / 32 + 1);
  qsizetype inicio = 0;
  while (true) {
    const qsizetype fim = dados.indexOf('\n', inicio);
    if (fim < 0) {
      if (inicio < dados.size())
        a.Linhas.append(dados.sliced(inicio));
      break;
    }
    a.Linhas.append(dados.sliced(inicio, fim - inicio));
    inicio = fim + 1;
  }
  for (QByteArrayView &l : a.Linhas)
    if (l.endsWith('\r'))
      l.chop(1);
  return a;
}

// Characters [de, de + n) of a line, as many as it has.
QByteArrayView trecho(QByteArrayView l, qsizetype de, qsizetype n) {
  if (de >= l.size())
    return {};
  return l.sliced(de, std::min(n, l.size() - de));
}

// The order the lines are processed in: competence text, module, company and
// typed count, compared as text without regard to case (the messages name
// each line by its own number in the file).
QList<int> ordemDasLinhas(const QList<QByteArrayView> &linhas) {
  const auto partes = [](QByteArrayView l) {
    return std::array<QByteArrayView, 4>{trecho(l, 1, 10), trecho(l, 16, 5), trecho(l, 11, 5), trecho(l, 21, 10)};
  };
  QList<int> ordem(linhas.size());
  std::iota(ordem.begin(), ordem.end(), 0);
  bool ascii = true;
  for (QByteArrayView l : linhas)
    for (QByteArrayView p : partes(l))
      for (char c : p)
        ascii = ascii && uchar(c) < 0x80;
  if (!ascii) {
    // Upper case of other than ASCII as the text's own rules give it.
    QStringList chaves;
    chaves.reserve(linhas.size());
    for (QByteArrayView l : linhas) {
      QString chave;
      for (QByteArrayView p : partes(l))
        chave += QString::fromLatin1(p);
      chaves.append(chave.toUpper());
    }
    std::stable_sort(ordem.begin(), ordem.end(), [&](int a, int b) { return chaves[a] < chaves[b]; });
    return ordem;
  }
  // ASCII: the keys side by side, 30 bytes a line.
  constexpr int KTamanho = 30;
  QByteArray chaves(linhas.size() * KTamanho, '\0');
  QList<quint8> tamanhos(linhas.size());
  for (int i = 0; i < linhas.size(); ++i) {
    char *p = chaves.data() + qsizetype(i) * KTamanho;
    char *q = p;
    for (QByteArrayView parte : partes(linhas[i]))
      for (char c : parte)
        *q++ = (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
    tamanhos[i] = quint8(q - p);
  }
  const char *base = chaves.constData();
  const auto comparar = [&](int a, int b) {
    const int ta = tamanhos[a], tb = tamanhos[b];
    const int c = std::memcmp(base + qsizetype(a) * KTamanho, base + qsizetype(b) * KTamanho, size_t(std::min(ta, tb)));
    return c != 0 ? c : ta - tb;
  };
  // Equal keys keep the file's order (the line's position breaks the tie);
  // a file already in order (as exports usually are) is not sorted again.
  const auto antes = [&](int a, int b) {
    const int c = comparar(a, b);
    return c < 0 || (c == 0 && a < b);
  };
  if (std::is_sorted(ordem.begin(), ordem.end(), antes))
    return ordem;
  // A file has few competences and modules: the lines go into one bucket per
  // competence and module (the key's first 15 bytes), in the file's order,
  // the buckets in the key's order; only a bucket whose lines are not in
  // order by company and count is sorted.
  constexpr int KPrefixo = 15;
  const auto prefixo = [&](int i) { return QByteArrayView(base + qsizetype(i) * KTamanho, std::min<int>(tamanhos[i], KPrefixo)); };
  QHash<QByteArrayView, int> indiceBalde;
  QList<QByteArrayView> chavesBalde;
  QList<QList<int>> baldes;
  int ultimo = -1;
  for (int i = 0; i < linhas.size(); ++i) {
    const QByteArrayView p = prefixo(i);
    if (ultimo < 0 || p != chavesBalde[ultimo]) {
      auto it = indiceBalde.constFind(p);
      if (it == indiceBalde.cend()) {
        it = indiceBalde.insert(p, int(baldes.size()));
        chavesBalde.append(p);
        baldes.append(QList<int>());
      }
      ultimo = *it;
    }
    baldes[ultimo].append(i);
  }
  QList<int> ordemBaldes(baldes.size());
  std::iota(ordemBaldes.begin(), ordemBaldes.end(), 0);
  std::sort(ordemBaldes.begin(), ordemBaldes.end(), [&](int a, int b) {
    const QByteArrayView x = chavesBalde[a], y = chavesBalde[b];
    const int c = std::memcmp(x.data(), y.data(), size_t(std::min(x.size(), y.size())));
    return c != 0 ? c < 0 : x.size() < y.size();
  });
  ordem.clear();
  for (int b : std::as_const(ordemBaldes)) {
    QList<int> &l = baldes[b];
    if (!std::is_sorted(l.begin(), l.end(), antes))
      std::sort(l.begin(), l.end(), antes);
    ordem += l;
  }
  return ordem;
}

QString linhaArquivo(int numero) {
  return QStringLiteral("Linha ") + QString::number(numero) + QStringLiteral(" do arquivo de importação");
}

// Digits between blanks: their number; false for any other text.
bool inteiroSimples(QByteArrayView texto, qint64 &valor) {
  qsizetype i = 0, n = texto.size();
  while (i < n && texto[i] == ' ')
    ++i;
  while (n > i && texto[n - 1] == ' ')
    --n;
  if (i == n || n - i > 18)
    return false;
  valor = 0;
  for (; i < n; ++i) {
    const char c = texto[i];
    if (c < '0' || c > '9')
      return false;
    valor = valor * 10 + (c - '0');
  }
  return true;
}

// A count or code of the file as its field takes it typed: a blank count is
// 0 (`vazioZero`), a code left blank stays empty; text that is not a value
// of the field raises the field's error.
QVariant valorInteiro(const TnField *campo, QByteArrayView texto, bool vazioZero) {
  qint64 n = 0;
  if (inteiroSimples(texto, n))
    return QVariant(n);
  const QString t = QString::fromLatin1(texto).trimmed();
  if (t.isEmpty())
    return vazioZero ? QVariant(qint64(0)) : QVariant();
  return campo->Converter(t);
}

// A row read from the file, waiting to be written.
// Byte for byte, without the general comparison's detour: called twice for
// every line.
bool mesmoTexto(QByteArrayView a, QByteArrayView b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), size_t(a.size())) == 0;
}

// The register's checks of an integer field reduced to its limits, where
// they come to that: an integer type whose definition, if any, takes every
// character of an integer's text. A value within the limits passes all the
// checks; any other goes through them, for their messages.
struct TnLimitesInteiro {
  bool Valido = false;
  qint64 Minimo = std::numeric_limits<qint64>::min();
  qint64 Maximo = std::numeric_limits<qint64>::max();

  explicit TnLimitesInteiro(const TnField *campo) {
    const TnTipoCampo t = campo->Tipo();
    if (t != TnTipoCampo::SmallInt && t != TnTipoCampo::Integer && t != TnTipoCampo::LargeInt)
      return;
    if (const TnFieldDefinicao *d = campo->DefinicaoSeHouver()) {
      if (!d->CaracteresPermitidos.isEmpty()) {
        if (d->PrimeiroRecusado(QStringLiteral("0123456789")) >= 0)
          return;
        // Without the minus sign only numbers from 0 pass.
        if (d->PrimeiroRecusado(QStringLiteral("-")) >= 0)
          Minimo = 0;
      }
      bool ok = true;
      if (!nValorNulo(d->Minimo))
        Minimo = std::max(Minimo, campo->Converter(d->Minimo).toLongLong(&ok));
      if (ok && !nValorNulo(d->Maximo))
        Maximo = campo->Converter(d->Maximo).toLongLong(&ok);
      if (!ok)
        return;
    }
    Valido = true;
  }
  bool Aceita(qint64 n) const { return Valido && n >= Minimo && n <= Maximo; }
  bool Aceita(const QVariant &v) const { return v.metaType().id() == QMetaType::LongLong && Aceita(v.toLongLong()); }
};

struct TnLinhaGravar {
  QDate Compet;
  qint64 Valores[KColunas]{};
  int Numero = 0;
};

} // namespace

TnKivDPImportarControleModulo::TnKivDPImportarControleModulo(QObject *owner) : TnDMPowerParam(owner) {
  TnpqPowerParam *p = npqPowerParam();
  p->SetCaption(CAPTION_DPIMPORTARCONTROLEMODULO);
  p->Add(P_ARQUIVO)
      .SetCaption(QStringLiteral("Arquivo"))
      .SetPosicao(1)
      .SetDicionario(QStringLiteral("DICARQUIVOABRIR"))
      .SetRequerido(true);
}

TnKivDPImportarControleModulo::~TnKivDPImportarControleModulo() = default;

QList<TnMenuEntrada> TnKivDPImportarControleModulo::EntradasMenu() {
  return {{.Modulo = npmnKiv,
           .Caption = CAPTION_DPIMPORTARCONTROLEMODULO,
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

  TnpqParamItem *arquivo = npqPowerParam()->Param(P_ARQUIVO);
  const TnArquivoLinhas texto = lerLinhas(arquivo->GetAsString(), arquivo);
  const QList<int> ordem = ordemDasLinhas(texto.Linhas);

  // The register in import mode: its fields, as its own save sees them,
  // check each row; the rows go to the table in blocks (the bulk writer).
  TnPtrDM<TnDMClientDataSet> registro = nComoDM<TnDMClientDataSet>(CriarDM(REGISTRO, nullptr, QStringLiteral("Importacao")));
  if (!registro)
    throw EnErro(QStringLiteral("O cadastro %1 não está disponível.").arg(REGISTRO));
  TnClientDataSet *ds = registro->nClientDataSet();
  // Only the rows of this run are written; nothing is read.
  registro->AbrirSemRegistros();
  TnField *campos[KColunas];
  QStringList colunas;
  for (int c = 0; c < KColunas; ++c) {
    campos[c] = ds->FieldByName(QString::fromLatin1(KNomesColunas[c]));
    colunas << campos[c]->FieldName();
  }
  const std::array<TnLimitesInteiro, KColunas> limites{
      TnLimitesInteiro(campos[0]), TnLimitesInteiro(campos[1]), TnLimitesInteiro(campos[2]),
      TnLimitesInteiro(campos[3]), TnLimitesInteiro(campos[4]), TnLimitesInteiro(campos[5])};

  TnConexaoBD &con = nDMConexao().nSQLConnection();
  QList<TnLinhaGravar> pendentes;
  pendentes.reserve(ordem.size());
  // A row the database refuses: reported with its line, left out; the
  // others are kept. The reports of one write go out in the file's order.
  QList<std::pair<int, QString>> recusas;
  auto recusada = [&recusas](const QString &mensagem, int numero) { recusas.append({numero, mensagem}); };
  auto relatarRecusas = [&] {
    std::stable_sort(recusas.begin(), recusas.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    for (const auto &[numero, mensagem] : std::as_const(recusas))
      FMensagem->AddMensagem(ntMsgErro, mensagem + QStringLiteral(" - Linha  ") + QString::number(numero) +
                                            QStringLiteral(" do arquivo de importação"));
    recusas.clear();
  };
  // One row by its own INSERT, in a savepoint of its own.
  auto gravarUma = [&](const TnLinhaGravar &r) {
    try {
      TnParams params;
      QStringList marcas;
      for (int c = 0; c < KColunas; ++c) {
        const QString nome = QStringLiteral("pN") + QString::number(c);
        marcas << QLatin1Char(':') + nome;
        TnParam &p = params.Add(nome);
        if (c == cCompet)
          p.SetAsDate(r.Compet);
        else if (campos[c]->Tipo() == TnTipoCampo::SmallInt)
          p.SetAsSmallInt(int(r.Valores[c]));
        else
          p.SetAsInteger(r.Valores[c]);
      }
      TnTransacao linha(con);
      con.Executar(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                       .arg(TABELA, colunas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
                   params);
      linha.Commit();
    } catch (const EAbort &) {
      throw;
    } catch (const EnErro &e) {
      recusada(e.Mensagem(), r.Numero);
    }
  };
  auto gravar = [&] {
    // Written in the table's key order, the cheapest for its index (the
    // file is processed by module first). Rows of the same key keep the
    // file's order, so the first of them is the one kept.
    const auto chave = [](const TnLinhaGravar &r) {
      return std::tuple(r.Compet.toJulianDay(), r.Valores[cEmpresaDPImportarControleModulo], r.Valores[cModulo]);
    };
    const auto antesNaChave = [&](const TnLinhaGravar &a, const TnLinhaGravar &b) { return chave(a) < chave(b); };
    if (!std::is_sorted(pendentes.cbegin(), pendentes.cend(), antesNaChave))
      std::stable_sort(pendentes.begin(), pendentes.end(), antesNaChave);
    for (qsizetype inicio = 0; inicio < pendentes.size(); inicio += KLinhasBloco) {
      const qsizetype fim = std::min<qsizetype>(inicio + KLinhasBloco, pendentes.size());
      if (fim - inicio == 1) {
        gravarUma(pendentes[inicio]);
        continue;
      }
      QList<TnRecusaLote> recusasLote;
      try {
        TnGravadorLote g(con, TABELA, colunas);
        g.SetTamanhoBloco(int(fim - inicio));
        for (qsizetype i = inicio; i < fim; ++i) {
          const TnLinhaGravar &r = pendentes[i];
          g.SetAsDate(cCompet, r.Compet);
          for (int c = cEmpresaDPImportarControleModulo; c < KColunas; ++c)
            g.SetAsInteger(c, r.Valores[c]);
          g.Acrescentar();
        }
        g.Gravar();
        recusasLote = g.Recusadas();
      } catch (const EAbort &) {
        throw;
      } catch (const EnErro &) {
        // Refused as a whole (and rolled back): row by row, each refusal
        // with the database's own message.
        for (qsizetype i = inicio; i < fim; ++i)
          gravarUma(pendentes[i]);
        continue;
      }
      for (const TnRecusaLote &r : std::as_const(recusasLote))
        recusada(nErroDaRecusa(r).Mensagem(), pendentes[inicio + qsizetype(r.Linha)].Numero);
    }
    pendentes.clear();
    relatarRecusas();
  };

  QDate ultimaData;
  int ultimoModulo = -1;
  bool aceitarGrupo = true;
  // Texts read last (the sorted lines repeat them).
  QByteArrayView ultimoTextoCompet, ultimoTextoModulo;
  QDate dataCompet;
  QString textoModulo;
  int modulo = 0;
  bool moduloLido = false;
  // Competence, module and the automatic count are the same on every row
  // of a group: their checks run on the group's first row written.
  bool primeiraDoGrupo = true;
  for (int i = 0; i < ordem.size(); ++i) {
    const QByteArrayView l = texto.Linhas[ordem[i]];
    const int numero = ordem[i] + 1;
    if (l.size() != 31 && l.size() != 41) {
      FMensagem->AddMensagem(ntMsgErro, QStringLiteral("Problema na linha ") + QString::number(numero) +
                                            QStringLiteral(", registro não está compatível com o leiaute"));
      continue;
    }
    if (!mesmoTexto(l.sliced(16, 5), ultimoTextoModulo)) {
      ultimoTextoModulo = l.sliced(16, 5);
      textoModulo = QString::fromLatin1(ultimoTextoModulo);
      modulo = textoModulo.trimmed().toInt(&moduloLido);
    }
    if (!moduloLido || modulo < 1 || modulo > KMaiorModulo) {
      FMensagem->AddMensagem(ntMsgErro, textoModulo + QStringLiteral(" - Código do Módulo inexistente - ") +
                                            linhaArquivo(numero));
      continue;
    }
    if (!mesmoTexto(l.sliced(1, 10), ultimoTextoCompet)) {
      ultimoTextoCompet = l.sliced(1, 10);
      dataCompet = QDate::fromString(QString::fromLatin1(ultimoTextoCompet), QStringLiteral("dd/MM/yyyy"));
    }
    if (!dataCompet.isValid())
      continue;
    const QDate compet(dataCompet.year(), dataCompet.month(), 1);

    if (compet != ultimaData || modulo != ultimoModulo) {
      aceitarGrupo = true;
      primeiraDoGrupo = true;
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
        const int resposta = nMessageDlg(QStringLiteral("Excluir Registros existentes na competência ") +
                                             QString::fromLatin1(ultimoTextoCompet) + QStringLiteral(" do módulo ") +
                                             textoModulo + QStringLiteral(" - ") + STR_nPerModulo(modulo - 1) +
                                             QLatin1Char('?'),
                                         mtConfirmation, {QStringLiteral("Sim"), QStringLiteral("Não")}, -1, 1);
        if (resposta != 0) {
          aceitarGrupo = false;
        } else {
          con.Executar(QStringLiteral("delete from CONTROLEMODULO  where COMPETCONTROLE = :pCompet and "
                                      "CODIGOMODULO = :pCodigoModulo "),
                       grupo);
          gravar();
        }
      }
    }
    if (!aceitarGrupo)
      continue;

    // The common line (plain digits within the fields' limits, after the
    // group's first): its values straight to the row; any other line goes
    // the whole way below, for the checks' messages.
    if (!primeiraDoGrupo) {
      const QByteArrayView import = trecho(l, 31, 10);
      TnLinhaGravar r;
      r.Numero = numero;
      r.Compet = compet;
      r.Valores[cModulo] = modulo;
      r.Valores[cAutom] = 0;
      r.Valores[cImport] = 0;
      bool importVazio = true;
      for (char c : import)
        importVazio = importVazio && c == ' ';
      if (inteiroSimples(l.sliced(11, 5), r.Valores[cEmpresaDPImportarControleModulo]) &&
          inteiroSimples(l.sliced(21, 10), r.Valores[cDigit]) &&
          (importVazio || inteiroSimples(import, r.Valores[cImport])) &&
          limites[cEmpresaDPImportarControleModulo].Aceita(r.Valores[cEmpresaDPImportarControleModulo]) &&
          limites[cDigit].Aceita(r.Valores[cDigit]) && limites[cImport].Aceita(r.Valores[cImport])) {
        pendentes.append(r);
        continue;
      }
    }

    // The values as the register's fields take them typed (a text that is
    // not a value ends the run with the field's error), then the checks of
    // its save, field by field.
    QVariant valores[KColunas];
    valores[cCompet] = compet;
    // A value its field cannot take ends the run, naming the file's line and
    // the text read.
    int coluna = cCompet;
    QByteArrayView lido;
    TnLinhaGravar r;
    r.Numero = numero;
    r.Compet = compet;
    try {
      coluna = cEmpresaDPImportarControleModulo;
      lido = l.sliced(11, 5);
      valores[cEmpresaDPImportarControleModulo] = valorInteiro(campos[cEmpresaDPImportarControleModulo], lido, false);
      valores[cModulo] = qint64(modulo);
      coluna = cDigit;
      lido = l.sliced(21, 10);
      valores[cDigit] = valorInteiro(campos[cDigit], lido, true);
      coluna = cImport;
      lido = trecho(l, 31, 10);
      valores[cImport] = valorInteiro(campos[cImport], lido, true);
      valores[cAutom] = qint64(0);
      for (int c = 0; c < KColunas; ++c) {
        const bool fixa = c == cCompet || c == cModulo || c == cAutom;
        coluna = c;
        lido = c == cEmpresaDPImportarControleModulo ? l.sliced(11, 5) : c == cDigit ? l.sliced(21, 10) : c == cImport ? trecho(l, 31, 10) : QByteArrayView();
        if ((primeiraDoGrupo || !fixa) && !limites[c].Aceita(valores[c]) &&
            !nConferirObrigatorio(campos[c], valores[c]))
          nConferirConteudo(campos[c], valores[c]);
        if (c != cCompet)
          r.Valores[c] = valores[c].toLongLong();
      }
    } catch (const EAbort &) {
      throw;
    } catch (const EnErro &e) {
      throw EnErro(QStringLiteral("%1, %2 \"%3\": %4")
                       .arg(linhaArquivo(numero), campos[coluna]->DisplayLabel(),
                            QString::fromLatin1(lido).trimmed(), e.Mensagem()));
    }
    primeiraDoGrupo = false;
    pendentes.append(r);
  }
  gravar();
  AtualizarAoConcluir(REGISTRO);
  FMensagem->AddConcluida(cronometro);
}

namespace {
TnRegistroUnidade RegistroKivDPImportarControleModulo{nClasse<TnKivDPImportarControleModulo>(CLASSE_DPIMPORTARCONTROLEMODULO)};
} // namespace
