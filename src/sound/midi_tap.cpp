/*
 * Forwards calls to the owned output and keeps the listeners in a list without a lock, so
 * setListener must not run while shortMessage walks it.
 */
#include "sound/midi_tap.h"

#include <algorithm>
#include <utility>

namespace swarm {

MidiTap::MidiTap(std::unique_ptr<MidiOut> output) : output_(std::move(output)) {}

void MidiTap::open(int device) { output_->open(device); }

void MidiTap::shortMessage(std::uint32_t word) {
  output_->shortMessage(word);
  for (const auto& [key, listener] : listeners_) listener(word);
}

void MidiTap::setListener(const void* key, Listener listener) {
  // Erasing first leaves one entry per key; a replaced listener moves to the end.
  std::erase_if(listeners_, [key](const auto& entry) { return entry.first == key; });
  if (listener) listeners_.emplace_back(key, std::move(listener));
}

void MidiTap::close() { output_->close(); }

}  // namespace swarm
