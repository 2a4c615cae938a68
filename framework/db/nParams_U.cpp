/*
 * Finds parameters by a case-insensitive linear scan; Add returns the parameter already held under
 * a name, so adding a name twice keeps one entry, and ParamByName throws EnErro for an absent
 * name.
 */
#include "nParams_U.h"
#include "nExcecoes_U.h"

TnParam &TnParams::Add(const QString &nome) {
  if (TnParam *p = Find(nome))
    return *p;
  FItens.append(TnParam(nome));
  return FItens.last();
}

TnParam *TnParams::Find(const QString &nome) {
  for (auto &p : FItens)
    if (p.Name().compare(nome, Qt::CaseInsensitive) == 0)
      return &p;
  return nullptr;
}

const TnParam *TnParams::Find(const QString &nome) const {
  for (const auto &p : FItens)
    if (p.Name().compare(nome, Qt::CaseInsensitive) == 0)
      return &p;
  return nullptr;
}

TnParam &TnParams::ParamByName(const QString &nome) {
  if (TnParam *p = Find(nome))
    return *p;
  throw EnErro(QStringLiteral("Parâmetro '%1' não encontrado.").arg(nome));
}
