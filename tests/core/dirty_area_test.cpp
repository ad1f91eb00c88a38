// What a frame puts on the screen: the tiles drawn on, in the banded order a window region
// takes them, and nothing drawn left out.

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "render/dirty_area.h"
#include "support/case_name.h"

namespace swarm {

// Defined in swarm itself, because argument-dependent lookup searches the namespace of DirtyRect
// but not the unnamed one inside it. gtest needs the operator and the printer below also when it
// compares whole vectors of rectangles.
bool operator==(const DirtyRect& a, const DirtyRect& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
void PrintTo(const DirtyRect& r, std::ostream* os) {
  *os << "{" << r.left << "," << r.top << "," << r.right << "," << r.bottom << "}";
}

namespace {

constexpr int Tile = DirtyArea::TileSize;

// Rectangles are half open: right and bottom lie one past the last pixel, so {T + 1, T + 1, T + 2,
// T + 2} is a single pixel.
struct TilesCase {
  std::string name;
  int width, height;
  std::vector<DirtyRect> marks;
  std::vector<DirtyRect> expected;
};
void PrintTo(const TilesCase& c, std::ostream* os) { *os << c.name; }

class DirtyTilesTest : public ::testing::TestWithParam<TilesCase> {};

TEST_P(DirtyTilesTest, GivesTheTilesDrawnOnAsBands) {
  const TilesCase& c = GetParam();
  DirtyArea area;
  area.resize(c.width, c.height);
  std::vector<DirtyRect> tiles;
  // Resizing marks everything, so that first take has to be drained or each case would get the
  // whole surface back.
  area.takeTiles(tiles);  // the whole new surface
  for (const DirtyRect& m : c.marks) area.mark(m.left, m.top, m.right, m.bottom);
  area.takeTiles(tiles);
  EXPECT_EQ(tiles, c.expected);
  // The vector still holds the tiles of the last take, so finding it empty also shows that
  // takeTiles replaces its contents and does not append.
  area.takeTiles(tiles);
  EXPECT_TRUE(tiles.empty()) << "taken once, forgotten";
}

const int T = Tile;
// Marks are in pixels and grow outward to whole tiles: 62 * T to 66 * T + 1 touches tiles 62 to
// 66, hence a right edge of 67 * T. The 100 by 50 surface must hold three whole tiles across and
// two down, so these expectations need a TileSize of at most 25.
INSTANTIATE_TEST_SUITE_P(
    Marks, DirtyTilesTest,
    ::testing::Values(
        TilesCase{"one pixel", 100, 50, {{T + 1, T + 1, T + 2, T + 2}}, {{T, T, 2 * T, 2 * T}}},
        TilesCase{"across a tile edge", 100, 50, {{T - 2, 3, T + 2, 4}}, {{0, 0, 2 * T, T}}},
        TilesCase{"apart in a row", 100, 50, {{0, 0, 1, 1}, {2 * T, 0, 2 * T + 1, 1}},
                  {{0, 0, T, T}, {2 * T, 0, 3 * T, T}}},
        TilesCase{"neighbours join", 100, 50, {{0, 0, 1, 1}, {T, 0, T + 1, 1}}, {{0, 0, 2 * T, T}}},
        TilesCase{"rows alike make one band", 100, 50, {{0, 0, 1, 1}, {0, T, 1, T + 1}},
                  {{0, 0, T, 2 * T}}},
        TilesCase{"rows unlike stay apart", 100, 50, {{0, 0, 1, 1}, {T, T, T + 1, T + 1}},
                  {{0, 0, T, T}, {T, T, 2 * T, 2 * T}}},
        TilesCase{"cut at the far edges", 6 * T + 4, 3 * T + 2,
                  {{6 * T + 3, 3 * T + 1, 6 * T + 4, 3 * T + 2}},
                  {{6 * T, 3 * T, 6 * T + 4, 3 * T + 2}}},
        TilesCase{"across a word of tiles", 200 * T, T, {{62 * T, 0, 66 * T + 1, 1}},
                  {{62 * T, 0, 67 * T, T}}},
        TilesCase{"a whole wide row", 130 * T, 2 * T, {{0, T, 130 * T, T + 1}},
                  {{0, T, 130 * T, 2 * T}}}),
    testing_support::PrintedName{});

TEST(DirtyAreaTest, BoundsAndTilesAreTakenTogether) {
  DirtyArea area;
  area.resize(10 * Tile, 10 * Tile);
  EXPECT_TRUE(area.take().right == 10 * Tile) << "a new surface is changed all over";
  area.mark(5, 6, 7, 8);
  area.mark(3 * Tile, 4 * Tile, 3 * Tile + 1, 4 * Tile + 1);
  // take gives one rectangle around both marks, in exact pixels and not grown to tiles.
  EXPECT_EQ(area.take(), (DirtyRect{5, 6, 3 * Tile + 1, 4 * Tile + 1}));
  std::vector<DirtyRect> tiles;
  area.takeTiles(tiles);
  EXPECT_TRUE(tiles.empty()) << "the rectangle taken, the tiles went with it";

  area.mark(5, 6, 7, 8);
  area.takeTiles(tiles);
  EXPECT_TRUE(area.empty()) << "the tiles taken, the rectangle went with them";
}

// The window takes the tiles as a region as they come, so they must keep to its rules: no
// overlap, whole bands, sorted, no two side by side; and hold every pixel drawn.
TEST(DirtyAreaTest, ManyScatteredMarksGiveAWellFormedRegionHoldingThemAll) {
  const int width = 517, height = 301;
  // The seed fixes the generator's numbers, but the standard leaves the distributions' algorithm
  // open, so another standard library may place the marks elsewhere. The checks below therefore
  // hold for any placement.
  std::mt19937 random(29);
  std::uniform_int_distribution<int> x(0, width - 1), y(0, height - 1), size(1, 40);
  DirtyArea area;
  area.resize(width, height);
  std::vector<DirtyRect> tiles;
  // Without draining the new surface, one rectangle would cover everything and the checks below
  // would prove nothing about the marks.
  area.takeTiles(tiles);
  std::vector<DirtyRect> marks;
  for (int i = 0; i < 60; ++i) {
    const int left = x(random), top = y(random);
    // Sizes start at 1 and left is at most width - 1, so a mark cut at the edge still holds a
    // pixel.
    marks.push_back({left, top, std::min(width, left + size(random)),
                     std::min(height, top + size(random))});
    area.mark(marks.back().left, marks.back().top, marks.back().right, marks.back().bottom);
  }
  area.takeTiles(tiles);
  // Counts, row by row, how many of the returned rectangles hold each pixel.
  std::vector<int> cover(std::size_t(width) * height, 0);
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    const DirtyRect& r = tiles[i];
    ASSERT_FALSE(r.empty());
    if (i > 0) {
      const DirtyRect& before = tiles[i - 1];
      const bool sameBand = before.top == r.top;
      if (sameBand) {
        EXPECT_EQ(before.bottom, r.bottom) << "a band's rectangles span the same rows";
        // Strictly less: equal edges would mean two touching rectangles that should have been one.
        EXPECT_LT(before.right, r.left) << "sorted, and never side by side";
      } else {
        EXPECT_LE(before.bottom, r.top) << "bands go down";
      }
    }
    for (int py = r.top; py < r.bottom; ++py)
      for (int px = r.left; px < r.right; ++px) ++cover[std::size_t(py) * width + px];
  }
  for (int c : cover) ASSERT_LE(c, 1) << "no two rectangles overlap";
  // Only drawn pixels must be covered. The others in a touched tile may be covered too, so they
  // are not checked.
  for (const DirtyRect& m : marks)
    for (int py = m.top; py < m.bottom; ++py)
      for (int px = m.left; px < m.right; ++px)
        ASSERT_EQ(cover[std::size_t(py) * width + px], 1) << "drawn at " << px << "," << py;
}

}  // namespace
}  // namespace swarm
