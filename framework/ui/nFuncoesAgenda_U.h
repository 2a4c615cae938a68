#pragma once
// The family's agenda functions: the product controls of the appointment
// editor and of the agenda search, and the lists and filters the agenda asks
// of the family. The family's library installs them when it is opened
// (nDefinirFuncoesAgenda); while none is installed the builders return
// nothing, the value list is empty and the filter adds nothing.
//
// Each builder takes the agenda register, the owner of the control frame
// and the widget the control's widget is made in (not placed: the caller
// lays it out, nWidgetDoControle), and returns the frame, or nothing when
// the product variant has no such field. The frame's NomeCampo is the
// register's field it stands for.
#include <QString>
#include <functional>

class QObject;
class QWidget;
class TnDMClientDataSet;
class TnFraControle;

using TnCriarControleAgenda = std::function<TnFraControle *(TnDMClientDataSet *dm, QObject *owner, QWidget *parent)>;

struct TnFuncoesAgenda {
  TnCriarControleAgenda CriarControleCodigoContato;
  TnCriarControleAgenda CriarControleCODIGOPESSOAFIN;
  TnCriarControleAgenda CriarControleCodigoEscrit;
  TnCriarControleAgenda CriarControleCodigoImovel;
  TnCriarControleAgenda CriarControleDataHoraInicio;
  TnCriarControleAgenda CriarControleDataHoraFim;
  // The person types: "Caption=valor;Caption=valor".
  std::function<QString()> GetNomesValoresTipoPessoa;
  // The condition that limits the interested persons the user may see
  // (empty: none).
  std::function<QString(const QString &)> FiltroAcessoInteressadoImobiliario;
};

// Installs the functions (empty members: none); returns the ones replaced.
TnFuncoesAgenda nDefinirFuncoesAgenda(TnFuncoesAgenda funcoes);

TnFraControle *CriarControleCodigoContato(TnDMClientDataSet *dm, QObject *owner, QWidget *parent);
TnFraControle *CriarControleCODIGOPESSOAFIN(TnDMClientDataSet *dm, QObject *owner, QWidget *parent);
TnFraControle *CriarControleCodigoEscrit(TnDMClientDataSet *dm, QObject *owner, QWidget *parent);
TnFraControle *CriarControleCodigoImovel(TnDMClientDataSet *dm, QObject *owner, QWidget *parent);
TnFraControle *CriarControleDataHoraInicio(TnDMClientDataSet *dm, QObject *owner, QWidget *parent);
TnFraControle *CriarControleDataHoraFim(TnDMClientDataSet *dm, QObject *owner, QWidget *parent);
QString GetNomesValoresTipoPessoa();
QString FiltroAcessoInteressadoImobiliario(const QString &argumento);
