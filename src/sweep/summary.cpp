/*
 * Reduces each run's measure table to a mean and a standard deviation per measure, and lays these
 * out as CSV. Collecting goes through the plan's runs in id order, counting those whose file
 * cannot be read as missing but stopping at the first table that does not parse. The header and
 * the lines are built separately and must keep the same order of columns.
 */
#include "sweep/summary.h"

#include <cmath>
#include <cstdio>

#include "sweep/files.h"
#include "sweep/one_line.h"

namespace sweep {
namespace {

// There must be at least one row from `from` on, as their count is the divisor.
double meanOf(const std::vector<Measures>& rows, std::size_t from, std::size_t measure) {
  double sum = 0;
  for (std::size_t i = from; i < rows.size(); ++i) sum += rows[i][measure];
  return sum / static_cast<double>(rows.size() - from);
}

double sampleSdOf(const std::vector<Measures>& rows, std::size_t from, std::size_t measure,
                  double mean) {
  const std::size_t count = rows.size() - from;
  // The sum is divided by count - 1, which is zero for a single row.
  if (count < 2) return std::nan("");
  double squares = 0;
  for (std::size_t i = from; i < rows.size(); ++i) squares += std::pow(rows[i][measure] - mean, 2);
  return std::sqrt(squares / static_cast<double>(count - 1));
}

std::string summaryHeader(const Plan& plan) {
  std::string header = "run";
  for (const VariedSetting& setting : plan.vary) header += "," + setting.key;
  header += ",seed";
  for (std::string_view name : MeasureNames)
    header += "," + std::string(name) + "_mean," + std::string(name) + "_sd";
  return header;
}

std::string summaryLine(const RunSummary& summary) {
  std::string line = std::to_string(summary.run.id);
  for (int value : summary.run.values) line += "," + std::to_string(value);
  line += "," + std::to_string(summary.run.seed);
  for (std::size_t i = 0; i < MeasureCount; ++i)
    line += "," + formatNumber(summary.mean[i]) + "," + formatNumber(summary.sd[i]);
  return line;
}

}  // namespace

RunSummary summariseRun(const Run& run, const MeasureTable& table) {
  RunSummary summary{run, {}, {}};
  // Of 5 rows this takes rows 2, 3 and 4; of 4 rows, 2 and 3; a single row is used itself.
  const std::size_t from = table.rows.size() / 2;  // the last half, its middle row with it
  for (std::size_t i = 0; i < MeasureCount; ++i) {
    summary.mean[i] = meanOf(table.rows, from, i);
    summary.sd[i] = sampleSdOf(table.rows, from, i, summary.mean[i]);
  }
  return summary;
}

std::variant<Collected, std::string> collectRuns(const SweepFolder& folder, const Plan& plan) {
  Collected collected;
  for (const Run& run : runsOf(plan)) {
    const std::optional<std::string> text = readWholeFile(folder.resultsOf(run.id));
    // A missing run is no error here, so a sweep cut short can still be summed up.
    if (!text) {
      ++collected.missing;
      continue;
    }
    const auto table = readMeasureTable(*text);
    if (const auto* problem = std::get_if<std::string>(&table))
      return readableText(folder.resultsOf(run.id).string(), 160) + ": " + *problem;
    collected.runs.push_back(summariseRun(run, std::get<MeasureTable>(table)));
  }
  return collected;
}

std::string summaryText(const Plan& plan, const std::vector<RunSummary>& runs) {
  std::string text = summaryHeader(plan) + "\n";
  for (const RunSummary& summary : runs) text += summaryLine(summary) + "\n";
  return text;
}

std::string formatNumber(double value) {
  // C libraries differ in how they print this value, some with a sign.
  if (std::isnan(value)) return "nan";
  // The longest numbers, such as -1.23456789e-308, take 16 characters, so nothing is cut off.
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.9g", value);
  return buffer;
}

}  // namespace sweep
