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
    const Bucket& bucket = buckets_[bucketOf(cx, cy)];
    if (bucket.stamp == queryStamp_) return;
    bucket.stamp = queryStamp_;
    visitBucket(bucket, visit);
  }

  // Visits the agents with no position in the lanes.
  template <class Visit>
  void visitUnplaced(Visit visit) const {
    visitBucket(buckets_[unplacedBucket()], visit);
  }

  // A new query begins: every bucket may be visited again.
  void beginQuery() const;

  // Used by the grid's upkeep (cell_grid.cpp).
  void rebuild(const PositionLanes& lanes, int cellSize);
  // Returns false when the grid can hold no more moves and must be built again.
  bool follow(const PositionLanes& lanes, int j);
  unsigned lanesGeneration = 0;
  bool built = false;

 private:
  static constexpr int None = -1;

  // The cells of a row go to consecutive buckets, so that the few cells of a row that a query
  // reads lie side by side; rows start at scattered buckets.
  std::uint32_t bucketOf(int cx, int cy) const {
    std::uint32_t row = static_cast<std::uint32_t>(cy) * 0x9E3779B1u;
    row ^= row >> 15;
    return (row + static_cast<std::uint32_t>(cx)) & bucketMask_;
  }
  int unplacedBucket() const { return static_cast<int>(bucketMask_) + 1; }
  int bucketFor(const Entry& entry) const;
  Entry entryOf(const PositionLanes& lanes, int j) const;
  void append(const Entry& entry, int bucket);

  // Where a bucket's sorted agents lie, its moved list, and the last query that read it.
  struct Bucket {
    int begin = 0, end = 0;
    int movedHead = None;
    mutable std::uint32_t stamp = 0;
  };

  template <class Visit>
  void visitBucket(const Bucket& bucket, Visit visit) const {
    const Entry* const end = sorted_.data() + bucket.end;
    for (const Entry* entry = sorted_.data() + bucket.begin; entry != end; ++entry) {
      if (entry->index != None) visit(entry->index, *entry);
    }
    for (int k = bucket.movedHead; k != None; k = moved_[k].next) {
      const Entry& entry = moved_[k].entry;
      if (entry.index != None) visit(entry.index, entry);
    }
  }

  int cellSize_ = 1;
  double inverseSize_ = 1.0;
  std::uint32_t bucketMask_ = 0;
  std::vector<Bucket> buckets_;  // the unplaced one last
  std::vector<Entry> sorted_;  // the agents by bucket, as the grid was built
  // Per agent: its bucket and place in sorted_ as built, then its place among the moved.
  std::vector<int> builtBucket_, place_, movedPlace_;
  // The agents that left their bucket since the grid was built, in the order they moved, each
  // linked to the next newcomer of the same bucket; an agent that moves on leaves an empty
  // entry. Side by side, so that the few a query reads are near each other.
  struct Moved {
    Entry entry;
    int next;
  };
  std::vector<Moved> moved_;
  int movedCount_ = 0;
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
