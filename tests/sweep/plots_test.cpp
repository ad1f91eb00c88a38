/*
 * Draws the plots of small made-up sweeps into a temporary folder and checks the files that come
 * out. summariesOf() supplies results for the runs of a plan, and expectPicture() loads the PNG
 * and SVG of one plot again. The checks catch missing, wrongly sized or nearly blank pictures, not
 * wrong curves.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QSet>
#include <QSvgRenderer>

#include "sweep/plots/sweep_plots.h"
#include "sweep_testing.h"

namespace {

using sweep::Plan;

// Needs at least one varied setting, for values[0]. A radius of 10 with seed 1 gives 1.1 for
// measure 0 and 2.1 for measure 1. The second setting has no effect, so its lines coincide.
std::vector<sweep::RunSummary> summariesOf(const Plan& plan) {
  std::vector<sweep::RunSummary> runs;
  for (const sweep::Run& run : sweep::runsOf(plan)) {
    sweep::RunSummary summary{run, {}, {}};
    for (std::size_t m = 0; m < sweep::MeasureCount; ++m)
      summary.mean[m] = run.values[0] * 0.01 + run.seed + static_cast<double>(m);
    runs.push_back(summary);
  }
  return runs;
}

// Looks at every fourth pixel both ways, 225 by 150 of a 900 by 600 picture.
std::size_t coloursIn(const QImage& image) {
  QSet<QRgb> colours;
  for (int y = 0; y < image.height(); y += 4)
    for (int x = 0; x < image.width(); x += 4) colours.insert(image.pixel(x, y));
  return static_cast<std::size_t>(colours.size());
}

void expectPicture(const std::filesystem::path& stem) {
  const QImage png(QString::fromStdString(stem.string() + ".png"));
  // A failed ASSERT leaves only this function, so the caller goes on to its next picture.
  ASSERT_FALSE(png.isNull()) << stem << ".png";
  EXPECT_EQ(png.size(), QSize(900, 600));
  EXPECT_GT(coloursIn(png), 8u) << stem << ".png is nearly blank";
  QSvgRenderer svg(QString::fromStdString(stem.string() + ".svg"));
  EXPECT_TRUE(svg.isValid()) << stem << ".svg";
}

TEST(SweepPlots, DrawEachMeasureAgainstTheFirstSettingAndOnAGridOfTwo) {
  sweep_testing::TemporaryFolder folder;
  const Plan plan{100, 10, {1, 2}, std::nullopt, {{"sight_radius", {10, 20, 30}}, {"rule", {2, 8}}}};
  ASSERT_EQ(sweep::drawSweepPlots(folder / "plots", plan, summariesOf(plan)), std::nullopt);
  for (std::string_view measure : sweep::MeasureNames) {
    expectPicture(folder / "plots" / std::string(measure));
    expectPicture(folder / "plots" / (std::string(measure) + "_grid"));
  }
}

TEST(SweepPlots, OneVariedSettingHasNoGrid) {
  sweep_testing::TemporaryFolder folder;
  const Plan plan{100, 10, {1}, std::nullopt, {{"rule", {2, 8}}}};
  ASSERT_EQ(sweep::drawSweepPlots(folder / "plots", plan, summariesOf(plan)), std::nullopt);
  expectPicture(folder / "plots" / "milling");
  EXPECT_FALSE(std::filesystem::exists(folder / "plots" / "milling_grid.png"));
}

}  // namespace
