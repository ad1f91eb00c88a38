// The panel as the user sees it at start: every control's place, caption, items and starting
// value, checked against the layout written out here as data.

#include <QAbstractButton>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSlider>
#include <QTimer>
#include <iterator>
#include <set>

#include "ui/form_fixture.h"
#include "ui/panel/panel_widgets.h"
#include "ui/panel/radio_group.h"

namespace ui_testing {
namespace {

// What a control shows as its text: a label's or button's text, an edit's contents, a group
// box's title, a memo's lines.
QString captionOf(const QWidget* widget) {
  // Each qobject_cast gives null when the widget is of another class, so the chain stops at the
  // first class that fits and reads the text from there.
  if (auto* label = qobject_cast<const QLabel*>(widget)) return label->text();
  if (auto* button = qobject_cast<const QAbstractButton*>(widget)) return button->text();
  if (auto* edit = qobject_cast<const QLineEdit*>(widget)) return edit->text();
  if (auto* box = qobject_cast<const QGroupBox*>(widget)) return box->title();
  if (auto* memo = qobject_cast<const QPlainTextEdit*>(widget)) return memo->toPlainText();
  // Widgets of no class above, such as sliders and ShapeWidget, end here. The null string compares
  // equal to "", which is why their rows in placedControls carry an empty caption.
  return {};
}

// One expected row of the layout. The name finds the control, and the other three members are
// compared with what the built widget reports.
struct Placed {
  const char* name;
  // Compared with the parent's objectName by content, so a control moved into another group box
  // fails even if it looks the same on the screen.
  const char* parent;
  // Written as x, y, width, height and measured from the parent's top left corner, not the
  // window's. LabelClose at {700, 10, 66, 19} ends at x = 765, inside the panel's width of 777. A
  // control of GroupBox1 at x = 12 stands 147 + 12 = 159 from the panel's left edge.
  QRect geometry;
  // Compared character for character, so the spaces around group titles, the one that ends "3D
  // Cyan " and the one before the 0 of EditVariance are part of the expected text.
  const char* caption;
};

// The objectName of the panel itself, named once because so many rows have it as their parent.
constexpr const char* Panel = "GroupBoxControls";

// Label7 has no row here, because its text is checked only at its two ends, in a test of its own.
// The edits' captions are their starting texts and need not follow the slider beside them:
// EditColorRange shows 1000 while TrackBarColorRange starts at 0.
const Placed placedControls[] = {
    {"GroupBoxControls", "Form1", {8, 8, 777, 713}, ""},
    {"Shape1", "Form1", {653, 559, 188, 170}, ""},
    {"Shape2", "Form1", {1045, 640, 60, 329}, ""},
    {"Shape3", "Form1", {288, 544, 321, 73}, ""},
    {"LabelClose", Panel, {700, 10, 66, 19}, "[CLOSE]"},
    {"ButtonRun", Panel, {10, 22, 40, 25}, "Run"},
    {"ButtonStep", Panel, {52, 22, 40, 25}, "Step"},
    {"ButtonStop", Panel, {94, 22, 40, 25}, "Stop"},
    {"ButtonClear", Panel, {10, 51, 126, 20}, "Clear Screen"},
    {"ButtonReset", Panel, {10, 76, 124, 20}, "Randomize All"},
    {"ButtonEqualizeSpeedRandomizeDirection", Panel, {10, 100, 124, 34},
     "Equalize Speed Randomize Direction"},
    {"RadioGroupTimers", Panel, {10, 142, 55, 60}, " Timers "},
    {"RadioGroupSpace", Panel, {71, 142, 65, 60}, " Space "},
    {"RadioGroupTrail", Panel, {12, 212, 126, 56}, " Trail Outline Color "},
    {"RadioGroupPenWidth", Panel, {12, 276, 126, 33}, " Pen Width "},
    {"Label12", Panel, {25, 314, 97, 26}, "Ctrl-left-click to add up to 3 obstacles."},
    {"RadioGroupObstacles", Panel, {12, 345, 126, 31}, " Enable Obstacles "},
    {"GroupBox1", Panel, {147, 25, 217, 358}, ""},
    {"RadioGroupColor", "GroupBox1", {12, 12, 190, 267}, " Agent Color Visualization "},
    {"Label9", "GroupBox1", {20, 285, 90, 26}, "Alt-left-click agent to assign color."},
    {"ButtonSetAllToCMYG", "GroupBox1", {126, 285, 80, 25}, "Assign CMYG"},
    {"ButtonSelectColor", "GroupBox1", {12, 317, 82, 20}, "Select Color"},
    {"ShapeColor", "GroupBox1", {100, 317, 20, 20}, ""},
    {"ButtonSetAllToGray", "GroupBox1", {126, 315, 80, 25}, "Assign Gray"},
    {"TrackBarSimSpeed", Panel, {370, 33, 260, 20}, ""},
    {"EditDelay", Panel, {636, 32, 30, 21}, "0"},
    {"Label2", Panel, {670, 36, 56, 13}, "Sim Delay"},
    {"TrackBarSize", Panel, {370, 59, 260, 20}, ""},
    {"EditSize", Panel, {635, 58, 30, 21}, "10"},
    {"Label11", Panel, {670, 61, 60, 13}, "Agent Size"},
    {"TrackBarPopulation", Panel, {370, 85, 260, 20}, ""},
    {"EditPop", Panel, {635, 85, 30, 21}, "300"},
    {"Label3", Panel, {670, 88, 60, 13}, "Population"},
    {"TrackBarRadius", Panel, {370, 112, 260, 20}, ""},
    {"EditRadius", Panel, {635, 112, 30, 21}, "200"},
    {"Label4", Panel, {670, 115, 70, 13}, "Sight Radius"},
    {"TrackBarIndependence", Panel, {370, 141, 260, 20}, ""},
    {"EditStubbornness", Panel, {635, 142, 30, 21}, "300"},
    {"Label5", Panel, {670, 145, 81, 13}, "Independence"},
    {"TrackBarVariance", Panel, {370, 170, 260, 20}, ""},
    {"EditVariance", Panel, {635, 169, 30, 21}, " 0"},
    {"Label6", Panel, {670, 172, 51, 13}, "Variation"},
    {"TrackBarDepth", Panel, {370, 199, 260, 20}, ""},
    {"EditDepth", Panel, {636, 197, 30, 21}, "150"},
    {"Label8", Panel, {670, 201, 52, 13}, "3D Depth"},
    {"TrackBarCyan", Panel, {370, 225, 260, 20}, ""},
    {"EditCyan", Panel, {636, 223, 30, 21}, "160"},
    {"Label13", Panel, {670, 228, 49, 13}, "3D Cyan "},
    {"TrackBarColorRange", Panel, {370, 250, 260, 20}, ""},
    {"EditColorRange", Panel, {636, 250, 30, 21}, "1000"},
    {"Label10", Panel, {670, 252, 68, 13}, "Color Range"},
    {"RadioGroupAgentViz", Panel, {374, 285, 390, 38}, " Agent Shape Visualization "},
    {"GroupBox3", Panel, {374, 332, 390, 50}, " Assign an Agent to Seek "},
    {"ButtonFollowRandomAgent", "GroupBox3", {8, 16, 65, 25}, "Random"},
    {"ButtonFollowNext", "GroupBox3", {76, 16, 55, 25}, "Next"},
    {"ButtonFollowThree", "GroupBox3", {134, 16, 55, 25}, "Three"},
    {"ButtonFollow139Hierarchy", "GroupBox3", {192, 16, 94, 25}, "1:3:9 Hierarchy"},
    {"RadioGroupAgent0Follows", "GroupBox3", {292, 10, 85, 35}, " Seek Cursor "},
    {"RadioGroupRules", Panel, {10, 393, 470, 242}, " Agent Behavioral Rules "},
    {"GroupBox2", Panel, {490, 392, 275, 242}, ""},
    {"Label1", "GroupBox2", {14, 10, 212, 13}, "Shift-left-click to select white voiced agents."},
    {"RadioGroupSound", "GroupBox2", {10, 27, 74, 33}, " Sound "},
    {"RadioGroupKeyboard", "GroupBox2", {98, 27, 75, 34}, " Notes "},
    {"RadioGroupVoices", "GroupBox2", {185, 27, 70, 34}, " Voices "},
    {"RadioGroupInstrument1", "GroupBox2", {10, 62, 120, 48}, " Instrument 1 "},
    {"RadioGroupInstrument2", "GroupBox2", {136, 62, 120, 48}, " Instrument 2 "},
    {"RadioGroupBeatsPerSecond", "GroupBox2", {10, 116, 247, 35}, " Beats per Second "},
    {"MemoProbe", "GroupBox2", {10, 154, 244, 80}, "Who Note Direction"},
    {"Label14", Panel, {25, 650, 68, 26}, "Set Direction: -pi to +pi"},
    {"TrackBarSetDirection", Panel, {99, 640, 130, 29}, ""},
    {"EditSetDirection", Panel, {104, 675, 60, 21}, "0"},
    {"EditDirX", Panel, {170, 675, 50, 21}, "EditDirX"},
    {"Label15", Panel, {247, 650, 63, 26}, "Set Velocity: 0.7 to 7.0"},
    {"TrackBarSetVelocity", Panel, {312, 640, 130, 29}, ""},
    {"EditSetVelocity", Panel, {319, 675, 60, 21}, "0.7"},
    {"EditVelX", Panel, {385, 675, 50, 21}, "EditVelX"},
    {"Label16", Panel, {474, 641, 93, 26}, "Shift-wheel-click to probe agent."},
    {"Label21", Panel, {509, 675, 22, 13}, "Who"},
    {"EditWho", Panel, {537, 673, 30, 21}, ""},
    {"Label17", Panel, {588, 648, 12, 13}, "dX"},
    {"EditDX", Panel, {606, 645, 50, 21}, ""},
    {"Label18", Panel, {588, 675, 12, 13}, "dY"},
    {"EditDY", Panel, {606, 672, 50, 21}, ""},
    {"Label19", Panel, {682, 648, 13, 13}, "Dir"},
    {"EditDir", Panel, {702, 645, 60, 21}, ""},
    {"Label20", Panel, {682, 675, 14, 13}, "Vel"},
    {"EditVel", Panel, {702, 672, 60, 21}, ""},
};

// The window as the user sees it: shown, so that every control has been laid out.
class PanelLayoutTest : public FormTest {
 protected:
  // The base set-up comes first because it builds the window that is shown here. Without the show,
  // a child's isVisible() would be false whatever its own state, and the check that the obstacle
  // shapes are hidden would prove nothing.
  void SetUp() override {
    FormTest::SetUp();
    window().show();
  }
};

// Walks the table and compares parent, place and text of each control. The EXPECT checks note a
// failure and go on, so one run reports all the differences of a row together.
TEST_F(PanelLayoutTest, EveryControlHasItsParentPlaceAndCaption) {
  for (const Placed& row : placedControls) {
    // The loop runs the same checks for each row, so a failure message needs the control's name to
    // tell which row it came from.
    SCOPED_TRACE(row.name);
    QWidget* widget = control(row.name);
    // A null widget cannot be asked for its parent or geometry. Its row ends here and the loop
    // goes on to the next control.
    if (!widget) continue;
    // An ASSERT, because the next line reads through this pointer. It ends the whole test, unlike
    // the EXPECT checks after it.
    ASSERT_NE(widget->parentWidget(), nullptr);
    EXPECT_EQ(widget->parentWidget()->objectName(), row.parent);
    EXPECT_EQ(widget->geometry(), row.geometry);
    EXPECT_EQ(captionOf(widget), row.caption);
  }
}

// Pins the two ends of the title and leaves the words between them free, so they can change
// without touching this test.
TEST_F(PanelLayoutTest, TitleLineCarriesTheNameAndTheDragHint) {
  auto* title = control<QLabel>("Label7");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->parentWidget(), panel().GroupBoxControls);
  EXPECT_EQ(title->geometry(), QRect(10, 6, 654, 13));
  EXPECT_TRUE(title->text().startsWith("VANTRELL 24 "));
  EXPECT_TRUE(title->text().endsWith(
      " MouseDown on controls to drag.  RightClick on screen to hide controls.."));
  // The label is 13 pixels high, room for a single line of text, so a line break would push the
  // rest of the title out of sight.
  EXPECT_FALSE(title->text().contains('\n'));
}

// One expected radio group: its item texts in order, the item selected at start and the number of
// columns the items are spread over.
struct Grouped {
  const char* name;
  QStringList items;
  // Counted from 0, as itemIndex() counts: 1 for RadioGroupSpace means "Wrap", its second item.
  int index;
  int columns;
};

// Shared by the two instrument groups. It has to stand above radioGroups, because objects of one
// source file are initialised from top to bottom and the rows copy this list while the table is
// being built.
const QStringList instruments = {"Mbox", "Glock", "Rhodes", "Breath"};

// The number at the front of a rule or colour item is part of its text and equals its index, so an
// item put in the middle shifts the texts after it as well as their indices.
const Grouped radioGroups[] = {
    {"RadioGroupTimers", {"Off", "On A", "On B"}, 0, 1},
    {"RadioGroupSpace", {"Bounce", "Wrap", "Infinite"}, 1, 1},
    {"RadioGroupTrail", {"No Trail", "Black", "Last", "Same"}, 0, 2},
    {"RadioGroupPenWidth", {"1", "2", "3", "4"}, 0, 4},
    {"RadioGroupObstacles", {"No", "Yes"}, 0, 2},
    {"RadioGroupColor",
     {"0) Assigned Agent Color", "1) Speed in Colors", "2) Speed in Grays",
      "3) Iterations in Colors (Sync)", "4) Iterations in Grays (Sync)",
      "5) Iterations in Colors (Async)", "6) Iterations in Grays (Async)",
      "7) Directions in Colors", "8) Directions in Grays", "9) Neighbors in Colors",
      "10) Neighbors in Grays", "11) Red/Cyan 3D Anaglyph", "12) Assigned Agent Tag"},
     1, 1},
    {"RadioGroupAgentViz", {"Pointing Triangle", "Static Square Box", "MoveTo LineTo"}, 0, 3},
    {"RadioGroupAgent0Follows", {"Y", "N"}, 1, 2},
    {"RadioGroupRules",
     {"0) Move Ignoring Everyone", "1) Adopt Nearest Neighbor's Behavior",
      "2) Adopt Behavior of Agents in Sight", "3) Seek Cursor (left-click to fix or free)",
      "4) Flee Cursor (left-click to fix or free)", "5) Assimilate to Nearest Neighbor's Color",
      "6) Seek Assigned Individual", "7) * Empty slot for new rule", "8) Seek Nearest Neighbor",
      "9) Flee Nearest Neighbor", "10) Too Odd for Words", "11) Orvel's Seek Four Points",
      "12) Gravitation of One Massive Body", "13) Orvel's Seek Lissajous Figure",
      "14) Flee Larger; Seek Smaller", "15) Seek Specified Radius from Cursor",
      "16) Gravitational Attraction to Curson", "17) Flee if d < Radius; Seek if d > Radius",
      "18) Gravitation of Two Massive Bodies"},
     2, 2},
    {"RadioGroupSound", {"N", "Y"}, 1, 2},
    {"RadioGroupKeyboard", {"7", "47"}, 1, 2},
    {"RadioGroupVoices", {"1", "2"}, 1, 2},
    {"RadioGroupInstrument1", instruments, 1, 2},
    {"RadioGroupInstrument2", instruments, 2, 2},
    {"RadioGroupBeatsPerSecond", {"1", "2", "3", "4", "5"}, 4, 5},
};

// The column an item lies in, counted from the left over the items' distinct x positions.
int columnOf(const RadioGroup* group, int item) {
  // A set keeps each x once and in rising order, so the rank of an item's x is its column. With
  // buttons at x = 8, 8, 70, 70 the set is {8, 70}, and item 2 lies in column 1. Buttons of one
  // column must share exactly the same x, or they count as separate columns.
  std::set<int> lefts;
  for (int i = 0; i < group->count(); ++i) lefts.insert(group->button(i)->x());
  // The find succeeds for any item from 0 to count() - 1, since the loop above has put that
  // button's own x in the set.
  return static_cast<int>(std::distance(lefts.begin(), lefts.find(group->button(item)->x())));
}

// Items fill the columns one after the other, top to bottom, and every item lies wholly
// inside its group, however small the group.
TEST_F(PanelLayoutTest, RadioGroupsListTheirItemsInColumnsWithTheStartingSelection) {
  // Derives from the row where each item should be and compares that with the buttons' real
  // positions, so the table needs no coordinates for the items.
  for (const Grouped& row : radioGroups) {
    SCOPED_TRACE(row.name);
    auto* group = control<RadioGroup>(row.name);
    if (!group) continue;
    // Guards the indexing of row.items below, which would run past its end if the group had more
    // buttons than the table has texts.
    ASSERT_EQ(group->count(), row.items.size());
    // Division rounded up, so that the last column is the one that may be short. RadioGroupRules
    // has 19 items in 2 columns: (19 + 2 - 1) / 2 = 10, so items 0 to 9 fill column 0 and items 10
    // to 18 column 1.
    const int perColumn = (group->count() + row.columns - 1) / row.columns;
    for (int i = 0; i < group->count(); ++i) {
      const QRadioButton* button = group->button(i);
      EXPECT_EQ(button->text(), row.items[i]);
      // Checked for each button and not just the selected one, so a second button left on in the
      // same group fails too.
      EXPECT_EQ(button->isChecked(), i == row.index) << "item " << i;
      EXPECT_EQ(columnOf(group, i), i / perColumn) << "item " << i;
      // The first item of a column has nothing above it. In RadioGroupRules item 10 starts the
      // second column and is not compared with item 9, which lies at the bottom of the first.
      if (i % perColumn > 0) {
        EXPECT_GT(button->y(), group->button(i - 1)->y()) << "item " << i;
      }
      EXPECT_TRUE(group->rect().contains(button->geometry())) << "item " << i;
      // Asked separately, because a button squeezed to no height could still count as lying inside
      // its group.
      EXPECT_GT(button->height(), 0) << "item " << i;
    }
    // The group's own answer is checked beside the buttons' states, as the two could disagree.
    EXPECT_EQ(group->itemIndex(), row.index);
  }
}

// One expected slider. Both ends of the range are positions the slider can take, and position is
// where it stands at start.
struct Ranged {
  const char* name;
  int minimum, maximum, tickInterval, position;
};

// Positions are whole numbers, so some sliders hold a scaled value. TrackBarSetVelocity runs from
// 700 to 7000 for the 0.7 to 7.0 of its label, and its start at 700 matches the "0.7" in
// EditSetVelocity.
const Ranged sliders[] = {
    {"TrackBarSimSpeed", 0, 60, 10, 60},
    {"TrackBarSize", 1, 50, 5, 10},
    {"TrackBarPopulation", 5, 700, 50, 300},
    {"TrackBarRadius", 1, 400, 20, 200},
    {"TrackBarIndependence", 1, 2000, 200, 300},
    {"TrackBarVariance", 0, 200, 10, 0},
    {"TrackBarDepth", 20, 200, 10, 150},
    {"TrackBarCyan", 0, 255, 25, 160},
    {"TrackBarColorRange", 0, 10000, 1000, 0},
    {"TrackBarSetDirection", -31400, 31400, 10000, 0},
    {"TrackBarSetVelocity", 700, 7000, 1000, 700},
};

TEST_F(PanelLayoutTest, SlidersHaveTheirRangesTicksAndStartingPositions) {
  for (const Ranged& row : sliders) {
    SCOPED_TRACE(row.name);
    auto* slider = control<QSlider>(row.name);
    if (!slider) continue;
    EXPECT_EQ(slider->orientation(), Qt::Horizontal);
    EXPECT_EQ(slider->minimum(), row.minimum);
    EXPECT_EQ(slider->maximum(), row.maximum);
    EXPECT_EQ(slider->tickInterval(), row.tickInterval);
    // A tick interval by itself draws nothing. The slider must also be told on which side to put
    // its ticks, and any side will do here.
    EXPECT_NE(slider->tickPosition(), QSlider::NoTicks);
    EXPECT_EQ(slider->value(), row.position);
  }
}

// No handler runs while the panel is built: the world keeps its own starting values even
// where they disagree with the controls.
TEST_F(PanelLayoutTest, BuildingThePanelRunsNoHandler) {
  // The values below are compared with the world directly. The colour range is the telling one:
  // the world has 1000 while TrackBarColorRange stands at 0, so a handler that copied the slider
  // into the world would show up here.
  EXPECT_EQ(swarm::world.gravityConstant, 0.0L);
  EXPECT_EQ(swarm::world.colorRange, 1000);
  EXPECT_EQ(swarm::world.cyanColor, 0xFFFF00u);
  EXPECT_EQ(swarm::world.rule, 2);
  EXPECT_EQ(swarm::world.simDelay, 0);
  EXPECT_EQ(control<QLineEdit>("EditVariance")->text(), " 0");
}

// One expected timer. A stopped QTimer keeps its interval, so the interval can be checked for
// those that are not running too.
struct Timed {
  const char* name;
  // In milliseconds, as QTimer counts: 200 for TimerSound is five times a second, the 5 that
  // RadioGroupBeatsPerSecond starts with.
  int interval;
  bool running;
};

const Timed timers[] = {
    {"TimerColor", 13173, false},      {"TimerRules", 17429, false},
    {"TimerRadius", 21987, false},     {"TimerIndependence", 31417, false},
    {"TimerVariance", 46483, false},   {"TimerReset", 37181, false},
    {"TimerTrails", 7777, false},      {"TimerCursor", 61123, false},
    {"TimerPopulation", 57121, false}, {"TimerOneSecond", 1000, false},
    {"TimerRefresh", 27700, false},    {"TimerSize", 1377, false},
    {"TimerBeatsPerSecond", 17000, false}, {"TimerSound", 200, true},
};

TEST_F(PanelLayoutTest, OnlyTheSoundTimerRunsAtStart) {
  for (const Timed& row : timers) {
    SCOPED_TRACE(row.name);
    // Timers are not widgets, so they are looked up among the window's children by object name and
    // type, not through control().
    auto* timer = window().findChild<QTimer*>(row.name);
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->interval(), row.interval);
    EXPECT_EQ(timer->isActive(), row.running);
  }
}

