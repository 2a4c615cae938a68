/*
 * Builds field exceptions that carry the field and its name, read at construction (empty for a
 * null field). The name-only form upper-cases the name and stores no field.
 */
#include "nExcecoes_U.h"
#include "nFormat_U.h"
#include "nField_U.h"

EnField::EnField(TnField *campo, const QString &mensagem)
    : EnErro(mensagem), FCampo(campo), FNomeCampo(campo ? campo->FieldName() : QString()) {}

EnField::EnField(TnField *campo, const QString &formato, const QVariantList &argumentos)
    : EnField(campo, nFormat(formato, argumentos)) {}

EnField::EnField(const QString &nomeCampo, const QString &mensagem)
    : EnErro(mensagem), FCampo(nullptr), FNomeCampo(nomeCampo.toUpper()) {}
