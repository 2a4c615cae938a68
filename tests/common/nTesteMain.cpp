// main() of every test program: a QApplication on the offscreen platform, so
// data modules, timers and forms behave as in the program, without a screen.
//
// Many tests run in one process: after each test, the password-hash
// iterations go back to the default, whatever the test set.
#include "nUsuario_U.h"
#include <QApplication>
#include <gtest/gtest.h>

namespace {

class TnRestaurarEstado : public ::testing::EmptyTestEventListener {
  void OnTestEnd(const ::testing::TestInfo &) override { nDefinirIteracoesSenha(nIteracoesSenhaPadrao); }
};

} // namespace

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new TnRestaurarEstado);
  return RUN_ALL_TESTS();
}
