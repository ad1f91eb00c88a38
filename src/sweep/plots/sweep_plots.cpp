/*
 * Draws a line chart for each measure and, when at least two settings vary, a heat map as well.
 * drawSweepPlots makes the folder, then goes through the measures by index and stops at the first
 * problem, leaving earlier pictures in place. Settings after the second get no axis or line key.
 */
#include "sweep/plots/sweep_plots.h"

#include "sweep/chart_data.h"
#include "sweep/plots/heat_map.h"
#include "sweep/plots/line_chart.h"
#include "sweep/plots/picture_file.h"

namespace sweep {
namespace {

constexpr QSize PictureSize(900, 600);

QString keyText(const std::string& key) { return QString::fromStdString(key); }

std::optional<std::string> drawLines(const std::filesystem::path& folder, const Plan& plan,
                                     const std::vector<RunSummary>& runs, std::size_t measure) {
  // An empty line key, when one setting varies, makes paintLineChart hide the legend.
  const LineChartText text{QString::fromUtf8(MeasureNames[measure]), keyText(plan.vary[0].key),
                           plan.vary.size() > 1 ? keyText(plan.vary[1].key) : QString()};
  // Worked out before savePicture, which calls the painting twice. The lambda may hold references
  // because it is used only during that call.
  const std::vector<ChartLine> lines = chartLines(plan, runs, measure);
  return savePicture(folder / std::string(MeasureNames[measure]), PictureSize,
                     [&](QPainter& painter, const QRectF& area) {
                       paintLineChart(painter, area, text, lines);
                     });
}

// Needs two varied settings, which the caller checks, since vary[1] is read directly.
std::optional<std::string> drawGrid(const std::filesystem::path& folder, const Plan& plan,
                                    const std::vector<RunSummary>& runs, std::size_t measure) {
  const HeatMapText text{QString::fromUtf8(MeasureNames[measure]), keyText(plan.vary[0].key),
                         keyText(plan.vary[1].key)};
  const ChartGrid grid = chartGrid(plan, runs, measure);
  // The suffix keeps the grid from overwriting the line chart of the same measure.
  return savePicture(folder / (std::string(MeasureNames[measure]) + "_grid"), PictureSize,
                     [&](QPainter& painter, const QRectF& area) {
                       paintHeatMap(painter, area, text, grid);
                     });
}

}  // namespace

std::optional<std::string> drawSweepPlots(const std::filesystem::path& folder, const Plan& plan,
                                          const std::vector<RunSummary>& runs) {
  // With nothing varied there is no x axis to draw against; this counts as success and makes no
  // folder.
  if (plan.vary.empty()) return std::nullopt;
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) return "cannot make " + folder.string() + ": " + error.message();
  for (std::size_t measure = 0; measure < MeasureCount; ++measure) {
    if (auto problem = drawLines(folder, plan, runs, measure)) return problem;
    if (plan.vary.size() > 1)
      if (auto problem = drawGrid(folder, plan, runs, measure)) return problem;
  }
  return std::nullopt;
}

}  // namespace sweep
