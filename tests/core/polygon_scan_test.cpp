// A triangle on whole pixels is filled by walking its edges; it must cover exactly the pixels
// the general scan, which divides at every row, covers.

#include <gtest/gtest.h>

#include <random>
#include <tuple>
#include <vector>

#include "render/polygon_scan.h"

namespace swarm {
namespace {

using Spans = std::vector<std::tuple<int, int, int>>;  // row, from, to

constexpr int Width = 120, Height = 90;

ScanRows rowsOf(const ScanPoint* corners) {
  double top = corners[0].y, bottom = corners[0].y;
  for (int i = 1; i < 3; ++i) {
    top = std::min(top, corners[i].y);
    bottom = std::max(bottom, corners[i].y);
  }
  return {static_cast<int>(std::max(0.0, std::ceil(top - 0.5))),
          static_cast<int>(std::min(Height - 1.0, std::floor(bottom - 0.5)))};
}

Spans crossingSpans(const ScanPoint* corners) {
  Spans spans;
  scanCrossings(corners, 3, rowsOf(corners), Width,
                [&](int y, int from, int to) { spans.emplace_back(y, from, to); });
  return spans;
}

Spans walkedSpans(const ScanPoint* corners) {
  Spans spans;
  scanWholeTriangle(corners, rowsOf(corners), Width,
                    [&](int y, int from, int to) { spans.emplace_back(y, from, to); });
  return spans;
}

TEST(PolygonScanTest, WalkedTriangleCoversWhatTheGeneralScanCovers) {
  std::mt19937 random(11);
  // Small and thin ones, as agents are, and ones reaching past every edge of the surface.
  std::uniform_int_distribution<int> nearby(-30, 150), offset(-12, 12);
  for (int i = 0; i < 20000; ++i) {
    ScanPoint corners[3];
    const double x = nearby(random), y = nearby(random);
    for (ScanPoint& c : corners) c = {x + offset(random) * (i % 4 + 1), y + offset(random) * (i % 3 + 1)};
    if (i % 7 == 0) corners[2] = corners[1];                                           // a segment
    if (i % 11 == 0) corners[2] = {2 * corners[1].x - corners[0].x, 2 * corners[1].y - corners[0].y};  // in a line
    ASSERT_TRUE(cornersAreWhole(corners, 3));
    ASSERT_EQ(walkedSpans(corners), crossingSpans(corners))
        << "(" << corners[0].x << "," << corners[0].y << ") (" << corners[1].x << ","
        << corners[1].y << ") (" << corners[2].x << "," << corners[2].y << ")";
  }
}

TEST(PolygonScanTest, FractionalOrFarCornersAreLeftToTheGeneralScan) {
  const ScanPoint whole[] = {{1, 2}, {30, 4}, {5, 60}};
  const ScanPoint fractional[] = {{1.5, 2}, {30, 4}, {5, 60}};
  const ScanPoint far[] = {{1, 2}, {30, 4}, {5, MaxWalkedCoordinate * 2}};
  EXPECT_TRUE(cornersAreWhole(whole, 3));
  EXPECT_FALSE(cornersAreWhole(fractional, 3));
  EXPECT_FALSE(cornersAreWhole(far, 3));
}

}  // namespace
}  // namespace swarm
