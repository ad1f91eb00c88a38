#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

namespace media {

// Tells how far a film's render has come: frames done of all, the speed as a multiple of real
// time and the time left. On a terminal one line is rewritten in place, at most a few times a
// second; elsewhere (a log, a CI job) a plain line comes at every tenth of the film.
class FilmProgress {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;
  using Write = std::function<void(const std::string& text)>;

  FilmProgress(std::int64_t totalFrames, int fps, bool terminal, Write write,
               Clock clock = &std::chrono::steady_clock::now);

  void framesDone(std::int64_t frames);
  // Ends the line in place on a terminal; elsewhere a last plain line for a render that ended
  // between two tenths (one stopped by the user).
  void finish();

  // "Frame 120 of 600 (20 %) · 1.5× real time · 0:08 left"
  std::string line(std::int64_t frames, double elapsedSeconds) const;

 private:
  std::int64_t total_;
  int fps_;
  bool terminal_;
  Write write_;
  Clock clock_;
  std::chrono::steady_clock::time_point start_;
  std::chrono::steady_clock::time_point lastShown_;
  std::int64_t done_ = 0;
  int tenthsShown_ = 0;
  std::int64_t lastWritten_ = -1;
  bool shownInPlace_ = false;
};

}  // namespace media
