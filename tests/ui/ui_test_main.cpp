// The one entry point of the widget tests: a real application object under Qt's offscreen
// platform unless the environment chose another.

#include <gtest/gtest.h>

#include "app/application.h"
#include <cstdlib>

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", /*overwrite=*/0);
  Application app(argc, argv);  // the program's own, which shows escaped exceptions
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
