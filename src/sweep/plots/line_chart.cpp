/*
 * Draws means and their bands with Qt Charts, in a scene that lives for one call and is rendered
 * onto the caller's painter. Each line's band is added before its means, so the line lies on top.
 * The axes come after all the series, because addAxes attaches them to those the chart holds at
 * that moment.
 */
#include "sweep/plots/line_chart.h"

#include <QAreaSeries>
#include <QChart>
#include <QGraphicsScene>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QValueAxis>

namespace sweep {
namespace {

QColor colourOf(std::size_t line) {
  static const QColor colours[] = {QColor(0x1f77b4), QColor(0xd62728), QColor(0x2ca02c),
                                   QColor(0xff7f0e), QColor(0x9467bd), QColor(0x8c564b),
                                   QColor(0xe377c2), QColor(0x17becf)};
  return colours[line % std::size(colours)];
}

QString captionOf(const LineChartText& text, const ChartLine& line) {
  if (!line.secondValue) return text.title;
  return text.lineKey + " = " + QString::number(*line.secondValue);
}

void addBand(QChart& chart, const ChartLine& line, QColor colour) {
  auto* upper = new QLineSeries;
  auto* lower = new QLineSeries;
  for (std::size_t i = 0; i < line.x.size(); ++i) {
    // A mean of 5 with a deviation of 2 puts the edges at 7 and 3.
    upper->append(line.x[i], line.mean[i] + line.sd[i]);
    lower->append(line.x[i], line.mean[i] - line.sd[i]);
  }
  auto* band = new QAreaSeries(upper, lower);
  colour.setAlpha(50);
  band->setBrush(colour);
  band->setPen(Qt::NoPen);
  chart.addSeries(band);
  // The legend has a marker for the band only once it is in the chart. Hiding it leaves one entry
  // a line, that of the means.
  chart.legend()->markers(band).first()->setVisible(false);
}

void addMeans(QChart& chart, const ChartLine& line, QColor colour, const QString& caption) {
  auto* means = new QLineSeries;
  means->setName(caption);
  means->setPen(QPen(colour, 2));
  means->setPointsVisible(true);
  for (std::size_t i = 0; i < line.x.size(); ++i) means->append(line.x[i], line.mean[i]);
  chart.addSeries(means);
}

void addAxes(QChart& chart, const LineChartText& text) {
  auto* x = new QValueAxis;
  x->setTitleText(text.xKey);
  auto* y = new QValueAxis;
  y->setTitleText(text.title);
  chart.addAxis(x, Qt::AlignBottom);
  chart.addAxis(y, Qt::AlignLeft);
  // Bands and means share both axes, and so one scale; an axis must be in the chart before a
  // series can attach to it.
  for (QAbstractSeries* series : chart.series()) {
    series->attachAxis(x);
    series->attachAxis(y);
  }
}

}  // namespace

void paintLineChart(QPainter& painter, const QRectF& area, const LineChartText& text,
                    const std::vector<ChartLine>& lines) {
  QGraphicsScene scene;
  auto* chart = new QChart;  // the scene owns it
  scene.addItem(chart);
  chart->setTitle(text.title + " against " + text.xKey);
  chart->setAnimationOptions(QChart::NoAnimation);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // The index still counts a skipped line, so the others keep their colours.
    if (lines[i].x.empty()) continue;
    addBand(*chart, lines[i], colourOf(i));
    addMeans(*chart, lines[i], colourOf(i), captionOf(text, lines[i]));
  }
  chart->legend()->setVisible(!text.lineKey.isEmpty());
  addAxes(*chart, text);
  chart->setGeometry(area);
  scene.setSceneRect(area);
  scene.render(&painter, area, area);
}

}  // namespace sweep
