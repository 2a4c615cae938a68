#include "nKivDPGerarContato_U.h"
#include "nConverterValor_U.h"

#include "nAction_U.h"
#include "nClientDataSet_U.h"
#include "nClock_U.h"
#include "nCriarDM_U.h"
#include "nConexaoBD_U.h"
#include "nConferirCampo_U.h"
#include "nDMSQLDataSet_U.h"
#include "nFieldDefinicao_U.h"
#include "nGravadorLote_U.h"
#include "nDMClientDataSet_U.h"
#include "nDMConexao_U.h"
#include "nDMDireitoUsuario_U.h"
#include "nDataSet_U.h"
#include "nExcecoes_U.h"
#include "nField_U.h"
#include "nFiltroParametro_U.h"
#include "nFormat_U.h"
#include "nFraListaMensagem_U.h"
#include "nFraProgresso_U.h"
#include "nFuncoes_U.h"
#include "nMensagens_U.h"
#include "nQuery_U.h"
#include "nRegistro_U.h"
#include "npqPowerParam_U.h"

#include <QScopeGuard>
#include <algorithm>
#include <limits>
#include <vector>

namespace {

const QString CLASSE_DPGERARCONTATO = QStringLiteral("TnKivDPGerarContato");
const QString CAPTION_DPGERARCONTATO = QStringLiteral("Gerar Contatos");

const QString P_TIPO = QStringLiteral("pTipoGeracao");
const QString P_EMPRESA_DPGERARCONTATO = QStringLiteral("pCodigoEmpresa");
const QString P_ESTAB_DPGERARCONTATO = QStringLiteral("pCodigoEstab1");
const QString P_SOCIO = QStringLiteral("pCodigoSocio1");
const QString P_CLIENTE = QStringLiteral("pCodigoCliente1");
const QString P_PESSOA = QStringLiteral("pCodigoPessoa");

const QString TIPO_FILIAL = QStringLiteral("0");
const QString TIPO_SOCIO = QStringLiteral("1");
const QString TIPO_CLIENTE = QStringLiteral("2");
const QString TIPO_PESSOA = QStringLiteral("3");

// In key order: the new contacts are numbered in it, whatever plan the
// database chooses.
const QString SQL_ESTAB = QStringLiteral(
    "select S.CODIGOEMPRESA ,E.CODIGOESTAB ,E.NOMEESTAB ,E.DDDFONE ,E.NUMEROFONE ,E.DDDFAX "
    ",E.NUMEROFAX ,E.EMAIL from ESTAB E join EMPRESA S on (E.CODIGOEMPRESA = S.CODIGOEMPRESA) %s "
    "order by E.CODIGOEMPRESA, E.CODIGOESTAB");
const QString SQL_SOCIO = QStringLiteral(
    "select S.CODIGOEMPRESA ,S.CODIGOSOCIO ,S.NOMESOCIO ,S.DDDFONE ,S.NUMEROFONE ,S.RAMAL ,S.DDDFAX ,S.NUMEROFAX "
    ",S.EMAIL from SOCIO S %s order by S.CODIGOEMPRESA, S.CODIGOSOCIO");
const QString SQL_CLIENTE = QStringLiteral(
    "select C.CODIGOCLIENTE ,C.RAZAOSOCIALCLIENTE ,C.DDDFONECLIENTE ,C.NUMEROFONECLIENTE ,C.EMAILCLIENTE from "
    "CLIENTE C where C.CODIGOEMPRESA is null and C.CODIGOESTAB is null %s ");
const QString SQL_PESSOA = QStringLiteral(
    " select P.CODIGOPESSOA ,P.NOMEPESSOA ,P.DDDFONE ,P.NUMEROFONE ,P.EMAIL from PESSOA P left join CLIENTE C on "
    "(P.CODIGOPESSOA = C.CODIGOPESSOA) where C.CODIGOPESSOA is null %s ");

// The sizes of the contact's columns that the registries' values go into.
constexpr int TAMANHO_NOME = 50;
constexpr int TAMANHO_EMAIL = 1000;
// The largest values of the phone's columns: a number of nine digits, a DDD
// and an extension of a small integer.
constexpr qint64 MAIOR_FONE = 999999999;
constexpr qint64 MAIOR_PARTE = 32767;

// The first `tamanho` characters of a text (a character outside the basic
// plane counted once, as the fields' length check counts it).
QString Cortar(const QString &texto, int tamanho) {
  if (TnField::TextoCabe(texto, tamanho))
    return texto;
  QString r;
  int n = 0;
  for (qsizetype i = 0; i < texto.size() && n < tamanho; ++i, ++n) {
    r += texto[i];
    if (texto[i].isHighSurrogate() && i + 1 < texto.size())
      r += texto[++i];
  }
  return r;
}

// The digits of a phone part as the database gave it, whatever the column's
// type ("3333-4444" gives "33334444"); empty for Null or no digit.
QString Digitos(const QVariant &valor) {
  if (nValorNulo(valor))
    return QString();
  QString d;
  for (QChar c : valor.toString())
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
      d += c;
  return d;
}

// A part of a phone as a number, -1 when it is larger than `maior`.
qint64 Parte(const QString &digitos, qint64 maior) {
  QString d = digitos;
  while (d.size() > 1 && d.startsWith(QLatin1Char('0')))
    d.remove(0, 1);
  if (d.size() > 18)
    return -1;
  const qint64 v = d.toLongLong();
  return v > maior ? -1 : v;
}

// A part of a phone in a source value: false when it has no digit;
// `valor` as Parte gives it. A whole number is read as its digits (those of
// its magnitude) without making them a text.
bool LerParte(const QVariant &v, qint64 maior, qint64 &valor) {
  switch (v.metaType().id()) {
  case QMetaType::Short:
  case QMetaType::UShort:
  case QMetaType::Int:
  case QMetaType::UInt:
  case QMetaType::LongLong: {
    if (nValorNulo(v))
      return false;
    const qint64 x = v.toLongLong();
    const quint64 magnitude = x < 0 ? 0 - quint64(x) : quint64(x);
    valor = magnitude > quint64(maior) ? -1 : qint64(magnitude);
    return true;
  }
  default: {
    const QString d = Digitos(v);
    if (d.isEmpty())
      return false;
    valor = Parte(d, maior);
    return true;
  }
  }
}

} // namespace

