/*
 * Implements the base page that shows master rows in one result tab and, in a panel under each
 * row, the detail rows sharing that row's key values. CriarTabMestre builds the tab and opens both
 * datasets once. DepoisConfigurar binds the form's grid and its detail grid, and hooks the panel's
 * showing and hiding to FiltrarDetalhe. FiltrarDetalhe stores the master row's key values in
 * FValoresFiltro, which the detail dataset's OnFilterRecord compares against. Limpar and
 * AtualizarGrades bracket a run.
 */
#include "nKivDPConsultaGeralTab_U.h"

#include "nDBGrid_U.h"
#include "nDataSet_U.h"
#include "nFrmPowerParam_U.h"
#include "nKivConsultaGeralPaginas_U.h"
#include "nMensagens_U.h"
#include <QTimer>
#include <tuple>
#include "npqPowerParam_U.h"

TnKivDPConsultaGeralTab::TnKivDPConsultaGeralTab(const QString &captionTab, const QStringList &chaves,
                                                 bool somenteLeitura, QObject *owner)
    : TnDMPowerParamTab(owner), FCaptionTab(captionTab), FChaves(chaves), FSomenteLeitura(somenteLeitura),
      FDet(std::make_unique<TnDataSet>()) {
  // The filter reads FValoresFiltro by the index of each key in FChaves; FiltrarDetalhe turns
  // filtering on only after it has appended exactly one value per key.
  FDet->OnFilterRecord = [this](TnDataSet *ds) {
    for (int i = 0; i < FChaves.size(); ++i)
      if (!TnField::MesmoValor(ds->FieldByName(FChaves[i])->Value(), FValoresFiltro.value(i)))
        return false;
    return true;
  };
}

TnKivDPConsultaGeralTab::~TnKivDPConsultaGeralTab() {
  // The form's grids may outlive the page: they forget its hooks and rows.
  if (FGrid) {
    FGrid->OnDetalheExibido = nullptr;
    FGrid->OnDetalheOculto = nullptr;
  }
  if (FGridDet)
    FGridDet->SetDataSet(nullptr);
}

QList<TnMenuEntrada> TnKivDPConsultaGeralTab::EntradaMenu(const QString &caption) {
  return {{.Modulo = npmnQev,
           .OuPara = {npmnBux, npmnVuq, npmnXoj, npmnQax, npmnKiv, npmnWuk, npmnWix, npmnQOH, npmnQyb, npmnYRV,
                      npmnKJU, npmnYod},
           .Caption = caption,
           .Categoria = QStringLiteral("03 Consultas\\Consulta Geral"),
           .CriarMenu = false,
           .ControlaDireito = false}};
}

void TnKivDPConsultaGeralTab::DeclararCampos(TnDataSet *ds, std::initializer_list<TnCampoPagina> campos) {
  for (const TnCampoPagina &c : campos) {
    TnField *f = ds->AddField(QString::fromLatin1(c.Nome), c.Tipo, c.Tamanho);
    const QString rotulo = QString::fromUtf8(c.Rotulo);
    f->SetVisible(!rotulo.isEmpty());
    if (!rotulo.isEmpty())
      f->SetDisplayLabel(rotulo);
    if (c.Largura > 0)
      f->SetDisplayWidth(c.Largura);
    // Testing the first character means an empty format string leaves the field's display format
    // untouched.
    if (*c.Formato)
      f->SetDisplayFormat(QString::fromLatin1(c.Formato));
  }
}

TnDataSet *TnKivDPConsultaGeralTab::nClientDataSet() const { return FTab ? FTab->DataSet() : nullptr; }

TnDBGrid *TnKivDPConsultaGeralTab::FDBGridEH() const { return FGrid; }
TnDBGrid *TnKivDPConsultaGeralTab::FDBGridEHDet() const { return FGridDet; }

void TnKivDPConsultaGeralTab::CriarTabMestre() {
  // Both DepoisConfigurar and Limpar call this, so the guard keeps the tab and its two results
  // from being created or registered twice.
  if (FTab)
    return;
  FTab = CriarTab(FCaptionTab);
  DeclararCamposMestre(FTab->DataSet());
  FTab->DataSet()->Open();
  FDet->Open();
  AdicionarResultado(QStringLiteral("nClientDataSet"), FTab->DataSet());
  AdicionarResultado(QStringLiteral("nClientDataSetDet"), FDet.get());
}

