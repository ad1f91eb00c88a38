#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "sound/midi_out.h"

namespace swarm {

// Passes every call on to an output and lets each listener set hear every short message after
// the output has: the melody and the video recordings listen here, so the voices need not know.
class MidiTap final : public MidiOut {
 public:
  using Listener = std::function<void(std::uint32_t word)>;

  explicit MidiTap(std::unique_ptr<MidiOut> output);

  // Sets the listener known by `key` (its owner); an empty one stops that owner listening.
  void setListener(const void* key, Listener listener);

  void open(int device) override;
  void shortMessage(std::uint32_t word) override;
  void close() override;

 private:
  std::unique_ptr<MidiOut> output_;
  std::vector<std::pair<const void*, Listener>> listeners_;
};

}  // namespace swarm
