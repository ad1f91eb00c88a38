#include "step_population_chart.h"

#include <QChart>
#include <QGraphicsScene>
#include <QLegend>
#include <QLineSeries>
#include <QLogValueAxis>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <set>

namespace bench {
namespace {

struct Range {
  double low, high;
};

QColor colourOf(std::size_t radiusIndex) {
  static const QColor colours[] = {QColor(0x1f77b4), QColor(0xd62728), QColor(0x2ca02c),
                                   QColor(0xff7f0e), QColor(0x9467bd), QColor(0x8c564b)};
  return colours[radiusIndex % std::size(colours)];
}

std::size_t radiusIndex(const std::vector<StepLine>& lines, int radius) {
  std::set<int> radii;
  for (const StepLine& line : lines) radii.insert(line.radius);
  return static_cast<std::size_t>(std::distance(radii.begin(), radii.find(radius)));
}

QPen penOf(Search search, QColor colour) {
  QPen pen(colour, 2);
  // Dashes short enough that the legend's short piece of line shows them too.
  if (search == Search::Scan) pen.setDashPattern({2.5, 2});
  return pen;
}

QLineSeries* seriesOf(const StepLine& line, QColor colour) {
  auto* series = new QLineSeries;
  series->setName(QStringLiteral("%1, radius %2")
                      .arg(line.search == Search::Cells ? QStringLiteral("cells")
                                                        : QStringLiteral("scan"))
                      .arg(line.radius));
  series->setPen(penOf(line.search, colour));
  series->setPointsVisible(true);
  for (QPointF point : line.points) series->append(point);
  return series;
}

// Whole decades around every point's coordinate, so that each axis labels at least two ticks;
// a hair wider, or the axis's rounding may drop the label at an end.
Range decadesAround(const std::vector<StepLine>& lines, double (QPointF::*coordinate)() const) {
  Range values{INFINITY, 0};
  for (const StepLine& line : lines)
    for (QPointF point : line.points) {
      values.low = std::min(values.low, (point.*coordinate)());
      values.high = std::max(values.high, (point.*coordinate)());
    }
  const double lowest = std::floor(std::log10(values.low));
  const double highest = std::max(std::ceil(std::log10(values.high)), lowest + 1);
  return {std::pow(10.0, lowest) * 0.999, std::pow(10.0, highest) * 1.001};
}

QLogValueAxis* logAxis(const QString& title, Range range) {
  auto* axis = new QLogValueAxis;
  axis->setBase(10);
  axis->setTitleText(title);
  axis->setLabelFormat(QStringLiteral("%g"));
  axis->setRange(range.low, range.high);
  axis->setMinorTickCount(8);  // at 2 to 9 times each power of ten
  return axis;
}

void addAxes(QChart& chart, const std::vector<StepLine>& lines) {
  auto* agents = logAxis(QStringLiteral("agents"), decadesAround(lines, &QPointF::x));
  auto* milliseconds = logAxis(QStringLiteral("ms per step"), decadesAround(lines, &QPointF::y));
  chart.addAxis(agents, Qt::AlignBottom);
  chart.addAxis(milliseconds, Qt::AlignLeft);
  for (QAbstractSeries* series : chart.series()) {
    series->attachAxis(agents);
    series->attachAxis(milliseconds);
  }
}

}  // namespace

void paintStepChart(QPainter& painter, const QRectF& area, const std::vector<StepLine>& lines) {
  QGraphicsScene scene;
  auto* chart = new QChart;  // the scene owns it
  scene.addItem(chart);
  chart->setTitle(QStringLiteral("One step under rule 2 with nothing drawn, 1920 × 1080"));
  chart->setAnimationOptions(QChart::NoAnimation);
  for (const StepLine& line : lines)
    chart->addSeries(seriesOf(line, colourOf(radiusIndex(lines, line.radius))));
  chart->legend()->setAlignment(Qt::AlignRight);  // beside the plot, never over a line
  chart->legend()->setMarkerShape(QLegend::MarkerShapeFromSeries);  // a piece of each line
  addAxes(*chart, lines);
  chart->setGeometry(area);
  scene.setSceneRect(area);
  scene.render(&painter, area, area);
}

}  // namespace bench
