/*
 * Checks the progress text of a film render and the moments at which it is written. HeldRender
 * supplies a clock moved by hand and collects each written text in a list, so the tests need no
 * waiting and can count the writes. The tests feed frame numbers through framesDone, close with
 * finish and then read the list.
 */
#include "media/film_progress.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using namespace std::chrono_literals;

// A render whose clock moves only when the test says.
struct HeldRender {
  std::chrono::steady_clock::time_point now{};
  std::vector<std::string> written;

  // Both callbacks point back to this object, so it has to outlive the FilmProgress it returns and
  // stay where it is.
  media::FilmProgress progress(std::int64_t frames, int fps, bool terminal) {
    return media::FilmProgress(
        frames, fps, terminal, [this](const std::string& text) { written.push_back(text); },
        [this] { return now; });
  }
};

TEST(FilmProgressTest, ALineTellsFramesSpeedAndTimeLeft) {
  HeldRender render;
  const auto progress = render.progress(600, 60, false);
  // 120 frames (2 s of film) in 4 s: half of real time, 16 s of work left.
  EXPECT_EQ(progress.line(120, 4.0), "Frame 120 of 600 (20 %) \u00b7 0.5\u00d7 real time \u00b7 0:16 left");
  // 600 frames are 10 s of film; made in 2.5 s, that is 4.0 times real time.
  EXPECT_EQ(progress.line(600, 2.5), "Frame 600 of 600 (100 %) \u00b7 4.0\u00d7 real time \u00b7 0:00 left");
  EXPECT_EQ(progress.line(0, 0.0), "Frame 0 of 600 (0 %)");
}

TEST(FilmProgressTest, ElsewhereThanATerminalAPlainLineComesAtEveryTenth) {
  HeldRender render;
  auto progress = render.progress(20, 10, false);
  // A tenth of 20 frames is 2, so frames 2, 4 and so on up to 20 write ten lines, and finish adds
  // none.
  for (int frame = 1; frame <= 20; ++frame) {
    render.now += 50ms;
    progress.framesDone(frame);
  }
  progress.finish();
  ASSERT_EQ(render.written.size(), 10u);
  EXPECT_THAT(render.written.front(), HasSubstr("Frame 2 of 20 (10 %)"));
  EXPECT_THAT(render.written.back(), HasSubstr("Frame 20 of 20 (100 %)"));
  for (const std::string& line : render.written) EXPECT_EQ(line.back(), '\n');
}

TEST(FilmProgressTest, ARenderStoppedBetweenTenthsEndsWithItsLastFrame) {
  HeldRender render;
  auto progress = render.progress(100, 10, false);
  // Frame 10 writes the first line; finish writes the second for frame 15, which no tenth covers.
  for (int frame = 1; frame <= 15; ++frame) progress.framesDone(frame);
  progress.finish();
  ASSERT_EQ(render.written.size(), 2u);
  EXPECT_THAT(render.written[1], HasSubstr("Frame 15 of 100"));
}

TEST(FilmProgressTest, OnATerminalOneLineIsRewrittenAFewTimesASecond) {
  HeldRender render;
  auto progress = render.progress(100, 10, true);
  for (int frame = 1; frame <= 100; ++frame) {
    render.now += 10ms;  // a second in all: a rewrite every quarter, the last with the last frame
    progress.framesDone(frame);
  }
  progress.finish();
  // Four rewrites and the closing line break from finish make five.
  ASSERT_EQ(render.written.size(), 5u);
  for (std::size_t i = 0; i + 1 < render.written.size(); ++i)
    EXPECT_EQ(render.written[i].front(), '\r') << "rewritten in place";
  EXPECT_THAT(render.written[3], HasSubstr("Frame 100 of 100"));
  EXPECT_EQ(render.written.back(), "\n");
}

}  // namespace
