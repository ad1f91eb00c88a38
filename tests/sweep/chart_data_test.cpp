/*
 * Checks how finished runs are averaged into chart data, both as lines over the first varied
 * setting and as a grid of two settings. The tests on the shared plan take their runs from
 * summaries(), whose simple sums let the expected means be worked out by hand. Its one absent run
 * leaves a point with fewer seeds than the plan asks for.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "sweep/chart_data.h"

namespace {

using sweep::Plan;
using sweep::RunSummary;

const Plan plan{100, 10, {1, 2}, std::nullopt, {{"sight_radius", {10, 20, 30}}, {"rule", {2, 8}}}};

// Every run's polarisation mean: sight_radius + rule, and + 2 for the second seed; run 11
// (sight_radius 30, rule 8, seed 2) has no results.
std::vector<RunSummary> summaries() {
  std::vector<RunSummary> runs;
  for (const sweep::Run& run : sweep::runsOf(plan)) {
    if (run.id == 11) continue;
    RunSummary summary{run, {}, {}};
    summary.mean[0] = run.values[0] + run.values[1] + (run.seed == 2 ? 2 : 0);
    runs.push_back(summary);
  }
  return runs;
}

TEST(ChartLines, MeanOverSeedsWithTheirSpreadALineForEachValueOfTheSecondSetting) {
  const auto lines = sweep::chartLines(plan, summaries(), 0);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].secondValue, 2);
  EXPECT_EQ(lines[0].x, (std::vector<double>{10, 20, 30}));
  EXPECT_EQ(lines[0].mean, (std::vector<double>{13, 23, 33}));
  // At sight_radius 10 and rule 2 the seeds give 12 and 14: mean 13, spread sqrt((1 + 1) / (2 -
  // 1)). The divisor is one less than the number of seeds.
  EXPECT_EQ(lines[0].sd, (std::vector<double>(3, std::sqrt(2.0))));
  EXPECT_EQ(lines[1].secondValue, 8);
  // The last point is seed 1's 38 alone; with both seeds it would be 39.
  EXPECT_EQ(lines[1].mean, (std::vector<double>{19, 29, 38}));
  EXPECT_EQ(lines[1].sd.back(), 0) << "one seed done: no spread";
}

TEST(ChartLines, AveragesOverSettingsNotDrawn) {
  const Plan one{100, 10, {1, 2}, std::nullopt, {{"sight_radius", {10, 20, 30}}}};
  std::vector<RunSummary> runs;
  for (const sweep::Run& run : sweep::runsOf(one)) runs.push_back({run, {{double(run.seed)}}, {}});
  const auto lines = sweep::chartLines(one, runs, 0);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_FALSE(lines[0].secondValue);
  EXPECT_EQ(lines[0].mean, (std::vector<double>(3, 1.5)));
}

TEST(ChartGrid, HoldsTheMeanOfEachPairAndNothingWhereNoRunIsDone) {
  const auto grid = sweep::chartGrid(plan, summaries(), 0);
  EXPECT_EQ(grid.x, (std::vector<int>{10, 20, 30}));
  EXPECT_EQ(grid.y, (std::vector<int>{2, 8}));
  EXPECT_EQ(grid.at(0, 0), 13);
  EXPECT_EQ(grid.at(2, 0), 33);
  EXPECT_EQ(grid.at(1, 1), 29);
  EXPECT_EQ(grid.at(2, 1), 38);
  const auto withoutSeedOne = [] {
    auto runs = summaries();
    // summaries() already lacks seed 2 of this pair, so this leaves the cell without a run.
    std::erase_if(runs, [](const RunSummary& r) { return r.run.values == std::vector<int>{30, 8}; });
    return runs;
  }();
  EXPECT_TRUE(std::isnan(sweep::chartGrid(plan, withoutSeedOne, 0).at(2, 1)));
}

}  // namespace
