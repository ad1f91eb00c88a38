#include "sim/neighbour_search.h"

#include <string_view>
#include <utility>

#include <algorithm>
#include <cmath>

#include "sim/world.h"

namespace swarm {
namespace {

NeighbourSearch chosenSearch = NeighbourSearch::Auto;

// Cells this large hold most of the world: scanning costs less than visiting them.
bool coversTheWorld(int cellSize) {
  return 2 * static_cast<long long>(cellSize) > std::max(world.worldWidth, world.worldHeight);
}

// The nine cells around a query reach a sixteenth of the world or more: the sweep over the
// lanes, eight agents an instruction, then costs less than reading them cell by cell.
bool reachesMuchOfTheWorld(int cellSize) {
  const double block = 9.0 * cellSize * cellSize;
  return 16 * block > static_cast<double>(world.worldWidth) * world.worldHeight;
}

}  // namespace

void useNeighbourSearch(NeighbourSearch search) { chosenSearch = search; }

NeighbourSearch neighbourSearch() { return chosenSearch; }

// No smaller than the average spacing of the agents over the world, so that a nearest
// neighbour is a cell or two away; for sight, large enough to hold everything in sight of a
// point inside it.
int cellSizeFor(CellUse use, int live) {
  const double area = std::max(1.0, static_cast<double>(world.worldWidth) * world.worldHeight);
  const int spacing = static_cast<int>(std::ceil(std::sqrt(area / std::max(live, 1))));
  return use == CellUse::Sight ? std::max(world.sightRadius + 1, spacing) : spacing;
}

bool cellsServe(int live, int cellSize) {
  if (coversTheWorld(cellSize)) return false;
  switch (chosenSearch) {
    case NeighbourSearch::Scan: return false;
    case NeighbourSearch::Cells: return true;
    case NeighbourSearch::Auto:
      return live >= AutoCellsPopulation && !reachesMuchOfTheWorld(cellSize);
  }
  return false;
}

bool neighbourSearchNamed(const char* name, NeighbourSearch& search) {
  static constexpr std::pair<std::string_view, NeighbourSearch> searches[] = {
      {"scan", NeighbourSearch::Scan},
      {"cells", NeighbourSearch::Cells},
      {"auto", NeighbourSearch::Auto},
  };
  for (const auto& [named, each] : searches) {
    if (named == name) {
      search = each;
      return true;
    }
  }
  return false;
}

}  // namespace swarm
