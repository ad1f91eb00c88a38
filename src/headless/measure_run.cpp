/*
 * Takes one run from its options to finished files and turns each outcome into an exit status. The
 * settings and the outputs are checked first, so that a bad one ends the run before any step is
 * spent on it. The world is then started, and the steps write their rows into streams owned by a
 * local Outputs. Only a run that did all its steps reaches keep, which gives the files their
 * names; a return before that lets the PartFile destructors remove the temporary files already
 * opened.
 */
#include "headless/measure_run.h"

#include <QString>
#include <chrono>
#include <memory>
#include <variant>

#include "desktop/whole_file.h"
#include "headless/headless_world.h"
#include "headless/part_file.h"
#include "headless/progress_bar.h"
#include "headless/run_summary.h"
#include "headless/measured_steps.h"
#include "settings/settings_file.h"
#include "settings/setting_rows.h"
#include "settings/settings_model.h"
#include "sim/neighbour_search.h"

namespace headless {
namespace {

// 130 is 128 + 2, the status a shell reports for a program ended by SIGINT.
constexpr int Written = 0, WritingFailed = 1, Stopped = 130;

// A settings file's values, all of them checked before anything starts; none for no file.
std::variant<std::vector<int>, std::string> savedValuesOf(const std::string& path) {
  if (path.empty()) return std::vector<int>{};
  const auto read = readSettingsFile(QString::fromStdString(path), rowLimits());
  if (const QString* problem = std::get_if<QString>(&read)) return problem->toStdString();
  return std::get<PanelSettings>(read).values;
}

// The files of the run, open under their temporary names.
struct Outputs {
  std::unique_ptr<PartFile> measures;
  std::unique_ptr<PartFile> trajectories;  // null when not asked for
};

std::variant<Outputs, std::string> openOutputs(const MeasureOptions& options) {
  Outputs outputs;
  auto measures = PartFile::open(options.out);
  if (auto* problem = std::get_if<std::string>(&measures)) return *problem;
  outputs.measures = std::move(std::get<std::unique_ptr<PartFile>>(measures));
  if (options.trajectories.empty()) return outputs;
  auto trajectories = PartFile::open(options.trajectories);
  // Returning here destroys `outputs`, and the measures' temporary file goes with it.
  if (auto* problem = std::get_if<std::string>(&trajectories)) return *problem;
  outputs.trajectories = std::move(std::get<std::unique_ptr<PartFile>>(trajectories));
  return outputs;
}

// The CSV files under their own names, then the summary beside the measures.
std::optional<std::string> keep(const Outputs& outputs, const std::string& out,
                                const RunSummary& summary) {
  // The order matters on failure: a problem with the trajectories leaves the measures already
  // under their own name, and the summary is written only once the CSV files are committed.
  if (auto problem = outputs.measures->commit()) return problem;
  if (outputs.trajectories)
    if (auto problem = outputs.trajectories->commit()) return problem;
  // Standard output has no path to derive the summary's name from.
  if (out == StandardOutput) return std::nullopt;
  const std::string json = summaryJson(summary, settings::model());
  const std::string path = summaryPathOf(out);
  if (const auto problem = desktop::replaceFileWhole(QString::fromStdString(path),
                                                     QByteArray::fromStdString(json)))
    return problem->toStdString();
  return std::nullopt;
}

double secondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int runMeasurement(const MeasureOptions& options, const Complaint& complain,
                   const volatile std::sig_atomic_t& stopRequested) {
  const auto started = std::chrono::steady_clock::now();
  // As the program's own start: the records sized before anything reads the settings' ranges.
  settings::setMaximumPopulation(options.maxPopulation);
  swarm::useNeighbourSearch(options.neighbours);
  const auto saved = savedValuesOf(options.settingsFile);
  if (const auto* problem = std::get_if<std::string>(&saved)) {
    complain(*problem);
    return UsageErrorStatus;
  }
  auto opened = openOutputs(options);
  if (const auto* problem = std::get_if<std::string>(&opened)) {
    complain(*problem);
    return UsageErrorStatus;
  }
  const Outputs outputs = std::move(std::get<Outputs>(opened));

  const HeadlessHost host;
  // Settled here, because the summary must record the seed used even when the options gave none.
  const std::uint32_t seed = options.seed.value_or(clockSeed());
  startWorld({options.width, options.height, seed, std::get<std::vector<int>>(saved),
              startChoicesOf(options)});
  ProgressBar progress(options.steps, standardErrorIsTerminal());
  const RowStreams streams{outputs.measures->stream(),
                           outputs.trajectories ? outputs.trajectories->stream() : nullptr};
  const std::int64_t done =
      runWritingRows(options.steps, options.every, streams, progress, stopRequested);
  // A stop noticed after the last step does not count: with 100 of 100 steps done the files are
  // still kept.
  if (done < options.steps) {
    complain("stopped after " + std::to_string(done) + " of " + std::to_string(options.steps) +
             " steps; no file kept.");
    return Stopped;
  }
  // The time is read before keep, so it covers reading the settings and opening the files but not
  // the final flush and rename.
  const RunSummary summary{seed,          options.width, options.height,
                           options.steps, options.every, secondsSince(started)};
  if (const auto problem = keep(outputs, options.out, summary)) {
    complain(*problem);
    return WritingFailed;
  }
  return Written;
}

}  // namespace headless
