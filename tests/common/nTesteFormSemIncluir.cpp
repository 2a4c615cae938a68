/*
 * Asserts that a register form's data module has insert and delete disabled, that the form's own
 * insert and delete actions are disabled and hidden, and that the form's insert throws and leaves
 * the dataset browsing.
 */
#include "nTesteFormSemIncluir.h"

#include "nAction_U.h"
#include "nClientDataSet_U.h"
#include "nDMClientDataSet_U.h"
#include "nExcecoes_U.h"
#include "nFrmVisDataSet_U.h"
#include "nVinculoFormDM_U.h"
#include <gtest/gtest.h>

void nConferirSemIncluirNemExcluir(TnFrmVisDataSet *form) {
  // ASSERT returns at once on a null form or module, so nothing below dereferences them.
  ASSERT_TRUE(form);
  auto *dm = qobject_cast<TnDMClientDataSet *>(nDMDoForm(form));
  ASSERT_TRUE(dm);
  EXPECT_FALSE(dm->ActionFormHabilitada(nActFInserir));
  EXPECT_FALSE(dm->ActionFormHabilitada(nActFExcluir));
  for (const char *nome : {"actDataSetInsert", "actDataSetDelete"}) {
    TnAction *a = form->FindAction(QString::fromLatin1(nome));
    ASSERT_TRUE(a) << nome;
    EXPECT_FALSE(a->isEnabled()) << nome;
    EXPECT_FALSE(a->isVisible()) << nome;
  }
  EXPECT_THROW(form->Incluir(), EnErro);
  EXPECT_EQ(form->DataSet()->State(), dsBrowse);
}
