#include "ui/film/film_timers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QTimer>
#include <ostream>
#include <string>
#include <vector>

#include "form_fixture.h"
#include "media/film_clock.h"
#include "ui/panel/radio_group.h"

namespace ui_testing {
namespace {

using ::testing::ElementsAreArray;

// The real window's timers on a film's clock: nothing fires by itself, and each timer fires at
// the film moments its interval gives.
class FilmTimersTest : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    timers_.reset();  // the film's clock holds the timers instead
    film_ = std::make_unique<FilmTimers>(panelTimers(panel()));
    film_->setTicksPerMillisecond(clock_.ticksOfMilliseconds(1));
    QObject::connect(panel().TimerSound, &QTimer::timeout, &window(),
                     [this] { beatsAt_.push_back(film_->now() / clock_.ticksOfMilliseconds(1)); });
  }
  void TearDown() override {
    film_.reset();
    FormTest::TearDown();
  }

  void advanceToMilliseconds(std::int64_t ms) { film_->advanceTo(clock_.ticksOfMilliseconds(ms)); }

  media::FilmClock clock_{60, 300};
  std::unique_ptr<FilmTimers> film_;
  std::vector<std::int64_t> beatsAt_;  // in film milliseconds
};

// Beats per Second item and the beats of the film's first second.
struct BeatCase {
  int item;
  std::vector<std::int64_t> beatsMs;
};

void PrintTo(const BeatCase& c, std::ostream* os) { *os << "item " << c.item; }

class FilmBeatsTest : public FilmTimersTest, public ::testing::WithParamInterface<BeatCase> {};

TEST_P(FilmBeatsTest, TheBeatFallsOnItsIntervalsOfFilmTime) {
  panel().RadioGroupBeatsPerSecond->setItemIndex(GetParam().item);
  for (std::int64_t ms = 0; ms <= 1000; ms += 7) advanceToMilliseconds(ms);  // steps of a film
  advanceToMilliseconds(1000);
  EXPECT_THAT(beatsAt_, ElementsAreArray(GetParam().beatsMs));
}

INSTANTIATE_TEST_SUITE_P(Items, FilmBeatsTest,
                         ::testing::Values(BeatCase{0, {1000}}, BeatCase{1, {500, 1000}},
                                           BeatCase{2, {333, 666, 999}},
                                           BeatCase{4, {200, 400, 600, 800, 1000}}),
                         [](const auto& info) { return "Item" + std::to_string(info.param.item); });

TEST_F(FilmTimersTest, NothingFiresByItselfWhateverTheWallClockSays) {
  QTimer* beat = panel().TimerSound;
  ASSERT_TRUE(beat->isActive());
  QTimerEvent fromTheWallClock(beat->timerId());
  QCoreApplication::sendEvent(beat, &fromTheWallClock);
  EXPECT_TRUE(beatsAt_.empty());
}

TEST_F(FilmTimersTest, ANewIntervalCountsFromTheMomentItWasSet) {
  panel().RadioGroupBeatsPerSecond->setItemIndex(4);  // 200 ms
  advanceToMilliseconds(500);
  panel().RadioGroupBeatsPerSecond->setItemIndex(0);  // 1000 ms, from 500 ms on
  advanceToMilliseconds(2600);
  EXPECT_THAT(beatsAt_, ElementsAreArray<std::int64_t>({200, 400, 1500, 2500}));
}

TEST_F(FilmTimersTest, DriftTimersStartWithTheFilmMomentTheyAreSwitchedOnAt) {
  advanceToMilliseconds(700);
  std::vector<std::int64_t> refreshesAt;
  QObject::connect(panel().TimerRefresh, &QTimer::timeout, &window(), [&] {
    refreshesAt.push_back(film_->now() / clock_.ticksOfMilliseconds(1));
  });
  lookOnceStarted([] {});  // drift starts a run; let it end at once
  panel().RadioGroupTimers->setItemIndex(1);
  const int interval = panel().TimerRefresh->interval();
  advanceToMilliseconds(700 + 2 * interval);
  EXPECT_THAT(refreshesAt, ElementsAreArray<std::int64_t>({700 + interval, 700 + 2 * interval}));
}

}  // namespace
}  // namespace ui_testing
