#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "sound/midi_out.h"

namespace swarm {

// Passes every call on to an output and, while a listener is set, lets it hear each short
// message after the output has: the melody recording listens here, so the voices need not know.
class MidiTap final : public MidiOut {
 public:
  using Listener = std::function<void(std::uint32_t word)>;

  explicit MidiTap(std::unique_ptr<MidiOut> output);

  // An empty listener stops listening.
  void setListener(Listener listener) { listener_ = std::move(listener); }

  void open(int device) override;
  void shortMessage(std::uint32_t word) override;
  void close() override;

 private:
  std::unique_ptr<MidiOut> output_;
  Listener listener_;
};

}  // namespace swarm
