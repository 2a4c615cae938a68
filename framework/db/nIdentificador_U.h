#pragma once
#include <QString>

// Throws EnErro unless `nome` is a plain SQL identifier (letters, digits,
// "_", optionally qualified with ".").
void nValidarIdentificador(const QString &nome);
