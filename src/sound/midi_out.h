#pragma once

#include <cstdint>
#include <memory>

namespace swarm {

// A MIDI output device that takes short messages packed into one 32-bit word, lowest byte
// first (status, data 1, data 2, 0). Every failure is silent: a device that could not open
// simply ignores what it is sent.
class MidiOut {
 public:
  virtual ~MidiOut() = default;
  virtual void open(int device) = 0;
  virtual void shortMessage(std::uint32_t word) = 0;
  virtual void close() = 0;
};

// Output device 0 of this machine.
std::unique_ptr<MidiOut> makeSystemMidiOut();

}  // namespace swarm
