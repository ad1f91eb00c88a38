#include "sound/midi_voices.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QStringList>
#include <optional>
#include <random>

#include "sim/run_state.h"
#include "support/fake_host.h"
#include "support/midi_listener.h"
#include "support/recording_midi_out.h"
#include "support/case_name.h"

namespace swarm::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Words as they go on the wire, lowest byte first: status, data, 100, 0.
constexpr std::uint32_t ProgramChange10 = 0x00640AC0;  // Music Box, voice 1 at start
constexpr std::uint32_t ProgramChange4 = 0x006404C0;   // Electric Piano, voice 2 at start
constexpr std::uint32_t NoteOn57 = 0x00643990;          // heading 0 on 47 notes
constexpr std::uint32_t NoteOn69 = 0x00644590;          // heading pi/2 on 47 notes
constexpr std::uint32_t NoteOn80 = 0x00645090;          // heading pi on 47 notes
// Note-offs carry release velocity 64.
constexpr std::uint32_t NoteOff57 = 0x00403980;
constexpr std::uint32_t NoteOff69 = 0x00404580;
constexpr std::uint32_t NoteOff80 = 0x00405080;
constexpr std::uint32_t AllNotesOff = 0x00007BB0;  // controller 123, value 0

// The voices see the swarm running unless a test stops it.
class VoicesTest : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    moveRight(world.voicedAgent1);  // heading 0
    moveDown(world.voicedAgent2);   // heading pi/2: the screen's y axis points down
    moving_.emplace();
  }
  void TearDown() override {
    moving_.reset();
    WorldFixture::TearDown();
  }

  void stopSwarm() { moving_.reset(); }
  void runSwarm() {
    if (!moving_) moving_.emplace();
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
  std::optional<RunningScope> moving_;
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
  EXPECT_THAT(beat(), ElementsAre(NoteOff69, ProgramChange4, NoteOn80));
  EXPECT_THAT(memo, ElementsAre("15   80   3.14159265358979"));
}

TEST_F(VoicesTest, NewInstrumentIsHeardWithTheNextChangedNoteOnly) {
  beat();
  world.instrument1 = 121;
  EXPECT_THAT(beat(), IsEmpty());

  moveDown(world.voicedAgent1);
  EXPECT_THAT(beat(), ElementsAre(NoteOff57, 0x006479C0u, NoteOn69));
}

TEST_F(VoicesTest, OneVoiceEndsVoiceTwosNoteAndLeavesItWhereItStopped) {
  world.oneVoice = true;
  EXPECT_THAT(beat(), ElementsAre(ProgramChange10, NoteOn57));
  EXPECT_THAT(memo, ElementsAre("0   57   0"));
  EXPECT_EQ(voices.lastNote2, 0);

  world.oneVoice = false;
  EXPECT_THAT(beat(), ElementsAre(ProgramChange4, NoteOn69));

  // Muted, voice 2 falls silent and its note moves on, but its last sounded note stays; back
  // on, the same note as when it stopped is not repeated.
  world.oneVoice = true;
  moveLeft(world.voicedAgent2);
  EXPECT_THAT(beat(), ElementsAre(NoteOff69));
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
  EXPECT_THAT(beat(), ElementsAre(NoteOff57, ProgramChange10, 0x00643790u, NoteOff69,
                                  ProgramChange4, 0x00643D90u));
}

TEST_F(VoicesTest, CloseWithNothingSoundingSendsAllNotesOffBeforeClosing) {
  voices.close();
  EXPECT_THAT(out.words, ElementsAre(AllNotesOff));
  EXPECT_EQ(out.closes, 1);
  EXPECT_EQ(out.wordsAtClose, 1u);
}

// What the voices are put through, one thing after another.
enum class Do { Beat, TurnVoice1, TurnVoice2, Stop, Run, MuteVoice2, SoundOff, Close };

struct ScriptCase {
  const char* what;
  std::vector<Do> script;
  std::vector<std::uint32_t> sent;
};

void PrintTo(const ScriptCase& c, std::ostream* os) { *os << c.what; }

