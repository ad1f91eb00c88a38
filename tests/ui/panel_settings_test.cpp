// Save Settings… and Load Settings…: the panel kept in a file and given back through its own
// controls, and every kind of file that is refused whole.

#include <sys/resource.h>
#include <unistd.h>

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSlider>
#include <csignal>
#include <cstring>
#include <vector>

#include "kept_files_fixture.h"
#include "support/full_disk.h"
#include "render/raster_canvas.h"
#include "settings/settings_model.h"
#include "sim/world.h"
#include "ui/canvas_widget.h"
#include "ui/keep/kept_files.h"
#include "ui/qt_colour.h"
#include "ui/shift_state.h"

namespace ui_testing {
namespace {

using swarm::world;

// Everything the panel shows: each named control's value or text, place and visibility.
QStringList panelState() {
  // Two panels are compared as lists of text, so a failure prints the lines that differ. The list
  // follows the order of the widget tree, and a change in that order counts as a difference too.
  QStringList lines;
  for (QWidget* w : Form1->findChildren<QWidget*>()) {
    // A line without a name could not be traced to a control. The overlay is left out so that its
    // coming or going does not count as a change of the panel.
    if (w->objectName().isEmpty() || w->objectName() == "ConfirmationOverlay") continue;
    QString value;
    // Widgets of no class in this chain, such as push buttons, keep an empty value but are still
    // listed with their place and visibility.
    if (auto* slider = qobject_cast<QSlider*>(w)) value = QString::number(slider->value());
    else if (auto* group = qobject_cast<RadioGroup*>(w)) value = QString::number(group->itemIndex());
    else if (auto* edit = qobject_cast<QLineEdit*>(w)) value = edit->text();
    else if (auto* label = qobject_cast<QLabel*>(w)) value = label->text();
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(w)) value = memo->toPlainText();
    else if (auto* shape = qobject_cast<ShapeWidget*>(w)) value = shape->brushColor().name();
    // Each arg() fills the lowest numbers still open: name and value, then x, then y, then the
    // hidden mark with the accessible name. isHidden() tells whether the widget itself was hidden,
    // so the result does not depend on the window being on the screen.
    lines << QString("%1 \"%2\" at %3,%4%5 %6")
                 .arg(w->objectName(), value)
                 .arg(w->x())
                 .arg(w->y())
                 .arg(w->isHidden() ? " hidden" : "", w->accessibleName());
  }
  return lines;
}

// What the panel's handlers have made of the world and the window.
struct Effects {
  // A field added to this struct must also go into effects() at the same position, and into
  // PrintTo if a failure is to show it.
  int population, rule, sightRadius, independence, variance, agentSize, simDelay, colorRange;
  // Compared exactly, without a tolerance: the same rule and slider position, handled the same
  // way, must give the same number again.
  long double gravityConstant;
  bool anaglyph, obstaclesEnabled, agent0SeeksCursor, soundOn, oneVoice;
  int agentShape, keyboard, instrument1, instrument2, voicedAgent1, voicedAgent2;
  swarm::TColor chosenColor, cyanColor;
  int penWidth, beatInterval;
  bool beating;
  // The default compares all members, so a new field takes part in the comparison by itself.
  bool operator==(const Effects&) const = default;
};

// GoogleTest finds this function by its name and argument type and uses it in failure messages,
// where it would otherwise print raw bytes. The colours are written in hexadecimal, and the stream
// is set back to decimal before the pen width and beat interval.
void PrintTo(const Effects& e, std::ostream* os) {
  *os << "{population " << e.population << ", rule " << e.rule << ", radius " << e.sightRadius
      << ", independence " << e.independence << ", variance " << e.variance << ", size "
      << e.agentSize << ", delay " << e.simDelay << ", colour range " << e.colorRange
      << ", gravity " << double(e.gravityConstant) << ", anaglyph " << e.anaglyph
      << ", obstacles " << e.obstaclesEnabled << ", agent 0 seeks " << e.agent0SeeksCursor
      << ", sound " << e.soundOn << ", one voice " << e.oneVoice << ", shape " << e.agentShape
      << ", keyboard " << e.keyboard << ", instruments " << e.instrument1 << "/" << e.instrument2
      << ", voiced " << e.voicedAgent1 << "/" << e.voicedAgent2 << ", chosen " << std::hex
      << e.chosenColor << ", cyan " << e.cyanColor << std::dec << ", pen " << e.penWidth
      << ", beat " << e.beatInterval << (e.beating ? " on" : " off") << "}";
}

Effects effects() {
  // The values are matched to the fields of Effects by position alone. Two neighbouring ints
  // swapped here would still compile and would mislabel the printout.
  return {world.population,   world.rule,        world.sightRadius, world.independence,
          world.variance,     world.agentSize,   world.simDelay,    world.colorRange,
          world.gravityConstant, world.anaglyph, world.obstaclesEnabled, world.agent0SeeksCursor,
          world.soundOn,      world.oneVoice,    world.agentShape,  world.keyboard,
          world.instrument1,  world.instrument2, world.voicedAgent1, world.voicedAgent2,
          world.chosenColor,  world.cyanColor,   Form1->PaintBox1->canvas().penWidth(),
          Form1->TimerSound->interval(), Form1->TimerSound->isActive()};
}

// The world's bytes as they lie: a refused file must not have written any of them.
std::vector<unsigned char> worldBytes() {
  // Copying the object as raw bytes covers each member, named in Effects or not, without a list to
  // keep up to date.
  std::vector<unsigned char> bytes(sizeof(swarm::World));
  std::memcpy(bytes.data(), &world, sizeof(swarm::World));
  return bytes;
}

// As the colour dialog chooses it: through the settings, which keep it as 0xRRGGBB.
void choose(swarm::TColor colour) {
  // A TColor has red in its lowest byte, so red and blue change places and green stays. 0x34AB12
  // gives 0x120000 | 0x00AB00 | 0x000034 = 0x12AB34, the #12ab34 that the saved file is expected
  // to hold.
  const auto rgb = ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
  settings::model().set("colour/chosen", static_cast<int>(rgb));
}

// Goes through the settings as choose() does, instead of picking agents on the canvas with the
// mouse.
void voice(int first, int second) {
  settings::model().set("voiced_agents/first", first);
  settings::model().set("voiced_agents/second", second);
}

// Calls the window's mouse handler directly, so the click needs no window on the screen and takes
// effect before the call returns.
void ctrlClick(int x, int y) { Form1->PaintBox1MouseDown(ssCtrl | ssLeft, x, y); }

void setSliders(std::initializer_list<std::pair<QSlider*, int>> positions) {
  // A QSlider reports a change only when its value really changes, so a slider already at the
  // wanted position would not run its handler.
  for (auto [slider, position] : positions) slider->setValue(position);
}

// Panels a user might have made. Every slider is moved, so that its read-out shows its value.
struct Configuration {
  const char* name;
  // A plain function pointer, to which lambdas without captures convert. The configurations are
  // built before any window exists, so Form1 is read inside the function, when a test calls it.
  void (*make)();
};

void PrintTo(const Configuration& c, std::ostream* os) { *os << c.name; }

const Configuration gravitationWithSoundBackOn{"gravitation_with_sound_back_on", [] {
  TForm1& f = *Form1;
  // The rule comes first because its preset would overwrite choices made before it.
  f.RadioGroupRules->setItemIndex(18);  // presets the sound off; switched on again below
  f.RadioGroupSpace->setItemIndex(0);
  f.RadioGroupSound->setItemIndex(1);
  f.RadioGroupKeyboard->setItemIndex(0);
  f.RadioGroupVoices->setItemIndex(0);
  f.RadioGroupInstrument1->setItemIndex(3);
  f.RadioGroupInstrument2->setItemIndex(0);
  f.RadioGroupBeatsPerSecond->setItemIndex(1);
  f.RadioGroupPenWidth->setItemIndex(2);
  f.RadioGroupObstacles->setItemIndex(1);
  f.RadioGroupAgent0Follows->setItemIndex(0);
  setSliders({{f.TrackBarSimSpeed, 40}, {f.TrackBarSize, 7}, {f.TrackBarPopulation, 120},
              {f.TrackBarRadius, 90}, {f.TrackBarIndependence, 1500}, {f.TrackBarVariance, 30},
              {f.TrackBarDepth, 60}, {f.TrackBarCyan, 200}, {f.TrackBarColorRange, 4000}});
  choose(0x34AB12);
  // The first three clicks place the obstacles, the fourth hides them and the fifth places Shape1
  // again. That last click is at 100 + 90 * 4 = 460 and 120 + 60 * 4 = 360. The shape's corner
  // lies 15 before it each way, hence the left=445 and top=345 expected in the file.
  for (int i = 0; i < 5; ++i) ctrlClick(100 + 90 * i, 120 + 60 * i);  // only Shape1 shows
  voice(7, 42);
}};

// Complements the panel above: here the sliders stand at the ends of their ranges, and the sound
// stays off.
const Configuration everyGroupAwayFromItsStart{"every_group_away_from_its_start", [] {
  TForm1& f = *Form1;
  f.RadioGroupRules->setItemIndex(5);
  f.RadioGroupSpace->setItemIndex(2);
  f.RadioGroupTrail->setItemIndex(2);
  f.RadioGroupPenWidth->setItemIndex(3);
  f.RadioGroupColor->setItemIndex(11);
  f.RadioGroupAgentViz->setItemIndex(1);
  f.RadioGroupAgent0Follows->setItemIndex(0);
  f.RadioGroupSound->setItemIndex(0);
  f.RadioGroupKeyboard->setItemIndex(0);
  f.RadioGroupVoices->setItemIndex(0);
  f.RadioGroupInstrument1->setItemIndex(0);
  f.RadioGroupInstrument2->setItemIndex(3);
  f.RadioGroupBeatsPerSecond->setItemIndex(0);
  // The ends of every range.
  setSliders({{f.TrackBarSimSpeed, 0}, {f.TrackBarSize, 50}, {f.TrackBarPopulation, 700},
              {f.TrackBarRadius, 1}, {f.TrackBarIndependence, 2000}, {f.TrackBarVariance, 200},
              {f.TrackBarDepth, 20}, {f.TrackBarCyan, 0}, {f.TrackBarColorRange, 10000}});
  choose(0x000000);
  // The first click puts a shape's corner at 15 - 15 = 0, the very edge of the canvas.
  // RadioGroupObstacles is left at "No", so the shapes are visible while the obstacles are not
  // enabled, and a load has to give back both facts separately.
  for (int i = 0; i < 3; ++i) ctrlClick(15 + 300 * i, 15 + 200 * i);  // shown, switch off
  // 999 and 0 are the two ends of the range that a settings file may name.
  voice(999, 0);
}};

// Where each load starts from: a panel unlike both of the above.
void makeSomethingElse() {
  // The rule, the slider positions, the beats, the colour and the voiced agents set here differ
  // from those in both configurations, so a value that a load fails to restore shows up in the
  // comparison.
  TForm1& f = *Form1;
  f.RadioGroupRules->setItemIndex(12);
  f.RadioGroupObstacles->setItemIndex(1);
  f.RadioGroupBeatsPerSecond->setItemIndex(3);
  setSliders({{f.TrackBarSimSpeed, 10}, {f.TrackBarSize, 30}, {f.TrackBarPopulation, 55},
              {f.TrackBarRadius, 300}, {f.TrackBarIndependence, 10}, {f.TrackBarVariance, 100},
              {f.TrackBarDepth, 180}, {f.TrackBarCyan, 90}, {f.TrackBarColorRange, 100}});
  choose(0xFF00FF);
  // Four clicks on one spot leave the shapes hidden at a place neither configuration uses, so a
  // load must restore position as well as visibility.
  for (int i = 0; i < 4; ++i) ctrlClick(400, 300);  // all placed, then hidden
  voice(3, 4);
}

class PanelSettingsTest : public KeptFilesTest {
 public:
  void saveTo(const QString& path) {
    // The answer the file dialog will give, so it has to be set before the menu item is triggered.
    // The save is finished when trigger() returns, and the tests read its results at once.
    chosenFile = path;
    Form1->SaveSettings1->trigger();
  }
  void loadFrom(const QString& path) {
    chosenFile = path;
    Form1->LoadSettings1->trigger();
  }
  // A file saved from the configuration, and its text.
  QByteArray savedText(const Configuration& c) {
    // Leaves the panel in configuration c and the file made.ini in the home folder. A test that
    // needs another panel to load over must change it afterwards.
    c.make();
    const QString path = inHome("made.ini");
    saveTo(path);
    return contentsOf(path);
  }
};

// --- Save, then load ---

class RoundTripTest : public PanelSettingsTest,
                      public ::testing::WithParamInterface<Configuration> {};

TEST_P(RoundTripTest, LoadingWhatWasSavedGivesEveryControlBack) {
  GetParam().make();
  // Both snapshots are taken before the save, so a save that disturbed the panel would be noticed
  // as well.
  const QStringList panel = panelState();
  const Effects made = effects();
  const QString path = QDir(settingsFolder).filePath("mine.ini");
  saveTo(path);
  ASSERT_TRUE(told.isEmpty()) << told.join('\n').toStdString();
  EXPECT_EQ(dialogFolders, QStringList{settingsFolder});
  EXPECT_TRUE(QDir(settingsFolder).exists()) << "the folder is made for the dialog";

  makeSomethingElse();
  // Makes sure the panel really was changed, since otherwise a load that did nothing would pass.
  ASSERT_NE(panelState(), panel);
  loadFrom(path);
  EXPECT_TRUE(told.isEmpty()) << told.join('\n').toStdString();
  EXPECT_EQ(panelState(), panel);
  // The controls could look right while a handler had not run, so what the handlers set in the
  // world, the canvas and the sound timer is compared too.
  EXPECT_EQ(effects(), made);
}

// The configuration's name becomes the end of the test's name, where GoogleTest allows just
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, RoundTripTest,
                         ::testing::Values(gravitationWithSoundBackOn, everyGroupAwayFromItsStart),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PanelSettingsTest, TheFileIsTextWithAFormatVersionAndReadableKeys) {
  // Some of the expected pieces hold a section header with the key after it, so they also fix
  // which key comes first: rule must lead its group.
  const QString text = QString::fromUtf8(savedText(gravitationWithSoundBackOn));
  for (const char* line : {"[format]\nversion=1\n", "[groups]\nrule=18\n", "sound=1\n",
                           "[sliders]\nsim_speed=40\n", "population=120\n",
                           "[colour]\nchosen=#12ab34\n", "[obstacle_1]\nleft=445\ntop=345\nvisible=true\n",
                           "[voiced_agents]\nfirst=7\nsecond=42\n"})
    EXPECT_TRUE(text.contains(line)) << "no \"" << line << "\" in\n" << text.toStdString();
}

