// The shift value of a press on the canvas, from Qt's modifiers and buttons.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "ui/shift_state.h"

namespace ui_testing {
namespace {

// Checks shiftState against a table, comparing the whole 16-bit value, so a bit too many fails as
// surely as a bit too few. Each row gives the modifiers, the button that went down, the buttons
// held and the double-click flag, and the sum of bits they must make. By the rows Shift adds 1,
// Alt 2, Ctrl 4, left 8, right 16, middle 32 and a double click 64.
struct ShiftCase {
  std::string name;
  Qt::KeyboardModifiers modifiers;
  Qt::MouseButton pressed;
  Qt::MouseButtons held;
  bool doubleClick;
  std::uint16_t expected;

  // GoogleTest finds this by argument lookup and prints the name when a row fails, in place of the
  // struct's raw bytes.
  friend void PrintTo(const ShiftCase& c, std::ostream* os) { *os << c.name; }
};

class ShiftStateTest : public ::testing::TestWithParam<ShiftCase> {};

TEST_P(ShiftStateTest, OneBitPerMember) {
  const ShiftCase& c = GetParam();
  EXPECT_EQ(shiftState(c.modifiers, c.pressed, c.held, c.doubleClick), c.expected);
}

constexpr Qt::KeyboardModifiers None = Qt::NoModifier;
constexpr Qt::MouseButtons NoneHeld = Qt::NoButton;

// Bits are joined, not added twice: Shift with middle pressed while left is held gives 1 + 32 + 8
// = 41, though middle is both pressed and held. The names become test names, so they must be
// unique and have no spaces.
INSTANTIATE_TEST_SUITE_P(
    Presses, ShiftStateTest,
    ::testing::Values(
        ShiftCase{"Left", None, Qt::LeftButton, Qt::LeftButton, false, 8},
        ShiftCase{"ShiftLeft", Qt::ShiftModifier, Qt::LeftButton, Qt::LeftButton, false, 9},
        ShiftCase{"AltLeft", Qt::AltModifier, Qt::LeftButton, Qt::LeftButton, false, 10},
        ShiftCase{"CtrlLeft", Qt::ControlModifier, Qt::LeftButton, Qt::LeftButton, false, 12},
        ShiftCase{"ShiftMiddle", Qt::ShiftModifier, Qt::MiddleButton, Qt::MiddleButton, false, 33},
        ShiftCase{"PressedCountsWhenNotAmongTheHeld", Qt::ShiftModifier, Qt::MiddleButton,
                  NoneHeld, false, 33},
        ShiftCase{"Right", None, Qt::RightButton, Qt::RightButton, false, 16},
        ShiftCase{"Middle", None, Qt::MiddleButton, Qt::MiddleButton, false, 32},
        ShiftCase{"CtrlShiftLeft", Qt::ControlModifier | Qt::ShiftModifier, Qt::LeftButton,
                  Qt::LeftButton, false, 13},
        ShiftCase{"LeftWhileRightHeld", None, Qt::LeftButton, Qt::LeftButton | Qt::RightButton,
                  false, 24},
        ShiftCase{"ShiftMiddleWhileLeftHeld", Qt::ShiftModifier, Qt::MiddleButton,
                  Qt::MiddleButton | Qt::LeftButton, false, 41},
        ShiftCase{"SecondPressOfADoubleClick", None, Qt::LeftButton, Qt::LeftButton, true, 72},
        ShiftCase{"AllThreeModifiers",
                  Qt::ShiftModifier | Qt::AltModifier | Qt::ControlModifier, Qt::LeftButton,
                  Qt::LeftButton, false, 15},
        ShiftCase{"KeysOutsideTheSetAddNothing", Qt::MetaModifier | Qt::KeypadModifier,
                  Qt::LeftButton, Qt::LeftButton, false, 8},
        ShiftCase{"SideButtonsAddNothing", None, Qt::LeftButton,
                  Qt::LeftButton | Qt::BackButton, false, 8}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace ui_testing
