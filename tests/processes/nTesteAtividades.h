#pragma once
// Rows of the office departments and activities written as their registers
// (or another workstation) leave them, for the tests of the classes that
// read them.
#include <QString>

// A department with its share of costs and no module.
void nTesteInserirDepartamento(int codigo, const QString &descricao, int percentual = 0);
void nTesteInserirAtividade(int codigo, const QString &descricao, int departamento);
