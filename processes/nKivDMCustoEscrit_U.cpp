/*
 * Keeps the plan of office costs, a classified hierarchy of synthetic titles (type 1) and analytic
 * costs (type 2). The hierarchy rules live in FPlano, built from PlanoCustos. The constructor
 * links its fields once they exist and are defined, and DepoisConfigurar installs its keyboard
 * handling on the form. Each open, close, post, delete and refresh hook calls the base first and
 * then the matching FPlano step. A title is kept without department or value, and a delete is
 * refused while any table in GTabelasUso names the code.
 */
#include "nKivDMCustoEscrit_U.h"

#include "nDicionario_U.h"
#include "nExcecoes_U.h"
#include "nFieldDefinicao_U.h"
#include "nKivCustoEscritLancamento_U.h"
#include "nMensagens_U.h"

namespace {

const QString GCaptionDMCustoEscrit = QStringLiteral("Custos Escritório");

// Tables whose rows name a cost; a cost they use cannot be deleted.
const QStringList GTabelasUso = {QStringLiteral("CUSTOESCRITDEPART"), QStringLiteral("CUSTOESCRITAPONT"),
                                 QStringLiteral("CUSTOESCRITFIXO")};

// A function-local static built on first use. Each entry holds a field name, the dictionary entry
// it starts from (empty for none) and the adjustments made on top of it.
const TnTabelaCampos &CamposCusto() {
  static const TnTabelaCampos tabela{
      {QStringLiteral("CODIGOCUSTOESCRIT"), {QStringLiteral("CODIGOCUSTOESCRIT"), [](TnFieldDefinicao &d) {
         d.SemLookup(); // the plan's own code, numbered here
         d.Requerido = true;
         d.AutoIncrementar = true;
         d.Digitos = 4;
         d.Tamanho = 4;
       }}},
      {QStringLiteral("TIPOCUSTOESCRIT"), {{}, [](TnFieldDefinicao &d) {
         d.Label = QStringLiteral("Tipo");
         d.Requerido = true;
         // Default 2 is the analytic value in the list below, so a new cost starts as analytic.
         d.Padrao = 2;
         d.TipoControle = ntcComboBox;
         // ConfigurarCampo and ConfigurarAutoValor test only for 1, the synthetic value.
         d.SetListaValores(QStringLiteral("Sintético=1;Analítico=2"));
         d.Hint = QStringLiteral("Informe o tipo do custo do escritório");
       }}},
      {QStringLiteral("CLASSIFCUSTOESCRIT"), {{}, [](TnFieldDefinicao &d) {
         d.Label = QStringLiteral("Classificação");
         d.Requerido = true;
         d.Tamanho = 30;
         // Only digits, comma and dot, for example a classification made of digit groups separated
         // by dots.
         d.CaracteresPermitidos = QStringLiteral("0-9,.");
         d.Hint = QStringLiteral("Informe a classificação do custo");
       }}},
      {QStringLiteral("DESCRCUSTOESCRIT"), {{}, [](TnFieldDefinicao &d) {
         d.Label = QStringLiteral("Descrição");
         d.Requerido = true;
         d.Tamanho = 50;
         d.Hint = QStringLiteral("Informe a descrição do custo do escritório");
       }}},
      {QStringLiteral("CODIGODPTOESCRIT"), {{}, nKivDefinicaoDepartamentoCusto}},
      {QStringLiteral("VALORCUSTO"), {{}, [](TnFieldDefinicao &d) {
         d.Label = QStringLiteral("Valor Custo");
         d.Requerido = true;
         d.Padrao = 0;
         d.Tamanho = 15;
         // Scale 4 matches the field's scale of 4 and the four-decimal display format set in
         // nKivDefinirCampoCustoEscrit.
         d.Escala = 4;
         d.Hint = QStringLiteral("Informe o valor do custo");
       }}},
      {QStringLiteral("CODIGOEMPRESA"), {QStringLiteral("CODIGOEMPRESA"), [](TnFieldDefinicao &d) {
         d.Label = QStringLiteral("Empresa");
         d.TipoControle = ntcLinkEdit;
         d.Hint = QStringLiteral("Informe o código da empresa");
       }}},
      {QStringLiteral("CONTACTB"), {QStringLiteral("CONTACTB"), [](TnFieldDefinicao &d) {
         d.Label = QStringLiteral("Conta Contábil");
       }}},
  };
  return tabela;
}

TnDefPlanoClassificado PlanoCustos() {
  // The settings the hierarchy helper works from: the table, the key, type and classification
  // fields, the mask function (passed here, not called) and the texts for its refusals.
  return {.Tabela = QStringLiteral("CUSTOESCRIT"),
          .Chave = QStringLiteral("CODIGOCUSTOESCRIT"),
          .Tipo = QStringLiteral("TIPOCUSTOESCRIT"),
          .Classificacao = QStringLiteral("CLASSIFCUSTOESCRIT"),
          .Mascara = nKivMascaraCustoEscrit,
          .Textos = {.TituloExistente = QStringLiteral("Custo existente!"),
                     .FaltaTituloNivelAnterior = QStringLiteral("Falta Custo título nivel anterior!"),
                     .Com1NivelDevemSerTitulo = QStringLiteral("Custo c/ 1 nível devem ser Título!"),
                     .FaltaTitulo = QStringLiteral("Falta Custo título!"),
                     .NaoEncontrada = QStringLiteral("Custo não encontrada!"),
                     .AnaliticaSinteticaIgual = QStringLiteral("Classificação já existe para conta título!"),
                     .ComSubordinadasNoPlano = QStringLiteral("Custo com subordinadas no plano!")}};
}

} // namespace

