// Controls chosen on the command line reach the world through the settings, and the panel
// shows them.

#include <gtest/gtest.h>

#include <QSlider>

#include "form_fixture.h"
#include "sim/world.h"
#include "desktop/command_line.h"
#include "settings/settings_model.h"
#include "settings/start_settings.h"
#include "ui/panel/radio_group.h"

namespace ui_testing {
namespace {

// As a start applies the command line's choices: through the settings, which the panel shows.
void applyPanelChoices(const desktop::PanelChoices& choices) {
  settings::applyChoices(settings::model(), desktop::startChoicesOf(choices));
}

using PanelChoicesTest = FormTest;

TEST_F(PanelChoicesTest, EachChoiceSetsItsControlAndTheWorld) {
  applyPanelChoices({2, 700, 9, 3});
  EXPECT_EQ(panel().RadioGroupRules->itemIndex(), 2);
  EXPECT_EQ(swarm::world.rule, 2);
  EXPECT_EQ(panel().TrackBarPopulation->value(), 700);
  EXPECT_EQ(swarm::world.population, 700);
  EXPECT_EQ(panel().RadioGroupColor->itemIndex(), 9);
  EXPECT_EQ(panel().RadioGroupTrail->itemIndex(), 3);
}

// Rule 12's preset sets its own colour mode and trail; those given beside it hold.
TEST_F(PanelChoicesTest, AColourAndTrailGivenBesideARuleOutlastItsPreset) {
  applyPanelChoices({12, std::nullopt, 3, 0});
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

}  // namespace
}  // namespace ui_testing
