/*
 * Opens and closes an ALSA sequencer client and its one port as a unit. The client handle doubles
 * as the open flag: if the client or the port cannot be made it ends up null, and close and
 * address test it before they call ALSA. Opening an already open port changes nothing, so a new
 * direction or name needs a close first.
 */
#include "sound/sequencer_port.h"

#include "sound/quiet_alsa.h"

namespace swarm {

void SequencerPort::open(Direction direction, const std::string& clientName,
                         const std::string& portName) {
  if (sequencer_) return;
  quietAlsaErrors();
  const bool input = direction == Direction::Input;
  if (snd_seq_open(&sequencer_, "default", input ? SND_SEQ_OPEN_INPUT : SND_SEQ_OPEN_OUTPUT,
                   SND_SEQ_NONBLOCK) < 0) {
    sequencer_ = nullptr;
    return;
  }
  snd_seq_set_client_name(sequencer_, clientName.c_str());
  // Capabilities are stated from the other program's side: an input port is one that others may
  // write to, an output port one that they may read from.
  const unsigned capabilities = input ? SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE
                                      : SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ;
  const unsigned type = SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_APPLICATION;
  port_ = snd_seq_create_simple_port(sequencer_, portName.c_str(), capabilities, type);
  // The client is already open here, so close is needed to free it and to bring both fields back
  // to their closed values.
  if (port_ < 0) close();
}

void SequencerPort::close() {
  if (!sequencer_) return;
  snd_seq_close(sequencer_);  // takes the port with it
  sequencer_ = nullptr;
  port_ = -1;
}

std::optional<SequencerPort::Address> SequencerPort::address() const {
  if (!sequencer_) return std::nullopt;
  return Address{snd_seq_client_id(sequencer_), port_};
}

}  // namespace swarm
