// The cost analysis of one month in company mode with complexity, timed as a
// job runs it (the whole process, no form, no report), against the
// database's own fastest read of the same source rows: every query the
// process sends in that mode (departments, allocations, plan, companies,
// the month's fixed costs, the module appointments per company, the
// variable costs per company and the complexity factors) run through the
// database's client library on one connection kept open, and read whole
// (on SQLite the decimal sums by the program's exact sum, as its
// statements have them), then the sums the process computes from them
// worked out on plain numbers: the costs split over the departments, the
// variable costs per company, department and cost, the departments' fixed
// costs split over the companies by their appointments, and each company's
// amounts weighted by its complexity factor (the fixed total and the two
// weighted totals must agree with the process's to the cent).
//   bench_custo_analise_empresa [companies=2000] [variable=50000] [fixed=200] [database]
// Ten departments (seven tied to modules 1 to 7, three without a module, so
// their fixed cost spreads over the companies), 100 costs (10 titles, 90
// analytic, every fifth analytic one split by allocation rows), the module
// appointments of every company in the seven modules, and a complexity
// factor for nine companies in ten. A tenth of the fixed and variable
// costs have no department. Works in a fresh SQLite file in a temporary
// folder, or in the database given (a connection text naming an empty
// PostgreSQL schema). Each time is the best of KIV_BENCH_VEZES runs (3
// unless set). Prints both times, their ratio, the rows read and written,
// and checks the process's totals against the raw read.
#include "nBCD_U.h"
#include "nBench_U.h"
#include "nConexaoBD_U.h"
#include "nDMConexao_U.h"
#include "nDMPowerParam_U.h"
#include "nDataSet_U.h"
#include "nEsquema_U.h"
#include "nGravadorLote_U.h"
#include "npqPowerParam_U.h"
#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>
#include <libpq-fe.h>
#include <map>
#include <tuple>
#include <unordered_map>
#include <vector>
#include <algorithm>
#include <sqlite3.h>

