#include "measure/cell_grid.h"

#include <algorithm>
#include <cmath>

namespace measure {

void CellGrid::build(std::span<const double> xs, std::span<const double> ys, const Plane& plane,
                     double cellSize) {
  placeCells(xs, ys, plane, cellSize);
  sortAgents(xs, ys);
}

// Under Wrap the cells divide the torus evenly, hence a little smaller than asked; otherwise
// they start at the bounding box's corner.
void CellGrid::placeCells(std::span<const double> xs, std::span<const double> ys,
                          const Plane& plane, double cellSize) {
  wrap_ = plane.wrap;
  double width = plane.width, height = plane.height;
  left_ = top_ = 0;
  if (!wrap_ && !xs.empty()) {
    const auto [minX, maxX] = std::minmax_element(xs.begin(), xs.end());
    const auto [minY, maxY] = std::minmax_element(ys.begin(), ys.end());
    left_ = *minX;
    top_ = *minY;
    width = *maxX - *minX;
    height = *maxY - *minY;
  }
  if (!std::isfinite(width) || !std::isfinite(height)) width = height = 0;  // all in one cell
  const double fewestCellsSize =
      std::max({width / MostCellsAlongAxis, height / MostCellsAlongAxis,
                std::sqrt(width * height / MostCells)});
  double size = std::max(cellSize, fewestCellsSize);
  if (!(size > 0) || !std::isfinite(size)) size = 1.0;  // no sight, or positions beyond measure
  if (wrap_) {
    columns_ = std::max(1, static_cast<int>(std::ceil(width / size)));
    rows_ = std::max(1, static_cast<int>(std::ceil(height / size)));
    cellWidth_ = width / columns_;
    cellHeight_ = height / rows_;
  } else {
    // One more cell than the extent needs, so that the far edge of the box lies inside.
    columns_ = static_cast<int>(width / size) + 1;
    rows_ = static_cast<int>(height / size) + 1;
    cellWidth_ = cellHeight_ = size;
  }
}

// A counting sort: how many agents each cell holds, where each cell's slots begin, then the
// agents and their positions in their slots.
void CellGrid::sortAgents(std::span<const double> xs, std::span<const double> ys) {
  const int agents = static_cast<int>(xs.size());
  start_.assign(cells() + 1, 0);
  cellOfAgent_.resize(agents);
  cellOfSlot_.resize(agents);
  xs_.resize(agents);
  ys_.resize(agents);
  for (int i = 0; i < agents; ++i) {
    const int cell = indexAlong(ys[i] - top_, cellHeight_, rows_) * columns_ +
                     indexAlong(xs[i] - left_, cellWidth_, columns_);
    cellOfAgent_[i] = cell;
    ++start_[cell + 1];
  }
  for (int c = 0; c < cells(); ++c) start_[c + 1] += start_[c];
  for (int i = 0; i < agents; ++i) {
    const int cell = cellOfAgent_[i];
    const int slot = start_[cell]++;
    cellOfSlot_[slot] = cell;
    xs_[slot] = xs[i];
    ys_[slot] = ys[i];
  }
  for (int c = cells(); c > 0; --c) start_[c] = start_[c - 1];  // each run's end back to its start
  start_[0] = 0;
}

// Rounding may put a point on the far edge one cell beyond; a position that is not a number
// goes to the first cell rather than nowhere.
int CellGrid::indexAlong(double offset, double cellLength, int count) {
  const double index = offset / cellLength;
  if (!(index >= 0)) return 0;
  if (index >= count - 1) return count - 1;
  return static_cast<int>(index);
}

bool CellGrid::ringsCoverGrid(int column, int row, int radius) const {
  if (wrap_) return 2 * radius + 1 >= columns_ && 2 * radius + 1 >= rows_;
  return column - radius <= 0 && column + radius >= columns_ - 1 && row - radius <= 0 &&
         row + radius >= rows_ - 1;
}

}  // namespace measure
