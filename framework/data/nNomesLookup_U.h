#pragma once
// Names beside codes in lists (grids, reports). A field whose definition
// names a lookup (LinkClasse, LinkChave, LinkCampos) is shown as its code
// followed by the lookup's fields in the row of the lookup's consultation
// that has the code: "4 - Ana Souza". The keys other than the field itself
// come from the same-named fields of the row (the establishment of
// CODIGOEMPRESA;CODIGOESTAB). A dataset that already holds the lookup's
// fields (the register of the looked-up table itself) shows the code alone.
//
// Each consultation is read once and kept until Limpar(); a code it does
// not have makes it read again once for that code (a row added since).
#include <QHash>
#include <QSet>
#include <QString>

class TnField;

class TnNomesLookup {
public:
  // Whether lists show a name beside the field's values.
  static bool TemNome(const TnField *campo);
  // The looked-up name of the field's value in the row seen at position
  // `linha` of its dataset; empty when there is none.
  QString Nome(const TnField *campo, int linha);
  // What a list shows for the field in that row: "code - name", or the
  // field's display text when there is no name.
  QString Texto(const TnField *campo, int linha);
  // Forgets what was read (after the lists were refreshed).
  void Limpar();

private:
  struct TnTabela {
    QHash<QString, QString> Nomes; // key values joined by "\x1f" -> name
    QSet<QString> Ausentes;        // codes read again and still not found
  };
  TnTabela &Tabela(const TnField *campo);
  static void Ler(const TnField *campo, TnTabela &tabela);

  QHash<QString, TnTabela> FTabelas; // by class, key fields and shown fields
};
