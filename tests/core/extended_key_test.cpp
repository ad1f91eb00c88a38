/*
 * Checks that extended values can be compared through integer keys, and that ranges of such keys
 * can stand in for distance tests. The keys drop low mantissa bits, so the window tests make sure
 * that values near the radius are left undecided and not judged wrongly.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "sim/extended_key.h"

namespace swarm {
namespace {

constexpr Extended infinity = std::numeric_limits<Extended>::infinity();
constexpr Extended smallestSubnormal = std::numeric_limits<Extended>::denorm_min();

TEST(OrderKey, FollowsTheOrderOfValuesAcrossSignsZerosAndSubnormals) {
  // The values around 1e-4940 and 1e-4935 are subnormal but still large enough to keep a key apart
  // from zero.
  const std::vector<Extended> ascending = {
      -std::numeric_limits<Extended>::max(), -1e300L, -2.5L, -1, -1e-4940L, 0, 1e-4940L,
      1e-4935L, 1e-300L, 1, 1 + 0x1p-40L, 2.5L, 1e300L,
      std::numeric_limits<Extended>::max()};
  for (std::size_t k = 1; k < ascending.size(); ++k) {
    EXPECT_LT(orderKey(ascending[k - 1]), orderKey(ascending[k])) << "at " << k;
  }
  EXPECT_EQ(orderKey(-0.0L), orderKey(0.0L));
  EXPECT_EQ(orderKey(smallestSubnormal), 0) << "too small for the kept mantissa bits";
  EXPECT_EQ(orderKey(-2.5L), -orderKey(2.5L));
}

TEST(OrderKey, OnlyTheLowSixteenMantissaBitsCanShareAKey) {
  // 2^-63 is the last bit of the 64-bit mantissa and is dropped; 2^-47 is the lowest of the 48
  // bits kept.
  EXPECT_EQ(orderKey(1 + 0x1p-63L), orderKey(1.0L));
  EXPECT_LT(orderKey(1.0L), orderKey(1 + 0x1p-47L));
}

TEST(KeyRange, HoldsItsEndsAndNothingBeyond) {
  const KeyRange range = KeyRange::between(-3.5L, 7);
  EXPECT_TRUE(range.contains(orderKey(-3.5L)));
  EXPECT_TRUE(range.contains(orderKey(0.0L)));
  EXPECT_TRUE(range.contains(orderKey(7.0L)));
  EXPECT_FALSE(range.contains(orderKey(7.001L)));
  EXPECT_FALSE(range.contains(orderKey(-3.501L)));
  EXPECT_FALSE(KeyRange::nothing().contains(orderKey(0.0L)));
  EXPECT_TRUE(KeyRange::everything().contains(orderKey(-infinity)));
}

TEST(KeyRange, FiniteKeysLeaveOutNaNAndTheInfinities) {
  EXPECT_TRUE(finiteKeys.contains(orderKey(std::numeric_limits<Extended>::max())));
  EXPECT_TRUE(finiteKeys.contains(orderKey(-std::numeric_limits<Extended>::max())));
  EXPECT_FALSE(finiteKeys.contains(orderKey(infinity)));
  EXPECT_FALSE(finiteKeys.contains(orderKey(-infinity)));
  EXPECT_FALSE(finiteKeys.contains(orderKey(std::numeric_limits<Extended>::quiet_NaN())));
}

TEST(CoordinateWindows, DecideOnlyWhatTheExactDifferenceWouldDecide) {
  const Extended centre = 700.25L;
  // Outside the first window an agent is surely out of sight, inside the second surely in sight.
  // Between them, here around 200 from the centre, the exact difference must decide.
  const KeyRange may = mayBeWithin(centre, 200);
  const KeyRange surely = surelyWithin(centre, 200);
  EXPECT_TRUE(surely.contains(orderKey(centre + 198.9L)));
  EXPECT_FALSE(surely.contains(orderKey(centre + 199.5L))) << "near the radius: no verdict";
  EXPECT_TRUE(may.contains(orderKey(centre + 200.5L))) << "near the radius: no verdict";
  EXPECT_FALSE(may.contains(orderKey(centre + 201.5L)));
  // NaN has no place in the order, so it must not be ruled out by key.
  EXPECT_TRUE(mayBeWithin(may, std::numeric_limits<Extended>::quiet_NaN()));
  EXPECT_TRUE(mayBeWithin(1e20L, 200).contains(orderKey(0.0L))) << "huge centres go the exact way";
}

}  // namespace
}  // namespace swarm
