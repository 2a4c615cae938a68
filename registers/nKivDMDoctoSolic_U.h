#pragma once
// Requests of an establishment's document (DOCTOSOLIC): the date, whether the
// request was actually placed ("1") or only planned ("0") and a remark. The
// form's "HomePage" button (F6) opens the web page of the request's document
// type in the desktop's browser.
#include "nDMClientDataSet_U.h"
#include "nRegistro_U.h"

// The address opened for a document type's page: the text without the blanks
// around it, with "http://" in front unless it starts with "http://" or
// "https://" (in any case); empty for an empty text.
QString nKivEnderecoPaginaDocto(const QString &pagina);

class TnKivDMDoctoSolic : public TnDMClientDataSet {
  Q_OBJECT
public:
  explicit TnKivDMDoctoSolic(QObject *owner = nullptr);

  static QList<TnMenuEntrada> EntradasMenu();
  static TnTipoObjeto PegarTipoObjeto() { return ntoCadastro; }
  static QString PegarVerificaSelecao();
  // The key, shared with the consultation.
  static QString Chave();

  QString ChavePrimaria() override;
  // On a generic form: the "HomePage" tool button (F6).
  void DepoisConfigurar(QWidget *form) override;

  // The web page of the current request's document type: without a type,
  // the message nKivSPaginaInternet; a type without page, nothing; otherwise
  // the page opened through nAbrirPaginaInternet (only http and https
  // addresses with a host).
  void AbrirPaginaTipoDocto();
};
