// The sound group of the panel and its timers on the real window, with a recording MIDI output.

#include <gmock/gmock.h>

#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "sim/random.h"
#include "sim/run_state.h"
#include "sim/world.h"
#include "support/midi_listener.h"
#include "ui/active_form.h"
#include "ui/main_window.h"
#include "ui/form_fixture.h"

namespace ui_testing {
namespace {

using swarm::world;
using swarm::testing::MidiListener;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

// Works the sound controls of the whole form and checks three things: the timers, the world's
// settings and the MIDI words that midi_ records. A beat is fired through the sound timer's own
// timeout, so no test waits for the clock. Run does not return until the run has ended, so
// whatever must happen during it is queued beforehand with duringTheNextCommand. MidiListener
// replays the recorded words and tells which keys are still down; tests that expect silence first
// check that something was sounding.
constexpr std::uint32_t ProgramChange10 = 0x00640AC0;
// A word holds its first MIDI byte lowest: C0 is a program change on channel 1, the next byte is
// the program, here 4.
constexpr std::uint32_t ProgramChange4 = 0x006404C0;

class SoundControlsTest : public FormTest {
 protected:
  // Clicks the button itself, so the group's handler runs as it does for a user.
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
  // The heading line and one line for each voice.
  ASSERT_EQ(memoLines().size(), 3);
  EXPECT_EQ(memoLines()[0], "Who Note Direction");
  EXPECT_EQ(memoLines()[1], "0   69   1.5707963267949");
  // The second agent's heading is not set here, so only the start of its line is known.
  EXPECT_TRUE(memoLines()[2].startsWith("15   "));
  // The start-up word, then a program change and a note for each voice.
  ASSERT_EQ(midi_->words.size(), 5u);
  EXPECT_EQ(midi_->words[1], ProgramChange10);
  // Read from the low byte: 90 is note-on for channel 1, 45 hex is note 69, 64 hex is velocity
  // 100.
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
  // 1000 ms divided by item + 1 in whole numbers: item 2 gives 1000 / 3 = 333.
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
  // Set while one voice is chosen: the second instrument is stored all the same.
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
  // Tries seeds until both outcomes, the sound toggled and the tempo changed, have been seen, and
  // gives up after 40.
  for (std::uint32_t seed = 1; seed <= 40 && !(toggled && retimed); ++seed) {
    swarm::seedRandom(seed);
    // Draws ahead what the handler will draw. The order matters: first the one-in-six choice to
    // toggle, then the beats item.
    const bool toggles = swarm::random(6) == 5;
    const int beatsItem = swarm::random(5);
    const int soundBefore = Form1->RadioGroupSound->itemIndex();

    // The look ahead moved the generator on; seeding again lets the handler meet the same numbers.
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
  // Without this the test could pass with one of the two branches never checked.
  EXPECT_TRUE(toggled && retimed);
}

TEST_F(SoundControlsTest, FormCloseClosesTheOutput) {
  Form1->FormClose();
  EXPECT_EQ(midi_->closes, 1);
}

// Runs `action` from inside whatever command comes next, at its first look at the events.
void duringTheNextCommand(std::function<void()> action) {
  // Queued, so the call returns at once and the action waits until the next command handles
  // events. A direct call would run it before that command began.
  QMetaObject::invokeMethod(Form1, std::move(action), Qt::QueuedConnection);
}

// One beat, through the sound timer's own timeout.
void beatNow() { HeldTimers::fire(Form1->TimerSound); }

struct RestCase {
  const char* what;
  // A plain function pointer, so a case can capture nothing and reaches the window through Form1.
  void (*soundThenRest)();  // sounds the voices, then leaves the swarm standing still
};

void PrintTo(const RestCase& c, std::ostream* os) { *os << c.what; }

// Under rule 0 nothing turns an agent, so only what a case does to the headings changes the
// voices' notes: the voiced agents move along the axes from the middle of the screen, far from
// any edge.
class SoundAtRestTest : public SoundControlsTest, public ::testing::WithParamInterface<RestCase> {
 protected:
  void SetUp() override {
    // The base goes first, so that its set-up cannot overwrite the rule and headings chosen below.
    SoundControlsTest::SetUp();
    world.rule = 0;
    for (int who : {world.voicedAgent1, world.voicedAgent2}) {
      swarm::Agent& agent = world.agents[who];
      agent.x = world.worldWidth / 2;
      agent.y = world.worldHeight / 2;
      agent.dx = who == world.voicedAgent1 ? 1 : 0;
      agent.dy = who == world.voicedAgent1 ? 0 : 1;
    }
  }
};

TEST_P(SoundAtRestTest, WhatSoundsWhenTheSwarmStandsStillEndsAtTheNextBeat) {
  // The run loop's pauses do nothing here, so the cases take no real time.
  Form1->setSleepFunction([](int) {});
  GetParam().soundThenRest();
  ASSERT_FALSE(swarm::swarmRunning());
  // Marks where the words of the final beat will begin.
  const std::size_t before = midi_->words.size();
  // If no key were down at this point, the silence checked below would prove nothing.
  ASSERT_THAT(MidiListener::after(midi_->words).held(), Not(IsEmpty())) << "nothing sounded";

  beatNow();
  EXPECT_THAT(MidiListener::after(midi_->words).held(), IsEmpty());
  const std::vector<std::uint32_t> ending(midi_->words.begin() + before, midi_->words.end());
  // The low byte is the status; 80 is note-off on channel 1, so a new note or a program change in
  // this beat would fail.
  for (std::uint32_t word : ending) EXPECT_EQ(word & 0xFFu, 0x80u) << "only note-offs, on channel 1";
}

// The descriptions hold spaces and commas, which test names may not, so the tests are named by
// index: Case0, Case1 and so on.
INSTANTIATE_TEST_SUITE_P(
    Table, SoundAtRestTest,
    ::testing::Values(
        RestCase{"Stop",
                 [] {
                   // Must be queued before Run is clicked, as the click comes back only once Stop
                   // has ended the run.
                   duringTheNextCommand([] {
                     beatNow();
                     Form1->ButtonStop->click();
                   });
                   Form1->ButtonRun->click();
                 }},
        RestCase{"the end of a Step",
                 [] {
                   duringTheNextCommand(beatNow);
                   Form1->ButtonStep->click();
                 }},
        RestCase{"the end of a sequence",
                 [] {
                   duringTheNextCommand(beatNow);
                   Form1->EditSetVelocityClick();  // speeds only: the headings stay
                 }},
        RestCase{"Reset, then a beat, while stopped",
                 [] {
                   Form1->Reset1->trigger();
                   beatNow();
                 }},
        RestCase{"the direction slider, then a beat, while stopped",
                 [] {
                   Form1->TrackBarSetDirection->setValue(15700);
                   beatNow();
                 }}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(SoundControlsTest, SoundOffEndsEveryNoteAtOnce) {
  beatNow();
  ASSERT_THAT(MidiListener::after(midi_->words).held(), Not(IsEmpty()));

  // No beat follows: the click alone has to release the keys.
  clickItem(Form1->RadioGroupSound, 0);
  EXPECT_THAT(MidiListener::after(midi_->words).held(), IsEmpty());
}

struct CloseCase {
  const char* how;
  void (*close)();
};

void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.how; }

class SoundAtCloseTest : public ActiveFormTest, public ::testing::WithParamInterface<CloseCase> {};

// The close comes while the swarm runs with both voices sounding: a receiver that outlives the
// program is left holding no key.
TEST_P(SoundAtCloseTest, EveryNoteEndsAndAllNotesOffGoesOutBeforeTheOutputCloses) {
  duringTheNextCommand([this] {
    beatNow();
    EXPECT_THAT(MidiListener::after(midi_->words).held(), Not(IsEmpty())) << "nothing sounded";
    GetParam().close();
  });
  Form1->ButtonRun->click();  // returns when the close has ended the run

  EXPECT_FALSE(Form1->isVisible());
  ASSERT_EQ(midi_->closes, 1);
  // Compares the count noted at the close with the final count; a word sent later would make them
  // differ.
  EXPECT_EQ(midi_->wordsAtClose, midi_->words.size()) << "every word goes out before the close";
  ASSERT_FALSE(midi_->words.empty());
  // From the low byte: B0 is a controller change on channel 1, 7B hex is 123, and the value is 0.
  EXPECT_EQ(midi_->words.back(), 0x00007BB0u) << "all notes off, controller 123, comes last";
  std::vector<std::uint32_t> notes = midi_->words;
  // Taken off so that the notes are judged by their own note-offs and not by the message that
  // silences them all.
  notes.pop_back();
  EXPECT_THAT(MidiListener::after(notes).held(), IsEmpty()) << "each note has its own note-off";
}

INSTANTIATE_TEST_SUITE_P(
    Table, SoundAtCloseTest,
    ::testing::Values(
        CloseCase{"Exit", [] { Form1->Exit2->trigger(); }},
        CloseCase{"CLOSE", [] { Form1->LabelCloseClick(); }},
        CloseCase{"CtrlQ",
                  [] { QTest::keyClick(Form1->windowHandle(), Qt::Key_Q, Qt::ControlModifier); }},
        CloseCase{"WindowSystem", [] { Form1->close(); }}),
    [](const auto& info) { return std::string(info.param.how); });

}  // namespace
}  // namespace ui_testing
