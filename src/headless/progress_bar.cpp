/*
 * Draws the run's progress as a text bar on one line. The step count is reduced to tenths of a per
 * cent, which decide both the bar's length and whether a redraw is due, so a long run costs about
 * a thousand redraws, not one per step.
 */
#include "headless/progress_bar.h"

#include <unistd.h>

#include <algorithm>

namespace headless {
namespace {

constexpr int BarWidth = 40;

int tenthsOfPerCent(std::int64_t done, std::int64_t total) {
  return total <= 0 ? 1000 : static_cast<int>(std::clamp<std::int64_t>(done * 1000 / total, 0, 1000));
}

}  // namespace

std::string progressLine(std::int64_t done, std::int64_t total) {
  const int tenths = tenthsOfPerCent(done, total);
  // 1 of 3 steps is 333 tenths, which fills 13 of the 40 places.
  const int filled = tenths * BarWidth / 1000;
  char figures[64];
  std::snprintf(figures, sizeof figures, "] %5.1f%%  %lld/%lld steps", tenths / 10.0,
                static_cast<long long>(done), static_cast<long long>(total));
  return '[' + std::string(filled, '#') + std::string(BarWidth - filled, '-') + figures;
}

ProgressBar::ProgressBar(std::int64_t totalSteps, bool shown, std::FILE* stream)
    : total_(totalSteps), shown_(shown), stream_(stream) {}

void ProgressBar::stepsDone(std::int64_t done) {
  if (!shown_) return;
  const int tenths = tenthsOfPerCent(done, total_);
  if (tenths == shownTenths_) return;
  shownTenths_ = tenths;
  std::fprintf(stream_, "\r%s", progressLine(done, total_).c_str());
  std::fflush(stream_);
}

void ProgressBar::finish() {
  // Still -1 when nothing was drawn, and then there is no line to end.
  if (shown_ && shownTenths_ >= 0) std::fputc('\n', stream_);
}

bool standardErrorIsTerminal() { return ::isatty(STDERR_FILENO) != 0; }

}  // namespace headless
