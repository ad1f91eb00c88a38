#pragma once

#include <QByteArray>
#include <QPointF>
#include <QString>
#include <variant>
#include <vector>

namespace bench {

enum class Search { Cells, Scan };

// One line of the plot: milliseconds of processor time a step against the number of agents,
// the agents ascending.
struct StepLine {
  Search search;
  int radius;
  std::vector<QPointF> points;
};

// The step timings of bench_step_population's JSON, one line for each search and radius,
// the cells' first, each in ascending radius. The median of each case when the file holds
// repetitions. A message of one line instead when the text is not such JSON or holds no step
// timings, or when the file cannot be read.
std::variant<std::vector<StepLine>, QString> stepLinesIn(const QByteArray& json);
std::variant<std::vector<StepLine>, QString> readStepLines(const QString& path);

}  // namespace bench
