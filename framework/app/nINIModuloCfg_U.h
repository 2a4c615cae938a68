#pragma once
// The module configuration INI file: settings of a module kept per user in
// the user's configuration folder, beside the connection settings (one file
// per module, "n" + module + "Cfg.ini" for the running module). Forms keep
// their layout there, one section per form and user (PegarSectionUsuario).
//
// Reading and writing never fail: a file that cannot be read gives the
// defaults, and then nothing is written over it; a file that cannot be
// written keeps what it had.
#include <QString>
#include <memory>

class QSettings;

class TnINIModuloCfg {
public:
  explicit TnINIModuloCfg(const QString &arquivo);
  ~TnINIModuloCfg();
  TnINIModuloCfg(const TnINIModuloCfg &) = delete;
  TnINIModuloCfg &operator=(const TnINIModuloCfg &) = delete;

  QString Arquivo() const { return FArquivo; }
  // The integer of `chave` in `secao`; `padrao` when it is missing, is not a
  // whole number or the file could not be read.
  int LerInteiro(const QString &secao, const QString &chave, int padrao) const;
  // Kept in memory until GravarINI.
  void GravarInteiro(const QString &secao, const QString &chave, int valor);
  // Writes the file; false when it could not be written (or read before).
  bool GravarINI();

private:
  QString FArquivo;
  std::unique_ptr<QSettings> FSettings;
  bool FLegivel = true;
};

// The INI file of module `nome` ("" for the running module).
std::unique_ptr<TnINIModuloCfg> CriarINIModuloCfg(const QString &nome);
// The section of a form's settings for the logged-in user: the component
// name, "_" and the user's code ("nKivFMAgendaUsuario_3").
QString PegarSectionUsuario(const QString &componente);

// The folder of the module files: the folder of the connection settings,
// unless one was set here (tests); an empty one goes back to it.
QString nPastaINIModuloCfg();
void nDefinirPastaINIModuloCfg(const QString &pasta);
