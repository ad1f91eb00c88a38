// Values typed into the read-out boxes beside the parameter sliders: refused as typed unless
// they can make a whole number in range, applied on Enter through the slider (so its handler
// runs as if it had been moved), and replaced by the slider's value when the box loses the
// focus after an edit.

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSlider>
#include <functional>

#include "sim/world.h"
#include "ui/active_form.h"

namespace ui_testing {
namespace {

using swarm::world;

enum class Then { Enter, LeaveTheBox, EnterThenLeave };

struct TypedCase {
  const char* what;
  const char* edit;
  const char* keys;  // typed over the box's selected text; "\b" erases
  Then then;
  const char* slider;
  int expectedPosition;
  const char* expectedText;
  std::function<bool()> worldAgrees = [] { return true; };
};

void PrintTo(const TypedCase& c, std::ostream* os) { *os << c.what; }

class TypedValueTest : public ActiveFormTest, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(TypedValueTest, AppliesOnEnterAndShowsTheSliderOnLeaving) {
  const TypedCase& c = GetParam();
  auto* edit = control<QLineEdit>(c.edit);
  edit->setFocus(Qt::TabFocusReason);  // as Tab arrives: the whole text selected
  QTest::keyClicks(edit, c.keys);
  if (c.then != Then::LeaveTheBox) QTest::keyClick(edit, Qt::Key_Return);
  if (c.then != Then::Enter) press(Qt::Key_Tab);
  EXPECT_EQ(control<QSlider>(c.slider)->value(), c.expectedPosition);
  EXPECT_EQ(edit->text(), c.expectedText);
  EXPECT_TRUE(c.worldAgrees());
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, TypedValueTest,
    ::testing::Values(
        TypedCase{"in range", "EditPop", "250", Then::Enter, "TrackBarPopulation", 250, "250",
                  [] { return world.population == 250 && world.previousPopulation == 300; }},
        TypedCase{"in range, kept on leaving", "EditRadius", "35", Then::EnterThenLeave,
                  "TrackBarRadius", 35, "35", [] { return world.sightRadius == 35; }},
        // The delay box takes a delay: its slider goes to 60 minus it.
        TypedCase{"a delay", "EditDelay", "15", Then::Enter, "TrackBarSimSpeed", 45, "15",
                  [] { return world.simDelay == 15; }},
        // The cyan box takes the level it shows: 255 minus the position.
        TypedCase{"a cyan level", "EditCyan", "100", Then::Enter, "TrackBarCyan", 155, "100",
                  [] { return world.cyanColor == (100u << 8 | 100u << 16); }},
        TypedCase{"the largest", "EditColorRange", "10000", Then::Enter, "TrackBarColorRange",
                  10000, "10000", [] { return world.colorRange == 10000; }},
        // The digit that would leave the range is refused as it is typed.
        TypedCase{"out of range above", "EditDelay", "75", Then::Enter, "TrackBarSimSpeed", 53,
                  "7", [] { return world.simDelay == 7; }},
        TypedCase{"out of range below, on Enter", "EditDepth", "5", Then::Enter, "TrackBarDepth",
                  150, "5"},
        TypedCase{"out of range below, on leaving", "EditDepth", "5", Then::EnterThenLeave,
                  "TrackBarDepth", 150, "150"},
        TypedCase{"not a number", "EditSize", "abc", Then::Enter, "TrackBarSize", 10, "10",
                  [] { return world.agentSize == 10; }},
        TypedCase{"not a number, then digits", "EditSize", "x-4.2", Then::Enter, "TrackBarSize",
                  42, "42", [] { return world.agentSize == 42; }},
        TypedCase{"empty, on Enter", "EditVariance", "\b", Then::Enter, "TrackBarVariance", 0,
                  ""},
        TypedCase{"empty, on leaving", "EditStubbornness", "\b",
                  Then::EnterThenLeave, "TrackBarIndependence", 300, "300",
                  [] { return world.independence == 300; }},
        // Without Enter nothing is applied; leaving shows the slider's value again.
        TypedCase{"typed, then left", "EditPop", "250", Then::LeaveTheBox, "TrackBarPopulation",
                  300, "300", [] { return world.population == 300; }},
        TypedCase{"a delay typed, then left", "EditDelay", "15", Then::LeaveTheBox,
                  "TrackBarSimSpeed", 60, "0", [] { return world.simDelay == 0; }},
        // A box left untouched keeps its start text, even where it differs from the slider.
        TypedCase{"untouched colour range", "EditColorRange", "", Then::LeaveTheBox,
                  "TrackBarColorRange", 0, "1000", [] { return world.colorRange == 1000; }},
        TypedCase{"untouched variation", "EditVariance", "", Then::LeaveTheBox,
                  "TrackBarVariance", 0, " 0"}));

// Typing into a box that shows only is refused; its text can still be selected and copied.
TEST_F(ActiveFormTest, ProbeBoxesAndTheMemoOnlyShow) {
  for (const char* name : {"EditDirX", "EditVelX", "EditWho", "EditDX", "EditDY", "EditDir",
                           "EditVel"}) {
    auto* box = control<QLineEdit>(name);
    box->setText("1.5");
    box->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(box, "9");
    EXPECT_EQ(box->text(), "1.5") << name;
    EXPECT_EQ(box->selectedText(), "1.5") << name;
  }
  auto* memo = control<QPlainTextEdit>("MemoProbe");
  memo->setFocus(Qt::TabFocusReason);
  QTest::keyClicks(memo, "9");
  EXPECT_EQ(memo->toPlainText(), "Who Note Direction");
  QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(memo->textCursor().selectedText(), "Who Note Direction");
}

}  // namespace
}  // namespace ui_testing
