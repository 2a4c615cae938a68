#pragma once
// What a register form shows when its class took insert and delete off
// (ConfigurarActionForm): neither action enabled nor visible, and the form's
// insert refused, leaving the dataset browsing.
class TnFrmVisDataSet;

void nConferirSemIncluirNemExcluir(TnFrmVisDataSet *form);
