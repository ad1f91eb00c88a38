#pragma once

#include <cstdint>

#include "sound/midi_out.h"

namespace swarm {

// An output device that takes every message and plays nothing: for a start without sound, which
// opens no synthesiser and no sequencer port.
class SilentMidiOut : public MidiOut {
 public:
  void open(int) override {}
  void shortMessage(std::uint32_t) override {}
  void close() override {}
};

}  // namespace swarm
