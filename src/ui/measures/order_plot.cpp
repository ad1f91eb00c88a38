/*
 * Plots two measures against time as lines in a dark chart. The constructor builds the axes first,
 * then the lines that attach to them. From then on each add() stores a sample, drops the ones that
 * have aged out and redraws both lines from what is left in the deque.
 */
#include "ui/measures/order_plot.h"

#include <QLineSeries>
#include <QList>
#include <QPointF>
#include <QValueAxis>

namespace {

QLineSeries* lineOn(QChart& chart, const QString& name, QValueAxis& x, QValueAxis& y) {
  auto* series = new QLineSeries;
  series->setName(name);
  // The series joins the chart, which takes ownership of it, before the axes are attached: an axis
  // can only be attached to a series of the same chart.
  chart.addSeries(series);
  series->attachAxis(&x);
  series->attachAxis(&y);
  return series;
}

QValueAxis* axisOn(QChart& chart, Qt::Alignment side, double from, double to,
                   const QString& title) {
  auto* axis = new QValueAxis;
  axis->setRange(from, to);
  axis->setTitleText(title);
  chart.addAxis(axis, side);
  return axis;
}

}  // namespace

OrderPlot::OrderPlot(QWidget* parent) : QChartView(parent) {
  auto* chart = new QChart;
  chart->setTheme(QChart::ChartThemeDark);
  chart->legend()->setAlignment(Qt::AlignTop);
  const double span = std::chrono::duration<double>(Span).count();
  QValueAxis* time = axisOn(*chart, Qt::AlignBottom, -span, 0, QStringLiteral("seconds"));
  QValueAxis* order = axisOn(*chart, Qt::AlignLeft, 0, 1, QString());
  polarisation_ = lineOn(*chart, QStringLiteral("Polarisation"), *time, *order);
  milling_ = lineOn(*chart, QStringLiteral("Milling"), *time, *order);
  setChart(chart);
  setRenderHint(QPainter::Antialiasing);
  setMinimumSize(320, 200);
}

void OrderPlot::add(TimePoint at, double polarisation, double milling) {
  // Pushed before the trimming, so the deque is never empty there: the new sample has age 0 and
  // ends the loop. One exactly 60 s old stays, at the left edge.
  samples_.push_back({at, polarisation, milling});
  while (at - samples_.front().at > Span) samples_.pop_front();
  redraw();
}

void OrderPlot::redraw() {
  const TimePoint newest = samples_.back().at;
  QList<QPointF> polarisation, milling;
  for (const Sample& s : samples_) {
    // Negative for older samples: one taken 15 s before the newest lands at x = -15.
    const double secondsAgo = std::chrono::duration<double>(s.at - newest).count();
    polarisation.append({secondsAgo, s.polarisation});
    milling.append({secondsAgo, s.milling});
  }
  polarisation_->replace(polarisation);
  milling_->replace(milling);
}
