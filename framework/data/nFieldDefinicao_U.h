#pragma once
#include "nField_U.h"
#include <QStringList>

// How a numeric column is typed and shown.
enum TnTipoDado {
  ntdNormal = 0,
  ntdMinutoParaHoras = 1,  // minutes typed and shown as "h:mm"
  ntdSegundoParaHoras = 2, // seconds shown as "HH:MM:SS"
  ntdMesAno = 3            // a month typed "MM/YYYY", stored as its first day
};

// Everything a field (or a process parameter) needs beyond its value: what
// the data dictionary gives, how its control is built and the checks a post
// runs. The lists are "Caption=value" items.
class TnFieldDefinicao {
public:
  QString Dicionario; // entry of the data dictionary this definition came from
  QString Label;
  QString Hint;
  TnTipoControle TipoControle = ntcEdit;
  QStringList ListaValores; // "Caption=value"
  // Lists (grids, reports) show a check list's value as its captions joined
  // by ", ", each cut to this many letters when it is set ("Jan, Fev").
  int LetrasCaption = 0;
  // Lookup: class of the consultation or register, its key fields and the
  // field(s) shown (several joined by ";").
  QString LinkClasse;
  QString LinkChave;
  QString LinkCampos;
  bool SelecaoMultipla = false;
  // The control has a button (and F3) also without a lookup: the class
  // handles it (the field's "OnButtonClick").
  bool Botao = false;
  // A file to open: a process parameter's edit gets a button that picks it
  // in the file dialog (nDialogoArquivo_U); the value is the file's path.
  bool EscolherArquivo = false;
  // How lists (grids) align the values; none: by type (numbers to the right,
  // texts, codes with names and value lists to the left).
  Qt::Alignment Alinhamento{};
  int Tamanho = 0; // characters of the control
  int Digitos = 0;
  int Escala = 0;
  bool Requerido = false;
  bool Oculto = false;
  bool SomenteLeitura = false;
  bool AutoIncrementar = false; // new codes are numbered by the register
  // A key column numbered within the other key columns: at post, before the
  // required checks, a Null or 0 value becomes 1 + the highest value among
  // the stored rows that share the other key columns' values and the
  // dataset's other rows. Left alone while another key column is empty.
  bool SequenciaNaChave = false;
  QVariant Padrao;              // value of a new record
  QVariant Minimo;
  QVariant Maximo;
  QString MsgLimite;            // message when the value is out of Minimo..Maximo
  QString CaracteresPermitidos; // e.g. "0-9,." (ranges with "-"); empty: any
  TnTipoDado TipoDado = ntdNormal;
  QString Pagina;
  // Layout: how many of the record panel's six columns the control takes (0:
  // not set, a whole row), and a caption shown as a titled line above it.
  int Colunas = 0;
  QString TituloSeparador;

  // Expressions (nExpressao_U.h) over the fields of the same record: whether
  // the control is enabled, and the value the field takes when a field the
  // expression names changes while the record is inserted or edited (and
  // once for a new record). A forced value replaces what the field holds; one
  // not forced is assigned only while the field is empty. An empty text is
  // no expression. Set while the field's dataset is open, an expression is
  // compiled at once (EnErro, keeping the previous one, when it does not
  // compile); otherwise when the dataset opens.
  const QString &ExpressaoHabilitado() const { return FExpressaoHabilitado; }
  void SetExpressaoHabilitado(const QString &texto);
  const QString &ExpressaoValor() const { return FExpressaoValor; }
  bool ValorForcado() const { return FValorForcado; }
  void SetExpressaoValor(const QString &texto, bool forcado = false);

  // "Sintética=1;Analítica=2" (or a list of items).
  void SetListaValores(const QString &itens);
  // A register's own key, whose definition the dictionary gives as a lookup
  // of that same register: a plain edit, typed or shown, not looked up.
  void SemLookup();
  // Caption of a stored value ("2" -> "Analítica"); empty when not listed.
  QString CaptionDoValor(const QString &valor) const;
  // The captions of a check list's value ("1;2" -> "Janeiro, Fevereiro"),
  // cut to LetrasCaption; a value not listed is shown as it is.
  QString CaptionsDaSelecao(const QString &valores) const;
  // Stored value of a caption or of a value typed as such; false when the
  // text is neither.
  bool ValorDoTexto(const QString &texto, QString &valor) const;
  QStringList Valores() const;
  QStringList Captions() const;
  bool CaractereAceito(QChar c) const;
  // First character of `texto` refused by CaracteresPermitidos, or -1.
  int PrimeiroRecusado(const QString &texto) const;
  // Copies label, required, hidden and read-only to the field.
  void AplicarEm(TnField *campo) const;

private:
  friend class TnField;
  // Sets the expressions and tells the field's dataset; restores them when
  // the dataset refuses them.
  void DefinirExpressoes(const QString &habilitado, const QString &valor, bool forcado);
  QString FExpressaoHabilitado;
  QString FExpressaoValor;
  bool FValorForcado = false;
  // The field the definition belongs to (none for a dictionary entry); a
  // definition copied over another keeps the field of the one it replaces.
  struct TnDono {
    TnField *Campo = nullptr;
    TnDono() = default;
    TnDono(const TnDono &) {}
    TnDono &operator=(const TnDono &) { return *this; }
  } FDono;
};

// Field classes by column type.
class TnSmallIntField : public TnField {
public:
  TnSmallIntField(TnDataSet *ds, const QString &nome) : TnField(ds, nome, TnTipoCampo::SmallInt) {}
};
class TnIntegerField : public TnField {
public:
  TnIntegerField(TnDataSet *ds, const QString &nome) : TnField(ds, nome, TnTipoCampo::Integer) {}
};
class TnLargeIntField : public TnField {
public:
  TnLargeIntField(TnDataSet *ds, const QString &nome) : TnField(ds, nome, TnTipoCampo::LargeInt) {}
};
class TnStringField : public TnField {
public:
  TnStringField(TnDataSet *ds, const QString &nome, int tamanho = 20, bool fixo = false)
      : TnField(ds, nome, TnTipoCampo::String, tamanho) {
    FFixedChar = fixo;
  }
};
class TnFMTBCDField : public TnField {
public:
  TnFMTBCDField(TnDataSet *ds, const QString &nome, int precisao = 18, int escala = 2)
      : TnField(ds, nome, TnTipoCampo::FMTBCD, precisao, escala) {}
};
class TnDateField : public TnField {
public:
  TnDateField(TnDataSet *ds, const QString &nome) : TnField(ds, nome, TnTipoCampo::Date) {}
};
class TnSQLTimeStampField : public TnField {
public:
  TnSQLTimeStampField(TnDataSet *ds, const QString &nome) : TnField(ds, nome, TnTipoCampo::SQLTimeStamp) {}
};
class TnMemoField : public TnField {
public:
  TnMemoField(TnDataSet *ds, const QString &nome) : TnField(ds, nome, TnTipoCampo::Memo) {}
};
class TnFloatField : public TnField {
public:
  TnFloatField(TnDataSet *ds, const QString &nome) : TnField(ds, nome, TnTipoCampo::Float) {}
};
class TnDateTimeField : public TnField {
public:
  TnDateTimeField(TnDataSet *ds, const QString &nome) : TnField(ds, nome, TnTipoCampo::DateTime) {}
};

// The field class of a column type.
std::unique_ptr<TnField> nNovoCampo(TnDataSet *ds, const QString &nome, TnTipoCampo tipo,
                                    int tamanho = 0, int escala = 0);
