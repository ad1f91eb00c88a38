#pragma once

#include "sim/cell_grid.h"
#include "sim/lane_scan.h"

namespace swarm {

// The candidates of the lane scans (lane_scan.h), found in the cells around agent i instead of
// among all live agents: every agent that the lanes cannot rule out is among them, in index
// order. Each returns the number found, or -1 when the query must scan: agent i has no
// position in the lanes, or the cells to visit would cost more than the scan.

// For a sight box of half-width `radius` (1 up to MaxLaneSightRadius).
int cellSightCandidates(const CellGrid& grid, const PositionLanes& lanes, int i, int radius,
                        SightCandidate* found);

// For the nearest neighbour, among the agents whose whole-pixel distance may be below
// `searchLimit`.
int cellNearestCandidates(const CellGrid& grid, const PositionLanes& lanes, int i,
                          bool withDepth, int searchLimit, int* found);

// Sizes the queries' own buffer for agentCapacity() records; called once at start.
void sizeCellQueriesForCapacity();

}  // namespace swarm
