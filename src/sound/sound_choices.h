#pragma once

#include <optional>

namespace swarm {

// The General MIDI program (0-based) of an item of the instrument groups: Music Box,
// Glockenspiel, Electric Piano 1, Breath Noise. Nothing for an item outside the four.
std::optional<int> instrumentProgram(int item);

// Milliseconds between beats for an item of the beats-per-second group (item 0 is one beat
// per second). Integer division: three beats a second come every 333 ms.
int beatIntervalMs(int item);

}  // namespace swarm
