/*
 * Lays out and outputs tabular reports. Report definitions are kept in a process-wide table keyed
 * by lower-cased name. TnRelatorio builds every page in its constructor, in this order: it
 * measures the columns from the datasets, picks the orientation, spreads the widths, places each
 * section's items through TnMontagem, and adds the footers last. Desenhar then paints a page's
 * items, held in points, scaled onto a PDF writer, a printer or an image. Montar and ShowReport
 * choose between a report class registered in code, whose printed parts become a
 * one-column-per-text dataset, and a definition over datasets taken from the options or the owner.
 * Each print or PDF is reported to the data model's OnAfterPrint with page counts per company.
 */
#include "nRelatorio_U.h"
#include "nClientDataSet_U.h"
#include "nClock_U.h"
#include "nConexaoBD_U.h"
#include "nDMClientDataSet_U.h"
#include "nDMPowerParamTab_U.h"
#include "nDMRelatorio_U.h"
#include "nDataSet_U.h"
#include "nDialogoArquivo_U.h"
#include "nExcecoes_U.h"
#include "nFieldDefinicao_U.h"
#include "nField_U.h"
#include "nFraProgresso_U.h"
#include "nFrmPowerParam_U.h"
#include "nFuncoes_U.h"
#include "nNomesLookup_U.h"
#include "nRTF_U.h"
#include "nRegistro_U.h"
#include "npqPowerParam_U.h"
#include <QAction>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QMessageBox>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QToolBar>
#include <algorithm>
#include <numeric>

namespace {

// A4 in points (1/72 inch). Every item's rectangle is in these units, TamanhoPagina swaps them for
// landscape, and Desenhar scales them to the device.
constexpr double kA4Largura = 595.276;
constexpr double kA4Altura = 841.89;
constexpr double kMargem = 28.35; // 1 cm
// Band kept above the bottom margin for the footer. Limite subtracts it so body lines stop above
// it, and Rodapes draws its rule at Limite()+2 and its texts at Limite()+4.
constexpr double kRodape = 16;
// Item elides texts to the width minus twice this, and Desenhar insets the text rectangle by the
// same amount on each side.
constexpr double kRecuo = 3; // blank on each side of a cell's text

// Function-local static, created on first use and shared by every caller. Keys are lower-cased so
// that lookups ignore case.
QHash<QString, TnDefinicaoRelatorio> &Registro() {
  static QHash<QString, TnDefinicaoRelatorio> r;
  return r;
}

// The same font built here is used to measure in the layout and to paint in Desenhar. Hinting is
// off and italic cleared so a style measures the same whatever the application font.
QFont FonteRelatorio(int pixels, bool negrito) {
  QFont f = QGuiApplication::font();
  f.setPixelSize(pixels); // the painter works in points: pixel = point
  f.setBold(negrito);
  f.setItalic(false);
  f.setHintingPreference(QFont::PreferNoHinting);
  return f;
}

// Title is 14 bold, section 10 bold, header, group and total 8 bold, footer and parameter 7
// regular. Any other style, such as row lines, is 8 regular.
QFont FonteDo(TnItemPagina::TnEstilo e) {
  switch (e) {
  case TnItemPagina::Titulo:
    return FonteRelatorio(14, true);
  case TnItemPagina::Secao:
    return FonteRelatorio(10, true);
  case TnItemPagina::Cabecalho:
  case TnItemPagina::Grupo:
  case TnItemPagina::Total:
    return FonteRelatorio(8, true);
  case TnItemPagina::Rodape:
  case TnItemPagina::Parametro:
    return FonteRelatorio(7, false);
  default:
    return FonteRelatorio(8, false);
  }
}

// A cell's text: the field's display text with the looked-up name beside a
// code, rich text as plain text, on one line.
QString TextoDoCampo(TnNomesLookup &nomes, TnField *f, int posicao) {
  // Only String and Memo fields are flattened. RTF becomes plain text, then line breaks and tabs
  // become spaces, so that Quebrar, which splits only on spaces, sees a single run of words.
  // "\r\n" is replaced first so that it gives one space, not two.
  QString t = nomes.Texto(f, posicao);
  if (f->Tipo() == TnTipoCampo::Memo || f->Tipo() == TnTipoCampo::String) {
    if (nEhRTF(t))
      t = RTFToTXT(t);
    t.replace(QLatin1String("\r\n"), QLatin1String(" "));
    t.replace(u'\n', u' ');
    t.replace(u'\r', u' ');
    t.replace(u'\t', u' ');
  }
  return t;
}

// The definition's minute or second type wins, and the sum is truncated to whole units and shown
// as hours. Otherwise the field's display format is used, and only then a default by type: integer
// types are truncated and float goes through double. Anything else is shown as BCD at the field's
// scale.
QString TextoTotal(TnField *f, const TnBCD &v) {
  if (const TnFieldDefinicao *d = f->DefinicaoSeHouver()) {
    if (d->TipoDado == ntdMinutoParaHoras)
      return ConverteMinutoEmHoraStr(v.Truncado());
    if (d->TipoDado == ntdSegundoParaHoras)
      return ConverteSegundoEmHoraStr(v.Truncado());
  }
  if (!f->DisplayFormat().isEmpty())
    return FormatFloat(f->DisplayFormat(), v);
  switch (f->Tipo()) {
  case TnTipoCampo::SmallInt:
  case TnTipoCampo::Integer:
  case TnTipoCampo::LargeInt:
    return QString::number(v.Truncado());
  case TnTipoCampo::Float:
    return TnField::TextoPadrao(TnTipoCampo::Float, v.ToDouble(), 0);
  default:
    return TnField::TextoPadrao(TnTipoCampo::FMTBCD, QVariant::fromValue(v), f->Scale());
  }
}

// The lines of a text in a width: broken between words, a word wider than
// the width between its characters.
QStringList Quebrar(const QString &texto, const QFontMetricsF &fm, double largura) {
  // Greedy filling: words are joined while the joined text fits. A word that does not fit on a
  // fresh line is cut at the longest prefix that fits.
  QStringList linhas;
  QString atual;
  auto cabe = [&](const QString &t) { return fm.horizontalAdvance(t) <= largura; };
  for (const QString &palavra : texto.split(u' ', Qt::SkipEmptyParts)) {
    const QString junto = atual.isEmpty() ? palavra : atual + u' ' + palavra;
    if (cabe(junto)) {
      atual = junto;
      continue;
    }
    if (!atual.isEmpty())
      linhas << atual;
    atual = palavra;
    // Example: if only three letters fit, "abcdefg" gives "abc", then "def", and "g" stays in
    // atual to be joined with the next word.
    while (atual.size() > 1 && !cabe(atual)) {
      int k = static_cast<int>(atual.size()) - 1;
      // k stops at 1, so each piece has at least one character even when that character alone is
      // wider than the width; otherwise the loop would never advance.
      while (k > 1 && !cabe(atual.left(k)))
        --k;
      linhas << atual.left(k);
      atual = atual.mid(k);
    }
  }
  // An empty text still yields one empty line, so callers always count at least one line.
  if (!atual.isEmpty() || linhas.isEmpty())
    linhas << atual;
  return linhas;
}

// Montar uses this as a lower bound for a column's width, so a header title breaks only between
// its words.
double PalavraMaisLarga(const QString &texto, const QFontMetricsF &fm) {
  double w = 0;
  for (const QString &p : texto.split(u' ', Qt::SkipEmptyParts))
    w = qMax(w, fm.horizontalAdvance(p));
  return w;
}

// Largura is first the natural width and then the final one. Minima is the floor
// DistribuirLarguras respects. Soma marks both summed and counted columns, and LinhaTotal uses it
// to find where the label ends.
struct TnColuna {
  TnField *Campo = nullptr; // null for a count
  QString Titulo;
  double Largura = 0;
  double Minima = 0;
  int Alinhamento = Qt::AlignLeft;
  bool Total = false;
  int Contagem = -1; // index among the section's counts
  bool Soma() const { return Total || Contagem >= 0; }
};

// Sums and counts of a group of rows.
struct TnAcumulado {
  QList<TnBCD> Somas;
  QList<int> Contagens;
  void Zerar(qsizetype somas, qsizetype contagens) {
    Somas = QList<TnBCD>(somas);
    Contagens = QList<int>(contagens, 0);
  }
  void Somar(const TnAcumulado &o) {
    for (int i = 0; i < Somas.size(); ++i)
      Somas[i] += o.Somas[i];
    for (int i = 0; i < Contagens.size(); ++i)
      Contagens[i] += o.Contagens[i];
  }
};

// Built by Montar and consumed by TnMontagem::Secao. Textos holds, for each row position, the
// texts of the non-count columns in column order. The summed columns' texts are left out when the
// section is a summary (Resumo).
struct TnSecaoMontada {
  TnSecaoRelatorio Def;
  TnDataSet *DataSet = nullptr;
  QList<TnColuna> Colunas;
  QList<TnField *> Grupo;
  QList<TnField *> Totais;                                // in the order of the summed columns
  QList<QPair<TnField *, QString>> Contagens;              // field (null: every row) and value
  QList<int> Posicoes;                                    // rows in the order listed
  QHash<int, QStringList> Textos;                         // position -> texts of the value columns
  double LarguraNatural = 0;
};

// The rows' positions in the order of the fields (stable: rows that tie keep
// the dataset's order).
QList<int> Ordenar(TnDataSet *ds, const QList<TnField *> &campos) {
  // Positions 0 to RecordCount-1. With no fields to sort by, they are returned in the dataset's
  // order.
  QList<int> p(ds->RecordCount());
  std::iota(p.begin(), p.end(), 0);
  if (campos.isEmpty())
    return p;
  // Each row's key values are read once into a table, so the comparator never goes back to the
  // dataset.
  QList<QList<QVariant>> valores(p.size());
  for (int i = 0; i < p.size(); ++i)
    for (TnField *f : campos)
      valores[i] << ds->ValorNaLinha(i, f);
  // Compares field by field; the first non-equal field decides. Ties return false so that
  // stable_sort keeps them in position order.
  std::stable_sort(p.begin(), p.end(), [&](int a, int b) {
    for (int k = 0; k < campos.size(); ++k) {
      const int c = nCompararValores(valores[a][k], valores[b][k]);
      if (c != 0)
        return c < 0;
    }
    return false;
  });
  return p;
}

} // namespace

