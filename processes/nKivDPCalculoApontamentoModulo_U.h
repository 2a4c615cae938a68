#pragma once
// "Calcular Apontamentos Módulos": counts, for a date range, the entries the
// family's other modules hold per client company and module subdivision,
// split into typed, imported and automatic entries. It gathers its
// parameters and one appointment-count configuration (CFGAPONTMODULO with
// its two details) and hands them to the family's counter
// ("TnKivCalculoApontamentoModulo", created by name), which fills
// nClientDataSet and returns the module codes it counted in (rModulos).
// Reached by class name (the generation of module appointments creates it);
// its menu actions are rights-free entries without a menu item.
#include "nDMPowerParam_U.h"
#include "nRegistro_U.h"

#include <QDate>
#include <memory>

class TnClientDataSet;
class TnDataSet;

class TnKivDPCalculoApontamentoModulo : public TnDMPowerParam {
  Q_OBJECT
public:
  explicit TnKivDPCalculoApontamentoModulo(QObject *owner = nullptr);
  ~TnKivDPCalculoApontamentoModulo() override;

  static QList<TnMenuEntrada> EntradasMenu();
  static TnTipoObjeto PegarTipoObjeto() { return ntoProcesso; }
  static TnEscritaProcesso EscritaProcesso() { return TnEscritaProcesso::Nenhuma; }

  void DataModuleCreate() override;
  void DataModuleDestroy() override;
  void ValidarDado() override;
  void Executar() override;

  // The counted rows (fields defined by the counter); also the named result
  // "nClientDataSet".
  TnClientDataSet *nClientDataSet() const { return FnClientDataSet.get(); }
  // The configuration's rows read by the last ValidarDado (null before).
  TnDataSet *curCfgApont() const { return FcurCfgApont; }
  TnDataSet *curCfgApontData() const { return FcurCfgApontData; }
  TnDataSet *curCfgApontDet() const { return FcurCfgApontDet; }

  // The values ValidarDado read, as the counter receives them.
  QDate DataInicial() const { return FDataInicial; }
  QDate DataFinal() const { return FDataFinal; }
  int Quebra() const { return FQuebra; }
  const QString &ModuloSubDivisao() const { return FModuloSubDivisao; }
  const QString &CodigoTipoCalc() const { return FCodigoTipoCalc; }
  const QString &CodigoTipoContr() const { return FCodigoTipoContr; }
  const QString &InclusionEmpresa() const { return FInclusionEmpresa; }
  const QString &InclusionEstab() const { return FInclusionEstab; }
  const QString &InclusionUsuario() const { return FInclusionUsuario; }
  bool DetalharEstab() const { return FDetalharEstab; }
  bool ConsolidaContaCaixa() const { return FConsolidaContaCaixa; }
  bool ContarLctoGer() const { return FContarLctoGer; }
  bool ContarPartDobrada() const { return FContarPartDobrada; }
  bool CarregarServicoEscrit() const { return FCarregarServicoEscrit; }
  bool Digitados() const { return FDigitados; }
  bool Importados() const { return FImportados; }
  bool Automaticos() const { return FAutomaticos; }

private:
  // Frees the kept result and opens it again with the configuration code.
  static void Reabrir(TnDataSet *&resultado, const QString &sql, int codigo);

  std::unique_ptr<TnClientDataSet> FnClientDataSet;
  TnDataSet *FcurCfgApont = nullptr;
  TnDataSet *FcurCfgApontData = nullptr;
  TnDataSet *FcurCfgApontDet = nullptr;

  QDate FDataInicial;
  QDate FDataFinal;
  int FQuebra = 0;
  QString FModuloSubDivisao;
  QString FCodigoTipoCalc;
  QString FCodigoTipoContr;
  QString FInclusionEmpresa;
  QString FInclusionEstab;
  QString FInclusionUsuario;
  bool FDetalharEstab = false;
  bool FConsolidaContaCaixa = false;
  bool FContarLctoGer = false;
  bool FContarPartDobrada = false;
  bool FCarregarServicoEscrit = false;
  bool FDigitados = true;
  bool FImportados = true;
  bool FAutomaticos = true;
};
