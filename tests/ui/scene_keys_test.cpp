// Which keys store and recall a scene, decided from the key alone: no window needed.

#include "ui/live/scene_keys.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using Action = SceneKey::Action;

// One key press and the SceneKey it should give. An expected value of {} is a default SceneKey, so
// a press that means nothing has to come back with the default scene number as well as the default
// action.
struct KeyCase {
  const char* name;
  int key;
  Qt::KeyboardModifiers modifiers;
  bool autoRepeat;
  SceneKey expected;
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

const Qt::KeyboardModifiers None = Qt::NoModifier;
const Qt::KeyboardModifiers Ctrl = Qt::ControlModifier;
const Qt::KeyboardModifiers Keypad = Qt::KeypadModifier;

// Qt numbers the digit keys consecutively, so Key_9 + 1 and Key_0 - 1 are the codes just outside
// the digits and catch a range check that is off by one. The keypad flag makes no difference,
// alone or with Ctrl, while Shift, Alt or Meta turns the digit into no scene.
const KeyCase keyCases[] = {
    {"OneRecallsSceneOne", Qt::Key_1, None, false, {Action::Recall, 1}},
    {"NineRecallsSceneNine", Qt::Key_9, None, false, {Action::Recall, 9}},
    {"CtrlFiveStoresSceneFive", Qt::Key_5, Ctrl, false, {Action::Store, 5}},
    {"KeypadSevenRecalls", Qt::Key_7, Keypad, false, {Action::Recall, 7}},
    {"CtrlKeypadTwoStores", Qt::Key_2, Ctrl | Keypad, false, {Action::Store, 2}},
    {"ZeroIsNoScene", Qt::Key_0, None, false, {}},
    {"CtrlZeroIsNoScene", Qt::Key_0, Ctrl, false, {}},
    {"ALetterIsNoScene", Qt::Key_A, None, false, {}},
    {"TheKeyAfterNineIsNoScene", Qt::Key_9 + 1, None, false, {}},
    {"TheKeyBeforeZeroIsNoScene", Qt::Key_0 - 1, None, false, {}},
    {"ShiftDigitIsLeftAlone", Qt::Key_3, Qt::ShiftModifier, false, {}},
    {"AltDigitIsLeftAlone", Qt::Key_3, Qt::AltModifier, false, {}},
    {"CtrlShiftDigitIsLeftAlone", Qt::Key_3, Ctrl | Qt::ShiftModifier, false, {}},
    {"MetaDigitIsLeftAlone", Qt::Key_3, Qt::MetaModifier, false, {}},
    {"AHeldDigitRecallsOnce", Qt::Key_4, None, true, {}},
    {"AHeldCtrlDigitStoresOnce", Qt::Key_4, Ctrl, true, {}},
};

class SceneKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(SceneKeyTest, DoesWhatTheKeyStandsFor) {
  const KeyCase& c = GetParam();
  const SceneKey got = sceneKeyFor(c.key, c.modifiers, c.autoRepeat);
  EXPECT_EQ(got.action, c.expected.action);
  EXPECT_EQ(got.scene, c.expected.scene);
}

// The case names become part of the test names, so each must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Keys, SceneKeyTest, ::testing::ValuesIn(keyCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
