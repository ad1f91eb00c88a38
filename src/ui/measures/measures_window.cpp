#include "ui/measures/measures_window.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "sim/panel_view.h"
#include "sim/world.h"
#include "ui/measures/order_plot.h"

namespace {

// How each measure reads, in the order of their names: its caption and how many decimals
// tell it apart from the next sample.
struct Reading {
  const char* caption;
  int decimals;
};
constexpr Reading readings[measure::SwarmMeasures::Count] = {
    {"Polarisation", 3},         {"Milling", 3},      {"Nearest neighbour, px", 1},
    {"Cohesion, px", 1},         {"Groups", 0},       {"Largest group", 3},
    {"Mean speed, px a step", 2}, {"Centre x, px", 1}, {"Centre y, px", 1}};

}  // namespace

MeasuresWindow::MeasuresWindow(const swarm::PanelView& panel, QWidget* parent)
    : QWidget(parent, Qt::Tool), panel_(panel) {
  setObjectName("MeasuresWindow");
  setWindowTitle("Measures");
  plot_ = new OrderPlot(this);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(plot_, 1);
  layout->addWidget(buildValues());
  sampleTimer_ = new QTimer(this);
  sampleTimer_->setObjectName("TimerMeasures");
  sampleTimer_->setInterval(SampleMs);
  connect(sampleTimer_, &QTimer::timeout, this, &MeasuresWindow::sample);
  resize(380, 460);
}

// Each value beside its caption; each value's label is named after its measure, as
// "Measure_cohesion".
QWidget* MeasuresWindow::buildValues() {
  auto* values = new QWidget(this);
  auto* form = new QFormLayout(values);
  for (std::size_t k = 0; k < values_.size(); ++k) {
    const QString name = QString::fromUtf8(measure::SwarmMeasures::Names[k].data(),
                                            measure::SwarmMeasures::Names[k].size());
    values_[k] = new QLabel(values);
    values_[k]->setObjectName("Measure_" + name);
    values_[k]->setAccessibleName(readings[k].caption);
    form->addRow(readings[k].caption, values_[k]);
  }
  return values;
}

void MeasuresWindow::sample() {
  const measure::SwarmMeasures m = measurer_.measure(swarm::world, panel_.spaceMode());
  const auto values = m.values();
  for (std::size_t k = 0; k < values.size(); ++k)
    values_[k]->setText(QString::number(values[k], 'f', readings[k].decimals));
  plot_->add(clock_(), m.polarisation, m.milling);
}

// Shown, it has values at once rather than after the first interval.
void MeasuresWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  sample();
  sampleTimer_->start();
}

void MeasuresWindow::hideEvent(QHideEvent* event) {
  sampleTimer_->stop();
  QWidget::hideEvent(event);
}

void MeasuresWindow::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  emit closed();
}
