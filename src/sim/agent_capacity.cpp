/*
 * Keeps the population limit and rebuilds the records and buffers sized from it, so whatever
 * agents they held are gone.
 */
#include "sim/agent_capacity.h"

#include <algorithm>

#include "sim/cell_grid.h"
#include "sim/cell_queries.h"
#include "sim/lane_scan.h"
#include "sim/position_lanes.h"
#include "sim/steering.h"
#include "sim/world.h"

namespace swarm {
namespace {

// Constant-initialised, so buffers sized during static initialisation read it safely.
int chosenMaximumPopulation = DefaultMaximumPopulation;

}  // namespace

void setMaximumPopulation(int population) {
  chosenMaximumPopulation =
      std::clamp(population, DefaultMaximumPopulation, LargestMaximumPopulation);
  // agentCapacity() reads the maximum just stored, so that must come first: asking for 300 stores
  // 700 and makes 1000 records, while 5000 makes 5000.
  world.agents = AgentRecords(agentCapacity());
  sizeLanesForCapacity();
  sizeLaneScansForCapacity();
  sizeQueriesForCapacity();
  sizeCellsForCapacity();
  sizeCellQueriesForCapacity();
}

int maximumPopulation() { return chosenMaximumPopulation; }

int agentCapacity() { return std::max(MinimumAgentCapacity, chosenMaximumPopulation); }

}  // namespace swarm
