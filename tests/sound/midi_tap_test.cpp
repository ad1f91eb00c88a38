#include "sound/midi_tap.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/recording_midi_out.h"

namespace swarm::testing {
namespace {

using ::testing::ElementsAre;

TEST(MidiTapTest, TheOutputHearsEverythingAndTheListenerOnlyWhileSet) {
  auto output = std::make_unique<RecordingMidiOut>();
  const RecordingMidiOut& device = *output;
  MidiTap tap(std::move(output));
  std::vector<std::uint32_t> heard;

  tap.open(0);
  tap.shortMessage(0x00640AC0);
  tap.setListener([&heard](std::uint32_t word) { heard.push_back(word); });
  tap.shortMessage(0x00643C90);
  tap.setListener({});
  tap.shortMessage(0x00403C80);
  tap.close();

  EXPECT_THAT(device.openedDevices, ElementsAre(0));
  EXPECT_THAT(device.words, ElementsAre(0x00640AC0u, 0x00643C90u, 0x00403C80u));
  EXPECT_EQ(device.closes, 1);
  EXPECT_THAT(heard, ElementsAre(0x00643C90u));
}

}  // namespace
}  // namespace swarm::testing
