#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace swarm {

// A corner of a polygon in device pixels; fractional on a display scaled by a fraction.
struct ScanPoint {
  double x, y;
};

// The rows of the surface a fill reaches, first to last; none when first > last.
struct ScanRows {
  int first, last;
};

// The most corners a filled polygon may have; the program's shapes have at most four.
constexpr int MaxScanCorners = 8;

// Both scans find, row by row, the runs of pixels whose centres lie inside the polygon (the
// even-odd rule) and call span(y, from, to) for each, from and to clamped to -1 and `width`.
// Row y's centre is y + 0.5; a run starts at the first pixel whose centre lies right of an
// edge crossing and ends at the last one left of the next.

// Any corners: each crossing is computed afresh, a division per edge and row.
template <typename Span>
void scanCrossings(const ScanPoint* corners, int count, ScanRows rows, int width, Span&& span) {
  struct Edge {
    double ax, ay, by, run, rise;  // from (ax, ay) to (ax + run, by); rise = by - ay
  };
  Edge edges[MaxScanCorners];
  for (int i = 0; i < count; ++i) {
    const ScanPoint& a = corners[i];
    const ScanPoint& b = corners[(i + 1) % count];
    edges[i] = {a.x, a.y, b.y, b.x - a.x, b.y - a.y};
  }
  for (int y = rows.first; y <= rows.last; ++y) {
    const double centre = y + 0.5;
    double crossings[MaxScanCorners];
    int found = 0;
    for (int i = 0; i < count; ++i) {
      const Edge& e = edges[i];
      if ((e.ay <= centre && centre < e.by) || (e.by <= centre && centre < e.ay)) {
        // Sorted as they come: there are only ever a few.
        const double crossing = e.ax + (centre - e.ay) * e.run / e.rise;
        int at = found++;
        for (; at > 0 && crossings[at - 1] > crossing; --at) crossings[at] = crossings[at - 1];
        crossings[at] = crossing;
      }
    }
    for (int k = 0; k + 1 < found; k += 2) {
      const double from = std::max(-1.0, std::ceil(crossings[k] - 0.5));
      const double to = std::min(double(width), std::floor(crossings[k + 1] - 0.5));
      if (from <= to) span(y, static_cast<int>(from), static_cast<int>(to));
    }
  }
}

namespace scan_detail {

// An edge between whole-pixel corners, walked down the rows it crosses. Where it crosses a
// row's centre, less half a pixel, is kept exactly as q + r / d (0 <= r < d): the same value
// the division gives, so the same pixels, without the division.
struct EdgeWalk {
  int firstRow = 0, lastRow = -1;
  std::int64_t q = 0, r = 0, d = 1;
  std::int64_t stepQ = 0, stepR = 0;

  std::int64_t floor() const { return q; }
  std::int64_t ceil() const { return q + (r != 0); }
  void nextRow() {
    q += stepQ;
    r += stepR;
    if (r >= d) {
      r -= d;
      ++q;
    }
  }
};

inline std::int64_t floorDivide(std::int64_t n, std::int64_t d) {  // d > 0
  const std::int64_t q = n / d;
  return q * d > n ? q - 1 : q;
}

// From (ax, ay) to (bx, by); crosses nothing when level.
inline EdgeWalk walkEdge(std::int64_t ax, std::int64_t ay, std::int64_t bx, std::int64_t by,
                         ScanRows rows) {
  if (ay == by) return {};
  if (ay > by) {
    std::swap(ax, bx);
    std::swap(ay, by);
  }
  EdgeWalk e;
  e.firstRow = static_cast<int>(std::max<std::int64_t>(ay, rows.first));
  e.lastRow = static_cast<int>(std::min<std::int64_t>(by - 1, rows.last));
  const std::int64_t rise = by - ay, run = bx - ax;
  e.d = 2 * rise;
  // The crossing at row y, less half a pixel: ax - 1/2 + (y + 1/2 - ay) * run / rise.
  const std::int64_t n = (2 * ax - 1) * rise + (2 * (e.firstRow - ay) + 1) * run;
  e.q = floorDivide(n, e.d);
  e.r = n - e.q * e.d;
  e.stepQ = floorDivide(2 * run, e.d);
  e.stepR = 2 * run - e.stepQ * e.d;
  return e;
}

}  // namespace scan_detail

// The largest corner coordinate the walking scan takes: its sums stay far inside 64 bits.
constexpr double MaxWalkedCoordinate = 1 << 20;

// Whether every corner lies on a whole pixel within the walking scan's reach.
inline bool cornersAreWhole(const ScanPoint* corners, int count) {
  for (int i = 0; i < count; ++i) {
    const double x = corners[i].x, y = corners[i].y;
    if (!(std::abs(x) <= MaxWalkedCoordinate && std::abs(y) <= MaxWalkedCoordinate)) return false;
    if (x != static_cast<double>(static_cast<int>(x)) ||
        y != static_cast<double>(static_cast<int>(y)))
      return false;
  }
  return true;
}

// A triangle with its corners on whole pixels (see cornersAreWhole), as at a scale of 1 or 2:
// the same runs as scanCrossings, to the last pixel. Every row crosses the edge from the top
// corner to the bottom one and one of the other two, and the first always lies on the same
// side, so the runs come from walking two edges at a time.
template <typename Span>
void scanWholeTriangle(const ScanPoint* corners, ScanRows rows, int width, Span&& span) {
  using scan_detail::EdgeWalk;
  std::int64_t x[3], y[3];
  for (int i = 0; i < 3; ++i) {
    x[i] = static_cast<std::int64_t>(corners[i].x);
    y[i] = static_cast<std::int64_t>(corners[i].y);
  }
  // Top (0), middle (1) and bottom (2) corner.
  const auto keepAbove = [&](int upper, int lower) {
    if (y[lower] >= y[upper]) return;
    std::swap(x[upper], x[lower]);
    std::swap(y[upper], y[lower]);
  };
  keepAbove(0, 1);
  keepAbove(1, 2);
  keepAbove(0, 1);
  EdgeWalk tall = scan_detail::walkEdge(x[0], y[0], x[2], y[2], rows);
  EdgeWalk upper = scan_detail::walkEdge(x[0], y[0], x[1], y[1], rows);
  EdgeWalk lower = scan_detail::walkEdge(x[1], y[1], x[2], y[2], rows);
  // Where the middle corner lies from the tall edge; on it, both crossings are the same.
  const bool tallOnLeft = (x[1] - x[0]) * (y[2] - y[0]) - (y[1] - y[0]) * (x[2] - x[0]) > 0;
  for (int row = rows.first; row <= rows.last; ++row) {
    EdgeWalk& other = row < y[1] ? upper : lower;
    const EdgeWalk& left = tallOnLeft ? tall : other;
    const EdgeWalk& right = tallOnLeft ? other : tall;
    const std::int64_t from = std::max<std::int64_t>(-1, left.ceil());
    const std::int64_t to = std::min<std::int64_t>(width, right.floor());
    if (from <= to) span(row, static_cast<int>(from), static_cast<int>(to));
    tall.nextRow();
    other.nextRow();
  }
}

}  // namespace swarm
