#pragma once

namespace swarm {

// How the neighbourhood queries find the agents near one: by looking at every live agent, or
// at those in the cells around it. Both give exactly the same answers; Auto takes the cells
// only for populations large enough to gain from them.
enum class NeighbourSearch { Scan, Cells, Auto };

void useNeighbourSearch(NeighbourSearch search);

// The search a user names: "scan", "cells" or "auto"; false for any other name.
bool neighbourSearchNamed(const char* name, NeighbourSearch& search);
NeighbourSearch neighbourSearch();

// Auto answers from the cells at and above this population, where the cells around an agent
// hold a small part of the world.
constexpr int AutoCellsPopulation = 700;

// What the cells are read for: the sight box needs cells of its size, the nearest neighbour
// cells of about the agents' spacing.
enum class CellUse { Sight, Nearest };

// The side of the cells, in whole pixels, for the live agents of the world as it is now.
int cellSizeFor(CellUse use, int live);

// Whether the cells answer the queries for this many live agents and cells of this size,
// as the chosen search says.
bool cellsServe(int live, int cellSize);

}  // namespace swarm
