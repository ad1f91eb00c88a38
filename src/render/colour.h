#pragma once

#include <cstdint>

#include "sim/world.h"

namespace swarm {

constexpr int ColourModeCount = 13;
constexpr int AssignedColourMode = 0;   // each agent's own `color`
constexpr int AnaglyphColourMode = 11;  // the red/cyan 3D view, which picks no fill colour

// The captions of RadioGroupColor, in the order of the mode numbers.
extern const char* const colourModeCaptions[ColourModeCount];

// A 1792-step rainbow: black, blue, cyan, green, yellow, red, magenta, white, over value mod
// range (a range of 0 counts as 1). Negative values wrap into the blue component.
TColor rainbowColor(std::int32_t value, std::int32_t range);

// A 256-level gray ramp over value mod range (a range of 0 counts as 1). Negative values wrap
// to light grays.
TColor grayColor(std::int32_t value, std::int32_t range);

// The fill colour of an agent in the colour mode selected on the panel (normal view).
TColor chooseDrawColor(const Agent& agent);

// The brush colour for an agent whose fill colour is drawColor: white for a voiced agent
// while sound is on, drawColor otherwise.
TColor brushColorFor(const Agent& agent, TColor drawColor);

}  // namespace swarm
