#include "sound/alsa_seq_out.h"

#include <utility>

#include "sound/midi_word.h"
#include "sound/quiet_alsa.h"

namespace swarm {
namespace {

using namespace midi;

// A data byte on the MIDI wire has seven bits; the eighth would make it a status byte.
int dataByte(std::uint32_t word, int index) { return static_cast<int>(word >> (8 * index) & 0x7F); }

}  // namespace

std::optional<snd_seq_event_t> sequencerEvent(std::uint32_t word) {
  snd_seq_event_t event;
  snd_seq_ev_clear(&event);
  const int channel = channelOf(word);
  switch (kindOf(word)) {
    case ProgramChange:
      snd_seq_ev_set_pgmchange(&event, channel, dataByte(word, 1));
      return event;
    case NoteOn:
      snd_seq_ev_set_noteon(&event, channel, dataByte(word, 1), dataByte(word, 2));
      return event;
    case NoteOff:
      snd_seq_ev_set_noteoff(&event, channel, dataByte(word, 1), dataByte(word, 2));
      return event;
    case ControlChange:
      snd_seq_ev_set_controller(&event, channel, dataByte(word, 1), dataByte(word, 2));
      return event;
    default:
      return std::nullopt;
  }
}

AlsaSeqOut::AlsaSeqOut(std::string clientName, std::string portName)
    : clientName_(std::move(clientName)), portName_(std::move(portName)) {
  quietAlsaErrors();
}

AlsaSeqOut::~AlsaSeqOut() { close(); }

void AlsaSeqOut::open(int device) {
  if (device != 0 || sequencer_) return;
  if (snd_seq_open(&sequencer_, "default", SND_SEQ_OPEN_OUTPUT, SND_SEQ_NONBLOCK) < 0) {
    sequencer_ = nullptr;  // no sequencer here: silent, like a missing audio server
    return;
  }
  snd_seq_set_client_name(sequencer_, clientName_.c_str());
  port_ = snd_seq_create_simple_port(
      sequencer_, portName_.c_str(), SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ,
      SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_APPLICATION);
  if (port_ < 0) close();
}

void AlsaSeqOut::shortMessage(std::uint32_t word) {
  if (!sequencer_) return;
  std::optional<snd_seq_event_t> event = sequencerEvent(word);
  if (!event) return;
  snd_seq_ev_set_source(&*event, port_);
  snd_seq_ev_set_subs(&*event);
  snd_seq_ev_set_direct(&*event);
  snd_seq_event_output_direct(sequencer_, &*event);
}

void AlsaSeqOut::close() {
  if (!sequencer_) return;
  snd_seq_close(sequencer_);  // takes the port with it
  sequencer_ = nullptr;
  port_ = -1;
}

std::optional<AlsaSeqOut::Address> AlsaSeqOut::address() const {
  if (!sequencer_) return std::nullopt;
  return Address{snd_seq_client_id(sequencer_), port_};
}

}  // namespace swarm
