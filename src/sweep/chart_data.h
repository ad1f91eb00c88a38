#pragma once

#include <optional>
#include <string>
#include <vector>

#include "sweep/plan.h"
#include "sweep/summary.h"

// What the plots show of a sweep, worked out without drawing: each measure against the first
// varied setting, averaged over seeds and over every setting not drawn.
namespace sweep {

struct ChartLine {
  std::optional<int> secondValue;  // the second varied setting's value, when there is one
  std::vector<double> x, mean, sd;  // sd: over the runs averaged; 0 for a single run
};

// One line for each value of the second varied setting (a single line when one setting
// varies). Needs a varied setting.
std::vector<ChartLine> chartLines(const Plan& plan, const std::vector<RunSummary>& runs,
                                  std::size_t measure);

struct ChartGrid {
  std::vector<int> x, y;      // the first and the second varied setting's values
  std::vector<double> cells;  // row by row, y[0]'s first; not a number where no run is done
  double at(std::size_t column, std::size_t row) const { return cells[row * x.size() + column]; }
};

// The first two varied settings as a grid of the measure's mean. Needs two varied settings.
ChartGrid chartGrid(const Plan& plan, const std::vector<RunSummary>& runs, std::size_t measure);

}  // namespace sweep
