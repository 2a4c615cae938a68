#pragma once
// The columns of the documents an establishment needs (DOCTOESTAB), of their
// requests (DOCTOSOLIC) and of the documents issued (DOCTOEMIT), declared
// alike on each register and its consultation, with the SELECT both read.
class TnDMClientDataSet;
class QString;

void nKivCamposDoctoEstab(TnDMClientDataSet *dm);
void nKivCamposDoctoSolic(TnDMClientDataSet *dm);
void nKivCamposDoctoEmit(TnDMClientDataSet *dm);
QString nKivSelectDoctoEstab();
QString nKivSelectDoctoSolic();
QString nKivSelectDoctoEmit();
// The consultation of the documents an establishment needs: the same rows
// with each type's description (DESCRTIPODOCTO), which the requests and
// issued documents show beside their type.
void nKivCamposConsultaDoctoEstab(TnDMClientDataSet *dm);
QString nKivSelectConsultaDoctoEstab();
