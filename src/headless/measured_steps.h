#pragma once

#include <csignal>
#include <cstdint>
#include <cstdio>

namespace headless {

class ProgressBar;

// Where the rows go: the measures, and every agent's position and velocity (null for none).
struct RowStreams {
  std::FILE* measures = nullptr;
  std::FILE* trajectories = nullptr;
};

// Writes the headers, then runs `steps` steps writing the rows after every `every`-th one, until
// done or `stopRequested` is found set after a step. Once the measures' buffers have grown to the
// swarm, nothing is allocated for a step or a row. Returns the steps done.
std::int64_t runWritingRows(std::int64_t steps, std::int64_t every, const RowStreams& streams,
                            ProgressBar& progress, const volatile std::sig_atomic_t& stopRequested);

}  // namespace headless
