/*
 * Builds the panel from tables: a builder loops over its rows, creates a widget for each, has
 * place give it a name, parent and position, and stores it in ControlPanel through the row's
 * member pointer. Parents are read back from the same struct, so a group box must exist before
 * whatever lies in it. buildControlPanel keeps that order, and panelTimers later walks the timer
 * table again to collect what was made. Qt's parent links own the widgets and timers, so
 * ControlPanel holds plain pointers that must not be deleted through it.
 */
#include "ui/panel/panel_layout.h"

#include <optional>

#include "render/colour.h"
#include "sim/agent_capacity.h"
#include "sim/rules.h"
#include "sim/types.h"
#include "ui/qt_colour.h"

// The panel is data: one table per kind of control, one row per control, in the panel's
// (or an inner group box's) client coordinates at 96 dots per inch. The builders below only
// turn rows into widgets.

namespace {

using swarm::TColor;

// Colours as TColor values, 0x00BBGGRR.
constexpr TColor DarkGrey = 3487287;    // (55, 54, 53): the panel
// In hexadecimal this is 0x808284; read from the low byte up, red is 0x84 = 132, green 0x82 = 130
// and blue 0x80 = 128.
constexpr TColor MidGrey = 8422020;     // (132, 130, 128): inner group boxes, most radio groups
constexpr TColor LightGrey = 11382447;  // (175, 174, 173)
constexpr TColor Gray = 0x808080;       // clGray
constexpr TColor Cream = 14216177;      // (241, 235, 216): the parameter read-outs
constexpr TColor PaleGrey = 14079960;   // (216, 215, 214)
constexpr TColor White = 0xFFFFFF;
constexpr TColor Black = 0x000000;
// Red sits in the low byte, so this value is pure red, although the usual 0xRRGGBB reading would
// make it blue.
constexpr TColor Red = 0x0000FF;

// Left and top count from the parent's corner, so moving a group box carries its controls along
// with no change to their rows.
struct Box {
  int left, top, width, height;
};

// Every row names its member once; the object name is the member's name.
#define CONTROL(member) &ControlPanel::member, #member

using Parent = QGroupBox* ControlPanel::*;
// A parent is named by a member pointer and not by a widget, so the tables can exist before any
// group box does. The pointer is resolved only when a builder reaches the row.
constexpr Parent Panel = &ControlPanel::GroupBoxControls;
constexpr Parent InColour = &ControlPanel::GroupBox1;
constexpr Parent InSound = &ControlPanel::GroupBox2;
constexpr Parent InSeek = &ControlPanel::GroupBox3;

// --- Fonts and colours ---

// Where the named face is missing, narrow sans-serif faces come closest to its metrics, so
// captions still fit their controls.
QFont tahoma() {
  QFont font;
  font.setFamilies({"Tahoma", "Liberation Sans Narrow", "Liberation Sans", "Arimo",
                    "DejaVu Sans Condensed"});
  font.setStyleHint(QFont::SansSerif);
  // A size in pixels, not points, keeps the text in step with the fixed pixel boxes whatever the
  // screen's dots per inch.
  font.setPixelSize(11);
  return font;
}

QFont courierNew() {
  QFont font;
  font.setFamilies({"Courier New", "Liberation Mono", "Cousine", "DejaVu Sans Mono"});
  font.setStyleHint(QFont::Monospace);
  font.setPixelSize(11);
  return font;
}

// Changes one role in a copy of the palette and leaves the others alone. Qt hands a role set here
// down to child widgets that do not set it themselves, so the panel's white text also reaches the
// labels placed on it.
void setColour(QWidget* widget, QPalette::ColorRole role, TColor colour) {
  QPalette palette = widget->palette();
  palette.setColor(role, toQColor(colour));
  widget->setPalette(palette);
}

void fillBackground(QWidget* widget, TColor colour) {
  setColour(widget, QPalette::Window, colour);
  // A child widget does not paint its Window colour by default; without this flag the parent's
  // background would show through.
  widget->setAutoFillBackground(true);
}

// Gives the widget to its parent, which from then on deletes it, and returns the same type it was
// given so that the result fits the typed member. Setting a parent hides a widget until the parent
// is next shown, so the panel has to be built before the window is shown.
template <class W>
W* place(W* widget, const char* name, QWidget* parent, const Box& box) {
  widget->setObjectName(name);
  widget->setParent(parent);
  widget->setGeometry(box.left, box.top, box.width, box.height);
  return widget;
}

// The caller must pass the true length, as a bare pointer carries none. The order is kept, so a
// caption's place in the array is also its place in the radio group.
QStringList captions(const char* const* first, int count) {
  QStringList list;
  for (int i = 0; i < count; ++i) list << first[i];
  return list;
}

// --- Group boxes ---

struct GroupBoxRow {
  QGroupBox* ControlPanel::*member;
  const char* name;
  Parent parent;
  Box box;
  const char* caption;
  TColor colour;
  // Without a value the caption keeps the colour inherited from the panel, which is white.
  std::optional<TColor> text;
};

// Rows are built from top to bottom. A box nested in another of these must stand below it, or its
// parent pointer would still be null and it would end up without a parent.
const GroupBoxRow innerGroupBoxes[] = {
    {CONTROL(GroupBox1), Panel, {147, 25, 217, 358}, "", MidGrey, Black},
    {CONTROL(GroupBox3), Panel, {374, 332, 390, 50}, " Assign an Agent to Seek ", MidGrey, {}},
    {CONTROL(GroupBox2), Panel, {490, 392, 275, 242}, "", MidGrey, {}},
};

void buildGroupBoxes(ControlPanel& p, QWidget* window) {
  QGroupBox* panel = place(new QGroupBox, "GroupBoxControls", window, {8, 8, 777, 713});
  fillBackground(panel, DarkGrey);
  setColour(panel, QPalette::WindowText, White);
  panel->setFont(tahoma());
  // Stored before the loop, because the rows below read their parent from this member.
  p.GroupBoxControls = panel;
  for (const GroupBoxRow& row : innerGroupBoxes) {
    auto* box = place(new QGroupBox(row.caption), row.name, p.*row.parent, row.box);
    fillBackground(box, row.colour);
    if (row.text) setColour(box, QPalette::WindowText, *row.text);
    p.*row.member = box;
  }
}

// --- Labels ---

enum LabelStyle : unsigned {
  // Each style is one bit, so styles combine with | and are tested with &: Wrap | Centred |
  // BlackText is 2 + 4 + 8 = 14, and 14 & Bold is 0.
  Plain = 0,
  Bold = 1,      // the names of the parameter sliders
  Wrap = 2,      // word wrap
  Centred = 4,
  BlackText = 8,
};

struct LabelRow {
  QLabel* ControlPanel::*member;
  const char* name;
  Parent parent;
  Box box;
  const char* text;
  unsigned style;
};

const LabelRow labels[] = {
    {CONTROL(Label7), Panel, {10, 6, 654, 13},
     "VANTRELL 24          MouseDown on controls to drag.  RightClick on screen to hide "
     "controls..",
     Plain},
    {CONTROL(Label12), Panel, {25, 314, 97, 26}, "Ctrl-left-click to add up to 3 obstacles.",
     Wrap | Centred},
    {CONTROL(Label9), InColour, {20, 285, 90, 26}, "Alt-left-click agent to assign color.",
     Wrap | Centred},
    {CONTROL(Label2), Panel, {670, 36, 56, 13}, "Sim Delay", Bold},
    {CONTROL(Label11), Panel, {670, 61, 60, 13}, "Agent Size", Bold},
    {CONTROL(Label3), Panel, {670, 88, 60, 13}, "Population", Bold},
    {CONTROL(Label4), Panel, {670, 115, 70, 13}, "Sight Radius", Bold},
    {CONTROL(Label5), Panel, {670, 145, 81, 13}, "Independence", Bold},
    {CONTROL(Label6), Panel, {670, 172, 51, 13}, "Variation", Bold},
    {CONTROL(Label8), Panel, {670, 201, 52, 13}, "3D Depth", Bold},
    {CONTROL(Label13), Panel, {670, 228, 49, 13}, "3D Cyan ", Bold},
    {CONTROL(Label10), Panel, {670, 252, 68, 13}, "Color Range", Bold},
    {CONTROL(Label1), InSound, {14, 10, 212, 13}, "Shift-left-click to select white voiced agents.",
     Wrap | Centred | BlackText},
    {CONTROL(Label14), Panel, {25, 650, 68, 26}, "Set Direction: -pi to +pi", Wrap},
    {CONTROL(Label15), Panel, {247, 650, 63, 26}, "Set Velocity: 0.7 to 7.0", Wrap},
    {CONTROL(Label16), Panel, {474, 641, 93, 26}, "Shift-wheel-click to probe agent.",
     Wrap | Centred},
    {CONTROL(Label21), Panel, {509, 675, 22, 13}, "Who", Plain},
    {CONTROL(Label17), Panel, {588, 648, 12, 13}, "dX", Plain},
    {CONTROL(Label18), Panel, {588, 675, 12, 13}, "dY", Plain},
    {CONTROL(Label19), Panel, {682, 648, 13, 13}, "Dir", Plain},
    {CONTROL(Label20), Panel, {682, 675, 14, 13}, "Vel", Plain},
};

void styleLabel(QLabel* label, unsigned style) {
  label->setWordWrap(style & Wrap);
  // AlignTop is set in both cases, since a QLabel centres its text vertically by default and a
  // text shorter than its box would sit lower than the row's top.
  label->setAlignment((style & Centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
  if (style & BlackText) setColour(label, QPalette::WindowText, Black);
  if (style & Bold) {
    // The label already has its parent here, so font() returns the face and size inherited from
    // the panel and only the weight changes. Styling before place would start from the
    // application's font instead.
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
  }
}

void buildLabels(ControlPanel& p) {
  for (const LabelRow& row : labels) {
    auto* label = place(new QLabel(row.text), row.name, p.*row.parent, row.box);
    styleLabel(label, row.style);
    p.*row.member = label;
  }
  // Built apart from the table because its type differs from the QLabel members there. Its onClick
  // is left empty, so a click does nothing until a command is assigned.
  auto* close = place(new ClickableLabel("[CLOSE]"), "LabelClose", p.GroupBoxControls,
                      {700, 10, 66, 19});
  setColour(close, QPalette::WindowText, Red);
  QFont font = close->font();
  font.setBold(true);
  font.setPixelSize(16);
  close->setFont(font);
  p.LabelClose = close;
}

// --- Buttons ---

struct ButtonRow {
  QPushButton* ControlPanel::*member;
  const char* name;
  Parent parent;
  Box box;
  const char* caption;
  // Defaults to false, so a row names it only when its caption needs more than one line.
  bool wordWrap = false;
};

const ButtonRow buttons[] = {
    {CONTROL(ButtonRun), Panel, {10, 22, 40, 25}, "Run"},
    {CONTROL(ButtonStep), Panel, {52, 22, 40, 25}, "Step"},
    {CONTROL(ButtonStop), Panel, {94, 22, 40, 25}, "Stop"},
    {CONTROL(ButtonClear), Panel, {10, 51, 126, 20}, "Clear Screen"},
    {CONTROL(ButtonReset), Panel, {10, 76, 124, 20}, "Randomize All"},
    {CONTROL(ButtonEqualizeSpeedRandomizeDirection), Panel, {10, 100, 124, 34},
     "Equalize Speed Randomize Direction", true},
    {CONTROL(ButtonSetAllToCMYG), InColour, {126, 285, 80, 25}, "Assign CMYG"},
    {CONTROL(ButtonSelectColor), InColour, {12, 317, 82, 20}, "Select Color"},
    {CONTROL(ButtonSetAllToGray), InColour, {126, 315, 80, 25}, "Assign Gray"},
    {CONTROL(ButtonFollowRandomAgent), InSeek, {8, 16, 65, 25}, "Random"},
    {CONTROL(ButtonFollowNext), InSeek, {76, 16, 55, 25}, "Next"},
    {CONTROL(ButtonFollowThree), InSeek, {134, 16, 55, 25}, "Three"},
    {CONTROL(ButtonFollow139Hierarchy), InSeek, {192, 16, 94, 25}, "1:3:9 Hierarchy"},
};

void buildButtons(ControlPanel& p) {
  for (const ButtonRow& row : buttons) {
    // A plain QPushButton draws its caption without wrapping. Both kinds are kept as QPushButton,
    // so code that uses the member need not know which one it got.
    QPushButton* button = row.wordWrap ? new WordWrapButton(row.caption)
                                       : new QPushButton(row.caption);
    p.*row.member = place(button, row.name, p.*row.parent, row.box);
  }
}

// --- Radio groups ---

struct RadioGroupRow {
  RadioGroup* ControlPanel::*member;
  const char* name;
  Parent parent;
  Box box;
  const char* caption;
  QStringList items;
  int index;
  int columns;
  std::optional<TColor> colour;  // none: the parent's background shows through
};

// Must stay above radioGroups: objects at this level are initialised in the order they are
// defined, and two rows there copy this list while they are being built.
const QStringList instruments = {"Mbox", "Glock", "Rhodes", "Breath"};

// The two numbers after the items are the starting index, counted from 0, and the number of
// columns. Beats per Second has 4 and 5: it starts on the fifth item, "5", with all five items in
// one line. Reordering items therefore also changes which one is chosen at start.
const RadioGroupRow radioGroups[] = {
    {CONTROL(RadioGroupTimers), Panel, {10, 142, 55, 60}, " Timers ", {"Off", "On A", "On B"},
     0, 1, MidGrey},
    {CONTROL(RadioGroupSpace), Panel, {71, 142, 65, 60}, " Space ",
     {"Bounce", "Wrap", "Infinite"}, 1, 1, MidGrey},
    {CONTROL(RadioGroupTrail), Panel, {12, 212, 126, 56}, " Trail Outline Color ",
     {"No Trail", "Black", "Last", "Same"}, 0, 2, MidGrey},
    {CONTROL(RadioGroupPenWidth), Panel, {12, 276, 126, 33}, " Pen Width ",
     {"1", "2", "3", "4"}, 0, 4, MidGrey},
    {CONTROL(RadioGroupObstacles), Panel, {12, 345, 126, 31}, " Enable Obstacles ",
     {"No", "Yes"}, 0, 2, MidGrey},
    {CONTROL(RadioGroupColor), InColour, {12, 12, 190, 267}, " Agent Color Visualization ",
     captions(swarm::colourModeCaptions, swarm::ColourModeCount), 1, 1, LightGrey},
    {CONTROL(RadioGroupAgentViz), Panel, {374, 285, 390, 38}, " Agent Shape Visualization ",
     {"Pointing Triangle", "Static Square Box", "MoveTo LineTo"}, 0, 3, Gray},
    {CONTROL(RadioGroupAgent0Follows), InSeek, {292, 10, 85, 35}, " Seek Cursor ", {"Y", "N"},
     1, 2, {}},
    {CONTROL(RadioGroupRules), Panel, {10, 393, 470, 242}, " Agent Behavioral Rules ",
     captions(swarm::ruleCaptions, swarm::RuleCount), 2, 2, MidGrey},
    {CONTROL(RadioGroupSound), InSound, {10, 27, 74, 33}, " Sound ", {"N", "Y"}, 1, 2,
     LightGrey},
    {CONTROL(RadioGroupKeyboard), InSound, {98, 27, 75, 34}, " Notes ", {"7", "47"}, 1, 2,
     LightGrey},
    {CONTROL(RadioGroupVoices), InSound, {185, 27, 70, 34}, " Voices ", {"1", "2"}, 1, 2,
     LightGrey},
    {CONTROL(RadioGroupInstrument1), InSound, {10, 62, 120, 48}, " Instrument 1 ", instruments,
     1, 2, LightGrey},
    {CONTROL(RadioGroupInstrument2), InSound, {136, 62, 120, 48}, " Instrument 2 ", instruments,
     2, 2, LightGrey},
    {CONTROL(RadioGroupBeatsPerSecond), InSound, {10, 116, 247, 35}, " Beats per Second ",
     {"1", "2", "3", "4", "5"}, 4, 5, LightGrey},
};

void buildRadioGroups(ControlPanel& p) {
  for (const RadioGroupRow& row : radioGroups) {
    // The group is made without a parent because place supplies it.
    auto* group = place(new RadioGroup(row.caption, row.items, row.columns, nullptr), row.name,
                        p.*row.parent, row.box);
    if (row.colour) fillBackground(group, *row.colour);
    group->loadItemIndex(row.index);
    p.*row.member = group;
  }
}

// --- Sliders ---

struct SliderRow {
  // There is no parent field: the builder puts every slider straight on the panel, so the boxes
  // are in the panel's coordinates.
  QSlider* ControlPanel::*member;
  const char* name;
  Box box;
  int minimum, maximum, tickInterval, position;
};

// A QSlider holds whole numbers, so the two command sliders count in fractions of their unit.
// Velocity runs from 700 to 7000 for the 0.7 to 7.0 on its label, in thousandths; direction runs
// to 31400 for pi, in ten-thousandths (3.14). The maximum of 700 in the Population row is only
// provisional, as buildSliders replaces it after the loop.
const SliderRow sliders[] = {
    {CONTROL(TrackBarSimSpeed), {370, 33, 260, 20}, 0, 60, 10, 60},
    {CONTROL(TrackBarSize), {370, 59, 260, 20}, 1, 50, 5, 10},
    {CONTROL(TrackBarPopulation), {370, 85, 260, 20}, 5, 700, 50, 300},
    {CONTROL(TrackBarRadius), {370, 112, 260, 20}, 1, 400, 20, 200},
    {CONTROL(TrackBarIndependence), {370, 141, 260, 20}, 1, 2000, 200, 300},
    {CONTROL(TrackBarVariance), {370, 170, 260, 20}, 0, 200, 10, 0},
    {CONTROL(TrackBarDepth), {370, 199, 260, 20}, 20, 200, 10, 150},
    {CONTROL(TrackBarCyan), {370, 225, 260, 20}, 0, 255, 25, 160},
    {CONTROL(TrackBarColorRange), {370, 250, 260, 20}, 0, 10000, 1000, 0},
    {CONTROL(TrackBarSetDirection), {99, 640, 130, 29}, -31400, 31400, 10000, 0},
    {CONTROL(TrackBarSetVelocity), {312, 640, 130, 29}, 700, 7000, 1000, 700},
};

// A track bar moves by 1 per arrow key and by 2 per page, whatever its range.
constexpr int SliderPageStep = 2;

// Population gets its real maximum last, through the stored member, because that number is known
// only at run time. If it is below the row's starting position, Qt lowers the position to it.
void buildSliders(ControlPanel& p) {
  for (const SliderRow& row : sliders) {
    auto* slider = place(new QSlider(Qt::Horizontal), row.name, p.GroupBoxControls, row.box);
    // The range has to come before the value, because QSlider clamps a value to the range it has
    // at that moment. A new slider goes from 0 to 99, so setting 300 first would leave Population
    // at 99.
    slider->setRange(row.minimum, row.maximum);
    slider->setTickInterval(row.tickInterval);
    slider->setTickPosition(QSlider::TicksBelow);
    slider->setSingleStep(1);
    slider->setPageStep(SliderPageStep);
    slider->setValue(row.position);  // nothing is connected yet: no handler runs
    p.*row.member = slider;
  }
  // The Population slider reaches the maximum population fixed at start.
  p.TrackBarPopulation->setMaximum(swarm::maximumPopulation());
}

// --- Edits ---

template <class Edit>
struct EditRow {
  // The widget type is a parameter so that plain and clickable edits share one row layout while
  // each member keeps its exact type.
  Edit* ControlPanel::*member;
  const char* name;
  Box box;
  const char* text;
  TColor colour;
  bool readOnly = false;  // shows only; its text can still be selected and copied
};

// The builder shows these texts as they stand and does not derive them from the slider positions,
// so a new starting position in the sliders table does not change the text here.
const EditRow<QLineEdit> edits[] = {
    {CONTROL(EditDelay), {636, 32, 30, 21}, "0", Cream},
    {CONTROL(EditSize), {635, 58, 30, 21}, "10", Cream},
    {CONTROL(EditPop), {635, 85, 30, 21}, "300", Cream},
    {CONTROL(EditRadius), {635, 112, 30, 21}, "200", Cream},
    {CONTROL(EditStubbornness), {635, 142, 30, 21}, "300", Cream},
    {CONTROL(EditVariance), {635, 169, 30, 21}, " 0", Cream},
    {CONTROL(EditDepth), {636, 197, 30, 21}, "150", Cream},
    {CONTROL(EditCyan), {636, 223, 30, 21}, "160", Cream},
    {CONTROL(EditColorRange), {636, 250, 30, 21}, "1000", Cream},
    {CONTROL(EditDirX), {170, 675, 50, 21}, "EditDirX", LightGrey, true},
    {CONTROL(EditVelX), {385, 675, 50, 21}, "EditVelX", LightGrey, true},
    {CONTROL(EditWho), {537, 673, 30, 21}, "", PaleGrey, true},
    {CONTROL(EditDX), {606, 645, 50, 21}, "", PaleGrey, true},
    {CONTROL(EditDY), {606, 672, 50, 21}, "", PaleGrey, true},
    {CONTROL(EditDir), {702, 645, 60, 21}, "", PaleGrey, true},
    {CONTROL(EditVel), {702, 672, 60, 21}, "", PaleGrey, true},
};

const EditRow<ClickableEdit> commandEdits[] = {
    // They show the slider's value and play a sequence when clicked; typing would change nothing.
    {CONTROL(EditSetDirection), {104, 675, 60, 21}, "0", PaleGrey, true},
    {CONTROL(EditSetVelocity), {319, 675, 60, 21}, "0.7", PaleGrey, true},
};

// Taking the table by reference lets the compiler deduce both its length and the widget to create:
// edits yields QLineEdit objects and commandEdits yields ClickableEdit objects. A row can be added
// without touching a count.
template <class Edit, std::size_t N>
void buildEdits(ControlPanel& p, const EditRow<Edit> (&rows)[N]) {
  for (const EditRow<Edit>& row : rows) {
    auto* edit = place(new Edit(row.text), row.name, p.GroupBoxControls, row.box);
    // A text field fills itself with the Base role and not with Window, so fillBackground would
    // not colour it.
    setColour(edit, QPalette::Base, row.colour);
    setColour(edit, QPalette::Text, Black);
    edit->setReadOnly(row.readOnly);
    p.*row.member = edit;
  }
}

// --- The probe memo and the shapes ---

void buildMemo(ControlPanel& p) {
  auto* memo = place(new QPlainTextEdit("Who Note Direction"), "MemoProbe", p.GroupBox2,
                     {10, 154, 244, 80});
  // A bar that is always there keeps the text width constant; otherwise lines could wrap anew once
  // the log outgrows its 80 pixels of height.
  memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // The memo is a log written for hours: an undo step kept per line would never be freed.
  memo->setUndoRedoEnabled(false);
  // Overrides the face inherited from the panel: with equal character widths, entries can line up
  // in columns under the heading.
  memo->setFont(courierNew());
  setColour(memo, QPalette::Base, PaleGrey);
  setColour(memo, QPalette::Text, Black);
  // A log to read: it scrolls, and its lines can be selected and copied, also by keyboard.
  memo->setReadOnly(true);
  // Has to follow setReadOnly, which sets the interaction flags itself and would otherwise undo
  // this choice.
  memo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  memo->setTabChangesFocus(true);
  p.MemoProbe = memo;
}

struct ShapeRow {
  ShapeWidget* ControlPanel::*member;
  const char* name;
  Box box;
};

// The obstacles lie on the window itself, beneath the panel, hidden until placed.
const ShapeRow obstacleShapes[] = {
    {CONTROL(Shape1), {653, 559, 188, 170}},
    {CONTROL(Shape2), {1045, 640, 60, 329}},
    {CONTROL(Shape3), {288, 544, 321, 73}},
};

void buildObstacles(ControlPanel& p, QWidget* window) {
  for (const ShapeRow& row : obstacleShapes) {
    auto* shape = place(new ShapeWidget(toQColor(Gray), nullptr), row.name, window, row.box);
    // An explicit hide outlasts the showing of the window, which would otherwise show its children
    // along with itself.
    shape->hide();
    p.*row.member = shape;
  }
}

// Shows the colour chosen in the colour dialog.
void buildColourSwatch(ControlPanel& p) {
  p.ShapeColor = place(new ShapeWidget(toQColor(White), nullptr), "ShapeColor", p.GroupBox1,
                       {100, 317, 20, 20});
}

// --- Timers ---

struct TimerRow {
  QTimer* ControlPanel::*member;
  const char* name;
  // In milliseconds, as QTimer takes it: 13173 is a little over 13 seconds.
  int interval;
  bool enabled;
};

// TimerSound alone starts enabled, at 200 ms or five times a second; the others have their
// interval set but stay stopped until something starts them. The order of the rows is also the
// order of the list panelTimers returns.
const TimerRow timers[] = {
    {CONTROL(TimerColor), 13173, false},      {CONTROL(TimerRules), 17429, false},
    {CONTROL(TimerRadius), 21987, false},     {CONTROL(TimerIndependence), 31417, false},
    {CONTROL(TimerVariance), 46483, false},   {CONTROL(TimerReset), 37181, false},
    {CONTROL(TimerTrails), 7777, false},      {CONTROL(TimerCursor), 61123, false},
    {CONTROL(TimerPopulation), 57121, false}, {CONTROL(TimerOneSecond), 1000, false},
    {CONTROL(TimerRefresh), 27700, false},    {CONTROL(TimerSize), 1377, false},
    {CONTROL(TimerBeatsPerSecond), 17000, false}, {CONTROL(TimerSound), 200, true},
};

void buildTimers(ControlPanel& p, QWidget* window) {
  for (const TimerRow& row : timers) {
    auto* timer = new QTimer(window);
    timer->setObjectName(row.name);
    timer->setInterval(row.interval);
    // A started timer fires only from the event loop, so its first timeout cannot interrupt the
    // building of the panel.
    if (row.enabled) timer->start();
    p.*row.member = timer;
  }
}

#undef CONTROL

}  // namespace

// Call it after buildControlPanel, as the members are null before that. The result covers every
// row of the table, stopped timers and TimerSound included, and the window keeps ownership of
// them.
std::vector<QTimer*> panelTimers(const ControlPanel& panel) {
  std::vector<QTimer*> made;
  for (const TimerRow& row : timers) made.push_back(panel.*row.member);
  return made;
}

// Meant to run once for each ControlPanel: a second call would create another full set on the
// window and overwrite the pointers to the first, which would live on as children. Everything
// between the group boxes and the timers reads a parent from p, so buildGroupBoxes has to come
// before it.
void buildControlPanel(ControlPanel& p, QWidget* window) {
  // The stacking matters because the areas overlap: the panel starts out covering x 8 to 785 and y
  // 8 to 721, and Shape1 begins at (653, 559), inside it.
  buildObstacles(p, window);  // created before the panel, so beneath it
  buildGroupBoxes(p, window);
  buildLabels(p);
  buildButtons(p);
  buildRadioGroups(p);
  buildSliders(p);
  buildEdits(p, edits);
  buildEdits(p, commandEdits);
  buildColourSwatch(p);
  buildMemo(p);
  buildTimers(p, window);
}