// A phone of a source row: its columns and the remark of the phone row.
struct TnKivDPGerarContato::TnFone {
  QString DDD;
  QString Numero;
  QString Ramal; // empty: 0
  QString Observacao;
};

// The checks the save of a register makes of its data fields, run on the
// values of a row written in bulk (the same rules, the same messages). The
// first row of a run is checked whole; after it only the fields whose
// values change from row to row are (the others keep the defaults that
// passed). A value equal to one of the last few checked for its field is
// not checked again, nor a text that passed for the field before; nor a
// whole number where the field takes every digit and checks no limits,
// unless it is negative (its sign is a character the field may refuse);
// nor one between two of the same sign that passed, where the field takes
// every digit: its checks (present, its characters, its limits) pass for
// every number in between.
struct TnKivDPGerarContato::TnConferencia {
  static constexpr int RECENTES = 4;
  static constexpr int MAX_TEXTOS = 4096;
  struct TnFaixa {
    bool Valida = false;
    qint64 De = 0, Ate = 0;
  };
  explicit TnConferencia(TnClientDataSet *ds) {
    for (int i = 0; i < ds->FieldCount(); ++i) {
      TnField *f = ds->Fields(i);
      Campos << (f->FieldKind() == fkData ? f : nullptr);
      // A new row starts with the defaults of the fields' definitions.
      const TnFieldDefinicao *d = f->DefinicaoSeHouver();
      Padroes << (d && !nValorNulo(d->Padrao) ? f->Converter(d->Padrao) : QVariant());
      const bool inteiro = f->Tipo() == TnTipoCampo::SmallInt || f->Tipo() == TnTipoCampo::Integer ||
                           f->Tipo() == TnTipoCampo::LargeInt;
      const bool porFaixa = inteiro && (!d || d->PrimeiroRecusado(QStringLiteral("0123456789")) < 0);
      PorFaixa << porFaixa;
      SemLimites << (porFaixa && (!d || (nValorNulo(d->Minimo) && nValorNulo(d->Maximo))));
      Aceitas << (porFaixa ? FaixaAceita(f, d) : TnFaixa());
    }
    Recentes.resize(Campos.size());
    Proximo.resize(Campos.size());
    Faixas.resize(2 * Campos.size());
    Textos.resize(Campos.size());
  }
  // A whole row, by field.
  void Conferir(const QVariantList &valores) {
    for (int i = 0; i < Campos.size(); ++i)
      ConferirCampo(i, valores[i]);
  }
  // A value of field i as the field keeps it (see TnField::Converter).
  void ConferirCampo(int i, const QVariant &v) {
    TnField *f = Campos[i];
    if (!f)
      return;
    if (PorFaixa[i] && !nValorNulo(v)) {
      ConferirFaixa(i, v.toLongLong(), v);
      return;
    }
    if (v.metaType().id() == QMetaType::QString) {
      const QString &t = *static_cast<const QString *>(v.constData());
      if (!t.isEmpty()) {
        QSet<QString> &textos = Textos[i];
        if (textos.contains(t))
          return;
        if (!nConferirObrigatorio(f, v))
          nConferirConteudo(f, v);
        if (textos.size() >= MAX_TEXTOS)
          textos.clear();
        textos.insert(t);
        return;
      }
    }
    QVariantList &recentes = Recentes[i];
    if (std::any_of(recentes.cbegin(), recentes.cend(), [&v](const QVariant &r) { return TnField::MesmoValor(r, v); }))
      return;
    if (!nConferirObrigatorio(f, v))
      nConferirConteudo(f, v);
    if (recentes.size() < RECENTES)
      recentes.append(v);
    else
      recentes[Proximo[i]++ % RECENTES] = v;
  }
  // A whole number for field i (made the field's value only when it is
  // checked).
  void ConferirInteiro(int i, qint64 x) {
    if (!Campos[i])
      return;
    if (PorFaixa[i])
      ConferirFaixa(i, x, QVariant());
    else
      ConferirCampo(i, Campos[i]->Converter(QVariant(x)));
  }
  QList<TnField *> Campos;
  QVariantList Padroes;
  QList<bool> PorFaixa;
  QList<bool> SemLimites;
  QList<QVariantList> Recentes; // by field: the last values that passed
  QList<quint8> Proximo;        // by field: the place of the next one
  QList<TnFaixa> Faixas; // two per field: numbers from 0 up, negative numbers
  QList<QSet<QString>> Textos; // by field: texts that passed
  // By field that takes every digit: the numbers from 0 up its limits let
  // pass (not Valida when a limit is not a whole number of the field).
  QList<TnFaixa> Aceitas;

private:
  static TnFaixa FaixaAceita(TnField *f, const TnFieldDefinicao *d) {
    TnFaixa faixa{true, 0, std::numeric_limits<qint64>::max()};
    if (!d)
      return faixa;
    const auto limite = [f](const QVariant &l, qint64 &valor) {
      if (nValorNulo(l))
        return true;
      try {
        const QVariant c = f->Converter(l);
        if (c.metaType().id() != QMetaType::LongLong)
          return false;
        valor = c.toLongLong();
        return true;
      } catch (const std::exception &) {
        return false;
      }
    };
    if (!limite(d->Minimo, faixa.De) || !limite(d->Maximo, faixa.Ate))
      return {};
    faixa.De = std::max<qint64>(faixa.De, 0);
    if (faixa.De > faixa.Ate)
      return {};
    return faixa;
  }

