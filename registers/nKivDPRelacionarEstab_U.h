#pragma once
// The generators of relations per establishment: which analytic tasks
// (TAREFAESTAB) and which document types (DOCTOESTAB) the selected client
// establishments must have, either every selected item of the chart
// ("Gerar") or the items one origin establishment has ("Duplicar").
//
// One implementation for the four processes; each only describes itself
// (TnKivDefRelacionarEstab): its table, its parameters, its captions and its
// menu entry. A run reads the destinations and the items, then at once the
// relations the destinations already have, the task chart's responsible
// users and the establishments' configured users, and hands every new pair
// to the bulk writer. An existing relation is skipped without a statement;
// a pair the database refuses by its key or a foreign key is skipped and not
// counted; any other error ends the run, and the framework's process
// transaction takes back every relation of it.
#include "nDMPowerParam_U.h"
#include "nModulo_U.h"
#include <QList>
#include <QString>
#include <memory>
#include <optional>

class TnFraListaMensagem;
class TnFraProgresso;

// A parameter as a generator declares it.
struct TnKivParamRelacionar {
  QString Alias;
  QString Caption;
  int Posicao = 0;
  bool Multipla = false;
  bool Requerido = false;
  QString Dicionario{};
  QString Link{};      // consultation of the link-edit
  QString CampoLink{}; // the field it returns
  QString Hint{};
  QString ListaValores{}; // "Caption=valor;..." of a combo
  QString Padrao{};
};

struct TnKivDefRelacionarEstab {
  QString Classe;        // registered class name
  QString Caption;       // caption of the parameters and of the menu entry
  QString Categoria;     // menu category
  int Ordem = 0;         // menu order
  bool Tarefas = false;  // TAREFAESTAB (tasks) or DOCTOESTAB (document types)
  bool Duplicar = false; // the items of an origin establishment, or of the chart
  QString CaptionTotal;  // caption of the bar over the establishments
  QString LinhaContagem; // the count line ("%d": the relations written)
  QList<TnKivParamRelacionar> Parametros;
};

class TnKivDPRelacionarEstab : public TnDMPowerParam {
  Q_OBJECT
public:
  TnKivDPRelacionarEstab(const TnKivDefRelacionarEstab &def, QObject *owner);
  ~TnKivDPRelacionarEstab() override;

  const TnKivDefRelacionarEstab &Def() const { return FDef; }

  void DepoisConfigurar(QWidget *form) override;
  // Refuses (EnParam) what is not codes where codes are asked, before any
  // query.
  void ValidarDado() override;
  void Executar() override;

  TnFraListaMensagem *ListaMensagem() const { return FMensagem; }
  // The progress frame of the run in course (null outside a run).
  TnFraProgresso *Progresso() const { return FProgresso.get(); }
  // The relations the last run wrote.
  int Gravados() const { return FGravados; }

  // The menu action of a generator: module npmnKiv only.
  static TnMenuEntrada EntradaMenu(const TnKivDefRelacionarEstab &def);
  // Parameters the generators share: the companies and establishments to
  // relate (positions 1 and 2), the origin and the destinations of a
  // duplicator (from `posicao` on), each establishment selection with its
  // hint when `dica`; the responsible user typed.
  static QList<TnKivParamRelacionar> ParamsEmpresaEstab(bool dica);
  static QList<TnKivParamRelacionar> ParamsOrigemDestino(int posicao, bool dica);
  static TnKivParamRelacionar ParamUsuario(int posicao);

protected:
  void npqPowerParamParamChange(TnpqParamItem *item) override;
  // Called once everything is read and before the first write.
  virtual void AntesDeGravar() {}

private:
  struct TnLeitura;
  TnLeitura LerParametros() const;
  void HabilitarUsuario();

  TnKivDefRelacionarEstab FDef;
  TnFraListaMensagem *FMensagem = nullptr;
  std::unique_ptr<TnFraProgresso> FProgresso;
  int FGravados = 0;
};
