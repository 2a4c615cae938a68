#pragma once
// Field definitions that several registers of the module give alike.
#include "nDicionario_U.h"

// A code of the client data (company, establishment, task): the dictionary's
// entry of that name, four digits, required.
TnDefCampo nKivCodigoRequerido(const QString &entrada);
// The user responsible, picked in the users' consultation.
TnDefCampo nKivUsuarioResponsavel();

// A dictionary entry picked in a consultation (nEntradaLink) with its hint.
TnFieldDefinicao nKivEntradaLink(const QString &label, int digitos, const QString &classe, const QString &chave,
                                 const QString &mostrar, const QString &hint);
// The user a row belongs to, required, picked in the users' consultation and
// shown by the full name.
TnDefCampo nKivUsuarioNomeCompleto();
// A code of the shared registries: the entry of the library that owns it, or
// a plain code of `digitos` digits while that library is not loaded.
TnDefCampo nKivCodigoRegistro(const QString &entrada, const QString &label, int digitos);
