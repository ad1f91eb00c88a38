#pragma once

namespace swarm {

// Lets the window handle every pending message (input, timers, repaints) between two agents
// or two steps. Handlers may move any agent meanwhile; the position lanes are told.
void pumpMessages();

}  // namespace swarm