  // A whole number of an integer field that takes every digit; `v` its
  // value when the caller has it made.
  void ConferirFaixa(int i, qint64 x, const QVariant &v) {
    if (SemLimites[i] && x >= 0)
      return;
    const TnFaixa &aceita = Aceitas[i];
    if (aceita.Valida && x >= aceita.De && x <= aceita.Ate)
      return;
    TnFaixa &faixa = Faixas[2 * i + (x < 0 ? 1 : 0)];
    if (faixa.Valida && x >= faixa.De && x <= faixa.Ate)
      return;
    const QVariant valor = v.isValid() ? v : QVariant(x);
    nConferirObrigatorio(Campos[i], valor);
    nConferirConteudo(Campos[i], valor);
    faixa = faixa.Valida ? TnFaixa{true, std::min(faixa.De, x), std::max(faixa.Ate, x)} : TnFaixa{true, x, x};
  }
};


// A kind of source row: the contact columns that link the contact to it and
// the source columns that hold them (in the same order), its name, e-mail
// and phones.
struct TnKivDPGerarContato::TnFonte {
  QString Tabela;
  QStringList Links;
  QStringList Chaves;
  QString Nome;
  QString Email;
  QList<TnFone> Fones;
};

TnKivDPGerarContato::TnKivDPGerarContato(QObject *owner) : TnDMPowerParam(owner) {
  TnpqPowerParam *p = npqPowerParam();
  p->SetCaption(CAPTION_DPGERARCONTATO);
  p->Add(P_TIPO)
      .SetCaption(QStringLiteral("Seleção"))
      .SetPosicao(0)
      .SetTipoControle(ntcCheckListBox)
      .SetListaValores(QStringLiteral("Filial=0;Sócio=1;Cliente=2;Fornecedor/Cliente=3"))
      .SetRequerido(true)
      .SetHint(QStringLiteral("Informe o tipo de geração"));
  p->Add(P_EMPRESA_DPGERARCONTATO).SetCaption(QStringLiteral("Empresa")).SetPosicao(1).SetMultiplaSelecao(true);
  p->Add(P_ESTAB_DPGERARCONTATO)
      .SetCaption(QStringLiteral("Filial"))
      .SetPosicao(2)
      .SetLink(QStringLiteral("nQevDCEstab"), QStringLiteral("CodigoEstab"))
      .SetMultiplaSelecao(true)
      .SetDicionario(QStringLiteral("CODIGOESTAB"));
  p->Add(P_SOCIO)
      .SetCaption(QStringLiteral("Sócio"))
      .SetPosicao(3)
      .SetLink(QStringLiteral("nQevDCSocio"), QStringLiteral("CodigoSocio"))
      .SetMultiplaSelecao(true)
      .SetDicionario(QStringLiteral("CODIGOSOCIO"));
  p->Add(P_CLIENTE).SetCaption(QStringLiteral("Cliente")).SetPosicao(4).SetMultiplaSelecao(true);
  p->Add(P_PESSOA).SetCaption(QStringLiteral("Fornecedor/Cliente")).SetPosicao(5).SetMultiplaSelecao(true);
  Habilitar();
}

TnKivDPGerarContato::~TnKivDPGerarContato() = default;

QList<TnMenuEntrada> TnKivDPGerarContato::EntradasMenu() {
  return {{.Modulo = npmnKiv,
           .Caption = CAPTION_DPGERARCONTATO,
           .Categoria = QStringLiteral("20 Movimentos\\60 Contatos"),
           .Indice = 20,
           .Separador = true}};
}

void TnKivDPGerarContato::AntesConfigurar(QWidget *form) {
  TnDMPowerParam::AntesConfigurar(form);
  if (!FMensagem)
    FMensagem = CriarListaMensagem(true);
  npqPowerParam()->Param(P_CLIENTE)->SetDicionario(QStringLiteral("CodigoCliente"));
}

void TnKivDPGerarContato::npqPowerParamParamChange(TnpqParamItem *item) {
  TnDMPowerParam::npqPowerParamParamChange(item);
  if (item && item->Alias().compare(P_TIPO, Qt::CaseInsensitive) == 0)
    Habilitar();
}

// Each filter is enabled when its kind is marked; the company with the
// establishments or the partners.
void TnKivDPGerarContato::Habilitar() {
  TnpqPowerParam *p = npqPowerParam();
  const QStringList marcados = p->Param(P_TIPO)->GetAsString().split(QLatin1Char(';'), Qt::SkipEmptyParts);
  const auto marcado = [&marcados](const QString &tipo) { return marcados.contains(tipo); };
  p->EdEnabledField(P_EMPRESA_DPGERARCONTATO, marcado(TIPO_FILIAL) || marcado(TIPO_SOCIO));
  p->EdEnabledField(P_ESTAB_DPGERARCONTATO, marcado(TIPO_FILIAL));
  p->EdEnabledField(P_SOCIO, marcado(TIPO_SOCIO));
  p->EdEnabledField(P_CLIENTE, marcado(TIPO_CLIENTE));
  p->EdEnabledField(P_PESSOA, marcado(TIPO_PESSOA));
}

