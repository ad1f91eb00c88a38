/*
 * Groups the runs of a sweep by their first one or two varied values and reduces each group to a
 * mean, for lines with a standard deviation too. Both public functions first build the same map of
 * points, then walk the plan's value lists instead of the map, so the output keeps the plan's
 * order. A combination without runs is left out of a line, but becomes NaN in a grid, where every
 * cell must keep its place.
 */
#include "sweep/chart_data.h"

#include <cmath>
#include <map>

namespace sweep {
namespace {

// The run means that fall on one point of a chart.
class Point {
 public:
  void add(double value) { values_.push_back(value); }
  bool empty() const { return values_.empty(); }
  // Needs at least one value, which holds for each point in the map because a point is created
  // there only to be added to.
  double mean() const {
    double sum = 0;
    for (double v : values_) sum += v;
    return sum / static_cast<double>(values_.size());
  }
  // Divides by one less than the count, hence the early return for a single value. For 2 and 4 the
  // mean is 3, the squares sum to 2 and the result is sqrt(2 / 1), about 1.41.
  double sd() const {
    if (values_.size() < 2) return 0;
    const double m = mean();
    double squares = 0;
    for (double v : values_) squares += (v - m) * (v - m);
    return std::sqrt(squares / static_cast<double>(values_.size() - 1));
  }

 private:
  std::vector<double> values_;
};

using Key = std::pair<int, int>;  // (second value, first value); second is 0 when one varies

std::map<Key, Point> pointsOf(const Plan& plan, const std::vector<RunSummary>& runs,
                              std::size_t measure) {
  std::map<Key, Point> points;
  const bool second = plan.vary.size() > 1;
  // Runs that differ only in seed or in a third varied setting get the same key, which is what
  // averages them together.
  for (const RunSummary& run : runs)
    points[{second ? run.run.values[1] : 0, run.run.values[0]}].add(run.mean[measure]);
  return points;
}

ChartLine lineFor(const Plan& plan, const std::map<Key, Point>& points, std::optional<int> second) {
  ChartLine line{second, {}, {}, {}};
  for (int x : plan.vary[0].values) {
    const auto found = points.find({second.value_or(0), x});
    if (found == points.end()) continue;
    line.x.push_back(x);
    line.mean.push_back(found->second.mean());
    line.sd.push_back(found->second.sd());
  }
  return line;
}

}  // namespace

std::vector<ChartLine> chartLines(const Plan& plan, const std::vector<RunSummary>& runs,
                                  std::size_t measure) {
  const std::map<Key, Point> points = pointsOf(plan, runs, measure);
  if (plan.vary.size() < 2) return {lineFor(plan, points, std::nullopt)};
  std::vector<ChartLine> lines;
  for (int second : plan.vary[1].values) lines.push_back(lineFor(plan, points, second));
  return lines;
}

ChartGrid chartGrid(const Plan& plan, const std::vector<RunSummary>& runs, std::size_t measure) {
  const std::map<Key, Point> points = pointsOf(plan, runs, measure);
  ChartGrid grid{plan.vary[0].values, plan.vary[1].values, {}};
  for (int y : grid.y)
    for (int x : grid.x) {
      const auto found = points.find({y, x});
      grid.cells.push_back(found == points.end() ? std::nan("") : found->second.mean());
    }
  return grid;
}

}  // namespace sweep