// One expected colour of one palette role. A control can have several rows: RadioGroupRules is
// listed once for its background and once for its text.
struct Coloured {
  const char* name;
  // Which role counts depends on the kind of widget: Window and WindowText are background and text
  // of labels and group boxes, Base and Text those of edits and the memo.
  QPalette::ColorRole role;
  QColor colour;
};

// Defined before the table below, which copies these colours while it is being built.
const QColor darkGrey(55, 54, 53), midGrey(132, 130, 128), lightGrey(175, 174, 173),
    gray(128, 128, 128), cream(241, 235, 216), paleGrey(216, 215, 214);

const Coloured colours[] = {
    {"GroupBoxControls", QPalette::Window, darkGrey},
    {"GroupBox1", QPalette::Window, midGrey},
    {"GroupBox2", QPalette::Window, midGrey},
    {"GroupBox3", QPalette::Window, midGrey},
    {"RadioGroupRules", QPalette::Window, midGrey},
    {"RadioGroupColor", QPalette::Window, lightGrey},
    {"RadioGroupBeatsPerSecond", QPalette::Window, lightGrey},
    {"RadioGroupAgentViz", QPalette::Window, gray},
    {"EditPop", QPalette::Base, cream},
    {"EditColorRange", QPalette::Base, cream},
    {"EditDirX", QPalette::Base, lightGrey},
    {"EditVelX", QPalette::Base, lightGrey},
    {"EditSetDirection", QPalette::Base, paleGrey},
    {"EditWho", QPalette::Base, paleGrey},
    {"MemoProbe", QPalette::Base, paleGrey},
    // White text on the panel; black in the colour group, in Label1 and in every edit.
    {"RadioGroupRules", QPalette::WindowText, Qt::white},
    {"Label2", QPalette::WindowText, Qt::white},
    {"RadioGroupSound", QPalette::WindowText, Qt::white},
    {"RadioGroupColor", QPalette::WindowText, Qt::black},
    {"Label9", QPalette::WindowText, Qt::black},
    {"Label1", QPalette::WindowText, Qt::black},
    {"EditPop", QPalette::Text, Qt::black},
    {"EditVel", QPalette::Text, Qt::black},
    {"MemoProbe", QPalette::Text, Qt::black},
    {"LabelClose", QPalette::WindowText, Qt::red},
};

