/*
 * Checks that MidiFanOut passes open, words and close on to each of its outputs.
 */
#include "sound/midi_fan_out.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/recording_midi_out.h"

namespace swarm {
namespace {

using ::testing::ElementsAre;

TEST(MidiFanOutTest, EveryOutputGetsEveryCallInOrderAndClosesAfterTheLastWord) {
  auto first = std::make_unique<testing::RecordingMidiOut>();
  auto second = std::make_unique<testing::RecordingMidiOut>();
  // Taken before the pointers are moved: the recorders themselves stay where they are, owned by
  // the fan, so these references remain valid for the checks.
  const testing::RecordingMidiOut& a = *first;
  const testing::RecordingMidiOut& b = *second;
  std::vector<std::unique_ptr<MidiOut>> outputs;
  outputs.push_back(std::move(first));
  outputs.push_back(std::move(second));
  MidiFanOut fan(std::move(outputs));

  fan.open(0);
  fan.shortMessage(0x00640AC0);
  fan.shortMessage(0x00643990);
  fan.close();

  for (const auto* output : {&a, &b}) {
    EXPECT_THAT(output->openedDevices, ElementsAre(0));
    EXPECT_THAT(output->words, ElementsAre(0x00640AC0u, 0x00643990u));
    EXPECT_EQ(output->closes, 1);
    // Both words had already arrived when close was called.
    EXPECT_EQ(output->wordsAtClose, 2u);
  }
}

}  // namespace
}  // namespace swarm
