// The reports of the library nKivPkPb, registered while it is open: the
// activities, the office cost plan and its allocation to departments, the
// time of use.
#include "nRelatorio_U.h"

namespace {

TnDefinicaoRelatorio Relatorio(const QString &nome, const QString &titulo, const QString &ordem) {
  TnDefinicaoRelatorio d;
  d.Nome = nome;
  d.Titulo = titulo;
  TnSecaoRelatorio s;
  s.Ordem = ordem;
  d.Secoes = {s};
  return d;
}

TnRegistroRelatorios GRelatorios{{
    Relatorio(QStringLiteral("nKivRRAtividade"), QStringLiteral("Atividades"), QStringLiteral("CODIGOATIVIDADE")),
    Relatorio(QStringLiteral("nKivRRCustoEscrit"), QStringLiteral("Custos do Escritório"),
              QStringLiteral("CLASSIFCUSTOESCRIT")),
    Relatorio(QStringLiteral("nKivRRDepartamentoCustoEscrit"), QStringLiteral("Departamentos por Custo do Escritório"),
              QStringLiteral("CODIGOCUSTOESCRIT;CODIGODPTOESCRIT")),
    Relatorio(QStringLiteral("nKivRRCustoEscritDepartamento"), QStringLiteral("Custos do Escritório por Departamento"),
              QStringLiteral("CODIGODPTOESCRIT;CODIGOCUSTOESCRIT")),
    Relatorio(QStringLiteral("nKivRRTempoUso"), QStringLiteral("Tempo Uso"),
              QStringLiteral("DATAUSO;CODIGOUSUARIO;CODIGOEMPRESA;CODIGOATIVIDADE;ORIGEMDADO")),
}};

} // namespace
