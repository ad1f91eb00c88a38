#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

#include "render/colour.h"

namespace swarm {
namespace {

struct PaletteCase {
  std::int32_t value;
  std::int32_t range;
  TColor rainbow;
  TColor gray;
};

// Colours are 0x00BBGGRR: (r, g, b) reads as 0xbbggrr.
constexpr PaletteCase paletteCases[] = {
    // The rainbow's band edges over a range of 1792, where t equals the value.
    {0, 1792, 0x000000, 0x000000},     // black
    {255, 1792, 0xFF0000, 0x242424},   // blue
    {256, 1792, 0xFF0000, 0x242424},   // blue again: first step of blue to cyan
    {511, 1792, 0xFFFF00, 0x484848},   // cyan
    {767, 1792, 0x00FF00, 0x6D6D6D},   // green
    {1023, 1792, 0x00FFFF, 0x919191},  // yellow
    {1279, 1792, 0x0000FF, 0xB6B6B6},  // red
    {1535, 1792, 0xFF00FF, 0xDADADA},  // magenta
    {1536, 1792, 0xFF00FF, 0xDADADA},  // magenta, start of the last band
    {1791, 1792, 0xFFFFFF, 0xFEFEFE},  // white; the gray ramp never reaches 255
    {1792, 1792, 0x000000, 0x000000},  // a whole range wraps to the start
    // Below 1792 steps of range the top of the rainbow is not reached.
    {999, 1000, 0xFFFEFF, 0xFEFEFE},
    {500, 1000, 0x00FF80, 0x7F7F7F},  // t = 896
    // Values beyond the range wrap: 1050 mod 1000 is 50, t = 89.
    {1050, 1000, 0x590000, 0x0C0C0C},
    // A negative value keeps a negative remainder: t = -39 wraps to blue 217, k = -5 to 251.
    {-14, 628, 0xD90000, 0xFBFBFB},
    // A range of 0 counts as 1, and everything mod 1 is black.
    {5, 0, 0x000000, 0x000000},
    {-7, 0, 0x000000, 0x000000},
    {1234, 1, 0x000000, 0x000000},
    // The product v * 1792 wraps at 32 bits to -710967296, giving t = -236, blue 20; the
    // gray product 510000000 still fits.
    {2000000, 3000000, 0x140000, 0xAAAAAA},
};

TEST(ColourPalette, RainbowAndGrayOverTheTable) {
  for (const PaletteCase& c : paletteCases) {
    SCOPED_TRACE(::testing::Message() << "value " << c.value << ", range " << c.range);
    EXPECT_EQ(rainbowColor(c.value, c.range), c.rainbow);
    EXPECT_EQ(grayColor(c.value, c.range), c.gray);
  }
}

TEST(ColourPalette, ZeroIsBlackInEveryRange) {
  for (std::int32_t range : {1, 2, 628, 1000, 1792, 30000}) {
    EXPECT_EQ(rainbowColor(0, range), 0x000000u) << range;
    EXPECT_EQ(grayColor(0, range), 0x000000u) << range;
  }
}

TEST(ColourPalette, RainbowRunsWithoutJumpsThroughEveryBand) {
  // Over the full 1792-step range each step changes at most one component, by one; only at
  // the first step of a band does the colour repeat.
  for (std::int32_t t = 1; t < 1792; ++t) {
    const TColor before = rainbowColor(t - 1, 1792);
    const TColor after = rainbowColor(t, 1792);
    int changed = 0;
    for (int shift : {0, 8, 16}) {
      const int a = static_cast<int>(before >> shift & 0xFF);
      const int b = static_cast<int>(after >> shift & 0xFF);
      if (a != b) {
        ++changed;
        EXPECT_EQ(std::abs(a - b), 1) << "t " << t << ", shift " << shift;
      }
    }
    EXPECT_EQ(changed, t % 256 == 0 ? 0 : 1) << "t " << t;
  }
}

}  // namespace
}  // namespace swarm
