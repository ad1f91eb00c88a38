#pragma once

#include <QTimer>
#include <QWidget>
#include <array>
#include <chrono>
#include <functional>

#include "measure/swarm_measures.h"

class OrderPlot;
class QLabel;

namespace swarm {
class PanelView;
}

// A small floating window that follows how ordered the swarm is: polarisation and milling
// plotted over the last minute, and each measure as it stands. It measures the world ten times
// a second of wall time while shown, whether the swarm runs or not, and not at all while hidden.
class MeasuresWindow : public QWidget {
  Q_OBJECT
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;
  static constexpr int SampleMs = 100;

  // `panel` tells the space the agents move in.
  MeasuresWindow(const swarm::PanelView& panel, QWidget* parent);

  // What the plot's seconds are counted by; the steady clock unless a test sets its own.
  void setClock(Clock clock) { clock_ = std::move(clock); }

  // Measures the world now, shows the values and adds them to the plot.
  void sample();

  const OrderPlot& plot() const { return *plot_; }

 signals:
  void closed();

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  QWidget* buildValues();

  const swarm::PanelView& panel_;
  Clock clock_ = std::chrono::steady_clock::now;
  measure::SwarmMeasurer measurer_;
  OrderPlot* plot_;
  std::array<QLabel*, measure::SwarmMeasures::Count> values_{};
  QTimer* sampleTimer_;
};
