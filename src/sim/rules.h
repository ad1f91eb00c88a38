#pragma once

namespace swarm {

constexpr int RuleCount = 19;

// The captions of the behavioural rules, in the order of their numbers.
extern const char* const ruleCaptions[RuleCount];

// Applies the rule in force to agent i (the agent being updated).
void applyRule(int i);

// The agent that follows agent i in the ring of live agents.
int nextAgent(int i);

}  // namespace swarm