class VoicesScriptTest : public VoicesTest, public ::testing::WithParamInterface<ScriptCase> {
 protected:
  // A quarter turn clockwise on the screen: right, down, left, up, which on 47 notes are
  // 57, 69, 80 and 45.
  static void turn(int who) {
    constexpr Extended directions[][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    const Agent& agent = world.agents[who];
    for (int d = 0; d < 4; ++d) {
      if (agent.dx == directions[d][0] && agent.dy == directions[d][1]) {
        const auto& next = directions[(d + 1) % 4];
        setVelocity(who, next[0], next[1]);
        return;
      }
    }
  }

  void perform(Do action) {
    switch (action) {
      case Do::Beat: voices.beat(world); break;
      case Do::TurnVoice1: turn(world.voicedAgent1); break;
      case Do::TurnVoice2: turn(world.voicedAgent2); break;
      case Do::Stop: stopSwarm(); break;
      case Do::Run: runSwarm(); break;
      case Do::MuteVoice2: world.oneVoice = true; break;
      case Do::SoundOff: voices.release(); break;
      case Do::Close: voices.close(); break;
    }
  }
};

TEST_P(VoicesScriptTest, SendsEachNoteOffBeforeTheVoicesNextNoteAndAtRest) {
  for (Do action : GetParam().script) perform(action);
  EXPECT_THAT(out.words, ElementsAreArray(GetParam().sent));
  if (GetParam().script.back() == Do::Close) {
    EXPECT_EQ(out.closes, 1);
    EXPECT_EQ(out.wordsAtClose, out.words.size()) << "every word goes out before the close";
  }
}

constexpr std::uint32_t NoteOn45 = 0x00642D90;
constexpr std::uint32_t NoteOff45 = 0x00402D80;
const std::vector<std::uint32_t> FirstBeat{ProgramChange10, NoteOn57, ProgramChange4, NoteOn69};

std::vector<std::uint32_t> operator+(std::vector<std::uint32_t> a,
                                     const std::vector<std::uint32_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

INSTANTIATE_TEST_SUITE_P(
    Table, VoicesScriptTest,
    ::testing::Values(
        // Voice 1 reaches 69 while voice 2 holds it: one key, and voice 1's note-off at the
        // next beat ends both; voice 2's own note-off follows, harmless.
        ScriptCase{"each voice is a melody line",
                   {Do::Beat, Do::TurnVoice1, Do::Beat, Do::TurnVoice1, Do::TurnVoice2, Do::Beat,
                    Do::Beat},
                   FirstBeat + std::vector{NoteOff57, ProgramChange10, NoteOn69} +
                       std::vector{NoteOff69, ProgramChange10, NoteOn80, NoteOff69,
                                   ProgramChange4, NoteOn80}},
        ScriptCase{"the first beat after a stop ends what sounds, once",
                   {Do::Beat, Do::Stop, Do::Beat, Do::Beat, Do::Beat},
                   FirstBeat + std::vector{NoteOff57, NoteOff69}},
        ScriptCase{"a note sounded while stopped lasts one beat",
                   {Do::Stop, Do::Beat, Do::TurnVoice2, Do::Beat, Do::Beat},
                   FirstBeat + std::vector{NoteOff57, NoteOff69, ProgramChange4, NoteOn80,
                                           NoteOff80}},
        ScriptCase{"running again goes on from each voice's last note",
                   {Do::Beat, Do::Stop, Do::Beat, Do::Run, Do::Beat, Do::TurnVoice1, Do::Beat},
                   FirstBeat + std::vector{NoteOff57, NoteOff69, ProgramChange10, NoteOn69}},
        ScriptCase{"a muted voice 2 falls silent at the next beat",
                   {Do::Beat, Do::MuteVoice2, Do::TurnVoice1, Do::TurnVoice1, Do::TurnVoice1,
                    Do::Beat},
                   FirstBeat + std::vector{NoteOff69, NoteOff57, ProgramChange10, NoteOn45}},
        ScriptCase{"sound off ends every note at once, and only once",
                   {Do::Beat, Do::SoundOff, Do::SoundOff},
                   FirstBeat + std::vector{NoteOff57, NoteOff69}},
        ScriptCase{"close ends every note, then all notes off on the channel",
                   {Do::Beat, Do::TurnVoice2, Do::TurnVoice2, Do::Beat, Do::Close},
                   FirstBeat + std::vector{NoteOff69, ProgramChange4, NoteOn45} +
                       std::vector{NoteOff57, NoteOff45, AllNotesOff}},
        ScriptCase{"close after a stop has nothing left to end",
                   {Do::Beat, Do::Stop, Do::Beat, Do::Close},
                   FirstBeat + std::vector{NoteOff57, NoteOff69, AllNotesOff}}),
    testing_support::PrintedName());

// Whatever the user does, a receiver following the words never holds more than one key per
// voice, and holds none once the program has closed.
TEST_F(VoicesTest, RandomUseNeverHoldsMoreThanTwoKeysAndEndsWithNone) {
  std::mt19937 random(16);
  for (int action = 0; action < 2000; ++action) {
    switch (random() % 6) {
      case 0:
        setVelocity(world.voicedAgent1, Extended(random() % 7) - 3, Extended(random() % 7) - 3);
        break;
      case 1:
        setVelocity(world.voicedAgent2, Extended(random() % 7) - 3, Extended(random() % 7) - 3);
        break;
      case 2: random() % 2 ? stopSwarm() : runSwarm(); break;
      case 3: world.oneVoice = random() % 4 == 0; break;
      case 4: world.keyboard = static_cast<int>(random() % 2); break;
      case 5: if (random() % 20 == 0) voices.release(); break;
    }
    voices.beat(world);
  }
  voices.close();

  ASSERT_FALSE(out.words.empty());
  EXPECT_EQ(out.words.back(), AllNotesOff);
  // The voices' own note-offs balance their note-ons; all notes off is only a safeguard.
  out.words.pop_back();
  const MidiListener listener = MidiListener::after(out.words);
  EXPECT_LE(listener.mostHeld(), 2u);
  EXPECT_THAT(listener.held(), IsEmpty());
}

}  // namespace
}  // namespace swarm::testing