void TnKivDPGerarContato::Executar() {
  TnDMPowerParam::Executar();
  TnCronometro cronometro;
  TempoInicio(cronometro);
  if (!FMensagem)
    FMensagem = CriarListaMensagem(true);
  FMensagem->Limpar();
  FGerados = 0;
  FAtualizados = 0;

  // The registers the run writes through, each under the user's right to it.
  nVerificarAbrirClasse(QStringLiteral("TnKivDMContato"));
  nVerificarAbrirClasse(QStringLiteral("TnKivDMContatoFone"));
  const auto registro = [](const QString &classe, const QString &nome) {
    TnPtrDM<TnDMClientDataSet> dm = nComoDM<TnDMClientDataSet>(CriarDM(classe));
    if (!dm)
      throw EnErro(nFormat(QStringLiteral("A classe \"%s\" não está registrada."), {classe}));
    dm->setObjectName(nome);
    return dm;
  };
  const TnPtrDM<TnDMClientDataSet> contatos = registro(QStringLiteral("TnKivDMContato"), QStringLiteral("nKivDMContato1"));
  const TnPtrDM<TnDMClientDataSet> fones =
      registro(QStringLiteral("TnKivDMContatoFone"), QStringLiteral("nKivDMContatoFone1"));

  // The conditions of the enabled filters, all checked before any query.
  TnpqPowerParam *p = npqPowerParam();
  const auto condicao = [p](const QString &alias, const QString &coluna) {
    TnpqParamItem *item = p->Param(alias);
    return item->Habilitado() ? nFiltroDoParametro(item, coluna, true) : QString();
  };
  const QString empresa = condicao(P_EMPRESA_DPGERARCONTATO, QStringLiteral("S.CODIGOEMPRESA"));
  const QString estab = condicao(P_ESTAB_DPGERARCONTATO, QStringLiteral("E.CODIGOESTAB"));
  const QString socio = condicao(P_SOCIO, QStringLiteral("S.CODIGOSOCIO"));
  const QString cliente = condicao(P_CLIENTE, QStringLiteral("C.CODIGOCLIENTE"));
  const QString pessoa = condicao(P_PESSOA, QStringLiteral("P.CODIGOPESSOA"));
  const auto onde = [](const QString &a, const QString &b) {
    QStringList partes;
    for (const QString &c : {a, b})
      if (!c.isEmpty())
        partes << c;
    return partes.isEmpty() ? QString() : QStringLiteral(" where ") + partes.join(QStringLiteral(" and "));
  };
  const auto e = [](const QString &c) { return c.isEmpty() ? QString() : QStringLiteral(" and ") + c; };

  struct TnConsulta {
    TnFonte Fonte;
    TnResultadoBD Linhas;
  };
  std::vector<TnConsulta> consultas;
  const auto consultar = [&consultas](const QString &sql, const QString &cond, TnFonte fonte) {
    consultas.push_back(
        {std::move(fonte), nDMConexao().nSQLConnection().Consultar(QString(sql).replace(QLatin1String("%s"), cond))});
  };
  const QString fax = QStringLiteral("Fax");
  if (p->Param(P_ESTAB_DPGERARCONTATO)->Habilitado())
    consultar(SQL_ESTAB, onde(empresa, estab),
              {QStringLiteral("ESTAB"),
               {QStringLiteral("CODIGOEMPRESA"), QStringLiteral("CODIGOESTAB")},
               {QStringLiteral("CODIGOEMPRESA"), QStringLiteral("CODIGOESTAB")},
               QStringLiteral("NOMEESTAB"),
               QStringLiteral("EMAIL"),
               {{QStringLiteral("DDDFONE"), QStringLiteral("NUMEROFONE"), {}, {}},
                {QStringLiteral("DDDFAX"), QStringLiteral("NUMEROFAX"), {}, fax}}});
  if (p->Param(P_SOCIO)->Habilitado())
    consultar(SQL_SOCIO, onde(empresa, socio),
              {QStringLiteral("SOCIO"),
               {QStringLiteral("CODIGOEMPRESA"), QStringLiteral("CODIGOSOCIO")},
               {QStringLiteral("CODIGOEMPRESA"), QStringLiteral("CODIGOSOCIO")},
               QStringLiteral("NOMESOCIO"),
               QStringLiteral("EMAIL"),
               {{QStringLiteral("DDDFONE"), QStringLiteral("NUMEROFONE"), QStringLiteral("RAMAL"), {}},
                {QStringLiteral("DDDFAX"), QStringLiteral("NUMEROFAX"), QStringLiteral("RAMAL"), fax}}});
  if (p->Param(P_CLIENTE)->Habilitado())
    consultar(SQL_CLIENTE, e(cliente),
              {QStringLiteral("CLIENTE"),
               {QStringLiteral("CODIGOCLIENTE")},
               {QStringLiteral("CODIGOCLIENTE")},
               QStringLiteral("RAZAOSOCIALCLIENTE"),
               QStringLiteral("EMAILCLIENTE"),
               {{QStringLiteral("DDDFONECLIENTE"), QStringLiteral("NUMEROFONECLIENTE"), {}, {}}}});
  if (p->Param(P_PESSOA)->Habilitado())
    consultar(SQL_PESSOA, e(pessoa),
              {QStringLiteral("PESSOA"),
               {QStringLiteral("CODIGOPESSOA")},
               {QStringLiteral("CODIGOPESSOA")},
               QStringLiteral("NOMEPESSOA"),
               QStringLiteral("EMAIL"),
               {{QStringLiteral("DDDFONE"), QStringLiteral("NUMEROFONE"), {}, {}}}});

  const auto liberar = qScopeGuard([this] {
    FProgresso.reset();
    FContatos = nullptr;
    FFones = nullptr;
    FChavesFone.clear();
  });
  if (!consultas.empty()) {
    int total = 0;
    for (const TnConsulta &c : std::as_const(consultas))
      total += int(c.Linhas.Linhas.size());
    FProgresso.reset(TnFraProgresso::CriarProgresso(this));
    if (PodeConfigurarVisual())
      FProgresso->MostrarSimples(Form());
    FProgresso->ConfigurarProgressoTotal(0, total, QStringLiteral("Gerando Contatos... "));
  }

  FContatos = contatos->nClientDataSet();
  FFones = fones->nClientDataSet();
  for (TnClientDataSet *ds : {FContatos, FFones}) {
    if (ds->Active())
      ds->Refresh();
    else
      ds->Open();
  }
  const auto liberarNovos = qScopeGuard([this] {
    FNovosContatos.clear();
    FNovosFones.clear();
    FLinhaFone.clear();
    FLinhaContato.clear();
    FObservacoesFone.clear();
    FValoresObservacao.clear();
    FConferirContato.reset();
    FConferirFone.reset();
  });
  FConferirContato = std::make_unique<TnConferencia>(FContatos);
  FConferirFone = std::make_unique<TnConferencia>(FFones);
  FCamposFone.clear();
  for (const char *c : {"CODIGOCONTATO", "DDD", "FONE", "RAMAL", "OBSERVFONECONTATO"})
    FCamposFone << FFones->FieldByName(QString::fromLatin1(c));
  FOrdemCamposFone = {0, 1, 2, 3, 4};
  std::sort(FOrdemCamposFone.begin(), FOrdemCamposFone.end(),
            [this](int a, int b) { return FCamposFone[a]->Index() < FCamposFone[b]->Index(); });
  FLinhaFone = FConferirFone->Padroes;
  FLinhaContato = FConferirContato->Padroes;
  FContatoConferido = false;
  FFoneConferido = false;
  // The fields a new contact sets: its code, name and e-mail, and the links
  // of its kind.
  FCampoCodigo = FContatos->FieldByName(QStringLiteral("CODIGOCONTATO"))->Index();
  FCampoNome = FContatos->FieldByName(QStringLiteral("NOMECONTATO"))->Index();
  FCampoEmail = FContatos->FieldByName(QStringLiteral("EMAIL"))->Index();
  FLinksFonte.clear();
  for (const TnConsulta &c : std::as_const(consultas)) {
    QList<int> links;
    for (const QString &link : c.Fonte.Links)
      links << FContatos->FieldByName(link)->Index();
    FLinksFonte << links;
  }
  // The new codes follow the largest stored (read once) and every code of
  // the register's rows, as the register numbers a row appended.
  FProximoCodigo = nDMSQLDataSet().PegarProximoCodigo(QStringLiteral("CONTATO"), QStringLiteral("CODIGOCONTATO"));
  const int fCodigo = FContatos->FieldByName(QStringLiteral("CODIGOCONTATO"))->Index();
  for (int r = 0; r < FContatos->RecordCount(); ++r) {
    const QVariant v = FContatos->Linha(r).value(fCodigo);
    if (!nValorNulo(v))
      FProximoCodigo = std::max(FProximoCodigo, v.toLongLong() + 1);
  }
  // The phones are looked up by their four values, not by scanning the rows.
  const int fContato = FFones->FieldByName(QStringLiteral("CODIGOCONTATO"))->Index();
  const int fDDD = FFones->FieldByName(QStringLiteral("DDD"))->Index();
  const int fFone = FFones->FieldByName(QStringLiteral("FONE"))->Index();
  const int fRamal = FFones->FieldByName(QStringLiteral("RAMAL"))->Index();
  FChavesFone.clear();
  FChavesFone.reserve(FFones->RecordCount());
  for (int r = 0; r < FFones->RecordCount(); ++r) {
    const TnRegistro &l = FFones->Linha(r);
    FChavesFone.insert({l.value(fContato).toLongLong(), l.value(fDDD).toLongLong(), l.value(fFone).toLongLong(),
                        l.value(fRamal).toLongLong()});
  }

  for (int i = 0; i < int(consultas.size()); ++i)
    GerarDaFonte(i, consultas[i].Fonte, consultas[i].Linhas);
  GravarNovos();

  FMensagem->AddMensagem(ntMsgInformacao,
                         nFormat(QStringLiteral("Foi(ram) gerado(s) %d contatos(s)."), {FGerados}));
  FMensagem->AddMensagem(ntMsgInformacao,
                         nFormat(QStringLiteral("Foi(ram) atualizado(s) %d contato(s)."), {FAtualizados}));
  FMensagem->AddConcluida(cronometro);
}

