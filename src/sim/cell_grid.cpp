#include "sim/cell_grid.h"

#include <algorithm>
#include <bit>

namespace swarm {
namespace {

// Two buckets an agent keep collisions between cells rare.
std::uint32_t bucketCountFor(int capacity) {
  return std::bit_ceil(static_cast<std::uint32_t>(2 * std::max(capacity, 1)));
}

CellGrid grid(agentCapacity());

}  // namespace

CellGrid::CellGrid(int capacity)
    : bucketMask_(bucketCountFor(capacity) - 1),
      buckets_(bucketMask_ + 2),
      sorted_(capacity),
      builtBucket_(capacity, None),
      place_(capacity, 0),
      movedPlace_(capacity, None),
      moved_(2 * static_cast<std::size_t>(capacity)) {}

void CellGrid::beginQuery() const {
  if (++queryStamp_ != 0) return;
  // The stamps wrapped around: start them over so that no bucket looks already visited.
  for (const Bucket& bucket : buckets_) bucket.stamp = 0;
  queryStamp_ = 1;
}

CellGrid::Entry CellGrid::entryOf(const PositionLanes& lanes, int j) const {
  return {lanes.x[j], lanes.y[j], lanes.z[j], j};
}

int CellGrid::bucketFor(const Entry& entry) const {
  // A depth with no lane makes the distance in 3D anything, even 0, wherever the agent is.
  if (std::isnan(entry.x) || std::isnan(entry.y) || std::isnan(entry.z)) return unplacedBucket();
  return static_cast<int>(bucketOf(cellOf(entry.x), cellOf(entry.y)));
}

// A counting sort by bucket: count, place each bucket's range, then fill the ranges.
// As many buckets as the live agents need, of those made for every record.
void CellGrid::rebuild(const PositionLanes& lanes, int cellSize) {
  cellSize_ = cellSize;
  inverseSize_ = 1.0 / cellSize;
  bucketMask_ = bucketCountFor(lanes.live) - 1;
  const auto used = buckets_.begin() + bucketMask_ + 2;
  for (auto bucket = buckets_.begin(); bucket != used; ++bucket) {
    bucket->end = 0;  // counts the bucket's agents first
    bucket->movedHead = None;
  }
  for (int j = 0; j < lanes.live; ++j) {
    builtBucket_[j] = bucketFor(entryOf(lanes, j));
    movedPlace_[j] = None;
    buckets_[builtBucket_[j]].end += 1;
  }
  int start = 0;
  for (auto bucket = buckets_.begin(); bucket != used; ++bucket) {
    bucket->begin = start;
    start += bucket->end;
    bucket->end = bucket->begin;
  }
  for (int j = 0; j < lanes.live; ++j) {
    place_[j] = buckets_[builtBucket_[j]].end++;
    sorted_[place_[j]] = entryOf(lanes, j);
  }
  movedCount_ = 0;
  built = true;
}

void CellGrid::append(const Entry& entry, int bucket) {
  movedPlace_[entry.index] = movedCount_;
  moved_[movedCount_++] = {entry, buckets_[bucket].movedHead};
  buckets_[bucket].movedHead = movedPlace_[entry.index];
}

// An agent that stays in its bucket as built is updated where it lies; one that has left it
// is appended to the moved, its earlier entries there, if any, left empty.
bool CellGrid::follow(const PositionLanes& lanes, int j) {
  const Entry entry = entryOf(lanes, j);
  const int bucket = bucketFor(entry);
  if (movedPlace_[j] == None) {
    Entry& built = sorted_[place_[j]];
    if (bucket == builtBucket_[j]) {
      built = entry;
      return true;
    }
    built.index = None;
  } else {
    moved_[movedPlace_[j]].entry.index = None;
  }
  if (movedCount_ == static_cast<int>(moved_.size())) return false;
  append(entry, bucket);
  return true;
}

const CellGrid* trustedCells(const PositionLanes& lanes) {
  if (neighbourSearch() == NeighbourSearch::Scan) return nullptr;
  const int cellSize = cellSizeFor(lanes.live);
  if (!cellsServe(lanes.live, cellSize)) return nullptr;
  if (!grid.built || grid.lanesGeneration != lanes.generation || grid.cellSize() != cellSize) {
    grid.rebuild(lanes, cellSize);
    grid.lanesGeneration = lanes.generation;
  }
  return &grid;
}

void cellsFollow(const PositionLanes& lanes, int j) {
  if (!grid.built || grid.lanesGeneration != lanes.generation) return;
  if (!grid.follow(lanes, j)) grid.built = false;
}

void sizeCellsForCapacity() { grid = CellGrid(agentCapacity()); }

}  // namespace swarm
