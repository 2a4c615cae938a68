// The texts of the classification restructuring processes, added to the
// library's message table (nKivPk) when the library is opened.
#include "nMensagens_U.h"

namespace {

// A file-scope object whose only purpose is its two side effects. Constructing
// GKivMensagensClassif when the library loads registers the texts, and its destruction removes the
// table.
struct TnKivMensagensClassif {
  TnKivMensagensClassif() {
    // Registers twenty-four key and text pairs under nKivPk, twelve per process. The task chart's
    // keys begin nKivSAlterarEstrPTarefa and the office cost plan's begin
    // nKivSAlterarEstrPCustoEscrit. Both groups use the same twelve suffixes in the same order, so
    // one suffix finds the matching text of either process. Lookups must use the keys exactly as
    // written here, spelling included. The texts with %s take printf-style arguments. ErroFormato
    // takes two, the current classification and what it would become. Resultado takes one, the
    // count passed as text. The 30-character limit and the format of "9" groups appear only in
    // these texts; nothing in this file checks them.
    nRegistrarMensagens(
        QStringLiteral("nKivPk"),
        {
            // Task chart.
            {QStringLiteral("nKivSAlterarEstrPTarefaInexistente"),
             QStringLiteral("A máscara de classificação das tarefas não está definida nas opções do sistema.")},
            {QStringLiteral("nKivSAlterarEstrPTarefaMascMaior"),
             QStringLiteral("A nova máscara das tarefas tem mais de 30 caracteres.")},
            {QStringLiteral("nKivSAlterarEstrPTarefaMascFormatoIvalido"),
             QStringLiteral("A nova máscara das tarefas é inválida: use grupos de \"9\" separados por \".\" "
                            "(por exemplo 99.999).")},
            {QStringLiteral("nKivSAlterarEstrPTarefaMascIgual"),
             QStringLiteral("A nova máscara é igual à máscara atual das tarefas: a máscara não será alterada.")},
            {QStringLiteral("nKivSAlterarEstrPTarefaMascNaoInformada"),
             QStringLiteral("Informe a nova máscara das tarefas.")},
            {QStringLiteral("nKivSAlterarEstrPTarefaAtencao"),
             QStringLiteral("Atenção: todas as classificações das tarefas serão reescritas na nova máscara.")},
            {QStringLiteral("nKivSAlterarEstrPTarefaConfirmacao"), QStringLiteral("Deseja continuar?")},
            {QStringLiteral("nKivSAlterarEstrPTarefaExecutar"),
             QStringLiteral("Alterando a estrutura das tarefas...")},
            {QStringLiteral("nKivSAlterarEstrPTarefaErroFormato"),
             QStringLiteral("A classificação \"%s\" não cabe na nova máscara das tarefas (ficaria \"%s\").")},
            {QStringLiteral("nKivSAlterarEstrPTarefaQuebraEstrutura"),
             QStringLiteral("Não foi possível gravar as novas classificações: a estrutura das tarefas seria "
                            "quebrada.")},
            {QStringLiteral("nKivSAlterarEstrPTarefaResultado"),
             QStringLiteral("%s tarefa(s) reestruturada(s).")},
            {QStringLiteral("nKivSAlterarEstrPTarefaErroFinal"),
             QStringLiteral("A estrutura das tarefas não foi alterada; nada foi gravado.")},
            // Office cost plan.
            {QStringLiteral("nKivSAlterarEstrPCustoEscritInexistente"),
             QStringLiteral("A máscara de classificação dos custos do escritório não está definida nas opções do "
                            "sistema.")},
            {QStringLiteral("nKivSAlterarEstrPCustoEscritMascMaior"),
             QStringLiteral("A nova máscara dos custos do escritório tem mais de 30 caracteres.")},
            {QStringLiteral("nKivSAlterarEstrPCustoEscritMascFormatoIvalido"),
             QStringLiteral("A nova máscara dos custos do escritório é inválida: use grupos de \"9\" separados "
                            "por \".\" (por exemplo 99.999).")},
            {QStringLiteral("nKivSAlterarEstrPCustoEscritMascIgual"),
             QStringLiteral("A nova máscara é igual à máscara atual dos custos do escritório: a máscara não será "
                            "alterada.")},
            {QStringLiteral("nKivSAlterarEstrPCustoEscritMascNaoInformada"),
             QStringLiteral("Informe a nova máscara dos custos do escritório.")},
            {QStringLiteral("nKivSAlterarEstrPCustoEscritAtencao"),
             QStringLiteral("Atenção: todas as classificações dos custos do escritório serão reescritas na nova "
                            "máscara.")},
            {QStringLiteral("nKivSAlterarEstrPCustoEscritConfirmacao"), QStringLiteral("Deseja continuar?")},
            {QStringLiteral("nKivSAlterarEstrPCustoEscritExecutar"),
             QStringLiteral("Alterando a estrutura dos custos do escritório...")},
            {QStringLiteral("nKivSAlterarEstrPCustoEscritErroFormato"),
             QStringLiteral("A classificação \"%s\" não cabe na nova máscara dos custos do escritório (ficaria "
                            "\"%s\").")},
            {QStringLiteral("nKivSAlterarEstrPCustoEscritQuebraEstrutura"),
             QStringLiteral("Não foi possível gravar as novas classificações: a estrutura dos custos do "
                            "escritório seria quebrada.")},
            {QStringLiteral("nKivSAlterarEstrPCustoEscritResultado"),
             QStringLiteral("%s custo(s) do escritório reestruturado(s).")},
            {QStringLiteral("nKivSAlterarEstrPCustoEscritErroFinal"),
             QStringLiteral("A estrutura dos custos do escritório não foi alterada; nada foi gravado.")},
        });
  }
  // The library's whole table goes when the library is unloaded (whichever
  // of its units finalizes first).
  ~TnKivMensagensClassif() { nRemoverMensagens(QStringLiteral("nKivPk")); }
} GKivMensagensClassif;

} // namespace
