#include <gtest/gtest.h>

#include <cstdint>
#include <cmath>
#include <limits>
#include <random>
#include <ostream>
#include <string>

#include "sim/types.h"

namespace swarm {
namespace {

constexpr std::int32_t highest = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t lowest = std::numeric_limits<std::int32_t>::min();

struct TruncCase {
  std::string name;
  Extended value;
  std::int32_t expected;

  friend void PrintTo(const TruncCase& c, std::ostream* os) { *os << c.name; }
};

class TruncToInt : public ::testing::TestWithParam<TruncCase> {};

// Both ways of truncating: the processor's instruction where it has one, and the value's bits.
TEST_P(TruncToInt, CutsTowardZero) {
  EXPECT_EQ(truncToInt(GetParam().value), GetParam().expected);
  EXPECT_EQ(truncToIntFromBits(GetParam().value), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Types, TruncToInt,
    ::testing::Values(
        TruncCase{"Whole", 3, 3},
        TruncCase{"PositiveFraction", 2.75L, 2},
        TruncCase{"NegativeFraction", -2.75L, -2},
        TruncCase{"NegativeBelowOne", -0.5L, 0},
        TruncCase{"NegativeZero", -0.0L, 0},
        TruncCase{"One", 1, 1},
        TruncCase{"JustBelowOne", 1 - 0x1p-64L, 0},
        TruncCase{"MinusOne", -1, -1},
        TruncCase{"Subnormal", std::numeric_limits<Extended>::denorm_min(), 0},
        TruncCase{"FractionBelowTheTopPower", 0x1p30L + 0.5L, (1 << 30)},
        TruncCase{"LargeNegativeFraction", -(0x1p30L + 12345.75L), -(1 << 30) - 12345},
        // Both round to a whole double; the extended value is still below it in magnitude.
        TruncCase{"JustBelowAWholeNumber", 3 - 0x1p-60L, 2},
        TruncCase{"JustAboveANegativeWholeNumber", -3 + 0x1p-60L, -2},
        TruncCase{"JustAboveAWholeNumber", 3 + 0x1p-60L, 3},
        TruncCase{"JustBelowTheTop", highest - 0x1p-32L, highest - 1},
        TruncCase{"Top", highest, highest},
        TruncCase{"Bottom", lowest, lowest},
        TruncCase{"BeyondTheTopClamps", 1e10L, highest},
        TruncCase{"BeyondTheBottomClamps", -1e10L, lowest},
        TruncCase{"InfinityClamps", std::numeric_limits<Extended>::infinity(), highest},
        TruncCase{"NaNGivesZero", std::numeric_limits<Extended>::quiet_NaN(), 0}),
    [](const auto& info) { return info.param.name; });

// Values a few ulps either side of whole numbers, where a conversion through double would
// round across the number: the instruction and the bits agree on every one.
TEST(TruncToIntDirectly, AgreesWithTheBitsAroundWholeNumbers) {
  if (!x87TruncatesDirectly) GTEST_SKIP() << "this processor has no SSE3";
  std::mt19937_64 random(7);
  std::uniform_int_distribution<std::int32_t> whole(lowest + 1, highest);
  std::uniform_int_distribution<int> ulps(-4, 4);
  for (int k = 0; k < 100000; ++k) {
    const Extended base = whole(random);
    const Extended value = std::nextafter(base, ulps(random) < 0 ? -INFINITY : INFINITY) +
                           ulps(random) * std::numeric_limits<Extended>::epsilon() * base;
    ASSERT_EQ(truncToIntDirectly(value), truncToIntFromBits(value)) << static_cast<double>(value);
  }
}

}  // namespace
}  // namespace swarm
