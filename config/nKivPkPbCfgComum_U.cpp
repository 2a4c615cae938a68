/*
 * Builds the text value lists that the configuration registers offer, as "caption=code" entries
 * joined by ";". The subdivision lists come from a fixed table of per-module subdivisions. The
 * module list walks the module enumeration and skips reserved entries. The same file also holds
 * helpers the registers call while defining and posting fields: a check that a multiple-selection
 * text fits its column, a label fix-up, and the menu entries of the appointment-count detail
 * registers.
 */
#include "nKivPkPbCfgComum_U.h"
#include "nAction_U.h"
#include "nDMClientDataSet_U.h"
#include "nFieldDefinicao_U.h"
#include "nExcecoes_U.h"
#include "nField_U.h"
#include "nMensagens_U.h"
#include "nRegistro_U.h"
#include <QStringList>

namespace {
// One row of the table below: Codigo is the value stored and listed after "=", and Modulo gives
// the module name that prefixes the caption.
struct TnSubdivisao {
  int Codigo;
  TnPerModulo Modulo;
  const char *Nome;        // caption in the counting configuration
  const char *NomeServico; // caption in the office-service list; null: not listed
};

// Blocks of 20 codes per module: 1-19, 20-39, 40-59, 60-79, 80-99, 100-119,
// 120-139.
const TnSubdivisao Subdivisoes[] = {
    {1, npmnBux, "Lançamentos", "Lançamentos"},
    {20, npmnWuk, "Lançamentos", "Lançamentos"},
    {21, npmnWuk, "Baixas", "Baixas"},
    {40, npmnQax, "Entradas", "Entradas"},
    {41, npmnQax, "Saídas", "Saídas"},
    {42, npmnQax, "Serviços Prestados", "Serviços Prestados"},
    {43, npmnQax, "Serviços Tomados", "Serviços Tomados"},
    {44, npmnQax, "Apurações", "Apurações"},
    {45, npmnQax, "Detalhamento de Produtos (por NF)", "Detalhamento de Produtos (por NF)"},
    {46, npmnQax, "Detalhamento de Produtos (por item)", "Detalhamento de Produtos (por item)"},
    {47, npmnQax, "Cupons Fiscais", "Cupons Fiscais"},
    {48, npmnQax, "Conhecimentos de Transporte", "Conhecimentos de Transporte"},
    {49, npmnQax, "Documentos Cancelados", nullptr},
    {60, npmnVuq, "Ativos", "Ativos"},
    {61, npmnVuq, "Processadas", "Folhas Processadas"},
    {62, npmnVuq, "Admissões", "Admissões"},
    {63, npmnVuq, "Rescisões", "Rescisões"},
    {64, npmnVuq, "Férias", "Férias"},
    {65, npmnVuq, "Afastamentos", "Afastamentos"},
    {66, npmnVuq, "Adiantamentos", nullptr},
    {67, npmnVuq, "Processadas Complementar", nullptr},
    {68, npmnVuq, "Décimo Terceiro", nullptr},
    {69, npmnVuq, "Autônomos", nullptr},
    {80, npmnXoj, "Bens", "Bens"},
    {100, npmnKJU, "Lançamentos", "Lançamentos"},
    {101, npmnKJU, "Conciliações", "Conciliações"},
    {102, npmnKJU, "Importações", "Importações"},
    {120, npmnYod, "Protocolo", "Protocolo"},
    {121, npmnYod, "Protocolo Itens", "Protocolo Itens"},
    {122, npmnYod, "Documentos", "Documentos Protocolados"},
};

// Takes either caption column and skips rows whose caption is null, so the service list drops the
// five rows with a null NomeServico (49, 66, 67, 68, 69) and keeps 25 of the 30. Example: row 42
// gives "<name of npmnQax> - Serviços Prestados=42".
QString lista(bool servico) {
  QStringList itens;
  for (const TnSubdivisao &s : Subdivisoes) {
    const char *nome = servico ? s.NomeServico : s.Nome;
    if (!nome)
      continue;
    itens << STR_nPerModulo(s.Modulo) + QStringLiteral(" - ") + QString::fromUtf8(nome) + QLatin1Char('=') +
                 QString::number(s.Codigo);
  }
  // Joined with no trailing ";", so the last entry ends the string.
  return itens.join(QLatin1Char(';'));
}
} // namespace

QString nKivListaSubdivisoes() { return lista(false); }
QString nKivListaSubdivisoesServico() { return lista(true); }

QString nKivListaModulos() {
  QStringList itens;
  for (int i = FnPerModuloLow; i <= FnPerModuloHigh; ++i) {
    // Only the family's named modules; the numbered placeholders are not in use.
    if (nPerModuloReservado(i))
      continue;
    // The code is the ordinal plus one, so ordinal 0 is listed as "=1". Reserved ordinals are
    // skipped without renumbering the rest, which leaves gaps in the codes.
    itens << STR_nPerModulo(i) + QLatin1Char('=') + QString::number(i + 1);
  }
  return itens.join(QLatin1Char(';'));
}

void nKivChecarSelecaoCabe(TnField *campo) {
  // The length is counted in QString characters. A Size of 0 or less skips the check, so such a
  // field accepts any length.
  const int tamanho = static_cast<int>(campo->AsString().size());
  // Example: with Size 120, a 130-character selection throws with the label, 130 and 120 as the
  // message arguments.
  if (campo->Size() > 0 && tamanho > campo->Size())
    throw EnField(campo, nMsg(QStringLiteral("nKivSSelecaoNaoCabe")),
                  {campo->DisplayLabel(), tamanho, campo->Size()});
}

void nKivCorrigirDisplayLabel(TnDMClientDataSet *dm, TnField *campo) {
  QString label = campo->Definicao().Label;
  if (label.isEmpty())
    label = campo->FieldName().left(1) + campo->FieldName().mid(1).toLower();
  // Writes the label back into the definition so later reads of Definicao().Label see the same
  // text as the field and the form caption.
  campo->Definicao().Label = label;
  campo->SetDisplayLabel(label);
  dm->EdCaptionField(campo, label);
}

QList<TnMenuEntrada> nKivEntradasCfgApontDetalhe(const QString &caption, bool consulta) {
  const TnMenuEntrada kiv{.Modulo = npmnKiv,
                          .Caption = caption,
                          .Categoria = QStringLiteral("10 Configurações"),
                          .CriarMenu = false,
                          .ControlaDireito = false,
                          .MenuForm = true};
  // The npmnWix entry copies every setting of the npmnKiv entry and changes only the module.
  TnMenuEntrada wix = kiv;
  wix.Modulo = npmnWix;
  const TnMenuEntrada qev{.Modulo = npmnQev,
                          .Caption = caption,
                          .Categoria = QStringLiteral("10 Configurações\\40 Kiveral"),
                          .Indice = 20,
                          .CriarMenu = false,
                          .ControlaDireito = false,
                          .MenuForm = true};
  // Only consultations get the npmnWix entry; a register returns just the npmnKiv and npmnQev
  // entries.
  if (consulta)
    return {kiv, wix, qev};
  return {kiv, qev};
}

