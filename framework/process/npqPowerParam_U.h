#pragma once
// Process parameters: a set (TnpqPowerParam) of items (TnpqParamItem) named
// by alias ("pCodigoEmpresa"). Each item owns its control frame
// (TnFraControle), which holds the value, so a process reads and sets its
// parameters the same way with or without a form.
#include "nExcecoes_U.h"
#include "nTipos_U.h"
#include <QDate>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <memory>

class TnConjuntoExpressoes;
class TnFraControle;
class TnpqPowerParam;

// Kind of a parameter: shown to the user, or hidden (a value the caller or
// the process itself hands over).
enum TnTipoParamItem { ntpUsuario = 0, ntpOculto = 1 };

class TnpqParamItem;
// A process parameter refused by a validation.
class EnParam : public EnErro {
public:
  EnParam(TnpqParamItem *item, const QString &mensagem);
  TnpqParamItem *Item() const { return FItem; }
  const QString &Alias() const { return FAlias; }

private:
  TnpqParamItem *FItem;
  QString FAlias;
};

class TnpqParamItem : public QObject {
  Q_OBJECT
public:
  TnpqParamItem(TnpqPowerParam *owner, const QString &alias);

  TnpqPowerParam *Owner() const { return FOwner; }
  const QString &Alias() const { return FAlias; }
  TnFraControle *Controle() const { return FControle; }

  // Definition. The setters return the item, for terse declarations.
  QString Caption() const;
  TnpqParamItem &SetCaption(const QString &caption);
  const QString &Hint() const { return FHint; }
  TnpqParamItem &SetHint(const QString &hint);
  int Posicao() const { return FPosicao; }
  TnpqParamItem &SetPosicao(int posicao);
  TnTipoParamItem Tipo() const { return FTipo; }
  TnpqParamItem &SetTipo(TnTipoParamItem tipo);
  bool Requerido() const { return FRequerido; }
  TnpqParamItem &SetRequerido(bool valor);
  bool Habilitado() const;
  TnpqParamItem &SetHabilitado(bool valor);
  bool SomenteLeitura() const;
  TnpqParamItem &SetSomenteLeitura(bool valor);
  bool Visivel() const;
  TnpqParamItem &SetVisivel(bool valor);
  // The default value; it becomes the value while the value is empty.
  const QString &Padrao() const { return FPadrao; }
  TnpqParamItem &SetPadrao(const QString &padrao);
  // Data dictionary entry (nDicionario_U.h): its control kind, value list and
  // link, and its label and hint where the item has none. Applied at once
  // when the entry exists, else when the process is configured
  // (AplicarDicionario), as the library that declares it may open later.
  const QString &Dicionario() const { return FDicionario; }
  TnpqParamItem &SetDicionario(const QString &entrada);
  // Applies the entry if it exists and was not applied yet; true when applied.
  bool AplicarDicionario();
  TnTipoControle TipoControle() const;
  TnpqParamItem &SetTipoControle(TnTipoControle tipo);
  // "Caption=valor;..." of a combo or check list.
  QString ListaValores() const;
  TnpqParamItem &SetListaValores(const QString &lista);
  // Link to a consultation: its class name and the field it returns.
  const QString &ClasseLink() const { return FClasseLink; }
  const QString &CampoLink() const { return FCampoLink; }
  TnpqParamItem &SetLink(const QString &classe, const QString &campo);
  // Multiple selection of codes: the value is an inclusion text for
  // FilterInterval ("1-5;8").
  bool MultiplaSelecao() const { return FMultiplaSelecao; }
  TnpqParamItem &SetMultiplaSelecao(bool valor);
  // The value is read from the database when the process is configured or
  // runs, and shown, never given by a caller: a job refuses it and the
  // listing of the processes says it is read at run time.
  bool LidoDoBanco() const { return FLidoDoBanco; }
  TnpqParamItem &SetLidoDoBanco(bool valor) {
    FLidoDoBanco = valor;
    return *this;
  }

  // Layout: how many of the panel's six columns the control takes (0: not
  // set, a whole row), and a caption shown as a titled line above it.
  int Colunas() const { return FColunas; }
  TnpqParamItem &SetColunas(int colunas);
  const QString &TituloSeparador() const { return FTituloSeparador; }
  TnpqParamItem &SetTituloSeparador(const QString &titulo);

  // Expressions (nExpressao_U.h) over the parameters of the same set:
  // whether the parameter is enabled (EdEnabledField), and the value it
  // takes (SetAsString; forced: over any value, else only while empty).
  // Compiled and first evaluated when the process is configured
  // (TnDMPowerParam::Configurar), or at once when set afterwards (EnErro,
  // keeping the previous expression, when one does not compile); evaluated
  // again whenever a parameter they name changes. An empty text is none.
  const QString &ExpressaoHabilitado() const { return FExpressaoHabilitado; }
  TnpqParamItem &SetExpressaoHabilitado(const QString &texto);
  const QString &ExpressaoValor() const { return FExpressaoValor; }
  bool ValorForcado() const { return FValorForcado; }
  TnpqParamItem &SetExpressaoValor(const QString &texto, bool forcado = false);

