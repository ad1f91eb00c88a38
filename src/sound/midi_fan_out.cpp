/*
 * Sends each call to the owned outputs in turn on the caller's thread, so one that blocks delays
 * those behind it.
 */
#include "sound/midi_fan_out.h"

#include <utility>

namespace swarm {

MidiFanOut::MidiFanOut(std::vector<std::unique_ptr<MidiOut>> outputs)
    : outputs_(std::move(outputs)) {}

void MidiFanOut::open(int device) {
  for (const auto& output : outputs_) output->open(device);
}

void MidiFanOut::shortMessage(std::uint32_t word) {
  for (const auto& output : outputs_) output->shortMessage(word);
}

void MidiFanOut::close() {
  for (const auto& output : outputs_) output->close();
}

}  // namespace swarm
