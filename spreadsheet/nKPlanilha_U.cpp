// The library's spreadsheet formula functions (nKPlanilha_U.h).
#include "nKPlanilha_U.h"

#include "nDMPlanilha_U.h"
#include "nExcecoes_U.h"
#include "nFuncoes_U.h"
#include "nMensagens_U.h"
#include "nPlanilha_U.h"
#include "nRegistro_U.h"

#include <QDateTime>
#include <cmath>
#include <memory>

// A null resultado is handled like a workbook with no owner. Only EnErro is caught and raised
// again with the suffix, so the suffix is added once, to the foreign-owner error as well as to any
// EnErro from Dono(); exceptions of other types pass through unchanged.
TnDMPlanilha *PegarDM(TnResultadoFormula *resultado) {
  try {
    QObject *dono = resultado ? resultado->Dono() : nullptr;
    if (!dono)
      return nullptr;
    if (auto *dm = qobject_cast<TnDMPlanilha *>(dono))
      return dm;
    // The message names the owner's actual class, read from its meta-object.
    throw EnErro(QStringLiteral("A planilha pertence a %1, que não é um processo de planilha.")
                     .arg(QString::fromLatin1(dono->metaObject()->className())));
  } catch (const EnErro &e) {
    throw EnErro(e.Mensagem() + QStringLiteral(" PegarDM"));
  }
}

