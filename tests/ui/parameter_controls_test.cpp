// The parameter sliders, the rule preset and the obstacle switch, driven through the real
// controls of the window.

#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <functional>
#include <optional>
#include <string>

#include "render/raster_canvas.h"
#include "settings/settings_model.h"
#include "sim/world.h"
#include "ui/canvas_widget.h"
#include "ui/form_fixture.h"

namespace ui_testing {
namespace {

using swarm::world;

// One row of the slider table. The field is read through a function because the table is built
// before any test body runs, so a plain value would be the one from before the slider moved.
struct SliderCase {
  const char* slider;
  int position;
  std::function<long double()> worldValue;  // the field the handler stores
  // Integer, colour and floating fields all widen to long double, so one row type serves every
  // field. The comparison is exact.
  long double expectedValue;
  const char* edit;
  const char* expectedText;
};

// GoogleTest finds this by argument-dependent lookup and names a failing row with it instead of
// dumping the struct's bytes, so it must stay in the namespace of SliderCase.
void PrintTo(const SliderCase& c, std::ostream* os) { *os << c.slider << " at " << c.position; }

class SliderHandlerTest : public FormTest, public ::testing::WithParamInterface<SliderCase> {};

// Relies on the handler running inside setValue: the field and the edit are read straight
// afterwards, with no event loop turning in between.
TEST_P(SliderHandlerTest, StoresTheValueAndShowsItInTheEdit) {
  const SliderCase& c = GetParam();
  control<QSlider>(c.slider)->setValue(c.position);
  EXPECT_EQ(c.worldValue(), c.expectedValue);
  EXPECT_EQ(control<QLineEdit>(c.edit)->text(), c.expectedText);
}

// A new row needs a position the slider does not already hold, since setting the current value
// runs no handler. The independence slider has rows for two fields because its one handler writes
// both.
INSTANTIATE_TEST_SUITE_P(
    Sliders, SliderHandlerTest,
    ::testing::Values(
        // The delay is the slider's maximum minus its position.
        SliderCase{"TrackBarSimSpeed", 0, [] { return world.simDelay; }, 60, "EditDelay", "60"},
        SliderCase{"TrackBarSimSpeed", 45, [] { return world.simDelay; }, 15, "EditDelay", "15"},
        SliderCase{"TrackBarSize", 37, [] { return world.agentSize; }, 37, "EditSize", "37"},
        // Out-of-range positions are clamped by the slider before the handler sees them.
        SliderCase{"TrackBarSize", 0, [] { return world.agentSize; }, 1, "EditSize", "1"},
        SliderCase{"TrackBarSize", 999, [] { return world.agentSize; }, 50, "EditSize", "50"},
        SliderCase{"TrackBarRadius", 1, [] { return world.sightRadius; }, 1, "EditRadius", "1"},
        SliderCase{"TrackBarIndependence", 1, [] { return world.independence; }, 1,
                   "EditStubbornness", "1"},
        SliderCase{"TrackBarIndependence", 1, [] { return world.gravityConstant; }, 1.0L,
                   "EditStubbornness", "1"},
        SliderCase{"TrackBarIndependence", 2000, [] { return world.gravityConstant; }, 2000.0L,
                   "EditStubbornness", "2000"},
        SliderCase{"TrackBarVariance", 200, [] { return world.variance; }, 200, "EditVariance",
                   "200"},
        // The depth handler stores nothing: the run reads the slider itself.
        SliderCase{"TrackBarDepth", 20, [] { return world.depth3d; }, 150, "EditDepth", "20"},
        // The cyan edit shows the level, 255 minus the position.
        SliderCase{"TrackBarCyan", 0, [] { return world.cyanColor; }, 0xFFFF00, "EditCyan",
                   "255"},
        SliderCase{"TrackBarCyan", 255, [] { return world.cyanColor; }, 0, "EditCyan", "0"},
        SliderCase{"TrackBarColorRange", 5000, [] { return world.colorRange; }, 5000,
                   "EditColorRange", "5000"},
        SliderCase{"TrackBarColorRange", 10000, [] { return world.colorRange; }, 10000,
                   "EditColorRange", "10000"}));

TEST_F(FormTest, SettingASliderToItsCurrentPositionRunsNoHandler) {
  control<QSlider>("TrackBarVariance")->setValue(0);
  EXPECT_EQ(control<QLineEdit>("EditVariance")->text(), " 0");  // the handler would write "0"
  control<QSlider>("TrackBarColorRange")->setValue(-5);  // clamped to 0, where it stands
  // The field stands at 1000 while the slider stands at 0. The handler stores the position, so a
  // run would have left 0 here.
  EXPECT_EQ(world.colorRange, 1000);
}

TEST_F(FormTest, CyanSliderMovedAwayAndBackLeavesTheLevelOfItsPosition) {
  auto* cyan = control<QSlider>("TrackBarCyan");
  cyan->setValue(10);
  cyan->setValue(160);
  // Position 160 gives level 255 - 160 = 95, held in both the second and the third byte. The first
  // move to 10 gave 245, and nothing of it may remain: the level follows from the position alone,
  // not from the distance moved.
  EXPECT_EQ(world.cyanColor, 95u * 256 + 95u * 65536);
  EXPECT_EQ(control<QLineEdit>("EditCyan")->text(), "95");
}

// --- Population ---

struct Snapshot {
  // Position and motion only. Colour and number are left out because placing an agent anew is
  // judged by these four values; the tests check the others separately.
  long double x, y, dx, dy;
  bool operator==(const Snapshot&) const = default;
};

// Returns a copy, so a snapshot taken before the slider moves keeps the old values.
Snapshot snapshot(const swarm::Agent& a) { return {a.x, a.y, a.dx, a.dy}; }

class PopulationTest : public FormTest {
 protected:
  // A square in a colour no palette produces, so that a wipe shows even where agents are
  // drawn again afterwards.
  static constexpr swarm::TColor Mark = 0x030201;
  static constexpr swarm::TPoint MarkSquare[4] = {{10, 10}, {50, 10}, {50, 50}, {10, 50}};