// ---------------------------------------------------------------------------
// Registry

namespace {
// Building from a pointer and a length allocates a new buffer, whereas assigning would share the
// source's data, including a literal's static data.
QString Copia(const QString &s) { return QString(s.constData(), s.size()); }
} // namespace

void nRegistrarRelatorio(const TnDefinicaoRelatorio &definicao) {
  // Own copies of every text: a module library's literals must not outlive it.
  TnDefinicaoRelatorio d = definicao;
  d.Nome = Copia(d.Nome);
  d.Titulo = Copia(d.Titulo);
  d.TipoFormulario = Copia(d.TipoFormulario);
  for (TnSecaoRelatorio &s : d.Secoes) {
    s.DataSet = Copia(s.DataSet);
    s.Titulo = Copia(s.Titulo);
    s.CampoGrupo = Copia(s.CampoGrupo);
    s.Ordem = Copia(s.Ordem);
    for (TnColunaRelatorio &c : s.Colunas) {
      c.Campo = Copia(c.Campo);
      c.Titulo = Copia(c.Titulo);
    }
    for (QString &t : s.Totais)
      t = Copia(t);
    for (TnContagemRelatorio &c : s.Contagens) {
      c.Titulo = Copia(c.Titulo);
      c.Campo = Copia(c.Campo);
      c.Valor = Copia(c.Valor);
    }
  }
  // A second registration under the same name, in any case, replaces the first.
  Registro().insert(d.Nome.toLower(), d);
}

// Case-insensitive, like the registry's keys.
void nRemoverRelatorio(const QString &nome) { Registro().remove(nome.toLower()); }

bool nRelatorioRegistrado(const QString &nome) { return Registro().contains(nome.toLower()); }

// Registers every definition and keeps its name; the destructor removes those names again. Removal
// is by name, so it removes whatever is registered under each name at that time.
TnRegistroRelatorios::TnRegistroRelatorios(const QList<TnDefinicaoRelatorio> &definicoes) {
  for (const TnDefinicaoRelatorio &d : definicoes) {
    nRegistrarRelatorio(d);
    FNomes << Copia(d.Nome);
  }
}

TnRegistroRelatorios::~TnRegistroRelatorios() {
  for (const QString &n : std::as_const(FNomes))
    nRemoverRelatorio(n);
}

// An unknown name gives a definition holding only the name as name and title, with no sections.
// Montar then lists every given dataset with all its visible fields.
TnDefinicaoRelatorio nDefinicaoRelatorio(const QString &nome) {
  auto it = Registro().constFind(nome.toLower());
  if (it != Registro().constEnd())
    return it.value();
  TnDefinicaoRelatorio d;
  d.Nome = nome;
  d.Titulo = nome;
  return d;
}

// ---------------------------------------------------------------------------
// Pages

QString TnPaginaRelatorio::Texto() const {
  QStringList linhas;
  double topo = -1;
  QString linha;
  // Items whose top lies within 0.5 pt of the top of the line's first item join that line,
  // separated by tabs. Example: three cells at Y 100 give "a\tb\tc". Rules carry no text and are
  // skipped.
  for (const TnItemPagina &i : Itens) {
    if (i.Texto.isEmpty())
      continue;
    QString t = i.Texto;
    t.replace(u'\n', u' ');
    if (topo >= 0 && qAbs(i.Retangulo.top() - topo) < 0.5) {
      linha += u'\t';
      linha += t;
      continue;
    }
    if (topo >= 0)
      linhas.append(linha);
    topo = i.Retangulo.top();
    linha = t;
  }
  if (topo >= 0)
    linhas.append(linha);
  return linhas.join(u'\n');
}

// ---------------------------------------------------------------------------
// Layout

struct TnRelatorio::TnMontagem {
  TnRelatorio &R;
  double Largura = kA4Largura;
  double Altura = kA4Altura;
  double Y = 0;
  const QList<TnColuna> *Cabecalho = nullptr; // repeated on each new page
  QString Titulo;
  TnParametrosRelatorio Parametros;
  // Set in the constructor: the height of one row line plus 3 pt of padding.
  double AlturaLinha;

  TnMontagem(TnRelatorio &r) : R(r) { AlturaLinha = QFontMetricsF(FonteDo(TnItemPagina::Linha)).height() + 3; }

  double Util() const { return Largura - 2 * kMargem; }
  // The lowest Y the body may reach: the page height less the bottom margin and the footer band.
  double Limite() const { return Altura - kMargem - kRodape; }

  // A text on one line, cut with "…" when it does not fit.
  void Item(TnItemPagina::TnEstilo e, const QRectF &r, const QString &texto, int alin = Qt::AlignLeft) {
    TnItemPagina i;
    i.Estilo = e;
    i.Retangulo = r;
    i.Alinhamento = alin;
    // Rules carry no text. The width left for text never goes below zero, and the text is elided
    // to it.
    if (!texto.isEmpty() && e != TnItemPagina::Traco)
      i.Texto = QFontMetricsF(FonteDo(e)).elidedText(texto, Qt::ElideRight, qMax(0.0, r.width() - 2 * kRecuo));
    R.FPaginas.last().Itens.append(i);
  }

  // The lines a text takes in a cell of that width.
  static QStringList Linhas(TnItemPagina::TnEstilo e, const QString &texto, double largura) {
    // An empty text still takes one line, so the cell keeps a row's height.
    if (texto.isEmpty())
      return {QString()};
    return Quebrar(texto, QFontMetricsF(FonteDo(e)), qMax(1.0, largura - 2 * kRecuo));
  }
  double AlturaDe(TnItemPagina::TnEstilo e, qsizetype linhas) const {
    // The first line counts as a full row, and each further line adds the font's line spacing.
    // Example: three lines give AlturaLinha + 2 × lineSpacing.
    return AlturaLinha + (linhas - 1) * QFontMetricsF(FonteDo(e)).lineSpacing();
  }

