#pragma once

#include <cstdint>

#include "sound/midi_out.h"

namespace swarm::testing {

// An output device that takes every message and plays nothing, for runs that need no sound.
class SilentMidiOut : public MidiOut {
 public:
  void open(int) override {}
  void shortMessage(std::uint32_t) override {}
  void close() override {}
};

}  // namespace swarm::testing
