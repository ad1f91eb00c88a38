/*
 * Checks the way from packed MIDI short messages to ALSA sequencer events, first in the conversion
 * alone and then through a real port. The table tests call sequencerEvent and need no sequencer.
 * The port test opens AlsaSeqOut, subscribes a second client to it and compares what that client
 * receives, and it is skipped where the reader cannot open its own port. The last test covers a
 * device number that does not open.
 */
#include "sound/alsa_seq_out.h"

#include <gtest/gtest.h>

#include <iomanip>
#include <poll.h>

#include <string>
#include <vector>

#include "sound/midi_voices.h"
#include "support/case_name.h"

namespace swarm {
namespace {

struct EventCase {
  // The status byte is the lowest, followed by data1 and data2: 0x007F3C93 is status 0x93, note on
  // for channel 3, then note 0x3C = 60 and velocity 0x7F = 127.
  std::uint32_t word;
  snd_seq_event_type_t type;
  int channel;
  int data1;  // program, note or controller
  int data2;  // velocity or controller value; 0 for a program change
};

void PrintTo(const EventCase& c, std::ostream* os) {
  *os << "word " << std::hex << std::uppercase << std::setw(8) << std::setfill('0') << c.word;
}

class SequencerEventTest : public ::testing::TestWithParam<EventCase> {};

TEST_P(SequencerEventTest, ShortMessageBecomesItsSequencerEvent) {
  const EventCase& expected = GetParam();
  const std::optional<snd_seq_event_t> event = sequencerEvent(expected.word);
  // Stops here when the word was not converted, as the lines below read the event.
  ASSERT_TRUE(event.has_value());
  EXPECT_EQ(event->type, expected.type);
  // The event's data is a union, so only the member that belongs to its type may be read:
  // `control` for program changes and controllers, `note` for notes. A program change carries its
  // number in `value`, not in `param`.
  if (expected.type == SND_SEQ_EVENT_PGMCHANGE) {
    EXPECT_EQ(event->data.control.channel, expected.channel);
    EXPECT_EQ(event->data.control.value, expected.data1);
  } else if (expected.type == SND_SEQ_EVENT_CONTROLLER) {
    EXPECT_EQ(event->data.control.channel, expected.channel);
    EXPECT_EQ(event->data.control.param, static_cast<unsigned>(expected.data1));
    EXPECT_EQ(event->data.control.value, expected.data2);
  } else {
    EXPECT_EQ(event->data.note.channel, expected.channel);
    EXPECT_EQ(event->data.note.note, expected.data1);
    EXPECT_EQ(event->data.note.velocity, expected.data2);
  }
}

// The helper words are all on channel 0, with velocity 100 for note on and 64 for note off; all
// notes off is controller 123 with value 0. The literal words bring in other channels: 0x00400AB5
// is a controller on channel 5, number 0x0A = 10, value 0x40 = 64. In the last two, data bytes
// above 127 lose their top bit: 0xFF becomes 127 and 0xC0 becomes 64.
INSTANTIATE_TEST_SUITE_P(
    Table, SequencerEventTest,
    ::testing::Values(EventCase{programChangeWord(10), SND_SEQ_EVENT_PGMCHANGE, 0, 10, 0},
                      EventCase{programChangeWord(121), SND_SEQ_EVENT_PGMCHANGE, 0, 121, 0},
                      EventCase{noteOnWord(57), SND_SEQ_EVENT_NOTEON, 0, 57, 100},
                      EventCase{noteOnWord(34), SND_SEQ_EVENT_NOTEON, 0, 34, 100},
                      EventCase{0x007F3C93u, SND_SEQ_EVENT_NOTEON, 3, 60, 127},
                      EventCase{noteOffWord(57), SND_SEQ_EVENT_NOTEOFF, 0, 57, 64},
                      EventCase{0x00003C82u, SND_SEQ_EVENT_NOTEOFF, 2, 60, 0},
                      EventCase{allNotesOffWord(), SND_SEQ_EVENT_CONTROLLER, 0, 123, 0},
                      EventCase{0x00400AB5u, SND_SEQ_EVENT_CONTROLLER, 5, 10, 64},
                      // Data bytes keep seven bits, as on the wire.
                      EventCase{0x0000FFC0u, SND_SEQ_EVENT_PGMCHANGE, 0, 127, 0},
                      EventCase{0x00C0C080u, SND_SEQ_EVENT_NOTEOFF, 0, 64, 64}),
    testing_support::PrintedName());

TEST(SequencerEventTest, OtherMessagesAreNotPassedOn) {
  EXPECT_FALSE(sequencerEvent(0x000000F8u).has_value());  // clock
  // The lowest byte, 0x40, has its top bit clear, which marks a data byte in MIDI.
  EXPECT_FALSE(sequencerEvent(0x00002040u).has_value());  // a data byte, not a status
}

// A second sequencer client, as a recorder or an external synthesiser would be, with one
// input port.
class SequencerReader {
 public:
  SequencerReader() {
    // Non-blocking, so that read() can empty the input and then wait in poll() with a limit,
    // instead of hanging when events are missing.
    if (snd_seq_open(&sequencer_, "default", SND_SEQ_OPEN_INPUT, SND_SEQ_NONBLOCK) < 0) {
      sequencer_ = nullptr;
      return;
    }
    snd_seq_set_client_name(sequencer_, "voices reader");
    // The write capabilities let other clients send to this port and subscribe it to theirs.
    port_ = snd_seq_create_simple_port(
        sequencer_, "in", SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE,
        SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_APPLICATION);
  }
  ~SequencerReader() {
    if (sequencer_) snd_seq_close(sequencer_);
  }

