/*
 * Declares the agenda-side tables, registers data dictionary entries for person and property
 * codes, installs the family's agenda functions and registers the two consultations those entries
 * and functions name. Each install happens when this library's statics are built and is undone
 * when they are destroyed: the dictionary entries are removed and the agenda functions that were
 * in place before are put back. Which link controls exist depends on PegarProduto(): the contact
 * only for product 0, and the person, office and property for products 1 and 2. Any other product
 * gets none of these links, only the two date controls.
 */
#include "nFamiliaAgenda_U.h"

#include "nDicionario_U.h"
#include "nEsquema_U.h"
#include "nFieldDefinicao_U.h"
#include "nFraControle_U.h"
#include "nFuncoesAgenda_U.h"
#include "nModulo_U.h"
#include "nTnControle_U.h"

namespace {

// IMOVEL is keyed by office and property together, so a property code alone is not a unique key
// here.
QList<TnTabelaDef> tabelasAgenda() {
  using T = TnTipoCampo;
  QList<TnTabelaDef> t;
  // The person types a financial person belongs to (see the value list of
  // the person types).
  t << TnTabelaDef(QStringLiteral("PESSOAGRUPO"))
           .Col(QStringLiteral("CODIGOPESSOAFIN"), T::Integer, 0, 0, true)
           .Col(QStringLiteral("TIPOGRUPOPESSOA"), T::SmallInt, 0, 0, true)
           .Chave({QStringLiteral("CODIGOPESSOAFIN"), QStringLiteral("TIPOGRUPOPESSOA")})
           .Descr(QStringLiteral("Grupos de Pessoas"));
  t << TnTabelaDef(QStringLiteral("INTERESSADO"))
           .Col(QStringLiteral("CODIGOPESSOAFIN"), T::Integer, 0, 0, true)
           .Chave({QStringLiteral("CODIGOPESSOAFIN")})
           .Descr(QStringLiteral("Interessados"));
  // Declared with the family's other columns too; the conversion merges
  // the declarations.
  t << TnTabelaDef(QStringLiteral("PESSOAFINANCEIRO"))
           .Col(QStringLiteral("CODIGOPESSOAFIN"), T::Integer, 0, 0, true)
           .Col(QStringLiteral("NOMEPESSOAFIN"), T::String, 100)
           .Chave({QStringLiteral("CODIGOPESSOAFIN")});
  t << TnTabelaDef(QStringLiteral("IMOVEL"))
           .Col(QStringLiteral("CODIGOESCRIT"), T::SmallInt, 0, 0, true)
           .Col(QStringLiteral("CODIGOIMOVEL"), T::Integer, 0, 0, true)
           .Col(QStringLiteral("DSTPIMOVEL"), T::String, 60)
           .Col(QStringLiteral("DSTIPOLOGRADORO"), T::String, 60)
           .Chave({QStringLiteral("CODIGOESCRIT"), QStringLiteral("CODIGOIMOVEL")})
           .Descr(QStringLiteral("Imóveis"));
  return t;
}

TnRegistroEsquema EsquemaFamiliaAgenda{{QStringLiteral("nFamilia.agenda"), 1, tabelasAgenda, {}}};

struct TnDicionarioAgenda {
  TnDicionarioAgenda() {
    // Both entries share the F3 hint and differ only in label, digits, consultation class, key and
    // shown column. The shown columns are the consultations' field names, so they must stay in
    // step with the SELECTs below.
    auto consulta = [](const QString &label, int digitos, const QString &classe, const QString &chave,
                       const QString &mostrar) {
      TnFieldDefinicao d = nEntradaLink(label, digitos, classe, chave, mostrar);
      d.Hint = QStringLiteral("Informe o código (F3 consulta)");
      return d;
    };
    nRegistrarDicionario(QStringLiteral("nFamilia.agenda"),
                         {
                             {QStringLiteral("CODIGOPESSOAFIN"),
                              consulta(QStringLiteral("Pessoa"), 9, QStringLiteral("nVugDCPessoa"),
                                       QStringLiteral("CODIGOPESSOAFIN"), QStringLiteral("NOME"))},
                             {QStringLiteral("CODIGOIMOVEL"),
                              consulta(QStringLiteral("Imóvel"), 9, QStringLiteral("nVugDCImovel"),
                                       QStringLiteral("CODIGOIMOVEL"), QStringLiteral("DSTPIMOVEL"))},
                         });
  }
  // Removes the entries by the same library name they were registered under, so they exist only
  // while this object lives.
  ~TnDicionarioAgenda() { nRemoverDicionario(QStringLiteral("nFamilia.agenda")); }
} GDicionarioAgenda;

// A link control for a field of the agenda register, its widget made in
// `parent` (not placed).
TnFraControle *link(const QString &caption, const QString &campo, const QString &classe, const QString &chave,
                    const QString &coluna, QObject *owner, QWidget *parent) {
  // Creates a link-edit control bound to `campo` and linked to `classe` through `chave` and
  // `coluna`. With a null parent, only the control is returned and no widget is made.
  TnFraControle *c = CriarControlsFraFields(caption, ntcLinkEdit, owner);
  c->SetLink(classe, chave, coluna);
  c->SetNomeCampo(campo);
  if (parent)
    nCriarWidgetControle(c, parent);
  return c;
}

// Works like link but makes a date control, which has no lookup.
TnFraControle *controleData(const QString &caption, const QString &campo, QObject *owner, QWidget *parent) {
  TnFraControle *c = CriarControlsFraFields(caption, ntcData, owner);
  c->SetNomeCampo(campo);
  if (parent)
    nCriarWidgetControle(c, parent);
  return c;
}

// The person, office and property exist in the products with properties
// (variants 1 and 2); the contact in the other.
bool imobiliario() { return PegarProduto() == 1 || PegarProduto() == 2; }

// Holds the agenda functions that were in place before this library installed its own, so the
// destructor can put them back.
struct TnInstalarAgenda {
  TnFuncoesAgenda Anteriores;
  TnInstalarAgenda() {
    TnFuncoesAgenda f;
    // A null return means the field gets no control in the current product.
    f.CriarControleCodigoContato = [](TnDMClientDataSet *, QObject *owner, QWidget *parent) -> TnFraControle * {
      if (PegarProduto() != 0)
        return nullptr;
      return link(QStringLiteral("Contato"), QStringLiteral("CODIGOCONTATO"), QStringLiteral("nKivDCContato"),
                  QStringLiteral("CodigoContato"), QStringLiteral("NomeContato"), owner, parent);
    };
    // The person, office and property links share the imobiliario() test, so they appear or are
    // left out together.
    f.CriarControleCODIGOPESSOAFIN = [](TnDMClientDataSet *, QObject *owner, QWidget *parent) -> TnFraControle * {
      if (!imobiliario())
        return nullptr;
      return link(QStringLiteral("Pessoa"), QStringLiteral("CODIGOPESSOAFIN"), QStringLiteral("nVugDCPessoa"),
                  QStringLiteral("CODIGOPESSOAFIN"), QStringLiteral("NOME"), owner, parent);
    };
    f.CriarControleCodigoEscrit = [](TnDMClientDataSet *, QObject *owner, QWidget *parent) -> TnFraControle * {
      if (!imobiliario())
        return nullptr;
      return link(QStringLiteral("Escritório"), QStringLiteral("CODIGOESCRIT"), QStringLiteral("nWixDCEscritorio"),
                  QStringLiteral("CODIGOESCRIT"), QStringLiteral("NOMEESCRIT"), owner, parent);
    };
    f.CriarControleCodigoImovel = [](TnDMClientDataSet *, QObject *owner, QWidget *parent) -> TnFraControle * {
      if (!imobiliario())
        return nullptr;
      return link(QStringLiteral("Imóvel"), QStringLiteral("CODIGOIMOVEL"), QStringLiteral("nVugDCImovel"),
                  QStringLiteral("CODIGOIMOVEL"), QStringLiteral("DSTPIMOVEL"), owner, parent);
    };
    // The start and end date controls are made in every product.
    f.CriarControleDataHoraInicio = [](TnDMClientDataSet *, QObject *owner, QWidget *parent) {
      return controleData(QStringLiteral("Data Início"), QStringLiteral("DATAHORAINICIO"), owner, parent);
    };
    f.CriarControleDataHoraFim = [](TnDMClientDataSet *, QObject *owner, QWidget *parent) {
      return controleData(QStringLiteral("Data Final"), QStringLiteral("DATAHORAFIM"), owner, parent);
    };
    // These codes are the person types whose rows live in PESSOAGRUPO.TIPOGRUPOPESSOA.
    f.GetNomesValoresTipoPessoa = [] {
      return QStringLiteral("Proprietário=1;Inquilino=2;Interessado=3;Fiador=4");
    };
    // Every interested person may be seen here.
    f.FiltroAcessoInteressadoImobiliario = [](const QString &) { return QString(); };
    // nDefinirFuncoesAgenda returns the set it replaces. Keeping that set here is what lets the
    // destructor undo this install.
    Anteriores = nDefinirFuncoesAgenda(std::move(f));
  }
  ~TnInstalarAgenda() { nDefinirFuncoesAgenda(std::move(Anteriores)); }
} GInstalarAgenda;

} // namespace