// The saved rule comes first; its preset must not undo the other saved values.
TEST_F(PanelSettingsTest, LoadingAGravitationRuleKeepsTheSavedValuesItWouldPreset) {
  const QString path = inHome("gravitation.ini");
  saveTo(path);  // the starting panel
  QByteArray text = contentsOf(path);
  // The starting panel has rule 2. Changing this one line gives a file whose other values are not
  // those that rule 12 would preset.
  text.replace("rule=2\n", "rule=12\n");
  writeFile(path, text);
  loadFrom(path);
  ASSERT_TRUE(told.isEmpty()) << told.join('\n').toStdString();
  EXPECT_EQ(world.rule, 12);
  // The renamed label shows that the rule's handler did run, so the values checked below survived
  // the preset and did not merely miss it.
  EXPECT_EQ(Form1->Label5->text(), "Gravitation");
  EXPECT_EQ(Form1->RadioGroupSpace->itemIndex(), 1) << "the file's Wrap, not the preset's Infinite";
  EXPECT_EQ(world.agentSize, 10);
  EXPECT_EQ(world.independence, 300);
  EXPECT_TRUE(world.soundOn);
  EXPECT_EQ(Form1->RadioGroupColor->itemIndex(), 1);
}

TEST_F(PanelSettingsTest, KeysThatTheProgramDoesNotKnowArePassedOver) {
  // Two kinds of unknown key are added: a whole section at the end, and a single key inside a
  // section that the program does read.
  QByteArray text = savedText(everyGroupAwayFromItsStart);
  text += "\n[later]\nsomething=else\n";
  text.replace("[sliders]\n", "[sliders]\nloudness=11\n");
  writeFile(inHome("newer.ini"), text);
  // Still the panel the file was saved from, as savedText() leaves it. It is noted before
  // makeSomethingElse() changes it.
  const QStringList panel = panelState();
  makeSomethingElse();
  loadFrom(inHome("newer.ini"));
  EXPECT_TRUE(told.isEmpty()) << told.join('\n').toStdString();
  EXPECT_EQ(panelState(), panel);
}