  // Opening the sequencer and creating the port can fail separately, so both are checked.
  bool available() const { return sequencer_ && port_ >= 0; }
  bool subscribeTo(AlsaSeqOut::Address from) {
    return snd_seq_connect_from(sequencer_, port_, from.client, from.port) == 0;
  }

  // The name of a port and of its client, as `aconnect -l` shows them; empty when there is
  // no such port.
  std::string portName(AlsaSeqOut::Address at) const {
    snd_seq_port_info_t* info;
    // The info lives on this function's stack, so the name must be copied into the returned string
    // before the function ends.
    snd_seq_port_info_alloca(&info);
    if (snd_seq_get_any_port_info(sequencer_, at.client, at.port, info) < 0) return {};
    return snd_seq_port_info_get_name(info);
  }
  std::string clientName(int client) const {
    snd_seq_client_info_t* info;
    snd_seq_client_info_alloca(&info);
    if (snd_seq_get_any_client_info(sequencer_, client, info) < 0) return {};
    return snd_seq_client_info_get_name(info);
  }

  // Up to `count` events, waiting at most five seconds for all of them.
  std::vector<snd_seq_event_t> read(std::size_t count) {
    std::vector<snd_seq_event_t> events;
    std::vector<pollfd> fds(snd_seq_poll_descriptors_count(sequencer_, POLLIN));
    snd_seq_poll_descriptors(sequencer_, fds.data(), static_cast<unsigned>(fds.size()), POLLIN);
    while (events.size() < count) {
      snd_seq_event_t* event = nullptr;
      // The event pointer refers to ALSA's own input buffer, so the event is copied rather than
      // the pointer kept.
      if (snd_seq_event_input(sequencer_, &event) >= 0 && event) {
        // Other kinds of event that reach the port are passed over without counting towards
        // `count`.
        if (event->type == SND_SEQ_EVENT_PGMCHANGE || event->type == SND_SEQ_EVENT_NOTEON ||
            event->type == SND_SEQ_EVENT_NOTEOFF || event->type == SND_SEQ_EVENT_CONTROLLER)
          events.push_back(*event);
        // Tries the input again before polling: the library may already have fetched further
        // events into its buffer, where poll() on the descriptors would not see them.
        continue;
      }
      // A timeout or an error ends the reading early with fewer events, which the caller notices
      // by their number.
      if (poll(fds.data(), fds.size(), 5000) <= 0) break;
    }
    return events;
  }

 private:
  snd_seq_t* sequencer_ = nullptr;
  int port_ = -1;
};

TEST(AlsaSeqOutTest, OtherProgramsHearTheVoicesOnTheNamedPort) {
  SequencerReader reader;
  if (!reader.available()) GTEST_SKIP() << "no ALSA sequencer on this machine (/dev/snd/seq)";
  AlsaSeqOut out;
  out.open(0);
  const std::optional<AlsaSeqOut::Address> address = out.address();
  ASSERT_TRUE(address.has_value()) << "the sequencer is there, yet the port did not open";
  EXPECT_EQ(reader.portName(*address), "Vantrell voices");
  EXPECT_EQ(reader.clientName(address->client), "Vantrell");
  // Must come before the first message, because subscribers do not receive events sent earlier.
  ASSERT_TRUE(reader.subscribeTo(*address));

  out.shortMessage(programChangeWord(10));
  out.shortMessage(noteOnWord(57));
  out.shortMessage(programChangeWord(4));
  out.shortMessage(noteOnWord(69));
  out.shortMessage(noteOffWord(57));
  out.shortMessage(allNotesOffWord());
  // Waits for as many events as were sent, so that the order and the contents of all six can be
  // checked.
  const std::vector<snd_seq_event_t> heard = reader.read(6);

  ASSERT_EQ(heard.size(), 6u);
  EXPECT_EQ(heard[0].type, SND_SEQ_EVENT_PGMCHANGE);
  EXPECT_EQ(heard[0].data.control.value, 10);
  EXPECT_EQ(heard[1].type, SND_SEQ_EVENT_NOTEON);
  EXPECT_EQ(heard[1].data.note.note, 57);
  EXPECT_EQ(heard[1].data.note.velocity, 100);
  EXPECT_EQ(heard[2].data.control.value, 4);
  EXPECT_EQ(heard[3].data.note.note, 69);
  EXPECT_EQ(heard[4].type, SND_SEQ_EVENT_NOTEOFF);
  EXPECT_EQ(heard[4].data.note.note, 57);
  EXPECT_EQ(heard[5].type, SND_SEQ_EVENT_CONTROLLER);
  EXPECT_EQ(heard[5].data.control.param, 123u);
  // Shows that the events came from the client whose address the device reported.
  for (const snd_seq_event_t& event : heard) EXPECT_EQ(event.source.client, address->client);

  out.close();
  EXPECT_FALSE(out.address().has_value());
  // The reader is still connected to the sequencer, so an empty name means that the port itself is
  // gone.
  EXPECT_EQ(reader.portName(*address), "") << "the port outlived the device";
}

TEST(AlsaSeqOutTest, OnlyDeviceZeroOpens) {
  AlsaSeqOut out;
  out.open(1);
  EXPECT_FALSE(out.address().has_value());
  out.shortMessage(noteOnWord(57));  // ignored, like any send to an unopened device
  // Closing a device that never opened is part of the test: it has to be accepted like the send
  // above.
  out.close();
}

}  // namespace
}  // namespace swarm