// NOMEPESSOAFIN is selected as NOME because the dictionary entry and the person link both show a
// column named NOME.
TnVugDCPessoa::TnVugDCPessoa(QObject *owner) : TnDMClientDataSet(owner) {
  TnClientDataSet *ds = nClientDataSet();
  ds->SetCommandText(QStringLiteral("select CODIGOPESSOAFIN, NOMEPESSOAFIN as NOME from PESSOAFINANCEIRO "
                                    "ORDER BY CODIGOPESSOAFIN"));
  ds->SetCaption(QStringLiteral("Pessoas"));
  ds->TipoForm = ntfConGrid;
  ds->SetLogChanges(false);
  Campo<TnIntegerField>(QStringLiteral("CODIGOPESSOAFIN"))->Definicao().Label = QStringLiteral("Código");
  Campo<TnStringField>(QStringLiteral("NOME"), 100)->Definicao().Label = QStringLiteral("Nome");
}

// Rows come out by office and then property, following the two-part key that ChavePrimaria
// reports.
TnVugDCImovel::TnVugDCImovel(QObject *owner) : TnDMClientDataSet(owner) {
  TnClientDataSet *ds = nClientDataSet();
  ds->SetCommandText(QStringLiteral("select CODIGOESCRIT, CODIGOIMOVEL, DSTPIMOVEL, DSTIPOLOGRADORO from IMOVEL "
                                    "ORDER BY CODIGOESCRIT, CODIGOIMOVEL"));
  ds->SetCaption(QStringLiteral("Imóveis"));
  ds->TipoForm = ntfConGrid;
  ds->SetLogChanges(false);
  Campo<TnSmallIntField>(QStringLiteral("CODIGOESCRIT"))->Definicao().Label = QStringLiteral("Escritório");
  Campo<TnIntegerField>(QStringLiteral("CODIGOIMOVEL"))->Definicao().Label = QStringLiteral("Imóvel");
  Campo<TnStringField>(QStringLiteral("DSTPIMOVEL"), 60)->Definicao().Label = QStringLiteral("Tipo do Imóvel");
  Campo<TnStringField>(QStringLiteral("DSTIPOLOGRADORO"), 60)->Definicao().Label = QStringLiteral("Logradouro");
}

namespace {
// These registered names are the class names that the dictionary entries and link controls above
// pass as their consultations.
TnRegistroUnidade RegistroFamiliaAgenda{nClasse<TnVugDCPessoa>(QStringLiteral("TnVugDCPessoa")),
                           nClasse<TnVugDCImovel>(QStringLiteral("TnVugDCImovel"))};
} // namespace
