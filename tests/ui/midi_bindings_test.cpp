// The bindings and the learning, fed controller events made here; no window, no sequencer.

#include "ui/live/midi_bindings.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

// Readable failures: each action as a word and its values.
namespace midi_action {
// These overloads stand in the actions' own namespace because GoogleTest finds PrintTo by
// argument-dependent lookup; from the anonymous namespace below they would not be found.
inline void PrintTo(const None&, std::ostream* os) { *os << "none"; }
inline void PrintTo(const MoveSetting& m, std::ostream* os) { *os << "move " << m.key << " " << m.value; }
inline void PrintTo(const RecallScene& r, std::ostream* os) { *os << "recall " << r.scene; }
inline void PrintTo(const Run&, std::ostream* os) { *os << "run"; }
inline void PrintTo(const Stop&, std::ostream* os) { *os << "stop"; }
inline void PrintTo(const Bound& b, std::ostream* os) {
  *os << "bound " << b.binding.controller.channel << "/" << b.binding.controller.number << " "
      << b.binding.key;
}
}  // namespace midi_action

// MidiController and MidiBinding are global types, so their printers have to be global too.
inline void PrintTo(const MidiController& c, std::ostream* os) { *os << c.channel << "/" << c.number; }
inline void PrintTo(const MidiBinding& b, std::ostream* os) {
  *os << b.controller.channel << "/" << b.controller.number << " " << b.key;
}

namespace {

using Kind = swarm::ControlEvent::Kind;
namespace act = midi_action;

// The arguments keep the order of the event's fields after its kind: channel, number, value.
swarm::ControlEvent cc(int channel, int number, int value) {
  return {Kind::Controller, channel, number, value};
}
// The program number travels in the same field as a controller's number. The channel is fixed at 1
// and the value is 0.
swarm::ControlEvent program(int number) { return {Kind::ProgramChange, 1, number, 0}; }

// One step of a case: an event (whose action is recorded) or something the user does.
struct Step {
  // Holding a function lets the table list steps before any MidiBindings exists; the test passes
  // each one the object it works on.
  std::function<MidiAction(MidiBindings&)> run;
};
// The event is captured by value, since the step runs long after the argument is gone.
Step event(swarm::ControlEvent e) { return {[e](MidiBindings& b) { return b.handle(e); }}; }
// Returns None after the user's act so that every step yields exactly one action, which keeps the
// expected list in line with the steps.
Step user(std::function<void(MidiBindings&)> does) {
  return {[does](MidiBindings& b) { does(b); return MidiAction{act::None{}}; }};
}
const Step learn = user([](MidiBindings& b) { b.startLearning(); });
const Step endLearning = user([](MidiBindings& b) { b.stopLearning(); });
const Step forget = user([](MidiBindings& b) { b.forgetAll(); });
// Only the pointer is captured, so the key has to outlive the table; the string literals used here
// do.
Step choose(const char* key) { return user([key](MidiBindings& b) { b.choose(key); }); }

// Returning MidiAction, not the concrete type, lets one expected list mix moves, bindings and
// none.
MidiAction move(const char* key, int value) { return act::MoveSetting{key, value}; }
MidiAction bound(int channel, int number, const char* key) {
  return act::Bound{{{channel, number}, key}};
}
const MidiAction none = act::None{};

// steps and actions must have the same length, because the test compares the whole lists. The name
// goes into the test's name, so it must be unique and have no spaces or punctuation.
struct BindingCase {
  const char* name;
  std::vector<Step> steps;
  std::vector<MidiAction> actions;  // one for each step, the user's steps giving none
};

void PrintTo(const BindingCase& c, std::ostream* os) { *os << c.name; }

class MidiBindingsTest : public ::testing::TestWithParam<BindingCase> {};

// All steps of a case run in order on one fresh object, so a later step sees what the earlier ones
// bound, chose or forgot.
TEST_P(MidiBindingsTest, EachEventAsksForWhatItsBindingsSay) {
  MidiBindings bindings;
  std::vector<MidiAction> actions;
  for (const Step& step : GetParam().steps) actions.push_back(step.run(bindings));
  EXPECT_EQ(actions, GetParam().actions);
}

// The event that binds yields Bound and no move: in the second case value 10 binds 1/74, and only
// the next event gives move 127, still the raw controller value. A choice is used up by one
// controller, so 1/21 gives none after 1/20 took "rule". A program change does not use it up:
// program 3 recalls scene 4, and controller 1/1 is then still bound to "rule". After forget,
// learning is still on but nothing is chosen, so the event binds nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, MidiBindingsTest,
    ::testing::Values(
        BindingCase{"AnUnboundControllerDoesNothing", {event(cc(1, 74, 64))}, {none}},
        BindingCase{"LearningBindsTheNextControllerToTheChosenSetting",
                    {learn, choose("population"), event(cc(1, 74, 10)), event(cc(1, 74, 127))},
                    {none, none, bound(1, 74, "population"), move("population", 127)}},
        BindingCase{"LearningWithNothingChosenBindsNothing",
                    {learn, event(cc(1, 74, 10))}, {none, none}},
        BindingCase{"ChoosingOutsideLearningBindsNothing",
                    {choose("rule"), learn, event(cc(1, 74, 10))}, {none, none, none}},
        BindingCase{"EndingLearningDropsTheChoice",
                    {learn, choose("rule"), endLearning, learn, event(cc(1, 74, 10))},
                    {none, none, none, none, none}},
        BindingCase{"OneChoiceBindsOneController",
                    {learn, choose("rule"), event(cc(1, 20, 0)), event(cc(1, 21, 5))},
                    {none, none, bound(1, 20, "rule"), none}},
        BindingCase{"BindingsLastAfterLearningEnds",
                    {learn, choose("rule"), event(cc(3, 20, 0)), endLearning, event(cc(3, 20, 99))},
                    {none, none, bound(3, 20, "rule"), none, move("rule", 99)}},
        BindingCase{"TheChannelTellsControllersApart",
                    {learn, choose("rule"), event(cc(1, 20, 0)), event(cc(2, 20, 99))},
                    {none, none, bound(1, 20, "rule"), none}},
        BindingCase{"AControllerBoundAgainLeavesItsFormerSetting",
                    {learn, choose("rule"), event(cc(1, 20, 0)), choose("space"),
                     event(cc(1, 20, 0)), event(cc(1, 20, 127))},
                    {none, none, bound(1, 20, "rule"), none, bound(1, 20, "space"),
                     move("space", 127)}},
        BindingCase{"ASettingBoundAgainLeavesItsFormerController",
                    {learn, choose("rule"), event(cc(1, 20, 0)), choose("rule"),
                     event(cc(1, 21, 0)), event(cc(1, 20, 50)), event(cc(1, 21, 60))},
                    {none, none, bound(1, 20, "rule"), none, bound(1, 21, "rule"), none,
                     move("rule", 60)}},
        BindingCase{"ForgettingUnbindsEverything",
                    {learn, choose("rule"), event(cc(1, 20, 0)), forget, event(cc(1, 20, 9))},
                    {none, none, bound(1, 20, "rule"), none, none}},
        BindingCase{"ProgramsZeroToEightRecallScenesOneToNine",
                    {event(program(0)), event(program(8)), event(program(9)), event(program(127))},
                    {act::RecallScene{1}, act::RecallScene{9}, none, none}},
        BindingCase{"ProgramChangesRecallWhileLearning",
                    {learn, choose("rule"), event(program(3)), event(cc(1, 1, 1))},
                    {none, none, act::RecallScene{4}, bound(1, 1, "rule")}},
        BindingCase{"StartAndStopRunAndStopTheSwarm",
                    {event({Kind::Start, 0, 0, 0}), event({Kind::Stop, 0, 0, 0})},
                    {act::Run{}, act::Stop{}}}),
    [](const auto& info) { return std::string(info.param.name); });

