/*
 * Builds the agenda's search bar and runs its searches over what the scheduler currently shows. A
 * click on Localizar, or Enter in the text, is handed to the form's Executar and reaches
 * cxButton1Click. cxButton1Click empties FDados, sets which columns the product variant shows, and
 * appends one row per visible appointment, with names read through a TnConsultas that lives only
 * for that search. MostrarResultado then titles the columns, creates the grid once and turns
 * filtering on. From then on each row passes through ClientDataSetFilterRecord, which reads the
 * text box and the form's search controls each time it runs.
 */
#include "nKivFraLocalizar_U.h"
#include "nKivFMAgendaUsuario_U.h"
#include "nKivFraConGrid_U.h"

#include "nClientDataSet_U.h"
#include "nCriarDM_U.h"
#include "nDBGrid_U.h"
#include "nDMClientDataSet_U.h"
#include "nDicionario_U.h"
#include "nField_U.h"
#include "nFieldDefinicao_U.h"
#include "nModulo_U.h"
#include "nScheduler_U.h"
#include "nSchedulerViewModel_U.h"
#include "nTnControle_U.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Field names of the result set. The hide lists, MostrarResultado and the filters all look fields
// up by these constants, so a rename here reaches every one of them.
const QString GTitulo = QStringLiteral("TituloTarefa");
const QString GInicio = QStringLiteral("DataHoraInicio");
const QString GFim = QStringLiteral("DataHoraFim");
const QString GSeq = QStringLiteral("SeqTarefa");
const QString GMensagemFraLocalizar = QStringLiteral("MensagemTarefa");
const QString GCodigoContato = QStringLiteral("CodigoContato");
const QString GNomeContato = QStringLiteral("NomeContato");
const QString GCodigoPessoaFin = QStringLiteral("CodigoPessoaFin");
const QString GNomePessoa = QStringLiteral("NomePessoa");
const QString GCodigoEscrit = QStringLiteral("CodigoEscrit");
const QString GCodigoImovel = QStringLiteral("CodigoImovel");
const QString GDescrImovel = QStringLiteral("DescrImovel");

// Products 1 and 2 take the person and property columns; every other product takes the contact
// columns.
bool imobiliario() { return PegarProduto() == 1 || PegarProduto() == 2; }

// Only the letters a to z are raised: accented letters compare as they are.
QString maiusculasAZ(QString texto) {
  // The text is taken by value and changed in place. For example "ação" becomes "AçãO": the ç and
  // the ã stay as they are.
  for (QChar &c : texto)
    if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
      c = QChar(c.unicode() - 'a' + 'A');
  return texto;
}

// Empty means invalid, null, or a text that is blank once trimmed.
bool vazioFraLocalizar(const QVariant &v) { return !v.isValid() || v.isNull() || v.toString().trimmed().isEmpty(); }

// A code of an appointment's custom field; Null when blank or not a number.
QVariant codigo(const TnSchedulerEvent &e, const QString &campo) {
  const QVariant v = e.Campo(campo);
  bool ok = false;
  // Examples: " 42 " gives 42, "4a" gives Null and a blank value gives Null, because ok stays
  // false. "0" still gives a valid 0.
  const qint64 n = vazioFraLocalizar(v) ? 0 : v.toString().trimmed().toLongLong(&ok);
  return ok ? QVariant(n) : QVariant();
}

// The control's code equals the row's: as numbers when the control holds
// one, else as texts. A row without the code is refused.
bool mesmoCodigo(const TnFraControle *controle, const TnField *campo) {
  // A row whose code is null never matches, even when the control holds a value.
  if (campo->IsNull())
    return false;
  const QString texto = controle->GetAsString().trimmed();
  bool ok = false;
  const qint64 n = texto.toLongLong(&ok);
  // Control "007" parses to 7 and matches a row code of 7. Control "A1" is not a number and is
  // compared as text with the row's AsString.
  return ok ? n == campo->AsLargeInt() : texto == campo->AsString();
}

// A null or empty control counts as not given, so its filter lets every row through.
bool informado(const TnFraControle *controle) { return controle && !controle->Vazio(); }

} // namespace

