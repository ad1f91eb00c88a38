#pragma once

#include <cstdint>
#include <vector>

namespace swarm {

// A rectangle of pixels; empty when it has no width or no height.
struct DirtyRect {
  int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
  bool empty() const { return right <= left || bottom <= top; }
  // The rectangle around both; an empty one adds nothing.
  DirtyRect united(const DirtyRect& other) const {
    if (empty()) return other;
    if (other.empty()) return *this;
    return {left < other.left ? left : other.left, top < other.top ? top : other.top,
            right > other.right ? right : other.right, bottom > other.bottom ? bottom : other.bottom};
  }
};

// What has changed on a surface since it was last taken, both as one rectangle around it all
// and as the square tiles it touched. Seven hundred agents spread over a screen span nearly the
// whole of it, yet touch a small part of it: copying the tiles alone spares most of a frame.
class DirtyArea {
 public:
  static constexpr int TileSize = 16;  // pixels a side

  // A surface of this size, all of it changed.
  void resize(int width, int height);
  // Pixels from left to right and from top to bottom (both exclusive) changed; they lie on
  // the surface.
  void mark(int left, int top, int right, int bottom);

  bool empty() const { return bounds_.empty(); }
  // The rectangle around every change, and forget them all.
  DirtyRect take();
  // The changed tiles as rectangles, as far as they lie on the surface, and forget them all.
  // They come in bands from the top down, left to right within a band: every rectangle of a
  // band spans the same rows, neighbouring tiles of a row are joined, and rows of tiles that
  // changed alike make one band. No two rectangles overlap or touch side by side.
  void takeTiles(std::vector<DirtyRect>& into);

 private:
  struct TileSpan {
    int firstColumn = 0, lastColumn = -1, firstRow = 0, lastRow = -1;
    bool holds(const TileSpan& t) const {
      return t.firstColumn >= firstColumn && t.lastColumn <= lastColumn &&
             t.firstRow >= firstRow && t.lastRow <= lastRow;
    }
  };

  bool rowIsClear(int row) const;
  bool rowsAlike(int row, int other) const;
  void addBand(int firstRow, int lastRow, std::vector<DirtyRect>& into) const;
  void clear();

  int width_ = 0, height_ = 0;
  int columns_ = 0, rows_ = 0, wordsPerRow_ = 0;
  std::vector<std::uint64_t> tiles_;  // a bit per tile, row after row
  DirtyRect bounds_;
  TileSpan lastMarked_;  // the tiles last marked, all of them still marked
};

}  // namespace swarm
