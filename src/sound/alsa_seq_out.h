#pragma once

#include <alsa/asoundlib.h>

#include <cstdint>
#include <optional>
#include <string>

#include "sound/midi_out.h"
#include "sound/sequencer_port.h"

namespace swarm {

// The voices for other programs: an ALSA sequencer client with one output port that any
// sequencer, recorder or external synthesiser can subscribe to (`aconnect -l` lists it). On a
// machine without a sequencer (no /dev/snd/seq) it stays closed and ignores what it is sent,
// exactly like a synthesiser without an audio server. Sending never blocks: a subscriber that
// does not keep up loses messages rather than holding up the window.
class AlsaSeqOut final : public MidiOut {
 public:
  using Address = SequencerPort::Address;

  explicit AlsaSeqOut(std::string clientName = "Vantrell",
                      std::string portName = "Vantrell voices");
  ~AlsaSeqOut() override;
  AlsaSeqOut(const AlsaSeqOut&) = delete;
  AlsaSeqOut& operator=(const AlsaSeqOut&) = delete;

  void open(int device) override;
  void shortMessage(std::uint32_t word) override;
  void close() override;

  // Where the port is, while it is open.
  std::optional<Address> address() const;

 private:
  std::string clientName_;
  std::string portName_;
  SequencerPort port_;
};

// The sequencer event that carries a short message (type, channel and data only), or none for
// the messages that are not passed on: the voices send program changes, note-ons, note-offs
// and controllers alone.
std::optional<snd_seq_event_t> sequencerEvent(std::uint32_t word);

}  // namespace swarm
