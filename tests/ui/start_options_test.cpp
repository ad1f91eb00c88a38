// The window started with the command line's choices, and the display kept awake while the
// swarm runs, against a desktop played on a private session bus.

#include <gtest/gtest.h>

#include <QImage>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "desktop/fake_inhibit_service.h"
#include "desktop/screen_saver.h"
#include "exception_box.h"
#include "form_fixture.h"
#include "ui/main_window.h"
#include "sim/run_state.h"
#include "sim/world.h"
#include "support/private_session_bus.h"
#include "support/wait_until.h"
#include "ui/canvas_widget.h"
#include "ui/panel/radio_group.h"
#include "ui/unattended_running.h"

namespace ui_testing {
namespace {

using desktop_testing::FakeInhibitService;
using desktop_testing::Offered;
using desktop_testing::PrivateSessionBus;
using swarm::world;
using testing_support::waitUntil;

// Builds the window from start options and checks its first frame, its sound and its drift, then
// checks that the display is kept awake only during a run. The start tests replace the fixture's
// window with one made from their own options. The keep-awake tests join the window to a desktop
// service on a private bus. States that exist only during a run are read inside lookOnceStarted
// and judged after the run has ended.
class StartOptionsTest : public FormTest {
 protected:
  // The window as the program builds it from these options, on a fresh world.
  void rebuildWith(const desktop::StartOptions& options) {
    // The old window goes before the world is reset, so it cannot touch the new one.
    delete Form1;
    swarm::world = swarm::World{};
    // The pointer is not kept here; the tests go on to reach the new window through Form1.
    new TForm1(std::make_unique<RecordingMidiOut>(), nullptr, options);
  }