namespace {

constexpr int DEPARTAMENTOS = 10;
constexpr int DEPARTAMENTOS_MODULO = 7;
constexpr int TITULOS = 10;
constexpr int ANALITICOS = 90;

// The process's queries in company mode, as the reference reads them ($1
// the competence or the month's first day, $2 its last day). `Soma` is the
// column whose values the check adds (-1: none).
struct TnConsulta {
  const char *Sql;
  int Parametros;
  int Soma;
};
const TnConsulta KConsultas[] = {
    {"select CODIGODPTOESCRIT ,DESCRDPTOESCRIT ,PERCENTUALRATEIO from DEPARTAMENTOESCRIT order by CODIGODPTOESCRIT",
     0, -1},
    {"select C.CODIGOCUSTOESCRIT ,CE.DESCRCUSTOESCRIT ,C.CODIGODPTOESCRIT ,C.PERCENTUALRATEIO from CUSTOESCRITDEPART "
     "C join CUSTOESCRIT CE on (C.CODIGOCUSTOESCRIT = CE.CODIGOCUSTOESCRIT) order by C.CODIGOCUSTOESCRIT "
     ",C.CODIGODPTOESCRIT",
     0, -1},
    {"select CODIGOCUSTOESCRIT ,DESCRCUSTOESCRIT ,TIPOCUSTOESCRIT ,CLASSIFCUSTOESCRIT ,CODIGODPTOESCRIT ,VALORCUSTO "
     "from CUSTOESCRIT order by CODIGOCUSTOESCRIT",
     0, -1},
    {"select CODIGOEMPRESA ,NOMEEMPRESA from EMPRESA order by CODIGOEMPRESA", 0, -1},
    {"select CF.CODIGOCUSTOESCRIT ,CF.CODIGODPTOESCRIT ,Sum(CF.VALORCUSTO) VALORCUSTO from CUSTOESCRITFIXO CF join "
     "CUSTOESCRIT CU on CF.CODIGOCUSTOESCRIT = CU.CODIGOCUSTOESCRIT where COMPETCUSTO = $1 group by "
     "CF.CODIGOCUSTOESCRIT ,CF.CODIGODPTOESCRIT order by CF.CODIGOCUSTOESCRIT ,CF.CODIGODPTOESCRIT",
     1, 2},
    {"select CM.CODIGOEMPRESA ,DM.CODIGODPTOESCRIT , (CM.QTDADEAUTOM + CM.QTDADEDIGIT + CM.QTDADEIMPORT) QTDADE from "
     "CONTROLEMODULO CM join DEPARTAMENTOESCRIT DM on (CM.CODIGOMODULO = DM.CODIGOMODULO) where CM.COMPETCONTROLE = "
     "$1 order by DM.CODIGODPTOESCRIT, CM.CODIGOEMPRESA",
     1, 2},
    {"select C.CODIGOEMPRESA ,E.NOMEEMPRESA ,C.CODIGOCUSTOESCRIT ,C.CODIGODPTOESCRIT ,SUM(TOTALCUSTO) TOTALCUSTO from "
     "CUSTOESCRITAPONT C join EMPRESA E on (C.CODIGOEMPRESA = E.CODIGOEMPRESA) where C.DATACUSTO between $1 and $2 "
     "group by C.CODIGOEMPRESA ,C.CODIGOCUSTOESCRIT ,E.NOMEEMPRESA ,C.CODIGODPTOESCRIT",
     2, -1},
    {"select CODIGOEMPRESA ,COMPLEXIDADE from CFGEMPRESAKIV order by CODIGOEMPRESA", 0, -1},
};
constexpr int CONSULTAS = int(sizeof(KConsultas) / sizeof(KConsultas[0]));
const char *const KNomesConsultas[CONSULTAS] = {"departamentos", "rateios",   "plano",     "empresas",
                                                "fixos",         "módulos",   "variáveis", "complexidade"};

// What the reference reads goes here, so that reading it is not left out.
volatile qint64 GSoma = 0;

// What the reference read: its rows, the sums of the fixed costs and of the
// module appointments, and the time of each query.
struct TnLeitura {
  qint64 Ms = 0;
  qint64 Linhas = 0;
  double Fixo = 0;
  double Lancamentos = 0;
  qint64 MsConsulta[CONSULTAS] = {};
  // The sums the process computes, computed by the reference from what it
  // read (cents): the fixed total, the weighted totals of complexity (fixed
  // and variable), and the time they took.
  qint64 TotalFixo = 0, ComplexFixo = 0, ComplexVariavel = 0;
  qint64 MsCalculo = 0;
};

// What the reference keeps of the rows it reads, as plain numbers (amounts
// and percentages in hundredths).
struct TnFontes {
  std::vector<std::pair<int, qint64>> Dptos;        // code, percentage
  std::map<int, std::vector<std::pair<int, qint64>>> Rateios; // cost → (department, percentage)
  std::vector<std::tuple<int, int, qint64>> Fixos;  // cost, department (0: none), amount
  std::vector<std::tuple<int, int, qint64>> Modulos; // company, department, quantity
  std::vector<std::tuple<int, int, int, qint64>> Variaveis; // company, cost, department, amount
  std::unordered_map<int, qint64> Fatores;           // company → complexity factor
  void Limpar() { *this = TnFontes(); }
};

// A decimal text ("-12.5", "1234.50", "10") in hundredths, the places past
// the second rounded half away from zero; Null is 0.
qint64 Centesimos(const char *t) {
  if (!t || !*t)
    return 0;
  const bool negativo = *t == '-';
  if (*t == '-' || *t == '+')
    ++t;
  qint64 inteiro = 0;
  for (; *t >= '0' && *t <= '9'; ++t)
    inteiro = inteiro * 10 + (*t - '0');
  qint64 fracao = 0;
  int casas = 0;
  bool arredondar = false;
  if (*t == '.') {
    for (++t; *t >= '0' && *t <= '9'; ++t, ++casas) {
      if (casas < 2)
        fracao = fracao * 10 + (*t - '0');
      else if (casas == 2)
        arredondar = *t >= '5';
    }
  }
  for (; casas < 2; ++casas)
    fracao *= 10;
  const qint64 u = inteiro * 100 + fracao + (arredondar ? 1 : 0);
  return negativo ? -u : u;
}
int Inteiro(const char *t) { return t ? std::atoi(t) : 0; }

// Keeps row `linha` of query q; `valor(c)` gives column c as text (null for
// Null).
template <class F>
void Guardar(TnFontes &f, int q, const F &valor) {
  switch (q) {
  case 0: f.Dptos.push_back({Inteiro(valor(0)), Centesimos(valor(2))}); break;
  case 1: f.Rateios[Inteiro(valor(0))].push_back({Inteiro(valor(2)), Centesimos(valor(3))}); break;
  case 4: f.Fixos.push_back({Inteiro(valor(0)), Inteiro(valor(1)), Centesimos(valor(2))}); break;
  case 5: f.Modulos.push_back({Inteiro(valor(0)), Inteiro(valor(1)), Centesimos(valor(2))}); break;
  case 6: f.Variaveis.push_back({Inteiro(valor(0)), Inteiro(valor(2)), Inteiro(valor(3)), Centesimos(valor(4))}); break;
  case 7: f.Fatores[Inteiro(valor(0))] = Centesimos(valor(1)); break;
  default: break;
  }
}

// v × p / d rounded half away from zero (all in integer units).
qint64 Arred(__int128 v, __int128 p, __int128 d) {
  __int128 x = v * p;
  const bool negativo = x < 0;
  if (negativo)
    x = -x;
  __int128 q = x / d;
  if (x % d >= d - x % d)
    ++q;
  return qint64(negativo ? -q : q);
}

// The split of an amount over weights, the shares closing on it: each
// share cut down, the units left over to the largest remainders (ties to
// the smaller key), as the process splits.
std::vector<qint64> Ratear(qint64 valor, const std::vector<std::pair<int, qint64>> &pesos) {
  std::vector<qint64> partes(pesos.size(), 0);
  __int128 total = 0;
  for (const auto &p : pesos)
    total += p.second;
  if (total == 0)
    return partes;
  const bool negativo = valor < 0;
  const __int128 a = negativo ? -__int128(valor) : __int128(valor);
  std::vector<__int128> resto(pesos.size());
  __int128 soma = 0;
  for (size_t i = 0; i < pesos.size(); ++i) {
    partes[i] = qint64(a * pesos[i].second / total);
    resto[i] = a * pesos[i].second % total;
    soma += partes[i];
  }
  std::vector<size_t> ordem(pesos.size());
  for (size_t i = 0; i < ordem.size(); ++i)
    ordem[i] = i;
  std::stable_sort(ordem.begin(), ordem.end(), [&](size_t x, size_t y) {
    return resto[x] != resto[y] ? resto[x] > resto[y] : pesos[x].first < pesos[y].first;
  });
  for (size_t i = 0; soma < a && i < ordem.size(); ++i, ++soma)
    ++partes[ordem[i]];
  if (negativo)
    for (qint64 &p : partes)
      p = -p;
  return partes;
}

// The process's sums in company mode with complexity, from the rows read:
// each cost split over departments (its department, its allocation rows,
// the departments' percentages, the last share closing), the variable
// costs per company, department and cost (the allocation rows' shares kept
// exact per company), the fixed cost of each department split over the
// companies by their module appointments, and each company's fixed and
// variable amounts weighted by its complexity factor.
void Calcular(const TnFontes &f, TnLeitura &l) {
  // Department shares of amount v of cost c, department d: (department, share).
  std::vector<std::pair<int, qint64>> partes;
  const auto ratear = [&](int c, int d, qint64 v) {
    partes.clear();
    if (d != 0) {
      partes.push_back({d, v});
      return;
    }
    const auto r = f.Rateios.find(c);
    if (r != f.Rateios.end() && !r->second.empty()) {
      qint64 acumulado = 0;
      for (size_t i = 0; i < r->second.size(); ++i) {
        const qint64 p = i + 1 == r->second.size() ? v - acumulado : Arred(v, r->second[i].second, 10000);
        partes.push_back({r->second[i].first, p});
        acumulado += p;
      }
      return;
    }
    int ultimo = -1;
    for (size_t i = 0; i < f.Dptos.size(); ++i)
      if (f.Dptos[i].second > 0)
        ultimo = int(i);
    qint64 acumulado = 0;
    for (int i = 0; i <= ultimo; ++i) {
      if (f.Dptos[i].second <= 0)
        continue;
      const qint64 p = i == ultimo ? v - acumulado : Arred(v, f.Dptos[i].second, 10000);
      partes.push_back({f.Dptos[i].first, p});
      acumulado += p;
    }
  };
  // Fixed costs: per department.
  std::map<int, qint64> fixoDpto;
  for (const auto &[c, d, v] : f.Fixos) {
    ratear(c, d, v);
    for (const auto &[dd, p] : partes) {
      fixoDpto[dd] += p;
      l.TotalFixo += p;
    }
  }
  // Variable costs per (company, department, cost), in millionths.
  std::vector<std::pair<std::tuple<int, int, int>, __int128>> soma;
  soma.reserve(f.Variaveis.size() * 2);
  for (const auto &[e, c, d, v] : f.Variaveis) {
    const auto r = f.Rateios.find(c);
    if (d == 0 && r != f.Rateios.end() && !r->second.empty()) {
      for (const auto &[dd, pct] : r->second)
        soma.push_back({{e, dd, c}, __int128(v) * pct});
    } else {
      ratear(c, d, v);
      for (const auto &[dd, p] : partes)
        soma.push_back({{e, dd, c}, __int128(p) * 10000});
    }
  }
  std::stable_sort(soma.begin(), soma.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
  std::map<std::pair<int, int>, qint64> custoDpto; // (department, cost)
  std::vector<std::pair<std::pair<int, int>, qint64>> empresaDpto; // (company, department)
  for (size_t i = 0; i < soma.size();) {
    __int128 exato = 0;
    size_t j = i;
    for (; j < soma.size() && soma[j].first == soma[i].first; ++j)
      exato += soma[j].second;
    const auto [e, d, c] = soma[i].first;
    const qint64 valor = Arred(exato, 1, 10000);
    custoDpto[{d, c}] += valor;
    if (empresaDpto.empty() || empresaDpto.back().first != std::pair(e, d))
      empresaDpto.push_back({{e, d}, 0});
    empresaDpto.back().second += valor;
    i = j;
  }
  // Module appointments per department and per company.
  std::map<int, qint64> moduloDpto, moduloEmpresa;
  std::map<int, std::vector<std::pair<int, qint64>>> porDpto; // department → (company, quantity)
  for (const auto &[e, d, q] : f.Modulos) {
    moduloDpto[d] += q;
    moduloEmpresa[e] += q;
    porDpto[d].push_back({e, q});
  }
  // The fixed cost of each department over its companies; a department
  // without appointments over every company by its appointments.
  std::map<int, qint64> fixoEmpresa;
  std::vector<std::pair<int, qint64>> todas(moduloEmpresa.begin(), moduloEmpresa.end());
  for (const auto &[d, custo] : fixoDpto) {
    const auto linhas = porDpto.find(d);
    if (linhas == porDpto.end()) {
      const std::vector<qint64> p = Ratear(custo, todas);
      for (size_t i = 0; i < todas.size(); ++i)
        fixoEmpresa[todas[i].first] += p[i];
      continue;
    }
    const std::vector<qint64> p = Ratear(custo, linhas->second);
    for (size_t i = 0; i < p.size(); ++i)
      fixoEmpresa[linhas->second[i].first] += p[i];
  }
  // Complexity: each configured company's amounts weighted.
  std::map<int, qint64> variavelEmpresa;
  for (size_t i = 0; i < empresaDpto.size(); ++i) {
    if (i + 1 == empresaDpto.size() && empresaDpto[i].second <= 0)
      break;
    variavelEmpresa[empresaDpto[i].first.first] += empresaDpto[i].second;
  }
  for (const auto &[e, v] : fixoEmpresa)
    if (const auto x = f.Fatores.find(e); x != f.Fatores.end())
      l.ComplexFixo += Arred(x->second, v, 100);
  for (const auto &[e, v] : variavelEmpresa)
    if (const auto x = f.Fatores.find(e); x != f.Fatores.end())
      l.ComplexVariavel += Arred(x->second, v, 100);
  GSoma = GSoma + qint64(custoDpto.size() + moduloDpto.size());
}


// A module appointment of company e in module m (digits, imported,
// automatic).
int Digitados(int e, int m) { return (e * 7 + m * 13) % 120; }
int Importados(int e, int m) { return (e + m) % 9 == 0 ? 0 : (e * m) % 40; }
int Automaticos(int e, int m) { return (e + 3 * m) % 5; }

// A department or none (Null) for row i of a cost table.
void DptoOuNulo(TnGravadorLote &g, int coluna, int i) {
  const int d = i % (DEPARTAMENTOS + 1);
  if (d == 0)
    g.Clear(coluna);
  else
    g.SetAsInteger(coluna, d);
}

void montar(TnConexaoBD &con, int empresas, int variaveis, int fixos) {
  const QDate abril(2025, 4, 1);
  con.StartTransaction();
  {
    TnGravadorLote e(con, QStringLiteral("EMPRESA"), {QStringLiteral("CODIGOEMPRESA"), QStringLiteral("NOMEEMPRESA")});
    TnGravadorLote c(con, QStringLiteral("CFGEMPRESAKIV"),
                     {QStringLiteral("CODIGOEMPRESA"), QStringLiteral("MARGEMLUCRO"), QStringLiteral("COMPLEXIDADE")});
    TnGravadorLote m(con, QStringLiteral("CONTROLEMODULO"),
                     {QStringLiteral("COMPETCONTROLE"), QStringLiteral("CODIGOEMPRESA"), QStringLiteral("CODIGOMODULO"),
                      QStringLiteral("QTDADEDIGIT"), QStringLiteral("QTDADEIMPORT"), QStringLiteral("QTDADEAUTOM")});
    for (int emp = 1; emp <= empresas; ++emp) {
      e.SetAsInteger(0, emp);
      e.SetAsString(1, QStringLiteral("Empresa %1").arg(emp));
      e.Acrescentar();
      // Nine companies in ten configured, factors 1,00 to 2,00.
      if (emp % 10 != 0) {
        c.SetAsInteger(0, emp);
        c.SetAsBCD(1, TnBCD(0, 2));
        c.SetAsBCD(2, TnBCD(100 + (emp % 5) * 25, 2));
        c.Acrescentar();
      }
      for (int mod = 1; mod <= DEPARTAMENTOS_MODULO; ++mod) {
        m.SetAsDate(0, abril);
        m.SetAsInteger(1, emp);
        m.SetAsInteger(2, mod);
        m.SetAsInteger(3, Digitados(emp, mod));
        m.SetAsInteger(4, Importados(emp, mod));
        m.SetAsInteger(5, Automaticos(emp, mod));
        m.Acrescentar();
      }
    }
    e.Gravar();
    c.Gravar();
    m.Gravar();
  }
  {
    TnGravadorLote d(con, QStringLiteral("DEPARTAMENTOESCRIT"),
                     {QStringLiteral("CODIGODPTOESCRIT"), QStringLiteral("DESCRDPTOESCRIT"),
                      QStringLiteral("PERCENTUALRATEIO"), QStringLiteral("CODIGOMODULO")});
    for (int k = 1; k <= DEPARTAMENTOS; ++k) {
      d.SetAsInteger(0, k);
      d.SetAsString(1, QStringLiteral("Departamento %1").arg(k));
      d.SetAsBCD(2, TnBCD(1000, 2));
      d.SetAsInteger(3, k <= DEPARTAMENTOS_MODULO ? k : -1);
      d.Acrescentar();
    }
    d.Gravar();
    // Titles 1 to 10, analytic costs 11 to 100 under them; every fifth
    // analytic cost split 50/30/20 over three departments.
    TnGravadorLote c(con, QStringLiteral("CUSTOESCRIT"),
                     {QStringLiteral("CODIGOCUSTOESCRIT"), QStringLiteral("TIPOCUSTOESCRIT"),
                      QStringLiteral("CLASSIFCUSTOESCRIT"), QStringLiteral("DESCRCUSTOESCRIT"),
                      QStringLiteral("VALORCUSTO")});
    TnGravadorLote r(con, QStringLiteral("CUSTOESCRITDEPART"),
                     {QStringLiteral("CODIGOCUSTOESCRIT"), QStringLiteral("CODIGODPTOESCRIT"),
                      QStringLiteral("PERCENTUALRATEIO")});
    for (int t = 1; t <= TITULOS; ++t) {
      c.SetAsInteger(0, t);
      c.SetAsInteger(1, 1);
      c.SetAsString(2, QString::number(t));
      c.SetAsString(3, QStringLiteral("Grupo %1").arg(t));
      c.SetAsBCD(4, TnBCD(0, 2));
      c.Acrescentar();
    }
    for (int a = 0; a < ANALITICOS; ++a) {
      const int codigo = TITULOS + 1 + a;
      c.SetAsInteger(0, codigo);
      c.SetAsInteger(1, 2);
      c.SetAsString(2, QStringLiteral("%1.%2").arg(a % TITULOS + 1).arg(a / TITULOS + 1, 2, 10, QLatin1Char('0')));
      c.SetAsString(3, QStringLiteral("Custo %1").arg(codigo));
      c.SetAsBCD(4, TnBCD(0, 2));
      c.Acrescentar();
      if (a % 5 == 0) {
        const int percentuais[] = {50, 30, 20};
        for (int k = 0; k < 3; ++k) {
          r.SetAsInteger(0, codigo);
          r.SetAsInteger(1, (a + k * 3) % DEPARTAMENTOS + 1);
          r.SetAsBCD(2, TnBCD(percentuais[k] * 100, 2));
          r.Acrescentar();
        }
      }
    }
    c.Gravar();
    r.Gravar();
  }
  {
    TnGravadorLote f(con, QStringLiteral("CUSTOESCRITFIXO"),
                     {QStringLiteral("COMPETCUSTO"), QStringLiteral("CODIGOCUSTOESCRIT"), QStringLiteral("SEQCUSTO"),
                      QStringLiteral("CODIGODPTOESCRIT"), QStringLiteral("VALORCUSTO")});
    for (int i = 0; i < fixos; ++i) {
      f.SetAsDate(0, abril);
      f.SetAsInteger(1, TITULOS + 1 + (i * 7) % ANALITICOS);
      f.SetAsInteger(2, i + 1);
      DptoOuNulo(f, 3, i);
      f.SetAsBCD(4, TnBCD(50000 + (i % 97) * 1234, 2));
      f.Acrescentar();
    }
    f.Gravar();
    // The variable costs of each company spread over the month's days; a
    // few credits.
    TnGravadorLote v(con, QStringLiteral("CUSTOESCRITAPONT"),
                     {QStringLiteral("CODIGOEMPRESA"), QStringLiteral("DATACUSTO"), QStringLiteral("CODIGOCUSTOESCRIT"),
                      QStringLiteral("SEQAPONT"), QStringLiteral("CODIGODPTOESCRIT"), QStringLiteral("TOTALCUSTO")});
    for (int i = 0; i < variaveis; ++i) {
      const int vez = i / empresas;
      v.SetAsInteger(0, i % empresas + 1);
      v.SetAsDate(1, abril.addDays(vez % 30));
      v.SetAsInteger(2, TITULOS + 1 + (i * 13) % ANALITICOS);
      v.SetAsInteger(3, vez + 1);
      DptoOuNulo(v, 4, i / 3);
      v.SetAsBCD(5, TnBCD((i % 50 == 49 ? -1 : 1) * (500 + (i % 389) * 37), 2));
      v.Acrescentar();
    }
    v.Gravar();
  }
  con.Commit();
  con.AtualizarEstatisticas({QStringLiteral("EMPRESA"), QStringLiteral("CFGEMPRESAKIV"),
                             QStringLiteral("CONTROLEMODULO"), QStringLiteral("DEPARTAMENTOESCRIT"),
                             QStringLiteral("CUSTOESCRIT"), QStringLiteral("CUSTOESCRITDEPART"),
                             QStringLiteral("CUSTOESCRITFIXO"), QStringLiteral("CUSTOESCRITAPONT")});
}

// The row counts of the datasets the report prints per company, and the
// totals.
struct TnResultado {
  qint64 Linhas = 0;
  int FixoEmp = 0, VariavelEmp = 0, ModuloEmp = 0, EmpresaFixo = 0, EmpresaVariavel = 0, CustoVariavelEmp = 0;
  QString TotalFixo, TotalLancamento, ComplexFixo, ComplexVariavel;
};

TnExecucaoBench analisar(TnResultado &res) {
  return nExecutarProcessoBench(
      QStringLiteral("TnKivDPCustoFixoCustoVariavel"),
      [](TnDMPowerParam &p) {
        TnpqPowerParam *q = p.npqPowerParam();
        q->SetValues(QStringLiteral("pCompet"), QStringLiteral("04/2025"));
        q->SetValues(QStringLiteral("pQuebra"), QStringLiteral("1"));
        q->SetValues(QStringLiteral("pQuebraTotDpto"), QStringLiteral("1"));
        q->SetValues(QStringLiteral("pComplexidade"), QStringLiteral("3"));
      },
      [&res](TnDMPowerParam &p) {
        res = {};
        const auto contar = [&](const char *nome) {
          const TnDataSet *ds = p.Resultado(QString::fromLatin1(nome));
          if (!ds)
            nFalharBench(QStringLiteral("sem o resultado %1").arg(QString::fromLatin1(nome)));
          return ds->RecordCount();
        };
        for (const auto &r : p.Resultados())
          if (r.second)
            res.Linhas += r.second->RecordCount();
        res.FixoEmp = contar("cdsCustoDptoConModFixoEmp");
        res.VariavelEmp = contar("cdsCustoDptoConModVariavelEmp");
        res.ModuloEmp = contar("cdsModuloEmp");
        res.EmpresaFixo = contar("cdsEmpresaDptoFixo");
        res.EmpresaVariavel = contar("cdsEmpresaDptoVariavel");
        res.CustoVariavelEmp = contar("cdsCustoVariavelEmp");
        res.TotalFixo = p.Param(QStringLiteral("pTotalCustoFixo"));
        res.TotalLancamento = p.Param(QStringLiteral("pTotalLancamento"));
        res.ComplexFixo = p.Param(QStringLiteral("pTotalValorComplexidadeFixo"));
        res.ComplexVariavel = p.Param(QStringLiteral("pTotalValorComplexidadeVariavel"));
      });
}

double Numero(const char *texto) { return texto ? std::strtod(texto, nullptr) : 0.0; }

// The client's connections are opened once and kept, as the program keeps
// its own, and read through once untimed (a fresh PostgreSQL server process
// loads the catalog on its first statements; SQLite reads its schema and
// pages).
TnLeitura lerSQLite(sqlite3 *db) {
  TnLeitura l;
  TnFontes fontes;
  qint64 soma = 0;
  QElapsedTimer relogio, consulta;
  relogio.start();
  for (int q = 0; q < CONSULTAS; ++q) {
    consulta.start();
    QByteArray sql(KConsultas[q].Sql);
    sql.replace("$1", "?1").replace("$2", "?2");
    // The sums of the decimal columns exact, by the program's own sum (the
    // statement the program sends): SQLite's SUM adds them as binary
    // doubles, another result.
    sql.replace("Sum(", "kivsoma(").replace("SUM(", "kivsoma(");
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) != SQLITE_OK)
      nFalharBench(QString::fromUtf8(sqlite3_errmsg(db)));
    if (KConsultas[q].Parametros > 0)
      sqlite3_bind_text(st, 1, "2025-04-01", -1, SQLITE_STATIC);
    if (KConsultas[q].Parametros > 1)
      sqlite3_bind_text(st, 2, "2025-04-30", -1, SQLITE_STATIC);
    const int colunas = sqlite3_column_count(st);
    while (sqlite3_step(st) == SQLITE_ROW) {
      for (int c = 0; c < colunas; ++c)
        soma += sqlite3_column_type(st, c) == SQLITE_NULL ? 0 : sqlite3_column_bytes(st, c);
      if (q == 4)
        l.Fixo += Numero(reinterpret_cast<const char *>(sqlite3_column_text(st, KConsultas[q].Soma)));
      else if (q == 5)
        l.Lancamentos += double(sqlite3_column_int64(st, KConsultas[q].Soma));
      Guardar(fontes, q, [st](int c) {
        return sqlite3_column_type(st, c) == SQLITE_NULL ? nullptr
                                                         : reinterpret_cast<const char *>(sqlite3_column_text(st, c));
      });
      ++l.Linhas;
    }
    sqlite3_finalize(st);
    l.MsConsulta[q] = consulta.elapsed();
  }
  QElapsedTimer calculo;
  calculo.start();
  Calcular(fontes, l);
  l.MsCalculo = calculo.elapsed();
  l.Ms = relogio.elapsed();
  GSoma = GSoma + soma;
  return l;
}

