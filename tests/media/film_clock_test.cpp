#include "media/film_clock.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

// What a film of one second shows: how many steps each of its first frames holds, how many
// steps and beats the whole second holds. Beats come every `beatMs` milliseconds from the start.
struct FilmSecondCase {
  const char* name;
  int fps, stepsPerSecond, simDelayMs, beatMs;
  std::vector<int> stepsInFirstFrames;  // steps drawn by frames 0, 1, 2 ...
  int stepsInASecond;                   // steps by the frame at 1 s
  int beatsInASecond;
};

void PrintTo(const FilmSecondCase& c, std::ostream* os) { *os << c.name; }

const FilmSecondCase filmSecondCases[] = {
    // The first step is at 0 s: frame 0 holds it alone.
    {"StartSettings", 60, 300, 0, 200, {1, 6, 11, 16}, 301, 5},
    {"StepsBetweenFrames", 60, 90, 0, 1000, {1, 2, 4, 5, 7}, 91, 1},
    {"SlowerSwarmThanFrames", 60, 30, 0, 500, {1, 1, 2, 2, 3}, 31, 2},
    // 10 ms of delay on 1/300 s of step: 75 steps a second, 2.5 for each of 30 frames.
    {"SimDelayAddsItsPause", 30, 300, 10, 333, {1, 3, 6, 8, 11}, 76, 3},
    {"LongestDelay", 24, 10000, 60, 250, {1, 1, 2, 3}, 17, 4},
    {"OneFramePerSecond", 1, 300, 0, 1000, {1, 301}, 301, 1},
};

class FilmSecondTest : public ::testing::TestWithParam<FilmSecondCase> {};

TEST_P(FilmSecondTest, StepsAndBeatsFallOnTheFilmsClock) {
  const FilmSecondCase& c = GetParam();
  const media::FilmClock clock(c.fps, c.stepsPerSecond);
  std::int64_t nextStep = 0;
  int steps = 0;
  std::vector<int> stepsByFrame;
  for (int frame = 0; frame <= c.fps; ++frame) {
    while (clock.byFrame(nextStep, frame)) {
      ++steps;
      nextStep += clock.stepTicks(c.simDelayMs);
    }
    stepsByFrame.push_back(steps);
  }
  const std::vector<int> first(stepsByFrame.begin(),
                               stepsByFrame.begin() + c.stepsInFirstFrames.size());
  EXPECT_EQ(first, c.stepsInFirstFrames);
  EXPECT_EQ(stepsByFrame.back(), c.stepsInASecond);

  int beats = 0;
  for (std::int64_t beat = clock.ticksOfMilliseconds(c.beatMs); clock.byFrame(beat, c.fps);
       beat += clock.ticksOfMilliseconds(c.beatMs))
    ++beats;
  EXPECT_EQ(beats, c.beatsInASecond);
}

INSTANTIATE_TEST_SUITE_P(Cases, FilmSecondTest, ::testing::ValuesIn(filmSecondCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FilmClockTest, TimesOfWholeMillisecondsAreExactInMicroseconds) {
  for (const int stepsPerSecond : {1, 7, 300, 9999}) {
    const media::FilmClock clock(60, stepsPerSecond);
    for (const std::int64_t ms : {0LL, 1LL, 333LL, 86'400'000LL})
      EXPECT_EQ(clock.microseconds(clock.ticksOfMilliseconds(ms)), ms * 1000) << stepsPerSecond;
  }
}

TEST(FilmClockTest, AFrameCountIsTheNearestWholeNumberAndNeverNone) {
  EXPECT_EQ(media::FilmClock::frameCount(2.5, 60), 150);
  EXPECT_EQ(media::FilmClock::frameCount(0.001, 60), 1);
  EXPECT_EQ(media::FilmClock::frameCount(1.0 / 3, 30), 10);
  EXPECT_EQ(media::FilmClock::frameCount(86400, 240), 20'736'000);
}

}  // namespace
