// The one table of the panel's settings: each row reads and sets its control as the user would.

#include <QSlider>
#include <set>
#include <string>

#include "form_fixture.h"
#include "sim/world.h"
#include "ui/panel/settings_table.h"

namespace ui_testing {
namespace {

using swarm::world;

using SettingsTableTest = FormTest;

TEST_F(SettingsTableTest, KeysAreUniqueAndFoundByName) {
  std::set<std::string> keys;
  for (const Setting& setting : settingsTable()) {
    EXPECT_TRUE(keys.insert(setting.key()).second) << setting.key();
    EXPECT_EQ(findSetting(setting.key()), &setting);
  }
  EXPECT_EQ(findSetting("no_such_setting"), nullptr);
  EXPECT_EQ(findSetting("sliders/population"), nullptr);  // a slider is named by its own key
  EXPECT_NE(findSetting("obstacle_2/top"), nullptr);
}

TEST_F(SettingsTableTest, EveryRowButTimersSetsWhatItReads) {
  for (const Setting& setting : settingsTable()) {
    if (setting.isTimers()) continue;  // its click enters the run loop: tested with drift
    const Range range = setting.range(panel());
    const int before = setting.read(panel());
    ASSERT_TRUE(range.contains(before)) << setting.key() << " reads " << before;
    const int other = before == range.max ? range.min : range.max;
    setting.set(panel(), other);
    EXPECT_EQ(setting.read(panel()), other) << setting.key();
  }
}

TEST_F(SettingsTableTest, SettingRunsTheControlsHandler) {
  const Setting* population = findSetting("population");
  ASSERT_NE(population, nullptr);
  population->set(panel(), 123);
  EXPECT_EQ(control<QSlider>("TrackBarPopulation")->value(), 123);
  EXPECT_EQ(world.population, 123);  // the slider's handler ran

  const Setting* rule = findSetting("rule");
  ASSERT_NE(rule, nullptr);
  rule->set(panel(), 5);
  EXPECT_EQ(control<RadioGroup>("RadioGroupRules")->itemIndex(), 5);
  EXPECT_EQ(world.rule, 5);
}

TEST_F(SettingsTableTest, ColourIsWrittenAsPeopleWriteIt) {
  const Setting* colour = findSetting("colour/chosen");
  ASSERT_NE(colour, nullptr);
  colour->set(panel(), 0x123456);
  EXPECT_EQ(world.chosenColor, 0x563412u);  // the world keeps blue in the high byte
  EXPECT_EQ(colour->read(panel()), 0x123456);
}

}  // namespace
}  // namespace ui_testing
