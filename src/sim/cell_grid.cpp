#include "sim/cell_grid.h"

#include <algorithm>
#include <bit>

namespace swarm {
namespace {

NeighbourSearch chosenSearch = NeighbourSearch::Auto;

// Two buckets an agent keep collisions between cells rare.
std::uint32_t bucketCountFor(int capacity) {
  return std::bit_ceil(static_cast<std::uint32_t>(2 * std::max(capacity, 1)));
}

CellGrid grid(agentCapacity());

bool cellsWanted(int live) {
  switch (chosenSearch) {
    case NeighbourSearch::Scan: return false;
    case NeighbourSearch::Cells: return true;
    case NeighbourSearch::Auto: return live >= AutoCellsPopulation;
  }
  return false;
}

// A cell holds everything in sight of a point inside it, and is no smaller than the average
// spacing of the agents over the world, so that a nearest neighbour is a cell or two away.
int wantedCellSize(int live) {
  const double area = std::max(1.0, static_cast<double>(world.worldWidth) * world.worldHeight);
  const double spacing = std::sqrt(area / std::max(live, 1));
  return std::max(world.sightRadius + 1, static_cast<int>(std::ceil(spacing)));
}

// Cells this large hold most of the world: scanning costs less than visiting them.
bool coversTheWorld(int cellSize) {
  return 2 * static_cast<long long>(cellSize) > std::max(world.worldWidth, world.worldHeight);
}

}  // namespace

void useNeighbourSearch(NeighbourSearch search) { chosenSearch = search; }

NeighbourSearch neighbourSearch() { return chosenSearch; }

CellGrid::CellGrid(int capacity)
    : bucketMask_(bucketCountFor(capacity) - 1),
      begins_(bucketMask_ + 2, 0),
      ends_(bucketMask_ + 2, 0),
      movedHeads_(bucketMask_ + 2, None),
      sorted_(capacity),
      builtBucket_(capacity, None),
      place_(capacity, 0),
      moved_(capacity),
      movedBucket_(capacity, None),
      movedNext_(capacity, None),
      movedPrevious_(capacity, None),
      bucketStamps_(bucketMask_ + 1, 0) {}

void CellGrid::beginQuery() const {
  if (++queryStamp_ != 0) return;
  // The stamps wrapped around: start them over so that no bucket looks already visited.
  std::fill(bucketStamps_.begin(), bucketStamps_.end(), 0);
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
  const auto buckets = static_cast<std::ptrdiff_t>(bucketMask_) + 2;
  std::fill(ends_.begin(), ends_.begin() + buckets, 0);
  std::fill(movedHeads_.begin(), movedHeads_.begin() + buckets, None);
  for (int j = 0; j < lanes.live; ++j) {
    builtBucket_[j] = bucketFor(entryOf(lanes, j));
    movedBucket_[j] = None;
    ends_[builtBucket_[j]] += 1;
  }
  int start = 0;
  for (std::ptrdiff_t b = 0; b < buckets; ++b) {
    begins_[b] = start;
    start += ends_[b];
    ends_[b] = begins_[b];
  }
  for (int j = 0; j < lanes.live; ++j) {
    place_[j] = ends_[builtBucket_[j]]++;
    sorted_[place_[j]] = entryOf(lanes, j);
  }
  built = true;
}

void CellGrid::linkMoved(int j, int bucket) {
  movedBucket_[j] = bucket;
  movedPrevious_[j] = None;
  movedNext_[j] = movedHeads_[bucket];
  if (movedNext_[j] != None) movedPrevious_[movedNext_[j]] = j;
  movedHeads_[bucket] = j;
}

void CellGrid::unlinkMoved(int j) {
  const int next = movedNext_[j];
  if (movedPrevious_[j] != None) {
    movedNext_[movedPrevious_[j]] = next;
  } else {
    movedHeads_[movedBucket_[j]] = next;
  }
  if (next != None) movedPrevious_[next] = movedPrevious_[j];
}

// An agent that stays in its bucket is updated where it lies; one that leaves joins (or
// changes) a moved list and stays on such lists until the grid is built again.
void CellGrid::follow(const PositionLanes& lanes, int j) {
  const Entry entry = entryOf(lanes, j);
  const int bucket = bucketFor(entry);
  if (movedBucket_[j] == None) {
    Entry& built = sorted_[place_[j]];
    if (bucket == builtBucket_[j]) {
      built = entry;
      return;
    }
    built.index = None;
  } else {
    unlinkMoved(j);
  }
  moved_[j] = entry;
  linkMoved(j, bucket);
}

const CellGrid* trustedCells(const PositionLanes& lanes) {
  if (!cellsWanted(lanes.live)) return nullptr;
  const int cellSize = wantedCellSize(lanes.live);
  if (coversTheWorld(cellSize)) return nullptr;
  if (!grid.built || grid.lanesGeneration != lanes.generation || grid.cellSize() != cellSize) {
    grid.rebuild(lanes, cellSize);
    grid.lanesGeneration = lanes.generation;
  }
  return &grid;
}

void cellsFollow(const PositionLanes& lanes, int j) {
  if (grid.built && grid.lanesGeneration == lanes.generation) grid.follow(lanes, j);
}

void sizeCellsForCapacity() { grid = CellGrid(agentCapacity()); }

}  // namespace swarm
