#pragma once

#include <span>
#include <utility>
#include <vector>

#include "measure/cell_grid.h"
#include "measure/disjoint_sets.h"
#include "measure/plane.h"

namespace measure {

// The connected groups of agents, two agents linked when they are no farther apart than the
// sight radius.
struct Groups {
  int count = 0;
  int largest = 0;  // agents in the largest group
};

// Finds the groups on a grid of cells small enough that all agents in one cell are linked, so
// that two cells need only one linked pair between them, and none once they are in one group.
// Keeps its grid and sets from one call to the next.
class GroupFinder {
 public:
  Groups find(std::span<const double> xs, std::span<const double> ys, const Plane& plane,
              double radius);

 private:
  void chooseNeighbourCells();
  void linkWithinCells();
  void linkNeighbourCells();
  void linkCells(int a, int b);
  bool linked(int i, int j) const;
  Groups countGroups(int agents);

  CellGrid grid_;
  DisjointSets sets_;  // of slots
  Plane plane_;
  double radiusSquared_ = 0;
  bool wholeCells_ = false;  // every pair within a cell is linked
  std::vector<std::pair<int, int>> ahead_;  // (columns, rows) to the cells a cell links to
};

}  // namespace measure
