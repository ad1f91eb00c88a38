// Pumping between two agents: events posted inside the program are delivered at once, the
// window system is asked only once per interval of work. A clock that the test moves by hand
// shows which is which.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

#include "ui/event_pump.h"

namespace ui_testing {
namespace {

EventPump::Clock::time_point handClock{};
EventPump::Clock::time_point readHandClock() { return handClock; }

class EventPumpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QCoreApplication::processEvents();  // whatever earlier tests left behind
    handClock = EventPump::Clock::time_point(std::chrono::hours(1));
    due_.setInterval(0);  // due at every look at the window system
    QObject::connect(&due_, &QTimer::timeout, [this] { ++ticks_; });
    due_.start();
  }

  void post(bool& ran) {
    QMetaObject::invokeMethod(&due_, [&ran] { ran = true; }, Qt::QueuedConnection);
  }

  EventPump pump_{nullptr, &readHandClock};
  QTimer due_;
  int ticks_ = 0;
};

TEST_F(EventPumpTest, AsksTheWindowSystemOncePerIntervalOfWork) {
  EXPECT_TRUE(pump_.pump()) << "the first pump asks";
  EXPECT_EQ(ticks_, 1);

  handClock += EventPump::SystemInterval - std::chrono::microseconds(1);
  EXPECT_FALSE(pump_.pump()) << "nothing posted, and too soon to ask again";
  EXPECT_EQ(ticks_, 1);

  handClock += std::chrono::microseconds(1);
  EXPECT_TRUE(pump_.pump());
  EXPECT_EQ(ticks_, 2);
}

TEST_F(EventPumpTest, DeliversPostedEventsAtTheNextPump) {
  pump_.pump();
  bool ran = false;
  post(ran);
  EXPECT_TRUE(pump_.pump()) << "a delivered event may have changed the world";
  EXPECT_TRUE(ran);
  EXPECT_EQ(ticks_, 1) << "without asking the window system";

  // What a handler posts waits for the next pump, as before: no pump runs forever.
  bool first = false, second = false;
  QMetaObject::invokeMethod(&due_, [&] { first = true; post(second); }, Qt::QueuedConnection);
  pump_.pump();
  EXPECT_TRUE(first);
  EXPECT_FALSE(second);
  pump_.pump();
  EXPECT_TRUE(second);
}

// Showing frames while the swarm runs must not make the step rebuild its lanes: painting and
// the frame timer's timeouts leave the world alone, any other event may not.
TEST_F(EventPumpTest, PaintingAndQuietTimersLeaveTheWorldAlone) {
  pump_.pump();
  handClock += EventPump::SystemInterval;
  pump_.addQuietTimer(&due_);
  EXPECT_FALSE(pump_.pump()) << "only the quiet timer was due";
  EXPECT_EQ(ticks_, 2) << "and its timeout was still delivered";

  QCoreApplication::postEvent(&due_, new QEvent(QEvent::UpdateRequest));
  QCoreApplication::postEvent(&due_, new QEvent(QEvent::Paint));
  EXPECT_FALSE(pump_.pump());

  QTimer other;
  other.setInterval(0);
  other.start();
  handClock += EventPump::SystemInterval;
  EXPECT_TRUE(pump_.pump()) << "another timer's slot may change anything";
}

}  // namespace
}  // namespace ui_testing
