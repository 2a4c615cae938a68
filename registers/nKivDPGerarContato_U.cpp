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
    "select S.CODIGOEMPRESA ,S.NOMEEMPRESA ,E.CODIGOESTAB ,E.NOMEESTAB ,E.DDDFONE ,E.NUMEROFONE ,E.DDDFAX "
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

} // namespace

// A phone of a source row: its columns and the remark of the phone row.
struct TnKivDPGerarContato::TnFone {
  QString DDD;
  QString Numero;
  QString Ramal; // empty: 0
  QString Observacao;
};

// The checks the save of a register makes of its data fields, run on the
// values of a row written in bulk (the same rules, the same messages). A
// value equal to the last one checked for its field is not checked again;
// nor is a whole number between two of the same sign that passed, where the
// field takes every digit: its checks (present, its characters, its limits)
// pass for every number in between.
struct TnKivDPGerarContato::TnConferencia {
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
      PorFaixa << (inteiro && (!d || d->PrimeiroRecusado(QStringLiteral("0123456789")) < 0));
    }
    Ultimos.resize(Campos.size());
    Conferidos.resize(Campos.size());
    Faixas.resize(2 * Campos.size());
  }
  void Conferir(const QVariantList &valores) {
    for (int i = 0; i < Campos.size(); ++i) {
      TnField *f = Campos[i];
      if (!f)
        continue;
      const QVariant &v = valores[i];
      if (PorFaixa[i] && !nValorNulo(v)) {
        const qint64 x = v.toLongLong();
        TnFaixa &faixa = Faixas[2 * i + (x < 0 ? 1 : 0)];
        if (faixa.Valida && x >= faixa.De && x <= faixa.Ate)
          continue;
        nConferirObrigatorio(f, v);
        nConferirConteudo(f, v);
        faixa = faixa.Valida ? TnFaixa{true, std::min(faixa.De, x), std::max(faixa.Ate, x)} : TnFaixa{true, x, x};
        continue;
      }
      if (Conferidos[i] && TnField::MesmoValor(Ultimos[i], v))
        continue;
      if (!nConferirObrigatorio(f, v))
        nConferirConteudo(f, v);
      Ultimos[i] = v;
      Conferidos[i] = true;
    }
  }
  QList<TnField *> Campos;
  QVariantList Padroes;
  QList<bool> PorFaixa;
  QVariantList Ultimos;
  QList<bool> Conferidos;
  QList<TnFaixa> Faixas; // two per field: numbers from 0 up, negative numbers
};

namespace {
// Writes the rows (values by the fields of `ds`) into the register's table
// through the bulk writer; a row the database refuses ends the run with its
// error.
void GravarEmLote(TnClientDataSet *ds, const QString &tabela, const QList<QVariantList> &linhas) {
  if (linhas.isEmpty())
    return;
  QList<int> campos;
  QStringList colunas;
  for (int i = 0; i < ds->FieldCount(); ++i)
    if (ds->Fields(i)->FieldKind() == fkData) {
      campos << i;
      colunas << ds->Fields(i)->FieldName();
    }
  TnGravadorLote g(nDMConexao().nSQLConnection(), tabela, colunas);
  for (const QVariantList &l : linhas) {
    for (int c = 0; c < campos.size(); ++c) {
      const QVariant &v = l[campos[c]];
      if (nValorNulo(v))
        g.Clear(c);
      else if (ds->Fields(campos[c])->Tipo() == TnTipoCampo::String ||
               ds->Fields(campos[c])->Tipo() == TnTipoCampo::Memo)
        g.SetAsString(c, v.toString());
      else
        g.SetAsInteger(c, v.toLongLong());
    }
    g.Acrescentar();
  }
  g.Gravar();
  if (!g.Recusadas().isEmpty())
    throw nErroDaRecusa(g.Recusadas().first());
}
} // namespace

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
    FConferirContato.reset();
    FConferirFone.reset();
  });
  FConferirContato = std::make_unique<TnConferencia>(FContatos);
  FConferirFone = std::make_unique<TnConferencia>(FFones);
  FCamposFone.clear();
  for (const char *c : {"CODIGOCONTATO", "DDD", "FONE", "RAMAL", "OBSERVFONECONTATO"})
    FCamposFone << FFones->FieldByName(QString::fromLatin1(c));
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

  for (TnConsulta &c : consultas)
    GerarDaFonte(c.Fonte, c.Linhas);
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
  GravarEmLote(FContatos, QStringLiteral("CONTATO"), FNovosContatos);
  GravarEmLote(FFones, QStringLiteral("CONTATOFONE"), FNovosFones);
  if (FNovosContatos.isEmpty() && FNovosFones.isEmpty())
    return;
  for (const char *classe : {"TnKivDMContato", "TnKivDMContatoFone", "TnKivDCContatoFone", "TnKivDCContatoComFone"})
    AtualizarAoConcluir(QString::fromLatin1(classe));
}

