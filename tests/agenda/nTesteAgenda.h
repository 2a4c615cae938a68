#pragma once
// What the agenda's tests share: rows of AGENDAUSUARIO written directly, the
// agenda globals cleared, the texts of the questions asked.
#include "nConexaoBD_U.h"
#include "nDialogos_U.h"
#include "nDMConexao_U.h"
#include "nKivAgendaComum_U.h"

#include <QDateTime>
#include <QStringList>
#include <QVariant>

struct TnLinhaAgenda {
  int Orig = 3;
  int Seq = 0;
  int Dest = 3;
  QDateTime Inicio;
  QDateTime Fim;
  QString Concluida = QStringLiteral("0");
  QVariant Pai{};
  int Tipo = 0;
  QString Info{};
  QString Multipla{};
  int Indice = -1;
  QString Titulo = QStringLiteral("Reunião");
  int Opcoes = 0; // 1: all day (written only when set)
};

inline void nGravarLinhaAgenda(const TnLinhaAgenda &l) {
  auto nulo = [](const QString &s) { return s.isEmpty() ? QVariant() : QVariant(s); };
  nDMConexao().nSQLConnection().Executar(
      QStringLiteral("insert into AGENDAUSUARIO (CODIGOUSUARIOORIG, SEQAGENDA, CODIGOUSUARIODEST, SEQAGENDAPAI, "
                     "TIPOTAREFA, DATAHORAINICIO, DATAHORAFIM, TITULOTAREFA, INDICERECORRENCIATAREFA, "
                     "INFORECORRENCIATAREFA, CONCLUIDA, MULTIPLA, OPCAOTAREFA) values (:o, :s, :d, :p, :t, :i, :f, :ti, "
                     ":ir, :inf, :c, :m, :op)"),
      QVariantList{l.Orig, l.Seq, l.Dest, l.Pai, l.Tipo, l.Inicio, l.Fim, l.Titulo, l.Indice, nulo(l.Info),
                   l.Concluida, nulo(l.Multipla), l.Opcoes ? QVariant(l.Opcoes) : QVariant()});
}

inline void nLimparGlobaisAgenda() {
  for (const QString &g : {gListarCompromisso, gCodigoUsuarioDest, gInclusionCodigoUsuarioDest})
    nKivDefinirGlobalAgenda(g, QString());
}

// The texts of every question and message answered so far.
template <class R>
  requires requires(const R &r) { r.Perguntas(); }
inline QStringList Textos(const R &r) {
  QStringList t;
  for (const TnPerguntaDialogo &p : r.Perguntas())
    t << p.Texto;
  return t;
}