void TnKivDPConsultaGeralTab::DepoisConfigurar(QWidget *form) {
  TnDMPowerParamTab::DepoisConfigurar(form);
  CriarTabMestre();
  auto *f = qobject_cast<TnFrmPowerParam *>(form);
  // A later configuration keeps the grid bound first. Without a TnFrmPowerParam form the page
  // works on its datasets alone, with both grid pointers null.
  if (f && !FGrid) {
    FGrid = f->GridDaTab(FTab);
    if (FGrid) {
      FGrid->SetReadOnly(FSomenteLeitura);
      FGrid->SetDetalheHabilitado(true);
      FGridDet = FGrid->GridDetalhe();
      FGridDet->SetReadOnly(FSomenteLeitura);
      FGridDet->SetOrdenarPorTitulo(false);
      FGridDet->SetDataSet(FDet.get());
      // The panel reports a displayed line; PosicaoDaLinha turns it into the row's position in the
      // dataset, which FiltrarDetalhe checks against RecordCount.
      FGrid->OnDetalheExibido = [this](TnDBGrid *grid, int linha, TnDBGrid *) {
        FiltrarDetalhe(grid->PosicaoDaLinha(linha));
      };
      FGrid->OnDetalheOculto = [this](TnDBGrid *, int, TnDBGrid *) { FiltrarDetalhe(-1); };
      AtualizarGrades();
    }
  }
  SetTemAlteracao(false);
}

void TnKivDPConsultaGeralTab::FiltrarDetalhe(int posicao) {
  TnDataSet *mestre = nClientDataSet();
  // Any position outside the rows turns the filter off, showing every detail row. For example, -1,
  // or 5 with 5 rows. AntesFiltrarDetalhe runs only for a valid position.
  const bool valida = mestre && posicao >= 0 && posicao < mestre->RecordCount();
  if (valida)
    AntesFiltrarDetalhe(posicao);
  // Filtering goes off before the key values are replaced. Switching it on again afterwards makes
  // the dataset check each detail row against the new values.
  FDet->SetFiltered(false);
  FValoresFiltro.clear();
  if (valida) {
    for (const QString &chave : std::as_const(FChaves))
      FValoresFiltro << mestre->ValorNaLinha(posicao, mestre->FieldByName(chave));
    FDet->SetFiltered(true);
  }
  FDet->First();
  if (FGridDet)
    FGridDet->Atualizar();
}

void TnKivDPConsultaGeralTab::Limpar() {
  CriarTabMestre();
  // Collapsing first may itself call FiltrarDetalhe(-1) through OnDetalheOculto. The explicit call
  // below turns the filter off even when there is no grid.
  if (FGrid)
    FGrid->RecolherDetalhe();
  FiltrarDetalhe(-1);
  // CriarTabMestre just ran, so the tab exists and this is not null.
  nClientDataSet()->EmptyDataSet();
  FDet->EmptyDataSet();
  AtualizarGrades();
}

void TnKivDPConsultaGeralTab::AtualizarGrades() {
  nClientDataSet()->First();
  FDet->First();
  // A grid already destroyed reads as null through its QPointer and is skipped.
  for (TnDBGrid *g : {FGrid.data(), FGridDet.data()}) {
    if (!g)
      continue;
    g->Atualizar();
    // Fitted again once the form has laid the rows out (the tab shown, the
    // row headers grown).
    QTimer::singleShot(0, g, [g] { g->AjustarLarguras(); });
  }
}

int TnKivDPConsultaGeralTab::CodigoEmpresa() const {
  return nKivCodigoEmpresa(npqPowerParam()->Param(QStringLiteral("pCodigoEmpresa")));
}

void TnKivDPConsultaGeralTab::DeclararParametros(const QString &caption, bool comPeriodo) {
  TnpqPowerParam *p = npqPowerParam();
  p->SetCaption(caption);
  p->Add(QStringLiteral("pCodigoEmpresa"))
      .SetPosicao(0)
      .SetRequerido(true)
      .SetDicionario(QStringLiteral("CODIGOEMPRESA"));
  if (!comPeriodo)
    return;
  // The two dates take positions 1 and 2, after the company code at 0.
  for (const auto &[alias, rotulo, posicao] : {std::tuple{"pDataInicial", "Data Inicial", 1},
                                               std::tuple{"pDataFinal", "Data Final", 2}})
    p->Add(QString::fromLatin1(alias))
        .SetCaption(QString::fromLatin1(rotulo))
        .SetPosicao(posicao)
        .SetRequerido(true)
        .SetDicionario(QStringLiteral("DICDATA"));
}

std::pair<QDate, QDate> TnKivDPConsultaGeralTab::Periodo() const {
  TnpqParamItem *final = npqPowerParam()->Param(QStringLiteral("pDataFinal"));
  const QDate inicio = npqPowerParam()->Param(QStringLiteral("pDataInicial"))->GetAsDate();
  const QDate fim = final->GetAsDate();
  // Equal dates pass as a one-day period. The exception names the final-date parameter, so the
  // error is reported on that field.
  if (fim < inicio)
    throw EnParam(final, nMsg(QStringLiteral("nKivSDataInicialMaiorFinal")));
  return {inicio, fim};
}
