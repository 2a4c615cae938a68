// Texts of the message constants of the library nKivPkPb: registered when the
// library is opened, removed when it is unloaded.
#include "nMensagens_U.h"

namespace {
// One static instance registers the texts when it is constructed and removes them when it is
// destroyed, so the texts last as long as the library's static objects. Every entry pairs the name
// of a message constant with its Portuguese text, and code that shows a message finds the text by
// that constant's name under the key "nKivPkPb".
struct TnMensagensKivPkPb {
  // The three groups are registered one after another, all under the same library key, with one
  // call each: the cost plan and fixed costs, the time of use, and the company page of the general
  // query.
  TnMensagensKivPkPb() {
    // The placeholder %0:s in a text takes the first argument as a string; the remaining texts
    // take no argument.
    nRegistrarMensagens(QStringLiteral("nKivPkPb"),
                        {
                            {QStringLiteral("nKivSCodigoAtividadeInvalido"),
                             QStringLiteral("Código da Atividade inválido!")},
                            {QStringLiteral("nKivSCustoEscritSemMascara"),
                             QStringLiteral("A máscara do plano de custos do escritório não está definida.")},
                            {QStringLiteral("nKivSCustoEscritEmUso"),
                             QStringLiteral("Custo em uso em rateios, apontamentos ou custos fixos; não pode ser "
                                            "excluído.")},
                            // Entries on the cost plan and the copy of a month's fixed costs.
                            {QStringLiteral("nKivSLctoSintetico"),
                             QStringLiteral("Não é permitido lançar em custo sintético.")},
                            {QStringLiteral("nKivSCustoEscritNaoCadastrado"),
                             QStringLiteral("Custo não cadastrado no plano de custos do escritório.")},
                            {QStringLiteral("nKivSCompetDestIgualOrig"),
                             QStringLiteral("Competência destino deve ser diferente da competência origem.")},
                        });
    // Time of use.
    nRegistrarMensagens(
        QStringLiteral("nKivPkPb"),
        {
            {QStringLiteral("nKivSUsuarioAlteracao"),
             QStringLiteral("Usuário sem permissão para alterar o tempo de uso de outro usuário.")},
            {QStringLiteral("nKivSHoraFimMenorInicio"), QStringLiteral("A hora fim deve ser maior que a hora início.")},
            // The verification of total hours.
            {QStringLiteral("nKivSUsuarioSemDireitoHoras"),
             QStringLiteral("Usuário sem permissão para consultar as horas de outros usuários.")},
            {QStringLiteral("nKivSCodigoUsuarioInvalido"),
             QStringLiteral("O código de usuário \"%0:s\" não é válido: informe um número inteiro de 1 a 32767.")},
        });
    // The general query's company page.
    nRegistrarMensagens(
        QStringLiteral("nKivPkPb"),
        {
            {QStringLiteral("nKivSCodigoEmpresaInvalido"), QStringLiteral("Código da empresa inválido!")},
            {QStringLiteral("nKivSDataInicialMaiorFinal"),
             QStringLiteral("Data inicial não pode ser maior que a data final. Verifique!")},
            {QStringLiteral("nKivSPaginaInternetRecusada"),
             QStringLiteral("O endereço \"%0:s\" não é uma página da internet: só endereços http:// ou https:// "
                            "podem ser abertos.")},
        });
  }
  // Removes the texts by the same key that was used to register all three groups.
  ~TnMensagensKivPkPb() { nRemoverMensagens(QStringLiteral("nKivPkPb")); }
} GMensagensKivPkPb;
} // namespace