  // A line of cells whose texts wrap in their widths; returns its height.
  // Cells of one column each (null text: an empty cell); `extra` adds to
  // the height of every cell (the header's band).
  double LinhaDeCelulas(TnItemPagina::TnEstilo e, const QList<QPair<double, QString>> &celulas,
                        const QList<int> &alinhamentos, double extra = 0) {
    // All cells are measured first so that the tallest sets the height of the whole line. Garantir
    // runs before anything is placed, so a line is never split across pages; a new page may also
    // move Y and place the repeated header.
    QList<QStringList> linhas;
    qsizetype maximo = 1;
    for (const auto &c : celulas) {
      linhas << Linhas(e, c.second, c.first);
      maximo = qMax(maximo, linhas.last().size());
    }
    const double h = AlturaDe(e, maximo);
    Garantir(h);
    double x = kMargem;
    for (int k = 0; k < celulas.size(); ++k) {
      TnItemPagina i;
      i.Estilo = e;
      i.Retangulo = QRectF(x, Y, celulas[k].first, h + extra);
      // Wrapped lines align to the top so that their first lines match; single lines are centred
      // vertically.
      i.Alinhamento = alinhamentos.value(k, Qt::AlignLeft) | (maximo > 1 ? Qt::AlignTop : Qt::AlignVCenter);
      // An empty cell keeps no text, instead of a joined empty line.
      i.Texto = celulas[k].second.isEmpty() ? QString() : linhas[k].join(u'\n');
      R.FPaginas.last().Itens.append(i);
      x += celulas[k].first;
    }
    return h;
  }

  void Traco(double y) { Item(TnItemPagina::Traco, QRectF(kMargem, y, Util(), 0), QString()); }

  // Each page gets the centred title and a rule. Only the first page lists the parameters, in two
  // half-width columns. The current section's header, if any, comes last.
  void NovaPagina() {
    R.FPaginas.append(TnPaginaRelatorio());
    Y = kMargem;
    double h = QFontMetricsF(FonteDo(TnItemPagina::Titulo)).height() + 4;
    Item(TnItemPagina::Titulo, QRectF(kMargem, Y, Util(), h), Titulo, Qt::AlignHCenter);
    Y += h + 2;
    Traco(Y);
    Y += 4;
    if (R.FPaginas.size() == 1 && !Parametros.isEmpty()) {
      double hp = QFontMetricsF(FonteDo(TnItemPagina::Parametro)).height() + 2;
      double meia = Util() / 2;
      for (int k = 0; k < Parametros.size(); ++k) {
        const auto &p = Parametros.at(k);
        // k % 2 picks the column, and Y advances after each right-hand item or after the last one.
        // Example: three parameters put p0 left and p1 right on one line, and p2 left on the next.
        Item(TnItemPagina::Parametro, QRectF(kMargem + (k % 2) * meia, Y, meia, hp), p.first + QStringLiteral(": ") + p.second);
        if (k % 2 == 1 || k == Parametros.size() - 1)
          Y += hp;
      }
      Y += 2;
      Traco(Y);
      Y += 4;
    }
    if (Cabecalho)
      ColocarCabecalho(*Cabecalho);
  }

  void Garantir(double h) {
    // Moves on only when the block does not fit. A block taller than a page still goes on the
    // fresh page.
    if (Y + h > Limite())
      NovaPagina();
  }

  void ColocarCabecalho(const QList<TnColuna> &cols) {
    QList<QPair<double, QString>> celulas;
    QList<int> alinhamentos;
    for (const TnColuna &c : cols) {
      celulas << qMakePair(c.Largura, c.Titulo);
      alinhamentos << c.Alinhamento;
    }
    // The header is detached while it is placed. If LinhaDeCelulas has to open a page, NovaPagina
    // then does not place it too, which would show it twice.
    const QList<TnColuna> *cabecalho = Cabecalho;
    Cabecalho = nullptr; // a header that starts a page is not repeated
    // The extra 2 pt deepen the header's shaded band, and 3 pt of gap follow it.
    Y += LinhaDeCelulas(TnItemPagina::Cabecalho, celulas, alinhamentos, 2) + 3;
    Cabecalho = cabecalho;
  }

  // A line of sums and counts under the label, which takes the columns
  // before the first sum (a line of its own when the first column is one).
  void LinhaTotal(const QList<TnColuna> &cols, const QString &rotulo, const TnAcumulado &a) {
    // The label takes the columns before the first summed or counted one. Example: with Name, Qty
    // (summed), Count, the label spans Name's width. If the first column is summed, the label gets
    // a full-width line of its own above the values.
    int primeiro = 0;
    while (primeiro < cols.size() && !cols.at(primeiro).Soma())
      ++primeiro;
    double larguraRotulo = 0;
    for (int j = 0; j < primeiro; ++j)
      larguraRotulo += cols.at(j).Largura;
    const QStringList linhasRotulo = Linhas(TnItemPagina::Total, rotulo, primeiro == 0 ? Util() : larguraRotulo);
    const double hRotulo = AlturaDe(TnItemPagina::Total, linhasRotulo.size());
    // With a label line of its own, room is reserved for it and one row, so the label is not
    // parted from its values.
    Garantir(primeiro == 0 ? hRotulo + AlturaLinha : hRotulo);
    Traco(Y);
    if (primeiro == 0) {
      TnItemPagina i;
      i.Estilo = TnItemPagina::Total;
      i.Retangulo = QRectF(kMargem, Y, Util(), hRotulo);
      i.Texto = linhasRotulo.join(u'\n');
      i.Alinhamento = Qt::AlignLeft | Qt::AlignTop;
      R.FPaginas.last().Itens.append(i);
      Y += hRotulo;
    }
    QList<QPair<double, QString>> celulas;
    QList<int> alinhamentos;
    if (primeiro > 0) {
      celulas << qMakePair(larguraRotulo, rotulo);
      alinhamentos << Qt::AlignLeft;
    }
    int s = 0;
    for (int k = primeiro; k < cols.size(); ++k) {
      const TnColuna &c = cols.at(k);
      QString t;
      // s walks the sums in column order. This matches Somas because Montar rebuilds Totais from
      // the columns.
      if (c.Total)
        t = TextoTotal(c.Campo, a.Somas.at(s++));
      else if (c.Contagem >= 0)
        t = QString::number(a.Contagens.at(c.Contagem));
      celulas << qMakePair(c.Largura, t);
      alinhamentos << c.Alinhamento;
    }
    Y += LinhaDeCelulas(TnItemPagina::Total, celulas, alinhamentos) + 2;
  }

