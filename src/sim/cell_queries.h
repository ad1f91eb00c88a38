#pragma once

#include <cstdint>

#include "sim/cell_grid.h"
#include "sim/lane_scan.h"

namespace swarm {

// The candidates of the lane scans (lane_scan.h), found in the cells around agent i instead of
// among all live agents: every agent that the lanes cannot rule out is among them, in index
// order. Each returns the number found, or -1 when the query must scan: agent i has no
// position in the lanes, or the cells to visit would cost more than the scan.

// A candidate found in the cells, as one number that sorts by the agent's index: the index,
// whether the lanes settle that it lies in the box, and its place among the agents sorted into
// the grid, where a sight query reads its velocity beside its neighbours' (None for an agent
// moved since the grid was built: the world's records then serve).
class CellCandidate {
 public:
  CellCandidate() = default;
  CellCandidate(int index, bool surelyInside, int place)
      : bits_(static_cast<std::uint64_t>(index) << 32 | std::uint64_t{surelyInside} << 31 |
              static_cast<std::uint32_t>(place + 1)) {}

  int index() const { return static_cast<int>(bits_ >> 32); }
  bool surelyInside() const { return (bits_ >> 31) & 1; }
  bool placed() const { return (bits_ & 0x7FFF'FFFF) != 0; }
  int place() const { return static_cast<int>(bits_ & 0x7FFF'FFFF) - 1; }

  friend bool operator<(CellCandidate a, CellCandidate b) { return a.bits_ < b.bits_; }

 private:
  std::uint64_t bits_ = 0;
};

// For a sight box of half-width `radius` (1 up to MaxLaneSightRadius).
int cellSightCandidates(const CellGrid& grid, const PositionLanes& lanes, int i, int radius,
                        CellCandidate* found);

// For the nearest neighbour, among the agents whose whole-pixel distance may be below
// `searchLimit`.
int cellNearestCandidates(const CellGrid& grid, const PositionLanes& lanes, int i,
                          bool withDepth, int searchLimit, CellCandidate* found);

// Sizes the queries' own buffer for agentCapacity() records; called once at start.
void sizeCellQueriesForCapacity();

}  // namespace swarm