// The new contacts, then their phones (which refer to them), in the order
// they were made; the open registers read their rows again once the run has
// ended well.
void TnKivDPGerarContato::GravarNovos() {
  GravarNovosContatos();
  GravarNovosFones();
  if (FNovosContatos.isEmpty() && FNovosFones.isEmpty())
    return;
  for (const char *classe : {"TnKivDMContato", "TnKivDMContatoFone", "TnKivDCContatoFone", "TnKivDCContatoComFone"})
    AtualizarAoConcluir(QString::fromLatin1(classe));
}

// The rows of one kind of source: the contacts are found by the kind's link
// columns through a hash built once (the first contact of a key, as the
// contacts are read in code order, then those the run made) and kept up to
// date as contacts are made.
void TnKivDPGerarContato::GerarDaFonte(int indiceFonte, const TnFonte &fonte, const TnResultadoBD &linhas) {
  Q_ASSERT(fonte.Links.size() >= 1 && fonte.Links.size() <= 2 && fonte.Chaves.size() == fonte.Links.size());
  const QList<int> &links = FLinksFonte[indiceFonte];
  const auto chaveContato = [&links](const TnRegistro &l) {
    TnChaveContato chave;
    for (int k = 0; k < links.size(); ++k) {
      const int i = links[k];
      if (i >= l.size() || l[i].isNull())
        chave.Nulos |= quint8(1 << k);
      else
        chave.Valores[k] = l[i].toLongLong();
    }
    return chave;
  };
  QHash<TnChaveContato, int> posicoes;
  posicoes.reserve(FContatos->RecordCount() + FNovosContatos.size() + int(linhas.Linhas.size()));
  const auto acrescentar = [&posicoes](const TnChaveContato &chave, int posicao) {
    if (!posicoes.contains(chave))
      posicoes.insert(chave, posicao);
  };
  for (int r = 0; r < FContatos->RecordCount(); ++r)
    acrescentar(chaveContato(FContatos->Linha(r)), r);
  // The contacts made from the kinds before (-1 is the first of them).
  for (int n = 0; n < FNovosContatos.size(); ++n) {
    TnChaveContato chave;
    for (int k = 0; k < links.size(); ++k)
      if (!ValorNovoContato(FNovosContatos[n], links[k], chave.Valores[k]))
        chave.Nulos |= quint8(1 << k);
    acrescentar(chave, -1 - n);
  }

  TnField *codigo = FContatos->Fields(FCampoCodigo);
  TnField *email = FContatos->Fields(FCampoEmail);

  const auto coluna = [&linhas](const QString &nome) { return linhas.IndiceColuna(nome); };
  QList<int> colChaves;
  for (const QString &c : fonte.Chaves)
    colChaves << coluna(c);
  const int colNome = coluna(fonte.Nome);
  const int colEmail = coluna(fonte.Email);
  struct TnColunasFone {
    int DDD, Numero, Ramal, Observacao;
  };
  QList<TnColunasFone> colFones;
  for (const TnFone &f : fonte.Fones) {
    qsizetype observacao = FObservacoesFone.indexOf(f.Observacao);
    if (observacao < 0) {
      observacao = FObservacoesFone.size();
      FObservacoesFone << f.Observacao;
      FValoresObservacao << (f.Observacao.isEmpty() ? FConferirFone->Padroes[FCamposFone[4]->Index()]
                                                    : QVariant(f.Observacao));
    }
    colFones.append({coluna(f.DDD), coluna(f.Numero), f.Ramal.isEmpty() ? -1 : coluna(f.Ramal), int(observacao)});
  }
  // Every phone may be a new one: room for them all at once.
  FNovosFones.reserve(FNovosFones.size() + linhas.Linhas.size() * colFones.size());
  FNovosContatos.reserve(FNovosContatos.size() + linhas.Linhas.size());

  const QVariant nulo;
  for (const TnRegistro &linha : linhas.Linhas) {
    const auto valor = [&](int c) -> const QVariant & { return c >= 0 && c < linha.size() ? linha[c] : nulo; };
    TnChaveContato chave;
    for (int k = 0; k < colChaves.size(); ++k) {
      const QVariant &v = valor(colChaves[k]);
      if (nValorNulo(v))
        chave.Nulos |= quint8(1 << k);
      else
        chave.Valores[k] = v.toLongLong();
    }
    const QVariant &valorEmail = valor(colEmail);
    const QString textoEmail = nValorNulo(valorEmail) ? QString() : Cortar(valorEmail.toString(), TAMANHO_EMAIL);

    const auto achado = posicoes.constFind(chave);
    qint64 contato = 0;
    qsizetype fonesDoNovo = -1; // a contact made from this row: where its phones begin
    if (achado != posicoes.constEnd() && *achado >= 0) {
      FContatos->SetRecNo(*achado);
      FContatos->Edit();
      if (textoEmail.isEmpty())
        email->Clear();
      else
        email->SetAsString(textoEmail);
      FContatos->Post();
      contato = codigo->AsLargeInt();
      ++FAtualizados;
    } else if (achado != posicoes.constEnd()) {
      // A contact this run made: its e-mail is the latest source's (the
      // one field of it that changes).
      TnNovoContato &novo = FNovosContatos[-1 - *achado];
      novo.Email = textoEmail.isEmpty() ? QString() : textoEmail;
      FConferirContato->ConferirCampo(FCampoEmail, novo.Email.isNull() ? QVariant() : QVariant(novo.Email));
      contato = novo.Codigo;
      // Its phones so far, to be found as any contact's.
      if (novo.FimFone >= 0) {
        for (qsizetype i = novo.PrimeiroFone; i < novo.FimFone; ++i) {
          const qint64 *p = FNovosFones.at(i).Partes;
          FChavesFone.insert({p[0], p[1], p[2], p[3]});
        }
        novo.FimFone = -1;
      }
      ++FAtualizados;
    } else {
      // A new row of the register: its defaults, the next code, the
      // source's name, links and e-mail, checked as its save checks them.
      TnNovoContato novo;
      contato = FProximoCodigo;
      novo.Codigo = contato;
      const QVariant &valorNome = valor(colNome);
      novo.Nome = nValorNulo(valorNome) ? QString() : Cortar(valorNome.toString(), TAMANHO_NOME);
      novo.Links = chave;
      novo.Fonte = indiceFonte;
      novo.Email = textoEmail.isEmpty() ? QString() : textoEmail;
      ConferirNovoContato(novo);
      ++FProximoCodigo;
      posicoes.insert(chave, -1 - int(FNovosContatos.size()));
      novo.PrimeiroFone = FNovosFones.size();
      FNovosContatos.append(std::move(novo));
      ++FGerados;
      fonesDoNovo = FNovosFones.size();
    }

    // The source row as a message names it, made only for a message.
    const auto origem = [&] {
      QStringList partes;
      for (int k = 0; k < colChaves.size(); ++k)
        partes << (chave.Nulos & (1 << k) ? QStringLiteral("-") : QString::number(chave.Valores[k]));
      return fonte.Tabela + QLatin1Char(' ') + partes.join(QLatin1Char('/'));
    };
    for (const TnColunasFone &f : colFones)
      GravarFone(contato, fonesDoNovo, valor(f.DDD), valor(f.Numero), f.Ramal < 0 ? nullptr : &valor(f.Ramal),
                 f.Observacao, origem);
    if (fonesDoNovo >= 0)
      FNovosContatos.last().FimFone = FNovosFones.size();
    if (FProgresso)
      FProgresso->IncProgressoTotal();
  }
}

