#pragma once

#include <functional>

#include "sim/types.h"

namespace swarm {

// What the colour controls do to the world and the canvas; the panel's handlers read their
// control, call one of these and show the result.

// A new colour mode was selected: wipe, switch the anaglyph view on exactly for its mode,
// and erase and redraw every live agent.
void colourModeChanged(int item);

enum class ColourPattern {
  Cmyg,  // cyan, magenta, yellow, gray by index mod 4
  Gray,  // every agent gray
};

// Gives every live agent its colour from the pattern and draws it at once. Before each draw
// selectAssignedColourMode puts the colour mode on "Assigned Agent Color"; the panel passes a
// selection that runs colourModeChanged only when the mode actually changes.
void assignColours(ColourPattern pattern, const std::function<void()>& selectAssignedColourMode);

// The 3D cyan slider moved: sets the second eye's outline colour and returns the level shown
// in its edit (full cyan at position 0, black at 255).
int cyanLevelChanged(int position);

// The colour range slider moved: sets the range of the palette modes and returns it for the
// edit.
int colourRangeChanged(int position);

}  // namespace swarm
