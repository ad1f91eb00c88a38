#pragma once

namespace swarm {

// Patterns of whom each live agent seeks under "6) Seek Assigned Individual". Only the live
// agents are assigned (population re-read on every turn); dormant records keep their targets.

// Each agent seeks a random live agent, possibly itself; one draw per agent.
void seekRandomAgents();

// A ring: each agent seeks the next one, the last seeks agent 0.
void seekNextAgents();

// Each agent seeks agent 0, 1 or 2 at random; one draw per agent.
void seekThreeLeaders();

// A ternary tree: agent i seeks (i - 1) / 3, and agent 0 seeks a random agent (one draw).
void seekHierarchy();

}  // namespace swarm
