// The panel's sound on its own, on a panel without a window: what the Sound and Beats per
// Second groups do to the beat clock and the voices.

#include <gtest/gtest.h>

#include <QWidget>

#include "sim/world.h"
#include "sound/midi_voices.h"
#include "sound/sound_choices.h"
#include "support/recording_midi_out.h"
#include "ui/panel/panel_layout.h"
#include "ui/sound_panel.h"

namespace {

using swarm::world;

// Tests SoundPanel with only a bare widget, the built controls and a recording output. Each test
// starts from a fresh world, with the controls built before startUp uses them. The tests set a
// group's item and then call the matching method themselves. The order of the members matters:
// sound_ is built from panel_ and midi_, so it comes after them and is destroyed first.
class SoundPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world = swarm::World{};
    buildControlPanel(panel_, &window_);
    sound_.startUp();
  }

  QWidget window_;
  ControlPanel panel_;
  swarm::testing::RecordingMidiOut midi_;
  SoundPanel sound_{panel_, midi_};
};

TEST_F(SoundPanelTest, SoundOffStopsTheBeatAndOnStartsItAgain) {
  ASSERT_TRUE(panel_.TimerSound->isActive());
  panel_.RadioGroupSound->setItemIndex(0);
  sound_.soundChosen();
  EXPECT_FALSE(world.soundOn);
  EXPECT_FALSE(panel_.TimerSound->isActive());
  panel_.RadioGroupSound->setItemIndex(1);
  sound_.soundChosen();
  EXPECT_TRUE(world.soundOn);
  EXPECT_TRUE(panel_.TimerSound->isActive());
}

TEST_F(SoundPanelTest, BeatsPerSecondSetTheBeatInterval) {
  // Runs over the group's own count, so an item added later is checked too.
  for (int item = 0; item < panel_.RadioGroupBeatsPerSecond->count(); ++item) {
    panel_.RadioGroupBeatsPerSecond->setItemIndex(item);
    sound_.beatsPerSecondChosen();
    EXPECT_EQ(panel_.TimerSound->interval(), swarm::beatIntervalMs(item)) << "item " << item;
  }
}

TEST_F(SoundPanelTest, ABeatLogsEachSoundedNoteInTheProbeMemo) {
  // Counted beforehand because the memo need not start empty; only the growth matters.
  const int linesBefore = panel_.MemoProbe->blockCount();
  sound_.beat();
  EXPECT_GT(panel_.MemoProbe->blockCount(), linesBefore);
  EXPECT_FALSE(midi_.words.empty());
}

}  // namespace