TEST_F(PanelLayoutTest, ControlsHaveTheirColours) {
  for (const Coloured& row : colours) {
    SCOPED_TRACE(row.name);
    QWidget* widget = control(row.name);
    if (!widget) continue;
    EXPECT_EQ(widget->palette().color(row.role), row.colour);
  }
  // Setting the Window colour is not enough for a plain widget to paint it, so the panel's grey
  // also depends on this flag.
  EXPECT_TRUE(panel().GroupBoxControls->autoFillBackground());
}

TEST_F(PanelLayoutTest, ObstacleShapesAreHiddenGreyAndTheSwatchIsWhite) {
  for (const char* name : {"Shape1", "Shape2", "Shape3"}) {
    auto* shape = control<ShapeWidget>(name);
    ASSERT_NE(shape, nullptr);
    // The fixture has shown the window, so false here means that the shape itself is hidden.
    EXPECT_FALSE(shape->isVisible()) << name;
    EXPECT_EQ(shape->brushColor(), gray) << name;
  }
  EXPECT_EQ(control<ShapeWidget>("ShapeColor")->brushColor(), QColor(Qt::white));
}

// font() gives the font after inheritance from the parent, so the family is found on the labels
// whether it was set there or came from the panel. family() returns the name that was asked for,
// so these checks do not depend on Tahoma being installed.
TEST_F(PanelLayoutTest, FontsFollowThePanelStyle) {
  const QFont panelFont = panel().GroupBoxControls->font();
  EXPECT_EQ(panelFont.family(), "Tahoma");
  // pixelSize() is -1 for a font whose size was given in points, so this also fixes the unit, and
  // the text does not grow with the screen's resolution.
  EXPECT_EQ(panelFont.pixelSize(), 11);
  for (const char* name :
       {"Label2", "Label11", "Label3", "Label4", "Label5", "Label6", "Label8", "Label13",
        "Label10"}) {
    const QFont font = control(name)->font();
    EXPECT_TRUE(font.bold()) << name;
    EXPECT_EQ(font.family(), "Tahoma") << name;
  }
  EXPECT_FALSE(control("Label12")->font().bold());
  const QFont close = control("LabelClose")->font();
  EXPECT_TRUE(close.bold());
  EXPECT_EQ(close.pixelSize(), 16);
  const QFont memo = control("MemoProbe")->font();
  EXPECT_EQ(memo.family(), "Courier New");
  // The hint steers Qt to another fixed-width font where Courier New is not installed, so that the
  // memo's columns stay in line.
  EXPECT_EQ(memo.styleHint(), QFont::Monospace);
  EXPECT_EQ(control<QPlainTextEdit>("MemoProbe")->verticalScrollBarPolicy(),
            Qt::ScrollBarAlwaysOn);
}

TEST_F(PanelLayoutTest, HintLabelsWrapAndCentre) {
  for (const char* name : {"Label12", "Label9", "Label1", "Label16"}) {
    auto* label = control<QLabel>(name);
    EXPECT_TRUE(label->wordWrap()) << name;
    // alignment() holds the vertical alignment as well, so the horizontal bit is masked out and
    // not compared as a whole.
    EXPECT_TRUE(label->alignment() & Qt::AlignHCenter) << name;
  }
  // These two wrap like the labels above but are not centred.
  for (const char* name : {"Label14", "Label15"}) {
    auto* label = control<QLabel>(name);
    EXPECT_TRUE(label->wordWrap()) << name;
    EXPECT_FALSE(label->alignment() & Qt::AlignHCenter) << name;
  }
}

}  // namespace
}  // namespace ui_testing
