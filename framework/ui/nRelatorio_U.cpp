#include "nRelatorio_U.h"
#include "nClientDataSet_U.h"
#include "nClock_U.h"
#include "nDMClientDataSet_U.h"
#include "nDMPowerParamTab_U.h"
#include "nDataSet_U.h"
#include "nExcecoes_U.h"
#include "nFieldDefinicao_U.h"
#include "nField_U.h"
#include "nFuncoes_U.h"
#include "nRichEdit_U.h"
#include <QAction>
#include <QFileDialog>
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

namespace {

constexpr double kA4Largura = 595.276;
constexpr double kA4Altura = 841.89;
constexpr double kMargem = 28.35; // 1 cm
constexpr double kRodape = 16;
constexpr double kRecuo = 3; // blank on each side of a cell's text

QHash<QString, TnDefinicaoRelatorio> &Registro() {
  static QHash<QString, TnDefinicaoRelatorio> r;
  return r;
}

QFont FonteRelatorio(int pixels, bool negrito) {
  QFont f = QGuiApplication::font();
  f.setPixelSize(pixels); // the painter works in points: pixel = point
  f.setBold(negrito);
  f.setItalic(false);
  f.setHintingPreference(QFont::PreferNoHinting);
  return f;
}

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

bool EhNumero(TnTipoCampo t) {
  switch (t) {
  case TnTipoCampo::SmallInt:
  case TnTipoCampo::Integer:
  case TnTipoCampo::LargeInt:
  case TnTipoCampo::FMTBCD:
  case TnTipoCampo::Float:
    return true;
  default:
    return false;
  }
}

QString TextoDoCampo(TnField *f) {
  QString t = f->DisplayText();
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

struct TnColuna {
  TnField *Campo = nullptr;
  QString Titulo;
  double Largura = 0;
  int Alinhamento = Qt::AlignLeft;
  bool Total = false;
};

struct TnSecaoMontada {
  TnSecaoRelatorio Def;
  TnDataSet *DataSet = nullptr;
  QList<TnColuna> Colunas;
  double LarguraNatural = 0;
};

// Walks a dataset from its first row and puts it back on the row it was on.
class TnPercurso {
public:
  explicit TnPercurso(TnDataSet *ds) : FDs(ds), FCds(dynamic_cast<TnClientDataSet *>(ds)) {
    if (FCds)
      FCds->DisableControls();
    FMarca = ds->GetBookmark();
  }
  ~TnPercurso() {
    try {
      if (FMarca && FDs->BookmarkValid(FMarca))
        FDs->GotoBookmark(FMarca);
    } catch (...) {
    }
    if (FCds)
      FCds->EnableControls();
  }

private:
  TnDataSet *FDs;
  TnClientDataSet *FCds;
  TnBookmark FMarca = 0;
};

} // namespace

// ---------------------------------------------------------------------------
// Registry

void nRegistrarRelatorio(const TnDefinicaoRelatorio &definicao) {
  Registro().insert(definicao.Nome.toLower(), definicao);
}

void nRemoverRelatorio(const QString &nome) { Registro().remove(nome.toLower()); }

bool nRelatorioRegistrado(const QString &nome) { return Registro().contains(nome.toLower()); }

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
  for (const TnItemPagina &i : Itens) {
    if (i.Texto.isEmpty())
      continue;
    if (topo >= 0 && qAbs(i.Retangulo.top() - topo) < 0.5) {
      linha += u'\t';
      linha += i.Texto;
      continue;
    }
    if (topo >= 0)
      linhas.append(linha);
    topo = i.Retangulo.top();
    linha = i.Texto;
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
  double AlturaLinha;

  TnMontagem(TnRelatorio &r) : R(r) { AlturaLinha = QFontMetricsF(FonteDo(TnItemPagina::Linha)).height() + 3; }

  double Util() const { return Largura - 2 * kMargem; }
  double Limite() const { return Altura - kMargem - kRodape; }

  void Item(TnItemPagina::TnEstilo e, const QRectF &r, const QString &texto, int alin = Qt::AlignLeft) {
    TnItemPagina i;
    i.Estilo = e;
    i.Retangulo = r;
    i.Alinhamento = alin;
    if (!texto.isEmpty() && e != TnItemPagina::Traco)
      i.Texto = QFontMetricsF(FonteDo(e)).elidedText(texto, Qt::ElideRight, qMax(0.0, r.width() - 2 * kRecuo));
    R.FPaginas.last().Itens.append(i);
  }

  void Traco(double y) { Item(TnItemPagina::Traco, QRectF(kMargem, y, Util(), 0), QString()); }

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
    if (Y + h > Limite())
      NovaPagina();
  }

