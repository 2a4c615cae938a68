/*
 * Keeps message tables per library in one process-wide list and looks texts up by name in any
 * case, the most recently added library first. The framework registers its own table during static
 * initialization. Registering a library name that is already present merges into its existing
 * table, and removing a library drops its whole table.
 */
#include "nMensagens_U.h"
#include <QHash>
#include <QList>

namespace {
struct TnTabelaMensagens {
  QString Biblioteca;
  QHash<QString, QString> Textos; // name in upper case
};

QList<TnTabelaMensagens> &tabelas() {
  // A function-local static, so the list exists before any other static initializer registers a
  // table.
  static QList<TnTabelaMensagens> t;
  return t;
}

const QString *procurar(const QString &nome) {
  // Keys are stored upper-cased, so looking up "nsvalorinvalido" finds "nSValorInvalido".
  const QString chave = nome.toUpper();
  // Later libraries win, so a library may reword a framework text.
  const auto &t = tabelas();
  // The returned pointer points into a table and stays valid only until the tables are changed.
  for (auto it = t.crbegin(); it != t.crend(); ++it) {
    auto p = it->Textos.constFind(chave);
    if (p != it->Textos.constEnd())
      return &*p;
  }
  return nullptr;
}
} // namespace

void nRegistrarMensagens(const QString &biblioteca, std::initializer_list<TnMensagem> mensagens) {
  TnTabelaMensagens *tabela = nullptr;
  for (auto &t : tabelas())
    if (t.Biblioteca.compare(biblioteca, Qt::CaseInsensitive) == 0)
      tabela = &t;
  // A library registered again keeps its place in the list, so its precedence over other libraries
  // does not change. Names it repeats replace the old texts, since QHash::insert overwrites.
  if (!tabela) {
    // The library name is copied too, for the same reason as the texts below.
    tabelas().append(TnTabelaMensagens{QString(biblioteca.constData(), biblioteca.size()), {}});
    tabela = &tabelas().last();
  }
  // Own copies: a module library's literals must not outlive it.
  for (const auto &[nome, texto] : mensagens)
    tabela->Textos.insert(QString(nome.constData(), nome.size()).toUpper(),
                          QString(texto.constData(), texto.size()));
}

void nRemoverMensagens(const QString &biblioteca) {
  // Removes every table whose name matches in any case; an unknown name changes nothing.
  tabelas().removeIf([&](const TnTabelaMensagens &t) {
    return t.Biblioteca.compare(biblioteca, Qt::CaseInsensitive) == 0;
  });
}

QString nMsg(const QString &nome) {
  const QString *t = procurar(nome);
  // Example: nMsg("nSSemTabela") gives the framework text, while nMsg("XYZ") gives "XYZ".
  return t ? *t : nome;
}

// Tells a missing text apart from one whose text equals its name, which nMsg cannot do.
bool nExisteMsg(const QString &nome) { return procurar(nome) != nullptr; }

namespace {
// The framework's own texts.
struct TnMensagensFramework {
  TnMensagensFramework() {
    // Registered under "brelo" when the static object below is constructed. The texts keep their
    // %s and %d markers, and nMsg returns them unfilled.
    nRegistrarMensagens(
        QStringLiteral("brelo"),
        {
            {QStringLiteral("nSCampoObrigatorio"), QStringLiteral("O campo \"%s\" é obrigatório.")},
            {QStringLiteral("nSValorInvalido"), QStringLiteral("\"%s\" não é um valor válido para o campo \"%s\".")},
            {QStringLiteral("nSHoraInvalida"),
             QStringLiteral("\"%s\" não é um tempo válido para o campo \"%s\": informe horas e minutos "
                            "(1:30), ou só os dígitos (130 é 1:30; os minutos vão até 59).")},
            {QStringLiteral("nSCampoForaLimite"),
             QStringLiteral("O valor do campo \"%s\" deve estar entre %s e %s.")},
            {QStringLiteral("nSCaractereNaoPermitido"),
             QStringLiteral("O caractere \"%s\" não é aceito no campo \"%s\".")},
            {QStringLiteral("nSTextoLongo"),
             QStringLiteral("O campo \"%s\" aceita no máximo %d caracteres.")},
            {QStringLiteral("nSTextoCortado"),
             QStringLiteral("O campo \"%s\" aceita no máximo %d caracteres: o que passou disso não foi incluído.")},
            {QStringLiteral("nSNaoEmEdicao"),
             QStringLiteral("O registro não está em edição: use Alterar ou Incluir antes de mudar um valor.")},
            {QStringLiteral("nSDataSetFechado"), QStringLiteral("Os dados não estão abertos.")},
            {QStringLiteral("nSDataSetVazio"), QStringLiteral("Não há registro selecionado.")},
            {QStringLiteral("nSRegistroAlterado"),
             QStringLiteral("O registro foi alterado por outro usuário desde que foi lido; atualize e tente de novo.")},
            {QStringLiteral("nSRegistroExcluido"),
             QStringLiteral("O registro foi excluído por outro usuário desde que foi lido; atualize e tente de novo.")},
            {QStringLiteral("nSSemChavePrimaria"),
             QStringLiteral("A tabela \"%s\" não tem chave primária definida; não é possível gravar.")},
            {QStringLiteral("nSSemTabela"),
             QStringLiteral("Não foi possível identificar a tabela a gravar.")},
            {QStringLiteral("nSChaveNaoAlteravel"), QStringLiteral("O campo \"%s\" não pode ser alterado.")},
            {QStringLiteral("nSDataSetEmEdicao"),
             QStringLiteral("Grave ou cancele o registro em edição antes de continuar.")},
            {QStringLiteral("nSAlteracoesPendentes"),
             QStringLiteral("Há alterações não gravadas; grave ou cancele antes de atualizar.")},
        });
  }
} GMensagensFramework;
} // namespace
