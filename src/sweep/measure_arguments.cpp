/*
 * Builds the argument list for one run of the measure program and works out where that program is
 * by default. Each varied setting becomes a --set pair with its key from the plan and its value
 * from the same position in the run, so the run needs a value for every varied setting, in the
 * plan's order.
 */
#include "sweep/measure_arguments.h"

namespace sweep {

std::vector<std::string> measureArguments(const std::filesystem::path& program, const Plan& plan,
                                          const Run& run, const std::filesystem::path& results) {
  std::vector<std::string> arguments = {program.string(),
                                        "--steps", std::to_string(plan.steps),
                                        "--every", std::to_string(plan.every),
                                        "--seed",  std::to_string(run.seed),
                                        "--out",   results.string()};
  if (plan.settingsFile) arguments.insert(arguments.end(), {"--settings", plan.settingsFile->string()});
  for (std::size_t i = 0; i < plan.vary.size(); ++i)
    arguments.insert(arguments.end(),
                     {"--set", plan.vary[i].key + "=" + std::to_string(run.values[i])});
  return arguments;
}

std::filesystem::path defaultMeasureProgram() {
  std::error_code error;
  // The link leads to the running executable, so the measure program is found beside it whatever
  // the working directory; if the link cannot be read, the current directory is used.
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return (error ? std::filesystem::path(".") : self.parent_path()) / "vantrell-measure";
}

}  // namespace sweep
