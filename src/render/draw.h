#pragma once

#include "sim/world.h"

namespace swarm {

// Recomputes the agent's shape points, chooses its colours and draws it; no event runs meanwhile.
void drawAgent(Agent& agent);

// Paints, solid in the background colour, the shape points stored at the agent's last draw.
void eraseAgent(Agent& agent);

// Wipes the surface, then draws every live agent (population re-read before each one),
// yielding after each.
void redrawAllAgents();

// Wipes the whole window to black; draws no agent.
void clearScreen();

// The 20-pixel marker circle of a massive body, with the canvas's current pen and brush.
void drawBodyMarker(const Agent& body);

// The shape points of one agent at its current position (no drawing).
void computeShapePoints(Agent& agent);
void computeCyanTriangle(Agent& agent);

}  // namespace swarm
