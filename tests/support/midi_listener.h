#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

namespace swarm::testing {

// Follows a stream of short-message words as a receiving synthesiser does: which keys of which
// channels are held down. A note-on holds its key (velocity 0 counts as a note-off), a note-off
// lets it go, controller 123 lets go of every key of its channel.
class MidiListener {
 public:
  using Key = std::pair<int, int>;  // channel, note

  void hear(std::uint32_t word) {
    const int channel = static_cast<int>(word & 0x0F);
    const int data1 = static_cast<int>(word >> 8 & 0x7F);
    const int data2 = static_cast<int>(word >> 16 & 0x7F);
    switch (word & 0xF0) {
      case 0x90:
        if (data2 > 0) {
          held_.insert({channel, data1});
          mostHeld_ = std::max(mostHeld_, held_.size());
          break;
        }
        [[fallthrough]];
      case 0x80:
        held_.erase({channel, data1});
        break;
      case 0xB0:
        if (data1 == 123) std::erase_if(held_, [&](const Key& key) { return key.first == channel; });
        break;
      default:
        break;
    }
  }

  static MidiListener after(const std::vector<std::uint32_t>& words) {
    MidiListener listener;
    for (std::uint32_t word : words) listener.hear(word);
    return listener;
  }

  const std::set<Key>& held() const { return held_; }
  // The most keys held at once so far.
  std::size_t mostHeld() const { return mostHeld_; }

 private:
  std::set<Key> held_;
  std::size_t mostHeld_ = 0;
};

}  // namespace swarm::testing
