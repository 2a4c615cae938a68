#pragma once
#include "nCriarDM_U.h"
#include "nMenuEntrada_U.h" // a class declares its menu entries (EntradasMenu)
#include "nTipos_U.h"
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;
class TnAction;

// Base of every data module: registers, consultations, processes. A data
// module holds the behaviour and the control state; forms only show it.
//
// Life cycle: created by name (CriarDM), then Inicializar() runs
// DataModuleCreate (so overrides dispatch); Free() runs DataModuleDestroy and
// deletes it. Open instances are kept in a list so they can be found and
// refreshed by class name; hold them in QPointer so a freed module reads null.
class TnDM : public QObject {
  Q_OBJECT
public:
  // Created by CriarDM, the module takes the class name, action and text
  // CriarDM passes (DefinirCriacao sets them otherwise).
  explicit TnDM(QObject *owner = nullptr);
  ~TnDM() override;

  // Registered class name ("TnKivDMTarefa"), the action that opened it (or
  // null) and the text given to CriarDM ("Importacao", ...).
  const QString &NomeClasse() const { return FNomeClasse; }
  TnAction *Action() const;
  const QString &Texto() const { return FTexto; }
  void DefinirCriacao(const QString &nomeClasse, TnAction *action, const QString &texto);

  // The activity the time of use counted while this module is active goes
  // to (0 until set). AtivCarregada: whether it was set (SetAtividade), so
  // that it is looked up once per module.
  int Atividade() const { return FAtividade; }
  void SetAtividade(int atividade) {
    FAtividade = atividade;
    FAtivCarregada = true;
  }
  bool AtivCarregada() const { return FAtivCarregada; }
  // After the objects' activities changed: every open module's activity is
  // looked up again the next time it becomes active (the value it had
  // stays until then).
  static void EsquecerAtividades();

  // Runs DataModuleCreate once.
  void Inicializar();
  bool Inicializado() const { return FInicializado; }
  // Runs DataModuleDestroy and deletes the module.
  void Free();

  // Whether the web edition builds the module's screen from its definitions
  // (true unless set); the desktop forms do not read it.
  bool VisualDinamico() const { return FVisualDinamico; }
  void SetVisualDinamico(bool valor) { FVisualDinamico = valor; }

  virtual void DataModuleCreate() {}
  virtual void DataModuleDestroy() {}
  virtual void DoFormDestroy(QWidget *form);
  // The form the class shows (null when it has none); filled in by the forms.
  virtual QWidget *CriarForm(QWidget *parent = nullptr);

  // Every open data module, in creation order.
  static QList<TnDM *> Instancias();
  // Open modules of a class (name compared without regard to case; the
  // leading "T" may be left out, as CadCons names are).
  static QList<TnDM *> InstanciasDe(const QString &nomeClasse);

private:
  QString FNomeClasse;
  QPointer<TnAction> FAction;
  QString FTexto;
  bool FInicializado = false;
  bool FLiberando = false;
  int FAtividade = 0;
  bool FAtivCarregada = false;
  bool FVisualDinamico = true;
};

// Same class name, with or without the leading "T".
bool nMesmaClasse(const QString &a, const QString &b);
