/*
 * Pins two lookups by their full results: the program for each instrument item, with none outside
 * items 0 to 3, and the milliseconds between beats for each tempo item.
 */
#include "sound/sound_choices.h"

#include <gtest/gtest.h>

namespace swarm {
namespace {

TEST(InstrumentTest, ItemsSelectGeneralMidiPrograms) {
  EXPECT_EQ(instrumentProgram(0), 10);   // Music Box
  EXPECT_EQ(instrumentProgram(1), 9);    // Glockenspiel
  EXPECT_EQ(instrumentProgram(2), 4);    // Electric Piano 1
  EXPECT_EQ(instrumentProgram(3), 121);  // Breath Noise
  EXPECT_FALSE(instrumentProgram(-1).has_value());
  EXPECT_FALSE(instrumentProgram(4).has_value());
}

TEST(BeatIntervalTest, OneToFiveBeatsPerSecondInWholeMilliseconds) {
  // Item 2 is 1000 / 3, cut to 333.
  const int expected[] = {1000, 500, 333, 250, 200};
  for (int item = 0; item < 5; ++item) EXPECT_EQ(beatIntervalMs(item), expected[item]) << item;
}

}  // namespace
}  // namespace swarm
