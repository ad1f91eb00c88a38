#pragma once

#include <QChartView>
#include <chrono>
#include <deque>

class QLineSeries;

// Polarisation and milling over the last minute, both from 0 to 1, the newest sample at the
// right edge, at 0 seconds, the older ones to its left.
class OrderPlot : public QChartView {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;
  static constexpr std::chrono::seconds Span{60};

  explicit OrderPlot(QWidget* parent);

  void add(TimePoint at, double polarisation, double milling);

  const QLineSeries& polarisation() const { return *polarisation_; }
  const QLineSeries& milling() const { return *milling_; }

 private:
  struct Sample {
    TimePoint at;
    double polarisation;
    double milling;
  };

  void redraw();

  std::deque<Sample> samples_;  // the last minute's, oldest first
  QLineSeries* polarisation_;
  QLineSeries* milling_;
};
