#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "sim/lane_scan.h"
#include "sim/neighbour_search.h"
#include "sim/position_lanes.h"

namespace swarm {

// The live agents sorted into square cells of whole pixels by their float lanes, each cell
// hashed to one of a fixed number of buckets. A bucket may hold agents of several cells, so
// whoever reads one still tests every agent found there. Agents whose lanes miss a coordinate
// (NaN: far out or not finite) sit in a bucket of their own that every query reads.
//
// The grid is built from the lanes when a query first needs it after they were rebuilt (each
// step): every bucket's agents side by side, in index order, as lanes of their own, so that a
// row of cells is swept eight agents an instruction. The cells of a row go to consecutive
// buckets, so that the cells of a row that a query reads lie side by side too.
//
// Within the step the grid follows each agent that the lanes follow. An agent that stays
// within `drift()` pixels of the cell it was sorted into is updated where it lies, and a query
// reads the cells around its box widened by that drift; an agent that goes further (a wrap
// across the world, a leap) leaves an empty place behind and joins a short list of the agents
// that moved into its new bucket, read with the bucket.
class CellGrid {
 public:
  static constexpr int None = -1;

  explicit CellGrid(int capacity);

  int cellSize() const { return cellSize_; }
  int drift() const { return drift_; }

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

  // The velocity of an agent sorted into the grid, which a sight query sums, kept beside its
  // neighbours' rather than in records far apart: exactly the world's values.
  struct Velocity {
    Extended dx, dy;
  };
  const Velocity& velocity(int place) const { return velocities_[place]; }
  // A query about to read some asks for them all at once rather than one by one.
  void prefetchVelocity(int place) const { __builtin_prefetch(&velocities_[place]); }

  // The margin of a sight box that settles every comparison between the grid's lanes.
  float sightMargin() const { return sightMarginWithin(largestCoordinate_); }

  // The agents sorted in when the grid was built, their places numbered from 0; an empty place
  // is named None.
  PlacedLanes sorted() const {
    return {sortedX_.data(), sortedY_.data(), sortedZ_.data(), sortedIndex_.data()};
  }

  // Visits the buckets holding cells x0 to x1 of row cy, each once per query: a bucket that an
  // earlier cell of the same query read is skipped. Calls sweep(first, count) for each run of
  // sorted agents (of sorted()), and moved(index, entry) for each agent moved in since.
  template <class Sweep, class Moved>
  void visitRow(int x0, int x1, int cy, Sweep sweep, Moved moved) const {
    int runBegin = 0, runEnd = 0;  // the sorted agents of the buckets read, not yet swept
    std::uint32_t last = 0;
    bool open = false;
    for (int cx = x0; cx <= x1; ++cx) {
      const std::uint32_t b = bucketOf(cx, cy);
      if (!firstVisit(b)) continue;
      // Consecutive buckets hold consecutive runs: one sweep reads them all.
      if (!open || b != last + 1) {
        if (open) sweep(runBegin, runEnd - runBegin);
        runBegin = buckets_[b].begin;
        open = true;
      }
      runEnd = buckets_[b + 1].begin;
      last = b;
      visitMoved(b, moved);
    }
    if (open) sweep(runBegin, runEnd - runBegin);
  }

  // Visits the agents of the bucket holding cell (cx, cy), as visit(index, entry, place), once
  // per query; the place is None for an agent moved in since the grid was built.
  template <class Visit>
  void visitCell(int cx, int cy, Visit visit) const {
    const std::uint32_t b = bucketOf(cx, cy);
    if (firstVisit(b)) visitBucket(b, visit);
  }

  // Visits the agents with no position in the lanes, as visitCell does.
  template <class Visit>
  void visitUnplaced(Visit visit) const {
    visitBucket(unplacedBucket(), visit);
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
  // The cells of a row go to consecutive buckets; rows start at scattered buckets.
  std::uint32_t bucketOf(int cx, int cy) const {
    std::uint32_t row = static_cast<std::uint32_t>(cy) * 0x9E3779B1u;
    row ^= row >> 15;
    return (row + static_cast<std::uint32_t>(cx)) & bucketMask_;
  }
  std::uint32_t unplacedBucket() const { return bucketMask_ + 1; }
  std::uint32_t bucketFor(const Entry& entry) const;
  Entry entryOf(const PositionLanes& lanes, int j) const;
  bool staysInCell(int j, const Entry& entry) const;
  void noteStep(const Entry& from, const Entry& to);
  void noteCoordinates(const Entry& entry);
  int driftFor(int cellSize) const;
  void append(const Entry& entry, std::uint32_t bucket);

  // Whether this query reads bucket b for the first time; it then counts as read.
  bool firstVisit(std::uint32_t b) const {
    if (buckets_[b].stamp == queryStamp_) return false;
    buckets_[b].stamp = queryStamp_;
    return true;
  }

  // Where a bucket's sorted agents begin (they end where the next bucket's begin), its moved
  // list, and the last query that read it.
  struct Bucket {
    int begin = 0;
    int movedHead = None;
    mutable std::uint32_t stamp = 0;
  };

  Entry sortedEntry(int place) const {
    return {sortedX_[place], sortedY_[place], sortedZ_[place], sortedIndex_[place]};
  }
  void setSorted(int place, const Entry& entry);

  template <class Visit>
  void visitMoved(std::uint32_t b, Visit visit) const {
    for (int k = buckets_[b].movedHead; k != None; k = moved_[k].next) {
      const Entry& entry = moved_[k].entry;
      if (entry.index != None) visit(entry.index, entry, None);
    }
  }

  template <class Visit>
  void visitBucket(std::uint32_t b, Visit visit) const {
    for (int k = buckets_[b].begin; k != buckets_[b + 1].begin; ++k) {
      if (sortedIndex_[k] != None) visit(sortedIndex_[k], sortedEntry(k), k);
    }
    visitMoved(b, visit);
  }

  int cellSize_ = 1;
  double inverseSize_ = 1.0;
  int drift_ = 0;
  float largestStep_ = -1;  // the largest move followed since the grid was built; -1 for none
  float largestCoordinate_ = 0;  // in magnitude, of every lane the grid has held since built
  std::uint32_t bucketMask_ = 0;
  std::vector<Bucket> buckets_;  // the unplaced one, then one that only ends it
  // The agents by bucket, as the grid was built, and their velocities; room for a sweep's last
  // vector beyond (masked off, whatever it holds).
  std::vector<float> sortedX_, sortedY_, sortedZ_;
  std::vector<int> sortedIndex_;
  std::vector<Velocity> velocities_;
  // Per agent: the bucket and cell it was sorted into, and its place there, or None once it
  // has left; then its place among the moved, or None.
  std::vector<std::uint32_t> builtBucket_;
  std::vector<int> cellX_, cellY_, place_, movedPlace_;
  // The agents that left their cell since the grid was built, in the order they moved, each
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

// The grid as it stands for a query now, built first when out of date or when its cells are
// not of the size this use wants; null when the query must scan: the search or the
// population asks for the scan, or the cells would be as large as the world.
const CellGrid* trustedCells(const PositionLanes& lanes, CellUse use);

// The lanes followed agent j: the grid follows it too.
void cellsFollow(const PositionLanes& lanes, int j);

// Sizes the grid for agentCapacity() records; called once at start.
void sizeCellsForCapacity();

}  // namespace swarm
