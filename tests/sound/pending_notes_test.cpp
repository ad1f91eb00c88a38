#include "sound/pending_notes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "sound/midi_voices.h"

namespace swarm {
namespace {

using ::testing::ElementsAreArray;

// The voices' own words: channel 0, with velocity 100 also in the program change. Replayed
// program changes carry only the program.
std::uint32_t pc(int program) { return programChangeWord(program); }
std::uint32_t replayedPc(int program, int channel = 0) {
  return 0xC0u | static_cast<std::uint32_t>(channel) | static_cast<std::uint32_t>(program) << 8;
}
std::uint32_t on(int note) { return noteOnWord(note); }

struct PendingCase {
  const char* what;
  std::vector<std::uint32_t> sent;
  std::vector<std::uint32_t> replayed;
};

class PendingNotesTest : public ::testing::TestWithParam<PendingCase> {};

TEST_P(PendingNotesTest, ReplaysWhatWouldBeSoundingNow) {
  SCOPED_TRACE(GetParam().what);
  PendingNotes pending;
  for (std::uint32_t word : GetParam().sent) pending.add(word);
  std::vector<std::uint32_t> replayed;
  pending.replay([&](std::uint32_t word) { replayed.push_back(word); });
  EXPECT_THAT(replayed, ElementsAreArray(GetParam().replayed));

  replayed.clear();
  pending.replay([&](std::uint32_t word) { replayed.push_back(word); });
  EXPECT_TRUE(replayed.empty()) << "a replay forgets what it sent";
}

INSTANTIATE_TEST_SUITE_P(
    Table, PendingNotesTest,
    ::testing::Values(
        PendingCase{"nothing", {}, {}},
        PendingCase{"the start-up program alone", {pc(10)}, {replayedPc(10)}},
        PendingCase{"the first beat sounds both voices, voice 2's program stays",
                    {pc(10), pc(10), on(57), pc(4), on(69)},
                    {replayedPc(10), on(57), replayedPc(4), on(69), replayedPc(4)}},
        PendingCase{"later beats replace each voice's note, not add to it",
                    {pc(10), on(57), pc(4), on(69), pc(10), on(60), pc(10), on(62)},
                    {replayedPc(4), on(69), replayedPc(10), on(62), replayedPc(10)}},
        PendingCase{"voices on one instrument share their latest note",
                    {pc(10), on(57), pc(10), on(69)},
                    {replayedPc(10), on(69), replayedPc(10)}},
        PendingCase{"a note before any program plays on the channel's own",
                    {on(57), pc(4)},
                    {on(57), replayedPc(4)}},
        PendingCase{"channels are kept apart",
                    {0x0005C1u, 0x643C91u, pc(4), on(69)},
                    {replayedPc(5, 1), 0x643C91u, replayedPc(4), on(69), replayedPc(4),
                     replayedPc(5, 1)}},
        PendingCase{"other messages are not kept", {0x00407BB0u, 0x00643980u}, {}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

}  // namespace
}  // namespace swarm
