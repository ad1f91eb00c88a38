/*
 * Runs driftTempo from known seeds and compares it with the same draws made by hand, which pins
 * both the choice made and the number of random values used. Each run reseeds the generator first,
 * so tick and replay start from the same state.
 */
#include "sound/tempo_drift.h"

#include <gtest/gtest.h>

#include <optional>

#include "sim/random.h"

namespace swarm {
namespace {

struct Outcome {
  // An item stays empty unless its callback ran, so reporting through the wrong callback shows as
  // a mismatch.
  std::optional<int> soundItem;
  std::optional<int> beatsItem;
  std::int32_t nextDraw = 0;  // shows how many values the tick consumed
};

Outcome tick(std::uint32_t seed, int soundItem) {
  seedRandom(seed);
  Outcome outcome;
  driftTempo(
      soundItem, [&](int item) { outcome.soundItem = item; },
      [&](int item) { outcome.beatsItem = item; });
  // A draw too many or too few inside driftTempo shifts the sequence, and with so wide a range the
  // next value would then almost surely differ.
  outcome.nextDraw = random(1 << 30);
  return outcome;
}

// The same draws made by hand from the same seed.
Outcome replay(std::uint32_t seed, int soundItem) {
  seedRandom(seed);
  Outcome outcome;
  if (random(6) == 5)
    outcome.soundItem = soundItem == 0 ? 1 : 0;
  else
    outcome.beatsItem = random(5);
  outcome.nextDraw = random(1 << 30);
  return outcome;
}

TEST(TempoDriftTest, OneDrawOfSixTogglesSoundOtherwiseASecondPicksTheBeats) {
  int toggles = 0;
  int tempoChanges = 0;
  for (std::uint32_t seed = 1; seed <= 200; ++seed) {
    for (int soundItem : {0, 1}) {
      const Outcome got = tick(seed, soundItem);
      const Outcome expected = replay(seed, soundItem);
      ASSERT_EQ(got.soundItem, expected.soundItem) << seed;
      ASSERT_EQ(got.beatsItem, expected.beatsItem) << seed;
      ASSERT_EQ(got.nextDraw, expected.nextDraw) << seed;
      toggles += got.soundItem.has_value();
      tempoChanges += got.beatsItem.has_value();
    }
  }
  // Both branches were exercised.
  EXPECT_GT(toggles, 0);
  EXPECT_GT(tempoChanges, 0);
}

}  // namespace
}  // namespace swarm
