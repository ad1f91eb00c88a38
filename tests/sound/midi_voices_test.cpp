#include "sound/midi_voices.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QStringList>

#include "support/recording_midi_out.h"
#include "support/fake_host.h"

namespace swarm::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Words as they go on the wire, lowest byte first: status, data, 100, 0.
constexpr std::uint32_t ProgramChange10 = 0x00640AC0;  // Music Box, voice 1 at start
constexpr std::uint32_t ProgramChange4 = 0x006404C0;   // Electric Piano, voice 2 at start
constexpr std::uint32_t NoteOn57 = 0x00643990;          // heading 0 on 47 notes
constexpr std::uint32_t NoteOn69 = 0x00644590;          // heading pi/2 on 47 notes
constexpr std::uint32_t NoteOn80 = 0x00645090;          // heading pi on 47 notes

class VoicesTest : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    moveRight(world.voicedAgent1);  // heading 0
    moveDown(world.voicedAgent2);   // heading pi/2: the screen's y axis points down
  }

  static void moveRight(int who) { setVelocity(who, 1, 0); }
  static void moveDown(int who) { setVelocity(who, 0, 1); }
  static void moveLeft(int who) { setVelocity(who, -1, 0); }
  static void setVelocity(int who, Extended dx, Extended dy) {
    world.agents[who].dx = dx;
    world.agents[who].dy = dy;
  }

  // Runs one beat and returns what it sent and logged, clearing both for the next.
  std::vector<std::uint32_t> beat() {
    out.words.clear();
    memo.clear();
    voices.beat(world);
    return out.words;
  }

  RecordingMidiOut out;
  QStringList memo;
  MidiVoices voices{out, [this](const QString& line) { memo << line; }};
};

TEST_F(VoicesTest, StartUpOpensDeviceZeroAndSelectsTheMusicBoxWithoutANote) {
  voices.startUp(world);

  EXPECT_THAT(out.openedDevices, ElementsAre(0));
  // The Instrument 1 group shows "Glock" at start, but voice 1 plays program 10 until the
  // user picks an instrument.
  EXPECT_THAT(out.words, ElementsAre(ProgramChange10));
  EXPECT_THAT(memo, IsEmpty());
}

TEST_F(VoicesTest, FirstBeatSoundsBothVoicesInOrder) {
  EXPECT_THAT(beat(), ElementsAre(ProgramChange10, NoteOn57, ProgramChange4, NoteOn69));
  EXPECT_THAT(memo, ElementsAre("0   57   0", "15   69   1.5707963267949"));
  EXPECT_EQ(voices.lastNote1, 57);
  EXPECT_EQ(voices.lastNote2, 69);
}

TEST_F(VoicesTest, SteadyHeadingsSoundOnceOnly) {
  beat();
  EXPECT_THAT(beat(), IsEmpty());
  EXPECT_THAT(memo, IsEmpty());

  moveLeft(world.voicedAgent2);
  EXPECT_THAT(beat(), ElementsAre(ProgramChange4, NoteOn80));
  EXPECT_THAT(memo, ElementsAre("15   80   3.14159265358979"));
}

TEST_F(VoicesTest, NewInstrumentIsHeardWithTheNextChangedNoteOnly) {
  beat();
  world.instrument1 = 121;
  EXPECT_THAT(beat(), IsEmpty());

  moveDown(world.voicedAgent1);
  EXPECT_THAT(beat(), ElementsAre(0x006479C0u, NoteOn69));
}

TEST_F(VoicesTest, OneVoiceLeavesVoiceTwoWhereItStopped) {
  world.oneVoice = true;
  EXPECT_THAT(beat(), ElementsAre(ProgramChange10, NoteOn57));
  EXPECT_THAT(memo, ElementsAre("0   57   0"));
  EXPECT_EQ(voices.lastNote2, 0);

  world.oneVoice = false;
  EXPECT_THAT(beat(), ElementsAre(ProgramChange4, NoteOn69));

  // Muted, voice 2's note moves on but its last sounded note stays; back on, the same note
  // as when it stopped is not repeated.
  world.oneVoice = true;
  moveLeft(world.voicedAgent2);
  EXPECT_THAT(beat(), IsEmpty());
  EXPECT_EQ(voices.note2, 80);
  moveDown(world.voicedAgent2);
  world.oneVoice = false;
  EXPECT_THAT(beat(), IsEmpty());
}

TEST_F(VoicesTest, BothVoicesOnOneAgentEachSoundWithTheirOwnInstrument) {
  world.voicedAgent2 = world.voicedAgent1;
  EXPECT_THAT(beat(), ElementsAre(ProgramChange10, NoteOn57, ProgramChange4, NoteOn57));
  EXPECT_THAT(memo, ElementsAre("0   57   0", "0   57   0"));
}

TEST_F(VoicesTest, VoicedAgentBeyondThePopulationIsStillRead) {
  world.population = 10;  // agent 15 is not live, but its record is there
  EXPECT_THAT(beat(), ElementsAre(ProgramChange10, NoteOn57, ProgramChange4, NoteOn69));
}

TEST_F(VoicesTest, SevenNoteKeyboardTakesEffectAtTheNextBeat) {
  beat();
  world.keyboard = 0;
  // Heading 0 is note 55 and pi/2 note 61 on seven notes.
  EXPECT_THAT(beat(), ElementsAre(ProgramChange10, 0x00643790u, ProgramChange4, 0x00643D90u));
}

TEST_F(VoicesTest, CloseClosesTheDeviceAndSendsNothing) {
  voices.close();
  EXPECT_EQ(out.closes, 1);
  EXPECT_THAT(out.words, IsEmpty());
}

}  // namespace
}  // namespace swarm::testing
