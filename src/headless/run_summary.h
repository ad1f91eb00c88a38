#pragma once

#include <cstdint>
#include <string>

namespace settings {
class SettingsModel;
}

namespace headless {

// What a run was, for whoever reads its measures later: enough to run it again.
struct RunSummary {
  std::uint32_t seed = 0;
  int worldWidth = 0;
  int worldHeight = 0;
  std::int64_t steps = 0;
  std::int64_t every = 0;
  double seconds = 0;  // from the start of the world to the last row written
};

// As JSON: the program's version, the seed, every setting by its key in the settings file with
// its value, the world's size, the steps, every and the time taken.
std::string summaryJson(const RunSummary& summary, const settings::SettingsModel& model);

// FILE.json beside FILE.csv (or beside FILE, when it is not named .csv).
std::string summaryPathOf(const std::string& csvPath);

}  // namespace headless
