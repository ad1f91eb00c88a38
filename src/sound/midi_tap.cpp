#include "sound/midi_tap.h"

#include <utility>

namespace swarm {

MidiTap::MidiTap(std::unique_ptr<MidiOut> output) : output_(std::move(output)) {}

void MidiTap::open(int device) { output_->open(device); }

void MidiTap::shortMessage(std::uint32_t word) {
  output_->shortMessage(word);
  if (listener_) listener_(word);
}

void MidiTap::close() { output_->close(); }

}  // namespace swarm