// The rows of one kind of source: the contacts are found by the kind's link
// columns through a hash built once (the first contact of a key, as the
// contacts are read in code order, then those the run made) and kept up to
// date as contacts are made.
void TnKivDPGerarContato::GerarDaFonte(const TnFonte &fonte, const TnResultadoBD &linhas) {
  QList<int> links;
  for (const QString &c : fonte.Links)
    links << FContatos->FieldByName(c)->Index();
  const auto chaveContato = [&links](const TnRegistro &l) {
    QStringList partes;
    for (int i : links)
      partes << (l.value(i).isNull() ? QStringLiteral("-") : l.value(i).toString());
    return partes.join(QLatin1Char('|'));
  };
  QHash<QString, int> posicoes;
  posicoes.reserve(FContatos->RecordCount() + int(linhas.Linhas.size()));
  for (int r = 0; r < FContatos->RecordCount(); ++r) {
    const QString chave = chaveContato(FContatos->Linha(r));
    if (!posicoes.contains(chave))
      posicoes.insert(chave, r);
  }
  // The contacts made from the kinds before (-1 is the first of them).
  for (int n = 0; n < FNovosContatos.size(); ++n) {
    const QString chave = chaveContato(FNovosContatos[n]);
    if (!posicoes.contains(chave))
      posicoes.insert(chave, -1 - n);
  }

  TnField *codigo = FContatos->FieldByName(QStringLiteral("CODIGOCONTATO"));
  TnField *nome = FContatos->FieldByName(QStringLiteral("NOMECONTATO"));
  TnField *email = FContatos->FieldByName(QStringLiteral("EMAIL"));
  QList<TnField *> camposLink;
  for (const QString &c : fonte.Links)
    camposLink << FContatos->FieldByName(c);

  const auto coluna = [&linhas](const QString &nome) { return linhas.IndiceColuna(nome); };
  QList<int> colChaves;
  for (const QString &c : fonte.Chaves)
    colChaves << coluna(c);
  const int colNome = coluna(fonte.Nome);
  const int colEmail = coluna(fonte.Email);
  struct TnColunasFone {
    int DDD, Numero, Ramal;
    QString Observacao;
  };
  QList<TnColunasFone> colFones;
  for (const TnFone &f : fonte.Fones)
    colFones.append({coluna(f.DDD), coluna(f.Numero), f.Ramal.isEmpty() ? -1 : coluna(f.Ramal), f.Observacao});

  for (const TnRegistro &linha : linhas.Linhas) {
    QStringList partes;
    QVariantList valores;
    for (int c : colChaves) {
      const QVariant v = linha.value(c);
      valores << (nValorNulo(v) ? QVariant() : QVariant(v.toLongLong()));
      partes << (nValorNulo(v) ? QStringLiteral("-") : QString::number(v.toLongLong()));
    }
    const QString chave = partes.join(QLatin1Char('|'));
    const QVariant valorEmail = linha.value(colEmail);
    const QString textoEmail = nValorNulo(valorEmail) ? QString() : Cortar(valorEmail.toString(), TAMANHO_EMAIL);
    const auto definirEmail = [&] {
      if (textoEmail.isEmpty())
        email->Clear();
      else
        email->SetAsString(textoEmail);
    };

    const auto achado = posicoes.constFind(chave);
    qint64 contato = 0;
    if (achado != posicoes.constEnd() && *achado >= 0) {
      FContatos->SetRecNo(*achado);
      FContatos->Edit();
      definirEmail();
      FContatos->Post();
      contato = codigo->AsLargeInt();
      ++FAtualizados;
    } else if (achado != posicoes.constEnd()) {
      // A contact this run made: its e-mail is the latest source's.
      QVariantList &novo = FNovosContatos[-1 - *achado];
      novo[email->Index()] = textoEmail.isEmpty() ? QVariant() : QVariant(textoEmail);
      FConferirContato->Conferir(novo);
      contato = novo[codigo->Index()].toLongLong();
      ++FAtualizados;
    } else {
      // A new row of the register: its defaults, the next code, the
      // source's name, links and e-mail, checked as its save checks them.
      QVariantList novo = FConferirContato->Padroes;
      contato = FProximoCodigo;
      novo[codigo->Index()] = codigo->Converter(contato);
      const QVariant valorNome = linha.value(colNome);
      novo[nome->Index()] = nValorNulo(valorNome) ? QString() : Cortar(valorNome.toString(), TAMANHO_NOME);
      for (int i = 0; i < camposLink.size(); ++i)
        novo[camposLink[i]->Index()] = camposLink[i]->Converter(valores[i]);
      novo[email->Index()] = textoEmail.isEmpty() ? QVariant() : QVariant(textoEmail);
      FConferirContato->Conferir(novo);
      ++FProximoCodigo;
      posicoes.insert(chave, -1 - int(FNovosContatos.size()));
      FNovosContatos.append(std::move(novo));
      ++FGerados;
    }

    // The source row as a message names it, made only for a message.
    const auto origem = [&] { return fonte.Tabela + QLatin1Char(' ') + partes.join(QLatin1Char('/')); };
    for (const TnColunasFone &f : colFones)
      GravarFone(contato,
                 {Digitos(linha.value(f.DDD)), Digitos(linha.value(f.Numero)),
                  f.Ramal < 0 ? QString() : Digitos(linha.value(f.Ramal)), f.Observacao},
                 origem);
    if (FProgresso)
      FProgresso->IncProgressoTotal();
  }
}