  void ColocarCabecalho(const QList<TnColuna> &cols) {
    double x = kMargem;
    for (const TnColuna &c : cols) {
      Item(TnItemPagina::Cabecalho, QRectF(x, Y, c.Largura, AlturaLinha + 2), c.Titulo, c.Alinhamento);
      x += c.Largura;
    }
    Y += AlturaLinha + 3;
  }

  void LinhaTotal(const QList<TnColuna> &cols, const QString &rotulo, const QList<TnBCD> &somas) {
    int primeiro = 0;
    while (primeiro < cols.size() && !cols.at(primeiro).Total)
      ++primeiro;
    Garantir(primeiro == 0 ? 2 * AlturaLinha : AlturaLinha);
    Traco(Y);
    if (primeiro == 0) { // no room before the first sum: the label on a line of its own
      Item(TnItemPagina::Total, QRectF(kMargem, Y, Util(), AlturaLinha), rotulo);
      Y += AlturaLinha;
    }
    double x = kMargem;
    int s = 0;
    for (int k = 0; k < cols.size(); ++k) {
      const TnColuna &c = cols.at(k);
      if (k == 0 && primeiro > 0) {
        double w = 0;
        for (int j = 0; j < primeiro; ++j)
          w += cols.at(j).Largura;
        Item(TnItemPagina::Total, QRectF(x, Y, w, AlturaLinha), rotulo);
      } else if (c.Total) {
        Item(TnItemPagina::Total, QRectF(x, Y, c.Largura, AlturaLinha), TextoTotal(c.Campo, somas.at(s)), c.Alinhamento);
      }
      if (c.Total)
        ++s;
      x += c.Largura;
    }
    Y += AlturaLinha + 2;
  }