// A change of the Timers group toggles drift mode and enters the run loop: the load clicks it
// afterwards, as a user would, and only when the saved selection differs.
TEST_F(PanelSettingsTest, ASavedTimersSelectionIsClickedAfterTheLoadWhenItDiffers) {
  const QString path = inHome("drift.ini");
  saveTo(path);
  QByteArray text = contentsOf(path);
  writeFile(path, text.replace("timers=0\n", "timers=1\n"));
  loadFrom(path);
  ASSERT_TRUE(told.isEmpty()) << told.join('\n').toStdString();
  EXPECT_EQ(Form1->RadioGroupTimers->itemIndex(), 0) << "not yet: the load returns first";
  EXPECT_FALSE(world.driftOn);

  bool ranWithDrift = false;
  // The load has queued its click already, so this call comes second. The click enters the run
  // loop, the loop delivers this call, and setting stopped lets the loop end. Without it the
  // sendPostedEvents() below would not return.
  QMetaObject::invokeMethod(  // delivered inside the loop the click enters
      Form1,
      [&] {
        ranWithDrift = world.driftOn && world.activeRunLoops == 1;
        world.stopped = true;
      },
      Qt::QueuedConnection);
  QCoreApplication::sendPostedEvents();  // the click, which returns when the loop is stopped
  EXPECT_TRUE(ranWithDrift);
  EXPECT_EQ(Form1->RadioGroupTimers->itemIndex(), 1);
  EXPECT_TRUE(Form1->GroupBoxControls->isHidden());

  // Drift mode is on by now and the file's selection matches the group's. A second click would
  // toggle drift off, which the check after this would show.
  loadFrom(path);  // the same selection again: nothing toggles
  QCoreApplication::sendPostedEvents();
  EXPECT_TRUE(world.driftOn);
}

