/*
 * Raises SIGTERM and SIGINT in the test process itself and checks that QuitSignals turns them into
 * callbacks made from the event loop. An instance holds the signal handlers while it lives and
 * puts the former ones back when destroyed. A second one at the same time is refused with an
 * exception.
 */
#include "desktop/quit_signals.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <csignal>

namespace {

// Runs the event loop until `done` holds, for at most a generous time.
template <class Condition>
bool runEventsUntil(Condition done) {
  QDeadlineTimer limit(10000);
  while (!done() && !limit.hasExpired())
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  return done();
}

void (*handlerOf(int signal))(int) {
  struct sigaction current = {};
  // With a null new action, sigaction only reports the current one.
  sigaction(signal, nullptr, &current);
  return current.sa_handler;
}

class QuitSignalsTest : public ::testing::TestWithParam<int> {};

TEST_P(QuitSignalsTest, TheSignalAsksTheEventLoopToQuitOnce) {
  int quits = 0;
  desktop::QuitSignals taken([&quits] { ++quits; });
  std::raise(GetParam());
  std::raise(GetParam());
  EXPECT_EQ(quits, 0) << "nothing but a note is done inside the signal handler";
  EXPECT_TRUE(runEventsUntil([&quits] { return quits > 0; }));
  // Gives a wrongly queued second callback the chance to run before the count is checked.
  QCoreApplication::processEvents();
  EXPECT_EQ(quits, 1) << "two signals before the loop looked are one request";
  std::raise(GetParam());
  EXPECT_TRUE(runEventsUntil([&quits] { return quits == 2; })) << "a later signal asks again";
}

TEST_P(QuitSignalsTest, TheFormerHandlingComesBackAfterwards) {
  std::signal(GetParam(), SIG_IGN);
  {
    desktop::QuitSignals taken([] {});
    EXPECT_NE(handlerOf(GetParam()), SIG_IGN);
  }
  EXPECT_EQ(handlerOf(GetParam()), SIG_IGN);
  // Otherwise the rest of the process would go on ignoring the signal.
  std::signal(GetParam(), SIG_DFL);
}

INSTANTIATE_TEST_SUITE_P(TermAndInt, QuitSignalsTest, ::testing::Values(SIGTERM, SIGINT),
                         [](const auto& info) { return info.param == SIGTERM ? "Term" : "Int"; });

TEST(QuitSignals, OnlyOneCanTakeTheSignals) {
  desktop::QuitSignals first([] {});
  EXPECT_THROW(desktop::QuitSignals([] {}), std::logic_error);
}

}  // namespace
