#pragma once

namespace swarm {

// The world at its first size: the cursor target in its centre and the bodies of the
// gravitation rules on its middle line, at two and three fifths of its width.
void placeWorld(int width, int height);

// The window has taken a new size. The world takes it at once when no step is under way, or
// else when the next step begins: a step never meets two sizes. Agents outside the new world
// come back in by the space mode's own rule, and the cursor target and the bodies stay inside.
void requestWorldSize(int width, int height);

// Gives the world a size asked for while a step was under way; the step calls it as it begins.
void takeRequestedWorldSize();

}  // namespace swarm
