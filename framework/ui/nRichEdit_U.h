#pragma once
// Rich text: the editing control of memo fields that hold formatted text.
// Texts are stored as RTF (read and written by nRTF_U); the control keeps the
// text it was given and writes new RTF only when the user changed the
// document, so that parts of the RTF it does not understand survive a look at
// the text.
#include <QPointer>
#include <QString>
#include <QWidget>

class QColor;
class QMenu;
class QTextDocument;
class QTextEdit;
class QToolBar;
class QFontComboBox;
class QComboBox;
class QAction;
class QTextCharFormat;

// The rich-text editing control: a tool bar (font, size, bold, italic,
// underline, colour, alignment) over the text.
class TnRichEdit : public QWidget {
  Q_OBJECT
public:
  explicit TnRichEdit(QWidget *parent = nullptr);
  ~TnRichEdit() override;

  // The stored text: while the user has not changed the document, exactly
  // the text given to SetRTF; after a change, the document written as RTF.
  QString GetRTF() const;
  void SetRTF(const QString &rtf);
  // The plain text of the document.
  QString Texto() const;
  // Whether the document changed since the last SetRTF.
  bool Modificado() const;

  // Editing, on the selection or at the cursor.
  void SetNegrito(bool v);
  void SetItalico(bool v);
  void SetSublinhado(bool v);
  void SetFonte(const QString &familia);
  void SetTamanho(double pontos);
  void SetCor(const QColor &cor);
  void SetAlinhamento(Qt::Alignment alinhamento);
  void Recortar();
  void Copiar();
  void Colar();
  void Desfazer();
  void SelecionarTudo();
  // Inserts a text at the cursor (replacing the selection).
  void InputString(const QString &texto);

  bool ReadOnly() const;
  void SetReadOnly(bool v);
  // The context menu of the text; by default "Desfazer", "Recortar",
  // "Copiar", "Colar" and "Selecionar tudo". A menu given here replaces it
  // (not owned).
  void SetMenuContexto(QMenu *menu);
  QTextEdit *Editor() const { return FEditor; }
  QToolBar *BarraFerramentas() const { return FBarra; }

signals:
  // The user changed the document.
  void Alterado();

private:
  void AplicarFormato(const QTextCharFormat &formato);
  void AtualizarBarra();
  void MostrarMenu(const QPoint &pos);

  QTextEdit *FEditor = nullptr;
  QToolBar *FBarra = nullptr;
  QFontComboBox *FFonte = nullptr;
  QComboBox *FTamanho = nullptr;
  QAction *FNegrito = nullptr;
  QAction *FItalico = nullptr;
  QAction *FSublinhado = nullptr;
  QAction *FEsquerda = nullptr;
  QAction *FCentro = nullptr;
  QAction *FDireita = nullptr;
  QAction *FJustificado = nullptr;
  QMenu *FMenuPadrao = nullptr;
  QPointer<QMenu> FMenu;
  QString FOriginal;
  bool FCarregando = false;
};
