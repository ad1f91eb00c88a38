#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "sound/midi_out.h"

namespace swarm::testing {

// Keeps every call in order: opens and closes as markers, short messages as their words.
class RecordingMidiOut : public MidiOut {
 public:
  void open(int device) override { openedDevices.push_back(device); }
  void shortMessage(std::uint32_t word) override { words.push_back(word); }
  void close() override {
    ++closes;
    wordsAtClose = words.size();
  }

  std::vector<int> openedDevices;
  std::vector<std::uint32_t> words;
  int closes = 0;
  std::size_t wordsAtClose = 0;  // how many words had come when it was last closed
};

}  // namespace swarm::testing
