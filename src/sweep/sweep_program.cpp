/*
 * Carries out the command line: a whole sweep, one run of it, or the collecting of its results. A
 * sweep checks everything it can before it touches the folder, then hands the runs to Slurm or GNU
 * parallel, which call this same program back for each single run. Results pass between these
 * processes through files in the folder, so the report and the collecting read them from there.
 * Problems travel up as one line of text and become an exit status where they are said.
 */
#include "sweep/sweep_program.h"

#include <unistd.h>

#include <cstdio>

#include "sweep/command_line.h"
#include "sweep/files.h"
#include "sweep/measure_arguments.h"
#include "sweep/one_line.h"
#include "sweep/parallel_driver.h"
#include "sweep/run_one.h"
#include "sweep/slurm_driver.h"

namespace sweep {
namespace {

constexpr int Refused = 2;
constexpr int SomeRunsFailed = 1;

int say(int status, const std::string& line) {
  std::fprintf(stderr, "vantrell-sweep: %s\n", line.c_str());
  return status;
}

std::filesystem::path self() {
  // On Linux this link leads to the running executable, so the drivers can start it again however
  // it was called.
  std::error_code error;
  return std::filesystem::read_symlink("/proc/self/exe", error);
}

int collect(const SweepFolder& folder, const Plan& plan, const PlotDrawer& drawPlots) {
  const auto collected = collectRuns(folder, plan);
  if (const auto* problem = std::get_if<std::string>(&collected)) return say(Refused, *problem);
  const Collected& runs = std::get<Collected>(collected);
  // The summary is written before the plots are drawn, so a drawing that fails still leaves the
  // numbers.
  if (auto problem = writeFileAtomically(folder.summary(), summaryText(plan, runs.runs)))
    return say(SomeRunsFailed, *problem);
  if (auto problem = drawPlots(folder, plan, runs.runs)) return say(SomeRunsFailed, *problem);
  std::fprintf(stderr, "vantrell-sweep: %zu of %zu runs summed up in %s\n", runs.runs.size(),
               plan.runCount(), folder.summary().c_str());
  // Missing runs change the status, though the summary of the others has been written.
  return runs.missing == 0 ? 0 : SomeRunsFailed;
}

int collectCommand(const SweepCommand& command, const PlotDrawer& drawPlots) {
  const PlanOrProblem read = readPlanFile(command.plan);
  if (const auto* problem = std::get_if<std::string>(&read)) return say(Refused, *problem);
  const SweepFolder folder(command.folder);
  if (auto problem = checkFolderHolds(folder, std::get<Plan>(read))) return say(Refused, *problem);
  // checkFolderHolds accepts absent files, so an empty folder gets as far as this test.
  if (!std::filesystem::exists(folder.runTable())) return say(Refused, "no sweep in that folder");
  return collect(folder, std::get<Plan>(read), drawPlots);
}

int runOneCommand(const SweepCommand& command) {
  const SweepFolder folder(command.folder);
  std::optional<std::size_t> id = command.runIndex;
  // With --pending the number is a line of pending.txt, otherwise the run's id itself.
  if (command.pending) id = pendingRun(folder, command.runIndex);
  if (!id) return say(Refused, "pending.txt has no line " + std::to_string(command.runIndex));
  const RunOneResult result =
      runOne(folder, *id, command.measureProgram.value_or(defaultMeasureProgram()));
  if (result.outcome == RunOutcome::Refused) return say(Refused, result.problem);
  // A run that was done already gives 0, just as one done now.
  return result.outcome == RunOutcome::Failed ? SomeRunsFailed : 0;
}

// How the runs went, said in one line; 0 when all are done.
int reportRuns(const SweepFolder& folder, const Plan& plan) {
  // Done runs are counted by their results files, failed ones by the lines of failed.tsv.
  const std::size_t missing = missingRuns(folder, plan.runCount()).size();
  const std::size_t failed = failedRunCount(folder);
  std::fprintf(stderr, "vantrell-sweep: %zu of %zu runs done", plan.runCount() - missing,
               plan.runCount());
  if (failed > 0) std::fprintf(stderr, ", %zu failed (see %s)", failed, folder.failed().c_str());
  std::fprintf(stderr, "\n");
  return missing == 0 && failed == 0 ? 0 : SomeRunsFailed;
}

int sweepCommand(const SweepCommand& command, const PlotDrawer& drawPlots) {
  const PlanOrProblem read = readPlanFile(command.plan);
  if (const auto* problem = std::get_if<std::string>(&read)) return say(Refused, *problem);
  const Plan& plan = std::get<Plan>(read);
  // Made absolute, so that the runs started later find the folder from whatever directory they
  // work in.
  const SweepFolder folder(std::filesystem::absolute(command.folder));
  const std::filesystem::path measure = command.measureProgram.value_or(defaultMeasureProgram());
  // Looked at once here, before anything is written, rather than failing in every run.
  if (::access(measure.c_str(), X_OK) != 0)
    return say(Refused, "no measure program at " + readableText(measure.string(), 160));
  // The measure program stays empty when none was named; runOneCommand then falls back on the
  // default by itself.
  CallBack callBack{self(), command.measureProgram};
  if (callBack.measureProgram) callBack.measureProgram = std::filesystem::absolute(measure);
  // A name that Slurm cannot take is refused before prepareFolder creates anything.
  if (command.slurm)
    if (auto problem = checkSlurmNames(folder, command.slurmOptions, callBack))
      return say(Refused, *problem);
  if (auto problem = prepareFolder(folder, plan)) return say(Refused, *problem);

  if (command.slurm) {
    if (auto problem = submitToSlurm(folder, plan.runCount(), command.slurmOptions, callBack))
      return say(SomeRunsFailed, *problem);
    // Nothing can be collected yet, so 0 says only that the job was submitted.
    if (!command.slurmOptions.wait) {
      std::fprintf(stderr, "vantrell-sweep: submitted; once the job has ended: vantrell-sweep %s --collect %s\n",
                   command.plan.c_str(), folder.root().c_str());
      return 0;
    }
  } else {
    LocalOptions local = command.local;
    // The bar is meant for a terminal; it would clutter a log file.
    local.showBar = ::isatty(STDERR_FILENO) == 1;
    if (auto problem = runWithParallel(folder, plan.runCount(), local, callBack))
      return say(SomeRunsFailed, *problem);
  }
  const int runs = reportRuns(folder, plan);
  // Collecting goes ahead after failed runs too, so those that ended well are summed up.
  const int collected = collect(folder, plan, drawPlots);
  // The runs' own status goes first: if runs failed (1) and collecting was refused (2), the result
  // is 1.
  return runs != 0 ? runs : collected;
}

}  // namespace

int runSweepProgram(const std::vector<std::string>& arguments, const PlotDrawer& drawPlots) {
  const auto parsed = parseCommandLine(arguments);
  if (const auto* problem = std::get_if<std::string>(&parsed)) {
    std::fprintf(stderr, "vantrell-sweep: %s (--help tells more)\n", problem->c_str());
    return Refused;
  }
  const SweepCommand& command = std::get<SweepCommand>(parsed);
  switch (command.mode) {
    case SweepCommand::Mode::Help: std::fputs(UsageText, stdout); return 0;
    case SweepCommand::Mode::RunOne: return runOneCommand(command);
    case SweepCommand::Mode::Collect: return collectCommand(command, drawPlots);
    case SweepCommand::Mode::Sweep: return sweepCommand(command, drawPlots);
  }
  // Reached only if the mode is none of the enumerators above.
  return Refused;
}

}  // namespace sweep
