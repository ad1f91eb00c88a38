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
  chooseNeighbourCells();
  linkWithinCells();
  linkNeighbourCells();
  return countGroups(agents);
}

// The cells near enough to hold a pair linked with an agent of a cell: as many cells out as the
// radius spans, and one more for the agents' places within their cells; of each pair of
// opposite offsets only the one ahead, so that each pair of cells is looked at once, and none
// farther out than the grid reaches.
void GroupFinder::chooseNeighbourCells() {
  const double radius = std::sqrt(radiusSquared_);
  const auto reach = [&](double cellLength, int cells) {
    return static_cast<int>(std::min(radius / cellLength, double(cells))) + 1;
  };
  const int columns = std::min(reach(grid_.cellWidth(), grid_.columns()), grid_.columns() - 1);
  const int rows = std::min(reach(grid_.cellHeight(), grid_.rows()), grid_.rows() - 1);
  ahead_.clear();
  for (int down = 0; down <= rows; ++down) {
    for (int across = -columns; across <= columns; ++across) {
      if (down == 0 && across <= 0) continue;
      const double gapX = std::max(0, std::abs(across) - 1) * grid_.cellWidth();
      const double gapY = std::max(0, down - 1) * grid_.cellHeight();
      if (gapX * gapX + gapY * gapY <= radiusSquared_) ahead_.push_back({across, down});
    }
  }
}

void GroupFinder::linkWithinCells() {
  for (int cell = 0; cell < grid_.cells(); ++cell) {
    const int first = grid_.firstSlot(cell), end = grid_.endSlot(cell);
    for (int slot = first + 1; slot < end; ++slot) {
      if (wholeCells_) {
        sets_.join(first, slot);
        continue;
      }
      for (int other = first; other < slot; ++other)
        if (linked(other, slot)) sets_.join(other, slot);
    }
  }
}

void GroupFinder::linkNeighbourCells() {
  for (int cell = 0; cell < grid_.cells(); ++cell) {
    if (grid_.firstSlot(cell) == grid_.endSlot(cell)) continue;
    const int column = grid_.columnOf(cell), row = grid_.rowOf(cell);
    for (const auto [across, down] : ahead_) {
      const int other = grid_.cellAt(column + across, row + down);
      if (other >= 0 && other != cell) linkCells(cell, other);
    }
  }
}

void GroupFinder::linkCells(int a, int b) {
  const int firstA = grid_.firstSlot(a), endA = grid_.endSlot(a);
  const int firstB = grid_.firstSlot(b), endB = grid_.endSlot(b);
  if (firstB == endB) return;
  if (wholeCells_ && sets_.root(firstA) == sets_.root(firstB)) return;
  for (int i = firstA; i < endA; ++i) {
    for (int j = firstB; j < endB; ++j) {
      if (!linked(i, j)) continue;
      sets_.join(i, j);
      if (wholeCells_) return;  // both cells are one group now
    }
  }
}

bool GroupFinder::linked(int i, int j) const {
  const double dx = plane_.alongX(grid_.xs()[i], grid_.xs()[j]);
  const double dy = plane_.alongY(grid_.ys()[i], grid_.ys()[j]);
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
