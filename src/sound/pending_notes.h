#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace swarm {

// Program changes and note-ons that arrive before the synthesiser can sound them. Once it can,
// what should be heard is what would be sounding by now, not every beat since start: on each
// channel the latest program, and the latest note of each program that no note-off (or all
// notes off) has ended. Both voices play on one channel with programs of their own, so a
// program stands for a voice here.
class PendingNotes {
 public:
  PendingNotes() { latestProgram_.fill(NoProgram); }

  void add(std::uint32_t word);

  // Sends the kept messages in the order their notes last arrived, each note after the program
  // it was sent with, then every channel's latest program again; forgets them all.
  void replay(const std::function<void(std::uint32_t)>& send);

 private:
  static constexpr int NoProgram = -1;

  struct Note {
    int channel;
    int program;  // NoProgram when the channel had none yet
    std::uint32_t noteOn;
  };

  std::array<int, 16> latestProgram_;  // per channel
  std::vector<Note> notes_;            // oldest first, at most one per channel and program
};

}  // namespace swarm
