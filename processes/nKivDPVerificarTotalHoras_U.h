#pragma once
// "Verificar Total Horas": the time of use of one user in a period, per day,
// company, activity and origin, with five value cards: the daily goal, the
// days worked (the distinct days with time, at least one), the goal for
// those days, the hours worked and the balance (worked minus goal; "-" in
// front when short, drawn black).
//
// The daily goal is the logged-in user's own (USUARIO.HORADIARIA, minutes),
// else the configured one (CFGCONTAGEMTEMPO.METADIARIA), read once when the
// process is created; it stays the logged-in user's also when another user
// is chosen. Without either, the cards are not shown and the rows are still
// listed.
//
// Only one's own hours without the right "DireitoCustoProdAcessoOutrosUsuarios":
// the user parameter is then off and holds the logged-in user's code, and a
// run for another user (a job, code setting the parameter) is refused on it.
//
// "Abrir Registro Tempo" opens the time-use register on the row chosen,
// without asking its period, and runs the process again when it closes.
#include "nDMPowerParam_U.h"
#include "nRegistro_U.h"
#include <QVariant>
#include <memory>

class TnActAbrirCadastro;
class TnClientDataSet;
class TnField;
class TnWidgetContainerLayout;

class TnKivDPVerificarTotalHoras : public TnDMPowerParam {
  Q_OBJECT
public:
  explicit TnKivDPVerificarTotalHoras(QObject *owner = nullptr);
  ~TnKivDPVerificarTotalHoras() override;

  // The npmnQev entry (no menu item) when the menu serves that module, else
  // the npmnKiv one.
  static QList<TnMenuEntrada> EntradasMenu();
  static TnTipoObjeto PegarTipoObjeto() { return ntoProcesso; }
  static TnEscritaProcesso EscritaProcesso() { return TnEscritaProcesso::Nenhuma; }

  void DataModuleCreate() override;
  // The user parameter: a whole number from 1 to 32767, and the logged-in
  // user's own code without the right to see other users' hours.
  void ValidarDado() override;
  void Executar() override;

  // The result (in memory; the named result "nClientDataSet").
  TnClientDataSet *nClientDataSet() const { return FnClientDataSet.get(); }
  TnField *nClientDataSetGrupoData;
  TnField *nClientDataSetGrupo;
  TnField *nClientDataSetDATAUSO;
  TnField *nClientDataSetCODIGOEMPRESA;
  TnField *nClientDataSetCODIGOATIVIDADE;
  TnField *nClientDataSetORIGEMDADO;
  TnField *nClientDataSetCODIGOUSUARIO;
  TnField *nClientDataSetTEMPOUSO;

  TnActAbrirCadastro *nActAbrirCadastroTempo;
  TnWidgetContainerLayout *nWidgetContainerLayout;

  // The daily goal in seconds; Null without one.
  const QVariant &HorasTrabalhar() const { return FHorasTrabalhar; }

private:
  int CodigoUsuario() const;
  // The daily goal into FHorasTrabalhar; without one, the cards row goes
  // and the cards are hidden.
  void LerMeta();

  std::unique_ptr<TnClientDataSet> FnClientDataSet;
  QVariant FHorasTrabalhar;
  bool FMetaLida = false;
};
