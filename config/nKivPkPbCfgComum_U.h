#pragma once
// Shared pieces of the library nKivPkPbCfg: menu actions of its classes,
// the lists of module subdivisions and of modules, and the multiple-selection
// length check.
#include "nRegistro_U.h"
#include <QString>

class TnDMClientDataSet;
class TnField;

// Module subdivisions as "Módulo - Subdivisão=código" entries joined by ";":
// the 30 that a configuration may count, and the 25 that can be tied to an
// office service.
QString nKivListaSubdivisoes();
QString nKivListaSubdivisoesServico();
// The family's modules as "Módulo=código" entries, code = ordinal + 1.
QString nKivListaModulos();

// Refuses (EnField) a text of a multiple selection that does not fit the
// field's column, instead of letting the database cut or reject it.
void nKivChecarSelecaoCabe(TnField *campo);

// Gives the field the label of its definition (or, when the definition has
// none, its column name written as a word: "COMPLEXIDADE" -> "Complexidade"),
// on the field and on its control.
void nKivCorrigirDisplayLabel(TnDMClientDataSet *dm, TnField *campo);

// Menu entries of the detail registers of the appointment-count
// configuration and of their consultations (which also serve npmnWix): an
// entry in "10 Configurações" without a menu item, and one for npmnQev; all
// of them listed in the forms' menus.
QList<TnMenuEntrada> nKivEntradasCfgApontDetalhe(const QString &caption, bool consulta);