  void Secao(const TnSecaoMontada &sec) {
    const QList<TnColuna> &cols = sec.Colunas;
    if (!sec.Def.Titulo.isEmpty()) {
      double h = QFontMetricsF(FonteDo(TnItemPagina::Secao)).height() + 4;
      Cabecalho = nullptr;
      Garantir(h + 2 * AlturaLinha);
      Item(TnItemPagina::Secao, QRectF(kMargem, Y, Util(), h), sec.Def.Titulo);
      Y += h + 2;
    }
    Cabecalho = nullptr;
    Garantir(2 * AlturaLinha + 3);
    ColocarCabecalho(cols);
    Cabecalho = &cols;

    TnDataSet *ds = sec.DataSet;
    TnField *grupo = sec.Def.CampoGrupo.isEmpty() ? nullptr : ds->FieldByName(sec.Def.CampoGrupo);
    TnField *empresa = ds->FindField(QStringLiteral("CODIGOEMPRESA"));
    int nTotais = static_cast<int>(std::count_if(cols.begin(), cols.end(), [](const TnColuna &c) { return c.Total; }));
    QList<TnBCD> somaGrupo(nTotais), somaGeral(nTotais);
    QVariant grupoAnterior;
    QString grupoTexto;
    bool primeiro = true;
    int linhas = 0;
    {
      TnPercurso percurso(ds);
      for (ds->First(); !ds->Eof(); ds->Next()) {
        if (grupo && (primeiro || !TnField::MesmoValor(grupo->Value(), grupoAnterior))) {
          if (!primeiro && nTotais > 0)
            LinhaTotal(cols, QStringLiteral("Total ") + grupoTexto, somaGrupo);
          somaGrupo = QList<TnBCD>(nTotais);
          grupoAnterior = grupo->Value();
          grupoTexto = TextoDoCampo(grupo);
          Garantir(2 * AlturaLinha + 2);
          Item(TnItemPagina::Grupo, QRectF(kMargem, Y, Util(), AlturaLinha + 1),
               grupo->DisplayLabel() + QStringLiteral(": ") + grupoTexto);
          Y += AlturaLinha + 2;
        }
        primeiro = false;
        Garantir(AlturaLinha);
        double x = kMargem;
        int s = 0;
        for (const TnColuna &c : cols) {
          Item(TnItemPagina::Linha, QRectF(x, Y, c.Largura, AlturaLinha), TextoDoCampo(c.Campo), c.Alinhamento);
          if (c.Total) {
            TnBCD v = TnBCD::DeVariant(c.Campo->Value());
            somaGrupo[s] += v;
            somaGeral[s] += v;
            ++s;
          }
          x += c.Largura;
        }
        Y += AlturaLinha;
        if (empresa && !empresa->IsNull()) {
          QString e = empresa->AsString().trimmed();
          QStringList &lista = R.FPaginas.last().Empresas;
          if (!e.isEmpty() && !lista.contains(e))
            lista.append(e);
        }
        ++linhas;
      }
    }
    if (linhas == 0) {
      Garantir(AlturaLinha);
      Item(TnItemPagina::Linha, QRectF(kMargem, Y, Util(), AlturaLinha), QStringLiteral("Nenhum registro."));
      Y += AlturaLinha;
    } else if (nTotais > 0) {
      if (grupo)
        LinhaTotal(cols, QStringLiteral("Total ") + grupoTexto, somaGrupo);
      LinhaTotal(cols, QStringLiteral("Total geral"), somaGeral);
    }
    Cabecalho = nullptr;
    Y += AlturaLinha / 2;
  }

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
};

TnRelatorio::TnRelatorio(const TnDefinicaoRelatorio &definicao, const TnDataSetsRelatorio &dataSets,
                         const TnParametrosRelatorio &parametros)
    : FDefinicao(definicao) {
  if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
    throw EnErro(QStringLiteral("A geração de relatórios precisa de uma aplicação gráfica "
                                "(sem tela, use QT_QPA_PLATFORM=offscreen)."));
  if (FDefinicao.Titulo.isEmpty())
    FDefinicao.Titulo = FDefinicao.Nome;
  Montar(dataSets, parametros);
}

TnRelatorio::~TnRelatorio() = default;

QSizeF TnRelatorio::TamanhoPagina() const {
  return FPaisagem ? QSizeF(kA4Altura, kA4Largura) : QSizeF(kA4Largura, kA4Altura);
}

QStringList TnRelatorio::TextosPaginas() const {
  QStringList t;
  for (const TnPaginaRelatorio &p : FPaginas)
    t.append(p.Texto());
  return t;
}

