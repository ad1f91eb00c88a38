// MIDI controllers on the real window: learning by a click and a knob, the tooltips, the
// bindings kept for the next start, and what bound controllers, Start and Stop do. Events are
// made here and handed to the window as the sequencer's port hands them; one test goes through
// a real sequencer where the machine has one.

#include <alsa/asoundlib.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

#include "sim/world.h"
#include "support/temporary_home.h"
#include "ui/active_form.h"
#include "ui/main_window.h"
#include "ui/live/live_controls.h"
#include "ui/live/midi_bindings_file.h"
#include "ui/live/midi_controls.h"

namespace ui_testing {
namespace {

using Kind = swarm::ControlEvent::Kind;
using swarm::world;

swarm::ControlEvent cc(int channel, int number, int value) {
  return {Kind::Controller, channel, number, value};
}

// home_ is a member, so the temporary home exists before SetUp runs and stays until the fixture is
// destroyed.
class MidiControlsTest : public ActiveFormTest {
 protected:
  void SetUp() override {
    ActiveFormTest::SetUp();
    // Without an open input, learning switches itself off again, as the fixture without a
    // sequencer shows below. Only learning needs this.
    controls().setInputOpen(true);  // as with a sequencer
  }
  // Looks through Form1 on each call rather than keeping a reference, so it still works after a
  // test has deleted the window and made another.
  static MidiControls& controls() { return Form1->live().midiControls(); }
  QString passingLine() const { return control<QLabel>("ConfirmationOverlay")->text(); }
  // The event goes straight to receive() on the test's thread, so its effects can be checked on
  // the next line.
  static void send(const swarm::ControlEvent& event) { controls().receive(event); }
  static void clickOn(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }
  // The order matters: the click counts as a choice only while learning is on, and the knob binds
  // only after a choice. The knob's event is spent on binding. Unchecking at the end makes later
  // clicks ordinary again.
  static void learn(QWidget* control, swarm::ControlEvent knob) {
    Form1->LearnMidiControls1->setChecked(true);
    clickOn(control);
    send(knob);
    Form1->LearnMidiControls1->setChecked(false);
  }
  QString keptFile() const { return home_.dir().filePath(".config/vantrell/midi-controls.conf"); }