// The name consultations of one search: each created by name the first time
// a name is asked of it and freed with the search. A class that is not
// registered (its library not loaded) gives no names.
struct TnKivFraLocalizar::TnConsultas {
  // One lookup per class name. Its DM stays null when the class cannot be created.
  struct TnConsulta {
    QString Classe;
    // Set before the creation is tried, so a class that failed is not tried again within the same
    // search.
    bool Criada = false;
    TnPtrDM<TnDMClientDataSet> DM;
  };
  TnConsulta Contato{QStringLiteral("TnKivDCContato")};
  TnConsulta Pessoa{QStringLiteral("TnVugDCPessoa")};
  TnConsulta Imovel{QStringLiteral("TnVugDCImovel")};

  // The consultation's dataset on the row of those key values; null when
  // there is no such row or no such consultation.
  static TnClientDataSet *Procurar(TnConsulta &c, const QString &campos, const QVariantList &valores) {
    if (!c.Criada) {
      c.Criada = true;
      // nComoDM gives null when CriarDM returns nothing or a module of another kind. Procurar then
      // returns null for every call.
      c.DM = nComoDM<TnDMClientDataSet>(CriarDM(c.Classe));
      // The dataset is opened once, on first use, unless the module already opened it.
      if (c.DM && !c.DM->nClientDataSet()->Active())
        c.DM->nClientDataSet()->Open();
    }
    if (!c.DM)
      return nullptr;
    TnClientDataSet *ds = c.DM->nClientDataSet();
    // Locate moves the dataset's cursor, so the caller must read the fields right away. The next
    // Procurar on the same lookup moves the cursor again.
    return ds->Locate(campos, valores) ? ds : nullptr;
  }
};

TnKivFraLocalizar::TnKivFraLocalizar(TnKivFMAgendaUsuario *form, QWidget *parent) : TnFra(form, parent) {
  setObjectName(QStringLiteral("nKivFraLocalizar"));
  resize(443, 26);
  // The top row comes first. AdicionarLinha stacks each control added by the form below it, in
  // call order.
  FLinhas = new QVBoxLayout(this);
  FLinhas->setContentsMargins(2, 0, 2, 0);
  FLinhas->setSpacing(0);
  auto *topo = new QHBoxLayout;
  topo->setSpacing(4);
  FLabel = new QLabel(QStringLiteral("&Procurar:"), this);
  FLabel->setObjectName(QStringLiteral("nLabel1"));
  FTexto = new QLineEdit(this);
  FTexto->setObjectName(QStringLiteral("cxTextEdit1"));
  FLabel->setBuddy(FTexto);
  FBotaoLocalizar = new QPushButton(QStringLiteral("&Localizar agora"), this);
  FBotaoLocalizar->setObjectName(QStringLiteral("cxButton1"));
  FBotaoFechar = new QPushButton(QStringLiteral("&Fechar Consulta"), this);
  FBotaoFechar->setObjectName(QStringLiteral("cxButton2"));
  // With ClickFocus, Tab moves only between the text and the controls, never onto the buttons.
  for (QPushButton *b : {FBotaoLocalizar, FBotaoFechar})
    b->setFocusPolicy(Qt::ClickFocus);
  topo->addWidget(FLabel);
  topo->addWidget(FTexto, 1);
  topo->addWidget(FBotaoLocalizar);
  topo->addWidget(FBotaoFechar);
  FLinhas->addLayout(topo);

  // Clicks do not call the handlers directly. Each one passes a callable to the form's Executar.
  connect(FBotaoLocalizar, &QPushButton::clicked, this, [this] { FormAgenda()->Executar([this] { cxButton1Click(); }); });
  connect(FBotaoFechar, &QPushButton::clicked, this, [this] { FormAgenda()->Executar([this] { cxButton2Click(); }); });
  // Enter in the text searches.
  connect(FTexto, &QLineEdit::returnPressed, this, [this] { FormAgenda()->Executar([this] { cxButton1Click(); }); });
  // The result set exists from construction on, before any search or grid.
  CriarDataSet();
}

// FFraConGrid is a QPointer. If the grid was destroyed elsewhere it reads null, and the delete
// does nothing. FDados is freed after this body runs.
TnKivFraLocalizar::~TnKivFraLocalizar() {
  // The grid shows the result set: it goes first.
  delete FFraConGrid;
}

// qobject_cast gives null when Form() is not an agenda form.
TnKivFMAgendaUsuario *TnKivFraLocalizar::FormAgenda() const { return qobject_cast<TnKivFMAgendaUsuario *>(Form()); }

void TnKivFraLocalizar::AdicionarLinha(QWidget *widget) { FLinhas->addWidget(widget); }

