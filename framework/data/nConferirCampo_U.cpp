/*
 * Turns a field's value into the text the field shows, and checks a value against a field's rules
 * before a row is written, raising EnField with a message that names the field's DisplayLabel.
 * Callers run nConferirObrigatorio first; its result tells whether the value is empty, and only a
 * value that is not empty goes on to nConferirConteudo.
 */
#include "nConferirCampo_U.h"
#include "nConverterValor_U.h"
#include "nDataSet_U.h"
#include "nField_U.h"
#include "nFieldDefinicao_U.h"
#include "nMensagens_U.h"

namespace {
} // namespace

QString nTextoDoValor(TnTipoCampo tipo, const QVariant &v) {
  if (nValorNulo(v))
    return QString();
  switch (tipo) {
  case TnTipoCampo::FMTBCD:
    return v.value<TnBCD>().ToString();
  case TnTipoCampo::Date:
    return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
  case TnTipoCampo::SQLTimeStamp:
  case TnTipoCampo::DateTime:
    return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
  default:
    return v.toString();
  }
}

bool nConferirObrigatorio(const TnField *campo, const QVariant &valor) {
  const bool texto = campo->Tipo() == TnTipoCampo::String || campo->Tipo() == TnTipoCampo::Memo;
  // Only String and Memo values count as empty when blank: "   " trims to empty and is empty,
  // while a numeric zero is not.
  const bool vazio = nValorNulo(valor) || (texto && nTextoDoValor(campo->Tipo(), valor).trimmed().isEmpty());
  if (campo->Required() && vazio)
    throw EnField(const_cast<TnField *>(campo), nMsg(QStringLiteral("nSCampoObrigatorio")), {campo->DisplayLabel()});
  // Emptiness is returned for fields that are not required too, so the caller can skip the content
  // checks.
  return vazio;
}

void nConferirConteudo(const TnField *campo, const QVariant &valor) {
  TnField *f = const_cast<TnField *>(campo);
  // Only String is checked against its size; Memo is not.
  if (f->Tipo() == TnTipoCampo::String && !TnField::TextoCabe(nTextoDoValor(f->Tipo(), valor), f->Size()))
    throw EnField(f, nMsg(QStringLiteral("nSTextoLongo")), {f->DisplayLabel(), f->Size()});
  const TnFieldDefinicao *d = f->DefinicaoSeHouver();
  if (!d)
    return;
  if (!d->CaracteresPermitidos.isEmpty()) {
    const QString t = nTextoDoValor(f->Tipo(), valor);
    // The index of the first character not allowed, or negative when all are allowed; the message
    // quotes that character.
    const int p = d->PrimeiroRecusado(t);
    if (p >= 0)
      throw EnField(f, nMsg(QStringLiteral("nSCaractereNaoPermitido")), {QString(t[p]), f->DisplayLabel()});
  }
  // Each limit is converted to the field's type before comparing, and a Null limit is not checked,
  // so a definition with only Minimo has no upper bound.
  const bool abaixo = !nValorNulo(d->Minimo) && nCompararValores(valor, f->Converter(d->Minimo)) < 0;
  const bool acima = !nValorNulo(d->Maximo) && nCompararValores(valor, f->Converter(d->Maximo)) > 0;
  if (abaixo || acima) {
    // A definition's own MsgLimite replaces the standard out-of-range message.
    if (!d->MsgLimite.isEmpty())
      throw EnField(f, d->MsgLimite);
    throw EnField(f, nMsg(QStringLiteral("nSCampoForaLimite")),
                  {f->DisplayLabel(), TnField::TextoPadrao(f->Tipo(), f->Converter(d->Minimo), f->Scale()),
                   TnField::TextoPadrao(f->Tipo(), f->Converter(d->Maximo), f->Scale())});
  }
}
