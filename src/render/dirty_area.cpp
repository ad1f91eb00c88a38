/*
 * Records changes twice, as one bounding rectangle and as a bit per tile. mark() feeds both, while
 * take() and takeTiles() each return one form and forget both, so a round of changes can be had in
 * one form only. Each row of tiles starts at a word of its own, which lets rows be compared as
 * whole words.
 */
#include "render/dirty_area.h"

#include <algorithm>

namespace swarm {
namespace {

constexpr int WordBits = 64;

// Rounds up, so a partly covered tile at the edge counts: 1080 pixels need 68 tiles.
int tilesFor(int pixels) { return (std::max(pixels, 0) + DirtyArea::TileSize - 1) / DirtyArea::TileSize; }

}  // namespace

void DirtyArea::resize(int width, int height) {
  width_ = width;
  height_ = height;
  columns_ = tilesFor(width);
  rows_ = tilesFor(height);
  wordsPerRow_ = (columns_ + WordBits - 1) / WordBits;
  tiles_.assign(std::size_t(rows_) * wordsPerRow_, 0);
  bounds_ = {};
  if (width > 0 && height > 0) mark(0, 0, width, height);
}

void DirtyArea::mark(int left, int top, int right, int bottom) {
  // Widened before the early return below, since a shape within tiles already marked can still
  // reach pixels outside the rectangle.
  bounds_ = bounds_.united({left, top, right, bottom});
  const int firstColumn = left / TileSize, lastColumn = (right - 1) / TileSize;
  const int firstRow = top / TileSize, lastRow = (bottom - 1) / TileSize;
  // A shape's outline lies in the tiles its fill has just marked.
  const TileSpan tiles{firstColumn, lastColumn, firstRow, lastRow};
  if (lastMarked_.holds(tiles)) return;
  lastMarked_ = tiles;
  for (int row = firstRow; row <= lastRow; ++row) {
    std::uint64_t* words = tiles_.data() + std::size_t(row) * wordsPerRow_;
    for (int column = firstColumn; column <= lastColumn;) {
      // The columns of this word, at once: a shape touches one or two.
      const int word = column / WordBits, from = column % WordBits;
      // Columns 60 to 70 take two turns: bits 60 to 63 of word 0, then bits 0 to 6 of word 1.
      const int to = std::min(lastColumn, (word + 1) * WordBits - 1) % WordBits;
      const std::uint64_t upTo = to == WordBits - 1 ? ~std::uint64_t{0} : (std::uint64_t{2} << to) - 1;
      // For bits 3 to 5, upTo is 63 and the shifted mask drops the bits below 3, leaving 56.
      words[word] |= upTo & (~std::uint64_t{0} << from);
      column = (word + 1) * WordBits;
    }
  }
}

DirtyRect DirtyArea::take() {
  const DirtyRect taken = bounds_;
  clear();
  return taken;
}

void DirtyArea::takeTiles(std::vector<DirtyRect>& into) {
  into.clear();
  for (int row = 0; row < rows_;) {
    if (rowIsClear(row)) {
      ++row;
      continue;
    }
    int last = row;
    while (last + 1 < rows_ && rowsAlike(row, last + 1)) ++last;
    // Every row of the band equals its first, so addBand() reads the tiles of that row alone.
    addBand(row, last, into);
    row = last + 1;
  }
  clear();
}

bool DirtyArea::rowIsClear(int row) const {
  const auto words = tiles_.begin() + std::ptrdiff_t(row) * wordsPerRow_;
  return std::all_of(words, words + wordsPerRow_, [](std::uint64_t w) { return w == 0; });
}

// Whether two rows of tiles changed alike.
bool DirtyArea::rowsAlike(int row, int other) const {
  const auto words = tiles_.begin() + std::ptrdiff_t(row) * wordsPerRow_;
  return std::equal(words, words + wordsPerRow_, tiles_.begin() + std::ptrdiff_t(other) * wordsPerRow_);
}

void DirtyArea::addBand(int firstRow, int lastRow, std::vector<DirtyRect>& into) const {
  const std::uint64_t* words = tiles_.data() + std::size_t(firstRow) * wordsPerRow_;
  const auto changed = [words](int column) {
    return (words[column / WordBits] >> (column % WordBits)) & 1;
  };
  // The last tiles may overhang the surface: at height 1080, row 67 would end at 1088 and is cut
  // to 1080.
  const int top = firstRow * TileSize, bottom = std::min(height_, (lastRow + 1) * TileSize);
  for (int column = 0; column < columns_; ++column) {
    if (!changed(column)) continue;
    const int first = column;
    while (column + 1 < columns_ && changed(column + 1)) ++column;
    into.push_back({first * TileSize, top, std::min(width_, (column + 1) * TileSize), bottom});
  }
}

void DirtyArea::clear() {
  std::fill(tiles_.begin(), tiles_.end(), 0);
  bounds_ = {};
  // Must go with the bits, or mark() would skip tiles that are no longer set.
  lastMarked_ = {};
}

}  // namespace swarm