// The field order set here is the column order that PegarTituloColunas' titles are matched
// against.
void TnKivFraLocalizar::CriarDataSet() {
  FDados = std::make_unique<TnClientDataSet>();
  TnClientDataSet *ds = FDados.get();
  using T = TnTipoCampo;
  ds->AddFieldDef(GTitulo, T::String, 100);
  ds->AddFieldDef(GInicio, T::DateTime);
  ds->AddFieldDef(GFim, T::DateTime);
  ds->AddFieldDef(GSeq, T::Integer);
  ds->AddFieldDef(GMensagemFraLocalizar, T::Memo);
  ds->AddFieldDef(GCodigoContato, T::Integer);
  ds->AddFieldDef(GNomeContato, T::String, 50);
  ds->AddFieldDef(GCodigoPessoaFin, T::Integer);
  ds->AddFieldDef(GNomePessoa, T::String, 100);
  ds->AddFieldDef(GCodigoEscrit, T::Integer);
  ds->AddFieldDef(GCodigoImovel, T::Integer);
  ds->AddFieldDef(GDescrImovel, T::String, 200);
  // Rows are appended and emptied on every search, and no change log is kept for them.
  ds->SetLogChanges(false);
  ds->CreateDataSet();
  // The contact's code as the dictionary gives it; its name has a column of
  // its own.
  if (const TnFieldDefinicao *d = nEntradaDicionario(QStringLiteral("CODIGOCONTATO"))) {
    // The dictionary's whole definition replaces the field's own. SemLookup then leaves it showing
    // the bare code.
    TnFieldDefinicao &definicao = ds->FieldByName(GCodigoContato)->Definicao();
    definicao = *d;
    definicao.SemLookup();
  }
  // These start hidden. ConfigurarFieldsImobiliairo sets visibility again on every search.
  for (const QString &oculto : {GCodigoPessoaFin, GNomePessoa, GCodigoEscrit, GCodigoImovel, GDescrImovel})
    ds->FieldByName(oculto)->SetVisible(false);
  // The callback only takes effect while the dataset is filtered, which MostrarResultado turns on.
  ds->OnFilterRecord = [this](TnDataSet *dataSet) { return ClientDataSetFilterRecord(dataSet); };
}

// The contact variant gives 5 titles and the property variant gives 7. That is one title per
// column MostrarResultado labels, skipping SeqTarefa and MensagemTarefa. For example: Título, the
// two dates, then Pessoa, Nome / Razão Social, Imóvel and Descrição.
QStringList TnKivFraLocalizar::PegarTituloColunas() {
  QString titulos = QStringLiteral("Título;Data / Hora Inicial;Data / Hora Final");
  titulos += QLatin1Char(';');
  titulos += imobiliario() ? QStringLiteral("Pessoa;Nome / Razão Social;Imóvel;Descrição")
                           : QStringLiteral("Contato;Nome");
  return titulos.split(QLatin1Char(';'));
}

void TnKivFraLocalizar::ConfigurarFieldsImobiliairo() {
  TnClientDataSet *ds = FDados.get();
  const bool imob = imobiliario();
  // The visible fields must match PegarTituloColunas in count and order. In the property variant:
  // title, start, end, person code, person name, property code and description.
  for (const QString &campo : {GCodigoPessoaFin, GNomePessoa, GCodigoImovel, GDescrImovel})
    ds->FieldByName(campo)->SetVisible(imob);
  for (const QString &campo : {GCodigoEscrit})
    ds->FieldByName(campo)->SetVisible(false);
  for (const QString &campo : {GCodigoContato, GNomeContato})
    ds->FieldByName(campo)->SetVisible(!imob);
  if (!imob)
    return;
  // Only the property variant sets display widths here.
  const std::pair<QString, int> larguras[] = {
      {GTitulo, 50}, {GDescrImovel, 90}, {GNomePessoa, 30}, {GCodigoPessoaFin, 7}, {GCodigoImovel, 7}};
  for (const auto &[campo, largura] : larguras)
    ds->FieldByName(campo)->SetDisplayWidth(largura);
}