  // Walks the sorted rows. A group change closes any pending summary line, prints the previous
  // group's totals and places the new group's band. Each row's sums and counts are added to the
  // group and grand accumulators. A summary section merges consecutive rows with equal texts into
  // one line; otherwise each row gets its own line. The section ends with the last group's total
  // and the grand total, or with a placeholder when it has no rows.
  void Secao(TnSecaoMontada &sec) {
    const QList<TnColuna> &cols = sec.Colunas;
    if (!sec.Def.Titulo.isEmpty()) {
      double h = QFontMetricsF(FonteDo(TnItemPagina::Secao)).height() + 4;
      // Cleared so that a page break before this title does not repeat the previous section's
      // header.
      Cabecalho = nullptr;
      Garantir(h + 2 * AlturaLinha);
      Item(TnItemPagina::Secao, QRectF(kMargem, Y, Util(), h), sec.Def.Titulo);
      Y += h + 2;
    }
    Cabecalho = nullptr;
    // Room for the header and at least one row, so a header is never left alone at the foot of a
    // page.
    Garantir(2 * AlturaLinha + 3);
    ColocarCabecalho(cols);
    // From here on, page breaks repeat this section's header until it is cleared at the end of the
    // section.
    Cabecalho = &cols;

    TnDataSet *ds = sec.DataSet;
    // Optional field. Without it every company code is empty, and colocarLinha records none on the
    // page.
    TnField *empresa = ds->FindField(QStringLiteral("CODIGOEMPRESA"));
    const qsizetype nTotais = sec.Totais.size(), nContagens = sec.Contagens.size();
    TnAcumulado grupo, geral, linha;
    grupo.Zerar(nTotais, nContagens);
    geral.Zerar(nTotais, nContagens);
    linha.Zerar(nTotais, nContagens);
    QList<QVariant> grupoAnterior;
    QString grupoTexto;
    QStringList linhaTextos, linhaEmpresas;
    bool temLinha = false;
    const bool somas = nTotais + nContagens > 0;

    // Without accumulated values (a detail row), summed and plain columns take the texts in order
    // and count cells stay empty. With them (a summary line), sums and counts come from the
    // accumulator and the other columns from the texts. Codes are recorded on the page that
    // received the line, which may be a new one.
    auto colocarLinha = [&](const QStringList &textos, const TnAcumulado *valores, const QStringList &empresas) {
      QList<QPair<double, QString>> celulas;
      QList<int> alinhamentos;
      int t = 0, s = 0;
      for (const TnColuna &c : cols) {
        QString texto;
        if (c.Total)
          texto = valores ? TextoTotal(c.Campo, valores->Somas.at(s++)) : textos.value(t++);
        else if (c.Contagem >= 0)
          texto = valores ? QString::number(valores->Contagens.at(c.Contagem)) : QString();
        else
          texto = textos.value(t++);
        celulas << qMakePair(c.Largura, texto);
        alinhamentos << c.Alinhamento;
      }
      Y += LinhaDeCelulas(TnItemPagina::Linha, celulas, alinhamentos);
      QStringList &lista = R.FPaginas.last().Empresas;
      for (const QString &e : empresas)
        if (!e.isEmpty() && !lista.contains(e))
          lista.append(e);
    };
    // Does nothing when no summary line is pending; otherwise it places the line and resets the
    // pending state.
    auto fecharLinhaResumo = [&] {
      if (!temLinha)
        return;
      colocarLinha(linhaTextos, &linha, linhaEmpresas);
      linha.Zerar(nTotais, nContagens);
      linhaEmpresas.clear();
      temLinha = false;
    };

    bool primeiro = true;
    for (int pos : std::as_const(sec.Posicoes)) {
      if (!sec.Grupo.isEmpty()) {
        QList<QVariant> valores;
        for (TnField *f : sec.Grupo)
          valores << ds->ValorNaLinha(pos, f);
        // The first row always counts as a change, so the still-empty grupoAnterior is never
        // indexed.
        bool mudou = primeiro;
        for (int k = 0; !mudou && k < valores.size(); ++k)
          mudou = !TnField::MesmoValor(valores[k], grupoAnterior[k]);
        if (mudou) {
          fecharLinhaResumo();
          if (!primeiro && somas)
            LinhaTotal(cols, QStringLiteral("Total ") + grupoTexto, grupo);
          grupo.Zerar(nTotais, nContagens);
          grupoAnterior = valores;
          QStringList textos, rotulos;
          for (TnField *f : sec.Grupo) {
            const QString t = TextoDoCampo(FNomes, f, pos);
            textos << t;
            rotulos << f->DisplayLabel() + QStringLiteral(": ") + t;
          }
          grupoTexto = textos.join(QStringLiteral(" / "));
          const QStringList l = Linhas(TnItemPagina::Grupo, rotulos.join(QStringLiteral(" / ")), Util());
          const double h = AlturaDe(TnItemPagina::Grupo, l.size());
          // Room for the band and one row, so the band is not orphaned at the foot of a page.
          Garantir(h + AlturaLinha + 2);
          TnItemPagina i;
          i.Estilo = TnItemPagina::Grupo;
          i.Retangulo = QRectF(kMargem, Y, Util(), h + 1);
          i.Texto = l.join(u'\n');
          i.Alinhamento = Qt::AlignLeft | (l.size() > 1 ? Qt::AlignTop : Qt::AlignVCenter);
          R.FPaginas.last().Itens.append(i);
          Y += h + 2;
        }
      }
      primeiro = false;

      // The row's sums and counts.
      TnAcumulado este;
      este.Zerar(nTotais, nContagens);
      for (int k = 0; k < nTotais; ++k)
        este.Somas[k] = TnBCD::DeVariant(ds->ValorNaLinha(pos, sec.Totais[k]));
      for (int k = 0; k < nContagens; ++k) {
        const auto &[campo, valor] = sec.Contagens[k];
        // Counts 1 when the count has no field (every row) or when the field's trimmed text equals
        // the value exactly, including case. Example: with value "A", " A " counts and "a" does
        // not.
        este.Contagens[k] = !campo || ds->ValorNaLinha(pos, campo).toString().trimmed() == valor ? 1 : 0;
      }
      grupo.Somar(este);
      geral.Somar(este);
      const QString codigoEmpresa =
          empresa ? ds->ValorNaLinha(pos, empresa).toString().trimmed() : QString();

      // Every sorted position got an entry in Montar, so this finds the row's texts.
      const QStringList &textos = sec.Textos[pos];
      if (sec.Def.Resumo) {
        // Only consecutive rows merge. Montar adds every listed non-summed column to a summary
        // section's sort, so rows with equal values sort together.
        if (temLinha && textos != linhaTextos)
          fecharLinhaResumo();
        linhaTextos = textos;
        linha.Somar(este);
        if (!linhaEmpresas.contains(codigoEmpresa))
          linhaEmpresas << codigoEmpresa;
        temLinha = true;
      } else {
        colocarLinha(textos, nullptr, {codigoEmpresa});
      }
    }
    fecharLinhaResumo();
    // A section with no rows gets a placeholder and no totals.
    if (sec.Posicoes.isEmpty()) {
      Garantir(AlturaLinha);
      Item(TnItemPagina::Linha, QRectF(kMargem, Y, Util(), AlturaLinha), QStringLiteral("Nenhum registro."));
      Y += AlturaLinha;
    } else if (somas) {
      // The last group's total, which the loop never reaches.
      if (!sec.Grupo.isEmpty())
        LinhaTotal(cols, QStringLiteral("Total ") + grupoTexto, grupo);
      LinhaTotal(cols, QStringLiteral("Total geral"), geral);
    }
    Cabecalho = nullptr;
    // Half a line of space between sections.
    Y += AlturaLinha / 2;
  }

  // Must run after every section: "Página i de n" needs the final page count. Every page gets the
  // same timestamp, and the footers sit in the band below Limite.
  void Rodapes() {
    const int n = R.FPaginas.size();
    const QString emitido = QStringLiteral("Emitido em ") + Now().toString(QStringLiteral("dd/MM/yyyy HH:mm"));
    double h = QFontMetricsF(FonteDo(TnItemPagina::Rodape)).height() + 2;
    for (int i = 0; i < n; ++i) {
      TnItemPagina traco;
      traco.Estilo = TnItemPagina::Traco;
      traco.Retangulo = QRectF(kMargem, Limite() + 2, Util(), 0);
      R.FPaginas[i].Itens.append(traco);
      TnItemPagina esq;
      esq.Estilo = TnItemPagina::Rodape;
      esq.Retangulo = QRectF(kMargem, Limite() + 4, Util() / 2, h);
      esq.Texto = emitido;
      esq.Alinhamento = Qt::AlignLeft;
      R.FPaginas[i].Itens.append(esq);
      TnItemPagina dir = esq;
      dir.Retangulo.moveLeft(kMargem + Util() / 2);
      dir.Texto = QStringLiteral("Página %1 de %2").arg(i + 1).arg(n);
      dir.Alinhamento = Qt::AlignRight;
      R.FPaginas[i].Itens.append(dir);
    }
  }

  // Used for the row texts measured in Montar and for the group labels in Secao.
  TnNomesLookup FNomes;
};

TnRelatorio::TnRelatorio(const TnDefinicaoRelatorio &definicao, const TnDataSetsRelatorio &dataSets,
                         const TnParametrosRelatorio &parametros)
    : FDefinicao(definicao) {
  // Fonts are measured during layout, which needs a QGuiApplication. The whole layout runs here,
  // so the pages are complete when construction returns.
  if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
    throw EnErro(QStringLiteral("A geração de relatórios precisa de uma aplicação gráfica "
                                "(sem tela, use QT_QPA_PLATFORM=offscreen)."));
  if (FDefinicao.Titulo.isEmpty())
    FDefinicao.Titulo = FDefinicao.Nome;
  Montar(dataSets, parametros);
}

TnRelatorio::~TnRelatorio() = default;

