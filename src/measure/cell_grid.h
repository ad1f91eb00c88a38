#pragma once

#include <span>
#include <vector>

#include "measure/plane.h"

namespace measure {

// The agents sorted into a grid of equal rectangular cells, so that an agent's neighbours are
// looked for in the nearby cells only. Under Wrap the grid covers the torus and its cells wrap
// round; otherwise it covers the agents' bounding box, however far they have flown. Its buffers
// are kept from one build to the next.
class CellGrid {
 public:
  // Cells at most `cellSize` on a side, unless that would make more cells than the grid allows:
  // then fewer, larger ones.
  void build(std::span<const double> xs, std::span<const double> ys, const Plane& plane,
             double cellSize);

  int columns() const { return columns_; }
  int rows() const { return rows_; }
  double cellWidth() const { return cellWidth_; }
  double cellHeight() const { return cellHeight_; }

  int cellOf(int agent) const { return cellOfAgent_[agent]; }
  int columnOf(int cell) const { return cell % columns_; }
  int rowOf(int cell) const { return cell / columns_; }
  std::span<const int> agentsIn(int cell) const {
    return {order_.data() + start_[cell], order_.data() + start_[cell + 1]};
  }

  // Calls `visit(cell)` for each cell on the square ring `radius` cells out from (column, row):
  // the cell itself for radius 0. Under Wrap a ring wider than the grid meets itself, and a
  // cell may then come more than once.
  template <class Visit>
  void forEachCellOnRing(int column, int row, int radius, Visit visit) const;

  // Whether the rings up to `radius` around (column, row) hold every cell of the grid.
  bool ringsCoverGrid(int column, int row, int radius) const;

  // At most this many cells, so that agents flown far apart in open space cost no more memory
  // or time than this.
  static constexpr int MostCells = 16384;
  static constexpr int MostCellsAlongAxis = 1024;

 private:
  void placeCells(std::span<const double> xs, std::span<const double> ys, const Plane& plane,
                  double cellSize);
  void sortAgents(std::span<const double> xs, std::span<const double> ys);
  static int indexAlong(double offset, double cellLength, int count);
  void visitRow(int row, int firstColumn, int count, auto& visit) const;
  void visitColumn(int column, int firstRow, int count, auto& visit) const;

  bool wrap_ = false;
  int columns_ = 1;
  int rows_ = 1;
  double left_ = 0;
  double top_ = 0;
  double cellWidth_ = 1;
  double cellHeight_ = 1;
  std::vector<int> start_;  // per cell, where its agents begin in order_; one more at the end
  std::vector<int> order_;  // the agents, cell by cell
  std::vector<int> cellOfAgent_;
};

template <class Visit>
void CellGrid::forEachCellOnRing(int column, int row, int radius, Visit visit) const {
  if (radius == 0) {
    visit(row * columns_ + column);
    return;
  }
  const int side = 2 * radius + 1;
  visitRow(row - radius, column - radius, side, visit);
  visitRow(row + radius, column - radius, side, visit);
  visitColumn(column - radius, row - radius + 1, side - 2, visit);
  visitColumn(column + radius, row - radius + 1, side - 2, visit);
}

// A row of the ring: clipped to the grid, or wrapped round it and never longer than the grid.
void CellGrid::visitRow(int row, int firstColumn, int count, auto& visit) const {
  if (wrap_) {
    row = (row % rows_ + rows_) % rows_;
    count = count < columns_ ? count : columns_;
    firstColumn = (firstColumn % columns_ + columns_) % columns_;
    for (int k = 0, c = firstColumn; k < count; ++k, c = c + 1 == columns_ ? 0 : c + 1)
      visit(row * columns_ + c);
    return;
  }
  if (row < 0 || row >= rows_) return;
  const int from = firstColumn < 0 ? 0 : firstColumn;
  const int to = firstColumn + count < columns_ ? firstColumn + count : columns_;
  for (int c = from; c < to; ++c) visit(row * columns_ + c);
}

void CellGrid::visitColumn(int column, int firstRow, int count, auto& visit) const {
  if (wrap_) {
    column = (column % columns_ + columns_) % columns_;
    count = count < rows_ ? count : rows_;
    firstRow = (firstRow % rows_ + rows_) % rows_;
    for (int k = 0, r = firstRow; k < count; ++k, r = r + 1 == rows_ ? 0 : r + 1)
      visit(r * columns_ + column);
    return;
  }
  if (column < 0 || column >= columns_) return;
  const int from = firstRow < 0 ? 0 : firstRow;
  const int to = firstRow + count < rows_ ? firstRow + count : rows_;
  for (int r = from; r < to; ++r) visit(r * columns_ + column);
}

}  // namespace measure