TnLeitura lerPostgreSQL(PGconn *pg) {
  TnLeitura l;
  TnFontes fontes;
  qint64 soma = 0;
  const char *valores[2] = {"2025-04-01", "2025-04-30"};
  QElapsedTimer relogio, consulta;
  relogio.start();
  for (int q = 0; q < CONSULTAS; ++q) {
    consulta.start();
    PGresult *r = PQexecParams(pg, KConsultas[q].Sql, KConsultas[q].Parametros, nullptr, valores, nullptr, nullptr, 0);
    if (PQresultStatus(r) != PGRES_TUPLES_OK)
      nFalharBench(QString::fromUtf8(PQerrorMessage(pg)));
    const int linhas = PQntuples(r), colunas = PQnfields(r);
    for (int i = 0; i < linhas; ++i) {
      for (int c = 0; c < colunas; ++c)
        soma += PQgetlength(r, i, c);
      if (q == 4 || q == 5)
        (q == 4 ? l.Fixo : l.Lancamentos) += Numero(PQgetvalue(r, i, KConsultas[q].Soma));
      Guardar(fontes, q, [r, i](int c) { return PQgetisnull(r, i, c) ? nullptr : PQgetvalue(r, i, c); });
    }
    l.Linhas += linhas;
    PQclear(r);
    l.MsConsulta[q] = consulta.elapsed();
  }
  QElapsedTimer calculo;
  calculo.start();
  Calcular(fontes, l);
  l.MsCalculo = calculo.elapsed();
  l.Ms = relogio.elapsed();
  GSoma = GSoma + soma;
  return l;
}