QSizeF TnRelatorio::TamanhoPagina() const {
  // Landscape swaps A4's sides.
  return FPaisagem ? QSizeF(kA4Altura, kA4Largura) : QSizeF(kA4Largura, kA4Altura);
}

QStringList TnRelatorio::TextosPaginas() const {
  QStringList t;
  for (const TnPaginaRelatorio &p : FPaginas)
    t.append(p.Texto());
  return t;
}

namespace {

// The columns' widths in a page's width: in proportion to their natural
// widths when these fit; otherwise the widest are narrowed alike (their
// texts wrap), none below its minimum.
void DistribuirLarguras(QList<TnColuna> &cols, double util) {
  double natural = 0, minima = 0;
  for (const TnColuna &c : cols) {
    natural += c.Largura;
    minima += c.Minima;
  }
  // With no columns, or all natural widths zero, the widths stay as they are.
  if (natural <= 0)
    return;
  if (natural <= util || minima >= util) {
    const double base = natural <= util ? natural : minima;
    for (TnColuna &c : cols)
      c.Largura = (natural <= util ? c.Largura : c.Minima) * util / base;
    return;
  }
  // The cap on the columns' widths that makes them fill the page.
  double baixo = 0, alto = 0;
  for (const TnColuna &c : cols)
    alto = qMax(alto, c.Largura);
  // Each column contributes its natural width cut at the cap, but never less than its minimum.
  // Example: naturals 300, 200 and 100, minimums 50 and page 450 give a cap of 175, since 175 +
  // 175 + 100 = 450.
  auto soma = [&](double teto) {
    double s = 0;
    for (const TnColuna &c : cols)
      s += qMax(c.Minima, qMin(c.Largura, teto));
    return s;
  };
  // Bisection: sixty halvings narrow the range far below a point; baixo ends on the side whose sum
  // does not exceed the page.
  for (int i = 0; i < 60; ++i) {
    const double meio = (baixo + alto) / 2;
    (soma(meio) > util ? alto : baixo) = meio;
  }
  for (TnColuna &c : cols)
    c.Largura = qMax(c.Minima, qMin(c.Largura, baixo));
  const double s = soma(baixo);
  // A last proportional scaling makes the widths add up to the page width exactly.
  if (s > 0)
    for (TnColuna &c : cols)
      c.Largura *= util / s;
}

} // namespace

// Builds one TnSecaoMontada per section. It finds the dataset and the columns, sorts the rows,
// keeps their texts and measures natural and minimum widths. Then it picks the orientation,
// spreads the widths and places the pages.
void TnRelatorio::Montar(const TnDataSetsRelatorio &dataSets, const TnParametrosRelatorio &parametros) {
  QList<TnSecaoRelatorio> defs = FDefinicao.Secoes;
  // Without sections, one section per given dataset, with the empty dataset name that the matching
  // below resolves.
  if (defs.isEmpty())
    for (const auto &d : dataSets) {
      TnSecaoRelatorio s;
      s.DataSet = d.first;
      defs.append(s);
    }

  TnMontagem m(*this);
  const QFontMetricsF fmLinha(FonteDo(TnItemPagina::Linha));
  const QFontMetricsF fmCab(FonteDo(TnItemPagina::Cabecalho));
  const QFontMetricsF fmTotal(FonteDo(TnItemPagina::Total));
  const double larguraCaractere = fmLinha.averageCharWidth();
  const double folga = 2 * kRecuo + 2;
  QList<TnSecaoMontada> secoes;
  for (const TnSecaoRelatorio &d : defs) {
    TnSecaoMontada s;
    s.Def = d;
    // Takes the first non-null dataset whose name matches, ignoring case. A section with no
    // dataset name takes the first non-null one.
    for (const auto &par : dataSets)
      if (par.second && (d.DataSet.isEmpty() || par.first.compare(d.DataSet, Qt::CaseInsensitive) == 0)) {
        s.DataSet = par.second;
        break;
      }
    if (!s.DataSet)
      throw EnErro(QStringLiteral("Relatório \"%1\": conjunto de dados \"%2\" não encontrado.")
                       .arg(FDefinicao.Nome, d.DataSet));
    TnDataSet *ds = s.DataSet;
    QList<TnColunaRelatorio> defCols = d.Colunas;
    // A section without columns lists every visible field of its dataset.
    if (defCols.isEmpty())
      for (int i = 0; i < ds->FieldCount(); ++i)
        if (ds->Fields(i)->Visible()) {
          TnColunaRelatorio c;
          c.Campo = ds->Fields(i)->FieldName();
          defCols.append(c);
        }
    // Refused before anything is laid out: a field that is not there.
    for (const QString &t : d.Totais)
      s.Totais << ds->FieldByName(t);
    s.Grupo = ds->CamposDe(d.CampoGrupo);
    // Group fields sort first, so each group's rows are contiguous; the section's own order
    // follows.
    QList<TnField *> ordem = s.Grupo + ds->CamposDe(d.Ordem);
    for (const TnContagemRelatorio &c : d.Contagens)
      s.Contagens << qMakePair(c.Campo.isEmpty() ? nullptr : ds->FieldByName(c.Campo), c.Valor);
    QList<int> chaves; // columns whose texts are listed
    for (const TnColunaRelatorio &c : defCols) {
      TnColuna col;
      col.Campo = ds->FieldByName(c.Campo);
      col.Titulo = c.Titulo.isEmpty() ? col.Campo->DisplayLabel() : c.Titulo;
      // Right-aligned only for a numeric type that is neither a looked-up code nor a field with a
      // list of values.
      const bool numero = nTipoNumerico(col.Campo->Tipo()) && !TnNomesLookup::TemNome(col.Campo) &&
                          !(col.Campo->DefinicaoSeHouver() && !col.Campo->DefinicaoSeHouver()->ListaValores.isEmpty());
      col.Alinhamento = numero ? Qt::AlignRight : Qt::AlignLeft;
      col.Total = d.Totais.contains(col.Campo->FieldName(), Qt::CaseInsensitive);
      if (!col.Total) {
        chaves << static_cast<int>(s.Colunas.size());
        // A summary section also sorts by every non-summed column, so rows that may merge come
        // together.
        if (d.Resumo && !ordem.contains(col.Campo))
          ordem << col.Campo;
      }
      s.Colunas.append(col);
    }
    // Summed columns not listed are not shown; the sums follow the columns.
    s.Totais.clear();
    // Rebuilt from the columns so that the order of the sums is the columns' order. colocarLinha
    // and LinhaTotal both rely on this by walking one index across them.
    for (const TnColuna &c : std::as_const(s.Colunas))
      if (c.Total)
        s.Totais << c.Campo;
    for (int k = 0; k < d.Contagens.size(); ++k) {
      TnColuna col;
      col.Titulo = d.Contagens[k].Titulo;
      col.Alinhamento = Qt::AlignRight;
      col.Contagem = k;
      s.Colunas.append(col);
    }

    // The rows in order and their texts; the natural width of each column
    // is that of its widest text.
    s.Posicoes = Ordenar(ds, ordem);
    QList<double> largura(s.Colunas.size(), 0);
    const bool resumo = d.Resumo;
    // Grand totals, kept only to measure how wide each summed column must be.
    QList<TnBCD> somas(s.Totais.size());
    for (int pos : std::as_const(s.Posicoes)) {
      QStringList textos;
      int t = 0;
      for (int k = 0; k < s.Colunas.size(); ++k) {
        TnColuna &c = s.Colunas[k];
        if (c.Contagem >= 0)
          continue;
        if (c.Total) {
          somas[t] += TnBCD::DeVariant(ds->ValorNaLinha(pos, c.Campo));
          ++t;
          if (resumo)
            continue; // the line's sum is measured with the totals
        }
        const QString texto = TextoDoCampo(m.FNomes, c.Campo, pos);
        largura[k] = qMax(largura[k], fmLinha.horizontalAdvance(texto));
        textos << texto;
      }
      s.Textos.insert(pos, textos);
    }
    // Sums and counts: their widest is the grand total.
    int t = 0;
    for (int k = 0; k < s.Colunas.size(); ++k) {
      TnColuna &c = s.Colunas[k];
      if (c.Total)
        largura[k] = qMax(largura[k], fmTotal.horizontalAdvance(TextoTotal(c.Campo, somas[t++])));
      else if (c.Contagem >= 0)
        largura[k] = fmTotal.horizontalAdvance(QString::number(s.Posicoes.size()));
    }
    for (int k = 0; k < s.Colunas.size(); ++k) {
      TnColuna &c = s.Colunas[k];
      // Listed columns are first in s.Colunas and in the same order as defCols, so k pairs them;
      // count columns beyond them have no fixed width. A fixed width in characters makes the
      // natural width and the minimum equal.
      const int fixos = k < defCols.size() ? defCols[k].Largura : 0;
      const double titulo = fmCab.horizontalAdvance(c.Titulo);
      const double palavra = PalavraMaisLarga(c.Titulo, fmCab);
      if (fixos > 0) {
        c.Largura = c.Minima = qMax(fixos * larguraCaractere, palavra) + folga;
      } else {
        // The natural width is the widest text, but at least four characters and the whole title,
        // plus the insets.
        c.Largura = qMax(qMax(largura[k], 4 * larguraCaractere), titulo) + folga;
        // Numbers, dates and codes keep their width; texts may wrap down to
        // a dozen characters.
        const bool texto = c.Campo && (c.Alinhamento == Qt::AlignLeft) &&
                           (c.Campo->Tipo() == TnTipoCampo::String || c.Campo->Tipo() == TnTipoCampo::Memo ||
                            TnNomesLookup::TemNome(c.Campo) || !c.Campo->DefinicaoSeHouver() ||
                            !c.Campo->DefinicaoSeHouver()->ListaValores.isEmpty());
        // Example: with an average character of 5 pt and a widest text of 200 pt, a text column
        // may shrink to 60 pt plus the insets, or to its widest title word if that is wider.
        const double conteudo = texto ? qMin(largura[k], 12 * larguraCaractere) : largura[k];
        c.Minima = qMin(c.Largura, qMax(conteudo, palavra) + folga);
      }
      s.LarguraNatural += c.Largura;
    }
    secoes.append(s);
  }

  switch (FDefinicao.Orientacao) {
  case norRetrato:
    FPaisagem = false;
    break;
  case norPaisagem:
    FPaisagem = true;
    break;
  default:
    // Automatic choice: landscape as soon as any section's natural width is wider than a portrait
    // page's usable width.
    FPaisagem = std::any_of(secoes.begin(), secoes.end(), [](const TnSecaoMontada &s) {
      return s.LarguraNatural > kA4Largura - 2 * kMargem;
    });
  }

  m.Largura = TamanhoPagina().width();
  m.Altura = TamanhoPagina().height();
  m.Titulo = FDefinicao.Titulo;
  m.Parametros = parametros;
  // Widths are spread only now, once the orientation fixes the usable width.
  for (TnSecaoMontada &s : secoes)
    DistribuirLarguras(s.Colunas, m.Util());

  FPaginas.clear();
  // The first page must exist before any section places items.
  m.NovaPagina();
  for (TnSecaoMontada &s : secoes)
    m.Secao(s);
  m.Rodapes();
}

