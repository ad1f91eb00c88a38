// The measures window, shown from the context menu or by its key on the real window: what it
// shows is the world's measures in the space the panel chooses, and its timer, held by the
// tests, samples only while it is shown.

#include <QAction>
#include <QLabel>
#include <QLineSeries>
#include <QTimer>
#include <chrono>
#include <string>

#include "measure/swarm_measures.h"
#include "sim/world.h"
#include "ui/active_form.h"
#include "ui/main_window.h"
#include "ui/measures/measures_item.h"
#include "ui/measures/measures_window.h"
#include "ui/measures/order_plot.h"

namespace ui_testing {
namespace {

using swarm::world;
using namespace std::chrono_literals;

class MeasuresWindowTest : public ActiveFormTest {
 protected:
  static MeasuresWindow* measuresWindow() { return Form1->measures().measuresWindow(); }
  static QTimer* sampleTimer() { return measuresWindow()->findChild<QTimer*>("TimerMeasures"); }

  // The value shown for the measure `name`, and how far from the exact value its decimals let
  // it be.
  static std::pair<double, double> shown(std::string_view name) {
    const auto* label = measuresWindow()->findChild<QLabel*>(
        QString::fromStdString("Measure_" + std::string(name)));
    EXPECT_NE(label, nullptr) << name;
    if (!label) return {NAN, 0};
    const QString text = label->text();
    const int point = text.indexOf('.');
    const int decimals = point < 0 ? 0 : int(text.size()) - point - 1;
    return {text.toDouble(), 0.5 * std::pow(10.0, -decimals) + 1e-9};
  }

  static void expectShownAreTheWorlds(int spaceMode) {
    const auto expected = measure::measuresOf(world, spaceMode).values();
    for (std::size_t k = 0; k < expected.size(); ++k) {
      const auto name = measure::SwarmMeasures::Names[k];
      const auto [value, tolerance] = shown(name);
      EXPECT_NEAR(value, expected[k], tolerance) << name << " in space " << spaceMode;
    }
  }
};

// Between two samples the agents all turn to head right, which only the next sample can know.
TEST_F(MeasuresWindowTest, FromTheMenuItShowsTheWorldsMeasuresInThePanelsSpace) {
  Form1->ShowMeasures1->trigger();
  ASSERT_NE(measuresWindow(), nullptr);
  EXPECT_TRUE(measuresWindow()->isVisible());
  EXPECT_TRUE(Form1->ShowMeasures1->isChecked());
  expectShownAreTheWorlds(Form1->spaceMode());

  for (int i = 0; i < world.population; ++i) {
    world.agents[i].dx = 1.5;
    world.agents[i].dy = 0;
  }
  for (const int space : {1, 0, 2}) {
    Form1->RadioGroupSpace->setItemIndex(space);
    HeldTimers::fire(sampleTimer());
    expectShownAreTheWorlds(space);
  }
  EXPECT_EQ(shown("polarisation").first, 1.0);
}

TEST_F(MeasuresWindowTest, ClosingTheWindowUnchecksTheItemAndStopsSampling) {
  Form1->ShowMeasures1->trigger();
  ASSERT_TRUE(sampleTimer()->isActive());
  measuresWindow()->close();
  EXPECT_FALSE(Form1->ShowMeasures1->isChecked());
  EXPECT_FALSE(measuresWindow()->isVisible());
  EXPECT_FALSE(sampleTimer()->isActive());
  Form1->ShowMeasures1->trigger();
  EXPECT_TRUE(measuresWindow()->isVisible());
  EXPECT_TRUE(sampleTimer()->isActive());
}

TEST_F(MeasuresWindowTest, CtrlMShowsAndHidesIt) {
  press(Qt::Key_M, Qt::ControlModifier);
  ASSERT_NE(measuresWindow(), nullptr);
  EXPECT_TRUE(measuresWindow()->isVisible());
  EXPECT_TRUE(Form1->ShowMeasures1->isChecked());
  window().activateWindow();
  press(Qt::Key_M, Qt::ControlModifier);
  EXPECT_FALSE(measuresWindow()->isVisible());
  EXPECT_FALSE(Form1->ShowMeasures1->isChecked());
  EXPECT_FALSE(sampleTimer()->isActive());
}

// The clock jumps well past the sample taken as the window opened, which then falls out of the
// minute.
TEST_F(MeasuresWindowTest, ThePlotHoldsTheLastMinuteWithTheNewestAtZero) {
  Form1->ShowMeasures1->trigger();
  auto now = std::chrono::steady_clock::now() + 1h;
  measuresWindow()->setClock([&now] { return now; });
  for (const auto step : {0s, 30s, 31s}) {
    now += step;
    HeldTimers::fire(sampleTimer());
  }
  const QLineSeries& polarisation = measuresWindow()->plot().polarisation();
  ASSERT_EQ(polarisation.count(), 2);
  EXPECT_DOUBLE_EQ(polarisation.at(0).x(), -31);
  EXPECT_DOUBLE_EQ(polarisation.at(1).x(), 0);
  const measure::SwarmMeasures m = measure::measuresOf(world, Form1->spaceMode());
  EXPECT_DOUBLE_EQ(polarisation.at(1).y(), m.polarisation);
  EXPECT_DOUBLE_EQ(measuresWindow()->plot().milling().at(1).y(), m.milling);
}

}  // namespace
}  // namespace ui_testing