  const TemporaryHome home_;
};

TEST_F(MidiControlsTest, AClickChoosesASliderAndTheNextKnobMovesIt) {
  Form1->LearnMidiControls1->setChecked(true);
  EXPECT_TRUE(passingLine().contains("Click a slider or a group"));
  clickOn(Form1->TrackBarRadius);
  // 200 is the slider's value at the start; a real click on it could have moved the handle.
  EXPECT_EQ(Form1->TrackBarRadius->value(), 200) << "the click only chose the slider";
  EXPECT_EQ(passingLine(), "Move a knob or fader for \"Sight Radius\"");
  send(cc(2, 74, 10));
  EXPECT_EQ(passingLine(), "\"Sight Radius\" follows MIDI channel 2, controller 74");
  EXPECT_EQ(Form1->TrackBarRadius->toolTip(), "MIDI channel 2, controller 74");

  // The values 127 and 0 reach the ends of the slider's range, 400 and 1, which the sum for 64
  // below builds on.
  send(cc(2, 74, 127));
  EXPECT_EQ(Form1->TrackBarRadius->value(), 400);
  send(cc(2, 74, 0));
  EXPECT_EQ(Form1->TrackBarRadius->value(), 1);
  send(cc(2, 74, 64));
  EXPECT_EQ(Form1->TrackBarRadius->value(), 202) << "1 + 399 * 64 / 127, rounded";
  EXPECT_EQ(world.sightRadius, 202) << "as the user's own move: the handler ran";
}

TEST_F(MidiControlsTest, AClickOnAGroupsItemChoosesTheGroup) {
  // The click lands on one button, but the binding and the tooltip belong to the whole group.
  // Index 2 is the rule selected at the start.
  learn(Form1->RadioGroupRules->button(5), cc(1, 20, 0));
  EXPECT_EQ(Form1->RadioGroupRules->itemIndex(), 2) << "the click chose, it did not select";
  EXPECT_EQ(Form1->RadioGroupRules->toolTip(), "MIDI channel 1, controller 20");
  // For a group the range is its item indexes, here 0 to 18, so 127 selects the last item.
  send(cc(1, 20, 127));
  EXPECT_EQ(Form1->RadioGroupRules->itemIndex(), 18);
  EXPECT_EQ(world.rule, 18);
  EXPECT_EQ(Form1->RadioGroupSpace->itemIndex(), 2) << "the rule's preset ran";
  // Outside learning a click is a click again.
  clickOn(Form1->RadioGroupRules->button(5));
  EXPECT_EQ(Form1->RadioGroupRules->itemIndex(), 5);
}

TEST_F(MidiControlsTest, EscapeEndsLearning) {
  Form1->LearnMidiControls1->setChecked(true);
  press(Qt::Key_Escape);
  EXPECT_FALSE(Form1->LearnMidiControls1->isChecked());
  EXPECT_EQ(passingLine(), "MIDI learning ended");
  clickOn(Form1->RadioGroupRules->button(5));
  EXPECT_EQ(Form1->RadioGroupRules->itemIndex(), 5) << "a click is a click again";
  // Neither the click made after Escape nor this event may leave a binding behind.
  send(cc(1, 20, 0));
  EXPECT_TRUE(controls().bindings().bindings().empty());
}

TEST_F(MidiControlsTest, BindingsAreKeptAndComeBackAtTheNextStart) {
  learn(Form1->TrackBarPopulation, cc(1, 7, 0));
  learn(Form1->RadioGroupColor->button(0), cc(1, 8, 0));
  // The old window goes first, since Form1 is the one global that the helpers use. The new
  // window's pointer is not stored here; the lines below reach it through Form1.
  delete Form1;
  new TForm1(std::make_unique<RecordingMidiOut>(), nullptr, [] {
    desktop::StartOptions start;
    start.seed = StartSeed;
    return start;
  }());
  // Reads the file that the first window wrote while learning. setInputOpen is not repeated for
  // the new window, yet the bound controller still moves its slider, as only learning asks for an
  // open input.
  controls().takeKeptBindings();
  EXPECT_EQ(Form1->TrackBarPopulation->toolTip(), "MIDI channel 1, controller 7");
  EXPECT_EQ(Form1->RadioGroupColor->toolTip(), "MIDI channel 1, controller 8");
  send(cc(1, 7, 127));
  EXPECT_EQ(Form1->TrackBarPopulation->value(), 700);
}

TEST_F(MidiControlsTest, ForgetClearsEveryBindingAndItsTooltip) {
  learn(Form1->TrackBarPopulation, cc(1, 7, 0));
  Form1->ForgetMidiControls1->trigger();
  EXPECT_EQ(Form1->TrackBarPopulation->toolTip(), "");
  send(cc(1, 7, 127));
  // 300 is the value from the start: the learning event did not move the slider, and the forgotten
  // controller no longer does.
  EXPECT_EQ(Form1->TrackBarPopulation->value(), 300);
  // A missing file also reads as no bindings, so this holds whether forgetting empties the file or
  // removes it.
  const auto kept = readMidiBindingsFile(keptFile());
  ASSERT_TRUE(std::holds_alternative<std::vector<MidiBinding>>(kept));
  EXPECT_TRUE(std::get<std::vector<MidiBinding>>(kept).empty()) << "forgotten for good";
}

TEST_F(MidiControlsTest, ARefusedKeptFileBindsNothingAndIsTold) {
  learn(Form1->TrackBarPopulation, cc(1, 7, 0));
  QFile file(keptFile());
  ASSERT_TRUE(file.open(QIODevice::Append));
  file.write("1 7 sight_radius\n");  // the same controller twice
  file.close();
  controls().takeKeptBindings();
  // The binding learned earlier in this test is gone as well: a refused file leaves no bindings,
  // not the former ones.
  EXPECT_TRUE(controls().bindings().bindings().empty());
  EXPECT_EQ(Form1->TrackBarPopulation->toolTip(), "");
  EXPECT_TRUE(passingLine().contains("were not taken: line 4: channel 1, controller 7 is bound twice"))
      << passingLine().toStdString();
}

TEST_F(MidiControlsTest, StartRunsTheSwarmAndStopStopsIt) {
  bool ranWhileStarted = false;
  // The Stop has to be queued before Start is sent, because receiving Start does not return until
  // the run ends. The run's own event processing delivers the queued call, which first notes that
  // a run loop is active. Sent after Start on the next line, Stop would never be reached.
  QMetaObject::invokeMethod(
      Form1,
      [&ranWhileStarted] {
        ranWhileStarted = world.activeRunLoops > 0;
        send({Kind::Stop, 0, 0, 0});
      },
      Qt::QueuedConnection);
  send({Kind::Start, 0, 0, 0});  // returns when the run ends
  EXPECT_TRUE(ranWhileStarted);
  EXPECT_TRUE(world.stopped);
  EXPECT_EQ(world.activeRunLoops, 0);
}

// Unlike the fixture above, this one does not call setInputOpen, so the window has no MIDI input
// unless a test calls listen().
class MidiControlsWithoutSequencerTest : public ActiveFormTest {
 protected:
  const TemporaryHome home_;
};

TEST_F(MidiControlsWithoutSequencerTest, LearningSaysItNeedsTheSequencer) {
  // The check does not last: the item unchecks itself at once and the overlay says why, so the
  // click below selects as usual.
  Form1->LearnMidiControls1->setChecked(true);
  EXPECT_FALSE(Form1->LearnMidiControls1->isChecked());
  EXPECT_TRUE(control<QLabel>("ConfirmationOverlay")->text().contains("needs the ALSA sequencer"));
  QTest::mouseClick(Form1->RadioGroupRules->button(5), Qt::LeftButton);
  EXPECT_EQ(Form1->RadioGroupRules->itemIndex(), 5) << "a click is a click";
}

// Through the real port: a controller client connected to "Vantrell Control" moves a slider.
TEST_F(MidiControlsWithoutSequencerTest, AControllerThroughTheSequencerMovesItsSlider) {
  if (!QFile::exists("/dev/snd/seq")) GTEST_SKIP() << "no ALSA sequencer on this machine (/dev/snd/seq)";
  QDir().mkpath(home_.dir().filePath(".config/vantrell"));
  // The slider's binding comes only from this file, so it is written before listen() is called.
  ASSERT_FALSE(writeMidiBindingsFile(
                   home_.dir().filePath(".config/vantrell/midi-controls.conf"),
                   {{{1, 74}, "sight_radius"}})
                   .has_value());
  Form1->live().midiControls().listen();

  snd_seq_t* controller = nullptr;
  ASSERT_GE(snd_seq_open(&controller, "default", SND_SEQ_OPEN_OUTPUT, 0), 0);
  // The READ and SUBS_READ capabilities let this port be the source of a subscription, which
  // snd_seq_connect_to needs.
  const int port = snd_seq_create_simple_port(
      controller, "out", SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ,
      SND_SEQ_PORT_TYPE_MIDI_GENERIC);
  snd_seq_addr_t to;
  // Finds the window's client by its name, which works only once listen() has opened it.
  ASSERT_GE(snd_seq_parse_address(controller, &to, "Vantrell Control"), 0);
  ASSERT_EQ(snd_seq_connect_to(controller, port, to.client, to.port), 0);
  snd_seq_event_t event;
  snd_seq_ev_clear(&event);
  // ALSA counts channels from 0, so channel 0 here is channel 1 in the binding {1, 74}.
  snd_seq_ev_set_controller(&event, 0, 74, 127);
  snd_seq_ev_set_source(&event, port);
  // Addressed to the port's subscribers, which is how the connection made above carries it. Direct
  // delivery skips the queue, and the unbuffered output call needs no drain afterwards.
  snd_seq_ev_set_subs(&event);
  snd_seq_ev_set_direct(&event);
  snd_seq_event_output_direct(controller, &event);

  const QDeadlineTimer limit(30000);  // what comes from outside, never a time
  // Nothing else runs the event loop in this test, so events must be processed here for the slider
  // to move. The loop ends as soon as 127 has brought it to its maximum, 400; the limit only keeps
  // a lost event from hanging the test.
  while (Form1->TrackBarRadius->value() != 400 && !limit.hasExpired())
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  snd_seq_close(controller);
  EXPECT_EQ(Form1->TrackBarRadius->value(), 400);
}

}  // namespace
}  // namespace ui_testing
