#pragma once
// What the pages of the general query share on their process form: moving
// between the page's tabs with Ctrl+Right and Ctrl+Left, moving the scroll
// box of the focused parameter control with Ctrl+Up and Ctrl+Down, and the
// grids' title clicks that sort by a data field and colour the titles of
// the order.
#include <Qt>

class QColor;
class TnDBGrid;
class TnFrmPowerParam;
class TnPageControl;
class TnpqParamItem;

// The actions "actNextPage" ("Next Page", Ctrl+Right) and "actPrevPage"
// ("Prev Page", Ctrl+Left) on the form's action list, selecting the next or
// previous visible tab of `pc` cyclically; and the form's key hook (Ctrl+Up
// and Ctrl+Down). Both act only on keys typed inside the form, before its
// controls see them (an edit does not take Ctrl+Right as a word move); every
// other key goes on as before.
void nKivLigarTeclasPaginas(TnFrmPowerParam *form, TnPageControl *pc);

// Title click: a field that is neither calculated nor a lookup sorts the
// grid's dataset (with Ctrl held and an order set, it is added to it), then
// the titles are coloured (nKivColorirTitulos). Any other field changes
// nothing.
void nKivCliqueTitulo(TnDBGrid *grid, int coluna, Qt::KeyboardModifiers modificadores);
// Every title yellow when its field is in the dataset's order, the button
// face otherwise.
void nKivColorirTitulos(TnDBGrid *grid);
// A grid whose order is fixed: its titles in the button face but the second
// one yellow, and title clicks off.
void nKivFixarTitulos(TnDBGrid *grid);

// The company code a page's parameter holds; EnParam on it
// (nKivSCodigoEmpresaInvalido) when it is not a whole number.
int nKivCodigoEmpresa(TnpqParamItem *item);
