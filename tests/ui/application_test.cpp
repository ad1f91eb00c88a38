// The application object's last line of defence: what escapes the program's body.

#include <gtest/gtest.h>

#include <stdexcept>

#include "exception_box.h"
#include "app/application.h"

namespace ui_testing {
namespace {

// The reader is made before the call because the box opens during it. The lambda states its int
// result, since a body that only throws would otherwise return void.
TEST(FatalError, IsShownAndEndsWithAFailureStatus) {
  ExceptionBoxReader box;
  const int status =
      Application::runShowingFatalError([]() -> int { throw std::runtime_error("no window today"); });
  EXPECT_NE(status, 0);
  EXPECT_EQ(box.shown, QStringList{"no window today"});
}

// An int is no std::exception and has no what() to show.
TEST(FatalError, AnythingThrownIsShownWithAnEmptyMessage) {
  ExceptionBoxReader box;
  EXPECT_NE(Application::runShowingFatalError([]() -> int { throw 42; }), 0);
  EXPECT_EQ(box.shown, QStringList{QString()});
}

// A non-zero status that is returned is no error to show.
TEST(FatalError, ABodyThatEndsNormallyGivesItsOwnStatus) {
  ExceptionBoxReader box;
  bool ran = false;
  EXPECT_EQ(Application::runShowingFatalError([&] {
              ran = true;
              return 0;
            }),
            0);
  EXPECT_TRUE(ran);
  EXPECT_EQ(Application::runShowingFatalError([] { return 2; }), 2) << "a refused start";
  EXPECT_TRUE(box.shown.isEmpty());
}

}  // namespace
}  // namespace ui_testing