// Must run between Append and Post, because it writes into the row being appended.
void TnKivFraLocalizar::SetarValoresFieldsByProduto(const TnSchedulerEvent &evento, TnConsultas &consultas) {
  TnClientDataSet *ds = FDados.get();
  if (imobiliario()) {
    const QVariant pessoa = codigo(evento, QStringLiteral("CODIGOPESSOAFIN"));
    const QVariant escrit = codigo(evento, QStringLiteral("CodigoEscrit"));
    const QVariant imovel = codigo(evento, QStringLiteral("CODIGOIMOVEL"));
    ds->FieldByName(GCodigoPessoaFin)->SetValue(pessoa);
    ds->FieldByName(GCodigoEscrit)->SetValue(escrit);
    ds->FieldByName(GCodigoImovel)->SetValue(imovel);
    // The name is looked up only for a valid code. Otherwise, or when no row is found, it stays
    // null.
    if (!pessoa.isNull())
      if (TnClientDataSet *c = TnConsultas::Procurar(consultas.Pessoa, QStringLiteral("CODIGOPESSOAFIN"), {pessoa}))
        ds->FieldByName(GNomePessoa)->SetAsString(c->FieldByName(QStringLiteral("NOME"))->AsString());
    // Both codes are needed because the property is located by office and property together.
    // Values "Casa" and "Rua" would give "Casa - Rua".
    if (!escrit.isNull() && !imovel.isNull())
      if (TnClientDataSet *c = TnConsultas::Procurar(consultas.Imovel, QStringLiteral("CODIGOESCRIT;CODIGOIMOVEL"),
                                                     {escrit, imovel}))
        ds->FieldByName(GDescrImovel)
            ->SetAsString(c->FieldByName(QStringLiteral("DSTPIMOVEL"))->AsString() + QStringLiteral(" - ") +
                          c->FieldByName(QStringLiteral("DSTIPOLOGRADORO"))->AsString());
    // In the property variant the contact fields stay null.
    return;
  }
  const QVariant contato = codigo(evento, QStringLiteral("CODIGOCONTATO"));
  ds->FieldByName(GCodigoContato)->SetValue(contato);
  if (!contato.isNull())
    if (TnClientDataSet *c = TnConsultas::Procurar(consultas.Contato, QStringLiteral("CODIGOCONTATO"), {contato}))
      ds->FieldByName(GNomeContato)->SetAsString(c->FieldByName(QStringLiteral("NomeContato"))->AsString());
}

void TnKivFraLocalizar::cxButton1Click() {
  TnClientDataSet *ds = FDados.get();
  // Filtering is off while the rows are rebuilt and back on in MostrarResultado, so the filter
  // applies only to the finished set.
  ds->SetFiltered(false);
  // Each search starts from nothing; earlier results are lost.
  ds->EmptyDataSet();
  ConfigurarFieldsImobiliairo();
  {
    // The block ends before MostrarResultado, so the lookup datasets are freed once the rows are
    // filled.
    TnConsultas consultas;
    // What the scheduler shows now: the active view and its days, the
    // occurrences of series included. The scheduler's times are
    // wall-clock values.
    const QList<TnSchedulerEvent> eventos = FormAgenda()->cxScheduler()->Modelo().VisibleEvents();
    for (const TnSchedulerEvent &e : eventos) {
      ds->Append();
      // The event's Id fills the hidden sequence column.
      ds->FieldByName(GSeq)->SetValue(e.Id);
      ds->FieldByName(GTitulo)->SetAsString(e.Titulo);
      ds->FieldByName(GMensagemFraLocalizar)->SetAsString(e.Mensagem);
      // Rebuilt from date and time alone, so the stored value keeps the same clock reading
      // whatever time spec the event's value carries.
      ds->FieldByName(GInicio)->SetAsDateTime(QDateTime(e.Inicio.date(), e.Inicio.time()));
      ds->FieldByName(GFim)->SetAsDateTime(QDateTime(e.Fim.date(), e.Fim.time()));
      SetarValoresFieldsByProduto(e, consultas);
      ds->Post();
    }
  }
  MostrarResultado();
}