// The per-field definition, shared with other callers. Only VALORCUSTO, matched regardless of
// case, also gets the four-decimal display format.
void nKivDefinirCampoCustoEscrit(TnField *campo) {
  nDefinirCampo(campo, CamposCusto());
  if (campo->FieldName().compare(QStringLiteral("VALORCUSTO"), Qt::CaseInsensitive) == 0)
    campo->SetDisplayFormat(QStringLiteral("#0.0000"));
}

QString nKivMascaraCustoEscrit() {
  return nMascaraOpcaoSistema(QStringLiteral("MASCCLASSIFCUSTOESCRIT"), QStringLiteral("nKivSCustoEscritSemMascara"));
}

TnKivDMCustoEscrit::TnKivDMCustoEscrit(QObject *owner)
    : TnDMClientDataSet(owner), FPlano(this, PlanoCustos()), FClassifOnKeyUp(FPlano.FClassifOnKeyUp) {
  TnClientDataSet *ds = nClientDataSet();
  ds->SetCommandText(QStringLiteral(
      "Select t_t.CODIGOCUSTOESCRIT,t_t.TIPOCUSTOESCRIT,t_t.CLASSIFCUSTOESCRIT,t_t.DESCRCUSTOESCRIT,"
      "t_t.CODIGODPTOESCRIT,t_t.VALORCUSTO,t_t.CODIGOEMPRESA,t_t.CONTACTB from CUSTOESCRIT t_t "
      "ORDER BY t_t.CodigoCustoEscrit"));
  ds->SetCaption(GCaptionDMCustoEscrit);
  ds->SetCadCons(QStringLiteral("nKivDCCustoEscrit"));
  ds->PodeAlterarChave = false;
  ds->Relatorios << QStringLiteral("nKivRRCustoEscrit");
  DefAdic().Ordem = QStringLiteral("CodigoCustoEscrit");

  nClientDataSetCODIGOCUSTOESCRIT = Campo<TnSmallIntField>(QStringLiteral("CODIGOCUSTOESCRIT"));
  nClientDataSetTIPOCUSTOESCRIT = Campo<TnSmallIntField>(QStringLiteral("TIPOCUSTOESCRIT"));
  nClientDataSetCLASSIFCUSTOESCRIT = Campo<TnStringField>(QStringLiteral("CLASSIFCUSTOESCRIT"), 30);
  nClientDataSetDESCRCUSTOESCRIT = Campo<TnStringField>(QStringLiteral("DESCRCUSTOESCRIT"), 50);
  nClientDataSetCODIGODPTOESCRIT = Campo<TnSmallIntField>(QStringLiteral("CODIGODPTOESCRIT"));
  nClientDataSetVALORCUSTO = Campo<TnFMTBCDField>(QStringLiteral("VALORCUSTO"), 18, 4);
  nClientDataSetCODIGOEMPRESA = Campo<TnSmallIntField>(QStringLiteral("CODIGOEMPRESA"));
  // CONTACTB is the only large integer among the eight columns of the SELECT.
  nClientDataSetCONTACTB = Campo<TnLargeIntField>(QStringLiteral("CONTACTB"));
  // Definitions are applied once every field exists, and before LigarCampos.
  for (int i = 0; i < ds->FieldCount(); ++i)
    nKivDefinirCampoCustoEscrit(ds->Fields(i));

  // Hands the type field to ChecarConfigurarCampo, so a change of type can reach ConfigurarCampo
  // below.
  nClientDataSetTIPOCUSTOESCRIT->OnChange = [this](TnField *f) { ChecarConfigurarCampo(f); };
  // Linked last, after all fields are created and defined.
  FPlano.LigarCampos();
}

QList<TnMenuEntrada> TnKivDMCustoEscrit::EntradasMenu() {
  return {{.Modulo = npmnQev,
           .Caption = GCaptionDMCustoEscrit,
           .Categoria = QStringLiteral("01 Cadastros\\25 Custos e Produtividade"),
           .Indice = 10,
           .Imagem = 121,
           .CriarMenu = false,
           .CriarHTTP = true,
           .IgnorarAbreFecha = true},
          {.Modulo = npmnKiv,
           .SenaoCom = {npmnQev},
           .Caption = GCaptionDMCustoEscrit,
           .Categoria = QStringLiteral("10 Cadastros\\50 Custos e Produtividade"),
           .Indice = 40,
           .Imagem = 121,
           .CriarHTTP = false,
           .MenuForm = true,
           .CategoriaForm = QStringLiteral("01 Cadastros\\25 Custos e Produtividade"),
           .IndiceForm = 10}};
}

