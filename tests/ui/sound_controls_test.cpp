// The sound group of the panel and its timers on the real window, with a recording MIDI output.

#include <gmock/gmock.h>

#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "sim/random.h"
#include "sim/world.h"
#include "ui/form_fixture.h"

namespace ui_testing {
namespace {

using swarm::world;
using ::testing::ElementsAre;

constexpr std::uint32_t ProgramChange10 = 0x00640AC0;
constexpr std::uint32_t ProgramChange4 = 0x006404C0;

class SoundControlsTest : public FormTest {
 protected:
  static void clickItem(RadioGroup* group, int item) { group->button(item)->click(); }
  static QStringList memoLines() {
    return Form1->MemoProbe->toPlainText().split(u'\n');
  }
};

TEST_F(SoundControlsTest, StartUpOpensDeviceZeroWithVoiceOnesProgramOnly) {
  EXPECT_THAT(midi_->openedDevices, ElementsAre(0));
  EXPECT_THAT(midi_->words, ElementsAre(ProgramChange10));
  // The Instrument 1 group shows "Glock", yet voice 1 keeps the Music Box until it is clicked.
  EXPECT_EQ(Form1->RadioGroupInstrument1->itemIndex(), 1);
  EXPECT_EQ(world.instrument1, 10);
}

TEST_F(SoundControlsTest, SoundTimerBeatsAndLogsBothVoices) {
  world.agents[world.voicedAgent1].dx = 0;  // moving straight down: heading pi/2
  world.agents[world.voicedAgent1].dy = 1;
  ASSERT_TRUE(Form1->TimerSound->isActive());
  EXPECT_EQ(Form1->TimerSound->interval(), 200);

  // Through the timer's own timeout, so the wiring is what is tested.
  HeldTimers::fire(Form1->TimerSound);
  ASSERT_EQ(memoLines().size(), 3);
  EXPECT_EQ(memoLines()[0], "Who Note Direction");
  EXPECT_EQ(memoLines()[1], "0   69   1.5707963267949");
  EXPECT_TRUE(memoLines()[2].startsWith("15   "));
  ASSERT_EQ(midi_->words.size(), 5u);
  EXPECT_EQ(midi_->words[1], ProgramChange10);
  EXPECT_EQ(midi_->words[2], 0x00644590u);  // note 69
  EXPECT_EQ(midi_->words[3], ProgramChange4);
}

TEST_F(SoundControlsTest, SoundGroupStopsAndRestartsTheBeats) {
  clickItem(Form1->RadioGroupSound, 0);
  EXPECT_FALSE(world.soundOn);
  EXPECT_FALSE(Form1->TimerSound->isActive());

  clickItem(Form1->RadioGroupSound, 1);
  EXPECT_TRUE(world.soundOn);
  EXPECT_TRUE(Form1->TimerSound->isActive());
}

TEST_F(SoundControlsTest, BeatsPerSecondSetTheBeatInterval) {
  const int expected[] = {1000, 500, 333, 250, 200};
  for (int item : {0, 1, 2, 3, 4}) {
    clickItem(Form1->RadioGroupBeatsPerSecond, item);
    EXPECT_EQ(Form1->TimerSound->interval(), expected[item]) << item;
  }
}

TEST_F(SoundControlsTest, GroupsSetKeyboardVoicesAndInstruments) {
  clickItem(Form1->RadioGroupKeyboard, 0);
  EXPECT_EQ(world.keyboard, 0);
  clickItem(Form1->RadioGroupVoices, 0);
  EXPECT_TRUE(world.oneVoice);
  clickItem(Form1->RadioGroupInstrument1, 3);
  EXPECT_EQ(world.instrument1, 121);
  clickItem(Form1->RadioGroupInstrument2, 1);
  EXPECT_EQ(world.instrument2, 9);

  clickItem(Form1->RadioGroupVoices, 1);
  EXPECT_FALSE(world.oneVoice);
  clickItem(Form1->RadioGroupKeyboard, 1);
  EXPECT_EQ(world.keyboard, 1);
}

TEST_F(SoundControlsTest, TempoDriftActsThroughTheGroupsHandlers) {
  EXPECT_FALSE(Form1->TimerBeatsPerSecond->isActive());
  EXPECT_EQ(Form1->TimerBeatsPerSecond->interval(), 17000);

  bool toggled = false;
  bool retimed = false;
  for (std::uint32_t seed = 1; seed <= 40 && !(toggled && retimed); ++seed) {
    swarm::seedRandom(seed);
    const bool toggles = swarm::random(6) == 5;
    const int beatsItem = swarm::random(5);
    const int soundBefore = Form1->RadioGroupSound->itemIndex();

    swarm::seedRandom(seed);
    Form1->TimerBeatsPerSecondTimer();

    if (toggles) {
      toggled = true;
      EXPECT_EQ(Form1->RadioGroupSound->itemIndex(), 1 - soundBefore) << seed;
      EXPECT_EQ(Form1->TimerSound->isActive(), soundBefore == 0) << seed;
    } else {
      retimed = true;
      EXPECT_EQ(Form1->RadioGroupBeatsPerSecond->itemIndex(), beatsItem) << seed;
      EXPECT_EQ(Form1->TimerSound->interval(), 1000 / (beatsItem + 1)) << seed;
    }
  }
  EXPECT_TRUE(toggled && retimed);
}

TEST_F(SoundControlsTest, FormCloseClosesTheOutput) {
  Form1->FormClose();
  EXPECT_EQ(midi_->closes, 1);
}

}  // namespace
}  // namespace ui_testing
