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
      heads_(bucketMask_ + 2, None),
      next_(capacity, None),
      previous_(capacity, None),
      listOf_(capacity, None),
      bucketStamps_(bucketMask_ + 1, 0) {}

void CellGrid::beginQuery() const {
  if (++queryStamp_ != 0) return;
  // The stamps wrapped around: start them over so that no bucket looks already visited.
  std::fill(bucketStamps_.begin(), bucketStamps_.end(), 0);
  queryStamp_ = 1;
}

int CellGrid::listFor(const PositionLanes& lanes, int j) const {
  const float x = lanes.x[j];
  const float y = lanes.y[j];
  // A depth with no lane makes the distance in 3D anything, even 0, wherever the agent is.
  if (std::isnan(x) || std::isnan(y) || std::isnan(lanes.z[j])) return unplacedList();
  return static_cast<int>(bucketOf(cellOf(x), cellOf(y)));
}

void CellGrid::link(int j, int list) {
  listOf_[j] = list;
  previous_[j] = None;
  next_[j] = heads_[list];
  if (next_[j] != None) previous_[next_[j]] = j;
  heads_[list] = j;
}

void CellGrid::unlink(int j) {
  if (previous_[j] != None) {
    next_[previous_[j]] = next_[j];
  } else {
    heads_[listOf_[j]] = next_[j];
  }
  if (next_[j] != None) previous_[next_[j]] = previous_[j];
}

void CellGrid::rebuild(const PositionLanes& lanes, int cellSize) {
  cellSize_ = cellSize;
  inverseSize_ = 1.0 / cellSize;
  std::fill(heads_.begin(), heads_.end(), None);
  for (int j = lanes.live - 1; j >= 0; --j) link(j, listFor(lanes, j));
  built = true;
}

void CellGrid::follow(const PositionLanes& lanes, int j) {
  const int list = listFor(lanes, j);
  if (list == listOf_[j]) return;
  unlink(j);
  link(j, list);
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
