#pragma once

#include <memory>
#include <vector>

#include "sound/midi_out.h"

namespace swarm {

// One MIDI output that passes every call on to several, in the order they were given: the
// built-in synthesiser and the sequencer port both hear the voices.
class MidiFanOut final : public MidiOut {
 public:
  explicit MidiFanOut(std::vector<std::unique_ptr<MidiOut>> outputs);

  void open(int device) override;
  void shortMessage(std::uint32_t word) override;
  void close() override;

 private:
  std::vector<std::unique_ptr<MidiOut>> outputs_;
};

}  // namespace swarm
