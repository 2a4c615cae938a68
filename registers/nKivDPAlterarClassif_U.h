#pragma once
// Restructuring of a classification mask: the mask kept in OPCAOSISTEMA is
// replaced and every classification of the chart is laid out again under the
// new one, all or nothing, in the process's own transaction. A new mask may
// change how many digits each level has, never the number of levels nor any
// level's number ("1.1" may become "01.001", never "1.1.0" nor "1.2").
//
// One implementation for the task chart and the office cost plan; each twin
// only describes its table, its mask column, its messages and its menu entry
// (TnKivDefAlterarClassif).
#include "nDMPowerParam_U.h"
#include "nModulo_U.h"
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class TnAction;
class TnActionList;
class TnFraListaMensagem;

struct TnKivDefAlterarClassif {
  QString Classe;        // registered class name
  QString Tabela;        // chart table
  QString Chave;         // its key column
  QString Classif;       // its classification column
  QString ColunaMascara; // mask column of OPCAOSISTEMA
  QString Select;        // the rows to re-lay out (key, classification)
  QString Prefixo;       // prefix of the message constants
  QString Caption;       // caption of the parameters and of the menu entry
  int Ordem = 0;         // menu order
  bool Separador = false;
  QStringList Registros; // registers of the chart, read again after a run
};

class TnKivDPAlterarClassif : public TnDMPowerParam {
  Q_OBJECT
public:
  TnKivDPAlterarClassif(const TnKivDefAlterarClassif &def, QObject *owner);
  ~TnKivDPAlterarClassif() override;

  const TnKivDefAlterarClassif &Def() const { return FDef; }

  void DataModuleCreate() override;
  void DepoisConfigurar(QWidget *form) override;
  void Executar() override;

  // The message list of the run.
  TnFraListaMensagem *Mensagens() const { return FMensagem; }
  // The mask read from OPCAOSISTEMA (Null when there is none).
  const QVariant &VelhaMasc() const { return AVarVelhaMasc; }

  // The menu action of a twin: under "40 Utilitários", module npmnKiv only.
  static TnMenuEntrada EntradaMenu(const TnKivDefAlterarClassif &def);

protected:
  QVariant AVarVelhaMasc;
  TnFraListaMensagem *FMensagem = nullptr;

private:
  QString Msg(const char *final) const;
  QVariant LerMascara() const;
  void MostrarMascaraAtual();
  TnKivDefAlterarClassif FDef;
};
