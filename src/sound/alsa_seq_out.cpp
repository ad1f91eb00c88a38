/*
 * Turns packed MIDI words into ALSA sequencer events and sends them from one output port to
 * whatever has subscribed. A message is dropped unless the port is open and its kind has an event
 * form, so callers need no checks of their own.
 */
#include "sound/alsa_seq_out.h"

#include <utility>

#include "sound/midi_word.h"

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
      // 0x643C90 gives note 0x3C, or 60, from bits 8 to 14 and velocity 0x64, or 100, from bits 16
      // to 22.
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
    : clientName_(std::move(clientName)), portName_(std::move(portName)) {}

AlsaSeqOut::~AlsaSeqOut() = default;

// No sequencer here: it stays silent, like a missing audio server.
void AlsaSeqOut::open(int device) {
  // Only device 0 opens the port; any other number leaves it as it was.
  if (device == 0) port_.open(SequencerPort::Direction::Output, clientName_, portName_);
}

void AlsaSeqOut::shortMessage(std::uint32_t word) {
  if (!port_.isOpen()) return;
  std::optional<snd_seq_event_t> event = sequencerEvent(word);
  if (!event) return;
  snd_seq_ev_set_source(&*event, port_.port());
  snd_seq_ev_set_subs(&*event);
  // Direct delivery uses no queue, and the output call below bypasses the client's output buffer,
  // so no drain has to follow.
  snd_seq_ev_set_direct(&*event);
  snd_seq_event_output_direct(port_.sequencer(), &*event);
}

void AlsaSeqOut::close() { port_.close(); }

std::optional<AlsaSeqOut::Address> AlsaSeqOut::address() const { return port_.address(); }

}  // namespace swarm
