#pragma once
// "Gerar Apontamentos Módulos": fills the module appointments
// (CONTROLEMODULO) of one month. Runs the calculation of module appointments
// ("TnKivDPCalculoApontamentoModulo", created by name) for the month and one
// appointment-count configuration, folds the counted subdivisions into the
// family's modules (blocks of 20 codes per module), sums them per company
// and module and writes one row per company and module, dated on the
// month's first day. Every module counted must be tied to an office
// department. A month that already has rows is replaced only when the user
// agrees ("Não", the default, keeps them). The delete and the inserts run in
// the process transaction: a failed insert leaves the month as it was.
#include "nDMPowerParam_U.h"
#include "nRegistro_U.h"

#include <QDate>
#include <memory>

class TnClientDataSet;
class TnDataSet;
class TnFraListaMensagem;

class TnKivDPGerarApontamentosModulos : public TnDMPowerParam {
  Q_OBJECT
public:
  explicit TnKivDPGerarApontamentosModulos(QObject *owner = nullptr);
  ~TnKivDPGerarApontamentosModulos() override;

  static QList<TnMenuEntrada> EntradasMenu();
  static TnTipoObjeto PegarTipoObjeto() { return ntoProcesso; }
  static TnEscritaProcesso EscritaProcesso() { return TnEscritaProcesso::EmLote; }
  static QString VezExecucao() { return QStringLiteral("CONTROLEMODULO"); }

  void AntesConfigurar(QWidget *form) override;
  void DepoisConfigurar(QWidget *form) override;
  void Executar() override;

  // The sums per company and module of the last run (index
  // "CODIGOEMPRESA;CODIGOMODULO").
  TnClientDataSet *nClientDataSet() const { return FnClientDataSet.get(); }
  TnFraListaMensagem *ListaMensagem() const { return FMensagem; }

  // The family's module code (ordinal + 1) of a subdivision code; 0 outside
  // the blocks 1 to 139.
  static int ModuloDaSubdivisao(int subdivisao);

private:
  // Sums the calculation's rows per company and module into nClientDataSet;
  // false (an error line naming it) at a subdivision outside the blocks.
  bool AgruparApontamentos(TnDataSet *calculo);
  // Writes the sums, dated `competencia`, through the bulk writer; returns
  // the rows written.
  qint64 InserirApontamentos(const QDate &competencia);

  std::unique_ptr<TnClientDataSet> FnClientDataSet;
  TnFraListaMensagem *FMensagem = nullptr;
};