void TnRelatorio::Montar(const TnDataSetsRelatorio &dataSets, const TnParametrosRelatorio &parametros) {
  QList<TnSecaoRelatorio> defs = FDefinicao.Secoes;
  if (defs.isEmpty())
    for (const auto &d : dataSets) {
      TnSecaoRelatorio s;
      s.DataSet = d.first;
      defs.append(s);
    }

  const double larguraCaractere = QFontMetricsF(FonteDo(TnItemPagina::Linha)).averageCharWidth();
  const QFontMetricsF fmCab(FonteDo(TnItemPagina::Cabecalho));
  QList<TnSecaoMontada> secoes;
  for (const TnSecaoRelatorio &d : defs) {
    TnSecaoMontada s;
    s.Def = d;
    for (const auto &par : dataSets)
      if (par.second && (d.DataSet.isEmpty() || par.first.compare(d.DataSet, Qt::CaseInsensitive) == 0)) {
        s.DataSet = par.second;
        break;
      }
    if (!s.DataSet)
      throw EnErro(QStringLiteral("Relatório \"%1\": conjunto de dados \"%2\" não encontrado.")
                       .arg(FDefinicao.Nome, d.DataSet));
    QList<TnColunaRelatorio> cols = d.Colunas;
    if (cols.isEmpty())
      for (int i = 0; i < s.DataSet->FieldCount(); ++i)
        if (s.DataSet->Fields(i)->Visible()) {
          TnColunaRelatorio c;
          c.Campo = s.DataSet->Fields(i)->FieldName();
          cols.append(c);
        }
    for (const TnColunaRelatorio &c : cols) {
      TnColuna col;
      col.Campo = s.DataSet->FieldByName(c.Campo);
      col.Titulo = c.Titulo.isEmpty() ? col.Campo->DisplayLabel() : c.Titulo;
      col.Alinhamento = EhNumero(col.Campo->Tipo()) ? Qt::AlignRight : Qt::AlignLeft;
      col.Total = d.Totais.contains(col.Campo->FieldName(), Qt::CaseInsensitive);
      int caracteres = c.Largura > 0 ? c.Largura : qBound(4, col.Campo->DisplayWidth(), 40);
      col.Largura = qMax(caracteres * larguraCaractere, fmCab.horizontalAdvance(col.Titulo)) + 2 * kRecuo + 2;
      s.LarguraNatural += col.Largura;
      s.Colunas.append(col);
    }
    for (const QString &t : d.Totais)
      s.DataSet->FieldByName(t); // a total of a field that is not there is refused
    if (!d.CampoGrupo.isEmpty())
      s.DataSet->FieldByName(d.CampoGrupo);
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
    FPaisagem = std::any_of(secoes.begin(), secoes.end(), [](const TnSecaoMontada &s) {
      return s.LarguraNatural > kA4Largura - 2 * kMargem;
    });
  }

  TnMontagem m(*this);
  m.Largura = TamanhoPagina().width();
  m.Altura = TamanhoPagina().height();
  m.Titulo = FDefinicao.Titulo;
  m.Parametros = parametros;
  // The columns share the page's width in proportion to their natural width.
  for (TnSecaoMontada &s : secoes)
    if (s.LarguraNatural > 0)
      for (TnColuna &c : s.Colunas)
        c.Largura *= m.Util() / s.LarguraNatural;

  FPaginas.clear();
  m.NovaPagina();
  for (const TnSecaoMontada &s : secoes)
    m.Secao(s);
  m.Rodapes();
}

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
    painter.drawText(i.Retangulo.adjusted(kRecuo, 0, -kRecuo, 0), i.Alinhamento | Qt::AlignVCenter, i.Texto);
  }
  painter.restore();
}

void TnRelatorio::GerarPdf(const QString &caminho) const {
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
  static TnDMDBXDataModel m;
  return m;
}

QString TnDMDBXDataModel::ExternalVar(const QString &nome) const {
  for (const auto &v : FVariaveis)
    if (v.first.compare(nome, Qt::CaseInsensitive) == 0)
      return v.second;
  return QString();
}

void TnDMDBXDataModel::SetExternalVar(const QString &nome, const QString &valor) {
  for (auto &v : FVariaveis)
    if (v.first.compare(nome, Qt::CaseInsensitive) == 0) {
      v.second = valor;
      return;
    }
  FVariaveis.append({nome, valor});
}

QStringList TnDMDBXDataModel::Variaveis() const {
  QStringList r;
  for (const auto &v : FVariaveis)
    r.append(v.first + u'=' + v.second);
  return r;
}

void TnDMDBXDataModel::LimparVariaveis() { FVariaveis.clear(); }

void TnDMDBXDataModel::DepoisImprimir(const TnImpressaoRelatorio &impressao) {
  if (OnAfterPrint)
    OnAfterPrint(impressao);
}

