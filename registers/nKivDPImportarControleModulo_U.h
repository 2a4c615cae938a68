#pragma once
// "Importar Apontamentos Módulos": reads module appointments from a
// fixed-width text file and writes them to CONTROLEMODULO. Each row is
// checked by the fields of the register TnKivDMControleModulo, created by
// name in import mode (the values as its fields take them typed, then the
// checks of its save), and the rows go to the table in blocks through the
// bulk writer.
//
// Line layout (positions from 1; a line has exactly 31 or 41 characters):
//   1 not read; 2-11 competence "dd/mm/aaaa"; 12-16 company; 17-21 module
//   code (ordinal + 1, 1 to 192); 22-31 typed count; 32-41 imported count
//   (41-character lines only). A blank count is 0; the automatic count is 0.
// The lines are processed sorted by competence text, module, company and
// typed count; every line number in the messages is the position in that
// order. Lines of a competence and module that already has rows form a
// group: the user is asked once whether those rows are deleted first
// ("Sim") or the group's lines skipped ("Não", the default). Rows the
// database refuses are reported with their line and left out; the others
// are kept. Runs in the framework's process transaction: an error that ends
// the run keeps nothing of it.
#include "nDMPowerParam_U.h"
#include "nModulo_U.h"
#include <QList>
#include <QString>

class TnFraListaMensagem;

class TnKivDPImportarControleModulo : public TnDMPowerParam {
  Q_OBJECT
public:
  explicit TnKivDPImportarControleModulo(QObject *owner = nullptr);
  ~TnKivDPImportarControleModulo() override;

  static QList<TnMenuEntrada> EntradasMenu();
  static TnTipoObjeto PegarTipoObjeto() { return ntoProcesso; }
  static TnEscritaProcesso EscritaProcesso() { return TnEscritaProcesso::EmLote; }
  static QString VezExecucao() { return QStringLiteral("CONTROLEMODULO"); }

  void DepoisConfigurar(QWidget *form) override;
  void Executar() override;

  TnFraListaMensagem *ListaMensagem() const { return FMensagem; }

private:
  TnFraListaMensagem *FMensagem = nullptr;
};
