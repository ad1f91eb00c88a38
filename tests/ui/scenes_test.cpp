// Nine scenes at a key: stored and recalled on the real window, kept under a temporary home.

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSlider>
#include <cstdint>
#include <string>

#include "support/temporary_home.h"
#include "ui/active_form.h"
#include "ui/main_window.h"
#include "settings/settings_file.h"
#include "settings/settings_model.h"
#include "ui/live/live_controls.h"
#include "ui/live/midi_controls.h"
#include "ui/live/scene_bank.h"
#include "ui/panel/panel_settings.h"

namespace ui_testing {
namespace {

// Stores the panel's settings as numbered scenes, moves the panel away and recalls them, then
// compares the settings, the line shown to the user and the files on disk. Scenes are reached by
// key presses, by direct calls to the scene bank and by a MIDI program change. The fixtures build
// on one another: the refused cases overwrite a stored file before recalling it, and the glide
// tests add a clock and timer ticks driven by hand. Snapshots must be taken before the panel is
// moved, since the window, the settings model and the swarm's world are shared state that each
// change alters.
class ScenesTest : public ActiveFormTest {
 protected:
  QString passingLine() const { return control<QLabel>("ConfirmationOverlay")->text(); }
  QString sceneFile(int n) const {
    return home_.dir().filePath(QStringLiteral(".local/share/vantrell/scenes/%1.ini").arg(n));
  }
  // Reads the settings model and not the widgets, so one comparison covers every value the model
  // holds.
  static PanelSettings panel() { return PanelSettings{settings::model().values()}; }

  // A panel unlike the starting one in a slider, a group the rule preset leaves alone, and a
  // rule whose preset moves two sliders.
  static void changeThePanel() {
    Form1->TrackBarRadius->setValue(40);
    Form1->RadioGroupPenWidth->setItemIndex(2);
    Form1->RadioGroupRules->setItemIndex(12);
    // Set after the rule, so that 150 stands whatever the rule's preset did to this slider.
    Form1->TrackBarVariance->setValue(150);
  }

