#include "sim/cell_grid.h"

#include <algorithm>
#include <bit>

#include "sim/world.h"

namespace swarm {
namespace {

// A bucket an agent, or a little more: a query reads few enough cells that the agents of
// other cells that share their buckets cost little, and the buckets stay small in memory.
std::uint32_t bucketCountFor(int capacity) {
  return std::bit_ceil(static_cast<std::uint32_t>(std::max(capacity, 1)));
}

CellGrid grid(agentCapacity());

// Room for every record, and for what a sweep's last vector reads beyond the last.
std::size_t sortedLength(int capacity) {
  return static_cast<std::size_t>(capacity) + PositionLanes::Width;
}

}  // namespace

CellGrid::CellGrid(int capacity)
    : bucketMask_(bucketCountFor(capacity) - 1),
      buckets_(bucketMask_ + 3),
      sortedX_(sortedLength(capacity), PositionLanes::FarOutside),
      sortedY_(sortedLength(capacity), PositionLanes::FarOutside),
      sortedZ_(sortedLength(capacity), PositionLanes::FarOutside),
      sortedIndex_(sortedLength(capacity), None),
      velocities_(capacity),
      builtBucket_(capacity, 0),
      cellX_(capacity, 0),
      cellY_(capacity, 0),
      place_(capacity, None),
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

std::uint32_t CellGrid::bucketFor(const Entry& entry) const {
  // A depth with no lane makes the distance in 3D anything, even 0, wherever the agent is.
  if (std::isnan(entry.x) || std::isnan(entry.y) || std::isnan(entry.z)) return unplacedBucket();
  return bucketOf(cellOf(entry.x), cellOf(entry.y));
}

// NaN, for a lane missing, never counts.
void CellGrid::noteCoordinates(const Entry& entry) {
  for (const float coordinate : {entry.x, entry.y, entry.z}) {
    if (std::fabs(coordinate) > largestCoordinate_) largestCoordinate_ = std::fabs(coordinate);
  }
}

void CellGrid::setSorted(int place, const Entry& entry) {
  sortedX_[place] = entry.x;
  sortedY_[place] = entry.y;
  sortedZ_[place] = entry.z;
  sortedIndex_[place] = entry.index;
}

// Agents rarely go faster than they went in the last step: the widest step then, in whole
// pixels, no wider than half a cell; a leap further (a wrap, a placement) does not count, for
// the agent that makes it is listed among the moved anyway.
int CellGrid::driftFor(int cellSize) const {
  const int widest = std::max(1, cellSize / 2);
  if (largestStep_ < 0) return drift_ > 0 ? std::min(drift_, widest) : widest;
  return std::clamp(static_cast<int>(std::ceil(largestStep_)), 1, widest);
}

void CellGrid::noteStep(const Entry& from, const Entry& to) {
  const float step = std::max(std::fabs(to.x - from.x), std::fabs(to.y - from.y));
  if (step > largestStep_ && step <= static_cast<float>(std::max(1, cellSize_ / 2)))
    largestStep_ = step;  // NaN never counts
}

// A counting sort by bucket: count, place each bucket's range, then fill the ranges in index
// order. As many buckets as the live agents need, of those made for every record.
void CellGrid::rebuild(const PositionLanes& lanes, int cellSize) {
  cellSize_ = cellSize;
  inverseSize_ = 1.0 / cellSize;
  drift_ = driftFor(cellSize);
  largestStep_ = -1;
  largestCoordinate_ = 0;
  bucketMask_ = bucketCountFor(lanes.live) - 1;
  // Counted into the bucket after each, so that the sums of the counts are where each begins;
  // the moved lists, empty, serve meanwhile as the places to fill next.
  const std::uint32_t used = bucketMask_ + 3;
  for (std::uint32_t b = 0; b < used; ++b) buckets_[b].begin = 0;
  for (int j = 0; j < lanes.live; ++j) {
    const Entry entry = entryOf(lanes, j);
    noteCoordinates(entry);
    builtBucket_[j] = bucketFor(entry);
    if (builtBucket_[j] != unplacedBucket()) {
      cellX_[j] = cellOf(entry.x);
      cellY_[j] = cellOf(entry.y);
    }
    movedPlace_[j] = None;
    buckets_[builtBucket_[j] + 1].begin += 1;
  }
  for (std::uint32_t b = 1; b < used; ++b) buckets_[b].begin += buckets_[b - 1].begin;
  for (std::uint32_t b = 0; b < used; ++b) buckets_[b].movedHead = buckets_[b].begin;
  for (int j = 0; j < lanes.live; ++j) {
    place_[j] = buckets_[builtBucket_[j]].movedHead++;
    setSorted(place_[j], entryOf(lanes, j));
    velocities_[place_[j]] = {world.agents[j].dx, world.agents[j].dy};
  }
  for (std::uint32_t b = 0; b < used; ++b) buckets_[b].movedHead = None;
  movedCount_ = 0;
  built = true;
}

// Whether agent j, now at `entry`, is still within the drift of the cell it was sorted into,
// so that a query widened by the drift finds it there. The same sums as the queries', exact
// in double, so that both sides agree on every cell edge.
bool CellGrid::staysInCell(int j, const Entry& entry) const {
  const bool wasUnplaced = builtBucket_[j] == unplacedBucket();
  const bool unplaced = bucketFor(entry) == unplacedBucket();
  if (wasUnplaced || unplaced) return wasUnplaced && unplaced;
  const auto near = [this](float coordinate, int cell) {
    return cellOf(static_cast<double>(coordinate) - drift_) <= cell &&
           cell <= cellOf(static_cast<double>(coordinate) + drift_);
  };
  return near(entry.x, cellX_[j]) && near(entry.y, cellY_[j]);
}

void CellGrid::append(const Entry& entry, std::uint32_t bucket) {
  movedPlace_[entry.index] = movedCount_;
  moved_[movedCount_++] = {entry, buckets_[bucket].movedHead};
  buckets_[bucket].movedHead = movedPlace_[entry.index];
}

// An agent that stays near the cell it was sorted into is updated where it lies; one that has
// gone further is appended to the moved, the place it left, if any, emptied.
bool CellGrid::follow(const PositionLanes& lanes, int j) {
  const Entry entry = entryOf(lanes, j);
  noteCoordinates(entry);
  if (place_[j] != None) {
    noteStep(sortedEntry(place_[j]), entry);
    if (staysInCell(j, entry)) {
      setSorted(place_[j], entry);
      velocities_[place_[j]] = {world.agents[j].dx, world.agents[j].dy};
      return true;
    }
    // Far outside every box, and named None for the visits that read it one by one.
    setSorted(place_[j], {PositionLanes::FarOutside, PositionLanes::FarOutside,
                          PositionLanes::FarOutside, None});
    place_[j] = None;
  } else {
    Entry& left = moved_[movedPlace_[j]].entry;
    noteStep(left, entry);
    left.index = None;
  }
  if (movedCount_ == static_cast<int>(moved_.size())) return false;
  append(entry, bucketFor(entry));
  return true;
}

namespace {

// What the cells were last asked for and the answer, worked out again only when something it
// depends on has changed: the queries ask hundreds of thousands of times a step.
struct CellChoice {
  unsigned generation = 0;
  CellUse use = CellUse::Sight;
  NeighbourSearch search = NeighbourSearch::Auto;
  int radius = 0, width = 0, height = 0;
  bool known = false;

  int cellSize = 0;
  bool serve = false;

  bool stands(const PositionLanes& lanes, CellUse asked) const {
    return known && generation == lanes.generation && use == asked &&
           search == neighbourSearch() && radius == world.sightRadius &&
           width == world.worldWidth && height == world.worldHeight;
  }

  void choose(const PositionLanes& lanes, CellUse asked) {
    *this = {lanes.generation, asked, neighbourSearch(), world.sightRadius, world.worldWidth,
             world.worldHeight, true};
    cellSize = cellSizeFor(asked, lanes.live);
    serve = cellsServe(lanes.live, cellSize);
  }
};

CellChoice choice;

}  // namespace

const CellGrid* trustedCells(const PositionLanes& lanes, CellUse use) {
  if (neighbourSearch() == NeighbourSearch::Scan) return nullptr;
  if (!choice.stands(lanes, use)) choice.choose(lanes, use);
  if (!choice.serve) return nullptr;
  if (!grid.built || grid.lanesGeneration != lanes.generation ||
      grid.cellSize() != choice.cellSize) {
    grid.rebuild(lanes, choice.cellSize);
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