  // Call this before the slider is moved. ASSERT_GT needs a function returning void and ends only
  // this helper; the calling test goes on, already marked as failed.
  void markSurface() {
    canvas().setPenColor(Mark);
    canvas().setBrushColor(Mark);
    canvas().setBrushStyle(swarm::BrushStyle::Solid);
    canvas().polygon(MarkSquare, 3);
    // The scanned area is 41 by 41, at most 1681 pixels. The threshold leaves room for how edges
    // are drawn, yet a triangle of three of the corners, about 861 pixels, would fail.
    ASSERT_GT(markedPixels(), 1000);
  }
  int markedPixels() {
    int count = 0;
    // Both bounds are inclusive to match the corners of MarkSquare; change the two together.
    for (int y = 10; y <= 50; ++y)
      for (int x = 10; x <= 50; ++x)
        count += canvas().pixel(x, y) == swarm::RasterCanvas::toPixel(Mark);
    return count;
  }
  swarm::RasterCanvas& canvas() { return paintBox().canvas(); }
};

// Going from 300 to 250 agents makes index 249 the last live one and 280 one that has just dropped
// out, so the pair tests both sides of the new limit.
TEST_F(PopulationTest, LoweringWipesAndPlacesEveryLiveAgentAnew) {
  // A nonzero count is planted so that the reset to 0 can be seen.
  world.iteration = 77;
  const Snapshot before0 = snapshot(world.agents[0]);
  const Snapshot before249 = snapshot(world.agents[249]);
  const Snapshot before280 = snapshot(world.agents[280]);
  markSurface();

  control<QSlider>("TrackBarPopulation")->setValue(250);

  EXPECT_EQ(world.previousPopulation, 300);
  EXPECT_EQ(world.population, 250);
  EXPECT_EQ(control<QLineEdit>("EditPop")->text(), "250");
  EXPECT_EQ(world.iteration, 0);
  EXPECT_NE(snapshot(world.agents[0]), before0);
  EXPECT_NE(snapshot(world.agents[249]), before249);
  EXPECT_EQ(snapshot(world.agents[280]), before280);  // no longer live: untouched
  EXPECT_EQ(markedPixels(), 0);
}

// Agent 350 lies beyond the starting 300 but its slot in the array already exists, so its state
// can be read and planted before it becomes live.
TEST_F(PopulationTest, RaisingPlacesTheNewAgentsToo) {
  world.agents[350].color = 0x123456;
  const Snapshot before0 = snapshot(world.agents[0]);
  const Snapshot before350 = snapshot(world.agents[350]);
  markSurface();

  control<QSlider>("TrackBarPopulation")->setValue(400);

  EXPECT_EQ(world.previousPopulation, 300);
  EXPECT_EQ(world.population, 400);
  EXPECT_EQ(control<QLineEdit>("EditPop")->text(), "400");
  EXPECT_NE(snapshot(world.agents[0]), before0);
  EXPECT_NE(snapshot(world.agents[350]), before350);
  EXPECT_EQ(world.agents[350].who, 350);
  EXPECT_EQ(world.agents[350].color, 0x123456u);  // agents that come back keep their colour
  EXPECT_EQ(markedPixels(), 0);
}

// --- Rule preset ---

struct PanelState {
  int space;
  const char* independenceLabel;
  int agentShape;
  int agentSize;
  int trail;
  int independence;
  int colourMode;
  int sound;
};

// The rules list must not be empty, because the test takes its last element as the rule expected
// in the world. The name also becomes part of the test's name, so it must be unique and made of
// letters, digits or underscores.
struct PresetCase {
  const char* name;
  std::vector<int> rules;  // chosen one after the other
  PanelState expected;
};

void PrintTo(const PresetCase& c, std::ostream* os) { *os << c.name; }

// Serves the table-driven test and the plain TEST_F tests below. The latter have no parameter, so
// they may use expectPanel but must not call GetParam.
class RulePresetTest : public FormTest, public ::testing::WithParamInterface<PresetCase> {
 protected:
  // The controls and the world fields their handlers keep in step with them.
  void expectPanel(const PanelState& s) {
    // Where a world field is compared next to its control, a mismatch between the two means that
    // the control moved without its handler storing the value.
    EXPECT_EQ(panel().RadioGroupSpace->itemIndex(), s.space);
    EXPECT_EQ(panel().Label5->text(), s.independenceLabel);
    EXPECT_EQ(panel().RadioGroupAgentViz->itemIndex(), s.agentShape);
    EXPECT_EQ(world.agentShape, s.agentShape);
    EXPECT_EQ(panel().TrackBarSize->value(), s.agentSize);
    EXPECT_EQ(world.agentSize, s.agentSize);
    EXPECT_EQ(panel().RadioGroupTrail->itemIndex(), s.trail);
    EXPECT_EQ(panel().TrackBarIndependence->value(), s.independence);
    EXPECT_EQ(world.independence, s.independence);
    EXPECT_EQ(panel().RadioGroupColor->itemIndex(), s.colourMode);
    EXPECT_EQ(panel().RadioGroupSound->itemIndex(), s.sound);
  }
};

// Filled by position in the order of PanelState: space 2, shape 2, size 1, trail 3, independence
// 1000, colour mode 12, sound 0. Reordering the fields would silently change what is expected.
const PanelState gravitation{2, "Gravitation", 2, 1, 3, 1000, 12, 0};

// Rule 2 is selected at the start, so a row beginning with 2 would not run the preset on that
// step.
TEST_P(RulePresetTest, SetsTheOtherControls) {
  for (int rule : GetParam().rules) panel().RadioGroupRules->setItemIndex(rule);
  EXPECT_EQ(world.rule, GetParam().rules.back());
  expectPanel(GetParam().expected);
}

// The last two rows show what the preset leaves alone. Rule0 never passes through gravitation and
// keeps independence 300 and sound 1, while Rule3After12 still has the 1000 and 0 that rule 12
// set.
INSTANTIATE_TEST_SUITE_P(
    Rules, RulePresetTest,
    ::testing::Values(
        PresetCase{"Rule12", {12}, gravitation},
        PresetCase{"Rule18", {18}, gravitation},
        PresetCase{"Rule18After12", {12, 18}, gravitation},
        // Leaving gravitation: independence and sound stay as the preset left them.
        PresetCase{"Rule3After12", {12, 3}, {1, "Independence", 0, 10, 0, 1000, 1, 0}},
        PresetCase{"Rule0", {0}, {1, "Independence", 0, 10, 0, 300, 1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

// Follows the chain from rule to preset to slider: the preset moves the sliders, and their own
// handlers then write the constant and the edits.
TEST_F(RulePresetTest, IndependenceSliderAlsoSetsTheGravitationConstant) {
  panel().RadioGroupRules->setItemIndex(12);
  EXPECT_EQ(world.gravityConstant, 1000.0L);
  EXPECT_EQ(control<QLineEdit>("EditStubbornness")->text(), "1000");
  EXPECT_EQ(control<QLineEdit>("EditSize")->text(), "1");
}

// With the gravitation preset in place, switching between 12 and 18 changes no control, so
// no control's handler runs: fields the handlers would rewrite keep values planted here.
TEST_F(RulePresetTest, SecondGravitationRuleRunsOnlyTheHandlersOfChangedControls) {
  panel().RadioGroupRules->setItemIndex(12);
  panel().RadioGroupSound->setItemIndex(1);  // the user switches the sound back on
  // Planted after rule 12, whose preset would overwrite them. The value 99 differs from the
  // preset's 2, 1 and 1000, so a handler that ran again would show.
  world.agentShape = 99;
  world.agentSize = 99;
  world.independence = 99;
  world.anaglyph = true;  // a colour-mode change would recompute it

  panel().RadioGroupRules->setItemIndex(18);

  EXPECT_EQ(world.rule, 18);
  EXPECT_EQ(world.agentShape, 99);
  EXPECT_EQ(world.agentSize, 99);
  EXPECT_EQ(world.independence, 99);
  EXPECT_TRUE(world.anaglyph);
  // Proves that the preset did run for rule 18: the sound was the one control that differed from
  // it, and it went back to 0.
  EXPECT_EQ(panel().RadioGroupSound->itemIndex(), 0);
}

TEST_F(RulePresetTest, AnotherRuleUndoesTheUsersChanges) {
  panel().RadioGroupSpace->setItemIndex(0);
  panel().RadioGroupAgentViz->setItemIndex(1);
  panel().TrackBarSize->setValue(30);
  panel().RadioGroupTrail->setItemIndex(2);
  panel().RadioGroupColor->setItemIndex(5);

  panel().RadioGroupRules->setItemIndex(3);

  // The five controls moved above are back at the preset's values. Independence and sound were not
  // touched and still show their starting 300 and 1.
  expectPanel({1, "Independence", 0, 10, 0, 300, 1, 1});
}

// Had the preset run again, space, size and colour mode would be back at 1, 10 and 1.
TEST_F(RulePresetTest, ReselectingTheCurrentRuleChangesNothing) {
  panel().RadioGroupSpace->setItemIndex(0);
  panel().TrackBarSize->setValue(30);
  panel().RadioGroupColor->setItemIndex(5);

  panel().RadioGroupRules->setItemIndex(2);  // already chosen

  EXPECT_EQ(panel().RadioGroupSpace->itemIndex(), 0);
  EXPECT_EQ(world.agentSize, 30);
  EXPECT_EQ(panel().RadioGroupColor->itemIndex(), 5);
}

// --- Obstacles ---

TEST_F(FormTest, ObstacleSwitchTurnsTheReboundOnAndOffAndNoHidesTheShapes) {
  ShapeWidget* shapes[] = {panel().Shape1, panel().Shape2, panel().Shape3};
  for (const char* obstacle : {"obstacle_1", "obstacle_2", "obstacle_3"})
    settings::model().set(std::string(obstacle) + "/visible", 1);  // as if placed on the canvas
  // An arbitrary count that must come through all three switches unchanged.
  world.obstacleCounter = 2;
  auto* obstacles = panel().RadioGroupObstacles;

  obstacles->setItemIndex(1);
  EXPECT_TRUE(world.obstaclesEnabled);
  // isHidden reports the widget's own state, whereas isVisible would also depend on its parents
  // being shown.
  for (ShapeWidget* shape : shapes) EXPECT_FALSE(shape->isHidden());

  obstacles->setItemIndex(0);
  EXPECT_FALSE(world.obstaclesEnabled);
  for (ShapeWidget* shape : shapes) EXPECT_TRUE(shape->isHidden());

  // Switching on restores the rebound but not the shapes: switching off cleared their visibility,
  // and nothing here sets it again.
  obstacles->setItemIndex(1);
  EXPECT_TRUE(world.obstaclesEnabled);
  for (ShapeWidget* shape : shapes) EXPECT_TRUE(shape->isHidden());  // until placed again
  EXPECT_EQ(world.obstacleCounter, 2);
}

}  // namespace
}  // namespace ui_testing
