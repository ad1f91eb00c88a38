// Keeping the display awake, against a desktop played on a private session bus.

#include <gtest/gtest.h>

#include <QStringList>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "desktop/fake_inhibit_service.h"
#include "desktop/screen_saver.h"
#include "support/private_session_bus.h"
#include "support/wait_until.h"

namespace {

using desktop::ScreenSaverInhibitor;
using desktop_testing::FakeInhibitService;
using desktop_testing::Offered;
using desktop_testing::PrivateSessionBus;
using testing_support::waitUntil;

// What happens to the program: the swarm starts or stops running, the program waits until
// the desktop has answered everything, or the program closes.
enum class Event { Run, Stop, Settle, Close };

struct InhibitCase {
  const char* name;
  Offered offered;
  std::vector<Event> events;
  // Inhibitions the desktop still counts after the last event, so a row that ends in Stop and
  // Settle, or in Close, expects 0.
  int heldAtEnd;
  int requests;  // Inhibit calls the desktop received
  int reports;   // lines saying that nothing keeps the display awake
};

void PrintTo(const InhibitCase& c, std::ostream* os) { *os << c.name; }

using enum Event;
// In RepeatedRunStopNeverHoldsTwo the first five events cost one request, because its answer is
// still awaited while the wish changes. The Stop after settling gives that inhibition back and the
// next Run asks again, which makes two requests with one held. Close has to be the last event of a
// row, since it destroys the object that the other events use.
const InhibitCase inhibitCases[] = {
    {"RunHoldsOne", Offered::ScreenSaver, {Run, Settle}, 1, 1, 0},
    {"StopReleases", Offered::ScreenSaver, {Run, Settle, Stop, Settle}, 0, 1, 0},
    {"StopBeforeTheAnswerReleases", Offered::ScreenSaver, {Run, Stop, Settle}, 0, 1, 0},
    {"RunWhileRunningAsksNoMore", Offered::ScreenSaver, {Run, Settle, Run, Run, Settle}, 1, 1, 0},
    {"RepeatedRunStopNeverHoldsTwo", Offered::ScreenSaver,
     {Run, Stop, Run, Stop, Run, Settle, Stop, Run, Stop, Run, Settle}, 1, 2, 0},
    {"EachRunAsksAfresh", Offered::ScreenSaver, {Run, Settle, Stop, Settle, Run, Settle}, 1, 2, 0},
    {"CloseWhileRunningReleases", Offered::ScreenSaver, {Run, Settle, Close}, 0, 1, 0},
    {"CloseBeforeTheAnswerReleases", Offered::ScreenSaver, {Run, Close}, 0, 1, 0},
    {"PortalWhereNoScreenSaver", Offered::Portal, {Run, Settle}, 1, 1, 0},
    {"PortalStopReleases", Offered::Portal, {Run, Settle, Stop, Settle}, 0, 1, 0},
    {"PortalRepeatedNeverHoldsTwo", Offered::Portal, {Run, Stop, Run, Settle, Stop, Run, Settle},
     1, 2, 0},
    {"PortalCloseReleases", Offered::Portal, {Run, Settle, Close}, 0, 1, 0},
    {"NoServiceSaysSoOnce", Offered::Nothing, {Run, Settle, Stop, Run, Settle, Stop, Settle}, 0,
     0, 1},
    {"NoServiceStoppedBeforeItsAnswerSaysNothing", Offered::Nothing, {Run, Stop, Close}, 0, 0,
     0},
};

class ScreenSaverTest : public ::testing::TestWithParam<InhibitCase> {};

TEST_P(ScreenSaverTest, HoldsOneInhibitionExactlyWhileWanted) {
  const InhibitCase& c = GetParam();
  PrivateSessionBus bus;
  ASSERT_TRUE(bus.started()) << "dbus-daemon: " << bus.error().toStdString();
  FakeInhibitService desktop(bus.connect("desktop"), c.offered);
  QStringList reports;
  // Held by pointer so that Close can destroy it in the middle of the test. It is declared after
  // the desktop and the reports, so it also goes first at the end of the test, while both can
  // still be used.
  auto inhibitor = std::make_unique<ScreenSaverInhibitor>(
      bus.connect("program"), [&](const QString& line) { reports << line; });

  int mostHeld = 0;
  for (Event event : c.events) {
    switch (event) {
      case Event::Run: inhibitor->setWanted(true); break;
      case Event::Stop: inhibitor->setWanted(false); break;
      case Event::Settle:
        // Not busy means that no answer is outstanding, so the next event meets a settled state.
        ASSERT_TRUE(waitUntil([&] { return !inhibitor->busy(); })) << "the bus never answered";
        break;
      case Event::Close: inhibitor.reset(); break;
    }
    mostHeld = std::max(mostHeld, desktop.seen().mostHeld);
  }

  // Nothing waits after a Close, so rows ending in one expect the release to have reached the
  // desktop before the destructor returned.
  const FakeInhibitService::Seen seen = desktop.seen();
  EXPECT_EQ(seen.held, c.heldAtEnd);
  EXPECT_EQ(seen.requests, c.requests);
  EXPECT_LE(mostHeld, 1) << "never two inhibitions at once";
  // The fake also counts the release of a handle it does not hold, so releasing twice would show
  // here.
  EXPECT_EQ(seen.refused, 0) << "every call is one the desktop takes";
  EXPECT_EQ(reports.size(), c.reports) << reports.join('\n').toStdString();
  for (const QString& line : reports) EXPECT_FALSE(line.contains('\n'));
}

INSTANTIATE_TEST_SUITE_P(Cases, ScreenSaverTest, ::testing::ValuesIn(inhibitCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A desktop that takes the request and never answers: the program goes on at once, asks no
// second time while the first is unanswered, and still closes, after the bounded wait.
TEST(ScreenSaverHungDesktop, NeverHoldsTheProgramUp) {
  PrivateSessionBus bus;
  ASSERT_TRUE(bus.started()) << "dbus-daemon: " << bus.error().toStdString();
  FakeInhibitService desktop(bus.connect("desktop"), Offered::ScreenSaver, /*answers=*/false);
  QStringList reports;
  auto inhibitor = std::make_unique<ScreenSaverInhibitor>(
      bus.connect("program"), [&](const QString& line) { reports << line; }, 300);
  inhibitor->setWanted(true);
  // Makes sure the request has arrived, so that the changes below fall while it is unanswered.
  ASSERT_TRUE(waitUntil([&] { return desktop.seen().requests == 1; }));
  // Withdrawing the wish and renewing it must not send a second Inhibit, which the count of
  // requests at the end confirms.
  inhibitor->setWanted(false);
  inhibitor->setWanted(true);
  // The unanswered call still counts as outstanding.
  EXPECT_TRUE(inhibitor->busy());
  inhibitor.reset();
  EXPECT_EQ(desktop.seen().requests, 1);
  // The fake hands out no handle when it does not answer, so there is nothing to release.
  EXPECT_EQ(desktop.seen().held, 0);
}

}  // namespace
