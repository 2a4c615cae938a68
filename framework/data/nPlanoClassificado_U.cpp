/*
 * Ties a TnClassification checker to a register's life cycle and formats the classification field
 * through the chart's mask. The constructor copies the table, columns and refusal texts into the
 * checker and leaves it off. AposAbrir sets the checker's loader and turns it on; AposFechar
 * undoes both. The post and delete hooks pass the row's classification, key and zero-based type to
 * the checker, and Recusar turns its EnErro into EnField on the classification field.
 * TnConsultaPlanoClassificado builds and displays the consultation's indented text column.
 */
#include "nPlanoClassificado_U.h"

#include "nClientDataSet_U.h"
#include "nDMClientDataSet_U.h"
#include "nDMSQLDataSet_U.h"
#include "nEsquema_U.h"
#include "nExcecoes_U.h"
#include "nField_U.h"
#include "nFieldDefinicao_U.h"
#include "nMensagens_U.h"
#include "nParams_U.h"

#include <QObject>
#include <QVariant>

QString nMascaraOpcaoSistema(const QString &coluna, const QString &constante) {
  const QVariant v = nDMSQLDataSet().PegarValorCampo(QStringLiteral("OPCAOSISTEMA"), coluna);
  // An invalid or Null value raises the message named by constante.
  if (!v.isValid() || v.isNull())
    throw EnErro(nMsg(constante));
  return v.toString().trimmed();
}

bool nCodigoEmUso(const QString &tabela, const QString &coluna, qint64 codigo) {
  TnTabelaDef def(tabela);
  // A table that has no definition counts as unused, and no query is made.
  if (!nDefinicaoTabela(tabela, def))
    return false;
  // The code is bound as pCodigo rather than placed into the SQL text.
  return nDMSQLDataSet().PegarTemRegistro(tabela, coluna, coluna + QStringLiteral(" = :pCodigo"),
                                          TnParams{{QStringLiteral("pCodigo"), codigo}});
}

// ---------------------------------------------------------------- register

TnPlanoClassificado::TnPlanoClassificado(TnDMClientDataSet *dm, TnDefPlanoClassificado def)
    : FDM(dm), FDef(std::move(def)) {
  FChecker.SetNomeTabela(FDef.Tabela);
  FChecker.SetClassificacao(FDef.Classificacao);
  FChecker.SetTipoConta(FDef.Tipo);
  FChecker.SetChaveLocal(FDef.Chave);
  FChecker.SetPrimeiroNivel1(false);
  FChecker.SetPrimeiroNivelAnalitico(false);
  // The checker stays off until AposAbrir, so no row is checked before the chart is loaded.
  FChecker.SetAtivar(false);
  const TnTextosClassificacao &t = FDef.Textos;
  FChecker.SetMsgTituloExistente(t.TituloExistente);
  FChecker.SetMsgFaltaTituloNivelAnterior(t.FaltaTituloNivelAnterior);
  FChecker.SetMsgCom1NivelDevemSerTitulo(t.Com1NivelDevemSerTitulo);
  FChecker.SetMsgFaltaTitulo(t.FaltaTitulo);
  FChecker.SetMsgNaoEncontrada(t.NaoEncontrada);
  FChecker.SetMsgAnaliticaSinteticaIgual(t.AnaliticaSinteticaIgual);
  FChecker.SetMsgComSubordinadasNoPlano(t.ComSubordinadasNoPlano);
}

void TnPlanoClassificado::LigarCampos() {
  Campo(FDef.Classificacao)->OnSetText = [this](TnField *f, const QString &texto) { DefinirTexto(f, texto); };
}

TnField *TnPlanoClassificado::Campo(const QString &nome) const { return FDM->nClientDataSet()->FieldByName(nome); }

void TnPlanoClassificado::Recusar(const EnErro &erro) const {
  // This always throws, so each hook's catch block leaves through it.
  throw EnField(Campo(FDef.Classificacao), erro.Mensagem());
}

void TnPlanoClassificado::AposAbrir() {
  // The allowed characters are set again on every open.
  Campo(FDef.Classificacao)->Definicao().CaracteresPermitidos = QStringLiteral("0-9,.");
  FChecker.SetCarregador(&TnClassification::CarregarDaTabela);
  FChecker.SetAtivar(true);
}

void TnPlanoClassificado::AposFechar() {
  FChecker.SetAtivar(false);
  FChecker.SetCarregador({});
}

void TnPlanoClassificado::AntesGravar() {
  const QString classif = Campo(FDef.Classificacao)->AsString().trimmed();
  // The stored type is 1 synthetic or 2 analytic; the checker gets it minus one, so 2 becomes 1.
  const int tipo = Campo(FDef.Tipo)->AsInteger() - 1;
  try {
    // An updated row passes its own key, so its current entry is not counted against it.
    if (FDM->nClientDataSet()->State() == dsInsert)
      FChecker.CheckInsert(classif, tipo);
    else
      FChecker.CheckUpdate(classif, tipo, Campo(FDef.Chave)->AsString());
  } catch (const EnErro &e) {
    Recusar(e);
  }
}

