#include "sweep/parallel_driver.h"

#include <charconv>
#include <sstream>

#include "sweep/files.h"
#include "sweep/process.h"

namespace sweep {
namespace {

std::string runIdsText(std::size_t runCount) {
  std::string text;
  for (std::size_t id = 0; id < runCount; ++id) text += std::to_string(id) + "\n";
  return text;
}

// The run a line of the job log is about: parallel numbers its jobs from 1, one a line of
// run-ids.txt.
std::optional<std::size_t> runOfLogLine(const std::string& line) {
  std::size_t sequence = 0;
  const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), sequence);
  if (error != std::errc() || sequence == 0 || end == line.data() + line.size() || *end != '\t')
    return std::nullopt;
  return sequence - 1;
}

// Parallel skips every job its log lists as done. A run whose results are gone since (removed
// by hand, or the folder copied without them) must run again, so its line is dropped.
std::optional<std::string> forgetRunsWithoutResults(const SweepFolder& folder) {
  const std::optional<std::string> log = readWholeFile(folder.jobLog());
  if (!log) return std::nullopt;
  std::istringstream lines(*log);
  std::string line, kept;
  if (std::getline(lines, line)) kept = line + "\n";
  std::error_code error;
  while (std::getline(lines, line)) {
    const std::optional<std::size_t> run = runOfLogLine(line);
    if (run && std::filesystem::exists(folder.resultsOf(*run), error)) kept += line + "\n";
  }
  return kept == *log ? std::nullopt : writeFileAtomically(folder.jobLog(), kept);
}

}  // namespace

std::vector<std::string> parallelArguments(const SweepFolder& folder, const LocalOptions& options,
                                           const CallBack& callBack) {
  std::vector<std::string> arguments = {
      "parallel", "--will-cite", "--halt", "never",
      "--jobs", options.jobs ? std::to_string(*options.jobs) : "100%",
      "--joblog", folder.jobLog().string(), "--resume-failed",
      "--arg-file", folder.runIds().string()};
  if (options.showBar) arguments.push_back("--bar");
  if (options.hosts) arguments.insert(arguments.end(), {"--sshloginfile", options.hosts->string()});
  // --quote: the command's words reach the job as they are, whatever a folder's name holds.
  arguments.insert(arguments.end(),
                   {"--quote", callBack.self.string(), "--run-one", folder.root().string(), "{}"});
  if (callBack.measureProgram)
    arguments.insert(arguments.end(), {"--measure-program", callBack.measureProgram->string()});
  return arguments;
}

std::optional<std::string> runWithParallel(const SweepFolder& folder, std::size_t runCount,
                                           const LocalOptions& options, const CallBack& callBack) {
  if (auto problem = writeFileAtomically(folder.runIds(), runIdsText(runCount))) return problem;
  if (auto problem = forgetRunsWithoutResults(folder)) return problem;
  const auto ran = runProgram(parallelArguments(folder, options, callBack));
  if (const auto* problem = std::get_if<std::string>(&ran)) return *problem;
  // Up to 254: how many jobs failed, which failed.tsv tells better. 255: parallel itself failed.
  if (std::get<Finished>(ran).status == 255) return "GNU parallel stopped with an error";
  return std::nullopt;
}

}  // namespace sweep
