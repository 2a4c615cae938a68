/*
 * Sets up the monthly follow-up of hours or costs by time. The constructor hands the shared base
 * its caption, the "Listar" choices, and the names of the loader, report, form and process. The
 * unit then registers the class by name at static initialization, so it can be created from that
 * text.
 */
#include "nKivDPConsultaCustoAcompMensal_U.h"

#include "nRegistro_U.h"

namespace {
const QString CAPTION_DPCONSULTACUSTOACOMPMENSAL = QStringLiteral("Análise Custos Tempo - Acompanhamento Mensal");
} // namespace

TnKivDPConsultaCustoAcompMensal::TnKivDPConsultaCustoAcompMensal(QObject *owner)
    : TnKivConsultaAcompMensal({.Caption = CAPTION_DPCONSULTACUSTOACOMPMENSAL,
                                .ListaListar = QStringLiteral("Horas=0;Custo Fixo=1;Custo Fixo com Margem Lucro=2"),
                                .Carregador = QStringLiteral("nEntCustoTempo_U.TnDadosCustoTempo"),
                                .Relatorio = QStringLiteral("nKivRRCustoAcompMensal"),
                                .Form = QStringLiteral("TnFrmConsultaCustoAcompMensal"),
                                .Processo = QStringLiteral("Apurar Custos por Tempo")},
                               owner) {}

// The menu entry reuses the query's caption constant, so the menu text and the caption stay the
// same.
QList<TnMenuEntrada> TnKivDPConsultaCustoAcompMensal::EntradasMenu() { return Entrada(CAPTION_DPCONSULTACUSTOACOMPMENSAL, 20); }

namespace {
TnRegistroUnidade RegistroKivDPConsultaCustoAcompMensal{nClasse<TnKivDPConsultaCustoAcompMensal>(QStringLiteral("TnKivDPConsultaCustoAcompMensal"))};
} // namespace
