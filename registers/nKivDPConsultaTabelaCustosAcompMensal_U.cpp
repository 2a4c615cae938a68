/*
 * Sets up the monthly follow-up of the costs by module appointments. The constructor passes the
 * shared base its caption, the "Listar" choices, and the names of the loader, report, form and
 * process. The unit registers the class under its name at static initialization.
 */
#include "nKivDPConsultaTabelaCustosAcompMensal_U.h"

#include "nRegistro_U.h"

namespace {
const QString CAPTION_DPCONSULTATABELACUSTOSACOMPMENSAL = QStringLiteral("Demonstrativo de Custos - Acompanhamento Mensal");
} // namespace

TnKivDPConsultaTabelaCustosAcompMensal::TnKivDPConsultaTabelaCustosAcompMensal(QObject *owner)
    : TnKivConsultaAcompMensal({.Caption = CAPTION_DPCONSULTATABELACUSTOSACOMPMENSAL,
                                .ListaListar = QStringLiteral("Custo Fixo=1;Custo Fixo com Margem Lucro=2;Fixo+Variável=3;Fixo+Variável com Margem Lucro=4"),
                                .Carregador = QStringLiteral("nEntTabelaCustos_U.TnDadosCustoTempo"),
                                .Relatorio = QStringLiteral("nKivRRTabelaCustosAcompMensal"),
                                .Form = QStringLiteral("TnFrmConsultaTabelaCustosAcompMensal"),
                                .Processo = QStringLiteral("Apurar Custos por Apontamentos Módulos")},
                               owner) {}

QList<TnMenuEntrada> TnKivDPConsultaTabelaCustosAcompMensal::EntradasMenu() { return Entrada(CAPTION_DPCONSULTATABELACUSTOSACOMPMENSAL, 30); }

namespace {
TnRegistroUnidade RegistroKivDPConsultaTabelaCustosAcompMensal{nClasse<TnKivDPConsultaTabelaCustosAcompMensal>(QStringLiteral("TnKivDPConsultaTabelaCustosAcompMensal"))};
} // namespace
