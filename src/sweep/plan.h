#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// A sweep's plan as its TOML file states it: how long each run is, how often it is measured,
// its seeds, the settings every run starts from and the settings that vary between runs. A plan
// that is read is whole and within every limit; anything else is refused with one line.
namespace sweep {

// One setting that varies, by its settings-file key, with its values in the order given.
struct VariedSetting {
  std::string key;
  std::vector<int> values;
  bool operator==(const VariedSetting&) const = default;
};

struct Plan {
  long steps = 0;
  long every = 10;
  std::vector<std::uint32_t> seeds;
  std::optional<std::filesystem::path> settingsFile;  // resolved against the plan's folder
  std::vector<VariedSetting> vary;                    // in the order the plan names them

  // Every combination of the varied values, each with every seed.
  std::size_t runCount() const;
  bool operator==(const Plan&) const = default;
};

inline constexpr long MaxSteps = 100'000'000;
inline constexpr std::size_t MaxRuns = 100'000;

using PlanOrProblem = std::variant<Plan, std::string>;

// `folder` is where a relative settings path is looked for (the plan file's own folder).
PlanOrProblem readPlanText(std::string_view text, const std::filesystem::path& folder);
PlanOrProblem readPlanFile(const std::filesystem::path& file);

// The plan as a file that reads back as the same plan from any folder: every list written out,
// the settings file by its absolute path.
std::string writePlanText(const Plan& plan);

}  // namespace sweep
