#include "nKivDMCfgEstabKiv_U.h"

#include "nAction_U.h"
#include "nDicionario_U.h"
#include "nFieldDefinicao_U.h"
#include "nRegistro_U.h"

namespace {
const QString CLASSE = QStringLiteral("TnKivDMCfgEstabKiv");
const QString CAPTION = QStringLiteral("Usuário Responsável");
} // namespace

QString nKivSelectCfgEstabKiv() {
  return QStringLiteral("Select t_t.CODIGOEMPRESA,t_t.CODIGOESTAB,t_t.CODIGOUSUARIO from CFGESTABKIV t_t "
                        "ORDER BY t_t.CodigoEmpresa,t_t. CodigoEstab");
}

void nKivDefinirCampoCfgEstabKiv(TnField *campo) {
  const QString nome = campo->FieldName();
  TnFieldDefinicao *d = nullptr;
  if (nome == QLatin1String("CODIGOEMPRESA") || nome == QLatin1String("CODIGOESTAB")) {
    PegarDefinicao(campo, nome);
    d = &campo->Definicao();
    d->Digitos = 4;
    d->Requerido = true;
  } else if (nome == QLatin1String("CODIGOUSUARIO")) {
    PegarDefinicao(campo, QStringLiteral("CODIGOUSUARIO"));
    d = &campo->Definicao();
    d->Label = QStringLiteral("Usuário Responsável");
    d->LinkClasse = QStringLiteral("nQevDCUsuario");
    d->Digitos = 4;
  }
  if (d)
    d->AplicarEm(campo);
}

TnKivDMCfgEstabKiv::TnKivDMCfgEstabKiv(QObject *owner) : TnDMClientDataSet(owner) {
  TnClientDataSet *ds = nClientDataSet();
  ds->SetCommandText(nKivSelectCfgEstabKiv());
  ds->SetCaption(CAPTION);
  ds->SetCadCons(QStringLiteral("nKivDCCfgEstabKiv"));
  ds->Relatorios << QStringLiteral("nKivRRUsuarioResponsavel");
  Campo<TnSmallIntField>(QStringLiteral("CODIGOEMPRESA"));
  Campo<TnSmallIntField>(QStringLiteral("CODIGOESTAB"));
  Campo<TnSmallIntField>(QStringLiteral("CODIGOUSUARIO"));
  for (int i = 0; i < ds->FieldCount(); ++i)
    nKivDefinirCampoCfgEstabKiv(ds->Fields(i));

  DefAdic().Ordem = QStringLiteral("CodigoEmpresa, CodigoEstab");
}

QList<TnMenuEntrada> TnKivDMCfgEstabKiv::EntradasMenu() {
  return {{.Modulo = npmnKiv,
           .Caption = CAPTION,
           .Categoria = QStringLiteral("50 Configurações"),
           .Indice = 30,
           .MenuForm = true,
           .CategoriaForm = QStringLiteral("10 Configurações"),
           .IndiceForm = 2}};
}

QString TnKivDMCfgEstabKiv::ChavePrimaria() { return QStringLiteral("CODIGOEMPRESA;CODIGOESTAB"); }

namespace {
TnRegistroUnidade Registro{nClasse<TnKivDMCfgEstabKiv>(CLASSE)};
} // namespace
