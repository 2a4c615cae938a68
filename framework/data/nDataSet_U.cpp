#include "nDataSet_U.h"
#include "nExcecoes_U.h"

TnDataSet::TnDataSet() = default;
TnDataSet::~TnDataSet() = default;

TnField *TnDataSet::AddField(const QString &nome, TnTipoCampo tipo, int tamanho, int escala) {
  if (FindField(nome))
    throw EnErro(QStringLiteral("Campo '%1' duplicado.").arg(nome));
  auto campo = std::make_unique<TnField>(this, nome, tipo, tamanho, escala);
  campo->SetIndex(FieldCount());
  FCampos.push_back(std::move(campo));
  for (auto &linha : FLinhas)
    linha.append(QVariant());
  return FCampos.back().get();
}

TnField *TnDataSet::FindField(const QString &nome) const {
  for (const auto &c : FCampos)
    if (c->FieldName().compare(nome, Qt::CaseInsensitive) == 0)
      return c.get();
  return nullptr;
}

TnField *TnDataSet::FieldByName(const QString &nome) const {
  if (TnField *c = FindField(nome))
    return c;
  throw EnErro(QStringLiteral("Campo '%1' não encontrado.").arg(nome));
}

void TnDataSet::ClearFields() {
  FLinhas.clear();
  FCampos.clear();
  FAtual = -1;
  FEof = FBof = true;
}

void TnDataSet::Open() {
  FAtivo = true;
  First();
}

void TnDataSet::Close() {
  FAtivo = false;
  FLinhas.clear();
  FAtual = -1;
  FEof = FBof = true;
}

void TnDataSet::EmptyDataSet() {
  FLinhas.clear();
  FAtual = -1;
  FEof = FBof = true;
}

void TnDataSet::AppendRow(const TnRegistro &linha) {
  TnRegistro r(FieldCount());
  for (int i = 0; i < FieldCount() && i < linha.size(); ++i)
    r[i] = FCampos[i]->Converter(linha[i]);
  FLinhas.append(r);
  if (FAtual < 0) {
    FAtual = 0;
    FEof = FBof = false;
  }
}

void TnDataSet::SetRecNo(int i) {
  if (FLinhas.isEmpty()) {
    FAtual = -1;
    FEof = FBof = true;
    return;
  }
  FAtual = std::clamp(i, 0, static_cast<int>(FLinhas.size()) - 1);
  FEof = FBof = false;
  AoRolar();
}

void TnDataSet::First() {
  SetRecNo(0);
  FBof = true;
  FEof = FLinhas.isEmpty();
}

void TnDataSet::Last() {
  SetRecNo(static_cast<int>(FLinhas.size()) - 1);
  FEof = true;
  FBof = FLinhas.isEmpty();
}

void TnDataSet::Next() {
  if (FAtual + 1 >= FLinhas.size()) {
    FEof = true;
    return;
  }
  SetRecNo(FAtual + 1);
}

void TnDataSet::Prior() {
  if (FAtual <= 0) {
    FBof = true;
    return;
  }
  SetRecNo(FAtual - 1);
}

QVariant TnDataSet::ValorCampo(int indiceCampo) const {
  if (FAtual < 0 || FAtual >= FLinhas.size() || indiceCampo < 0)
    return QVariant();
  return FLinhas[FAtual].value(indiceCampo);
}

void TnDataSet::AtribuirValorCampo(int indiceCampo, const QVariant &valor) {
  if (FAtual < 0 || FAtual >= FLinhas.size())
    throw EnErro(QStringLiteral("Nenhum registro selecionado."));
  FLinhas[FAtual][indiceCampo] = valor;
}
