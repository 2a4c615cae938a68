// The reports of the library nKivPkPb, registered while it is open: the
// activities, the office cost plan and its allocation to departments, the
// variable and fixed office costs, the time of use.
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

// A report of the register's rows as loaded (one table, every visible field).
TnDefinicaoRelatorio SoTitulo(const QString &nome, const QString &titulo) {
  TnDefinicaoRelatorio d;
  d.Nome = nome;
  d.Titulo = titulo;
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
    // Variable and fixed office costs.
    Relatorio(QStringLiteral("nKivRRDptoEmpresaCustoEscrit"),
              QStringLiteral("Custos Variáveis por Departamento e Empresa"),
              QStringLiteral("CODIGODPTOESCRIT;CODIGOEMPRESA;CODIGOCUSTOESCRIT;DATACUSTO")),
    Relatorio(QStringLiteral("nKivRRCustoEscritEmpresaDpto"), QStringLiteral("Custos Variáveis por Custo e Empresa"),
              QStringLiteral("CODIGOCUSTOESCRIT;CODIGOEMPRESA;CODIGODPTOESCRIT;DATACUSTO")),
    Relatorio(QStringLiteral("nKivRREmpresaDptoCustoEscrit"),
              QStringLiteral("Custos Variáveis por Empresa e Departamento"),
              QStringLiteral("CODIGOEMPRESA;CODIGODPTOESCRIT;CODIGOCUSTOESCRIT;DATACUSTO")),
    Relatorio(QStringLiteral("nKivRRAtivEmpresaDptoCustoEscrit"),
              QStringLiteral("Custos Variáveis por Atividade, Empresa e Departamento"),
              QStringLiteral("CODIGOATIVIDADE;CODIGOEMPRESA;CODIGODPTOESCRIT;CODIGOCUSTOESCRIT;DATACUSTO")),
    Relatorio(QStringLiteral("nKivRRCustoEscritFixoDepartamento"),
              QStringLiteral("Custos Fixos do Escritório por Departamento"),
              QStringLiteral("CODIGODPTOESCRIT;COMPETCUSTO;CODIGOCUSTOESCRIT;SEQCUSTO")),
    Relatorio(QStringLiteral("nKivRRDepartamentoCustoEscritFixo"),
              QStringLiteral("Departamentos por Custo Fixo do Escritório"),
              QStringLiteral("COMPETCUSTO;CODIGOCUSTOESCRIT;CODIGODPTOESCRIT;SEQCUSTO")),
    // Time of use.
    Relatorio(QStringLiteral("nKivRRTempoUso"), QStringLiteral("Tempo Uso"),
              QStringLiteral("DATAUSO;CODIGOUSUARIO;CODIGOEMPRESA;CODIGOATIVIDADE;ORIGEMDADO")),
    // Module appointments: the register's rows as loaded, under their titles.
    SoTitulo(QStringLiteral("nKivRRControleCustoModuloAnal"), QStringLiteral("Apontamentos Módulos por Módulo - Analítico")),
    SoTitulo(QStringLiteral("nKivRRControleCustoModuloSint"), QStringLiteral("Apontamentos Módulos por Módulo - Sintético")),
    SoTitulo(QStringLiteral("nKivRRControleCustoEmpresaAnal"), QStringLiteral("Apontamentos Módulos por Empresa - Analítico")),
    SoTitulo(QStringLiteral("nKivRRControleCustoEmpresaSint"), QStringLiteral("Apontamentos Módulos por Empresa - Sintético")),
}};

} // namespace
