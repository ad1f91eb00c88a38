#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "sim/neighbour_search.h"
#include "sim/position_lanes.h"

namespace swarm {

// The live agents sorted into square cells of whole pixels by their float lanes, each cell
// hashed to one of a fixed number of buckets. A bucket may hold agents of several cells, so
// whoever reads one still tests every agent found there. Agents whose lanes miss a coordinate
// (NaN: far out or not finite) sit in a bucket of their own that every query reads.
//
// Each bucket's agents lie side by side, sorted there when the grid is built; an agent that
// leaves its bucket afterwards leaves an empty place behind and joins a short list of the
// agents that moved into the bucket since. The grid is built from the lanes when a query first
// needs it after they were rebuilt (each step), and follows each agent that the lanes follow,
// so it is exactly as current as they are.
class CellGrid {
 public:
  explicit CellGrid(int capacity);

  int cellSize() const { return cellSize_; }

  // The cell of a coordinate, finite and not far beyond 2^20 in magnitude. Monotone: a larger
  // coordinate never lies in a lower cell.
  int cellOf(double coordinate) const {
    return static_cast<int>(std::floor(coordinate * inverseSize_));
  }

  // An agent's lanes as the grid holds them, so that a visit reads one place.
  struct Entry {
    float x, y, z;
    int index;  // the agent's, or None for a place left empty
  };

  // Visits the agents of the bucket holding cell (cx, cy), as visit(index, entry), once per
  // query: a bucket that an earlier cell of the same query shares is skipped.
  template <class Visit>
  void visitCell(int cx, int cy, Visit visit) const {
    const std::uint32_t bucket = bucketOf(cx, cy);
    if (bucketStamps_[bucket] == queryStamp_) return;
    bucketStamps_[bucket] = queryStamp_;
    visitBucket(static_cast<int>(bucket), visit);
  }

  // Visits the agents with no position in the lanes.
  template <class Visit>
  void visitUnplaced(Visit visit) const {
    visitBucket(unplacedBucket(), visit);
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
  int unplacedBucket() const { return static_cast<int>(bucketMask_) + 1; }
  int bucketFor(const Entry& entry) const;
  Entry entryOf(const PositionLanes& lanes, int j) const;
  void linkMoved(int j, int bucket);
  void unlinkMoved(int j);

  template <class Visit>
  void visitBucket(int bucket, Visit visit) const {
    const Entry* const end = sorted_.data() + ends_[bucket];
    for (const Entry* entry = sorted_.data() + begins_[bucket]; entry != end; ++entry) {
      if (entry->index != None) visit(entry->index, *entry);
    }
    for (int j = movedHeads_[bucket]; j != None; j = movedNext_[j]) visit(j, moved_[j]);
  }

  int cellSize_ = 1;
  double inverseSize_ = 1.0;
  std::uint32_t bucketMask_ = 0;
  // Per bucket, the unplaced one last: where its sorted agents lie, and its moved list.
  std::vector<int> begins_, ends_, movedHeads_;
  std::vector<Entry> sorted_;  // the agents by bucket, as the grid was built
  // Per agent: its bucket and place in sorted_ as built, and once it has left that bucket,
  // its entry, bucket and neighbours in a moved list.
  std::vector<int> builtBucket_, place_;
  std::vector<Entry> moved_;
  std::vector<int> movedBucket_, movedNext_, movedPrevious_;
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
