/*
 * Keeps a process-wide list of dictionary entries, each tagged with the library that registered it
 * and an upper-cased name. Registration deep-copies every text, removal drops all of a library's
 * entries, and lookup scans from the newest entry, so the last registration of a name wins.
 * PegarDefinicao and nDefinirCampo copy an entry into a field's definition and then apply it;
 * nDefinirCampo runs the table's adjustment between those two steps. The framework's own entries
 * are registered by the constructor of a namespace-scope object while the program is loading.
 */
#include "nDicionario_U.h"
#include "nExcecoes_U.h"
#include "nModulo_U.h"
#include <QList>

namespace {
struct TnEntradaRegistrada {
  QString Biblioteca;
  QString Nome; // upper case
  TnFieldDefinicao Definicao;
};

// A function-local static is built on first use, so the list exists even when another static's
// constructor registers entries before this file's other statics are initialized.
QList<TnEntradaRegistrada> &entradas() {
  static QList<TnEntradaRegistrada> e;
  return e;
}

// Building from the raw characters gives the result its own buffer instead of sharing the source's
// data.
QString copia(const QString &s) { return QString(s.constData(), s.size()); }

TnFieldDefinicao copiaDefinicao(const TnFieldDefinicao &d) {
  // Own copies of every text: a module library's literals must not outlive it.
  TnFieldDefinicao c = d;
  c.Label = copia(d.Label);
  c.Hint = copia(d.Hint);
  c.LinkClasse = copia(d.LinkClasse);
  c.LinkChave = copia(d.LinkChave);
  c.LinkCampos = copia(d.LinkCampos);
  c.MsgLimite = copia(d.MsgLimite);
  c.CaracteresPermitidos = copia(d.CaracteresPermitidos);
  c.Pagina = copia(d.Pagina);
  c.TituloSeparador = copia(d.TituloSeparador);
  // The copy's owner is never copied, so it has no field and these setters return without telling
  // any dataset.
  c.SetExpressaoHabilitado(copia(d.ExpressaoHabilitado()));
  c.SetExpressaoValor(copia(d.ExpressaoValor()), d.ValorForcado());
  c.ListaValores.clear();
  for (const QString &i : d.ListaValores)
    c.ListaValores << copia(i);
  // Only a QString default gets its own buffer; any other kind of default stays as copied with the
  // definition.
  if (d.Padrao.metaType().id() == QMetaType::QString)
    c.Padrao = copia(d.Padrao.toString());
  return c;
}
} // namespace

// Duplicate names are appended rather than rejected; lookup then returns the newest one.
// Dicionario is set to the stored name, so every field that copies the entry records the
// upper-case name it came from.
void nRegistrarDicionario(const QString &biblioteca, std::initializer_list<TnEntradaDicionario> lista) {
  for (const auto &[nome, def] : lista) {
    TnEntradaRegistrada e{copia(biblioteca), copia(nome).toUpper(), copiaDefinicao(def)};
    e.Definicao.Dicionario = e.Nome;
    entradas().append(e);
  }
}

// Matching is case-insensitive on the library name. An entry that an earlier library registered
// under the same name becomes visible again once the later library's entries are gone.
void nRemoverDicionario(const QString &biblioteca) {
  entradas().removeIf([&](const TnEntradaRegistrada &e) {
    return e.Biblioteca.compare(biblioteca, Qt::CaseInsensitive) == 0;
  });
}

// The name is trimmed and upper-cased, so " dicdata " finds "DICDATA". The returned pointer points
// into the list, so a later registration or removal can leave it dangling.
const TnFieldDefinicao *nEntradaDicionario(const QString &nome) {
  const QString n = nome.trimmed().toUpper();
  const auto &e = entradas();
  for (auto it = e.crbegin(); it != e.crend(); ++it)
    if (it->Nome == n)
      return &it->Definicao;
  return nullptr;
}

void PegarDefinicao(TnField *campo, const QString &entrada) {
  const TnFieldDefinicao *d = nEntradaDicionario(entrada);
  if (!d)
    throw EnErro(QStringLiteral("O dicionário de dados não tem a entrada \"%1\".").arg(entrada));
  // The assignment keeps this field as the definition's owner and copies the expression texts
  // directly, without telling the dataset.
  campo->Definicao() = *d;
  d->AplicarEm(campo);
}

TnFieldDefinicao nEntradaOuCodigo(const QString &entrada, const QString &label, int digitos) {
  if (const TnFieldDefinicao *d = nEntradaDicionario(entrada))
    return *d;
  return nEntradaCodigo(label, digitos);
}

// Digitos and Tamanho both take the digit count, so for example 4 gives a 4-character control that
// accepts only 0-9.
TnFieldDefinicao nEntradaCodigo(const QString &label, int digitos) {
  TnFieldDefinicao d;
  d.Label = label;
  d.Digitos = digitos;
  d.Tamanho = digitos;
  d.CaracteresPermitidos = QStringLiteral("0-9");
  return d;
}

TnFieldDefinicao nEntradaLink(const QString &label, int digitos, const QString &classe, const QString &chave,
                              const QString &mostrar) {
  TnFieldDefinicao d = nEntradaCodigo(label, digitos);
  d.TipoControle = ntcLinkEdit;
  d.LinkClasse = classe;
  d.LinkChave = chave;
  d.LinkCampos = mostrar;
  return d;
}

