// The controllers' port through a real ALSA sequencer, where the machine has one.

#include "sound/alsa_seq_in.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <vector>

namespace swarm {
namespace {

// Whether this device exists decides which of the two tests below runs; the other one is skipped.
constexpr char SequencerDevice[] = "/dev/snd/seq";

// The sound tests have no application object of their own; the port's notifiers need one.
class WithEventLoop : public ::testing::Test {
 protected:
  void SetUp() override {
    // Qt allows only one application object at a time, so one is made only if none exists yet.
    if (!QCoreApplication::instance()) app_ = std::make_unique<QCoreApplication>(argc_, argv_);
  }

 private:
  // QCoreApplication keeps a reference to argc and the argv pointers, so these must outlive it.
  // Members are destroyed in reverse order, which is why app_ is declared last.
  int argc_ = 1;
  char name_[16] = "sound_tests";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QCoreApplication> app_;
};

// A controller, as another sequencer client: one output port connected to the program's.
class FakeController {
 public:
  FakeController() {
    if (snd_seq_open(&sequencer_, "default", SND_SEQ_OPEN_OUTPUT, 0) < 0) {
      // A null handle marks the failed open, so the destructor does not close it.
      sequencer_ = nullptr;
      return;
    }
    snd_seq_set_client_name(sequencer_, "fake controller");
    port_ = snd_seq_create_simple_port(sequencer_, "out",
                                       SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ,
                                       SND_SEQ_PORT_TYPE_MIDI_GENERIC);
  }
  ~FakeController() {
    if (sequencer_) snd_seq_close(sequencer_);
  }
  bool connectTo(AlsaSeqIn::Address to) {
    return snd_seq_connect_to(sequencer_, port_, to.client, to.port) == 0;
  }
  // Takes the event by value: the addressing below changes only this copy, and the caller can go
  // on reusing its own.
  void send(snd_seq_event_t event) {
    snd_seq_ev_set_source(&event, port_);
    // The event goes to whoever is subscribed to the port, without passing through a queue;
    // sending it directly also avoids the output buffer, so nothing has to be drained.
    snd_seq_ev_set_subs(&event);
    snd_seq_ev_set_direct(&event);
    snd_seq_event_output_direct(sequencer_, &event);
  }

 private:
  snd_seq_t* sequencer_ = nullptr;
  int port_ = -1;
};

TEST_F(WithEventLoop, WithoutASequencerNothingIsOpenedAndNothingSaid) {
  if (QFile::exists(SequencerDevice)) GTEST_SKIP() << "this machine has an ALSA sequencer";
  ::testing::internal::CaptureStderr();
  // ALSA's library reports errors on stderr by default, so the capture surrounds exactly the
  // construction that must stay quiet.
  const AlsaSeqIn in;
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_FALSE(in.isOpen());
  EXPECT_FALSE(in.address().has_value());
  EXPECT_EQ(said, "");
}

TEST_F(WithEventLoop, EventsFromAConnectedControllerArriveInOrder) {
  if (!QFile::exists(SequencerDevice))
    GTEST_SKIP() << "no ALSA sequencer on this machine (" << SequencerDevice << ")";
  AlsaSeqIn in;
  ASSERT_TRUE(in.isOpen()) << "the sequencer is there, yet the port did not open";
  std::vector<ControlEvent> heard;
  // The handler is in place before the controller connects, so no event can arrive unheard.
  in.onEvent = [&heard](const ControlEvent& event) { heard.push_back(event); };
  FakeController controller;
  ASSERT_TRUE(controller.connectTo(*in.address()));

  snd_seq_event_t event;
  // The same struct is used three times, and clearing it keeps fields of the previous event from
  // leaking into the next.
  snd_seq_ev_clear(&event);
  snd_seq_ev_set_pgmchange(&event, 0, 2);
  controller.send(event);
  snd_seq_ev_clear(&event);
  snd_seq_ev_set_controller(&event, 4, 74, 99);
  controller.send(event);
  snd_seq_ev_clear(&event);
  event.type = SND_SEQ_EVENT_STOP;
  controller.send(event);

  // Waits for what comes from outside the process, never for a time.
  const QDeadlineTimer limit(30000);
  // The port's notifiers act only while Qt handles events, so the loop keeps doing that until
  // three events have arrived or thirty seconds have passed.
  while (heard.size() < 3 && !limit.hasExpired())
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  // Channels are heard counted from 1, while ALSA counts from 0: 0 arrives as 1 and 4 as 5. Stop
  // has no channel and leaves all its numbers at 0.
  EXPECT_EQ(heard, (std::vector<ControlEvent>{{ControlEvent::Kind::ProgramChange, 1, 2, 0},
                                              {ControlEvent::Kind::Controller, 5, 74, 99},
                                              {ControlEvent::Kind::Stop, 0, 0, 0}}));
}

}  // namespace
}  // namespace swarm