// A page with no company codes of its own counts for the last code of the page before it; pages
// before any code count under an empty string. ultima of zero or beyond the end means the last
// page. Example: pages with codes [A, B], [] and [C] give A 1, B 2, C 1.
QMap<QString, int> TnRelatorio::PaginasPorEmpresa(int primeira, int ultima) const {
  QMap<QString, int> r;
  if (ultima <= 0 || ultima > FPaginas.size())
    ultima = FPaginas.size();
  QString anterior;
  for (int i = 0; i < FPaginas.size(); ++i) {
    const QStringList &e = FPaginas.at(i).Empresas;
    QStringList efetivas = e.isEmpty() ? QStringList{anterior} : e;
    if (!e.isEmpty())
      anterior = e.last();
    if (i + 1 >= primeira && i + 1 <= ultima)
      for (const QString &x : efetivas)
        ++r[x];
  }
  return r;
}

void TnRelatorio::Desenhar(QPainter &painter, int pagina) const {
  const TnPaginaRelatorio &p = FPaginas.at(pagina);
  const QSizeF tam = TamanhoPagina();
  QPaintDevice *dev = painter.device();
  // The smaller ratio keeps the page's proportions and fits it whole on the device. Items are
  // placed in points, so this one scale maps them.
  const double escala = qMin(dev->width() / tam.width(), dev->height() / tam.height());
  painter.save();
  painter.scale(escala, escala);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  const QColor cinza(0x60, 0x60, 0x60);
  for (const TnItemPagina &i : p.Itens) {
    switch (i.Estilo) {
    case TnItemPagina::Traco:
      painter.setPen(QPen(cinza, 0.6));
      // A rule is drawn along the top edge of its rectangle and carries no text.
      painter.drawLine(QPointF(i.Retangulo.left(), i.Retangulo.top()), QPointF(i.Retangulo.right(), i.Retangulo.top()));
      continue;
    case TnItemPagina::Cabecalho:
    case TnItemPagina::Grupo:
      // Without antialiasing: cells side by side leave no seam.
      painter.setRenderHint(QPainter::Antialiasing, false);
      painter.fillRect(i.Retangulo, i.Estilo == TnItemPagina::Cabecalho ? QColor(0xDD, 0xE3, 0xEA)
                                                                         : QColor(0xF0, 0xF0, 0xF0));
      painter.setRenderHint(QPainter::Antialiasing);
      break;
    default:
      break;
    }
    painter.setFont(FonteDo(i.Estilo));
    painter.setPen(i.Estilo == TnItemPagina::Rodape || i.Estilo == TnItemPagina::Parametro ? QColor(0x30, 0x30, 0x30)
                                                                                        : QColor(Qt::black));
    // Wrapped cells start at the top with the blank a single line has above it.
    const bool topo = i.Alinhamento & Qt::AlignTop;
    const double acima = topo ? 1.5 : 0;
    const int vertical = topo ? 0 : Qt::AlignVCenter;
    // The horizontal inset matches the width Item elided to. Top-aligned cells add their own top
    // blank instead of being centred.
    painter.drawText(i.Retangulo.adjusted(kRecuo, acima, -kRecuo, 0), i.Alinhamento | vertical, i.Texto);
  }
  painter.restore();
}

// Margins are zero so that Desenhar's scale covers the whole sheet. Every page after the first
// needs newPage before it is drawn.
void TnRelatorio::GerarPdf(const QString &caminho) const {
  nRecusarArquivoDoBanco(caminho);
  QPdfWriter w(caminho);
  w.setPageSize(QPageSize(QPageSize::A4));
  w.setPageOrientation(FPaisagem ? QPageLayout::Landscape : QPageLayout::Portrait);
  w.setPageMargins(QMarginsF(0, 0, 0, 0));
  w.setResolution(300);
  w.setTitle(FDefinicao.Titulo);
  w.setCreator(QStringLiteral("Kiv"));
  QPainter p;
  if (!p.begin(&w))
    throw EnErro(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(caminho));
  for (int i = 0; i < FPaginas.size(); ++i) {
    if (i > 0)
      w.newPage();
    Desenhar(p, i);
  }
  p.end();
}

