// The panel is a view of the settings model: it takes its ranges from the rows, shows every
// change of the model, and a user's change of a control reaches the model and the world.

#include <QSlider>
#include <string>

#include "form_fixture.h"
#include "settings/settings_model.h"
#include "sim/world.h"
#include "ui/panel/panel_settings.h"

namespace ui_testing {
namespace {

using settings::model;
using swarm::world;

using SettingsViewTest = FormTest;

TEST_F(SettingsViewTest, ControlsTakeTheirRangesAndStartsFromTheRows) {
  for (const SliderSetting& s : sliderSettings) {
    const settings::SettingRow& row = rowOf(s);
    const QSlider* slider = panel().*s.control;
    SCOPED_TRACE(row.key());
    EXPECT_EQ(slider->minimum(), row.range.min);
    EXPECT_EQ(slider->maximum(), row.range.max);
    EXPECT_EQ(slider->tickInterval(), row.tick);
    EXPECT_EQ(slider->value(), row.start);
  }
  for (const GroupSetting& g : groupSettings) {
    const settings::SettingRow& row = rowOf(g);
    SCOPED_TRACE(row.key());
    EXPECT_EQ((panel().*g.control)->count(), row.range.max + 1);
    EXPECT_EQ((panel().*g.control)->itemIndex(), row.start);
  }
}

TEST_F(SettingsViewTest, EveryChangeOfTheModelShowsOnItsControl) {
  for (const SliderSetting& s : sliderSettings) {
    const settings::SettingRow& row = rowOf(s);
    const int other = model().value(row) == row.range.max ? row.range.min : row.range.max;
    model().set(row, other);
    EXPECT_EQ((panel().*s.control)->value(), other) << row.key();
    EXPECT_EQ((panel().*s.edit)->text(), QString::number(model().shown(settings::numberOf(row))))
        << row.key();
  }
  for (const GroupSetting& g : groupSettings) {
    const settings::SettingRow& row = rowOf(g);
    if (row.isTimers()) continue;  // its change enters the run loop: tested with drift
    const int other = model().value(row) == row.range.max ? row.range.min : row.range.max;
    model().set(row, other);
    EXPECT_EQ((panel().*g.control)->itemIndex(), other) << row.key();
  }
}

TEST_F(SettingsViewTest, AControlsChangeSetsTheModelAndTheWorld) {
  control<QSlider>("TrackBarPopulation")->setValue(123);
  EXPECT_EQ(model().value("population"), 123);
  EXPECT_EQ(world.population, 123);
  EXPECT_EQ(control<QLineEdit>("EditPop")->text(), "123");

  control<RadioGroup>("RadioGroupRules")->setItemIndex(12);
  EXPECT_EQ(model().value("rule"), 12);
  EXPECT_EQ(world.rule, 12);
  // The preset reached the other controls through the model.
  EXPECT_EQ(control<RadioGroup>("RadioGroupSpace")->itemIndex(), 2);
  EXPECT_EQ(control<QSlider>("TrackBarSize")->value(), 1);
  EXPECT_EQ(control<QLabel>("Label5")->text(), "Gravitation");
}

TEST_F(SettingsViewTest, ObstaclesAndTheColourShowAsTheModelHasThem) {
  model().set("obstacle_2/left", 40);
  model().set("obstacle_2/top", 50);
  model().set("obstacle_2/visible", 1);
  EXPECT_EQ(control<QWidget>("Shape2")->pos(), QPoint(40, 50));
  EXPECT_FALSE(control<QWidget>("Shape2")->isHidden());
  model().set("colour/chosen", 0x123456);
  EXPECT_EQ(world.chosenColor, 0x563412u);  // the world keeps blue in the high byte
}

}  // namespace
}  // namespace ui_testing
