#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "sim/position_lanes.h"

namespace swarm {

// How the neighbourhood queries find the agents near one: by looking at every live agent, or
// at those in the cells around it. Both give exactly the same answers; Auto takes the cells
// only for populations large enough to gain from them.
enum class NeighbourSearch { Scan, Cells, Auto };

void useNeighbourSearch(NeighbourSearch search);
NeighbourSearch neighbourSearch();

// At and above this population Auto answers from the cells.
constexpr int AutoCellsPopulation = 1500;

// The live agents sorted into square cells of whole pixels by their float lanes, each cell
// hashed to one of a fixed number of buckets. A bucket may hold agents of several cells, so
// whoever reads one still tests every agent found there. Agents whose lanes miss a coordinate
// (NaN: far out or not finite) sit in a list of their own that every query reads. The grid is
// built from the lanes when a query first needs it after they were rebuilt, and follows each
// agent that the lanes follow, so it is exactly as current as they are.
class CellGrid {
 public:
  explicit CellGrid(int capacity);

  int cellSize() const { return cellSize_; }

  // The cell of a coordinate, finite and not far beyond 2^20 in magnitude. Monotone: a larger
  // coordinate never lies in a lower cell.
  int cellOf(double coordinate) const {
    return static_cast<int>(std::floor(coordinate * inverseSize_));
  }

  // Visits the agents of the bucket holding cell (cx, cy), once per query: a bucket that an
  // earlier cell of the same query shares is skipped. Returns false for such a bucket.
  template <class Visit>
  bool visitCell(int cx, int cy, Visit visit) const {
    const std::uint32_t bucket = bucketOf(cx, cy);
    if (bucketStamps_[bucket] == queryStamp_) return false;
    bucketStamps_[bucket] = queryStamp_;
    visitList(heads_[bucket], visit);
    return true;
  }

  // Visits the agents with no position in the lanes.
  template <class Visit>
  void visitUnplaced(Visit visit) const {
    visitList(heads_[unplacedList()], visit);
  }

  // A new query begins: every bucket may be visited again.
  void beginQuery() const;

  // Used by the grid's upkeep (cell_grid.cpp).
  void rebuild(const PositionLanes& lanes, int cellSize);
  void follow(const PositionLanes& lanes, int j);
  unsigned lanesGeneration = 0;
  bool built = false;

 private:
  static constexpr int None = -1;

  std::uint32_t bucketOf(int cx, int cy) const {
    std::uint32_t h = static_cast<std::uint32_t>(cx) * 0x9E3779B1u ^
                      static_cast<std::uint32_t>(cy) * 0x85EBCA77u;
    h ^= h >> 15;
    return h & bucketMask_;
  }
  int unplacedList() const { return static_cast<int>(bucketMask_) + 1; }
  int listFor(const PositionLanes& lanes, int j) const;
  void link(int j, int list);
  void unlink(int j);

  template <class Visit>
  void visitList(int j, Visit visit) const {
    for (; j != None; j = next_[j]) visit(j);
  }

  int cellSize_ = 1;
  double inverseSize_ = 1.0;
  std::uint32_t bucketMask_ = 0;
  std::vector<int> heads_;  // per bucket, then the unplaced list
  std::vector<int> next_, previous_, listOf_;  // per agent
  mutable std::vector<std::uint32_t> bucketStamps_;
  mutable std::uint32_t queryStamp_ = 0;
};

// The grid as it stands for a query now, built first when out of date; null when the query
// must scan: the search or the population asks for the scan, the lanes are not trusted, or
// the cells would be as large as the world.
const CellGrid* trustedCells(const PositionLanes& lanes);

// The lanes followed agent j: the grid follows it too.
void cellsFollow(const PositionLanes& lanes, int j);

// Sizes the grid for agentCapacity() records; called once at start.
void sizeCellsForCapacity();

}  // namespace swarm
