#pragma once
#include <QString>

// The module combo of a department: "Não Utiliza" (-1) and the family's
// modules from the first to npmnYod, each stored as its ordinal + 1.
QString nKivListaModulosDepartamento();
