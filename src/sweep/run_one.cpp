/*
 * Makes one run and turns the way it ends into an outcome, with a line in failed.tsv when it fails
 * or is refused. The plan and the run's line in the table must agree before the measure program is
 * started; afterwards both its exit status and the presence of the results file decide. A separate
 * lookup turns a line of pending.txt into a run's id.
 */
#include "sweep/run_one.h"

#include <charconv>
#include <sstream>

#include "sweep/files.h"
#include "sweep/measure_arguments.h"
#include "sweep/one_line.h"
#include "sweep/process.h"
#include "sweep/run_table.h"

namespace sweep {
namespace {

constexpr std::size_t LongestRecordedLine = 300;

void recordFailure(const SweepFolder& folder, std::size_t id, int status, const std::string& line) {
  // The columns follow FailedHeader, and failedRunCount counts these lines.
  appendLine(folder.failed(), std::to_string(id) + "\t" + std::to_string(status) + "\t" +
                                  readableText(line, LongestRecordedLine));
}

// A run that cannot even start (its plan or its line unreadable on this node) is listed too, so
// that the sweep that started it can tell why it has no results.
RunOneResult refused(const SweepFolder& folder, std::size_t id, const std::string& problem) {
  recordFailure(folder, id, 2, problem);
  return {RunOutcome::Refused, problem};
}

std::optional<std::size_t> parseIndex(const std::string& text) {
  std::size_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The number must fill the whole text: for "12x" from_chars stops at the x, so the result is
  // null rather than 12.
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

}  // namespace

RunOneResult runOne(const SweepFolder& folder, std::size_t id,
                    const std::filesystem::path& measureProgram) {
  const PlanOrProblem read = readPlanFile(folder.plan());
  if (const auto* problem = std::get_if<std::string>(&read))
    return refused(folder, id, "plan.toml: " + *problem);
  const Plan& plan = std::get<Plan>(read);
  // An unreadable table becomes empty text, which has no header, so it is refused as well.
  const std::optional<Run> run =
      findRunInTable(readWholeFile(folder.runTable()).value_or(""), plan, id);
  if (!run) return refused(folder, id, "runs.tsv has no run " + std::to_string(id) + " of this plan");

  const std::filesystem::path results = folder.resultsOf(id);
  std::error_code error;
  // The test is for existence alone; it lets a repeated start make just what is missing.
  if (std::filesystem::exists(results, error)) return {RunOutcome::AlreadyDone, {}};

  const auto ran = runProgram(measureArguments(measureProgram, plan, *run, results),
                              ErrorOutput::PassedOnAndKept);
  if (const auto* problem = std::get_if<std::string>(&ran)) {
    // Shells give 127 for a command they cannot find.
    recordFailure(folder, id, 127, *problem);
    return {RunOutcome::Failed, {}};
  }
  const Finished& finished = std::get<Finished>(ran);
  if (finished.status != 0) {
    recordFailure(folder, id, finished.status, finished.lastErrorLine);
    return {RunOutcome::Failed, {}};
  }
  if (!std::filesystem::exists(results, error)) {
    // Status 0 beside a listed run marks this case.
    recordFailure(folder, id, 0, "the measure program ended well but wrote no results");
    return {RunOutcome::Failed, {}};
  }
  return {RunOutcome::Done, {}};
}

std::optional<std::size_t> pendingRun(const SweepFolder& folder, std::size_t index) {
  std::istringstream lines(readWholeFile(folder.pending()).value_or(""));
  std::string line;
  // An index past the last line ends the loop and gives null.
  for (std::size_t at = 0; std::getline(lines, line); ++at)
    if (at == index) return parseIndex(line);
  return std::nullopt;
}

}  // namespace sweep