void TnPlanoClassificado::AposGravar() {
  try {
    FChecker.Adicionar(Campo(FDef.Classificacao)->AsString().trimmed(), Campo(FDef.Chave)->AsString(),
                       Campo(FDef.Tipo)->AsInteger() - 1);
  } catch (const EnErro &e) {
    Recusar(e);
  }
}

void TnPlanoClassificado::AntesExcluir() {
  // The key is kept for AposExcluir, which runs after the row has been deleted.
  FChaveExcluida = Campo(FDef.Chave)->AsString();
  try {
    FChecker.CheckDelete(FChaveExcluida);
  } catch (const EnErro &e) {
    Recusar(e);
  }
}

void TnPlanoClassificado::AposExcluir() { FChecker.SincroDeletar(FChaveExcluida); }

void TnPlanoClassificado::AposAtualizar() { FChecker.Refresh(); }

void TnPlanoClassificado::DefinirTexto(TnField *campo, const QString &texto) {
  const QString mascara = Mascara();
  // If Mascara raises, SetValue never runs and the field keeps its value.
  campo->SetValue(FormatarClassificacao(mascara, texto));
}

void TnPlanoClassificado::InstalarTeclado(QWidget *form) {
  const auto &gancho = nGanchosForm().TeclaCampo;
  if (!form || !gancho)
    return;
  // The hook saves the control's previous key-up handler into FClassifOnKeyUp.
  gancho(form, FDef.Classificacao, FClassifOnKeyUp,
         [this](QObject *sender, int &key, Qt::KeyboardModifiers shift) { ClassifContaDoKeyUp(sender, key, shift); });
}

void TnPlanoClassificado::ClassifContaDoKeyUp(QObject *sender, int &key, Qt::KeyboardModifiers shift) {
  // The previous handler runs first and may change key through the reference.
  if (FClassifOnKeyUp)
    FClassifOnKeyUp(sender, key, shift);
  // Modifier bits are masked off before the key is compared with the Qt digit, period and comma
  // codes.
  const int tecla = key & ~int(Qt::KeyboardModifierMask);
  const bool digito = tecla >= Qt::Key_0 && tecla <= Qt::Key_9;
  if (!digito && tecla != Qt::Key_Period && tecla != Qt::Key_Comma)
    return;
  const QString mascara = Mascara();
  // The mask is read before this check, so a missing mask raises even when there is no sender.
  if (!sender)
    return;
  const QVariant atual = sender->property("text");
  if (!atual.isValid())
    return;
  const QString texto =
      ControlarDigitoClassificacao(key | int(shift & Qt::KeypadModifier), atual.toString(), mascara);
  sender->setProperty("text", texto);
  sender->setProperty("cursorPosition", int(texto.size()));
}

// ---------------------------------------------------------------- consultation

namespace {
const QString MARCADOR_ANALITICA = QStringLiteral("  .  ");
} // namespace

void TnConsultaPlanoClassificado::Ligar(TnField *texto, TnField *tipo, TnField *classificacao) {
  FTexto = texto;
  FTipo = tipo;
  FClassificacao = classificacao;
  // The text column is display-only and is not written back.
  FTexto->SetAtualizar(false);
  FTexto->OnGetText = [this](TnField *f, QString &t, bool) { t = TextoExibido(f->AsString(), FTipo->AsInteger()); };
}

QString TnConsultaPlanoClassificado::Texto(const QString &classificacao, int tipo, const QString &descricao) {
  // Texto("1.01", 2, "Caixa") gives "1.01  .  Caixa"; with type 1 it gives "1.01     Caixa".
  return classificacao + QStringLiteral("  ") + (tipo == 2 ? QStringLiteral(".") : QStringLiteral(" ")) +
         QStringLiteral("  ") + descricao;
}

QString TnConsultaPlanoClassificado::TextoExibido(const QString &texto, int tipo) {
  QString exibido = texto;
  if (tipo != 2)
    return exibido;
  const int p = exibido.indexOf(MARCADOR_ANALITICA);
  // Only the first marker is blanked, and the width is kept: "1.01  .  Caixa" shows as "1.01
  // Caixa".
  if (p >= 0)
    exibido.replace(p, MARCADOR_ANALITICA.size(), QString(MARCADOR_ANALITICA.size(), QLatin1Char(' ')));
  return exibido;
}

void TnConsultaPlanoClassificado::CopiarTexto(TnClientDataSet *origem, const QString &descricao) {
  FTexto->SetValue(Texto(FClassificacao->AsString(), FTipo->AsInteger(), origem->FieldByName(descricao)->AsString()));
}
