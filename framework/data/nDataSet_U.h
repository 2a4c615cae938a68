#pragma once
#include "nField_U.h"
#include "nResultadoBD_U.h"
#include <QList>
#include <QStringList>
#include <QVector>
#include <functional>
#include <memory>
#include <vector>

// A row's identity: stays valid while the row exists, whatever the sorting
// or filter. 0 is no row.
using TnBookmark = quint64;

enum TnLocateOption { loCaseInsensitive = 1, loPartialKey = 2 };
using TnLocateOptions = int;

class TnDataSet;
using TnFiltroRegistro = std::function<bool(TnDataSet *dataSet)>;
using TnEventoCalculo = std::function<void(TnDataSet *dataSet)>;

// An in-memory dataset: fields and rows, a current row. Results of SQL
// queries are loaded into it whole; the client dataset builds its editing
// states, events and change log on top.
//
// The rows seen (RecordCount, navigation) are the stored rows that pass the
// filter, in the order of IndexFieldNames (or the order they were added).
class TnDataSet {
public:
  TnDataSet();
  virtual ~TnDataSet();
  TnDataSet(const TnDataSet &) = delete;
  TnDataSet &operator=(const TnDataSet &) = delete;
  // A dataset of a query's result: a field per column, the rows' values
  // converted to their fields' types; open on its first row.
  static std::unique_ptr<TnDataSet> DeResultado(TnResultadoBD &&resultado);

  // Field definitions.
  TnField *AddField(const QString &nome, TnTipoCampo tipo, int tamanho = 0, int escala = 0);
  // Adds a field of a given class: AdicionarCampo<TnStringField>("NOME", 40).
  template <class T, class... A>
  T *AdicionarCampo(const QString &nome, A &&...args) {
    auto campo = std::make_unique<T>(this, nome, std::forward<A>(args)...);
    T *p = campo.get();
    InserirCampo(std::move(campo));
    return p;
  }
  int FieldCount() const { return static_cast<int>(FCampos.size()); }
  TnField *Fields(int i) const { return FCampos[i].get(); }
  TnField *FindField(const QString &nome) const; // case-insensitive, null when missing
  TnField *FieldByName(const QString &nome) const; // throws EnErro when missing
  // Fields named in "A;B" (throws when one is missing).
  QList<TnField *> CamposDe(const QString &nomes) const;
  void ClearFields();
  // Removes the field of that name (case-insensitive) and frees it; the
  // fields after it move up one place. Only while the dataset is closed
  // (EnErro when open or when there is no such field).
  void RemoverCampo(const QString &nome);
  // Moves the field of that name to `posicao` (0 the first; beyond the last
  // place, the last), the others keeping their order. Only while the dataset
  // is closed (EnErro when open or when there is no such field).
  void MoverCampo(const QString &nome, int posicao);

  // Rows.
  virtual bool Active() const { return FAtivo; }
  virtual void Open();
  virtual void Close();
  virtual void EmptyDataSet();
  void AppendRow(const TnRegistro &linha); // raw append (values converted per field)
  void AppendRow(TnRegistro &&linha);
  int RecordCount() const { return static_cast<int>(FVisao.size()); }
  bool IsEmpty() const { return FVisao.isEmpty(); }
  int RecNo() const { return FAtual; } // 0-based; -1 when empty
  void SetRecNo(int i);
  void First();
  void Next();
  void Prior();
  void Last();
  bool Eof() const { return FEof; }
  bool Bof() const { return FBof; }

  // Search. Locate moves to the first row whose fields ("A;B") hold the
  // values (text compared without case and/or as a prefix by the options);
  // Lookup returns the result fields' values (a QVariantList for several) of
  // that row without moving, Null when none.
  bool Locate(const QString &campos, const QVariantList &valores, TnLocateOptions opcoes = 0);
  bool Locate(const QString &campo, const QVariant &valor, TnLocateOptions opcoes = 0) {
    return Locate(campo, QVariantList{valor}, opcoes);
  }
  QVariant Lookup(const QString &campos, const QVariantList &valores, const QString &resultado);

