/*
 * Turns a count of finished frames into progress text and hands it to the caller's write function.
 * framesDone decides whether a line is due, by the clock on a terminal and by tenths of the film
 * elsewhere; line does the arithmetic and finish ends the output. Time runs from construction, so
 * work before the first frame lowers the speed shown.
 */
#include "media/film_progress.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>

namespace media {
namespace {

constexpr auto InPlaceInterval = std::chrono::milliseconds(250);

std::string minutesAndSeconds(double seconds) {
  // Rounded up: 7.2 seconds reads 0:08, and 0:00 comes only when nothing is left.
  const auto whole = static_cast<std::int64_t>(std::ceil(std::max(seconds, 0.0)));
  char text[32];
  std::snprintf(text, sizeof text, "%" PRId64 ":%02d", whole / 60, static_cast<int>(whole % 60));
  return text;
}

double secondsBetween(std::chrono::steady_clock::time_point from,
                      std::chrono::steady_clock::time_point to) {
  return std::chrono::duration<double>(to - from).count();
}

}  // namespace

// A total below 1 becomes 1, since it is divided by later. start_ is read through clock_, so
// clock_ must stay declared before it.
FilmProgress::FilmProgress(std::int64_t totalFrames, int fps, bool terminal, Write write,
                           Clock clock)
    : total_(std::max<std::int64_t>(totalFrames, 1)),
      fps_(fps),
      terminal_(terminal),
      write_(std::move(write)),
      clock_(std::move(clock)),
      start_(clock_()),
      lastShown_(start_) {}

std::string FilmProgress::line(std::int64_t frames, double elapsedSeconds) const {
  const double filmSeconds = double(frames) / fps_;
  const int percent = static_cast<int>(frames * 100 / total_);
  char text[160];
  // Without frames or elapsed time there is no speed to divide by.
  if (frames == 0 || elapsedSeconds <= 0.0) {
    std::snprintf(text, sizeof text, "Frame %" PRId64 " of %" PRId64 " (%d %%)", frames, total_,
                  percent);
    return text;
  }
  const double speed = filmSeconds / elapsedSeconds;
  // For 120 of 600 frames at 60 fps after 1 second, the speed is 2 and 480 / 60 / 2 leaves 4
  // seconds.
  const double left = double(total_ - frames) / fps_ / speed;
  std::snprintf(text, sizeof text,
                "Frame %" PRId64 " of %" PRId64 " (%d %%) \u00b7 %.1f\u00d7 real time \u00b7 %s left",
                frames, total_, percent, speed, minutesAndSeconds(left).c_str());
  return text;
}

void FilmProgress::framesDone(std::int64_t frames) {
  done_ = frames;
  const auto now = clock_();
  if (terminal_) {
    // The last frame is shown even within the interval, so that the line can reach 100 %.
    if (now - lastShown_ < InPlaceInterval && frames < total_) return;
    lastShown_ = now;
    write_("\r" + line(frames, secondsBetween(start_, now)) + "\x1b[K");
    shownInPlace_ = true;
    return;
  }
  // Of 600 frames, 59 gives 0 and stays silent, 60 gives 1; a jump over several tenths writes one
  // line.
  const int tenths = static_cast<int>(frames * 10 / total_);
  if (tenths <= tenthsShown_) return;
  tenthsShown_ = tenths;
  lastWritten_ = frames;
  write_(line(frames, secondsBetween(start_, now)) + "\n");
}

void FilmProgress::finish() {
  if (terminal_) {
    if (shownInPlace_) write_("\n");
    return;
  }
  if (done_ > 0 && done_ != lastWritten_)
    write_(line(done_, secondsBetween(start_, clock_())) + "\n");
}

}  // namespace media
