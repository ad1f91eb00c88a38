/*
 * Sends one scripted run of words through a MidiTap and checks that the output received every
 * word, while each of the two listeners got only what was sent between its being set and its key
 * being given an empty function.
 */
#include "sound/midi_tap.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/recording_midi_out.h"

namespace swarm::testing {
namespace {

using ::testing::ElementsAre;

TEST(MidiTapTest, TheOutputHearsEverythingAndEachListenerOnlyWhileSet) {
  auto output = std::make_unique<RecordingMidiOut>();
  // The output is moved into the tap below, so this reference is what still reads the recording.
  const RecordingMidiOut& device = *output;
  MidiTap tap(std::move(output));
  std::vector<std::uint32_t> melody, video;
  const auto into = [](std::vector<std::uint32_t>& heard) {
    return [&heard](std::uint32_t word) { heard.push_back(word); };
  };

  tap.open(0);
  tap.shortMessage(0x00640AC0);
  tap.setListener(&melody, into(melody));
  tap.shortMessage(0x00643C90);
  tap.setListener(&video, into(video));
  tap.shortMessage(0x00403C80);
  tap.setListener(&melody, {});
  tap.shortMessage(0x00643E90);
  tap.setListener(&video, {});
  tap.shortMessage(0x00403E80);
  tap.close();

  EXPECT_THAT(device.openedDevices, ElementsAre(0));
  EXPECT_THAT(device.words,
              ElementsAre(0x00640AC0u, 0x00643C90u, 0x00403C80u, 0x00643E90u, 0x00403E80u));
  EXPECT_EQ(device.closes, 1);
  EXPECT_THAT(melody, ElementsAre(0x00643C90u, 0x00403C80u));
  EXPECT_THAT(video, ElementsAre(0x00403C80u, 0x00643E90u));
}

}  // namespace
}  // namespace swarm::testing
