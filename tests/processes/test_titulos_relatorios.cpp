// Every report the loaded libraries offer (the report classes and the
// reports each register lists) has a readable title: the one the preview,
// the printed heading and the default PDF name show, never the report's
// internal name; on SQLite and PostgreSQL.
#include "nClientDataSet_U.h"
#include "nDMClientDataSet_U.h"
#include "nDMRelatorio_U.h"
#include "nRegistro_U.h"
#include "nRelatorio_U.h"
#include "nTesteDM.h"
#include "nTesteEscritorio.h"

#include <QRegularExpression>
#include <map>

// This file's names, apart from those of the other test files built with it.
namespace test_titulos_relatorios {

namespace {

class TitulosRelatorios : public TnTesteEscritorio {
protected:
  TitulosRelatorios() : TnTesteEscritorio(1) {}
};

// The title the report engine gives a report: the class's, for a report
// written in code; the registered definition's otherwise.
QString Titulo(const QString &nome) {
  const TnClasseRegistrada *c = nFindClass(nome);
  if (c && c->PegarTipoObjeto && c->PegarTipoObjeto() == ntoRelatorio) {
    TnPtrTeste<TnDMRelatorio> r = nCriarTeste<TnDMRelatorio>(nome);
    return r ? r->Titulo() : QString();
  }
  TnDefinicaoRelatorio d = nDefinicaoRelatorio(nome);
  return d.Titulo.isEmpty() ? d.Nome : d.Titulo;
}

// A title that is an internal name: one word of letters and digits starting
// like the names of classes and reports.
bool NomeInterno(const QString &titulo, const QString &nome) {
  static const QRegularExpression interno(QStringLiteral("^(n[A-Z]|Tn|T[A-Z])[A-Za-z0-9_]*$"));
  return titulo.trimmed().isEmpty() || titulo.compare(nome, Qt::CaseInsensitive) == 0 ||
         interno.match(titulo.trimmed()).hasMatch();
}

} // namespace

TEST_P(TitulosRelatorios, NenhumTituloEhNomeInterno) {
  // report → who offers it
  std::map<QString, QString> relatorios;
  for (const TnClasseRegistrada *c : nClassList()) {
    if (!c->Criar)
      continue;
    const TnTipoObjeto tipo = c->PegarTipoObjeto ? c->PegarTipoObjeto() : ntoDesconhecido;
    if (tipo == ntoRelatorio) {
      relatorios.emplace(c->Nome, QStringLiteral("classe"));
      continue;
    }
    if (tipo == ntoProcesso || tipo == ntoPlanilha)
      continue;
    TnPtrTeste<TnDMClientDataSet> cadastro = nCriarTeste<TnDMClientDataSet>(c->Nome);
    if (!cadastro)
      continue;
    for (const QString &r : cadastro->nClientDataSet()->Relatorios)
      relatorios.emplace(r, c->Nome);
  }
  ASSERT_GT(relatorios.size(), 30u);
  QStringList semTitulo;
  for (const auto &[nome, dono] : relatorios) {
    const QString titulo = Titulo(nome);
    if (NomeInterno(titulo, nome))
      semTitulo << QStringLiteral("%1 (%2): \"%3\"").arg(nome, dono, titulo);
  }
  EXPECT_TRUE(semTitulo.isEmpty()) << semTitulo.join(u'\n').toStdString();
}

KIV_TESTE_BANCOS(TitulosRelatorios);

} // namespace test_titulos_relatorios
