#include "nFrmSelecao_U.h"
#include "nDMConexao_U.h"
#include "nDialogos_U.h"
#include "nEditData_U.h"
#include "nExcecoes_U.h"
#include "nFuncoes_U.h"
#include <QDate>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
QString TextoNaoDefinido() { return QStringLiteral("Não Definido"); }
// The last period accepted in the dialog, kept in the connection's
// selection beside the pairs (cleared with it).
const QString ULTIMO_INICIO = QStringLiteral("PeriodoEscolhido_MAIORIGUAL");
const QString ULTIMO_FIM = QStringLiteral("PeriodoEscolhido_MENORIGUAL");
} // namespace

QString nSelecaoPeriodoPadrao() { return QStringLiteral("DataTarefa_MAIORIGUAL;DataTarefa_MENORIGUAL"); }

QString nTextoSelecao(const QVariant &valor) {
  if (!valor.isValid() || valor.isNull())
    return TextoNaoDefinido();
  QString texto;
  switch (valor.typeId()) {
  case QMetaType::QDate:
    texto = valor.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    break;
  case QMetaType::QDateTime:
    texto = valor.toDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
    break;
  default:
    texto = valor.toString();
  }
  return texto.trimmed().isEmpty() ? TextoNaoDefinido() : texto;
}

namespace {

QDate DataDaSelecao(const QVariant &valor) {
  if (!valor.isValid() || valor.isNull())
    return {};
  if (valor.typeId() == QMetaType::QDate)
    return valor.toDate();
  if (valor.typeId() == QMetaType::QDateTime)
    return valor.toDateTime().date();
  const QString texto = valor.toString().trimmed();
  QDate d = nLerData(texto);
  if (!d.isValid())
    d = QDate::fromString(texto, Qt::ISODate);
  return d;
}

// A date of the dialog: an edit that takes "dd/mm/aaaa" or eight digits,
// with its calendar button. Empty means no date ("Não Definido").
QLineEdit *EditorData(QDialog *dlg, QFormLayout *form, const QString &rotulo, const QString &nome,
                      const QDate &data) {
  auto *ed = new QLineEdit(dlg);
  ed->setObjectName(nome);
  nConfigurarEditData(ed);
  ed->setFixedWidth(ed->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 16);
  ed->setToolTip(QStringLiteral("Informe a data como dd/mm/aaaa; em branco, não definida"));
  if (data.isValid())
    ed->setText(data.toString(QStringLiteral("dd/MM/yyyy")));
  // What was typed shows as a date once the field is left.
  QObject::connect(ed, &QLineEdit::editingFinished, ed, [ed] {
    const QDate d = nLerData(ed->text());
    if (d.isValid())
      ed->setText(d.toString(QStringLiteral("dd/MM/yyyy")));
  });
  auto *linha = new QHBoxLayout;
  linha->setSpacing(2);
  linha->addWidget(ed);
  linha->addWidget(nCriarBotaoCalendario(ed));
  linha->addStretch(1);
  auto *label = new QLabel(rotulo, dlg);
  label->setBuddy(ed);
  form->addRow(label, linha);
  return ed;
}

// Enter after a start date typed while the end date is still empty and
// untouched moves to the end date, as Tab does, instead of accepting the
// dialog with the end not yet typed (an end left empty on purpose takes one
// more Enter). Any other Enter accepts, as the dialog's default.
class TnEnterParaFim : public QObject {
public:
  TnEnterParaFim(QLineEdit *inicio, QLineEdit *fim) : QObject(inicio), FFim(fim) {}

protected:
  bool eventFilter(QObject *objeto, QEvent *evento) override {
    if (evento->type() == QEvent::KeyPress) {
      const int tecla = static_cast<QKeyEvent *>(evento)->key();
      const auto *inicio = static_cast<QLineEdit *>(objeto);
      if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && FFim && FFim->text().isEmpty() &&
          !FFim->isModified() && nLerData(inicio->text()).isValid()) {
        FFim->setFocus(Qt::TabFocusReason);
        return true;
      }
    }
    return QObject::eventFilter(objeto, evento);
  }

private:
  QPointer<QLineEdit> FFim;
};

} // namespace

