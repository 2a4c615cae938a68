// Reading workbook files (format in nPlanilha_U.h).
#include "nPlanilha_U.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

namespace {

// Largest file accepted, 64 MiB. Carregar checks the file's size before reading, and
// CarregarDeBytes checks the byte count again.
constexpr qint64 KTamanhoMaximoArquivo = 64LL * 1024 * 1024;
// Cap on the cells of all sheets together, and separately on the formats of each sheet.
constexpr int KMaximoCelulas = 1000000;

} // namespace

void TnPastaPlanilha::Carregar(const QString &caminho) {
  const QFileInfo info(caminho);
  if (!info.exists() || !info.isFile())
    throw EnErro(QStringLiteral("Arquivo não encontrado: ") + caminho);
  if (info.size() > KTamanhoMaximoArquivo)
    throw EnErro(QStringLiteral("Formato de planilha não suportado: ") + info.fileName());
  QFile f(caminho);
  if (!f.open(QIODevice::ReadOnly))
    throw EnErro(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(caminho, f.errorString()));
  // Reads at most one byte beyond the cap, so a file that grew after the size check still fails
  // the byte-count test in CarregarDeBytes.
  CarregarDeBytes(f.read(KTamanhoMaximoArquivo + 1), info.fileName());
}

void TnPastaPlanilha::CarregarDeBytes(const QByteArray &bytes, const QString &nomeArquivo) {
  // Loading swaps the sheets out, so it is refused while a calculation runs over them.
  if (FIndiceCalculo >= 0)
    throw EnErro(QStringLiteral("A planilha não pode ser alterada durante o cálculo."));
  // Every structural problem reports this same message; only a bad cell address gets its own.
  const QString recusa = QStringLiteral("Formato de planilha não suportado: ") + nomeArquivo;
  if (bytes.size() > KTamanhoMaximoArquivo)
    throw EnErro(recusa);
  QJsonParseError erro;
  const QJsonDocument doc = QJsonDocument::fromJson(bytes, &erro);
  if (erro.error != QJsonParseError::NoError || !doc.isObject())
    throw EnErro(recusa);
  const QJsonObject raiz = doc.object();
  const QJsonArray planilhas = raiz.value(QLatin1String("planilhas")).toArray();
  // The version must be the JSON number 1, and at least one sheet is required.
  if (raiz.value(QLatin1String("formato")).toString() != QLatin1String("nKivPlanilha") ||
      raiz.value(QLatin1String("versao")) != QJsonValue(1) || planilhas.isEmpty())
    throw EnErro(recusa);

  // Built aside: the workbook changes only when the whole file was read.
  TnPastaPlanilha nova(FDono);
  int celulas = 0;
  for (const QJsonValue &vp : planilhas) {
    if (!vp.isObject())
      throw EnErro(recusa);
    const QJsonObject p = vp.toObject();
    const QJsonValue nome = p.value(QLatin1String("nome"));
    const QJsonValue titulo = p.value(QLatin1String("titulo"));
    // A sheet needs a non-blank name; its title may be absent, but if present it must be a string.
    if (!nome.isString() || nome.toString().trimmed().isEmpty() || !(titulo.isUndefined() || titulo.isString()))
      throw EnErro(recusa);
    for (const char *chave : {"celulas", "formatos", "larguras"}) {
      const QJsonValue v = p.value(QLatin1String(chave));
      if (!v.isUndefined() && !v.isObject())
        throw EnErro(recusa);
    }
    TnPlanilha *plan = nova.AdicionarPlanilha(nome.toString());
    if (titulo.isString())
      plan->SetTitulo(titulo.toString());

    const QJsonObject cels = p.value(QLatin1String("celulas")).toObject();
    // Clamping each sheet's count before adding keeps the int total from overflowing: at most
    // 1,000,000 plus 1,000,001 before the test throws.
    celulas += int(std::min<qsizetype>(cels.size(), KMaximoCelulas + 1));
    if (celulas > KMaximoCelulas)
      throw EnErro(recusa);
    for (auto it = cels.begin(); it != cels.end(); ++it) {
      int l = 0, c = 0;
      if (!nLerEnderecoPlanilha(it.key(), l, c))
        throw EnErro(QStringLiteral("Endereço de célula inválido: ") + it.key().left(20));
      const QJsonValue v = it.value();
      // Strings go in as given, so a leading "=" becomes a formula in SetCelula. Only finite
      // numbers are accepted, a null leaves the cell empty, and any other kind refuses the file.
      if (v.isString())
        plan->SetCelula(l, c, v.toString());
      else if (v.isDouble() && std::isfinite(v.toDouble()))
        plan->SetCelula(l, c, v.toDouble());
      else if (v.isBool())
        plan->SetCelula(l, c, TnValorPlanilha::DeLogico(v.toBool()));
      else if (!v.isNull())
        throw EnErro(recusa);
    }
    const QJsonObject formatos = p.value(QLatin1String("formatos")).toObject();
    if (formatos.size() > KMaximoCelulas)
      throw EnErro(recusa);
    for (auto it = formatos.begin(); it != formatos.end(); ++it) {
      int l = 0, c = 0;
      if (!nLerEnderecoPlanilha(it.key(), l, c))
        throw EnErro(QStringLiteral("Endereço de célula inválido: ") + it.key().left(20));
      if (!it.value().isString())
        throw EnErro(recusa);
      plan->SetFormato(it.key(), it.value().toString());
    }
    const QJsonObject larguras = p.value(QLatin1String("larguras")).toObject();
    for (auto it = larguras.begin(); it != larguras.end(); ++it) {
      const int c = nColunaDeLetrasPlanilha(it.key());
      const double w = it.value().toDouble(-1);
      if (c == 0 || !it.value().isDouble() || w < 0 || w > 255)
        throw EnErro(recusa);
      plan->SetLargura(c, int(w));
    }
  }
  // The old sheets move into `nova` and are destroyed with it. The new sheets were created
  // pointing at `nova`, so their owner is reset to this workbook.
  FPlanilhas.swap(nova.FPlanilhas);
  for (auto &p : FPlanilhas)
    p->FPasta = this;
  FMensagens.clear();
  // Marked as altered so that the next value read recalculates every formula.
  FAlterada = true;
}