QImage TnRelatorio::Imagem(int pagina, int dpi) const {
  // Points times dpi/72. Example: a portrait page at 144 dpi is 1191 × 1684 pixels after rounding.
  const QSizeF tam = TamanhoPagina() * (dpi / 72.0);
  QImage img(tam.toSize(), QImage::Format_ARGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  Desenhar(p, pagina);
  return img;
}

// ---------------------------------------------------------------------------
// Data model

TnDMDBXDataModel &nDMDBXDataModel() {
  // Function-local static shared by every caller, created on first use.
  static TnDMDBXDataModel m;
  return m;
}

QString TnDMDBXDataModel::ExternalVar(const QString &nome) const {
  // Case-insensitive linear search; an unknown name gives an empty string.
  for (const auto &v : FVariaveis)
    if (v.first.compare(nome, Qt::CaseInsensitive) == 0)
      return v.second;
  return QString();
}

void TnDMDBXDataModel::SetExternalVar(const QString &nome, const QString &valor) {
  // An existing name keeps its place and gets the new value; a new name is appended.
  for (auto &v : FVariaveis)
    if (v.first.compare(nome, Qt::CaseInsensitive) == 0) {
      v.second = valor;
      return;
    }
  FVariaveis.append({nome, valor});
}

QStringList TnDMDBXDataModel::Variaveis() const {
  QStringList r;
  // One "name=value" text per variable, in insertion order.
  for (const auto &v : FVariaveis)
    r.append(v.first + u'=' + v.second);
  return r;
}

void TnDMDBXDataModel::LimparVariaveis() { FVariaveis.clear(); }

void TnDMDBXDataModel::DepoisImprimir(const TnImpressaoRelatorio &impressao) {
  // Without a handler, printing is not reported anywhere.
  if (OnAfterPrint)
    OnAfterPrint(impressao);
}

namespace {
TnListaRelatorio Listar(const TnEventoListaRelatorio &evento) {
  TnListaRelatorio lista;
  // The handler fills the lines and the separator; without one the list stays empty.
  if (evento)
    evento(lista.Linhas, lista.Separador);
  return lista;
}
} // namespace

TnListaRelatorio TnDMDBXDataModel::ListarTiposRelatorio() const { return Listar(OnGetTipoRelatorio); }

TnListaRelatorio TnDMDBXDataModel::ListarAtividades() const { return Listar(OnGetAtividade); }

// ---------------------------------------------------------------------------
// Running reports

namespace {

void Imprimir(const TnRelatorio &rel, QPrinter *printer) {
  // Full page, so the painter covers the whole sheet as in GerarPdf. A from-page of zero means
  // every page. The printer's pages are 1-based and clamped to the report, while Desenhar takes
  // 0-based indexes.
  printer->setFullPage(true);
  int primeira = 1, ultima = rel.PageCount();
  if (printer->printRange() == QPrinter::PageRange && printer->fromPage() > 0) {
    primeira = qMax(1, printer->fromPage());
    ultima = qMin(rel.PageCount(), printer->toPage() > 0 ? printer->toPage() : rel.PageCount());
  }
  if (!printer->outputFileName().isEmpty())
    nRecusarArquivoDoBanco(printer->outputFileName());
  QPainter p;
  if (!p.begin(printer))
    throw EnErro(QStringLiteral("Não foi possível imprimir na impressora \"%1\".").arg(printer->printerName()));
  for (int i = primeira; i <= ultima; ++i) {
    if (i > primeira)
      printer->newPage();
    rel.Desenhar(p, i - 1);
  }
  p.end();
}

TnImpressaoRelatorio ImpressaoBase(const TnRelatorio &rel, TnDM *dono) {
  // Describes the whole report. ImpressaoPrinter narrows the range afterwards.
  TnImpressaoRelatorio imp;
  imp.NomeRelatorio = rel.Definicao().Nome;
  imp.NomeComponente = QStringLiteral("Rel") + rel.Definicao().Nome;
  imp.TipoFormulario = rel.Definicao().TipoFormulario;
  imp.Dono = dono;
  imp.PrimeiraPagina = 1;
  imp.UltimaPagina = rel.PageCount();
  imp.PaginasPorEmpresa = rel.PaginasPorEmpresa();
  return imp;
}

void ImpressaoPdf(const TnRelatorio &rel, TnDM *dono, const QString &caminho) {
  rel.GerarPdf(caminho);
  TnImpressaoRelatorio imp = ImpressaoBase(rel, dono);
  imp.Impressora = QStringLiteral("PDF");
  imp.Porta = QStringLiteral("FILE:");
  nDMDBXDataModel().DepoisImprimir(imp);
}

void ImpressaoPrinter(const TnRelatorio &rel, TnDM *dono, QPrinter &printer) {
  TnImpressaoRelatorio imp = ImpressaoBase(rel, dono);
  // A printer writing to a file is reported as "PDF" on "FILE:", like a PDF written by GerarPdf.
  const bool arquivo = printer.outputFormat() == QPrinter::PdfFormat || !printer.outputFileName().isEmpty();
  imp.Impressora = arquivo ? QStringLiteral("PDF") : printer.printerName();
  imp.Porta = arquivo ? QStringLiteral("FILE:") : printer.printerName();
  imp.Copias = qMax(1, printer.copyCount());
  // A chosen range narrows both the pages reported and the per-company page counts.
  if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
    imp.PrimeiraPagina = printer.fromPage();
    imp.UltimaPagina = printer.toPage() > 0 ? qMin(printer.toPage(), rel.PageCount()) : rel.PageCount();
    imp.PaginasPorEmpresa = rel.PaginasPorEmpresa(imp.PrimeiraPagina, imp.UltimaPagina);
  }
  nDMDBXDataModel().DepoisImprimir(imp);
}

} // namespace

namespace {

// The registered report written in code of that name, created; null when
// the name has none.
TnPtrDM<TnDMRelatorio> CriarRelatorioCodigo(const QString &nome) {
  // Only a registered class that has a creator and reports its object type as a report qualifies;
  // the same test as nRelatorioEmCodigo.
  const TnClasseRegistrada *c = nFindClass(nome);
  if (!c || !c->Criar || !c->PegarTipoObjeto || c->PegarTipoObjeto() != ntoRelatorio)
    return nullptr;
  return nComoDM<TnDMRelatorio>(CriarDM(c->Nome));
}

void Preencher(TnDMRelatorio &rel, const TnParametrosRelatorio &pares) {
  // Each name/value pair is passed to the report's parameter component, in the given order.
  for (const auto &[nome, valor] : pares)
    rel.npqPowerParam()->SetValues(nome, valor);
}

bool SemTela() {
  // No graphical application, or running as a job: nothing can be shown.
  return !qobject_cast<QGuiApplication *>(QCoreApplication::instance()) || TnFraProgresso::SaidaJob();
}

// The parts a code report printed as a dataset: one row per part, a column
// per text (as many as the part with most texts), with no captions.
std::unique_ptr<TnClientDataSet> DataSetDasPartes(const QList<TnParteRelatorio> &partes) {
  // Example: parts with texts ["a","bb"] and ["ccc"] give fields TEXTO1 and TEXTO2, each three
  // characters long, and the second row's TEXTO2 is null. There is always at least one field, at
  // least one character long.
  QList<QStringList> linhas;
  qsizetype colunas = 0, largura = 1;
  for (const TnParteRelatorio &p : partes) {
    linhas << p.Textos();
    colunas = qMax(colunas, linhas.last().size());
    for (const QString &t : std::as_const(linhas.last()))
      largura = qMax(largura, t.size());
  }
  auto ds = std::make_unique<TnClientDataSet>();
  for (qsizetype i = 0; i < qMax<qsizetype>(colunas, 1); ++i)
    ds->AddFieldDef(QStringLiteral("TEXTO%1").arg(i + 1), TnTipoCampo::String, static_cast<int>(largura));
  ds->CreateDataSet();
  for (int i = 0; i < ds->FieldCount(); ++i)
    ds->Fields(i)->SetDisplayLabel(QStringLiteral(" "));
  for (const QStringList &l : std::as_const(linhas)) {
    QVariantList valores;
    for (int i = 0; i < ds->FieldCount(); ++i)
      valores << (i < l.size() ? QVariant(l[i]) : QVariant());
    ds->AppendRow(valores);
  }
  ds->First();
  return ds;
}

// Runs a code report and lays its parts out (null when nothing is to be
// shown).
std::unique_ptr<TnRelatorio> MontarCodigo(TnDMRelatorio &rel, const QString &nome, const TnOpcoesRelatorio &opcoes,
                                          const TnParametrosRelatorio &pares) {
  // Configured without a form, filled with the parameters and given the print callback before it
  // runs. The report runs even when nothing will be shown; the result is then null.
  rel.Configurar(nullptr);
  Preencher(rel, pares);
  rel.SetOnImprimir(opcoes.DonoImpressao, opcoes.OnImprimir);
  rel.ExecutarRelatorio();
  if (opcoes.SemSaida || SemTela())
    return nullptr;
  if (rel.Partes().isEmpty())
    throw EnErro(QStringLiteral("Relatório \"%1\": não há dados para listar.").arg(nome));
  TnDefinicaoRelatorio def = nDefinicaoRelatorio(nome);
  def.Titulo = rel.Titulo();
  def.Secoes.clear();
  TnParametrosRelatorio mostrados;
  // Only parameters that are not hidden and that have a value are listed on the first page, in the
  // parameter component's order.
  for (TnpqParamItem *i : rel.npqPowerParam()->ItensOrdenados())
    if (i->Tipo() != ntpOculto && !i->GetAsString().isEmpty())
      mostrados.append({i->Caption(), i->GetAsString()});
  // The dataset lives only in this function. That is enough because TnRelatorio reads all its rows
  // into page items in its constructor.
  const std::unique_ptr<TnClientDataSet> ds = DataSetDasPartes(rel.Partes());
  return std::make_unique<TnRelatorio>(def, TnDataSetsRelatorio{{QStringLiteral("Partes"), ds.get()}}, mostrados);
}

std::unique_ptr<TnRelatorio> Montar(const QString &nome, const TnOpcoesRelatorio &opcoes,
                                    const TnParametrosRelatorio &parametros) {
  // A report class registered in code takes precedence over a definition of the same name.
  if (TnPtrDM<TnDMRelatorio> rel = CriarRelatorioCodigo(nome))
    return MontarCodigo(*rel, nome, opcoes, parametros);
  if (opcoes.SemSaida)
    return nullptr;
  TnDataSetsRelatorio dados = opcoes.DataSets;
  // Datasets given in the options win; otherwise they come from the owner, if there is one.
  if (dados.isEmpty() && opcoes.Dono)
    dados = nDataSetsDe(opcoes.Dono, nome);
  if (dados.isEmpty())
    throw EnErro(QStringLiteral("Relatório \"%1\": não há dados para listar.").arg(nome));
  return std::make_unique<TnRelatorio>(nDefinicaoRelatorio(nome), dados, parametros);
}

} // namespace

