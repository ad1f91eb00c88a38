/*
 * Submits the runs without results as a Slurm job array. The ids go into pending.txt, one a line,
 * and the batch script hands each task's array index back to this program, which reads the id from
 * that line. Names have to pass checkSlurmNames first, because the script puts the folder and the
 * partition into #SBATCH lines unquoted. Both files are written before sbatch is called, since
 * tasks may start at once.
 */
#include "sweep/slurm_driver.h"

#include <algorithm>
#include <cstdio>

#include "sweep/files.h"
#include "sweep/one_line.h"
#include "sweep/process.h"

namespace sweep {
namespace {

// In single quotes for the shell, a quote within as '\''.
std::string shellQuoted(const std::string& word) {
  std::string out = "'";
  // The quote is closed, an escaped one added and a new one opened: it's becomes 'it'\''s'.
  for (char c : word) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

bool plainForSlurm(const std::string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    // The bounds leave printable ASCII without the space, and bytes beyond ASCII fail whether char
    // is signed or not. A % would start one of Slurm's file name patterns, such as the %A used for
    // the output.
    return c > 0x20 && c < 0x7f && c != '%' && c != '"' && c != '\'' && c != '\\';
  });
}

std::string pendingText(const std::vector<std::size_t>& pending) {
  std::string text;
  for (std::size_t id : pending) text += std::to_string(id) + "\n";
  return text;
}

}  // namespace

std::optional<std::string> checkSlurmNames(const SweepFolder& folder, const SlurmOptions& options,
                                           const CallBack& callBack) {
  if (!plainForSlurm(folder.root().string()))
    return "the folder " + readableText(folder.root().string(), 160) +
           " has a space, a quote, a % or a backslash, which #SBATCH lines cannot hold";
  if (options.partition && !plainForSlurm(*options.partition))
    return "the partition " + readableText(*options.partition, 60) + " is no partition's name";
  // These paths are put in shell quotes, so spaces and quotes may stay. A measure program that is
  // not given is checked as empty text and passes.
  for (const std::string& text : {callBack.self.string(), callBack.measureProgram.value_or("").string()})
    if (std::any_of(text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r'; }))
      return "a program's path has a line break";
  return std::nullopt;
}

std::string batchScript(const SweepFolder& folder, std::size_t pendingCount,
                        const SlurmOptions& options, const CallBack& callBack) {
  std::string script = "#!/bin/sh\n#SBATCH --job-name=vantrell-sweep\n";
  // There must be at least one pending run, as 0 - 1 would wrap round; submitToSlurm returns early
  // when there is none. Five pending runs with two at once give 0-4%2.
  script += "#SBATCH --array=0-" + std::to_string(pendingCount - 1);
  if (options.maxRunning) script += "%" + std::to_string(*options.maxRunning);
  script += "\n#SBATCH --output=" + folder.slurmOutput().string() + "/%A_%a.out\n";
  if (options.partition) script += "#SBATCH --partition=" + *options.partition + "\n";
  script += "# Task N makes the run on line N (from 0) of pending.txt.\n";
  // With exec the program takes the shell's place, so its exit status is the task's. The index
  // stays unexpanded here and gets its value when the task runs.
  script += "exec " + shellQuoted(callBack.self.string()) + " --run-one " +
            shellQuoted(folder.root().string()) + " \"$SLURM_ARRAY_TASK_ID\" --pending";
  if (callBack.measureProgram)
    script += " --measure-program " + shellQuoted(callBack.measureProgram->string());
  return script + "\n";
}

std::optional<std::string> submitToSlurm(const SweepFolder& folder, std::size_t runCount,
                                         const SlurmOptions& options, const CallBack& callBack) {
  const std::vector<std::size_t> pending = missingRuns(folder, runCount);
  if (pending.empty()) {
    std::fprintf(stderr, "every run has its results: nothing to submit\n");
    return std::nullopt;
  }
  std::error_code error;
  // Slurm does not make the folder of an --output path itself.
  std::filesystem::create_directories(folder.slurmOutput(), error);
  if (error) return "cannot make " + readableText(folder.slurmOutput().string(), 160);
  if (auto problem = writeFileAtomically(folder.pending(), pendingText(pending))) return problem;
  const std::string script = batchScript(folder, pending.size(), options, callBack);
  if (auto problem = writeFileAtomically(folder.batchScript(), script)) return problem;

  std::vector<std::string> arguments = {"sbatch"};
  if (options.wait) arguments.push_back("--wait");
  arguments.push_back(folder.batchScript().string());
  // What sbatch says on stderr is passed straight on, so the line returned below need not repeat
  // it.
  const auto ran = runProgram(arguments);
  if (const auto* problem = std::get_if<std::string>(&ran)) return *problem;
  // Waiting, sbatch ends with the highest status of the tasks: failed runs, which failed.tsv
  // lists. Not waiting, any status but 0 means the job was not taken.
  if (!options.wait && std::get<Finished>(ran).status != 0) return "sbatch refused the job";
  return std::nullopt;
}

}  // namespace sweep
