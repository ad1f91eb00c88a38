/*
 * Ties a folder to one plan and tells from its files how far the sweep has come. The plan's text
 * and the run table are made anew and compared whole with what is stored, and the folder is filled
 * once both agree or are absent. Progress is not stored apart: a run counts as missing while its
 * results file does not exist.
 */
#include "sweep/sweep_folder.h"

#include <algorithm>

#include "sweep/files.h"
#include "sweep/one_line.h"
#include "sweep/run_table.h"

namespace sweep {
namespace {

// Null when the file is absent or holds `text`; else what is wrong.
std::optional<std::string> differsFrom(const std::filesystem::path& file, const std::string& text) {
  const std::optional<std::string> there = readWholeFile(file);
  // An absent file is no difference, so a new folder passes; callers that need a sweep to be there
  // must test for that themselves.
  if (!there || *there == text) return std::nullopt;
  return readableText(file.string(), 160) + " belongs to another sweep; choose another folder";
}

std::optional<std::string> writeIfAbsent(const std::filesystem::path& file, const std::string& text) {
  std::error_code error;
  if (std::filesystem::exists(file, error)) return std::nullopt;
  return writeFileAtomically(file, text);
}

}  // namespace

std::optional<std::string> checkFolderHolds(const SweepFolder& folder, const Plan& plan) {
  if (auto problem = differsFrom(folder.plan(), writePlanText(plan))) return problem;
  return differsFrom(folder.runTable(), runTableText(plan));
}

std::optional<std::string> prepareFolder(const SweepFolder& folder, const Plan& plan) {
  // This comes before the first write, and it lets writeIfAbsent keep a file that exists without
  // comparing it again.
  if (auto problem = checkFolderHolds(folder, plan)) return problem;
  std::error_code error;
  std::filesystem::create_directories(folder.runsFolder(), error);
  if (error)
    return "cannot make " + readableText(folder.runsFolder().string(), 160) + ": " + error.message();
  if (auto problem = writeIfAbsent(folder.plan(), writePlanText(plan))) return problem;
  if (auto problem = writeIfAbsent(folder.runTable(), runTableText(plan))) return problem;
  // Failures of an earlier start would otherwise be counted with those of this one.
  return writeFileAtomically(folder.failed(), std::string(FailedHeader) + "\n");
}

std::vector<std::size_t> missingRuns(const SweepFolder& folder, std::size_t runCount) {
  std::vector<std::size_t> missing;
  std::error_code error;
  for (std::size_t id = 0; id < runCount; ++id)
    if (!std::filesystem::exists(folder.resultsOf(id), error)) missing.push_back(id);
  return missing;
}

std::size_t failedRunCount(const SweepFolder& folder) {
  const std::string text = readWholeFile(folder.failed()).value_or("");
  const auto lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
  // The header's newline is taken off: three newlines mean two runs. An unreadable file counts as
  // none.
  return lines > 0 ? lines - 1 : 0;
}

}  // namespace sweep