  // Value (through the control frame; see TnFraControle for the kinds).
  QString GetAsString() const;
  qint64 GetAsInteger() const;
  QDate GetAsDate() const;
  void SetAsString(const QString &texto);
  void SetAsInteger(qint64 valor);
  void SetAsDate(const QDate &data);
  void SetValue(const QString &texto) { SetAsString(texto); }
  bool Vazio() const;

private:
  friend class TnpqPowerParam;
  void DefinirExpressoes(const QString &habilitado, const QString &valor, bool forcado);
  TnpqPowerParam *FOwner;
  QString FAlias;
  TnFraControle *FControle;
  QString FHint;
  int FPosicao = 0;
  TnTipoParamItem FTipo = ntpUsuario;
  bool FRequerido = false;
  QString FPadrao;
  QString FDicionario;
  bool FDicionarioAplicado = false;
  QString FClasseLink;
  QString FCampoLink;
  bool FMultiplaSelecao = false;
  bool FLidoDoBanco = false;
  int FColunas = 0;
  QString FTituloSeparador;
  QString FExpressaoHabilitado;
  QString FExpressaoValor;
  bool FValorForcado = false;
};

class TnpqPowerParam : public QObject {
  Q_OBJECT
public:
  explicit TnpqPowerParam(QObject *owner = nullptr);
  ~TnpqPowerParam() override;

  const QString &Caption() const { return FCaption; }
  void SetCaption(const QString &caption) { FCaption = caption; }
  // Whether the process form shows the set's controls on its own parameter
  // panel (true unless set): a process that shows a set where it chooses
  // keeps it off.
  bool ExibirNoForm() const { return FExibirNoForm; }
  void SetExibirNoForm(bool valor);

  // Declares an item; an empty alias or one already declared (compared
  // without regard to case) raises EnErro.
  TnpqParamItem &Add(const QString &alias);
  int Count() const { return FItens.size(); }
  TnpqParamItem *Items(int i) const { return FItens.at(i); }
  // Items in declaration order, and by position (stable).
  const QList<TnpqParamItem *> &Itens() const { return FItens; }
  QList<TnpqParamItem *> ItensOrdenados() const;
  // The item of an alias; FindParam gives null, Param raises EnErro.
  TnpqParamItem *FindParam(const QString &alias) const;
  TnpqParamItem *Param(const QString &alias) const;
  // Removes every item and every undeclared value.
  void DeleteParams();

  // Values as text by alias, for declared items and for aliases that no item
  // declares (hidden values a caller hands over, "rModulos", "pOperacao").
  QString GetValues(const QString &alias) const;
  void SetValues(const QString &alias, const QString &texto);
  // The undeclared values, by alias as first given.
  QMap<QString, QString> ValoresNaoDeclarados() const;

  // The control frame of a declared parameter (null when undeclared).
  TnFraControle *EdFindFieldControl(const QString &alias) const;
  void EdEnabledField(const QString &alias, bool valor);
  void EdRequiredField(const QString &alias, bool valor);

  // Refuses (EnParam naming the item) the first required, enabled item that
  // has no value, in position order.
  void ChecarRequeridos() const;

  // The set as text (JSON): caption and items with alias, caption, hint,
  // position, kind, flags, default, dictionary entry, control kind, value
  // list, link and value, in order. CriarObjeto replaces the items with those
  // of the text. It only ever builds parameter items; a text that is not a
  // parameter set, or names any other class, raises EnErro and leaves the set
  // as it was.
  QString GravarObjeto() const;
  void CriarObjeto(const QString &texto);

  // Compiles every item's expressions and evaluates them (enabling, then
  // values in declaration order); from then on expressions follow the
  // changes. Raises EnErro for an expression that does not compile.
  void AtivarExpressoes();
  bool ExpressoesAtivas() const { return FExpressoesAtivas; }

  // Called by a form when the user leaves a parameter's control.
  void Sair(TnpqParamItem *item, int tecla);

signals:
  void ParamChange(TnpqParamItem *item);
  void ParamExit(TnpqParamItem *item, int tecla);
  void ItensAlterados();

private:
  friend class TnpqParamItem;
  void Alterou(TnpqParamItem *item);

  QString FCaption;
  bool FExibirNoForm = true;
  QList<TnpqParamItem *> FItens;
  QMap<QString, QPair<QString, QString>> FNaoDeclarados; // upper alias -> (alias, value)
  int FCarregando = 0;
  std::unique_ptr<TnConjuntoExpressoes> FExpressoes;
  bool FExpressoesAtivas = false;
};
