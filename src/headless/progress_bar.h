#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace headless {

// How far the run is, on one line of a terminal that redraws itself: shown only to a person
// watching, never into a file or a pipe that collects standard error.
class ProgressBar {
 public:
  // Shown when `shown`, which a caller takes from whether the stream is a terminal.
  ProgressBar(std::int64_t totalSteps, bool shown, std::FILE* stream = stderr);

  // Redraws the line only when what it shows has changed.
  void stepsDone(std::int64_t done);
  // Ends the line, so that what follows starts on a line of its own.
  void finish();

 private:
  std::int64_t total_;
  bool shown_;
  std::FILE* stream_;
  int shownTenths_ = -1;  // of a per cent
};

// The line for `done` of `total` steps, without the carriage return that redraws it.
std::string progressLine(std::int64_t done, std::int64_t total);

// Whether standard error is a terminal a person watches.
bool standardErrorIsTerminal();

}  // namespace headless