QString TnKivDMCustoEscrit::ChavePrimaria() { return QStringLiteral("CODIGOCUSTOESCRIT"); }

void TnKivDMCustoEscrit::DepoisConfigurar(QWidget *form) {
  TnDMClientDataSet::DepoisConfigurar(form);
  FPlano.InstalarTeclado(form);
}

// A title carries neither department nor value.
void TnKivDMCustoEscrit::ConfigurarCampo(const TnRemetente &sender) {
  TnDMClientDataSet::ConfigurarCampo(sender);
  if (!sender.Cobre(nClientDataSetTIPOCUSTOESCRIT))
    return;
  // Anything but 1 counts as analytic. Example: type 1 disables department and value; type 2
  // enables both.
  const bool analitico = nClientDataSetTIPOCUSTOESCRIT->AsInteger() != 1;
  EdEnabledField(nClientDataSetCODIGODPTOESCRIT, analitico);
  EdEnabledField(nClientDataSetVALORCUSTO, analitico);
}

void TnKivDMCustoEscrit::ConfigurarAutoValor(const TnRemetente &sender) {
  TnDMClientDataSet::ConfigurarAutoValor(sender);
  // Acts only for a whole-record sender and a synthetic cost. VALORCUSTO becomes 0, and the
  // department is cleared only when it is set, so a title already without one gets no extra
  // change.
  if (!sender.Registro() || nClientDataSetTIPOCUSTOESCRIT->AsInteger() != 1)
    return;
  nClientDataSetVALORCUSTO->SetValue(0);
  if (!nClientDataSetCODIGODPTOESCRIT->IsNull())
    nClientDataSetCODIGODPTOESCRIT->Clear();
}

void TnKivDMCustoEscrit::nClientDataSetAfterOpen(TnClientDataSet *dataSet) {
  TnDMClientDataSet::nClientDataSetAfterOpen(dataSet);
  FPlano.AposAbrir();
}

void TnKivDMCustoEscrit::nClientDataSetAfterClose(TnClientDataSet *dataSet) {
  TnDMClientDataSet::nClientDataSetAfterClose(dataSet);
  FPlano.AposFechar();
}

void TnKivDMCustoEscrit::nClientDataSetBeforePost(TnClientDataSet *dataSet) {
  TnDMClientDataSet::nClientDataSetBeforePost(dataSet);
  // The plan's checks run after the base's before-post work, inside the same post.
  FPlano.AntesGravar();
}

void TnKivDMCustoEscrit::nClientDataSetAfterPost(TnClientDataSet *dataSet) {
  TnDMClientDataSet::nClientDataSetAfterPost(dataSet);
  FPlano.AposGravar();
}

// The hierarchy first, then the rows that name the cost (refused here with a
// clear message: the database keeps no foreign key for them).
void TnKivDMCustoEscrit::nClientDataSetBeforeDelete(TnClientDataSet *dataSet) {
  TnDMClientDataSet::nClientDataSetBeforeDelete(dataSet);
  // The plan's own check comes before the usage checks. The first table found using the code stops
  // the delete, with the message attached to the classification field.
  FPlano.AntesExcluir();
  const qint64 codigo = nClientDataSetCODIGOCUSTOESCRIT->AsLargeInt();
  for (const QString &tabela : GTabelasUso)
    if (nCodigoEmUso(tabela, QStringLiteral("CODIGOCUSTOESCRIT"), codigo))
      throw EnField(nClientDataSetCLASSIFCUSTOESCRIT, nMsg(QStringLiteral("nKivSCustoEscritEmUso")));
}

void TnKivDMCustoEscrit::nClientDataSetAfterDelete(TnClientDataSet *dataSet) {
  TnDMClientDataSet::nClientDataSetAfterDelete(dataSet);
  FPlano.AposExcluir();
}

void TnKivDMCustoEscrit::nClientDataSetAfterRefresh(TnClientDataSet *dataSet) {
  TnDMClientDataSet::nClientDataSetAfterRefresh(dataSet);
  FPlano.AposAtualizar();
}

void TnKivDMCustoEscrit::ClassifContaDoKeyUp(QObject *sender, int &key, Qt::KeyboardModifiers shift) {
  // key is passed by reference, so the plan's handler can change it for the caller.
  FPlano.ClassifContaDoKeyUp(sender, key, shift);
}

namespace {
// Registers the class under its name when the unit is loaded.
TnRegistroUnidade GRegistroKivDMCustoEscrit{nClasse<TnKivDMCustoEscrit>(QStringLiteral("TnKivDMCustoEscrit"))};
} // namespace