  // Bookmarks.
  TnBookmark GetBookmark() const;
  bool BookmarkValid(TnBookmark b) const;
  bool GotoBookmark(TnBookmark b);
  // The bookmark of the row seen at position i (0 when there is none).
  TnBookmark BookmarkDaLinha(int i) const { return i >= 0 && i < FVisao.size() ? FLinhas[FVisao[i]].Id : 0; }

  // Order and filter of the rows seen.
  const QString &IndexFieldNames() const { return FIndice; }
  void SetIndexFieldNames(const QString &campos);
  bool Filtered() const { return FFiltrado; }
  // Changes each time the rows seen change otherwise than by a row added at
  // the end of them: a value worked out over the rows seen stays right for
  // the rows it covered while it is the same, and needs only the rows added
  // after them.
  quint64 Geracao() const { return FGeracao; }
  void SetFiltered(bool f);
  TnFiltroRegistro OnFilterRecord;
  // Re-applies filter and order (after OnFilterRecord's conditions changed).
  void Refiltrar();

  // Calculated fields (fkCalculated) are set by OnCalcFields once per row
  // when it is loaded or changed.
  TnEventoCalculo OnCalcFields;

  // Value of a field in the current row (or edit buffer).
  virtual QVariant ValorCampo(int indiceCampo) const;
  virtual QVariant ValorAntigoCampo(int indiceCampo) const { return ValorCampo(indiceCampo); }
  virtual void AtribuirValorCampo(int indiceCampo, const QVariant &valor);
  // A field's value was set (after OnValidate, before OnChange).
  virtual void CampoAlterado(TnField *) {}
  // A field's value was set and its OnChange ran.
  virtual void DepoisAlterarCampo(TnField *) {}
  // An expression of a field's definition was set (raises to refuse it).
  virtual void ExpressaoAlterada(TnField *) {}
  // Values of the row seen at position i.
  const TnRegistro &Linha(int i) const { return FLinhas[FVisao[i]].V; }
  // A field's value and display text in the row seen at position i, read
  // without moving the current row (no event runs): grids and reports.
  QVariant ValorNaLinha(int i, const TnField *campo);
  QString TextoNaLinha(int i, const TnField *campo);

protected:
  struct TnLinha {
    TnRegistro V;
    TnBookmark Id = 0;
  };
  void InserirCampo(std::unique_ptr<TnField> campo);
  // Called before and after the current row changes by navigation.
  virtual void AntesRolar() {}
  virtual void AoRolar() {}
  // Storage index of the current row (-1 when none).
  int IndiceAtual() const { return FAtual >= 0 && FAtual < FVisao.size() ? FVisao[FAtual] : -1; }
  int IndicePorId(TnBookmark id) const;
  // Rebuilds the rows seen and keeps the current row on `manter` when it is
  // still seen (else the nearest position).
  void ReconstruirVisao(TnBookmark manter);
  // After the values of the current row (storage `indice`) changed: moves it
  // to its place in the order, as a rebuild would, without one.
  void ReposicionarLinha(int indice);
  // After the stored row `indice` was added at the end of the storage: puts
  // it among the rows seen and makes it current, as a rebuild would, without
  // one when no filter is set.
  void AcrescentarNaVisao(int indice);
  bool LinhaAceita(int indice);
  // Indexes of the order's fields, and two stored rows compared on them.
  QList<int> CamposIndice() const;
  int CompararLinhas(const QList<int> &campos, int a, int b) const;
  void CalcularLinha(int indice);
  // Position (in the rows seen) of the first row matching, or -1.
  int Procurar(const QString &campos, const QVariantList &valores, TnLocateOptions opcoes);
  void MoverPara(int posicao);
  bool TemCalculados() const;

  std::vector<std::unique_ptr<TnField>> FCampos;
  QList<TnLinha> FLinhas;
  QVector<int> FVisao;
  int FAtual = -1;
  bool FAtivo = false;
  bool FEof = true;
  bool FBof = true;
  TnBookmark FProximoId = 1;
  // Storage row read by ValorCampo instead of the current row while a filter,
  // a search or a calculation looks at it (-1 none).
  int FLinhaAvaliada = -1;
  bool FCalculando = false;
  QString FIndice;
  bool FFiltrado = false;
  quint64 FGeracao = 0;
};

// Orders two stored values: Null first, texts without case, numbers and
// dates by value.
int nCompararValores(const QVariant &a, const QVariant &b, bool semCaixa = true);