// ---------------------------------------------------------------------------
// Running reports

namespace {

void Imprimir(const TnRelatorio &rel, QPrinter *printer) {
  printer->setFullPage(true);
  int primeira = 1, ultima = rel.PageCount();
  if (printer->printRange() == QPrinter::PageRange && printer->fromPage() > 0) {
    primeira = qMax(1, printer->fromPage());
    ultima = qMin(rel.PageCount(), printer->toPage() > 0 ? printer->toPage() : rel.PageCount());
  }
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
  TnImpressaoRelatorio imp;
  imp.NomeRelatorio = rel.Definicao().Nome;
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
  const bool arquivo = printer.outputFormat() == QPrinter::PdfFormat || !printer.outputFileName().isEmpty();
  imp.Impressora = arquivo ? QStringLiteral("PDF") : printer.printerName();
  imp.Porta = arquivo ? QStringLiteral("FILE:") : printer.printerName();
  imp.Copias = qMax(1, printer.copyCount());
  if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
    imp.PrimeiraPagina = printer.fromPage();
    imp.UltimaPagina = printer.toPage() > 0 ? qMin(printer.toPage(), rel.PageCount()) : rel.PageCount();
    imp.PaginasPorEmpresa = rel.PaginasPorEmpresa(imp.PrimeiraPagina, imp.UltimaPagina);
  }
  nDMDBXDataModel().DepoisImprimir(imp);
}

} // namespace

int ShowReport(const QString &nome, const TnOpcoesRelatorio &opcoes, const TnParametrosRelatorio &parametros) {
  TnDataSetsRelatorio dados = opcoes.DataSets;
  if (dados.isEmpty() && opcoes.Dono)
    dados = nDataSetsDe(opcoes.Dono);
  if (dados.isEmpty())
    throw EnErro(QStringLiteral("Relatório \"%1\": não há dados para listar.").arg(nome));
  TnRelatorio rel(nDefinicaoRelatorio(nome), dados, parametros);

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
  QObject::connect(&dlg, &QPrintPreviewDialog::paintRequested, &dlg, [&rel, &dlg](QPrinter *p) {
    try {
      Imprimir(rel, p);
    } catch (const EnErro &e) {
      QMessageBox::warning(&dlg, rel.Definicao().Titulo, e.Mensagem());
    }
  });
  if (QToolBar *barra = dlg.findChild<QToolBar *>()) {
    QAction *salvar = barra->addAction(QStringLiteral("Salvar PDF"));
    salvar->setObjectName(QStringLiteral("actSalvarPdf"));
    salvar->setToolTip(QStringLiteral("Salvar o relatório em um arquivo PDF"));
    QObject::connect(salvar, &QAction::triggered, &dlg, [&rel, &dlg, &opcoes] {
      QString caminho = QFileDialog::getSaveFileName(&dlg, QStringLiteral("Salvar PDF"),
                                                     rel.Definicao().Titulo + QStringLiteral(".pdf"),
                                                     QStringLiteral("PDF (*.pdf)"));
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

int nGerarRelatorioPdf(const QString &nome, const TnDataSetsRelatorio &dataSets,
                       const TnParametrosRelatorio &parametros, const QString &caminho) {
  TnOpcoesRelatorio o;
  o.DataSets = dataSets;
  o.ArquivoPdf = caminho;
  return ShowReport(nome, o, parametros);
}

TnDataSetsRelatorio nDataSetsDe(TnDM *dm) {
  TnDataSetsRelatorio r;
  if (auto *cds = dynamic_cast<TnDMClientDataSet *>(dm)) {
    r.append({QStringLiteral("nClientDataSet"), cds->nClientDataSet()});
  } else if (auto *tab = dynamic_cast<TnDMPowerParamTab *>(dm)) {
    for (TnTabResultado *t : tab->Tabs())
      r.append({t->Caption(), t->DataSet()});
  }
  return r;
}
