#pragma once

namespace swarm {

// How many agent records there are. The number is fixed once at start, before the world is
// created: every record, position lane and query buffer is sized for it then, so that a step
// never allocates.
constexpr int DefaultMaximumPopulation = 700;
constexpr int LargestMaximumPopulation = 100000;
constexpr int MinimumAgentCapacity = 1000;  // dormant records beyond the population stay

// Sets the largest population the program will be asked for (DefaultMaximumPopulation up to
// LargestMaximumPopulation; values outside are clamped) and sizes every record and buffer
// for it. The world's records are created anew, all zero.
void setMaximumPopulation(int population);
int maximumPopulation();

// The number of agent records: the larger of MinimumAgentCapacity and the maximum population.
int agentCapacity();

}  // namespace swarm
