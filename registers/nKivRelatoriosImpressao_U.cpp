// The reports of the printed form types and of the printing log, registered
// while the library is open: the form types by code with their page cost;
// the log by day, company, user and report with the pages and copies summed.
#include "nRelatorio_U.h"

namespace {

TnDefinicaoRelatorio Relatorio(const QString &nome, const QString &titulo, const QString &ordem,
                               const QStringList &totais = {}) {
  TnDefinicaoRelatorio d;
  d.Nome = nome;
  d.Titulo = titulo;
  TnSecaoRelatorio s;
  s.Ordem = ordem;
  s.Totais = totais;
  d.Secoes = {s};
  return d;
}

TnRegistroRelatorios GRelatorios{{
    Relatorio(QStringLiteral("nKivRRTipoFormulario"), QStringLiteral("Tipos de Formulários"),
              QStringLiteral("CODIGOTIPOFORM")),
    Relatorio(QStringLiteral("nKivRRImpressaoRelat"), QStringLiteral("Impressões Relatórios"),
              QStringLiteral("DATAIMPRESSAO;CODIGOEMPRESA;CODIGOUSUARIO;NOMERELAT;CODIGOTIPOFORM"),
              {QStringLiteral("QTDEPAGINA"), QStringLiteral("NUMEROVEZIMPRESSO")}),
}};

} // namespace