// A total as the process writes it ("1234,5").
double Total(const QString &texto) {
  QString t = texto;
  return t.replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
}

} // namespace

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int empresas = argc > 1 ? std::atoi(argv[1]) : 2000;
  const int variaveis = argc > 2 ? std::atoi(argv[2]) : 50000;
  const int fixos = argc > 3 ? std::atoi(argv[3]) : 200;
  if (empresas < 1 || empresas > 30000 || variaveis < 0 || variaveis / empresas >= 30000 || fixos < 0 ||
      fixos > 30000)
    nFalharBench(QStringLiteral("empresas de 1 a 30000, fixos até 30000, até 30000 lançamentos por empresa"));
  QTemporaryDir dir;
  const TnConfigConexao cfg = nBancoBench(argc > 4 ? argv[4] : nullptr, dir);
  const bool sqlite = cfg.Tipo == SQLite;
  nDMConexao().Conectar(cfg);
  nConverterBanco();
  TnConexaoBD &con = nDMConexao().nSQLConnection();
  QElapsedTimer montagem;
  montagem.start();
  montar(con, empresas, variaveis, fixos);
  const qint64 msMontagem = montagem.elapsed();

  const int vezes = nVezesBench();
  TnLeitura referencia;
  TnExecucaoBench melhor;
  TnResultado res;
  sqlite3 *db = sqlite ? nAbrirSQLite(cfg) : nullptr;
  PGconn *pg = sqlite ? nullptr : nAbrirPostgreSQL(cfg);
  const auto ler = [&] { return db ? lerSQLite(db) : lerPostgreSQL(pg); };
  ler();
  for (int v = 0; v < vezes; ++v) {
    const TnLeitura l = ler();
    if (v == 0 || l.Ms < referencia.Ms)
      referencia = l;
    const TnExecucaoBench e = analisar(res);
    if (e.Erros != 0)
      nFalharBench(e.Linhas.join(u'\n'));
    if (qEnvironmentVariableIsSet("KIV_BENCH_DETALHE"))
      std::fprintf(stderr, "  vez %d: leitura crua %lld ms, análise %lld ms\n", v + 1, (long long)l.Ms,
                   (long long)e.Ms);
    if (v == 0 || e.Ms < melhor.Ms)
      melhor = e;
  }
  if (db)
    sqlite3_close(db);
  if (pg)
    PQfinish(pg);
  // The process read what the reference read: the fixed costs close their
  // splits, so their total is the month's; the appointments add up.
  // The reference computed the same sums: the fixed total and the weighted
  // totals of complexity agree to the cent.
  const auto centavos = [](const QString &t) { return qint64(std::llround(Total(t) * 100)); };
  if (centavos(res.TotalFixo) != referencia.TotalFixo || centavos(res.ComplexFixo) != referencia.ComplexFixo ||
      centavos(res.ComplexVariavel) != referencia.ComplexVariavel)
    nFalharBench(QStringLiteral("a referência não somou o que a análise somou: fixo %1 (%2), complexidade fixa %3 "
                                "(%4), complexidade variável %5 (%6)")
                     .arg(res.TotalFixo)
                     .arg(double(referencia.TotalFixo) / 100, 0, 'f', 2)
                     .arg(res.ComplexFixo)
                     .arg(double(referencia.ComplexFixo) / 100, 0, 'f', 2)
                     .arg(res.ComplexVariavel)
                     .arg(double(referencia.ComplexVariavel) / 100, 0, 'f', 2));
  if (std::fabs(Total(res.TotalFixo) - referencia.Fixo) > 0.005 ||
      std::fabs(Total(res.TotalLancamento) - referencia.Lancamentos) > 0.5 || res.ModuloEmp != empresas ||
      res.EmpresaFixo == 0 || res.EmpresaVariavel == 0)
    nFalharBench(QStringLiteral("a análise não leu o que a referência leu: fixo %1 (lido %2), lançamentos %3 (lidos "
                                "%4), %5 empresas em cdsModuloEmp")
                     .arg(res.TotalFixo)
                     .arg(referencia.Fixo, 0, 'f', 2)
                     .arg(res.TotalLancamento)
                     .arg(referencia.Lancamentos, 0, 'f', 0)
                     .arg(res.ModuloEmp));
  const double razao = referencia.Ms > 0 ? double(melhor.Ms) / double(referencia.Ms) : 0.0;
  std::printf("%s: análise por empresa com complexidade %lld ms; leitura crua das mesmas consultas pela %s %lld ms; "
              "razão %.2f (meta ≤ 3); comandos %lld; %lld linhas lidas, %lld linhas nos resultados\n",
              sqlite ? "SQLite" : "PostgreSQL", (long long)melhor.Ms, sqlite ? "API C" : "libpq",
              (long long)referencia.Ms, razao, (long long)melhor.Comandos, (long long)referencia.Linhas,
              (long long)res.Linhas);
  QStringList partes;
  for (int q = 0; q < CONSULTAS; ++q)
    partes << QStringLiteral("%1 %2").arg(QString::fromUtf8(KNomesConsultas[q])).arg(referencia.MsConsulta[q]);
  std::printf("  leitura crua por consulta (ms): %s; somas %lld\n", qUtf8Printable(partes.join(QStringLiteral(", "))),
              (long long)referencia.MsCalculo);
  std::printf("  %d empresas, %d departamentos, %d custos, %d lançamentos variáveis, %d custos fixos, %d apontamentos "
              "de módulos de 04/2025 (montados em %lld ms); melhor de %d vezes\n",
              empresas, DEPARTAMENTOS, TITULOS + ANALITICOS, variaveis, fixos, empresas * DEPARTAMENTOS_MODULO,
              (long long)msMontagem, vezes);
  std::printf("  cdsCustoVariavelEmp %d, cdsCustoDptoConModFixoEmp %d, cdsCustoDptoConModVariavelEmp %d, "
              "cdsModuloEmp %d, cdsEmpresaDptoFixo %d, cdsEmpresaDptoVariavel %d linhas; pTotalCustoFixo %s, "
              "pTotalLancamento %s, pTotalValorComplexidadeFixo %s, pTotalValorComplexidadeVariavel %s\n",
              res.CustoVariavelEmp, res.FixoEmp, res.VariavelEmp, res.ModuloEmp, res.EmpresaFixo, res.EmpresaVariavel,
              qUtf8Printable(res.TotalFixo), qUtf8Printable(res.TotalLancamento), qUtf8Printable(res.ComplexFixo),
              qUtf8Printable(res.ComplexVariavel));
  nResultadoBench("Análise de custos por empresa", cfg, empresas, double(melhor.Ms), double(referencia.Ms),
                  sqlite ? "sqlite3 read of the same queries + the same sums"
                         : "libpq read of the same queries + the same sums");
  nDMConexao().Desconectar();
  return 0;
}