// A phone of the source becomes a phone row of the contact when both DDD
// and number have digits and the contact has no row of the same four
// values. A part too large for its column is not stored and is listed.
// A contact made from the row of the phone (`fonesDoNovo` where its phones
// begin in FNovosFones; -1 for any other) has no phone but those.
void TnKivDPGerarContato::GravarFone(qint64 contato, qsizetype fonesDoNovo, const QVariant &dddFonte,
                                     const QVariant &numeroFonte, const QVariant *ramalFonte,
                                     int observacao, const std::function<QString()> &origem) {
  qint64 ddd = 0, numero = 0, ramal = 0;
  if (!LerParte(dddFonte, MAIOR_PARTE, ddd) || !LerParte(numeroFonte, MAIOR_FONE, numero))
    return;
  const bool comRamal = ramalFonte && LerParte(*ramalFonte, MAIOR_PARTE, ramal);
  if (!comRamal)
    ramal = 0;
  if (ddd < 0 || numero < 0 || ramal < 0) {
    // The part that does not fit is named: the number, or the DDD, number
    // and extension (as their digits).
    QString texto = Digitos(numeroFonte);
    if (numero >= 0)
      texto = Digitos(dddFonte) + QLatin1Char('/') + texto +
              (comRamal ? QLatin1Char('/') + Digitos(*ramalFonte) : QString());
    FMensagem->AddMensagem(ntMsgAviso,
                           nFormat(nMsg(QStringLiteral("nKivSFoneGerarContatoInvalido")), {texto, origem()}));
    return;
  }
  if (fonesDoNovo >= 0) {
    for (qsizetype i = fonesDoNovo; i < FNovosFones.size(); ++i) {
      const qint64 *p = FNovosFones.at(i).Partes;
      if (p[1] == ddd && p[2] == numero && p[3] == ramal)
        return; // the contact has it already
    }
  } else {
    const qsizetype antes = FChavesFone.size();
    FChavesFone.insert({contato, ddd, numero, ramal});
    if (FChavesFone.size() == antes)
      return; // the contact has it already
  }
  // The row checked as the register's save checks it: its defaults and the
  // phone's values; the first whole, then the fields the phones set.
  TnNovoFone novo{{contato, ddd, numero, ramal}, observacao};
  const int iObservacao = FCamposFone[4]->Index();
  const QVariant &valorObservacao = FValoresObservacao[observacao];
  if (!FFoneConferido) {
    for (int i = 0; i < 4; ++i)
      FLinhaFone[FCamposFone[i]->Index()] = FCamposFone[i]->Converter(novo.Partes[i]);
    FLinhaFone[iObservacao] = valorObservacao;
    FConferirFone->Conferir(FLinhaFone);
    FFoneConferido = true;
  } else {
    // In the order of the fields, as a whole row is checked.
    for (int i = 0; i < FCamposFone.size(); ++i) {
      const int k = FOrdemCamposFone[i];
      if (k < 4)
        FConferirFone->ConferirInteiro(FCamposFone[k]->Index(), novo.Partes[k]);
      else
        FConferirFone->ConferirCampo(iObservacao, valorObservacao);
    }
  }
  FNovosFones.append(std::move(novo));
}