// A phone of the source (its parts as digits) becomes a phone row of the
// contact when both DDD and number are there and the contact has no row of
// the same four values. A part too large for its column is not stored and
// is listed.
void TnKivDPGerarContato::GravarFone(qint64 contato, const TnFone &fone, const std::function<QString()> &origem) {
  if (fone.DDD.isEmpty() || fone.Numero.isEmpty())
    return;
  const qint64 ddd = Parte(fone.DDD, MAIOR_PARTE);
  const qint64 numero = Parte(fone.Numero, MAIOR_FONE);
  const qint64 ramal = fone.Ramal.isEmpty() ? 0 : Parte(fone.Ramal, MAIOR_PARTE);
  if (ddd < 0 || numero < 0 || ramal < 0) {
    // The part that does not fit is named: the number, or the DDD, number
    // and extension.
    QString texto = fone.Numero;
    if (numero >= 0)
      texto = fone.DDD + QLatin1Char('/') + fone.Numero + (fone.Ramal.isEmpty() ? QString() : QLatin1Char('/') + fone.Ramal);
    FMensagem->AddMensagem(ntMsgAviso,
                           nFormat(nMsg(QStringLiteral("nKivSFoneGerarContatoInvalido")), {texto, origem()}));
    return;
  }
  const TnChaveFone chave{contato, ddd, numero, ramal};
  if (FChavesFone.contains(chave))
    return;
  const qint64 partes[] = {contato, ddd, numero, ramal};
  QVariantList novo = FConferirFone->Padroes;
  for (int i = 0; i < 4; ++i)
    novo[FCamposFone[i]->Index()] = FCamposFone[i]->Converter(partes[i]);
  if (!fone.Observacao.isEmpty())
    novo[FCamposFone[4]->Index()] = fone.Observacao;
  FConferirFone->Conferir(novo);
  FNovosFones.append(std::move(novo));
  FChavesFone.insert(chave);
}

namespace {
TnRegistroUnidade RegistroKivDPGerarContato{nClasse<TnKivDPGerarContato>(CLASSE_DPGERARCONTATO)};
} // namespace
