#pragma once

#include <span>
#include <vector>

#include "measure/plane.h"

namespace measure {

// The agents sorted into a grid of equal rectangular cells, so that an agent's neighbours are
// looked for in the nearby cells only. Under Wrap the grid covers the torus and its cells wrap
// round; otherwise it covers the agents' bounding box, however far they have flown. The agents
// are laid out cell after cell, each cell's row after row, in numbered slots with their
// positions beside them, so that a run of neighbouring cells is one stretch of memory. Its
// buffers are kept from one build to the next.
class CellGrid {
 public:
  // Cells at most `cellSize` on a side, unless that would make more cells than the grid allows:
  // then fewer, larger ones.
  void build(std::span<const double> xs, std::span<const double> ys, const Plane& plane,
             double cellSize);

  int columns() const { return columns_; }
  int rows() const { return rows_; }
  int cells() const { return columns_ * rows_; }
  double cellWidth() const { return cellWidth_; }
  double cellHeight() const { return cellHeight_; }

  // The agents' positions by slot.
  std::span<const double> xs() const { return xs_; }
  std::span<const double> ys() const { return ys_; }
  int firstSlot(int cell) const { return start_[cell]; }
  int endSlot(int cell) const { return start_[cell + 1]; }
  int cellOfSlot(int slot) const { return cellOfSlot_[slot]; }
  int columnOf(int cell) const { return cell % columns_; }
  int rowOf(int cell) const { return cell / columns_; }
  // The cell at (column, row), round the torus under Wrap; -1 off the grid otherwise.
  int cellAt(int column, int row) const {
    if (wrap_) return wrapped(row, rows_) * columns_ + wrapped(column, columns_);
    if (column < 0 || column >= columns_ || row < 0 || row >= rows_) return -1;
    return row * columns_ + column;
  }

  // Calls `visit(firstSlot, endSlot)` for runs of slots that together hold the cells on the
  // square ring `radius` cells out from (column, row): the cell itself for radius 0. Under Wrap
  // a ring wider than the grid meets itself, and a cell may then come more than once.
  template <class Visit>
  void forEachRunOnRing(int column, int row, int radius, Visit visit) const;

  // Whether the rings up to `radius` around (column, row) hold every cell of the grid.
  bool ringsCoverGrid(int column, int row, int radius) const;

  // At most about this many cells, so that agents flown far apart in open space cost no more
  // memory or time than this.
  static constexpr int MostCells = 16384;
  static constexpr int MostCellsAlongAxis = 1024;

 private:
  void placeCells(std::span<const double> xs, std::span<const double> ys, const Plane& plane,
                  double cellSize);
  void sortAgents(std::span<const double> xs, std::span<const double> ys);
  static int indexAlong(double offset, double cellLength, int count);
  // Usually a step or two beyond an edge, which a sum mends without dividing.
  static int wrapped(int index, int count) {
    if (index < 0) index += count;
    else if (index >= count) index -= count;
    return index >= 0 && index < count ? index : (index % count + count) % count;
  }
  template <class Visit>
  void visitRowRun(int row, int firstColumn, int count, Visit& visit) const;
  template <class Visit>
  void visitColumnCells(int column, int firstRow, int count, Visit& visit) const;

  bool wrap_ = false;
  int columns_ = 1;
  int rows_ = 1;
  double left_ = 0;
  double top_ = 0;
  double cellWidth_ = 1;
  double cellHeight_ = 1;
  std::vector<int> start_;  // per cell, its first slot; one more at the end
  std::vector<int> cellOfSlot_;
  std::vector<int> cellOfAgent_;
  std::vector<double> xs_;
  std::vector<double> ys_;
};

template <class Visit>
void CellGrid::forEachRunOnRing(int column, int row, int radius, Visit visit) const {
  if (radius == 0) {
    const int cell = row * columns_ + column;
    visit(start_[cell], start_[cell + 1]);
    return;
  }
  const int side = 2 * radius + 1;
  visitRowRun(row - radius, column - radius, side, visit);
  visitRowRun(row + radius, column - radius, side, visit);
  visitColumnCells(column - radius, row - radius + 1, side - 2, visit);
  visitColumnCells(column + radius, row - radius + 1, side - 2, visit);
}

// A row of the ring: clipped to the grid, or wrapped round it (in two runs when it crosses the
// edge) and never longer than the grid.
template <class Visit>
void CellGrid::visitRowRun(int row, int firstColumn, int count, Visit& visit) const {
  int lastColumn = firstColumn + count - 1;
  if (wrap_) {
    row = wrapped(row, rows_);
    if (count >= columns_) {
      firstColumn = 0;
      lastColumn = columns_ - 1;
    } else {
      firstColumn = wrapped(firstColumn, columns_);
      lastColumn = wrapped(lastColumn, columns_);
    }
    if (lastColumn < firstColumn) {
      visit(start_[row * columns_ + firstColumn], start_[(row + 1) * columns_]);
      firstColumn = 0;
    }
  } else {
    if (row < 0 || row >= rows_) return;
    firstColumn = firstColumn < 0 ? 0 : firstColumn;
    lastColumn = lastColumn < columns_ ? lastColumn : columns_ - 1;
    if (lastColumn < firstColumn) return;
  }
  visit(start_[row * columns_ + firstColumn], start_[row * columns_ + lastColumn + 1]);
}

template <class Visit>
void CellGrid::visitColumnCells(int column, int firstRow, int count, Visit& visit) const {
  if (wrap_) {
    column = wrapped(column, columns_);
    count = count < rows_ ? count : rows_;
    for (int k = 0, r = wrapped(firstRow, rows_); k < count; ++k, r = r + 1 == rows_ ? 0 : r + 1)
      visit(start_[r * columns_ + column], start_[r * columns_ + column + 1]);
    return;
  }
  if (column < 0 || column >= columns_) return;
  const int from = firstRow < 0 ? 0 : firstRow;
  const int to = firstRow + count < rows_ ? firstRow + count : rows_;
  for (int r = from; r < to; ++r)
    visit(start_[r * columns_ + column], start_[r * columns_ + column + 1]);
}

}  // namespace measure