namespace {
// A value of a row written in bulk, by its field's kind (a text, or a whole
// number).
void DefinirNoLote(TnGravadorLote &g, int coluna, bool texto, const QVariant &v) {
  if (nValorNulo(v))
    g.Clear(coluna);
  else if (texto)
    g.SetAsString(coluna, v.toString());
  else
    g.SetAsInteger(coluna, v.toLongLong());
}

// A whole number written in bulk as its field keeps it.
void DefinirInteiroNoLote(TnGravadorLote &g, int coluna, bool texto, qint64 v) {
  if (texto)
    g.SetAsString(coluna, QString::number(v));
  else
    g.SetAsInteger(coluna, v);
}

// A text written in bulk (a null text: Null).
void DefinirTextoNoLote(TnGravadorLote &g, int coluna, bool texto, const QString &v) {
  if (v.isNull())
    g.Clear(coluna);
  else if (texto)
    g.SetAsString(coluna, v);
  else
    DefinirNoLote(g, coluna, texto, QVariant(v));
}

// The data fields of a register's dataset: their places, names and whether
// each is a text.
void CamposDoLote(TnClientDataSet *ds, QList<int> &campos, QStringList &colunas, QList<bool> &textos) {
  for (int i = 0; i < ds->FieldCount(); ++i) {
    TnField *f = ds->Fields(i);
    if (f->FieldKind() != fkData)
      continue;
    campos << i;
    colunas << f->FieldName();
    textos << (f->Tipo() == TnTipoCampo::String || f->Tipo() == TnTipoCampo::Memo);
  }
}

// The writer's end: a row the database refused ends the run with its error.
void EncerrarLote(TnGravadorLote &g) {
  g.Gravar();
  if (!g.Recusadas().isEmpty())
    throw nErroDaRecusa(g.Recusadas().first());
}
} // namespace

