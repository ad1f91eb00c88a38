// Draws the README's plot of bench_step_population: reads the benchmark's JSON output and
// writes the step's cost against the population as STEM.png and STEM.svg.
// Usage: plot_step_population RESULTS.json STEM

#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "step_population_chart.h"
#include "step_population_timings.h"
#include "sweep/plots/picture_file.h"

namespace {

constexpr QSize PictureSize(1000, 620);

constexpr int BadInput = 2;
constexpr int CannotWrite = 1;

int fail(const QString& message, int status) {
  std::fprintf(stderr, "plot_step_population: %s\n", qPrintable(message));
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3)
    return fail(QStringLiteral("usage: plot_step_population RESULTS.json STEM"), BadInput);
  // Read before the application starts, so that a bad file's message is the only line.
  auto read = bench::readStepLines(QString::fromLocal8Bit(argv[1]));
  if (auto* problem = std::get_if<QString>(&read)) return fail(*problem, BadInput);
  const auto& lines = std::get<std::vector<bench::StepLine>>(read);

  setenv("QT_QPA_PLATFORM", "offscreen", /*overwrite=*/0);  // charts need no display
  QApplication application(argc, argv);
  const auto problem = sweep::savePicture(argv[2], PictureSize,
                                          [&](QPainter& painter, const QRectF& area) {
                                            bench::paintStepChart(painter, area, lines);
                                          });
  if (problem) return fail(QString::fromStdString(*problem), CannotWrite);
  return 0;
}