// value is a controller's 0 to 127; min and max are the setting's own range, and expected lies
// within it.
struct FractionCase {
  int min, max, value, expected;
};

class ValueAtFractionTest : public ::testing::TestWithParam<FractionCase> {};

// The result is min + (max - min) * value / 127, rounded to the nearest whole number.
TEST_P(ValueAtFractionTest, IsThatFractionOfTheRangeRounded) {
  const FractionCase& c = GetParam();
  EXPECT_EQ(valueAtFraction(c.min, c.max, c.value), c.expected);
}

// Values 0 and 127 must land exactly on the ends. Cutting off instead of rounding would give 8 for
// 0 to 18 at 63, and 78 for 0 to 10000 at 1. A range of two values changes over between 63 and 64.
// The last two cases cover a negative minimum and a range of a single value.
INSTANTIATE_TEST_SUITE_P(
    Table, ValueAtFractionTest,
    ::testing::Values(FractionCase{5, 700, 0, 5}, FractionCase{5, 700, 127, 700},
                      FractionCase{5, 700, 64, 355},  // 5 + 350.24
                      FractionCase{0, 18, 63, 9},     // 8.93
                      FractionCase{0, 18, 127, 18}, FractionCase{0, 1, 63, 0},  // 0.496
                      FractionCase{0, 1, 64, 1}, FractionCase{0, 10000, 1, 79},  // 78.74
                      FractionCase{-31400, 31400, 0, -31400}, FractionCase{0, 0, 127, 0}),
    [](const auto& info) {
      // Test names cannot hold a minus sign, so a negative minimum is written as its size and
      // "Below": -31400 to 31400 at 0 becomes From31400BelowTo31400At0.
      const FractionCase& c = info.param;
      return "From" + std::to_string(c.min < 0 ? -c.min : c.min) + (c.min < 0 ? "Below" : "") +
             "To" + std::to_string(c.max) + "At" + std::to_string(c.value);
    });

// A plain TEST may share the name MidiBindingsTest, because the table's tests are registered under
// the prefix "Table/".
TEST(MidiBindingsTest, ReplacingAllKeepsOnePartnerEach) {
  MidiBindings bindings;
  // Controller 1/5 is listed twice. The later entry wins, so "trail" takes it and "rule" is left
  // with no controller, while "space" keeps 1/6.
  bindings.replaceAll({{{1, 5}, "rule"}, {{1, 6}, "space"}, {{1, 5}, "trail"}});
  EXPECT_EQ(bindings.bindings(),
            (std::vector<MidiBinding>{{{1, 5}, "trail"}, {{1, 6}, "space"}}));
  // The lookup from setting to controller has to agree with the list, also for the setting that
  // lost its controller.
  EXPECT_EQ(bindings.controllerOf("space"), (MidiController{1, 6}));
  EXPECT_FALSE(bindings.controllerOf("rule").has_value());
}

}  // namespace