std::unique_ptr<TnRelatorio> nMontarRelatorio(const QString &nome, const TnOpcoesRelatorio &opcoes,
                                              const TnParametrosRelatorio &parametros) {
  return Montar(nome, opcoes, parametros);
}

bool nRelatorioEmCodigo(const QString &nome) {
  const TnClasseRegistrada *c = nFindClass(nome);
  return c && c->Criar && c->PegarTipoObjeto && c->PegarTipoObjeto() == ntoRelatorio;
}

// Returns the page count, or 0 when nothing was laid out. A PDF path writes the file; without
// preview the report goes straight to the default A4 printer; otherwise a preview dialog is shown.
int ShowReport(const QString &nome, const TnOpcoesRelatorio &opcoes, const TnParametrosRelatorio &parametros) {
  const std::unique_ptr<TnRelatorio> montado = Montar(nome, opcoes, parametros);
  if (!montado)
    return 0;
  const TnRelatorio &rel = *montado;

  if (!opcoes.ArquivoPdf.isEmpty()) {
    ImpressaoPdf(rel, opcoes.Dono, opcoes.ArquivoPdf);
    return rel.PageCount();
  }

  QPrinter printer(QPrinter::HighResolution);
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setPageOrientation(rel.Paisagem() ? QPageLayout::Landscape : QPageLayout::Portrait);
  printer.setFullPage(true);
  printer.setDocName(rel.Definicao().Titulo);
  if (!opcoes.Visualizar) {
    Imprimir(rel, &printer);
    ImpressaoPrinter(rel, opcoes.Dono, printer);
    return rel.PageCount();
  }

  QPrintPreviewDialog dlg(&printer, opcoes.Parent);
  dlg.setObjectName(QStringLiteral("nFrmVisualizarRelatorio"));
  dlg.setWindowTitle(rel.Definicao().Titulo);
  dlg.resize(1000, 760);
  // The dialog requests the pages both to show them and to print them. Errors are caught here and
  // shown as a message instead of escaping the slot.
  QObject::connect(&dlg, &QPrintPreviewDialog::paintRequested, &dlg, [&rel, &dlg](QPrinter *p) {
    try {
      Imprimir(rel, p);
    } catch (const EnErro &e) {
      QMessageBox::warning(&dlg, rel.Definicao().Titulo, e.Mensagem());
    }
  });
  // The button is added to the dialog's first toolbar; a dialog without one gets no PDF button.
  if (QToolBar *barra = dlg.findChild<QToolBar *>()) {
    QAction *salvar = barra->addAction(QStringLiteral("Salvar PDF"));
    salvar->setObjectName(QStringLiteral("actSalvarPdf"));
    salvar->setToolTip(QStringLiteral("Salvar o relatório em um arquivo PDF"));
    // The captured references all outlive the dialog, which runs modally inside this function.
    QObject::connect(salvar, &QAction::triggered, &dlg, [&rel, &dlg, &opcoes] {
      const QString caminho = nEscolherArquivo(&dlg, QStringLiteral("Salvar PDF"), TnModoDialogoArquivo::Salvar,
                                               QStringLiteral("PDF (*.pdf)"),
                                               rel.Definicao().Titulo + QStringLiteral(".pdf"));
      // An empty path means the chooser was cancelled.
      if (caminho.isEmpty())
        return;
      try {
        ImpressaoPdf(rel, opcoes.Dono, caminho);
      } catch (const EnErro &e) {
        QMessageBox::warning(&dlg, rel.Definicao().Titulo, e.Mensagem());
      }
    });
  }
  // The dialog is accepted only when its print button printed the pages.
  if (dlg.exec() == QDialog::Accepted)
    ImpressaoPrinter(rel, opcoes.Dono, printer);
  return rel.PageCount();
}

// Uses only the given datasets and the path. Returns the page count, or 0 when nothing was laid
// out.
int nGerarRelatorioPdf(const QString &nome, const TnDataSetsRelatorio &dataSets,
                       const TnParametrosRelatorio &parametros, const QString &caminho) {
  TnOpcoesRelatorio o;
  o.DataSets = dataSets;
  o.ArquivoPdf = caminho;
  return ShowReport(nome, o, parametros);
}

TnDataSetsRelatorio nDataSetsDe(TnDM *dm, const QString &relatorio) {
  TnDataSetsRelatorio r;
  // Datasets come from the owner's dynamic type; any other owner gives none.
  if (auto *cds = dynamic_cast<TnDMClientDataSet *>(dm))
    r = cds->DataSetsRelatorio(relatorio);
  else if (auto *processo = dynamic_cast<TnDMPower *>(dm))
    r = processo->Resultados();
  return r;
}

// ---------------------------------------------------------------------------
// Reports held by their callers

TnRelatorioAberto::TnRelatorioAberto(TnPtrDM<TnDMRelatorio> relatorio, TnFrmPowerParam *form)
    : FRelatorio(std::move(relatorio)), FForm(form) {}

// The form, when there is one, is deleted with this object.
TnRelatorioAberto::~TnRelatorioAberto() { delete FForm.data(); }

TnFrmPowerParam *TnRelatorioAberto::Form() const { return FForm.data(); }

// Without a form the report runs at once. With one, the form runs it, and a false result throws
// EAbort so the caller stops.
void TnRelatorioAberto::Executar() {
  if (!FForm) {
    FRelatorio->ExecutarRelatorio();
    return;
  }
  if (!FForm->Executar())
    throw EAbort();
}

std::unique_ptr<TnRelatorioAberto> nAbrirRelatorio(const QString &nome, const TnParametrosRelatorio &pares,
                                                   QWidget *parent, std::optional<bool> comForm) {
  TnPtrDM<TnDMRelatorio> rel = CriarRelatorioCodigo(nome);
  if (!rel)
    throw EnErro(QStringLiteral("O relatório \"%1\" não está registrado.").arg(nome));
  TnFrmPowerParam *form = nullptr;
  // With comForm unset, a form is made only when there is a screen. Without a form, the report is
  // configured as MontarCodigo does. The pairs are filled in either case.
  if (comForm.value_or(!SemTela()))
    form = nCriarFormProcesso(rel.get(), parent);
  else
    rel->Configurar(nullptr);
  Preencher(*rel, pares);
  return std::make_unique<TnRelatorioAberto>(std::move(rel), form);
}
