/*
 * Turns benchmark JSON into plot lines in stages: the benchmarks array is taken out and cut down
 * to the step entries worth showing, each entry becomes a timing in milliseconds, and the timings
 * are grouped by search and radius. A failure at any stage comes back as a QString in the variant,
 * and one bad entry refuses the whole text, so a caller gets either complete lines or one message.
 * Reading from a path adds the file access and puts the path before the message.
 */
#include "step_population_timings.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <utility>

namespace bench {
namespace {

struct Timing {
  Search search;
  int radius;
  int agents;
  double milliseconds;
};

std::variant<QJsonArray, QString> benchmarksIn(const QByteArray& json) {
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(json, &error);
  if (error.error != QJsonParseError::NoError)
    return "not JSON: " + error.errorString() + " at byte " + QString::number(error.offset);
  // A document whose top level is an array gives an empty object here, so it too ends in the
  // message about the missing array.
  const QJsonValue benchmarks = document.object().value(QLatin1String("benchmarks"));
  if (!benchmarks.isArray()) return QStringLiteral("no \"benchmarks\" array");
  return benchmarks.toArray();
}

// "BM_StepCells/agents:700/radius:20", followed by "_median" and the like in an aggregate.
QRegularExpressionMatch matchStepName(const QJsonObject& entry) {
  // Captures search, agents and radius, in the order of the name. What follows the radius must
  // begin with / or _, so "radius:20x" does not match.
  static const QRegularExpression stepName(
      QStringLiteral(R"(^BM_Step(Cells|Scan)/agents:(\d+)/radius:(\d+)(?:[/_].*)?$)"));
  return stepName.match(entry.value(QLatin1String("name")).toString());
}

bool isMedian(const QJsonObject& entry) {
  return entry.value(QLatin1String("aggregate_name")).toString() == QLatin1String("median");
}

bool isPlainRun(const QJsonObject& entry) {
  return !entry.contains(QLatin1String("aggregate_name"));
}

// The step cases with a time to show: their medians when the runs were repeated, else the runs.
std::vector<QJsonObject> timedStepEntries(const QJsonArray& benchmarks) {
  std::vector<QJsonObject> steps;
  for (const QJsonValue& value : benchmarks) {
    const QJsonObject entry = value.toObject();
    if (matchStepName(entry).hasMatch() && !entry.value(QLatin1String("error_occurred")).toBool())
      steps.push_back(entry);
  }
  // One median anywhere switches the whole set to medians; a mean or a deviation is dropped either
  // way.
  const bool repeated = std::any_of(steps.begin(), steps.end(), isMedian);
  std::erase_if(steps, [&](const QJsonObject& entry) {
    return repeated ? !isMedian(entry) : !isPlainRun(entry);
  });
  return steps;
}

std::optional<double> millisecondsIn(const QString& unit) {
  // Factors to milliseconds: a time of 2500 in "us" becomes 2500 * 1e-3 = 2.5.
  static const std::map<QString, double> units{
      {"ns", 1e-6}, {"us", 1e-3}, {"ms", 1.0}, {"s", 1e3}};
  const auto found = units.find(unit);
  if (found == units.end()) return std::nullopt;
  return found->second;
}

// Null when the entry has no positive processor time in a unit we know.
std::optional<Timing> timingOf(const QJsonObject& entry) {
  const QRegularExpressionMatch name = matchStepName(entry);
  // A missing or non-numeric time becomes -1, which the test for a positive time then refuses.
  const double cpuTime = entry.value(QLatin1String("cpu_time")).toDouble(-1);
  const auto unit = millisecondsIn(entry.value(QLatin1String("time_unit")).toString());
  if (!(cpuTime > 0) || !std::isfinite(cpuTime) || !unit) return std::nullopt;
  // Timing holds the radius before the agents, the name the reverse, hence group 3 before group 2.
  return Timing{name.captured(1) == QLatin1String("Cells") ? Search::Cells : Search::Scan,
                name.captured(3).toInt(), name.captured(2).toInt(), cpuTime * *unit};
}

std::vector<StepLine> linesOf(const std::vector<Timing>& timings) {
  // The map's key order is the order of the lines: Cells before Scan, as in the enum, then the
  // radius ascending.
  std::map<std::pair<Search, int>, std::vector<QPointF>> byLine;
  for (const Timing& timing : timings)
    byLine[{timing.search, timing.radius}].emplace_back(timing.agents, timing.milliseconds);
  std::vector<StepLine> lines;
  for (auto& [key, points] : byLine) {
    std::sort(points.begin(), points.end(),
              [](QPointF a, QPointF b) { return a.x() < b.x(); });
    lines.push_back({key.first, key.second, std::move(points)});
  }
  return lines;
}

}  // namespace

// The names come from the file: a refusal counts the case rather than quoting it.
std::variant<std::vector<StepLine>, QString> stepLinesIn(const QByteArray& json) {
  auto benchmarks = benchmarksIn(json);
  if (auto* problem = std::get_if<QString>(&benchmarks)) return *problem;
  std::vector<Timing> timings;
  for (const QJsonObject& entry : timedStepEntries(std::get<QJsonArray>(benchmarks))) {
    const auto timing = timingOf(entry);
    // The number counts the kept step entries from 1, not the file's array: after two good timings
    // a bad one is "step timing 3".
    if (!timing)
      return "step timing " + QString::number(timings.size() + 1) +
             " has no processor time in a known unit";
    timings.push_back(*timing);
  }
  if (timings.empty()) return QStringLiteral("no BM_StepCells or BM_StepScan timings");
  return linesOf(timings);
}

std::variant<std::vector<StepLine>, QString> readStepLines(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return "cannot read " + path + ": " + file.errorString();
  auto read = stepLinesIn(file.readAll());
  if (auto* problem = std::get_if<QString>(&read)) return path + ": " + *problem;
  return read;
}

}  // namespace bench