namespace {
// With digitos left at 0, Tamanho is 0, and AplicarEm then leaves the field's display width as it
// is.
TnFieldDefinicao definicao(const QString &label, TnTipoControle controle, int digitos = 0) {
  TnFieldDefinicao d;
  d.Label = label;
  d.TipoControle = controle;
  d.Digitos = digitos;
  d.Tamanho = digitos;
  return d;
}

// The framework's entries.
struct TnDicionarioFramework {
  TnDicionarioFramework() {
    // The empty label makes AplicarEm keep the field's own label. The list gives captions Sim and
    // Não for the values 1 and 0.
    TnFieldDefinicao simNao = definicao(QString(), ntcComboBox, 3);
    simNao.SetListaValores(QStringLiteral("Sim=1;Não=0"));
    TnFieldDefinicao data = definicao(QStringLiteral("Data"), ntcData, 10);
    TnFieldDefinicao dataHora = definicao(QStringLiteral("Data/Hora"), ntcDataHora, 19);
    TnFieldDefinicao mesAno = definicao(QStringLiteral("Mês/Ano"), ntcMesAno, 7);
    mesAno.TipoDado = ntdMesAno;
    TnFieldDefinicao hora = definicao(QStringLiteral("Hora"), ntcHora, 6);
    hora.TipoDado = ntdMinutoParaHoras;
    // A free text of up to 100 characters.
    TnFieldDefinicao texto100 = definicao(QString(), ntcEdit, 0);
    texto100.Tamanho = 100;
    TnFieldDefinicao sequencia = definicao(QStringLiteral("Sequência"), ntcEdit, 4);
    sequencia.CaracteresPermitidos = QStringLiteral("0-9");
    // Numbered at post within the other key columns; shown, not typed.
    sequencia.SomenteLeitura = true;
    sequencia.SequenciaNaChave = true;
    nRegistrarDicionario(
        QStringLiteral("brelo"),
        {
            {QStringLiteral("CODIGOEMPRESA"),
             nEntradaLink(QStringLiteral("Empresa"), 4, QStringLiteral("nQevDCEmpresa"),
                          QStringLiteral("CODIGOEMPRESA"), QStringLiteral("NOMEEMPRESA"))},
            {QStringLiteral("CODIGOESTAB"),
             nEntradaLink(QStringLiteral("Filial"), 4, QStringLiteral("nQevDCEstab"),
                          QStringLiteral("CODIGOEMPRESA;CODIGOESTAB"), QStringLiteral("NOMEESTAB"))},
            {QStringLiteral("CODIGOUSUARIO"),
             nEntradaLink(QStringLiteral("Usuário"), 4, QStringLiteral("nDCUsuario"), QStringLiteral("CODIGOUSUARIO"),
                          QStringLiteral("NOMEUSUARIO"))},
            {QStringLiteral("DICDATA"), data},
            {QStringLiteral("DICDATAHORA"), dataHora},
            {QStringLiteral("DICDATAMESANO"), mesAno},
            {QStringLiteral("DICSIMNAO"), simNao},
            {QStringLiteral("DICHORA"), hora},
            {QStringLiteral("SEQSMALLINT"), sequencia},
            {QStringLiteral("DICSTR100"), texto100},
        });
    // A module of the family as module appointments and departments store
    // it: its ordinal + 1 ("Não Utiliza" is -1).
    TnFieldDefinicao modulo = definicao(QStringLiteral("Módulo"), ntcComboBox);
    modulo.SetListaValores(nListaValoresModulos(1));
    // A file to open: the process form's edit has a button that opens the
    // file-open dialog; without a form the path is the text given.
    TnFieldDefinicao arquivoAbrir = definicao(QStringLiteral("Arquivo"), ntcEdit);
    arquivoAbrir.EscolherArquivo = true;
    // A second registration under the same library appends after the first one; nRemoverDicionario
    // still removes both groups together.
    nRegistrarDicionario(QStringLiteral("brelo"), {
                                                      {QStringLiteral("CODIGOMODULO"), modulo},
                                                      {QStringLiteral("DICARQUIVOABRIR"), arquivoAbrir},
                                                  });
  }
} GDicionarioFramework;
} // namespace

void nDefinirCampo(TnField *campo, const TnTabelaCampos &tabela) {
  // The lookup uses FieldName() exactly, and QHash keys are case-sensitive, so the table's names
  // must match that case.
  const auto it = tabela.constFind(campo->FieldName());
  if (it == tabela.constEnd())
    return;
  if (!it->Entrada.isEmpty())
    PegarDefinicao(campo, it->Entrada);
  TnFieldDefinicao &d = campo->Definicao();
  // Ajustar runs after the entry is copied, so its settings override the entry's.
  if (it->Ajustar)
    it->Ajustar(d);
  // AplicarEm only turns flags on and only sets a non-empty label or a positive width. An Ajustar
  // that clears Requerido therefore does not undo a field already made required by PegarDefinicao.
  d.AplicarEm(campo);
}