bool nPerguntarSelecao(QWidget *pai, const QString &parametros, const QString &cadastro, const QString &data) {
  QStringList nomes = (parametros.trimmed().isEmpty() ? nSelecaoPeriodoPadrao() : parametros)
                          .split(QLatin1Char(';'), Qt::SkipEmptyParts);
  for (QString &n : nomes)
    n = n.trimmed();
  if (nomes.isEmpty())
    return true;
  const QString nomeInicio = nomes.value(0);
  const QString nomeFim = nomes.value(1);

  TnDMConexao &con = nDMConexao();
  QDialog dlg(pai);
  dlg.setObjectName(QStringLiteral("TnFrmSelecao"));
  const QString titulo = QStringLiteral("Selecionar Período");
  dlg.setWindowTitle(titulo);
  auto *layout = new QVBoxLayout(&dlg);
  // Which register asks, and by which of its dates.
  QStringList qualTexto;
  if (!cadastro.trimmed().isEmpty())
    qualTexto << cadastro.trimmed();
  if (!data.trimmed().isEmpty())
    qualTexto << QStringLiteral("período de ") + data.trimmed();
  if (!qualTexto.isEmpty()) {
    auto *qual = new QLabel(qualTexto.join(QStringLiteral(" - ")), &dlg);
    qual->setObjectName(QStringLiteral("lblPeriodoDe"));
    qual->setWordWrap(true);
    layout->addWidget(qual);
  }
  auto *form = new QFormLayout;
  form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
  // The pair's own dates; a pair never asked gets the last period chosen.
  QDate dataInicio = DataDaSelecao(con.Selecao().Valor(nomeInicio));
  QDate dataFim = nomeFim.isEmpty() ? QDate() : DataDaSelecao(con.Selecao().Valor(nomeFim));
  if (!dataInicio.isValid() && !dataFim.isValid()) {
    dataInicio = DataDaSelecao(con.Selecao().Valor(ULTIMO_INICIO));
    dataFim = DataDaSelecao(con.Selecao().Valor(ULTIMO_FIM));
  }
  QLineEdit *inicio =
      EditorData(&dlg, form, QStringLiteral("Data &inicial:"), QStringLiteral("edDataInicial"), dataInicio);
  QLineEdit *fim = nullptr;
  if (!nomeFim.isEmpty()) {
    fim = EditorData(&dlg, form, QStringLiteral("Data &final:"), QStringLiteral("edDataFinal"), dataFim);
    inicio->installEventFilter(new TnEnterParaFim(inicio, fim));
  }
  layout->addLayout(form);
  auto *botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dlg);
  botoes->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Ok"));
  botoes->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
  layout->addWidget(botoes);
  // The whole title fits the window's title bar (with its buttons).
  dlg.setMinimumWidth(dlg.fontMetrics().horizontalAdvance(titulo) * 3 / 2 + 140);

  // The date of an edit; an empty edit is no date (Null).
  auto valor = [](const QLineEdit *ed) {
    const QDate d = ed ? nLerData(ed->text()) : QDate();
    return d.isValid() ? QVariant(d) : QVariant();
  };
  // A text that is not a date keeps the dialog open on its edit.
  auto valido = [](QLineEdit *ed, const QString &nome) {
    if (!ed || ed->text().trimmed().isEmpty() || nLerData(ed->text()).isValid())
      return true;
    nShowMessage(QStringLiteral("Data inválida em \"%1\": \"%2\". Informe a data como dd/mm/aaaa.")
                     .arg(nome, ed->text().trimmed()));
    ed->setFocus();
    return false;
  };
  QObject::connect(botoes, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
  QObject::connect(botoes, &QDialogButtonBox::accepted, &dlg, [&] {
    if (!valido(inicio, QStringLiteral("Data inicial")) || !valido(fim, QStringLiteral("Data final")))
      return;
    const QVariant a = valor(inicio), b = valor(fim);
    if (!a.isNull() && !b.isNull() && a.toDate() > b.toDate()) {
      nShowMessage(QStringLiteral("A data inicial não pode ser maior que a data final."));
      inicio->setFocus();
      return;
    }
    dlg.accept();
  });
  if (dlg.exec() != QDialog::Accepted)
    return false;
  con.DefinirSelecao(nomeInicio, valor(inicio));
  if (fim)
    con.DefinirSelecao(nomeFim, valor(fim));
  con.DefinirSelecao(ULTIMO_INICIO, valor(inicio));
  con.DefinirSelecao(ULTIMO_FIM, fim ? valor(fim) : QVariant());
  return true;
}