// Exit before the load's Timers click has come: the program is ending, and the click no longer
// sets the swarm running behind the closed window.
TEST_F(PanelSettingsTest, ATimersClickStillQueuedAtExitStartsNothing) {
  const QString path = inHome("drift.ini");
  saveTo(path);
  QByteArray text = contentsOf(path);
  writeFile(path, text.replace("timers=0\n", "timers=1\n"));
  loadFrom(path);
  ASSERT_TRUE(told.isEmpty()) << told.join('\n').toStdString();

  // Exit comes while the click is still waiting in the queue, which is the order this test is
  // about.
  Form1->Exit2->trigger();
  bool ranAfterExit = false;
  QMetaObject::invokeMethod(  // after the click; inside its loop, if it wrongly entered one
      Form1,
      [&] {
        ranAfterExit = world.activeRunLoops > 0;
        world.stopped = true;
      },
      Qt::QueuedConnection);
  // With the click dropped, the queued call runs straight from here and finds no active loop. Had
  // a loop been entered, the call would note that and stop it, so the test would fail and not
  // hang.
  QCoreApplication::sendPostedEvents();
  EXPECT_FALSE(ranAfterExit);
  EXPECT_FALSE(world.driftOn);
}

// --- Files that are refused ---

// Replaces the line of `key` in `section` of a saved file's text; an empty `line` removes it.
QByteArray withLine(QByteArray text, const char* section, const char* key, const char* line) {
  // The first group takes the section's header and then as few lines as possible, none starting
  // with "[", up to the key. The match therefore cannot run on into the next section: asking for
  // left in obstacle_2 does not touch the left of obstacle_1.
  const QRegularExpression found(QString("(\\[%1\\]\\n(?:[^\\[].*\\n)*?)%2=.*\\n").arg(section, key));
  QString edited = QString::fromUtf8(text);
  // If the line were not found, the text would stay a good file and the load would rightly accept
  // it, so the mistake is reported here with its key.
  EXPECT_TRUE(edited.contains(found)) << section << "/" << key;
  // \1 puts back what stood before the key, so just the key's own line changes. An empty line adds
  // nothing, not even a line break, and the key is gone.
  edited.replace(found, QString("\\1") + (*line ? QString(line) + "\n" : QString()));
  return edited.toUtf8();
}

