#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "sweep/parallel_driver.h"
#include "sweep/slurm_driver.h"

// vantrell-sweep's command line:
//   vantrell-sweep PLAN.toml --out DIR [--hosts FILE] [--jobs J] [--measure-program PATH]
//   vantrell-sweep PLAN.toml --out DIR --slurm [--partition P] [--max-running K] [--wait]
//                                      [--measure-program PATH]
//   vantrell-sweep PLAN.toml --collect DIR
//   vantrell-sweep --run-one DIR ID [--pending] [--measure-program PATH]   (for the drivers)
namespace sweep {

struct SweepCommand {
  enum class Mode { Sweep, Collect, RunOne, Help } mode = Mode::Sweep;
  std::filesystem::path plan;
  std::filesystem::path folder;
  bool slurm = false;
  LocalOptions local;
  SlurmOptions slurmOptions;
  std::optional<std::filesystem::path> measureProgram;
  std::size_t runIndex = 0;  // --run-one: a run, or with --pending a line of pending.txt
  bool pending = false;
};

std::variant<SweepCommand, std::string> parseCommandLine(const std::vector<std::string>& arguments);

extern const char* const UsageText;

}  // namespace sweep
