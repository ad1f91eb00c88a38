// Any bytes through a sweep's plan reader, in a folder that holds base.ini. The reader never
// crashes or hangs; what it refuses it names in one short readable line; a plan it takes stays
// within every limit, makes its table of runs, and written out reads back as the same plan.

#include <QString>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz_check.h"
#include "settings/setting_rows.h"
#include "sweep/plan.h"
#include "sweep/run_table.h"

namespace {

using fuzzing::expect;

const std::filesystem::path& planFolder() {
  static const std::filesystem::path folder = [] {
    std::string name = (std::filesystem::temp_directory_path() / "sweep-plan-fuzz-XXXXXX").string();
    if (!::mkdtemp(name.data())) std::abort();
    std::ofstream(std::filesystem::path(name) / "base.ini") << "[sliders]\n";
    return std::filesystem::path(name);
  }();
  return folder;
}

QString text(const std::string& s) { return QString::fromStdString(s); }

void expectWithinLimits(const sweep::Plan& plan) {
  expect(plan.steps >= 1 && plan.steps <= sweep::MaxSteps, "steps within their limits");
  expect(plan.every >= 1 && plan.every <= plan.steps, "every within 1..steps");
  expect(!plan.seeds.empty(), "at least one seed");
  expect(plan.runCount() <= sweep::MaxRuns, "no more runs than allowed");
  for (const sweep::VariedSetting& setting : plan.vary) {
    const settings::SettingRow* row = settings::findRow(setting.key);
    expect(row != nullptr, "a varied setting is a setting", text(setting.key));
    expect(!setting.values.empty(), "a varied setting has values", text(setting.key));
    for (int value : setting.values)
      expect(row->range.contains(value), "a value within its setting's range", text(setting.key));
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  planFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const sweep::PlanOrProblem read = sweep::readPlanText(input, planFolder());
  if (const auto* problem = std::get_if<std::string>(&read)) {
    expect(fuzzing::isOneReadableLine(text(*problem), 210), "a refusal is one short readable line",
           text(*problem));
    return 0;
  }
  const sweep::Plan& plan = std::get<sweep::Plan>(read);
  expectWithinLimits(plan);
  if (plan.runCount() <= 1000)
    expect(sweep::runsOf(plan).size() == plan.runCount(), "a run for each combination and seed");
  const sweep::PlanOrProblem again = sweep::readPlanText(sweep::writePlanText(plan), "/");
  const auto* problem = std::get_if<std::string>(&again);
  expect(!problem, "a plan written out is read again", problem ? text(*problem) : QString());
  expect(std::get<sweep::Plan>(again) == plan, "written out and read again, it is the same plan");
  return 0;
}
