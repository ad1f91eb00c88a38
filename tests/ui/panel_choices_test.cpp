// Controls chosen on the command line reach the world through the settings, and the panel
// shows them.

#include <gtest/gtest.h>

#include <QSlider>
#include <QStyle>

#include <memory>

#include "form_fixture.h"
#include "sim/agent_capacity.h"
#include "sim/world.h"
#include "desktop/command_line.h"
#include "settings/setting_rows.h"
#include "settings/settings_model.h"
#include "settings/start_settings.h"
#include "ui/main_window.h"
#include "ui/panel/radio_group.h"

namespace ui_testing {
namespace {

// As a start applies the command line's choices: through the settings, which the panel shows.
void applyPanelChoices(const desktop::PanelChoices& choices) {
  settings::applyChoices(settings::model(), desktop::startChoicesOf(choices));
}

using PanelChoicesTest = FormTest;

TEST_F(PanelChoicesTest, EachChoiceSetsItsControlAndTheWorld) {
  applyPanelChoices({2, 700, 9, 3, 50});
  EXPECT_EQ(panel().RadioGroupRules->itemIndex(), 2);
  EXPECT_EQ(swarm::world.rule, 2);
  EXPECT_EQ(panel().TrackBarPopulation->value(), 700);
  EXPECT_EQ(swarm::world.population, 700);
  EXPECT_EQ(panel().RadioGroupColor->itemIndex(), 9);
  EXPECT_EQ(panel().RadioGroupTrail->itemIndex(), 3);
  EXPECT_EQ(panel().TrackBarRadius->value(), 50);
  EXPECT_EQ(swarm::world.sightRadius, 50);
}

// Rule 12's preset sets its own colour mode and trail; those given beside it hold.
TEST_F(PanelChoicesTest, AColourAndTrailGivenBesideARuleOutlastItsPreset) {
  applyPanelChoices({12, std::nullopt, 3, 0, std::nullopt});
  EXPECT_EQ(swarm::world.rule, 12);
  EXPECT_EQ(panel().RadioGroupColor->itemIndex(), 3);
  EXPECT_EQ(panel().RadioGroupTrail->itemIndex(), 0);
}

TEST_F(PanelChoicesTest, NoChoicesLeaveThePanelAsItStarts) {
  const int rule = panel().RadioGroupRules->itemIndex();
  const int population = swarm::world.population;
  applyPanelChoices({});
  EXPECT_EQ(panel().RadioGroupRules->itemIndex(), rule);
  EXPECT_EQ(swarm::world.population, population);
}

// The window built after the records were made for a larger swarm.
template <int Most>
class SwarmOfAtMost : public FormTest {
 protected:
  static constexpr int Maximum = Most;

  void SetUp() override {
    FormTest::SetUp();
    delete Form1;
    settings::setMaximumPopulation(Maximum);
    swarm::world = swarm::World{};
    desktop::StartOptions start;
    start.seed = StartSeed;
    new TForm1(std::make_unique<RecordingMidiOut>(), nullptr, start);
  }
  void TearDown() override {
    FormTest::TearDown();
    settings::setMaximumPopulation(swarm::DefaultMaximumPopulation);
  }
};

using LargerSwarmTest = SwarmOfAtMost<5000>;
using LargestSwarmTest = SwarmOfAtMost<swarm::LargestMaximumPopulation>;

TEST_F(LargerSwarmTest, ThePopulationSliderReachesTheMaximumPopulation) {
  EXPECT_EQ(panel().TrackBarPopulation->maximum(), Maximum);
  applyPanelChoices({std::nullopt, Maximum, std::nullopt, std::nullopt, std::nullopt});
  EXPECT_EQ(panel().TrackBarPopulation->value(), Maximum);
  EXPECT_EQ(swarm::world.population, Maximum);
}

// Six digits in a box laid out for three: all of them show, beside the slider and its label.
TEST_F(LargestSwarmTest, ThePopulationReadOutShowsEveryDigit) {
  applyPanelChoices({std::nullopt, Maximum, std::nullopt, std::nullopt, std::nullopt});
  const QLineEdit* edit = panel().EditPop;
  ASSERT_EQ(edit->text(), "100000");
  const int frame = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit);
  EXPECT_LE(edit->fontMetrics().horizontalAdvance(edit->text()) + 2 * (frame + 1), edit->width());
  EXPECT_GT(edit->x(), panel().TrackBarPopulation->geometry().right());
  EXPECT_LT(edit->geometry().right(), panel().Label3->x());
}

}  // namespace
}  // namespace ui_testing