namespace {

// The key under which the function names are registered as messages on open and removed again on
// unload; both steps must use this same value.
const QString KBiblioteca = QStringLiteral("nKivPkDevExpress");

// An argument holding an error: the function answers that error.
struct TnErroArgumento {
  // The argument's own error value, which Responder answers unchanged through AddValue.
  TnValorPlanilha Valor;
};

// Reads the parameter at position indice through ExtractNumericParameter. An error value is never
// returned to the caller: it is thrown as TnErroArgumento, which Responder turns into that error
// as the function's answer.
TnValorPlanilha Argumento(TnResultadoFormula *r, TnTokenPlanilha *t, int indice) {
  TnValorPlanilha v;
  r->ExtractNumericParameter(v, t, indice);
  if (v.EhErro())
    throw TnErroArgumento{v};
  return v;
}

// Runs a function's own answer: an argument's error is the answer; any other
// failure answers #VALOR!.
template <class F>
void Responder(TnResultadoFormula *r, F &&resposta) {
  // Only TnErroArgumento carries a value to answer. An EnErro thrown by a formatter, such as the
  // out-of-range date, and any other exception all end in nepValor.
  try {
    resposta();
  } catch (const TnErroArgumento &e) {
    r->AddValue(e.Valor);
  } catch (...) {
    r->SetError(nepValor);
  }
}

// With a data module, the module answers and its errors are not caught here. Without one, for
// example with argument 0 equal to 5, the answer is "Emp(5)", and an error in the argument becomes
// that error.
void GerEmp(TnResultadoFormula *r, TnTokenPlanilha *t) {
  if (TnDMPlanilha *dm = PegarDM(r)) {
    dm->EmpresaFuncao(r, t);
    return;
  }
  Responder(r, [&] {
    r->AddValue(QStringLiteral("Emp(") + Argumento(r, t, 0).AsTexto() + QStringLiteral(")"));
  });
}

void GerPag(TnResultadoFormula *r, TnTokenPlanilha *t) {
  if (TnDMPlanilha *dm = PegarDM(r)) {
    dm->PaginaFuncao(r, t);
    return;
  }
  // Without a data module the arguments are not read, so the answer is always the fixed text.
  Responder(r, [&] { r->AddValue(QStringLiteral("Pag()")); });
}

void FormatarDataHora(TnResultadoFormula *r, TnTokenPlanilha *t) {
  Responder(r, [&] {
    const double serial = Argumento(r, t, 0).AsNumero();
    // The format is read only when at least two parameters are present; otherwise an empty QString
    // goes to FormatDateTime.
    const QString formato = r->GetParamsCount(t) >= 2 ? Argumento(r, t, 1).AsTexto() : QString();
    const QDateTime valor = nDataHoraDeSerial(serial);
    // An invalid QDateTime from the conversion is raised as EnErro, which Responder answers as
    // #VALOR!, not as a date.
    if (!valor.isValid())
      throw EnErro(QStringLiteral("Data fora do intervalo."));
    r->AddValue(FormatDateTime(formato, valor));
  });
}

void FmtNum(TnResultadoFormula *r, TnTokenPlanilha *t) {
  Responder(r, [&] {
    const double valor = Argumento(r, t, 0).AsNumero();
    QString mascara = r->GetParamsCount(t) >= 2 ? Argumento(r, t, 1).AsTexto() : QString();
    // Every "9" is replaced, so the mask "9.999,99" reaches FormatFloat as "#.###,##".
    mascara.replace(u'9', u'#');
    r->AddValue(FormatFloat(mascara, valor));
  });
}

// The nearest whole number, halves to the even one (2.5 is 2, 3.5 is 4).
double ArredondarPar(double x) {
  const double inteiro = std::floor(x);
  const double resto = x - inteiro;
  if (resto != 0.5)
    return resto < 0.5 ? inteiro : inteiro + 1;
  // An exact half picks the even neighbour. For -2.5: floor is -3, resto is 0.5, and fmod(-3, 2)
  // is -1, which is not 0, so the result is -2. For 2.7 the branch above gives 3.
  return std::fmod(inteiro, 2) == 0 ? inteiro : inteiro + 1;
}

void Rept(TnResultadoFormula *r, TnTokenPlanilha *t) {
  Responder(r, [&] {
    const QString texto = Argumento(r, t, 0).AsTexto();
    // A count of 2.5 rounds to 2 and 3.5 to 4. A missing count is 0, which answers the empty text.
    const double vezes = r->GetParamsCount(t) >= 2 ? ArredondarPar(Argumento(r, t, 1).AsNumero()) : 0;
    if (vezes <= 0) {
      r->AddValue(QString());
      return;
    }
    // The product is formed in double before repeated() is called, so a huge count is refused
    // without allocating anything and without overflowing an integer size.
    if (vezes * double(texto.size()) > nMaxTextoPlanilha) {
      r->SetError(nepValor);
      return;
    }
    // By this point vezes is a positive whole number within the limit, so the conversion to
    // qsizetype is exact.
    r->AddValue(texto.repeated(qsizetype(vezes)));
  });
}

// Holds the registrations while the library is open; resetting it on unload drops them.
std::unique_ptr<TnRegistroFuncoesPlanilha> GFuncoes;

// The first lambda runs when the library is opened, the second when it is unloaded.
TnUnidade GUnidade{
    [] {
      // The messages must exist before the registry is built, because each entry's name is looked
      // up below with nMsg by these keys.
      nRegistrarMensagens(KBiblioteca, {
                                           {QStringLiteral("nKivSFuncaoGerEmp"), QStringLiteral("gerEMP")},
                                           {QStringLiteral("nKivSFuncaoGerPag"), QStringLiteral("gerPAG")},
                                           {QStringLiteral("nKivSFuncaoFormatarDataHora"),
                                            QStringLiteral("FORMATARDATAHORA")},
                                           {QStringLiteral("nKivSFuncaoFmtNum"), QStringLiteral("FMTNUM")},
                                           {QStringLiteral("nKivSFuncaoRept"), QStringLiteral("REPT")},
                                       });
      // Two optional parameters, shared by every entry except gerPAG, which gets an empty list.
      const TnParametrosFuncaoPlanilha dois{ntpPlanilhaOpcional, ntpPlanilhaOpcional};
      // Each entry gives the name, the handler and the parameter list, then the result kind, the
      // token and the function type listed in the header.
      GFuncoes = std::make_unique<TnRegistroFuncoesPlanilha>(std::initializer_list<TnFuncaoRegistradaPlanilha>{
          {nMsg(QStringLiteral("nKivSFuncaoGerEmp")), GerEmp, dois, 0, 2054, 0},
          {nMsg(QStringLiteral("nKivSFuncaoGerPag")), GerPag, {}, 0, 2059, 0},
          {nMsg(QStringLiteral("nKivSFuncaoFormatarDataHora")), FormatarDataHora, dois, 0, 2060, 0},
          {nMsg(QStringLiteral("nKivSFuncaoFmtNum")), FmtNum, dois, 0, 2075, 0},
          {nMsg(QStringLiteral("nKivSFuncaoRept")), Rept, dois, 0, 2061, 0},
      });
    },
    [] {
      // Teardown runs in the reverse order of setup: the functions go first, then the messages
      // their names came from.
      GFuncoes.reset();
      nRemoverMensagens(KBiblioteca);
    }};

} // namespace