  const TemporaryHome home_;  // made before the window, which finds its folders under it
};

TEST_F(ScenesTest, CtrlDigitStoresThePanelAndTheDigitGivesItBack) {
  changeThePanel();
  const PanelSettings stored = panel();
  press(Qt::Key_3, Qt::ControlModifier);
  EXPECT_EQ(passingLine(), "Scene 3 stored");
  ASSERT_TRUE(QFile::exists(sceneFile(3)));
  // The result is a variant that holds PanelSettings only when the file was read and accepted.
  const auto inFile = readSettingsFile(sceneFile(3), rowLimits());
  ASSERT_TRUE(std::holds_alternative<PanelSettings>(inFile)) << "the settings file's own format";
  EXPECT_EQ(std::get<PanelSettings>(inFile), stored);

  // The rule goes first here too, so its preset cannot disturb the two slider values set next.
  Form1->RadioGroupRules->setItemIndex(2);
  Form1->TrackBarRadius->setValue(300);
  Form1->TrackBarVariance->setValue(0);
  press(Qt::Key_3);
  EXPECT_EQ(passingLine(), "Scene 3 recalled");
  // Bringing back rule 12 runs its preset, which moves sliders, so the whole panel matches only if
  // the stored slider values win over the preset.
  EXPECT_EQ(panel(), stored);
  EXPECT_EQ(swarm::world.rule, 12) << "the handlers ran";
  EXPECT_EQ(swarm::world.sightRadius, 40);
}

TEST_F(ScenesTest, AFileSavedBySaveSettingsIsAScene) {
  changeThePanel();
  const PanelSettings saved = panel();
  // No scene has been stored yet in this home, so the folder has to be made before a file can be
  // written into it.
  QDir().mkpath(QFileInfo(sceneFile(9)).absolutePath());
  // An empty optional means the file was written.
  ASSERT_FALSE(writeSettingsFile(sceneFile(9), saved).has_value());
  Form1->ButtonReset->click();
  Form1->TrackBarRadius->setValue(1);
  EXPECT_TRUE(Form1->live().scenes().recall(9));
  EXPECT_EQ(panel(), saved);
}

TEST_F(ScenesTest, DigitsTypedIntoABoxAreTheBoxs) {
  for (const char* box : {"EditPop", "EditRadius"}) {
    control(box)->setFocus(Qt::TabFocusReason);
    press(Qt::Key_4, Qt::ControlModifier);
    EXPECT_FALSE(QFile::exists(sceneFile(4))) << box;
  }
  // Stored by a direct call while the radius is still at its starting 200. The slider then goes to
  // 77, so a 4 typed in the box must leave 77 and a 4 pressed on a slider must bring back 200.
  Form1->live().scenes().store(4);
  Form1->TrackBarRadius->setValue(77);
  control("EditPop")->setFocus(Qt::TabFocusReason);
  press(Qt::Key_4);
  EXPECT_EQ(Form1->TrackBarRadius->value(), 77) << "not recalled from a box";
  control("TrackBarSize")->setFocus(Qt::TabFocusReason);
  press(Qt::Key_4);
  EXPECT_EQ(Form1->TrackBarRadius->value(), 200) << "recalled from a slider";
}

TEST_F(ScenesTest, AnEmptySceneIsToldAndChangesNothing) {
  // Moved off the starting values first, so that falling back to them would also count as a
  // change.
  changeThePanel();
  const PanelSettings before = panel();
  press(Qt::Key_5);
  EXPECT_EQ(panel(), before);
  EXPECT_TRUE(passingLine().contains("Scene 5 is empty")) << passingLine().toStdString();
}

TEST_F(ScenesTest, OnlyScenesOneToNineExist) {
  // 0 and 10 lie just outside the range at either end.
  for (int n : {0, 10, -1}) {
    EXPECT_FALSE(Form1->live().scenes().store(n)) << n;
    EXPECT_TRUE(passingLine().contains("the scenes are 1 to 9")) << passingLine().toStdString();
    EXPECT_FALSE(Form1->live().scenes().recall(n)) << n;
  }
  EXPECT_FALSE(QDir(QFileInfo(sceneFile(1)).absolutePath()).exists()) << "nothing stored";
}

struct RefusedSceneCase {
  const char* name;
  // The whole content of the file, or, after a leading "=", the text that replaces the population
  // line. A QByteArray carries its own length, so the zero byte that opens the NotText case does
  // not cut it short.
  QByteArray bytes;
  const char* toldHas;
};

void PrintTo(const RefusedSceneCase& c, std::ostream* os) { *os << c.name; }

class RefusedSceneTest : public ScenesTest,
                         public ::testing::WithParamInterface<RefusedSceneCase> {};

// A scene file from outside (put there by hand, cut off, of another program) is taken whole or
// not at all: a refusal leaves every control where it was.
TEST_P(RefusedSceneTest, IsToldInThePassingLineAndChangesNothing) {
  // Stored from the starting panel, whose population=300 is the text that the "=" cases look for
  // and replace.
  Form1->live().scenes().store(2);
  QFile file(sceneFile(2));
  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
  QByteArray bytes = GetParam().bytes;
  // mid(1) drops the marker: "=population=9999" puts population=9999 in the line's place, and "="
  // alone leaves the line blank. The rest of the file stays valid, so the refusal can only come
  // from that line.
  if (bytes.startsWith("=")) bytes = file.readAll().replace("population=300", bytes.mid(1));
  // Emptied before writing, so that shorter bytes leave no tail of the stored scene behind them.
  file.resize(0);
  file.write(bytes);
  // Closing flushes QFile's buffer, so the recall reads the new bytes.
  file.close();
  // The panel now differs from the stored scene, so even a partly applied file would show in the
  // comparison.
  changeThePanel();
  const PanelSettings before = panel();
  EXPECT_FALSE(Form1->live().scenes().recall(2));
  EXPECT_EQ(panel(), before);
  EXPECT_TRUE(passingLine().contains(GetParam().toldHas)) << passingLine().toStdString();
  EXPECT_TRUE(passingLine().contains("2.ini")) << "it names the file";
}

INSTANTIATE_TEST_SUITE_P(
    Table, RefusedSceneTest,
    ::testing::Values(
        RefusedSceneCase{"Empty", "", "it is empty"},
        RefusedSceneCase{"NotText", QByteArray("\0\x01\xff", 3), "not a text file"},
        RefusedSceneCase{"NoVersion", "[sliders]\npopulation=300\n", "no format version"},
        // "=" followed by what replaces the population line of a stored scene.
        RefusedSceneCase{"PopulationOutOfRange", "=population=9999",
                         "\"sliders/population\" is 9999, outside 5 to 700"},
        RefusedSceneCase{"PopulationMissing", "=", "\"sliders/population\" is missing"},
        RefusedSceneCase{"PopulationAWord", "=population=many", "not a whole number"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScenesTest, AProgramChangeRecallsItsScene) {
  changeThePanel();
  const PanelSettings stored = panel();
  Form1->live().scenes().store(1);
  Form1->live().scenes().store(9);
  Form1->ButtonReset->click();
  Form1->RadioGroupRules->setItemIndex(3);
  // The 8 in the event recalls scene 9: the number sent is one less than the scene's.
  Form1->live().midiControls().receive({swarm::ControlEvent::Kind::ProgramChange, 1, 8, 0});
  EXPECT_EQ(panel(), stored);
  // Scenes 1 and 9 hold the same panel, so it is this line that tells which of them was recalled.
  EXPECT_EQ(passingLine(), "Scene 9 recalled");
}

// The glide's clock is the test's: each tick lands where the straight line is at that moment.
class SceneGlideTest : public ScenesTest {
 protected:
  // With two seconds set, a recall moves the sliders over time; in the tests without this option
  // they arrive at once.
  desktop::StartOptions startOptions() const override {
    desktop::StartOptions start;
    start.sceneGlideSeconds = 2;
    return start;
  }
  void SetUp() override {
    ScenesTest::SetUp();
    // Set after the base SetUp because the glide is reached through the window. The lambda reads
    // now_ at each call, so changing the field is enough to move the clock.
    glide().setClock([this] { return now_; });
  }
  static SceneGlide& glide() { return Form1->live().scenes().glide(); }
  // Takes the clock's reading, not the time since the last tick, and fires the held timer once by
  // hand.
  void tickAt(std::int64_t milliseconds) {
    now_ = milliseconds;
    HeldTimers::fire(control<QTimer>("TimerSceneGlide"));
  }

  std::int64_t now_ = 0;
};

TEST_F(SceneGlideTest, SlidersGlideToTheSceneWhileGroupsChangeAtOnce) {
  Form1->TrackBarRadius->setValue(100);
  Form1->TrackBarColorRange->setValue(1000);
  Form1->RadioGroupPenWidth->setItemIndex(2);
  Form1->RadioGroupRules->setItemIndex(12);  // its preset puts Agent Size at 1
  Form1->live().scenes().store(6);
  const PanelSettings scene = panel();

  Form1->RadioGroupRules->setItemIndex(2);  // Agent Size back at 10
  Form1->RadioGroupPenWidth->setItemIndex(0);
  Form1->TrackBarRadius->setValue(300);
  Form1->TrackBarColorRange->setValue(0);
  // A start other than zero shows that progress counts from the moment of the recall.
  now_ = 5000;
  ASSERT_TRUE(Form1->live().scenes().recall(6));
  EXPECT_EQ(Form1->RadioGroupRules->itemIndex(), 12) << "groups at once";
  EXPECT_EQ(Form1->RadioGroupPenWidth->itemIndex(), 2);
  EXPECT_EQ(Form1->TrackBarRadius->value(), 300) << "sliders where they were";
  EXPECT_EQ(Form1->TrackBarSize->value(), 10) << "also where the rule's preset had moved one";
  EXPECT_TRUE(glide().gliding());

  // 500 of 2000 ms have passed: the radius goes from 300 towards 100 and stands at 300 - 200/4 =
  // 250, and the colour range from 0 towards 1000 stands at 250.
  tickAt(5500);  // a quarter of the way
  EXPECT_EQ(Form1->TrackBarRadius->value(), 250);
  EXPECT_EQ(Form1->TrackBarColorRange->value(), 250);
  EXPECT_EQ(Form1->TrackBarSize->value(), 8) << "10 - 9/4, rounded";
  EXPECT_EQ(swarm::world.sightRadius, 250) << "the handlers ran";
  tickAt(6000);
  EXPECT_EQ(Form1->TrackBarRadius->value(), 200);
  // 4000 ms into a glide of 2000. Without a stop at the end, the line would carry the radius on to
  // 300 - 400 = -100.
  tickAt(9000);  // past the end
  EXPECT_EQ(panel(), scene) << "the glide ends on the scene's values";
  EXPECT_FALSE(glide().gliding());
}

TEST_F(SceneGlideTest, ASliderMovedDuringTheGlideStaysWhereItWasPut) {
  Form1->TrackBarRadius->setValue(100);
  Form1->TrackBarVariance->setValue(200);
  Form1->live().scenes().store(7);
  Form1->TrackBarRadius->setValue(300);
  Form1->TrackBarVariance->setValue(0);
  ASSERT_TRUE(Form1->live().scenes().recall(7));
  // Half of the two seconds, as the clock stood at 0 when the recall began: 300 - 200/2 = 200.
  tickAt(1000);
  EXPECT_EQ(Form1->TrackBarRadius->value(), 200);
  Form1->TrackBarRadius->setValue(390);  // the user's hand
  // Past the end, where the scene's own radius would be 100; the slider moved by hand must keep
  // 390.
  tickAt(3000);
  EXPECT_EQ(Form1->TrackBarRadius->value(), 390);
  EXPECT_EQ(Form1->TrackBarVariance->value(), 200) << "the others glide on";
}

}  // namespace
}  // namespace ui_testing
