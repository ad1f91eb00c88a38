#pragma once

#include <cstdint>

#include "sim/world.h"

namespace swarm {

// What the pointer does to the world. (x, y) is a point of the canvas in pixels.

// |trunc(x - agent.x)| + |trunc(y - agent.y)|: z plays no part. Summed in 64 bits, so that an
// agent far out in open space is far away rather than wrapping round to near.
std::int64_t pointerDistance(const Agent& agent, int x, int y);

// The live agent nearest to (x, y), ties to the lower index, left in `target`; an agent 1000
// or more away is never chosen, and `target` keeps its value when none is nearer.
void findPointedAgent(int x, int y, int& target);

// A plain click fixes the cursor target at (x, y), at half the world's height in depth, or
// frees it where it stands.
void toggleCursorFix(int x, int y);

// The unfixed cursor target follows the pointer; its depth stays.
void followPointer(int x, int y);

// The earlier first voice becomes voice 2 and the pointed agent voice 1; both agents whose
// voice changed are redrawn, the one that lost its voice first.
void selectVoicedAgent(int x, int y);

// The pointed agent takes the chosen colour and is redrawn.
void assignChosenColor(int x, int y);

// The pointed agent, found into pointedAgent (shared with the colour gesture).
const Agent& probeAgent(int x, int y);

// Ctrl+left clicks take turns 0, 1, 2 (place obstacle 1, 2 or 3) and 3 (hide all three),
// counted from the last randomizeAll. Returns this click's turn.
int takeObstacleTurn();
constexpr int HideObstaclesTurn = 3;

}  // namespace swarm