// One way for a file to be bad. The function makes the file when the test runs, since the good
// text it starts from comes from a live window.
struct RefusedFile {
  const char* name;
  // Makes the file at `path` from the text of a good one.
  std::function<void(const QString& path, const QByteArray& good)> make;
  // Just a part of the message, which also names the file.
  const char* problem;  // what the message says is wrong
};

// Lets the table's lambdas, which are not members of the fixture, write files through it.
void write(const QString& path, const QByteArray& bytes) { KeptFilesTest::writeFile(path, bytes); }

// A good file with one line replaced.
RefusedFile edited(const char* name, const char* section, const char* key, const char* line,
                   const char* problem) {
  // The lambda copies the pointers, not the texts. It runs long after this function has returned,
  // so the arguments must be string literals, as they are in the table.
  return {name,
          [=](const QString& path, const QByteArray& good) {
            write(path, withLine(good, section, key, line));
          },
          problem};
}

// The rows cover the file as a whole, its format version, single values out of range or of the
// wrong kind, and paths that cannot be opened as a file. In most rows a single line differs from a
// good file, so the message can be traced to that line.
const RefusedFile refusedFiles[] = {
    {"empty", [](const QString& path, const QByteArray&) { write(path, ""); }, "it is empty"},
    {"binary_junk",
     [](const QString& path, const QByteArray&) {
       // The length is given because the bytes contain zeros, and a plain C string would end at
       // the first of them.
       write(path, QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xfe", 18));
     },
     "it is not a text file"},
    {"not_utf8_text",
     [](const QString& path, const QByteArray& good) { write(path, good + "\xc3\x28\n"); },
     "it is not a text file"},
    {"truncated",
     [](const QString& path, const QByteArray& good) {
       // Cut exactly before a section, so what remains is well formed and the fault lies in the
       // absent keys.
       write(path, good.left(good.indexOf("[colour]")));
     },
     "\"colour/chosen\" is missing"},
    {"cut_in_a_value",
     [](const QString& path, const QByteArray& good) {
       // "sound=" has 6 characters, so the cut falls right after the equals sign: the key is there
       // and its value is empty.
       write(path, good.left(good.indexOf("sound=") + 6));
     },
     "\"groups/sound\" is \"\", not a whole number"},
    {"too_large",
     [](const QString& path, const QByteArray& good) {
       // The added section would be passed over as unknown in a smaller file, so it is the size
       // alone that gets this one refused.
       write(path, good + "\n[padding]\n" + QByteArray(70000, 'x') + "=1\n");
     },
     "too large"},
    {"no_version",
     [](const QString& path, const QByteArray& good) {
       write(path, withLine(good, "format", "version", ""));
     },
     "no format version"},
    {"ini_of_another_program",
     [](const QString& path, const QByteArray&) {
       // A well-formed file of the same syntax. It is turned away for its lack of a format
       // version, before any single key is complained about.
       write(path, "[Desktop Entry]\nName=Something\nExec=something\n");
     },
     "no format version"},
    edited("newer_version", "format", "version", "version=2",
           "written by a newer version of the program (format 2; this one reads format 1)"),
    edited("version_not_a_number", "format", "version", "version=one",
           "\"format/version\" is \"one\", not a whole number"),
    edited("slider_above_its_range", "sliders", "population", "population=701",
           "\"sliders/population\" is 701, outside 5 to 700"),
    edited("slider_below_its_range", "sliders", "agent_size", "agent_size=0",
           "\"sliders/agent_size\" is 0, outside 1 to 50"),
    edited("no_such_item", "groups", "rule", "rule=19", "\"groups/rule\" is 19, outside 0 to 18"),
    edited("no_item_at_all", "groups", "timers", "timers=-1",
           "\"groups/timers\" is -1, outside 0 to 2"),
    edited("agent_beyond_the_array", "voiced_agents", "second", "second=1000",
           "\"voiced_agents/second\" is 1000, outside 0 to 999"),
    edited("obstacle_off_the_screen", "obstacle_2", "left", "left=-16",
           "\"obstacle_2/left\" is -16, outside -15 to 32767"),
    edited("fraction", "sliders", "variation", "variation=2.5",
           "\"sliders/variation\" is \"2.5\", not a whole number"),
    edited("word_for_a_number", "sliders", "population", "population=lots",
           "\"sliders/population\" is \"lots\", not a whole number"),
    edited("list_for_a_number", "groups", "sound", "sound=0,1",
           "\"groups/sound\" is not a single plain value"),
    edited("word_for_a_switch", "obstacle_3", "visible", "visible=maybe",
           "\"obstacle_3/visible\" is \"maybe\", not true or false"),
    edited("name_for_a_colour", "colour", "chosen", "chosen=red",
           "\"colour/chosen\" is \"red\", not a colour written #rrggbb"),
    edited("short_colour", "colour", "chosen", "chosen=#fff", "not a colour written #rrggbb"),
    edited("missing_key", "groups", "rule", "", "\"groups/rule\" is missing"),
    edited("empty_value", "sliders", "depth_3d", "depth_3d=",
           "\"sliders/depth_3d\" is \"\", not a whole number"),
    // Found by fuzzing: a value is quoted on one short line, whatever the file holds.
    edited("terminal_escape_in_a_value", "sliders", "population", "population=5\x1b[2J",
           "\"sliders/population\" is \"5\\x1b[2J\", not a whole number"),
    edited("line_break_in_a_value", "obstacle_3", "visible", "visible=true\\nfalse",
           "\"obstacle_3/visible\" is \"true\\nfalse\", not true or false"),
    edited("long_value", "colour", "chosen",
           "chosen=#0123456789abcdef0123456789abcdef0123456789abcdef",
           "\"colour/chosen\" is \"#0123456789abcdef0123456789abcdef0123456…\", not a colour"),
    {"missing_file", [](const QString&, const QByteArray&) {}, "No such file or directory"},
    {"a_link_that_loops",
     [](const QString& path, const QByteArray&) { ASSERT_EQ(symlink(qPrintable(path), qPrintable(path)), 0); },
     "Too many levels of symbolic links"},
    {"a_folder", [](const QString& path, const QByteArray&) { QDir().mkpath(path); },
     "it is a folder, not a file"},
};

void PrintTo(const RefusedFile& c, std::ostream* os) { *os << c.name; }

class RefusedFileTest : public PanelSettingsTest,
                        public ::testing::WithParamInterface<RefusedFile> {};

TEST_P(RefusedFileTest, IsNamedWithItsProblemAndChangesNothing) {
  // The good text is made first, while the panel holds the configuration. The panel is then
  // changed, so even a file accepted in part would leave a trace.
  const QByteArray good = savedText(everyGroupAwayFromItsStart);
  const QString path = inHome("refused.ini");
  GetParam().make(path, good);
  makeSomethingElse();
  // The good file has timers=0. With the group at 2 the selections differ, so a load that wrongly
  // went ahead would queue a click, and the sendPostedEvents() below would bring it out.
  Form1->RadioGroupTimers->loadItemIndex(2);  // a file's Timers item would be clicked later
  const QStringList panel = panelState();
  const std::vector<unsigned char> bytes = worldBytes();
  // A deep copy, so that later painting on the canvas cannot change the picture it is compared
  // with.
  const QImage surface = Form1->PaintBox1->image().copy();

  loadFrom(path);
  // An ASSERT, because told[0] is read next and would not exist if nothing had been said.
  ASSERT_EQ(told.size(), 1);
  const QString message = told[0];
  EXPECT_TRUE(message.contains('"' + QDir::toNativeSeparators(path) + '"')) << message.toStdString();
  EXPECT_TRUE(message.contains(GetParam().problem)) << message.toStdString();
  // The second attempt skips the menu and the dialog and gets the message as a return value. It
  // stands before the comparisons below, so they cover both attempts.
  EXPECT_EQ(Form1->keptFiles().loadSettingsFile(path), message) << "the same for the command line";

  QCoreApplication::sendPostedEvents();  // nothing is left to run after the load either
  EXPECT_EQ(panelState(), panel);
  // Compared inside EXPECT_TRUE so that a failure prints the short text and not two long lists of
  // bytes.
  EXPECT_TRUE(worldBytes() == bytes) << "the world is untouched";
  EXPECT_TRUE(Form1->PaintBox1->image() == surface);
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedFileTest, ::testing::ValuesIn(refusedFiles),
                         [](const auto& info) { return std::string(info.param.name); });

// Where the user may not read, the file cannot be loaded; the superuser reads everything.
TEST_F(PanelSettingsTest, AFileThatMayNotBeReadIsRefused) {
  if (geteuid() == 0) GTEST_SKIP() << "the superuser may read any file";
  const QString path = inHome("private.ini");
  write(path, savedText(everyGroupAwayFromItsStart));
  // Leaves the owner the right to write and takes away the right to read, so the file exists but
  // opening it for reading fails.
  QFile::setPermissions(path, QFileDevice::WriteOwner);
  makeSomethingElse();
  const QStringList panel = panelState();
  loadFrom(path);
  ASSERT_EQ(told.size(), 1);
  EXPECT_TRUE(told[0].contains("Permission denied")) << told[0].toStdString();
  EXPECT_EQ(panelState(), panel);
}

// --- Saving ---

using swarm::testing::FullDisk;

TEST_F(PanelSettingsTest, ASaveThatFailsPartWayLeavesTheEarlierFileWhole) {
  // Saved to made.ini by savedText(), the same path that the failing save below is aimed at.
  const QByteArray earlier = savedText(gravitationWithSoundBackOn);
  const QString path = inHome("made.ini");
  everyGroupAwayFromItsStart.make();
  {
    // Room for half of the earlier file, so the save can begin but not finish. The inner block
    // ends the shortage before the results are checked.
    const FullDisk full(earlier.size() / 2);
    saveTo(path);
  }

  ASSERT_EQ(told.size(), 1);
  EXPECT_TRUE(told[0].contains('"' + QDir::toNativeSeparators(path) + '"')) << told[0].toStdString();
  EXPECT_EQ(contentsOf(path), earlier);
  // Hidden files are listed too, so a temporary file with a leading dot would also be found.
  EXPECT_EQ(QDir(home_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"made.ini"})
      << "no part-written file is left beside it";
}

TEST_F(PanelSettingsTest, ASaveReplacesTheWholeFileItChose) {
  const QString path = inHome("made.ini");
  // A readable settings file with a section the program does not write. A save that merged its
  // keys into the existing file would leave that section in place.
  write(path, "[format]\nversion=1\n[left]\nover=1\n");
  saveTo(path);
  const QByteArray text = contentsOf(path);
  EXPECT_FALSE(text.contains("[left]")) << text.toStdString();
  // Shows that the save did write the panel, since an emptied file would pass the check above as
  // well.
  EXPECT_TRUE(text.contains("[sliders]"));
}

TEST_F(PanelSettingsTest, ACancelledDialogSavesAndLoadsNothing) {
  // An empty name is what a cancelled file dialog returns.
  chosenFile.clear();
  const QStringList panel = panelState();
  Form1->SaveSettings1->trigger();
  Form1->LoadSettings1->trigger();
  // Both dialogs were really opened, so nothing was saved or loaded because of the cancelling and
  // not because the menu items did nothing.
  EXPECT_EQ(dialogFolders.size(), 2);
  EXPECT_TRUE(told.isEmpty());
  EXPECT_EQ(panelState(), panel);
  EXPECT_EQ(QDir(settingsFolder).entryList(QDir::Files), QStringList{});
}

}  // namespace
}  // namespace ui_testing
