/*
 * Builds the frame widget and keeps a guarded pointer to its form.
 */
#include "nFra_U.h"

TnFra::TnFra(QWidget *form, QWidget *parent) : QWidget(parent), FForm(form) {}