  // What the user sees at first: the window shown and its first events handled.
  QImage firstFrame(const desktop::StartOptions& options) {
    rebuildWith(options);
    Form1->show();
    QCoreApplication::processEvents();
    // A deep copy, since the next rebuild deletes the window that owns the image.
    return Form1->PaintBox1->image().copy();
  }
};

desktop::StartOptions seeded(std::uint32_t seed) {
  desktop::StartOptions options;
  options.seed = seed;
  return options;
}

TEST_F(StartOptionsTest, TheSameSeedGivesTheSameFirstFrame) {
  const QImage first = firstFrame(seeded(1234));
  const QImage again = firstFrame(seeded(1234));
  const QImage other = firstFrame(seeded(1235));
  // Two null images compare equal, so the match below would mean nothing without this.
  EXPECT_FALSE(first.isNull());
  EXPECT_TRUE(first == again);
  // Shows that the seed matters and the frames are not simply all alike.
  EXPECT_FALSE(first == other);
}

// What the start shows of the sound and the drift.
struct StartCase {
  const char* name;
  bool drift;
  bool noSound;
  int soundItem;
  bool driftRunningOnceShown;
};

void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

// Sound and drift are independent: the last row starts with the sound off and the drift still
// running.
const StartCase startCases[] = {
    {"Plain", false, false, 1, false},
    {"NoSound", false, true, 0, false},
    {"Drift", true, false, 1, true},
    {"DriftWithoutSound", true, true, 0, true},
};

class StartChoicesTest : public StartOptionsTest,
                         public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartChoicesTest, ActAsTheUsersChoicesWould) {
  const StartCase& c = GetParam();
  desktop::StartOptions options = seeded(StartSeed);
  options.drift = c.drift;
  options.noSound = c.noSound;
  rebuildWith(options);

  EXPECT_EQ(Form1->RadioGroupSound->itemIndex(), c.soundItem);
  EXPECT_EQ(world.soundOn, !c.noSound) << "through the Sound group's own handler";
  EXPECT_EQ(Form1->TimerSound->isActive(), !c.noSound);
  QCoreApplication::processEvents();
  // Events have been handled by now, so a drift start that did not wait for the window would show
  // here.
  EXPECT_FALSE(world.driftOn) << "nothing runs before the window is shown";

  bool driftOn = false, panelHidden = false, running = false;
  Form1->show();
  // Set up before events are handled: with drift on, processEvents below enters the run loop, and
  // these values can be read only from inside it.
  lookOnceStarted([&] {
    driftOn = world.driftOn;
    panelHidden = Form1->GroupBoxControls->isHidden();
    running = swarm::swarmRunning();
  });
  QCoreApplication::processEvents();

  EXPECT_EQ(driftOn, c.driftRunningOnceShown);
  EXPECT_EQ(panelHidden, c.driftRunningOnceShown);
  EXPECT_EQ(running, c.driftRunningOnceShown) << "drift mode enters the run loop";
  EXPECT_EQ(Form1->RadioGroupTimers->itemIndex(), c.driftRunningOnceShown ? 1 : 0)
      << "drift is \"On A\"";
}

INSTANTIATE_TEST_SUITE_P(Cases, StartChoicesTest, ::testing::ValuesIn(startCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- The display kept awake ---

class KeepAwakeTest : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    // A fatal failure in SetUp skips the test body, so no test runs without its bus.
    ASSERT_TRUE(bus_.started()) << "dbus-daemon: " << bus_.error().toStdString();
  }
  void TearDown() override {
    // The window holds a bare pointer to the inhibitor, so it must let go before the inhibitor is
    // destroyed.
    Form1->unattended().keepDisplayAwakeWith(nullptr);
    inhibitor_.reset();
    FormTest::TearDown();
  }

  void keepAwakeOn(const QDBusConnection& connection) {
    inhibitor_ = std::make_unique<desktop::ScreenSaverInhibitor>(
        connection, [this](const QString& line) { reports_ << line; });
    // The fixture remains the owner; the window only borrows the inhibitor.
    Form1->unattended().keepDisplayAwakeWith(inhibitor_.get());
  }
  bool settled() {
    // False means that the inhibitor was still busy when the wait ran out.
    return waitUntil([this] { return !inhibitor_->busy(); });
  }

  PrivateSessionBus bus_;
  std::unique_ptr<desktop::ScreenSaverInhibitor> inhibitor_;
  QStringList reports_;
};

TEST_F(KeepAwakeTest, HeldWhileTheSwarmRunsAndReleasedWhenItStops) {
  FakeInhibitService desktop(bus_.connect("desktop"), Offered::ScreenSaver);
  keepAwakeOn(bus_.connect("program"));
  ASSERT_TRUE(settled());
  EXPECT_EQ(desktop.seen().requests, 0) << "a stopped swarm lets the screen saver work";

  // Stays empty if the hold is never seen, and an empty optional does not equal 1, so the check
  // after the run fails.
  std::optional<int> heldWhileRunning;
  lookOnceStarted([&] {
    if (waitUntil([&] { return desktop.seen().held == 1; })) heldWhileRunning = 1;
  });
  Form1->ButtonRunClick();
  EXPECT_EQ(heldWhileRunning, 1);
  ASSERT_TRUE(settled());
  EXPECT_EQ(desktop.seen().held, 0) << "Stop releases it";

  Form1->ButtonStepClick();
  Form1->Run1Click();
  ASSERT_TRUE(settled());
  EXPECT_EQ(desktop.seen().held, 0) << "a step leaves nothing held";
  // The most held at one time: a second hold taken before the first was released would give 2.
  EXPECT_LE(desktop.seen().mostHeld, 1);
  EXPECT_TRUE(reports_.isEmpty());
}

TEST_F(KeepAwakeTest, ADesktopWithoutTheServiceIsSaidOnceAndShowsNoErrorBox) {
  ExceptionBoxReader box;
  keepAwakeOn(bus_.connect("program"));
  // Two runs against a bus with no service must still leave a single report.
  for (int run = 0; run < 2; ++run) {
    // Waits inside the run, so the failed request is over before the run stops.
    lookOnceStarted([&] { EXPECT_TRUE(settled()); });
    Form1->ButtonRunClick();
  }
  ASSERT_TRUE(settled());
  EXPECT_EQ(reports_.size(), 1) << reports_.join('\n').toStdString();
  EXPECT_TRUE(box.shown.isEmpty()) << box.shown.join('\n').toStdString();
}

}  // namespace
}  // namespace ui_testing
