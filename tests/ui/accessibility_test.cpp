// What assistive technology reads from the panel, through Qt's accessibility interfaces:
// the role, the name and the state of every radio group and item, slider and box.

#include <QAccessible>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSlider>

#include "ui/form_fixture.h"
#include "ui/panel/radio_group.h"

namespace ui_testing {
namespace {

// One row of the table below. readOnly comes last and defaults to false, so only the boxes that
// cannot be edited have to give it.
struct Expected {
  const char* control;
  QAccessible::Role role;
  const char* name;
  bool readOnly = false;
};

// The first column is the object name, which can differ from what is read: EditStubbornness is
// read as "Independence". A slider and the box beside it share one name. The names are those of a
// freshly made panel; the one for TrackBarIndependence and its box changes with the selected rule.
const Expected panelControls[] = {
    {"RadioGroupTimers", QAccessible::Grouping, "Timers"},
    {"RadioGroupSpace", QAccessible::Grouping, "Space"},
    {"RadioGroupTrail", QAccessible::Grouping, "Trail Outline Color"},
    {"RadioGroupPenWidth", QAccessible::Grouping, "Pen Width"},
    {"RadioGroupObstacles", QAccessible::Grouping, "Enable Obstacles"},
    {"RadioGroupColor", QAccessible::Grouping, "Agent Color Visualization"},
    {"RadioGroupAgentViz", QAccessible::Grouping, "Agent Shape Visualization"},
    // Inside " Assign an Agent to Seek ", but read with its own caption.
    {"RadioGroupAgent0Follows", QAccessible::Grouping, "Seek Cursor"},
    {"RadioGroupRules", QAccessible::Grouping, "Agent Behavioral Rules"},
    {"RadioGroupSound", QAccessible::Grouping, "Sound"},
    {"RadioGroupKeyboard", QAccessible::Grouping, "Notes"},
    {"RadioGroupVoices", QAccessible::Grouping, "Voices"},
    {"RadioGroupInstrument1", QAccessible::Grouping, "Instrument 1"},
    {"RadioGroupInstrument2", QAccessible::Grouping, "Instrument 2"},
    {"RadioGroupBeatsPerSecond", QAccessible::Grouping, "Beats per Second"},

    {"TrackBarSimSpeed", QAccessible::Slider, "Sim Delay"},
    {"TrackBarSize", QAccessible::Slider, "Agent Size"},
    {"TrackBarPopulation", QAccessible::Slider, "Population"},
    {"TrackBarRadius", QAccessible::Slider, "Sight Radius"},
    {"TrackBarIndependence", QAccessible::Slider, "Independence"},
    {"TrackBarVariance", QAccessible::Slider, "Variation"},
    {"TrackBarDepth", QAccessible::Slider, "3D Depth"},
    {"TrackBarCyan", QAccessible::Slider, "3D Cyan"},
    {"TrackBarColorRange", QAccessible::Slider, "Color Range"},
    {"TrackBarSetDirection", QAccessible::Slider, "Set Direction: -pi to +pi"},
    {"TrackBarSetVelocity", QAccessible::Slider, "Set Velocity: 0.7 to 7.0"},

    {"EditDelay", QAccessible::EditableText, "Sim Delay"},
    {"EditSize", QAccessible::EditableText, "Agent Size"},
    {"EditPop", QAccessible::EditableText, "Population"},
    {"EditRadius", QAccessible::EditableText, "Sight Radius"},
    {"EditStubbornness", QAccessible::EditableText, "Independence"},
    {"EditVariance", QAccessible::EditableText, "Variation"},
    {"EditDepth", QAccessible::EditableText, "3D Depth"},
    {"EditCyan", QAccessible::EditableText, "3D Cyan"},
    {"EditColorRange", QAccessible::EditableText, "Color Range"},
    {"EditSetDirection", QAccessible::EditableText, "Set Direction: -pi to +pi", true},
    {"EditSetVelocity", QAccessible::EditableText, "Set Velocity: 0.7 to 7.0", true},
    {"EditDirX", QAccessible::EditableText, "Direction changes", true},
    {"EditVelX", QAccessible::EditableText, "Velocity changes", true},
    {"EditWho", QAccessible::EditableText, "Who", true},
    {"EditDX", QAccessible::EditableText, "dX", true},
    {"EditDY", QAccessible::EditableText, "dY", true},
    {"EditDir", QAccessible::EditableText, "Dir", true},
    {"EditVel", QAccessible::EditableText, "Vel", true},
    {"MemoProbe", QAccessible::EditableText, "Sounded notes", true},
};

class AccessibilityTest : public FormTest {
 protected:
  // Gives null after noting the failure, so callers in a loop can go on to the next control. It
  // has to use EXPECT, because ASSERT returns without a value and so fits only functions returning
  // void.
  static QAccessibleInterface* readerView(QObject* control) {
    QAccessibleInterface* view = QAccessible::queryAccessibleInterface(control);
    EXPECT_NE(view, nullptr) << control->objectName().toStdString();
    return view;
  }
};

TEST_F(AccessibilityTest, EveryGroupSliderAndBoxIsReadWithItsRoleAndName) {
  for (const Expected& e : panelControls) {
    QAccessibleInterface* view = readerView(control(e.control));
    // The failure is already recorded; skipping avoids the null view and still lets the remaining
    // rows be checked.
    if (!view) continue;
    EXPECT_EQ(view->role(), e.role) << e.control;
    EXPECT_EQ(view->text(QAccessible::Name).toStdString(), e.name) << e.control;
    // The states are one-bit fields of an integer, so bool() makes both sides the same type and a
    // failure print as true or false.
    EXPECT_EQ(bool(view->state().readOnly), e.readOnly) << e.control;
  }
}

// The table above leaves out no radio group, slider or box of the panel.
TEST_F(AccessibilityTest, TheTableCoversTheWholePanel) {
  // Plain lists rather than sets: once sorted, they also differ when a control is listed twice or
  // two controls share a name. A new radio group, slider or box in the panel fails this test until
  // it gets a row in the table.
  QStringList listed;
  for (const Expected& e : panelControls) listed << e.control;
  QWidget* box = panel().GroupBoxControls;
  QStringList found;
  // findChildren searches all levels, so groups nested in other boxes are found too, such as
  // RadioGroupAgent0Follows.
  for (QWidget* w : box->findChildren<RadioGroup*>()) found << w->objectName();
  for (QWidget* w : box->findChildren<QSlider*>()) found << w->objectName();
  for (QWidget* w : box->findChildren<QLineEdit*>()) found << w->objectName();
  for (QWidget* w : box->findChildren<QPlainTextEdit*>()) found << w->objectName();
  listed.sort();
  found.sort();
  EXPECT_EQ(found, listed);
}

// Radio items are read as radio buttons, by their captions, the selected one as checked.
TEST_F(AccessibilityTest, RadioItemsAreReadAsRadioButtons) {
  for (RadioGroup* group : panel().GroupBoxControls->findChildren<RadioGroup*>()) {
    // The groups are found in the panel rather than taken from the table, so a new group is
    // checked here without any change.
    for (int i = 0; i < group->count(); ++i) {
      QAccessibleInterface* view = readerView(group->button(i));
      if (!view) continue;
      const std::string item = group->objectName().toStdString() + " item " + std::to_string(i);
      EXPECT_EQ(view->role(), QAccessible::RadioButton) << item;
      EXPECT_EQ(view->text(QAccessible::Name), group->button(i)->text()) << item;
      // Compares both ways: the selected item must be checked and the others must not be. With
      // itemIndex() at -1 no i matches, so no item may be checked.
      EXPECT_EQ(bool(view->state().checked), i == group->itemIndex()) << item;
    }
  }
}

TEST_F(AccessibilityTest, NoSelectionLeavesNoItemChecked) {
  // An index of -1 clears the selection. The buttons must then not keep the checked state of the
  // item that was selected before.
  panel().RadioGroupTrail->setItemIndex(-1);
  for (int i = 0; i < panel().RadioGroupTrail->count(); ++i)
    EXPECT_FALSE(readerView(panel().RadioGroupTrail->button(i))->state().checked) << i;
}

// Under the gravitation rules the Independence slider is labelled "Gravitation", and read so.
TEST_F(AccessibilityTest, TheIndependenceSliderIsReadUnderItsCurrentLabel) {
  // Index 12 is one of the gravitation rules and index 2 is not. Both the slider and its box have
  // to take the new name, so the name read must follow the label at run time rather than be set
  // once when the panel is built.
  panel().RadioGroupRules->setItemIndex(12);
  EXPECT_EQ(readerView(panel().TrackBarIndependence)->text(QAccessible::Name), "Gravitation");
  EXPECT_EQ(readerView(panel().EditStubbornness)->text(QAccessible::Name), "Gravitation");
  // Going back shows that the name changes in both directions and does not stick at "Gravitation".
  panel().RadioGroupRules->setItemIndex(2);
  EXPECT_EQ(readerView(panel().TrackBarIndependence)->text(QAccessible::Name), "Independence");
}

}  // namespace
}  // namespace ui_testing