// The value of field `campo` of a new contact: a link of its kind, or the
// field's default. False when it is Null.
bool TnKivDPGerarContato::ValorNovoContato(const TnNovoContato &novo, int campo, qint64 &valor) const {
  const QList<int> &links = FLinksFonte[novo.Fonte];
  const qsizetype k = links.indexOf(campo);
  if (k >= 0) {
    if (novo.Links.Nulos & (1 << k))
      return false;
    valor = novo.Links.Valores[k];
    return true;
  }
  const QVariant &padrao = FConferirContato->Padroes[campo];
  if (padrao.isNull())
    return false;
  valor = padrao.toLongLong();
  return true;
}

// A new contact checked as the register's save checks it: the first whole
// (the defaults of the fields with the contact's values), then, in the
// order of the fields, the ones a contact sets (the others keep the
// defaults checked with the first).
void TnKivDPGerarContato::ConferirNovoContato(const TnNovoContato &novo) {
  const QList<int> &links = FLinksFonte[novo.Fonte];
  const auto valorLink = [&](int k) -> QVariant {
    return FContatos->Fields(links[k])->Converter(novo.Links.Nulos & (1 << k) ? QVariant()
                                                                                : QVariant(novo.Links.Valores[k]));
  };
  const QVariant email = novo.Email.isNull() ? QVariant() : QVariant(novo.Email);
  if (!FContatoConferido) {
    FLinhaContato = FConferirContato->Padroes;
    FLinhaContato[FCampoCodigo] = FContatos->Fields(FCampoCodigo)->Converter(novo.Codigo);
    FLinhaContato[FCampoNome] = novo.Nome;
    for (int k = 0; k < links.size(); ++k)
      FLinhaContato[links[k]] = valorLink(k);
    FLinhaContato[FCampoEmail] = email;
    FConferirContato->Conferir(FLinhaContato);
    FContatoConferido = true;
    return;
  }
  for (int i = 0; i < FConferirContato->Campos.size(); ++i) {
    if (i == FCampoCodigo)
      FConferirContato->ConferirInteiro(i, novo.Codigo);
    else if (i == FCampoNome)
      FConferirContato->ConferirCampo(i, novo.Nome);
    else if (i == FCampoEmail)
      FConferirContato->ConferirCampo(i, email);
    else if (const qsizetype k = links.indexOf(i); k >= 0) {
      if (novo.Links.Nulos & (1 << k))
        FConferirContato->ConferirCampo(i, QVariant());
      else
        FConferirContato->ConferirInteiro(i, novo.Links.Valores[k]);
    }
  }
}

// The new contacts through the bulk writer.
void TnKivDPGerarContato::GravarNovosContatos() {
  if (FNovosContatos.isEmpty())
    return;
  QList<int> campos;
  QStringList colunas;
  QList<bool> textos;
  CamposDoLote(FContatos, campos, colunas, textos);
  // By kind and column: the link of the kind the column holds (-1: none).
  QList<QList<int>> linkDaColuna;
  for (const QList<int> &links : std::as_const(FLinksFonte)) {
    QList<int> l;
    for (int i : std::as_const(campos))
      l << int(links.indexOf(i));
    linkDaColuna << l;
  }
  TnGravadorLote g(nDMConexao().nSQLConnection(), QStringLiteral("CONTATO"), colunas);
  for (const TnNovoContato &novo : std::as_const(FNovosContatos)) {
    const QList<int> &links = linkDaColuna[novo.Fonte];
    for (int c = 0; c < campos.size(); ++c) {
      const int i = campos[c];
      if (i == FCampoCodigo)
        DefinirInteiroNoLote(g, c, textos[c], novo.Codigo);
      else if (i == FCampoNome)
        DefinirTextoNoLote(g, c, textos[c], novo.Nome);
      else if (i == FCampoEmail)
        DefinirTextoNoLote(g, c, textos[c], novo.Email);
      else if (const int k = links[c]; k >= 0) {
        if (novo.Links.Nulos & (1 << k))
          g.Clear(c);
        else
          DefinirInteiroNoLote(g, c, textos[c], novo.Links.Valores[k]);
      } else
        DefinirNoLote(g, c, textos[c], FConferirContato->Padroes[i]);
    }
    g.Acrescentar();
  }
  EncerrarLote(g);
}

// The new phones through the bulk writer.
void TnKivDPGerarContato::GravarNovosFones() {
  if (FNovosFones.isEmpty())
    return;
  QList<int> campos;
  QStringList colunas;
  QList<bool> textos;
  CamposDoLote(FFones, campos, colunas, textos);
  QList<int> doFone; // by column: the phone's part (0-3) or remark (4) it takes; -1: the default
  for (int i : std::as_const(campos))
    doFone << int(FCamposFone.indexOf(FFones->Fields(i)));
  TnGravadorLote g(nDMConexao().nSQLConnection(), QStringLiteral("CONTATOFONE"), colunas);
  for (const TnNovoFone &fone : std::as_const(FNovosFones)) {
    for (int c = 0; c < campos.size(); ++c) {
      const int k = doFone[c];
      if (k >= 0 && k < 4)
        DefinirInteiroNoLote(g, c, textos[c], fone.Partes[k]);
      else if (k == 4 && !FObservacoesFone[fone.Observacao].isEmpty())
        DefinirTextoNoLote(g, c, textos[c], FObservacoesFone[fone.Observacao]);
      else
        DefinirNoLote(g, c, textos[c], FConferirFone->Padroes[campos[c]]);
    }
    g.Acrescentar();
  }
  EncerrarLote(g);
}

namespace {
TnRegistroUnidade RegistroKivDPGerarContato{nClasse<TnKivDPGerarContato>(CLASSE_DPGERARCONTATO)};
} // namespace