void TnKivFraLocalizar::MostrarResultado() {
  TnClientDataSet *ds = FDados.get();
  // The titles go to the columns shown, in order.
  const QStringList titulos = PegarTituloColunas();
  // t counts only the labelled columns, so it indexes the titles list.
  qsizetype t = 0;
  for (int i = 0; i < ds->FieldCount(); ++i) {
    TnField *f = ds->Fields(i);
    if (!f->Visible() || f->FieldName().compare(GSeq, Qt::CaseInsensitive) == 0 ||
        f->FieldName().compare(GMensagemFraLocalizar, Qt::CaseInsensitive) == 0)
      continue;
    // When there are fewer titles than columns, the field name serves as the title.
    f->SetDisplayLabel(titulos.value(t++, f->FieldName()));
  }
  // The grid is made on the first search and reused after that. A QPointer that went null, because
  // the grid was destroyed elsewhere, makes a new one.
  const bool novo = !FFraConGrid;
  if (novo) {
    FFraConGrid = new TnKivFraConGrid(FormAgenda(), ds);
    FormAgenda()->ColocarResultado(FFraConGrid);
    // The index on the title is set only when the grid is created.
    ds->SetIndexFieldNames(QStringLiteral("TITULOTAREFA"));
  }
  // From here on every row is tested by ClientDataSetFilterRecord.
  ds->SetFiltered(true);
  TnDBGrid *grid = FFraConGrid->nDBGrid();
  FFraConGrid->Atualizar();
  // These columns are hidden again on every search, after Atualizar.
  for (const QString &oculto : {GSeq, GMensagemFraLocalizar})
    grid->SetColunaOculta(oculto, true);
  // The first column's title is made bold and coloured only once, on the grid's first showing.
  if (novo && grid->ColunaCount() > 0) {
    grid->SetNegritoTitulo(0, true);
    grid->SetCorTitulo(0, QColor(Qt::yellow));
  }
  FFraConGrid->show();
  // The focus moves to the grid's view so the results can be browsed by keyboard.
  grid->View()->setFocus();
}

void TnKivFraLocalizar::cxButton2Click() {
  // Does nothing before the first search, since the grid does not exist yet.
  if (FFraConGrid)
    FFraConGrid->LimparResultado();
}

// ---------------------------------------------------------------- filter

bool TnKivFraLocalizar::ClientDataSetFilterRecord(TnDataSet *dataSet) const {
  // The tests run in this order and stop at the first failure. A row is kept only when all five
  // pass.
  return FilterRecordByTarefa(dataSet) && FilterRecordByContato(dataSet) && FilterRecordByPessoa(dataSet) &&
         FilterRecordByImovel(dataSet) && FilterRecordByDatas(dataSet);
}

bool TnKivFraLocalizar::FilterRecordByTarefa(const TnDataSet *ds) const {
  const QString texto = FTexto->text();
  // A text of only spaces filters nothing.
  if (texto.trimmed().isEmpty())
    return true;
  // The typed text is not trimmed: " reunião" is searched as " REUNIãO", leading space included.
  const QString procurado = maiusculasAZ(texto);
  return maiusculasAZ(ds->FieldByName(GTitulo)->AsString()).contains(procurado) ||
         maiusculasAZ(ds->FieldByName(GMensagemFraLocalizar)->AsString()).contains(procurado);
}

bool TnKivFraLocalizar::FilterRecordByContato(const TnDataSet *ds) const {
  // The contact control is read on each row, so a change to it takes effect the next time the grid
  // applies the filter.
  const TnFraControle *contato = FormAgenda()->ControlesLocalizar().FraContato;
  return !informado(contato) || mesmoCodigo(contato, ds->FieldByName(GCodigoContato));
}

bool TnKivFraLocalizar::FilterRecordByPessoa(const TnDataSet *ds) const {
  const TnFraControle *pessoa = FormAgenda()->ControlesLocalizar().FraCODIGOPESSOAFIN;
  return !informado(pessoa) || mesmoCodigo(pessoa, ds->FieldByName(GCodigoPessoaFin));
}

bool TnKivFraLocalizar::FilterRecordByImovel(const TnDataSet *ds) const {
  const TnKivControlesLocalizar &c = FormAgenda()->ControlesLocalizar();
  // Without a property code the office control is ignored as well.
  if (!informado(c.FraCodigoImovel))
    return true;
  // Without an office control the property alone decides.
  return (!c.FraCodigoEscrit || mesmoCodigo(c.FraCodigoEscrit, ds->FieldByName(GCodigoEscrit))) &&
         mesmoCodigo(c.FraCodigoImovel, ds->FieldByName(GCodigoImovel));
}

bool TnKivFraLocalizar::FilterRecordByDatas(const TnDataSet *ds) const {
  const TnKivControlesLocalizar &c = FormAgenda()->ControlesLocalizar();
  const bool inicial = informado(c.FraDataInicial), final_ = informado(c.FraDataFinal);
  if (!inicial && !final_)
    return true;
  const TnField *inicio = ds->FieldByName(GInicio);
  // Once either date is given, rows without a start are dropped.
  if (inicio->IsNull())
    return false;
  // Only the day is compared. An appointment starting late on the final day still passes.
  const QDate dia = inicio->AsDateTime().date();
  return (!inicial || dia >= c.FraDataInicial->GetAsDate()) && (!final_ || dia <= c.FraDataFinal->GetAsDate());
}
