#include "measure/groups.h"

#include <algorithm>
#include <cmath>

namespace measure {

namespace {
// A cell's diagonal stays this much short of the radius, so that an agent that rounding puts
// into a neighbouring cell is still in reach of every other there.
constexpr double DiagonalMargin = 1.0 - 1e-9;
}  // namespace

Groups GroupFinder::find(std::span<const double> xs, std::span<const double> ys,
                         const Plane& plane, double radius) {
  const int agents = static_cast<int>(xs.size());
  plane_ = plane;
  radiusSquared_ = radius * radius;
  grid_.build(xs, ys, plane, radius * DiagonalMargin / std::sqrt(2.0));
  const double diagonalSquared =
      grid_.cellWidth() * grid_.cellWidth() + grid_.cellHeight() * grid_.cellHeight();
  wholeCells_ = diagonalSquared <= radiusSquared_ * DiagonalMargin;
  sets_.reset(agents);
  linkWithinCells(xs, ys);
  linkNeighbourCells(xs, ys);
  return countGroups(agents);
}

void GroupFinder::linkWithinCells(std::span<const double> xs, std::span<const double> ys) {
  for (int cell = 0; cell < grid_.columns() * grid_.rows(); ++cell) {
    const auto members = grid_.agentsIn(cell);
    for (std::size_t m = 1; m < members.size(); ++m) {
      if (wholeCells_) {
        sets_.join(members[0], members[m]);
        continue;
      }
      for (std::size_t k = 0; k < m; ++k)
        if (linked(members[k], members[m], xs, ys)) sets_.join(members[k], members[m]);
    }
  }
}

// Each pair of cells once, from the lower-numbered; only cells near enough to hold a linked
// pair, which is as many rings out as the radius spans cells, and one more for the agents'
// places within their cells.
void GroupFinder::linkNeighbourCells(std::span<const double> xs, std::span<const double> ys) {
  const double cellSide = std::min(grid_.cellWidth(), grid_.cellHeight());
  const int rings = static_cast<int>(std::min(std::sqrt(radiusSquared_) / cellSide, 1e6)) + 1;
  for (int cell = 0; cell < grid_.columns() * grid_.rows(); ++cell) {
    if (grid_.agentsIn(cell).empty()) continue;
    const int column = grid_.columnOf(cell), row = grid_.rowOf(cell);
    for (int ring = 1; ring <= rings; ++ring) {
      grid_.forEachCellOnRing(column, row, ring, [&](int other) {
        if (other > cell) linkCells(cell, other, xs, ys);
      });
      if (grid_.ringsCoverGrid(column, row, ring)) break;
    }
  }
}

void GroupFinder::linkCells(int a, int b, std::span<const double> xs,
                            std::span<const double> ys) {
  const auto inA = grid_.agentsIn(a), inB = grid_.agentsIn(b);
  if (inB.empty()) return;
  if (wholeCells_ && sets_.root(inA[0]) == sets_.root(inB[0])) return;
  for (const int i : inA) {
    for (const int j : inB) {
      if (!linked(i, j, xs, ys)) continue;
      sets_.join(i, j);
      if (wholeCells_) return;  // both cells are one group now
    }
  }
}

bool GroupFinder::linked(int i, int j, std::span<const double> xs,
                         std::span<const double> ys) const {
  const double dx = plane_.alongX(xs[i], xs[j]), dy = plane_.alongY(ys[i], ys[j]);
  return dx * dx + dy * dy <= radiusSquared_;
}

Groups GroupFinder::countGroups(int agents) {
  Groups groups;
  for (int i = 0; i < agents; ++i) {
    if (!sets_.isRoot(i)) continue;
    ++groups.count;
    groups.largest = std::max(groups.largest, sets_.sizeOf(i));
  }
  return groups;
}

}  // namespace measure
