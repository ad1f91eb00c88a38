#pragma once

namespace swarm {

// Lets the window handle every pending message (input, timers, repaints) between two agents
// or two steps. Handlers may move any agent meanwhile; the position lanes are told.
void pumpMessages();

// The one point between two agents at which the window's events run inside a loop over the
// agents: right after an agent is drawn. Every loop that draws agent after agent (the step's
// movement, creating, re-placing, redrawing and recolouring them) yields here, so a handler
// always finds the agent before it drawn and the one after it not yet touched.
void yieldBetweenAgents();

}  // namespace swarm
