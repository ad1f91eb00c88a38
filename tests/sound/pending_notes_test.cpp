/*
 * Feeds each row's words to a fresh PendingNotes and compares what a replay sends, then replays
 * again to see that nothing is left. The rows show what is kept: the latest note for each channel
 * and program, until a note-off for its key or all notes off on its channel drops it, and the
 * program last selected on each channel, which is sent after the notes.
 */
#include "sound/pending_notes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "sound/midi_voices.h"
#include "support/case_name.h"

namespace swarm {
namespace {

using ::testing::ElementsAreArray;

// The voices' own words: channel 0, with velocity 100 also in the program change. Replayed
// program changes carry only the program.
std::uint32_t pc(int program) { return programChangeWord(program); }
// The channel goes into the low four bits of the status byte and the program into the byte above:
// program 5 on channel 1 is 0x000005C1.
std::uint32_t replayedPc(int program, int channel = 0) {
  return 0xC0u | static_cast<std::uint32_t>(channel) | static_cast<std::uint32_t>(program) << 8;
}
std::uint32_t on(int note) { return noteOnWord(note); }
// Release velocity 64 is the 0x40 in the third byte, so note 57 gives 0x00403980.
std::uint32_t off(int note) { return 0x00400080u | static_cast<std::uint32_t>(note) << 8; }
constexpr std::uint32_t AllNotesOff = 0x00007BB0u;

// The text in what becomes the test's name through PrintTo, so it must differ between rows even
// after punctuation and spaces have turned into '_'.
struct PendingCase {
  const char* what;
  std::vector<std::uint32_t> sent;
  std::vector<std::uint32_t> replayed;
};

void PrintTo(const PendingCase& c, std::ostream* os) { *os << c.what; }

class PendingNotesTest : public ::testing::TestWithParam<PendingCase> {};

TEST_P(PendingNotesTest, ReplaysWhatWouldBeSoundingNow) {
  SCOPED_TRACE(GetParam().what);
  PendingNotes pending;
  for (std::uint32_t word : GetParam().sent) pending.add(word);
  std::vector<std::uint32_t> replayed;
  pending.replay([&](std::uint32_t word) { replayed.push_back(word); });
  // The comparison is ordered, because a program change affects only the notes that come after it.
  EXPECT_THAT(replayed, ElementsAreArray(GetParam().replayed));

  replayed.clear();
  pending.replay([&](std::uint32_t word) { replayed.push_back(word); });
  EXPECT_TRUE(replayed.empty()) << "a replay forgets what it sent";
}

// In the row on later beats, 62 ends up as program 10's only note and comes out behind program 4's
// 69, since notes are replayed in the order they were last struck. The closing program change is
// expected even when the last note already used that program. In the raw words, 0x0005C1 selects
// program 5 on channel 1 and 0x643C91 strikes note 60 there.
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
        PendingCase{"a note-off cancels the pending note it ends",
                    {pc(10), on(57), off(57)},
                    {replayedPc(10)}},
        PendingCase{"a voice's line keeps only the note after its last note-off",
                    {pc(10), on(57), off(57), pc(10), on(60)},
                    {replayedPc(10), on(60), replayedPc(10)}},
        PendingCase{"a note-off ends its key whichever program struck it",
                    {pc(10), on(57), pc(4), on(69), off(57)},
                    {replayedPc(4), on(69), replayedPc(4)}},
        PendingCase{"a note-off of another key or channel cancels nothing",
                    {pc(10), on(57), off(58), 0x00403981u},
                    {replayedPc(10), on(57), replayedPc(10)}},
        PendingCase{"all notes off cancels every pending note of its channel only",
                    {0x0005C1u, 0x643C91u, pc(10), on(57), pc(4), on(69), AllNotesOff},
                    {replayedPc(5, 1), 0x643C91u, replayedPc(4), replayedPc(5, 1)}},
        PendingCase{"other messages are not kept", {0x00400AB0u, 0x000000F8u}, {}}),
    testing_support::PrintedName());

}  // namespace
}  // namespace swarm
