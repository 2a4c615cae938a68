#pragma once
// The agenda's appointment editor: the standard one with the destination
// users, the check box "Co&ncluir" and the product fields, made the editor
// class of every scheduler of the process while the agenda library is open.
//
// Destination users: one code, a ";" list or a ".." range, read as text
// (never written into the small-integer field as typed). On OK the first
// user becomes the appointment's destination and the rest goes to the
// global gInclusionCodigoUsuarioDest, from which the agenda register makes
// a copy for each further user. The control is enabled only for a user with
// the right to schedule for others, and not on a member of a group (a group
// is not extended from one of its members).
//
// While the editor is open the main menu's reminder timer is off.
#include "nSchedulerEventEditorForm_U.h"
#include "nDMClientDataSet_U.h"

class QCheckBox;
class TnFraControle;

class TncxSchedulerEventEditor : public TnSchedulerEventEditorForm {
  Q_OBJECT
public:
  explicit TncxSchedulerEventEditor(QWidget *parent = nullptr);
  ~TncxSchedulerEventEditor() override;

  QCheckBox *cxCheckBoxConcluida;

  void InitializeControls() override;
  void UpdateEventValuesFromControls() override;
  void IsValid() override;
  void FormShow() override;
  void FormKeyDown(QKeyEvent *evento) override;
  void FormDestroy() override;
  // A changed pattern of a group: the other members' exceptions it drops
  // count in the question; the agenda register drops them all, the
  // editor's own too, in the pattern's transaction.
  int OutrasExcecoesDescartadas(const TnSchedulerEvent &original, const TnSchedulerEvent &novo) override;
  void DescartarExcecoes(const QList<TnSchedulerEvent> &excecoes) override;

  // The controls (null when absent).
  TnFraControle *FraUsuario() const { return FFraUsuario; }
  TnFraControle *FraContato() const { return FFraContato; }
  TnFraControle *FraTipoPessoa() const { return FFraTipoPessoa; }
  TnFraControle *FraCODIGOPESSOAFIN() const { return FFraCODIGOPESSOAFIN; }
  TnFraControle *FraCodigoEscrit() const { return FFraCodigoEscrit; }
  TnFraControle *FraCodigoImovel() const { return FFraCodigoImovel; }
  int CountLinhas() const { return FCountLinhas; }
  // The agenda register behind the edited appointment (null without one).
  TnDMClientDataSet *DMAgenda() const;

  // Handlers set in code.
  void ControlChange();
  void ControlExit();
  void DepoisCriarFiltroCODIGOPESSOAFIN(TnFraControle *sender, QString &filtro, TnDMClientDataSet *consulta);
  void SetarCodigoEscrit();

  // The person filter for a person type typed as `tipo`: the old filter
  // extended with the persons of that type (see DepoisCriarFiltroCODIGOPESSOAFIN).
  static QString FiltroPessoa(const QString &tipo, const QString &filtro, TnModoFetch modo);
  // A users text split as OK writes it: the first user and the rest.
  struct TnDestino {
    QString Primeiro;
    QString Resto;
    bool Varios = false; // a ";" or ".." was present
  };
  static TnDestino SepararDestino(const QString &texto);
  // Whether a users text is codes, ";" lists and ".." ranges.
  static bool UsuariosValidos(const QString &texto);

private:
  // The product controls present, in order.
  QList<TnFraControle *> Produtos() const;
  void CriarControleUsuario();
  void ConfigurarProduto(TnFraControle *controle);
  void CriarTipoPessoa();
  void Posicionar(TnFraControle *controle);

  TnFraControle *FFraUsuario = nullptr;
  TnFraControle *FFraContato = nullptr;
  TnFraControle *FFraTipoPessoa = nullptr;
  TnFraControle *FFraCODIGOPESSOAFIN = nullptr;
  TnFraControle *FFraCodigoEscrit = nullptr;
  TnFraControle *FFraCodigoImovel = nullptr;
  int FMaxWidth = 0;
  int FTop = 0;
  int FCountLinhas = 0;
  bool FRecorrenciaPermitida = true;
};
